// Game folders that hold traps for a tool that edits them: the backup folder
// under another spelling or behind links, hard links, paths over the old
// Windows limit and over the system's own.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "e2e_support.h"

namespace e2e {
namespace {

const char kCore[] = "data/world/factions/";

std::string verdict_after(const std::string& out, const std::string& path) {
  const std::string processing = "Processing:" + path + "\n";
  std::size_t p = out.find(processing);
  if (p == std::string::npos) return "<no verdict for " + path + ">";
  p += processing.size();
  return english(out.substr(p, out.find('\n', p) - p));
}

TEST(OddFolders, TheBackupFolderUnderAnotherSpellingIsNeverEdited) {
  if (!windows_program()) GTEST_SKIP() << "names that differ in letter case are one name on Windows";
  GameFolder g;
  // The player's own copy, from before a mod update, in "Backup".
  const std::string own_copy = usual_faction("hegemony", 1, 0);
  const std::string original = usual_faction("hegemony", 3, 2);
  g.put("Backup/data/world/factions/hegemony.faction", own_copy);
  g.put(std::string(kCore) + "hegemony.faction", original);
  RunResult r = g.run("p_ 0 1\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(g.read("Backup/data/world/factions/hegemony.faction"), own_copy);
  EXPECT_EQ(g.read("Backup/data/world/factions/.hegemony.faction.1"), original);
  EXPECT_EQ(count(r.out, "Humankind faction file found:"), 1) << r.out;
  EXPECT_NE(g.read(std::string(kCore) + "hegemony.faction").find(series("p_", 0, 1)),
            std::string::npos);
}

struct Trap {
  const char* what;
  const char* link;    // made below the game folder
  const char* target;  // where it leads
  const char* says;    // in the verdict of every file that would change
};

TEST(OddFolders, ABackupPlaceThatIsTheFileItselfIsRefused) {
  if (windows_program()) GTEST_SKIP() << "Wine shows Unix links as what they lead to";
  const Trap traps[] = {
      {"backup is a link to the game folder", "backup", ".", "is the game folder or holds it"},
      {"backup/data is a link to the game's data", "backup/data", "../data",
       "leads out of the backup folder"},
  };
  for (const Trap& t : traps) {
    GameFolder g;
    g.copy_sample_game();
    fs::create_directories((g.root() / t.link).parent_path());
    fs::create_directory_symlink(t.target, g.root() / t.link);
    const auto before = snapshot(g.root());
    RunResult r = g.run("p_ 0 1\n");
    EXPECT_EQ(r.status, 1) << t.what << "\n" << r.out;
    auto after = snapshot(g.root());
    for (const auto& [rel, bytes] : before)
      if (rel.rfind(kCore, 0) == 0) {
        EXPECT_EQ(after[rel], bytes) << t.what << ": " << rel;
      }
    const std::string v = verdict_after(r.out, shown(g, std::string(kCore) + "hegemony.faction"));
    EXPECT_NE(v.find(t.says), std::string::npos) << t.what << ": " << v;
  }
  // A faction file that is a link to its own backup copy.
  GameFolder g;
  const std::string f = usual_faction("x", 2, 2);
  g.put("backup/data/world/factions/x.faction", f);
  fs::create_directories(g.root() / kCore);
  fs::create_symlink("../../../backup/data/world/factions/x.faction", g.root() / kCore / "x.faction");
  RunResult r = g.run("p_ 0 1\n");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(g.read("backup/data/world/factions/x.faction"), f);
  EXPECT_NE(verdict_after(r.out, shown(g, std::string(kCore) + "x.faction"))
                .find("is a faction file of this run itself"),
            std::string::npos)
      << r.out;
}

TEST(OddFolders, TwoNamesOfOneFileAreEachEdited) {
  if (windows_program()) GTEST_SKIP() << "Wine shows a Unix hard link as two files";
  GameFolder g;
  const std::string f = usual_faction("shared", 2, 2);
  g.put(std::string(kCore) + "shared.faction", f);
  fs::create_directories(g.root() / "mods/m/data/world/factions");
  fs::create_hard_link(g.root() / kCore / "shared.faction",
                       g.root() / "mods/m/data/world/factions/shared.faction");
  RunResult r = g.run("p_ 0 1\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(english(r.out).find("Done: 2 edited"), std::string::npos) << r.out;
  EXPECT_EQ(g.read(std::string(kCore) + "shared.faction"),
            g.read("mods/m/data/world/factions/shared.faction"));
  EXPECT_NE(g.read("mods/m/data/world/factions/shared.faction").find(series("p_", 0, 1)),
            std::string::npos);
  EXPECT_EQ(g.read("backup/mods/m/data/world/factions/shared.faction"), f);
  // The same answers again change nothing.
  const auto done = snapshot(g.root());
  ASSERT_EQ(g.run("p_ 0 1\n").status, 0);
  EXPECT_EQ(snapshot(g.root()), done);
}

TEST(OddFolders, DeepModFolderOverTheOldPathLimit) {
  GameFolder g;
  std::string deep = "mods/a mod with a rather long name for its folder/data";
  while (deep.size() < 300) deep += "/a folder of the mod";
  deep += "/world/factions/";
  const std::string f = usual_faction("deep", 2, 1);
  g.put(deep + "deep.faction", f);
  RunResult r = g.run("p_ 0 1\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(g.read(deep + "deep.faction").find(series("p_", 0, 1)), std::string::npos);
  EXPECT_EQ(g.read("backup/" + deep + "deep.faction"), f);
  EXPECT_EQ(verdict_after(r.out, shown(g, deep + "deep.faction")), "OK!");
}

TEST(OddFolders, APathTooLongForTheSystemIsNamed) {
  if (windows_program()) GTEST_SKIP() << "the system's own path limit is a POSIX one here";
  GameFolder g;
  g.put(std::string(kCore) + "hegemony.faction", usual_faction("hegemony", 1, 1));
  // Made one folder at a time, each below the last, since no single call may
  // name it whole.
  const std::string name(200, 'd');
  fs::create_directories(g.root() / "mods");
  struct RemoveDeep {  // rm walks it one folder at a time; remove_all cannot
    fs::path mods;
    ~RemoveDeep() { std::system(("rm -rf '" + mods.string() + "'").c_str()); }
  } remove_deep{g.root() / "mods"};
  int dir = ::open((g.root() / "mods").c_str(), O_RDONLY | O_DIRECTORY);
  for (int i = 0; i < 24 && dir >= 0; ++i) {
    ::mkdirat(dir, name.c_str(), 0755);
    int next = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY);
    ::close(dir);
    dir = next;
  }
  ASSERT_GE(dir, 0);
  ::close(::openat(dir, "deep.faction", O_CREAT | O_WRONLY, 0644));
  ::close(dir);
  RunResult r = g.run("p_ 0 1\n");
  EXPECT_EQ(r.status, 1) << r.out.substr(0, 3000);
  EXPECT_NE(english(r.out).find("(File name too long); no faction file in it was searched."),
            std::string::npos)
      << r.out.substr(0, 3000);
  EXPECT_NE(english(r.out).find("1 place could not be read"), std::string::npos);
}

}  // namespace
}  // namespace e2e
