// The editing stage and its write protocol over the in-memory disk: every
// step failing in turn, and the run stopped, or the power cut, at every call
// in turn, with the promise that no file is lost checked after each.
#include "steps/edit_faction_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include "every_call.h"
#include "fake_console.h"
#include "fake_disk.h"
#include "fake_game.h"
#include "line_ends.h"
#include "logic/pictures/portrait_lines.h"
#include "no_loss.h"
#include "power_cut.h"
#include "random_game.h"
#include "steps/find_faction_files.h"
#include "steps/write_protocol.h"

namespace {

using fake::kCore;
using fake::kMod;
using fake::take_lock;

// The id goes into the text and into both picture names, so no two ids give the same bytes and a
// copy saved under the wrong name shows up in a plain compare. For "a" the male list holds
// graphics/portraits/a_m.png. Line ends are LF; callers wrap the result in crlf() for the other
// kind. Lists keep a comma after their last entry, so the edit has to cope with that.
std::string faction(const std::string& id) {
  return "{\n\t\"id\":\"" + id + "\",\n\t\"portraits\":{\n\t\t\"standard_male\":[\n"
         "\t\t\t\"graphics/portraits/" + id + "_m.png\",\n\t\t],\n\t\t\"standard_female\":[\n"
         "\t\t\t\"graphics/portraits/" + id + "_f.png\",\n\t\t],\n\t},\n}\n";
}

// A small game: a core folder and a mod reusing a name, CRLF and LF.
struct Game {
  // Tests reach into the disk before a run to plant faults, links and hooks, and afterwards to
  // read what is left.
  fake::FakeDisk disk;
  // The stage takes the files in this order, and some tests insert at a fixed position, so keep
  // a.faction first and b.faction second.
  std::vector<Path> files;
  // Three of the four files have portraits and get edited; c.faction is there to be skipped. The
  // tests' counts (3 edited, 1 skipped) and flush sizes rest on exactly this set.
  Game() {
    disk.put_file(std::string(kCore) + "a.faction", faction("a"));
    // The CRLF file checks that added lines take over the line ends of the file they go into.
    disk.put_file(std::string(kCore) + "b.faction", crlf(faction("b")));
    // With no portraits block there is nothing to extend, so this file gets the "Skipped" verdict
    // and no backup copy.
    disk.put_file(std::string(kCore) + "c.faction", "{\n\t\"id\":\"c\",\n}\n");
    // It shares its file name with the core file but not its text, so a backup that dropped the
    // folders from the name would mix the two up.
    disk.put_file(std::string(kMod) + "a.faction", crlf(faction("mod_a")));
    disk.put_folder("/g/backup");
    for (const char* f : {"a.faction", "b.faction", "c.faction"})
      files.emplace_back(std::string(kCore) + f);
    files.emplace_back(std::string(kMod) + "a.faction");
  }
  // Keys are relative to /g, such as "data/world/factions/a.faction", and the backup folder is
  // included. That is why tests cut the first three characters, "/g/", off a full path before
  // looking it up.
  no_loss::Tree tree() const { return disk.tree("/g"); }
  // Runs the stage; returns what it wrote to the console.
  std::string run(Counts* counts = nullptr) {
    // Calling this again on the same Game is how the tests do a rerun: the disk keeps what the
    // earlier run left. The prefix is fixed, so results of separate games can be compared byte for
    // byte.
    return fake::edit(disk, files, BackupFolder("/g"), "p_", counts);
  }
};

// The same game on a disk whose renames write through, as on Windows: the
// protocol skips the flushes after its renames there.
struct WriteThroughGame : Game {
  // Switched on while the game is built, so that the first run already works under this mode.
  WriteThroughGame() { disk.write_through_renames(); }
};

// The reference result: what one undisturbed run makes of a fresh Game. It holds that run's
// journal too, so a compare with a game that needed several runs must strip the journals first.
no_loss::Tree finished_tree() {
  Game g;
  g.run();
  return g.tree();
}

// Gives the line after "Processing:" and the path, both languages included. The line end is part
// of what is searched for, so asking for a.faction does not hit the entry of a.faction.1. The
// first match counts. When there is none, a readable marker comes back, which then shows in the
// failed expectation.
std::string verdict_of(const std::string& out, const std::string& path) {
  const std::string processing = "Processing:" + path + "\n";
  std::size_t p = out.find(processing);
  if (p == std::string::npos) return "<no verdict for " + path + ">";
  p += processing.size();
  // When no line end follows, find gives npos and the length becomes huge; substr cuts it to the
  // rest of the text.
  return out.substr(p, out.find('\n', p) - p);
}

// The search goes on one character after each match, so overlapping matches count. "\nOK!\nOK!\n"
// holds "\nOK!\n" twice, sharing the middle line end; stepping over the whole needle would find it
// once.
int count_of(const std::string& haystack, const std::string& needle) {
  int n = 0;
  for (std::size_t p = haystack.find(needle); p != std::string::npos; p = haystack.find(needle, p + 1))
    ++n;
  return n;
}

// Uses EXPECT, so one failure lists every leftover by name instead of stopping at the first.
void expect_no_temp_files(const no_loss::Tree& tree, const std::string& when) {
  for (const auto& [rel, bytes] : tree) EXPECT_FALSE(no_loss::leftover_temp(rel)) << when << ": " << rel;
}

TEST(EditStage, WholeJob) {
  Game g;
  // Taken before the run, since the safety check afterwards needs the bytes that must not be lost.
  const no_loss::Tree original = g.tree();
  Counts c;
  const std::string out = g.run(&c);
  EXPECT_EQ(c.edited, 3);
  EXPECT_EQ(c.skipped, 1);
  EXPECT_EQ(verdict_of(out, std::string(kCore) + "a.faction"), "OK!");
  EXPECT_EQ(verdict_of(out, std::string(kCore) + "c.faction"),
            "Skipped: The file doesn't add portraits to the faction");
  const no_loss::Tree after = g.tree();
  // Copies keep the file's path below the game folder, so the core and the mod a.faction lie
  // apart, each with its original bytes and line ends.
  EXPECT_EQ(after.at("backup/data/world/factions/a.faction"), faction("a"));
  EXPECT_EQ(after.at("backup/mods/m/data/world/factions/a.faction"), crlf(faction("mod_a")));
  EXPECT_EQ(after.count("backup/data/world/factions/c.faction"), 0u);
  // The expected line is turned to CRLF before the search, so a line added to b.faction with a
  // bare LF would not match.
  EXPECT_NE(after.at("data/world/factions/b.faction").find(crlf(portrait_lines("p_", 1, 1)[0] + "\n")),
            std::string::npos);
  // This run is its own reference: `after` is passed both as the finished state and as the state
  // to judge.
  no_loss::expect_safe(original, after, after, "whole job");
  expect_no_temp_files(after, "whole job");
  // The flushes: written aside, the journal before it takes its name, copies
  // named with the journal, originals replaced.
  ASSERT_EQ(g.disk.flushes().size(), 4u);
  // The second flush names one path, and it is still a temporary name: the journal's bytes must be
  // on the disk before the real name points at them. substr(3) drops "/g/".
  ASSERT_EQ(g.disk.flushes()[1].size(), 1u);
  EXPECT_TRUE(no_loss::leftover_temp(g.disk.flushes()[1][0].substr(3))) << g.disk.flushes()[1][0];
  // Three copies and the journal make four. They must be durable before the first original is
  // replaced, or a power cut could take both the old text and its copy.
  EXPECT_EQ(g.disk.flushes()[2].size(), 4u);
  EXPECT_EQ(g.disk.flushes()[2].back(), "/g/backup/journal-0001.txt");
  EXPECT_EQ(g.disk.flushes()[3].size(), 3u);
  // A second run changes nothing.
  const std::string again = g.run(&c);
  // The edit recognises its own earlier work. The trees are compared with journals included, so a
  // run that changes nothing must not add a journal either.
  EXPECT_EQ(c.up_to_date, 3);
  EXPECT_EQ(g.tree(), after);
}

// One row of the fault table: the disk call `op` on `path` is made to fail, and the rest tells
// which files must suffer and what they are told.
struct Fault {
  const char* what;
  const char* op;
  // Either a file or a folder ending in a slash. The row with the core backup folder hits the
  // copies of both a.faction and b.faction.
  std::string path;
  std::set<std::string> failing;  // files whose verdict is the error; empty: none
  const char* says;               // the start of their verdict
};

// How far a fault spreads depends on the step. A step done for one file costs that file alone. A
// flush before the replacements is shared, so all three files stay as they were. After the
// originals are replaced nothing is taken back, and a failed flush brings just a warning.
TEST(EditStage, EachStepFailingLeavesItsFileWholeAndSaysWhy) {
  const std::string a = std::string(kCore) + "a.faction", b = std::string(kCore) + "b.faction";
  const std::string mod = std::string(kMod) + "a.faction";
  // c.faction is left out because it has no portraits and is not edited in any case.
  const std::set<std::string> changed = {a, b, mod};
  const Fault faults[] = {
      {"reading a file", "read", b, {b}, "Error: could not read the file (injected)"},
      {"may not write", "may_write", mod, {mod}, "Error: injected"},
      {"making a backup folder", "make_folders", "/g/backup/mods/m/data/world/factions", {mod},
       "Error: could not make the backup folder"},
      {"writing the copies", "write", "/g/backup/data/world/factions/", {a, b},
       "Error: could not write the backup"},
      {"writing a new text", "write", kMod, {mod}, "Error: could not write the new content"},
      {"the flush of what was written aside", "flush", "/g/backup/data/world/factions/", changed,
       "Error: could not flush to disk (injected)"},
      {"naming a copy", "rename_new", "/g/backup/data/world/factions/b.faction", {b},
       "Error: could not write the backup"},
      {"the flush of the journal before its name", "flush", "/g/backup/", changed,
       "Error: could not write the run's journal /g/backup/journal-0001.txt (injected)"},
      {"the flush after the copies", "flush", "/g/backup/data/world/factions/a.faction", changed,
       "Error: could not flush to disk (injected)"},
      {"the rename over a file", "replace", a, {a}, "Error: could not replace the file (injected)"},
      {"the flush after the replacements", "flush", a, {}, ""},
  };
  // Files a fault does not touch must end with the same bytes as in this undisturbed run.
  const no_loss::Tree finished = finished_tree();
  for (const Fault& f : faults) {
    Game g;
    const no_loss::Tree original = g.tree();
    // Set after `original` was taken and before the run, so the fault meets the stage and not the
    // preparation.
    g.disk.fail(f.op, f.path);
    Counts c;
    const std::string out = g.run(&c);
    const no_loss::Tree after = g.tree();
    no_loss::expect_safe(original, finished, after, f.what);
    expect_no_temp_files(after, f.what);
    // No more and no fewer files than the row names may end in an error; otherwise a fault could
    // spread unnoticed.
    EXPECT_EQ(c.left_by_error(), static_cast<int>(f.failing.size())) << f.what << "\n" << out;
    for (const std::string& file : changed) {
      const std::string rel = file.substr(3);
      if (f.failing.count(file)) {
        // A failed file must hold its full original bytes, not a part of the new text.
        EXPECT_EQ(after.at(rel), original.at(rel)) << f.what << ": " << rel;
        // rfind with position 0 tests for a beginning: the verdict goes on after `says`, at least
        // with its second language.
        EXPECT_EQ(verdict_of(out, file).rfind(f.says, 0), 0u) << f.what << ": " << verdict_of(out, file);
      } else {
        EXPECT_EQ(after.at(rel), finished.at(rel)) << f.what << ": " << rel;
        EXPECT_EQ(verdict_of(out, file), "OK!") << f.what;
      }
    }
    // The last row: the edits stand and the verdicts say OK, but the run must admit that it could
    // not confirm them on the disk.
    if (f.failing.empty()) {
      EXPECT_NE(out.find("Warning: the system could not confirm that the edits reached the disk "
                         "(injected)."),
                std::string::npos)
          << out;
    }
    // Without the fault, the next run finishes the job.
    g.disk.clear_faults();
    // Works on the disk the failed run left behind, so remains of that run must not get in the
    // way.
    g.run();
    // Journals are left out because a game that took two runs may hold other journals than one
    // that took a single run.
    EXPECT_EQ(no_loss::without_journals(g.tree()), no_loss::without_journals(finished)) << f.what;
  }
}

// The run ended at any call: nothing lost, every change journaled, and a
// rerun finishes the job.
template <class World = Game>
void expect_rerun_finishes(every_call::Ending ending, std::size_t* moments, int* cuts_that_lost) {
  // Both references come from a plain Game, also when World is WriteThroughGame: the two differ in
  // how renames reach the disk, not in the files they hold.
  const no_loss::Tree finished = finished_tree();
  const no_loss::Tree original = Game().tree();
  // The first callback prepares nothing, the second is the run to be ended, the third judges what
  // is left. They take Game&, so a World has to derive from Game.
  const every_call::Tried tried = every_call::at_every_call<World>(
      ending, [](Game&) {}, [](Game& g) { g.run(); },
      [&](Game& g, const std::string& when) {
        // Judged before the rerun, which would repair the state and hide a loss.
        no_loss::expect_safe(original, finished, g.tree(), when);
        no_loss::expect_journaled(original, g.tree(), when);
        // The same disk is used again, with whatever half-done work the ended run left on it.
        g.run();
        EXPECT_EQ(no_loss::without_journals(g.tree()), no_loss::without_journals(finished))
            << when;
      });
  *moments = tried.moments;
  *cuts_that_lost = tried.cuts_that_lost;
}

// A stopped run keeps what it had already written, unlike a power cut, so this checks the order of
// the steps by itself. The lower bound on `moments` makes sure that the loop really tried many
// calls.
TEST(EditStage, StoppedAtAnyCallNoFileIsLostAndARerunFinishesTheJob) {
  std::size_t moments = 0;
  int cuts_that_lost = 0;
  expect_rerun_finishes(every_call::Ending::stop, &moments, &cuts_that_lost);
  EXPECT_GT(moments, 30u);
}

// Here writes that were not flushed may vanish too, so the flushes are tested along with the order
// of the steps.
TEST(EditStage, PowerCutAtAnyCallNoFileIsLostAndARerunFinishesTheJob) {
  std::size_t moments = 0;
  int cuts_that_lost = 0;
  expect_rerun_finishes(every_call::Ending::power_cut, &moments, &cuts_that_lost);
  // The cuts took something: the promise was tested against loss.
  EXPECT_GT(cuts_that_lost, 200);
}

// With renames that write through, the protocol leaves out flushes after renames. This run shows
// that what it still flushes is enough on such a disk.
TEST(EditStage, PowerCutAtAnyCallOnADiskWritingThroughNoFileIsLostAndARerunFinishesTheJob) {
  std::size_t moments = 0;
  int cuts_that_lost = 0;
  expect_rerun_finishes<WriteThroughGame>(every_call::Ending::power_cut, &moments,
                                          &cuts_that_lost);
  EXPECT_GT(cuts_that_lost, 200);
}

// Once the run has returned, nothing may still be waiting for the disk: every kind of cut, on both
// kinds of disk, must leave the tree exactly as it was, journal included.
TEST(EditStage, APowerCutAfterTheRunLosesNothingOfIt) {
  for (const bool through : {false, true})
    for (const power_cut::Cut& cut : power_cut::kCuts) {
      Game g;
      if (through) g.disk.write_through_renames();
      g.run();
      // Read before the cut, as the state the run claimed to have reached.
      const no_loss::Tree done = g.tree();
      g.disk.cut_power(cut.lost, cut.seed);
      EXPECT_EQ(g.tree(), done) << power_cut::name(cut) << (through ? ", writing through" : "");
    }
}

TEST(EditStage, AFileReachedTwiceThroughLinksIsEditedOnce) {
  Game g;
  // Five steps up from /g/mods/m/data/world/factions lead to /g, so the link ends at the core
  // a.faction, which is already in the list.
  g.disk.put_link("/g/mods/m/data/world/factions/link.faction", "../../../../../data/world/factions/a.faction");
  g.files.emplace_back(std::string(kMod) + "link.faction");
  Counts c;
  const std::string out = g.run(&c);
  // The link's file was edited under its own name earlier in the run, so this entry is fine but
  // counts as up to date: 3 edited as without the link, and 1 up to date.
  EXPECT_EQ(verdict_of(out, std::string(kMod) + "link.faction"), "OK!");
  EXPECT_EQ(c.edited, 3);
  EXPECT_EQ(c.up_to_date, 1);
  // The link itself must survive; a rename over its name would have put a plain file there.
  EXPECT_EQ(g.tree().at("mods/m/data/world/factions/link.faction"),
            "-> ../../../../../data/world/factions/a.faction");
}

TEST(EditStage, ABigFileIsReadOnlyWhenItsTurnComes) {
  // Read ahead, a window of big files would be held at once.
  Game g;
  const std::string big = std::string(kCore) + "b.faction";
  // 2 << 20 is 2 MiB of spaces after the closing brace, which makes the file big without changing
  // its portraits.
  g.disk.put_file(big, faction("b") + std::string(2 << 20, ' ') + "\n");
  fake::StringScreen screen;
  Printer text(screen);
  const BackupFolder backup("/g");
  const std::optional<BackupLock> lock = take_lock(g.disk, backup);
  // The 8 asks for reading ahead on eight threads. Without threads the files would be read in turn
  // anyway and the test would prove nothing.
  edit_faction_files(g.disk, fake::this_system(), g.files, {portrait_lines("p_", 0, 1), "p_ 0 1"}, backup, &*lock,
                     text, 8);
  const std::vector<std::string>& calls = g.disk.calls();
  // The disk logs each call as its name and path, so positions in this list give the order in
  // which things happened.
  const auto read_big = std::find(calls.begin(), calls.end(), "read " + big);
  // a.faction comes first in the list, so the first write into the core folder is its new text,
  // put aside under a temporary name.
  const auto a_written =
      std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
        return c.rfind(std::string("write ") + kCore, 0) == 0 &&
               c.find("/backup/") == std::string::npos;
      });
  // Both must be found before they are compared: a missing call gives end(), which would make the
  // order below meaningless.
  ASSERT_NE(read_big, calls.end());
  ASSERT_NE(a_written, calls.end());
  EXPECT_GT(read_big, a_written) << "the big file was read before a.faction's new text was written";
  EXPECT_EQ(verdict_of(screen.text(), big), "OK!") << screen.text();
  EXPECT_NE(g.disk.read(big).find("p_1.png"), std::string::npos);
}

// A whole run over a drawn game, the walk and the edit reading ahead on
// `threads` threads, each reading call of the disk taking up to 200 µs drawn from
// `delays` when it is not 0: what it said, and the disk afterwards.
struct WholeRun {
  std::string out;
  no_loss::Tree disk;
  // The paths of each flush, in order. They contain temporary names, so equal flushes also mean
  // that the numbering of those names does not depend on which thread finished first.
  std::vector<std::vector<std::string>> flushes;
};

// The same `game` number draws the same disk, so two calls differ just in threads and delays. 0
// threads with 0 delays is the plain run that the others are measured against.
WholeRun run_random_game(unsigned game, std::size_t threads, std::uint64_t delays) {
  fake::FakeDisk disk;
  fake::put_random_game(&disk, game);
  if (delays) disk.delay_calls(delays, std::chrono::microseconds(200));
  fake::StringScreen screen;
  Printer text(screen);
  const BackupFolder backup("/g");
  // The walk runs before the lock is taken, with "pirates" as its ban list; its result feeds the
  // edit.
  const FactionFiles found = find_faction_files(disk, backup, {"pirates"}, nullptr, text, threads);
  const std::optional<BackupLock> lock = take_lock(disk, backup);
  edit_faction_files(disk, fake::this_system(), found.files, {portrait_lines("p_", 0, 2), "p_ 0 2"}, backup,
                     lock ? &*lock : nullptr, text, threads);
  // Takes the whole disk from "/", so a stray write outside the game folder would show as well.
  return {screen.text(), disk.tree("/"), disk.flushes()};
}

TEST(EditStage, TheSameRunWhateverOrderTheReadsFinishIn) {
  for (unsigned game = 1; game <= 2; ++game) {
    // The reference is checked for variety first: if the drawn game lacked errors or skipped
    // files, equal results would say little about them.
    const WholeRun alone = run_random_game(game, 0, 0);
    // The run meets every kind of verdict.
    EXPECT_GT(count_of(alone.out, "\nOK!\n"), 30) << alone.out;
    EXPECT_GE(count_of(alone.out, "Error: the file is read-only"), 1) << alone.out;
    EXPECT_EQ(count_of(alone.out, "Error: could not read the file (Permission denied, system error 13)"), 1);
    EXPECT_GE(count_of(alone.out, "Skipped: "), 1) << alone.out;
    // Many files, yet four flushes as in the small game: the files of a run share them.
    ASSERT_EQ(alone.flushes.size(), 4u);
    // Each value draws other waiting times and so another order in which the reads finish. Console
    // text, disk and flushes must not show it.
    for (std::uint64_t delays = 1; delays <= 6; ++delays) {
      const WholeRun ahead = run_random_game(game, 8, delays);
      EXPECT_EQ(ahead.out, alone.out) << "game " << game << ", delays " << delays;
      EXPECT_EQ(ahead.disk, alone.disk) << "game " << game << ", delays " << delays;
      EXPECT_EQ(ahead.flushes, alone.flushes) << "game " << game << ", delays " << delays;
    }
  }
}

// The sweep deletes by this test of the name, so it has to be strict: a name counts only if
// temp_name could have made it.
TEST(TempNames, AreKnownAgainAndNeverCollected) {
  EXPECT_TRUE(is_temp_name(temp_name(platform::process_id(), 1)));
  EXPECT_TRUE(is_temp_name(".fp-123-4.tmp"));
  // Near misses, each wrong in one way: text after the ending, a missing or extra number, letters,
  // signs or spaces, a leading zero, a count of zero, upper case, another ending, and a number too
  // long for 64 bits.
  for (const char* other : {".fp-123-4.tmp.bak", ".fp--4.tmp", ".fp-12-.tmp", ".fp-1-2-3.tmp",
                            ".fp-a-1.tmp", "fp-1-2.tmp", ".fp-1-2.faction", ".fp-.tmp", "",
                            ".fp-0123-4.tmp", ".fp-123-04.tmp", ".fp-123-0.tmp", ".fp-+1-2.tmp",
                            ".fp-1 -2.tmp", ".FP-1-2.tmp", ".fp-1-2.TMP",
                            ".fp-99999999999999999999999-1.tmp"})
    EXPECT_FALSE(is_temp_name(other)) << other;
  // Without ".faction" in it, a leftover cannot pass for a faction file in a later search.
  EXPECT_EQ(temp_name(platform::process_id(), 1).find(".faction"), std::string::npos);
}

TEST(EditStage, LeftoversOfAStoppedRunAreSwept) {
  Game g;
  // Process number 99 plays the interrupted run. One leftover lies beside the faction files and
  // one beside the copies, since a run writes temporaries in both places.
  g.disk.put_file(std::string(kCore) + temp_name(99, 1), "half");
  g.disk.put_file("/g/backup/data/world/factions/" + temp_name(99, 2), "half");
  // Begins and ends like a temporary but has no numbers, so it belongs to the user and must stay.
  g.disk.put_file(std::string(kCore) + ".fp-notes.tmp", "mine");
  const std::string out = g.run();
  EXPECT_NE(out.find("Removed 2 unfinished temporary files of an interrupted run. | "),
            std::string::npos)
      << out;
  EXPECT_EQ(g.tree().at("data/world/factions/.fp-notes.tmp"), "mine");
}

// Only a file proven a temporary of this tool goes: a name it makes, a plain
// file, holding text. Whatever merely looks like one stays as it is.
TEST(EditStage, WhatMerelyLooksLikeALeftoverIsKept) {
  // The length 16 is needed because the bytes contain zeros; without it the string would end at
  // the first one, after 8 bytes.
  const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
  struct Case {
    const char* what;
    // Gets the full path to plant at, so the same row can be tried in both folders.
    std::function<void(fake::FakeDisk&, const std::string& name)> put;
    const char* name;
  } cases[] = {
      {"a name with a leading zero", [](fake::FakeDisk& d, const std::string& n) { d.put_file(n, "{\n"); },
       ".fp-099-1.tmp"},
      {"a count of zero", [](fake::FakeDisk& d, const std::string& n) { d.put_file(n, "{\n"); },
       ".fp-99-0.tmp"},
      {"a picture's bytes", [&](fake::FakeDisk& d, const std::string& n) { d.put_file(n, png); },
       ".fp-99-1.tmp"},
      {"a folder", [](fake::FakeDisk& d, const std::string& n) { d.put_file(n + "/notes.txt", "mine"); },
       ".fp-99-1.tmp"},
      {"a link to a file", [](fake::FakeDisk& d, const std::string& n) {
         // The target holds text a temporary might hold, so what must save the name here is that
         // it is a link.
         d.put_file("/g/notes.txt", "{\n");
         d.put_link(n, "/g/notes.txt");
       },
       ".fp-99-1.tmp"},
  };
  for (const Case& c : cases) {
    // Tried beside the faction files and at the top of the backup folder, where the journal is
    // kept.
    for (const std::string& folder : {std::string(kCore), std::string("/g/backup/")}) {
      Game g;
      c.put(g.disk, folder + c.name);
      const no_loss::Tree before = g.disk.tree("/");
      const std::string out = g.run();
      EXPECT_EQ(out.find("Removed "), std::string::npos) << c.what << " in " << folder << out;
      const no_loss::Tree after = g.disk.tree("/");
      // Only the planted entries and their notes.txt are compared, because the run rightly changes
      // the faction files.
      for (const auto& [path, bytes] : before)
        if (path.find(c.name) != std::string::npos || path.find("notes.txt") != std::string::npos) {
          // ASSERT, since at() on a missing key would throw instead of naming the case.
          ASSERT_TRUE(after.count(path)) << c.what << " in " << folder << ": " << path;
          EXPECT_EQ(after.at(path), bytes) << c.what << " in " << folder << ": " << path;
        }
    }
  }
}

}  // namespace

// --- What the folder may hold ------------------------------------------------

struct OddFolder {
  const char* what;
  std::function<void(Game*)> setup;
  std::function<void(const Game&, const no_loss::Tree& before, const std::string& out)> check;
};

// Cuts the verdict at " | ", where the second language begins. A verdict without it, such as
// "OK!", comes back whole, because npos as a length means the rest.
std::string verdict_en(const std::string& out, const std::string& path) {
  const std::string v = verdict_of(out, path);
  return v.substr(0, v.find(" | "));
}

const std::string kA = std::string(kCore) + "a.faction";
const std::string kB = std::string(kCore) + "b.faction";
const std::string kModA = std::string(kMod) + "a.faction";

TEST(EditStage, WhatTheFolderHolds) {
  const OddFolder cases[] = {
      {"backup is a link to the game folder",
       [](Game* g) { g->disk.put_link("/g/backup", "."); },
       [](const Game& g, const no_loss::Tree& before, const std::string& out) {
         no_loss::Tree after = g.tree();
         EXPECT_EQ(after.erase(".lock"), 1u);  // the lock, taken through the link as main takes it
         EXPECT_EQ(after, before);
         EXPECT_EQ(verdict_en(out, kA).rfind("Error: the backup folder /g/backup is the game folder", 0), 0u)
             << out;
       }},
      {"backup/data is a link to the game's data",
       [](Game* g) { g->disk.put_link("/g/backup/data", "../data"); },
       [](const Game& g, const no_loss::Tree& before, const std::string& out) {
         // Through this link the copy of a.faction would have the same place as a.faction itself,
         // so there would be no second copy to fall back on. The core files must stay unedited.
         EXPECT_EQ(g.disk.read(kA), before.at("data/world/factions/a.faction"));
         EXPECT_EQ(g.disk.read(kB), before.at("data/world/factions/b.faction"));
         EXPECT_NE(verdict_en(out, kA).find("leads out of the backup folder"), std::string::npos) << out;
         // The bad link lies under backup/data, so the mod's copy below backup/mods is not
         // affected and its file is edited as usual.
         EXPECT_EQ(verdict_of(out, kModA), "OK!");
         EXPECT_EQ(g.disk.read("/g/backup/mods/m/data/world/factions/a.faction"), crlf(faction("mod_a")));
       }},
      {"backup/mods is a link out of the game",
       [](Game* g) {
         g->disk.put_folder("/out");
         g->disk.put_link("/g/backup/mods", "/out");
       },
       [](const Game& g, const no_loss::Tree&, const std::string& out) {
         EXPECT_NE(verdict_en(out, kModA).find("leads out of the backup folder"), std::string::npos) << out;
         EXPECT_EQ(verdict_of(out, kA), "OK!");
         // Nothing is made out there before the link is seen.
         EXPECT_TRUE(g.disk.tree("/out").empty()) << g.disk.tree("/out").size();
       }},
      {"a faction file is a link to its own backup copy",
       [](Game* g) {
         g->disk.put_file("/g/backup/data/world/factions/x.faction", faction("x"));
         // Three steps up from /g/data/world/factions give /g, so the faction file and its own
         // backup copy are one file. Editing it would change the copy, which is why the file is
         // refused.
         g->disk.put_link(std::string(kCore) + "x.faction", "../../../backup/data/world/factions/x.faction");
         g->files.emplace_back(std::string(kCore) + "x.faction");
       },
       [](const Game& g, const no_loss::Tree&, const std::string& out) {
         EXPECT_EQ(g.disk.read("/g/backup/data/world/factions/x.faction"), faction("x"));
         EXPECT_NE(verdict_en(out, std::string(kCore) + "x.faction").find("is a faction file of this run itself"),
                   std::string::npos)
             << out;
       }},
      {"two names of one file (a hard link) are each edited",
       [](Game* g) {
         // Two names for one set of bytes, and neither is a link that could be followed to the
         // other, so both go through the edit.
         g->disk.put_hard_link(std::string(kMod) + "h.faction", kA);
         g->files.emplace_back(std::string(kMod) + "h.faction");
       },
       [](const Game& g, const no_loss::Tree&, const std::string& out) {
         EXPECT_EQ(verdict_of(out, std::string(kMod) + "h.faction"), "OK!");
         // Both names get the same new text, and each has its own copy of the original below. Had
         // the second edit met the first one's result, its copy would not equal faction("a").
         EXPECT_EQ(g.disk.read(std::string(kMod) + "h.faction"), g.disk.read(kA));
         EXPECT_NE(g.disk.read(kA), faction("a"));
         EXPECT_EQ(g.disk.read("/g/backup/mods/m/data/world/factions/h.faction"), faction("a"));
         EXPECT_EQ(g.disk.read("/g/backup/data/world/factions/a.faction"), faction("a"));
       }},
      {"another program saves a file during the run",
       [](Game* g) {
         // At this moment the stage has already read a.faction and is about to name its copy. It
         // must notice the new content before replacing the file, or the player's save would be
         // lost.
         g->disk.before("rename_new", "/g/backup/data/world/factions/a.faction",
                        [g] { g->disk.put_file(kA, "saved by the player\n"); });
       },
       [](const Game& g, const no_loss::Tree&, const std::string& out) {
         EXPECT_EQ(g.disk.read(kA), "saved by the player\n");
         EXPECT_EQ(verdict_en(out, kA).rfind("Error: another program changed the file", 0), 0u) << out;
         EXPECT_EQ(verdict_of(out, kB), "OK!");
       }},
      {"another program rewrites a file in place, its size and time kept",
       [](Game* g) {
         std::string same_size = faction("a");
         // Turns a_m.png into z_m.png: one byte differs and the length stays the same, so size and
         // time cannot give the change away and the content has to be compared.
         same_size[same_size.find("a_m")] = 'z';
         g->disk.before("rename_new", "/g/backup/data/world/factions/a.faction",
                        [g, same_size] { g->disk.overwrite_in_place(kA, same_size); });
       },
       [](const Game& g, const no_loss::Tree&, const std::string& out) {
         EXPECT_NE(g.disk.read(kA).find("z_m.png"), std::string::npos);
         EXPECT_EQ(verdict_en(out, kA).rfind("Error: another program changed the file", 0), 0u) << out;
       }},
      {"two files of one run would get the same backup name",
       [](Game* g) {
         // The plain backup name is taken by other content, so a.faction needs a second name. That
         // is .a.faction.1; the dot in front keeps it apart from a.faction.1, which is the plain
         // name for the copy of another file in this run.
         g->disk.put_file("/g/backup/data/world/factions/a.faction", "older original\n");
         g->disk.put_file(std::string(kCore) + "a.faction.1", faction("a1"));
         g->files.insert(g->files.begin() + 1, std::string(kCore) + "a.faction.1");
       },
       [](const Game& g, const no_loss::Tree&, const std::string& out) {
         EXPECT_EQ(g.disk.read("/g/backup/data/world/factions/a.faction"), "older original\n");
         EXPECT_EQ(g.disk.read("/g/backup/data/world/factions/.a.faction.1"), faction("a"));
         EXPECT_EQ(g.disk.read("/g/backup/data/world/factions/a.faction.1"), faction("a1"));
         EXPECT_EQ(verdict_of(out, std::string(kCore) + "a.faction.1"), "OK!");
       }},
      {"another program takes a backup name during the run",
       [](Game* g) {
         // The copies are written under temporary names by now but not yet named. Another program
         // takes b.faction's name in between, and the naming must not replace its file but move on
         // to .b.faction.1.
         g->disk.before("flush", "/g/backup/data/world/factions/", [g] {
           g->disk.put_file("/g/backup/data/world/factions/b.faction", "another program's\n");
         });
       },
       [](const Game& g, const no_loss::Tree&, const std::string& out) {
         EXPECT_EQ(g.disk.read("/g/backup/data/world/factions/b.faction"), "another program's\n");
         EXPECT_EQ(g.disk.read("/g/backup/data/world/factions/.b.faction.1"), crlf(faction("b")));
         EXPECT_EQ(verdict_of(out, kB), "OK!");
       }},
      {"names the system takes for one get backup names of their own",
       [](Game* g) {
         // From here A.faction and a.faction count as the same name. The first in the list gets
         // the plain backup name, the second must get .a.faction.1, or one copy would take the
         // place of the other.
         g->disk.keys_ignore_case();
         g->disk.put_file(std::string(kCore) + "A.faction", faction("upper_a"));
         g->files.insert(g->files.begin(), std::string(kCore) + "A.faction");
       },
       [](const Game& g, const no_loss::Tree&, const std::string&) {
         EXPECT_EQ(g.disk.read("/g/backup/data/world/factions/A.faction"), faction("upper_a"));
         EXPECT_EQ(g.disk.read("/g/backup/data/world/factions/.a.faction.1"), faction("a"));
       }},
  };
  for (const OddFolder& c : cases) {
    // Adds the name of the case to each failure inside `check`, which does not print it itself.
    SCOPED_TRACE(c.what);
    Game g;
    c.setup(&g);
    const no_loss::Tree before = g.tree();
    const std::string out = g.run();
    c.check(g, before, out);
    expect_no_temp_files(g.tree(), c.what);
    // Whatever happened, a second run changes nothing it should not.
    const no_loss::Tree after = g.tree();
    g.run();
    // The second run may add to the backup folder, but what the first one put there must keep its
    // bytes: the copies are the player's way back.
    for (const auto& [rel, bytes] : after)
      if (rel.rfind("backup/", 0) == 0) {
        EXPECT_EQ(g.tree().at(rel), bytes) << rel;
      }
  }
}

// Three refusals have to be told apart: the lock is held by another run, there is no folder to put
// it in, or it cannot be made for another reason. Each also carries the kind of disk error behind
// it.
TEST(EditStage, OneRunAtATimeAndLeftoversOnlyUnderTheLock) {
  const BackupFolder backup("/g");
  DiskError why;
  LockRefused refused = LockRefused::none;
  Game g;
  EXPECT_TRUE(backup.take_lock(g.disk, &refused, &why)) << why.text;
  EXPECT_EQ(refused, LockRefused::none);
  g.disk.hold_lock_elsewhere();
  EXPECT_FALSE(backup.take_lock(g.disk, &refused, &why));
  EXPECT_EQ(refused, LockRefused::held_elsewhere);
  EXPECT_EQ(why.kind, DiskError::held_elsewhere);
  Game other;
  // The backup path is a plain file now, so there is nowhere to put a lock.
  other.disk.put_file("/g/backup", "a file where the folder belongs");
  EXPECT_FALSE(backup.take_lock(other.disk, &refused, &why));
  EXPECT_EQ(refused, LockRefused::no_folder);
  EXPECT_EQ(why.kind, DiskError::not_a_folder);
  Game locked_out;
  // A folder sits where the lock file belongs. That is a failure of its own and must not be
  // reported as another run at work.
  locked_out.disk.put_folder("/g/backup/.lock");
  EXPECT_FALSE(backup.take_lock(locked_out.disk, &refused, &why));
  EXPECT_EQ(refused, LockRefused::failed);
  EXPECT_EQ(why.kind, DiskError::is_a_folder);

  // Without the lock, a temporary file may be another run's, still being written.
  g.disk.put_file(std::string(kCore) + temp_name(99, 1), "another run's");
  fake::StringScreen screen;
  Printer text(screen);
  // nullptr stands for a run without the lock, which edits but must not sweep.
  edit_faction_files(g.disk, fake::this_system(), g.files, {portrait_lines("p_", 0, 1), "p_ 0 1"}, BackupFolder("/g"),
                     nullptr, text);
  EXPECT_EQ(g.disk.read(std::string(kCore) + temp_name(99, 1)), "another run's");
}

// A temporary name already taken (a file another run of the same process
// number left) is told by the write, which replaces nothing; no name is
// looked at before it is written.
TEST(EditStage, ATemporaryNameTakenAlreadyIsPassedOverByTheWrite) {
  Game g;
  // The run's own process number, so the planted names are ones this run will come up with itself.
  const unsigned long pid = fake::this_system().process_id();
  const std::string left = std::string(kCore) + temp_name(pid, 1);
  const std::string left_in_backup = "/g/backup/data/world/factions/" + temp_name(pid, 2);
  g.disk.put_file(left, "someone's");
  g.disk.put_file(left_in_backup, "someone else's");
  fake::StringScreen screen;
  Printer text(screen);
  // Run without the lock, so the planted files are not swept as leftovers first and the writes
  // really meet them.
  edit_faction_files(g.disk, fake::this_system(), g.files, {portrait_lines("p_", 0, 1), "p_ 0 1"},
                     BackupFolder("/g"), nullptr, text);
  EXPECT_EQ(g.disk.read(left), "someone's");
  EXPECT_EQ(g.disk.read(left_in_backup), "someone else's");
  EXPECT_EQ(verdict_of(screen.text(), std::string(kCore) + "a.faction"), "OK!") << screen.text();
  EXPECT_EQ(g.disk.read(std::string(kCore) + "a.faction"), finished_tree().at("data/world/factions/a.faction"));
  // Looking first and writing later would leave a gap in which the name could be taken, so the log
  // must show no "exists" call for a temporary name.
  for (const std::string& call : g.disk.calls())
    EXPECT_FALSE(call.rfind("exists ", 0) == 0 && call.find("/.fp-") != std::string::npos) << call;
}

// The edit takes where a file leads, and what it is, from the walk, which
// learnt them on its own look at the file: it follows again only what became
// a link since, or another file under the name. A file saved anew meanwhile
// (an editor's rename) is edited as it now stands.
TEST(EditStage, AFileTheWalkMetAsItselfIsNotFollowedAgain) {
  const std::string a = std::string(kCore) + "a.faction", b = std::string(kCore) + "b.faction";
  const std::string m = std::string(kMod) + "a.faction";
  fake::FakeDisk disk;
  disk.put_file(a, faction("a"));
  disk.put_file(b, crlf(faction("b")));
  disk.put_file(m, faction("m"));
  fake::StringScreen screen;
  Printer text(screen);
  const BackupFolder backup("/g");
  // `found` holds more than the list of files: it also carries what the walk learnt about them,
  // and it is handed to the edit at the end.
  const FactionFiles found = find_faction_files(disk, backup, {}, nullptr, text, 0);
  ASSERT_EQ(found.files.size(), 3u);
  // Of the three files a stays untouched, b becomes a different file under the same name, and m
  // becomes a link to a.
  ASSERT_TRUE(disk.remove_file(b, nullptr));
  disk.put_file(b, crlf(faction("b2")));  // another file under that name now
  disk.remove_file(m, nullptr);
  disk.put_link(m, a);
  // Calls before this point belong to the walk and the preparation, and must not be counted
  // against the edit.
  const std::size_t from = disk.calls().size();
  const std::optional<BackupLock> lock = take_lock(disk, backup);
  edit_faction_files(disk, fake::this_system(), found.files, {portrait_lines("p_", 0, 1), "p_ 0 1"},
                     backup, lock ? &*lock : nullptr, text, 0, &found);
  std::vector<std::string> followed;
  // The whole log entry is read as a path, so extension() gives what follows its last dot. That
  // keeps the calls on faction files and drops those on folders.
  for (std::size_t i = from; i < disk.calls().size(); ++i)
    if (disk.calls()[i].rfind("final_path /g/", 0) == 0 &&
        Path(disk.calls()[i]).extension() == ".faction")
      followed.push_back(disk.calls()[i]);
  // a is missing from the list: its identity still matched what the walk saw, so it was not
  // followed again. The order of the two calls is checked as well.
  EXPECT_EQ(followed, (std::vector<std::string>{"final_path " + m, "final_path " + b}));
  EXPECT_EQ(verdict_en(screen.text(), a), "OK!") << screen.text();
  EXPECT_EQ(verdict_en(screen.text(), b), "OK!") << screen.text();
  // b is edited in its new form, since another plain file under the name is a normal save. m is
  // refused, because it now leads somewhere else.
  EXPECT_NE(disk.read(b).find("p_0.png"), std::string::npos) << disk.read(b);
  EXPECT_EQ(verdict_en(screen.text(), m).rfind("Error: it is no longer the file the search found", 0),
            0u)
      << screen.text();
}

// What the walk chose is checked again when the edit reads it: a link
// planted meanwhile edits neither a file the filters leave alone nor one the
// walk never chose.
TEST(EditStage, AFileReplacedBetweenTheWalkAndTheEditIsNotEdited) {
  const std::string m1 = std::string(kMod) + "m1.faction", m2 = std::string(kMod) + "m2.faction";
  const std::string remnant = std::string(kCore) + "remnant.faction";
  const std::string other = std::string(kCore) + "other.faction";
  const struct {
    const char* what;
    // Changes the disk between the walk and the edit, or sets a hook that does so during the edit.
    std::function<void(fake::FakeDisk*)> plant;
    std::string path;      // the file whose verdict tells
    const char* expected;  // its English, from the start
  } cases[] = {
      {"a file replaced by a link to one left alone",
       [&](fake::FakeDisk* d) { d->remove_file(m1, nullptr); d->put_link(m1, remnant); }, m1,
       "Error: it now leads to /g/data/world/factions/remnant.faction, a file left alone"},
      {"a file replaced by a link to one the ban list leaves alone",
       [&](fake::FakeDisk* d) { d->remove_file(m1, nullptr); d->put_link(m1, other); }, m1,
       "Error: it now leads to /g/data/world/factions/other.faction, a file left alone"},
      {"a file replaced by a link to a file the walk chose too",
       [&](fake::FakeDisk* d) {
         // a.faction may be edited, so "left alone" would be wrong here. The refusal rests on m1
         // no longer being the file that was found.
         d->remove_file(m1, nullptr);
         d->put_link(m1, std::string(kCore) + "a.faction");
       },
       m1, "Error: it is no longer the file the search found"},
      {"a file replaced by a link just before it is read",
       [&](fake::FakeDisk* d) {
         // The swap happens at the last moment, after any look the edit took before reading, so
         // the check has to hold for the file that is actually read.
         d->before("read", m1, [d, m1, remnant] { d->remove_file(m1, nullptr); d->put_link(m1, remnant); });
       },
       m1, "Error: it is no longer the file the search found"},
      {"a link led elsewhere meanwhile",
       [&](fake::FakeDisk* d) {
         // m2 was a link from the start, to x.faction. A link is allowed, but not one that leads
         // to another file than it did during the walk.
         d->remove_file(m2, nullptr);
         d->put_link(m2, std::string(kCore) + "b.faction");
       },
       m2, "Error: it is no longer the file the search found"},
  };
  for (const auto& c : cases) {
    fake::FakeDisk disk;
    disk.put_file(std::string(kCore) + "a.faction", faction("a"));
    disk.put_file(std::string(kCore) + "b.faction", crlf(faction("b")));
    disk.put_file(remnant, faction("remnant"));
    disk.put_file(other, faction("other"));
    disk.put_file(m1, faction("m1"));
    disk.put_file(std::string(kMod) + "x.faction", faction("x"));
    disk.put_link(m2, std::string(kMod) + "x.faction");
    fake::StringScreen screen;
    Printer text(screen);
    const BackupFolder backup("/g");
    const FactionFiles found = find_faction_files(disk, backup, {"other"}, nullptr, text, 0);
    // If the walk had not chosen the file, there would be no verdict to judge and the case would
    // test nothing.
    ASSERT_NE(std::find(found.files.begin(), found.files.end(), Path(c.path)), found.files.end());
    c.plant(&disk);
    const no_loss::Tree before = disk.tree("/g/data");
    const std::optional<BackupLock> lock = take_lock(disk, backup);
    edit_faction_files(disk, fake::this_system(), found.files, {portrait_lines("p_", 0, 1), "p_ 0 1"}, backup,
                       lock ? &*lock : nullptr, text, 0, &found);
    EXPECT_EQ(verdict_en(screen.text(), c.path).rfind(c.expected, 0), 0u)
        << c.what << "\n" << screen.text();
    // Checked in every case, not just those that link there: neither of the files left alone may
    // change, whatever was planted.
    EXPECT_EQ(disk.read(remnant), faction("remnant")) << c.what;
    EXPECT_EQ(disk.read(other), faction("other")) << c.what;
  }
}
