// The in-memory disk's power cut: what a flush makes durable and what a cut
// may take, checked on the disk alone before the commit relies on it.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "fake_disk.h"

namespace {

using Lost = fake::FakeDisk::Lost;
using Tree = std::map<std::string, std::string>;

FileInfo plain_file() {
  FileInfo like;
  like.mode = 0644;
  return like;
}

// ASSERT_TRUE returns from the function it stands in, so a failed call ends only this helper: the
// case goes on with its remaining calls, its test already marked as failed.
void write(fake::FakeDisk& d, const std::string& path, const std::string& bytes) {
  DiskError error;
  ASSERT_TRUE(d.write_new_file(path, bytes, plain_file(), &error)) << path << ": " << error.text;
}

void flush(fake::FakeDisk& d, const std::vector<Path>& files) {
  DiskError error;
  ASSERT_TRUE(d.flush(files, &error)) << error.text;
}

void rename(fake::FakeDisk& d, const std::string& from, const std::string& to) {
  DiskError error;
  ASSERT_TRUE(d.rename_new(from, to, &error)) << error.text;
}

// In a Tree, paths have no leading slash, a folder's key ends in "/" and maps to empty text, and a
// file's key maps to its bytes. So {"d/x", ""} is a file that is there but empty, not one that is
// missing.
struct Case {
  const char* what;
  std::function<void(fake::FakeDisk&)> calls;
  Tree after;  // the whole disk after a cut that loses all it may
};

TEST(PowerCut, LosesWhatNoFlushMadeDurableAndNothingElse) {
  DiskError e;
  const Case cases[] = {
      {"a file written and not flushed is gone",
       [](fake::FakeDisk& d) { write(d, "/d/new", "text"); },
       {{"d/", ""}, {"d/old", "old"}}},
      {"a flushed file stays whole",
       [](fake::FakeDisk& d) {
         write(d, "/d/new", "text");
         flush(d, {"/d/new"});
       },
       {{"d/", ""}, {"d/new", "text"}, {"d/old", "old"}}},
      {"a rename not flushed is undone, its bytes kept",
       [](fake::FakeDisk& d) {
         write(d, "/d/new", "text");
         flush(d, {"/d/new"});
         // Comes after the flush, so the cut takes back the name alone: the file is again /d/new,
         // with the bytes flushed under that name.
         rename(d, "/d/new", "/d/named");
       },
       {{"d/", ""}, {"d/new", "text"}, {"d/old", "old"}}},
      {"a rename over a file not flushed leaves the old file",
       [&e](fake::FakeDisk& d) {
         write(d, "/d/new", "text");
         flush(d, {"/d/new"});
         ASSERT_TRUE(d.replace_file("/d/new", "/d/old", &e));
       },
       {{"d/", ""}, {"d/new", "text"}, {"d/old", "old"}}},
      {"a removal not flushed is undone",
       [&e](fake::FakeDisk& d) { ASSERT_TRUE(d.remove_file("/d/old", &e)); },
       {{"d/", ""}, {"d/old", "old"}}},
      {"a flush makes the earlier names in its folder durable, not their bytes",
       [](fake::FakeDisk& d) {
         write(d, "/d/x", "x");
         write(d, "/d/y", "y");
         // Only y is listed, yet x keeps its name because it was written earlier in the same
         // folder. Its bytes were not flushed, so it comes back empty.
         flush(d, {"/d/y"});
       },
       {{"d/", ""}, {"d/old", "old"}, {"d/x", ""}, {"d/y", "y"}}},
      {"nor the later ones",
       [](fake::FakeDisk& d) {
         write(d, "/d/y", "y");
         flush(d, {"/d/y"});
         write(d, "/d/z", "z");
       },
       {{"d/", ""}, {"d/old", "old"}, {"d/y", "y"}}},
      {"nor another folder's",
       [](fake::FakeDisk& d) {
         write(d, "/d/x", "x");
         write(d, "/e/y", "y");
         flush(d, {"/e/y"});
       },
       {{"d/", ""}, {"d/old", "old"}, {"e/", ""}, {"e/y", "y"}}},
      {"new folders stay with the flushed file they hold",
       [&e](fake::FakeDisk& d) {
         ASSERT_TRUE(d.make_folders("/b/c/f", &e));
         // No flushed file lies under /b/other, so the cut takes it, while /b, /b/c and /b/c/f
         // stay because they lead to x.
         ASSERT_TRUE(d.make_folders("/b/other", &e));
         write(d, "/b/c/f/x", "x");
         flush(d, {"/b/c/f/x"});
       },
       {{"b/", ""}, {"b/c/", ""}, {"b/c/f/", ""}, {"b/c/f/x", "x"}, {"d/", ""}, {"d/old", "old"}}},
  };
  for (const Case& c : cases) {
    fake::FakeDisk d;
    // What is set up here counts as durable from the start: /d/old and /e outlast even a cut that
    // loses everything.
    d.put_file("/d/old", "old");
    d.put_folder("/e");
    c.calls(d);
    const Tree live = d.tree();
    d.cut_power(Lost::everything);
    Tree expected = c.after;
    if (!expected.count("e/")) expected["e/"] = "";
    EXPECT_EQ(d.tree(), expected) << c.what;
    EXPECT_EQ(d.not_durable(), 0u) << c.what;
    // Nothing lost: the disk as the calls left it.
    fake::FakeDisk again;
    again.put_file("/d/old", "old");
    again.put_folder("/e");
    // The first disk has already lost its changes, so the same calls run again on a fresh one with
    // the same start, to compare with the tree taken before the cut.
    c.calls(again);
    again.cut_power(Lost::nothing);
    EXPECT_EQ(again.tree(), live) << c.what;
  }
}

void flush_bytes(fake::FakeDisk& d, const std::vector<Path>& files) {
  DiskError error;
  ASSERT_TRUE(d.flush_bytes(files, &error)) << error.text;
}

void flush_names(fake::FakeDisk& d, const std::vector<Path>& files) {
  DiskError error;
  ASSERT_TRUE(d.flush_names(files, &error)) << error.text;
}

// A file's bytes and its name are flushed apart, and a cut keeps only what
// each flush made durable: the bytes before the name, or the file is lost.
TEST(PowerCut, BytesAndNamesAreDurableEachByItsOwnFlush) {
  const Case cases[] = {
      {"the bytes flushed, not the name: the file is gone",
       [](fake::FakeDisk& d) {
         write(d, "/d/new", "text");
         flush_bytes(d, {"/d/new"});
       },
       {{"d/", ""}, {"d/old", "old"}}},
      {"the name flushed, not the bytes: the file is there, emptied",
       [](fake::FakeDisk& d) {
         write(d, "/d/new", "text");
         flush_names(d, {"/d/new"});
       },
       {{"d/", ""}, {"d/new", ""}, {"d/old", "old"}}},
      {"the bytes, then the new name: whole under its name",
       [](fake::FakeDisk& d) {
         write(d, "/d/new", "text");
         flush_bytes(d, {"/d/new"});
         // The bytes belong to the file and not to its name: flushed as /d/new, they are still
         // durable after the rename, so only the new name is left to flush.
         rename(d, "/d/new", "/d/named");
         flush_names(d, {"/d/named"});
       },
       {{"d/", ""}, {"d/named", "text"}, {"d/old", "old"}}},
      {"the name before the bytes: named, and emptied",
       [](fake::FakeDisk& d) {
         write(d, "/d/new", "text");
         rename(d, "/d/new", "/d/named");
         flush_names(d, {"/d/named"});
       },
       {{"d/", ""}, {"d/named", ""}, {"d/old", "old"}}},
      {"a folder's names flushed, not another's",
       [](fake::FakeDisk& d) {
         write(d, "/d/x", "x");
         write(d, "/e/y", "y");
         // Both files have durable bytes here, so the names alone decide: x is gone because no
         // flush took the names in /d.
         flush_bytes(d, {"/d/x", "/e/y"});
         flush_names(d, {"/e/y"});
       },
       {{"d/", ""}, {"d/old", "old"}, {"e/", ""}, {"e/y", "y"}}},
  };
  for (const Case& c : cases) {
    fake::FakeDisk d;
    d.put_file("/d/old", "old");
    d.put_folder("/e");
    c.calls(d);
    d.cut_power(Lost::everything);
    Tree expected = c.after;
    if (!expected.count("e/")) expected["e/"] = "";
    EXPECT_EQ(d.tree(), expected) << c.what;
  }
}

// Drawn cuts keep the order of one folder's changes and a rename whole, and
// differ from seed to seed.
TEST(PowerCut, DrawnCutsKeepEachFolderInOrderAndRenamesWhole) {
  std::set<std::string> named, first_part, bytes;
  for (std::uint64_t seed = 1; seed <= 64; ++seed) {
    fake::FakeDisk d;
    d.put_folder("/d");
    d.put_folder("/e");
    write(d, "/d/a", "moved");
    // Leaves only the two renames open to the cut. It may keep none, the first or both, so the
    // file ends at /d/a, /d/b or /d/c, whole each time.
    flush(d, {"/d/a"});
    rename(d, "/d/a", "/d/b");
    rename(d, "/d/b", "/d/c");
    for (const char* f : {"/e/1", "/e/2", "/e/3"}) write(d, f, "abcd");
    d.cut_power(Lost::some, seed);
    const Tree t = d.tree();
    std::string where;
    for (const char* f : {"d/a", "d/b", "d/c"})
      if (t.count(f)) {
        where += f;
        EXPECT_EQ(t.at(f), "moved") << seed;
      }
    // Each name is three characters long, so 3 means that exactly one was found; 0 would be a lost
    // file and 6 a rename half done.
    EXPECT_EQ(where.size(), 3u) << seed << ": one name, never none or two: " << where;
    named.insert(where);
    std::string prefix;
    for (const char* f : {"e/1", "e/2", "e/3"})
      if (t.count(f)) {
        prefix += f;
        bytes.insert(t.at(f));
      }
    // The files were written in the order 1, 2, 3, so a cut may drop them only from the end:
    // "e/1e/3" would mean that a later change was kept without an earlier one.
    EXPECT_TRUE(prefix.empty() || prefix == "e/1" || prefix == "e/1e/2" || prefix == "e/1e/2e/3")
        << seed << ": " << prefix;
    first_part.insert(prefix);
  }
  // Over the 64 seeds each allowed outcome must turn up at least once: three names, four prefixes
  // counting the empty one, and bytes missing, cut to half or whole. A cut that made the same
  // choice for each seed could pass the checks in the loop but fails here.
  EXPECT_EQ(named.size(), 3u);
  EXPECT_EQ(first_part.size(), 4u);
  EXPECT_EQ(bytes, (std::set<std::string>{"", "ab", "abcd"}));
}

}  // namespace
