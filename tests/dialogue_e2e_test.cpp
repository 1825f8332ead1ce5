// What a player meets around the job: the folder checked before the
// answers, answers that never wait silently, the pictures looked for, the
// end of the run naming what needs them, Chinese beside English.
#include <gtest/gtest.h>

#include "e2e_support.h"

namespace e2e {
namespace {

const char kCore[] = "data/world/factions/";

TEST(Dialogue, AFolderThatIsNoGameFolderChangesNothing) {
  GameFolder g;
  g.put("notes/x.faction", usual_faction("x", 1, 1));
  const auto before = snapshot(g.root());
  RunResult r = g.run("p_ 0 1\n");
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(english(r.out).find("The game folder to edit: " + shown(g) +
                                "\nThis folder holds neither a data nor a mods folder"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("Stage 1"), std::string::npos);
  EXPECT_EQ(snapshot(g.root()), before);
}

struct Typed {
  const char* input;
  std::vector<const char*> missing;  // the "Still missing" lines, in order
  int status;
};

TEST(Dialogue, WhatIsStillMissingIsSaidAfterEachLine) {
  const Typed cases[] = {
      {"my_pics/p_ 5\n", {"the last number"}, 2},
      {"my_pics/p_\n\n5\n6\n", {"the first and the last number", "the first and the last number",
                               "the last number"}, 0},
      {"\n", {"the file name stem, the first and the last number"}, 2},
  };
  for (const Typed& c : cases) {
    GameFolder g;
    g.copy_sample_game();
    RunResult r = g.run(c.input);
    EXPECT_EQ(r.status, c.status) << c.input << "\n" << r.out;
    std::string said;
    for (const char* m : c.missing) said += std::string("Still missing: ") + m + "; the answers";
    std::string got;
    const std::string out = english(r.out);
    for (std::size_t p = out.find("Still missing: "); p != std::string::npos;
         p = out.find("Still missing: ", p + 1))
      got += out.substr(p, out.find(';', p) - p) + "; the answers";
    EXPECT_EQ(got, said) << c.input;
    if (c.status == 2) {
      EXPECT_NE(out.find("but the input ended early. Nothing was changed."), std::string::npos);
    }
  }
}

TEST(Dialogue, TheFullWidthSpaceSeparatesValues) {
  GameFolder g;
  g.put(std::string(kCore) + "a.faction", usual_faction("a", 1, 1));
  const std::string space = "\xE3\x80\x80";  // U+3000, as a Chinese input method types it
  RunResult r = g.run("p_" + space + "1" + space + "2\n", chinese_locale());
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(g.read(std::string(kCore) + "a.faction").find(series("p_", 1, 2)), std::string::npos);
}

TEST(Dialogue, RedirectedUtf8AnswersAreReadAsUtf8) {
  const std::string stem = "\xE5\xA4\xB4\xE5\x83\x8F_";  // 头像_
  struct Case {
    std::string input;
    std::string stem;
  } cases[] = {
      {stem + " 0 1\n", stem},
      {"\xEF\xBB\xBFp_ 0 1\r\n", "p_"},  // Notepad's byte order mark and line end
  };
  for (const Case& c : cases) {
    GameFolder g;
    g.put(std::string(kCore) + "a.faction", usual_faction("a", 1, 1));
    RunResult r = g.run(c.input, chinese_locale());
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(g.read(std::string(kCore) + "a.faction").find(series(c.stem, 0, 1)), std::string::npos)
        << g.read(std::string(kCore) + "a.faction");
  }
}

TEST(Dialogue, PicturesAreLookedForAndTheMissingOnesNamed) {
  GameFolder g;
  g.copy_sample_game();  // its portrait pack holds custom_portrait_0.png to custom_portrait_100.png
  RunResult r = g.run("custom_portrait_ 95 120\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(english(r.out).find(
                "Warning: only 6 of the 26 pictures of the series were found below the game "
                "folder (in any graphics/portraits folder); missing: "
                "graphics/portraits/custom_portrait_101.png, graphics/portraits/custom_portrait_102.png, "
                "graphics/portraits/custom_portrait_103.png, graphics/portraits/custom_portrait_104.png, "
                "graphics/portraits/custom_portrait_105.png and 15 more."),
            std::string::npos)
      << r.out;
}

// Stems that by their form name no picture are refused before anything is
// written, saying the stem meant.
TEST(Dialogue, AStemThatCanNameNoPictureIsRefusedWithTheStemMeant) {
  for (const char* typed : {"graphics/portraits/custom_portrait_", "custom_portrait_.png",
                            "custom_portrait_0.png"}) {
    GameFolder g;
    g.copy_sample_game();
    const auto before = snapshot(g.root());
    RunResult r = g.run(std::string(typed) + " 0 1\n");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_EQ(snapshot(g.root()), before) << typed;
    EXPECT_EQ(r.out.find("Stage 1"), std::string::npos) << r.out;
    EXPECT_NE(english(r.out).find("The file name stem \"" + std::string(typed) +
                                  "\" can name no picture: the tool itself writes "
                                  "graphics/portraits/ before the stem, and the number and .png "
                                  "after it. Type the stem alone: custom_portrait_, such as: "
                                  "custom_portrait_ 0 100. Nothing was changed.\n"),
              std::string::npos)
        << r.out;
  }
}

TEST(Dialogue, TheEndOfTheRunNamesWhatFailed) {
  GameFolder g;
  g.copy_sample_game();
  fs::permissions(g.root() / kCore / "pirates.faction", fs::perms(0444));
  RunResult r = g.run("custom_portrait_ 0 1\n");
  EXPECT_EQ(r.status, 1) << r.out;
  const std::string out = english(r.out);
  const std::size_t summary = out.find("Done: 6 edited");
  ASSERT_NE(summary, std::string::npos) << r.out;
  EXPECT_NE(out.find("Left unchanged by an error (see the lines above):\n\t" +
                         shown(g, std::string(kCore) + "pirates.faction") + "\n",
                     summary),
            std::string::npos)
      << r.out;
}

TEST(Dialogue, EveryLineTheToolAddsSaysItInChineseToo) {
  GameFolder g;
  g.copy_sample_game();
  fs::permissions(g.root() / kCore / "pirates.faction", fs::perms(0444));
  RunResult r = g.run("custom_portrait_ 0 1\n", "LC_ALL=C");
  // In the notices' encoding: GBK where the console is not UTF-8.
  for (const char* zh : {"\xE5\xAE\x8C\xE6\x88\x90\xEF\xBC\x9A",      // 完成：
                         "\xE9\x94\x99\xE8\xAF\xAF\xEF\xBC\x9A",      // 错误：
                         "\xE4\xBF\x9D\xE6\x8C\x81\xE5\x8E\x9F\xE6\xA0\xB7"})  // 保持原样
    EXPECT_NE(r.out.find(" | " + gbk(zh)), std::string::npos) << r.out;
  r = g.run("custom_portrait_ 0 1\n", "LC_ALL=C.UTF-8");
  if (!windows_program()) {
    EXPECT_NE(r.out.find(" | \xE5\xAE\x8C\xE6\x88\x90\xEF\xBC\x9A"), std::string::npos) << r.out;
  }
}

}  // namespace
}  // namespace e2e
