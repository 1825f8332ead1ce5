// The system's disk says what kind of failure each call met, in the system's
// own words, so that a caller tells a taken name from a held lock.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>

#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

class RealDiskTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("fp-real-disk-" + std::to_string(getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "folder");
    std::ofstream(root_ / "a.txt") << "a";
    std::ofstream(root_ / "b.txt") << "b";
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
  RealDisk disk_;
};

TEST_F(RealDiskTest, EachFailureSaysItsKind) {
  DiskError error;
  std::string bytes;
  EXPECT_FALSE(disk_.read_file(root_ / "missing.txt", &bytes, nullptr, &error));
  EXPECT_EQ(error.kind, DiskError::not_found);
  EXPECT_EQ(error.text, "No such file or directory");
  EXPECT_NE(error.code, 0);

  EXPECT_FALSE(disk_.read_file(root_ / "folder", &bytes, nullptr, &error));
  EXPECT_EQ(error.kind, DiskError::is_a_folder);

  EXPECT_FALSE(disk_.rename_new(root_ / "a.txt", root_ / "b.txt", &error));
  EXPECT_EQ(error.kind, DiskError::name_taken);
  EXPECT_EQ(error.text, "File exists");

  EXPECT_FALSE(disk_.make_folders(root_ / "a.txt", &error));
  EXPECT_EQ(error.kind, DiskError::not_a_folder);

  std::vector<FolderEntry> entries;
  EXPECT_FALSE(disk_.list_folder(root_ / "a.txt", &entries, &error));
  EXPECT_EQ(error.kind, DiskError::not_a_folder);

  // A FIFO is read without waiting for a writer, and a device is not read.
  ASSERT_EQ(mkfifo((root_ / "fifo").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", root_ / "zero");
  for (const char* name : {"fifo", "zero"}) {
    EXPECT_FALSE(disk_.read_file(root_ / name, &bytes, nullptr, &error)) << name;
    EXPECT_EQ(error.kind, DiskError::not_a_file) << name;
    EXPECT_EQ(error.text, "it is not a regular file") << name;
  }

  // Where the error is not needed, none is asked for.
  EXPECT_FALSE(disk_.remove_file(root_ / "missing.txt", nullptr));
}

TEST_F(RealDiskTest, ALockHeldByAnotherIsSaidToBeHeld) {
  DiskError error;
  ASSERT_TRUE(disk_.lock(root_ / ".lock", &error)) << error.text;
  RealDisk other;
  EXPECT_FALSE(other.lock(root_ / ".lock", &error));
  EXPECT_EQ(error.kind, DiskError::held_elsewhere);
  disk_.unlock();
  EXPECT_TRUE(other.lock(root_ / ".lock", &error)) << error.text;
}

// The final path is the file's own through every link on the way, relative
// links and ".." included; a link to nothing, or a file taken for a folder,
// is an error of its kind.
TEST_F(RealDiskTest, TheFinalPathIsWhereEveryLinkLeads) {
  const fs::path real_root = fs::canonical(root_);
  fs::create_directories(root_ / "mods" / "m" / "data");
  std::ofstream(root_ / "mods" / "m" / "data" / "x.faction") << "x";
  fs::create_directory_symlink(root_ / "mods" / "m", root_ / "linked");
  fs::create_directory_symlink("../mods/m/data", root_ / "folder" / "relative");
  fs::create_symlink("x.faction", root_ / "mods" / "m" / "data" / "y.faction");
  fs::create_symlink(root_ / "missing.txt", root_ / "nowhere");
  std::ofstream(root_ / "mods" / "a.txt") << "a";
  const struct {
    fs::path path, real;
  } found[] = {
      {root_ / "a.txt", real_root / "a.txt"},
      {root_ / "folder", real_root / "folder"},
      {root_ / "linked" / "data" / "x.faction", real_root / "mods/m/data/x.faction"},
      {root_ / "folder" / "relative" / "y.faction", real_root / "mods/m/data/x.faction"},
      // ".." after a link leaves the folder the link leads to, as the system does.
      {root_ / "linked" / ".." / "a.txt", real_root / "mods/a.txt"},
  };
  for (const auto& c : found) {
    fs::path real;
    DiskError error;
    EXPECT_TRUE(disk_.final_path(c.path, &real, &error)) << c.path << ": " << error.text;
    EXPECT_EQ(real, c.real) << c.path;
  }
  const struct {
    fs::path path;
    DiskError::Kind kind;
  } refused[] = {
      {root_ / "nowhere", DiskError::not_found},
      {root_ / "missing" / "x.faction", DiskError::not_found},
      {root_ / "a.txt" / "x.faction", DiskError::not_a_folder},
  };
  for (const auto& c : refused) {
    fs::path real;
    DiskError error;
    EXPECT_FALSE(disk_.final_path(c.path, &real, &error)) << c.path;
    EXPECT_EQ(error.kind, c.kind) << c.path << ": " << error.text;
  }
}

// A look into a folder tells what stat() and list_folder() tell, and never
// lists the folder to pass over.
TEST_F(RealDiskTest, ALookIntoAFolderIsItsStatAndItsListing) {
  std::ofstream(root_ / "folder" / "x.faction") << "x";
  FileInfo info;
  ASSERT_TRUE(disk_.stat(root_ / "folder", &info, nullptr));
  FolderLook look = disk_.look_into(root_ / "folder", std::nullopt);
  EXPECT_TRUE(look.found && look.listed) << look.why.text;
  EXPECT_EQ(look.info.id, info.id);
  EXPECT_TRUE(look.info.is_folder);
  ASSERT_EQ(look.entries.size(), 1u);
  EXPECT_EQ(look.entries[0].name, "x.faction");
  EXPECT_TRUE(look.entries[0].is_file);

  look = disk_.look_into(root_ / "folder", info.id);
  EXPECT_TRUE(look.found);
  EXPECT_FALSE(look.listed);
  EXPECT_TRUE(look.entries.empty());

  look = disk_.look_into(root_ / "missing", std::nullopt);
  EXPECT_FALSE(look.found);
  EXPECT_EQ(look.why.kind, DiskError::not_found);

  look = disk_.look_into(root_ / "a.txt", std::nullopt);
  EXPECT_TRUE(look.found);
  EXPECT_FALSE(look.listed);
  EXPECT_EQ(look.why.kind, DiskError::not_a_folder);
}

// A big folder takes more than one read of the system's listing: every
// entry comes, each once, with its kind, and no "." or "..".
TEST_F(RealDiskTest, ALookIntoABigFolderGetsEveryEntryOnce) {
  const fs::path big = root_ / "big";
  fs::create_directories(big / "sub.d");
  std::set<std::string> made{"sub.d", "to_a.faction"};
  for (int i = 0; i < 3000; ++i) {
    const std::string name = "portrait_with_a_long_name_" + std::to_string(i) + ".png";
    std::ofstream(big / name) << "p";
    made.insert(name);
  }
  fs::create_symlink(root_ / "a.txt", big / "to_a.faction");
  const FolderLook look = disk_.look_into(big, std::nullopt);
  ASSERT_TRUE(look.found && look.listed) << look.why.text;
  std::set<std::string> seen;
  for (const FolderEntry& e : look.entries) {
    EXPECT_TRUE(seen.insert(e.name).second) << e.name;
    if (e.name == "sub.d") {
      EXPECT_TRUE(e.is_folder && !e.is_file && !e.is_link);
    } else if (e.name == "to_a.faction") {
      EXPECT_TRUE(e.is_file && e.is_link && !e.is_folder);
    } else {
      EXPECT_TRUE(e.is_file && !e.is_folder && !e.is_link) << e.name;
    }
  }
  EXPECT_EQ(seen, made);
}

}  // namespace
