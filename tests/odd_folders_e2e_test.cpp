// Game folders that hold traps for a tool that edits them: the backup folder
// under another spelling or behind links, hard links, paths over the old
// Windows limit and over the system's own.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <set>

#include "e2e_support.h"

namespace e2e {
namespace {

const char kCore[] = "data/world/factions/";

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
      {"backup is a link to the game's data", "backup", "data", "is a link into the game folder"},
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
  // A faction file that is a link to its own backup copy: left alone, since
  // the walk never takes a kept original for a faction file.
  GameFolder g;
  const std::string f = usual_faction("x", 2, 2);
  g.put("backup/data/world/factions/x.faction", f);
  g.put(std::string(kCore) + "hegemony.faction", usual_faction("hegemony", 1, 1));
  fs::create_symlink("../../../backup/data/world/factions/x.faction", g.root() / kCore / "x.faction");
  RunResult r = g.run("p_ 0 1\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(g.read("backup/data/world/factions/x.faction"), f);
  EXPECT_NE(r.out.find("Excluded: " + shown(g, std::string(kCore) + "x.faction") +
                                " (the backups of a run of this tool, in a backup folder)"),
            std::string::npos)
      << r.out;
}

TEST(OddFolders, ALockThatCannotBeTakenStopsTheRun) {
  if (windows_program()) GTEST_SKIP() << "Wine shows Unix links as what they lead to";
  const fs::path elsewhere = fs::temp_directory_path() / ("fp-lock-target-" + std::to_string(getpid()));
  for (int trap = 0; trap < 2; ++trap) {
    GameFolder g;
    g.copy_sample_game();
    fs::create_directories(g.root() / "backup");
    if (trap == 0) {
      fs::create_directories(g.root() / "backup/.lock");  // a folder where the lock belongs
    } else {
      fs::create_symlink(elsewhere, g.root() / "backup/.lock");  // a link to make a file elsewhere
    }
    const auto before = snapshot(g.root());
    RunResult r = g.run("p_ 0 1\n");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("could not be taken"), std::string::npos) << r.out;
    EXPECT_EQ(snapshot(g.root()), before);
    EXPECT_FALSE(fs::exists(fs::symlink_status(elsewhere)));
  }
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
  EXPECT_NE(r.out.find("Done: 2 edited"), std::string::npos) << r.out;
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
  EXPECT_NE(r.out.find("(File name too long, system error 36); no faction file in it was searched."),
            std::string::npos)
      << r.out.substr(0, 3000);
  EXPECT_NE(r.out.find("1 place could not be read"), std::string::npos);
}

TEST(OddFolders, NamesThatDifferOnlyInLetterCaseEachKeepTheirOriginal) {
  GameFolder g;
  const std::string a = usual_faction("upper", 1, 1), b = usual_faction("lower", 2, 1),
                    c = usual_faction("alpha_upper", 1, 2), d = crlf(usual_faction("alpha_lower", 3, 1));
  g.put(std::string(kCore) + "Hegemony.faction", a);
  g.put(std::string(kCore) + "hegemony.faction", b);
  g.put("mods/Alpha/data/world/factions/x.faction", c);
  g.put("mods/alpha/data/world/factions/x.faction", d);
  RunResult r = g.run("p_ 0 1\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Done: 4 edited"), std::string::npos) << r.out;
  std::multiset<std::string> kept;
  for (const auto& [rel, bytes] : snapshot(g.root()))
    if (rel.rfind("backup/", 0) == 0 && rel.back() != '/' && rel.find("journal-") == std::string::npos &&
        rel != "backup/.lock")
      kept.insert(bytes);
  EXPECT_EQ(kept, (std::multiset<std::string>{a, b, c, d}));
  for (const char* rel : {"data/world/factions/Hegemony.faction", "data/world/factions/hegemony.faction",
                          "mods/Alpha/data/world/factions/x.faction",
                          "mods/alpha/data/world/factions/x.faction"})
    EXPECT_NE(g.read(rel).find("p_1.png"), std::string::npos) << rel;
}

TEST(OddFolders, NamesWindowsPathsWouldRewriteAreTheirOwnFiles) {
  GameFolder g;
  const std::string f = usual_faction("x", 1, 1);
  const std::vector<std::string> files = {
      "mods/Alpha./data/world/factions/x.faction", "mods/Beta /data/world/factions/x.faction",
      "mods/Mod: Remastered?/data/world/factions/x.faction", std::string(kCore) + "y.faction ",
      std::string(kCore) + "y.faction", "mods/Alpha/data/world/factions/x.faction"};
  for (const std::string& rel : files) g.put(rel, f);
  RunResult r = g.run("p_ 0 1\n");
  const std::string out = r.out;
  // No "OK!" borrowed from another file: as many files edited as said so,
  // and each file left as it was named in a line of its own.
  int edited = 0, unchanged = 0;
  for (const std::string& rel : files) (g.read(rel) == f ? unchanged : edited)++;
  EXPECT_EQ(count(out, "\nOK!\n"), edited) << r.out;
  EXPECT_EQ(count(out, "\nError: ") + count(out, "\nCould not read "), unchanged) << r.out;
  if (!windows_program()) {
    EXPECT_EQ(edited, 6) << r.out;
  }
}

TEST(OddFolders, AGbkBanListIsReadAsGbk) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* read_as;
  } cases[] = {
      // 学院, saved in GBK by Notepad; its bytes happen to be valid UTF-8 too.
      {"GBK", gbk("\xE5\xAD\xA6\xE9\x99\xA2") + "\r\n", "GBK"},
      // PowerShell 5's > writes UTF-16 with a byte order mark.
      {"UTF-16", std::string("\xFF\xFE\x66\x5B\x62\x96\r\0\n\0", 10), "UTF-16 LE"},
  };
  for (const Case& c : cases) {
    GameFolder g;
    const std::string academy = std::string(kCore) + "\xE5\xAD\xA6\xE9\x99\xA2.faction";  // 学院.faction
    g.put(academy, usual_faction("academy", 1, 1));
    g.put(std::string(kCore) + "hegemony.faction", usual_faction("hegemony", 1, 1));
    g.put("ban.txt", c.bytes);
    // A system whose own text is GBK: Windows in Chinese, natively a GBK locale.
    RunResult r = g.run_with("--lang en", "p_ 0 1\n",
                             windows_program() ? chinese_locale() : "LC_ALL=zh_CN.GBK");
    EXPECT_EQ(r.status, 0) << c.what << "\n" << r.out;
    EXPECT_EQ(g.read(academy), usual_faction("academy", 1, 1)) << c.what;
    EXPECT_NE(g.read(std::string(kCore) + "hegemony.faction").find(series("p_", 0, 1)),
              std::string::npos)
        << c.what;
    EXPECT_NE(r.out.find(std::string("ban.txt was read as ") + c.read_as + "."),
              std::string::npos)
        << c.what << "\n" << r.out;
  }
}

// The locale stands for the system's code page natively, installed or not.
TEST(OddFolders, BanListsAreReadByTheLocalesCodePage) {
  if (windows_program()) GTEST_SKIP() << "Wine takes its code page from installed locales only";
  const std::string academy = "\xE5\xAD\xA6\xE9\x99\xA2";  // 学院
  const std::string traditional = "\xE5\xAD\xB8\xE9\x99\xA2";  // 學院
  struct Case {
    const char* locale;
    std::string banned;  // the name, in UTF-8
    std::string bytes;   // ban.txt
    const char* read_as;
  } cases[] = {
      {"LC_ALL=fr_FR.UTF-8", "L\xC3\xA9gion", "L\xC3\xA9gion\r\n", "UTF-8"},
      {"LC_ALL=C.UTF-8", "rep\xC3\xBA" "blica", "rep\xC3\xBA" "blica\n", "UTF-8"},
      {"LC_ALL=de_DE.UTF-8", "s\xC3\xB6ldner", "s\xC3\xB6ldner\n", "UTF-8"},
      {"LC_ALL=ru_RU.UTF-8", "\xD0\xB1\xD0\xB0\xD0\xB7\xD0\xB0", "\xD0\xB1\xD0\xB0\xD0\xB7\xD0\xB0\n",
       "UTF-8"},
      {"LC_ALL=ru_RU.UTF-8", "\xD0\xB1\xD0\xB0\xD0\xB7\xD0\xB0", "\xE1\xE0\xE7\xE0\n", "code page 1251"},
      {"LC_ALL=zh_TW.Big5", traditional, "\xBE\xC7\xB0\x7C\r\n", "Big5"},
      {"LANG=zh_TW.UTF-8", traditional, "\xBE\xC7\xB0\x7C\r\n", "Big5"},
      {"LC_ALL=zh_CN.GBK", academy, gbk(academy) + "\r\n", "GBK"},
      // A UTF-8 system writes UTF-8: valid UTF-8 is not taken for GBK there.
      {"LC_ALL=zh_CN.UTF-8", "L\xC3\xA9gion", "L\xC3\xA9gion\n", "UTF-8"},
      {"LC_ALL=zh_CN.UTF-8", "\xD0\xB1\xD0\xB0\xD0\xB7\xD0\xB0", "\xD0\xB1\xD0\xB0\xD0\xB7\xD0\xB0\n",
       "UTF-8"},
      // Bytes that are no UTF-8 are still GBK there.
      {"LC_ALL=zh_CN.UTF-8", "\xE6\xB5\xB7\xE7\x9B\x97", gbk("\xE6\xB5\xB7\xE7\x9B\x97"), "GBK"},
      // A Chinese player on a Western system: GBK of common hanzi alone.
      {"LC_ALL=en_US.UTF-8", "\xE6\xB5\xB7\xE7\x9B\x97", gbk("\xE6\xB5\xB7\xE7\x9B\x97"), "GBK"},
  };
  for (const Case& c : cases) {
    GameFolder g;
    const std::string banned = std::string(kCore) + c.banned + ".faction";
    g.put(banned, usual_faction("banned", 1, 1));
    g.put(std::string(kCore) + "hegemony.faction", usual_faction("hegemony", 1, 1));
    g.put("ban.txt", c.bytes);
    RunResult r = g.run_with("--lang en", "p_ 0 1\n", c.locale);
    EXPECT_EQ(r.status, 0) << c.locale << "\n" << r.out;
    EXPECT_EQ(g.read(banned), usual_faction("banned", 1, 1)) << c.locale << " " << c.read_as;
    EXPECT_NE(g.read(std::string(kCore) + "hegemony.faction").find(series("p_", 0, 1)),
              std::string::npos);
    EXPECT_NE(r.out.find(std::string("ban.txt was read as ") + c.read_as + "."),
              std::string::npos)
        << c.locale << "\n" << r.out;
  }
}

// The same ban lines the in-process dialogue reads under each locale, here
// read by the real program with the locale set: which faction files it
// leaves alone.
TEST(OddFolders, BanLinesReadTwoWaysAreReadAsWrittenUnderEachLocale) {
  for (const char* name : {"C.UTF-8", "zh_CN.UTF-8", "en_US.UTF-8"}) {
    locale_t installed = newlocale(LC_ALL_MASK, name, static_cast<locale_t>(0));
    if (!installed)
      SKIP_FOR_MISSING(std::string("the ") + name + " locale (localedef -i " +
                       std::string(name).substr(0, 5) + " -f UTF-8 " + name + ")");
    freelocale(installed);
  }
  const std::string academy = "\xE5\xAD\xA6\xE9\x99\xA2";  // 学院
  const std::string court = "\xE9\x99\xA2";                // 院
  const std::string legion = "l\xC3\xA9gion";
  const std::string base = "\xD0\xB1\xD0\xB0\xD0\xB7\xD0\xB0";
  const std::string hellas = "\xCE\xB5\xCE\xBB\xCE\xBB\xCE\xAC\xCF\x82";
  struct Line {
    std::string bytes;   // ban.txt
    std::string banned;  // the name it bans, in UTF-8
    const char* read_as;
  } lines[] = {
      {gbk(academy) + "\r\n", academy, "GBK"},
      {gbk(court) + "\r\n", "\xE4\xB9\xA6" + court, "GBK"},  // 书院
      {legion + "\n", legion, "UTF-8"},
      {base + "\n", base, "UTF-8"},
      {hellas + "\n", hellas, "UTF-8"},
  };
  for (const char* locale :
       {"LC_ALL=C.UTF-8", "LC_ALL=zh_CN.UTF-8", "LANG=zh_CN.UTF-8", "LC_ALL=en_US.UTF-8"})
    for (const Line& line : lines) {
      const std::string what = std::string(locale) + " " + line.banned;
      GameFolder g;
      const std::string banned = std::string(kCore) + line.banned + ".faction";
      const std::string banned_in_mod = "mods/m/" + banned;
      g.put(banned, usual_faction("banned", 1, 1));
      g.put(banned_in_mod, crlf(usual_faction("banned", 1, 2)));
      g.put(std::string(kCore) + "hegemony.faction", crlf(usual_faction("hegemony", 1, 1)));
      g.put("mods/m/" + std::string(kCore) + "hegemony.faction", usual_faction("hegemony", 2, 1));
      g.put("ban.txt", line.bytes);
      RunResult r = g.run_with("--lang en", "p_ 0 1\n", locale);
      const std::string out = r.out;
      EXPECT_EQ(r.status, 0) << what << "\n" << r.out;
      EXPECT_EQ(g.read(banned), usual_faction("banned", 1, 1)) << what << "\n" << r.out;
      EXPECT_EQ(g.read(banned_in_mod), crlf(usual_faction("banned", 1, 2))) << what;
      EXPECT_NE(g.read(std::string(kCore) + "hegemony.faction").find(crlf(series("p_", 0, 1))),
                std::string::npos)
          << what;
      EXPECT_NE(g.read("mods/m/" + std::string(kCore) + "hegemony.faction").find(series("p_", 0, 1)),
                std::string::npos)
          << what;
      EXPECT_NE(out.find(std::string("ban.txt was read as ") + line.read_as), std::string::npos)
          << what << "\n" << r.out;
      EXPECT_EQ(count(out, "Excluded: "), 2) << what << "\n" << r.out;
      EXPECT_EQ(out.find("matched no faction file"), std::string::npos) << what << "\n" << r.out;
    }
}

TEST(OddFolders, NamesTheConsoleCannotShowAreNamedExactly) {
  if (!windows_program()) GTEST_SKIP() << "a POSIX console is given the names' own bytes";
  NEED_CHINESE_LOCALE();
  GameFolder g;
  // ü and é are in GBK; ï, ø and the emoji are not.
  const std::string mod = "\xC3\xBCn\xC3\xAF" "c\xC3\xB8" "d\xC3\xA9\xF0\x9F\x98\x80";
  g.put("mods/" + mod + "/data/world/factions/x.faction", usual_faction("x", 1, 1));
  RunResult r = g.run("p_ 0 1\n", locale);
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string shown_mod =
      gbk("\xC3\xBCn") + "\\u{EF}c\\u{F8}" + gbk("d\xC3\xA9") + "\\u{1F600}";
  EXPECT_NE(r.out.find("\\mods\\" + shown_mod + "\\data\\world\\factions\\x.faction\nOK!"),
            std::string::npos)
      << r.out;
}

// A GBK console (a POSIX locale that is no UTF-8) gets the Chinese lines in
// GBK whatever a name holds: a character GBK lacks as the Windows program
// shows it, a name's own bytes that are no UTF-8 as they stand.
TEST(OddFolders, AGbkConsoleGetsEveryChineseHalfInGbk) {
  if (windows_program()) GTEST_SKIP() << "the Windows program's consoles are tested above";
  GameFolder g;
  const std::string korean = "\xED\x95\x9C\xEA\xB5\xAD";  // 한국, which GBK lacks
  const std::string pirates = gbk("\xE6\xB5\xB7\xE7\x9B\x97");  // 海盗, named in GBK
  g.put("mods/" + korean + "/data/world/factions/x.faction", usual_faction("x", 1, 1));
  g.put("mods/" + pirates + "/data/world/factions/x.faction", usual_faction("x", 1, 1));
  ASSERT_EQ(g.run("p_ 0 1\n", "LC_ALL=C").status, 0);
  RunResult r = g.run_with("--lang zh", "undo\n", "LC_ALL=C");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string put_back = "\n" + gbk("\xE5\xB7\xB2\xE6\x81\xA2\xE5\xA4\x8D\xEF\xBC\x9A");  // 已恢复：
  EXPECT_NE(r.out.find(put_back + shown(g, "mods/\\u{D55C}\\u{AD6D}/data/world/factions/x.faction") + "\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(put_back + shown(g, "mods/" + pirates + "/data/world/factions/x.faction") + "\n"),
            std::string::npos)
      << r.out;
}

// Whether the other program shares deleting or not, the file is in use.
TEST(OddFolders, AFileHeldOpenByAnotherProgramIsSaidToBeInUse) {
  if (!windows_program()) GTEST_SKIP() << "POSIX lets a file held open be replaced";
  const std::string hold = windows_helper("fp-hold-open.exe");
  if (hold.empty())
    SKIP_FOR_MISSING("fp-hold-open.exe beside the Windows program (FP_TEST_HELPERS=ON)");
  for (const char* sharing : {"", " delete"}) {
    GameFolder g;
    g.copy_sample_game();
    const std::string held = std::string(kCore) + "pirates.faction";
    const fs::path signal = g.root().parent_path() / "held.txt";
    const std::string command = hold + " " + shell_quote(shown(g, held)) + " 8" + sharing + " > " +
                                shell_quote(signal.string()) + " &";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (int i = 0; i < 200 && GameFolder::read_file(signal).find("held") == std::string::npos; ++i)
      usleep(50000);
    ASSERT_NE(GameFolder::read_file(signal).find("held"), std::string::npos) << sharing;
    RunResult r = g.run("p_ 0 1\n");
    EXPECT_EQ(r.status, 1) << sharing << r.out;
    EXPECT_EQ(verdict_after(r.out, shown(g, held)),
              "Error: the file is in use by another program, system error 32; the file was left "
              "unchanged.")
        << sharing;
    EXPECT_EQ(g.read(held), snapshot(FP_SAMPLE_GAME).at(held)) << sharing;
  }
}

// An error the system has words for is said in them, in the language chosen,
// with its number: ban.txt held by a program that shares nothing.
TEST(OddFolders, ASystemErrorIsSaidInTheSystemsWordsWithItsNumber) {
  if (!windows_program()) GTEST_SKIP() << "POSIX has no sharing modes";
  NEED_CHINESE_LOCALE();
  const std::string hold = windows_helper("fp-hold-open.exe");
  if (hold.empty())
    SKIP_FOR_MISSING("fp-hold-open.exe beside the Windows program (FP_TEST_HELPERS=ON)");
  GameFolder g;
  g.copy_sample_game();
  g.put("ban.txt", "hegemony\r\n");
  const fs::path signal = g.root().parent_path() / "held.txt";
  const std::string command = hold + " " + shell_quote(shown(g, "ban.txt")) + " 8 none > " +
                              shell_quote(signal.string()) + " &";
  ASSERT_EQ(std::system(command.c_str()), 0);
  for (int i = 0; i < 200 && GameFolder::read_file(signal).find("held") == std::string::npos; ++i)
    usleep(50000);
  ASSERT_NE(GameFolder::read_file(signal).find("held"), std::string::npos);
  const auto before = snapshot(g.root() / "data");

  const RunResult en = g.run("p_ 0 1\n", "LC_ALL=C.UTF-8");
  EXPECT_EQ(en.status, 2) << en.out;
  const std::size_t at = en.out.find("ban.txt could not be read (");
  ASSERT_NE(at, std::string::npos) << en.out;
  const std::string why_en = en.out.substr(at, en.out.find('\n', at) - at);
  EXPECT_NE(why_en.find(", system error 32); fix or remove it."), std::string::npos) << why_en;

  const RunResult zh = g.run_with("--lang zh", "p_ 0 1\n", locale);
  EXPECT_EQ(zh.status, 2) << zh.out;
  const std::string head = console_bytes("无法读取 ban.txt（");
  const std::string tail = console_bytes("，系统错误 32），请修正或删除它。");
  const std::size_t from = zh.out.find(head);
  ASSERT_NE(from, std::string::npos) << zh.out;
  const std::size_t to = zh.out.find(tail, from);
  ASSERT_NE(to, std::string::npos) << zh.out;
  // The system's own words, not the tool's for the kind.
  const std::string words = zh.out.substr(from + head.size(), to - from - head.size());
  EXPECT_FALSE(words.empty()) << zh.out;
  EXPECT_NE(words, console_bytes("正被另一个程序使用")) << zh.out;
  EXPECT_EQ(snapshot(g.root() / "data"), before);
}

}  // namespace
}  // namespace e2e
