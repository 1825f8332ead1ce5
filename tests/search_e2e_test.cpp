// The run from the notices to the list of faction files, on real folders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "e2e_support.h"
#include "console/notices.h"

namespace e2e {
namespace {

// A stem, then the first and last number, both counted: 0 to 100 makes 101 pictures, the size of
// the one pack in the sample game. The newline ends the line as a typed Enter would.
const char kAnswers[] = "custom_portrait_ 0 100\n";
// The blank lines and the rule belong to the banner, so cutting the output here leaves none of
// them at the end of the search report.
const char kStage2Banner[] =
    "\n\n\n--------------------------------------------------------------------------\n\n\n"
    "Stage 2: Editing portrait file paths\n";


// The report of the walk: from its banner up to the editing stage's.
std::string stage1(const std::string& out) {
  // The root line and the notices printed earlier fall away here, which lets the tests compare the
  // walk's report whole with EXPECT_EQ instead of looking for pieces of it.
  std::size_t from = out.find("Stage 1: Searching faction files\n");
  // The pictures are checked between the search and the edit.
  std::size_t to = std::min(out.find(kStage2Banner), out.find("Warning (before writing)"));
  // npos is the largest size_t, so the min above picks whichever end marker is present, or the
  // earlier of two, and is npos when neither is. The text returned then equals no expected report,
  // and it carries the whole output into the failure message.
  if (from == std::string::npos || to == std::string::npos) return "<no stage 1 in:\n" + out + ">";
  return out.substr(from, to - from);
}

// The tab sets a file under the folder line before it. Like the helpers below, this gives a whole
// line with its newline, so an expected report is a plain sum of calls in the order of the walk.
std::string found(const GameFolder& g, const std::string& rel) {
  return "\tHumankind faction file found:" + shown(g, rel) + "\n";
}
std::string folder(const GameFolder& g, const std::string& rel) {
  return "Faction folder found:" + shown(g, rel) + "\n";
}
// Must begin with the very words stage1() searches for, since its result starts at that match.
std::string banner(const GameFolder& g) {
  return "Stage 1: Searching faction files\nRoot folder:" + shown(g) + "\n";
}
// The English halves of the lines the walk adds.
std::string read_as(const std::string& encoding) {
  // Comes right after the banner in the tests that have a ban.txt, and is left out of the expected
  // report in those that have none.
  return "ban.txt was read as " + encoding + ".\n";
}
// The fragment is the part of the name that matched, not the whole name: remnants.faction is
// excluded for "remnant". With builtin true the reason given is the tool's own list, with false a
// line of ban.txt.
std::string left_alone(const GameFolder& g, const std::string& rel, const std::string& fragment,
                       bool builtin) {
  return "\tExcluded: " + shown(g, rel) + " (its name holds \"" + fragment + "\", " +
         (builtin ? "a faction the tool always leaves alone)\n" : "a line of ban.txt)\n");
}
// Stands in the report where the folder's own lines would have stood, and ends the run with status
// 1 rather than stopping the walk.
std::string unreadable(const GameFolder& g, const std::string& rel, const std::string& why) {
  return "Could not read " + shown(g, rel) + " (" + why + "); no faction file in it was searched.\n";
}

// Covers both reasons for an exclusion in one report: remnants.faction by the built-in list,
// beta_syndicate.faction by the sample's ban.txt. An excluded file keeps its place in name order
// among the found ones.
TEST(SearchRun, SampleGameShowsNoticesListsFilesAndPauses) {
  GameFolder g;
  g.copy_sample_game();
  RunResult r = g.run(kAnswers, "LC_ALL=C.UTF-8");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(stage1(r.out),
            banner(g) + read_as("ASCII") + folder(g, "data/world/factions") +
                found(g, "data/world/factions/hegemony.faction") +
                found(g, "data/world/factions/independent.faction") +
                found(g, "data/world/factions/neutral.faction") +
                found(g, "data/world/factions/pirates.faction") +
                found(g, "data/world/factions/player.faction") +
                left_alone(g, "data/world/factions/remnants.faction", "remnant", true) +
                folder(g, "mods/Alpha Fleet/data/world/factions") +
                found(g, "mods/Alpha Fleet/data/world/factions/alpha_league.faction") +
                found(g, "mods/Alpha Fleet/data/world/factions/hegemony.faction") +
                folder(g, "mods/beta_sector/data/world/factions") +
                left_alone(g, "mods/beta_sector/data/world/factions/beta_syndicate.faction",
                           "beta_syndicate", false) +
                found(g, "mods/beta_sector/data/world/factions/independent.faction"));
  // The run's locale is UTF-8, but a Windows program with its output redirected does not follow
  // it, so the flag depends on the kind of program and not on the locale alone.
  const std::string pause = pause_prompt(!windows_program());
  // Without this, an output shorter than the prompt would make the subtraction below wrap round to
  // a huge offset, and substr would throw instead of failing the test with a message.
  ASSERT_GE(r.out.size(), pause.size());
  EXPECT_EQ(r.out.substr(r.out.size() - pause.size()), pause);
}

// The first notice, spelt out independently of the program's own tables.
const char kFirstNoticeUtf8[] =
    "\xE8\xAF\xB7\xE5\x9C\xA8\xE9\xA6\x96\xE5\x85\x88\xE6\xB8\xB8\xE6\x88\x8F\xE6\xA0\xB9\xE7\x9B\xAE"
    "\xE5\xBD\x95\xE5\x88\x9B\xE5\xBB\xBA"
    "ban.txt"
    "\xE5\xB9\xB6\xE5\x9C\xA8\xE5\x85\xB6\xE4\xB8\xAD\xE8\xBE\x93\xE5\x85\xA5\xE4\xBD\xA0\xE5\xB8\x8C"
    "\xE6\x9C\x9B\xE4\xB8\x8D\xE6\x9B\xB4\xE6\x94\xB9\xE7\x9A\x84"
    ".faction"
    "\xE6\x96\x87\xE4\xBB\xB6\xE6\x96\x87\xE4\xBB\xB6\xE5\x90\x8D\xEF\xBC\x8C\xE4\xB8\xA4\xE4\xB8\xAA"
    "\xE6\x96\x87\xE4\xBB\xB6\xE5\x90\x8D\xE4\xB9\x8B\xE9\x97\xB4\xE4\xBB\xA5\xE6\x8D\xA2\xE8\xA1\x8C"
    "\xE7\xAC\xA6\xE5\x88\x86\xE5\x89\xB2"
    "\n";
// The literal is broken before ban.txt for a reason: a \x escape takes in all the hex digits that
// follow, so "\xA8" joined to "ban" would be read as \xA8ba and fit no char. Escapes are settled
// before adjacent literals are joined, which keeps the pieces apart.
const char kFirstNoticeGbk[] =
    "\xC7\xEB\xD4\xDA\xCA\xD7\xCF\xC8\xD3\xCE\xCF\xB7\xB8\xF9\xC4\xBF\xC2\xBC\xB4\xB4\xBD\xA8"
    "ban.txt"
    "\xB2\xA2\xD4\xDA\xC6\xE4\xD6\xD0\xCA\xE4\xC8\xEB\xC4\xE3\xCF\xA3\xCD\xFB\xB2\xBB\xB8\xFC\xB8\xC4"
    "\xB5\xC4"
    ".faction"
    "\xCE\xC4\xBC\xFE\xCE\xC4\xBC\xFE\xC3\xFB\xA3\xAC\xC1\xBD\xB8\xF6\xCE\xC4\xBC\xFE\xC3\xFB\xD6\xAE"
    "\xBC\xE4\xD2\xD4\xBB\xBB\xD0\xD0\xB7\xFB\xB7\xD6\xB8\xEE"
    "\n";

// Built from the program's own table, in table order, so it follows any change of wording there.
// The spelt-out first notice above is what would catch an error in the table itself.
std::string all_notices(bool utf8) {
  std::string s;
  for (const Notice& n : kNotices) s += utf8 ? n.utf8 : n.gbk;
  return s;
}

TEST(SearchRun, NoticesAreGbkUnlessTheLocaleIsUtf8) {
  // The four runs share this folder, so the later ones meet a file already edited. That does no
  // harm here, as the checks look at the beginning of the output, ahead of the first question.
  GameFolder g;
  g.put("data/world/factions/hegemony.faction", usual_faction("hegemony", 1, 1));
  RunResult gbk = g.run(kAnswers, "LC_ALL=C");
  RunResult utf8 = g.run(kAnswers, "LC_ALL=C.UTF-8");
  // Redirected on Windows, the notices are always the GBK bytes.
  const bool utf8_shown = !windows_program();
  // rfind with position 0 can match at the very start or nowhere, so it tests for a prefix; find
  // would accept a notice that had something printed before it.
  EXPECT_EQ(gbk.out.rfind(kFirstNoticeGbk, 0), 0u);
  EXPECT_EQ(utf8.out.rfind(utf8_shown ? kFirstNoticeUtf8 : kFirstNoticeGbk, 0), 0u);
  // All four, one after the other, and the folder to be edited right after
  // them; in Chinese, in the notices' encoding.
  const std::string folder_en = "Folder: " + shown(g) + "\n";
  // Gluing the folder line to the notices in one prefix shows that nothing stands between them,
  // which two separate searches would not.
  EXPECT_EQ(gbk.out.rfind(all_notices(false) + folder_en, 0), 0u) << gbk.out;
  EXPECT_EQ(utf8.out.rfind(all_notices(utf8_shown) + folder_en, 0), 0u) << utf8.out;
  const std::string folder_zh = "当前文件夹：";
  RunResult gbk_zh = g.run_with("--lang zh", kAnswers, "LC_ALL=C");
  RunResult utf8_zh = g.run_with("--lang zh", kAnswers, "LC_ALL=C.UTF-8");
  // The local variable gbk hides the conversion helper of the same name, hence the qualified call.
  EXPECT_EQ(gbk_zh.out.rfind(all_notices(false) + e2e::gbk(folder_zh), 0), 0u) << gbk_zh.out;
  EXPECT_EQ(utf8_zh.out.rfind(all_notices(utf8_shown) +
                                  (utf8_shown ? folder_zh : e2e::gbk(folder_zh)), 0),
            0u)
      << utf8_zh.out;
}

// Here input is everything the program gets on standard input, and says is a piece of the refusal
// line, enough to tell one reason from another.
struct RefusedInput {
  const char* input;
  const char* says;
};

// The lines between the notices and the pause: the folder to be edited, what
// is still missing after each line of answers, then the refusal.
std::vector<std::string> lines_after_notices(const std::string& out, const std::string& notices,
                                             const std::string& pause) {
  std::vector<std::string> lines;
  // An empty result stands for output that does not begin with the notices or is too short to hold
  // both ends. The length test also keeps the subtraction below from wrapping, and the caller's
  // ASSERT on the number of lines stops it before it indexes an empty vector.
  if (out.rfind(notices, 0) != 0 || out.size() < notices.size() + pause.size()) return lines;
  std::string middle = out.substr(notices.size(), out.size() - notices.size() - pause.size());
  for (std::size_t start = 0; start < middle.size();) {
    std::size_t end = middle.find('\n', start);
    // A last piece without a newline still counts as a line, which matters for a prompt left
    // unanswered: "a\n> " gives "a" and "> ".
    if (end == std::string::npos) end = middle.size();
    lines.push_back(middle.substr(start, end - start));
    // For that last piece, start becomes size + 1 and the loop ends. Text that does end in a
    // newline leaves start equal to size, so no empty line is added after it.
    start = end + 1;
  }
  return lines;
}

// Compared as whole lines. The examples in them, pack number 1 and the stem custom_portrait_, are
// those of the sample game, so another sample would need other words here.
const char* const kQuestion[] = {
    "Type a stem and its first and last number (custom_portrait_ 0 100), or undo",
    "Or a pack's number (1) or a name listed above, such as: custom_portrait_"};

TEST(SearchRun, BadAnswersAreRefusedAndNothingChanges) {
  // The numbers sit right at the limits: 2147483648 is one more than a signed 32-bit int holds,
  // and 0 to 100000 counts both ends and so asks for 100001 pictures, one over the most allowed.
  // The first two inputs run out before all three answers are given.
  const RefusedInput cases[] = {
      {"", "input ended early"},
      {"custom_portrait_ 0\n", "input ended early"},
      {"custom_portrait_ zero 100\n", "not a whole number"},
      {"custom_portrait_ 0 2147483648\n", "outside the range"},
      {"custom_portrait_ 100 0\n", "greater than the last"},
      {"custom_portrait_ 0 100000\n", "at most 100000"},
      {"custom\"portrait 0 1\n", "double quote"},
      {"custom|portrait 0 1\n", "< > : | ? *"},
      {"custom:portrait 0 1\n", "< > : | ? *"},
  };
  for (const RefusedInput& c : cases) {
    // A fresh copy for each case, so that an input wrongly accepted could not change what the next
    // case starts from.
    GameFolder g;
    g.copy_sample_game();
    auto before = snapshot(g.root());
    RunResult r = g.run(c.input, "LC_ALL=C");
    // Status 2 means the run was refused before any change; status 1 is kept for a run that did
    // its work but could not read some place.
    EXPECT_EQ(r.status, 2) << c.input;
    EXPECT_EQ(snapshot(g.root()), before) << c.input;
    EXPECT_EQ(r.out.find("Stage 1"), std::string::npos) << r.out;
    // After the notices and the folder: what is still missing after each
    // line, exactly one line of refusal, the prompt again, then the pause.
    const std::string notices = all_notices(false);
    // The run is under LC_ALL=C, so both the notices and the pause are taken in their form for a
    // locale that is not UTF-8.
    const std::string pause = pause_prompt(false);
    ASSERT_EQ(r.out.rfind(notices, 0), 0u) << r.out;
    EXPECT_EQ(r.out.substr(r.out.size() - pause.size()), pause);
    std::vector<std::string> lines = lines_after_notices(r.out, notices, pause);
    ASSERT_GE(lines.size(), 2u) << r.out;
    // Eight is the shortest valid exchange: the folder, the heading of the packs, the pack, its
    // group, the two question lines, one prompt and one refusal. The indexes used below rely on
    // it.
    ASSERT_GE(lines.size(), 8u) << r.out;
    EXPECT_EQ(lines[0], "Folder: " + shown(g));
    // The packs found with their pictures, then the question, right before
    // the cursor.
    EXPECT_EQ(lines[1], "Portrait packs, the largest first; under each, a group's answer and "
                        "its count:");
    EXPECT_EQ(lines[2], "  1. mods/Portrait Pack   101 pictures");
    // The group's line offers its answer as a range, the same 0 to 100 that kAnswers gives, and
    // its count agrees with the pack's because the pack holds this one group.
    EXPECT_EQ(lines[3], "\tcustom_portrait_: 0-100 (101 pictures)");
    for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(lines[4 + i], kQuestion[i]);
    // The prompt mark before each line read, what is still missing after
    // it, or the one line of refusal; a refusal asks again, and the input's
    // end leaves that last prompt unanswered.
    std::size_t refusals = 0;
    for (std::size_t i = 6; i < lines.size(); ++i) {
      if ((i - 6) % 2 == 0) {
        EXPECT_EQ(lines[i], "> ") << c.input;
      } else if (lines[i].rfind("Still missing: ", 0) != 0) {
        ++refusals;
        EXPECT_NE(lines[i].find(c.says), std::string::npos) << c.input << ": " << lines[i];
        EXPECT_GE(i + 2, lines.size()) << c.input << ": " << lines[i];
      }
    }
    EXPECT_EQ(refusals, 1u) << r.out;
  }
}

TEST(SearchRun, AnswersMayStandOnSeveralLines) {
  GameFolder g;
  g.put("data/world/factions/a.faction", usual_faction("a", 1, 1));
  // Leading spaces, a blank line and one answer to a line are all accepted: the stem, 3 and 4 are
  // gathered until the three are complete, just as if they stood on one line.
  RunResult r = g.run("  custom_portrait_\n\n 3\n4\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(g.read("data/world/factions/a.faction").find(series("custom_portrait_", 3, 4)),
            std::string::npos);
}

TEST(SearchRun, SeriesAtTheTopOfTheRange) {
  GameFolder g;
  g.put("data/world/factions/a.faction", usual_faction("a", 1, 0));
  // The last number is the largest signed 32-bit int. A counter of that type stepping past it
  // would overflow, so the closing bracket expected right after the second picture shows that the
  // series stops where it should.
  RunResult r = g.run("p_ 2147483646 2147483647\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(g.read("data/world/factions/a.faction")
                .find("\t\t\"standard_male\":[\n"
                      "\t\t\t\"graphics/portraits/p_2147483646.png\",\n"
                      "\t\t\t\"graphics/portraits/p_2147483647.png\",\n\t\t],\n"),
            std::string::npos);
}

TEST(SearchRun, BanListWithCrlfAndWithABlankLine) {
  GameFolder g;
  g.put("data/world/factions/hegemony.faction", usual_faction("hegemony", 1, 1));
  g.put("data/world/factions/pirates.faction", usual_faction("pirates", 1, 1));
  g.put("data/world/factions/tritachyon.faction", usual_faction("tritachyon", 1, 1));
  g.put("ban.txt", "pirates\r\ntritachyon\r\n");
  RunResult r = g.run(kAnswers);
  // If the CR stayed on the line, the fragment would be "pirates\r", which no file name holds, and
  // both files would be listed as found. The same two lines are expected for all three ways of
  // ending a line.
  const std::string banned =
      left_alone(g, "data/world/factions/pirates.faction", "pirates", false) +
      left_alone(g, "data/world/factions/tritachyon.faction", "tritachyon", false);
  EXPECT_EQ(stage1(r.out), banner(g) + read_as("ASCII") + folder(g, "data/world/factions") +
                               found(g, "data/world/factions/hegemony.faction") + banned);

  // A blank line bans nothing, rather than every file.
  g.put("ban.txt", "pirates\n\ntritachyon\n");
  // An empty string is part of any name, so a blank line taken as a fragment would match
  // hegemony.faction too, and that file would be reported as excluded.
  r = g.run(kAnswers);
  EXPECT_EQ(stage1(r.out), banner(g) + read_as("ASCII") + folder(g, "data/world/factions") +
                               found(g, "data/world/factions/hegemony.faction") + banned);

  // CR alone, as old Mac editors save it: each CR ends a line too, and the
  // banned files stay as they were.
  g.put("ban.txt", "pirates\rtritachyon\r");
  r = g.run(kAnswers);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(stage1(r.out), banner(g) + read_as("ASCII") + folder(g, "data/world/factions") +
                               found(g, "data/world/factions/hegemony.faction") + banned);
  // A list whose CRs were not seen as line ends would be one long line matching nothing, and the
  // run would say so.
  EXPECT_EQ(r.out.find("matched no faction file"), std::string::npos) << r.out;
  // Checked after the last of the three runs, so an edit made by any of them would show up here.
  EXPECT_EQ(g.read("data/world/factions/pirates.faction"), usual_faction("pirates", 1, 1));
  EXPECT_EQ(g.read("data/world/factions/tritachyon.faction"), usual_faction("tritachyon", 1, 1));
}

TEST(SearchRun, NamesAndFoldersTheWalkPassesOver) {
  GameFolder g;
  // One text serves for all the files, since names and folders alone decide what happens to them.
  // There is no ban.txt, so the expected report has no line about its encoding.
  const std::string f = usual_faction("x", 1, 1);
  // Passed over without a word are names and folders that begin with a dot, the extension in
  // capitals, and the backup folder at the root. A backup folder deeper down is walked like any
  // other, and player.faction.bak counts because .faction need not end the name.
  for (const char* rel :
       {"data/world/factions/.hidden.faction", "data/world/factions/HEGEMONY.FACTION",
        "data/world/factions/pirates_omega_ext.faction", "data/world/factions/sotf_dustkeepers.faction",
        "data/world/factions/player.faction.bak", ".git/objects/x.faction",
        "mods/.disabled/data/world/factions/a.faction", "backup/data/world/factions/old.faction",
        "mods/m/backup/kept.faction", "mods/m/Factions/upper.faction",
        "mods/m/graphics/world/factions/pic.faction", "mods/m/loose.faction"})
    g.put(rel, f);
  // Finding a file and announcing its folder are separate matters: the files under Factions and
  // graphics/world/factions are found, yet neither folder gets a line, the first for its capital
  // letter, the second for lying under graphics.
  RunResult r = g.run(kAnswers);
  EXPECT_EQ(stage1(r.out), banner(g) + folder(g, "data/world/factions") +
                               left_alone(g, "data/world/factions/pirates_omega_ext.faction",
                                          "omega", true) +
                               found(g, "data/world/factions/player.faction.bak") +
                               left_alone(g, "data/world/factions/sotf_dustkeepers.faction",
                                          "sotf", true) +
                               found(g, "mods/m/Factions/upper.faction") +
                               found(g, "mods/m/backup/kept.faction") +
                               found(g, "mods/m/graphics/world/factions/pic.faction") +
                               found(g, "mods/m/loose.faction"));
  // The root's backup folder must be left out of the edit as well as out of the report, so its
  // file keeps its bytes.
  EXPECT_EQ(g.read("backup/data/world/factions/old.faction"), f);
}

TEST(SearchRun, RootPathWithWorldReportsEveryFactionsFolder) {
  GameFolder g;
  fs::create_directories(g.root() / "world/data");
  g.put("world/a/factions/x.faction", usual_faction("x", 1, 1));
  g.put("world/graphics/factions/y.faction", usual_faction("y", 1, 1));
  // The third argument makes the folder world the program's root, so the paths it reports run
  // through world even where nothing below the root has that name.
  RunResult r = g.run(kAnswers, "", "world");
  // "world" stands in the root's own path, so every folder named factions counts.
  EXPECT_NE(r.out.find("Faction folder found:" + shown(g, "world/a/factions") + "\n"),
            std::string::npos)
      << r.out;
  // A graphics folder on the way still keeps a factions folder from being announced, even though
  // world stands in the root's path.
  EXPECT_EQ(r.out.find("Faction folder found:" + shown(g, "world/graphics/factions")),
            std::string::npos)
      << r.out;
}

TEST(SearchRun, DepthFirstInByteOrderOfNames) {
  GameFolder g;
  fs::create_directories(g.root() / "data");
  // The files are created out of order, so a walk that took names as the file system hands them
  // over would be unlikely to pass.
  const std::string f = usual_faction("x", 1, 1);
  for (const char* rel : {"b.faction", "a/z.faction", "a/b/c.faction", "a/a.faction",
                          "B.faction", "a_b.faction", "a.faction", "_.faction"})
    g.put(rel, f);
  // Names are compared folder by folder, not as whole paths. The folder a comes before a.faction
  // because its name is the shorter prefix, so a/z.faction is listed first; as whole paths
  // a.faction would win, since '.' (0x2E) sorts below '/' (0x2F).
  RunResult r = g.run(kAnswers);
  // Byte order: "B" < "_" < "a" < "a.faction" < "a_b.faction" < "b".
  EXPECT_EQ(stage1(r.out), banner(g) + found(g, "B.faction") + found(g, "_.faction") +
                               found(g, "a/a.faction") + found(g, "a/b/c.faction") +
                               found(g, "a/z.faction") + found(g, "a.faction") +
                               found(g, "a_b.faction") + found(g, "b.faction"));
}

TEST(SearchRun, LinksToFoldersAreWalkedOnce) {
  if (windows_program()) GTEST_SKIP() << "Wine shows Unix links as plain folders";
  GameFolder g;
  g.put("data/world/factions/hegemony.faction", usual_faction("hegemony", 1, 1));
  g.put("shared/common.faction", usual_faction("common", 1, 1));
  g.put(".store/pack/data/world/factions/packed.faction", usual_faction("packed", 1, 1));
  g.put("backup/data/world/factions/old.faction", usual_faction("old", 1, 1));
  // Beside the root rather than in it, so the walk can reach this folder through a link and in no
  // other way.
  const fs::path outside = g.root().parent_path() / "outside";
  fs::create_directories(outside);
  // The stream is a temporary, closed at the end of the statement, so the file is complete on disk
  // before the program runs.
  std::ofstream(outside / "far.faction") << usual_faction("far", 1, 1);
  fs::create_directories(g.root() / "mods/m");
  // A relative target is resolved from the folder that holds the link, so "../.." in mods/m is the
  // root itself, while "../backup" in mods is the root's backup.
  fs::create_directory_symlink("../..", g.root() / "mods/m/loop");
  fs::create_directory_symlink("../../shared", g.root() / "mods/m/z_shared");
  fs::create_directory_symlink(g.root() / "shared", g.root() / "mods/a_shared");
  fs::create_directory_symlink("../.store/pack", g.root() / "mods/packed");
  fs::create_directory_symlink("../backup", g.root() / "mods/old");
  fs::create_directory_symlink(outside, g.root() / "mods/far1");
  fs::create_directory_symlink(outside, g.root() / "mods/far2");
  // In byte order mods/a_shared is met before shared, and far1 before far2. The file in shared
  // must still appear under shared, its real place, while the outside folder, having no place in
  // the tree, takes the name of the first link.
  RunResult r = g.run(kAnswers);
  ASSERT_EQ(r.status, 0) << r.out;
  // Links into the tree: the folder is reported as itself. Into a hidden store
  // or out of the tree: walked through the first link. Into backup: never.
  EXPECT_EQ(stage1(r.out), banner(g) + folder(g, "data/world/factions") +
                               found(g, "data/world/factions/hegemony.faction") +
                               found(g, "mods/far1/far.faction") +
                               folder(g, "mods/packed/data/world/factions") +
                               found(g, "mods/packed/data/world/factions/packed.faction") +
                               found(g, "shared/common.faction"));
}

TEST(SearchRun, LinkBackUpEndsTheWalk) {
  GameFolder g;
  g.put("data/world/factions/hegemony.faction", usual_faction("hegemony", 1, 1));
  fs::create_directories(g.root() / "mods/m");
  // One link leads to the root and the other to mods, both folders the walk is already inside.
  // Following either would list hegemony.faction again or never come to an end.
  fs::create_directory_symlink("../..", g.root() / "mods/m/loop");
  fs::create_directory_symlink("..", g.root() / "mods/m/up");
  RunResult r = g.run(kAnswers);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(stage1(r.out), banner(g) + folder(g, "data/world/factions") +
                               found(g, "data/world/factions/hegemony.faction"));
}

TEST(SearchRun, FolderThatCannotBeListedIsNamedAndCounted) {
  // Permission bits do not hold back root, so the program has to run as an ordinary user for the
  // locked folder to be closed to it.
  SKIP_IF_CANNOT_RUN(cannot_run_as_nobody());
  GameFolder g;
  g.put("data/world/factions/hegemony.faction", usual_faction("hegemony", 1, 1));
  g.put("mods/locked/data/world/factions/pirates.faction", usual_faction("pirates", 1, 1));
  g.put("mods/open/data/world/factions/pirates.faction", usual_faction("pirates", 1, 1));
  g.give_to_nobody();
  // With no bits set even the owner cannot list the folder, so handing the files to the user who
  // runs the program does not open it.
  fs::permissions(g.root() / "mods/locked", fs::perms::none);
  RunResult r = g.run_as_nobody(kAnswers);
  // What could not be read is said, and the run ends with status 1.
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(stage1(r.out), banner(g) + folder(g, "data/world/factions") +
                               found(g, "data/world/factions/hegemony.faction") +
                               unreadable(g, "mods/locked", "Permission denied, system error 13") +
                               folder(g, "mods/open/data/world/factions") +
                               found(g, "mods/open/data/world/factions/pirates.faction"));
  // Edited are hegemony and the pirates file under mods/open. The locked folder counts as one
  // place whatever it holds, because the program cannot know how many files are in it.
  EXPECT_NE(r.out.find("Done: 2 edited, 1 place could not be read. The backups"),
            std::string::npos)
      << r.out;
}

TEST(SearchRun, UnreadableBanListStopsTheRun) {
  SKIP_IF_CANNOT_RUN(cannot_run_as_nobody());
  GameFolder g;
  g.put("data/world/factions/hegemony.faction", usual_faction("hegemony", 1, 1));
  g.put("ban.txt", "hegemony\n");
  g.give_to_nobody();
  fs::permissions(g.root() / "ban.txt", fs::perms::none);
  // Taken once before both runs and compared after the second, so it covers the English and the
  // Chinese refusal alike.
  auto before = snapshot(g.root());
  RunResult r = g.run_as_nobody(kAnswers);
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("ban.txt could not be read"), std::string::npos) << r.out;
  RunResult zh = g.run_as_nobody(kAnswers, chinese_locale());
  EXPECT_NE(zh.out.find(console_bytes("无法读取 ban.txt（没有权限，拒绝访问，系统错误 13），请修正或删除它。")),
            std::string::npos)
      << zh.out;
  EXPECT_EQ(snapshot(g.root()), before);
}

// A ban.txt that is no file (a FIFO, a link to a device) is refused at once,
// in words of the tool's own in both halves; the FIFO is not waited on.
TEST(SearchRun, ABanListThatIsNoFileStopsTheRun) {
  if (windows_program()) GTEST_SKIP() << "Wine shows FIFOs and devices as it likes";
  GameFolder g;
  g.put("data/world/factions/hegemony.faction", usual_faction("hegemony", 1, 1));
  // Limited to data because ban.txt will be a FIFO or a link to /dev/zero, and neither can be read
  // through to an end as a file can.
  const auto before = snapshot(g.root() / "data");
  // Opening a FIFO to read waits until someone opens it to write, and nobody does here, so a
  // program that simply opened ban.txt would hang.
  ASSERT_EQ(mkfifo((g.root() / "ban.txt").c_str(), 0644), 0);
  for (bool fifo : {true, false}) {
    if (!fifo) {
      fs::remove(g.root() / "ban.txt");
      fs::create_symlink("/dev/zero", g.root() / "ban.txt");
    }
    // A run that waited on the FIFO would be stopped here and fail.
    RunResult r = g.run(kAnswers, "timeout 20");
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("ban.txt could not be read (it is not a regular file); fix or remove it. "
                         "Nothing was changed.\n"),
              std::string::npos)
        << r.out;
    RunResult zh = g.run_with("--lang zh", kAnswers, "timeout 20");
    EXPECT_NE(zh.out.find(console_bytes("无法读取 ban.txt（不是普通文件），请修正或删除它。未做任何改动。")),
              std::string::npos)
        << zh.out;
    EXPECT_EQ(r.out.find("Stage 1"), std::string::npos) << r.out;
    EXPECT_EQ(snapshot(g.root() / "data"), before);
    // The run must stop before it makes its backup folder, not just before it edits.
    EXPECT_FALSE(fs::exists(g.root() / "backup"));
  }
}

// A ban.txt whose bytes are no text bans nothing it could be taken for: the
// run stops and says why in both languages.
TEST(SearchRun, ABanListThatIsNoTextStopsTheRunAndSaysWhy) {
  GameFolder g;
  g.put("data/world/factions/hegemony.faction", usual_faction("hegemony", 1, 1));
  // An odd length; and an even one whose one NUL could pass for UTF-16's.
  for (const std::string& ban : {std::string("pir\0ates\n", 9),
                                 std::string("pirates\0\nhegemony\n", 18)}) {
    // The lengths 9 and 18 are given because a string built from a bare literal would end at the
    // first NUL. In the second list the NUL is byte 7, just after the s, where little-endian
    // UTF-16 would have that letter's high byte.
    g.put("ban.txt", ban);
    // Taken after ban.txt is written and anew for each list, so the comparison below includes
    // ban.txt itself.
    const auto before = snapshot(g.root());
    RunResult r = g.run(kAnswers);
    EXPECT_EQ(r.status, 2) << r.out;
    EXPECT_NE(r.out.find("ban.txt could not be read (it holds NUL bytes, which no text "
                                  "encoding explains); fix or remove it. Nothing was changed.\n"),
              std::string::npos)
        << r.out;
    RunResult zh = g.run_with("--lang zh", kAnswers);
    EXPECT_NE(zh.out.find(console_bytes("无法读取 ban.txt（它含有 NUL 字节，无法识别为任何文本编码），"
                                        "请修正或删除它。未做任何改动。")),
              std::string::npos)
        << zh.out;
    EXPECT_EQ(snapshot(g.root()), before);
  }
}

// A ban list saved as ban.txt.txt (Windows hides the extension it already has)
// would leave nothing alone: the run stops and says so.
TEST(SearchRun, ABanListSavedAsBanTxtTxtIsPointedOut) {
  GameFolder g;
  g.put("data/world/factions/hegemony.faction", usual_faction("hegemony", 1, 1));
  g.put("data/world/factions/pirates.faction", usual_faction("pirates", 1, 1));
  g.put("ban.txt.txt", "pirates\n");
  const auto before = snapshot(g.root());
  RunResult r = g.run(kAnswers);
  // A refusal and not a warning, because going on would edit pirates.faction, the very file the
  // player meant to protect.
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_NE(r.out.find("There is no ban.txt in the game folder, but a ban.txt.txt: Windows "
                                "hides the .txt that ends a file's name"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("Stage 1"), std::string::npos) << r.out;
  EXPECT_EQ(snapshot(g.root()), before);

  // Beside a ban.txt it is only mentioned; ban.txt is what counts.
  g.put("ban.txt", "pirates\n");
  // The first run changed nothing, so this one starts from the original files, and pirates.faction
  // can be compared with its first text at the end.
  r = g.run(kAnswers);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("Warning: the game folder holds a ban.txt.txt beside ban.txt; only "
                                "ban.txt is read.\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(g.read("data/world/factions/pirates.faction"), usual_faction("pirates", 1, 1));
}

// Lines that matched nothing: a hint for letter case, invisible characters
// shown, and the list again at the end, where the player looks.
TEST(SearchRun, BanLinesThatMatchNothingAreExplained) {
  GameFolder g;
  g.put("data/world/factions/hegemony.faction", usual_faction("hegemony", 1, 1));
  g.put("data/world/factions/pirates.faction", usual_faction("pirates", 1, 1));
  g.put("data/world/factions/tritachyon.faction", usual_faction("tritachyon", 1, 1));
  // "Pirates" as a player types it; a zero-width space in one name; a byte
  // order mark in the middle, where two lists were joined.
  g.put("ban.txt", "Pirates\ntrita\xE2\x80\x8B" "chyon\n\xEF\xBB\xBFhegemony\n");
  // In the list above, the literal is split before "chyon" because c is a hex digit and would be
  // drawn into the \x8B escape; the h of hegemony is not one, so \xBF needs no split.
  RunResult r = g.run(kAnswers, "LC_ALL=C.UTF-8");
  EXPECT_EQ(r.status, 0) << r.out;
  const std::string out = r.out;
  // The hint names a file that would have matched in other letters, but the line still protects
  // nothing, as the count of edited files below confirms.
  EXPECT_NE(out.find("The ban.txt line \"Pirates\" matched no faction file. Letter case counts: " +
                     shown(g, "data/world/factions/pirates.faction") + " holds it in other letters.\n"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("The ban.txt line \"trita<U+200B>chyon\" matched no faction file. It holds an "
                     "invisible character (shown in < >), which counts as part of the name.\n"),
            std::string::npos)
      << out;
  // A byte order mark counts as one at the start of a file; here, in the middle, it is part of the
  // name, so the line does not match hegemony.faction.
  EXPECT_NE(out.find("The ban.txt line \"<U+FEFF>hegemony\" matched no faction file."),
            std::string::npos)
      << out;
  // Matching stays as written: every file was edited.
  EXPECT_EQ(count(out, "OK!\n"), 3) << out;
  const std::size_t summary = out.find("Done: 3 edited");
  ASSERT_NE(summary, std::string::npos) << out;
  // The search begins at "Stage 2", so the same words printed earlier would not satisfy it. If
  // that heading were absent, the inner find would give npos, the outer one would find nothing,
  // and the ASSERT below would fail.
  const std::size_t unused = out.find("These ban.txt lines matched no faction file, so they left "
                                      "nothing alone: \"Pirates\", \"trita<U+200B>chyon\", "
                                      "\"<U+FEFF>hegemony\".\n",
                                      out.find("Stage 2"));
  ASSERT_NE(unused, std::string::npos) << out;
  // The list has to come before the closing summary, so that both are among the last things on the
  // screen.
  EXPECT_LT(unused, summary);
}

// A ban line's control characters reach no terminal: they are shown as \xNN,
// as in paths, wherever a line quotes it.
TEST(SearchRun, BanLinesAreQuotedWithTheirControlCharactersShown) {
  GameFolder g;
  g.put("data/world/factions/hegemony.faction", usual_faction("hegemony", 1, 1));
  g.put("data/world/factions/pirates.faction", usual_faction("pirates", 1, 1));
  // The literal is split after \x07 because the e of evil is a hex digit and would be read into
  // the escape. The line matches no file, which is what gets it quoted in the output.
  g.put("ban.txt", "pirates\n\x1B[2J\x07" "evil\n");
  RunResult r = g.run(kAnswers);
  EXPECT_EQ(r.status, 0) << r.out;
  // Searched for in the whole output, since the line is quoted both in the search report and in
  // the list at the end.
  EXPECT_EQ(r.out.find('\x1B'), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find('\x07'), std::string::npos) << r.out;
  // The doubled backslashes stand for single ones in the output: the escape character appears as
  // the four printable characters \x1B. The sentence ends after "file.", without the hint that
  // invisible characters get.
  EXPECT_NE(r.out.find("The ban.txt line \"\\x1B[2J\\x07evil\" matched no faction file.\n"),
            std::string::npos)
      << r.out;
  // This run meets a hegemony.faction that the first one has edited, which does not matter for how
  // ban lines are matched and quoted.
  RunResult zh = g.run_with("--lang zh", kAnswers);
  EXPECT_EQ(zh.out.find('\x1B'), std::string::npos) << zh.out;
  EXPECT_NE(zh.out.find(console_bytes("ban.txt 中的“\\x1B[2J\\x07evil”这一行没有匹配到任何势力文件。\n")),
            std::string::npos)
      << zh.out;
  EXPECT_NE(r.out.find("so they left nothing alone: \"\\x1B[2J\\x07evil\"."), std::string::npos)
      << r.out;
  // The good line of the list still protects its file through both runs, whatever the line after
  // it holds.
  EXPECT_EQ(g.read("data/world/factions/pirates.faction"), usual_faction("pirates", 1, 1));
}

}  // namespace
}  // namespace e2e
