#include "logic/pictures/packs.h"

#include <algorithm>
#include <unordered_map>

#include "logic/answers.h"
#include "logic/ascii_case.h"
#include "logic/pictures/name_pattern.h"
#include "logic/pictures/portrait_lines.h"
#include "logic/pictures/series_bounds.h"

namespace {

bool is_separator(char c) {
  return c == '_' || c == '-' || c == ' ' || c == '(' || (c >= '0' && c <= '9');
}

// 男 and 女, by their bytes: no Chinese text stands outside console/.
constexpr std::string_view kMaleHan = "\xE7\x94\xB7";
constexpr std::string_view kFemaleHan = "\xE5\xA5\xB3";

PictureSex word_sex(std::string_view w) {
  if (w.size() > 6) return PictureSex::neither;  // longer than any of the words
  for (std::string_view m : {std::string_view("m"), std::string_view("male"), std::string_view("man"),
                             std::string_view("men"), std::string_view("boy"), kMaleHan})
    if (equal_ignoring_ascii_case(w, m)) return PictureSex::male;
  for (std::string_view f : {std::string_view("f"), std::string_view("female"), std::string_view("woman"),
                             std::string_view("women"), std::string_view("girl"), kFemaleHan})
    if (equal_ignoring_ascii_case(w, f)) return PictureSex::female;
  return PictureSex::neither;
}

// What the words of one name say: neither when none does, or both do.
PictureSex name_sex(std::string_view name) {
  bool male = false, female = false;
  for (std::size_t at = 0; at < name.size();) {
    while (at < name.size() && is_separator(name[at])) ++at;
    std::size_t end = at;
    while (end < name.size() && !is_separator(name[end])) ++end;
    if (end > at) {
      const PictureSex s = word_sex(name.substr(at, end - at));
      male |= s == PictureSex::male;
      female |= s == PictureSex::female;
    }
    at = end;
  }
  if (male == female) return PictureSex::neither;
  return male ? PictureSex::male : PictureSex::female;
}

// "ab_" of "ab_akane": up to the first separator the list groups by; ""
// when there is none (as the overview groups them).
std::string_view shared_start(std::string_view base) {
  const std::size_t end = base.find_first_of("_-([. ");
  return end == std::string_view::npos ? std::string_view() : base.substr(0, end + 1);
}

std::string in_folder(const std::string& subfolder, std::string_view name) {
  return subfolder.empty() ? std::string(name) : subfolder + "/" + std::string(name);
}

// Whether the list may offer `answer`: typed as offered, it is read back as
// this one value and taken alone, as a stem or a pattern.
bool may_offer(const std::string& answer) {
  const std::vector<std::string> words = answer_words(offered_answer(answer));
  if (words != std::vector<std::string>{answer}) return false;
  const ParsedRequest parsed = parse_request(words);
  return parsed.status == ParsedRequest::alone;
}

// Every group of the catalogue, with all its answer takes.
struct Group {
  bool numbered = false;
  std::string answer;
  std::size_t count = 0;
  std::vector<WrittenNumber> numbers;
  std::shared_ptr<const std::vector<NumberRange>> ranges;
  bool offered = false;
};

// The groups one picture belongs to: its series (when it is one of two or
// more), the names starting as it does, and its whole folder.
struct Belongs {
  static constexpr std::uint32_t kNone = UINT32_MAX;
  std::uint32_t series = kNone, start = kNone, folder = kNone;  // into the groups
  bool loose = true;  // in no series: listed by how its name starts
  PictureSex sex = PictureSex::neither;
};

class Groups {
 public:
  explicit Groups(const PictureCatalog& catalog) : catalog_(catalog) {}
  // The group of `kind` ('s' a series, 'p' a pattern) named `start`,
  // then "*" for a pattern, in the picture's folder.
  std::uint32_t at(const CatalogPicture& p, char kind, std::string_view start) {
    key_.assign(1, kind);
    key_ += std::to_string(p.subfolder);
    key_ += '/';
    catalog_.names().key_into(start, &folded_);
    key_ += folded_;
    auto found = index_.find(key_);
    if (found != index_.end()) return found->second;
    index_.emplace(key_, all.size());
    all.emplace_back();
    all.back().numbered = kind == 's';
    all.back().answer = in_folder(catalog_.subfolder(p), start) + (kind == 's' ? "" : "*");
    return static_cast<std::uint32_t>(all.size() - 1);
  }
  std::vector<Group> all;

 private:
  const PictureCatalog& catalog_;
  std::unordered_map<std::string, std::uint32_t> index_;
  std::string key_, folded_;
};

// Every picture's groups, with the counts of all that each answer takes,
// and whether it is male or female.
std::vector<Belongs> group_pictures(const PictureCatalog& catalog, Groups* groups) {
  const std::vector<CatalogPicture>& pictures = catalog.pictures();
  std::vector<Belongs> belongs(pictures.size());
  std::string path;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const CatalogPicture& p = pictures[i];
    path = catalog.path(p);
    if (picture_name_problem(path) != NameProblem::none) continue;
    const PictureName n = split_picture_name(catalog.name(p));
    Belongs& b = belongs[i];
    b.sex = picture_sex(path);
    if (n.numbered) {
      b.series = groups->at(p, 's', n.stem);
      Group& g = groups->all[b.series];
      ++g.count;
      g.numbers.push_back(n.number);
    }
    const std::string_view start = shared_start(n.base);
    b.start = groups->at(p, 'p', start);
    ++groups->all[b.start].count;
    if (!start.empty()) {
      b.folder = groups->at(p, 'p', "");
      ++groups->all[b.folder].count;
    }
  }
  // A number alone is no series: it is listed with the names it starts like.
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    Belongs& b = belongs[i];
    if (b.series != Belongs::kNone && groups->all[b.series].count > 1) b.loose = false;
  }
  return belongs;
}

// What is shown of a group, made once for every pack that lists it.
void finish(Group* g) {
  if (g->ranges) return;
  g->offered = may_offer(g->answer);
  g->ranges = std::make_shared<const std::vector<NumberRange>>(
      g->numbered ? number_ranges(std::move(g->numbers)) : std::vector<NumberRange>());
  g->numbers = {};
}

// One pack's groups as they are counted: a series is listed where the pack
// holds one of its pictures; names starting alike where it holds one in no
// series; the whole folder where it holds a name without a separator.
struct PackCounts {
  std::unordered_map<std::size_t, std::size_t> in_pack;  // by group
  std::vector<std::size_t> listed;
  std::vector<bool> is_listed;
};

void count_in_pack(const Belongs& b, std::vector<Group>& all, PackCounts* c) {
  auto add = [&](std::uint32_t group, bool list) {
    if (group == Belongs::kNone) return;
    ++c->in_pack[group];
    if (!list) return;
    finish(&all[group]);
    if (!all[group].offered) return;
    if (c->is_listed.size() <= group) c->is_listed.resize(all.size(), false);
    if (!c->is_listed[group]) c->listed.push_back(group);
    c->is_listed[group] = true;
  };
  add(b.series, !b.loose);
  add(b.start, b.loose);
  add(b.folder, false);
}

// A pack being counted: its place as the catalogue numbers places, and
// what is counted of it so far.
struct PackBuild {
  PicturePack pack;
  std::uint32_t place = 0;
  PackCounts counts;
  std::size_t male = 0, female = 0;
};

}  // namespace

PictureSex picture_sex(std::string_view path) {
  std::string_view base = path;
  if (base.size() >= 4 && ascii_lower(base.substr(base.size() - 4)) == ".png")
    base.remove_suffix(4);
  std::size_t slash = base.rfind('/');
  const PictureSex by_name =
      name_sex(slash == std::string_view::npos ? base : base.substr(slash + 1));
  if (by_name != PictureSex::neither) return by_name;
  while (slash != std::string_view::npos && slash > 0) {
    base.remove_suffix(base.size() - slash);
    slash = base.rfind('/');
    const PictureSex by_folder =
        name_sex(slash == std::string_view::npos ? base : base.substr(slash + 1));
    if (by_folder != PictureSex::neither) return by_folder;
  }
  return PictureSex::neither;
}

std::vector<PicturePack> picture_packs(const PictureCatalog& catalog) {
  Groups groups(catalog);
  const std::vector<Belongs> belongs = group_pictures(catalog, &groups);
  std::vector<PackBuild> builds;
  std::unordered_map<std::uint32_t, std::size_t> by_place;
  const std::vector<CatalogPicture>& pictures = catalog.pictures();
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const CatalogPicture& p = pictures[i];
    if (belongs[i].start == Belongs::kNone) continue;  // no answer may name it
    const PictureSex sex = belongs[i].sex;
    for (std::uint32_t place : catalog.places(p)) {
      auto found = by_place.emplace(place, builds.size());
      if (found.second) {
        builds.emplace_back();
        builds.back().place = place;
        builds.back().pack.name = catalog.place_name(place);
      }
      PackBuild& b = builds[found.first->second];
      ++b.pack.pictures;
      b.male += sex == PictureSex::male;
      b.female += sex == PictureSex::female;
      count_in_pack(belongs[i], groups.all, &b.counts);
    }
  }
  std::vector<PicturePack> packs;
  for (PackBuild& b : builds) {
    PicturePack& pack = b.pack;
    pack.split = b.male > 0 && b.female > 0;
    if (pack.split) {
      pack.male = b.male;
      pack.female = b.female;
    }
    for (std::size_t g : b.counts.listed) {
      const Group& all = groups.all[g];
      PackGroup line;
      line.numbered = all.numbered;
      line.answer = all.answer;
      line.ranges = all.ranges;
      line.count = all.count;
      line.in_pack = b.counts.in_pack[g];
      pack.groups.push_back(std::move(line));
    }
    std::sort(pack.groups.begin(), pack.groups.end(), [](const PackGroup& x, const PackGroup& y) {
      if (x.in_pack != y.in_pack) return x.in_pack > y.in_pack;
      if (x.count != y.count) return x.count < y.count;
      return natural_less(x.answer, y.answer, NameCase(false));
    });
    packs.push_back(std::move(pack));
  }
  std::sort(packs.begin(), packs.end(), [](const PicturePack& x, const PicturePack& y) {
    if (x.pictures != y.pictures) return x.pictures > y.pictures;
    return natural_less(x.name, y.name, NameCase(false));
  });
  for (std::size_t i = 0; i < packs.size(); ++i) packs[i].number = i + 1;
  return packs;
}

std::string pack_answer(const PicturePack& pack) {
  return pack.name.empty() ? std::string(kPortraitFolder) : pack.name;
}

const PicturePack* pack_named(const std::vector<PicturePack>& packs, std::string_view typed,
                              const NameCase& names) {
  while (!typed.empty() && (typed.back() == '/' || typed.back() == '\\')) typed.remove_suffix(1);
  std::string slashed(typed);
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  for (const PicturePack& p : packs)
    if (names.same(slashed, pack_answer(p))) return &p;
  return nullptr;
}

std::vector<SeriesPictures> pack_series(const PictureCatalog& catalog, const PicturePack& pack) {
  std::vector<std::string> male, female;
  for (const CatalogPicture& p : catalog.pictures()) {
    bool held = false;
    for (std::uint32_t place : catalog.places(p))
      held |= catalog.names().same(catalog.place_name(place), pack.name);
    if (!held) continue;
    std::string path = catalog.path(p);
    if (picture_name_problem(path) != NameProblem::none) continue;
    const PictureSex sex = pack.split ? picture_sex(path) : PictureSex::neither;
    if (sex != PictureSex::female) male.push_back(path);
    if (pack.split && sex != PictureSex::male) female.push_back(std::move(path));
  }
  std::vector<SeriesPictures> all(pack.split ? 2 : 1);
  std::vector<std::string>* paths[2] = {&male, &female};
  for (std::size_t i = 0; i < all.size(); ++i) {
    SeriesPictures& s = all[i];
    s.answer.kind = SeriesAnswer::pack;
    s.answer.stem = pack_answer(pack);
    sort_naturally(paths[i], catalog.names());
    s.selection.paths = std::move(*paths[i]);
    s.selection.bytes = selection_lines_bytes(s.selection.paths);
    s.selection.bound =
        series_bound(static_cast<std::int64_t>(s.selection.paths.size()), s.selection.bytes);
    if (!s.refused()) s.lines = selection_lines(s.selection.paths);
  }
  return all;
}

std::vector<PicturePack> packs_holding(const std::vector<PicturePack>& packs,
                                       std::string_view text) {
  std::vector<PicturePack> kept;
  for (const PicturePack& p : packs) {
    if (text.empty() || contains_ignoring_case(pack_answer(p), text)) {
      kept.push_back(p);
      continue;
    }
    PicturePack some = p;
    some.groups.clear();
    for (const PackGroup& g : p.groups)
      if (contains_ignoring_case(g.answer, text)) some.groups.push_back(g);
    if (!some.groups.empty()) kept.push_back(std::move(some));
  }
  return kept;
}

std::string offered_answer(const std::string& answer) { return typed_again(answer); }
