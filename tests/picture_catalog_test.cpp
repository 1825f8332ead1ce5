/*
 * Checks how picture files, given as pairs of folder and file name, become a catalogue and how
 * that catalogue is summed up in an overview. Catalogues come from catalog_of or from single calls
 * of add; the helpers read them back by path and place. catalog_overview then groups a finished
 * catalogue, and the last test runs each group's answer through the selection functions and wants
 * the same count. The totals of 96 pictures rest on portrait_packs().
 */
#include "logic/pictures/catalog.h"

#include <gtest/gtest.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "logic/pictures/overview.h"
#include "logic/pictures/selection.h"
#include "portrait_packs.h"

namespace {

std::vector<std::string> paths_of(const PictureCatalog& c) {
  std::vector<std::string> paths;
  for (const CatalogPicture& p : c.pictures()) paths.push_back(c.path(p));
  return paths;
}

// An unknown path gives an empty list, which is not the same as {""}: the empty place stands for
// the game's own pictures.
std::vector<std::string> places_of(const PictureCatalog& c, const std::string& path) {
  std::vector<std::string> places;
  for (const CatalogPicture& p : c.pictures())
    if (c.path(p) == path)
      for (std::uint32_t place : c.places(p)) places.push_back(c.place_name(place));
  return places;
}

// Whole folder names have to match, so mygraphics and portraits_old fail. Folders below
// graphics/portraits count too, and backslashes part folders as slashes do.
TEST(PictureCatalog, FoldersThatHoldPictures) {
  struct Case {
    const char* folder;
    bool ignore_case;
    bool holds;
  } cases[] = {
      {"graphics/portraits", false, true},
      {"mods/Anime Pack/graphics/portraits", false, true},
      {"mods/Anime Pack/graphics/portraits/mine", false, true},
      {"mods\\Anime Pack\\graphics\\portraits\\", false, true},
      {"mods/m/Graphics/Portraits", false, false},
      {"mods/m/Graphics/Portraits", true, true},
      {"mods/m/mygraphics/portraits", false, false},
      {"mods/m/graphics", false, false},
      {"mods/m/graphics/portraits_old", false, false},
      {"", false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PictureCatalog(c.ignore_case).holds_pictures(c.folder), c.holds) << c.folder;
}

// Paths come back in the order of adding, not sorted. p_2.PNG drops out because case counts here,
// .png because nothing stands before the ending, and q_1.png because it lies above portraits.
TEST(PictureCatalog, PicturesByTheirPathBelowThePortraits) {
  const PictureCatalog c = catalog_of(
      {{"mods/Anime Pack/graphics/portraits/mine", "p_1.png"},
       {"graphics/portraits", "cp_0.png"},
       {"mods/Anime Pack/graphics/portraits", "p_1.png"},
       {"./mods/Dot//graphics/portraits/", "dot_1.png"},
       {"mods/Anime Pack/graphics/portraits", "notes.txt"},
       {"mods/Anime Pack/graphics/portraits", "p_2.PNG"},
       {"mods/Anime Pack/graphics/portraits", ".png"},
       {"mods/Anime Pack/graphics", "q_1.png"}},
      false);
  EXPECT_EQ(paths_of(c), (std::vector<std::string>{"mine/p_1.png", "cp_0.png", "p_1.png",
                                                   "dot_1.png"}));
  EXPECT_EQ(places_of(c, "dot_1.png"), std::vector<std::string>{"mods/Dot"});
  EXPECT_EQ(places_of(c, "mine/p_1.png"), std::vector<std::string>{"mods/Anime Pack"});
  EXPECT_EQ(places_of(c, "cp_0.png"), std::vector<std::string>{""});
  EXPECT_TRUE(c.unloaded().empty());
}

// The game loads portraits from its own graphics/portraits, its core
// folder's and each mod's own: one folder deeper is counted apart, once.
TEST(PictureCatalog, OnlyFoldersTheGameLoadsAreOffered) {
  PictureCatalog c(false);
  c.add_core_folder("game-core");
  for (const FolderFile& f : std::vector<FolderFile>{
           {"game-core/graphics/portraits", "core_1.png"},
           {"old copy/graphics/portraits", "old_1.png"},
           {"mods/Deep/Deep/graphics/portraits", "x_1.png"},
           {"mods/Deep/Deep/graphics/portraits/a\\b", "x_2.png"},
           {"mods/Deep/Deep/graphics/portraits", "notes.txt"},
           {"data/graphics/portraits", "d_1.png"},
           {"mods/graphics/portraits", "m_1.png"},
           {"mods/Deep/graphics/portraits", "ok_1.png"}})
    c.add(f.first, f.second);
  EXPECT_EQ(paths_of(c), (std::vector<std::string>{"core_1.png", "ok_1.png"}));
  EXPECT_EQ(places_of(c, "core_1.png"), std::vector<std::string>{""});
  std::vector<std::pair<std::string, std::size_t>> unloaded;
  for (const UnloadedFolder& u : c.unloaded()) unloaded.push_back({u.folder, u.pictures});
  // x_1.png and a\b/x_2.png both count for the same folder, as the part below portraits is cut
  // off: 2. notes.txt adds nothing. mods/graphics/portraits lacks a mod's name in between, so it
  // is not loaded either.
  EXPECT_EQ(unloaded, (std::vector<std::pair<std::string, std::size_t>>{
                          {"old copy/graphics/portraits", 1},
                          {"mods/Deep/Deep/graphics/portraits", 2},
                          {"data/graphics/portraits", 1},
                          {"mods/graphics/portraits", 1}}));
}

TEST(PictureCatalog, TheSamePathInTwoModsIsOnePicture) {
  const PictureCatalog c = catalog_of(portrait_packs(), false);
  EXPECT_EQ(places_of(c, "rpp_02.png"), (std::vector<std::string>{"mods/RPP", "mods/RPP Again"}));
  EXPECT_EQ(places_of(c, "rpp_04.png"), std::vector<std::string>{"mods/RPP"});
  // rpp_1.png and rpp_01.png are two pictures.
  EXPECT_EQ(places_of(c, "rpp_1.png"), std::vector<std::string>{"mods/RPP"});
  EXPECT_EQ(c.pictures().size(), 96u);
  // The same file seen again (a link to the folder) adds nothing.
  PictureCatalog again = c;
  again.add("mods/RPP/graphics/portraits", "rpp_02.png");
  again.add("mods/RPP Link/graphics/portraits", "rpp_02.png");
  again.add("mods/RPP Link/graphics/portraits", "rpp_02.png");
  EXPECT_EQ(again.pictures().size(), 96u);
  // The new place stands second, neither last nor in name order, so code that needs a fixed order
  // has to sort the places itself.
  EXPECT_EQ(places_of(again, "rpp_02.png"),
            (std::vector<std::string>{"mods/RPP", "mods/RPP Link", "mods/RPP Again"}));
}

TEST(PictureCatalog, CaseAsTheSystemComparesNames) {
  const std::vector<FolderFile> files = {{"mods/A/Graphics/Portraits/Mine", "P_01.png"},
                                         {"mods/B/graphics/portraits/mine", "p_01.png"},
                                         {"mods/B/graphics/portraits/mine", "p_02.PNG"}};
  // With case ignored, the first spelling met is kept: mods/B adds a place to Mine/P_01.png, not a
  // picture. p_02.PNG now passes as a .png and takes the folder's earlier spelling, while its own
  // name stays as written.
  const PictureCatalog windows = catalog_of(files, true);
  EXPECT_EQ(paths_of(windows), (std::vector<std::string>{"Mine/P_01.png", "Mine/p_02.PNG"}));
  EXPECT_EQ(places_of(windows, "Mine/P_01.png"), (std::vector<std::string>{"mods/A", "mods/B"}));
  EXPECT_EQ(paths_of(catalog_of(files, false)), std::vector<std::string>{"mine/p_01.png"});
}

// Only digits right before the ending make a number, and a stem has to remain in front of them.
// Eighteen digits still count; with nineteen the whole name becomes the stem. A number keeps its
// value and its width, so qk_m_002 gives {2, 3}.
TEST(PictureCatalog, NamesSplitIntoStemAndNumber) {
  struct Case {
    const char* name;
    bool numbered;
    const char* stem;
    WrittenNumber number;
  } cases[] = {
      {"pp_f_02.png", true, "pp_f_", {2, 2}},
      {"qk_m_002.png", true, "qk_m_", {2, 3}},
      {"rpp_1.png", true, "rpp_", {1, 1}},
      {"hero7.png", true, "hero", {7, 1}},
      {"ab_akane.png", false, "ab_akane", {}},
      {"xn_2b_alt.png", false, "xn_2b_alt", {}},
      {"Male(1).png", false, "Male(1)", {}},
      {"123.png", false, "123", {}},
      {"p_1234567890123456789.png", false, "p_1234567890123456789", {}},
      {"p_123456789012345678.png", true, "p_", {123456789012345678, 18}},
  };
  for (const Case& c : cases) {
    const PictureName n = split_picture_name(c.name);
    EXPECT_EQ(n.numbered, c.numbered) << c.name;
    EXPECT_EQ(n.stem, c.stem) << c.name;
    if (c.numbered) {
      EXPECT_EQ(n.number, c.number) << c.name;
    }
  }
}

// Groups overlap, so counts do not add up to the total: these ten lines sum to 183 over 96
// pictures. Widths share a line, as in rpp_ with 1 and 01-10, 1 + 10 = 11. Equal counts stand in
// byte order of their answers: Male(*, ab_*, qk/qk_m_.
TEST(PictureOverview, TheLargestFirstAtMostTen) {
  const CatalogOverview o = catalog_overview(catalog_of(portrait_packs(), false));
  struct Line {
    bool numbered;
    const char* answer;
    const char* ranges;
    std::size_t count;
    std::vector<std::string> places;
  } expected[] = {
      // hero7.png, a number alone, makes "*", which takes every picture of the folder.
      {false, "*", "", 90,
       {"", "mods/Anime Pack", "mods/Male", "mods/Portrait Pack", "mods/RPP", "mods/RPP Again"}},
      {true, "cp_", "0-57, 60", 59, {""}},
      {true, "rpp_", "1, 01-10", 11, {"mods/RPP", "mods/RPP Again"}},
      {true, "pp_f_", "01-06", 6, {"mods/Portrait Pack"}},
      {true, "pp_m_", "01-04", 4, {"mods/Portrait Pack"}},
      {false, "Male(*", "", 3, {"mods/Male"}},
      {false, "ab_*", "", 3, {"mods/Anime Pack"}},
      {true, "qk/qk_m_", "001-003", 3, {"mods/QK"}},
      {true, "qk/qk_f_", "001-002", 2, {"mods/QK"}},
      {false, "xn_*", "", 2, {"mods/Anime Pack"}},
  };
  ASSERT_EQ(o.lines.size(), std::size(expected));
  for (std::size_t i = 0; i < o.lines.size(); ++i) {
    const PictureGroup& g = o.lines[i];
    EXPECT_EQ(g.numbered, expected[i].numbered) << i;
    EXPECT_EQ(g.answer, expected[i].answer) << i;
    EXPECT_EQ(format_ranges(g.ranges), expected[i].ranges) << i;
    EXPECT_EQ(g.count, expected[i].count) << i;
    EXPECT_EQ(g.places, expected[i].places) << i;
  }
  EXPECT_EQ(o.more_lines, 1u);  // Avatar_*
  // The total includes what the largest line cannot take: 90 from *, 5 in qk/ and the 1 refused.
  EXPECT_EQ(o.pictures, 96u);
  EXPECT_EQ(o.refused, 1u);  // say"hi".png
}

TEST(PictureOverview, FewerLinesAndNone) {
  const CatalogOverview all = catalog_overview(catalog_of(portrait_packs(), false), 100);
  EXPECT_EQ(all.lines.size(), 11u);
  EXPECT_EQ(all.more_lines, 0u);
  EXPECT_EQ(all.lines.back().answer, "Avatar_*");
  const CatalogOverview none = catalog_overview(PictureCatalog(false));
  EXPECT_TRUE(none.lines.empty());
  EXPECT_EQ(none.pictures, 0u);
  EXPECT_EQ(none.more_lines, 0u);
}

TEST(PictureOverview, SubfoldersAndCaseInOneSeries) {
  const CatalogOverview o = catalog_overview(catalog_of(
      {{"mods/A/graphics/portraits/mine", "P_01.png"},
       {"mods/B/graphics/portraits/Mine", "p_02.png"},
       {"mods/B/graphics/portraits/Mine", "loose.png"},
       {"graphics/portraits/mine", "p_03.png"}},
      true));
  ASSERT_EQ(o.lines.size(), 2u);
  // mine/ takes the series too, in any letter case here.
  EXPECT_EQ(o.lines[0].answer, "mine/*");
  EXPECT_EQ(o.lines[0].count, 4u);
  EXPECT_EQ(o.lines[1].answer, "mine/P_");
  EXPECT_EQ(format_ranges(o.lines[1].ranges), "01-03");
  // Unlike in the catalogue, places are sorted here: the empty one comes first although its
  // picture was added last.
  EXPECT_EQ(o.lines[1].places, (std::vector<std::string>{"", "mods/A", "mods/B"}));
}

}  // namespace

#if defined(__GLIBC__)
// Every byte the C library has handed out, small blocks and mapped ones.
std::size_t bytes_in_use() {
  const struct mallinfo2 m = mallinfo2();
  // uordblks leaves out blocks that malloc maps on their own, as it does for large ones; without
  // hblkhd a big array in the catalogue would go uncounted.
  return m.uordblks + m.hblkhd;
}

// A million pictures below the game folder are common with portrait packs:
// the catalogue holds each in well under the 150 bytes a picture the whole
// run may take, names of every length and the index included.
TEST(PictureCatalog, APictureTakesLittleMemory) {
  std::vector<std::pair<std::string, std::string>> files;
  const long count = 200000;
  // Ten packs of 20,000 files, each spread over four folders in runs of 5,000. For i = 27000, pack
  // is 1 and sub is 5 % 4 = 1, which gives mods/Portrait Pack
  // 1/graphics/portraits/set_1/pp_m_27000.png.
  for (long i = 0; i < count; ++i) {
    const long pack = i / 20000, sub = (i / 5000) % 4;
    std::string folder = "mods/Portrait Pack " + std::to_string(pack) + "/graphics/portraits" +
                         (sub ? "/set_" + std::to_string(sub) : std::string());
    // Every name carries i, so no two files share a path and the catalogue has to hold exactly
    // count pictures.
    files.push_back({std::move(folder), i % 3 == 0   ? "pp_m_" + std::to_string(i) + ".png"
                                        : i % 3 == 1 ? "ab_akane_" + std::to_string(i) + "x.png"
                                                     : "Male Portrait Collection (" +
                                                           std::to_string(i) + ").png"});
  }
  for (bool ignore_case : {false, true}) {
    // Taken once files is complete and before the catalogue exists, so that the names in files do
    // not count against it.
    const std::size_t before = bytes_in_use();
    PictureCatalog catalog{NameCase(ignore_case)};
    for (const auto& f : files) catalog.add(f.first, f.second);
    ASSERT_EQ(catalog.pictures().size(), static_cast<std::size_t>(count));
    const double per_picture = double(bytes_in_use() - before) / count;
    EXPECT_LT(per_picture, 100) << (ignore_case ? "names without case" : "names exactly");
    EXPECT_GT(per_picture, 20) << "the names alone take more: the count missed the catalogue";
  }
}
#endif

// Each line of the overview counts what typing its answer takes.
TEST(PictureOverview, EachLineCountsWhatItsAnswerTakes) {
  std::vector<FolderFile> files = portrait_packs();
  // Numbered pictures that share the start of a pattern's names.
  for (const char* name : {"ab_dog_1.png", "ab_dog_2.png", "ab_dog_3.png"})
    files.push_back({"mods/Anime Pack/graphics/portraits", name});
  const PictureCatalog c = catalog_of(files, false);
  const CatalogOverview o = catalog_overview(c, 100);
  ASSERT_FALSE(o.lines.empty());
  for (const PictureGroup& g : o.lines) {
    // numbered decides whether the answer is read as a stem or as a pattern. Typing ab_* also
    // takes the three ab_dog pictures, 3 + 3 = 6, so counting the unnumbered names alone would
    // fall short.
    const SeriesPictures::Selection taken =
        g.numbered ? pictures_of_stem(c, g.answer) : pictures_of_pattern(c, g.answer);
    EXPECT_EQ(g.count, taken.paths.size()) << g.answer;
  }
}
