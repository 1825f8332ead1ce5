/*
 * Reads files, sweeps leftovers and turns the protocol's outcomes into endings. Listings may come
 * from several threads, but removals happen on the calling thread. The number a change got when
 * staged is the key to its ending after the commit.
 */
#include "steps/file_run.h"

#include "steps/read_ahead.h"

ReadFile read_whole(Disk& disk, const Path& file) {
  ReadFile f;
  f.read = disk.read_file(file, &f.bytes, &f.info, &f.why);
  return f;
}

ReadFile read_to_edit(Disk& disk, const Path& file) {
  ReadFile f;
  f.read = disk.read_file_to_edit(file, &f.bytes, &f.info, &f.why, &f.writable);
  return f;
}

FileRun::FileRun(Disk& disk, const SystemFacts& system, const BackupFolder& backup,
                 const BackupLock* lock, Printer& text, std::size_t threads,
                 std::set<FileId> never_a_copy)
    : disk(disk),
      system(system),
      backup(backup),
      text(text),
      threads(threads),
      protocol(disk, system.process_id(), std::move(never_a_copy)),
      lock_(lock) {}

int FileRun::sweep_leftovers(const std::vector<Path>& folders) {
  if (!lock_) return 0;
  struct Listed {
    bool listed = false;
    std::vector<FolderEntry> entries;
  };
  ReadInOrder<Listed> ahead(
      folders.size(),
      [&](std::size_t i) {
        Listed l;
        l.listed = disk.list_folder(folders[i], &l.entries, nullptr);
        return l;
      },
      threads, files_ahead(threads));
  int removed = 0;
  // Listings come back in the order of `folders`, so this loop must take exactly one per folder,
  // even where listing failed.
  for (const Path& folder : folders) {
    const Listed l = ahead.next();
    if (l.listed) removed += protocol.remove_leftovers(folder, l.entries);
  }
  return removed;
}

std::vector<Path> folders_written(const std::vector<Path>& targets, const std::vector<Path>& files,
                                  const BackupFolder& backup) {
  // A set, so that two files in one folder have it swept once.
  std::set<Path> folders = {backup.path()};
  for (const Path& t : targets)
    if (!t.empty()) folders.insert(t.parent_path());
  for (const Path& f : files) folders.insert(backup.copy_place(f).parent_path());
  return {folders.begin(), folders.end()};
}

FileRun::Ending FileRun::ending(int change, Problem* problem) const {
  // With nothing staged there is no outcome to ask for, and the verdict the caller already holds
  // stands.
  if (change < 0) return Ending::as_planned;
  switch (protocol.outcome(change)) {
    case WriteProtocol::Outcome::done: return Ending::as_planned;
    case WriteProtocol::Outcome::changed_meanwhile: return Ending::changed_meanwhile;
    // `problem` is filled only here; the other endings leave it as it was.
    default: *problem = protocol.problem(change); return Ending::failed;
  }
}
