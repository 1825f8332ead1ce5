// A game folder drawn from a seed, for the tests that run the walk and the
// edit with their reads finishing in many orders.
#pragma once

#include "fake_disk.h"

namespace fake {

// Puts below /g: mods of nested folders holding faction files (with and
// without portrait lists, LF and CRLF, read-only, unreadable, a second name
// of one), pictures "graphics/portraits/p_<n>.png", hidden folders, and
// every trap the walk knows: links into the tree, out of it twice to one
// place (/outside) and around in a circle out there, back up, into the
// backup folder and to nothing, a hidden store reached through a link, and
// folders that cannot be listed. The backup folder /g/backup holds an older
// copy.
void put_random_game(FakeDisk* disk, unsigned seed);

}  // namespace fake
