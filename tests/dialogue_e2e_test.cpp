// What a player meets around the job: the folder checked before the
// answers, answers that never wait silently, the pictures looked for, the
// end of the run naming what needs them, Chinese beside English.
#include <gtest/gtest.h>

#include "e2e_support.h"
#include "line_ends.h"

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

// A backup folder of this tool, or any folder inside it, holds kept
// originals: started there, the tool refuses it as no game folder.
TEST(Dialogue, TheBackupFolderOrAFolderInsideItIsNoGameFolder) {
  GameFolder g;
  g.copy_sample_game();
  ASSERT_EQ(g.run("p_ 0 1\n").status, 0);
  ASSERT_TRUE(g.has("backup/mods/Alpha Fleet/data"));
  const auto before = snapshot(g.root());
  for (const char* folder : {"backup", "backup/mods/Alpha Fleet", "backup/data/world"}) {
    for (const char* input : {"q_ 0 1\n", "undo\n"}) {
      RunResult r = g.run(input, "", folder);
      EXPECT_EQ(r.status, 2) << folder << "\n" << r.out;
      EXPECT_NE(english(r.out).find("a backup folder of this tool"), std::string::npos) << r.out;
      EXPECT_EQ(snapshot(g.root()), before) << folder;
    }
  }
  // Another run's, named otherwise: its lock and a journal tell.
  fs::rename(g.root() / "backup", g.root() / "kept");
  RunResult r = g.run("q_ 0 1\n", "", "kept/mods/Alpha Fleet");
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_FALSE(g.has("kept/mods/Alpha Fleet/backup"));
}

// A mod's own folder is no game folder: an edit there is refused, naming
// where the game folder probably is; runs made there before are undone.
TEST(Dialogue, AModsFolderIsRefusedButItsRunsAreUndone) {
  GameFolder g;
  g.copy_sample_game();
  const std::string mod = "mods/Alpha Fleet";
  const auto before = snapshot(g.root());
  RunResult r = g.run("q_ 0 1\n", "", mod);
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(english(r.out).find("This folder is a mod's folder"), std::string::npos) << r.out;
  EXPECT_NE(english(r.out).find("(probably " + shown(g) + ")"), std::string::npos) << r.out;
  EXPECT_EQ(snapshot(g.root()), before);
  // A run made there before the mod had its mod_info.json.
  const std::string info = g.read(mod + "/mod_info.json");
  fs::remove(g.root() / mod / "mod_info.json");
  ASSERT_EQ(g.run("q_ 0 1\n", "", mod).status, 0);
  g.put(mod + "/mod_info.json", info);
  r = g.run("undo\n", "", mod);
  EXPECT_EQ(r.status, 0) << r.out;
  for (const auto& [path, bytes] : before) {
    if (path.rfind(mod + "/data", 0) == 0) {
      EXPECT_EQ(g.read(path), bytes) << path;
    }
  }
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
  const std::string warning =
      ": only 6 of the 26 pictures of the series were found below the game folder (in any "
      "graphics/portraits folder); missing: 101-120. The game shows no portrait where one is "
      "missing.";
  const std::string out = english(r.out);
  const std::size_t before = out.find("Warning (before writing)" + warning);
  const std::size_t edit = out.find("Stage 2");
  const std::size_t after = out.find("Warning" + warning);
  ASSERT_NE(before, std::string::npos) << r.out;
  ASSERT_NE(after, std::string::npos) << r.out;
  EXPECT_LT(before, edit);
  EXPECT_LT(edit, after);
}

// Stems that by their form name no picture are refused before anything is
// written, saying the stem meant.
TEST(Dialogue, AStemThatCanNameNoPictureIsRefusedWithTheStemMeant) {
  for (const char* typed : {"graphics/portraits/custom_portrait_", "custom_portrait_.png",
                            "custom_portrait_0.png", "/custom_portrait_", "./custom_portrait_"}) {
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

// A stem that leaves graphics/portraits, typed or as an argument, changes
// nothing.
TEST(Dialogue, AStemThatClimbsOutOfThePortraitsIsRefused) {
  GameFolder g;
  g.copy_sample_game();
  const auto before = snapshot(g.root());
  RunResult typed = g.run("../custom_portrait_ 0 1\n");
  EXPECT_EQ(typed.status, 2) << typed.out;
  EXPECT_NE(english(typed.out).find("leaves graphics/portraits through \"..\""),
            std::string::npos)
      << typed.out;
  RunResult argument = g.run_with("../custom_portrait_ 0 1");
  EXPECT_EQ(argument.status, 2) << argument.out;
  EXPECT_EQ(snapshot(g.root()), before);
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

// The lists of a usual faction file after a run: male first, then female.
std::string lists(const std::string& male, const std::string& female) {
  return "\t\t\"standard_male\":[\n" + male + "\t\t],\n\t\t\"standard_female\":[\n" + female +
         "\t\t],\n";
}

std::string widened(const std::string& stem, int first, int last, int width) {
  std::string s;
  for (int n = first; n <= last; ++n) {
    std::string digits = std::to_string(n);
    digits.insert(0, digits.size() < static_cast<std::size_t>(width) ? width - digits.size() : 0,
                  '0');
    s += "\t\t\t\"graphics/portraits/" + stem + digits + ".png\",\n";
  }
  return s;
}

struct Written {
  std::string input;
  std::string male, female;  // the lists' entries afterwards
};

TEST(Dialogue, EveryFormOfTheAnswersWritesItsSeries) {
  const std::string fw_comma = "\xEF\xBC\x8C", fw_0 = "\xEF\xBC\x90", fw_2 = "\xEF\xBC\x92";
  const Written cases[] = {
      {"rpp_ 01 10\n", widened("rpp_", 1, 10, 2), widened("rpp_", 1, 10, 2)},
      {"rpp_ 01-10\n", widened("rpp_", 1, 10, 2), widened("rpp_", 1, 10, 2)},
      {"qk_f_ 001 003\n", widened("qk_f_", 1, 3, 3), widened("qk_f_", 1, 3, 3)},
      {"cp_ 0-2\n", series("cp_", 0, 2), series("cp_", 0, 2)},
      {"custom_portrait_" + fw_comma + "0" + fw_comma + "2\n", series("custom_portrait_", 0, 2),
       series("custom_portrait_", 0, 2)},
      {"custom_portrait_,0,2\n", series("custom_portrait_", 0, 2), series("custom_portrait_", 0, 2)},
      {"p_ " + fw_0 + " " + fw_2 + "\n", series("p_", 0, 2), series("p_", 0, 2)},
      {"m_ 0 1 f_ 5 6\n", series("m_", 0, 1), series("f_", 5, 6)},
      {"m_ 0\n1 f_ 05-06\n", series("m_", 0, 1), widened("f_", 5, 6, 2)},
  };
  for (const Written& c : cases) {
    GameFolder g;
    const std::string original = usual_faction("a", 2, 1);
    g.put(std::string(kCore) + "a.faction", original);
    g.put("mods/m1/data/world/factions/a.faction", crlf(original));
    RunResult r = g.run(c.input);
    ASSERT_EQ(r.status, 0) << c.input << "\n" << r.out;
    EXPECT_NE(g.read(std::string(kCore) + "a.faction").find(lists(c.male, c.female)),
              std::string::npos)
        << c.input << "\n" << g.read(std::string(kCore) + "a.faction");
    EXPECT_NE(g.read("mods/m1/data/world/factions/a.faction").find(crlf(lists(c.male, c.female))),
              std::string::npos)
        << c.input;
    // The same answers again change nothing; undo gives back every byte.
    const auto edited = snapshot(g.root());
    r = g.run(c.input);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(english(r.out).find("Done: 0 edited, 2 already up to date"), std::string::npos)
        << r.out;
    r = g.run_with("undo");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(g.read(std::string(kCore) + "a.faction"), original) << c.input;
    EXPECT_EQ(g.read("mods/m1/data/world/factions/a.faction"), crlf(original)) << c.input;
  }
}

TEST(Dialogue, TwoSeriesAsArgumentsAndInTheJournal) {
  GameFolder g;
  const std::string original = usual_faction("a", 2, 2);
  g.put(std::string(kCore) + "a.faction", original);
  RunResult r = g.run_with("m_ 0 50 f_ 00 40");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(g.read(std::string(kCore) + "a.faction")
                .find(lists(series("m_", 0, 50), widened("f_", 0, 40, 2))),
            std::string::npos);
  r = g.run_with("undo");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("m_ 0 50 f_ 00 40"), std::string::npos) << r.out;
  EXPECT_EQ(g.read(std::string(kCore) + "a.faction"), original);
}

// "undo" alone on a line is undo, also while the numbers are awaited.
TEST(Dialogue, UndoTypedWhileTheNumbersAreAwaited) {
  for (const char* input : {"custom_portrait_\nundo\n", "custom_portrait_ 0\nundo\n"}) {
    GameFolder g;
    g.copy_sample_game();
    const auto before = snapshot(g.root());
    ASSERT_EQ(g.run_with("custom_portrait_ 0 2").status, 0);
    RunResult r = g.run(input);
    EXPECT_EQ(r.status, 0) << input << "\n" << r.out;
    EXPECT_NE(english(r.out).find("Undo of run 1"), std::string::npos) << r.out;
    auto after = snapshot(g.root());
    for (auto it = after.begin(); it != after.end();)
      it = it->first.rfind("backup/", 0) == 0 ? after.erase(it) : std::next(it);
    EXPECT_EQ(after, before) << input;
  }
}

struct RefusedForm {
  std::string input;  // typed, or as arguments when `arguments`
  bool arguments;
  const char* says;
};

// A stem or pattern alone that takes no picture is refused naming what
// there is; so are four or five values, and a bad female series.
TEST(Dialogue, FormsThatTakeNothingAreRefusedAndNothingChanges) {
  const char* const exists = "\tcustom_portrait_: 0-100 (101 pictures, in mods/Portrait Pack)";
  const RefusedForm cases[] = {
      {"rpp_\n", false, "No picture below the game folder is named rpp_, so it takes none."},
      {"pp_m_ pp_f_\n", false, "No picture below the game folder is named pp_m_, so it takes none."},
      {"mine/\n", false, "No picture below the game folder is named mine/*, so it takes none."},
      {"rpp_", true, "No picture below the game folder is named rpp_, so it takes none."},
      {"'pp_m_*' 'pp_f_*'", true, "is named pp_m_*, so it takes none. Nothing was changed."},
      {"p_ 0 1 2\n", false, "or two such series, male then female, such as: m_ 0 50 f_ 0 40; "
                            "but there are 4 values. Nothing was changed."},
      {"p_ 0 1 f_ 2", true, "but there are 5 values"},
      {"m_ 0 1 f_ 3 2\n", false, "Female series: The first number (3) is greater than the last (2)"},
  };
  for (const RefusedForm& c : cases) {
    GameFolder g;
    g.copy_sample_game();
    const auto before = snapshot(g.root());
    RunResult r = c.arguments ? g.run_with(c.input) : g.run(c.input);
    EXPECT_EQ(r.status, 2) << c.input << "\n" << r.out;
    const std::string out = english(r.out);
    EXPECT_NE(out.find(c.says), std::string::npos) << c.input << "\n" << r.out;
    // Typed, the search is said only once the answers are whole.
    if (!c.arguments) {
      EXPECT_EQ(r.out.find("Stage 1"), std::string::npos) << r.out;
    }
    if (std::string(c.says).find("so it takes none") != std::string::npos) {
      EXPECT_NE(out.find(exists, out.find(c.says)), std::string::npos) << r.out;
    }
    EXPECT_EQ(snapshot(g.root()), before) << c.input;
  }
}

// A stem that is no UTF-8 is refused the same way given as an argument as
// piped in.
TEST(Dialogue, AStemThatIsNoUtf8IsRefusedAsArgumentAsWhenPiped) {
  if (windows_program()) GTEST_SKIP() << "Windows hands the program its arguments as UTF-16";
  GameFolder g;
  g.copy_sample_game();
  const auto before = snapshot(g.root());
  RunResult piped = g.run("p\xC3_ 0 1\n", "LC_ALL=C.UTF-8");
  RunResult given = g.run_with("\"$(printf 'p\\303_')\" 0 1", "", "LC_ALL=C.UTF-8");
  EXPECT_EQ(piped.status, 2) << piped.out;
  EXPECT_EQ(given.status, 2) << given.out;
  const std::string line =
      "The answers could not be read as text (it is not valid UTF-8). Nothing was changed.";
  EXPECT_NE(english(piped.out).find(line), std::string::npos) << piped.out;
  EXPECT_NE(english(given.out).find(line), std::string::npos) << given.out;
  const std::string zh = " | 无法把输入读作文字（它不是有效的 UTF-8）。未做任何改动。\n";
  EXPECT_NE(piped.out.find(zh), std::string::npos) << piped.out;
  EXPECT_NE(given.out.find(zh), std::string::npos) << given.out;
  EXPECT_EQ(snapshot(g.root()), before);
}

}  // namespace
}  // namespace e2e
