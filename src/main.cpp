// faction-portraits: gives every faction of the game the same portrait series,
// and undoes its runs. Started in the game's root folder; see README.md.
#include <exception>
#include <new>
#include <optional>
#include <utility>

#include "console/printer.h"
#include "console/recorded_screen.h"
#include "console/words/answers.h"
#include "console/words/edit.h"
#include "console/words/help.h"
#include "console/words/pictures.h"
#include "console/words/search.h"
#include "console/words/summary.h"
#include "console/words/undo.h"
#include "logic/command_line.h"
#include "logic/pictures/catalog.h"
#include "logic/pictures/overview.h"
#include "logic/pictures/resolved_series.h"
#include "platform/platform.h"
#include "steps/ask_answers.h"
#include "steps/backup_folder.h"
#include "steps/check_pictures.h"
#include "steps/edit_faction_files.h"
#include "steps/find_faction_files.h"
#include "steps/game_folder.h"
#include "steps/load_ban_list.h"
#include "steps/undo_last_run.h"

namespace {

constexpr int kDone = 0, kNotAllDone = 1, kNothingChanged = 2;

// Takes the backup folder's lock for this run into `lock`; false, said, when
// another run holds it or it cannot be had.
bool take_lock(Disk& disk, const BackupFolder& backup, std::optional<BackupLock>* lock,
               Printer& text) {
  LockRefused refused = LockRefused::none;
  DiskError why;
  *lock = backup.take_lock(disk, &refused, &why);
  switch (refused) {
    case LockRefused::none: return true;
    // No copy can be made either: every file will say so in its verdict.
    case LockRefused::no_folder: return true;
    case LockRefused::held_elsewhere: text.say(edit_words::another_run_working()); return false;
    case LockRefused::failed: text.say(edit_words::lock_failed(backup.lock_file(), why)); return false;
  }
  return false;
}

int undo(Disk& disk, const BackupFolder& backup, Printer& text) {
  // Nothing to undo makes nothing: no backup folder, no lock.
  if (backup.last_run_not_undone(disk) == 0) {
    text.say(undo_words::nothing_to_undo(backup.name()));
    return kNothingChanged;
  }
  std::optional<BackupLock> lock;
  if (!take_lock(disk, backup, &lock, text)) return kNothingChanged;
  switch (undo_last_run(disk, backup, lock ? &*lock : nullptr, text)) {
    case UndoEnd::all_put_back: return kDone;
    case UndoEnd::some_left: return kNotAllDone;
    default: return kNothingChanged;
  }
}

// The edit under the lock, released as soon as it is done: a window left
// open at the end must not stop the next run.
bool edit_locked(Disk& disk, const BackupFolder& backup, const FactionFiles& found,
                 const RequestPictures& series, Printer& text,
                 std::vector<FileVerdict>* verdicts) {
  std::optional<BackupLock> lock;
  if (!take_lock(disk, backup, &lock, text)) return false;
  *verdicts = edit_faction_files(disk, found.files, series, backup, lock ? &*lock : nullptr, text,
                                 reading_threads(), &found);
  return true;
}

// The edit of what the walk found, the summary.
int edit(Disk& disk, const BackupFolder& backup, const FactionFiles& found,
         const RequestPictures& pictures, bool may_ask, Printer& text) {
  if (found.files.empty()) {
    if (found.left_alone > 0) text.say(search_words::every_file_left_alone(found.left_alone));
    else text.say(search_words::no_faction_files());
    return kNothingChanged;
  }
  if (!check_pictures_before(pictures, may_ask, text)) return kNothingChanged;
  std::vector<FileVerdict> verdicts;
  if (!edit_locked(disk, backup, found, pictures, text, &verdicts)) return kNothingChanged;

  const Counts counts = summarize_edit(verdicts, found, backup, text);
  text.say(summary_words::unread_places(found.unreached));
  check_pictures_after(pictures, text);
  return counts.left_by_error() > 0 || !found.unreached.empty() ? kNotAllDone : kDone;
}

// Whether the ban list can be used for an edit; false, said, when it cannot:
// one that cannot be read must not mean "ban nothing", nor one saved under
// another name (ban.txt.txt) with no ban.txt.
bool ban_list_usable(const LoadedBanList& ban_list, Printer& text) {
  if (!ban_list.ok) {
    text.say(search_words::ban_list_unreadable(ban_list.disk_error, ban_list.encoding_fault));
    return false;
  }
  if (ban_list.misnamed && !ban_list.present) {
    text.say(search_words::ban_list_misnamed());
    return false;
  }
  return true;
}

void search_banner(const BackupFolder& backup, const LoadedBanList& ban_list, Printer& text) {
  text.say(search_words::banner(backup.root()));
  if (ban_list.present) text.say(search_words::ban_list_read_as(ban_list.encoding));
  if (ban_list.misnamed) text.say(search_words::ban_list_twin_ignored());
}

// The answers as arguments: the walk says what it finds as it goes.
int edit_as_told(Disk& disk, const BackupFolder& backup, const Request& request,
                 Printer& text) {
  const LoadedBanList ban_list = load_ban_list(disk, backup.root());
  if (!ban_list_usable(ban_list, text)) return kNothingChanged;
  search_banner(backup, ban_list, text);
  PictureCatalog catalog(platform::names_ignore_case());
  const FactionFiles found = find_faction_files(disk, backup, ban_list.fragments, &catalog, text);
  const RequestPictures pictures = resolve_request(catalog, request);
  for (const SeriesPictures& s : pictures.series) {
    if (s.answer.kind == SeriesAnswer::numbers) continue;
    if (s.refused()) {
      text.say(picture_words::selection_refused(s, false));
      return kNothingChanged;
    }
    text.say(picture_words::selection(s));
  }
  return edit(disk, backup, found, pictures, false, text);
}

// The interactive run: the walk first, its lines kept, so that the pictures
// it found are shown before the question; its lines follow the answers.
int ask_and_edit(Disk& disk, const BackupFolder& backup, Printer& text) {
  const LoadedBanList ban_list = load_ban_list(disk, backup.root());
  RecordedScreen recorded(platform::console());
  Printer later(recorded);
  PictureCatalog catalog(platform::names_ignore_case());
  // An unreadable ban list ends an edit after the answers; undo is still open.
  const FactionFiles found = find_faction_files(
      disk, backup, ban_list.ok ? ban_list.fragments : std::vector<std::string>{}, &catalog, later);
  text.say(picture_words::overview(catalog_overview(catalog)));
  AskedAnswers asked = ask_answers(text, catalog);
  if (asked.kind == AskedAnswers::undo) return undo(disk, backup, text);
  if (asked.kind == AskedAnswers::refused) return kNothingChanged;
  // Only undo was let in a mod's folder.
  if (is_mod_folder(disk, backup.root())) {
    refuse_mod_folder(backup.root(), text);
    return kNothingChanged;
  }
  if (!ban_list_usable(ban_list, text)) return kNothingChanged;
  search_banner(backup, ban_list, text);
  recorded.replay();
  return edit(disk, backup, found, asked.pictures, platform::input_is_console(), text);
}

int run(const CommandLine& command, Printer& text) {
  RealDisk disk;
  if (command.kind == CommandLine::ask) text.say(help_words::notices());
  Path root;
  if (!check_game_folder(disk, &root, command.kind != CommandLine::edit, text))
    return kNothingChanged;
  const BackupFolder backup(root);
  if (command.kind == CommandLine::undo) return undo(disk, backup, text);
  if (command.kind == CommandLine::edit) return edit_as_told(disk, backup, command.request, text);
  return ask_and_edit(disk, backup, text);
}

int run_command(const CommandLine& command, Printer& text) {
  switch (command.kind) {
    case CommandLine::help: text.say(help_words::usage(kBackupFolderName)); return kDone;
    case CommandLine::version: text.say(help_words::version()); return kDone;
    case CommandLine::wrong:
      text.say(ask_words::refusal(command.error));
      text.say(help_words::usage(kBackupFolderName));
      return kNothingChanged;
    default: return run(command, text);
  }
}

// The line that ends a run stopped where no step expected it (out of memory
// when `what` is null); should saying it fail as well, the status still tells.
void say_stopped(Printer& text, const char* what) noexcept {
  try {
    if (what) text.say(help_words::unexpected_failure(what));
    else text.say(help_words::out_of_memory());
  } catch (...) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  Printer text(platform::console());
  // Until the arguments are read: a failure that early still pauses when
  // there are none, as after a double click.
  CommandLine command;
  command.kind = argc > 1 ? CommandLine::wrong : CommandLine::ask;
  int status = kNotAllDone;
  // Every step gives up cleanly on its own; what escapes them ends here as
  // one line and a status, never as the system's abort.
  try {
    command = read_command_line(platform::arguments(argc, argv), read_words().undo);
    status = run_command(command, text);
  } catch (const std::bad_alloc&) {
    say_stopped(text, nullptr);
  } catch (const std::exception& e) {
    say_stopped(text, e.what());
  } catch (...) {
    say_stopped(text, "");
  }
  // Started by a double click, the window stays until the player has read it.
  if (command.kind == CommandLine::ask) platform::pause([&text] { text.say(help_words::pause_prompt()); });
  return status;
}
