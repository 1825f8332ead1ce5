/*
 * Checks how check_series compares a numbered series with a catalogue: how many names the series
 * spans, how many exist, which numbers lack a picture, and which zero-padded spelling would match
 * instead. A series is stem, first number, last number and width, both ends included, and the stem
 * holds any subfolder below graphics/portraits/. The catalogues come from catalog_of, filled with
 * portrait_packs() or with a few names chosen for one rule.
 */
#include "logic/pictures/series_check.h"

#include <gtest/gtest.h>

#include "portrait_packs.h"

namespace {

// The counts rest on portrait_packs(): cp_ runs from 0 to 57 plus 60, so 0 to 60 finds 59 of 61. A
// first number above the last, as in 5 to 4, spans nothing.
TEST(SeriesCheck, WhatTheCatalogueHoldsBeforeWriting) {
  const PictureCatalog c = catalog_of(portrait_packs(), false);
  struct Case {
    SeriesAnswer series;
    std::int64_t total, found;
    const char* missing;
    const char* padded_answer;
    std::int64_t padded_found;
  } cases[] = {
      {{"rpp_", 1, 10, 1}, 10, 2, "2-9", "rpp_ 01 10", 10},  // rpp_1.png and rpp_10.png
      {{"rpp_", 1, 10, 2}, 10, 10, "", "", 0},
      {{"rpp_", 0, 12, 2}, 13, 10, "00, 11-12", "", 0},
      {{"cp_", 0, 60, 1}, 61, 59, "58-59", "", 0},
      {{"pp_f_", 1, 12, 1}, 12, 0, "1-12", "pp_f_ 01 12", 6},
      {{"pp_m_", 3, 4, 1}, 2, 0, "3-4", "pp_m_ 03 04", 2},
      {{"qk/qk_m_", 1, 3, 1}, 3, 0, "1-3", "qk/qk_m_ 001 003", 3},
      {{"qk/qk_m_", 1, 3, 2}, 3, 0, "01-03", "qk/qk_m_ 001 003", 3},
      {{"qk_m_", 1, 3, 1}, 3, 0, "1-3", "", 0},  // not in qk/
      {{"custom_portrait_", 0, 100, 1}, 101, 0, "0-100", "", 0},
      {{"rpp_", 5, 4, 1}, 0, 0, "", "", 0},
  };
  for (const Case& k : cases) {
    const SeriesPictures::Check check = check_series(c, k.series);
    const std::string what = k.series.stem + " " + std::to_string(k.series.first);
    EXPECT_EQ(check.total, k.total) << what;
    EXPECT_EQ(check.found, k.found) << what;
    EXPECT_EQ(format_ranges(check.missing), k.missing) << what;
    EXPECT_EQ(check.padded_answer, k.padded_answer) << what;
    EXPECT_EQ(check.padded_found, k.padded_found) << what;
  }
}

// Only the exact spelling counts: -1, 0 and 3 are found, the second p_3.png adds nothing, and 03,
// -0 and .PNG do not match while case matters. 3 found and 11 missing make 14.
TEST(SeriesCheck, AsThePictureCheckCountedThem) {
  const std::string folder = "mods/m/graphics/portraits/mine";
  std::vector<FolderFile> files;
  for (const char* name : {"p_-1.png", "p_0.png", "p_3.png", "p_3.png", "p_03.png", "p_-0.png",
                           "p_13.png", "p_4.PNG", "q_5.png", "p_5.png.bak", "p_.png", "p_x.png"})
    files.push_back({folder, name});
  const SeriesPictures::Check check = check_series(catalog_of(files, false), {"mine/p_", -1, 12, 1});
  EXPECT_EQ(check.total, 14);
  EXPECT_EQ(check.found, 3);
  EXPECT_EQ(format_ranges(check.missing), "1-2, 4-12");
  EXPECT_EQ(check.padded_answer, "");  // "03" is there, but a series from -1 pads no number
  const SeriesPictures::Check windows = check_series(catalog_of(files, true), {"Mine/P_", 4, 4, 1});
  EXPECT_EQ(windows.found, 1);
  EXPECT_EQ(check_series(catalog_of({{folder, "p_-0.png"}}, false), {"mine/p_", 0, 0, 1}).found, 0);
}

// The last number is the largest a signed 32-bit int holds, so an int stepped past it would
// overflow. 2147483647 - 2147383648 + 1 = 100000.
TEST(SeriesCheck, TheLargestSeries) {
  const SeriesPictures::Check check =
      check_series(catalog_of({{"graphics/portraits", "p_2147483647.png"},
                               {"graphics/portraits", "p_2147483648.png"}},
                              false),
                   {"p_", 2147383648, 2147483647, 1});
  EXPECT_EQ(check.total, 100000);
  EXPECT_EQ(check.found, 1);
  EXPECT_EQ(format_ranges(check.missing), "2147383648-2147483646");
}

}  // namespace
