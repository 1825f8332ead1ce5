// What edit and undo share around the write protocol: a run over files that
// reads each one, stages its change, commits them all, and tells how each
// ended. Undo is an edit whose new text is the kept original.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "console/printer.h"
#include "platform/console_io.h"
#include "platform/disk.h"
#include "steps/backup_folder.h"
#include "steps/write_protocol.h"

// A whole file as read before it is changed.
struct ReadFile {
  bool read = false;
  std::string bytes;
  FileInfo info;
  DiskError why;  // why it could not be read
  bool writable = false;  // may_write's yes known from the read
};
ReadFile read_whole(Disk& disk, const Path& file);
// read_whole of a file to be edited, learning on the way whether it may be written.
ReadFile read_to_edit(Disk& disk, const Path& file);

class FileRun {
 public:
  // `never_a_copy`: the files of the run, which no copy may ever be taken for.
  FileRun(Disk& disk, const SystemFacts& system, const BackupFolder& backup,
          const BackupLock* lock, Printer& text, std::size_t threads,
          std::set<FileId> never_a_copy = {});

  // Removes what a stopped run left in `folders`, listed ahead on the run's
  // threads, and returns how many; only under the lock, since without it
  // they may be another run's, still being written.
  int sweep_leftovers(const std::vector<Path>& folders);

  // How a staged change ended once committed (-1: none was staged).
  enum class Ending { as_planned, changed_meanwhile, failed };
  Ending ending(int change, Problem* problem) const;

  Disk& disk;
  const SystemFacts& system;
  const BackupFolder& backup;
  Printer& text;
  const std::size_t threads;
  WriteProtocol protocol;

 private:
  const BackupLock* lock_;
};

// The folders a run over `files` writes into, where a stopped one may have
// left temporary files: beside each of `targets` (where the files' links
// lead), each copy's folder, and the backup folder itself (the journal's).
std::vector<Path> folders_written(const std::vector<Path>& targets, const std::vector<Path>& files,
                                  const BackupFolder& backup);

// How many files or folders are read ahead of the one in hand: enough to
// keep the threads busy, few enough that memory stays flat.
inline std::size_t files_ahead(std::size_t threads) { return 2 * threads; }
