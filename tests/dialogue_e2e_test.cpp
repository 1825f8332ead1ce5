// What a player meets around the job through the real program: the backup
// folder refused as a game folder, answers piped in UTF-8, Chinese beside
// English in the console's encoding, a stem that is no UTF-8 as an argument.
// The dialogue's own logic is tested in-process (dialogue_test.cpp).
#include <gtest/gtest.h>

#include "e2e_support.h"

namespace e2e {
namespace {

const char kCore[] = "data/world/factions/";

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
