// The packs in the whole dialogue, in-process: a pack taken by its number,
// by its folder typed or quoted or as the one argument, the list and the
// list of what holds a text at the question, quoted values, and --list,
// each checked for the lists written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_support.h"
#include "fake_console.h"
#include "fake_disk.h"
#include "in_process.h"
#include "line_ends.h"
#include "portrait_lists.h"
#include "windows_names.h"

namespace {

using e2e::usual_faction;

// A game laid out like real packs: a core folder, a mod reusing a faction's
// name in CRLF, free names with _m_/_f_, "Male (1).png", a numbered pack, and
// a pack unpacked one folder too deep.
struct PackGame {
  // Every run of one PackGame shares this disk, so a second run or an undo sees what the run
  // before it wrote.
  fake::FakeDisk disk;
  // The pictures are counted so that the packs get fixed numbers: RPP with 10 is 1, Anime Pack and
  // Male Female with 5 each are 2 and 3 in order of name, and the core folder with 3 is 4. Adding
  // pictures here shifts those numbers and the counts the tests below expect.
  explicit PackGame(bool windows = false) : windows_(windows) {
    if (windows) disk.ignore_case();
    disk.put_file("/g/core/data/world/factions/a.faction", usual_faction("a", 2, 1));
    disk.put_file("/g/mods/m/data/world/factions/a.faction", crlf(usual_faction("mod_a", 1, 2)));
    for (int n = 0; n <= 2; ++n)
      put_picture("core/graphics/portraits/cp_" + std::to_string(n) + ".png");
    // Two names carry _m_, one carries _f_, and hero7 and xn_2b carry neither, so those two belong
    // in both lists: 2 + 2 male, 1 + 2 female.
    for (const char* name : {"ab_m_akane", "ab_m_rei", "ab_f_yuki", "hero7", "xn_2b"})
      put_picture(std::string("mods/Anime Pack/graphics/portraits/") + name + ".png");
    // Male (10) is here for the order: compared letter by letter it would come before Male (2), in
    // natural order it comes last.
    for (const char* name : {"Male (1)", "Male (2)", "Male (10)", "Female (1)", "Female (2)"})
      put_picture(std::string("mods/Male Female/graphics/portraits/") + name + ".png");
    for (int n = 1; n <= 10; ++n)
      put_picture("mods/RPP/graphics/portraits/rpp_" + std::string(n < 10 ? "0" : "") +
                  std::to_string(n) + ".png");
    // The second Deep puts the portraits outside mods/NAME/graphics/portraits, so this picture may
    // be reported but never offered.
    put_picture("mods/Deep/Deep/graphics/portraits/deep_1.png");
    disk.set_current_folder("/g");
  }
  // Every picture holds the same three letters, so only its path can tell it apart.
  void put_picture(const std::string& relative) { disk.put_file("/g/" + relative, "png"); }
  // The console must follow the same letter-case rule as the disk, or a name typed in other case
  // would match on one side and not on the other.
  fake::FakeConsole console(const std::string& input) const {
    fake::FakeConsole c(input);
    if (windows_) {
      c.ignore_case = true;
      c.names = fake::windows_name_case();
    }
    return c;
  }
  struct Run {
    int status;
    std::string out;
    int pauses;
  };
  // Each call starts the program anew with its own console, so out and pauses belong to this run
  // alone while the files carry over from the last.
  Run run(const std::string& input, const std::vector<std::string>& arguments = {}) {
    fake::FakeConsole c = console(input);
    const RunEnd end = fake::start(disk, c, arguments);
    return {exit_status(end), c.said(), c.pauses};
  }
  std::string faction() const { return disk.read("/g/core/data/world/factions/a.faction"); }
  // The files without those whose path starts with backup, since a run may leave backups that
  // would spoil a comparison with the game before it.
  std::map<std::string, std::string> game() const {
    std::map<std::string, std::string> t = disk.tree("/g");
    // The loop head has no step of its own: erase already gives the next entry, and a further ++
    // would skip one or run past the end.
    for (auto it = t.begin(); it != t.end();)
      it = it->first.rfind("backup", 0) == 0 ? t.erase(it) : ++it;
    return t;
  }

 private:
  // Kept from the constructor so that each console made later matches the disk.
  bool windows_;
};

using Paths = std::vector<std::string>;
// The neutral hero7 and xn_2b stand in this list and in the female one, so the two lists hold 7
// entries for a pack of 5 pictures.
const Paths kAnimeMale{"ab_m_akane.png", "ab_m_rei.png", "hero7.png", "xn_2b.png"};
const Paths kAnimeFemale{"ab_f_yuki.png", "hero7.png", "xn_2b.png"};
const Paths kMale{"Male (1).png", "Male (2).png", "Male (10).png"};
const Paths kFemale{"Female (1).png", "Female (2).png"};
// No name here says male or female, so the whole pack goes into both lists.
const Paths kCore{"cp_0.png", "cp_1.png", "cp_2.png"};
Paths rpp() {
  Paths p;
  for (int n = 1; n <= 10; ++n) p.push_back("rpp_" + std::string(n < 10 ? "0" : "") + std::to_string(n) + ".png");
  return p;
}

// One way to name pictures and the lists it must write; what only labels a failure, and windows
// picks the letter-case rule of both disk and console.
struct Form {
  const char* what;
  std::string input;
  std::vector<std::string> arguments;
  bool windows;
  Paths male, female;
};

// Each form goes through three runs on one disk: the first writes, the second must change nothing,
// and undo must bring the first state back. The order matters, as undo is checked against the
// state before the first run.
TEST(PackDialogue, EveryFormOfAPackWritesItsLists) {
  // The numbers typed here are places in the list that PackGame's layout gives. The last two forms
  // are patterns, not packs: they need a second, empty line, and the same pictures then go to both
  // lists, so even "Male *" fills the female one.
  const Form forms[] = {
      {"a number", "2\n", {}, false, kAnimeMale, kAnimeFemale},
      {"the largest", "1\n", {}, false, rpp(), rpp()},
      {"the game's own core folder", "4\n", {}, false, kCore, kCore},
      {"the game's own by its folder", "graphics/portraits\n", {}, false, kCore, kCore},
      {"a mod's folder", "mods/Anime Pack\n", {}, false, kAnimeMale, kAnimeFemale},
      {"with a final slash", "  mods/Anime Pack/ \n", {}, false, kAnimeMale, kAnimeFemale},
      {"quoted", "\"mods/Anime Pack\"\n", {}, false, kAnimeMale, kAnimeFemale},
      {"in Chinese quotes", u8"\u201Cmods/Male Female\u201D\n", {}, false, kMale, kFemale},
      {"split by Male and Female", "3\n", {}, false, kMale, kFemale},
      {"as the argument", "", {"mods/Anime Pack"}, false, kAnimeMale, kAnimeFemale},
      {"as the argument, a final slash", "", {"mods/Male Female/"}, false, kMale, kFemale},
      {"letter case on Windows", "MODS/anime pack\n", {}, true, kAnimeMale, kAnimeFemale},
      {"argument on Windows", "", {"mods\\male female"}, true, kMale, kFemale},
      {"after the list", "list\n2\n", {}, false, kAnimeMale, kAnimeFemale},
      {"after list TEXT", "list rpp\n1\n", {}, false, rpp(), rpp()},
      {"a quoted pattern with a space", "\"Male *\"\n\n", {}, false, kMale, kMale},
      {"a Chinese-quoted one", u8"\u201CFemale *\u201D\n\n", {}, false, kFemale, kFemale},
  };
  for (const Form& f : forms) {
    // A fresh game for each form, so no form can pass on files another one wrote.
    PackGame g(f.windows);
    const auto original = g.game();
    const PackGame::Run r = g.run(f.input, f.arguments);
    EXPECT_EQ(r.status, 0) << f.what << "\n" << r.out;
    const std::string file = g.faction();
    // The lists are compared as ordered vectors, so a right set of pictures in the wrong order
    // fails too.
    EXPECT_EQ(list_after(file, "standard_male"), f.male) << f.what;
    EXPECT_EQ(list_after(file, "standard_female"), f.female) << f.what;
    // The mod's CRLF file got the same lists in its own line ends.
    const std::string mod = g.disk.read("/g/mods/m/data/world/factions/a.faction");
    EXPECT_EQ(list_after(mod, "standard_male"), f.male) << f.what;
    EXPECT_NE(mod.find(".png\",\r\n"), std::string::npos) << f.what;
    // The same again changes nothing; undo gives back every byte.
    const auto written = g.game();
    const PackGame::Run again = g.run(f.input, f.arguments);
    EXPECT_EQ(again.status, 0) << f.what << "\n" << again.out;
    EXPECT_EQ(g.game(), written) << f.what;
    // Undo is typed at the question even for the forms given as an argument, so this run passes no
    // arguments.
    const PackGame::Run undone = g.run("undo\n");
    EXPECT_EQ(undone.status, 0) << f.what << "\n" << undone.out;
    EXPECT_EQ(g.game(), original) << f.what;
  }
}

// Checks the text and order of the list shown before anything is answered.
TEST(PackDialogue, TheListBeforeTheQuestionByPack) {
  PackGame g;
  const PackGame::Run r = g.run("1\n");
  const std::size_t question = r.out.find("Type a stem and its first and last number");
  ASSERT_NE(question, std::string::npos) << r.out;
  // Cut at the question, so that nothing said after the answer can satisfy a check meant for the
  // list.
  const std::string listed = r.out.substr(0, question);
  // The star line shows how an answer reaches beyond its pack: it takes 3 + 5 + 5 + 10 = 23
  // pictures of the four packs, 5 of them from Anime Pack, and the picture in Deep is not among
  // them.
  const char* const lines[] = {
      "Portrait packs, the largest first; under each, a group's answer and its count:\n",
      "  1. mods/RPP   10 pictures\n\trpp_: 01-10 (10 pictures)\n",
      "  2. mods/Anime Pack   5 pictures (2 male, 1 female, 2 for both)\n",
      "\t*: 23 pictures, 5 of them in this pack\n",
      "\tab_*: 3 pictures\n",
      "\txn_*: 1 picture\n",
      "  3. mods/Male Female   5 pictures (3 male, 2 female)\n\t\"Male *\": 3 pictures\n"
      "\t\"Female *\": 2 pictures\n",
      "  4. the game's own (graphics/portraits)   3 pictures\n\tcp_: 0-2 (3 pictures)\n",
      "Not offered, 1 picture in mods/Deep/Deep/graphics/portraits: the game loads portraits "
      "only from graphics/portraits in the game folder, in its core folder or right in a mod's "
      "folder (mods/NAME/graphics/portraits).\n",
  };
  // Each search starts where the last line was found, which enforces the order. A missing line
  // leaves the start where it was, so the lines after it are still checked.
  std::size_t at = 0;
  for (const char* line : lines) {
    const std::size_t found = listed.find(line, at);
    EXPECT_NE(found, std::string::npos) << line << "\n" << listed;
    if (found != std::string::npos) at = found;
  }
  EXPECT_EQ(listed.find("deep_"), std::string::npos) << listed;
  // Searched in the whole output, because this is said only after the pack is chosen.
  EXPECT_NE(r.out.find("mods/RPP takes 10 pictures: rpp_01.png ... rpp_10.png, into every list."),
            std::string::npos)
      << r.out;
}

TEST(PackDialogue, TheFirstScreenShortensThePacksNeverTheGroupsOfOne) {
  PackGame g;
  // Twelve packs of 1, 2 or 3 pictures in turn, all smaller than Many, so Many keeps the fourth
  // place.
  for (int m = 0; m < 12; ++m)
    for (int n = 0; n <= m % 3; ++n)
      g.put_picture("mods/Small " + std::to_string(m) + "/graphics/portraits/s" +
                    std::to_string(m) + "_" + std::to_string(n) + ".png");
  // Five stems with one picture each give five groups of one, which must survive in the full list.
  for (const char* name : {"a_1", "b_1", "c_1", "d_1", "e_1"})
    g.put_picture(std::string("mods/Many/graphics/portraits/") + name + "x.png");
  // The first answer asks for the full list, the second for a narrowed one, and the third picks a
  // pack so that the run can end with status 0.
  const PackGame::Run r = g.run("list\nlist Small 1\n1\n");
  const std::size_t question = r.out.find("Type a stem and its first and last number");
  const std::string first = r.out.substr(0, question);
  // The 4 packs of PackGame, 12 small ones and Many make 17; ten are shown and 7 are left to
  // count.
  EXPECT_NE(first.find("and 7 more packs: type list\n"), std::string::npos) << first;
  EXPECT_EQ(first.find("  11. "), std::string::npos) << first;
  // The groups would not fit the first screen: the packs stand alone there,
  // and all the groups come on asking.
  EXPECT_NE(first.find("Portrait packs, the largest first (list NAME shows a pack's groups):\n"
                       "  1. mods/RPP   10 pictures\n  2. "),
            std::string::npos)
      << first;
  EXPECT_NE(first.find("  4. mods/Many   5 pictures\n  5. "), std::string::npos) << first;
  // Group lines start with a tab, so no tab means no groups.
  EXPECT_EQ(first.find('\t'), std::string::npos) << first;
  const char* const grouped = "Portrait packs, the largest first; under each, a group's answer";
  const std::size_t whole = r.out.find(grouped, question);
  ASSERT_NE(whole, std::string::npos) << r.out;
  // Ends at the next prompt, or the narrowed list that follows would be searched as well.
  const std::string listed = r.out.substr(whole, r.out.find("\n> ", whole) - whole);
  EXPECT_NE(listed.find("  17. "), std::string::npos) << listed;
  EXPECT_EQ(listed.find("more packs"), std::string::npos) << listed;
  for (const char* group : {"\ta_*: 1 picture\n", "\te_*: 1 picture\n"})
    EXPECT_NE(listed.find(group), std::string::npos) << group << listed;
  // list TEXT: the packs whose names hold it, with all their groups.
  const std::size_t some = r.out.find(grouped, whole + 1);
  ASSERT_NE(some, std::string::npos) << r.out;
  const std::string held = r.out.substr(some, r.out.find("\n> ", some) - some);
  // The space after the number keeps Small 1 from being found inside Small 10, which holds the
  // typed text too and is checked by itself.
  EXPECT_NE(held.find("mods/Small 1 "), std::string::npos) << held;
  EXPECT_NE(held.find("mods/Small 10 "), std::string::npos) << held;
  EXPECT_EQ(held.find("mods/RPP"), std::string::npos) << held;
  EXPECT_EQ(held.find("mods/Small 2 "), std::string::npos) << held;
  EXPECT_EQ(r.status, 0) << r.out;
}

// Each case ends with status 2 and its own message, whether the name was typed or given as the
// argument.
TEST(PackDialogue, WhatNamesNoPackIsReadAsToday) {
  const struct {
    const char* what;
    std::string input;
    std::vector<std::string> arguments;
    const char* says;
  } cases[] = {
      {"a number the list has not", "9\n", {}, "No pack is numbered 9: the list numbers them 1 to 4."},
      {"no such mod", "mods/Nope\n", {}, "No picture below the game folder is named mods/Nope"},
      {"a pack too deep", "mods/Deep\n", {}, "No picture below the game folder is named mods/Deep"},
      {"no such mod as the argument", "", {"mods/Nope"}, "No picture below the game folder is named mods/Nope"},
      {"list of what nothing holds", "list zzz\n", {}, "No pack or group below the game folder holds zzz."},
  };
  for (const auto& c : cases) {
    PackGame g;
    // The whole tree is taken here, not game(), so that even a backup left behind by a refused
    // answer would fail.
    const auto original = g.disk.tree("/g");
    const PackGame::Run r = g.run(c.input, c.arguments);
    EXPECT_EQ(r.status, 2) << c.what << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.what << "\n" << r.out;
    EXPECT_EQ(g.disk.tree("/g"), original) << c.what;
  }
}

// --list says the packs and every group, and asks, writes, makes nothing.
TEST(PackDialogue, ListingAsksWritesAndMakesNothing) {
  // Once without a text and once with one; the text is in small letters although the group is
  // named Male, so letter case must not matter.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--list"}, std::vector<std::string>{"--list", "male"}}) {
    PackGame g;
    const auto original = g.disk.tree("/g");
    // An answer lies ready that would write Anime Pack's lists if the program asked, so an
    // unchanged disk shows that it did not.
    const PackGame::Run r = g.run("2\n", args);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.pauses, 0);
    EXPECT_EQ(g.disk.tree("/g"), original);
    EXPECT_EQ(r.out.find("Type a stem and its first and last number"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Stage 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\t\"Male *\": 3 pictures\n"), std::string::npos) << r.out;
    // Two facts in one comparison: mods/RPP must be listed when no text is given and must be gone
    // when the text is male.
    EXPECT_EQ(r.out.find("mods/RPP") == std::string::npos, args.size() == 2) << r.out;
  }
}

}  // namespace
