/*
 * Sums up a request and the faction files it goes through as counts and flags, changing neither.
 * The figures of a series come from its number check or its selection, and the files are grouped
 * by the mod's folder in their path.
 */
#include "logic/edit_outline.h"

#include <string_view>
#include <unordered_set>

namespace {

// The pictures a series gives each list.
std::int64_t pictures_of(const SeriesPictures& s) {
  // The total includes numbers without a picture: a total of 101 with 98 found gives 101 pictures
  // and 3 missing.
  if (s.answer.kind == SeriesAnswer::numbers) return s.check.total;
  return static_cast<std::int64_t>(s.selection.paths.size());
}

std::int64_t missing_of(const SeriesPictures& s) {
  if (s.answer.kind != SeriesAnswer::numbers) return 0;  // a selection takes what exists
  return s.check.total - s.check.found;
}

// The mod's folder name of a file below "mods/NAME/", or empty.
std::string_view mod_of(std::string_view file, const NameCase& names) {
  // In "mods/X/data/a.faction" the marks stand at 4 and 6, which leaves "X"; the result is a view
  // into the file's own text.
  const std::size_t first = file.find('/');
  if (first == std::string_view::npos || !names.same(file.substr(0, first), "mods")) return {};
  const std::size_t second = file.find('/', first + 1);
  if (second == std::string_view::npos || second == first + 1) return {};
  return file.substr(first + 1, second - first - 1);
}

}  // namespace

EditOutline outline_edit(const std::vector<std::string>& files, const RequestPictures& pictures,
                         const NameCase& names) {
  EditOutline o;
  o.named = pictures.answers;
  o.add = pictures.add;
  o.apart = pictures.apart();
  // With one series, front and back are the same element, so both counts agree; the series must
  // not be empty.
  o.male = pictures_of(pictures.series.front());
  o.female = pictures_of(pictures.series.back());
  for (const SeriesPictures& s : pictures.series) o.missing += missing_of(s);
  if (!o.apart) {
    o.pictures = o.male;
  } else {
    // A picture both lists get is one picture.
    std::unordered_set<std::string_view> lines(pictures.male_lines().begin(),
                                               pictures.male_lines().end());
    // 51 male and 61 female lines with 11 in common make 101 pictures.
    lines.insert(pictures.female_lines().begin(), pictures.female_lines().end());
    o.pictures = static_cast<std::int64_t>(lines.size());
  }
  o.files = files.size();
  std::unordered_set<std::string> mods;
  for (const std::string& file : files) {
    const std::string_view mod = mod_of(file, names);
    if (mod.empty()) o.game_files = true;
    else mods.insert(names.key(mod));
  }
  o.mods = mods.size();
  return o;
}
