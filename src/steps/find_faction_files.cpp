#include "steps/find_faction_files.h"

#include <algorithm>
#include <set>

#include "logic/name_filters.h"

namespace {

// A link leads either into the tree, whose folders the walk reaches as
// themselves, or elsewhere; only what is reached through links has to be
// remembered, so memory stays small however big the game is.
class Walk {
 public:
  Walk(Disk& disk, const Path& root, const std::vector<std::string>& ban_list, ConsoleText& text)
      : disk_(disk), ban_list_(ban_list), text_(text) {
    std::string ignored;
    if (!disk_.final_path(root, &root_real_, &ignored)) root_real_ = root;
  }

  void folder(const Path& path, bool is_root, bool through_link);
  std::vector<Path> found;

 private:
  bool follow(const Path& link) const;

  Disk& disk_;
  const std::vector<std::string>& ban_list_;
  ConsoleText& text_;
  Path root_real_;
  std::vector<FileId> ancestors_;  // the folders being walked, outermost first
  std::set<FileId> linked_;        // folders walked through a link
};

// Whether the folder a link names must be walked through it: not when the
// walk meets that folder as itself, nor when it lies in the root's backup.
bool Walk::follow(const Path& link) const {
  Path target;
  std::string ignored;
  if (!disk_.final_path(link, &target, &ignored)) return false;
  Path relative = target.lexically_relative(root_real_);
  if (relative.empty() || *relative.begin() == "..") return true;  // outside the tree
  if (relative == "." || *relative.begin() == "backup") return false;
  for (const Path& part : relative)
    if (is_hidden_name(platform::utf8(part))) return true;  // the walk skips it otherwise
  return false;
}

void Walk::folder(const Path& path, bool is_root, bool through_link) {
  FileInfo info;
  std::string why;
  // A folder that cannot be identified cannot be listed either.
  if (!disk_.stat(path, &info, &why)) return;
  for (const FileId& a : ancestors_)
    if (a == info.id) return;  // a way back up: the walk would never end
  if (through_link && !linked_.insert(info.id).second) return;

  std::vector<FolderEntry> entries;
  // An unlistable folder yields nothing, and the walk goes on.
  if (!disk_.list_folder(path, &entries, &why)) return;
  std::sort(entries.begin(), entries.end(),
            [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });

  ancestors_.push_back(info.id);
  const std::string parent = platform::utf8(path);
  for (const FolderEntry& entry : entries) {
    const std::string name = platform::utf8(entry.name);
    if (is_hidden_name(name)) continue;
    if (entry.is_folder) {
      if (is_root && name == "backup") continue;  // earlier runs' originals
      const Path child = path / entry.name;
      if (entry.is_link && !follow(child)) continue;
      if (is_faction_folder(parent, name)) text_.faction_folder_found(child);
      folder(child, false, through_link || entry.is_link);
    } else if (entry.is_file && is_collected_file(name, ban_list_)) {
      const Path child = path / entry.name;
      text_.faction_file_found(child);
      found.push_back(child);
    }
  }
  ancestors_.pop_back();
}

}  // namespace

std::vector<Path> find_faction_files(Disk& disk, const Path& root,
                                     const std::vector<std::string>& ban_list, ConsoleText& text) {
  Walk walk(disk, root, ban_list, text);
  walk.folder(root, true, false);
  return std::move(walk.found);
}
