#include "steps/undo_last_run.h"

#include <new>
#include <set>

#include "logic/journal.h"
#include "logic/sha256.h"
#include "platform/platform.h"
#include "steps/backup_folder.h"
#include "steps/write_protocol.h"

namespace {

// The texts of one file, reused from file to file so that memory stays flat.
struct Texts {
  std::string now;
  std::string original;
};

UndoVerdict failed(Problem::What what, const Path& file, const DiskError& error = {}) {
  return {UndoVerdict::failed, {what, file, error}};
}

// The kept original, checked to be the one the journal names: inside the
// backup folder, links and all, and holding the bytes that were replaced.
bool read_original(Disk& disk, const JournalEntry& e, const BackupFolder& backup,
                   const FileId& backup_id, std::string* bytes, Problem* why) {
  const Path copy = backup.from_journal(e.original_copy);
  if (!lies_within(disk, copy.parent_path(), backup_id)) {
    *why = {Problem::copy_not_in_backup, copy, {}};
    return false;
  }
  DiskError error;
  if (!disk.read_file(copy, bytes, nullptr, &error)) {
    *why = {Problem::system_said, copy, error};
    return false;
  }
  if (sha256_hex(*bytes) == e.original_sha256) return true;
  *why = {Problem::copy_holds_other_bytes, copy, {}};
  return false;
}

// What is to become of one file of the run, and its change in the protocol.
UndoVerdict plan(Disk& disk, const JournalEntry& e, const BackupFolder& backup,
                 const FileId& backup_id, Texts* texts, WriteProtocol* protocol, int* change) {
  const Path found = backup.from_journal(e.file);
  DiskError error;
  Path file;
  if (!disk.final_path(found, &file, nullptr)) file = found;  // the read says why
  FileInfo info;
  if (!disk.read_file(file, &texts->now, &info, &error)) {
    if (!disk.exists(found)) return {UndoVerdict::gone, {Problem::system_said, found, error}};
    return failed(Problem::could_not_read, file, error);
  }
  const std::string now = sha256_hex(texts->now);
  if (now == e.original_sha256) return {UndoVerdict::already, {}};
  if (now != e.written_sha256) return {UndoVerdict::changed_since, {}};
  Problem why;
  if (!read_original(disk, e, backup, backup_id, &texts->original, &why))
    return {UndoVerdict::original_lost, why};
  if (!disk.may_write(file, info, &error)) return failed(Problem::may_not_write, file, error);
  Problem reason;
  *change = protocol->stage({found, file, texts->original, texts->now, info, Path()}, &reason);
  if (*change < 0) return {UndoVerdict::failed, reason};
  return {UndoVerdict::put_back, {}};
}

UndoVerdict outcome(const UndoVerdict& planned, int change, const WriteProtocol& protocol) {
  if (change < 0) return planned;
  switch (protocol.outcome(change)) {
    case WriteProtocol::Outcome::done: return planned;
    case WriteProtocol::Outcome::changed_meanwhile: return {UndoVerdict::changed_since, {}};
    default: return {UndoVerdict::failed, protocol.problem(change)};
  }
}

// What an undo, or the run itself, left when it was stopped.
void sweep_leftovers(const Journal& journal, const BackupFolder& backup, const BackupLock* lock,
                     WriteProtocol* protocol, ConsoleText& text) {
  if (!lock) return;  // they may be another run's, still being written
  std::set<Path> folders;
  for (const JournalEntry& e : journal.entries)
    folders.insert(backup.from_journal(e.file).parent_path());
  if (int n = protocol->remove_leftovers({folders.begin(), folders.end()})) text.leftovers_removed(n);
}

// Every file of the run put back where it still is what the run wrote.
UndoCounts put_back(Disk& disk, const Journal& journal, const BackupFolder& backup,
                    const BackupLock* lock, const FileId& backup_id, ConsoleText& text) {
  WriteProtocol protocol(disk);
  sweep_leftovers(journal, backup, lock, &protocol, text);
  std::vector<UndoVerdict> planned;
  std::vector<int> changes(journal.entries.size(), -1);
  Texts texts;
  for (std::size_t i = 0; i < journal.entries.size(); ++i) {
    try {
      planned.push_back(
          plan(disk, journal.entries[i], backup, backup_id, &texts, &protocol, &changes[i]));
    } catch (const std::bad_alloc&) {
      texts = Texts();
      planned.push_back(failed(Problem::out_of_memory_putting_back,
                               backup.from_journal(journal.entries[i].file)));
    }
  }
  protocol.commit();
  UndoCounts counts;
  for (std::size_t i = 0; i < journal.entries.size(); ++i) {
    UndoVerdict v = outcome(planned[i], changes[i], protocol);
    text.undo_verdict(backup.from_journal(journal.entries[i].file), v);
    counts.add(v.kind);
  }
  return counts;
}

}  // namespace

UndoEnd undo_last_run(Disk& disk, const BackupFolder& backup, const BackupLock* lock,
                      ConsoleText& text) {
  const int run = backup.last_run_not_undone(disk);
  if (run == 0) {
    text.nothing_to_undo(backup.name());
    return UndoEnd::nothing_changed;
  }
  std::string why;
  Journal journal;
  FileInfo folder;
  DiskError error;
  if (!backup.read_journal(disk, run, &journal, &why)) {
    text.journal_unreadable(backup.journal_file(run), why);
    return UndoEnd::nothing_changed;
  }
  if (!disk.stat(backup.path(), &folder, &error)) {
    text.journal_unreadable(backup.journal_file(run), error.text);
    return UndoEnd::nothing_changed;
  }
  text.undo_banner(run, journal.answers);
  const UndoCounts counts = put_back(disk, journal, backup, lock, folder.id, text);
  // Marked undone once nothing is left that another undo could do.
  if (counts.failed == 0) backup.mark_undone(disk, run);
  text.undo_summary(run, counts);
  if (counts.failed == 0 && counts.left_as_they_are() == 0) return UndoEnd::all_put_back;
  return counts.put_back > 0 ? UndoEnd::some_left : UndoEnd::nothing_changed;
}
