// The record a run keeps in the backup folder of the files it changes, so
// that undo can put them back and a person can read what happened: plain
// text, one "name<TAB>value" field per line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
};

std::string format_journal(const Journal& journal);
// False, with the reason, when `text` is no journal or is cut short.
bool parse_journal(std::string_view text, Journal* journal, std::string* error);

// Whether a journal's entry names what a run of this tool can have written:
// a faction file below the game folder, and a copy in its backup folder, both
// as plain relative paths ("/" between names, no "..", no drive). Anything
// else came from elsewhere, and undo must not follow it.
bool entry_stays_inside(const JournalEntry& entry);

// "journal-0001.txt", and "journal-0001.undone.txt" once undone; as wide as
// the number needs beyond four digits.
std::string journal_name(RunNumber run, bool undone = false);
// The run a journal's file name stands for, whatever its width; 0 for any
// other name, and for one journal_name would not give.
RunNumber journal_run(std::string_view name, bool* undone);
// The highest number a run can have: no run follows it.
constexpr RunNumber kLastRun = 0x7FFFFFFFFFFFFFFF;
