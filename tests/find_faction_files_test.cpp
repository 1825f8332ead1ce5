// The walk over the in-memory disk: order, names passed over, links, loops
// and folders that cannot be listed.
#include "steps/find_faction_files.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cerrno>

#include "console/words/search.h"
#include "fake_disk.h"
#include "logic/name_filters.h"
#include "logic/pictures/series_check.h"
#include "random_game.h"

namespace {

struct Put {
  enum Kind { file, link, locked_folder, other_bytes } kind;  // other_bytes: a file, edited
  const char* path;  // below /g, unless absolute
  const char* target = "";
};

struct WalkCase {
  const char* name;
  std::vector<Put> tree;
  std::vector<std::string> ban_list;
  // The report, paths below /g: "F path" a faction folder, "f path" a file
  // found, "b path fragment" / "l path fragment" a file left alone by the
  // built-in list / ban.txt ("B" / "L": by the name of the file a link leads
  // to), "u path why" / "U path why" a folder / a file not reached, "n line"
  // a ban.txt line that matched nothing, "k path" a backup folder of a run,
  // "c path [kept]" a copy of the backup folder's file (backup/path unless named).
  std::vector<std::string> report;
  bool ignore_case = false;  // names as on Windows
};

// With `threads` reading ahead, each reading call of the disk taking up to 200 µs
// drawn from `delays` when it is not 0.
// `other`: ban.txt's other reading, `ban_list` standing for the case's own
// list; `result`, when given, what the walk returned.
std::string walk(const WalkCase& c, std::vector<Path>* found,
                 std::size_t threads = reading_threads(), std::uint64_t delays = 0,
                 const std::vector<std::string>* ban_list = nullptr,
                 const std::vector<std::string>* other = nullptr, FactionFiles* returned = nullptr) {
  fake::FakeDisk disk;
  if (delays) disk.delay_calls(delays, std::chrono::microseconds(200));
  if (c.ignore_case) disk.ignore_case();
  for (const Put& p : c.tree) {
    const std::string path = p.path[0] == '/' ? p.path : std::string("/g/") + p.path;
    if (p.kind == Put::file) disk.put_file(path, "{}\n");
    else if (p.kind == Put::other_bytes) disk.put_file(path, "{\"edited\":1}\n");
    else if (p.kind == Put::link) disk.put_link(path, p.target);
    else disk.set_mode(path, 0);
  }
  fake::StringScreen screen;
  Printer text(screen);
  FactionFiles result = find_faction_files(disk, BackupFolder("/g"),
                                           ban_list ? *ban_list : c.ban_list, nullptr, text,
                                           threads, other);
  *found = result.files;
  if (returned) *returned = result;
  return screen.text();
}

// A place the table names as not read: a link that leads nowhere, or one the
// fake disk refuses to list.
Unreached place(const Path& path, const std::string& why, bool file) {
  if (why == "the link leads nowhere") return {path, Unreached::link_leads_nowhere, {}, file, {}};
  return {path, Unreached::system_said, {DiskError::access_denied, EACCES, why}, file, {}};
}

// The report the table's lines stand for, worded as the console text words them.
std::string expected_report(const WalkCase& c) {
  fake::StringScreen screen;
  Printer text(screen);
  for (const std::string& line : c.report) {
    const std::string rest = line.substr(2);
    const std::size_t space = rest.find(' ');
    const Path path = "/g/" + rest.substr(0, space);
    const std::string detail = space == std::string::npos ? "" : rest.substr(space + 1);
    switch (line[0]) {
      case 'F': text.say(search_words::faction_folder_found(path)); break;
      case 'f': text.say(search_words::faction_file_found(path)); break;
      case 'b': text.say(search_words::left_alone(path, detail, true, false)); break;
      case 'l': text.say(search_words::left_alone(path, detail, false, false)); break;
      case 'B': text.say(search_words::left_alone(path, detail, true, true)); break;
      case 'L': text.say(search_words::left_alone(path, detail, false, true)); break;
      case 'u': text.say(search_words::unreachable(place(path, detail, false))); break;
      case 'U': text.say(search_words::unreachable(place(path, detail, true))); break;
      case 'n': text.say(search_words::ban_line_unused(rest, {})); break;
      case 'k': text.say(search_words::left_alone_backup(path)); break;
      case 'c':
        text.say(search_words::copied_back_by_hand(
            path, "/g/" + (detail.empty() ? "backup/" + rest : detail)));
        break;
    }
  }
  return screen.text();
}

const WalkCase kCases[] = {
    {"depth first in byte order of names",
     {{Put::file, "b.faction"}, {Put::file, "a/z.faction"}, {Put::file, "a/b/c.faction"},
      {Put::file, "a/a.faction"}, {Put::file, "B.faction"}, {Put::file, "a_b.faction"},
      {Put::file, "a.faction"}, {Put::file, "_.faction"}},
     {},
     {"f B.faction", "f _.faction", "f a/a.faction", "f a/b/c.faction", "f a/z.faction",
      "f a.faction", "f a_b.faction", "f b.faction"}},
    {"faction folders and names passed over",
     {{Put::file, "data/world/factions/hegemony.faction"},
      {Put::file, "data/world/factions/.hidden.faction"},
      {Put::file, "data/world/factions/HEGEMONY.FACTION"},
      {Put::file, "data/world/factions/pirates_omega_ext.faction"},
      {Put::file, "data/world/factions/pirates.faction"},
      {Put::file, "mods/.disabled/data/world/factions/a.faction"},
      {Put::file, "backup/data/world/factions/old.faction"},
      {Put::file, "mods/m/backup/kept.faction"},
      {Put::file, "mods/m/graphics/world/factions/pic.faction"}},
     {"pirates", "tritachyon"},
     {"F data/world/factions", "f data/world/factions/hegemony.faction",
      "l data/world/factions/pirates.faction pirates",
      "b data/world/factions/pirates_omega_ext.faction omega", "f mods/m/backup/kept.faction",
      "f mods/m/graphics/world/factions/pic.faction", "n tritachyon"}},
    {"links into the tree are walked as themselves, out of it once",
     {{Put::file, "shared/common.faction"},
      {Put::file, "/outside/far.faction"},
      {Put::link, "mods/a_shared", "/g/shared"},
      {Put::link, "mods/m/z_shared", "../../shared"},
      {Put::link, "mods/far1", "/outside"},
      {Put::link, "mods/far2", "/outside"}},
     {},
     {"f mods/far1/far.faction", "f shared/common.faction"}},
    {"a link into a hidden store is walked, one into backup never",
     {{Put::file, ".store/pack/data/world/factions/packed.faction"},
      {Put::file, "backup/data/world/factions/old.faction"},
      {Put::link, "mods/packed", "../.store/pack"},
      {Put::link, "mods/old", "../backup"}},
     {},
     {"F mods/packed/data/world/factions", "f mods/packed/data/world/factions/packed.faction"}},
    {"a link back up ends the walk there",
     {{Put::file, "data/world/factions/hegemony.faction"},
      {Put::link, "mods/m/loop", "../.."},
      {Put::link, "mods/m/up", ".."}},
     {},
     {"F data/world/factions", "f data/world/factions/hegemony.faction"}},
    {"the backup folder under another spelling is never walked",
     {{Put::file, "Backup/data/world/factions/hegemony.faction"},
      {Put::file, "data/world/factions/hegemony.faction"},
      {Put::link, "mods/old", "../BACKUP/data"}},
     {},
     {"F data/world/factions", "f data/world/factions/hegemony.faction"},
     true},
    {"a link's target name is filtered too, and a link to nothing is named",
     {{Put::file, "shared/pirates.faction"},
      {Put::file, "shared/remnant_fleet.txt"},
      {Put::link, "data/world/factions/alias.faction", "../../../shared/pirates.faction"},
      {Put::link, "data/world/factions/fleet.faction", "../../../shared/remnant_fleet.txt"},
      {Put::link, "data/world/factions/gone.faction", "../../../shared/gone.faction"}},
     {"pirates"},
     {"F data/world/factions", "L data/world/factions/alias.faction pirates",
      "B data/world/factions/fleet.faction remnant",
      "U data/world/factions/gone.faction the link leads nowhere", "l shared/pirates.faction pirates"}},
    {"another run's backup folder, and links into ours, are left alone",
     {{Put::file, "mods/m/backup/.lock"},
      {Put::file, "mods/m/backup/journal-0001.txt"},
      {Put::file, "mods/m/backup/data/world/factions/x.faction"},
      {Put::file, "mods/n/backup/kept.faction"},
      {Put::file, "backup/data/world/factions/hegemony.faction"},
      {Put::link, "mods/n/evil.faction", "../../backup/data/world/factions/hegemony.faction"}},
     {},
     {"k mods/m/backup", "f mods/n/backup/kept.faction", "k mods/n/evil.faction"}},
    {"a link to a folder holding the game folder is a way back up",
     {{Put::file, "data/world/factions/hegemony.faction"},
      {Put::file, "/other/far.faction"},
      {Put::link, "mods/up", "/"},
      {Put::link, "mods/parent", "/g/.."}},
     {},
     {"F data/world/factions", "f data/world/factions/hegemony.faction"}},
    {"copies of the backup folder's own files, copied back by hand, are named, never collected",
     {{Put::file, "backup/.lock"},
      {Put::file, "backup/journal-0001.txt"},
      {Put::file, "backup/journal-0002.undone.txt"},
      {Put::file, "backup/data/world/factions/hegemony.faction"},
      {Put::file, "backup/data/world/factions/.hegemony.faction.1"},
      {Put::file, "backup/data/world/factions/.pirates.faction.2"},
      {Put::file, "backup/data/world/factions/.pirates.faction.01"},
      {Put::file, ".lock"},
      {Put::file, "journal-0001.txt"},
      {Put::file, "journal-0002.txt"},
      {Put::file, "journal-0003.txt"},
      {Put::file, "data/world/factions/hegemony.faction"},
      {Put::file, "data/world/factions/.hegemony.faction.1"},
      {Put::other_bytes, "data/world/factions/.pirates.faction.2"},
      {Put::file, "data/world/factions/.pirates.faction.01"},
      {Put::file, "data/world/factions/journal-0001.txt"},
      {Put::file, "mods/m/data/world/factions/.a.faction.1"}},
     {},
     {"c .lock", "F data/world/factions", "c data/world/factions/.hegemony.faction.1",
      "f data/world/factions/hegemony.faction", "c journal-0001.txt",
      "c journal-0002.txt backup/journal-0002.undone.txt", "F mods/m/data/world/factions"}},
    {"a mod its run's backup folder was copied back over is walked, that backup folder not",
     {{Put::file, "mods/m/.lock"},
      {Put::file, "mods/m/journal-0001.txt"},
      {Put::file, "mods/m/backup/.lock"},
      {Put::file, "mods/m/backup/journal-0001.txt"},
      {Put::file, "mods/m/backup/data/world/factions/x.faction"},
      {Put::file, "mods/m/data/world/factions/x.faction"}},
     {},
     {"k mods/m/backup", "F mods/m/data/world/factions", "f mods/m/data/world/factions/x.faction"}},
    {"a folder that cannot be listed yields nothing",
     {{Put::file, "data/world/factions/hegemony.faction"},
      {Put::file, "mods/locked/data/world/factions/pirates.faction"},
      {Put::locked_folder, "mods/locked/data"},
      {Put::file, "mods/open/data/world/factions/pirates.faction"}},
     {},
     {"F data/world/factions", "f data/world/factions/hegemony.faction",
      "u mods/locked/data Permission denied", "F mods/open/data/world/factions",
      "f mods/open/data/world/factions/pirates.faction"}},
};

TEST(FindFactionFiles, Table) {
  for (const WalkCase& c : kCases) {
    std::vector<Path> found;
    const std::string report = walk(c, &found);
    EXPECT_EQ(report, expected_report(c)) << c.name;
    std::vector<Path> expected;
    for (const std::string& line : c.report)
      if (line[0] == 'f') expected.emplace_back("/g/" + line.substr(2));
    EXPECT_EQ(found, expected) << c.name;
  }
}

// ban.txt read two ways: the walk says and returns what the reading it takes
// would have alone, the one whose lines match names where the other's match
// none, else the first; a line both readings write alike tells nothing.
TEST(FindFactionFiles, TableWithTwoReadingsOfTheBanList) {
  int taken_second = 0;
  for (const WalkCase& c : kCases) {
    if (c.ban_list.empty()) continue;
    // Each line as a reading no name holds would write it, and the lines
    // that matched, as both readings write them.
    std::vector<std::string> unmatched, alike = c.ban_list;
    for (const std::string& line : c.ban_list) unmatched.push_back("\xD1\xA7" + line);
    std::vector<Path> found_alone, found_unmatched, found;
    FactionFiles alone, alone_unmatched, result;
    const std::string report = walk(c, &found_alone, 2, 0, nullptr, nullptr, &alone);
    const std::string unmatched_report =
        walk(c, &found_unmatched, 2, 0, &unmatched, nullptr, &alone_unmatched);
    const bool some_matched = alone.unused_ban_lines.size() < c.ban_list.size();
    taken_second += some_matched;
    struct Two {
      const std::vector<std::string>* first;
      const std::vector<std::string>* second;
      bool takes_own;  // the case's own list is taken
      bool takes_second;
    } twos[] = {
        {&c.ban_list, &unmatched, true, false},
        {&unmatched, &c.ban_list, some_matched, some_matched},
        {&c.ban_list, &alike, true, false},
    };
    for (const Two& two : twos) {
      const std::string said = walk(c, &found, 2, 0, two.first, two.second, &result);
      const FactionFiles& expected = two.takes_own ? alone : alone_unmatched;
      EXPECT_EQ(said, two.takes_own ? report : unmatched_report) << c.name;
      EXPECT_EQ(found, two.takes_own ? found_alone : found_unmatched) << c.name;
      EXPECT_EQ(result.ban_list, expected.ban_list) << c.name;
      EXPECT_EQ(result.left_alone, expected.left_alone) << c.name;
      EXPECT_EQ(result.unused_ban_lines.size(), expected.unused_ban_lines.size()) << c.name;
      EXPECT_EQ(result.took_other_ban_list, two.takes_second) << c.name;
    }
  }
  EXPECT_GT(taken_second, 1);  // the table's ban lines do match names
}

TEST(FindFactionFiles, TableWithListingsFinishingInAnyOrder) {
  for (const WalkCase& c : kCases) {
    std::vector<Path> expected;
    for (const std::string& line : c.report)
      if (line[0] == 'f') expected.emplace_back("/g/" + line.substr(2));
    for (std::size_t threads : {0, 1, 2, 8}) {
      for (std::uint64_t delays = 1; delays <= 8; ++delays) {
        std::vector<Path> found;
        const std::string report = walk(c, &found, threads, delays);
        EXPECT_EQ(report, expected_report(c)) << c.name << ", " << threads << " threads";
        EXPECT_EQ(found, expected) << c.name << ", " << threads << " threads";
      }
    }
  }
}

// All a walk gives: the report, the files, the places not reached, and what
// the picture check made of the names it was shown.
struct Walked {
  std::string report;
  std::vector<Path> files;
  std::vector<std::string> unreached;
  std::string pictures;
};

Walked walk_random_game(unsigned game, std::size_t threads, std::uint64_t delays) {
  fake::FakeDisk disk;
  fake::put_random_game(&disk, game);
  if (delays) disk.delay_calls(delays, std::chrono::microseconds(300));
  fake::StringScreen screen;
  Printer text(screen);
  PictureCatalog pictures(false);
  const FactionFiles found = find_faction_files(disk, BackupFolder("/g"), {"pirates", "unused"},
                                                &pictures, text, threads);
  Walked walked{screen.text(), found.files, {}, {}};
  for (const Unreached& u : found.unreached)
    walked.unreached.push_back(u.path.generic_string() + ": " + english(search_words::unreached_words(u)));
  const SeriesPictures::Check check = check_series(pictures, {"p_", 0, 30, 1});
  walked.pictures = std::to_string(check.found) + " of " + std::to_string(check.total) + " " +
                    format_ranges(check.missing) + " " +
                    std::to_string(pictures.pictures().size());
  return walked;
}

TEST(FindFactionFiles, ABigFolderGivesTheSameWalkWhateverOrderTheListingsFinishIn) {
  for (unsigned game = 1; game <= 4; ++game) {
    const Walked alone = walk_random_game(game, 0, 0);
    // The game holds what the walk must get right.
    ASSERT_GT(alone.files.size(), 40u) << alone.report;
    ASSERT_EQ(alone.unreached.size(), 3u) << alone.report;  // two folders, a link
    EXPECT_NE(alone.report.find("/g/mods/mod_1/far_a/deep/deeper.faction"), std::string::npos);
    EXPECT_NE(alone.report.find("/g/mods/mod_4/pack/data/world/factions"), std::string::npos);
    EXPECT_EQ(alone.report.find("far_b"), std::string::npos) << alone.report;
    EXPECT_EQ(alone.report.find("circle"), std::string::npos) << alone.report;
    EXPECT_EQ(alone.report.find("old.faction"), std::string::npos) << alone.report;
    for (std::uint64_t delays = 1; delays <= 12; ++delays) {
      const Walked ahead = walk_random_game(game, 8, delays);
      EXPECT_EQ(ahead.report, alone.report) << "game " << game << ", delays " << delays;
      EXPECT_EQ(ahead.files, alone.files) << "game " << game << ", delays " << delays;
      EXPECT_EQ(ahead.unreached, alone.unreached) << "game " << game << ", delays " << delays;
      EXPECT_EQ(ahead.pictures, alone.pictures) << "game " << game << ", delays " << delays;
    }
  }
}

// The walk collects by the one rule of the name filters: every file it
// collects, by its own name, is one the rule collects, and every faction
// file it leaves alone by its own name is one the rule leaves.
TEST(FindFactionFiles, CollectsByTheNameFilters) {
  for (unsigned game = 1; game <= 4; ++game) {
    const std::vector<std::string> ban_list = {"pirates", "unused"};
    const Walked walked = walk_random_game(game, 0, 0);
    for (const Path& file : walked.files)
      EXPECT_TRUE(is_collected_file(file.filename().string(), ban_list)) << file;
    std::size_t left_alone = 0;
    for (std::size_t at = walked.report.find("Excluded: "); at != std::string::npos;
         at = walked.report.find("Excluded: ", at + 1)) {
      const std::size_t end = walked.report.find(" (", at);
      const Path file = walked.report.substr(at + 12, end - at - 12);
      if (walked.report.compare(end, 11, " (its name ") != 0) continue;
      EXPECT_FALSE(is_collected_file(file.filename().string(), ban_list)) << file;
      ++left_alone;
    }
    EXPECT_GT(left_alone, 0u) << walked.report;
  }
}

}  // namespace

namespace {

// Runs `job` on a thread with a call stack of `bytes`, as small as a
// platform's default can be against the depth long paths allow.
void run_with_stack(std::size_t bytes, void (*job)(void*), void* arg) {
  struct Call {
    void (*job)(void*);
    void* arg;
  } call{job, arg};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, bytes);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attr,
                [](void* c) -> void* {
                  static_cast<Call*>(c)->job(static_cast<Call*>(c)->arg);
                  return nullptr;
                },
                &call),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

}  // namespace

// However deep the folders, the walk's own stack stays the same: 2,000
// levels walked on a 128 KiB stack, the deepest file found.
TEST(Walk, DeepFoldersNeedNoDeeperStack) {
  struct Deep {
    fake::FakeDisk disk;
    std::string deepest = "/g/mods/m";
    FactionFiles found;
  } deep;
  for (int i = 0; i < 2000; ++i) deep.deepest += "/d";
  deep.disk.put_file("/g/data/world/factions/a.faction", "{}\n");
  deep.disk.put_file(deep.deepest + "/x.faction", "{}\n");
  deep.disk.put_file(deep.deepest + "/.h/y.faction", "{}\n");
  run_with_stack(128 * 1024, [](void* arg) {
    Deep& d = *static_cast<Deep*>(arg);
    fake::StringScreen screen;
    Printer text(screen);
    d.found = find_faction_files(d.disk, BackupFolder("/g"), {}, nullptr, text, 0);
  }, &deep);
  ASSERT_EQ(deep.found.files.size(), 2u);
  EXPECT_EQ(deep.found.files[0], Path("/g/data/world/factions/a.faction"));
  EXPECT_EQ(deep.found.files[1], Path(deep.deepest + "/x.faction"));
}
