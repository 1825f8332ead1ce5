// Every line the player sees, in one place: the notices, the banners, the
// lines of the search and the verdicts, the summary and the refusals. The
// steps of the run say what happened; this module says it to the player.
//
// The program's original texts (the notices, the banners, "Processing:",
// "OK!", the found lines) stand as they always have; every other line says
// it in English and in Chinese, "English | 中文", the Chinese in the notices'
// encoding.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/words/disk_errors.h"
#include "console/reason.h"
#include "logic/answers.h"
#include "logic/journal.h"
#include "logic/shared_causes.h"
#include "logic/verdicts.h"
#include "platform/platform.h"

// Text from outside (a path, a line of ban.txt) as it may stand in a line: a
// line end or another control character would break the line or work on the
// terminal, so such bytes are shown as \xNN.
std::string shown_text(std::string_view text);

// A problem in words, English and Chinese: "could not read the file (why)".
std::string in_english(const Problem& problem);
std::string in_chinese(const Problem& problem);
// Why the walk could not read a place, in English and in Chinese.
std::string in_english(const Unreached& place);
std::string in_chinese(const Unreached& place);

class ConsoleText {
 public:
  explicit ConsoleText(Screen& screen) : screen_(screen) {}

  // The four notices shown before the questions, and the folder the run is
  // about to edit.
  void notices();
  void game_folder(const Path& root);
  void not_a_game_folder();
  void not_a_game_folder_but_backup(const Path& backup_folder);
  void not_a_game_folder_but_mod(const Path& game_folder);
  // The answers: the question, what is still missing after a line, and the
  // question again.
  void question();
  void still_missing(std::size_t values);
  void ask_again();
  // One line saying why the run stops without changing anything.
  void refusal(const AnswerError& why);
  void answers_unreadable(const EncodingFault& why);
  // Lines worded elsewhere in console/, each "English | 中文".
  void reasons(const std::vector<Reason>& lines);
  void ban_list_unreadable(const DiskError& disk, const EncodingFault& encoding);
  void another_run_working();
  void lock_failed(const Path& lock, const DiskError& why);
  void out_of_memory();
  // What is left of a run that failed where no step expected it.
  void unexpected_failure(std::string_view what);
  void no_faction_files();
  void every_file_left_alone(int files);
  void usage(std::string_view backup_name);
  void version();
  void command_refused(const AnswerError& why);
  // The pause's prompt, without a line end: the key press ends the line.
  void pause_prompt();

  // Stage 1: the search.
  void search_banner(const Path& root);
  void ban_list_read_as(std::string_view encoding);
  void faction_folder_found(const Path& folder);
  void faction_file_found(const Path& file);
  void left_alone(const Path& file, std::string_view fragment, bool builtin, bool by_link_target);
  void unreachable(const Unreached& place);
  void left_alone_backup(const Path& path);
  // A ban line that matched no file; `in_other_case` a file that holds it
  // only in other letter case (empty when none does).
  void ban_line_unused(std::string_view line, const Path& in_other_case);
  // A ban.txt.txt where ban.txt was meant, alone or beside ban.txt.
  void ban_list_misnamed();
  void ban_list_twin_ignored();

  // Stage 2: the edit.
  void edit_banner();
  void leftovers_removed(int count);
  void verdict(const Path& file, const FileVerdict& verdict);
  void flush_warning(const DiskError& why);
  // The end of the run: the counts, then what needs the player: every file
  // left unchanged by an error, every place not read.
  void summary(const Counts& counts, std::size_t unreached, const Path& backup_folder);
  void failed_files(const std::vector<Path>& files);
  // The ban lines that matched nothing, again where the player looks.
  void unused_ban_lines(const std::vector<UnusedBanLine>& lines);
  // What many of those errors share, one line each, with how to mend it.
  void shared_causes(const std::vector<SharedCause>& causes);
  void unread_places(const std::vector<Unreached>& places);

  // Undo.
  void nothing_to_undo(std::string_view backup_name);
  void journal_unreadable(const Path& journal, const UnreadableJournal& why);
  void undo_banner(long long run, std::string_view answers);
  void undo_verdict(const Path& file, const UndoVerdict& verdict);
  void undo_summary(long long run, const UndoCounts& counts);
  void undo_summary_nothing_back(long long run, const UndoCounts& counts);
  void journal_not_marked_undone(const Path& journal, const DiskError& why);

 private:
  void line(std::string_view text);
  void bilingual(std::string_view en, std::string_view zh);
  void both_halves(std::string_view en, std::string_view zh);
  Screen& screen_;
};
