// Every file-system call of the program goes through Disk, so that the walk
// and the commit can be tested in-process over a fake that fails a named
// operation on a named path (tests/fake_disk.h). RealDisk (platform.h) is the
// system's: posix.cpp and windows.cpp hold the system calls, shared.cpp what
// both do alike.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/disk_error.h"

using Path = std::filesystem::path;

// Identity of a file or folder: the same real object has the same id
// whatever path leads to it.
struct FileId {
  std::uint64_t device = 0;
  std::uint64_t object = 0;
  bool operator<(const FileId& o) const {
    return device != o.device ? device < o.device : object < o.object;
  }
  bool operator==(const FileId& o) const { return device == o.device && object == o.object; }
  bool operator!=(const FileId& o) const { return !(*this == o); }
};

// What the tool knows of a file: enough to write its like and to notice
// that it changed.
struct FileInfo {
  FileId id;
  bool is_folder = false;
  bool is_file = false;  // a regular file
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // in the system's own unit, compared only for equality
  std::uint32_t mode = 0;     // permission bits (POSIX) or attributes (Windows)
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
};

// Fills `error`, when there is one to fill, and returns false.
inline bool disk_failed(DiskError* error, DiskError::Kind kind, int code, std::string text) {
  if (error) *error = {kind, code, std::move(text)};
  return false;
}

struct FolderEntry {
  Path::string_type name;
  bool is_folder = false;
  bool is_file = false;  // a regular file; neither for anything else
  bool is_link = false;  // reached through a link (a symlink, or a junction on Windows)
};

// A folder as a walk first sees it: what it is and, unless it was to be
// passed over, its entries. `why` says why either is missing.
struct FolderLook {
  bool found = false;
  FileInfo info;
  bool listed = false;
  std::vector<FolderEntry> entries;
  DiskError why;
};

// Each call returns false when it failed, with `error` (which may be null)
// saying what went wrong. Every method but lock and unlock may be called from
// several threads at once.
class Disk {
 public:
  virtual ~Disk() = default;

  // The folder the program was started in.
  virtual bool current_folder(Path* folder, DiskError* error) = 0;
  // The entries of a folder, without "." and "..", links followed to learn
  // what they name, in no particular order.
  virtual bool list_folder(const Path& folder, std::vector<FolderEntry>* entries,
                           DiskError* error) = 0;
  // What `path` names, through any links.
  virtual bool stat(const Path& path, FileInfo* info, DiskError* error) = 0;
  // What stat() tells of `folder` and, unless it is `skip`, what
  // list_folder() tells: in one look where the system allows.
  virtual FolderLook look_into(const Path& folder, const std::optional<FileId>& skip) {
    FolderLook look;
    look.found = stat(folder, &look.info, &look.why);
    if (!look.found || (skip && look.info.id == *skip)) return look;
    look.listed = list_folder(folder, &look.entries, &look.why);
    return look;
  }
  // Whether anything at all has this name (a link to nothing included).
  virtual bool exists(const Path& path) = 0;
  // Whether the name is a link (a symlink, or a junction on Windows).
  virtual bool is_link(const Path& path) = 0;
  // The path that `path` finally names, every link on the way resolved.
  virtual bool final_path(const Path& path, Path* real, DiskError* error) = 0;

  // final_path and stat of one path together: `real` and the result as
  // final_path gives them, `info` and `known` as stat would. Where the system
  // answers both on one open, one open.
  virtual bool final_path_and_info(const Path& path, Path* real, DiskError* error,
                                   FileInfo* info, bool* known) {
    const bool resolved = final_path(path, real, error);
    *known = stat(path, info, nullptr);
    return resolved;
  }

  // Reads a whole regular file.
  virtual bool read_file(const Path& path, std::string* bytes, FileInfo* info,
                         DiskError* error) = 0;
  // read_file, and with it may_write's yes where the one open that reads the
  // file also shows that it may be written: `writable` true then, false
  // where may_write must still be asked.
  virtual bool read_file_to_edit(const Path& path, std::string* bytes, FileInfo* info,
                                 DiskError* error, bool* writable) {
    *writable = false;
    return read_file(path, bytes, info, error);
  }
  // False, with the reason, when the user has protected the file against
  // writing (no permission, read-only bit or attribute).
  virtual bool may_write(const Path& path, const FileInfo& info, DiskError* error) = 0;
  // Creates `path`, which must not exist yet, holding `bytes`, with the
  // permissions (and, where allowed, the owner) of `like`. Either the whole
  // file is written or nothing is left.
  virtual bool write_new_file(const Path& path, std::string_view bytes, const FileInfo& like,
                              DiskError* error) = 0;
  // Whether rename_new and replace_file return only once the new name is on
  // the disk itself (Windows' MOVEFILE_WRITE_THROUGH), so that no flush need
  // follow a rename.
  virtual bool writes_through() { return false; }
  // Renames `from` over `to` in one step.
  virtual bool replace_file(const Path& from, const Path& to, DiskError* error) = 0;
  // Renames `from` to `to` only when nothing has that name yet (by any
  // spelling the system takes for it): never replaces anything; fails as
  // name_taken when something has it.
  virtual bool rename_new(const Path& from, const Path& to, DiskError* error) = 0;
  virtual bool remove_file(const Path& path, DiskError* error) = 0;
  // Makes `folder` and any missing folder above it.
  virtual bool make_folders(const Path& folder, DiskError* error) = 0;
  // Returns once `files`, and the folder entries that name them, are on the
  // disk itself.
  virtual bool flush(const std::vector<Path>& files, DiskError* error) = 0;
  // Returns once the bytes of `files` are on the disk, their names not
  // necessarily: for files that take other names before any name matters.
  virtual bool flush_bytes(const std::vector<Path>& files, DiskError* error) {
    return flush(files, error);
  }
  // Returns once the folder entries that name `files` are on the disk, not
  // necessarily their bytes: for files whose bytes a flush made durable before.
  virtual bool flush_names(const std::vector<Path>& files, DiskError* error) {
    return flush(files, error);
  }

  // Holds the lock `file` (made when missing) until this disk is gone or the
  // process ends, however it ends: one run at a time in a folder. Fails as
  // held_elsewhere when another run holds it.
  virtual bool lock(const Path& file, DiskError* error) = 0;
  virtual void unlock() = 0;
  // Two paths have the same key when the system takes them for one name
  // (letter case ignored where the system ignores it).
  virtual std::string name_key(const Path& path) = 0;
};
