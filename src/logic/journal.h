// The record a run keeps in the backup folder of the files it changes, so
// that undo can put them back and a person can read what happened: plain
// text, one "name<TAB>value" field per line. Paths are written in printable
// ASCII with %XX escapes, so that an editor saving the journal again, in any
// encoding, cannot change them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logic/disk_error.h"
#include "logic/text_encoding.h"

// Paths are held as their bytes with "/" between names: on POSIX the name's
// own bytes, on Windows its UTF-16 as generalized UTF-8 (see wtf8_from_utf16).
struct JournalEntry {
  std::string file;           // the file changed, as the walk found it below the game folder
  std::string original_copy;  // where its original is kept, below the game folder
  std::string original_sha256;
  std::string written_sha256;
};

// Runs are numbered from 1, one more than the highest journal in the folder.
using RunNumber = long long;

struct Journal {
  RunNumber run = 0;
  std::string answers;  // as the run took them: "custom_portrait_ 0 100"
  std::vector<JournalEntry> entries;
  bool add = false;  // the run added the series to the lists rather than replace them
};

// What is wrong with a journal's text, as data the console words.
struct JournalFault {
  enum Kind {
    none,
    not_a_journal,         // its first line is no title of this tool
    entry_incomplete,      // `detail`: the field the entry lacks
    more_after_end,
    tab_lost,              // a field whose tab an editor turned into spaces
    not_an_entry_field,    // a line of no field among the entries
    format_out_of_place,
    unknown_format,        // `detail`: the format it names
    format_missing,        // format 2's explanation, but no format line
    answers_out_of_place,  // also an answers line among the entries
    change_out_of_place,   // a second change line, or one among the entries
    unknown_change,        // `detail`: the change it names
    no_change,             // format 3 without its change line
    field_expected,        // `detail`: the field expected there
    unknown_field,         // `detail`: the name found
    not_sha256,            // `detail`: which of the two
    path_not_escaped,      // a path not written as the tool writes paths
    path_empty,
    file_named_twice,      // `detail`: the file, as the journal writes it; on its second entry
    cut_short,             // no "end" line
    no_answers,
    no_entry,
    other_run,             // `detail`: the run it records; `other`: the run its name says
    file_outside,          // `detail`: the file, as the journal writes it
    copy_outside,          // `detail`: the copy, as the journal writes it
    names_outside,         // `detail`, `other`: the file and the copy, both outside
  };
  Kind kind = none;
  std::size_t line = 0;  // 1 and up where a line is at fault
  std::string detail, other;
};

std::string format_journal(const Journal& journal);
// The journal in `text`, read whole or not at all: false, with what is wrong
// and on which line, when it is no journal of this tool, is cut short, holds
// no entry, or holds a line or a field that is missing, unknown or unreadable
// (tabs an editor turned into spaces, say), or names one file in two entries.
// Journals of version 1.0.0, which wrote paths as they stand, are read too,
// and those of format 2, which hold no change line: their runs replaced the
// lists. One that says its paths are escaped but has no format line has lost
// that line.
bool parse_journal(std::string_view text, Journal* journal, JournalFault* fault);

// Why a journal file could not be read, for the console to word: the disk's
// error, bytes that are no text, or text that is no whole journal of its run.
struct UnreadableJournal {
  DiskError disk;
  EncodingFault encoding;
  JournalFault content;
};

// A journal file's bytes as text, whatever an editor saved it as: a byte order
// mark or UTF-16 decides; else the bytes are read as redirected answers are,
// in `code_page` (the system's ANSI one); kNoCodePage, or bytes that code
// page does not explain, keeps them as they stand, as 1.0.0 wrote names that
// are no UTF-8 on POSIX.
DecodedText decode_journal_bytes(std::string_view bytes, unsigned code_page,
                                 const CodePageDecoder& decode);

// A path's bytes as the journal writes them: printable ASCII, each other byte
// and each of "%", "\", "~" and the space as %XX (the last three are what
// editors and the Japanese and Korean code pages may change).
std::string journal_path_text(std::string_view bytes);
// Back to the bytes; false where `text` is not of that form.
bool journal_path_bytes(std::string_view text, std::string* bytes);

// Whether a journal's entry names what a run of this tool can have written,
// each path on its own, so that undo can say which one is wrong: a faction
// file below the game folder but not in its backup folder `backup_name`, and a
// copy in that backup folder, both as plain relative paths ("/" between
// names, no "..", and where `windows_names` also no "\", no drive, no name
// of dots and spaces alone, which Windows takes as "..", and only bytes that
// are UTF-16 as generalized UTF-8). Anything else came from elsewhere, and
// undo must not follow it.
bool file_stays_inside(std::string_view file, std::string_view backup_name, bool windows_names);
bool copy_stays_inside(std::string_view copy, std::string_view backup_name, bool windows_names);

// The journal of run `run` in `text`, read as parse_journal reads it, and
// only if it records that run (one renamed by hand would have undo put back
// another run's files, and mark undone a run that never was) and each entry
// stays inside, as above: undo must not write or read where it says. Read
// whole or not at all.
bool parse_run_journal(std::string_view text, RunNumber run, std::string_view backup_name,
                       bool windows_names, Journal* journal, JournalFault* fault);

// "journal-0001.txt", and "journal-0001.undone.txt" once undone; as wide as
// the number needs beyond four digits.
std::string journal_name(RunNumber run, bool undone = false);
// The run a journal's file name stands for, whatever its width; 0 for any
// other name, and for one journal_name would not give.
RunNumber journal_run(std::string_view name, bool* undone);
// The highest number a run can have: no run follows it.
constexpr RunNumber kLastRun = 0x7FFFFFFFFFFFFFFF;
