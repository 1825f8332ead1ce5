#include "steps/journals.h"

#include <algorithm>
#include <string>
#include <vector>

#include "logic/journal.h"
#include "platform/platform.h"

namespace {

// The highest run whose journal is there (undone ones too, when `all`).
int highest_run(Disk& disk, const Path& backup, bool all) {
  std::vector<FolderEntry> entries;
  std::string ignored;
  if (!disk.list_folder(backup, &entries, &ignored)) return 0;
  int highest = 0;
  for (const FolderEntry& e : entries) {
    bool undone = false;
    int run = journal_run(platform::utf8(e.name), &undone);
    if (e.is_file && (all || !undone)) highest = std::max(highest, run);
  }
  return highest;
}

}  // namespace

int next_run(Disk& disk, const Path& backup) { return highest_run(disk, backup, true) + 1; }

int last_run_not_undone(Disk& disk, const Path& backup) {
  return highest_run(disk, backup, false);
}
