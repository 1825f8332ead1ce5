/*
 * Checks, on the real file system, how the original of a file is kept before an edit. Keeping
 * takes two steps that share a PendingCopy: keep_original writes the bytes under a temporary name,
 * and place_copy gives them their final name. A DiskFlush passed through both gathers what must
 * still reach the disk, so an empty one shows that nothing new was written. Between the two steps
 * the caller can flush, so that the final name never stands for bytes not yet on disk. The fixture
 * gives each test a folder of its own.
 */
#include "steps/backup_places.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class BackupTest : public testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder's name, so tests of one run do not meet in the same
    // folder.
    dir_ = fs::temp_directory_path() /
           ("fp-backup-test-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was broken off never reached TearDown, and its files would be taken for earlier
    // copies.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    like_.mode = 0644;
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename());
    // A directory iterator promises no order, so the names are sorted before they are compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  // Both steps of keeping an original, as the editing stage takes them.
  bool keep(const fs::path& place, const std::string& bytes, platform::DiskFlush* flush,
            std::string* error) {
    PendingCopy pending;
    // If the first step fails the second is not tried, so `error` still holds the first step's
    // reason.
    return keep_original(place, bytes, like_, flush, &pending, error) &&
           place_copy(pending, flush, error);
  }

  fs::path dir_;
  platform::FileInfo like_;
};

TEST(BackupPlace, KeepsThePathBelowTheRoot) {
  EXPECT_EQ(backup_place("/g", "/g/backup", "/g/mods/x/data/world/factions/player.faction"),
            fs::path("/g/backup/mods/x/data/world/factions/player.faction"));
  EXPECT_EQ(backup_place("/g", "/g/backup", "/g/player.faction"),
            fs::path("/g/backup/player.faction"));
  // Outside the root only the file's name is kept, directly in the backup folder.
  EXPECT_EQ(backup_place("/g", "/g/backup", "/elsewhere/player.faction"),
            fs::path("/g/backup/player.faction"));
}

TEST(BackupPlace, NumberedNames) {
  EXPECT_EQ(numbered("/b/p.faction", 0), fs::path("/b/p.faction"));
  EXPECT_EQ(numbered("/b/p.faction", 1), fs::path("/b/p.faction.1"));
  EXPECT_EQ(numbered("/b/p.faction", 12), fs::path("/b/p.faction.12"));
}

TEST_F(BackupTest, FirstCopyGoesToItsPlaceWithItsFolders) {
  platform::DiskFlush flush;
  std::string error;
  fs::path place = dir_ / "backup" / "mods" / "a" / "p.faction";
  ASSERT_TRUE(keep(place, "original\n", &flush, &error)) << error;
  EXPECT_EQ(slurp(place), "original\n");
  EXPECT_FALSE(flush.empty());  // the new copy must reach the disk
  EXPECT_TRUE(flush.flush(&error)) << error;
  EXPECT_TRUE(flush.empty());
  EXPECT_EQ(names_in(place.parent_path()), std::vector<std::string>{"p.faction"});
}

TEST_F(BackupTest, SameBytesAreNotCopiedAgain) {
  // Two flushes, so that the second one speaks for the second call alone.
  platform::DiskFlush first, second;
  std::string error;
  fs::path place = dir_ / "p.faction";
  ASSERT_TRUE(keep(place, "one", &first, &error));
  ASSERT_TRUE(keep(place, "one", &second, &error));
  EXPECT_TRUE(second.empty());  // nothing new to flush
  EXPECT_EQ(names_in(dir_), std::vector<std::string>{"p.faction"});
}

TEST_F(BackupTest, EarlierCopiesAreNeverOverwritten) {
  platform::DiskFlush flush, again;
  std::string error;
  fs::path place = dir_ / "p.faction";
  ASSERT_TRUE(keep(place, "one", &flush, &error));
  ASSERT_TRUE(keep(place, "two", &flush, &error));
  ASSERT_TRUE(keep(place, "three", &flush, &error));
  // The bytes match a numbered copy, not the one at the place itself, so the search has to go past
  // the first name. A separate flush shows that this call wrote nothing.
  ASSERT_TRUE(keep(place, "two", &again, &error));  // already kept as .1
  EXPECT_TRUE(again.empty());
  EXPECT_EQ(slurp(place), "one");
  EXPECT_EQ(slurp(dir_ / "p.faction.1"), "two");
  EXPECT_EQ(slurp(dir_ / "p.faction.2"), "three");
  EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"p.faction", "p.faction.1", "p.faction.2"}));
}

TEST_F(BackupTest, AFolderInThePlaceIsLeftAlone) {
  platform::DiskFlush flush;
  std::string error;
  fs::create_directories(dir_ / "p.faction");
  ASSERT_TRUE(keep(dir_ / "p.faction", "one", &flush, &error));
  EXPECT_EQ(slurp(dir_ / "p.faction.1"), "one");
}

TEST_F(BackupTest, TheNameAppearsOnlyWhenTheCopyIsPlaced) {
  platform::DiskFlush flush;
  std::string error;
  PendingCopy pending;
  const fs::path place = dir_ / "p.faction";
  ASSERT_TRUE(keep_original(place, "whole original", like_, &flush, &pending, &error)) << error;
  EXPECT_FALSE(fs::exists(place));  // only a temporary name until the copy is on disk
  EXPECT_EQ(pending.place, place);
  EXPECT_EQ(slurp(pending.temp), "whole original");
  ASSERT_TRUE(flush.flush(&error)) << error;
  ASSERT_TRUE(place_copy(pending, &flush, &error)) << error;
  EXPECT_EQ(slurp(place), "whole original");
  EXPECT_EQ(names_in(dir_), std::vector<std::string>{"p.faction"});
  // An existing copy with the same bytes needs no second step.
  ASSERT_TRUE(keep_original(place, "whole original", like_, &flush, &pending, &error));
  // An empty temporary name means the bytes are already kept. place_copy then has nothing to
  // rename and still reports success.
  EXPECT_TRUE(pending.temp.empty());
  EXPECT_TRUE(place_copy(pending, &flush, &error));
}

TEST_F(BackupTest, BackupPathThatIsAFileIsAnError) {
  // The unnamed stream is closed at the end of this statement, so the text is in the file before
  // keep() runs.
  std::ofstream(dir_ / "backup") << "not a folder";
  platform::DiskFlush flush;
  std::string error;
  EXPECT_FALSE(keep(dir_ / "backup" / "p.faction", "one", &flush, &error));
  EXPECT_NE(error.find("could not make the backup folder"), std::string::npos) << error;
  EXPECT_EQ(slurp(dir_ / "backup"), "not a folder");
  EXPECT_TRUE(flush.empty());
}

}  // namespace
