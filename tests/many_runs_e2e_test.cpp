// The same game folder edited again and again from scratch: the program lists
// folders and reads files on several threads, and nothing it says or writes
// may depend on which of them finishes first.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "e2e_support.h"

namespace e2e {
namespace {

// A game big enough for the reads to overtake one another: mods of nested
// folders and faction files, links into the tree, out of it twice to one
// place and around in a circle there, a link back up, and `locked`, when
// given, a folder the program may not list.
void make_game(const GameFolder& g, const fs::path& outside, const std::string& locked) {
  g.put("data/world/factions/hegemony.faction", usual_faction("hegemony", 2, 1));
  for (int m = 0; m < 40; ++m) {
    const std::string mod = "mods/mod_" + std::to_string(m) + "/";
    for (int f = 0; f <= m % 4; ++f) {
      const std::string id = "m" + std::to_string(m) + "_" + std::to_string(f);
      g.put(mod + "data/world/factions/" + id + ".faction", usual_faction(id, 1 + f, m % 3));
    }
    for (int d = 0; d < 12; ++d)
      g.put(mod + "data/d" + std::to_string(d % 4) + "/s" + std::to_string(d) + "/x.json", "{}\n");
    if (m % 5 == 0) g.put(mod + "deep/a/b/c/deep.faction", usual_faction("deep", 1, 1));
  }
  fs::create_directories(outside / "deep");
  std::ofstream(outside / "far.faction") << usual_faction("far", 1, 1);
  std::ofstream(outside / "deep/deeper.faction") << usual_faction("deeper", 2, 2);
  fs::create_directory_symlink(outside, outside / "deep/circle");
  fs::create_directory_symlink("../mod_2", g.root() / "mods/mod_1/z_shared");
  fs::create_directory_symlink(outside, g.root() / "mods/mod_3/far_a");
  fs::create_directory_symlink(outside, g.root() / "mods/mod_4/far_b");
  fs::create_directory_symlink("../..", g.root() / "mods/mod_5/up");
  if (!locked.empty()) {
    g.give_to_nobody();
    fs::permissions(g.root() / locked, fs::perms::none);
  }
}

// Everything below the folder and outside it, gone.
void clear(const GameFolder& g, const fs::path& outside, const std::string& locked) {
  std::error_code ec;
  if (!locked.empty()) fs::permissions(g.root() / locked, fs::perms::owner_all, ec);
  fs::remove_all(g.root());
  fs::remove_all(outside);
  fs::create_directories(g.root());
}

// The names of a path as shown, between "/" or "\".
std::vector<std::string> names_of(const std::string& shown_path) {
  std::vector<std::string> names(1);
  for (char c : shown_path) {
    if (c == '/' || c == '\\') names.emplace_back();
    else names.back() += c;
  }
  return names;
}

// The files the run lists as found, in the order it lists them.
std::vector<std::string> found_files(const std::string& out) {
  const std::string mark = "\tHumankind faction file found:";
  std::vector<std::string> found;
  for (std::size_t p = out.find(mark); p != std::string::npos; p = out.find(mark, p + 1)) {
    const std::size_t from = p + mark.size();
    found.push_back(out.substr(from, out.find('\n', from) - from));
  }
  return found;
}

TEST(ManyRuns, EveryRunSaysAndWritesTheSame) {
  GameFolder g;
  const fs::path outside = g.root().parent_path() / "outside";
  const bool as_nobody = cannot_run_as_nobody().why.empty();
  const std::string locked = as_nobody ? "mods/mod_7/data" : "";
  auto run_once = [&] {
    clear(g, outside, locked);
    make_game(g, outside, locked);
    RunResult r = as_nobody ? g.run_as_nobody("p_ 0 2\n") : g.run("p_ 0 2\n");
    if (!locked.empty()) fs::permissions(g.root() / locked, fs::perms::owner_all);
    return std::make_pair(r, snapshot(g.root().parent_path()));
  };
  const auto [first, first_files] = run_once();
  // Depth first, each folder's names in byte order: the listed paths sort
  // name by name.
  const std::vector<std::string> found = found_files(first.out);
  ASSERT_GT(found.size(), 100u) << first.out;
  for (std::size_t i = 1; i < found.size(); ++i)
    EXPECT_LT(names_of(found[i - 1]), names_of(found[i])) << found[i - 1] << " then " << found[i];
  if (as_nobody) {
    EXPECT_EQ(first.status, 1) << first.out;
    EXPECT_EQ(count(first.out, "Could not read " + shown(g, locked)), 1) << first.out;
  }
  for (int run = 2; run <= 10; ++run) {
    const auto [again, again_files] = run_once();
    EXPECT_EQ(again.status, first.status) << "run " << run;
    EXPECT_EQ(again.out, first.out) << "run " << run;
    EXPECT_EQ(again_files, first_files) << "run " << run;
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace e2e
