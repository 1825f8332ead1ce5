// The one place that knows how files are replaced without ever being lost:
//
//   0. under the backup folder's lock (one run at a time in a folder), the
//      temporary files a stopped run left are swept away (remove_leftovers);
//   1. stage(): each new text, and each copy of an original, is written whole
//      beside its place under a temporary name;
//   2. a flush of their bytes: all of them are on the disk;
//   3. the copies get their names, never taking one that is there already,
//      and the run's journal (which file's original is kept where, and what
//      the run writes) is written beside them, flushed, and only then named;
//   4. a flush of the folders naming them: the named copies and the journal
//      are on the disk;
//   5. each original still exactly as it was read is replaced by its new
//      text, in one rename; one that changed meanwhile is left as it is;
//   6. a flush of the folders naming the replaced files.
//
// Where renames write through (Windows), each rename of steps 3 and 5 is on
// the disk when it returns: the flushes of steps 4 and 6 have nothing to add.
//
// A change that fails at any step is given up cleanly: its temporary files
// go, its file stays as it was, and the other changes go on. A run stopped at
// any moment leaves every file its original or its new text, with the copy
// of every replaced original named.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "logic/journal.h"
#include "logic/verdicts.h"
#include "platform/disk.h"
#include "steps/backup_folder.h"

class WriteProtocol {
 public:
  // `process`: this process's number, for the temporary names.
  // `never_a_copy`: the files of the run, which no copy may ever be taken for.
  WriteProtocol(Disk& disk, unsigned long process, std::set<FileId> never_a_copy = {})
      : disk_(disk), process_(process), never_a_copy_(std::move(never_a_copy)) {}

  // Removes the temporary files a stopped run left in `folder`, listed as
  // `entries`, each proven one by its name, its kind and its bytes; returns
  // how many.
  int remove_leftovers(const Path& folder, const std::vector<FolderEntry>& entries);

  struct Change {
    Path found;                 // the path the walk found it by, for the journal
    Path target;                // the file to replace (where links lead)
    std::string_view text;      // its new text
    std::string_view original;  // its bytes as they were read
    FileInfo read;              // and what it was then: the new text takes its permissions
    Path copy_place;  // the original is kept there, or at a numbered name beside it;
                      // empty when no copy is to be kept (undo puts back a kept one)
  };

  // Keeps the run's journal in `backup`: `journal` with an entry for every
  // change that reaches step 3.
  void keep_journal(const BackupFolder& backup, Journal journal);

  // Step 1 for one change. Returns its number, or -1 with `error` set and
  // nothing left behind.
  int stage(const Change& change, Problem* error);
  // Steps 2 to 6, for every change staged.
  void commit();

  enum class Outcome { pending, done, failed, changed_meanwhile };
  Outcome outcome(int change) const { return changes_[change].outcome; }
  const Problem& problem(int change) const { return changes_[change].problem; }
  // Set when the last flush failed: the files are replaced, but the system
  // could not confirm that they reached the disk.
  const DiskError& warning() const { return warning_; }

 private:
  // Held as plain strings: a path object keeps every component apart.
  struct Staged {
    Path::string_type found;
    Path::string_type target;
    Path::string_type text_temp;  // empty once the target is replaced, or given up
    Path::string_type copy_temp;  // empty once the copy is named, or when there is none
    Path::string_type copy_place; // a new copy's name, or the kept copy holding the same bytes
    Path::string_type copy_base;  // the unnumbered place
    FileInfo read;
    std::string original_sha256;
    std::string written_sha256;
    Problem problem;
    Outcome outcome = Outcome::pending;
  };

  bool choose_copy_place(const Path& place, std::uint64_t original_size,
                         const std::string& original_sha256, Path* chosen, bool* kept_already,
                         Problem* error);
  bool write_journal(std::vector<Path>* named);
  bool copy_holds(const Path& copy, const FileInfo& there, std::uint64_t size,
                  const std::string& sha256);
  bool write_aside(const Path& place, std::string_view bytes, const FileInfo& like, Path* temp,
                   DiskError* error);
  void give_up(Staged* change, const Problem& why);
  void give_up_all(const Problem& why);
  void name_copy(Staged* change);
  bool still_as_read(const Staged& change, DiskError* why);
  void replace_target(Staged* change);
  // The temporaries' bytes are flushed before any takes a name; the names,
  // once the files hold what they name.
  enum class Durable { bytes, names };
  bool flush(const std::vector<Path>& files, Durable what, DiskError* error);
  bool flush_renamed(const std::vector<Path>& files, DiskError* error);

  Disk& disk_;
  const unsigned long process_;
  const std::set<FileId> never_a_copy_;
  std::set<std::string> reserved_;  // names of the copies of this run, as the system compares them
  std::set<std::string> folders_made_;  // the copies' folders made, as the system compares them
  std::vector<Staged> changes_;
  DiskError warning_;
  std::string bytes_;  // reused for every file read again
  const BackupFolder* backup_ = nullptr;  // where the journal goes, when kept
  Journal journal_;
  unsigned long temp_count_ = 0;
};

// The temporary names of this tool: ".fp-<process>-<n>.tmp". They start with
// a full stop and never hold ".faction", so no walk collects them.
std::string temp_name(unsigned long process, unsigned long n);
// Whether `name` is one temp_name makes (n from 1), and no look-alike.
bool is_temp_name(std::string_view name);
// Whether `bytes` can be what a temporary of this tool holds, whole or cut.
bool holds_temp_text(std::string_view bytes);
