// Stage 2: editing every faction file the search found.
#pragma once

#include <string>
#include <vector>

#include "console/printer.h"
#include "platform/console_io.h"
#include "platform/disk.h"
#include "logic/pictures/series.h"
#include "logic/verdicts.h"
#include "steps/backup_folder.h"
#include "steps/find_faction_files.h"
#include "steps/read_ahead.h"

// Replaces the portrait lists of every file in `files` by the series' lines,
// keeping each changed file's original in the backup folder and the run's
// journal beside them, and reports a verdict per file through `text`.
// Returns the verdicts, in the order of `files`. What a stopped run left is
// swept only under `lock` (none: it may be another run's, still being written).
//
// The files are read ahead on `threads` threads (none: each when its turn
// comes); the edits, the copies and the commit keep their order on the
// calling thread, so what the stage says and writes is the same either way.
//
// A file that leads, when read, to one the filters leave alone is not
// edited; nor one no longer what the walk chose (`chosen`, when given: the
// walk's `files` are then these same `files`).
std::vector<FileVerdict> edit_faction_files(Disk& disk, const SystemFacts& system,
                                            const std::vector<Path>& files,
                                            const RequestPictures& series, const BackupFolder& backup,
                                            const BackupLock* lock, Printer& text,
                                            std::size_t threads = reading_threads(),
                                            const FactionFiles* chosen = nullptr);

// The end of the stage: the files left unchanged and what their errors
// share, the ban lines that matched nothing; the counts, returned, are said last.
Counts summarize_edit(const std::vector<FileVerdict>& verdicts, const FactionFiles& found,
                      Printer& text);
