/*
 * Checks what a typed stem or pattern takes from a catalogue. pictures_of_stem takes names that go
 * on with nothing but a number and reports the gaps; pictures_of_pattern takes names that match
 * its stars and reports those it refuses. Both return a Selection, which also tells what exists
 * when nothing was taken and whether a bound of the series is passed. The last test covers how
 * paths become lines of a list.
 */
#include "logic/pictures/selection.h"

#include <gtest/gtest.h>

#include "logic/answers.h"
#include "portrait_packs.h"

namespace {

// width is the least number of digits: 1, 10, 2 gives 01 to 10, and 0, 57, 1 gives 0 to 57 without
// zeros. The stem may hold a folder itself, as qk/qk_m_ does.
std::vector<std::string> series_paths(const std::string& stem, int first, int last, int width) {
  std::vector<std::string> paths;
  for (const FolderFile& f : numbered("", stem, first, last, width)) paths.push_back(f.second);
  return paths;
}

TEST(PicturesOfStem, EveryNumberAsTheNamesWriteIt) {
  const PictureCatalog c = catalog_of(portrait_packs(), false);
  // rpp_1.png goes before rpp_01.png: of two equal values, the one with fewer digits comes first.
  std::vector<std::string> rpp = {"rpp_1.png"};
  for (const std::string& p : series_paths("rpp_", 1, 10, 2)) rpp.push_back(p);
  struct Case {
    const char* stem;
    std::vector<std::string> paths;
    const char* missing;
  } cases[] = {
      {"rpp_", rpp, ""},
      {"pp_f_", series_paths("pp_f_", 1, 6, 2), ""},
      {"qk/qk_m_", series_paths("qk/qk_m_", 1, 3, 3), ""},
      {"cp_", [] {
         std::vector<std::string> p = series_paths("cp_", 0, 57, 1);
         p.push_back("cp_60.png");
         return p;
       }(), "58-59"},
      {"hero", {"hero7.png"}, ""},
      {"pp_", {}, ""},     // pp_m_01.png: "m_01" is no number
      {"qk_m_", {}, ""},   // they lie in qk/
      {"Male(", {}, ""},   // "1)" is no number
  };
  for (const Case& k : cases) {
    const SeriesPictures::Selection s = pictures_of_stem(c, k.stem);
    EXPECT_EQ(s.paths, k.paths) << k.stem;
    EXPECT_EQ(format_ranges(s.missing), k.missing) << k.stem;
    EXPECT_EQ(s.bound, SeriesBound::none) << k.stem;
    // what_exists is filled just when nothing was taken, so that the caller has something to offer
    // instead.
    EXPECT_EQ(s.what_exists.lines.empty(), !k.paths.empty()) << k.stem;
  }
}

TEST(PicturesOfStem, MissingNumbersInTheWidthOfTheSeries) {
  const PictureCatalog c = catalog_of(
      {{"mods/P/graphics/portraits", "pp_f_01.png"}, {"mods/P/graphics/portraits", "pp_f_02.png"},
       {"mods/P/graphics/portraits", "pp_f_05.png"}, {"mods/P/graphics/portraits", "pp_f_12.png"},
       {"mods/P/graphics/portraits", "pp_f_1000000000000.png"}},
      false);
  const SeriesPictures::Selection s = pictures_of_stem(c, "pp_f_");
  EXPECT_EQ(s.paths.size(), 5u);
  // Gaps are written in the series' width of 2 and grow where a number needs more digits. The last
  // one runs from 12 + 1 to 1000000000000 - 1, so gaps have to be kept as ranges, not as single
  // numbers.
  EXPECT_EQ(format_ranges(s.missing), "03-04, 06-11, 13-999999999999");
}

TEST(PicturesOfStem, CaseIgnoredWhereTheSystemIgnoresIt) {
  const std::vector<FolderFile> files = numbered("mods/Q/graphics/portraits/QK", "Qk_M_", 1, 2, 3);
  EXPECT_EQ(pictures_of_stem(catalog_of(files, true), "qk/qk_m_").paths,
            (std::vector<std::string>{"QK/Qk_M_001.png", "QK/Qk_M_002.png"}));
  // Where case counts, the other spelling takes nothing, and what_exists then names the stem as
  // the files write it.
  const SeriesPictures::Selection none = pictures_of_stem(catalog_of(files, false), "qk/qk_m_");
  EXPECT_TRUE(none.paths.empty());
  ASSERT_EQ(none.what_exists.lines.size(), 1u);
  EXPECT_EQ(none.what_exists.lines[0].answer, "QK/Qk_M_");
}

// A star does not cross a slash, .png may be left off, and a pattern ending in a slash takes the
// folder's pictures. Numbers are ordered by value, so Male(2) stands before Male(10). rpp_0* takes
// 01 to 09, but neither 1 nor 10.
TEST(PicturesOfPattern, WhatEachPatternTakes) {
  const PictureCatalog c = catalog_of(portrait_packs(), false);
  struct Case {
    const char* pattern;
    std::vector<std::string> paths;
  } cases[] = {
      {"pp_m_*", series_paths("pp_m_", 1, 4, 2)},
      {"Male(*", {"Male(1).png", "Male(2).png", "Male(10).png"}},
      {"Male(*)", {"Male(1).png", "Male(2).png", "Male(10).png"}},
      {"male(*", {}},
      {"ab_*.png", {"ab_akane.png", "ab_rei.png", "ab_yuki.png"}},
      {"ab_*", {"ab_akane.png", "ab_rei.png", "ab_yuki.png"}},  // ab_old.PNG is no .png here
      {"*_alt", {"xn_2b_alt.png"}},
      {"qk/", {"qk/qk_f_001.png", "qk/qk_f_002.png", "qk/qk_m_001.png", "qk/qk_m_002.png",
               "qk/qk_m_003.png"}},
      {"qk/*_m_*", series_paths("qk/qk_m_", 1, 3, 3)},
      {"rpp_0*", series_paths("rpp_", 1, 9, 2)},
      {"rpp_*", [] {
         std::vector<std::string> p = {"rpp_1.png"};
         for (const std::string& s : series_paths("rpp_", 1, 10, 2)) p.push_back(s);
         return p;
       }()},
  };
  for (const Case& k : cases) {
    const SeriesPictures::Selection s = pictures_of_pattern(c, k.pattern);
    EXPECT_EQ(s.paths, k.paths) << k.pattern;
    EXPECT_TRUE(s.refused.empty()) << k.pattern;
    EXPECT_EQ(s.what_exists.lines.empty(), !k.paths.empty()) << k.pattern;
  }
  const SeriesPictures::Selection everything = pictures_of_pattern(c, "*");
  EXPECT_EQ(everything.paths.size(), 96u - 5 - 1);  // not those in qk/, nor say"hi".png
}

TEST(PicturesOfPattern, CamelCaseUnderIgnoredCase) {
  const std::vector<FolderFile> files = {
      {"mods/A/graphics/portraits/Characters", "Avatar_Bust_AndSSR.png"},
      {"mods/A/graphics/portraits/Characters", "avatar_bust_10.png"},
      {"mods/A/graphics/portraits/Characters", "Avatar_Bust_2.png"},
      {"mods/A/graphics/portraits/Characters", "AVATAR_x.PNG"}};
  // Numbers sort before letters and by value, 2 before 10; letters sort without regard to case.
  EXPECT_EQ(pictures_of_pattern(catalog_of(files, true), "characters/avatar_*").paths,
            (std::vector<std::string>{"Characters/Avatar_Bust_2.png",
                                      "Characters/avatar_bust_10.png",
                                      "Characters/Avatar_Bust_AndSSR.png",
                                      "Characters/AVATAR_x.PNG"}));
  EXPECT_TRUE(pictures_of_pattern(catalog_of(files, false), "characters/avatar_*").paths.empty());
  EXPECT_EQ(pictures_of_pattern(catalog_of(files, false), "Characters/Avatar_*").paths,
            (std::vector<std::string>{"Characters/Avatar_Bust_2.png",
                                      "Characters/Avatar_Bust_AndSSR.png"}));
}

TEST(PicturesOfPattern, NamesNoAnswerMayTakeAreLeftOutAndSaid) {
  const std::string folder = "mods/Bad/graphics/portraits";
  // The literal with \x8b is split before 2.png because a hex escape would take the 2 as one more
  // digit.
  const PictureCatalog c = catalog_of({{folder, "say\"hi\".png"},
                                       {folder, "s_1.png"},
                                       {folder, "s_\xe2\x80\x8b" "2.png"},
                                       {folder, "s_\xff.png"},
                                       {folder, "s_\x01.png"}},
                                      false);
  const SeriesPictures::Selection s = pictures_of_pattern(c, "s*");
  EXPECT_EQ(s.paths, std::vector<std::string>{"s_1.png"});
  // A refused name is left out of paths but kept with its reason, here in the order of adding.
  ASSERT_EQ(s.refused.size(), 4u);
  EXPECT_EQ(s.refused[0].problem, NameProblem::quote);
  EXPECT_EQ(s.refused[1].problem, NameProblem::invisible);
  EXPECT_EQ(s.refused[2].problem, NameProblem::not_utf8);
  EXPECT_EQ(s.refused[3].problem, NameProblem::control);
}

TEST(PicturesOfPattern, TheSeriesBounds) {
  PictureCatalog many(false);
  // Counting from 0 up to and including kMaxSeriesLength makes one picture more than the bound
  // allows. The paths still come back in full; bound only tells the caller that the limit is
  // passed.
  for (int n = 0; n <= kMaxSeriesLength; ++n) many.add("graphics/portraits", "p_" + std::to_string(n) + ".png");
  const SeriesPictures::Selection entries = pictures_of_pattern(many, "p_*");
  EXPECT_EQ(entries.paths.size(), static_cast<std::size_t>(kMaxSeriesLength) + 1);
  EXPECT_EQ(entries.bound, SeriesBound::entries);
  // Shows the order by value: sorted as text, p_10.png would stand at index 2, right after
  // p_1.png.
  EXPECT_EQ(entries.paths[10], "p_10.png");
  EXPECT_EQ(pictures_of_stem(many, "p_").bound, SeriesBound::entries);

  PictureCatalog long_names(false);
  const std::string stem(190, 'x');
  for (int n = 0; n < 40000; ++n) long_names.add("graphics/portraits", stem + std::to_string(n) + ".png");
  const SeriesPictures::Selection bytes = pictures_of_pattern(long_names, "x*");
  EXPECT_EQ(bytes.bound, SeriesBound::bytes);
  EXPECT_GT(bytes.bytes, kMaxSeriesBytes);
  // One fewer in a thousand: within both bounds.
  PictureCatalog fits(false);
  for (int n = 0; n < 1000; ++n) fits.add("graphics/portraits", stem + std::to_string(n) + ".png");
  const SeriesPictures::Selection within = pictures_of_pattern(fits, "x*");
  EXPECT_EQ(within.bound, SeriesBound::none);
  // One line takes 3 tabs, 20 for the quote and graphics/portraits/, 190 for the stem, 4 for .png,
  // 2 for quote and comma and 2 for a CR LF line end, 221 in all. The digits add 2,890, which
  // makes 223,890.
  EXPECT_EQ(within.bytes, 1000 * (3 + 20 + 190 + 4 + 2 + 2) + 10 * 1 + 90 * 2 + 900 * 3);
}

TEST(PictureLines, AsTheSeriesWritesThem) {
  // Each line ends in a comma, the last one too, and carries no line end.
  EXPECT_EQ(selection_lines({"mine/rpp_01.png", "Male(1).png"}),
            (std::vector<std::string>{"\t\t\t\"graphics/portraits/mine/rpp_01.png\",",
                                      "\t\t\t\"graphics/portraits/Male(1).png\","}));
  EXPECT_TRUE(selection_lines({}).empty());
}

}  // namespace
