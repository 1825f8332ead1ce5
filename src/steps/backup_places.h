// Where the original of every changed file is kept: under backup/ at the
// file's own place relative to the root, never overwriting an earlier copy.
#pragma once

#include <string>
#include <string_view>

#include "platform/disk.h"

// Where the copy of `file` goes: backup_root followed by the file's path
// below root (its bare name when it lies outside root).
Path backup_place(const Path& root, const Path& backup_root, const Path& file);

// The n-th name tried for a copy at `place`: the place itself, then
// "<name>.1", "<name>.2", ...
Path numbered(const Path& place, int n);

// The name the copy of `original` is to take: `place`, or the first free
// numbered name beside it. Empty when a copy holding the same bytes is there
// already; a copy holding other bytes (an older original) is never touched.
// Makes the folders the copy needs.
bool choose_copy_place(Disk& disk, const Path& place, std::string_view original, Path* chosen,
                       std::string* error);
