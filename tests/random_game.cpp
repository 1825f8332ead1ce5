/*
 * Fills a fake disk with a game folder drawn from a seed, then adds fixed traps that do not depend
 * on the seed. One Drawn object fills /g and the mods in turn, and its generator and file count
 * run on between them, so an added or removed draw changes what is drawn after it. The traps come
 * last, since some link to or lock what is already there.
 */
#include "random_game.h"

#include <random>

#include "line_ends.h"

namespace fake {

namespace {

std::string faction(const std::string& id, bool with_portraits) {
  std::string s = "{\n\t\"id\":\"" + id + "\",\n";
  if (with_portraits)
    s += "\t\"portraits\":{\n\t\t\"standard_male\":[\n\t\t\t\"graphics/portraits/" + id +
         "_m.png\",\n\t\t],\n\t},\n";
  return s + "}\n";
}

class Drawn {
 public:
  Drawn(FakeDisk* disk, unsigned seed) : disk_(disk), rng_(seed) {}

  // Plain remainders of mt19937 come out alike in each standard library, which the library's
  // distributions do not promise.
  bool chance(int percent) { return static_cast<int>(rng_() % 100) < percent; }
  // Both ends count, and hi must not be below lo: between(0, 3) takes the remainder by 4.
  int between(int lo, int hi) { return lo + static_cast<int>(rng_() % (hi - lo + 1)); }

  void faction_file(const std::string& path) {
    const std::string id = "f" + std::to_string(++made_);
    std::string text = faction(id, !chance(15));
    disk_->put_file(path, chance(25) ? crlf(text) : text, chance(5) ? 0444 : 0644);
  }

  // Folders below `path`, `depth` more levels at most.
  void folder(const std::string& path, int depth) {
    static const char* const kNames[] = {"a", "B", "_x", "a_b", "z.faction.d", "data"};
    // A name can be drawn twice, and both draws then fill one folder. At depth 0 names are still
    // drawn, but only z.faction.d has an effect.
    for (int i = between(0, 3); i > 0; --i) {
      const std::string name = kNames[between(0, 5)];
      if (name == "z.faction.d") disk_->put_folder(path + "/" + name);  // a folder so named
      if (depth > 0) folder(path + "/" + name, depth - 1);
    }
    for (int i = between(0, 3); i > 0; --i)
      faction_file(path + "/" + (chance(20) ? "pirates_" : "own_") + std::to_string(made_) +
                   ".faction");
    if (chance(30)) disk_->put_file(path + "/readme.txt", "text\n");
    if (chance(10)) faction_file(path + "/.hidden.faction");
  }

  void mod(const std::string& root) {
    // The name is built before faction_file counts up, so the game's first drawn file is
    // m0.faction with id f1.
    for (int i = between(1, 5); i > 0; --i)
      faction_file(root + "/data/world/factions/m" + std::to_string(made_) + ".faction");
    if (chance(30))
      faction_file(root + "/data/world/factions/remnant_" + std::to_string(made_) + ".faction");
    // The numbers fall by 1 to 4 and leave gaps: 7, then steps of 3 and 4, gives p_7, p_4 and p_0.
    if (chance(40))
      for (int n = between(0, 30); n >= 0; n -= between(1, 4))
        disk_->put_file(root + "/graphics/portraits/p_" + std::to_string(n) + ".png", "");
    if (chance(20)) folder(root + "/.disabled", 1);
    folder(root, 3);
  }

 private:
  FakeDisk* disk_;
  std::mt19937 rng_;
  int made_ = 0;
};

void put_traps(FakeDisk* disk) {
  disk->put_file("/g/backup/data/world/factions/old.faction", faction("old", true));
  disk->put_file("/g/.store/pack/data/world/factions/packed.faction", faction("packed", true));
  disk->put_file("/outside/far.faction", faction("far", true));
  disk->put_file("/outside/deep/deeper.faction", crlf(faction("deeper", true)));
  disk->put_link("/outside/deep/circle", "/outside");
  disk->put_link("/g/mods/mod_0/z_shared", "../mod_1");
  disk->put_link("/g/mods/mod_1/far_a", "/outside");
  disk->put_link("/g/mods/mod_2/far_b", "/outside/");
  // Relative targets start from the link's own folder, so this one leads to /g, above itself.
  disk->put_link("/g/mods/mod_2/up", "../..");
  disk->put_link("/g/mods/mod_3/old", "../../backup");
  disk->put_link("/g/mods/mod_3/gone", "/nowhere");
  disk->put_link("/g/mods/mod_3/gone.faction", "/nowhere.faction");
  disk->put_link("/g/mods/mod_4/alias.faction", "../../data/world/factions/hegemony.faction");
  disk->put_link("/g/mods/mod_4/pack", "../../.store/pack");
  // A hard link shows no target, so only the file's identity tells that both names are one file.
  disk->put_hard_link("/g/mods/mod_5/second_name.faction",
                      "/g/data/world/factions/hegemony.faction");
  disk->put_file("/g/mods/mod_6/data/world/factions/unreadable.faction", faction("u", true), 0);
  disk->put_folder("/g/mods/mod_7/locked/data/world/factions");
  disk->put_file("/g/mods/mod_7/locked/data/world/factions/hidden.faction", faction("h", true));
  disk->set_mode("/g/mods/mod_7/locked", 0);
  disk->set_mode("/g/mods/mod_8", 0);
}

}  // namespace

void put_random_game(FakeDisk* disk, unsigned seed) {
  Drawn drawn(disk, seed);
  disk->put_file("/g/data/world/factions/hegemony.faction", faction("hegemony", true));
  disk->put_file("/g/data/world/factions/pirates.faction", faction("pirates", true));
  drawn.mod("/g");
  // put_traps names mod_0 to mod_8, so keep at least nine.
  for (int m = 0; m < 12; ++m) drawn.mod("/g/mods/mod_" + std::to_string(m));
  put_traps(disk);
}

}  // namespace fake
