#include "steps/backup_places.h"

#include "platform/platform.h"

Path backup_place(const Path& root, const Path& backup_root, const Path& file) {
  Path relative = file.lexically_relative(root);
  if (relative.empty() || *relative.begin() == "..") relative = file.filename();
  return backup_root / relative;
}

Path numbered(const Path& place, int n) {
  if (n == 0) return place;
  Path p = place;
  p += "." + std::to_string(n);
  return p;
}

namespace {

bool holds(Disk& disk, const Path& copy, std::string_view bytes) {
  FileInfo info;
  std::string existing, ignored;
  return !disk.is_link(copy) && disk.stat(copy, &info, &ignored) && info.is_file && info.size == bytes.size() &&
         disk.read_file(copy, &existing, nullptr, &ignored) && existing == bytes;
}

}  // namespace

bool choose_copy_place(Disk& disk, const Path& place, std::string_view original, Path* chosen,
                       std::string* error) {
  chosen->clear();
  const Path folder = place.parent_path();
  if (!disk.make_folders(folder, error)) {
    *error = "could not make the backup folder " + platform::utf8(folder) + " (" + *error + ")";
    return false;
  }
  for (int n = 0;; ++n) {
    Path candidate = numbered(place, n);
    if (!disk.exists(candidate)) {
      *chosen = std::move(candidate);
      return true;
    }
    // An older original, or something else: never touched.
    if (holds(disk, candidate, original)) return true;
  }
}
