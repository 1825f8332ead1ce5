#include "logic/pictures.h"

#include <gtest/gtest.h>

namespace {

TEST(Pictures, FoldersThatMayHoldThem) {
  struct Case {
    const char* stem;
    const char* folder;
    bool ignore_case;
    bool looks;
  } cases[] = {
      {"p_", "/g/mods/m/graphics/portraits", false, true},
      {"p_", "/g/graphics/portraits/", false, true},
      {"p_", "C:\\g\\mods\\m\\graphics\\portraits", false, true},
      {"p_", "/g/mods/m/graphics/Portraits", false, false},
      {"p_", "/g/mods/m/graphics/Portraits", true, true},
      {"p_", "/g/mods/m/mygraphics/portraits", false, false},
      {"p_", "/g/mods/m/graphics/portraits/mine", false, false},
      {"mine/p_", "/g/mods/m/graphics/portraits/mine", false, true},
      {"mine/p_", "/g/mods/m/graphics/portraits", false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PictureCheck(c.stem, 0, 1, c.ignore_case).looks_in(c.folder), c.looks)
        << c.stem << " in " << c.folder;
}

TEST(Pictures, CountsWhatWasSeenAndNamesWhatIsMissing) {
  PictureCheck check("mine/p_", -1, 12, false);
  for (const char* name : {"p_-1.png", "p_0.png", "p_3.png", "p_3.png", "p_03.png", "p_-0.png",
                           "p_13.png", "p_4.PNG", "q_5.png", "p_5.png.bak", "p_.png", "p_x.png"})
    check.saw(name);
  EXPECT_EQ(check.total(), 14);
  EXPECT_EQ(check.found(), 3);
  EXPECT_EQ(check.first_missing(3),
            (std::vector<std::string>{"graphics/portraits/mine/p_1.png",
                                      "graphics/portraits/mine/p_2.png",
                                      "graphics/portraits/mine/p_4.png"}));
  PictureCheck windows("p_", 0, 0, true);
  windows.saw("P_0.PNG");
  EXPECT_EQ(windows.found(), 1);
}

TEST(Pictures, AStemThatRepeatsTheFolderTheToolAdds) {
  EXPECT_TRUE(PictureCheck("graphics/portraits/my_pics/p_", 1, 2, false).stem_repeats_the_folder());
  EXPECT_FALSE(PictureCheck("my_pics/p_", 1, 2, false).stem_repeats_the_folder());
  EXPECT_TRUE(PictureCheck("Graphics/Portraits/p_", 1, 2, true).stem_repeats_the_folder());
}

TEST(Pictures, TheLargestSeries) {
  PictureCheck check("p_", 2147383648, 2147483647, false);
  check.saw("p_2147483647.png");
  check.saw("p_2147483648.png");
  EXPECT_EQ(check.total(), 100000);
  EXPECT_EQ(check.found(), 1);
}

}  // namespace
