#include "steps/undo_last_run.h"

#include <new>
#include <set>

#include "logic/journal.h"
#include "logic/sha256.h"
#include "platform/platform.h"
#include "steps/backup_places.h"
#include "steps/journals.h"
#include "steps/write_protocol.h"

namespace {

// The journal writes "/" between names on every system. Its paths were
// checked to name paths here before any is followed.
Path from_journal(const std::string& path, const Path& root) {
  Path p;
  platform::path_from_bytes(path, &p);
  p.make_preferred();
  return root / p;
}

bool names_paths_here(const JournalEntry& e) {
  Path ignored;
  return platform::path_from_bytes(e.file, &ignored) &&
         platform::path_from_bytes(e.original_copy, &ignored);
}

// The journal's text. Where names are bytes (POSIX) bytes that are no UTF-8
// are names 1.0.0 wrote as they stand; elsewhere the ANSI code page's, of an
// editor that saved the journal again.
bool read_journal(Disk& disk, const Path& file, Journal* journal, std::string* why) {
  std::string bytes;
  if (!disk.read_file(file, &bytes, nullptr, why)) return false;
  const unsigned code_page = sizeof(Path::value_type) == 1 ? kNoCodePage : platform::ansi_code_page();
  DecodedText text = decode_journal_bytes(bytes, code_page, platform::decode_code_page);
  if (!text.ok) {
    *why = text.error;
    return false;
  }
  return parse_journal(text.utf8, journal, why);
}

// The texts of one file, reused from file to file so that memory stays flat.
struct Texts {
  std::string now;
  std::string original;
};

UndoVerdict failed(const std::string& en, const std::string& zh) {
  return {UndoVerdict::failed, {en, zh}};
}

// The kept original, checked to be the one the journal names: inside the
// backup folder, links and all, and holding the bytes that were replaced.
bool read_original(Disk& disk, const JournalEntry& e, const BackupFolder& backup,
                   const FileId& backup_id, std::string* bytes, std::string* why) {
  const Path copy = from_journal(e.original_copy, backup.root);
  if (!lies_within(disk, copy.parent_path(), backup_id)) {
    *why = platform::utf8(copy) + " is not in the backup folder";
    return false;
  }
  if (!disk.read_file(copy, bytes, nullptr, why)) return false;
  if (sha256_hex(*bytes) == e.original_sha256) return true;
  *why = platform::utf8(copy) + " holds other bytes";
  return false;
}

// What is to become of one file of the run, and its change in the protocol.
UndoVerdict plan(Disk& disk, const JournalEntry& e, const BackupFolder& backup,
                 const FileId& backup_id, Texts* texts, WriteProtocol* protocol, int* change) {
  const Path found = from_journal(e.file, backup.root);
  std::string why;
  Path file;
  if (!disk.final_path(found, &file, &why)) file = found;  // the read says why
  FileInfo info;
  if (!disk.read_file(file, &texts->now, &info, &why)) {
    if (!disk.exists(found)) return {UndoVerdict::gone, {why, why}};
    return failed("could not read the file (" + why + ")", "无法读取该文件（" + why + "）");
  }
  const std::string now = sha256_hex(texts->now);
  if (now == e.original_sha256) return {UndoVerdict::already, {}};
  if (now != e.written_sha256) return {UndoVerdict::changed_since, {}};
  if (!read_original(disk, e, backup, backup_id, &texts->original, &why))
    return {UndoVerdict::original_lost, {why, why}};
  if (!disk.may_write(file, info, &why)) return failed(why, "该文件不可写入（" + why + "）");
  Reason reason;
  *change = protocol->stage({found, file, texts->original, texts->now, info, Path()}, &reason);
  if (*change < 0) return {UndoVerdict::failed, reason};
  return {UndoVerdict::put_back, {}};
}

UndoVerdict outcome(const UndoVerdict& planned, int change, const WriteProtocol& protocol) {
  if (change < 0) return planned;
  switch (protocol.outcome(change)) {
    case WriteProtocol::Outcome::done: return planned;
    case WriteProtocol::Outcome::changed_meanwhile: return {UndoVerdict::changed_since, {}};
    default: return {UndoVerdict::failed, protocol.error(change)};
  }
}

// What an undo, or the run itself, left when it was stopped.
void sweep_leftovers(const Journal& journal, const BackupFolder& backup,
                     WriteProtocol* protocol, ConsoleText& text) {
  if (!backup.locked) return;  // they may be another run's, still being written
  std::set<Path> folders;
  for (const JournalEntry& e : journal.entries)
    folders.insert(from_journal(e.file, backup.root).parent_path());
  if (int n = protocol->remove_leftovers({folders.begin(), folders.end()})) text.leftovers_removed(n);
}

// Every file of the run put back where it still is what the run wrote.
UndoCounts put_back(Disk& disk, const Journal& journal, const BackupFolder& backup,
                    const FileId& backup_id, ConsoleText& text) {
  WriteProtocol protocol(disk);
  sweep_leftovers(journal, backup, &protocol, text);
  std::vector<UndoVerdict> planned;
  std::vector<int> changes(journal.entries.size(), -1);
  Texts texts;
  for (std::size_t i = 0; i < journal.entries.size(); ++i) {
    try {
      planned.push_back(
          plan(disk, journal.entries[i], backup, backup_id, &texts, &protocol, &changes[i]));
    } catch (const std::bad_alloc&) {
      texts = Texts();
      planned.push_back(failed("not enough memory to put the file back", "内存不足，无法恢复该文件"));
    }
  }
  protocol.commit();
  UndoCounts counts;
  for (std::size_t i = 0; i < journal.entries.size(); ++i) {
    UndoVerdict v = outcome(planned[i], changes[i], protocol);
    text.undo_verdict(from_journal(journal.entries[i].file, backup.root), v);
    counts.add(v.kind);
  }
  return counts;
}

}  // namespace

UndoEnd undo_last_run(Disk& disk, const BackupFolder& backup, ConsoleText& text) {
  const RunNumber run = last_run_not_undone(disk, backup.folder);
  if (run == 0) {
    text.nothing_to_undo();
    return UndoEnd::nothing_changed;
  }
  const Path file = backup.folder / journal_name(run);
  std::string why;
  Journal journal;
  FileInfo folder;
  if (!read_journal(disk, file, &journal, &why) || !disk.stat(backup.folder, &folder, &why)) {
    text.journal_unreadable(file, why);
    return UndoEnd::nothing_changed;
  }
  for (const JournalEntry& e : journal.entries)
    if (!entry_stays_inside(e, Path::preferred_separator == '\\') || !names_paths_here(e)) {
      // Not written by this tool: undo must not write or read where it says.
      text.journal_unreadable(file, "it names " + journal_path_text(e.file) + " and " +
                                        journal_path_text(e.original_copy) +
                                        ", which are no faction file and no copy of this game");
      return UndoEnd::nothing_changed;
    }
  text.undo_banner(run, journal.answers);
  const UndoCounts counts = put_back(disk, journal, backup, folder.id, text);
  // Marked undone once nothing is left that another undo could do.
  if (counts.failed == 0) {
    bool taken = false;
    const Path undone = backup.folder / journal_name(run, true);
    if (disk.rename_new(file, undone, &taken, &why)) disk.flush({undone}, &why);
  }
  text.undo_summary(run, counts);
  if (counts.failed == 0 && counts.changed_since == 0) return UndoEnd::all_put_back;
  return counts.put_back > 0 ? UndoEnd::some_left : UndoEnd::nothing_changed;
}
