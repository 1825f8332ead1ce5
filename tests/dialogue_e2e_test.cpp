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
      EXPECT_NE(r.out.find("a backup folder of this tool"), std::string::npos) << r.out;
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

TEST(Dialogue, ChineseLinesAreInTheNoticesEncoding) {
  GameFolder g;
  g.copy_sample_game();
  fs::permissions(g.root() / kCore / "pirates.faction", fs::perms(0444));
  RunResult r = g.run_with("--lang zh", "custom_portrait_ 0 1\n", "LC_ALL=C");
  // In the notices' encoding: GBK where the console is not UTF-8.
  for (const char* zh : {"\xE5\xAE\x8C\xE6\x88\x90\xEF\xBC\x9A",      // 完成：
                         "\xE9\x94\x99\xE8\xAF\xAF\xEF\xBC\x9A"})     // 错误：
    EXPECT_NE(r.out.find(gbk(zh)), std::string::npos) << r.out;
  r = g.run_with("--lang zh", "custom_portrait_ 0 1\n", "LC_ALL=C.UTF-8");
  if (!windows_program()) {
    EXPECT_NE(r.out.find("\n\xE5\xAE\x8C\xE6\x88\x90\xEF\xBC\x9A"), std::string::npos) << r.out;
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
  // Piped, the one line of reason is followed by the prompt of a new try;
  // as an argument, there is none, and the run ends there.
  const std::string line = "The answers could not be read as text (it is not valid UTF-8).";
  EXPECT_NE(piped.out.find("\n" + line + "\n> \n"), std::string::npos) << piped.out;
  EXPECT_EQ(given.out.rfind(line + " Nothing was changed.\n", 0), 0u) << given.out;
  piped = g.run("p\xC3_ 0 1\n", "LC_ALL=zh_CN.UTF-8");
  given = g.run_with("--lang zh \"$(printf 'p\\303_')\" 0 1", "", "LC_ALL=C.UTF-8");
  const std::string zh = "输入的内容无法识别为文本（它不是有效的 UTF-8）。";
  EXPECT_NE(piped.out.find("\n" + zh + "\n> \n"), std::string::npos) << piped.out;
  EXPECT_EQ(given.out.rfind(zh + "未做任何改动。\n", 0), 0u) << given.out;
  EXPECT_EQ(snapshot(g.root()), before);
}


std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// The program's own lines of the search and the edit, which stay as they are
// in any language.
bool is_fixed(const std::string& line) {
  for (const char* start : {"Stage 1: Searching faction files", "Root folder:",
                            "Faction folder found:", "\tHumankind faction file found:",
                            "Processing:", "OK!", "Skipped: ", "Stage 2: Editing portrait file paths",
                            "-------"})
    if (line.rfind(start, 0) == 0) return true;
  return false;
}

bool has_chinese(const std::string& line) {
  // A byte past ASCII in UTF-8 or GBK: the sample's names are ASCII.
  for (unsigned char c : line)
    if (c >= 0x80) return true;
  return false;
}

// Three words of letters alone in a row: an English sentence.
bool has_english_words(const std::string& line) {
  int words = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    std::size_t end = line.find(' ', i);
    if (end == std::string::npos) end = line.size();
    const std::string w = line.substr(i, end - i);
    bool letters = !w.empty();
    for (char c : w) letters = letters && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
    words = letters ? words + 1 : 0;
    if (words >= 3) return true;
    i = end + 1;
  }
  return false;
}

// The player's system, or --lang, chooses the one language of every line the
// tool adds; the notices and the fixed lines of the search and the edit are
// the same bytes in every run.
TEST(Dialogue, EveryAddedLineIsInTheChosenLanguageAlone) {
  struct Case {
    const char* how;
    std::string environment;
    const char* options;
    bool chinese;
  };
  const std::string clean = "env -u LC_ALL -u LC_MESSAGES -u LANG ";
  const Case cases[] = {
      {"a Chinese locale", clean + "LANG=zh_CN.UTF-8", "", true},
      {"an English locale", clean + "LANG=en_US.UTF-8", "", false},
      {"LC_ALL before LANG", clean + "LC_ALL=zh_CN.UTF-8 LANG=en_US.UTF-8", "", true},
      {"a UTF-8 display, no language", clean + "LC_CTYPE=C.UTF-8", "", false},
      {"--lang zh on an English locale", clean + "LANG=en_US.UTF-8", "--lang zh", true},
      {"--lang en on a Chinese locale", clean + "LANG=zh_CN.UTF-8", "--lang en", false},
  };
  std::vector<std::string> fixed_seen;
  std::string notices_seen;
  for (const Case& c : cases) {
    for (const char* input : {"custom_portrait_ 0 100\n", "undo\n", "p_ x 1\n"}) {
      GameFolder g;
      g.copy_sample_game();
      if (std::string(input) == "undo\n") ASSERT_EQ(g.run("custom_portrait_ 0 1\n").status, 0);
      const RunResult r = g.run_with(c.options, input, c.environment);
      const std::string what = std::string(c.how) + ", " + input;
      // The notices first, as they have always been.
      const std::size_t notices_end = r.out.find("independentmkt");
      ASSERT_NE(notices_end, std::string::npos) << what << "\n" << r.out;
      const std::string notices = r.out.substr(0, r.out.find('\n', notices_end) + 1);
      if (notices_seen.empty()) notices_seen = notices;
      EXPECT_EQ(notices, notices_seen) << what;
      std::vector<std::string> fixed;
      for (std::string line : lines_of(r.out.substr(notices.size()))) {
        if (line.rfind("> ", 0) == 0) line = line.substr(2);  // the prompt mark
        if (line.empty()) continue;
        if (is_fixed(line)) {
          EXPECT_FALSE(has_chinese(line)) << what << ": " << line;
          fixed.push_back(line.substr(0, line.find(shown(g))));
          continue;
        }
        EXPECT_EQ(line.find(" | "), std::string::npos) << what << ": " << line;
        EXPECT_EQ(has_chinese(line), c.chinese) << what << ": " << line;
        if (c.chinese) EXPECT_FALSE(has_english_words(line)) << what << ": " << line;
      }
      if (std::string(input) == "custom_portrait_ 0 100\n") {
        EXPECT_EQ(r.status, 0) << what << "\n" << r.out;
        EXPECT_GE(fixed.size(), 20u) << what;
        if (fixed_seen.empty()) fixed_seen = fixed;
        EXPECT_EQ(fixed, fixed_seen) << what;
      }
    }
  }
}

}  // namespace
}  // namespace e2e
