// The pictures a lone stem or a pattern takes, and the portrait lines they
// make in place of a numbered series.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "logic/pictures/name_pattern.h"
#include "logic/pictures/number_ranges.h"
#include "logic/pictures/catalog.h"
#include "logic/pictures/overview.h"
#include "logic/pictures/portrait_lines.h"  // selection_lines: the lines they make
#include "logic/pictures/series_bounds.h"

struct RefusedPicture {
  std::string path;  // below graphics/portraits
  NameProblem problem = NameProblem::none;
};

struct PictureSelection {
  // Below graphics/portraits, as the names write them: "mine/p_01.png".
  std::vector<std::string> paths;
  // A lone stem: the numbers between its first and last picture that no
  // picture has.
  std::vector<NumberRange> missing;
  std::vector<RefusedPicture> refused;  // matched, but no answer may name them
  SeriesBound bound = SeriesBound::none;  // which of the series' bounds the pictures go past
  std::int64_t bytes = 0;  // the lines in one list, each with a CRLF line end
  // When nothing was taken: what there is, for the refusal.
  CatalogOverview what_exists;
};

// Every picture named the stem, then digits, then ".png" ("rpp_" takes
// "rpp_01.png"), by number and then width.
PictureSelection pictures_of_stem(const PictureCatalog& catalog, std::string_view stem);

// Every picture the pattern matches (see matches_pattern; "mine/" is
// "mine/*"), in natural order.
PictureSelection pictures_of_pattern(const PictureCatalog& catalog, std::string_view pattern);
