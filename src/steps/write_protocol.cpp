#include "steps/write_protocol.h"

#include "logic/sha256.h"
#include "platform/platform.h"
#include "steps/backup_places.h"

std::string temp_name(unsigned long process, unsigned long n) {
  return ".fp-" + std::to_string(process) + "-" + std::to_string(n) + ".tmp";
}

bool is_temp_name(std::string_view name) {
  if (name.substr(0, 4) != ".fp-" || name.size() < 9 || name.substr(name.size() - 4) != ".tmp")
    return false;
  std::string_view middle = name.substr(4, name.size() - 8);
  std::size_t dash = middle.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == middle.size()) return false;
  for (std::size_t i = 0; i < middle.size(); ++i)
    if (i != dash && (middle[i] < '0' || middle[i] > '9')) return false;
  return true;
}

Lock lock_folder(Disk& disk, const Path& folder, std::string* error) {
  if (!disk.make_folders(folder, error)) return Lock::no_folder;
  bool held = false;
  if (disk.lock(folder / ".lock", &held, error)) return Lock::taken;
  return held ? Lock::held_elsewhere : Lock::failed;
}

namespace {

Reason could_not(const std::string& what_en, const char* what_zh, const std::string& why) {
  return {std::string("could not ") + what_en + " (" + why + ")",
          std::string(what_zh) + "（" + why + "）"};
}

Reason backup_write_failed(const Path& place, const std::string& why) {
  const std::string where = platform::utf8(place);
  return {"could not write the backup " + where + " (" + why + ")",
          "无法写入备份（" + why + "）"};
}

}  // namespace

int WriteProtocol::remove_leftovers(const std::vector<Path>& folders) {
  int removed = 0;
  std::vector<FolderEntry> entries;
  std::string ignored;
  for (const Path& folder : folders)
    if (disk_.list_folder(folder, &entries, &ignored)) removed += remove_leftovers(folder, entries);
  return removed;
}

int WriteProtocol::remove_leftovers(const Path& folder, const std::vector<FolderEntry>& entries) {
  int removed = 0;
  std::string ignored;
  for (const FolderEntry& e : entries)
    if (e.is_file && !e.is_link && is_temp_name(platform::utf8(e.name)) &&
        disk_.remove_file(folder / e.name, &ignored))
      ++removed;
  return removed;
}

bool WriteProtocol::holds(const Path& copy, std::string_view bytes) {
  FileInfo info;
  std::string ignored;
  return !disk_.is_link(copy) && disk_.stat(copy, &info, &ignored) && info.is_file &&
         info.size == bytes.size() && disk_.read_file(copy, &bytes_, nullptr, &ignored) &&
         bytes_ == bytes;
}

// `place`, or the first numbered name beside it that is free and not taken
// by another copy of this run; `kept_already` when a copy holding the same
// bytes is there. An older original there, or anything else, is never touched.
bool WriteProtocol::choose_copy_place(const Path& place, std::string_view original, Path* chosen,
                                      bool* kept_already, Reason* error) {
  chosen->clear();
  *kept_already = false;
  const Path folder = place.parent_path();
  std::string why;
  if (!disk_.make_folders(folder, &why)) {
    const std::string where = platform::utf8(folder);
    *error = {"could not make the backup folder " + where + " (" + why + ")",
              "无法创建备份文件夹（" + why + "）"};
    return false;
  }
  for (int n = 0;; ++n) {
    Path candidate = numbered(place, n);
    if (reserved_.count(disk_.name_key(candidate))) continue;
    FileInfo there;
    std::string ignored;
    if (disk_.stat(candidate, &there, &ignored) && never_a_copy_.count(there.id)) {
      const std::string where = platform::utf8(candidate);
      *error = {"its backup place " + where +
                    " is a faction file of this run itself, so no original could be kept",
                "它的备份位置正是本次要修改的势力文件，无法保留原文件"};
      return false;
    }
    if (!disk_.exists(candidate)) {
      reserved_.insert(disk_.name_key(candidate));
      *chosen = std::move(candidate);
      return true;
    }
    if (holds(candidate, original)) {
      *kept_already = true;
      *chosen = std::move(candidate);
      return true;
    }
  }
}

bool WriteProtocol::write_aside(const Path& place, std::string_view bytes, const FileInfo& like,
                                Path* temp, std::string* error) {
  do {
    *temp = place.parent_path() / temp_name(platform::process_id(), ++temp_count_);
  } while (disk_.exists(*temp));
  return disk_.write_new_file(*temp, bytes, like, error);
}

int WriteProtocol::stage(const Change& change, Reason* error) {
  Staged staged;
  staged.found = (change.found.empty() ? change.target : change.found).native();
  staged.target = change.target.native();
  staged.read = change.read;
  staged.original_sha256 = sha256_hex(change.original);
  staged.written_sha256 = sha256_hex(change.text);
  Path place, temp;
  std::string why;
  bool kept_already = false;
  if (!change.copy_place.empty()) {
    if (!choose_copy_place(change.copy_place, change.original, &place, &kept_already, error))
      return -1;
    if (!kept_already && !write_aside(place, change.original, change.read, &temp, &why)) {
      *error = backup_write_failed(place, why);
      return -1;
    }
    staged.copy_temp = temp.native();
    staged.copy_place = place.native();
    staged.copy_base = change.copy_place.native();
  }
  if (!write_aside(change.target, change.text, change.read, &temp, &why)) {
    std::string ignored;
    if (!staged.copy_temp.empty()) disk_.remove_file(staged.copy_temp, &ignored);
    *error = could_not("write the new content", "无法写入新内容", why);
    return -1;
  }
  staged.text_temp = temp.native();
  changes_.push_back(std::move(staged));
  return static_cast<int>(changes_.size()) - 1;
}

void WriteProtocol::keep_journal(const Path& file, Journal journal, const Path& root) {
  journal_file_ = file;
  journal_ = std::move(journal);
  root_ = root;
}

namespace {

// A path for the journal: below the game folder where it lies there (the walk
// finds every file by a path below it), as the bytes that name it exactly.
std::string journal_path(const Path& path, const Path& root) {
  Path relative = path.lexically_relative(root);
  const bool inside = !relative.empty() && *relative.begin() != "..";
  return platform::path_bytes(inside ? relative : path);
}

}  // namespace

// The journal names every change still alive, each copy by its final name.
bool WriteProtocol::write_journal(std::vector<Path>* named) {
  if (journal_file_.empty()) return true;
  const FileInfo* like = nullptr;  // the journal takes the permissions of the game's files
  for (const Staged& change : changes_) {
    if (change.text_temp.empty()) continue;
    if (!like) like = &change.read;
    journal_.entries.push_back({journal_path(change.found, root_),
                                journal_path(change.copy_place, root_), change.original_sha256,
                                change.written_sha256});
  }
  if (!like) return true;  // nothing left to change
  Path temp;
  std::string why;
  bool taken = false;
  if (!write_aside(journal_file_, format_journal(journal_), *like, &temp, &why) ||
      !disk_.rename_new(temp, journal_file_, &taken, &why)) {
    std::string ignored;
    if (!temp.empty()) disk_.remove_file(temp, &ignored);
    give_up_all(could_not("write the run's journal " + platform::utf8(journal_file_),
                          "无法写入本次运行的记录", why));
    return false;
  }
  named->push_back(journal_file_);
  return true;
}

bool WriteProtocol::flush(const std::vector<Path>& files, std::string* error) {
  return files.empty() || disk_.flush(files, error);
}

void WriteProtocol::give_up(Staged* change, const Reason& why) {
  std::string ignored;
  if (!change->text_temp.empty()) disk_.remove_file(change->text_temp, &ignored);
  if (!change->copy_temp.empty()) disk_.remove_file(change->copy_temp, &ignored);
  change->text_temp.clear();
  change->copy_temp.clear();
  change->error = why;
  if (change->outcome == Outcome::pending) change->outcome = Outcome::failed;
}

void WriteProtocol::give_up_all(const Reason& why) {
  for (Staged& change : changes_)
    if (!change.text_temp.empty()) give_up(&change, why);
}

// The copy takes its name, or the next free numbered one when something
// took that name meanwhile: a rename never replaces a kept original.
void WriteProtocol::name_copy(Staged* change) {
  for (int n = 1;; ++n) {
    bool taken = false;
    std::string why;
    if (disk_.rename_new(change->copy_temp, change->copy_place, &taken, &why)) break;
    if (!taken) return give_up(change, backup_write_failed(change->copy_place, why));
    Path next = numbered(change->copy_base, n);
    while (reserved_.count(disk_.name_key(next)) || disk_.exists(next))
      next = numbered(change->copy_base, ++n);
    reserved_.insert(disk_.name_key(next));
    change->copy_place = next.native();
  }
  change->copy_temp.clear();
}

bool WriteProtocol::still_as_read(const Staged& change, std::string* why) {
  FileInfo now;
  if (!disk_.stat(change.target, &now, why)) return false;
  if (now.id != change.read.id || now.size != change.read.size ||
      now.modified != change.read.modified)
    return false;
  // The same size and time can hide a change made within the clock's tick.
  return disk_.read_file(change.target, &bytes_, nullptr, why) &&
         sha256_hex(bytes_) == change.original_sha256;
}

void WriteProtocol::replace_target(Staged* change) {
  std::string why;
  if (!still_as_read(*change, &why)) {
    change->outcome = Outcome::changed_meanwhile;
    return give_up(change, {why, why});
  }
  if (!disk_.replace_file(change->text_temp, change->target, &why))
    return give_up(change, could_not("replace the file", "无法替换该文件", why));
  change->text_temp.clear();
  change->outcome = Outcome::done;
}

void WriteProtocol::commit() {
  std::string why;
  std::vector<Path> written;
  for (const Staged& change : changes_) {
    written.emplace_back(change.text_temp);
    if (!change.copy_temp.empty()) written.emplace_back(change.copy_temp);
  }
  if (!flush(written, &why)) give_up_all(could_not("flush to disk", "无法确认已写入磁盘", why));

  std::vector<Path> named;
  for (Staged& change : changes_) {
    if (change.text_temp.empty() || change.copy_temp.empty()) continue;
    name_copy(&change);
    if (!change.text_temp.empty()) named.emplace_back(change.copy_place);
  }
  if (write_journal(&named) && !flush(named, &why))
    give_up_all(could_not("flush to disk", "无法确认已写入磁盘", why));

  for (Staged& change : changes_)
    if (!change.text_temp.empty()) replace_target(&change);
  std::vector<Path> replaced;
  for (const Staged& change : changes_)
    if (change.outcome == Outcome::done) replaced.emplace_back(change.target);
  if (!flush(replaced, &why)) warning_ = why;
}
