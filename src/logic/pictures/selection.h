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
#include "logic/pictures/series.h"
#include "logic/pictures/series_bounds.h"

// Every picture named the stem, then digits, then ".png" ("rpp_" takes
// "rpp_01.png"), by number and then width.
SeriesPictures::Selection pictures_of_stem(const PictureCatalog& catalog, std::string_view stem);

// Every picture the pattern matches (see matches_pattern; "mine/" is
// "mine/*"), in natural order.
SeriesPictures::Selection pictures_of_pattern(const PictureCatalog& catalog, std::string_view pattern);
