// faction-portraits: gives every faction of the game the same portrait series,
// and undoes its runs. Started in the game's root folder; see README.md.
#include <exception>
#include <new>

#include "console/console_text.h"
#include "logic/command_line.h"
#include "logic/pictures.h"
#include "logic/series.h"
#include "platform/platform.h"
#include "steps/ask_answers.h"
#include "steps/edit_faction_files.h"
#include "steps/find_faction_files.h"
#include "steps/load_ban_list.h"
#include "steps/undo_last_run.h"
#include "steps/write_protocol.h"

namespace {

constexpr int kDone = 0, kNotAllDone = 1, kNothingChanged = 2;

// Takes the folder for this run; false, said, when another run holds it.
bool take_folder(Disk& disk, BackupFolder* backup, ConsoleText& text) {
  std::string why;
  switch (lock_folder(disk, backup->folder, &why)) {
    case Lock::taken: backup->locked = true; return true;
    // No copy can be made either: every file will say so in its verdict.
    case Lock::no_folder: return true;
    case Lock::held_elsewhere: text.another_run_working(); return false;
    case Lock::failed: text.lock_failed(backup->folder / ".lock", why); return false;
  }
  return false;
}

int undo(Disk& disk, BackupFolder backup, ConsoleText& text) {
  if (!take_folder(disk, &backup, text)) return kNothingChanged;
  switch (undo_last_run(disk, backup, text)) {
    case UndoEnd::all_put_back: return kDone;
    case UndoEnd::some_left: return kNotAllDone;
    default: return kNothingChanged;
  }
}

// Ban list, the walk, the edit, the summary.
int edit(Disk& disk, BackupFolder backup, const Answers& answers, ConsoleText& text) {
  const LoadedBanList ban_list = load_ban_list(disk, backup.root);
  if (!ban_list.ok) {
    text.ban_list_unreadable(ban_list.error);
    return kNothingChanged;
  }
  const Series series{portrait_lines(answers.stem, answers.first, answers.last),
                      answers.stem + " " + std::to_string(answers.first) + " " +
                          std::to_string(answers.last)};
  PictureCheck pictures(answers.stem, answers.first, answers.last, platform::names_ignore_case());

  text.search_banner(backup.root);
  if (ban_list.present) text.ban_list_read_as(ban_list.encoding);
  const FactionFiles found = find_faction_files(disk, backup.root, backup.folder,
                                                ban_list.fragments, &pictures, text);
  if (found.files.empty()) {
    text.no_faction_files();
    return kNothingChanged;
  }
  if (!take_folder(disk, &backup, text)) return kNothingChanged;
  const std::vector<FileVerdict> verdicts =
      edit_faction_files(disk, found.files, series, backup, text);
  disk.unlock();  // a window left open at the end must not stop the next run

  Counts counts;
  std::vector<Path> failed;
  for (std::size_t i = 0; i < verdicts.size(); ++i) {
    counts.add(verdicts[i].verdict);
    if (verdicts[i].verdict == Verdict::failed || verdicts[i].verdict == Verdict::changed)
      failed.push_back(found.files[i]);
  }
  text.summary(counts, found.unreached.size(), backup.folder);
  text.failed_files(failed);
  text.unread_places(found.unreached);
  text.pictures(pictures.found(), pictures.total(), pictures.first_missing(5),
                pictures.stem_repeats_the_folder());
  return counts.failed > 0 || !found.unreached.empty() ? kNotAllDone : kDone;
}

// The folder the player started the tool in, checked to be a game's.
bool game_folder(Disk& disk, Path* root, ConsoleText& text) {
  std::string ignored;
  if (!disk.current_folder(root, &ignored)) *root = ".";
  text.game_folder(*root);
  FileInfo data, mods;
  if (disk.stat(*root / "data", &data, &ignored) && data.is_folder) return true;
  if (disk.stat(*root / "mods", &mods, &ignored) && mods.is_folder) return true;
  text.not_a_game_folder();
  return false;
}

int run(const CommandLine& command, ConsoleText& text) {
  RealDisk disk;
  if (command.kind == CommandLine::ask) text.notices();
  Path root;
  if (!game_folder(disk, &root, text)) return kNothingChanged;
  const BackupFolder backup{root, root / "backup"};
  if (command.kind == CommandLine::undo) return undo(disk, backup, text);
  if (command.kind == CommandLine::edit) return edit(disk, backup, command.answers, text);
  const AskedAnswers asked = ask_answers(text);
  if (asked.kind == AskedAnswers::undo) return undo(disk, backup, text);
  if (asked.kind == AskedAnswers::refused) return kNothingChanged;
  return edit(disk, backup, asked.answers, text);
}

int run_command(const CommandLine& command, ConsoleText& text) {
  switch (command.kind) {
    case CommandLine::help: text.usage(); return kDone;
    case CommandLine::version: text.version(); return kDone;
    case CommandLine::wrong:
      text.command_refused(command.error);
      text.usage();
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
  if (command.kind == CommandLine::ask) platform::pause();
  return status;
}
