// The thin layer between the tool and the operating system: the real disk,
// the console and the key press. posix.cpp and windows.cpp hold the system
// calls, shared.cpp what both do alike; nothing above this layer knows which
// system it runs on.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console_io.h"
#include "platform/disk.h"

class RealDisk : public Disk {
 public:
  bool current_folder(Path* folder, DiskError* error) override;
  bool list_folder(const Path& folder, std::vector<FolderEntry>* entries,
                   DiskError* error) override;
  bool stat(const Path& path, FileInfo* info, DiskError* error) override;
#ifndef _WIN32  // Windows looks as Disk does by default
  FolderLook look_into(const Path& folder, const std::optional<FileId>& skip) override;
#endif
  bool exists(const Path& path) override;
  bool is_link(const Path& path) override;
  bool final_path(const Path& path, Path* real, DiskError* error) override;
  bool read_file(const Path& path, std::string* bytes, FileInfo* info,
                 DiskError* error) override;
  bool may_write(const Path& path, const FileInfo& info, DiskError* error) override;
  bool write_new_file(const Path& path, std::string_view bytes, const FileInfo& like,
                      DiskError* error) override;
#ifdef _WIN32  // Windows renames write through (windows.cpp)
  bool writes_through() override;
  bool final_path_and_info(const Path& path, Path* real, DiskError* error, FileInfo* info,
                           bool* known) override;
  bool read_file_to_edit(const Path& path, std::string* bytes, FileInfo* info, DiskError* error,
                         bool* writable) override;
#endif
  bool replace_file(const Path& from, const Path& to, DiskError* error) override;
  bool rename_new(const Path& from, const Path& to, DiskError* error) override;
  bool remove_file(const Path& path, DiskError* error) override;
  bool make_folders(const Path& folder, DiskError* error) override;
  bool flush(const std::vector<Path>& files, DiskError* error) override;
#ifndef _WIN32  // Windows flushes a file's bytes and names in one call, as Disk does by default
  bool flush_bytes(const std::vector<Path>& files, DiskError* error) override;
  bool flush_names(const std::vector<Path>& files, DiskError* error) override;
#endif
  bool lock(const Path& file, DiskError* error) override;
  void unlock() override;
  std::string name_key(const Path& path) override;
  ~RealDisk() override { unlock(); }

 private:
  bool resolve_links(const Path& path, Path* real, DiskError* error);
  // The open lock file, as the system's number for it.
  std::intptr_t lock_ = -1;
};

// Where the player's console text goes. The printer decides what is
// written; a Screen only carries it.
class Screen {
 public:
  virtual ~Screen() = default;
  // Program text (UTF-8) and names (as utf8() gives them).
  virtual void write(std::string_view text) = 0;
  // Bytes already in GBK, for a console that does not show Unicode.
  virtual void write_gbk(std::string_view bytes) = 0;
  // Whether the console shows Unicode: a UTF-8 locale, a Windows console.
  virtual bool shows_unicode() = 0;
  // How many columns a line of the console holds; 0 where that is not known
  // or the output is redirected, whose lines are never wrapped.
  virtual int columns() { return 0; }
};

// The player's console and the system's facts, by the functions below.
class RealConsole : public Console {
 public:
  std::optional<std::string> decode_code_page(std::string_view bytes,
                                              unsigned code_page) const override;
  unsigned ansi_code_page() const override;
  bool system_text_is_utf8() const override;
  unsigned long process_id() const override;
  std::string_view native_eol() const override;
  bool names_ignore_case() const override;
  NameCase name_case() const override;
  bool trims_folder_names() const override;
  Screen& screen() override;
  Language user_language() override;
  bool input_is_console() override;
  bool read_line(std::string* line, bool* utf8) override;
  unsigned input_code_page() override;
  void pause(const std::function<void()>& show_prompt) override;
};

namespace platform {

// The player's console.
Screen& console();

// The language of the player's system: on Windows the user's interface
// language, on POSIX the locale's (language_of_locale).
Language user_language();

// The program's arguments, as UTF-8.
std::vector<std::string> arguments(int argc, char** argv);

// Whether standard input is the player at a terminal or console.
bool input_is_console();
// Reads one line the player typed or piped in, without its line end. `utf8`
// says it came as UTF-8 (a console's own text); otherwise it is the bytes as
// they stood. False when the input has ended.
bool read_line(std::string* line, bool* utf8);
// The code page redirected input is most likely in: the console's input code
// page on Windows; on POSIX the locale's (65001 in a UTF-8 locale).
unsigned input_code_page();

// Shows the prompt (written by `show_prompt`, without a line end) and waits
// for one key press.
void pause(const std::function<void()>& show_prompt);

// A path, or a bare name from list_folder, as UTF-8 text (on POSIX, the
// bytes of the name as they stand).
std::string utf8(const Path& path);
std::string utf8(const Path::string_type& name);

// A path as the bytes a journal keeps, "/" between names: on POSIX its own
// bytes; on Windows its UTF-16 as generalized UTF-8 (wtf8_from_utf16), so
// that a name holding a lone surrogate comes back exactly too.
std::string path_bytes(const Path& path);
// Back to a path; false, never an exception, where no path has those bytes.
bool path_from_bytes(std::string_view bytes, Path* path);

// The line end the platform's text files use.
std::string_view native_eol();
// Whether the system's file names ignore ASCII letter case.
bool names_ignore_case();
// How the system compares file names: on Windows every letter without case,
// as its own ordinal comparison does.
NameCase name_case();
// Whether paths lose the dots and spaces that end a folder's name (Windows).
bool trims_folder_names();

// Bytes in Windows code page `code_page` (936 is GBK) as UTF-8, by the
// system's converter; nothing when they are not valid there.
std::optional<std::string> decode_code_page(std::string_view bytes, unsigned code_page);
// UTF-8 text in GBK, for a console that does not show Unicode.
std::string gbk_from_utf8(std::string_view utf8);
// The system's legacy (ANSI) code page; on POSIX the one the locale stands
// for (code_page_of_locale).
unsigned ansi_code_page();
// Whether the system writes its own text in UTF-8 (a POSIX UTF-8 locale).
bool system_text_is_utf8();

// This process's number, which makes temporary names unique between runs.
unsigned long process_id();

// How long the calling thread has run on a processor; nothing where the
// system cannot tell it to the microsecond.
std::optional<std::chrono::nanoseconds> thread_processor_time();

// The processors this process may run on (fewer than the machine's where it
// was pinned to some), at least one.
unsigned processors();

}  // namespace platform
