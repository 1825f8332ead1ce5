// Undo: putting back the files of the most recent run not yet undone, from
// the originals its journal names.
#pragma once

#include <vector>

#include "console/printer.h"
#include "platform/console_io.h"
#include "platform/disk.h"
#include "steps/backup_folder.h"

// Puts back every file of the run that is still exactly what the run wrote,
// through the write protocol; a file changed since is left as it is and
// named, one already as before is counted so, and so is one holding the
// original of an earlier run not yet undone (put back by hand), named as
// back as before that run. The journal is marked undone once nothing is
// left to do, so the next undo steps back one run more; with files put back
// by hand, so is each earlier run, the most recent first, whose every file
// is back as before it.
//
// First, under `lock` only, what a stopped run or undo left is swept, and
// counted, everywhere an edit of `game_files` (the faction files the walk
// found) or of the run's own files writes: also when there is nothing to
// undo, as after a run stopped before its journal was written.
// `some_left`: a file left by an error or changed since, or the journal not
// marked undone; `nothing_changed`: nothing to undo, or its journal refused.
enum class UndoEnd { all_put_back, some_left, nothing_changed };
UndoEnd undo_last_run(Disk& disk, const SystemFacts& system, const BackupFolder& backup,
                      const BackupLock* lock, Printer& text,
                      const std::vector<Path>& game_files = {});
