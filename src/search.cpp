#include "search.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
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

    std::vector<std::pair<fs::path::string_type, fs::directory_entry>> entries;
    std::error_code ec;
    fs::directory_iterator it(path, ec), end;
    // An unlistable folder yields nothing, and the walk goes on.
    for (; !ec && it != end; it.increment(ec))
      entries.emplace_back(it->path().filename().native(), *it);
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    const std::string parent = platform::utf8(path);
    for (const auto& [native_name, entry] : entries) {
      const std::string name = platform::utf8(fs::path(native_name));
      if (is_hidden_name(name)) continue;
      std::error_code type_ec;
      if (entry.is_directory(type_ec)) {
        if (is_root && name == "backup") continue;  // earlier runs' originals
        if (is_faction_folder(parent, name))
          platform::write("Faction folder found:" + platform::display(entry.path()) + "\n");
        folder(entry.path(), false);
      } else if (is_collected_file(name, avoid) && entry.is_regular_file(type_ec)) {
        v.push_back(entry.path());
        platform::write("\tHumankind faction file found:" + platform::display(entry.path()) +
                        "\n");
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
