// The whole dialogue in-process: a player starting the program again and
// again in a game folder on the in-memory disk, typing lines and reading
// what it says; the same dialogue ended at every disk call losing nothing;
// a Windows player's code page played here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "every_call.h"
#include "fake_console.h"
#include "fake_disk.h"
#include "in_process.h"
#include "line_ends.h"
#include "no_loss.h"

namespace {

using e2e::english;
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

// The dialogue the tests below play, start after start.
const char kRefused[] = "p_ 5 1\n";
const char kGood[] = "p_ 0 3\n";
const char kUndo[] = "undo\n";

TEST(InProcessDialogue, ARefusedAnswerAGoodOneTheEditAndUndo) {
  Player p;
  const no_loss::Tree original = p.disk.tree("/g");

  fake::Said r = p.start(kRefused);
  EXPECT_EQ(r.end, RunEnd::nothing_changed) << r.out;
  EXPECT_NE(english(r.out).find("The first number (5) is greater than the last (1)"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("Stage 1"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.substr(r.out.size() - e2e::pause_prompt(true).size()), e2e::pause_prompt(true));
  EXPECT_EQ(p.disk.tree("/g"), original);

  r = p.start(kGood);
  EXPECT_EQ(r.end, RunEnd::done) << r.out;
  const std::string out = english(r.out);
  EXPECT_NE(out.find("The game folder to edit: /g\n"), std::string::npos) << r.out;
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
  EXPECT_NE(english(r.out).find("Undo of run 1 done"), std::string::npos) << r.out;
  EXPECT_EQ(p.game(), original);

  r = p.start(kUndo);
  EXPECT_EQ(r.end, RunEnd::nothing_changed) << r.out;
  EXPECT_NE(english(r.out).find("Nothing to undo"), std::string::npos) << r.out;
}

// The game once the dialogue's edit is done, journals aside.
no_loss::Tree edited_game() {
  Player p;
  p.start(kRefused);
  p.start(kGood);
  return no_loss::without_journals(p.disk.tree("/g"));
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

INSTANTIATE_TEST_SUITE_P(Endings, DialogueEndedAtEveryCall,
                         ::testing::Values(every_call::Ending::stop, every_call::Ending::power_cut),
                         [](const ::testing::TestParamInfo<every_call::Ending>& info) {
                           return info.param == every_call::Ending::stop ? "Stopped" : "PowerCut";
                         });

// A Windows player's console: piped answers in the console's code page, the
// ban list in the system's, both read so on any system.
TEST(InProcessDialogue, AWindowsCodePageIsReadAsItsPlayerWroteIt) {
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
    const std::string out = english(console.said());
    EXPECT_EQ(end, RunEnd::done) << c.code_page << "\n" << console.said();
    EXPECT_NE(p.disk.read(std::string(kCore) + "a.faction").find(series(c.stem, 0, 1)),
              std::string::npos)
        << c.code_page << "\n" << p.disk.read(std::string(kCore) + "a.faction");
    EXPECT_EQ(p.disk.read(banned), usual_faction("banned", 1, 1)) << c.code_page;
    EXPECT_NE(out.find(std::string("ban.txt was read as ") + c.read_as + "."), std::string::npos)
        << console.said();
  }
}

// A console that does not show Unicode gets every Chinese half in GBK.
TEST(InProcessDialogue, AGbkConsoleGetsTheChineseHalvesInGbk) {
  Player p;
  fake::FakeConsole console(kGood);
  console.fake_screen().unicode = false;
  ASSERT_EQ(fake::start(p.disk, console), RunEnd::done) << console.said();
  const std::string done = "\xE5\xAE\x8C\xE6\x88\x90\xEF\xBC\x9A";  // 完成：
  EXPECT_NE(console.said().find(" | " + e2e::gbk(done)), std::string::npos) << console.said();
  EXPECT_EQ(console.said().find(" | " + done), std::string::npos) << console.said();
  EXPECT_NE(console.said().find(e2e::pause_prompt(false)), std::string::npos);
}

}  // namespace
