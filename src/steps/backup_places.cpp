#include "steps/backup_places.h"

namespace fs = std::filesystem;

fs::path backup_place(const fs::path& root, const fs::path& backup_root, const fs::path& file) {
  fs::path relative = file.lexically_relative(root);
  if (relative.empty() || *relative.begin() == "..") relative = file.filename();
  return backup_root / relative;
}

fs::path numbered(const fs::path& place, int n) {
  if (n == 0) return place;
  fs::path p = place;
  p += "." + std::to_string(n);
  return p;
}

namespace {

bool holds(const fs::path& copy, std::string_view bytes) {
  std::error_code ec;
  auto size = fs::file_size(copy, ec);
  if (ec || size != bytes.size()) return false;
  std::string existing, ignored;
  return platform::read_file(copy, &existing, nullptr, &ignored) && existing == bytes;
}

}  // namespace

bool keep_original(const fs::path& place, std::string_view original,
                   const platform::FileInfo& like, platform::DiskFlush* flush,
                   PendingCopy* pending, std::string* error) {
  *pending = PendingCopy();
  std::error_code ec;
  const fs::path folder = place.parent_path();
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder)) {
    *error = "could not make the backup folder " + platform::display(folder) +
             (ec ? " (" + ec.message() + ")" : " (a file stands in its place)");
    return false;
  }
  for (int n = 0;; ++n) {
    fs::path candidate = numbered(place, n);
    fs::file_status st = fs::symlink_status(candidate, ec);
    if (fs::exists(st)) {
      if (fs::is_regular_file(st) && holds(candidate, original)) return true;
      continue;  // an older original, or something else: never touched
    }
    fs::path temp = folder / platform::temp_name();
    if (!platform::write_new_file(temp, original, like, error)) {
      *error = "could not write the backup " + platform::display(candidate) + " (" + *error + ")";
      return false;
    }
    flush->add(temp);
    pending->temp = std::move(temp);
    pending->place = std::move(candidate);
    return true;
  }
}

bool place_copy(const PendingCopy& pending, platform::DiskFlush* flush, std::string* error) {
  if (pending.temp.empty()) return true;
  if (!platform::replace_file(pending.temp, pending.place, error)) {
    *error = "could not write the backup " + platform::display(pending.place) + " (" + *error + ")";
    return false;
  }
  flush->add(pending.place);
  return true;
}
