// Where the original of every changed file is kept: under backup/ at the
// file's own place relative to the root, never overwriting an earlier copy
// (the write protocol takes the first free numbered name). The first copy
// keeps the file's own name; later ones hide behind a leading full stop, so
// that backup/ copied back by hand leaves nothing a run would collect.
#pragma once

#include "platform/disk.h"

// Where the copy of `file` goes: backup_root followed by the file's path
// below root (its bare name when it lies outside root).
Path backup_place(const Path& root, const Path& backup_root, const Path& file);

// The n-th name tried for a copy at `place`: the place itself, then
// ".<name>.1", ".<name>.2", ... beside it.
Path numbered(const Path& place, int n);

// Whether `path`, every link on the way resolved, is the folder whose
// identity is `folder` or lies below it. A copy must lie within the backup
// folder (a link below backup/ could lead it into the game, onto the very
// file it is to keep), and the game folder must not lie within it (backup a
// link to "." or "..").
bool lies_within(Disk& disk, const Path& path, const FileId& folder);
