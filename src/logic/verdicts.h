// What became of each faction file and each folder, and the counts the
// summary gives: plain data the steps fill and the console text says.
#pragma once

#include <filesystem>
#include <string>

// A reason the player reads, in English and in Chinese. What the system
// said (such as "Permission denied") stands in both as it came.
struct Reason {
  std::string en;
  std::string zh;
};

// `changed_by_another_program`: another program changed the file while the
// tool worked, so it was left as that program saved it.
enum class Verdict { edited, up_to_date, skipped, failed, changed_by_another_program };

struct FileVerdict {
  Verdict verdict = Verdict::failed;
  Reason error;  // why, when failed
};

// A folder (or a file) the walk could not read, and why.
struct Unreached {
  std::filesystem::path path;
  std::string why;
  bool file = false;
};

struct Counts {
  int edited = 0;
  int up_to_date = 0;
  int skipped = 0;
  int failed = 0;
  int changed_by_another_program = 0;

  // Left as they were: by an error of their own, or by another program's change.
  int left_by_error() const { return failed + changed_by_another_program; }

  void add(Verdict v) {
    switch (v) {
      case Verdict::edited: ++edited; break;
      case Verdict::up_to_date: ++up_to_date; break;
      case Verdict::skipped: ++skipped; break;
      case Verdict::failed: ++failed; break;
      case Verdict::changed_by_another_program: ++changed_by_another_program; break;
    }
  }
};

// What undo made of one file of a run.
// `original_lost`: the copy the journal names is missing or no longer holds
// the original, so the file can never be put back from it.
struct UndoVerdict {
  enum Kind { put_back, already, changed_since, gone, original_lost, failed } kind = failed;
  Reason error;  // why, when failed, gone or original_lost
};

struct UndoCounts {
  int put_back = 0;
  int already = 0;
  int changed_since = 0;
  int gone = 0;
  int original_lost = 0;
  int failed = 0;

  // Left as they are for good: changed since the run, gone, or without their original.
  int left_as_they_are() const { return changed_since + gone + original_lost; }

  void add(UndoVerdict::Kind k) {
    switch (k) {
      case UndoVerdict::put_back: ++put_back; break;
      case UndoVerdict::already: ++already; break;
      case UndoVerdict::changed_since: ++changed_since; break;
      case UndoVerdict::gone: ++gone; break;
      case UndoVerdict::original_lost: ++original_lost; break;
      case UndoVerdict::failed: ++failed; break;
    }
  }
};
