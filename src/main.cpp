// faction-portraits: gives every faction of the game the same portrait series,
// and undoes its runs. Started in the game's root folder; see README.md.
#include <exception>
#include <new>
#include <optional>

#include "console/console_text.h"
#include "logic/command_line.h"
#include "logic/pictures.h"
#include "logic/series.h"
#include "platform/platform.h"
#include "steps/ask_answers.h"
#include "steps/backup_folder.h"
#include "steps/edit_faction_files.h"
#include "steps/find_faction_files.h"
#include "steps/load_ban_list.h"
#include "steps/undo_last_run.h"

namespace {

constexpr int kDone = 0, kNotAllDone = 1, kNothingChanged = 2;

// Takes the backup folder's lock for this run into `lock`; false, said, when
// another run holds it or it cannot be had.
bool take_lock(Disk& disk, const BackupFolder& backup, std::optional<BackupLock>* lock,
               ConsoleText& text) {
  LockRefused refused = LockRefused::none;
  DiskError why;
  *lock = backup.take_lock(disk, &refused, &why);
  switch (refused) {
    case LockRefused::none: return true;
    // No copy can be made either: every file will say so in its verdict.
    case LockRefused::no_folder: return true;
    case LockRefused::held_elsewhere: text.another_run_working(); return false;
    case LockRefused::failed: text.lock_failed(backup.lock_file(), why); return false;
  }
  return false;
}

int undo(Disk& disk, const BackupFolder& backup, ConsoleText& text) {
  // Nothing to undo makes nothing: no backup folder, no lock.
  if (backup.last_run_not_undone(disk) == 0) {
    text.nothing_to_undo(backup.name());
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
                 const Series& series, ConsoleText& text, std::vector<FileVerdict>* verdicts) {
  std::optional<BackupLock> lock;
  if (!take_lock(disk, backup, &lock, text)) return false;
  *verdicts = edit_faction_files(disk, found.files, series, backup, lock ? &*lock : nullptr, text,
                                 reading_threads(), &found);
  return true;
}

// The summary: the counts, the files left unchanged, what their errors share.
Counts summarize(const std::vector<FileVerdict>& verdicts, const FactionFiles& found,
                 const BackupFolder& backup, ConsoleText& text) {
  Counts counts;
  std::vector<Path> failed;
  std::vector<Problem> problems;
  for (std::size_t i = 0; i < verdicts.size(); ++i) {
    counts.add(verdicts[i].verdict);
    const Verdict v = verdicts[i].verdict;
    if (v == Verdict::failed || v == Verdict::changed_by_another_program)
      failed.push_back(found.files[i]);
    if (v == Verdict::failed) problems.push_back(verdicts[i].problem);
  }
  text.summary(counts, found.unreached.size(), backup.path());
  text.failed_files(failed);
  text.shared_causes(shared_causes(problems));
  text.unused_ban_lines(found.unused_ban_lines);
  return counts;
}

// Ban list, the walk, the edit, the summary.
int edit(Disk& disk, const BackupFolder& backup, const Request& request, ConsoleText& text) {
  const LoadedBanList ban_list = load_ban_list(disk, backup.root());
  if (!ban_list.ok) {
    text.ban_list_unreadable(ban_list.error);
    return kNothingChanged;
  }
  // The files the player meant to leave alone would be edited.
  if (ban_list.misnamed && !ban_list.present) {
    text.ban_list_misnamed();
    return kNothingChanged;
  }
  const SeriesAnswer& male = request.male;
  Series series{portrait_lines(male.stem, male.first, male.last, male.width),
                request_text(request), request.apart, {}};
  if (request.apart) {
    const SeriesAnswer& female = request.female;
    series.female_lines = portrait_lines(female.stem, female.first, female.last, female.width);
  }
  // The check knows one series without leading zeros; other requests go unchecked.
  const bool checked = !request.apart && male.width == 0;
  PictureCheck pictures(male.stem, male.first, checked ? male.last : male.first,
                        platform::names_ignore_case());

  text.search_banner(backup.root());
  if (ban_list.present) text.ban_list_read_as(ban_list.encoding);
  if (ban_list.misnamed) text.ban_list_twin_ignored();
  const FactionFiles found = find_faction_files(disk, backup, ban_list.fragments,
                                                checked ? &pictures : nullptr, text);
  if (found.files.empty()) {
    if (found.left_alone > 0) text.every_file_left_alone(found.left_alone);
    else text.no_faction_files();
    return kNothingChanged;
  }
  std::vector<FileVerdict> verdicts;
  if (!edit_locked(disk, backup, found, series, text, &verdicts)) return kNothingChanged;

  const Counts counts = summarize(verdicts, found, backup, text);
  text.unread_places(found.unreached);
  if (checked)
    text.pictures(pictures.found(), pictures.total(), pictures.first_missing(5),
                  pictures.stem_repeats_the_folder());
  return counts.left_by_error() > 0 || !found.unreached.empty() ? kNotAllDone : kDone;
}

bool is_folder(Disk& disk, const Path& path) {
  FileInfo info;
  return disk.stat(path, &info, nullptr) && info.is_folder;
}

// A mod's own folder: its data and its mod_info.json, but no mods folder.
bool is_mod_folder(Disk& disk, const Path& root) {
  FileInfo info;
  return is_folder(disk, root / "data") && !is_folder(disk, root / "mods") &&
         disk.stat(root / "mod_info.json", &info, nullptr) && info.is_file;
}

// The game folder a mod's folder probably lies in: the one whose mods folder
// holds it; empty when none does.
Path game_of_mod(const Path& mod) {
  for (Path p = mod.parent_path(); p.has_relative_path(); p = p.parent_path())
    if (p.filename() == "mods") return p.parent_path();
  return Path();
}

// The folder the player started the tool in, checked to be a game's. A
// backup folder of this tool, or a folder inside one, holds kept originals,
// never a game; a mod's folder is none either, though runs made there before
// are still undone there.
bool game_folder(Disk& disk, Path* root, bool undo, ConsoleText& text) {
  if (!disk.current_folder(root, nullptr)) *root = ".";
  text.game_folder(*root);
  if (const std::optional<Path> backup = BackupFolder::holding_backup_folder(disk, *root)) {
    text.not_a_game_folder_but_backup(*backup);
    return false;
  }
  if (is_mod_folder(disk, *root)) {
    if (undo && BackupFolder(*root).holds_journals(disk)) return true;
    text.not_a_game_folder_but_mod(game_of_mod(*root));
    return false;
  }
  if (is_folder(disk, *root / "data") || is_folder(disk, *root / "mods")) return true;
  text.not_a_game_folder();
  return false;
}

int run(const CommandLine& command, ConsoleText& text) {
  RealDisk disk;
  if (command.kind == CommandLine::ask) text.notices();
  Path root;
  if (!game_folder(disk, &root, command.kind != CommandLine::edit, text)) return kNothingChanged;
  const BackupFolder backup(root);
  if (command.kind == CommandLine::undo) return undo(disk, backup, text);
  if (command.kind == CommandLine::edit) return edit(disk, backup, command.request, text);
  const AskedAnswers asked = ask_answers(text);
  if (asked.kind == AskedAnswers::undo) return undo(disk, backup, text);
  // Only undo was let in a mod's folder.
  if (asked.kind != AskedAnswers::refused && is_mod_folder(disk, root)) {
    text.not_a_game_folder_but_mod(game_of_mod(root));
    return kNothingChanged;
  }
  if (asked.kind == AskedAnswers::refused) return kNothingChanged;
  return edit(disk, backup, asked.request, text);
}

int run_command(const CommandLine& command, ConsoleText& text) {
  switch (command.kind) {
    case CommandLine::help: text.usage(kBackupFolderName); return kDone;
    case CommandLine::version: text.version(); return kDone;
    case CommandLine::wrong:
      text.command_refused(command.error);
      text.usage(kBackupFolderName);
      return kNothingChanged;
    default: return run(command, text);
  }
}

// The line that ends a run stopped where no step expected it (out of memory
// when `what` is null); should saying it fail as well, the status still tells.
void say_stopped(ConsoleText& text, const char* what) noexcept {
  try {
    if (what) text.unexpected_failure(what);
    else text.out_of_memory();
  } catch (...) {
  }
}

}  // namespace

int main(int argc, char** argv) {
  ConsoleText text(platform::console());
  // Until the arguments are read: a failure that early still pauses when
  // there are none, as after a double click.
  CommandLine command;
  command.kind = argc > 1 ? CommandLine::wrong : CommandLine::ask;
  int status = kNotAllDone;
  // Every step gives up cleanly on its own; what escapes them ends here as
  // one line and a status, never as the system's abort.
  try {
    command = read_command_line(platform::arguments(argc, argv));
    status = run_command(command, text);
  } catch (const std::bad_alloc&) {
    say_stopped(text, nullptr);
  } catch (const std::exception& e) {
    say_stopped(text, e.what());
  } catch (...) {
    say_stopped(text, "");
  }
  // Started by a double click, the window stays until the player has read it.
  if (command.kind == CommandLine::ask) platform::pause([&text] { text.pause_prompt(); });
  return status;
}
