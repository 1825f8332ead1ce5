// The backup folder: the one place that knows its name, where each file's
// original is kept there and under which numbered names, the runs' journals
// and the paths written in them, its lock, and how the walk tells it (or
// another run's) from the game's own folders.
//
// Copies keep the file's path below the game folder; the first copy keeps
// the file's own name, later ones hide behind a leading full stop, so that
// the folder copied back by hand leaves nothing a run would collect.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "logic/journal.h"
#include "logic/verdicts.h"
#include "platform/console_io.h"
#include "platform/disk.h"

// Renaming the folder is this one line.
inline constexpr char kBackupFolderName[] = "backup";

class BackupFolder;

// The lock of the backup folder, held for as long as this object lives: one
// run at a time in a game folder.
// Only BackupFolder::take_lock makes one, once the disk has granted it.
class BackupLock {
 public:
  BackupLock(BackupLock&& other) noexcept : disk_(other.disk_) { other.disk_ = nullptr; }
  BackupLock& operator=(BackupLock&& other) noexcept {
    if (this != &other) {
      release();
      disk_ = other.disk_;
      other.disk_ = nullptr;
    }
    return *this;
  }
  ~BackupLock() { release(); }

 private:
  friend class BackupFolder;
  explicit BackupLock(Disk& disk) : disk_(&disk) {}
  void release() {
    if (disk_) disk_->unlock();
    disk_ = nullptr;
  }
  Disk* disk_;
};

// Why the lock could not be had.
enum class LockRefused {
  none,
  held_elsewhere,  // another run works there
  no_folder,       // the folder cannot be made: no copy can be made either
  failed,          // the folder is there, but its lock cannot be had
};

class BackupFolder {
 public:
  explicit BackupFolder(Path root, const std::string& name = kBackupFolderName);

  const Path& root() const { return root_; }  // the game's root folder
  const Path& path() const { return path_; }  // the backup folder in it
  const std::string& name() const { return name_; }
  Path lock_file() const;

  // Takes the lock (the folder made first); none, with `refused` and `why`
  // saying why, when it cannot be had.
  std::optional<BackupLock> take_lock(Disk& disk, LockRefused* refused, DiskError* why) const;

  // Where the copy of `file` goes: the file's path below the root (its bare
  // name when it lies outside the root) below the backup folder.
  Path copy_place(const Path& file) const;
  // The n-th name tried for a copy at `place`: the place itself, then
  // ".<name>.1", ".<name>.2", ... beside it.
  static Path numbered(const Path& place, int n);

  // The journal of `run`, and its name once undone.
  Path journal_file(RunNumber run, bool undone = false) const;
  // The number of the next run: one more than any journal there has.
  RunNumber next_run(Disk& disk) const;
  // The most recent run not yet undone, or 0.
  RunNumber last_run_not_undone(Disk& disk) const;
  // Every run not yet undone, the most recent first.
  std::vector<RunNumber> runs_not_undone(Disk& disk) const;
  // A path as the journal writes it: below the game folder, "/" between names.
  std::string to_journal(const Path& path) const;
  Path from_journal(const std::string& path) const;
  // Whether an entry names what a run of this tool can have written, each
  // path on its own: a faction file below the game folder, outside this
  // folder, and a copy in this folder.
  bool file_stays_inside(const std::string& file) const;
  bool copy_stays_inside(const std::string& copy) const;
  // Reads the journal of `run`; false, with why, when it cannot be read or
  // names anything a run of this tool cannot have written (undo must not
  // write or read where it says).
  bool read_journal(Disk& disk, const SystemFacts& system, RunNumber run, Journal* journal,
                    UnreadableJournal* why) const;
  // Renames the journal of `run` to its undone name, so that the next undo
  // steps back one run more.
  // False, with why, when the journal keeps its name.
  bool mark_undone(Disk& disk, RunNumber run, DiskError* why) const;

  // Whether the folder is a link into the game folder: copies there would
  // land among the game's files.
  bool is_link_into_game(Disk& disk) const;
  // Whether a folder listed as `entries` is the backup folder of a run of
  // this tool started below (a mod's, say): its lock and a journal.
  static bool holds_a_run(const std::vector<FolderEntry>& entries);
  // Whether `folder` is a backup folder of this tool, or lies inside one:
  // the one that is, or none. A folder whose own backup folder holds
  // journals is a game, whatever copies of that folder's files lie in it.
  static std::optional<Path> holding_backup_folder(Disk& disk, const Path& folder);
  // Whether this folder holds a journal of this tool: runs were made here.
  bool holds_journals(Disk& disk) const;
  // The file of this folder that `file`, in the game folder, is a copy of:
  // its lock or a journal beside the root's faction folders, or a numbered
  // copy at the same place below, brought along when the folder's contents
  // were copied back over the game by hand. Only a copy holding the same
  // bytes counts, so that deleting it loses nothing; empty for any other file.
  Path copied_back_from(Disk& disk, const Path& file) const;

 private:
  Path root_;
  Path path_;
  std::string name_;
};

// Whether `path`, every link on the way resolved, is the folder whose
// identity is `folder` or lies below it.
bool lies_within(Disk& disk, const Path& path, const FileId& folder);

// The places of one run's copies, checked before any is written: the backup
// folder is made, is not the game folder nor holds it, is no link into it,
// and no folder below it leads out of it through a link. Each folder is made
// and checked once.
class CopyPlaces {
 public:
  CopyPlaces(Disk& disk, const BackupFolder& backup);
  // The place of `file`'s copy, or false with why none can be trusted.
  bool place_for(const Path& file, Path* place, Problem* why);
  // Makes a folder copies go into; false with why when it cannot.
  static bool make_folder(Disk& disk, const Path& folder, Problem* why);

 private:
  Problem check(const Path& folder);
  Problem check_one(const Path& folder);
  Disk& disk_;
  const BackupFolder& backup_;
  FileId id_;
  Problem problem_;
  std::map<Path::string_type, Problem> checked_;  // folder -> why not, or nothing
  Path verified_;  // the last folder found to lie in the backup folder, all the way down
};
