// Writes a synthetic modded game folder for the benchmark: a core
// data/world/factions/ with about 25 faction files and graphics, sound and
// data trees, and N mods, each with hundreds of small files and 0 to 8
// faction files of the usual layout (a quarter CRLF). The same seed and size
// always give the same folder.
//
//   fp-generate-game OUT [--mods N] [--seed S] [--factions F] [--filler K]
//
// The default, 150 mods, makes about 75,000 files with about 370 faction files.
// --factions F adds mods until there are F faction files (--mods is ignored);
// --filler K gives the core and every mod K small files instead of hundreds,
// for a folder small enough to trace every system call of a run.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "../tests/line_ends.h"

namespace fs = std::filesystem;

namespace {

// Faction names that most mods reuse, as real ones do.
const char* const kCommonNames[] = {
    "player",       "independent", "pirates",    "hegemony",  "tritachyon", "luddic_church",
    "luddic_path",  "persean",     "sindrian",   "diktat",    "lions_guard", "mercenary",
    "scavengers",   "poor",        "sleeper",    "neutral",   "knights",     "derelict",
    "remnant",      "omega",       "league",     "kol",       "church",      "path",
    "tritach_exec",
};

struct Writer {
  std::mt19937_64 rng;
  long files = 0;
  long faction_files = 0;

  int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

  void put(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << text;
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", p.c_str());
      std::exit(1);
    }
    ++files;
  }

  std::string filler(int bytes) {
    static const char kWords[][10] = {"hull", "armor", "flux", "vent", "beam", "drive",
                                      "cargo", "fuel", "crew", "sensor", "shield", "range"};
    std::string s;
    while (static_cast<int>(s.size()) < bytes) {
      s += kWords[between(0, 11)];
      s += between(0, 7) == 0 ? "\n" : " ";
    }
    return s + "\n";
  }

  std::string faction(const std::string& id, const std::string& mod) {
    std::string s = "{\n\t\"id\":\"" + id + "\",\n\t\"displayName\":\"" + id + "\",\n";
    s += "\t\"color\":[" + std::to_string(between(0, 255)) + "," + std::to_string(between(0, 255)) +
         ",90,255],\n\t\"crest\":\"graphics/factions/crest_" + id + ".png\",\n";
    s += "\t# portraits shown for officers and administrators\n\t\"portraits\":{\n";
    for (const char* key : {"standard_male", "standard_female"}) {
      s += std::string("\t\t\"") + key + "\":[\n";
      int entries = between(2, 30);
      for (int i = 0; i < entries; ++i)
        s += "\t\t\t\"graphics/portraits/" + mod + "/" + id + "_" + key[9] + std::to_string(i) +
             ".png\",\n";
      s += "\t\t],\n";
    }
    s += "\t},\n\t\"ranks\":{\n";
    int other = between(100, 220);
    for (int i = 0; i < other; ++i)
      s += "\t\t\"rank_" + std::to_string(i) + "\":{\"name\":\"Rank " + std::to_string(i) +
           "\", \"weight\":" + std::to_string(between(1, 100)) + "},\n";
    s += "\t},\n\t\"music\":{\n\t\t\"theme\":\"music_" + id + "_market_neutral\",\n\t},\n}\n";
    return between(0, 3) == 0 ? crlf(s) : s;  // a quarter of real faction files are CRLF
  }

  void tree(const fs::path& root, const std::string& mod, int small_files) {
    const char* const folders[] = {"graphics/ships",  "graphics/weapons", "graphics/portraits",
                                   "sounds/fx",       "data/hulls",       "data/weapons",
                                   "data/config",     "data/strings",     "graphics/fx"};
    for (int i = 0; i < small_files; ++i) {
      const char* folder = folders[between(0, 8)];
      std::string name = mod + "_" + std::to_string(i);
      std::string ext = std::string(folder).rfind("graphics", 0) == 0 ? ".png"
                        : std::string(folder).rfind("sounds", 0) == 0 ? ".ogg"
                                                                      : ".json";
      fs::path sub = root / folder / ("set" + std::to_string(i % 12));
      put(sub / (name + ext), filler(between(100, 2000)));
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUT [--mods N] [--seed S]\n", argv[0]);
    return 2;
  }
  fs::path out = argv[1];
  int mods = 150;
  unsigned long seed = 20261222;
  long factions_wanted = -1;
  int filler = -1;
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    if (flag == "--mods") mods = std::atoi(argv[i + 1]);
    else if (flag == "--seed") seed = std::strtoul(argv[i + 1], nullptr, 10);
    else if (flag == "--factions") factions_wanted = std::atol(argv[i + 1]);
    else if (flag == "--filler") filler = std::atoi(argv[i + 1]);
  }
  if (fs::exists(out)) {
    std::fprintf(stderr, "%s exists already\n", out.c_str());
    return 2;
  }
  Writer w{std::mt19937_64(seed)};

  // The core game: its factions, and graphics, sound and data trees that grow
  // with the size like the mods do.
  for (int i = 0; i < 25; ++i) {
    std::string id = kCommonNames[i];
    w.put(out / "data/world/factions" / (id + ".faction"), w.faction(id, "core"));
    ++w.faction_files;
  }
  w.tree(out, "core", filler >= 0 ? filler : 3000 * mods / 150);

  // Mods: 0 to 8 faction files each, a third of them under a name the core uses too.
  const int faction_counts[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 4, 5, 6, 6};
  for (int m = 0; factions_wanted >= 0 ? w.faction_files < factions_wanted : m < mods; ++m) {
    std::string mod = "mod_" + std::to_string(m);
    fs::path root = out / "mods" / mod;
    w.put(root / "mod_info.json", "{\n\t\"id\":\"" + mod + "\",\n\t\"version\":\"1.0\",\n}\n");
    int factions = faction_counts[w.between(0, 14)];
    std::set<std::string> ids;
    for (int f = 0; f < factions && w.faction_files != factions_wanted; ++f) {
      std::string id = w.between(0, 2) == 0 ? kCommonNames[w.between(0, 24)]
                                            : mod + "_faction_" + std::to_string(f);
      if (!ids.insert(id).second) continue;
      w.put(root / "data/world/factions" / (id + ".faction"), w.faction(id, mod));
      ++w.faction_files;
    }
    w.tree(root, mod, filler >= 0 ? filler : w.between(300, 640));
  }
  std::printf("%ld files, %ld faction files in %s\n", w.files, w.faction_files, out.c_str());
  return 0;
}
