// A game folder's pictures laid out like real portrait packs: a core set,
// packs numbered with leading zeros, packs named freely, male and female
// sets, the same names in two mods, and files that are no pictures.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "logic/pictures/catalog.h"

using FolderFile = std::pair<std::string, std::string>;

// Both ends are included, and width is a minimum: 1 to 10 at width 2 gives 01 to 10, while width 1
// pads nothing.
inline std::vector<FolderFile> numbered(const std::string& folder, const std::string& stem,
                                        int first, int last, int width) {
  std::vector<FolderFile> files;
  for (int n = first; n <= last; ++n) {
    std::string digits = std::to_string(n);
    // The cast keeps the comparison signed, and the subtraction runs only when digits are short,
    // so it cannot wrap around.
    if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    files.push_back({folder, stem + digits + ".png"});
  }
  return files;
}

// Tests count on these exact files, so a name added or removed here changes their expected totals
// and gaps.
inline std::vector<FolderFile> portrait_packs() {
  std::vector<FolderFile> files;
  auto add = [&](std::vector<FolderFile> more) {
    files.insert(files.end(), more.begin(), more.end());
  };
  add(numbered("graphics/portraits", "cp_", 0, 57, 1));
  // 60 without 58 and 59 leaves a gap inside the series.
  add({{"graphics/portraits", "cp_60.png"}, {"graphics/portraits", "readme.txt"}});
  const std::string anime = "mods/Anime Pack/graphics/portraits";
  add({{anime, "ab_akane.png"}, {anime, "ab_yuki.png"}, {anime, "ab_rei.png"},
       {anime, "xn_2b_alt.png"}, {anime, "xn_9s.png"}, {anime, "Avatar_Bust_AndSSR.png"},
       {anime, "hero7.png"}, {anime, "Thumbs.db"}, {anime, "ab_old.PNG"}});
  add(numbered("mods/RPP/graphics/portraits", "rpp_", 1, 10, 2));
  // The number 1 now exists in two spellings, rpp_1 and rpp_01.
  add({{"mods/RPP/graphics/portraits", "rpp_1.png"}});
  // These repeat names of the mod above; a series still counts each number once.
  add(numbered("mods/RPP Again/graphics/portraits", "rpp_", 1, 3, 2));
  add(numbered("mods/Portrait Pack/graphics/portraits", "pp_m_", 1, 4, 2));
  add(numbered("mods/Portrait Pack/graphics/portraits", "pp_f_", 1, 6, 2));
  // The extra folder qk belongs to the stem: "qk/qk_m_" finds these, "qk_m_" does not.
  add(numbered("mods/QK/graphics/portraits/qk", "qk_m_", 1, 3, 3));
  add(numbered("mods/QK/graphics/portraits/qk", "qk_f_", 1, 2, 3));
  const std::string male = "mods/Male/graphics/portraits";
  add({{male, "Male(1).png"}, {male, "Male(10).png"}, {male, "Male(2).png"}});
  // Quotes in a name would end a quoted list entry early.
  add({{"mods/Bad/graphics/portraits", "say\"hi\".png"}});
  return files;
}

// ignore_case decides whether p_4.PNG answers to P_4.png.
inline PictureCatalog catalog_of(const std::vector<FolderFile>& files, bool ignore_case) {
  PictureCatalog catalog(ignore_case);
  for (const FolderFile& f : files) catalog.add(f.first, f.second);
  return catalog;
}
