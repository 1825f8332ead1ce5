// The pictures a series names, "graphics/portraits/<stem><n>.png" below the
// game folder or any folder of it (as the game and its mods keep them), and
// which of them the walk saw.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
