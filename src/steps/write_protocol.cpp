#include "steps/write_protocol.h"

#include "platform/platform.h"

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

bool WriteProtocol::write_aside(const Path& place, std::string_view bytes, const FileInfo& like,
                                Path* temp, std::string* error) {
  do {
    *temp = place.parent_path() / temp_name(platform::process_id(), ++temp_count_);
  } while (disk_.exists(*temp));
  return disk_.write_new_file(*temp, bytes, like, error);
}

int WriteProtocol::stage(const Change& change, std::string* error) {
  Staged staged;
  staged.target = change.target.native();
  Path temp;
  if (!change.copy_place.empty()) {
    if (!write_aside(change.copy_place, change.original, change.like, &temp, error)) {
      *error = "could not write the backup " + platform::utf8(change.copy_place) + " (" +
               *error + ")";
      return -1;
    }
    staged.copy_temp = temp.native();
    staged.copy_place = change.copy_place.native();
  }
  if (!write_aside(change.target, change.text, change.like, &temp, error)) {
    std::string ignored;
    if (!staged.copy_temp.empty()) disk_.remove_file(staged.copy_temp, &ignored);
    *error = "could not write the new content (" + *error + ")";
    return -1;
  }
  staged.text_temp = temp.native();
  changes_.push_back(std::move(staged));
  return static_cast<int>(changes_.size()) - 1;
}

bool WriteProtocol::flush(const std::vector<Path>& files, std::string* error) {
  return files.empty() || disk_.flush(files, error);
}

void WriteProtocol::give_up(Staged* change, const std::string& why) {
  std::string ignored;
  if (!change->text_temp.empty()) disk_.remove_file(change->text_temp, &ignored);
  if (!change->copy_temp.empty()) disk_.remove_file(change->copy_temp, &ignored);
  change->text_temp.clear();
  change->copy_temp.clear();
  change->error = why;
}

void WriteProtocol::give_up_all(const std::string& why) {
  for (Staged& change : changes_)
    if (!change.text_temp.empty()) give_up(&change, why);
}

void WriteProtocol::name_copies() {
  std::string why;
  for (Staged& change : changes_) {
    if (change.text_temp.empty() || change.copy_temp.empty()) continue;
    if (!disk_.replace_file(change.copy_temp, change.copy_place, &why)) {
      give_up(&change, "could not write the backup " + platform::utf8(Path(change.copy_place)) +
                           " (" + why + ")");
      continue;
    }
    change.copy_temp.clear();
  }
}

void WriteProtocol::replace_targets() {
  std::string why;
  for (Staged& change : changes_) {
    if (change.text_temp.empty()) continue;
    if (!disk_.replace_file(change.text_temp, change.target, &why)) {
      give_up(&change, "could not replace the file (" + why + ")");
      continue;
    }
    change.text_temp.clear();
    change.done = true;
  }
}

void WriteProtocol::commit() {
  std::string why;
  std::vector<Path> written;
  for (const Staged& change : changes_) {
    written.emplace_back(change.text_temp);
    if (!change.copy_temp.empty()) written.emplace_back(change.copy_temp);
  }
  if (!flush(written, &why)) give_up_all("could not flush to disk (" + why + ")");

  name_copies();
  std::vector<Path> named;
  for (const Staged& change : changes_)
    if (!change.text_temp.empty() && !change.copy_place.empty()) named.emplace_back(change.copy_place);
  if (!flush(named, &why)) give_up_all("could not flush to disk (" + why + ")");

  replace_targets();
  std::vector<Path> replaced;
  for (const Staged& change : changes_)
    if (change.done) replaced.emplace_back(change.target);
  if (!flush(replaced, &why)) warning_ = why;
}

int WriteProtocol::remove_leftovers(const std::vector<Path>& folders) {
  int removed = 0;
  std::vector<FolderEntry> entries;
  std::string ignored;
  for (const Path& folder : folders) {
    if (!disk_.list_folder(folder, &entries, &ignored)) continue;
    for (const FolderEntry& e : entries)
      if (e.is_file && !e.is_link && is_temp_name(platform::utf8(e.name)) &&
          disk_.remove_file(folder / e.name, &ignored))
        ++removed;
  }
  return removed;
}
