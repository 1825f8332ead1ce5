#include "steps/undo_last_run.h"

#include <map>
#include <new>
#include <optional>
#include <set>

#include "console/words/summary.h"
#include "console/words/undo.h"
#include "logic/journal.h"
#include "logic/shared_causes.h"
#include "steps/backup_folder.h"
#include "steps/file_run.h"
#include "steps/still_ours.h"

namespace {

UndoVerdict failed(Problem::What what, const Path& file, const DiskError& error = {}) {
  return {UndoVerdict::failed, {what, file, error}};
}

// What the runs before the one undone, not yet undone themselves, kept of
// each file: a file holding one of those originals was put back by hand.
class EarlierRuns {
 public:
  // Read down from the run before `run` to the first journal that cannot be
  // read: no undo steps past that one.
  void read(Disk& disk, const SystemFacts& system, const BackupFolder& backup, RunNumber run) {
    for (const RunNumber earlier : backup.runs_not_undone(disk)) {
      if (earlier >= run) continue;
      Journal journal;
      UnreadableJournal why;
      if (!backup.read_journal(disk, system, earlier, &journal, &why)) break;
      for (const JournalEntry& e : journal.entries)
        originals_[e.file].push_back({earlier, e.original_sha256});
      journals_.push_back(std::move(journal));
    }
  }
  // The earliest of those runs, up to `latest`, whose original of `file`
  // (as the journal names it) is what `now` holds; 0 for none.
  RunNumber back_as_before(const std::string& file, const OnDisk& now, RunNumber latest) const {
    const auto found = originals_.find(file);
    if (found == originals_.end()) return 0;
    RunNumber earliest = 0;
    for (const auto& [run, sha256] : found->second)
      if (run <= latest && compare({sha256, {}}, now) == Sameness::same) earliest = run;
    return earliest;  // the runs were read the most recent first
  }
  const std::vector<Journal>& journals() const { return journals_; }  // the most recent first

 private:
  std::vector<Journal> journals_;
  std::map<std::string, std::vector<std::pair<RunNumber, std::string>>> originals_;
};

// Undo as a run over the protocol: each file's new text is its kept original.
class UndoRun {
 public:
  UndoRun(FileRun& run, const FileId& backup_id) : run_(run), backup_id_(backup_id) {}
  // Every file of the run put back where it still is what the run wrote.
  UndoCounts put_back(const Journal& journal);
  // Marks undone, the most recent first, each run before whose every file is
  // back as before it; false, said, when a journal keeps its name.
  bool mark_runs_back_by_hand();
  // Why each file that failed did, for what they share.
  std::vector<Problem> problems;
  int back_by_hand = 0;  // files holding an earlier run's original

 private:
  UndoVerdict plan(const JournalEntry& e, int* change);
  bool read_original(const JournalEntry& e, Problem* why);
  UndoVerdict outcome(const JournalEntry& e, const UndoVerdict& planned, int change) const;
  UndoVerdict changed_since(const JournalEntry& e) const {
    return {UndoVerdict::changed_since, {Problem::none, run_.backup.from_journal(e.original_copy), {}}};
  }

  // Read the first time a file is neither what the run wrote nor its original.
  const EarlierRuns& earlier();

  FileRun& run_;
  const FileId backup_id_;
  RunNumber run_number_ = 0;
  std::optional<EarlierRuns> earlier_;
  // Reused from file to file so that memory stays flat: the kept original,
  // and the file as it is now.
  std::string original_, current_;
};

// The kept original, checked to be the one the journal names: inside the
// backup folder, links and all, and holding the bytes that were replaced.
bool UndoRun::read_original(const JournalEntry& e, Problem* why) {
  const Path copy = run_.backup.from_journal(e.original_copy);
  if (!lies_within(run_.disk, copy.parent_path(), backup_id_)) {
    *why = {Problem::copy_not_in_backup, copy, {}};
    return false;
  }
  const OnDisk kept = look_at(run_.disk, copy, &original_);
  switch (compare({e.original_sha256, {}}, kept)) {
    case Sameness::same: return true;
    case Sameness::gone: *why = {Problem::system_said, copy, kept.why}; return false;
    // Unreadable for now (held, a permission) is not lost: the run stays next.
    case Sameness::unreadable: *why = {Problem::could_not_read_copy, copy, kept.why}; return false;
    default: *why = {Problem::copy_holds_other_bytes, copy, {}}; return false;
  }
}

// Where an edit of `files`, or an undo of them, writes: beside each as found
// and where its links lead, its copy's folder, the backup folder.
std::vector<Path> folders_written_for(Disk& disk, const std::vector<Path>& files,
                                      const BackupFolder& backup) {
  std::vector<Path> targets = files;
  for (const Path& f : files) {
    Path real;
    if (disk.final_path(f, &real, nullptr)) targets.push_back(real);
  }
  return folders_written(targets, files, backup);
}

// What is to become of one file of the run, and its change in the protocol.
UndoVerdict UndoRun::plan(const JournalEntry& e, int* change) {
  Disk& disk = run_.disk;
  const Path found = run_.backup.from_journal(e.file);
  Path file;
  if (!disk.final_path(found, &file, nullptr)) file = found;  // the read says why
  // No run edits a file in the backup folder: that is a kept original.
  if (lies_within(disk, file.parent_path(), backup_id_)) return failed(Problem::file_in_backup, found);
  const OnDisk now = look_at(disk, file, &current_);
  const Sameness as_written = compare({e.written_sha256, {}}, now);
  if (as_written == Sameness::gone)
    return {UndoVerdict::gone, {Problem::system_said, found, now.why}};
  if (as_written == Sameness::unreadable) return failed(Problem::could_not_read, file, now.why);
  if (compare({e.original_sha256, {}}, now) == Sameness::same) return {UndoVerdict::already, {}};
  if (as_written != Sameness::same) {
    const RunNumber before = earlier().back_as_before(e.file, now, run_number_);
    if (before == 0) return changed_since(e);
    ++back_by_hand;
    return {UndoVerdict::back_by_hand, {}, before};
  }
  Problem why;
  if (!read_original(e, &why))
    return {why.what == Problem::could_not_read_copy ? UndoVerdict::failed : UndoVerdict::original_lost,
            why};
  DiskError error;
  if (!disk.may_write(file, now.info, &error)) return failed(Problem::may_not_write, file, error);
  *change = run_.protocol.stage({found, file, original_, current_, now.info, Path()}, &why);
  if (*change < 0) return {UndoVerdict::failed, why};
  return {UndoVerdict::put_back, {}};
}

const EarlierRuns& UndoRun::earlier() {
  if (!earlier_) {
    earlier_.emplace();
    earlier_->read(run_.disk, run_.system, run_.backup, run_number_);
  }
  return *earlier_;
}

// A file counts as back when it holds its original from before that run or
// from before an earlier one: the backup folder copied back by hand holds
// the oldest original of each file.
bool UndoRun::mark_runs_back_by_hand() {
  for (const Journal& journal : earlier().journals()) {
    for (const JournalEntry& e : journal.entries) {
      const Path found = run_.backup.from_journal(e.file);
      Path file;
      if (!run_.disk.final_path(found, &file, nullptr)) file = found;
      if (earlier().back_as_before(e.file, look_at(run_.disk, file, &current_), journal.run) == 0)
        return true;
    }
    DiskError error;
    if (!run_.backup.mark_undone(run_.disk, journal.run, &error)) {
      run_.text.say(undo_words::journal_not_marked_undone(run_.backup.journal_file(journal.run),
                                                          error));
      return false;
    }
    run_.text.say(undo_words::marked_undone_by_hand(journal.run));
  }
  return true;
}

UndoVerdict UndoRun::outcome(const JournalEntry& e, const UndoVerdict& planned,
                             int change) const {
  Problem problem;
  switch (run_.ending(change, &problem)) {
    case FileRun::Ending::as_planned: return planned;
    case FileRun::Ending::changed_meanwhile: return changed_since(e);
    default: return {UndoVerdict::failed, problem};
  }
}

UndoCounts UndoRun::put_back(const Journal& journal) {
  run_number_ = journal.run;
  std::vector<UndoVerdict> planned;
  std::vector<int> changes(journal.entries.size(), -1);
  for (std::size_t i = 0; i < journal.entries.size(); ++i) {
    try {
      planned.push_back(plan(journal.entries[i], &changes[i]));
    } catch (const std::bad_alloc&) {
      original_ = std::string();
      current_ = std::string();
      planned.push_back(failed(Problem::out_of_memory_putting_back,
                               run_.backup.from_journal(journal.entries[i].file)));
    }
  }
  run_.protocol.commit();
  UndoCounts counts;
  for (std::size_t i = 0; i < journal.entries.size(); ++i) {
    UndoVerdict v = outcome(journal.entries[i], planned[i], changes[i]);
    run_.text.say(undo_words::verdict(run_.backup.from_journal(journal.entries[i].file), v));
    counts.add(v.kind);
    if (v.kind == UndoVerdict::failed) problems.push_back(v.problem);
  }
  return counts;
}

}  // namespace

UndoEnd undo_last_run(Disk& disk, const SystemFacts& system, const BackupFolder& backup,
                      const BackupLock* lock, Printer& text, const std::vector<Path>& game_files) {
  const RunNumber run = backup.last_run_not_undone(disk);
  UnreadableJournal why;
  Journal journal;
  const bool journal_read = run != 0 && backup.read_journal(disk, system, run, &journal, &why);
  // One file at a time: undo has few files, and keeps the order it always had.
  FileRun files(disk, system, backup, lock, text, 0);
  if (lock) {
    std::vector<Path> swept = game_files;
    // A refused journal's paths are not followed: they may lead anywhere.
    if (journal_read)
      for (const JournalEntry& e : journal.entries) swept.push_back(backup.from_journal(e.file));
    if (const int removed = files.sweep_leftovers(folders_written_for(disk, swept, backup)))
      text.say(undo_words::leftovers_removed(removed));
  }
  if (run == 0) {
    text.say(undo_words::nothing_to_undo(backup.name()));
    return UndoEnd::nothing_changed;
  }
  FileInfo folder;
  DiskError error;
  if (!journal_read || !disk.stat(backup.path(), &folder, &why.disk)) {
    text.say(undo_words::journal_unreadable(backup.journal_file(run), why));
    return UndoEnd::nothing_changed;
  }
  text.say(undo_words::banner(run, journal.answers, journal.add));
  UndoRun undo(files, folder.id);
  const UndoCounts counts = undo.put_back(journal);
  // Marked undone once nothing is left that another undo could do.
  bool marked = true;
  if (counts.failed == 0) {
    marked = backup.mark_undone(disk, run, &error);
    if (!marked) text.say(undo_words::journal_not_marked_undone(backup.journal_file(run), error));
  }
  // Files back as before an earlier run: the runs before may be back whole.
  if (marked && counts.failed == 0 && undo.back_by_hand > 0) marked = undo.mark_runs_back_by_hand();
  // The summary is the last line, and says what the status says.
  const bool all_done = marked && counts.failed == 0 && counts.left_as_they_are() == 0;
  text.say(summary_words::shared_causes(shared_causes(undo.problems)));
  if (counts.failed > 0) text.say(undo_words::mend_and_undo_again());
  text.say(undo_words::summary(run, counts, all_done));
  return all_done ? UndoEnd::all_put_back : UndoEnd::some_left;
}
