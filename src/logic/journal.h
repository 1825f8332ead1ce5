// The record a run keeps in the backup folder of the files it changes, so
// that undo can put them back and a person can read what happened: plain
// text, one "name<TAB>value" field per line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct JournalEntry {
  std::string file;           // the file changed: below the game folder, or an absolute path
  std::string original_copy;  // where its original is kept, below the game folder
  std::string original_sha256;
  std::string written_sha256;
};

struct Journal {
  int run = 0;
  std::string answers;  // as the run took them: "custom_portrait_ 0 100"
  std::vector<JournalEntry> entries;
};

std::string format_journal(const Journal& journal);
// False, with the reason, when `text` is no journal or is cut short.
bool parse_journal(std::string_view text, Journal* journal, std::string* error);

// "journal-0001.txt", and "journal-0001.undone.txt" once undone.
std::string journal_name(int run, bool undone = false);
// The run a journal's file name stands for; 0 for any other name.
int journal_run(std::string_view name, bool* undone);
