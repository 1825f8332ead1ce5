/*
 * Takes the current folder as the root and judges it by what lies in it. The order of the tests
 * matters: a mod's folder holds data too, and a backup folder may, so both are ruled out before
 * data or mods is enough to accept. Each refusal is said before false is returned.
 */
#include "steps/game_folder.h"

#include <optional>

#include "console/words/search.h"
#include "steps/backup_folder.h"

namespace {

bool is_folder(Disk& disk, const Path& path) {
  FileInfo info;
  return disk.stat(path, &info, nullptr) && info.is_folder;
}

// The game folder a mod's folder probably lies in: the one whose mods folder
// holds it; empty when none does.
Path game_of_mod(const Path& mod) {
  // For /game/mods/a/b the climb passes /game/mods/a, stops at /game/mods and gives /game.
  for (Path p = mod.parent_path(); p.has_relative_path(); p = p.parent_path())
    if (p.filename() == "mods") return p.parent_path();
  return Path();
}

}  // namespace

bool is_mod_folder(Disk& disk, const Path& root) {
  FileInfo info;
  return is_folder(disk, root / "data") && !is_folder(disk, root / "mods") &&
         disk.stat(root / "mod_info.json", &info, nullptr) && info.is_file;
}

void refuse_mod_folder(const Path& root, Printer& text) {
  text.say(search_words::not_a_game_folder_but_mod(game_of_mod(root)));
}

bool check_game_folder(Disk& disk, Path* root, bool undo_here, Printer& text) {
  // A root of "." still works for the tests below, but game_of_mod has no parents to climb from
  // it.
  if (!disk.current_folder(root, nullptr)) *root = ".";
  text.say(search_words::game_folder(*root));
  if (const std::optional<Path> backup = BackupFolder::holding_backup_folder(disk, *root)) {
    text.say(search_words::not_a_game_folder_but_backup(*backup));
    return false;
  }
  if (is_mod_folder(disk, *root)) {
    if (undo_here && BackupFolder(*root).holds_journals(disk)) return true;
    refuse_mod_folder(*root, text);
    return false;
  }
  if (is_folder(disk, *root / "data") || is_folder(disk, *root / "mods")) return true;
  text.say(search_words::not_a_game_folder());
  return false;
}
