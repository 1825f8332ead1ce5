#include "steps/journals.h"

#include <algorithm>
#include <string>
#include <vector>

#include "logic/journal.h"
#include "platform/platform.h"

namespace {

// The highest run up to `ceiling` whose journal is there (undone ones too,
// when `all`). Numbers order runs, not the width of their names.
RunNumber highest_run(Disk& disk, const Path& backup, bool all, RunNumber ceiling) {
  std::vector<FolderEntry> entries;
  std::string ignored;
  if (!disk.list_folder(backup, &entries, &ignored)) return 0;
  RunNumber highest = 0;
  for (const FolderEntry& e : entries) {
    bool undone = false;
    RunNumber run = journal_run(platform::utf8(e.name), &undone);
    if (e.is_file && (all || !undone) && run <= ceiling) highest = std::max(highest, run);
  }
  return highest;
}

}  // namespace

RunNumber next_run(Disk& disk, const Path& backup) {
  return highest_run(disk, backup, true, kLastRun - 1) + 1;
}

RunNumber last_run_not_undone(Disk& disk, const Path& backup) {
  return highest_run(disk, backup, false, kLastRun);
}
