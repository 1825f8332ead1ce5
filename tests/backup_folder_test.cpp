// The backup folder: where originals are kept, over the in-memory disk.
#include "steps/backup_folder.h"

#include <gtest/gtest.h>

#include "console/words/edit.h"
#include "fake_console.h"
#include "fake_disk.h"
#include "steps/write_protocol.h"

namespace {

// A file outside the root has no path below it to keep, so only its name is left:
// /elsewhere/player.faction gets the same place as /g/player.faction. The second constructor
// argument replaces the folder name "backup".
TEST(BackupPlace, KeepsThePathBelowTheRoot) {
  const BackupFolder backup("/g");
  EXPECT_EQ(backup.copy_place("/g/mods/x/data/world/factions/player.faction"),
            Path("/g/backup/mods/x/data/world/factions/player.faction"));
  EXPECT_EQ(backup.copy_place("/g/player.faction"), Path("/g/backup/player.faction"));
  EXPECT_EQ(backup.copy_place("/elsewhere/player.faction"), Path("/g/backup/player.faction"));
  EXPECT_EQ(BackupFolder("/g", "kept").copy_place("/g/player.faction"),
            Path("/g/kept/player.faction"));
}

// Number 0 is the place itself, with its name unchanged. From 1 on the name gains a full stop in
// front and the number behind, so p.faction with 12 becomes .p.faction.12.
TEST(BackupPlace, NumberedNames) {
  EXPECT_EQ(BackupFolder::numbered("/b/p.faction", 0), Path("/b/p.faction"));
  // Later copies hide behind a full stop: copied back by hand, no run collects them.
  EXPECT_EQ(BackupFolder::numbered("/b/p.faction", 1), Path("/b/.p.faction.1"));
  EXPECT_EQ(BackupFolder::numbered("/b/p.faction", 12), Path("/b/.p.faction.12"));
}

// Numbered names fit the systems' limit of 255 (bytes, or UTF-16 units on
// Windows), a long name cut where a character begins.
TEST(BackupPlace, NumberedNamesFitTheNameLimit) {
  // Two bytes in UTF-8, so a cut counted in bytes can fall inside the character. The last case is
  // 1 + 127 * 2 = 255 bytes long; the full stop and ".7" take 3, leaving 252. Byte 252 is the
  // second half of a character, so the cut has to move back to 251.
  const std::string e_acute = "\xC3\xA9";
  const struct {
    std::string name;
    int n;
  } cases[] = {
      {std::string(245, 'x') + ".faction", 1},
      {std::string(252, 'x') + ".faction", 10},
      {std::string(255, 'x'), 123456},
      {"a" + [&] { std::string s; for (int i = 0; i < 127; ++i) s += e_acute; return s; }(), 7},
  };
  for (const auto& c : cases) {
    const Path name = BackupFolder::numbered(Path("/b") / c.name, c.n).filename();
    const std::string suffix = "." + std::to_string(c.n);
    EXPECT_LE(name.native().size(), 255u) << c.name.size();
    EXPECT_EQ(name.string().substr(0, 1), ".");
    EXPECT_EQ(name.string().substr(name.string().size() - suffix.size()), suffix);
    // What is kept of the name is the name's own start, whole characters only.
    const std::string kept = name.string().substr(1, name.string().size() - 1 - suffix.size());
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // name begins with what was kept.
    EXPECT_EQ(c.name.rfind(kept, 0), 0u) << kept;
    // Guards against cutting far more than needed. The longest suffix here, ".123456", leaves room
    // for 255 - 1 - 7 = 247 bytes.
    EXPECT_GE(kept.size(), 240u);
    // The first byte dropped must not have the form 10xxxxxx, which in UTF-8 continues a character
    // begun earlier. With nothing cut there is no such byte to look at.
    if (kept.size() < c.name.size()) {
      EXPECT_NE(static_cast<unsigned char>(c.name[kept.size()]) & 0xC0, 0x80u) << kept.size();
    }
  }
  // Names that fit keep the usual form.
  EXPECT_EQ(BackupFolder::numbered(Path("/b") / (std::string(244, 'x') + ".faction"), 1).filename(),
            Path("." + std::string(244, 'x') + ".faction.1"));
}

// The number is padded to four digits, and an undone journal differs from a live one only by
// ".undone" before the extension. Paths inside a journal are relative to the root, not to the
// backup folder, which is why a copy's path begins with "kept/".
TEST(BackupFolder, JournalPathsBothWays) {
  const BackupFolder backup("/g", "kept");
  EXPECT_EQ(backup.journal_file(3), Path("/g/kept/journal-0003.txt"));
  EXPECT_EQ(backup.journal_file(3, true), Path("/g/kept/journal-0003.undone.txt"));
  for (const char* rel : {"mods/m/data/world/factions/a.faction", "kept/mods/m/.a.faction.1"}) {
    const Path path = backup.from_journal(rel);
    // A journal path has forward slashes, while the path made from it has the system's own
    // separators. The way back must give the very text that was read.
    EXPECT_EQ(path, Path("/g") / Path(rel).make_preferred());
    EXPECT_EQ(backup.to_journal(path), rel);
  }
}

// An edited file must lie below the root but not in the backup folder, and its copy must lie in
// the backup folder. Names are judged as places, not as text: "kept/../backup/a.faction" begins
// with "kept/" but leads out of it, and "keptx" merely shares its first letters.
TEST(BackupFolder, EntriesMustNameACopyInThisFolder) {
  const BackupFolder kept("/g", "kept");
  struct Case {
    const char* file;
    const char* copy;
    bool file_inside, copy_inside;
  } cases[] = {
      {"data/world/factions/a.faction", "kept/data/world/factions/a.faction", true, true},
      {"data/world/factions/a.faction", "backup/data/world/factions/a.faction", true, false},
      {"data/world/factions/a.faction", "kept/../backup/a.faction", true, false},
      {"data/world/factions/a.faction", "keptx/a.faction", true, false},
      {"../a.faction", "kept/a.faction", false, true},
      {"kept/data/world/factions/a.faction", "kept/a.faction", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kept.file_stays_inside(c.file), c.file_inside) << c.file;
    EXPECT_EQ(kept.copy_stays_inside(c.copy), c.copy_inside) << c.copy;
  }
  // The same copy path that the folder "kept" refuses is accepted here, since the default folder
  // is "backup".
  EXPECT_TRUE(BackupFolder("/g").file_stays_inside("data/world/factions/a.faction"));
  EXPECT_TRUE(BackupFolder("/g").copy_stays_inside("backup/data/world/factions/a.faction"));
}

// Neither sign is enough alone: the lock and a journal must both be there, and the lock must be a
// file. A journal already undone counts as well, and other entries beside them do no harm.
TEST(BackupFolder, AnotherRunsFolderHoldsItsLockAndAJournal) {
  auto entry = [](const char* name, bool file) {
    FolderEntry e;
    e.name = Path(name).native();
    e.is_file = file;
    e.is_folder = !file;
    return e;
  };
  EXPECT_TRUE(BackupFolder::holds_a_run({entry(".lock", true), entry("journal-0001.txt", true)}));
  EXPECT_TRUE(BackupFolder::holds_a_run(
      {entry("data", false), entry(".lock", true), entry("journal-0002.undone.txt", true)}));
  EXPECT_FALSE(BackupFolder::holds_a_run({entry(".lock", true)}));
  EXPECT_FALSE(BackupFolder::holds_a_run({entry("journal-0001.txt", true)}));
  EXPECT_FALSE(BackupFolder::holds_a_run({entry(".lock", false), entry("journal-0001.txt", true)}));
}

// Each call of keep() runs one whole edit with a new WriteProtocol, so disk_ alone carries state
// from call to call. That lets a test keep several originals in turn and see how a later edit
// treats the copies already there.
class BackupTest : public testing::Test {
 protected:
  // Keeps `bytes` as the original of /g/f.faction at `place`, as the editing
  // stage does, through the write protocol. `copied` says whether a new copy
  // was written.
  bool keep(const std::string& place, const std::string& bytes, std::string* error,
            bool* copied = nullptr) {
    // Written anew on each call, because a successful commit leaves "new text" in the file and the
    // next call would otherwise not start from its own `bytes`.
    disk_.put_file("/g/f.faction", bytes);
    const std::string folder = Path(place).parent_path().generic_string();
    // Taken before staging and compared after the commit: any difference in the folder counts as a
    // new copy. The edited file lies outside this folder, so its own change does not show.
    const auto before = disk_.tree(folder);
    WriteProtocol::Change change{"/g/f.faction", "/g/f.faction", "new text", bytes, FileInfo(),
                                 place};
    // Read after put_file, so that the change carries the record of the file as it now stands.
    disk_.stat("/g/f.faction", &change.read, nullptr);
    WriteProtocol protocol(disk_, fake::this_system().process_id());
    Problem why;
    // A negative number means the change was refused at this stage and `why` holds the reason.
    // Otherwise the number is the handle for asking about the outcome after the commit.
    int n = protocol.stage(change, &why);
    if (n >= 0) {
      protocol.commit();
      if (protocol.outcome(n) != WriteProtocol::Outcome::done) why = protocol.problem(n);
    }
    if (copied) *copied = disk_.tree(folder) != before;
    *error = english(edit_words::problem_words(why));
    // The test of n must come first: a refused change has no outcome to ask for.
    return n >= 0 && protocol.outcome(n) == WriteProtocol::Outcome::done;
  }
  // Lists direct children only. A path without a slash is kept, and so is one whose first slash is
  // its last character, as in "a/"; "a/p.faction" is dropped.
  std::vector<std::string> names_in(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& [rel, bytes] : disk_.tree(folder))
      if (rel.find('/') == std::string::npos || rel.find('/') == rel.size() - 1)
        names.push_back(rel);
    return names;
  }
  bool flushed(const std::string& path) const {
    for (const auto& set : disk_.flushes())
      for (const std::string& p : set)
        if (p == path) return true;
    return false;
  }

  fake::FakeDisk disk_;
};

TEST_F(BackupTest, FirstCopyGoesToItsPlaceWithItsFolders) {
  std::string error;
  const std::string place = "/g/backup/mods/a/p.faction";
  ASSERT_TRUE(keep(place, "original\n", &error)) << error;
  EXPECT_EQ(disk_.read(place), "original\n");
  EXPECT_TRUE(flushed(place));  // the new copy must reach the disk
  EXPECT_EQ(names_in("/g/backup/mods/a"), std::vector<std::string>{"p.faction"});
}

TEST_F(BackupTest, SameBytesAreNotCopiedAgain) {
  std::string error;
  // Starts as true, so the check below passes only if keep() has set it to false.
  bool copied = true;
  ASSERT_TRUE(keep("/g/backup/p.faction", "one", &error));
  ASSERT_TRUE(keep("/g/backup/p.faction", "one", &error, &copied));
  EXPECT_FALSE(copied);  // nothing new to flush
  EXPECT_EQ(names_in("/g/backup"), std::vector<std::string>{"p.faction"});
}

// "one" takes the place, "two" becomes .1 and "three" .2. The second "two" must be compared with
// the numbered copies too, not just with the first, or it would be kept again as .3.
TEST_F(BackupTest, EarlierCopiesAreNeverOverwritten) {
  std::string error;
  bool copied = true;
  const std::string place = "/g/backup/p.faction";
  ASSERT_TRUE(keep(place, "one", &error));
  ASSERT_TRUE(keep(place, "two", &error));
  ASSERT_TRUE(keep(place, "three", &error));
  ASSERT_TRUE(keep(place, "two", &error, &copied));  // already kept as .1
  EXPECT_FALSE(copied);
  EXPECT_EQ(disk_.read(place), "one");
  EXPECT_EQ(disk_.read("/g/backup/.p.faction.1"), "two");
  EXPECT_EQ(disk_.read("/g/backup/.p.faction.2"), "three");
  EXPECT_EQ(names_in("/g/backup"),
            (std::vector<std::string>{".p.faction.1", ".p.faction.2", "p.faction"}));
}

TEST_F(BackupTest, AFolderInThePlaceIsLeftAlone) {
  std::string error;
  disk_.put_folder("/g/backup/p.faction");
  ASSERT_TRUE(keep("/g/backup/p.faction", "one", &error));
  EXPECT_EQ(disk_.read("/g/backup/.p.faction.1"), "one");
}

// The link leads to a file with the very bytes to be kept, so comparing contents through it would
// find a match. The original must still get a copy of its own, and the link must stay as it was.
TEST_F(BackupTest, ALinkInThePlaceIsNeverTakenForACopy) {
  std::string error;
  disk_.put_file("/elsewhere/same.faction", "one");
  disk_.put_link("/g/backup/p.faction", "/elsewhere/same.faction");
  ASSERT_TRUE(keep("/g/backup/p.faction", "one", &error));
  EXPECT_EQ(disk_.read("/g/backup/.p.faction.1"), "one");
  EXPECT_EQ(disk_.tree("/g/backup").at("p.faction"), "-> /elsewhere/same.faction");
}

TEST_F(BackupTest, TheNameAppearsOnlyWhenTheCopyIsPlaced) {
  std::string error;
  const std::string place = "/g/backup/p.faction";
  // The fake disk throws at this rename, which leaves the disk as a run broken off at that moment
  // would.
  disk_.stop_at("rename_new", place);
  EXPECT_THROW(keep(place, "whole original", &error), fake::Stopped);
  // Stopped just before the copy is named: only a temporary name holds it,
  // whole, and it was flushed.
  auto files = disk_.tree("/g/backup");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_TRUE(is_temp_name(files.begin()->first)) << files.begin()->first;
  EXPECT_EQ(files.begin()->second, "whole original");
  EXPECT_TRUE(flushed("/g/backup/" + files.begin()->first));
  disk_.clear_faults();
  // An existing copy with the same bytes needs no second step.
  ASSERT_TRUE(keep(place, "whole original", &error)) << error;
  bool copied = true;
  ASSERT_TRUE(keep(place, "whole original", &error, &copied));
  EXPECT_FALSE(copied);
}

// The run must fail before it changes anything: the file in the folder's way keeps its contents,
// and nothing is flushed.
TEST_F(BackupTest, BackupPathThatIsAFileIsAnError) {
  disk_.put_file("/g/backup", "not a folder");
  std::string error;
  EXPECT_FALSE(keep("/g/backup/p.faction", "one", &error));
  EXPECT_NE(error.find("could not make the backup folder"), std::string::npos) << error;
  EXPECT_EQ(disk_.read("/g/backup"), "not a folder");
  EXPECT_TRUE(disk_.flushes().empty());
}

}  // namespace
