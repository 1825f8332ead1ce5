/*
 * Checks the helpers that match, order, refuse and compare picture names. whole_pattern first
 * turns a bare folder into a star pattern, which matches_pattern then tests against a path. The
 * natural order is checked twice: by fixed examples that show the wanted sequence, and by
 * generated names that test the properties std::sort relies on. Most helpers take a flag for
 * ignoring case, and the cases try it both ways.
 */
#include "logic/pictures/name_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// A star may take nothing: in "p_*1*" on p_1.png the first one does. "*_alt" refuses
// xn_2b_alt_2.png because "_2" is left over, and only the file ending may be left out. The last
// row has many ways to share out the letters and no match, which makes a matcher that tries every
// split very slow.
TEST(NamePattern, WhatAStarTakes) {
  struct Case {
    const char* pattern;
    const char* path;
    bool ignore_case;
    bool matches;
  } cases[] = {
      {"pp_m_*", "pp_m_01.png", false, true},
      {"pp_m_*", "pp_f_01.png", false, false},
      {"pp_m_*", "mine/pp_m_01.png", false, false},  // never across "/"
      {"Male(*", "Male(1).png", false, true},
      {"Male(*)", "Male(1).png", false, true},  // ".png" may be left out
      {"Male(*", "male(1).png", false, false},
      {"Male(*", "male(1).png", true, true},
      {"ab_*.png", "ab_akane.png", false, true},
      {"ab_*.png", "ab_akane.png.png", false, true},
      {"ab_*.png", "xn_2b_alt.png", false, false},
      {"*_alt", "xn_2b_alt.png", false, true},
      {"*_alt", "xn_2b_alt_2.png", false, false},
      {"characters/*", "characters/Avatar_Bust_AndSSR.png", false, true},
      {"characters/*", "characters/old/a.png", false, false},
      {"characters/*", "Characters/a.png", false, false},
      {"characters/*", "Characters/a.png", true, true},
      {"*/*", "mine/p_1.png", false, true},
      {"*", "mine/p_1.png", false, false},
      {"*", "p_1.png", false, true},
      {"p_*1*", "p_1.png", false, true},
      {"p_*1*", "p_2.png", false, false},
      {"*a*a*a*b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.png", false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(matches_pattern(c.pattern, c.path, c.ignore_case), c.matches)
        << c.pattern << " on " << c.path << (c.ignore_case ? " (case ignored)" : "");
}

TEST(NamePattern, AFolderAloneIsEveryPictureInIt) {
  EXPECT_EQ(whole_pattern("mine/"), "mine/*");
  EXPECT_EQ(whole_pattern("pp_m_*"), "pp_m_*");
  EXPECT_TRUE(matches_pattern(whole_pattern("mine/"), "mine/p_1.png", false));
}

TEST(NamePattern, NaturalOrder) {
  std::vector<std::string> names = {"g_10.png", "g_2.png", "G_3.png", "g_02.png", "g_1.png",
                                    "g_.png", "h_1.png", "g_2b.png"};
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return natural_less(a, b, true); });
  // g_2.png and g_02.png tie on the number and on the rest, so the one with fewer zeros goes
  // first. g_2b.png follows both because "." sorts before "b", which is decided before the zeros
  // are looked at.
  EXPECT_EQ(names, (std::vector<std::string>{"g_.png", "g_1.png", "g_2.png", "g_02.png",
                                             "g_2b.png", "G_3.png", "g_10.png", "h_1.png"}));
  // Leading zeros decide only between names otherwise alike.
  EXPECT_TRUE(natural_less("g_01.png", "g_1b.png", false));
  EXPECT_TRUE(natural_less("g_1.png", "g_01.png", false));
  EXPECT_TRUE(natural_less("Male(2).png", "Male(10).png", false));
  EXPECT_TRUE(natural_less("B.png", "a.png", false));  // by byte when case counts
  EXPECT_FALSE(natural_less("B.png", "a.png", true));
  // Exactly one of the two must be less: names that differ only in case still need a fixed order,
  // even when case is ignored.
  EXPECT_NE(natural_less("A.png", "a.png", true), natural_less("a.png", "A.png", true));
}

TEST(NamePattern, NamesNoAnswerMayTake) {
  struct Case {
    // A std::string because two rows build their names at run time. With ".png" added, 215
    // characters pass and 216 are too long. The zero-width space row splits its literal since the
    // "b" after \x8b would be read as another hex digit.
    std::string path;
    NameProblem problem;
  } cases[] = {
      {"ab_akane.png", NameProblem::none},
      {"mine/Male(1).png", NameProblem::none},
      {"\xe5\xa4\xb4\xe5\x83\x8f_1.png", NameProblem::none},  // 头像_1.png
      {"say\"hi\".png", NameProblem::quote},
      {"a\\b.png", NameProblem::backslash},
      {"a\tb.png", NameProblem::control},
      {"a\x7f.png", NameProblem::control},
      {"a:b.png", NameProblem::reserved},
      {"a\xe2\x80\x8b" "b.png", NameProblem::invisible},  // a zero-width space
      {"\xef\xbb\xbf" "p_1.png", NameProblem::invisible},  // a byte order mark
      {"a\xff.png", NameProblem::not_utf8},
      {std::string(211, 'p') + ".png", NameProblem::none},
      {std::string(212, 'p') + ".png", NameProblem::too_long},
  };
  for (const Case& c : cases) EXPECT_EQ(picture_name_problem(c.path), c.problem) << c.path;
}

TEST(NamePattern, NamesComparedAsTheSystemDoes) {
  EXPECT_TRUE(same_name("Portraits", "portraits", true));
  EXPECT_FALSE(same_name("Portraits", "portraits", false));
  EXPECT_TRUE(starts_with_name("PP_F_01.png", "pp_f_", true));
  EXPECT_TRUE(ends_with_name("a.PNG", ".png", true));
  EXPECT_FALSE(ends_with_name("a.PNG", ".png", false));
  // The ending is longer than the name, so its start must not be worked out by subtracting the
  // lengths unchecked.
  EXPECT_FALSE(ends_with_name("png", ".png", true));
}

// A sort needs a strict order: never a < a, never both a < b and b < a,
// and a < b < c gives a < c.
TEST(NamePattern, NaturalOrderIsAStrictOrder) {
  // The fixed seed and the plain use of % give the same names on each run, so a failure can be
  // repeated.
  std::mt19937 random(11);
  // Few letters, with both cases and extra zeros, make near ties likely.
  const std::string letters = "aA0019_.";
  std::vector<std::string> names;
  for (int k = 0; k < 60; ++k) {
    std::string name;
    // Lengths run from 0 to 5, so empty and repeated names can turn up.
    for (std::size_t n = random() % 6; n > 0; --n) name += letters[random() % letters.size()];
    names.push_back(name);
  }
  for (bool ignore_case : {false, true})
    for (const std::string& a : names) {
      EXPECT_FALSE(natural_less(a, a, ignore_case)) << a;
      for (const std::string& b : names) {
        const bool ab = natural_less(a, b, ignore_case), ba = natural_less(b, a, ignore_case);
        EXPECT_FALSE(ab && ba) << a << " " << b;
        // Stricter than a sort needs: two different names may never tie, so the sorted result does
        // not depend on the order they came in.
        EXPECT_TRUE(ab || ba || a == b) << a << " " << b;
        for (const std::string& c : names)
          if (ab && natural_less(b, c, ignore_case)) {
            EXPECT_TRUE(natural_less(a, c, ignore_case)) << a << " " << b << " " << c;
          }
      }
    }
}

}  // namespace
