/*
 * Selects catalogue pictures by stem or by pattern. Both ways walk the whole catalogue, set
 * matches with a name problem aside in `refused`, order the rest and end in finish(), which
 * measures them against the series' bounds. Only paths that were kept count towards those bounds.
 */
#include "logic/pictures/selection.h"

#include <algorithm>

#include "logic/pictures/portrait_lines.h"
#include "logic/pictures/series_bounds.h"

namespace {

// What is said of the pictures taken, once their paths are in order.
void finish(const PictureCatalog& catalog, SeriesPictures::Selection* s) {
  s->bytes = selection_lines_bytes(s->paths);
  s->bound = series_bound(static_cast<std::int64_t>(s->paths.size()), s->bytes);
  if (s->paths.empty()) s->what_exists = catalog_overview(catalog);
}

// Whether the picture lies in the folder `sub` ("" or "mine") names.
bool in_subfolder(const PictureCatalog& catalog, const CatalogPicture& p, std::string_view sub) {
  return catalog.names().same(catalog.subfolder(p), sub);
}

// The numbers missing between the first picture and the last, written as
// the first one is.
std::vector<NumberRange> gaps(const std::vector<WrittenNumber>& taken) {
  std::vector<NumberRange> missing;
  if (taken.empty()) return missing;
  const WrittenNumber& first = taken.front();
  // Padding is kept only when the first number has leading zeros: "01" is 2 wide with 1 digit, so
  // the width is 2, while "10" has as many digits as its width and gives 1.
  const int width = first.width > digit_count(first.value) ? first.width : 1;
  for (std::size_t i = 1; i < taken.size(); ++i) {
    // Needs `taken` in ascending order. With 1 and 4 as neighbours, lo is 2 and hi is 3; with 1
    // and 2, or the same value twice in different widths, lo exceeds hi and nothing is added.
    const std::int64_t lo = taken[i - 1].value + 1, hi = taken[i].value - 1;
    if (lo <= hi) missing.push_back({padded(lo, width), padded(hi, width)});
  }
  return missing;
}

}  // namespace

SeriesPictures::Selection pictures_of_stem(const PictureCatalog& catalog, std::string_view stem) {
  // Split at the last slash: "mine/p_" looks for "p_" in "mine", and a stem without a slash looks
  // in the subfolder "".
  const std::size_t slash = stem.rfind('/');
  const std::string_view sub = slash == std::string_view::npos ? "" : stem.substr(0, slash);
  const std::string_view base = slash == std::string_view::npos ? stem : stem.substr(slash + 1);
  std::vector<std::pair<WrittenNumber, const CatalogPicture*>> taken;
  SeriesPictures::Selection s;
  for (const CatalogPicture& p : catalog.pictures()) {
    if (!in_subfolder(catalog, p, sub)) continue;
    const PictureName n = split_picture_name(catalog.name(p));
    if (!n.numbered || !catalog.names().same(n.stem, base)) continue;
    if (NameProblem why = picture_name_problem(catalog.path(p)); why != NameProblem::none)
      s.refused.push_back({catalog.path(p), why});
    else
      taken.push_back({n.number, &p});
  }
  // Sorted by number rather than by path, as gaps() compares neighbours and `paths` takes its
  // order from here.
  std::sort(taken.begin(), taken.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<WrittenNumber> numbers;
  for (const auto& t : taken) {
    s.paths.push_back(catalog.path(*t.second));
    numbers.push_back(t.first);
  }
  s.missing = gaps(numbers);
  finish(catalog, &s);
  return s;
}

SeriesPictures::Selection pictures_of_pattern(const PictureCatalog& catalog, std::string_view pattern) {
  const std::string whole = whole_pattern(pattern);
  const NamePattern matcher(whole, catalog.names());
  SeriesPictures::Selection s;
  std::string path;
  for (const CatalogPicture& p : catalog.pictures()) {
    // Assigned afresh for each picture, so moving it into either list below leaves nothing stale
    // for the next one.
    path = catalog.path(p);
    if (!matcher.matches(path)) continue;
    if (NameProblem why = picture_name_problem(path); why != NameProblem::none)
      s.refused.push_back({std::move(path), why});
    else
      s.paths.push_back(std::move(path));
  }
  sort_naturally(&s.paths, catalog.names());
  finish(catalog, &s);
  return s;
}
