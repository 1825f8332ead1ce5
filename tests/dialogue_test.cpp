// The whole dialogue in-process: a player starting the program again and
// again in a game folder on the in-memory disk, typing lines and reading
// what it says; the same dialogue ended at every disk call losing nothing;
// a Windows player's code page played here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "every_call.h"
#include "fake_console.h"
#include "fake_disk.h"
#include "in_process.h"
#include "line_ends.h"
#include "logic/text_encoding.h"
#include "no_loss.h"

namespace {

using e2e::series;
using e2e::usual_faction;

constexpr char kCore[] = "/g/data/world/factions/";
constexpr char kMod[] = "/g/mods/m/data/world/factions/";

// A small game: a core folder, a mod reusing a name, CRLF and LF, and a
// pack of four portraits.
struct Player {
  fake::FakeDisk disk;
  Player() {
    disk.put_file(std::string(kCore) + "a.faction", usual_faction("a", 2, 1));
    disk.put_file(std::string(kCore) + "b.faction", crlf(usual_faction("b", 1, 1)));
    disk.put_file(std::string(kMod) + "a.faction", crlf(usual_faction("mod_a", 1, 2)));
    for (int n = 0; n < 4; ++n)
      disk.put_file("/g/mods/pack/graphics/portraits/p_" + std::to_string(n) + ".png", "png");
    disk.set_current_folder("/g");
  }
  fake::Said start(const std::string& input, const std::vector<std::string>& arguments = {}) {
    return fake::start_with(disk, input, arguments);
  }
  // The game without the backup folder and what a stopped run leaves.
  no_loss::Tree game() const {
    no_loss::Tree t = disk.tree("/g");
    for (auto it = t.begin(); it != t.end();)
      it = it->first.rfind("backup", 0) == 0 || no_loss::leftover_temp(it->first) ? t.erase(it)
                                                                                  : ++it;
    return t;
  }
};

struct Result {
  int status = -1;
  std::string out;
};

// The system the program runs on: this one, or a Chinese player's Windows
// played here (its code pages, its line end, names without letter case).
enum class System { this_one, windows };

// A game folder at /g on the in-memory disk, started as the end-to-end
// tests start the real program: the same cases, in-process.
class Game {
 public:
  explicit Game(System system = System::this_one) : system_(system) {
    disk.set_current_folder("/g");
    disk.put_folder("/g");
    if (system == System::windows) disk.ignore_case();
  }
  // A console on this game's system, `input` on it.
  fake::FakeConsole console(const std::string& input, bool at_console = false) const {
    fake::FakeConsole c(input);
    c.at_console = at_console;
    if (system_ == System::windows) {
      c.ansi_page = 936;
      c.input_page = 936;
      c.text_is_utf8 = false;
      c.eol = "\r\n";
      c.ignore_case = true;
      c.names = fake::windows_name_case();
      c.trims_folders = true;
      c.lines_are_utf8 = at_console;  // a Windows console's lines come as Unicode
    }
    return c;
  }
  void put(const std::string& relative, const std::string& bytes) {
    disk.put_file("/g/" + relative, bytes);
  }
  std::string read(const std::string& relative) const { return disk.read("/g/" + relative); }
  bool has(const std::string& relative) const {
    const no_loss::Tree t = disk.tree("/g");
    return t.count(relative) || t.count(relative + "/");
  }
  void copy_sample_game() { fake::put_real_folder(&disk, FP_SAMPLE_GAME, "/g"); }
  no_loss::Tree snapshot() const { return disk.tree("/g"); }
  // Typed (or piped, unless `at_console`) in the subfolder `folder`.
  Result run(const std::string& input, const std::string& folder = "", bool at_console = false) {
    fake::FakeConsole c = console(input, at_console);
    return start(c, {}, folder);
  }
  Result run_with(const std::vector<std::string>& arguments) {
    fake::FakeConsole c = console("");
    return start(c, arguments, "");
  }
  // At a console, the key that ends the pause typed last.
  Result at_console(const std::string& typed) {
    Result r = run(typed + "x", "", true);
    EXPECT_NE(r.out.find("Press any key to continue . . ."), std::string::npos) << r.out;
    return r;
  }

  fake::FakeDisk disk;

 private:
  const System system_;
  Result start(fake::FakeConsole& console, const std::vector<std::string>& arguments,
               const std::string& folder) {
    disk.set_current_folder(folder.empty() ? "/g" : "/g/" + folder);
    const RunEnd end = fake::start(disk, console, arguments);
    disk.set_current_folder("/g");
    return {exit_status(end), console.said()};
  }
};

// The dialogue the tests below play, start after start.
const char kRefused[] = "p_ 5 1\n";
const char kGood[] = "p_ 0 3\n";
const char kUndo[] = "undo\n";

TEST(WholeDialogue, ARefusedAnswerAGoodOneTheEditAndUndo) {
  Player p;
  const no_loss::Tree original = p.disk.tree("/g");

  fake::Said r = p.start(kRefused);
  EXPECT_EQ(r.end, RunEnd::nothing_changed) << r.out;
  EXPECT_NE(r.out.find("The first number (5) is greater than the last (1)"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("Stage 1"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.substr(r.out.size() - e2e::pause_prompt(true).size()), e2e::pause_prompt(true));
  EXPECT_EQ(p.disk.tree("/g"), original);

  r = p.start(kGood);
  EXPECT_EQ(r.end, RunEnd::done) << r.out;
  const std::string out = r.out;
  EXPECT_NE(out.find("Folder: /g\n"), std::string::npos) << r.out;
  for (const char* file : {"data/world/factions/a.faction", "data/world/factions/b.faction",
                           "mods/m/data/world/factions/a.faction"})
    EXPECT_NE(out.find(std::string("Processing:/g/") + file + "\nOK!\n"), std::string::npos)
        << file << "\n" << r.out;
  EXPECT_NE(out.find("Done: 3 edited"), std::string::npos) << r.out;
  EXPECT_LT(out.find("Stage 1"), out.find("Stage 2"));
  const std::string a = p.disk.read(std::string(kCore) + "a.faction");
  EXPECT_NE(a.find(series("p_", 0, 3)), std::string::npos) << a;
  EXPECT_NE(p.disk.read(std::string(kMod) + "a.faction").find(crlf(series("p_", 0, 3))),
            std::string::npos);
  EXPECT_EQ(p.disk.read("/g/backup/data/world/factions/a.faction"), usual_faction("a", 2, 1));
  EXPECT_EQ(p.disk.read("/g/backup/mods/m/data/world/factions/a.faction"),
            crlf(usual_faction("mod_a", 1, 2)));

  r = p.start(kUndo);
  EXPECT_EQ(r.end, RunEnd::done) << r.out;
  EXPECT_NE(r.out.find("Undo of run 1 done"), std::string::npos) << r.out;
  EXPECT_EQ(p.game(), original);

  r = p.start(kUndo);
  EXPECT_EQ(r.end, RunEnd::nothing_changed) << r.out;
  EXPECT_NE(r.out.find("Nothing to undo"), std::string::npos) << r.out;
}

std::string replaced(std::string s, const std::string& from, const std::string& to) {
  const std::size_t at = s.find(from);
  return at == std::string::npos ? "<" + from + " not found>" : s.replace(at, from.size(), to);
}

// An add keeps every list's entries and appends the series below them, in
// each file's own line ends; the same add again changes nothing; undo gives
// back every byte. Typed with "+", and as arguments with --add.
TEST(WholeDialogue, AnAddKeepsTheListsAndAgainChangesNothingAndUndoGivesEveryByteBack) {
  for (bool typed : {true, false}) {
    Player p;
    const no_loss::Tree original = p.game();
    const auto add = [&p, typed] {
      return typed ? p.start("+p_ 0 3\n") : p.start("", {"--add", "p_", "0", "3"});
    };
    fake::Said r = add();
    EXPECT_EQ(r.end, RunEnd::done) << r.out;
    EXPECT_NE(r.out.find("Done: 3 edited (the series added to their portrait lists). The "
                         "backups of the edited files are in /g/backup\n"),
              std::string::npos)
        << r.out;
    const std::string mine = "\t\t\t\"graphics/portraits/mod_a_f1.png\",\n";
    EXPECT_EQ(p.disk.read(std::string(kMod) + "a.faction"),
              crlf(replaced(replaced(usual_faction("mod_a", 1, 2), mine, mine + series("p_", 0, 3)),
                            "mod_a_m0.png\",\n", "mod_a_m0.png\",\n" + series("p_", 0, 3))));
    EXPECT_NE(p.disk.read("/g/backup/journal-0001.txt").find("\nanswers\tp_ 0 3\nchange\tadd\n"),
              std::string::npos);
    const no_loss::Tree added = p.game();

    r = add();
    EXPECT_EQ(r.end, RunEnd::done) << r.out;
    EXPECT_NE(r.out.find("Done: 3 already had this series.\n"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(p.game(), added);

    r = p.start(kUndo);
    EXPECT_EQ(r.end, RunEnd::done) << r.out;
    EXPECT_NE(r.out.find("Undoing run 1 (answers p_ 0 3, added to the portrait lists):"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(p.game(), original);
  }
}

// Undo's last line is its status: "done" for 0 only, "done in part" for
// every 1, and for 2 the reason nothing was undone.
TEST(WholeDialogue, UndoSaysItsStatusInItsLastLine) {
  struct Case {
    const char* what;
    std::function<void(Player&)> after_edit;
    int status;
    const char* last_line;
  } cases[] = {
      {"every file put back", [](Player&) {}, 0, "Undo of run 1 done: 3 put back"},
      {"one file changed since",
       [](Player& p) { p.disk.put_file(std::string(kCore) + "b.faction", "{}\n"); }, 1,
       "Undo of run 1 done in part: 2 put back, 1 changed since or without a backup, left as they are."},
      {"every file changed since",
       [](Player& p) {
         for (const std::string& f : {std::string(kCore) + "a.faction", std::string(kCore) + "b.faction",
                                     std::string(kMod) + "a.faction"})
           p.disk.put_file(f, "{}\n");
       },
       1, "Undo of run 1 done in part: no file put back, 3 changed since or without a backup"},
      {"a kept original that cannot be read",
       [](Player& p) { p.disk.fail("read", "/g/backup/data/world/factions/b.faction"); }, 1,
       "Undo of run 1 done in part: 2 put back"},
      {"the journal that keeps its name",
       [](Player& p) { p.disk.fail("rename_new", "/g/backup/journal-0001.undone.txt"); }, 1,
       "Undo of run 1 done in part: 3 put back."},
      {"nothing to undo",
       [](Player& p) { p.disk.remove_file("/g/backup/journal-0001.txt", nullptr); }, 2,
       "Nothing to undo"},
      {"a damaged journal", [](Player& p) { p.disk.put_file("/g/backup/journal-0001.txt", "x\n"); },
       2, "The journal "},
      {"another run working", [](Player& p) { p.disk.hold_lock_elsewhere(); }, 2,
       "Another run of this tool is working"},
  };
  for (const Case& c : cases) {
    Player p;
    ASSERT_EQ(p.start(kGood).end, RunEnd::done) << c.what;
    c.after_edit(p);
    const fake::Said r = p.start("", {"undo"});
    std::string out = r.out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    const std::string last = out.substr(out.rfind('\n') + 1);
    EXPECT_EQ(exit_status(r.end), c.status) << c.what << "\n" << r.out;
    EXPECT_EQ(last.rfind(c.last_line, 0), 0u) << c.what << ": the last line is " << last << "\n"
                                              << r.out;
  }
}

// The game once the dialogue's edit is done, journals aside.
no_loss::Tree edited_game() {
  Player p;
  p.start(kRefused);
  p.start(kGood);
  return no_loss::without_journals(p.disk.tree("/g"));
}

// The player's own undo: the backup folder's contents copied back over the
// game, as `cp -a backup/. .` does, its lock, journals and numbered copies too.
void restore_by_hand(fake::FakeDisk& disk) {
  for (const auto& [relative, bytes] : disk.tree("/g/backup")) {
    if (relative.back() == '/') disk.put_folder("/g/" + relative);
    else disk.put_file("/g/" + relative, bytes);
  }
}

class DialogueEndedAtEveryCall : public ::testing::TestWithParam<every_call::Ending> {};

TEST_P(DialogueEndedAtEveryCall, TheEditLosesNothingAndARerunFinishesIt) {
  const no_loss::Tree original = Player().disk.tree("/g");
  const no_loss::Tree finished = edited_game();
  const every_call::Tried tried = every_call::at_every_call<Player>(
      GetParam(), [](Player& p) { p.start(kRefused); }, [](Player& p) { p.start(kGood); },
      [&](Player& p, const std::string& when) {
        no_loss::expect_safe(original, finished, p.disk.tree("/g"), when);
        no_loss::expect_journaled(original, p.disk.tree("/g"), when);
        const fake::Said r = p.start(kGood);
        EXPECT_EQ(r.end, RunEnd::done) << when << "\n" << r.out;
        EXPECT_EQ(no_loss::without_journals(p.disk.tree("/g")), finished) << when;
      });
  EXPECT_GT(tried.moments, 30u);
  if (GetParam() == every_call::Ending::power_cut) {
    EXPECT_GT(tried.cuts_that_lost, 100);
  }
}

// An add ended at any call loses nothing either, and the same add again
// finishes it; undo then gives back every byte.
TEST_P(DialogueEndedAtEveryCall, AnAddLosesNothingAndARerunFinishesIt) {
  const char kAdd[] = "+p_ 0 3\n";
  const no_loss::Tree original = Player().disk.tree("/g");
  Player done;
  done.start(kAdd);
  const no_loss::Tree finished = no_loss::without_journals(done.disk.tree("/g"));
  const every_call::Tried tried = every_call::at_every_call<Player>(
      GetParam(), [](Player&) {}, [&](Player& p) { p.start(kAdd); },
      [&](Player& p, const std::string& when) {
        no_loss::expect_safe(original, finished, p.disk.tree("/g"), when);
        no_loss::expect_journaled(original, p.disk.tree("/g"), when);
        fake::Said r = p.start(kAdd);
        EXPECT_EQ(r.end, RunEnd::done) << when << "\n" << r.out;
        EXPECT_EQ(no_loss::without_journals(p.disk.tree("/g")), finished) << when;
        // The stopped run and the rerun may each have a journal: undo takes one at a time.
        for (int undos = 0; undos < 3 && r.end != RunEnd::nothing_changed; ++undos) {
          r = p.start(kUndo);
          EXPECT_NE(r.end, RunEnd::not_all_done) << when << "\n" << r.out;
        }
        EXPECT_EQ(r.end, RunEnd::nothing_changed) << when << "\n" << r.out;
        EXPECT_EQ(p.game(), Player().game()) << when;
      });
  EXPECT_GT(tried.moments, 30u);
}

TEST_P(DialogueEndedAtEveryCall, TheUndoLosesNothingAndAnotherUndoFinishesIt) {
  const no_loss::Tree original = Player().game();
  const every_call::Tried tried = every_call::at_every_call<Player>(
      GetParam(),
      [](Player& p) {
        p.start(kRefused);
        p.start(kGood);
      },
      [](Player& p) { p.start(kUndo); },
      [&](Player& p, const std::string& when) {
        // Every original is still kept whole, or back in its place.
        for (const auto& [rel, bytes] : original)
          if (!no_loss::is_folder_entry(rel) && p.disk.tree("/g").at(rel) != bytes) {
            EXPECT_EQ(p.disk.read("/g/backup/" + rel), bytes) << when << ": " << rel;
          }
        // Nothing is left to undo once the journal was marked undone.
        const fake::Said r = p.start(kUndo);
        EXPECT_NE(r.end, RunEnd::not_all_done) << when << "\n" << r.out;
        EXPECT_EQ(p.game(), original) << when;
      },
      "undo");
  EXPECT_GT(tried.moments, 10u);
}

// A run stopped while its temporary files exist (beside the faction files,
// in the backup folder): undo removes every one and says how many, also when
// the run was stopped before its journal, with nothing to undo.
TEST(DialogueStopped, UndoSweepsEveryTemporaryOfTheStoppedRun) {
  // Undo as an argument, and typed once the walk is done.
  for (const bool typed : {false, true}) {
    int with_temporaries = 0, without_journal = 0, in_backup = 0, beside_files = 0;
    every_call::at_every_call<Player>(
        every_call::Ending::stop, [](Player&) {}, [](Player& p) { p.start(kGood); },
        [&](Player& p, const std::string& stopped) {
          const std::string when = stopped + (typed ? ", undo typed" : ", undo as an argument");
          int left = 0;
          for (const auto& [rel, bytes] : p.disk.tree("/g"))
            if (no_loss::leftover_temp(rel)) {
              ++left;
              ++(rel.rfind("backup/", 0) == 0 ? in_backup : beside_files);
            }
          const bool journal = p.disk.tree("/g").count("backup/journal-0001.txt") > 0;
          const fake::Said r = typed ? p.start(kUndo) : p.start("", {"undo"});
          for (const auto& [rel, bytes] : p.disk.tree("/g"))
            EXPECT_FALSE(no_loss::leftover_temp(rel)) << when << ": undo left " << rel;
          const std::string removed = "Removed " + std::to_string(left) +
                                      " unfinished temporary files that a stopped run left.";
          if (left > 0) {
            ++with_temporaries;
            EXPECT_NE(r.out.find(removed), std::string::npos) << when << "\n" << r.out;
          } else {
            EXPECT_EQ(r.out.find("Removed "), std::string::npos) << when << "\n" << r.out;
          }
          if (!journal) {
            if (left > 0) ++without_journal;
            EXPECT_EQ(exit_status(r.end), 2) << when << "\n" << r.out;
            EXPECT_NE(r.out.find("Nothing to undo"), std::string::npos) << when << r.out;
          }
        });
    // The moments that matter were met: temporaries, some before any journal.
    EXPECT_GT(with_temporaries, 5);
    EXPECT_GT(without_journal, 2);
    EXPECT_GT(in_backup, 0);
    EXPECT_GT(beside_files, 0);
  }
}

// Two runs, the backup folder copied back by hand, then undo ended at every
// call: no file is touched, and further undos mark the runs undone, none
// saying it left anything.
TEST_P(DialogueEndedAtEveryCall, TheUndoOfRunsPutBackByHandLosesNothing) {
  const no_loss::Tree original = Player().game();
  const auto expect_original = [&](const Player& p, const std::string& when) {
    for (const auto& [rel, bytes] : original) {
      if (!no_loss::is_folder_entry(rel)) {
        EXPECT_EQ(p.disk.read("/g/" + rel), bytes) << when;
      }
    }
  };
  const every_call::Tried tried = every_call::at_every_call<Player>(
      GetParam(),
      [](Player& p) {
        p.start(kGood);
        p.start("p_ 1 2\n");
        restore_by_hand(p.disk);
      },
      [](Player& p) { p.start(kUndo); },
      [&](Player& p, const std::string& when) {
        expect_original(p, when);
        bool nothing_left = false;
        for (int undo = 0; undo < 3 && !nothing_left; ++undo) {
          const fake::Said r = p.start(kUndo);
          EXPECT_NE(r.end, RunEnd::not_all_done) << when << "\n" << r.out;
          EXPECT_EQ(r.out.find("Changed since"), std::string::npos) << when << "\n" << r.out;
          nothing_left = r.out.find("Nothing to undo") != std::string::npos;
          expect_original(p, when);
        }
        EXPECT_TRUE(nothing_left) << when;
      },
      "undo");
  EXPECT_GT(tried.moments, 10u);
}

INSTANTIATE_TEST_SUITE_P(Endings, DialogueEndedAtEveryCall,
                         ::testing::Values(every_call::Ending::stop, every_call::Ending::power_cut),
                         [](const ::testing::TestParamInfo<every_call::Ending>& info) {
                           return info.param == every_call::Ending::stop ? "Stopped" : "PowerCut";
                         });

// A Windows player's console: piped answers in the console's code page, the
// ban list in the system's, both read so on any system.
TEST(WholeDialogue, AWindowsCodePageIsReadAsItsPlayerWroteIt) {
  const std::string head = "\xE5\xA4\xB4\xE5\x83\x8F_";     // 头像_
  const std::string pirates = "\xE6\xB5\xB7\xE7\x9B\x97";   // 海盗
  struct Case {
    unsigned code_page;
    std::string typed;     // the answers' bytes
    std::string stem;      // what they say
    std::string ban_line;  // ban.txt's bytes
    std::string banned;    // the name they ban, in UTF-8
    const char* read_as;
  } cases[] = {
      {936, e2e::gbk(head), head, e2e::gbk(pirates) + "\r\n", pirates, "GBK"},
      {1252, "caf\xE9_", "caf\xC3\xA9_", "L\xE9gion\r\n", "L\xC3\xA9gion", "code page 1252"},
  };
  for (const Case& c : cases) {
    Player p;
    const std::string banned = std::string(kCore) + c.banned + ".faction";
    p.disk.put_file(banned, usual_faction("banned", 1, 1));
    p.disk.put_file("/g/ban.txt", c.ban_line);
    fake::FakeConsole console(c.typed + " 0 1\r\n");
    console.input_page = c.code_page;
    console.ansi_page = c.code_page;
    console.text_is_utf8 = false;
    console.eol = "\r\n";
    const RunEnd end = fake::start(p.disk, console);
    const std::string out = console.said();
    EXPECT_EQ(end, RunEnd::done) << c.code_page << "\n" << console.said();
    EXPECT_NE(p.disk.read(std::string(kCore) + "a.faction").find(series(c.stem, 0, 1)),
              std::string::npos)
        << c.code_page << "\n" << p.disk.read(std::string(kCore) + "a.faction");
    EXPECT_EQ(p.disk.read(banned), usual_faction("banned", 1, 1)) << c.code_page;
    EXPECT_NE(out.find(std::string("ban.txt was read as ") + c.read_as + "."), std::string::npos)
        << console.said();
  }
}

// A ban line read as its player wrote it under each locale, the system's
// facts as the program takes them from the locale's name, typed and given as
// arguments: GBK whose bytes are valid UTF-8 too (学院 saved by a Chinese
// Windows's Notepad; 院, a single Armenian letter as UTF-8, which only the
// names tell), and the UTF-8 of Western, Cyrillic, Greek and Chinese players.
TEST(WholeDialogue, BanLinesAreReadAsWrittenUnderEveryLocale) {
  const std::string academy = "\xE5\xAD\xA6\xE9\x99\xA2";                  // 学院
  const std::string court = "\xE9\x99\xA2";                                // 院
  const std::string book_court = "\xE4\xB9\xA6\xE9\x99\xA2";               // 书院
  const std::string legion = "l\xC3\xA9gion";                              // légion
  const std::string base = "\xD0\xB1\xD0\xB0\xD0\xB7\xD0\xB0";             // база
  const std::string hellas = "\xCE\xB5\xCE\xBB\xCE\xBB\xCE\xAC\xCF\x82";   // ελλάς
  const std::string pirates = "\xE6\xB5\xB7\xE7\x9B\x97";                  // 海盗, no UTF-8 in GBK
  struct Line {
    std::string bytes;   // ban.txt
    std::string banned;  // the faction file's name it bans, in UTF-8
    const char* read_as;
  } lines[] = {
      {e2e::gbk(academy) + "\r\n", academy, "GBK"},
      {e2e::gbk(court) + "\r\n", book_court, "GBK"},
      {legion + "\n", legion, "UTF-8"},
      {base + "\n", base, "UTF-8"},
      {hellas + "\n", hellas, "UTF-8"},
      {academy + "\n", academy, "UTF-8"},
      {e2e::gbk(pirates) + "\r\n", pirates, "GBK"},
  };
  for (const char* locale : {"C.UTF-8", "zh_CN.UTF-8", "en_US.UTF-8", "zh_CN.GBK"})
    for (const Line& line : lines)
      for (bool typed : {true, false}) {
        const std::string what = std::string(locale) + " " + line.banned + (typed ? " typed" : "");
        Player p;
        const std::string banned = std::string(kCore) + line.banned + ".faction";
        const std::string banned_in_mod = std::string(kMod) + line.banned + ".faction";
        p.disk.put_file(banned, usual_faction("banned", 1, 1));
        p.disk.put_file(banned_in_mod, crlf(usual_faction("banned", 1, 2)));
        p.disk.put_file("/g/ban.txt", line.bytes);
        fake::FakeConsole console(typed ? "p_ 0 1\n" : "");
        console.ansi_page = code_page_of_locale(locale);
        console.input_page = input_code_page_of_locale(locale);
        console.text_is_utf8 = locale_is_utf8(locale);
        const RunEnd end = typed ? fake::start(p.disk, console)
                                 : fake::start(p.disk, console, {"p_", "0", "1"});
        const std::string out = console.said();
        EXPECT_EQ(end, RunEnd::done) << what << "\n" << out;
        EXPECT_EQ(p.disk.read(banned), usual_faction("banned", 1, 1)) << what << "\n" << out;
        EXPECT_EQ(p.disk.read(banned_in_mod), crlf(usual_faction("banned", 1, 2))) << what;
        EXPECT_NE(p.disk.read(std::string(kCore) + "a.faction").find(series("p_", 0, 1)),
                  std::string::npos)
            << what;
        EXPECT_NE(out.find(std::string("ban.txt was read as ") + line.read_as), std::string::npos)
            << what << "\n" << out;
        EXPECT_NE(out.find("Excluded: " + banned + " "), std::string::npos)
            << what << "\n" << out;
        EXPECT_EQ(out.find("matched no faction file"), std::string::npos) << what << "\n" << out;
      }
}

// The line that says how ban.txt was read says why where the names or the
// scripts took it from the usual reading, before the walk's lines, and its
// lines that matched nothing are quoted as it read them.
TEST(WholeDialogue, TheReadingOfBanTxtIsSaidWithWhy) {
  const std::string academy = "\xE5\xAD\xA6\xE9\x99\xA2";  // 学院
  struct Case {
    const char* locale;
    std::string bytes;
    std::string faction;  // a faction file's name, in UTF-8
    std::string says;
  } cases[] = {
      {"C.UTF-8", e2e::gbk(academy) + "\r\n", "hegemony",
       "ban.txt was read as GBK: read as UTF-8, its lines would mix scripts that no language "
       "writes together.\n"},
      {"en_US.UTF-8", e2e::gbk("\xE9\x99\xA2") + "\r\n", "\xE4\xB9\xA6\xE9\x99\xA2",  // 院, 书院
       "ban.txt was read as GBK: so read, its lines match faction files; read as UTF-8, none "
       "would.\n"},
      {"zh_CN.GBK", "l\xC3\xA9gion\n", "l\xC3\xA9gion",
       "ban.txt was read as UTF-8: so read, its lines match faction files; read as GBK, none "
       "would.\n"},
      {"C.UTF-8", "l\xC3\xA9gion\n", "l\xC3\xA9gion", "ban.txt was read as UTF-8.\n"},
      {"zh_CN.GBK", e2e::gbk(academy) + "\r\n", academy, "ban.txt was read as GBK.\n"},
  };
  for (const Case& c : cases)
    for (bool typed : {true, false}) {
      const std::string what = std::string(c.locale) + " " + c.faction + (typed ? " typed" : "");
      Player p;
      p.disk.put_file(std::string(kCore) + c.faction + ".faction", usual_faction("x", 1, 1));
      p.disk.put_file("/g/ban.txt", c.bytes);
      fake::FakeConsole console(typed ? "p_ 0 1\n" : "");
      console.ansi_page = code_page_of_locale(c.locale);
      console.text_is_utf8 = locale_is_utf8(c.locale);
      if (typed) fake::start(p.disk, console);
      else fake::start(p.disk, console, {"p_", "0", "1"});
      const std::string out = console.said();
      const std::size_t said = out.find("\n" + c.says);
      EXPECT_NE(said, std::string::npos) << what << "\n" << out;
      EXPECT_LT(said, out.find("Faction folder found:")) << what << "\n" << out;
      const bool unused = c.faction == "hegemony";
      EXPECT_EQ(out.find("The ban.txt line \"" + academy + "\" matched no faction file") !=
                    std::string::npos,
                unused)
          << what << "\n" << out;
    }
}

// A console that does not show Unicode gets every Chinese line in GBK.
TEST(WholeDialogue, AGbkConsoleGetsTheChineseLinesInGbk) {
  Player p;
  fake::FakeConsole console(kGood);
  console.fake_screen().unicode = false;
  console.language = Language::chinese;
  ASSERT_EQ(fake::start(p.disk, console), RunEnd::done) << console.said();
  const std::string done = "\xE5\xAE\x8C\xE6\x88\x90\xEF\xBC\x9A";  // 完成：
  EXPECT_NE(console.said().find("\n" + e2e::gbk(done)), std::string::npos) << console.said();
  EXPECT_EQ(console.said().find(done), std::string::npos) << console.said();
  EXPECT_NE(console.said().find(e2e::pause_prompt(false, true)), std::string::npos);
}

// The player's cases of the dialogue, each a start or a few over a game
// folder on the in-memory disk, on this system and on a Windows one.
class InProcessDialogue : public ::testing::TestWithParam<System> {};
class AtAConsole : public ::testing::TestWithParam<System> {};

std::string system_name(const ::testing::TestParamInfo<System>& info) {
  return info.param == System::this_one ? "ThisSystem" : "Windows";
}

TEST_P(InProcessDialogue, AFolderThatIsNoGameFolderChangesNothing) {
  Game g(GetParam());
  g.put("notes/x.faction", usual_faction("x", 1, 1));
  const auto before = g.snapshot();
  Result r = g.run("p_ 0 1\n");
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("Folder: /g"
                                "\nThis folder holds neither a data nor a mods folder"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("Stage 1"), std::string::npos);
  EXPECT_EQ(g.snapshot(), before);
}

// A mod's own folder is no game folder: an edit there is refused, naming
// where the game folder probably is; runs made there before are undone.
TEST_P(InProcessDialogue, AModsFolderIsRefusedButItsRunsAreUndone) {
  Game g(GetParam());
  g.copy_sample_game();
  const std::string mod = "mods/Alpha Fleet";
  const auto before = g.snapshot();
  Result r = g.run("q_ 0 1\n", mod);
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("This folder is a mod's folder"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("(probably /g)"), std::string::npos) << r.out;
  EXPECT_EQ(g.snapshot(), before);
  // A run made there before the mod had its mod_info.json.
  const std::string info = g.read(mod + "/mod_info.json");
  ASSERT_TRUE(g.disk.remove_file("/g/" + mod + "/mod_info.json", nullptr));
  ASSERT_EQ(g.run("q_ 0 1\n", mod).status, 0);
  g.put(mod + "/mod_info.json", info);
  r = g.run("undo\n", mod);
  EXPECT_EQ(r.status, 0) << r.out;
  for (const auto& [path, bytes] : before) {
    if (path.rfind(mod + "/data", 0) == 0 && !no_loss::is_folder_entry(path)) {
      EXPECT_EQ(g.read(path), bytes) << path;
    }
  }
}

struct Typed {
  const char* input;
  std::vector<const char*> missing;  // the "Still missing" lines, in order
  int status;
};

TEST_P(InProcessDialogue, WhatIsStillMissingIsSaidAfterEachLine) {
  const Typed cases[] = {
      {"my_pics/p_ 5\n", {"the last number"}, 2},
      {"my_pics/p_\n\n5\n6\n", {"the first and the last number", "the first and the last number",
                               "the last number"}, 0},
      {"\n", {"the stem and both numbers"}, 2},
  };
  for (const Typed& c : cases) {
    Game g(GetParam());
    g.copy_sample_game();
    Result r = g.run(c.input);
    EXPECT_EQ(r.status, c.status) << c.input << "\n" << r.out;
    std::string said;
    for (const char* m : c.missing)
      said += std::string("Still missing: ") + m + " (such as: custom_portrait_ 0 100)\n> \n";
    std::string got;
    const std::string out = r.out;
    for (std::size_t p = out.find("Still missing: "); p != std::string::npos;
         p = out.find("Still missing: ", p + 1))
      got += out.substr(p, out.find("> ", p) + 3 - p);
    EXPECT_EQ(got, said) << c.input;
    if (c.status == 2) {
      EXPECT_NE(out.find("but the input ended early. Nothing was changed."), std::string::npos);
    }
  }
}

TEST_P(InProcessDialogue, TheFullWidthSpaceSeparatesValues) {
  Game g(GetParam());
  g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
  const std::string space = "\xE3\x80\x80";  // U+3000, as a Chinese input method types it
  // A Chinese player's UTF-8 locale, or console code page.
  fake::FakeConsole console = g.console("p_" + space + "1" + space + "2\n");
  console.input_page = 65001;
  EXPECT_EQ(fake::start(g.disk, console), RunEnd::done) << console.said();
  EXPECT_NE(g.read("data/world/factions/a.faction").find(series("p_", 1, 2)), std::string::npos);
}

TEST_P(InProcessDialogue, PicturesAreLookedForAndTheMissingOnesNamed) {
  Game g(GetParam());
  g.copy_sample_game();  // its portrait pack holds custom_portrait_0.png to custom_portrait_100.png
  Result r = g.run("custom_portrait_ 95 120\n");
  EXPECT_EQ(r.status, 0) << r.out;
  const std::string warning =
      ": only 6 of the 26 pictures of the series were found below the game folder (in any "
      "graphics/portraits folder); missing: 101-120, which the faction files ";
  const std::string out = r.out;
  const std::size_t before = out.find("Warning (before writing)" + warning + "will name.\n");
  const std::size_t edit = out.find("Stage 2");
  const std::size_t after = out.find("Warning" + warning + "now name.\n");
  ASSERT_NE(before, std::string::npos) << r.out;
  ASSERT_NE(after, std::string::npos) << r.out;
  EXPECT_LT(before, edit);
  EXPECT_LT(edit, after);
}

// Letters outside ASCII without case where the system's names have none:
// Windows opens "портрет_1.png" as "Портрет_1.png", and so does the game.
TEST_P(InProcessDialogue, PicturesAreFoundAsTheSystemComparesNames) {
  const bool windows = GetParam() == System::windows;
  struct Case {
    const char* typed;
    const char* found;  // what the run says, on Windows
  } cases[] = {
      {"портрет_ 1 3\n", "Pictures: all 3 pictures of the series were found"},
      {"ПОРТРЕТ_*\n", "ПОРТРЕТ_* takes 3 pictures: Портрет_1.png ... Портрет_3.png."},
      {"портрет_\n\n", "портрет_ takes 3 pictures: Портрет_1.png ... Портрет_3.png."},
      {"ἄλφα_ 1 1\n", "Pictures: all 1 pictures of the series were found"},
  };
  for (const Case& c : cases) {
    Game g(GetParam());
    g.put("data/world/factions/a.faction", "{\"standard_male\":[\"x\"]}\n");
    for (const char* n : {"Портрет_1.png", "Портрет_2.png", "Портрет_3.png", "ἌΛΦΑ_1.png"})
      g.put(std::string("mods/Cyr/graphics/portraits/") + n, "png");
    Result r = g.run(c.typed);
    const std::string out = r.out;
    if (windows) {
      EXPECT_NE(out.find(c.found), std::string::npos) << c.typed << r.out;
      EXPECT_EQ(out.find("Warning"), std::string::npos) << c.typed << r.out;
    } else {
      EXPECT_EQ(out.find(c.found), std::string::npos) << c.typed << r.out;
    }
  }
}

// On Windows a path loses the dots and spaces that end a folder's name, so
// no picture below such a folder is reached: it is not counted, and said.
TEST_P(InProcessDialogue, PicturesBelowAFolderEndingInADotOrASpaceAreNotCounted) {
  const bool windows = GetParam() == System::windows;
  struct Case {
    const char* folder;
    const char* stem;
    const char* left_out;       // what Windows leaves out
    const char* windows_found;  // and so what the check says there
  } cases[] = {
      {"mods/Pack.", "p_", "2 pictures", "only 1 of the 3 pictures"},
      {"mods/Pack ", "p_", "2 pictures", "only 1 of the 3 pictures"},
      {"mods/Pack/graphics/portraits/mine.", "mine./p_", "3 pictures", "no picture of the series"},
  };
  for (const Case& c : cases) {
    Game g(GetParam());
    g.put("data/world/factions/a.faction", "{\"standard_male\":[\"x\"]}\n");
    g.put("mods/Other/graphics/portraits/p_1.png", "png");
    const std::string folder(c.folder);
    const bool mod = folder.find("graphics") == std::string::npos;
    const std::string pictures = mod ? folder + "/graphics/portraits" : folder;
    for (int n = mod ? 2 : 1; n <= 3; ++n)
      g.put(pictures + "/p_" + std::to_string(n) + ".png", "png");
    Result r = g.run(std::string(c.stem) + " 1 3\n");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string out = r.out;
    const std::string said = "Left out, " + std::string(c.left_out) + " in " + pictures +
                             ": Windows opens no path through a folder whose name ends in a dot "
                             "or a space";
    if (windows) {
      EXPECT_NE(out.find(said), std::string::npos) << folder << r.out;
      EXPECT_NE(out.find(c.windows_found), std::string::npos) << folder << r.out;
    } else {
      EXPECT_EQ(out.find("Left out"), std::string::npos) << folder << r.out;
      EXPECT_NE(out.find("all 3 pictures"), std::string::npos) << folder << r.out;
    }
  }
}

// Stems that by their form name no picture are refused before anything is
// written, saying the stem meant.
TEST_P(InProcessDialogue, AStemThatCanNameNoPictureIsRefusedWithTheStemMeant) {
  for (const char* typed : {"graphics/portraits/custom_portrait_", "custom_portrait_.png",
                            "custom_portrait_0.png", "/custom_portrait_", "./custom_portrait_"}) {
    Game g(GetParam());
    g.copy_sample_game();
    const auto before = g.snapshot();
    Result r = g.run(std::string(typed) + " 0 1\n");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_EQ(g.snapshot(), before) << typed;
    EXPECT_EQ(r.out.find("Stage 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("The stem \"" + std::string(typed) +
                                  "\" can name no picture: the tool writes graphics/portraits/ "
                                  "before it, the number and .png after it. Type only the stem: "
                                  "custom_portrait_ 0 100.\n> "),
              std::string::npos)
        << r.out;
  }
}

// A stem that leaves graphics/portraits, typed or as an argument, changes
// nothing.
TEST_P(InProcessDialogue, AStemThatClimbsOutOfThePortraitsIsRefused) {
  Game g(GetParam());
  g.copy_sample_game();
  const auto before = g.snapshot();
  Result typed = g.run("../custom_portrait_ 0 1\n");
  EXPECT_EQ(typed.status, 2) << typed.out;
  EXPECT_NE(typed.out.find("leaves graphics/portraits through \"..\""),
            std::string::npos)
      << typed.out;
  Result argument = g.run_with({"../custom_portrait_", "0", "1"});
  EXPECT_EQ(argument.status, 2) << argument.out;
  EXPECT_EQ(g.snapshot(), before);
}

TEST_P(InProcessDialogue, TheEndOfTheRunNamesWhatFailed) {
  Game g(GetParam());
  g.copy_sample_game();
  g.disk.set_mode("/g/data/world/factions/pirates.faction", 0444);
  Result r = g.run("custom_portrait_ 0 1\n");
  EXPECT_EQ(r.status, 1) << r.out;
  const std::string out = r.out;
  // The files left first, the counts last, right before the pause.
  const std::size_t left = out.find("Left unchanged by an error (see the lines above):\n\t"
                                    "/g/data/world/factions/pirates.faction\n");
  const std::size_t summary = out.find("\nDone: 6 edited, 1 skipped (no portrait list), 1 left "
                                       "unchanged by an error. The backups of the edited files are "
                                       "in /g/backup\nTo undo this, run the tool again and type "
                                       "undo.\nPress any key");
  ASSERT_NE(left, std::string::npos) << r.out;
  ASSERT_NE(summary, std::string::npos) << r.out;
  EXPECT_LT(left, summary);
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

TEST_P(InProcessDialogue, EveryFormOfTheAnswersWritesItsSeries) {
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
    Game g(GetParam());
    const std::string original = usual_faction("a", 2, 1);
    g.put("data/world/factions/a.faction", original);
    g.put("mods/m1/data/world/factions/a.faction", crlf(original));
    Result r = g.run(c.input);
    ASSERT_EQ(r.status, 0) << c.input << "\n" << r.out;
    EXPECT_NE(g.read("data/world/factions/a.faction").find(lists(c.male, c.female)),
              std::string::npos)
        << c.input << "\n" << g.read("data/world/factions/a.faction");
    EXPECT_NE(g.read("mods/m1/data/world/factions/a.faction").find(crlf(lists(c.male, c.female))),
              std::string::npos)
        << c.input;
    // The same answers again change nothing; undo gives back every byte.
    r = g.run(c.input);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("Done: 2 already had this series."), std::string::npos)
        << r.out;
    r = g.run_with({"undo"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(g.read("data/world/factions/a.faction"), original) << c.input;
    EXPECT_EQ(g.read("mods/m1/data/world/factions/a.faction"), crlf(original)) << c.input;
  }
}

TEST_P(InProcessDialogue, TwoSeriesAsArgumentsAndInTheJournal) {
  Game g(GetParam());
  const std::string original = usual_faction("a", 2, 2);
  g.put("data/world/factions/a.faction", original);
  Result r = g.run_with({"m_", "0", "50", "f_", "00", "40"});
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(g.read("data/world/factions/a.faction")
                .find(lists(series("m_", 0, 50), widened("f_", 0, 40, 2))),
            std::string::npos);
  r = g.run_with({"undo"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("m_ 0 50 f_ 00 40"), std::string::npos) << r.out;
  EXPECT_EQ(g.read("data/world/factions/a.faction"), original);
}

// "undo" alone on a line is undo, also while the numbers are awaited.
TEST_P(InProcessDialogue, UndoTypedWhileTheNumbersAreAwaited) {
  for (const char* input : {"custom_portrait_\nundo\n", "custom_portrait_ 0\nundo\n"}) {
    Game g(GetParam());
    g.copy_sample_game();
    const auto before = g.snapshot();
    ASSERT_EQ(g.run_with({"custom_portrait_", "0", "2"}).status, 0);
    Result r = g.run(input);
    EXPECT_EQ(r.status, 0) << input << "\n" << r.out;
    EXPECT_NE(r.out.find("Undo of run 1"), std::string::npos) << r.out;
    auto after = g.snapshot();
    for (auto it = after.begin(); it != after.end();)
      it = it->first.rfind("backup/", 0) == 0 ? after.erase(it) : std::next(it);
    EXPECT_EQ(after, before) << input;
  }
}

// Whether every file of `before` outside the backup folder holds its bytes again.
void expect_files_as(const Game& g, const no_loss::Tree& before, const std::string& when) {
  for (const auto& [path, bytes] : before) {
    if (no_loss::is_folder_entry(path) || path.rfind("backup/", 0) == 0) continue;
    EXPECT_EQ(g.read(path), bytes) << when << ": " << path;
  }
}

// A game restored by hand after one run or two is still the game: a run
// names what the copy brought along and edits only the faction files, its
// undo puts them back, and the runs before it, whose files are back already,
// are undone too; the backup folder itself stays refused.
TEST_P(InProcessDialogue, AGameRestoredByHandIsStillTheGame) {
  const std::string core = "/g/data/world/factions/";
  for (const int runs : {1, 2}) {
    const std::string when = std::to_string(runs) + " run(s)";
    Game g(GetParam());
    g.copy_sample_game();
    const auto before = g.snapshot();
    ASSERT_EQ(g.run("custom_portrait_ 0 2\n").status, 0) << when;
    if (runs == 2) {
      ASSERT_EQ(g.run("custom_portrait_ 3 5\n").status, 0) << when;
    }
    restore_by_hand(g.disk);
    expect_files_as(g, before, when);
    const auto restored = g.snapshot();

    Result r = g.run("custom_portrait_ 6 7\n");
    EXPECT_EQ(r.status, 0) << when << "\n" << r.out;
    std::string out = r.out;
    EXPECT_EQ(out.find("a backup folder of this tool"), std::string::npos) << r.out;
    std::vector<std::string> copies = {".lock", "journal-0001.txt"};
    if (runs == 2) {
      copies.push_back("journal-0002.txt");
      copies.push_back("data/world/factions/.hegemony.faction.1");
      copies.push_back("mods/Alpha Fleet/data/world/factions/.alpha_league.faction.1");
    }
    for (const std::string& copy : copies) {
      const std::string said = "Left alone: /g/" + copy + " (a copy of /g/backup/" + copy +
                               ", copied back from the backup folder by hand; it can be deleted)\n";
      EXPECT_NE(out.find(said), std::string::npos) << when << ": " << copy << "\n" << r.out;
      EXPECT_EQ(out.find(said), out.rfind(said)) << copy;
      EXPECT_EQ(g.read(copy), restored.at(copy)) << when << ": " << copy;
    }
    EXPECT_NE(out.find("Processing:/g/data/world/factions/hegemony.faction\nOK!"),
              std::string::npos) << r.out;
    EXPECT_EQ(out.find("Processing:/g/data/world/factions/.hegemony"), std::string::npos) << r.out;
    EXPECT_NE(g.read("data/world/factions/hegemony.faction").find(series("custom_portrait_", 6, 7)),
              std::string::npos);

    r = g.run("undo\n");
    EXPECT_EQ(r.status, 0) << when << "\n" << r.out;
    EXPECT_NE(r.out.find("Undo of run " + std::to_string(runs + 1) + " done"),
              std::string::npos) << r.out;
    expect_files_as(g, restored, when);

    // The runs before were undone by hand: the next undo says so and marks them.
    r = g.run("undo\n");
    EXPECT_EQ(r.status, 0) << when << "\n" << r.out;
    out = r.out;
    EXPECT_EQ(out.find("Changed since"), std::string::npos) << r.out;
    if (runs == 1) {
      EXPECT_NE(out.find("Already as before the run: " + core + "hegemony.faction"),
                std::string::npos) << r.out;
    } else {
      EXPECT_NE(out.find("Back as before run 1 (put back by hand): " + core + "hegemony.faction"),
                std::string::npos) << r.out;
      EXPECT_NE(out.find("Run 1 marked undone too: every file it changed is back as before it "
                         "(put back by hand)."),
                std::string::npos) << r.out;
      EXPECT_TRUE(g.has("backup/journal-0001.undone.txt"));
    }
    EXPECT_TRUE(g.has("backup/journal-" + std::string(runs == 1 ? "0001" : "0002") +
                      ".undone.txt"));
    expect_files_as(g, restored, when);
    r = g.run("undo\n");
    EXPECT_EQ(r.status, 2) << when << "\n" << r.out;
    EXPECT_NE(r.out.find("Nothing to undo"), std::string::npos) << r.out;

    // The backup folder itself is still no game.
    const auto now = g.snapshot();
    for (const char* input : {"custom_portrait_ 0 1\n", "undo\n"}) {
      r = g.run(input, "backup");
      EXPECT_EQ(r.status, 2) << when << "\n" << r.out;
      EXPECT_NE(r.out.find("a backup folder of this tool"), std::string::npos) << r.out;
    }
    EXPECT_EQ(g.snapshot(), now) << when;
  }
}

struct RefusedForm {
  std::string input;                   // typed, when there are no arguments
  std::vector<std::string> arguments;  // or as arguments
  const char* says;
};

// A stem or pattern alone that takes no picture is refused naming what
// there is; so are four or five values, and a bad female series.
TEST_P(InProcessDialogue, FormsThatTakeNothingAreRefusedAndNothingChanges) {
  const char* const exists = "\tcustom_portrait_: 0-100 (101 pictures, in mods/Portrait Pack)";
  const RefusedForm cases[] = {
      {"rpp_\n", {}, "No picture below the game folder is named rpp_, so it takes none."},
      {"pp_m_ pp_f_\n", {}, "No picture below the game folder is named pp_m_, so it takes none."},
      {"mine/\n", {}, "No picture is named mine/*; nearest: custom_portrait_, mods/Portrait Pack. "
                       "Nothing was changed.\n> "},
      {"", {"rpp_"}, "No picture below the game folder is named rpp_, so it takes none."},
      {"", {"pp_m_*", "pp_f_*"}, "matches pp_m_*, so it takes none. Nothing was changed."},
      {"p_ 0 1 2\n", {}, "or two such series (male, then female), but there are 4 values.\n> "},
      {"", {"p_", "0", "1", "f_", "2"}, "but there are 5 values"},
      {"m_ 0 1 f_ 3 2\n", {}, "Female series: the first number (3) is greater than the last (2)"},
  };
  for (const RefusedForm& c : cases) {
    Game g(GetParam());
    g.copy_sample_game();
    const auto before = g.snapshot();
    const bool arguments = !c.arguments.empty();
    Result r = arguments ? g.run_with(c.arguments) : g.run(c.input);
    EXPECT_EQ(r.status, 2) << c.input << "\n" << r.out;
    const std::string out = r.out;
    EXPECT_NE(out.find(c.says), std::string::npos) << c.input << "\n" << r.out;
    // Typed, the search is said only once the answers are whole.
    if (!arguments) {
      EXPECT_EQ(r.out.find("Stage 1"), std::string::npos) << r.out;
    }
    if (std::string(c.says).find("so it takes none") != std::string::npos) {
      EXPECT_NE(out.find(exists, out.find(c.says)), std::string::npos) << r.out;
    }
    EXPECT_EQ(g.snapshot(), before) << c.input;
  }
}

// At a console: what the player types there, the key at the pause last.

// The pictures the answers typed here name, so that no run stops to ask
// whether to write a series without pictures.
void put_p_pictures(Game& g) {
  for (const char* name : {"p_0", "p_1", "p_2", "p_5", "p_01", "p_02"})
    g.put(std::string("mods/Pack/graphics/portraits/") + name + ".png", "");
}

TEST_P(AtAConsole, ARefusedAnswerIsAskedAgain) {
  Game g(GetParam());
  g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
  put_p_pictures(g);
  const Result r = g.at_console("p_ 5 1\np_ 1 2\n\n");
  // One line of reason, then the prompt mark again.
  EXPECT_NE(r.out.find("\n> The first number (5) is greater than the last (1).\n> Stage 1"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(g.read("data/world/factions/a.faction").find(series("p_", 1, 2)), std::string::npos);
}

TEST_P(AtAConsole, UndoIsAnAnswerToo) {
  for (const char* typed : {"undo\n", "q_ 0\nundo\n"}) {
    Game g(GetParam());
    const std::string original = usual_faction("a", 1, 1);
    g.put("data/world/factions/a.faction", original);
    ASSERT_EQ(g.run("p_ 0 1\n").status, 0);
    const Result r = g.at_console(typed);
    if (std::string(typed) != "undo\n") {
      EXPECT_NE(r.out.find("Still missing: the last number"), std::string::npos) << r.out;
    }
    EXPECT_NE(r.out.find("Put back: "), std::string::npos) << r.out;
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(g.read("data/world/factions/a.faction"), original);
  }
}

// A stem that names no picture by its form is asked again at a console.
TEST_P(AtAConsole, AStemWithTheFolderIsRefusedAndAskedAgain) {
  Game g(GetParam());
  g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
  put_p_pictures(g);
  const Result r = g.at_console("graphics/portraits/p_ 0 1\np_ 01 02\ny\n");
  EXPECT_NE(r.out.find("\n> The stem \"graphics/portraits/p_\" can name no picture: the tool writes "
                       "graphics/portraits/ before it, the number and .png after it. Type only the "
                       "stem: p_ 0 100.\n> "),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(g.read("data/world/factions/a.faction")
                .find("\t\t\t\"graphics/portraits/p_01.png\",\n\t\t\t\"graphics/portraits/p_02.png\",\n"),
            std::string::npos);
}

// A pattern that matches no picture wants no numbers: it is refused at once,
// naming the nearest, and asked again; nothing changes until a good answer.
TEST_P(AtAConsole, APatternThatMatchesNothingIsAskedAgain) {
  Game g(GetParam());
  g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
  put_p_pictures(g);
  const Result r = g.at_console("zz_*\np_ 1 2\n\n");
  EXPECT_NE(r.out.find("\n> No picture is named zz_*; nearest: p_, mods/Pack. Nothing was "
                       "changed.\n> Stage 1"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("Still missing"), std::string::npos) << r.out;
  EXPECT_EQ(r.status, 0) << r.out;
  const auto before = g.snapshot();
  const Result piped = g.run("zz_*\n0 10\n");
  EXPECT_NE(piped.out.find("\n> \nNo picture is named zz_*; nearest: p_, mods/Pack. Nothing was "
                           "changed.\n> "),
            std::string::npos)
      << piped.out;
  EXPECT_EQ(piped.status, 2) << piped.out;
  EXPECT_EQ(g.snapshot(), before);
}

// At a console a stem alone says what it takes and Enter takes it; a second
// stem may follow instead, for the female lists.
TEST_P(AtAConsole, EnterTakesWhatALoneStemFound) {
  for (bool apart : {false, true}) {
    Game g(GetParam());
    g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
    for (const char* name : {"pp_m_01", "pp_m_02", "pp_f_01", "pp_f_02", "pp_f_03"})
      g.put(std::string("mods/Portrait Pack/graphics/portraits/") + name + ".png", "");
    const Result r = g.at_console(std::string("pp_m_\n") + (apart ? "pp_f_\n" : "\n") + "\n");
    const std::size_t listed = r.out.find("\tpp_f_: 01-03 (3 pictures)\n");
    const std::size_t takes = r.out.find("pp_m_ takes 2 pictures: pp_m_01.png ... pp_m_02.png.");
    const std::size_t enter = r.out.find("Press Enter to take them");
    ASSERT_NE(listed, std::string::npos) << r.out;
    ASSERT_NE(takes, std::string::npos) << r.out;
    ASSERT_NE(enter, std::string::npos) << r.out;
    EXPECT_LT(listed, takes);
    // The search is said only once Enter (or the second stem) made the answers whole.
    EXPECT_GT(r.out.find("Stage 1"), enter) << r.out;
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string file = g.read("data/world/factions/a.faction");
    const std::string male = "\t\t\t\"graphics/portraits/pp_m_01.png\",\n"
                             "\t\t\t\"graphics/portraits/pp_m_02.png\",\n\t\t]";
    EXPECT_NE(file.find("\"standard_male\":[\n" + male), std::string::npos) << file;
    EXPECT_EQ(file.find("pp_f_03.png") != std::string::npos, apart) << file;
    EXPECT_EQ(file.find("\"standard_female\":[\n" + male) != std::string::npos, !apart) << file;
  }
}

// Once the answers are whole, one line says what will be written and waits:
// Enter and the yes words write; the no words write nothing and ask the
// question again; anything else says what is expected and asks again.
TEST_P(AtAConsole, OneLineSaysWhatWillBeWrittenAndWaitsForAYes) {
  const std::string question =
      "Replace the portrait lists of 3 faction files in the game's own folders and 2 mods with "
      "p_ 0 1 (2 pictures)? [Y/n]";
  const struct {
    const char* typed;
    bool no;        // the first question answered no
    int questions;  // the question about p_ 0 1, asked so often
  } cases[] = {
      {"p_ 0 1\n\n", false, 1},
      {"p_ 0 1\ny\n", false, 1},
      {"p_ 0 1\nYES\n", false, 1},
      {"p_ 0 1\n\xE6\x98\xAF\n", false, 1},  // 是
      {"p_ 0 1\nmaybe\ny\n", false, 2},
      {"p_ 0 1\nn\np_ 01 02\n\n", true, 1},
      {"p_ 0 1\nNo\np_ 01 02\ny\n", true, 1},
      {"p_ 0 1\n\xE5\x90\xA6\np_ 01 02\n\n", true, 1},  // 否
  };
  for (const auto& c : cases) {
    Game g(GetParam());
    g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
    g.put("mods/One/data/world/factions/b.faction", usual_faction("b", 1, 1));
    g.put("mods/Two/data/world/factions/c.faction", usual_faction("c", 1, 1));
    put_p_pictures(g);
    const Result r = g.at_console(c.typed);
    const std::string out = r.out;
    EXPECT_EQ(e2e::count(out, question), c.questions) << c.typed << out;
    const std::size_t asked = out.find(question);
    ASSERT_NE(asked, std::string::npos) << out;
    // Asked after the list of what the walk found, before anything is written.
    EXPECT_LT(out.find("Stage 1"), asked) << out;
    EXPECT_GT(out.find("Stage 2"), out.rfind("? [Y/n]")) << out;
    EXPECT_EQ(out.find("Nothing was written.") != std::string::npos, c.no) << c.typed << out;
    if (c.no) {
      const std::size_t again = out.find("Type a stem and its first and last number",
                                          out.find("Nothing was written."));
      EXPECT_NE(again, std::string::npos) << out;
      EXPECT_NE(out.find("with p_ 01 02 (2 pictures)? [Y/n]", again), std::string::npos) << out;
    }
    EXPECT_EQ(out.find("Type y (or Enter alone) to write, or n to answer again.") != std::string::npos,
              c.questions == 2)
        << out;
    EXPECT_EQ(r.status, 0) << c.typed << out;
    const std::string written = c.no ? "\t\t\t\"graphics/portraits/p_01.png\",\n"
                                       "\t\t\t\"graphics/portraits/p_02.png\",\n"
                                     : series("p_", 0, 1);
    for (const char* f : {"data/world/factions/a.faction", "mods/One/data/world/factions/b.faction"})
      EXPECT_NE(g.read(f).find("\"standard_male\":[\n" + written + "\t\t]"), std::string::npos)
          << c.typed << g.read(f);
    EXPECT_EQ(e2e::count(out, "Done: 3 edited"), 1) << out;
  }
}

// Where pictures the answers name are missing, the line says how many and
// Enter means no: nothing is written and the question comes again.
TEST_P(AtAConsole, MissingPicturesAreCountedAndEnterMeansNo) {
  for (const char* yes : {"", "y"}) {
    Game g(GetParam());
    const std::string original = usual_faction("a", 1, 1);
    g.put("data/world/factions/a.faction", original);
    put_p_pictures(g);
    const Result r = g.at_console(std::string("p_ 0 3\n") + yes + "\np_ 0 1\n\n");
    const std::string out = r.out;
    const std::string question =
        "Replace the portrait lists of 1 faction file in the game's own folders with p_ 0 3 "
        "(4 pictures, 1 of them missing)? [y/N]";
    const std::size_t asked = out.find(question);
    ASSERT_NE(asked, std::string::npos) << out;
    EXPECT_LT(out.find("Warning (before writing): only 3 of the 4 pictures"), asked) << out;
    EXPECT_EQ(r.status, 0) << out;
    const std::string file = g.read("data/world/factions/a.faction");
    if (*yes) {
      // Written as answered.
      EXPECT_NE(file.find(series("p_", 0, 3)), std::string::npos) << file;
      EXPECT_EQ(out.find("Nothing was written."), std::string::npos) << out;
    } else {
      EXPECT_NE(out.find("Nothing was written.", asked), std::string::npos) << out;
      EXPECT_NE(out.find("p_ 0 1 (2 pictures)? [Y/n]", asked), std::string::npos) << out;
      EXPECT_NE(file.find("\"standard_male\":[\n" + series("p_", 0, 1) + "\t\t]"), std::string::npos)
          << file;
      EXPECT_EQ(e2e::count(out, "Done: 1 edited"), 1) << out;
    }
  }
}

// The input ending at the question writes nothing; redirected input and
// arguments are never asked, as scripts give them.
TEST_P(AtAConsole, TheInputsEndWritesNothingAndScriptsAreNotAsked) {
  Game g(GetParam());
  const std::string original = usual_faction("a", 1, 1);
  g.put("data/world/factions/a.faction", original);
  put_p_pictures(g);
  Result r = g.run("p_ 0 1\n", "", true);
  EXPECT_NE(r.out.find("(2 pictures)? [Y/n]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Stopped before writing: nothing was changed."), std::string::npos)
      << r.out;
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_EQ(g.read("data/world/factions/a.faction"), original);
  EXPECT_FALSE(g.has("backup"));

  r = g.run("zz_ 0 3\n");
  EXPECT_EQ(r.out.find("? [y/N]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Warning: no picture of the series exists"), std::string::npos) << r.out;
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(g.read("data/world/factions/a.faction").find(series("zz_", 0, 3)), std::string::npos);
  r = g.run_with({"p_", "0", "1"});
  EXPECT_EQ(r.out.find("? [Y/n]"), std::string::npos) << r.out;
  EXPECT_EQ(r.status, 0) << r.out;
}

// An add says so, and counts what it adds.
TEST_P(AtAConsole, AnAddIsAskedAsAnAdd) {
  Game g(GetParam());
  g.put("mods/One/data/world/factions/b.faction", usual_faction("b", 1, 1));
  put_p_pictures(g);
  const Result r = g.at_console("+p_ 0 1\n\n");
  EXPECT_NE(r.out.find("Add p_ 0 1 (2 pictures) to the portrait lists of 1 faction file "
                                "in 1 mod? [Y/n]"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(g.read("mods/One/data/world/factions/b.faction")
                .find("b_m0.png\",\n" + series("p_", 0, 1) + "\t\t]"),
            std::string::npos);
}

// Packs laid out as players get them: numbered pictures, men/ and women/
// folders, free names beside a numbered few, a mod's name with a space.
void put_packs(Game& g) {
  for (int n = 1; n <= 10; ++n)
    g.put("mods/Pack/graphics/portraits/rpp_" + std::string(n < 10 ? "0" : "") +
              std::to_string(n) + ".png", "");
  for (const char* name : {"fp/men/a.png", "fp/men/b.png", "fp/women/c.png"})
    g.put(std::string("mods/Pack/graphics/portraits/") + name, "");
  for (const char* name : {"ab_akane.png", "ab_bob.png", "ab_dog_1.png", "ab_dog_2.png"})
    g.put(std::string("mods/Anime Pack/graphics/portraits/") + name, "");
}

// The lines a list holds of these pictures.
std::string entries(const std::vector<std::string>& pictures) {
  std::string s;
  for (const std::string& p : pictures) s += "\t\t\t\"graphics/portraits/" + p + "\",\n";
  return s;
}

// What a player types, as the console hands it over: a Windows player's
// redirected lines in the console's code page, GBK.
std::string as_sent(System system, const std::string& utf8) {
  return system == System::windows ? e2e::gbk(utf8) : utf8;
}

// Every form a Chinese input method or a pasted path gives, redirected, on
// a core file with LF and a mod's with CRLF: the lists written, the rerun
// changing nothing, undo giving back every byte.
TEST_P(InProcessDialogue, AnswersAreReadAsPlayersTypeThem) {
  const std::string rpp = widened("rpp_", 1, 10, 2), rpp3 = widened("rpp_", 1, 3, 2);
  const std::string men = entries({"fp/men/a.png", "fp/men/b.png"});
  const std::string women = entries({"fp/women/c.png"});
  const std::string ab = entries({"ab_akane.png", "ab_bob.png", "ab_dog_1.png", "ab_dog_2.png"});
  const Written cases[] = {
      {u8"ｒｐｐ＿　０１　１０\n", rpp, rpp},
      {u8"ｒｐｐ＿ ０１－１０\n", rpp, rpp},
      {u8"rpp_ 01～10\n", rpp, rpp},
      {u8"rpp_ 01到10\n", rpp, rpp},
      {u8"rpp_ 01 至 10\n", rpp, rpp},
      {"rpp_ 01~10\n", rpp, rpp},
      {u8"rpp_、01、10\n", rpp, rpp},
      {u8"ｆｐ、ｍｅｎ、＊\n\n", men, men},
      {"fp\\men\\*\n\n", men, men},
      {u8"fp、men、 fp、women、\n", men, women},
      // Paths dragged or pasted in: a folder, a picture, quoted or not.
      {"/g/mods/Pack/graphics/portraits/fp/men\n\n", men, men},
      {"\"/g/mods/Pack/graphics/portraits/fp/women/c.png\"\n\n", women, women},
      {"mods\\Pack\\graphics\\portraits\\fp\\men\\\n\n", men, men},
      // A stem that names nothing, then a new answer: never the male half of two.
      {"ab_\nab_*\n\n", ab, ab},
      {"zz_\nfp/women/\n\n", women, women},
      {"zz_\nrpp_ 01 03\n", rpp3, rpp3},
      // A refused answer, then a good one: redirected, the run goes on.
      {"rpp_ 5 1\nrpp_ 01 03\n", rpp3, rpp3},
      {"rpp_ 01 10\nrpp_ 01 03\n", rpp, rpp3},
  };
  for (const Written& c : cases) {
    Game g(GetParam());
    put_packs(g);
    const std::string original = usual_faction("a", 2, 1);
    g.put("data/world/factions/a.faction", original);
    g.put("mods/m1/data/world/factions/a.faction", crlf(original));
    const std::string typed = as_sent(GetParam(), c.input);
    Result r = g.run(typed);
    ASSERT_EQ(r.status, 0) << c.input << "\n" << r.out;
    EXPECT_NE(g.read("data/world/factions/a.faction").find(lists(c.male, c.female)),
              std::string::npos)
        << c.input << "\n" << g.read("data/world/factions/a.faction") << r.out;
    EXPECT_NE(g.read("mods/m1/data/world/factions/a.faction").find(crlf(lists(c.male, c.female))),
              std::string::npos)
        << c.input;
    EXPECT_EQ(r.out.find("Left unread"), std::string::npos) << c.input << "\n" << r.out;
    r = g.run(typed);
    EXPECT_NE(r.out.find("Done: 2 already had this series.\n"), std::string::npos)
        << c.input << "\n" << r.out;
    r = g.run_with({"undo"});
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(g.read("data/world/factions/a.faction"), original) << c.input;
    EXPECT_EQ(g.read("mods/m1/data/world/factions/a.faction"), crlf(original)) << c.input;
  }
}

// Undo in any letter case, or in Chinese, alone on a line.
TEST_P(InProcessDialogue, UndoIsReadInAnyCaseAndInChinese) {
  for (const std::string typed : {"UNDO\n", "Undo\n", u8"撤销\n", u8"  撤销 \n"}) {
    Game g(GetParam());
    const std::string original = usual_faction("a", 1, 1);
    g.put("data/world/factions/a.faction", original);
    ASSERT_EQ(g.run("p_ 0 1\n").status, 0);
    const Result r = g.run(as_sent(GetParam(), typed));
    EXPECT_EQ(r.status, 0) << typed << r.out;
    EXPECT_NE(r.out.find("Undo of run 1 done"), std::string::npos) << typed << r.out;
    EXPECT_EQ(g.read("data/world/factions/a.faction"), original) << typed;
  }
}

// Redirected, the line after whole answers is the female series of six, or
// said to be left unread; an empty one holds nothing to say.
TEST_P(InProcessDialogue, TheLineAfterWholeAnswersIsNeverDroppedSilently) {
  struct Case {
    const char* input;
    const char* unread;  // "" when nothing is left unread
  } cases[] = {
      {"rpp_ 01 10\nundo\n", "undo"},
      {"rpp_ 01 10\nrpp_ 01\n", "rpp_ 01"},
      {"fp/men/\n\nfp/women/\n", "fp/women/"},
      {"fp/men/ fp/women/\nrpp_ 01 10\n", "rpp_ 01 10"},
      {"rpp_ 01 10 rpp_ 01 03\nab_*\n", "ab_*"},
      {"rpp_ 01 10\n\nrpp_ 01 03\n", ""},
  };
  for (const Case& c : cases) {
    Game g(GetParam());
    put_packs(g);
    g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
    const Result r = g.run(c.input);
    EXPECT_EQ(r.status, 0) << c.input << r.out;
    const std::string out = r.out;
    const std::string said = std::string("Left unread, as the answers were whole before it: ") +
                             c.unread + "\n";
    if (*c.unread) {
      EXPECT_NE(out.find(said), std::string::npos) << c.input << r.out;
      EXPECT_LT(out.find(said), out.find("Stage 1")) << r.out;
    } else {
      EXPECT_EQ(out.find("Left unread"), std::string::npos) << c.input << r.out;
    }
    EXPECT_EQ(out.find("Undo of run"), std::string::npos) << r.out;
  }
}

// A stem alone that names no picture names the nearest of the list and
// waits for its numbers; a pattern or folder that names none is refused at
// once. Redirected, only the input's end ends the run with status 2.
TEST_P(InProcessDialogue, WhatNamesNoPictureSaysTheNearestNames) {
  struct Case {
    const char* input;
    const char* says;
    int status;
    bool waits;  // it asks for the numbers
  } cases[] = {
      {"ab_\n", "No picture is named ab_; nearest: ab_*, ab_dog_", 2, true},
      {"ab_\n\n", "No picture is named ab_; nearest: ab_*, ab_dog_", 2, true},
      {"ab_dg_*\n", "No picture is named ab_dg_*; nearest: ab_dog_, ab_*", 2, false},
      {"fp/child/\n", "No picture is named fp/child/*; nearest: fp/men/*, fp/women/*", 2, false},
      {"zz_*\nzz_ 1 2\n", "No picture is named zz_*; nearest: ", 0, false},
  };
  for (const Case& c : cases) {
    Game g(GetParam());
    put_packs(g);
    g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
    const auto before = g.snapshot();
    const Result r = g.run(c.input);
    EXPECT_EQ(r.status, c.status) << c.input << r.out;
    const std::string out = r.out;
    const std::size_t said = out.find(c.says);
    ASSERT_NE(said, std::string::npos) << c.input << r.out;
    const std::string line = out.substr(said, out.find('\n', said) - said);
    EXPECT_EQ(line.find("Nothing was changed.") == std::string::npos, c.waits) << line;
    const std::size_t missing = out.find("Still missing: the first and the last number", said);
    EXPECT_EQ(missing != std::string::npos, c.waits) << c.input << r.out;
    if (c.status == 2) {
      EXPECT_EQ(g.snapshot(), before) << c.input;
      EXPECT_EQ(r.out.find("Stage 1"), std::string::npos) << r.out;
    }
  }
}

// A stem and its numbers whose pictures do not exist are written all the
// same when redirected or as arguments: status 0 and the warning, as before.
TEST_P(InProcessDialogue, ASeriesWithoutPicturesIsWrittenWhenRedirectedOrAsArguments) {
  for (const bool arguments : {false, true}) {
    Game g(GetParam());
    put_packs(g);
    g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
    const Result r = arguments ? g.run_with({"zz_", "0", "3"}) : g.run("zz_\n0 3\n");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string out = r.out;
    EXPECT_NE(out.find("Warning (before writing): no picture of the series exists"),
              std::string::npos)
        << r.out;
    EXPECT_NE(out.find("Warning: no picture of the series exists"), std::string::npos) << r.out;
    EXPECT_NE(g.read("data/world/factions/a.faction").find(series("zz_", 0, 3)), std::string::npos);
  }
}

// A pasted path outside the game folder, or to nothing that holds pictures,
// is refused saying why, and nothing changes.
TEST_P(InProcessDialogue, APastedPathOutsideTheGameIsRefused) {
  struct Case {
    const char* input;
    const char* says;
  } cases[] = {
      {"/elsewhere/pics/a.png\n",
       "The path /elsewhere/pics/a.png lies outside the game folder /g: the game loads portraits "
       "only from its own folder and its mods' folders.\n> "},
      {"\"D:\\Pictures\\a.png\"\n", "lies outside the game folder /g"},
      {"/g/data/world/factions\n",
       "The path /g/data/world/factions names no picture, no folder below a graphics/portraits "
       "folder and no mod's folder of this game.\n> "},
      // A relative one that names no picture is read as any answer is.
      {"graphics/portraits/custom_portrait_\n",
       "The stem \"graphics/portraits/custom_portrait_\" can name no picture"},
  };
  for (const Case& c : cases) {
    Game g(GetParam());
    put_packs(g);
    g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
    const auto before = g.snapshot();
    const Result r = g.run(c.input);
    EXPECT_EQ(r.status, 2) << c.input << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.input << r.out;
    EXPECT_EQ(g.snapshot(), before) << c.input;
  }
}

// The question's examples are this folder's own pictures; without any, the
// notices' series, and no line offers a stem alone.
TEST_P(InProcessDialogue, TheExamplesComeFromTheFolderList) {
  Game g(GetParam());
  g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
  Result r = g.run("p_ 5\n");
  std::string out = r.out;
  EXPECT_NE(out.find("\nType a stem and its first and last number (custom_portrait_ 0 100), or "
                     "undo\nundo takes back the last run.\n> "),
            std::string::npos)
      << r.out;
  EXPECT_NE(out.find("\n> \nStill missing: the last number (such as: custom_portrait_ 0 100)\n> "),
            std::string::npos)
      << r.out;
  EXPECT_EQ(out.find("a name listed above"), std::string::npos) << r.out;
  EXPECT_EQ(out.find("rpp_"), std::string::npos) << r.out;
  put_packs(g);
  r = g.run("p_ 5\n");
  out = r.out;
  // The question is two lines after the list, its examples taken from it.
  EXPECT_NE(out.find("\tab_dog_: 1-2 (2 pictures)\nType a stem and its first and last number "
                     "(rpp_ 01 10), or undo\nOr a pack's number (1-2) or a name listed above, "
                     "such as: rpp_\n> "),
            std::string::npos)
      << r.out;
  EXPECT_NE(out.find("\n> \nStill missing: the last number (such as: rpp_ 01 10)\n> "),
            std::string::npos)
      << r.out;
  EXPECT_NE(out.find("\n> \nExpected a stem and two whole numbers, but the input ended early. "
                     "Nothing was changed.\n"),
            std::string::npos)
      << r.out;
}

// At a console: a pattern that names nothing is asked again, a stem that
// names nothing takes a new answer on the next line.
TEST_P(AtAConsole, WhatNamesNoPictureIsAnsweredAgain) {
  // The last Enter is the yes before writing.
  for (const char* typed :
       {"zz_*\nrpp_ 01 03\n\n", "zz_\nrpp_ 01 03\n\n", u8"ｚｚ＿\nrpp_ 01 03\n\n"}) {
    Game g(GetParam());
    put_packs(g);
    g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
    const Result r = g.at_console(typed);
    EXPECT_EQ(r.status, 0) << typed << r.out;
    EXPECT_NE(r.out.find("No picture is named zz_"), std::string::npos) << r.out;
    EXPECT_NE(g.read("data/world/factions/a.faction").find(widened("rpp_", 1, 3, 2)),
              std::string::npos)
        << typed << r.out;
  }
}

// A pattern takes no numbers: what it offers after taking pictures says so.
TEST_P(AtAConsole, APatternOffersNoNumbers) {
  for (const bool pattern : {true, false}) {
    Game g(GetParam());
    put_packs(g);
    g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
    // The last Enter is the yes before writing.
    const Result r = g.at_console(pattern ? "fp/men/*\n\n\n" : "rpp_\n\n\n");
    EXPECT_EQ(r.status, 0) << r.out;
    const std::string out = r.out;
    EXPECT_EQ(out.find("Press Enter to take them, or type a second stem or pattern for the female "
                       "lists.") != std::string::npos,
              pattern)
        << r.out;
    EXPECT_EQ(out.find("or type the first and last number") != std::string::npos, !pattern)
        << r.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Systems, InProcessDialogue,
                         ::testing::Values(System::this_one, System::windows), system_name);
INSTANTIATE_TEST_SUITE_P(Systems, AtAConsole,
                         ::testing::Values(System::this_one, System::windows), system_name);

}  // namespace

namespace {

// A game laid out like a real one: 41 mods, 14 of them portrait packs named
// as such packs are, the game's own portraits too.
void put_many_mods(Game* g) {
  auto pictures = [g](const std::string& folder, const std::string& stem, int first, int last,
                      int width, int gap_every = 0) {
    for (int n = first; n <= last; ++n) {
      if (gap_every && n % gap_every == 0) continue;
      std::string digits = std::to_string(n);
      if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
      g->put(folder + "/graphics/portraits/" + stem + digits + ".png", "");
    }
  };
  auto named = [g](const std::string& folder, const std::string& stem, int count) {
    for (int n = 0; n < count; ++n)
      g->put(folder + "/graphics/portraits/" + stem + std::string(1, static_cast<char>('a' + n % 26)) +
                 std::to_string(n / 26) + "x.png",
             "");
  };
  g->put("data/world/factions/hegemony.faction", usual_faction("hegemony", 2, 2));
  g->put("data/world/factions/pirates.faction", usual_faction("pirates", 2, 2));
  pictures(".", "portrait_", 1, 40, 1);
  pictures("mods/Anime Portrait Pack", "app_", 1, 207, 3, 17);
  named("mods/Anime Busts", "ab_", 298);
  pictures("mods/Portrait Pack", "pp_m_", 1, 40, 2);
  pictures("mods/Portrait Pack", "pp_f_", 1, 40, 2);
  pictures("mods/RPP", "rpp_", 1, 60, 2);
  pictures("mods/Male Portraits", "Male(", 1, 30, 1);
  pictures("mods/QK Portraits", "qk/qk_m_", 1, 30, 3);
  pictures("mods/Vanilla Plus Portraits", "vp_", 1, 80, 1);
  pictures("mods/Frontier Portraits", "nex_m_", 1, 50, 1);
  named("mods/Ship Girls Portraits", "sg_", 120);
  pictures("mods/Tahlan Portraits", "tahlan_portrait_", 1, 20, 1);
  pictures("mods/Diable Portraits", "diable_", 1, 15, 1);
  named("mods/Space Opera Portraits", "sw_", 64);
  pictures("mods/Knights Portraits", "ko_", 1, 25, 1);
  pictures("mods/Outer Rim Portraits", "hmi_", 1, 30, 2);
  for (int m = 0; m < 27; ++m) {
    const std::string mod = "mods/Mod Number " + std::to_string(m + 1);
    g->put(mod + "/mod_info.json", "{}\n");
    g->put(mod + "/data/world/factions/faction_" + std::to_string(m) + ".faction",
           usual_faction("f" + std::to_string(m), 1, 1));
  }
}

// The rows a console of `width` columns takes for `text`, a character of
// Chinese two columns wide; a line that is longer wraps.
int rows_of(const std::string& text, int width) {
  int rows = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const int columns = display_columns(text.substr(start, end - start));
    rows += std::max(1, (columns + width - 1) / width);
    start = end + 1;
  }
  return rows;
}

}  // namespace

// All that comes before the prompt on a folder like a real one, in rows of a
// console 80 and 120 columns wide, in either language.
TEST(OneScreen, WhatComesBeforeThePromptMeasuredInRows) {
  Game g;
  put_many_mods(&g);
  for (Language language : {Language::english, Language::chinese}) {
    for (int width : {80, 120}) {
      fake::FakeConsole console("");
      console.at_console = true;
      console.language = language;
      console.fake_screen().width = width;
      fake::start(g.disk, console);
      const std::string out = console.said();
      const std::size_t prompt = out.find("> ");
      ASSERT_NE(prompt, std::string::npos) << out;
      const std::string before = out.substr(0, prompt);
      const int rows = rows_of(before, width) ;
      std::cout << (language == Language::chinese ? "zh" : "en") << " at " << width
                << " columns: " << rows << " rows before the prompt\n";
      EXPECT_LE(rows, 30) << before;
    }
  }
}
