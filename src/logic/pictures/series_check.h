// The pictures a series names, "graphics/portraits/<stem><n>.png" below the
// game folder or any folder of it (as the game and its mods keep them), and
// which of them exist, looked up in the catalogue of every picture before
// anything is written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "logic/pictures/number_ranges.h"
#include "logic/pictures/catalog.h"

// A numbered series as the answers give it, every number padded with
// leading zeros to `width` digits.
struct NumberedSeries {
  std::string stem;
  std::int32_t first = 0;
  std::int32_t last = 0;
  int width = 1;
};

struct SeriesCheck {
  std::int64_t total = 0;  // pictures the series names
  std::int64_t found = 0;  // those the catalogue holds
  std::vector<NumberRange> missing;  // the numbers of the others
  // When more of the numbers exist written with more leading zeros, the
  // answer that names them ("rpp_ 01 10"), and how many it finds; else empty.
  std::string padded_answer;
  std::int64_t padded_found = 0;
};

SeriesCheck check_series(const PictureCatalog& catalog, const NumberedSeries& series);
