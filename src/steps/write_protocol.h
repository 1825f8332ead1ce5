// The one place that knows how files are replaced without ever being lost:
//
//   1. stage(): each new text, and each copy of an original, is written whole
//      beside its place under a temporary name;
//   2. a flush: all of them are on the disk;
//   3. the copies get their names;
//   4. a flush: the named copies are on the disk;
//   5. only then is each original replaced by its new text, in one rename;
//   6. a flush.
//
// A change that fails at any step is given up cleanly: its temporary files
// go, its file stays as it was, and the other changes go on. A run stopped at
// any moment leaves every file its original or its new text, with the copy
// of every replaced original named; the next run sweeps the temporary files
// it left (remove_leftovers).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/disk.h"

class WriteProtocol {
 public:
  explicit WriteProtocol(Disk& disk) : disk_(disk) {}

  struct Change {
    Path target;                // the file to replace
    std::string_view text;      // its new text
    FileInfo like;              // whose permissions the new text takes
    Path copy_place;            // the copy of the original; empty when one is kept already
    std::string_view original;  // the bytes the copy holds
  };

  // Step 1 for one change. Returns its number, or -1 with `error` set and
  // nothing left behind.
  int stage(const Change& change, std::string* error);
  // Steps 2 to 6, for every change staged.
  void commit();

  bool done(int change) const { return changes_[change].done; }
  const std::string& error(int change) const { return changes_[change].error; }
  // Set when the last flush failed: the files are replaced, but the system
  // could not confirm that they reached the disk.
  const std::string& warning() const { return warning_; }

  // Removes the temporary files a stopped run left in `folders`; returns how many.
  int remove_leftovers(const std::vector<Path>& folders);

 private:
  // Held as plain strings: a path object keeps every component apart.
  struct Staged {
    Path::string_type target;
    Path::string_type text_temp;  // empty once the target is replaced, or given up
    Path::string_type copy_temp;  // empty once the copy is named, or when there is none
    Path::string_type copy_place;
    std::string error;
    bool done = false;
  };

  bool write_aside(const Path& place, std::string_view bytes, const FileInfo& like, Path* temp,
                   std::string* error);
  bool flush(const std::vector<Path>& files, std::string* error);
  void give_up(Staged* change, const std::string& why);
  void give_up_all(const std::string& why);
  void name_copies();
  void replace_targets();

  Disk& disk_;
  std::vector<Staged> changes_;
  std::string warning_;
  unsigned long temp_count_ = 0;
};

// The temporary names of this tool: ".fp-<process>-<n>.tmp". They start with
// a full stop and never hold ".faction", so no walk collects them.
std::string temp_name(unsigned long process, unsigned long n);
bool is_temp_name(std::string_view name);
