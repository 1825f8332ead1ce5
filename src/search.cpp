#include "search.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "name_filters.h"
#include "platform.h"
#include "run_lists.h"

namespace fs = std::filesystem;

namespace {

struct Walk {
  std::set<platform::FileKey> walked;

  void folder(const fs::path& path, bool is_root) {
    platform::FileKey key;
    // A folder that cannot be identified cannot be listed either.
    if (!platform::file_key(path, &key) || !walked.insert(key).second) return;

    std::vector<platform::FolderEntry> entries;
    // An unlistable folder yields nothing, and the walk goes on.
    if (!platform::list_folder(path, &entries)) return;
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });

    const std::string parent = platform::utf8(path);
    for (const platform::FolderEntry& entry : entries) {
      const std::string name = platform::utf8(entry.name);
      if (is_hidden_name(name)) continue;
      if (entry.is_folder) {
        if (is_root && name == "backup") continue;  // earlier runs' originals
        const fs::path child = path / entry.name;
        if (is_faction_folder(parent, name))
          platform::write("Faction folder found:" + platform::display(child) + "\n");
        folder(child, false);
      } else if (entry.is_file && is_collected_file(name, avoid)) {
        const fs::path child = path / entry.name;
        v.push_back(child);
        platform::write("\tHumankind faction file found:" + platform::display(child) + "\n");
      }
    }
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
  walk.folder(folder, true);
}
