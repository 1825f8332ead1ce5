// Stage 2: editing every faction file the search found.
#pragma once

#include <string>
#include <vector>

#include "console/console_text.h"
#include "platform/disk.h"
#include "logic/verdicts.h"

// Where the run keeps what it needs besides the files it edits.
struct BackupFolder {
  Path root;    // the game's root folder
  Path folder;  // root/backup
};

// Replaces the portrait lists of every file in `files` by `series`, keeping
// each changed file's original in the backup folder, and reports a verdict
// per file through `text`. `locked`: this run holds the folder's lock (see
// lock_folder), so what a stopped run left may be swept. Returns the counts
// for the summary.
Counts edit_faction_files(Disk& disk, const std::vector<Path>& files,
                          const std::vector<std::string>& series, const BackupFolder& backup,
                          bool locked, ConsoleText& text);
