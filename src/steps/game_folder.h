// The folder the player started the tool in, checked to be a game's before
// anything is asked or made.
#pragma once

#include "console/printer.h"
#include "platform/disk.h"

// Finds the folder into `root` and says it. A game folder holds data or
// mods. A backup folder of this tool, or a folder inside one, holds kept
// originals, never a game; a game its backup folder was copied back over
// by hand is still one, its copies of the lock and journals beside it. A
// mod's own folder is none either, though with
// `undo_here` runs made there before may still be undone there. False, said,
// when the folder is refused.
bool check_game_folder(Disk& disk, Path* root, bool undo_here, Printer& text);

// A mod's own folder: its data and its mod_info.json, but no mods folder.
bool is_mod_folder(Disk& disk, const Path& root);

// Says that a mod's folder is no game's, and where the game probably is.
void refuse_mod_folder(const Path& root, Printer& text);
