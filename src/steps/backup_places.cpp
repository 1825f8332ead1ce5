/*
 * Copy names are built from path text alone; only the containment test asks the disk, comparing
 * folder identities, not spellings.
 */
#include "steps/backup_places.h"

#include <string>

Path backup_place(const Path& root, const Path& backup_root, const Path& file) {
  Path relative = file.lexically_relative(root);
  if (relative.empty() || *relative.begin() == "..") relative = file.filename();
  return backup_root / relative;
}

Path numbered(const Path& place, int n) {
  if (n == 0) return place;
  Path name = ".";
  name += place.filename();
  name += "." + std::to_string(n);
  return place.parent_path() / name;
}

bool lies_within(Disk& disk, const Path& path, const FileId& folder) {
  Path real;
  std::string ignored;
  if (!disk.final_path(path, &real, &ignored)) return false;
  // The climb starts at the resolved path itself, so the folder counts as within itself; a parent
  // that cannot be looked up is passed over.
  for (Path p = real;; p = p.parent_path()) {
    FileInfo info;
    if (disk.stat(p, &info, &ignored) && info.id == folder) return true;
    if (p == p.parent_path() || p.empty()) return false;
  }
}
