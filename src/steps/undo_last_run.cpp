#include "steps/undo_last_run.h"

#include <set>

#include "logic/journal.h"
#include "logic/sha256.h"
#include "platform/platform.h"
#include "steps/journals.h"
#include "steps/write_protocol.h"

namespace {

// The journal writes "/" between names on every system.
Path from_journal(const std::string& path, const Path& root) {
  Path p = std::filesystem::u8path(path);
  p.make_preferred();
  return p.is_absolute() ? p : root / p;
}

// The texts of one file, reused from file to file so that memory stays flat.
struct Texts {
  std::string now;
  std::string original;
};

// What is to become of one file of the run, and its change in the protocol.
UndoVerdict plan(Disk& disk, const JournalEntry& e, const Path& root, Texts* texts,
                 WriteProtocol* protocol, int* change) {
  const Path file = from_journal(e.file, root);
  std::string why;
  FileInfo info;
  if (!disk.read_file(file, &texts->now, &info, &why))
    return {UndoVerdict::gone, {why, why}};
  const std::string now = sha256_hex(texts->now);
  if (now == e.original_sha256) return {UndoVerdict::already, {}};
  if (now != e.written_sha256) return {UndoVerdict::changed_since, {}};
  const Path copy = from_journal(e.original_copy, root);
  if (!disk.read_file(copy, &texts->original, nullptr, &why) ||
      sha256_hex(texts->original) != e.original_sha256) {
    const std::string where = platform::utf8(copy);
    if (why.empty()) why = "it holds other bytes";
    return {UndoVerdict::failed,
            {"its original " + where + " is missing or damaged (" + why + ")",
             "保存的原文件缺失或已损坏（" + why + "）"}};
  }
  if (!disk.may_write(file, info, &why))
    return {UndoVerdict::failed, {why, "该文件不可写入（" + why + "）"}};
  Reason reason;
  *change = protocol->stage({file, texts->original, texts->now, info, Path()}, &reason);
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
                    ConsoleText& text) {
  WriteProtocol protocol(disk);
  sweep_leftovers(journal, backup, &protocol, text);
  std::vector<UndoVerdict> planned;
  std::vector<int> changes(journal.entries.size(), -1);
  Texts texts;
  for (std::size_t i = 0; i < journal.entries.size(); ++i)
    planned.push_back(plan(disk, journal.entries[i], backup.root, &texts, &protocol, &changes[i]));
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

bool undo_last_run(Disk& disk, const BackupFolder& backup, ConsoleText& text) {
  const int run = last_run_not_undone(disk, backup.folder);
  if (run == 0) {
    text.nothing_to_undo();
    return true;
  }
  const Path file = backup.folder / journal_name(run);
  std::string bytes, why;
  Journal journal;
  if (!disk.read_file(file, &bytes, nullptr, &why) || !parse_journal(bytes, &journal, &why)) {
    text.journal_unreadable(file, why);
    return false;
  }
  text.undo_banner(run, journal.answers);
  const UndoCounts counts = put_back(disk, journal, backup, text);
  // Marked undone once nothing is left that another undo could do.
  if (counts.failed == 0) {
    bool taken = false;
    const Path undone = backup.folder / journal_name(run, true);
    if (disk.rename_new(file, undone, &taken, &why)) disk.flush({undone}, &why);
  }
  text.undo_summary(run, counts);
  return counts.failed == 0 && counts.changed_since == 0;
}
