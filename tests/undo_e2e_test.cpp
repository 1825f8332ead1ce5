// Undo and the command line, on real folders: runs undone one after the
// other back to the original tree, files changed since left alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "e2e_support.h"
#include "iconv_reference.h"

namespace e2e {
namespace {

const char kCore[] = "data/world/factions/";

// The game's files without the backup folder, which keeps the originals.
std::map<std::string, std::string> game(const GameFolder& g) {
  auto files = snapshot(g.root());
  for (auto it = files.begin(); it != files.end();)
    it = it->first.rfind("backup/", 0) == 0 ? files.erase(it) : ++it;
  return files;
}

TEST(Undo, TwoRunsAndTwoUndosGiveBackTheTreeByteForByte) {
  GameFolder g;
  g.copy_sample_game();
  const auto original = game(g);
  ASSERT_EQ(g.run("custom_portrait_ 0 2\n").status, 0);
  const auto after_first = game(g);
  ASSERT_EQ(g.run("custom_portrait_ 3 5\n").status, 0);
  ASSERT_NE(game(g), after_first);

  RunResult r = g.run("undo\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(game(g), after_first);
  EXPECT_NE(r.out.find("Undoing run 2 (answers custom_portrait_ 3 5):"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Undo of run 2 done: 7 put back.\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Put back: " + shown(g, std::string(kCore) + "hegemony.faction")),
            std::string::npos)
      << r.out;

  r = g.run("undo\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(game(g), original);
  r = g.run("undo\n");
  EXPECT_EQ(r.status, 2) << r.out;  // nothing changed
  EXPECT_NE(r.out.find("Nothing to undo"), std::string::npos) << r.out;
  EXPECT_EQ(game(g), original);
}

// The player's own undo after two runs: the backup folder's contents copied
// back over the game with `cp -a backup/. .`, its lock, journals and numbered
// copies too. The game is still the game: a run names those copies and edits
// the faction files alone, its undo puts them back, and the next undo finds
// every file back as before the first run and marks both runs undone.
TEST(Undo, AGameRestoredByHandIsRunAndUndoneAsAGame) {
  GameFolder g;
  g.copy_sample_game();
  const auto original = game(g);
  ASSERT_EQ(g.run("custom_portrait_ 0 2\n").status, 0);
  ASSERT_EQ(g.run("custom_portrait_ 3 5\n").status, 0);
  const std::string copy_back = "cd '" + g.root().string() + "' && cp -a backup/. .";
  ASSERT_EQ(std::system(copy_back.c_str()), 0);
  const auto restored = game(g);
  for (const auto& [path, bytes] : original) EXPECT_EQ(restored.at(path), bytes) << path;
  const std::string numbered = std::string(kCore) + ".hegemony.faction.1";
  ASSERT_TRUE(restored.count(numbered));

  RunResult r = g.run("custom_portrait_ 6 7\n");
  EXPECT_EQ(r.status, 0) << r.out;
  std::string out = r.out;
  EXPECT_EQ(out.find("a backup folder of this tool"), std::string::npos) << r.out;
  for (const std::string copy : {".lock", "journal-0002.txt", numbered.c_str()})
    EXPECT_NE(out.find("Left alone: " + shown(g, copy) + " (a copy of " +
                       shown(g, "backup/" + copy) +
                       ", copied back from the backup folder by hand; it can be deleted)"),
              std::string::npos)
        << copy << "\n" << r.out;
  EXPECT_EQ(g.read(numbered), restored.at(numbered));
  EXPECT_NE(g.read(std::string(kCore) + "hegemony.faction").find(series("custom_portrait_", 6, 7)),
            std::string::npos);

  r = g.run("undo\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Undo of run 3 done: 7 put back"), std::string::npos) << r.out;
  EXPECT_EQ(game(g), restored);

  r = g.run("undo\n");
  EXPECT_EQ(r.status, 0) << r.out;
  out = r.out;
  EXPECT_NE(out.find("Back as before run 1 (put back by hand): " +
                     shown(g, std::string(kCore) + "hegemony.faction")),
            std::string::npos)
      << r.out;
  EXPECT_NE(out.find("Run 1 marked undone too"), std::string::npos) << r.out;
  EXPECT_EQ(out.find("Changed since"), std::string::npos) << r.out;
  EXPECT_EQ(game(g), restored);
  r = g.run("undo\n");
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("Nothing to undo"), std::string::npos) << r.out;

  // The backup folder itself is still no game folder.
  const auto now = snapshot(g.root());
  r = g.run("undo\n", "", "backup");
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("a backup folder of this tool"), std::string::npos) << r.out;
  EXPECT_EQ(snapshot(g.root()), now);
}

TEST(Undo, AFileChangedSinceIsLeftAsItIsAndNamed) {
  GameFolder g;
  g.copy_sample_game();
  const auto original = game(g);
  ASSERT_EQ(g.run("p_ 0 1\n").status, 0);
  const std::string updated = usual_faction("pirates", 1, 1);  // a mod update, say
  g.put(std::string(kCore) + "pirates.faction", updated);
  RunResult r = g.run_with("undo");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(g.read(std::string(kCore) + "pirates.faction"), updated);
  const std::string said = "Changed since the run, so left as it is: " +
                          shown(g, std::string(kCore) + "pirates.faction") +
                          "; its backup is ";
  const std::string out = r.out;
  const std::size_t at = out.find(said);
  ASSERT_NE(at, std::string::npos) << r.out;
  // The copy it names is there and holds the file as it was before the run.
  const std::size_t from = at + said.size();
  const std::string copy = out.substr(from, out.find('\n', from) - from);
  const std::string root = shown(g) + (windows_program() ? "\\" : "/");
  ASSERT_EQ(copy.rfind(root, 0), 0u) << copy;
  std::string relative = copy.substr(root.size());
  for (char& c : relative) if (c == '\\') c = '/';
  EXPECT_EQ(g.read(relative), original.at(std::string(kCore) + "pirates.faction"));
  EXPECT_EQ(g.read(std::string(kCore) + "hegemony.faction"),
            original.at(std::string(kCore) + "hegemony.faction"));
}

// Statuses mean the same for undo as for an edit: every file changed since
// is a job done in part (1), not "nothing to undo" (2), and is not said done.
TEST(Undo, EveryFileChangedSinceIsDoneInPartNotNothingToDo) {
  GameFolder g;
  g.copy_sample_game();
  const auto edited_before = game(g);
  ASSERT_EQ(g.run("p_ 0 1\n").status, 0);
  for (const auto& [path, bytes] : game(g))
    if (path.find(".faction") != std::string::npos && edited_before.at(path) != bytes)
      g.put(path, bytes + "\n");  // a mod update, say
  RunResult r = g.run_with("undo");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("Undo of run 1 done in part: no file put back"), std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("已撤销"), std::string::npos) << r.out;
  r = g.run_with("undo");
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("Nothing to undo"), std::string::npos) << r.out;
}

// Nothing to undo makes nothing: no backup folder, no lock in it.
TEST(Undo, InAFolderNeverRunInMakesNothing) {
  GameFolder g;
  g.copy_sample_game();
  const auto before = snapshot(g.root());
  RunResult r = g.run_with("undo");
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("Nothing to undo"), std::string::npos) << r.out;
  EXPECT_FALSE(g.has("backup"));
  EXPECT_EQ(snapshot(g.root()), before);
  fs::create_directory(g.root() / "backup");
  r = g.run("undo\n");
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_FALSE(g.has("backup/.lock"));
}

// After every run is undone, the temporary files a run stopped later left,
// beside the faction files and in the backup folder, still go, and are
// counted; files that merely look like them stay.
TEST(Undo, WithNothingToUndoItStillSweepsWhatAStoppedRunLeft) {
  GameFolder g;
  g.copy_sample_game();
  ASSERT_EQ(g.run("p_ 0 1\n").status, 0);
  ASSERT_EQ(g.run_with("undo").status, 0);
  const std::string mod_folder = "mods/Alpha Fleet/data/world/factions/";
  g.put(std::string(kCore) + ".fp-4242-1.tmp", "{\n\t\"id\":\"pir");
  g.put("backup/data/world/factions/.fp-4242-2.tmp", "");
  g.put("backup/" + mod_folder + ".fp-4242-3.tmp", "{\r\n");
  const std::map<std::string, std::string> kept = {
      {std::string(kCore) + ".fp-04242-4.tmp", "{\n"},
      {std::string(kCore) + ".fp-4242-5.tmp", std::string("\x89PNG\r\n\x1a\n\0\0", 10)},
      {std::string(kCore) + ".fp-4242-6.tmp/notes.txt", "mine"},
  };
  for (const auto& [rel, bytes] : kept) g.put(rel, bytes);
  const RunResult r = g.run_with("undo");
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("Removed 3 unfinished temporary files that a stopped run left."),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Nothing to undo"), std::string::npos) << r.out;
  const auto after = snapshot(g.root());
  for (const char* gone : {".fp-4242-1.tmp", ".fp-4242-2.tmp", ".fp-4242-3.tmp"})
    for (const auto& [rel, bytes] : after) EXPECT_EQ(rel.find(gone), std::string::npos) << rel;
  for (const auto& [rel, bytes] : kept) {
    ASSERT_TRUE(after.count(rel)) << rel << "\n" << r.out;
    EXPECT_EQ(after.at(rel), bytes) << rel;
  }
}

TEST(Undo, ARunStoppedAfterSomeFilesIsUndoneLikeAnyOther) {
  GameFolder g;
  g.copy_sample_game();
  const auto original = game(g);
  ASSERT_EQ(g.run("p_ 0 1\n").status, 0);
  // As a run stopped before its last replacements leaves it: the journal is
  // written, some files are still their originals.
  for (const char* name : {"pirates.faction", "player.faction"})
    g.put(std::string(kCore) + name, original.at(std::string(kCore) + name));
  RunResult r = g.run("undo\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(game(g), original);
  EXPECT_NE(r.out.find("5 put back, 2 already as before"), std::string::npos) << r.out;
}

// A name near the system's limit still gets its numbered copy, which undo finds.
TEST(Undo, ANameNearTheLimitGetsItsNumberedCopyAndComesBack) {
  GameFolder g;
  g.copy_sample_game();
  const std::string file = std::string(kCore) + std::string(245, 'n') + ".faction";
  g.put(file, usual_faction("long", 1, 1));
  const auto original = game(g);
  ASSERT_EQ(g.run_with("p_ 0 1").status, 0);
  const auto after_first = game(g);
  // Its original now is the first run's text: a numbered copy.
  RunResult r = g.run_with("q_ 0 1");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("OK!"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Error"), std::string::npos) << r.out;
  r = g.run_with("undo");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(game(g), after_first);
  r = g.run_with("undo");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(game(g), original);
}

TEST(CommandLine, AnswersAsArgumentsReadNoInputAndWaitForNoKey) {
  GameFolder g;
  g.copy_sample_game();
  RunResult r = g.run_with("custom_portrait_ 0 2", "these are no answers\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(g.read(std::string(kCore) + "hegemony.faction").find(series("custom_portrait_", 0, 2)),
            std::string::npos);
  EXPECT_EQ(r.out.find("Press any key"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Still missing"), std::string::npos) << r.out;
  r = g.run_with("undo");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("Press any key"), std::string::npos) << r.out;
  EXPECT_EQ(g.read(std::string(kCore) + "hegemony.faction"),
            snapshot(FP_SAMPLE_GAME).at(std::string(kCore) + "hegemony.faction"));
}

// Names POSIX allows that 1.0.0's journal could not give back to undo.
TEST(Undo, NamesWithColonsBackslashesTabsAndOddBytesComeBack) {
  if (windows_program()) GTEST_SKIP() << "names Windows does not allow";
  GameFolder g;
  g.copy_sample_game();
  const std::string names[] = {
      "mods/Legends: Rise/data/world/factions/legends.faction",
      std::string(kCore) + "tab\\and\\back.faction",
      std::string(kCore) + "a\tb 100%.faction",
      std::string(kCore) + "not\xFF\xFEutf8.faction",
      std::string(kCore) + "x.faction::$DATA",
  };
  for (const std::string& name : names) g.put(name, usual_faction("odd", 1, 1));
  const auto original = game(g);
  RunResult r = g.run("p_ 0 1\n");
  ASSERT_EQ(r.status, 0) << r.out;
  for (const std::string& name : names)
    ASSERT_NE(g.read(name), usual_faction("odd", 1, 1)) << name;
  r = g.run("undo\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(game(g), original) << r.out;
}

fs::path only_journal(const GameFolder& g) {
  for (const auto& e : fs::directory_iterator(g.root() / "backup"))
    if (e.path().filename().string().rfind("journal-", 0) == 0) return e.path();
  return {};
}

TEST(Undo, AJournalSavedAgainByAnEditorIsUndone) {
  const struct {
    const char* how;
    std::string (*saved)(const std::string&);
  } editors[] = {
      {"UTF-16 LE with a mark, CRLF",
       [](const std::string& t) {
         return "\xFF\xFE" + iconv_convert(crlf(t), "UTF-8", "UTF-16LE").value_or("");
       }},
      {"UTF-16 BE without a mark",
       [](const std::string& t) { return iconv_convert(t, "UTF-8", "UTF-16BE").value_or(""); }},
      {"UTF-8 with a mark, CRLF", [](const std::string& t) { return "\xEF\xBB\xBF" + crlf(t); }},
  };
  for (const auto& editor : editors) {
    GameFolder g;
    g.copy_sample_game();
    // A colon is no name for Windows.
    g.put(windows_program() ? "mods/Legends Rise/data/world/factions/legends.faction"
                            : "mods/Legends: Rise/data/world/factions/legends.faction",
          usual_faction("l", 1, 1));
    const auto original = game(g);
    ASSERT_EQ(g.run("p_ 0 1\n").status, 0);
    const fs::path journal = only_journal(g);
    const std::string text = GameFolder::read_file(journal);
    {
      std::ofstream out(journal, std::ios::binary | std::ios::trunc);
      out << editor.saved(text);
    }
    RunResult r = g.run("undo\n");
    EXPECT_EQ(r.status, 0) << editor.how << "\n" << r.out;
    EXPECT_EQ(game(g), original) << editor.how;
  }
}

// A journal as 1.0.0 wrote it: no format line, nor the explanation's line on
// escapes, paths in UTF-8 as they stand.
std::string as_version_one(const std::string& journal) {
  std::string out;
  std::size_t start = 0;
  while (start < journal.size()) {
    const std::size_t end = journal.find('\n', start);
    std::string line = journal.substr(start, end - start);
    start = end + 1;
    if (line.rfind("format\t", 0) == 0 || line.rfind("change\t", 0) == 0 ||
        line.rfind("Each byte of a path", 0) == 0)
      continue;
    if (line.rfind("file\t", 0) == 0 || line.rfind("original\t", 0) == 0) {
      std::string decoded;
      for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '%') {
          decoded += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
          i += 2;
        } else {
          decoded += line[i];
        }
      line = decoded;
    }
    out += line + "\n";
  }
  return out;
}

// 1.0.0's journal of a Chinese name, saved again in GBK by an editor on a
// Chinese system, once made the Windows program end on an exception.
TEST(Undo, AVersionOneJournalSavedInGbkIsUndone) {
  NEED_CHINESE_LOCALE();
  GameFolder g;
  g.copy_sample_game();
  g.put(std::string(kCore) + "\xE5\xAD\xA6\xE9\x99\xA2.faction", usual_faction("a", 1, 1));  // 学院
  const auto original = game(g);
  ASSERT_EQ(g.run("p_ 0 1\n", locale).status, 0);
  const fs::path journal = only_journal(g);
  const std::string v1 = as_version_one(GameFolder::read_file(journal));
  ASSERT_EQ(v1.find("format"), std::string::npos);
  {
    std::ofstream out(journal, std::ios::binary | std::ios::trunc);
    out << (windows_program() ? gbk(v1) : v1);
  }
  RunResult r = g.run("undo\n", locale);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(game(g), original) << r.out;
}

// Read whole or not at all: a journal with its tabs turned into spaces puts
// nothing back, says so, and stays the next one to undo.
TEST(Undo, ADamagedJournalIsRefusedAndKept) {
  GameFolder g;
  g.copy_sample_game();
  ASSERT_EQ(g.run("p_ 0 1\n").status, 0);
  const auto edited = snapshot(g.root());
  const fs::path journal = only_journal(g);
  std::string text = GameFolder::read_file(journal);
  for (char& c : text)
    if (c == '\t') c = ' ';
  {
    std::ofstream out(journal, std::ios::binary | std::ios::trunc);
    out << text;
  }
  const auto damaged = snapshot(g.root());
  RunResult r = g.run("undo\n");
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("could not be read (line 2: its tab was turned into spaces)"),
            std::string::npos)
      << r.out;
  RunResult zh = g.run_with("--lang zh", "undo\n");
  EXPECT_NE(zh.out.find(console_bytes("（第 2 行：其中的制表符被换成了空格），无法撤销那次运行。")),
            std::string::npos)
      << zh.out;
  EXPECT_EQ(r.out.find(" done"), std::string::npos) << r.out;
  EXPECT_EQ(snapshot(g.root()), damaged);  // nothing put back, nothing marked undone
  EXPECT_NE(damaged, edited);
}

void rewrite(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  return at == std::string::npos ? "<" + from + " not found>" : text.replace(at, from.size(), to);
}

// The journal with its entry of `file` written a second time at the end.
std::string with_entry_twice(const std::string& text, const std::string& file) {
  const std::size_t start = text.find("\nfile\t" + file + "\n");
  if (start == std::string::npos) return "<" + file + " not found>";
  const std::string entry = text.substr(start, text.find("\n\n", start + 1) + 1 - start);
  return text.substr(0, text.rfind("\nend\n")) + entry + "\nend\n";
}

// A journal edited by hand into one no run writes is refused whole: nothing
// put back, nothing marked undone. Put right, it is the next one undo takes.
TEST(Undo, AJournalNoRunWritesIsRefusedAndStaysNext) {
  const struct {
    const char* how;
    std::string (*edited)(const std::string&);
    const char* en;
    const char* zh;
  } cases[] = {
      // Read as 1.0.0's, "mods/Alpha%20Fleet" would name no folder.
      {"its format line deleted", [](const std::string& t) { return replaced(t, "format\t3\n", ""); },
       "could not be read (its format line is missing)", "（它缺少 format 行）"},
      // Undone, the second entry would find its file put back and call it changed since.
      {"an entry written twice",
       [](const std::string& t) { return with_entry_twice(t, std::string(kCore) + "pirates.faction"); },
       ": the file data/world/factions/pirates.faction is named twice)",
       "：文件 data/world/factions/pirates.faction 被列出了两次）"},
      // Only the path at fault is named, not the file beside it.
      {"a kept original outside the game",
       [](const std::string& t) {
         return replaced(t, "original\tbackup/data/world/factions/hegemony.faction\n",
                         "original\t../../etc/passwd\n");
       },
       "could not be read (it names ../../etc/passwd as a backup, which is not in the backup "
       "folder)",
       "（它把 ../../etc/passwd 记为备份，但那不在备份文件夹中）"},
  };
  for (const auto& c : cases) {
    GameFolder g;
    g.copy_sample_game();
    const auto original = game(g);
    ASSERT_EQ(g.run("p_ 0 1\n").status, 0);
    const fs::path journal = only_journal(g);
    const std::string text = GameFolder::read_file(journal);
    rewrite(journal, c.edited(text));
    const auto damaged = snapshot(g.root());
    RunResult r = g.run("undo\n");
    EXPECT_EQ(r.status, 2) << c.how << "\n" << r.out;
    EXPECT_NE(r.out.find(c.en), std::string::npos) << c.how << "\n" << r.out;
    RunResult zh = g.run_with("--lang zh", "undo\n");
    EXPECT_NE(zh.out.find(console_bytes(c.zh)), std::string::npos) << c.how << "\n" << zh.out;
    EXPECT_EQ(snapshot(g.root()), damaged) << c.how;
    rewrite(journal, text);
    r = g.run("undo\n");
    EXPECT_EQ(r.status, 0) << c.how << "\n" << r.out;
    EXPECT_EQ(game(g), original) << c.how;
  }
}

TEST(Undo, ARunAfterAWideRunNumberIsFoundAndUndone) {
  GameFolder g;
  g.copy_sample_game();
  const auto original = game(g);
  g.put("backup/journal-999999999.undone.txt", "an old run, undone\n");
  RunResult r = g.run("p_ 0 1\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(fs::exists(g.root() / "backup/journal-1000000000.txt"));
  r = g.run("q_ 0 1\n");
  ASSERT_EQ(r.status, 0) << r.out;  // no "File exists"
  r = g.run("undo\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Undoing run 1000000001 (answers q_ 0 1):"), std::string::npos)
      << r.out;
  r = g.run("undo\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(game(g), original);
}

// The advice a damaged journal gives, followed after two runs: the backups
// whose names have no leading dot, copied back by hand, are the game from
// before the first run.
TEST(Undo, TheDamagedJournalsAdviceWhenFollowedPutsTheGameBack) {
  GameFolder g;
  g.copy_sample_game();
  const auto original = game(g);
  ASSERT_EQ(g.run("p_ 0 1\n").status, 0);
  ASSERT_EQ(g.run("q_ 0 2\n").status, 0);
  // The last journal damaged: undo refuses it and says what mends it.
  fs::path last;
  for (const auto& e : fs::directory_iterator(g.root() / "backup"))
    if (e.path().filename().string().rfind("journal-", 0) == 0 && e.path() > last) last = e.path();
  ASSERT_FALSE(last.empty());
  rewrite(last, "damaged\n");
  RunResult r = g.run("undo\n");
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("copy the backups back by hand from the backup folder (the names without "
                       "a leading dot are the files from before the first run"),
            std::string::npos)
      << r.out;
  for (const auto& e : fs::recursive_directory_iterator(g.root() / "backup")) {
    const std::string name = e.path().filename().string();
    const fs::path relative = e.path().lexically_relative(g.root() / "backup");
    if (!e.is_regular_file() || name[0] == '.' || relative.parent_path().empty()) continue;
    fs::copy_file(e.path(), g.root() / relative, fs::copy_options::overwrite_existing);
  }
  EXPECT_EQ(game(g), original);
}

struct Call {
  const char* arguments;
  int status;
  const char* says;
};

TEST(CommandLine, HelpVersionAndWhatItRefuses) {
  const Call calls[] = {
      {"--help", 0, "Usage: faction-portraits"},
      {"--help", 0, "  M FIRST LAST F FIRST LAST  the male lists get M's series"},
      {"--version", 0, "faction-portraits 1."},
      {"p_ 0", 2, "These arguments are none of the forms below. Nothing was changed.\nUsage:"},
      {"--foo", 2, "Unknown option: --foo. Nothing was changed."},
      {"--foo", 2, "Usage: faction-portraits"},
      {"--lang fr", 2, "--lang takes zh or en, not \"fr\"."},
      {"--lang zh --help", 0, "\xE7\x94\xA8\xE6\xB3\x95"},  // 用法
      {"p_ 3 1", 2, "The first number (3) is greater than the last (1)"},
      // An unknown word alone is a stem alone, which names no picture here.
      {"redo", 2, "No picture below the game folder is named redo, so it takes none."},
  };
  for (const Call& c : calls) {
    GameFolder g;
    g.copy_sample_game();
    const auto before = snapshot(g.root());
    RunResult r = g.run_with(c.arguments);
    EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.out;
    EXPECT_NE(r.out.find(console_bytes(c.says)), std::string::npos) << c.arguments << "\n" << r.out;
    EXPECT_EQ(r.out.find("Press any key"), std::string::npos) << r.out;
    EXPECT_EQ(snapshot(g.root()), before) << c.arguments;
  }
}

// An undo the player's user may not write back: one line says why and what to do.
TEST(Undo, FilesThatMayNotBeWrittenBackAreSaidOnce) {
  SKIP_IF_CANNOT_RUN(cannot_run_as_nobody());
  GameFolder g;
  g.copy_sample_game(false);
  ASSERT_EQ(g.run("p_ 0 1\n").status, 0);
  g.give_to_nobody();
  // The game's files stay root's; the backup folder, with its lock, the user's.
  for (const auto& e : fs::recursive_directory_iterator(g.root()))
    if (e.path().string().find("/backup") == std::string::npos) {
      ASSERT_EQ(::lchown(e.path().c_str(), 0, 0), 0) << e.path();
    }
  ASSERT_EQ(::chown(g.root().c_str(), 0, 0), 0);
  const auto before = snapshot(g.root());
  RunResult r = g.run_as_nobody("undo\n");
  // Files left by an error: done in part, and the run stays the next to undo.
  EXPECT_EQ(r.status, 1) << r.out;
  const std::string out = r.out;
  EXPECT_NE(out.find("\n7 files were left unchanged because the tool may not write in the game "
                     "folder (access denied)."),
            std::string::npos)
      << out;
  EXPECT_EQ(count(out, " left unchanged because "), 1) << out;
  EXPECT_EQ(snapshot(g.root()), before);
}

}  // namespace
}  // namespace e2e
