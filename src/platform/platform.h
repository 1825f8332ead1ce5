// The thin layer between the tool and the operating system: console, key
// press, whole-file reads and writes, and flushing to disk. Everything above
// it is portable; platform_posix.cpp and platform_windows.cpp implement it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct Notice;

namespace platform {

namespace fs = std::filesystem;

// --- Console ---------------------------------------------------------------

// Writes progress text (UTF-8, or the bytes of native paths) to the console.
void write(std::string_view text);
// Writes a notice in the encoding the console can show.
void write_notice(const Notice& notice);
// Reads one whitespace-delimited word from standard input, as UTF-8.
// False when the input ends first.
bool read_word(std::string* word);
// Shows "Press any key to continue . . ." and waits for one key press.
void pause();
// A path as text for write().
std::string display(const fs::path& path);
// A path, or a bare name from list_folder, as UTF-8 for the name tests.
std::string utf8(const fs::path& path);
std::string utf8(const fs::path::string_type& name);

// The line end the platform's text files use.
std::string_view native_eol();

// --- Files -----------------------------------------------------------------

// Identity of a file or folder: the same real object has the same key
// whatever path leads to it.
struct FileKey {
  std::uint64_t device = 0;
  std::uint64_t object = 0;
  bool operator<(const FileKey& o) const {
    return device != o.device ? device < o.device : object < o.object;
  }
  bool operator==(const FileKey& o) const { return device == o.device && object == o.object; }
};

struct FileInfo {
  FileKey key;
  std::uint32_t mode = 0;  // permission bits (POSIX) or attributes (Windows)
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
};

struct FolderEntry {
  fs::path::string_type name;
  bool is_folder = false;
  bool is_file = false;  // a regular file; neither for anything else
  bool is_link = false;  // reached through a link (a symlink, or a junction on Windows)
};

// The entries of a folder, without "." and "..", links followed to learn
// what they name, in no particular order. False when it cannot be listed.
bool list_folder(const fs::path& folder, std::vector<FolderEntry>* entries);

// The file that `path` finally names, through any links, so that a rewrite
// replaces that file and leaves the link a link.
bool final_path(const fs::path& path, fs::path* real, std::string* error);

// Identity of a folder or file, following links. False when it cannot be had.
bool file_key(const fs::path& path, FileKey* key);

// The text of a small settings file (ban.txt) as UTF-8: UTF-8 stays as it is;
// where the platform has a legacy code page, other bytes are read in it.
std::string text_as_utf8(std::string bytes);

// Reads a whole regular file. On failure `error` says why.
bool read_file(const fs::path& path, std::string* bytes, FileInfo* info, std::string* error);

// False, with the reason, when the user has protected the file against
// writing (no permission, read-only bit or attribute).
bool may_write(const fs::path& path, const FileInfo& info, std::string* error);

// Creates `path`, which must not exist yet, holding `bytes`, with the
// permission bits (and, where allowed, the owner) of `like`. Either the whole
// file is written or nothing is left.
bool write_new_file(const fs::path& path, std::string_view bytes, const FileInfo& like,
                    std::string* error);

// Renames `from` over `to` in one step.
bool replace_file(const fs::path& from, const fs::path& to, std::string* error);

// Files (and the folder entries naming them) that must reach the disk,
// waited for together, as few times as the platform allows. On Linux it keeps
// one folder per file system, not every file.
class DiskFlush {
 public:
  void add(const fs::path& file);
  bool empty() const { return folder_per_device_.empty() && files_.empty(); }
  // Waits until everything added has reached the disk, then forgets it.
  bool flush(std::string* error);

 private:
  std::map<std::uint64_t, fs::path> folder_per_device_;
  std::vector<fs::path> files_;
};

// A name for a temporary file, unique within this run, starting with "." and
// never containing ".faction", so no walk collects it.
std::string temp_name();

}  // namespace platform
