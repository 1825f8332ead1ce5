#include "logic/series.h"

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

TEST(PortraitLines, EndsAtTheTopOfTheRangeWithoutOverflow) {
  std::vector<std::string> lines = portrait_lines("p_", INT_MAX - 1, INT_MAX);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "\t\t\t\"graphics/portraits/p_2147483647.png\",");
}

TEST(PortraitLines, BottomOfTheRange) {
  EXPECT_EQ(portrait_line("p_", INT_MIN), "\t\t\t\"graphics/portraits/p_-2147483648.png\",");
}

TEST(PortraitLines, SlashNamesASubfolder) {
  EXPECT_EQ(portrait_line("mine/p_", 3), "\t\t\t\"graphics/portraits/mine/p_3.png\",");
}

TEST(PortraitLines, EmptyWhenFirstIsGreater) { EXPECT_TRUE(portrait_lines("p", 2, 1).empty()); }

}  // namespace
