// What became of each faction file and each folder, and the counts the
// summary gives: plain data the steps fill and the console text says.
#pragma once

#include <filesystem>
#include <string>

#include "logic/disk_error.h"

// What went wrong with one file, as data: what the tool could not do, the
// path that names (where the words name one), and what the disk said.
// console/words/ says it to the player.
struct Problem {
  enum What {
    none,
    system_said,                  // the disk's words alone
    could_not_read,
    could_not_open,
    could_not_follow_link,
    may_not_write,                // the system's words say why
    out_of_memory_editing,
    out_of_memory_putting_back,
    could_not_make_backup_folder,  // `path` the folder
    backup_holds_the_game,         // `path` the backup folder
    backup_is_link_into_game,      // `path` the backup folder
    backup_leads_out,              // `path` the folder below it
    backup_place_is_a_run_file,    // `path` the place
    could_not_write_backup,        // `path` the copy
    could_not_write_new_content,
    could_not_write_journal,       // `path` the journal
    could_not_flush,
    could_not_replace,
    copy_not_in_backup,            // `path` the copy the journal names
    copy_holds_other_bytes,        // `path` the copy the journal names
    series_too_big_for_file,       // its lists would grow it past kMaxGrowthBytes
    list_string_unclosed,          // a portrait list holds a string its line ends before the quote
    could_not_read_copy,           // `path` the copy the journal names
    file_in_backup,                // `path` the file, which leads into the backup folder
    not_as_found,                  // `path` the file, no longer what the search found
    leads_to_left_alone,           // `path` what the file now leads to
  };
  What what = none;
  std::filesystem::path path;
  DiskError error;
};

// `changed_by_another_program`: another program changed the file while the
// tool worked, so it was left as that program saved it.
enum class Verdict { edited, up_to_date, skipped, failed, changed_by_another_program };

struct FileVerdict {
  Verdict verdict = Verdict::failed;
  Problem problem;  // why, when failed
};

// A folder (or a file) the walk could not read, and why.
struct Unreached {
  enum Why {
    system_said,           // `error`
    link_leads_nowhere,    // `error` may say why
    another_folders_name,  // the system takes the name for another folder's
    not_a_regular_file,
    link_to_no_file,       // the link leads to something that is not a regular file
    taken_for,             // the system takes the name for `other`
  };
  std::filesystem::path path;
  Why why = system_said;
  DiskError error;
  bool file = false;
  std::filesystem::path other;
};

// A line of ban.txt that matched no faction file, and a file whose name
// holds it in another letter case (empty when none does).
struct UnusedBanLine {
  std::string line;
  std::filesystem::path in_other_case;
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
  // back_by_hand: holding the original an earlier run not yet undone kept,
  // as when the backup folder's contents were copied back by hand.
  enum Kind { put_back, already, changed_since, gone, original_lost, failed, back_by_hand } kind =
      failed;
  // Why, when failed, gone or original_lost. When changed since, its path is
  // where the original is kept, for the player to take by hand.
  Problem problem;
  long long before_run = 0;  // back_by_hand: the run it is back as before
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
      // As before an earlier run is as before this one too.
      case UndoVerdict::already:
      case UndoVerdict::back_by_hand: ++already; break;
      case UndoVerdict::changed_since: ++changed_since; break;
      case UndoVerdict::gone: ++gone; break;
      case UndoVerdict::original_lost: ++original_lost; break;
      case UndoVerdict::failed: ++failed; break;
    }
  }
};
