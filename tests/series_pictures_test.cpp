/*
 * Checks how the values typed for a picture series become portrait lines, and what the player is
 * then told. parse_request turns the values into a male and a female series, a catalogue says
 * which pictures exist, and series_pictures returns the lines, any refusal and the check of what
 * was found in one result. The text tests pass that result on to picture_words and compare the
 * wording, so a reworded message has to be changed here too. The last test stands apart: it drives
 * a RecordedScreen over a small Screen that logs its calls.
 */
#include "logic/pictures/resolved_series.h"

#include <gtest/gtest.h>

#include "console/words/pictures.h"
#include "console/recorded_screen.h"
#include "logic/pictures/portrait_lines.h"
#include "said.h"
#include "portrait_packs.h"

namespace {

SeriesAnswer parsed(const std::vector<std::string>& values, bool female = false) {
  const ParsedRequest r = parse_request(values);
  return female ? r.request.female : r.request.male;
}

// Each line ends in its own newline, so {"ab"} and {"a", "b"} stay different, and a failed
// comparison prints both lists as plain text.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

TEST(SeriesPictures, EachFormGivesItsLines) {
  const PictureCatalog c = catalog_of(portrait_packs(), false);
  // With both numbers typed, the names are built from the numbers, so zz_ gets two lines here
  // although zz_ alone is refused. A stem, pattern or folder takes its names from the catalogue
  // instead. Male(10) comes after Male(2) because the order is by number; by characters it would
  // come before.
  struct Case {
    std::vector<std::string> values;
    std::vector<std::string> pictures;  // below graphics/portraits
    bool refused;
  } cases[] = {
      {{"rpp_", "01", "03"}, {"rpp_01.png", "rpp_02.png", "rpp_03.png"}, false},
      {{"zz_", "0", "1"}, {"zz_0.png", "zz_1.png"}, false},  // numbers are written as typed
      {{"qk/qk_f_"}, {"qk/qk_f_001.png", "qk/qk_f_002.png"}, false},
      {{"Male(*"}, {"Male(1).png", "Male(2).png", "Male(10).png"}, false},
      {{"qk/"}, {"qk/qk_f_001.png", "qk/qk_f_002.png", "qk/qk_m_001.png", "qk/qk_m_002.png",
                 "qk/qk_m_003.png"}, false},
      {{"zz_"}, {}, true},
      {{"say*"}, {}, true},  // matched, but the quote is refused
  };
  for (const Case& k : cases) {
    const SeriesPictures s = series_pictures(c, parsed(k.values));
    std::vector<std::string> paths;
    for (const std::string& p : k.pictures) paths.push_back("graphics/portraits/" + p);
    EXPECT_EQ(joined(s.lines), joined(picture_lines(paths))) << k.values[0];
    EXPECT_EQ(s.refused(), k.refused) << k.values[0];
  }
  const SeriesPictures quoted = series_pictures(c, parsed({"say*"}));
  // ASSERT stops the test here if the list is empty, before the next line indexes it.
  ASSERT_EQ(quoted.selection.refused.size(), 1u);
  EXPECT_EQ(quoted.selection.refused[0].problem, NameProblem::quote);
}

TEST(SeriesPictures, BothSeriesOfARequest) {
  const PictureCatalog c = catalog_of(portrait_packs(), false);
  const std::vector<SeriesPictures> one =
      request_pictures(c, parse_request({"pp_m_", "01", "05"}).request);
  ASSERT_EQ(one.size(), 1u);
  // Neither value after the first is a number, so the second one starts the female series. The
  // results keep that order: male at 0, female at 1.
  const std::vector<SeriesPictures> apart =
      request_pictures(c, parse_request({"pp_m_", "pp_f_*"}).request);
  ASSERT_EQ(apart.size(), 2u);
  EXPECT_EQ(apart[0].lines.size(), 4u);
  EXPECT_EQ(apart[1].lines.size(), 6u);
  const std::vector<SeriesPictures> six =
      request_pictures(c, parse_request({"pp_m_", "01", "05", "pp_f_", "1", "6"}).request);
  ASSERT_EQ(six.size(), 2u);
  // 01 to 05 asks for five pictures and four exist; the missing one is reported in the width it
  // was typed in. For the second series, 1 to 6 finds nothing as typed, and the check offers the
  // two-digit spelling that does exist.
  EXPECT_EQ(six[0].check.found, 4);
  EXPECT_EQ(format_ranges(six[0].check.missing), "05");
  EXPECT_EQ(six[1].check.found, 0);
  EXPECT_EQ(six[1].check.padded_answer, "pp_f_ 01 06");
}

// A series past the bounds is refused in one line.
TEST(SeriesPictures, TooManyPicturesAreRefused) {
  PictureCatalog c(false);
  // The <= adds one picture more than the limit. At 38 bytes or fewer each, the lines stay well
  // below 8 MiB, so it is the count alone that refuses them.
  for (int n = 0; n <= kMaxSeriesLength; ++n)
    c.add("graphics/portraits", "g_" + std::to_string(n) + ".png");
  const SeriesPictures s = series_pictures(c, parsed({"g_"}));
  EXPECT_TRUE(s.refused());
  EXPECT_TRUE(s.lines.empty());
  const std::vector<Said> said = said_of(picture_words::selection_refused(s, false));
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].en,
            "g_ takes 100001 pictures, more than one list may hold (100000 entries, 8 MiB). "
            "Nothing was changed.");
}

TEST(PictureTexts, TheCheckNamesEachSeries) {
  const PictureCatalog c = catalog_of(portrait_packs(), false);
  // Pictures 0 to 57 and 60 exist, 59 in all. The other 42 of the 101 asked for form the two
  // missing ranges.
  const SeriesPictures cp = series_pictures(c, parsed({"cp_", "0", "100"}));
  std::vector<Said> said = said_of(picture_words::check(cp, -1, false));
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].en,
            "Warning (before writing): only 59 of the 101 pictures of the series were found below "
            "the game folder (in any graphics/portraits folder); missing: 58-59, 61-100, which the "
            "faction files will name.");
  // The true passed to parsed picks the female half of the request, and the 1 passed to check
  // makes the text say "female series".
  said = said_of(picture_words::check(series_pictures(c, parsed({"m_", "0", "1", "pp_f_", "1", "2"}, true)), 1, true));
  ASSERT_EQ(said.size(), 2u);
  // rfind with position 0 can match only at the start, so this tests the beginning of the sentence
  // and leaves its end open.
  EXPECT_EQ(said[0].en.rfind("Warning: no picture of the female series (pp_f_ 1 2) exists", 0), 0u);
  EXPECT_EQ(said[1].en, "Hint: written with leading zeros, 2 of the 2 exist: type pp_f_ 01 02");
  // The other way round: asked with leading zeros, found without them.
  said = said_of(picture_words::check(series_pictures(c, parsed({"cp_", "000", "010"})), -1, false));
  ASSERT_EQ(said.size(), 2u);
  EXPECT_EQ(said[1].en, "Hint: written without leading zeros, 11 of the 11 exist: type cp_ 0 10");
  EXPECT_EQ(said[1].zh, "提示：按不带前导零的写法，这 11 张中有 11 张存在，请输入：cp_ 0 10");
  // A complete series gives no message in the first call, while the second call confirms it, with
  // 0 naming the male series.
  EXPECT_TRUE(picture_words::check(series_pictures(c, parsed({"cp_", "0", "57"})), -1, false).empty());
  EXPECT_EQ(english(picture_words::check(series_pictures(c, parsed({"cp_", "0", "57"})), 0, true)[0]),
            "Pictures: all 58 pictures of the male series (cp_ 0 57) were found below the game folder.");
}

TEST(PictureTexts, TheOverviewSaysWhatItLeftOff) {
  std::vector<FolderFile> files;
  // Each name has its own number before the underscore, so the twelve files form twelve groups of
  // one picture. Ten are listed and two are left over; that the number of lines is also twelve is
  // a coincidence.
  for (int i = 0; i < 12; ++i) files.push_back({"graphics/portraits", "s" + std::to_string(i) + "_x.png"});
  const std::vector<Said> said = said_of(picture_words::overview(catalog_overview(catalog_of(files, false))));
  ASSERT_EQ(said.size(), 12u);  // the heading, ten lines, how many more
  EXPECT_EQ(said[1].en, "\ts0_*: 1 picture in the game");
  EXPECT_EQ(said.back().en, "\tand 2 more");
  EXPECT_EQ(said.back().zh, "另有 2 组未列出");
  EXPECT_EQ(english(picture_words::overview(catalog_overview(PictureCatalog(false)))[0]),
            "Pictures below the game folder (in any graphics/portraits folder): none.");
}

// The walk's lines kept while the player answers come out as they went in.
TEST(RecordedScreen, ReplaysInOrderEachInItsEncoding) {
  struct Calls : Screen {
    std::string log;
    void write(std::string_view t) override { log += "[u:" + std::string(t) + "]"; }
    void write_gbk(std::string_view b) override { log += "[g:" + std::string(b) + "]"; }
    bool shows_unicode() override { return false; }
  } real;
  RecordedScreen kept(real);
  EXPECT_FALSE(kept.shows_unicode());
  // Two neighbouring writes in the same encoding may reach the real screen as one, but the GBK
  // bytes between "b" and "c" must keep them apart, or the order would be lost.
  kept.write("a");
  kept.write("b");
  kept.write_gbk("\xC4\xE3");
  kept.write("c");
  EXPECT_EQ(real.log, "");
  kept.replay();
  EXPECT_EQ(real.log, "[u:ab][g:\xC4\xE3][u:c]");
  // The first replay empties what was kept, so a second one must add nothing to the log.
  kept.replay();
  EXPECT_EQ(real.log, "[u:ab][g:\xC4\xE3][u:c]");
}

}  // namespace
