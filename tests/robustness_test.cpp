// Trying hard to break the promise that no file is ever lost: the program
// killed at random moments, system calls failing on cue, hostile files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <thread>

#include "e2e_support.h"
#include "no_loss.h"

namespace e2e {
namespace {

using no_loss::expect_safe;
using no_loss::leftover_temp;
using no_loss::Tree;

// A copy of the game folder `from` in `to`, to run the program in. The files
// the program may write (faction files, the backup folder) are copied; every
// other file is a hard link, since the program only walks past those: a real
// game has had them on disk for long, while thousands of fresh copies would
// make each run's first flush write them and their removal free them again.
void copy_game(const fs::path& from, const fs::path& to) {
  for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator();
       ++it) {
    const fs::path rel = it->path().lexically_relative(from);
    const fs::path at = to / rel;
    if (it->is_symlink()) {
      fs::copy_symlink(it->path(), at);
    } else if (it->is_directory()) {
      fs::create_directories(at);
    } else if (it->path().filename().string().find(".faction") != std::string::npos ||
               *rel.begin() == "backup") {
      fs::copy_file(it->path(), at);
    } else {
      fs::create_hard_link(it->path(), at);
    }
  }
}

// Puts what was written below `folder` on disk, as a finished run leaves it.
void flush(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0 || ::syncfs(fd) != 0) throw std::runtime_error("cannot flush " + folder.string());
  ::close(fd);
}

// --- Killed at any moment ---------------------------------------------------

// Runs the program in `g` with `arguments` and `input`, and kills it `at`
// seconds after its start. True when it was still running then.
bool killed_while_running(const GameFolder& g, const std::string& arguments,
                          const std::string& input, double at) {
  const fs::path in = g.root().parent_path() / "answers.txt";
  std::ofstream(in) << input;
  pid_t pid = fork();
  if (pid == 0) {
    std::string command = "cd '" + g.root().string() + "' && exec " + program() + " " + arguments +
                          " < '" + in.string() + "' > /dev/null";
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  std::this_thread::sleep_for(std::chrono::duration<double>(at));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFSIGNALED(status);
}

// Kills `wanted` runs, one moment in each part of a run that takes about
// `whole` seconds, and checks each with `check`. The length of a run varies
// with the machine's load: when the program was already done, the window
// shrinks and the moment is tried again.
template <typename Prepare, typename Check>
void kill_at_moments(int wanted, double whole, const std::string& arguments,
                     const std::string& input, Prepare prepare, Check check) {
  std::mt19937 rng(20261222);
  std::uniform_real_distribution<double> within(0.0, 1.0);
  int killed_running = 0, tried = 0;
  for (; killed_running < wanted && tried < 2 * wanted; ++tried) {
    const double at = whole * (killed_running + within(rng)) / wanted;
    GameFolder g;
    prepare(g);
    if (killed_while_running(g, arguments, input, at)) ++killed_running;
    else whole *= 0.85;
    check(g, "killed at " + std::to_string(at) + "s of " + std::to_string(whole));
    if (::testing::Test::HasFailure()) break;
  }
  // The kills must have hit a running program, or the test proves little.
  EXPECT_EQ(killed_running, wanted) << "in " << tried << " tries";
  std::printf("%d tries, %d killed while running; a run takes about %.3fs\n", tried,
              killed_running, whole);
}

// A generated game folder, built once and copied for each kill: a small one
// with a long series, so that most of a run is editing and flushing.
struct KillGame {
  GameFolder source;
  GameFolder edited;  // a copy of it after an uninterrupted run
  Tree original, finished;
  double run_seconds = 1e9;  // the shorter of two uninterrupted runs
  const std::string answers = "custom_portrait_ 0 4000\n";

  KillGame() {
    fs::remove(source.root());
    if (std::system(("'" FP_GENERATOR "' '" + source.root().string() + "' --mods 12 > /dev/null")
                        .c_str()) != 0)
      throw std::runtime_error("cannot generate the game");
    flush(source.root());
    original = snapshot(source.root());
    {
      GameFolder first;
      run_seconds = edit(first);
    }
    run_seconds = std::min(run_seconds, edit(edited));
    finished = snapshot(edited.root());
  }
  // Runs the program uninterrupted on a copy of the game in `g`: its time.
  double edit(const GameFolder& g) const {
    copy_game(source.root(), g.root());
    RunResult r;
    const double took = seconds([&] { r = g.run(answers); });
    if (r.status != 0) throw std::runtime_error("the uninterrupted run failed:\n" + r.out);
    return took;
  }
  template <typename F>
  static double seconds(F f) {
    auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

// The game's own files: everything but the backup folder and the temporary
// files a stopped run may leave for the next run to sweep.
Tree game_files(const Tree& tree) {
  Tree out;
  for (const auto& [rel, bytes] : tree)
    if (rel.rfind("backup/", 0) != 0 && !leftover_temp(rel)) out[rel] = bytes;
  return out;
}

TEST(Kill, AtAnyMomentNoFileIsLostAndARerunFinishesTheJob) {
  KillGame game;
  ASSERT_NE(game.finished, game.original);
  kill_at_moments(30, game.run_seconds, "", game.answers,
                  [&](const GameFolder& g) { copy_game(game.source.root(), g.root()); },
                  [&](const GameFolder& g, const std::string& when) {
                    expect_safe(game.original, game.finished, snapshot(g.root()), when);
                    RunResult rerun = g.run(game.answers);
                    EXPECT_EQ(rerun.status, 0) << when << "\n" << rerun.out;
                    // How many journals there are depends on where the run stopped.
                    EXPECT_EQ(no_loss::without_journals(snapshot(g.root())),
                              no_loss::without_journals(game.finished))
                        << when << ": the rerun did not finish the job";
                  });
}

// Undo also sweeps the killed run's temporary files, beside the faction
// files and in the backup folder, and says how many, journal or none.
TEST(Kill, AKilledRunIsUndoneLikeAnyOther) {
  KillGame game;
  int left_temporaries = 0;
  kill_at_moments(10, game.run_seconds, "", game.answers,
                  [&](const GameFolder& g) { copy_game(game.source.root(), g.root()); },
                  [&](const GameFolder& g, const std::string& when) {
                    int temporaries = 0;
                    for (const auto& [rel, bytes] : snapshot(g.root())) temporaries += leftover_temp(rel);
                    if (temporaries > 0) ++left_temporaries;
                    RunResult undo = g.run_with("undo");
                    // All put back, or nothing to undo when no journal was written yet.
                    EXPECT_TRUE(undo.status == 0 || undo.status == 2) << when << "\n" << undo.out;
                    const Tree after = snapshot(g.root());
                    EXPECT_EQ(game_files(after), game_files(game.original)) << when << "\n" << undo.out;
                    for (const auto& [rel, bytes] : after)
                      EXPECT_FALSE(leftover_temp(rel)) << when << ": undo left " << rel;
                    const std::string removed = "Removed " + std::to_string(temporaries) +
                                                " unfinished temporary files that a stopped run left.";
                    EXPECT_EQ(undo.out.find(removed) != std::string::npos, temporaries > 0)
                        << when << "\n" << undo.out;
                  });
  // The kills must have met temporary files, or the sweep was not tried.
  EXPECT_GT(left_temporaries, 2);
}

TEST(Kill, UndoKilledAtAnyMomentLosesNoFileAndAnotherUndoFinishes) {
  KillGame game;
  double undo_seconds = 1e9;
  // Each undo starts from a copy of the edited game, on disk as the run left it.
  auto prepare = [&](const GameFolder& g) {
    copy_game(game.edited.root(), g.root());
    flush(g.root());
  };
  for (int i = 0; i < 2; ++i) {
    GameFolder reference;
    prepare(reference);
    undo_seconds = std::min(undo_seconds, KillGame::seconds([&] { reference.run_with("undo"); }));
  }
  const Tree edited = game_files(game.finished), original = game_files(game.original);
  kill_at_moments(
      15, undo_seconds, "undo", "", prepare,
      [&](const GameFolder& g, const std::string& when) {
        const Tree after = snapshot(g.root());
        // Every file is what the run wrote or its original, and every
        // original is still kept.
        for (const auto& [rel, bytes] : game_files(after)) {
          auto e = edited.find(rel);
          EXPECT_TRUE((e != edited.end() && e->second == bytes) || original.at(rel) == bytes)
              << when << ": " << rel;
        }
        for (const auto& [rel, bytes] : game.finished)
          if (rel.rfind("backup/", 0) == 0 && !no_loss::tool_file(rel)) {
            EXPECT_EQ(after.count(rel) ? after.at(rel) : "<lost>", bytes) << when << ": " << rel;
          }
        RunResult again = g.run_with("undo");
        // The rest put back, or nothing left when the first had finished.
        EXPECT_TRUE(again.status == 0 || again.status == 2) << when << "\n" << again.out;
        EXPECT_EQ(game_files(snapshot(g.root())), original) << when << "\n" << again.out;
      });
}

// --- System calls that fail --------------------------------------------------

const char kCore[] = "data/world/factions/";

struct Fault {
  const char* name;
  const char* op;        // the call that fails,
  const char* path;      // on this path below the game folder ("/" ending: any file in it),
  int error;             // with this error number
  const char* failing;   // the file whose verdict is an error ("" for all that change)
  const char* says;
};

TEST(Faults, EachGivesAVerdictAndChangesNothingWithoutItsBackup) {
  const Fault faults[] = {
      {"the backup's write fails", "write", "backup/mods/beta_sector/data/world/factions/", 5,
       "mods/beta_sector/data/world/factions/independent.faction",
       "Error: could not write the backup"},
      {"the new text's write fails", "write", "mods/beta_sector/data/world/factions/", 28,
       "mods/beta_sector/data/world/factions/independent.faction",
       "Error: could not write the new content (No space left on device, system error 28)"},
      {"the rename over a file fails", "rename", "data/world/factions/independent.faction", 5,
       "data/world/factions/independent.faction",
       "Error: could not replace the file (Input/output error, system error 5)"},
      {"the first flush fails", "fdatasync", "data/world/factions/", 5, "",
       "Error: could not flush to disk"},
      {"the flush of the copies' folder fails", "fsync", "backup/data/world/factions", 5, "",
       "Error: could not flush to disk"},
  };
  for (const Fault& f : faults) {
    GameFolder g;
    g.copy_sample_game();
    const Tree original = snapshot(g.root());
    GameFolder reference;
    reference.copy_sample_game();
    ASSERT_EQ(reference.run("p_ 0 3\n").status, 0);
    const Tree finished = snapshot(reference.root());

    const std::string rule = std::string(f.op) + " " + std::to_string(f.error) + " " +
                             fs::canonical(g.root()).string() + "/" + f.path;
    RunResult r = g.run("p_ 0 3\n", std::string("LD_PRELOAD='" FP_FAULT_SHIM "' FP_FAIL=") +
                                         shell_quote(rule));
    EXPECT_EQ(r.status, 1) << f.name << "\n" << r.out;
    const Tree after = snapshot(g.root());
    expect_safe(original, finished, after, f.name);
    for (const auto& [rel, bytes] : original) {
      if (rel.rfind(kCore, 0) != 0 && rel.find("/factions/") == std::string::npos) continue;
      const bool fails = *f.failing == 0 ? finished.at(rel) != bytes : rel == f.failing;
      if (fails) {
        EXPECT_EQ(after.at(rel), bytes) << f.name << ": " << rel;
        const std::string verdict = verdict_after(r.out, shown(g, rel));
        EXPECT_EQ(verdict.rfind(f.says, 0), 0u) << f.name << ": " << rel << ": " << verdict;
      } else {
        EXPECT_EQ(after.at(rel), finished.at(rel)) << f.name << ": " << rel;
      }
    }
    for (const auto& [rel, bytes] : after)
      EXPECT_FALSE(leftover_temp(rel)) << f.name << ": half-written file left: " << rel;
    // A run without the fault then finishes the job.
    ASSERT_EQ(g.run("p_ 0 3\n").status, 0);
    Tree done = snapshot(g.root());
    for (const auto& [rel, bytes] : finished)
      if (rel.rfind("backup/", 0) != 0) {
        EXPECT_EQ(done[rel], bytes) << f.name << ": " << rel;
      }
  }
}

// Whatever escapes every step ends as one line and a status, and the window
// of a double click still waits for a key.
TEST(Faults, AnExceptionNoStepExpectedEndsAsOneLineAndAPause) {
  GameFolder g;
  g.copy_sample_game();
  g.put("ban.txt", "L\xE9gion\n");  // no UTF-8, so the converter is asked
  const Tree original = snapshot(g.root());
  RunResult r = g.run("p_ 0 3\n", "LC_ALL=C.UTF-8 LD_PRELOAD='" FP_FAULT_SHIM "' FP_THROW=1");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(snapshot(g.root()), original);
  const std::string said =
      "The tool stopped on an unexpected error (thrown by iconv_open?? at once); every file is as "
      "it was or as the run finished it";
  EXPECT_NE(r.out.find(said), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Press any key to continue . . .", r.out.find(said)), std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("terminate"), std::string::npos) << r.out;
}

TEST(Faults, FileSizeLimitFailsTheBigWritesOnly) {
  GameFolder g;
  // One list (about 14 KB once edited) and two lists (about 28 KB).
  const std::string one = "{\n\t\"standard_male\":[\n\t\t\"graphics/portraits/a.png\",\n\t],\n}\n";
  const std::string two = usual_faction("two", 1, 1);
  g.put(std::string(kCore) + "one.faction", one);
  g.put(std::string(kCore) + "two.faction", two);
  // 40 blocks of 512 bytes: 20 KiB.
  RunResult r = g.run("custom_portrait_ 0 299\n", "ulimit -f 40;");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(g.read(std::string(kCore) + "one.faction"), one);
  EXPECT_EQ(g.read(std::string(kCore) + "two.faction"), two);
  EXPECT_EQ(verdict_after(r.out, shown(g, std::string(kCore) + "two.faction")),
            "Error: could not write the new content (File too large, system error 27); the file was "
            "left "
            "unchanged.");
  EXPECT_EQ(g.read("backup/" + std::string(kCore) + "one.faction"), one);
  for (const auto& [rel, bytes] : snapshot(g.root())) EXPECT_FALSE(leftover_temp(rel)) << rel;
}

TEST(Faults, DiskFillsUpMidRun) {
  if (geteuid() != 0) SKIP_FOR_MISSING("root, to mount a small file system");
  GameFolder g;
  // The game on a 192 KiB file system: room for the first few edits only.
  if (std::system(("mount -t tmpfs -o size=192k tmpfs '" + g.root().string() + "'").c_str()) != 0)
    SKIP_FOR_MISSING("a small tmpfs mounted for the game (mount -t tmpfs failed)");
  struct Unmount {
    fs::path at;
    ~Unmount() { std::system(("umount '" + at.string() + "'").c_str()); }
  } unmount{g.root()};
  g.copy_sample_game(false);
  const Tree original = snapshot(g.root());
  GameFolder reference;
  reference.copy_sample_game(false);
  const std::string answers = "custom_portrait_ 0 599\n";  // about 60 KB more per file
  ASSERT_EQ(reference.run(answers).status, 0);
  const Tree finished = snapshot(reference.root());

  RunResult r = g.run(answers);
  EXPECT_EQ(r.status, 1) << r.out;
  expect_safe(original, finished, snapshot(g.root()), "disk full");
  EXPECT_GE(count(r.out, "(No space left on device, system error 28); the file was left unchanged."), 1) << r.out;
  EXPECT_GE(count(r.out, "\nOK!\n"), 1) << r.out;
  for (const auto& [rel, bytes] : snapshot(g.root())) EXPECT_FALSE(leftover_temp(rel)) << rel;
}

TEST(Faults, ChangesBetweenTheSearchAndTheEdit) {
  SKIP_IF_CANNOT_RUN(cannot_run_as_nobody());
  GameFolder g;
  g.copy_sample_game();
  const fs::path alpha = g.root() / "mods/Alpha Fleet/data/world/factions";
  const fs::path gone = g.root() / kCore / "independent.faction";
  const fs::path folder = g.root() / kCore / "player.faction";
  g.give_to_nobody();
  const std::string change = "chmod 555 '" + alpha.string() + "' && rm '" + gone.string() +
                             "' && rm '" + folder.string() + "' && mkdir '" + folder.string() + "'";
  RunResult r = g.run_as_nobody(
      "p_ 0 3\n", "LD_PRELOAD=" + shell_quote(g.for_nobody(FP_FAULT_SHIM).string()) +
                      " FP_BEFORE_EDIT=" + shell_quote(change));
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(verdict_after(r.out, shown(alpha / "hegemony.faction")),
            "Error: could not write the new content (Permission denied, system error 13); the file "
            "was left "
            "unchanged.");
  EXPECT_EQ(verdict_after(r.out, shown(gone)),
            "Error: could not read the file (No such file or directory, system error 2); the file "
            "was left "
            "unchanged.");
  EXPECT_EQ(verdict_after(r.out, shown(folder)),
            "Error: could not read the file (it is a folder, system error 21); the file was left "
            "unchanged.");
  EXPECT_EQ(verdict_after(r.out, shown(g.root() / kCore / "hegemony.faction")), "OK!");
  EXPECT_NE(r.out.find("Done: 3 edited, 1 skipped (no portrait list), 4 left unchanged by an error."),
            std::string::npos)
      << r.out;
  EXPECT_EQ(g.read("mods/Alpha Fleet/data/world/factions/hegemony.faction"),
            snapshot(FP_SAMPLE_GAME).at("mods/Alpha Fleet/data/world/factions/hegemony.faction"));
  for (const auto& [rel, bytes] : snapshot(g.root())) EXPECT_FALSE(leftover_temp(rel)) << rel;
}

TEST(Faults, TwoRunsAtOnceAreOneRunAndARefusal) {
  GameFolder g;
  g.copy_sample_game();
  GameFolder reference;
  reference.copy_sample_game();
  ASSERT_EQ(reference.run("p_ 0 3\n").status, 0);
  // The second run starts while the first holds the folder, just before it
  // reads its first faction file for editing.
  const fs::path scratch = g.root().parent_path();
  std::ofstream(scratch / "answers2") << "p_ 0 3\n";
  const std::string second = "cd " + shell_quote(g.root().string()) +
                             " && env -u FP_BEFORE_EDIT -u LD_PRELOAD " + program() + " < " +
                             shell_quote((scratch / "answers2").string()) + " > " +
                             shell_quote((scratch / "out2").string()) + "; echo $? > " +
                             shell_quote((scratch / "status2").string());
  RunResult first = g.run("p_ 0 3\n", std::string("LD_PRELOAD='" FP_FAULT_SHIM "' FP_BEFORE_EDIT=") +
                                          shell_quote(second));
  EXPECT_EQ(first.status, 0) << first.out;
  std::ifstream status2(scratch / "status2"), out2(scratch / "out2");
  int second_status = -1;
  status2 >> second_status;
  const std::string second_out{std::istreambuf_iterator<char>(out2), {}};
  EXPECT_EQ(second_status, 2) << second_out;
  EXPECT_NE(second_out.find("Another run of this tool is working in this folder; wait for it to "
                            "end. Nothing was changed."),
            std::string::npos)
      << second_out;
  EXPECT_EQ(second_out.find("Processing:"), std::string::npos) << second_out;
  EXPECT_EQ(snapshot(g.root()), snapshot(reference.root()));
}

// --- Hostile files -----------------------------------------------------------

TEST(BadFiles, OddBytesOutsideTheListsSurvive) {
  GameFolder g;
  // A byte order mark, NUL bytes and bytes that are no UTF-8, around a list.
  const char head_bytes[] = "\xEF\xBB\xBF{\n\t\"name\":\"a\0b\xFF\xFE\xC3\x28\",\n";
  const char tail_bytes[] = "\t\"x\":\"\0\0\",\n}\n";
  const std::string head(head_bytes, sizeof head_bytes - 1);
  const std::string tail(tail_bytes, sizeof tail_bytes - 1);
  const std::string list = "\t\"standard_male\":[\n\t\t\"graphics/portraits/a.png\",\n\t],\n";
  g.put(std::string(kCore) + "odd.faction", head + list + tail);
  RunResult r = g.run("p_ 0 0\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(g.read(std::string(kCore) + "odd.faction"),
            head + "\t\"standard_male\":[\n" + series("p_", 0, 0) + "\t],\n" + tail);
}

TEST(BadFiles, HugeFileAndHugeLine) {
  GameFolder g;
  std::string big = "{\n\t\"standard_female\":[\n\t\t\"graphics/portraits/f.png\",\n\t],\n";
  const std::string filler = "\t\"rank\":{\"name\":\"officer of the fleet\", \"weight\":12},\n";
  while (big.size() < 100u * 1024 * 1024) big += filler;
  big += "}\n";
  const std::string line = "\t\"notes\":\"" + std::string(10 * 1024 * 1024, 'n') + "\",\n";
  const std::string long_line = "{\n" + line + "\t\"standard_male\":[\n\t\t\"graphics/a.png\",\n\t],\n}\n";
  g.put(std::string(kCore) + "big.faction", big);
  g.put(std::string(kCore) + "long.faction", long_line);
  RunResult r = g.run("p_ 0 0\n");
  ASSERT_EQ(r.status, 0) << r.out;
  const std::string edited = g.read(std::string(kCore) + "big.faction");
  EXPECT_EQ(edited.size(), big.size() - std::string("\t\t\"graphics/portraits/f.png\",\n").size() +
                               series("p_", 0, 0).size());
  EXPECT_EQ(edited.find("portraits/f.png"), std::string::npos);
  EXPECT_EQ(g.read(std::string(kCore) + "long.faction"),
            "{\n" + line + "\t\"standard_male\":[\n" + series("p_", 0, 0) + "\t],\n}\n");
  EXPECT_EQ(g.read("backup/" + std::string(kCore) + "big.faction"), big);
}

TEST(BadFiles, DeepFoldersAndCrowdedFolders) {
  GameFolder g;
  std::string deep = "mods/deep";
  for (int i = 0; i < 500; ++i) deep += "/d";
  g.put(deep + "/deep.faction", usual_faction("deep", 1, 1));
  const fs::path crowded = g.root() / "mods/crowded/graphics";
  fs::create_directories(crowded);
  for (int i = 0; i < 100000; ++i) std::ofstream(crowded / ("p" + std::to_string(i) + ".png"));
  g.put("mods/crowded/graphics/zz.faction", usual_faction("zz", 1, 1));
  RunResult r = g.run("p_ 0 1\n");
  ASSERT_EQ(r.status, 0) << r.out.substr(0, 2000);
  EXPECT_NE(r.out.find("Done: 2 edited"), std::string::npos);
  EXPECT_NE(g.read(deep + "/deep.faction").find(series("p_", 0, 1)), std::string::npos);
  EXPECT_EQ(g.read("backup/" + deep + "/deep.faction"), usual_faction("deep", 1, 1));
  EXPECT_NE(g.read("mods/crowded/graphics/zz.faction").find(series("p_", 0, 1)),
            std::string::npos);
}

}  // namespace
}  // namespace e2e
