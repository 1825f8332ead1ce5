// A game folder on the in-memory disk, for the in-process tests of the edit
// and of undo: where its faction files lie, and the stage and undo run over
// it as main runs them, under the backup folder's lock.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/printer.h"
#include "fake_console.h"
#include "fake_disk.h"
#include "logic/pictures/portrait_lines.h"
#include "no_loss.h"
#include "steps/backup_folder.h"
#include "steps/edit_faction_files.h"
#include "steps/undo_last_run.h"

namespace fake {

constexpr char kCore[] = "/g/data/world/factions/";
constexpr char kMod[] = "/g/mods/m/data/world/factions/";

// The backup folder's lock, as main takes it before the stage or undo.
inline std::optional<BackupLock> take_lock(Disk& disk, const BackupFolder& backup) {
  LockRefused refused = LockRefused::none;
  return backup.take_lock(disk, &refused, nullptr);
}

// The stage over `files` with the series "<stem>0" and "<stem>1"; returns
// what it said, and the counts in `counts`.
inline std::string edit(Disk& disk, const std::vector<Path>& files, const BackupFolder& backup,
                        const std::string& stem, Counts* counts = nullptr) {
  StringScreen screen;
  Printer text(screen);
  const std::optional<BackupLock> lock = take_lock(disk, backup);
  const std::vector<FileVerdict> verdicts = edit_faction_files(disk, fake::this_system(), files, {portrait_lines(stem, 0, 1), stem + " 0 1"}, backup, lock ? &*lock : nullptr,
      text);
  Counts c;
  for (const FileVerdict& v : verdicts) c.add(v.verdict);
  if (counts) *counts = c;
  return screen.text();
}

// Undo of the last run; `ok` when every file came back.
inline std::string undo(Disk& disk, const BackupFolder& backup, bool* ok = nullptr) {
  StringScreen screen;
  Printer text(screen);
  const std::optional<BackupLock> lock = take_lock(disk, backup);
  const UndoEnd end = undo_last_run(disk, fake::this_system(), backup, lock ? &*lock : nullptr, text);
  if (ok) *ok = end == UndoEnd::all_put_back;
  return screen.text();
}

// The game's own files below `root`: everything but the backup folder and
// the temporary files a stopped run may leave (the next run sweeps them).
inline no_loss::Tree game_files(const FakeDisk& disk, const BackupFolder& backup,
                                const std::string& root = "/g") {
  no_loss::Tree t = disk.tree(root);
  for (auto it = t.begin(); it != t.end();)
    it = it->first.rfind(backup.name(), 0) == 0 || no_loss::leftover_temp(it->first) ? t.erase(it)
                                                                                     : ++it;
  return t;
}

}  // namespace fake
