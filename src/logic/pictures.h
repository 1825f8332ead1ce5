// The pictures a series names, "graphics/portraits/<stem><n>.png" below the
// game folder or any folder of it (as the game and its mods keep them), and
// which of them exist: seen by the walk one at a time (PictureCheck), or
// looked up in the catalogue of every picture before anything is written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "logic/number_ranges.h"
#include "logic/picture_catalog.h"

class PictureCheck {
 public:
  // `ignore_case`: names compared without ASCII letter case, as on Windows.
  PictureCheck(std::string_view stem, std::int32_t first, std::int32_t last, bool ignore_case);

  // Whether files right in `folder` (a path, "/" or "\" between names) may
  // be pictures of the series: it ends in graphics/portraits and the stem's
  // own folders.
  bool looks_in(std::string_view folder) const;
  // A file of such a folder.
  void saw(std::string_view name);

  std::int64_t total() const { return static_cast<std::int64_t>(seen_.size()); }
  std::int64_t found() const { return found_; }
  // The first `n` pictures not seen, as "graphics/portraits/<stem><k>.png".
  std::vector<std::string> first_missing(std::size_t n) const;
  // The player typed the folder the tool adds itself ("graphics/portraits/p_").
  bool stem_repeats_the_folder() const { return repeats_; }

 private:
  bool same(std::string_view a, std::string_view b) const;

  std::string stem_;
  std::string folder_;  // "graphics/portraits" and the stem's own folders
  std::string base_;    // the stem after its last "/"
  std::int32_t first_;
  bool ignore_case_;
  bool repeats_;
  std::vector<bool> seen_;
  std::int64_t found_ = 0;
};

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
