/*
 * Pins the exact text, order and byte count of the lines that name portraits, and the limits a
 * series must keep. portrait_lines builds names from a stem and a number range that includes both
 * ends, while picture_lines and selection_lines take finished paths. The functions ending in
 * _bytes must agree with the written lines to the byte. below_portrait_folder works the other way,
 * cutting a path back to the part after the portraits folder. The limits are tested relative to
 * their constants, so changing a constant needs no change here.
 */
#include "logic/pictures/portrait_lines.h"
#include "logic/pictures/series_bounds.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(PortraitLines, OneLinePerNumberInOrder) {
  std::vector<std::string> lines = portrait_lines("custom_portrait_", -1, 1);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "\t\t\t\"graphics/portraits/custom_portrait_-1.png\",");
  EXPECT_EQ(lines[1], "\t\t\t\"graphics/portraits/custom_portrait_0.png\",");
  EXPECT_EQ(lines[2], "\t\t\t\"graphics/portraits/custom_portrait_1.png\",");
}

TEST(PortraitLines, SingleNumber) {
  EXPECT_EQ(portrait_lines("p", 7, 7), std::vector<std::string>{portrait_line("p", 7)});
}

// A plain loop that increments an int while n <= last would overflow after INT_MAX, so the last
// number has to end the loop before the increment.
TEST(PortraitLines, EndsAtTheTopOfTheRangeWithoutOverflow) {
  std::vector<std::string> lines = portrait_lines("p_", INT_MAX - 1, INT_MAX);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "\t\t\t\"graphics/portraits/p_2147483647.png\",");
}

// The positive form of INT_MIN does not fit in an int, so the digits cannot be had by negating it
// in that type.
TEST(PortraitLines, BottomOfTheRange) {
  EXPECT_EQ(portrait_line("p_", INT_MIN), "\t\t\t\"graphics/portraits/p_-2147483648.png\",");
}

TEST(PortraitLines, SlashNamesASubfolder) {
  EXPECT_EQ(portrait_line("mine/p_", 3), "\t\t\t\"graphics/portraits/mine/p_3.png\",");
}

struct Widened {
  std::int32_t n;
  int width;
  const char* line;
};

// The width is a minimum count of digits and leaves out the minus sign: -7 at width 3 becomes
// -007, 123 at width 2 is not cut, and widths 0 and 1 both add nothing.
TEST(PortraitLines, AWidthWritesLeadingZeros) {
  const Widened cases[] = {
      {1, 2, "\t\t\t\"graphics/portraits/p_01.png\","},
      {10, 2, "\t\t\t\"graphics/portraits/p_10.png\","},
      {123, 2, "\t\t\t\"graphics/portraits/p_123.png\","},
      {0, 3, "\t\t\t\"graphics/portraits/p_000.png\","},
      {7, 0, "\t\t\t\"graphics/portraits/p_7.png\","},
      {7, 1, "\t\t\t\"graphics/portraits/p_7.png\","},
      {-7, 3, "\t\t\t\"graphics/portraits/p_-007.png\","},
  };
  for (const Widened& c : cases) EXPECT_EQ(portrait_line("p_", c.n, c.width), c.line) << c.n;
}

TEST(PortraitLines, TheWidthHoldsForTheWholeSeries) {
  const std::vector<std::string> lines = portrait_lines("rpp_", 1, 10, 2);
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "\t\t\t\"graphics/portraits/rpp_01.png\",");
  EXPECT_EQ(lines[8], "\t\t\t\"graphics/portraits/rpp_09.png\",");
  EXPECT_EQ(lines[9], "\t\t\t\"graphics/portraits/rpp_10.png\",");
}

TEST(PictureLines, OneLinePerPictureAsGiven) {
  EXPECT_EQ(picture_lines({"graphics/portraits/ab_akane.png", "graphics/portraits/Male(1).png"}),
            (std::vector<std::string>{"\t\t\t\"graphics/portraits/ab_akane.png\",",
                                      "\t\t\t\"graphics/portraits/Male(1).png\","}));
  EXPECT_TRUE(picture_lines({}).empty());
}

// Measured without writing them, the bytes are those of the lines written.
TEST(PortraitLines, TheirBytesAsWritten) {
  struct Case {
    std::string stem;
    std::int32_t first, last;
    int width;
  };
  // The ranges cross the places where a line's length changes: the sign and zero (-12 to 12), 99
  // to 100 and 999 to 1000 (95 to 1005), and both ends of the int range. At width 10 the last
  // range has equal lengths throughout, and 2 to 1 is empty and must measure 0.
  const Case cases[] = {
      {"p_", 0, 0, 0},        {"p_", -12, 12, 0},     {"mine/p_", 1, 120, 3},
      {"x", 95, 1005, 2},     {"p_", 2, 1, 0},        {"q", INT_MAX - 3, INT_MAX, 0},
      {"q", INT_MIN, INT_MIN + 3, 0}, {"r_", 999999990, 1000000010, 10},
  };
  for (const Case& c : cases) {
    std::int64_t bytes = 0;
    for (const std::string& line : portrait_lines(c.stem, c.first, c.last, c.width))
      bytes += static_cast<std::int64_t>(line.size()) + 2;
    EXPECT_EQ(portrait_lines_bytes(c.stem, c.first, c.last, c.width), bytes) << c.first;
  }
  const std::vector<std::string> paths = {"mine/rpp_01.png", "Male(1).png"};
  std::int64_t bytes = 0;
  for (const std::string& line : selection_lines(paths)) bytes += static_cast<std::int64_t>(line.size()) + 2;
  EXPECT_EQ(selection_lines_bytes(paths), bytes);
  EXPECT_EQ(selection_lines_bytes({}), 0);
  // A typo's billions are measured at once.
  EXPECT_GT(portrait_lines_bytes("p_", 0, INT_MAX), std::int64_t(INT_MAX) * 28);
}

TEST(PortraitLines, APathReadBackBelowTheFolder) {
  struct Case {
    const char* path;
    const char* below;
    bool folder_only;
  };
  // The folder is matched in any letter case but only as whole path parts, so mygraphics is left
  // alone. The last occurrence followed by a slash is cut, which is why a doubled prefix leaves
  // just p_. A path that ends at the folder itself keeps that ending and sets the flag.
  const Case cases[] = {
      {"graphics/portraits/p_0.png", "p_0.png", false},
      {"data/Graphics/Portraits/mine/p_", "mine/p_", false},
      {"graphics/portraits/graphics/portraits/p_", "p_", false},
      {"graphics/portraits/graphics/portraits", "graphics/portraits", true},
      {"graphics/portraits", "graphics/portraits", true},
      {"mods/x/graphics/portraits", "mods/x/graphics/portraits", true},
      {"mygraphics/portraits/p_", "mygraphics/portraits/p_", false},
      {"my_graphics/portraits", "my_graphics/portraits", false},
      {"p_", "p_", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    // Starting from the opposite of the expected value makes a call that never sets the flag fail.
    bool folder_only = !c.folder_only;
    EXPECT_EQ(below_portrait_folder(c.path, &folder_only), c.below) << c.path;
    EXPECT_EQ(folder_only, c.folder_only) << c.path;
  }
}

TEST(SeriesBounds, TheCountFirstThenTheBytes) {
  // A limit itself is still allowed; one above it is refused. When both limits are passed, entries
  // is the answer, since the count is tested first.
  EXPECT_EQ(series_bound(kMaxSeriesLength, kMaxSeriesBytes), SeriesBound::none);
  EXPECT_EQ(series_bound(kMaxSeriesLength + 1, 0), SeriesBound::entries);
  EXPECT_EQ(series_bound(kMaxSeriesLength + 1, kMaxSeriesBytes + 1), SeriesBound::entries);
  EXPECT_EQ(series_bound(1, kMaxSeriesBytes + 1), SeriesBound::bytes);
  EXPECT_EQ(series_bound(0, 0), SeriesBound::none);
  EXPECT_FALSE(stem_too_long(kMaxStemBytes));
  EXPECT_TRUE(stem_too_long(kMaxStemBytes + 1));
  EXPECT_FALSE(number_too_wide(kMaxNumberWidth));
  EXPECT_TRUE(number_too_wide(kMaxNumberWidth + 1));
  EXPECT_FALSE(picture_path_too_long(kMaxStemBytes + 15));
  EXPECT_TRUE(picture_path_too_long(kMaxStemBytes + 16));
}

// A reversed range is no error: it gives no lines, matching the measure of 0 above.
TEST(PortraitLines, EmptyWhenFirstIsGreater) { EXPECT_TRUE(portrait_lines("p", 2, 1).empty()); }

}  // namespace
