// The thin layer between the tool and the operating system: console, key
// press, whole-file reads and writes, and flushing to disk. Everything above
// it is portable; platform_posix.cpp and platform_windows.cpp implement it.
#pragma once

#include <cstdint>
#include <filesystem>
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
// A path as UTF-8, for the name tests.
std::string utf8(const fs::path& path);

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

// Identity of a folder or file, following links. False when it cannot be had.
bool file_key(const fs::path& path, FileKey* key);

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

// Makes the given files (and the folder entries naming them) reach the disk,
// waiting as few times as the platform allows.
bool flush_to_disk(const std::vector<fs::path>& files, std::string* error);

// A name for a temporary file, unique within this run, starting with "." and
// never containing ".faction", so no walk collects it.
std::string temp_name();

}  // namespace platform
