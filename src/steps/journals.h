// The runs' journals in the backup folder: which run comes next, and which
// one undo takes.
#pragma once

#include "logic/journal.h"
#include "platform/disk.h"

// The number of the next run: one more than any journal in `backup` has.
RunNumber next_run(Disk& disk, const Path& backup);

// The most recent run not yet undone, or 0.
RunNumber last_run_not_undone(Disk& disk, const Path& backup);
