#include "steps/write_protocol.h"

#include "logic/sha256.h"
#include "platform/platform.h"
#include "steps/still_ours.h"

std::string temp_name(unsigned long process, unsigned long n) {
  return ".fp-" + std::to_string(process) + "-" + std::to_string(n) + ".tmp";
}

namespace {

// A whole decimal number as std::to_string writes it: digits, no sign, no
// leading zero, and within unsigned long.
bool parse_number(std::string_view digits, unsigned long* n) {
  if (digits.empty() || digits.size() > 20 || (digits[0] == '0' && digits.size() > 1)) return false;
  unsigned long long v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    const unsigned long long next = v * 10 + static_cast<unsigned long long>(c - '0');
    if (next / 10 != v) return false;
    v = next;
  }
  if (v > static_cast<unsigned long long>(static_cast<unsigned long>(-1))) return false;
  *n = static_cast<unsigned long>(v);
  return true;
}

}  // namespace

// Only a name temp_name makes: the process and the count read back write it
// again, byte for byte.
bool is_temp_name(std::string_view name) {
  if (name.size() < 9 || name.substr(0, 4) != ".fp-" || name.substr(name.size() - 4) != ".tmp")
    return false;
  const std::string_view middle = name.substr(4, name.size() - 8);
  const std::size_t dash = middle.find('-');
  unsigned long process = 0, n = 0;
  if (dash == std::string_view::npos || !parse_number(middle.substr(0, dash), &process) ||
      !parse_number(middle.substr(dash + 1), &n))
    return false;
  return n > 0 && temp_name(process, n) == name;
}

// Every temporary holds a faction file's text (new, or an original) or a
// journal, or the first part of one where a run was stopped mid-write: text
// without a NUL byte. A file of another kind under such a name is not ours.
bool holds_temp_text(std::string_view bytes) {
  return bytes.find('\0') == std::string_view::npos;
}

// A leftover is removed only once proven one: a plain file (no folder, no
// link) under a name of ours, holding what a temporary holds.
int WriteProtocol::remove_leftovers(const Path& folder, const std::vector<FolderEntry>& entries) {
  int removed = 0;
  for (const FolderEntry& e : entries) {
    if (!e.is_file || e.is_link || !is_temp_name(platform::utf8(e.name))) continue;
    const Path file = folder / e.name;
    FileInfo info;
    if (disk_.is_link(file) || !disk_.read_file(file, &bytes_, &info, nullptr) || !info.is_file ||
        !holds_temp_text(bytes_))
      continue;
    if (disk_.remove_file(file, nullptr)) ++removed;
  }
  bytes_ = std::string();
  return removed;
}

// Only a file of the same size, as `there` says, is read to see; a link is
// never a copy of this tool's, whatever it leads to.
bool WriteProtocol::copy_holds(const Path& copy, const FileInfo& there, std::uint64_t size,
                               const std::string& sha256) {
  return there.size == size && !disk_.is_link(copy) &&
         compare({sha256, {}}, look_at(disk_, copy, &bytes_)) == Sameness::same;
}

// `place`, or the first numbered name beside it that is free and not taken
// by another copy of this run; `kept_already` when a copy holding the same
// bytes is there. An older original there, or anything else, is never touched.
bool WriteProtocol::choose_copy_place(const Path& place, std::uint64_t original_size,
                                      const std::string& original_sha256, Path* chosen,
                                      bool* kept_already, Problem* error) {
  chosen->clear();
  *kept_already = false;
  // Many files share a folder: each is made once a run.
  const std::string folder = disk_.name_key(place.parent_path());
  if (!folders_made_.count(folder)) {
    if (!CopyPlaces::make_folder(disk_, place.parent_path(), error)) return false;
    folders_made_.insert(folder);
  }
  for (int n = 0;; ++n) {
    Path candidate = BackupFolder::numbered(place, n);
    if (reserved_.count(disk_.name_key(candidate))) continue;
    // A free name, the usual answer, needs no more asking.
    if (!disk_.exists(candidate)) {
      reserved_.insert(disk_.name_key(candidate));
      *chosen = std::move(candidate);
      return true;
    }
    FileInfo there;
    const bool stated = disk_.stat(candidate, &there, nullptr);
    if (stated && never_a_copy_.count(there.id)) {
      *error = {Problem::backup_place_is_a_run_file, candidate, {}};
      return false;
    }
    if (stated && copy_holds(candidate, there, original_size, original_sha256)) {
      *kept_already = true;
      *chosen = std::move(candidate);
      return true;
    }
  }
}

// A name taken already (another run's of the same process number) is told
// by the write itself, which never replaces anything: no look before.
bool WriteProtocol::write_aside(const Path& place, std::string_view bytes, const FileInfo& like,
                                Path* temp, DiskError* error) {
  for (;;) {
    *temp = place.parent_path() / temp_name(process_, ++temp_count_);
    DiskError why;
    if (disk_.write_new_file(*temp, bytes, like, &why)) return true;
    if (why.kind == DiskError::name_taken) continue;
    if (error) *error = why;
    return false;
  }
}

int WriteProtocol::stage(const Change& change, Problem* error) {
  Staged staged;
  staged.found = (change.found.empty() ? change.target : change.found).native();
  staged.target = change.target.native();
  staged.read = change.read;
  staged.original_sha256 = sha256_hex(change.original);
  staged.written_sha256 = sha256_hex(change.text);
  Path place, temp;
  DiskError why;
  bool kept_already = false;
  if (!change.copy_place.empty()) {
    if (!choose_copy_place(change.copy_place, change.original.size(), staged.original_sha256,
                           &place, &kept_already, error))
      return -1;
    if (!kept_already && !write_aside(place, change.original, change.read, &temp, &why)) {
      *error = {Problem::could_not_write_backup, place, why};
      return -1;
    }
    staged.copy_temp = temp.native();
    staged.copy_place = place.native();
    staged.copy_base = change.copy_place.native();
  }
  if (!write_aside(change.target, change.text, change.read, &temp, &why)) {
    if (!staged.copy_temp.empty()) disk_.remove_file(staged.copy_temp, nullptr);
    *error = {Problem::could_not_write_new_content, change.target, why};
    return -1;
  }
  staged.text_temp = temp.native();
  changes_.push_back(std::move(staged));
  return static_cast<int>(changes_.size()) - 1;
}

void WriteProtocol::keep_journal(const BackupFolder& backup, Journal journal) {
  backup_ = &backup;
  journal_ = std::move(journal);
}

// The journal names every change still alive, each copy by its final name.
bool WriteProtocol::write_journal(std::vector<Path>* named) {
  if (!backup_) return true;
  const FileInfo* like = nullptr;  // the journal takes the permissions of the game's files
  for (const Staged& change : changes_) {
    if (change.text_temp.empty()) continue;
    if (!like) like = &change.read;
    journal_.entries.push_back({backup_->to_journal(change.found),
                                backup_->to_journal(change.copy_place), change.original_sha256,
                                change.written_sha256});
  }
  if (!like) return true;  // nothing left to change
  const Path journal_file = backup_->journal_file(journal_.run);
  Path temp;
  DiskError why;
  // Flushed before it takes its name: a journal under its name is whole.
  if (!write_aside(journal_file, format_journal(journal_), *like, &temp, &why) ||
      !flush({temp}, Durable::bytes, &why) || !disk_.rename_new(temp, journal_file, &why)) {
    if (!temp.empty()) disk_.remove_file(temp, nullptr);
    give_up_all({Problem::could_not_write_journal, journal_file, why});
    return false;
  }
  named->push_back(journal_file);
  return true;
}

bool WriteProtocol::flush(const std::vector<Path>& files, Durable what, DiskError* error) {
  if (files.empty()) return true;
  return what == Durable::bytes ? disk_.flush_bytes(files, error) : disk_.flush_names(files, error);
}

// After renames: a disk whose renames write through has them there already.
bool WriteProtocol::flush_renamed(const std::vector<Path>& files, DiskError* error) {
  return disk_.writes_through() || flush(files, Durable::names, error);
}

void WriteProtocol::give_up(Staged* change, const Problem& why) {
  if (!change->text_temp.empty()) disk_.remove_file(change->text_temp, nullptr);
  if (!change->copy_temp.empty()) disk_.remove_file(change->copy_temp, nullptr);
  change->text_temp.clear();
  change->copy_temp.clear();
  change->problem = why;
  if (change->outcome == Outcome::pending) change->outcome = Outcome::failed;
}

void WriteProtocol::give_up_all(const Problem& why) {
  for (Staged& change : changes_)
    if (!change.text_temp.empty()) give_up(&change, why);
}

// The copy takes its name, or the next free numbered one when something
// took that name meanwhile: a rename never replaces a kept original.
void WriteProtocol::name_copy(Staged* change) {
  for (int n = 1;; ++n) {
    DiskError why;
    if (disk_.rename_new(change->copy_temp, change->copy_place, &why)) break;
    if (why.kind != DiskError::name_taken)
      return give_up(change, {Problem::could_not_write_backup, change->copy_place, why});
    Path next = BackupFolder::numbered(change->copy_base, n);
    while (reserved_.count(disk_.name_key(next)) || disk_.exists(next))
      next = BackupFolder::numbered(change->copy_base, ++n);
    reserved_.insert(disk_.name_key(next));
    change->copy_place = next.native();
  }
  change->copy_temp.clear();
}

bool WriteProtocol::still_as_read(const Staged& change, DiskError* why) {
  const OnDisk now = look_at(disk_, change.target, &bytes_);
  *why = now.why;
  return compare({change.original_sha256, change.read}, now) == Sameness::same;
}

void WriteProtocol::replace_target(Staged* change) {
  DiskError why;
  if (!still_as_read(*change, &why)) {
    change->outcome = Outcome::changed_meanwhile;
    return give_up(change, {Problem::system_said, change->target, why});
  }
  if (!disk_.replace_file(change->text_temp, change->target, &why))
    return give_up(change, {Problem::could_not_replace, change->target, why});
  change->text_temp.clear();
  change->outcome = Outcome::done;
}

void WriteProtocol::commit() {
  DiskError why;
  std::vector<Path> written;
  for (const Staged& change : changes_) {
    written.emplace_back(change.text_temp);
    if (!change.copy_temp.empty()) written.emplace_back(change.copy_temp);
  }
  if (!flush(written, Durable::bytes, &why)) give_up_all({Problem::could_not_flush, Path(), why});

  std::vector<Path> named;
  for (Staged& change : changes_) {
    if (change.text_temp.empty() || change.copy_temp.empty()) continue;
    name_copy(&change);
    if (!change.text_temp.empty()) named.emplace_back(change.copy_place);
  }
  if (write_journal(&named) && !flush_renamed(named, &why))
    give_up_all({Problem::could_not_flush, Path(), why});

  for (Staged& change : changes_)
    if (!change.text_temp.empty()) replace_target(&change);
  std::vector<Path> replaced;
  for (const Staged& change : changes_)
    if (change.outcome == Outcome::done) replaced.emplace_back(change.target);
  if (!flush_renamed(replaced, &why)) warning_ = why;
}
