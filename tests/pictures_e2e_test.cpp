// The pictures the player has, used as they are: lone stems, patterns, the
// male and the female series apart, and the check before writing, on a game
// whose pictures are laid out like real portrait packs.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include <map>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "portrait_packs.h"

namespace e2e {
namespace {

const char kCore[] = "data/world/factions/hegemony.faction";
const char kMod[] = "mods/Alpha Fleet/data/world/factions/hegemony.faction";

// The core faction with LF line ends, a mod's one of the same name with CRLF,
// and the portrait packs' pictures.
void put_game(GameFolder& g) {
  g.put(kCore, usual_faction("hegemony", 2, 2));
  g.put(kMod, crlf(usual_faction("hegemony", 1, 3)));
  for (const FolderFile& f : portrait_packs()) {
    // A name with a quote cannot be made on Windows.
    if (windows_program() && f.second.find('"') != std::string::npos) continue;
    g.put(f.first + "/" + f.second, "");
  }
}

// The list after `key` as its lines stand, up to the closing bracket.
std::string list_after(const std::string& file, const std::string& key) {
  const std::size_t at = file.find("\"" + key + "\":[");
  if (at == std::string::npos) return "<no " + key + ">";
  const std::size_t from = file.find('\n', at) + 1;
  return file.substr(from, file.find("\t\t]", from) - from);
}

std::string lines_of(const std::vector<std::string>& paths, const std::string& end = "\n") {
  std::string s;
  for (const std::string& p : paths) s += "\t\t\t\"graphics/portraits/" + p + "\"," + end;
  return s;
}

// Every file but the backup folder's.
std::map<std::string, std::string> game_files(const GameFolder& g) {
  std::map<std::string, std::string> files = snapshot(g.root());
  for (auto f = files.begin(); f != files.end();)
    f = f->first.rfind("backup/", 0) == 0 ? files.erase(f) : std::next(f);
  return files;
}

const std::vector<std::string> kRpp = {"rpp_1.png",  "rpp_01.png", "rpp_02.png", "rpp_03.png",
                                       "rpp_04.png", "rpp_05.png", "rpp_06.png", "rpp_07.png",
                                       "rpp_08.png", "rpp_09.png", "rpp_10.png"};
const std::vector<std::string> kPpM = {"pp_m_01.png", "pp_m_02.png", "pp_m_03.png", "pp_m_04.png"};
const std::vector<std::string> kPpF = {"pp_f_01.png", "pp_f_02.png", "pp_f_03.png",
                                       "pp_f_04.png", "pp_f_05.png", "pp_f_06.png"};

// Windows ignores the case of names, so there ab_old.PNG is a .png too.
std::vector<std::string> ab_pictures() {
  if (windows_program()) return {"ab_akane.png", "ab_old.PNG", "ab_rei.png", "ab_yuki.png"};
  return {"ab_akane.png", "ab_rei.png", "ab_yuki.png"};
}

struct Form {
  std::string input;  // typed, or the arguments when `arguments`
  bool arguments;
  std::vector<std::string> male, female;
};

// Each form: both lists of both files, the rerun changing nothing, and undo
// giving back every byte.
TEST(Pictures, EveryFormWritesItsListsAndIsUndone) {
  const Form forms[] = {
      {"rpp_\n\n", false, kRpp, kRpp},
      {"rpp_ 01 10\n", false, {kRpp.begin() + 1, kRpp.end()}, {kRpp.begin() + 1, kRpp.end()}},
      {"pp_m_*\n\n", false, kPpM, kPpM},
      {"Male(*\n", false, {"Male(1).png", "Male(2).png", "Male(10).png"},
       {"Male(1).png", "Male(2).png", "Male(10).png"}},
      {"ab_*.png\n\n", false, ab_pictures(), ab_pictures()},
      {"qk/\n\n", false,
       {"qk/qk_f_001.png", "qk/qk_f_002.png", "qk/qk_m_001.png", "qk/qk_m_002.png", "qk/qk_m_003.png"},
       {"qk/qk_f_001.png", "qk/qk_f_002.png", "qk/qk_m_001.png", "qk/qk_m_002.png", "qk/qk_m_003.png"}},
      {"pp_m_ pp_f_\n", false, kPpM, kPpF},
      {"pp_m_\npp_f_\n", false, kPpM, kPpF},
      {"pp_m_ 01 04 pp_f_ 01 06\n", false, kPpM, kPpF},
      {"pp_m_ 01 04\npp_f_ 01 06\n", false, kPpM, kPpF},
      {"rpp_", true, kRpp, kRpp},
      {"'pp_m_*' 'pp_f_*'", true, kPpM, kPpF},
      {"pp_m_ 01-04 pp_f_ 01-06", true, kPpM, kPpF},
      {"qk/qk_m_ qk/qk_f_", true,
       {"qk/qk_m_001.png", "qk/qk_m_002.png", "qk/qk_m_003.png"},
       {"qk/qk_f_001.png", "qk/qk_f_002.png"}},
      // As a Chinese input method types them: full-width letters and digits,
      // a range in words or with a full-width tilde, the ideographic comma.
      {u8"ｐｐ＿ｍ＿ ０１到０４ ｐｐ＿ｆ＿ 01～06", true, kPpM, kPpF},
      {u8"rpp_ 01至10", true, {kRpp.begin() + 1, kRpp.end()}, {kRpp.begin() + 1, kRpp.end()}},
      {u8"pp_m_、01、04 pp_f_ 01到06\n", false, kPpM, kPpF},
      {u8"ｑｋ、ｑｋ＿ｍ＿ qk\\qk_f_\n", false,
       {"qk/qk_m_001.png", "qk/qk_m_002.png", "qk/qk_m_003.png"},
       {"qk/qk_f_001.png", "qk/qk_f_002.png"}},
  };
  for (const Form& f : forms) {
    GameFolder g;
    put_game(g);
    const auto original = game_files(g);
    const RunResult r = f.arguments ? g.run_with(f.input) : g.run(f.input);
    ASSERT_EQ(r.status, 0) << f.input << "\n" << r.out;
    const std::string core = g.read(kCore), mod = g.read(kMod);
    EXPECT_EQ(list_after(core, "standard_male"), lines_of(f.male)) << f.input;
    EXPECT_EQ(list_after(core, "standard_female"), lines_of(f.female)) << f.input;
    EXPECT_EQ(list_after(mod, "standard_male"), lines_of(f.male, "\r\n")) << f.input;
    EXPECT_EQ(list_after(mod, "standard_female"), lines_of(f.female, "\r\n")) << f.input;
    EXPECT_EQ(r.out.find("Warning"), std::string::npos) << f.input << "\n" << r.out;

    const auto edited = snapshot(g.root());
    const RunResult again = f.arguments ? g.run_with(f.input) : g.run(f.input);
    EXPECT_EQ(again.status, 0) << f.input << "\n" << again.out;
    EXPECT_EQ(snapshot(g.root()), edited) << f.input << "\n" << again.out;

    const RunResult undone = g.run_with("undo");
    EXPECT_EQ(undone.status, 0) << f.input << "\n" << undone.out;
    EXPECT_EQ(game_files(g), original) << f.input << "\n" << undone.out;
  }
}

// Typed, what lies in graphics/portraits comes after the folder line and
// before the question, largest first; the search's lines come after the
// answers. As arguments, none of it shows.
TEST(Pictures, TheOverviewComesBeforeTheQuestion) {
  GameFolder g;
  put_game(g);
  const std::string out = g.run("cp_ 0 57\n").out;
  const std::size_t folder = out.find("Folder: ");
  const std::size_t overview =
      out.find("Portrait packs, the largest first (list NAME shows a pack's groups):\n");
  const std::size_t question = out.find("Type a stem and its first and last number");
  const std::size_t search = out.find("Stage 1: Searching faction files");
  ASSERT_NE(overview, std::string::npos) << out;
  EXPECT_LT(folder, overview);
  EXPECT_LT(overview, question);
  EXPECT_LT(question, search);
  // Seven packs and their groups would not fit one screen: the packs stand
  // alone, largest first.
  EXPECT_EQ(out.substr(overview, question - overview),
            "Portrait packs, the largest first (list NAME shows a pack's groups):\n"
            "  1. the game's own (graphics/portraits)   59 pictures\n"
            "  2. mods/RPP   11 pictures\n"
            "  3. mods/Portrait Pack   10 pictures (4 male, 6 female)\n"
            "  4. mods/Anime Pack   " + std::to_string(4 + ab_pictures().size()) + " pictures\n"
            "  5. mods/QK   5 pictures (3 male, 2 female)\n"
            "  6. mods/Male   3 pictures\n"
            "  7. mods/RPP Again   3 pictures\n");

  // list shows each pack with its groups and what their answers take.
  const std::string whole = g.run("list\ncp_ 0 57\n").out;
  const std::size_t listing =
      whole.find("Portrait packs, the largest first; under each, a group's answer and its count:\n",
                 whole.find("\n> "));
  ASSERT_NE(listing, std::string::npos) << whole;
  const std::string listed = whole.substr(listing, whole.find("\n> ", listing) - listing);
  const std::size_t game = listed.find("\n  1. the game's own (graphics/portraits)   59 pictures\n"
                                       "\tcp_: 0-57, 60 (59 pictures)\n");
  const std::size_t rpp = listed.find("\n  2. mods/RPP   11 pictures\n\trpp_: 1, 01-10 (11 pictures)\n");
  const std::size_t pp = listed.find("\n  3. mods/Portrait Pack   10 pictures (4 male, 6 female)\n");
  const std::size_t ab = listed.find("\tab_*: " + std::to_string(ab_pictures().size()) +
                                     " pictures\n");
  const std::size_t again = listed.find("\trpp_: 1, 01-10 (11 pictures, 3 of them in this pack)\n");
  EXPECT_NE(game, std::string::npos) << listed;
  EXPECT_LT(game, rpp) << listed;
  EXPECT_LT(rpp, pp) << listed;
  EXPECT_LT(pp, ab) << listed;
  EXPECT_LT(ab, again) << listed;
  EXPECT_EQ(listed.find("more packs"), std::string::npos) << listed;  // seven packs
  EXPECT_NE(out.find("\tHumankind faction file found:", question), std::string::npos) << out;

  const std::string told = g.run_with("cp_ 0 57").out;
  EXPECT_EQ(told.find("Portrait packs"), std::string::npos) << told;
  EXPECT_NE(told.find("Humankind faction file found:"), std::string::npos) << told;

  GameFolder bare;
  bare.put(kCore, usual_faction("hegemony", 1, 1));
  EXPECT_NE(bare.run("p_ 0 1\n").out
                .find("Pictures below the game folder (in any graphics/portraits folder): none.\n"),
            std::string::npos);
}

struct Checked {
  std::string input;
  bool arguments;
  std::vector<std::string> says;  // in order
};

// Missing pictures are said before the first file is edited and again at the
// end, as ranges; pictures written with leading zeros are pointed out.
TEST(Pictures, TheSeriesIsCheckedBeforeWriting) {
  const Checked cases[] = {
      {"cp_ 0 100\n", false,
       {"Warning (before writing): only 59 of the 101 pictures of the series were found below the "
        "game folder (in any graphics/portraits folder); missing: 58-59, 61-100, which the faction files will name.",
        "Stage 2", "Warning: only 59 of the 101 pictures of the series"}},
      {"rpp_ 1 10", true,
       {"Warning (before writing): only 2 of the 10 pictures of the series were found",
        "missing: 2-9, which", "Hint: written with leading zeros, 10 of the 10 exist: type rpp_ 01 10", "Stage 2", "Warning: only 2 of the 10"}},
      {"qk/qk_m_ 1 3\n", false,
       {"Warning (before writing): no picture of the series exists below the game folder",
        "exist: type qk/qk_m_ 001 003", "Stage 2",
        "Warning: no picture of the series exists"}},
      {"pp_m_ 1 4 pp_f_ 01 08\n", false,
       {"Warning (before writing): no picture of the male series (pp_m_ 1 4) exists",
        "exist: type pp_m_ 01 04",
        "Warning (before writing): only 6 of the 8 pictures of the female series (pp_f_ 01 08) "
        "were found below the game folder (in any graphics/portraits folder); missing: 07-08, which the faction files will name.",
        "Stage 2", "Warning: no picture of the male series", "Warning: only 6 of the 8"}},
      {"cp_ 0 57\n", false, {"Stage 2", "Pictures: all 58 pictures of the series were found"}},
  };
  for (const Checked& c : cases) {
    GameFolder g;
    put_game(g);
    const RunResult r = c.arguments ? g.run_with(c.input) : g.run(c.input);
    EXPECT_EQ(r.status, 0) << c.input << "\n" << r.out;
    const std::string out = r.out;
    std::size_t at = 0;
    for (const std::string& s : c.says) {
      at = out.find(s, at);
      ASSERT_NE(at, std::string::npos) << c.input << ": " << s << "\n" << out;
    }
  }
}

// A lone stem says what it takes; one naming no picture waits for the
// numbers, and at the input's end is refused naming what there is; names no
// list may hold are left out and said.
TEST(Pictures, WhatALoneStemTakesIsSaid) {
  GameFolder g;
  put_game(g);
  std::string out = g.run("rpp_\n\n").out;
  EXPECT_NE(out.find("rpp_ takes 11 pictures: rpp_1.png ... rpp_10.png.\nAn empty line takes them.\n"),
            std::string::npos)
      << out;
  out = g.run("Male(\n1 2\n").out;
  EXPECT_NE(out.find("No picture is named Male(; nearest: Male(*, ab_*, cp_.\nStill missing: "
                     "the first and the last number"),
            std::string::npos)
      << out;
  EXPECT_NE(list_after(g.read(kCore), "standard_male").find("graphics/portraits/Male(1.png"),
            std::string::npos);

  // Once a number follows the stem, an empty line waits for the last one.
  out = g.run("rpp_\n01\n\n03\n").out;
  EXPECT_EQ(list_after(g.read(kCore), "standard_male"),
            lines_of({"rpp_01.png", "rpp_02.png", "rpp_03.png"}))
      << out;

  const auto before = snapshot(g.root());
  out = g.run("Male(\n\n").out;
  EXPECT_NE(out.find("No picture below the game folder is named Male(, so it takes none. "
                     "Nothing was changed.\nPictures below the game folder"),
            std::string::npos)
      << out;
  EXPECT_EQ(snapshot(g.root()), before);
  if (!windows_program()) {
    out = g.run_with("'*'").out;
    EXPECT_NE(out.find("Left out, as no portrait list may name it (a double quote): say\"hi\".png"),
              std::string::npos)
        << out;
  }
}

// Windows opens "портрет_1.png" as "Портрет_1.png", and the game does too:
// every letter is compared as the system compares names. Elsewhere case
// counts, and no such picture is found.
TEST(Pictures, LettersOfEveryScriptAreComparedAsTheSystemDoes) {
  GameFolder g;
  g.put(kCore, usual_faction("hegemony", 2, 2));
  for (const char* name : {"Портрет_1.png", "Портрет_2.png", "Портрет_3.png"})
    g.put(std::string("mods/Кириллица/graphics/portraits/") + name, "");
  const std::string out = g.run("портрет_ 1 3\n").out;
  if (windows_program()) {
    EXPECT_NE(out.find("Pictures: all 3 pictures of the series were found"), std::string::npos)
        << out;
    EXPECT_EQ(out.find("Warning"), std::string::npos) << out;
  } else {
    EXPECT_NE(out.find("Warning (before writing): no picture of the series exists"),
              std::string::npos)
        << out;
  }
  EXPECT_NE(list_after(g.read(kCore), "standard_male"), "<no standard_male>");
  EXPECT_NE(g.read(kCore).find("graphics/portraits/портрет_1.png"), std::string::npos);
}

// A folder whose name ends in a dot or a space is no folder the game's paths
// reach on Windows: its pictures are not counted there, and it says why.
TEST(Pictures, PicturesBelowAFolderEndingInADotAreNotCountedOnWindows) {
  GameFolder g;
  g.put(kCore, usual_faction("hegemony", 2, 2));
  g.put("mods/Pack/graphics/portraits/p_1.png", "");
  g.put("mods/Pack./graphics/portraits/p_2.png", "");
  const std::string out = g.run("p_ 1 2\n").out;
  const std::string said = "Left out, 1 picture in mods/Pack./graphics/portraits: Windows opens "
                           "no path through a folder whose name ends in a dot or a space";
  if (windows_program()) {
    EXPECT_NE(out.find(said), std::string::npos) << out;
    EXPECT_NE(out.find("only 1 of the 2 pictures"), std::string::npos) << out;
  } else {
    EXPECT_EQ(out.find("Left out"), std::string::npos) << out;
    EXPECT_NE(out.find("Pictures: all 2 pictures of the series were found"), std::string::npos)
        << out;
  }
}

// The peak memory of one run of the program in `root` with `answers` typed,
// in KiB: the shell's child measured alone (this process's other children
// count in RUSAGE_CHILDREN). -1 when it did not end well.
long peak_of_run(const GameFolder& g, const std::string& answers) {
  const std::string input = (g.root().parent_path() / "answers").string();
  std::ofstream(input, std::ios::binary) << answers;
  const std::string command = "cd " + shell_quote(g.root().string()) + " && " + program() +
                              " < " + shell_quote(input) + " > /dev/null 2>&1";
  const pid_t child = fork();
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return usage.ru_maxrss;
}

// A series of 100,000 numbers over a few files is written a file at a time:
// the run's memory stays far below the lists it writes (24 MB here).
TEST(Pictures, ALongSeriesRunsInLittleMemory) {
  GameFolder g;
  g.put(kCore, usual_faction("hegemony", 2, 2));
  g.put(kMod, crlf(usual_faction("hegemony", 1, 3)));
  g.put("mods/Beta/data/world/factions/pirates.faction", usual_faction("pirates", 3, 1));
  const long peak = peak_of_run(g, "custom_portrait_ 0 99999\n");
  ASSERT_GT(peak, 0);
  EXPECT_NE(g.read(kCore).find(series("custom_portrait_", 99990, 99999)), std::string::npos);
  // Wine's own memory is no measure of the program's.
  if (!windows_program()) {
    EXPECT_LT(peak, 64L * 1024) << "KiB at the peak";  // 64 MiB
  }
}

}  // namespace
}  // namespace e2e
