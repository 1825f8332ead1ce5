#include "steps/run_program.h"

#include <optional>
#include <utility>

#include "console/printer.h"
#include "console/recorded_screen.h"
#include "console/words/answers.h"
#include "console/words/confirm.h"
#include "console/words/edit.h"
#include "console/words/help.h"
#include "console/words/packs.h"
#include "console/words/pictures.h"
#include "console/words/search.h"
#include "console/words/summary.h"
#include "console/words/undo.h"
#include "logic/command_line.h"
#include "logic/pictures/catalog.h"
#include "logic/pictures/overview.h"
#include "logic/pictures/packs.h"
#include "logic/pictures/resolved_series.h"
#include "steps/ask_answers.h"
#include "steps/backup_folder.h"
#include "steps/check_pictures.h"
#include "steps/confirm_edit.h"
#include "steps/edit_faction_files.h"
#include "steps/find_faction_files.h"
#include "steps/game_folder.h"
#include "steps/load_ban_list.h"
#include "steps/undo_last_run.h"

namespace {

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

// A screen that shows nothing: the walk undo makes only to know the faction
// folders says nothing.
class NoScreen : public Screen {
 public:
  void write(std::string_view) override {}
  void write_gbk(std::string_view) override {}
  bool shows_unicode() override { return true; }
};

// `walked`: the faction files the walk found, when it was made; else undo
// walks, quietly, to sweep every faction folder a stopped run may have
// written in.
RunEnd undo(Disk& disk, const SystemFacts& system, const BackupFolder& backup,
            const std::vector<Path>* walked, Printer& text) {
  // Only a run that took the lock can have left temporary files: without
  // its lock file, and with nothing to undo, nothing is made, no lock taken
  // (the folder may be the player's own).
  FileInfo folder;
  if (!disk.stat(backup.path(), &folder, nullptr) || !folder.is_folder ||
      (!disk.exists(backup.lock_file()) && backup.last_run_not_undone(disk) == 0)) {
    text.say(undo_words::nothing_to_undo(backup.name()));
    return RunEnd::nothing_changed;
  }
  std::vector<Path> found;
  if (walked) {
    found = *walked;
  } else {
    NoScreen none;
    Printer quiet(none);
    found = find_faction_files(disk, backup, {}, nullptr, quiet).files;
  }
  std::optional<BackupLock> lock;
  if (!take_lock(disk, backup, &lock, text)) return RunEnd::nothing_changed;
  switch (undo_last_run(disk, system, backup, lock ? &*lock : nullptr, text, found)) {
    case UndoEnd::all_put_back: return RunEnd::done;
    case UndoEnd::some_left: return RunEnd::not_all_done;
    default: return RunEnd::nothing_changed;
  }
}

// The edit under the lock, released as soon as it is done: a window left
// open at the end must not stop the next run.
bool edit_locked(Disk& disk, const SystemFacts& system, const BackupFolder& backup,
                 const FactionFiles& found, const RequestPictures& series, Printer& text,
                 std::vector<FileVerdict>* verdicts) {
  std::optional<BackupLock> lock;
  if (!take_lock(disk, backup, &lock, text)) return false;
  *verdicts = edit_faction_files(disk, system, found.files, series, backup,
                                 lock ? &*lock : nullptr, text, reading_threads(), &found);
  return true;
}

// False, said, when the walk found no faction file to edit.
bool any_to_edit(const FactionFiles& found, Printer& text) {
  if (!found.files.empty()) return true;
  if (found.left_alone > 0) text.say(search_words::every_file_left_alone(found.left_alone));
  else text.say(search_words::no_faction_files());
  return false;
}

// The edit of what the walk found, its pictures checked and said, the summary.
RunEnd write_and_sum_up(Disk& disk, Console& console, const BackupFolder& backup,
                        const FactionFiles& found, const RequestPictures& pictures, Printer& text) {
  std::vector<FileVerdict> verdicts;
  if (!edit_locked(disk, console, backup, found, pictures, text, &verdicts))
    return RunEnd::nothing_changed;

  const Counts counts = summarize_edit(verdicts, found, text);
  text.say(summary_words::unread_places(found.unreached));
  check_pictures_after(pictures, text);
  // The counts last, where the player looks before the pause.
  text.say(summary_words::summary(counts, found.unreached.size(), backup.path(), pictures.add));
  return counts.left_by_error() > 0 || !found.unreached.empty() ? RunEnd::not_all_done
                                                                : RunEnd::done;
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
  if (ban_list.present)
    text.say(search_words::ban_list_read_as(ban_list.encoding, ban_list.reason,
                                            ban_list.other_encoding));
  if (ban_list.misnamed) text.say(search_words::ban_list_twin_ignored());
}

// The walk, with the other reading of ban.txt where its bytes read two ways.
FactionFiles walk(Disk& disk, const BackupFolder& backup, const LoadedBanList& ban_list,
                  PictureCatalog* catalog, Printer& text) {
  if (!ban_list.ok) return find_faction_files(disk, backup, {}, catalog, text);
  return find_faction_files(disk, backup, ban_list.fragments, catalog, text, reading_threads(),
                            reads_two_ways(ban_list) ? &ban_list.other_fragments : nullptr);
}

// The ban list as the walk read it, for the line that says how.
LoadedBanList as_read_by(const FactionFiles& found, const LoadedBanList& ban_list) {
  return as_walk_chose(ban_list, found.ban_lines_matched, found.other_ban_lines_matched);
}

// An argument that may name a pack ("mods/Anime Pack") is that pack where it
// holds pictures, else the answer it is read as; false, said, when that
// answer is refused.
bool pack_or_answers(const PictureCatalog& catalog, Request* request, Printer& text) {
  if (request->male.kind != SeriesAnswer::pack) return true;
  const std::vector<PicturePack> packs = picture_packs(catalog);
  if (const PicturePack* p = pack_named(packs, request->male.stem, catalog.names())) {
    request->male.stem = pack_answer(*p);
    return true;
  }
  const CommandLine read = read_answers({request->male.stem}, request->add);
  if (read.kind != CommandLine::edit) {
    text.say(ask_words::refusal(read.error));
    text.say(help_words::usage(kBackupFolderName));
    return false;
  }
  *request = read.request;
  return true;
}

// The pictures by pack and every group, or those holding `holding`, and
// nothing made: no backup folder, no lock, no question.
RunEnd list_packs(Disk& disk, Console& console, const BackupFolder& backup,
                  const std::string& holding, Printer& text) {
  NoScreen none;
  Printer quiet(none);
  PictureCatalog catalog(console.name_case(), console.trims_folder_names());
  find_faction_files(disk, backup, {}, &catalog, quiet, reading_threads());
  text.say(pack_words::list(packs_holding(picture_packs(catalog), holding), true, holding));
  text.say(picture_words::unreachable(catalog.unreachable()));
  text.say(pack_words::unloaded(catalog.unloaded()));
  return RunEnd::done;
}

// The answers as arguments: the walk says what it finds as it goes. A
// ban.txt that reads two ways is said to be read one way only after the walk
// has chosen, and its lines follow that.
RunEnd edit_as_told(Disk& disk, Console& console, const BackupFolder& backup,
                    const Request& request, Printer& text) {
  const LoadedBanList ban_list = load_ban_list(disk, console, backup.root());
  if (!ban_list_usable(ban_list, text)) return RunEnd::nothing_changed;
  const bool two_ways = reads_two_ways(ban_list);
  if (!two_ways) search_banner(backup, ban_list, text);
  RecordedScreen recorded(console.screen());
  Printer later = text.on(recorded);
  PictureCatalog catalog(console.name_case(), console.trims_folder_names());
  const FactionFiles found = walk(disk, backup, ban_list, &catalog, two_ways ? later : text);
  if (two_ways) {
    search_banner(backup, as_read_by(found, ban_list), text);
    recorded.replay();
  }
  text.say(picture_words::unreachable(catalog.unreachable()));
  text.say(pack_words::unloaded(catalog.unloaded()));
  Request asked = request;
  if (!pack_or_answers(catalog, &asked, text)) return RunEnd::nothing_changed;
  const RequestPictures pictures = resolve_request(catalog, asked);
  if (asked.male.kind == SeriesAnswer::pack && !pictures.series.front().refused())
    text.say(pack_words::taken(pictures.series));
  for (const SeriesPictures& s : pictures.series) {
    if (s.answer.kind == SeriesAnswer::numbers) continue;
    if (s.refused()) {
      text.say(picture_words::selection_refused(s, false));
      return RunEnd::nothing_changed;
    }
    if (s.answer.kind != SeriesAnswer::pack) text.say(picture_words::selection(s));
  }
  if (!any_to_edit(found, text)) return RunEnd::nothing_changed;
  check_pictures_before(pictures, text);
  return write_and_sum_up(disk, console, backup, found, pictures, text);
}

// The pictures by pack (shown above the first question only: after a no
// they stand there still), then the question, its examples from them; the
// packs are let go once the answers are in, before the edit.
AskedAnswers list_and_ask(Console& console, const PictureCatalog& catalog, const Path& root,
                          bool add, bool show_list, Printer& text) {
  const std::vector<PicturePack> packs = picture_packs(catalog);
  if (show_list) {
    text.say(pack_words::list(packs, false));
    text.say(picture_words::unreachable(catalog.unreachable()));
    text.say(pack_words::unloaded(catalog.unloaded()));
  }
  // The question names only what the list shows: no group's name where the
  // groups stand apart.
  AnswerExamples examples = answer_examples(packs);
  if (!pack_words::first_screen_shows_groups(packs)) examples.lone = examples.two = "";
  return ask_answers(console, text, catalog, packs, add, platform::utf8(root), examples);
}

// The interactive run: the walk first, its lines kept, so that the pictures
// it found are shown before the question; its lines follow the answers. At a
// console the player then says yes before anything is written; a no asks
// the question again.
RunEnd ask_and_edit(Disk& disk, Console& console, const BackupFolder& backup, bool add,
                    Printer& text) {
  const LoadedBanList ban_list = load_ban_list(disk, console, backup.root());
  RecordedScreen recorded(console.screen());
  Printer later = text.on(recorded);
  PictureCatalog catalog(console.name_case(), console.trims_folder_names());
  // An unreadable ban list ends an edit after the answers; undo is still open.
  const FactionFiles found = walk(disk, backup, ban_list, &catalog, later);
  bool replayed = false;
  for (;;) {
    // After a no the list stands above: the question alone comes again.
    AskedAnswers asked = list_and_ask(console, catalog, backup.root(), add, !replayed, text);
    if (asked.kind == AskedAnswers::undo) return undo(disk, console, backup, &found.files, text);
    if (asked.kind == AskedAnswers::refused) return RunEnd::nothing_changed;
    // Only undo was let in a mod's folder.
    if (is_mod_folder(disk, backup.root())) {
      refuse_mod_folder(backup.root(), text);
      return RunEnd::nothing_changed;
    }
    if (!ban_list_usable(ban_list, text)) return RunEnd::nothing_changed;
    if (!replayed) {
      search_banner(backup, as_read_by(found, ban_list), text);
      recorded.replay();
      replayed = true;
    }
    if (!any_to_edit(found, text)) return RunEnd::nothing_changed;
    check_pictures_before(asked.pictures, text);
    // Redirected input is a script's: it is not asked.
    if (!console.input_is_console())
      return write_and_sum_up(disk, console, backup, found, asked.pictures, text);
    const EditOutline outline = outline_of(found.files, backup.root(), asked.pictures, console);
    switch (confirm_edit(console, outline, text)) {
      case Confirmed::yes:
        return write_and_sum_up(disk, console, backup, found, asked.pictures, text);
      case Confirmed::no: text.say(confirm_words::not_written()); break;
      case Confirmed::input_ended: text.say(picture_words::stopped()); return RunEnd::nothing_changed;
    }
  }
}

RunEnd run(Disk& disk, Console& console, const CommandLine& command, Printer& text) {
  if (command.kind == CommandLine::ask) text.say(help_words::notices());
  Path root;
  if (!check_game_folder(disk, &root, command.kind == CommandLine::ask ||
                                          command.kind == CommandLine::undo, text))
    return RunEnd::nothing_changed;
  const BackupFolder backup(root);
  if (command.kind == CommandLine::undo) return undo(disk, console, backup, nullptr, text);
  if (command.kind == CommandLine::list) return list_packs(disk, console, backup, command.holding, text);
  if (command.kind == CommandLine::edit)
    return edit_as_told(disk, console, backup, command.request, text);
  return ask_and_edit(disk, console, backup, command.add, text);
}

}  // namespace

RunEnd run_program(Disk& disk, Console& console, const CommandLine& command, Printer& text) {
  switch (command.kind) {
    case CommandLine::help: text.say(help_words::usage(kBackupFolderName)); return RunEnd::done;
    case CommandLine::version: text.say(help_words::version()); return RunEnd::done;
    case CommandLine::wrong:
      text.say(ask_words::refusal(command.error));
      text.say(help_words::usage(kBackupFolderName));
      return RunEnd::nothing_changed;
    default: return run(disk, console, command, text);
  }
}

int exit_status(RunEnd end) {
  switch (end) {
    case RunEnd::done: return 0;
    case RunEnd::not_all_done: return 1;
    default: return 2;
  }
}

void lay_out_for(Printer& text, Console& console, const CommandLine& command) {
  text.set_language(command.language ? *command.language : console.user_language());
  text.set_width(console.screen().columns());
}

void pause_at_end(Console& console, const CommandLine& command, Printer& text) {
  if (command.kind == CommandLine::ask) console.pause([&text] { text.say(help_words::pause_prompt()); });
}
