// Undo over the in-memory disk: runs undone one after the other, files
// changed since left alone, runs stopped half way, undo itself stopped at
// every call, or the power cut there.
#include "steps/undo_last_run.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "every_call.h"
#include "fake_console.h"
#include "fake_disk.h"
#include "fake_game.h"
#include "line_ends.h"
#include "logic/journal.h"
#include "logic/pictures/portrait_lines.h"
#include "logic/sha256.h"
#include "no_loss.h"
#include "power_cut.h"
#include "steps/edit_faction_files.h"
#include "steps/find_faction_files.h"

namespace {

using fake::kCore;
using fake::take_lock;

std::string faction(const std::string& id) {
  return "{\n\t\"id\":\"" + id + "\",\n\t\"standard_male\":[\n\t\t\"graphics/portraits/" + id +
         "_m.png\",\n\t],\n}\n";
}

struct Game {
  fake::FakeDisk disk;
  std::vector<Path> files;
  BackupFolder backup{"/g"};
  Game() {
    disk.put_file(std::string(kCore) + "a.faction", faction("a"));
    disk.put_file(std::string(kCore) + "b.faction", crlf(faction("b")));
    disk.put_file("/g/mods/m/data/world/factions/a.faction", faction("mod_a"));
    files = {std::string(kCore) + "a.faction", std::string(kCore) + "b.faction",
             "/g/mods/m/data/world/factions/a.faction"};
  }
  void edit(const std::string& stem) { fake::edit(disk, files, backup, stem); }
  std::string undo(bool* ok = nullptr) { return fake::undo(disk, backup, ok); }
  // The game's own files: everything but the backup folder and the
  // temporary files a stopped run may leave (the next run sweeps them).
  no_loss::Tree game() const { return fake::game_files(disk, backup); }
};

// The same game on a disk whose renames write through, as on Windows: the
// protocol skips the flushes after its renames there.
struct WriteThroughGame : Game {
  WriteThroughGame() { disk.write_through_renames(); }
};

TEST(Undo, StepsBackOneRunAtATimeDownToTheOriginals) {
  Game g;
  const no_loss::Tree original = g.game();
  g.edit("first_");
  const no_loss::Tree after_first = g.game();
  g.edit("second_");
  ASSERT_NE(g.game(), after_first);

  bool ok = false;
  std::string out = g.undo(&ok);
  EXPECT_TRUE(ok) << out;
  EXPECT_EQ(g.game(), after_first);
  EXPECT_NE(out.find("Undoing run 2 (answers second_ 0 1):"), std::string::npos) << out;
  EXPECT_NE(out.find("Undo of run 2 done: 3 put back."), std::string::npos) << out;
  out = g.undo(&ok);
  EXPECT_TRUE(ok) << out;
  EXPECT_EQ(g.game(), original);
  out = g.undo(&ok);
  EXPECT_NE(out.find("Nothing to undo"), std::string::npos) << out;
  EXPECT_EQ(g.game(), original);
  // The journals stay, marked undone; the originals stay kept.
  EXPECT_NE(g.disk.read("/g/backup/journal-0001.undone.txt").find("answers\tfirst_ 0 1"),
            std::string::npos);
  EXPECT_EQ(g.disk.read("/g/backup/data/world/factions/a.faction"), faction("a"));
}

TEST(Undo, TheBackupFolderUnderAnotherNameTakesEveryFileBack) {
  Game g;
  g.backup = BackupFolder("/g", "kept originals");
  const no_loss::Tree original = g.game();
  g.edit("first_");
  g.edit("second_");
  EXPECT_EQ(g.disk.read("/g/kept originals/data/world/factions/a.faction"), faction("a"));
  EXPECT_FALSE(g.disk.exists("/g/backup"));
  // The walk knows it for the backup folder: none of its copies is collected.
  fake::StringScreen screen;
  Printer text(screen);
  const FactionFiles found = find_faction_files(g.disk, g.backup, {}, nullptr, text);
  EXPECT_EQ(found.files, g.files) << screen.text();

  bool ok = false;
  std::string out = g.undo(&ok);
  EXPECT_TRUE(ok) << out;
  out = g.undo(&ok);
  EXPECT_TRUE(ok) << out;
  EXPECT_NE(out.find("3 put back"), std::string::npos) << out;
  EXPECT_EQ(g.game(), original);
  EXPECT_TRUE(g.disk.exists("/g/kept originals/journal-0002.undone.txt"));
  out = g.undo(&ok);
  EXPECT_NE(out.find("Nothing to undo: the kept originals folder records no run that is not already undone."),
            std::string::npos)
      << out;
}

// The backup folder's contents copied back over the game by hand, as
// `cp -a backup/. .` does.
void restore_by_hand(fake::FakeDisk& disk) {
  for (const auto& [relative, bytes] : disk.tree("/g/backup")) {
    if (relative.back() == '/') disk.put_folder("/g/" + relative);
    else disk.put_file("/g/" + relative, bytes);
  }
}

// Whether every file of `tree` but `except` holds its bytes again.
void expect_files(const fake::FakeDisk& disk, const no_loss::Tree& tree, const std::string& except,
                  const std::string& when) {
  for (const auto& [path, bytes] : tree) {
    if (no_loss::is_folder_entry(path) || path == except) continue;
    EXPECT_EQ(disk.read("/g/" + path), bytes) << when << ": " << path;
  }
}

// Two runs, then the backup folder copied back by hand: undo of the second
// finds each file back as before the first, and marks the first undone too
// once every file of it is back; a file of the first not back keeps that run
// the next to undo.
TEST(Undo, FilesPutBackByHandAfterTwoRunsAreBackAsBeforeTheFirst) {
  const std::string b = std::string(kCore) + "b.faction";
  struct Case {
    const char* name;
    const char* b_now;       // b.faction after the copy: "" as copied, else "first" or "mod"
    const char* b_says;      // its line in the undo of run 2
    bool first_marked;       // run 1 marked undone with run 2
    const char* next_undo;   // what the next undo says
  } cases[] = {
      {"every file back", "", "Back as before run 1 (put back by hand): ", true,
       "Nothing to undo"},
      {"b as the first run wrote it", "first", "Already as before the run: ", false,
       "Undo of run 1 done: 1 put back, 2 already as before."},
      {"b changed by a mod since", "mod", "Changed since the run, so left as it is: ", false,
       "Undo of run 1 done in part: 2 already as before, 1 changed since or without a backup"},
  };
  for (const Case& c : cases) {
    Game g;
    const no_loss::Tree original = g.game();
    g.edit("first_");
    const std::string b_first = g.disk.read(b);
    g.edit("second_");
    restore_by_hand(g.disk);
    expect_files(g.disk, original, "", c.name);
    if (std::string(c.b_now) == "first") g.disk.put_file(b, b_first);
    if (std::string(c.b_now) == "mod") g.disk.put_file(b, "updated by a mod\n");
    const no_loss::Tree before_undo = g.disk.tree("/g");

    bool ok = false;
    std::string out = g.undo(&ok);
    EXPECT_EQ(ok, std::string(c.b_now) != "mod") << c.name << "\n" << out;
    EXPECT_NE(out.find("Undoing run 2 (answers second_ 0 1):"), std::string::npos) << out;
    for (const std::string& file :
         {std::string(kCore) + "a.faction", std::string(fake::kMod) + "a.faction"}) {
      EXPECT_NE(out.find("Back as before run 1 (put back by hand): " + file + " | "),
                std::string::npos)
          << c.name << "\n" << out;
    }
    EXPECT_NE(out.find(c.b_says + b), std::string::npos) << c.name << "\n" << out;
    EXPECT_TRUE(g.disk.exists("/g/backup/journal-0002.undone.txt")) << c.name;
    EXPECT_EQ(g.disk.exists("/g/backup/journal-0001.undone.txt"), c.first_marked) << c.name;
    EXPECT_EQ(out.find("Run 1 marked undone too") != std::string::npos, c.first_marked)
        << c.name << "\n" << out;
    // Nothing written but the journals' names.
    EXPECT_EQ(no_loss::without_journals(g.disk.tree("/g")), no_loss::without_journals(before_undo))
        << c.name;
    out = g.undo(&ok);
    EXPECT_NE(out.find(c.next_undo), std::string::npos) << c.name << "\n" << out;
    expect_files(g.disk, original,
                 std::string(c.b_now) == "mod" ? "data/world/factions/b.faction" : "", c.name);
  }
}

TEST(Undo, AFileChangedSinceTheRunIsLeftAndNamed) {
  Game g;
  g.edit("p_");
  g.disk.put_file(std::string(kCore) + "b.faction", "updated by a mod\n");
  g.disk.put_file(std::string(kCore) + "a.faction", faction("a"));  // put back by hand
  bool ok = true;
  const std::string out = g.undo(&ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(g.disk.read(std::string(kCore) + "b.faction"), "updated by a mod\n");
  EXPECT_NE(out.find("Changed since the run, so left as it is: /g/data/world/factions/b.faction; "
                     "its backup is /g/backup/data/world/factions/b.faction | "),
            std::string::npos)
      << out;
  EXPECT_EQ(g.disk.read("/g/backup/data/world/factions/b.faction"), crlf(faction("b")));
  EXPECT_NE(out.find("Already as before the run: /g/data/world/factions/a.faction"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Put back: /g/mods/m/data/world/factions/a.faction"), std::string::npos) << out;
  EXPECT_EQ(g.disk.read("/g/mods/m/data/world/factions/a.faction"), faction("mod_a"));
  // Nothing more can be done for that run: the next undo steps further back.
  EXPECT_NE(g.undo().find("Nothing to undo"), std::string::npos);
}

TEST(Undo, AJournalNamingPlacesOutsideTheGameIsRefused) {
  Game g;
  g.disk.put_file("/tmp/victim", "precious\n");
  g.disk.put_file("/tmp/payload", "evil\n");
  g.disk.put_file("/g/backup/payload", "evil\n");
  const std::string victim = sha256_hex("precious\n"), payload = sha256_hex("evil\n");
  // Only the path that is wrong is named: the other one is what a run writes.
  const struct {
    JournalEntry e;
    const char* en;
    const char* zh;
  } crafted[] = {
      {{"../tmp/victim", "backup/payload", payload, victim},
       "(it names ../tmp/victim as a file it changed, which is no faction file below the game folder)",
       "（它把 ../tmp/victim 记为改动过的文件，但那不是游戏文件夹下的势力文件）"},
      {{"data/world/factions/a.faction", "../tmp/payload", payload, sha256_hex(faction("a"))},
       "(it names ../tmp/payload as a backup, which is not in the backup folder)",
       "（它把 ../tmp/payload 记为备份，但那不在备份文件夹中）"},
      {{"../tmp/victim", "../tmp/payload", payload, victim},
       "(it names ../tmp/victim as a file it changed and ../tmp/payload as a backup, which are "
       "no faction file below the game folder and not in the backup folder)",
       "（它把 ../tmp/victim 记为改动过的文件、把 ../tmp/payload 记为备份，"
       "但前者不是游戏文件夹下的势力文件，后者也不在备份文件夹中）"},
  };
  for (const auto& c : crafted) {
    const std::string journal = format_journal({1, "x 0 1", {c.e}});
    g.disk.put_file("/g/backup/journal-0001.txt", journal);
    const no_loss::Tree before = g.game();
    const std::string out = g.undo();
    EXPECT_NE(out.find(std::string("could not be read ") + c.en), std::string::npos) << out;
    EXPECT_NE(out.find(c.zh), std::string::npos) << out;
    EXPECT_EQ(g.disk.read("/tmp/victim"), "precious\n");
    EXPECT_EQ(g.disk.read(std::string(kCore) + "a.faction"), faction("a"));
    EXPECT_EQ(g.game(), before);
    EXPECT_EQ(g.disk.read("/g/backup/journal-0001.txt"), journal);
    EXPECT_EQ(g.backup.last_run_not_undone(g.disk), 1);
  }
  // A copy the journal names through a link out of the backup folder is no original either.
  g.edit("p_");
  g.disk.put_link("/g/backup/data/world", "/tmp");
  g.disk.put_file("/tmp/factions/a.faction", faction("a"));
  const std::string out = g.undo();
  EXPECT_NE(out.find("Its backup is missing or damaged"), std::string::npos) << out;
}

TEST(Undo, AFileItCannotReadNowKeepsTheRunTheNextToUndo) {
  Game g;
  g.edit("p_");
  g.disk.fail("read", std::string(kCore) + "b.faction", "Permission denied");
  bool ok = true;
  std::string out = g.undo(&ok);
  EXPECT_FALSE(ok);
  EXPECT_NE(out.find("Error: could not read the file (Permission denied, system error 13)"), std::string::npos) << out;
  EXPECT_NE(out.find("this run stays the next one to undo"), std::string::npos) << out;
  g.disk.clear_faults();
  out = g.undo(&ok);
  EXPECT_TRUE(ok) << out;
  EXPECT_EQ(g.disk.read(std::string(kCore) + "b.faction"), crlf(faction("b")));
}

// Run numbers order by value: a run after a wide number takes a wider one
// still, which undo finds first.
TEST(Undo, RunsAfterAWideNumberAreNumberedAndUndoneInOrder) {
  for (const char* planted : {"journal-999999999.undone.txt", "journal-2147483647.undone.txt",
                              "journal-9223372036854775807.txt"}) {
    Game g;
    const no_loss::Tree original = g.game();
    g.disk.put_file(std::string("/g/backup/") + planted, "planted\n");
    g.edit("first_");
    const no_loss::Tree after_first = g.game();
    ASSERT_NE(after_first, original) << planted;
    g.edit("second_");
    ASSERT_NE(g.game(), after_first) << planted;
    bool ok = false;
    std::string out = g.undo(&ok);
    if (std::string(planted).find("undone") == std::string::npos) {
      // Not undone, so undo takes the planted one first and refuses it.
      EXPECT_NE(out.find("could not be read"), std::string::npos) << out;
      ASSERT_TRUE(g.disk.remove_file(std::string("/g/backup/") + planted, nullptr));
      out = g.undo(&ok);
    }
    EXPECT_TRUE(ok) << planted << out;
    EXPECT_NE(out.find("Undoing run"), std::string::npos) << out;
    EXPECT_EQ(g.game(), after_first) << planted << out;
    out = g.undo(&ok);
    EXPECT_TRUE(ok) << planted << out;
    EXPECT_EQ(g.game(), original) << planted << out;
  }
}

TEST(Undo, AFileWhoseOriginalIsGoneIsNamedAndUndoStepsOn) {
  Game g;
  const no_loss::Tree original = g.game();
  g.edit("first_");
  const no_loss::Tree after_first = g.game();
  g.edit("second_");
  ASSERT_TRUE(g.disk.remove_file("/g/backup/data/world/factions/.a.faction.1", nullptr));
  bool ok = true;
  std::string out = g.undo(&ok);
  EXPECT_NE(out.find("Its backup is missing or damaged"), std::string::npos) << out;
  EXPECT_NE(g.disk.read(std::string(kCore) + "a.faction"), after_first.at("data/world/factions/a.faction"));
  // That run is done with: the next undo reaches the first one.
  out = g.undo(&ok);
  EXPECT_NE(out.find("Undoing run 1"), std::string::npos) << out;
  EXPECT_EQ(g.disk.read(std::string(kCore) + "b.faction"), original.at("data/world/factions/b.faction"));
}

TEST(Undo, ARunStoppedAtAnyCallIsUndoneLikeAnyOther) {
  const no_loss::Tree original = Game().game();
  every_call::at_every_call<Game>(
      every_call::Ending::stop, [](Game&) {}, [](Game& g) { g.edit("p_"); },
      [&](Game& g, const std::string& when) {
        g.undo();
        EXPECT_EQ(g.game(), original) << when;
      });
}

// Every original file still stands in the backup folder as it was.
void expect_originals_kept(Game& g, const no_loss::Tree& original, const std::string& when) {
  for (const auto& [rel, bytes] : original)
    if (!no_loss::is_folder_entry(rel)) {
      EXPECT_EQ(g.disk.read("/g/backup/" + rel), bytes) << when << ": " << rel;
    }
}

// The game before and after one edit, uninterrupted.
struct UndoReference {
  no_loss::Tree original, edited;
};

UndoReference undo_reference() {
  Game reference;
  UndoReference r;
  r.original = reference.game();
  reference.edit("p_");
  r.edited = reference.game();
  return r;
}

TEST(Undo, StoppedAtAnyCallNoFileIsLostAndAnotherUndoFinishes) {
  const UndoReference reference = undo_reference();
  const no_loss::Tree& original = reference.original;
  const no_loss::Tree& edited = reference.edited;
  every_call::at_every_call<Game>(
      every_call::Ending::stop, [](Game& g) { g.edit("p_"); }, [](Game& g) { g.undo(); },
      [&](Game& g, const std::string& when) {
        // Every file is what the run wrote or its original, and the originals are kept.
        for (const auto& [rel, bytes] : g.game()) {
          EXPECT_TRUE(bytes == edited.at(rel) || bytes == original.at(rel))
              << when << ": " << rel;
        }
        expect_originals_kept(g, original, when);
        g.undo();
        EXPECT_EQ(g.game(), original) << when;
        for (const auto& [rel, bytes] : g.disk.tree("/g/data"))
          EXPECT_FALSE(no_loss::leftover_temp(rel)) << when << ": the second undo sweeps " << rel;
      },
      "undo");
}

// The edit, then its undo with the power cut at any call of it.
template <class World>
void expect_undo_survives_power_cuts() {
  const UndoReference reference = undo_reference();
  const no_loss::Tree& original = reference.original;
  const no_loss::Tree& edited = reference.edited;
  const every_call::Tried tried = every_call::at_every_call<World>(
      every_call::Ending::power_cut, [](Game& g) { g.edit("p_"); }, [](Game& g) { g.undo(); },
      [&](Game& g, const std::string& when) {
        // Every file is what the run wrote or its original, the originals are
        // kept, and a file not yet put back is still named in a journal.
        for (const auto& [rel, bytes] : g.game()) {
          EXPECT_TRUE(edited.count(rel) && (bytes == edited.at(rel) || bytes == original.at(rel)))
              << when << ": " << rel;
        }
        no_loss::expect_journaled(original, g.disk.tree("/g"), when);
        expect_originals_kept(g, original, when);
        g.undo();
        EXPECT_EQ(g.game(), original) << when;
      },
      "undo");
  // The cuts took something: the promise was tested against loss.
  EXPECT_GT(tried.cuts_that_lost, 100);
}

TEST(Undo, PowerCutAtAnyCallNoFileIsLostAndAnotherUndoFinishes) {
  expect_undo_survives_power_cuts<Game>();
}

TEST(Undo, PowerCutAtAnyCallOnADiskWritingThroughNoFileIsLostAndAnotherUndoFinishes) {
  expect_undo_survives_power_cuts<WriteThroughGame>();
}

TEST(Undo, APowerCutAfterAnUndoLosesNothingOfIt) {
  for (const bool through : {false, true})
    for (const power_cut::Cut& cut : power_cut::kCuts) {
      Game g;
      if (through) g.disk.write_through_renames();
      g.edit("p_");
      g.undo();
      const no_loss::Tree done = g.disk.tree("/g");
      g.disk.cut_power(cut.lost, cut.seed);
      const std::string when = power_cut::name(cut) + (through ? ", writing through" : "");
      EXPECT_EQ(g.disk.tree("/g"), done) << when;
      EXPECT_NE(g.undo().find("Nothing to undo"), std::string::npos) << when;
    }
}

}  // namespace

TEST(Undo, AJournalThatKeepsItsNameIsAnErrorAndTheRunStaysNext) {
  Game g;
  g.edit("p_");
  g.disk.fail("rename_new", "/g/backup/journal-0001.undone.txt", "Permission denied");
  fake::StringScreen screen;
  Printer text(screen);
  const std::optional<BackupLock> lock = take_lock(g.disk, g.backup);
  EXPECT_EQ(undo_last_run(g.disk, fake::this_system(), g.backup, lock ? &*lock : nullptr, text), UndoEnd::some_left);
  EXPECT_NE(screen.text().find("Error: could not rename the journal /g/backup/journal-0001.txt"),
            std::string::npos)
      << screen.text();
  EXPECT_EQ(g.backup.last_run_not_undone(g.disk), 1);
}

TEST(Undo, AKeptOriginalUnreadableForNowKeepsTheRunNext) {
  Game g;
  const no_loss::Tree original = g.game();
  g.edit("p_");
  g.disk.fail("read", "/g/backup/data/world/factions/b.faction", "Permission denied");
  bool ok = true;
  std::string out = g.undo(&ok);
  EXPECT_FALSE(ok);
  EXPECT_NE(out.find("Error: could not read its backup /g/backup/data/world/factions/b.faction"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("missing or damaged"), std::string::npos) << out;
  EXPECT_EQ(g.backup.last_run_not_undone(g.disk), 1);
  g.disk.clear_faults();
  out = g.undo(&ok);
  EXPECT_TRUE(ok) << out;
  EXPECT_EQ(g.game(), original);
}

// Only what a run can have written is followed: a journal naming a file in
// the backup folder, or a file that leads there through a link, puts no copy
// over a kept original.
TEST(Undo, AFileInTheBackupFolderIsNeverWrittenOver) {
  Game g;
  g.edit("p_");
  const std::string kept = "/g/backup/data/world/factions/a.faction";
  const std::string original = g.disk.read(kept);
  g.disk.put_file("/g/backup/other.faction", "other\n");
  g.disk.put_file("/g/backup/journal-0002.txt",
                  format_journal({2, "x 0 1",
                                  {{"backup/data/world/factions/a.faction", "backup/other.faction",
                                    sha256_hex(original), sha256_hex("other\n")}}}));
  std::string out = g.undo();
  EXPECT_NE(out.find("could not be read"), std::string::npos) << out;
  EXPECT_EQ(g.disk.read(kept), original);
  g.disk.remove_file("/g/backup/journal-0002.txt", nullptr);
  g.disk.remove_file("/g/mods/m/data/world/factions/a.faction", nullptr);
  g.disk.put_link("/g/mods/m/data/world/factions/a.faction", kept);
  out = g.undo();
  EXPECT_NE(out.find("leads into the backup folder"), std::string::npos) << out;
  EXPECT_EQ(g.disk.read(kept), original);
}

// Every file changed since: the run is done in part only, and not said done.
TEST(Undo, EveryFileChangedSinceIsDoneInPartOnly) {
  Game g;
  g.edit("p_");
  for (const Path& f : g.files) g.disk.put_file(f.string(), "changed\n");
  fake::StringScreen screen;
  Printer text(screen);
  const std::optional<BackupLock> lock = take_lock(g.disk, g.backup);
  EXPECT_EQ(undo_last_run(g.disk, fake::this_system(), g.backup, lock ? &*lock : nullptr, text), UndoEnd::some_left);
  EXPECT_NE(screen.text().find("Undo of run 1 done in part: no file put back, 3 changed since"),
            std::string::npos)
      << screen.text();
  EXPECT_EQ(screen.text().find("已撤销"), std::string::npos) << screen.text();
}

namespace {

// A journal renamed by hand is refused whole and kept: undo does not put
// back one run's files under another run's number, and says the way on.
TEST(Undo, AJournalUnderAnotherRunsNameIsRefused) {
  Game g;
  g.edit("first_");
  const no_loss::Tree after_first = g.game();
  g.edit("second_");
  const no_loss::Tree after_second = g.game();
  const std::string first = g.disk.read("/g/backup/journal-0001.txt");
  ASSERT_TRUE(g.disk.remove_file("/g/backup/journal-0001.txt", nullptr));
  g.disk.put_file("/g/backup/journal-0003.txt", first);
  bool ok = true;
  std::string out = g.undo(&ok);
  EXPECT_FALSE(ok);
  EXPECT_NE(out.find("it is the journal of run 1, under the name of run 3"), std::string::npos)
      << out;
  EXPECT_NE(out.find("（它是第 1 次运行的记录，却用着第 3 次运行的文件名），无法撤销那次运行。"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("copy the backups back by hand from the backup folder"), std::string::npos) << out;
  EXPECT_EQ(g.game(), after_second);
  EXPECT_EQ(g.disk.read("/g/backup/journal-0003.txt"), first);
  // Moved out, as the line says, the runs before it are undone.
  ASSERT_TRUE(g.disk.remove_file("/g/backup/journal-0003.txt", nullptr));
  out = g.undo(&ok);
  EXPECT_TRUE(ok) << out;
  EXPECT_EQ(g.game(), after_first);
}

}  // namespace

namespace {

// A journal edited by hand into one no run writes is refused whole and kept
// as it is, the next one to undo; put right, it is undone.
TEST(Undo, AJournalNoRunWritesIsRefusedAndStaysNext) {
  const std::string journal = "/g/backup/journal-0001.txt";
  const struct {
    std::string (*edited)(std::string);
    const char* says;
  } cases[] = {
      {[](std::string t) { return t.erase(t.find("format\t3\n"), 9); }, "(its format line is missing)"},
      {[](std::string t) {
         const std::size_t first = t.find("\nfile\t"), second = t.find("\nfile\t", first + 1);
         return t.insert(t.rfind("\nend\n"), t.substr(first, second - first));
       },
       ": the file data/world/factions/a.faction is named twice)"},
  };
  for (const auto& c : cases) {
    Game g;
    const no_loss::Tree original = g.game();
    g.edit("p_");
    const no_loss::Tree edited = g.game();
    const std::string text = g.disk.read(journal);
    g.disk.put_file(journal, c.edited(text));
    bool ok = true;
    std::string out = g.undo(&ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    EXPECT_EQ(g.game(), edited) << c.says;
    EXPECT_EQ(g.disk.read(journal), c.edited(text)) << c.says;
    EXPECT_EQ(g.backup.last_run_not_undone(g.disk), 1) << c.says;
    g.disk.put_file(journal, text);
    out = g.undo(&ok);
    EXPECT_TRUE(ok) << out;
    EXPECT_EQ(g.game(), original) << c.says;
  }
}

// Some files put back and some left by an error: the run is undone in part
// and stays the next to undo, and the summary says so in both languages.
TEST(Undo, ErrorsLeaveTheRunDoneInPart) {
  Game g;
  const no_loss::Tree original = g.game();
  g.edit("first_");
  g.disk.fail("may_write", std::string(kCore) + "b.faction", "Permission denied");
  bool ok = true;
  std::string out = g.undo(&ok);
  EXPECT_FALSE(ok);
  EXPECT_NE(out.find("Undo of run 1 done in part: 2 put back"), std::string::npos) << out;
  EXPECT_NE(out.find("\xE7\xAC\xAC 1 \xE6\xAC\xA1\xE8\xBF\x90\xE8\xA1\x8C\xE9\x83\xA8\xE5\x88\x86"
                     "\xE6\x92\xA4\xE9\x94\x80"),  // 第 1 次运行部分撤销
            std::string::npos)
      << out;
  g.disk.clear_faults();
  out = g.undo(&ok);
  EXPECT_TRUE(ok) << out;
  EXPECT_NE(out.find("Undo of run 1 done: 1 put back, 2 already as before"), std::string::npos)
      << out;
  EXPECT_EQ(g.game(), original);
}

}  // namespace
