#include "steps/backup_folder.h"

#include <algorithm>

#include "logic/name_filters.h"
#include "platform/platform.h"

namespace {

constexpr char kLockName[] = ".lock";

}  // namespace

BackupFolder::BackupFolder(Path root, const std::string& name)
    : root_(std::move(root)), path_(root_ / name), name_(name) {}

Path BackupFolder::lock_file() const { return path_ / kLockName; }

std::optional<BackupLock> BackupFolder::take_lock(Disk& disk, LockRefused* refused,
                                                  DiskError* why) const {
  *refused = LockRefused::none;
  if (!disk.make_folders(path_, why)) {
    *refused = LockRefused::no_folder;
    return std::nullopt;
  }
  if (disk.lock(lock_file(), why)) return BackupLock(disk);
  *refused = why->kind == DiskError::held_elsewhere ? LockRefused::held_elsewhere
                                                   : LockRefused::failed;
  return std::nullopt;
}

Path BackupFolder::copy_place(const Path& file) const {
  Path relative = file.lexically_relative(root_);
  if (relative.empty() || *relative.begin() == "..") relative = file.filename();
  return path_ / relative;
}

namespace {

// The longest name the systems take: 255 bytes (POSIX) or UTF-16 units (Windows).
constexpr std::size_t kNameLimit = 255;

// Whether unit `c` continues a character begun before it: a UTF-8
// continuation byte, or the second half of a UTF-16 surrogate pair.
template <typename Unit>
bool continues(Unit c) {
  const auto u = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<Unit>>(c));
  return sizeof(Unit) == 1 ? (u & 0xC0) == 0x80 : (u >= 0xDC00 && u <= 0xDFFF);
}

}  // namespace

// A name too long for its number is cut at a character's start: the journal
// names each copy, so undo finds it whatever its name.
Path BackupFolder::numbered(const Path& place, int n) {
  if (n == 0) return place;
  Path::string_type name = place.filename().native();
  const Path::string_type number = Path("." + std::to_string(n)).native();
  const std::size_t room = kNameLimit - 1 - number.size();
  if (name.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && continues(name[cut])) --cut;
    name.resize(cut);
  }
  return place.parent_path() / (Path::string_type(1, '.') + name + number);
}

Path BackupFolder::journal_file(RunNumber run, bool undone) const {
  return path_ / journal_name(run, undone);
}

namespace {

// The run whose journal a folder lists as `e`; 0 for anything else.
RunNumber journal_listed(const FolderEntry& e, bool* undone) {
  return e.is_file ? journal_run(platform::utf8(e.name), undone) : 0;
}

bool is_journal(const FolderEntry& e) {
  bool undone = false;
  return journal_listed(e, &undone) > 0;
}

// The highest run up to `ceiling` whose journal is in `folder` (undone ones
// too, when `all`). Numbers order runs, not the width of their names.
RunNumber highest_run(Disk& disk, const Path& folder, bool all, RunNumber ceiling) {
  std::vector<FolderEntry> entries;
  if (!disk.list_folder(folder, &entries, nullptr)) return 0;
  RunNumber highest = 0;
  for (const FolderEntry& e : entries) {
    bool undone = false;
    const RunNumber run = journal_listed(e, &undone);
    if ((all || !undone) && run <= ceiling) highest = std::max(highest, run);
  }
  return highest;
}

}  // namespace

RunNumber BackupFolder::next_run(Disk& disk) const {
  return highest_run(disk, path_, true, kLastRun - 1) + 1;
}

RunNumber BackupFolder::last_run_not_undone(Disk& disk) const {
  return highest_run(disk, path_, false, kLastRun);
}

std::vector<RunNumber> BackupFolder::runs_not_undone(Disk& disk) const {
  std::vector<FolderEntry> entries;
  std::vector<RunNumber> runs;
  if (!disk.list_folder(path_, &entries, nullptr)) return runs;
  for (const FolderEntry& e : entries) {
    bool undone = false;
    const RunNumber run = journal_listed(e, &undone);
    if (run > 0 && !undone) runs.push_back(run);
  }
  std::sort(runs.rbegin(), runs.rend());
  return runs;
}

// Every path a run writes there lies below the game folder: the walk finds
// each file by such a path, and the copies are below the backup folder. The
// journal holds the bytes that name it exactly.
std::string BackupFolder::to_journal(const Path& path) const {
  return platform::path_bytes(path.lexically_relative(root_));
}

// "/" between names on every system. The journal's paths were checked to
// name paths here before any is followed.
Path BackupFolder::from_journal(const std::string& path) const {
  Path p;
  platform::path_from_bytes(path, &p);
  p.make_preferred();
  return root_ / p;
}

namespace {

constexpr bool kWindowsNames = Path::preferred_separator == '\\';

}  // namespace

bool BackupFolder::file_stays_inside(const std::string& file) const {
  return ::file_stays_inside(file, name_, kWindowsNames);
}

bool BackupFolder::copy_stays_inside(const std::string& copy) const {
  return ::copy_stays_inside(copy, name_, kWindowsNames);
}

// Where names are bytes (POSIX), bytes that are no UTF-8 are names 1.0.0
// wrote as they stand; elsewhere the ANSI code page's, of an editor that
// saved the journal again.
bool BackupFolder::read_journal(Disk& disk, const SystemFacts& system, RunNumber run,
                                Journal* journal, UnreadableJournal* why) const {
  *why = UnreadableJournal();
  std::string bytes;
  if (!disk.read_file(journal_file(run), &bytes, nullptr, &why->disk)) {
    if (why->disk.kind == DiskError::none) why->disk.kind = DiskError::other;
    return false;
  }
  const unsigned code_page =
      sizeof(Path::value_type) == 1 ? kNoCodePage : system.ansi_code_page();
  DecodedText text =
      decode_journal_bytes(bytes, code_page, [&system](std::string_view b, unsigned page) {
        return system.decode_code_page(b, page);
      });
  if (!text.ok) {
    why->encoding = text.fault;
    return false;
  }
  return parse_run_journal(text.utf8, run, name_, kWindowsNames, journal, &why->content);
}

bool BackupFolder::mark_undone(Disk& disk, RunNumber run, DiskError* why) const {
  const Path undone = journal_file(run, true);
  if (!disk.rename_new(journal_file(run), undone, why)) return false;
  disk.flush({undone}, nullptr);
  return true;
}

bool BackupFolder::is_link_into_game(Disk& disk) const {
  FileInfo root;
  return disk.is_link(path_) && disk.stat(root_, &root, nullptr) &&
         lies_within(disk, path_, root.id);
}

bool BackupFolder::holds_a_run(const std::vector<FolderEntry>& entries) {
  bool lock = false, journal = false;
  for (const FolderEntry& e : entries) {
    lock = lock || (e.is_file && platform::utf8(e.name) == kLockName);
    journal = journal || is_journal(e);
  }
  return lock && journal;
}

namespace {

// A run's backup folder: its lock and a journal; or, named as this tool
// names it, a journal alone (the lock removed by hand, say).
bool is_backup_folder(Disk& disk, const Path& folder) {
  std::vector<FolderEntry> entries;
  if (!disk.list_folder(folder, &entries, nullptr)) return false;
  if (BackupFolder::holds_a_run(entries)) return true;
  return folder.filename() == kBackupFolderName &&
         std::any_of(entries.begin(), entries.end(), is_journal);
}

}  // namespace

// Copying a backup folder's contents back over the game by hand brings its
// lock and journals along: a folder whose own backup folder holds journals
// stays the game.
std::optional<Path> BackupFolder::holding_backup_folder(Disk& disk, const Path& folder) {
  Path real;
  if (!disk.final_path(folder, &real, nullptr)) real = folder;
  for (Path p = real;; p = p.parent_path()) {
    if (is_backup_folder(disk, p) && !BackupFolder(p).holds_journals(disk)) return p;
    if (p == p.parent_path() || p.empty()) return std::nullopt;
  }
}

bool BackupFolder::holds_journals(Disk& disk) const {
  std::vector<FolderEntry> entries;
  return disk.list_folder(path_, &entries, nullptr) &&
         std::any_of(entries.begin(), entries.end(), is_journal);
}

namespace {

// Whether `name` is one numbered() gives a faction file's later copy:
// ".<name>.<n>", the name a faction file's, n from 1 on.
bool is_numbered_copy_name(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  if (name.size() < 2 || name[0] != '.' || dot == 0 || dot + 1 == name.size() ||
      name[dot + 1] == '0')
    return false;
  for (std::size_t i = dot + 1; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return is_faction_name(name.substr(1, dot - 1));
}

bool same_bytes(Disk& disk, const Path& a, const Path& b) {
  std::string bytes_a, bytes_b;
  return disk.read_file(a, &bytes_a, nullptr, nullptr) &&
         disk.read_file(b, &bytes_b, nullptr, nullptr) && bytes_a == bytes_b;
}

}  // namespace

Path BackupFolder::copied_back_from(Disk& disk, const Path& file) const {
  const std::string name = platform::utf8(file.filename());
  Path kept;
  bool undone = false;
  if (file.parent_path() == root_ && name == kLockName) {
    kept = lock_file();
  } else if (file.parent_path() == root_ && journal_run(name, &undone) > 0) {
    kept = path_ / file.filename();
    // Undone since: the same journal under its other name.
    if (!disk.exists(kept)) kept = journal_file(journal_run(name, &undone), !undone);
  } else if (is_numbered_copy_name(name)) {
    kept = copy_place(file);
  } else {
    return Path();
  }
  return same_bytes(disk, file, kept) ? kept : Path();
}

bool lies_within(Disk& disk, const Path& path, const FileId& folder) {
  Path real;
  if (!disk.final_path(path, &real, nullptr)) return false;
  for (Path p = real;; p = p.parent_path()) {
    FileInfo info;
    if (disk.stat(p, &info, nullptr) && info.id == folder) return true;
    if (p == p.parent_path() || p.empty()) return false;
  }
}

bool CopyPlaces::make_folder(Disk& disk, const Path& folder, Problem* why) {
  DiskError error;
  if (disk.make_folders(folder, &error)) return true;
  *why = {Problem::could_not_make_backup_folder, folder, error};
  return false;
}

CopyPlaces::CopyPlaces(Disk& disk, const BackupFolder& backup) : disk_(disk), backup_(backup) {
  FileInfo info;
  DiskError why;
  if (!make_folder(disk, backup.path(), &problem_)) return;
  if (!disk.stat(backup.path(), &info, &why))
    problem_ = {Problem::could_not_make_backup_folder, backup.path(), why};
  else if (lies_within(disk, backup.root(), info.id))
    problem_ = {Problem::backup_holds_the_game, backup.path(), {}};
  else if (backup.is_link_into_game(disk))
    problem_ = {Problem::backup_is_link_into_game, backup.path(), {}};
  id_ = info.id;
}

bool CopyPlaces::place_for(const Path& file, Path* place, Problem* why) {
  if (problem_.what != Problem::none) {
    *why = problem_;
    return false;
  }
  *place = backup_.copy_place(file);
  const Path folder = place->parent_path();
  auto known = checked_.find(folder.native());
  if (known == checked_.end()) known = checked_.emplace(folder.native(), check(folder)).first;
  *why = known->second;
  return why->what == Problem::none;
}

// Why copies cannot go into `folder`; none when they can. Each folder on the
// way down from the backup folder is checked before anything is made in it,
// so that a link among them leads to nothing made out there.
// The folders the last one checked shares with it are not checked again:
// copies come folder by folder in the walk's order.
Problem CopyPlaces::check(const Path& folder) {
  const Path below = folder.lexically_relative(backup_.path());
  if (below.empty() || below == ".") return {};
  const Path known = verified_.lexically_relative(backup_.path());
  auto same = known.begin();
  bool shared = !known.empty() && known != ".";
  Path p = backup_.path();
  for (const Path& part : below) {
    p /= part;
    shared = shared && same != known.end() && *same++ == part;
    if (shared) continue;
    const Problem why = check_one(p);
    if (why.what != Problem::none) return why;
  }
  verified_ = folder;
  return {};
}

// One folder whose parent is known to lie in the backup folder: only a link
// can lead out of it, so only a link costs the walk up to see where it leads.
Problem CopyPlaces::check_one(const Path& folder) {
  Problem why;
  const bool link = disk_.is_link(folder);
  if (link && !lies_within(disk_, folder, id_)) return {Problem::backup_leads_out, folder, {}};
  if (!make_folder(disk_, folder, &why)) return why;  // a file in its place, say
  // A link put there meanwhile.
  if (!link && disk_.is_link(folder) && !lies_within(disk_, folder, id_))
    return {Problem::backup_leads_out, folder, {}};
  return {};
}
