#include "logic/pictures/overview.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "logic/pictures/name_pattern.h"

namespace {

struct Group {
  PictureGroup line;
  std::vector<WrittenNumber> numbers;
  std::set<std::uint32_t> places;
};

// Pictures grouped by the answer that takes them, folded as the system
// compares names; the first spelling seen is the one shown.
class Groups {
 public:
  explicit Groups(const PictureCatalog& catalog) : catalog_(catalog) {}
  std::string key(const CatalogPicture& p, const std::string& answer) const {
    return catalog_.names().key(std::to_string(p.subfolder) + "/" + answer);
  }
  Group& at(const CatalogPicture& p, bool numbered, const std::string& answer) {
    auto found = index_.emplace(key(p, answer), groups_.size());
    if (found.second) {
      groups_.emplace_back();
      groups_.back().line.numbered = numbered;
      groups_.back().line.answer = answer;
    }
    Group& g = groups_[found.first->second];
    ++g.line.count;
    for (std::uint32_t place : catalog_.places(p)) g.places.insert(place);
    return g;
  }
  std::vector<Group>& all() { return groups_; }

 private:
  const PictureCatalog& catalog_;
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<Group> groups_;
};

std::string in_folder(const std::string& subfolder, std::string_view name) {
  return subfolder.empty() ? std::string(name) : subfolder + "/" + std::string(name);
}

// "ab_" of "ab_akane": up to the first separator, "" when there is none.
std::string_view shared_start(std::string_view base) {
  const std::size_t end = base.find_first_of("_-([. ");
  return end == std::string_view::npos ? std::string_view() : base.substr(0, end + 1);
}

PictureGroup finished(const PictureCatalog& catalog, Group& g) {
  g.line.ranges = number_ranges(std::move(g.numbers));
  for (std::uint32_t place : g.places) g.line.places.push_back(catalog.place_name(place));
  std::sort(g.line.places.begin(), g.line.places.end());
  return std::move(g.line);
}

}  // namespace

CatalogOverview catalog_overview(const PictureCatalog& catalog, std::size_t max_lines) {
  CatalogOverview o;
  Groups series(catalog), loose(catalog);
  auto stem = [&](const CatalogPicture& p, const PictureName& n) {
    return in_folder(catalog.subfolder(p), n.stem);
  };
  // A number alone is no series: it counts with the names it starts like.
  std::unordered_map<std::string, std::size_t> series_sizes;
  for (const CatalogPicture& p : catalog.pictures()) {
    const PictureName n = split_picture_name(catalog.name(p));
    if (n.numbered && picture_name_problem(catalog.path(p)) == NameProblem::none)
      ++series_sizes[series.key(p, stem(p, n))];
  }
  for (const CatalogPicture& p : catalog.pictures()) {
    ++o.pictures;
    if (picture_name_problem(catalog.path(p)) != NameProblem::none) {
      ++o.refused;
      continue;
    }
    const PictureName n = split_picture_name(catalog.name(p));
    if (n.numbered && series_sizes[series.key(p, stem(p, n))] > 1)
      series.at(p, true, stem(p, n)).numbers.push_back(n.number);
    else
      loose.at(p, false, in_folder(catalog.subfolder(p), shared_start(n.base)) + "*");
  }
  // A pattern takes every picture of its folder whose name starts as it does,
  // numbered or not: its line counts what the answer on it takes ("ab_*"
  // with ab_dog_1 to ab_dog_5, "*" with all of its folder). The groups by
  // the start of their names, so that each pattern looks at those it takes.
  struct Start {
    std::string name;  // a stem, or a pattern without its "*"
    std::size_t count;
    const Group* group;
  };
  std::vector<Start> starts;
  for (const Group& g : series.all()) starts.push_back({g.line.answer, g.line.count, &g});
  for (const Group& g : loose.all())
    starts.push_back({g.line.answer.substr(0, g.line.answer.size() - 1), g.line.count, &g});
  std::sort(starts.begin(), starts.end(),
            [](const Start& a, const Start& b) { return a.name < b.name; });
  for (Group& pattern : loose.all()) {
    const std::string start = pattern.line.answer.substr(0, pattern.line.answer.size() - 1);
    auto at = std::lower_bound(starts.begin(), starts.end(), start,
                               [](const Start& a, const std::string& b) { return a.name < b; });
    for (; at != starts.end() && at->name.compare(0, start.size(), start) == 0; ++at) {
      if (at->group == &pattern || at->name.find('/', start.size()) != std::string::npos)
        continue;
      pattern.line.count += at->count;
      pattern.places.insert(at->group->places.begin(), at->group->places.end());
    }
  }
  std::vector<PictureGroup> lines;
  for (Group& g : series.all()) lines.push_back(finished(catalog, g));
  for (Group& g : loose.all()) lines.push_back(finished(catalog, g));
  std::stable_sort(lines.begin(), lines.end(), [](const PictureGroup& a, const PictureGroup& b) {
    if (a.count != b.count) return a.count > b.count;
    return natural_less(a.answer, b.answer, false);
  });
  o.more_lines = lines.size() > max_lines ? lines.size() - max_lines : 0;
  lines.resize(std::min(lines.size(), max_lines));
  o.lines = std::move(lines);
  return o;
}
