#include "steps/find_faction_files.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "logic/name_filters.h"
#include "platform/platform.h"
#include "run_lists.h"

namespace fs = std::filesystem;

namespace {

// A link leads either into the tree, whose folders the walk reaches as
// themselves, or elsewhere; only what is reached through links has to be
// remembered, so memory stays small however big the game is.
struct Walk {
  fs::path root_real;
  std::vector<platform::FileKey> ancestors;  // the folders being walked, outermost first
  std::set<platform::FileKey> linked;        // folders walked through a link

  // Whether the folder a link names must be walked through it: not when the
  // walk meets that folder as itself, nor when it lies in the root's backup.
  bool follow(const fs::path& link) const {
    fs::path target;
    std::string ignored;
    if (!platform::final_path(link, &target, &ignored)) return false;
    fs::path relative = target.lexically_relative(root_real);
    if (relative.empty() || *relative.begin() == "..") return true;  // outside the tree
    if (relative == "." || *relative.begin() == "backup") return false;
    for (const fs::path& part : relative)
      if (is_hidden_name(platform::utf8(part))) return true;  // the walk skips it otherwise
    return false;
  }

  void folder(const fs::path& path, bool is_root, bool through_link) {
    platform::FileKey key;
    // A folder that cannot be identified cannot be listed either.
    if (!platform::file_key(path, &key)) return;
    for (const platform::FileKey& a : ancestors)
      if (a == key) return;  // a way back up: the walk would never end
    if (through_link && !linked.insert(key).second) return;

    std::vector<platform::FolderEntry> entries;
    // An unlistable folder yields nothing, and the walk goes on.
    if (!platform::list_folder(path, &entries)) return;
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });

    ancestors.push_back(key);
    const std::string parent = platform::utf8(path);
    for (const platform::FolderEntry& entry : entries) {
      const std::string name = platform::utf8(entry.name);
      if (is_hidden_name(name)) continue;
      if (entry.is_folder) {
        if (is_root && name == "backup") continue;  // earlier runs' originals
        const fs::path child = path / entry.name;
        if (entry.is_link && !follow(child)) continue;
        if (is_faction_folder(parent, name))
          platform::write("Faction folder found:" + platform::display(child) + "\n");
        folder(child, false, through_link || entry.is_link);
      } else if (entry.is_file && is_collected_file(name, avoid)) {
        const fs::path child = path / entry.name;
        v.push_back(child);
        platform::write("\tHumankind faction file found:" + platform::display(child) + "\n");
      }
    }
    ancestors.pop_back();
  }
};

}  // namespace

fs::path directory() {
  std::error_code ec;
  fs::path cwd = fs::current_path(ec);
  return ec ? fs::path(".") : cwd;
}

void listfiles(const fs::path& folder) {
  Walk walk;
  std::error_code ec;
  walk.root_real = fs::canonical(folder, ec);
  if (ec) walk.root_real = folder;
  walk.folder(folder, true, false);
}
