// Windows side of the platform layer: system calls only. Paths stay wide from
// the listing to the rewrite; text inside the program is UTF-8 and is
// converted only at the console.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>
#include <winioctl.h>
#include <winternl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "logic/text_encoding.h"
#include "platform/platform.h"
#include "platform/system.h"

namespace {

std::wstring widen(std::string_view text, UINT code_page = CP_UTF8) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(code_page, 0, text.data(), static_cast<int>(text.size()), &w[0], n);
  return w;
}

std::string narrow(std::wstring_view text, UINT code_page = CP_UTF8) {
  if (text.empty()) return {};
  int n = WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), &s[0], n, nullptr,
                      nullptr);
  return s;
}

// Text for a console in `code_page` without the system's look-alikes ("e"
// for an accented letter it lacks, "?" for the rest): a character the code
// page cannot hold is shown as \u{XXXX}, so a report names its file exactly.
std::string in_code_page(std::wstring_view text, UINT code_page) {
  BOOL lacking = FALSE;
  const int size = static_cast<int>(text.size());
  int n = WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, text.data(), size, nullptr, 0,
                              nullptr, &lacking);
  if (!lacking) {
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, text.data(), size, &s[0], n, nullptr,
                        nullptr);
    return s;
  }
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const bool pair = i + 1 < text.size() && IS_HIGH_SURROGATE(text[i]) &&
                      IS_LOW_SURROGATE(text[i + 1]);
    const std::wstring_view one = text.substr(i, pair ? 2 : 1);
    i += one.size();
    char bytes[8];
    lacking = FALSE;
    int m = WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, one.data(),
                                static_cast<int>(one.size()), bytes, sizeof bytes, nullptr, &lacking);
    if (m > 0 && !lacking) {
      out.append(bytes, static_cast<std::size_t>(m));
      continue;
    }
    unsigned long code = pair ? 0x10000 + ((one[0] - 0xD800UL) << 10) + (one[1] - 0xDC00UL)
                              : static_cast<unsigned long>(one[0]);
    out += platform::unicode_label(code);
  }
  return out;
}

// The system's words for `err` in Chinese; empty where Windows has none.
std::string describe_in_chinese(DWORD err) {
  wchar_t* buffer = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                               FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, err, MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED),
                           reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring message = n ? std::wstring(buffer, n) : L"";
  if (buffer) LocalFree(buffer);
  while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' ||
                              message.back() == L' ' || message.back() == L'.' ||
                              message.back() == 0x3002))
    message.pop_back();
  return narrow(message);
}

std::string describe(DWORD err) {
  wchar_t* buffer = nullptr;
  DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                FORMAT_MESSAGE_IGNORE_INSERTS;
  // English only: the system's own language would put another language in
  // an English line (its Chinese words are asked apart, describe_in_chinese).
  DWORD n = FormatMessageW(flags, nullptr, err, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                           reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring message = n ? std::wstring(buffer, n) : L"";
  if (buffer) LocalFree(buffer);
  while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n' ||
                              message.back() == L' ' || message.back() == L'.'))
    message.pop_back();
  return narrow(message);
}

bool is_console(DWORD which) {
  DWORD mode;
  return GetConsoleMode(GetStdHandle(which), &mode) != 0;
}

// The code page that decides how redirected text goes out: the console's, or
// the system's legacy one when there is no console.
UINT output_code_page() {
  UINT cp = GetConsoleOutputCP();
  return cp ? cp : GetACP();
}


void write_console(std::string_view utf8) {
  std::wstring w = widen(utf8);
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  const wchar_t* p = w.data();
  std::size_t left = w.size();
  while (left > 0) {
    DWORD chunk = static_cast<DWORD>(left < 8192 ? left : 8192), written = 0;
    if (!WriteConsoleW(out, p, chunk, &written, nullptr) || written == 0) return;
    p += written;
    left -= written;
  }
}

// Every path handed to the system in its "\\?\" form: no limit of 260
// characters, and names ending in a dot or a space, or holding ':' or '?',
// stay what they are on the disk instead of being rewritten to other names.
std::wstring long_path(const Path& path) {
  static const std::wstring kPrefix = L"\\\\?\\";
  std::wstring p = path.lexically_normal().native();
  if (p.rfind(kPrefix, 0) == 0) return p;
  if (p.rfind(L"\\\\", 0) == 0) return kPrefix + L"UNC\\" + p.substr(2);
  if (p.size() >= 2 && p[1] == L':') return kPrefix + p;
  // A relative path: made absolute without the system's rewriting of names.
  wchar_t cwd[32768];
  DWORD n = GetCurrentDirectoryW(32768, cwd);
  if (n == 0 || n >= 32768) return p;
  return long_path(Path(std::wstring(cwd, n)) / path);
}

DWORD attributes_of(const Path& path) { return GetFileAttributesW(long_path(path).c_str()); }

HANDLE open_existing(const Path& path, DWORD access, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
  return CreateFileW(long_path(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, flags, nullptr);
}

DiskError::Kind kind_of(DWORD err) {
  switch (err) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE: return DiskError::not_found;
    case ERROR_ACCESS_DENIED: return DiskError::access_denied;
    case ERROR_WRITE_PROTECT: return DiskError::read_only;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return DiskError::in_use;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS: return DiskError::name_taken;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return DiskError::disk_full;
    case ERROR_FILENAME_EXCED_RANGE: return DiskError::name_too_long;
    case ERROR_DIRECTORY: return DiskError::not_a_folder;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return DiskError::out_of_memory;
    default: return DiskError::other;
  }
}

// The system's words are asked for only when someone reads them: a name
// looked up and not yet taken fails that way for nearly every copy.
bool fail_with(DiskError* error, DWORD err) {
  if (!error) return false;
  disk_failed(error, kind_of(err), static_cast<int>(err), describe(err));
  error->text_zh = describe_in_chinese(err);
  return false;
}

bool fail_with_last_error(DiskError* error) { return fail_with(error, GetLastError()); }

FileInfo info_of(const BY_HANDLE_FILE_INFORMATION& fi) {
  FileInfo info;
  info.id.device = fi.dwVolumeSerialNumber;
  info.id.object = (static_cast<std::uint64_t>(fi.nFileIndexHigh) << 32) | fi.nFileIndexLow;
  info.is_folder = (fi.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  info.is_file = !info.is_folder && (fi.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
  info.size = (static_cast<std::uint64_t>(fi.nFileSizeHigh) << 32) | fi.nFileSizeLow;
  info.modified = static_cast<std::int64_t>(
      (static_cast<std::uint64_t>(fi.ftLastWriteTime.dwHighDateTime) << 32) |
      fi.ftLastWriteTime.dwLowDateTime);
  info.mode = fi.dwFileAttributes;
  return info;
}

// GetFileInformationByHandle asks the volume for its serial number each
// time, which Wine answers through its mount manager in about a millisecond.
// Asked once, the serial is kept for the folder that holds what was opened,
// and for a folder opened itself, for what it holds: by the system's own
// names of them, which begin with the device of their volume. Not on a
// network, where a folder may lead to another share under the same name.
class VolumeSerials {
 public:
  bool find(const std::wstring& folder, DWORD* serial) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = serials_.find(folder);
    if (it == serials_.end()) return false;
    *serial = it->second;
    return true;
  }
  void keep(const std::wstring& folder, DWORD serial) {
    std::lock_guard<std::mutex> lock(mutex_);
    serials_.emplace(folder, serial);
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::wstring, DWORD> serials_;
};

VolumeSerials& volume_serials() {
  static VolumeSerials serials;
  return serials;
}

// The system's own name of what `h` opened, its device first
// ("\Device\HarddiskVolume2\games\file"); only on a local disk: a pipe's
// name may keep the call waiting, and a network's names say too little.
bool system_name_of(HANDLE h, std::wstring* name) {
  constexpr ULONG kRemoteDevice = 0x10;  // FILE_REMOTE_DEVICE
  IO_STATUS_BLOCK io;
  FILE_FS_DEVICE_INFORMATION device;
  if (!NT_SUCCESS(NtQueryVolumeInformationFile(h, &io, &device, sizeof device,
                                               FileFsDeviceInformation)) ||
      (device.DeviceType != FILE_DEVICE_DISK && device.DeviceType != FILE_DEVICE_DISK_FILE_SYSTEM) ||
      (device.Characteristics & kRemoteDevice))
    return false;
  std::vector<char> buffer(4096);
  ULONG needed = 0;
  NTSTATUS status = NtQueryObject(h, ObjectNameInformation, buffer.data(),
                                  static_cast<ULONG>(buffer.size()), &needed);
  // STATUS_BUFFER_OVERFLOW or STATUS_INFO_LENGTH_MISMATCH: a longer name.
  if ((status == static_cast<NTSTATUS>(0x80000005) || status == static_cast<NTSTATUS>(0xC0000004)) &&
      needed > buffer.size()) {
    buffer.resize(needed);
    status = NtQueryObject(h, ObjectNameInformation, buffer.data(),
                           static_cast<ULONG>(buffer.size()), &needed);
  }
  if (!NT_SUCCESS(status)) return false;
  const UNICODE_STRING& whole = reinterpret_cast<OBJECT_NAME_INFORMATION*>(buffer.data())->Name;
  name->assign(whole.Buffer, whole.Length / sizeof(wchar_t));
  const std::size_t last = name->rfind(L'\\');
  return last != std::wstring::npos && last > 0;
}

// What GetFileInformationByHandle tells, its volume's serial number known.
bool info_on_volume(HANDLE h, DWORD serial, FileInfo* info) {
  FILE_BASIC_INFO basic;
  FILE_STANDARD_INFO standard;
  FILE_INTERNAL_INFORMATION internal;
  IO_STATUS_BLOCK io;
  if (!GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic) ||
      !GetFileInformationByHandleEx(h, FileStandardInfo, &standard, sizeof standard) ||
      !NT_SUCCESS(NtQueryInformationFile(h, &io, &internal, sizeof internal,
                                         FileInternalInformation)))
    return false;
  *info = FileInfo();
  info->id.device = serial;
  info->id.object = static_cast<std::uint64_t>(internal.IndexNumber.QuadPart);
  info->is_folder = (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  info->is_file = !info->is_folder && (basic.FileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
  info->size = static_cast<std::uint64_t>(standard.EndOfFile.QuadPart);
  info->modified = basic.LastWriteTime.QuadPart;
  info->mode = basic.FileAttributes;
  return true;
}

// What an open file or folder is, as GetFileInformationByHandle tells it.
// A volume's root ("\Device\HarddiskVolume2\") is kept under its device.
bool info_of_open(HANDLE h, FileInfo* info) {
  std::wstring name;
  const bool named = system_name_of(h, &name);
  const std::wstring folder = named ? name.substr(0, name.rfind(L'\\')) : std::wstring();
  if (named && name.back() == L'\\') name.pop_back();
  DWORD serial = 0;
  if (!named || !volume_serials().find(folder, &serial) || !info_on_volume(h, serial, info)) {
    BY_HANDLE_FILE_INFORMATION fi;
    if (!GetFileInformationByHandle(h, &fi)) return false;
    *info = info_of(fi);
    serial = fi.dwVolumeSerialNumber;
    if (named) volume_serials().keep(folder, serial);
  }
  if (named && info->is_folder) volume_serials().keep(name, serial);
  return true;
}

bool is_modifier(WORD key) {
  switch (key) {
    case VK_SHIFT: case VK_CONTROL: case VK_MENU: case VK_CAPITAL: case VK_NUMLOCK:
    case VK_SCROLL: case VK_LWIN: case VK_RWIN:
      return true;
    default:
      return false;
  }
}

// Redirected, the whole stream is in one encoding: UTF-8 where the console's
// output code page is UTF-8, GBK (the notices' own) everywhere else.
// To a console, whole lines go out together: a few KB of them, or what came
// in 50 ms, since each console call costs about half a millisecond under
// Wine; a line in pieces waits for its end. All that is held goes out when
// the program waits for input or ends, and on Ctrl+C.
class ConsoleScreen : public Screen {
 public:
  ~ConsoleScreen() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    due_.notify_one();
    if (timer_.joinable()) timer_.join();
    show_pending();
  }
  void write(std::string_view text) override {
    if (to_console()) {
      hold(text);
      return;
    }
    if (output_code_page() == CP_UTF8) {
      fwrite(text.data(), 1, text.size(), stdout);
    } else {
      std::string bytes = in_code_page(widen(text), 936);
      fwrite(bytes.data(), 1, bytes.size(), stdout);
    }
  }
  void write_gbk(std::string_view bytes) override { fwrite(bytes.data(), 1, bytes.size(), stdout); }
  bool shows_unicode() override { return to_console() || output_code_page() == CP_UTF8; }
  // One column less than the buffer's: a line that fills its last column
  // leaves the cursor on the next row, and its line end would add an empty one.
  int columns() override {
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!to_console() || !GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info))
      return 0;
    return info.dwSize.X > 1 ? info.dwSize.X - 1 : 0;
  }
  // Everything held, the line not yet ended too.
  void show_pending() {
    std::lock_guard<std::mutex> lock(mutex_);
    write_console(pending_);
    pending_.clear();
    lines_ = 0;
  }

 private:
  static constexpr std::size_t kPiece = 4096;
  static constexpr std::chrono::milliseconds kLongest{50};

  void hold(std::string_view text) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::size_t end = text.rfind('\n');
    const bool first = lines_ == 0;
    pending_ += text;
    if (end == std::string_view::npos) return;
    lines_ = pending_.size() - text.size() + end + 1;
    if (lines_ >= kPiece || !timed()) {
      show_lines();
    } else if (first) {
      since_ = std::chrono::steady_clock::now();
      due_.notify_one();
    }
  }
  // The whole lines held.
  void show_lines() {
    write_console(std::string_view(pending_).substr(0, lines_));
    pending_.erase(0, lines_);
    lines_ = 0;
  }
  // Whether a thread shows what waited too long; started on the first line.
  bool timed() {
    if (!timer_.joinable() && !no_timer_) {
      try {
        timer_ = std::thread([this] { show_in_time(); });
      } catch (const std::system_error&) {
        no_timer_ = true;  // each line at once, then
      }
    }
    return !no_timer_;
  }
  void show_in_time() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
      if (lines_ == 0) {
        due_.wait(lock);
        continue;
      }
      const auto when = since_ + kLongest;
      due_.wait_until(lock, when, [&] { return stopping_ || lines_ == 0; });
      if (lines_ > 0 && std::chrono::steady_clock::now() >= when) show_lines();
    }
  }
  // Asked once: where the output goes does not change while the program runs.
  bool to_console() {
    if (to_console_ < 0) {
      to_console_ = is_console(STD_OUTPUT_HANDLE) ? 1 : 0;
      if (to_console_) SetConsoleCtrlHandler(show_before_stopping, TRUE);
    }
    return to_console_ == 1;
  }
  // Ctrl+C still ends the program as the system ends it, once the lines are out.
  static BOOL WINAPI show_before_stopping(DWORD);
  int to_console_ = -1;
  std::mutex mutex_;
  std::string pending_;
  std::size_t lines_ = 0;  // how much of pending_ is whole lines
  std::chrono::steady_clock::time_point since_;  // when the first of them came
  std::condition_variable due_;
  std::thread timer_;
  bool stopping_ = false;
  bool no_timer_ = false;
};

ConsoleScreen& console_screen() {
  static ConsoleScreen screen;
  return screen;
}

BOOL WINAPI ConsoleScreen::show_before_stopping(DWORD) {
  console_screen().show_pending();
  return FALSE;
}

}  // namespace

bool RealDisk::list_folder(const Path& folder, std::vector<FolderEntry>* entries,
                           DiskError* error) {
  entries->clear();
  WIN32_FIND_DATAW data;
  std::wstring pattern = long_path(folder);
  if (pattern.back() != L'\\') pattern += L'\\';
  pattern += L'*';
  HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data,
                                 FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) {
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return true;  // an empty folder
    return fail_with_last_error(error);
  }
  do {
    std::wstring name = data.cFileName;
    if (name == L"." || name == L"..") continue;
    FolderEntry e;
    e.name = name;
    e.is_folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    e.is_link = (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    e.is_file = !e.is_folder && (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) == 0;
    entries->push_back(std::move(e));
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return true;
}

bool RealDisk::stat(const Path& path, FileInfo* info, DiskError* error) {
  HANDLE h = open_existing(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS);
  if (h == INVALID_HANDLE_VALUE) return fail_with_last_error(error);
  FileInfo found;
  bool ok = info_of_open(h, &found);
  if (!ok) fail_with_last_error(error);
  CloseHandle(h);
  if (ok) *info = found;
  return ok;
}

bool RealDisk::is_link(const Path& path) {
  DWORD attributes = attributes_of(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

namespace {

// Some systems cannot name a long path from its handle; a path that is no
// link itself still names its own file.
bool kept_as_named(const Path& path, Path* real) {
  DWORD attributes = attributes_of(path);
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return false;
  *real = path;
  return true;
}

// The path an open handle finally names.
bool name_of(HANDLE h, Path* real, DiskError* error) {
  // The buffer grows until the name fits (the system asks for more in more than one way).
  std::wstring name(1024, L'\0');
  DWORD n = 0, err = 0;
  for (;;) {
    n = GetFinalPathNameByHandleW(h, &name[0], static_cast<DWORD>(name.size()), 0);
    err = GetLastError();
    if (n > 0 && n < name.size()) break;
    if (name.size() >= 65536 || (n == 0 && err != ERROR_MORE_DATA && err != ERROR_NOT_ENOUGH_MEMORY))
      break;
    name.resize(n > name.size() ? n + 1 : name.size() * 2);
  }
  if (n == 0 || n >= name.size()) return fail_with(error, err);
  name.resize(n);
  // "\\?\C:\..." and "\\?\UNC\server\..." back to ordinary paths.
  if (name.rfind(L"\\\\?\\UNC\\", 0) == 0) name = L"\\\\" + name.substr(8);
  else if (name.rfind(L"\\\\?\\", 0) == 0) name = name.substr(4);
  *real = name;
  return true;
}

}  // namespace

bool RealDisk::final_path(const Path& path, Path* real, DiskError* error) {
  return resolve_links(path, real, error) || kept_as_named(path, real);
}

bool RealDisk::resolve_links(const Path& path, Path* real, DiskError* error) {
  HANDLE h = open_existing(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS);
  if (h == INVALID_HANDLE_VALUE) return fail_with_last_error(error);
  const bool named = name_of(h, real, error);
  CloseHandle(h);
  return named;
}

// One open, where final_path and stat would each make their own.
bool RealDisk::final_path_and_info(const Path& path, Path* real, DiskError* error,
                                   FileInfo* info, bool* known) {
  *known = false;
  HANDLE h = open_existing(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS);
  if (h == INVALID_HANDLE_VALUE) return fail_with_last_error(error) || kept_as_named(path, real);
  *known = info_of_open(h, info);
  const bool named = name_of(h, real, error);
  CloseHandle(h);
  return named || kept_as_named(path, real);
}

namespace {

// The bytes of an open file and what it is; closes it.
bool read_open(HANDLE h, std::string* bytes, FileInfo* info, DiskError* error) {
  FileInfo read;
  if (GetFileType(h) != FILE_TYPE_DISK || !info_of_open(h, &read)) {
    CloseHandle(h);
    return disk_failed(error, DiskError::not_a_file, 0, "it is not a regular file");
  }
  const std::uint64_t size = read.size;
  DWORD err = 0;
  bool ok = platform::read_until_end(static_cast<std::size_t>(size), bytes,
                                     [&](char* p, std::size_t n) -> long long {
                                       DWORD chunk = static_cast<DWORD>(
                                           std::min<std::size_t>(n, 1u << 30));
                                       DWORD got = 0;
                                       if (ReadFile(h, p, chunk, &got, nullptr)) return got;
                                       err = GetLastError();
                                       return -1;
                                     });
  CloseHandle(h);
  if (!ok) return fail_with(error, err);
  if (info) *info = read;
  return true;
}

// What may_write opens the file with: a rename over it needs no program
// holding it open, even one sharing deleting.
constexpr DWORD kReplaceAccess = GENERIC_WRITE | DELETE;

}  // namespace

bool RealDisk::read_file(const Path& path, std::string* bytes, FileInfo* info,
                         DiskError* error) {
  // One open answers for the bytes and what the file is; a folder, which
  // it cannot open, is told apart only when it fails.
  HANDLE h = open_existing(path, GENERIC_READ, FILE_FLAG_SEQUENTIAL_SCAN);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD err = GetLastError();
    const DWORD attributes = attributes_of(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
      return disk_failed(error, DiskError::is_a_folder, 0, "it is a folder");
    return fail_with(error, err);
  }
  return read_open(h, bytes, info, error);
}

// Opened as may_write opens it, the file is read on the same open; where
// that open is refused (in use, read-only, no right to write) it is read as
// read_file reads it and may_write says why later.
bool RealDisk::read_file_to_edit(const Path& path, std::string* bytes, FileInfo* info,
                                 DiskError* error, bool* writable) {
  *writable = false;
  HANDLE h = CreateFileW(long_path(path).c_str(), GENERIC_READ | kReplaceAccess, 0, nullptr,
                         OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (h == INVALID_HANDLE_VALUE) return read_file(path, bytes, info, error);
  FileInfo read;
  if (!read_open(h, bytes, &read, error)) return false;
  *writable = !(read.mode & FILE_ATTRIBUTE_READONLY);
  if (info) *info = read;
  return true;
}

bool RealDisk::may_write(const Path& path, const FileInfo& info, DiskError* error) {
  // MoveFileEx would refuse a read-only target anyway; say so before anything is written.
  if (info.mode & FILE_ATTRIBUTE_READONLY)
    return disk_failed(error, DiskError::read_only, 0, "the file is read-only");
  // DELETE too, sharing nothing: the new text is renamed over the file,
  // which any program holding it open forbids, even one sharing deleting.
  HANDLE h = CreateFileW(long_path(path).c_str(), kReplaceAccess, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD err = GetLastError();
    return disk_failed(error, kind_of(err), static_cast<int>(err),
                       err == ERROR_SHARING_VIOLATION
                           ? "the file is in use by another program"
                           : "you may not write the file: " + describe(err));
  }
  CloseHandle(h);
  return true;
}

namespace {

// New files stay open from their writing to their flush, which then needs
// no open of its own; flushed together, as the write protocol flushes them,
// they cost a journaling file system one commit for many, where flushed one
// by one as written each would cost its own. Closed before a rename or a
// removal of the file, which the open would forbid.
class NewFiles {
 public:
  // Keeps `h` open under `name`; false, and nothing kept, when as many as
  // the limit are open already.
  bool keep(const std::wstring& name, HANDLE h) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (open_.size() >= kMostOpen) return false;
    return open_.emplace(name, h).second;
  }
  // The open handle of `name`, no longer kept; INVALID_HANDLE_VALUE if none.
  HANDLE take(const std::wstring& name) {
    std::lock_guard<std::mutex> hold(mutex_);
    auto it = open_.find(name);
    if (it == open_.end()) return INVALID_HANDLE_VALUE;
    HANDLE h = it->second;
    open_.erase(it);
    return h;
  }
  void close(const std::wstring& name) {
    HANDLE h = take(name);
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }

 private:
  static constexpr std::size_t kMostOpen = 1024;
  std::mutex mutex_;
  std::map<std::wstring, HANDLE> open_;
};

NewFiles& new_files() {
  static NewFiles files;
  return files;
}

}  // namespace

bool RealDisk::write_new_file(const Path& path, std::string_view bytes, const FileInfo& like,
                              DiskError* error) {
  DWORD kept = like.mode & (FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                            FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
  const std::wstring name = long_path(path);
  HANDLE h = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         kept ? kept : FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return fail_with_last_error(error);
  bool ok = true;
  DWORD err = 0;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30)), n = 0;
    if (!WriteFile(h, bytes.data() + done, chunk, &n, nullptr) || n == 0) {
      ok = false;
      err = GetLastError();
    }
    done += n;
  }
  if (ok && new_files().keep(name, h)) return true;
  if (!CloseHandle(h) && ok) {
    ok = false;
    err = GetLastError();
  }
  if (!ok) {
    fail_with(error, err);
    DeleteFileW(name.c_str());
  }
  return ok;
}

// Both renames pass MOVEFILE_WRITE_THROUGH: MoveFileEx returns once the move
// is on the disk itself. NTFS writes its log in order, so the folders made
// before a copy's rename are there with it.
bool RealDisk::writes_through() { return true; }

bool RealDisk::replace_file(const Path& from, const Path& to, DiskError* error) {
  new_files().close(long_path(from));
  if (MoveFileExW(long_path(from).c_str(), long_path(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  DWORD err = GetLastError();
  // "Access is denied" also when another program holds the file open, even
  // one that shares deleting: an open that shares nothing tells.
  HANDLE h = CreateFileW(long_path(to).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION)
    return disk_failed(error, DiskError::in_use, ERROR_SHARING_VIOLATION,
                       "the file is in use by another program");
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  return fail_with(error, err);
}

bool RealDisk::rename_new(const Path& from, const Path& to, DiskError* error) {
  // Without MOVEFILE_REPLACE_EXISTING nothing answering to the name, in any
  // letter case, is replaced.
  new_files().close(long_path(from));
  if (MoveFileExW(long_path(from).c_str(), long_path(to).c_str(), MOVEFILE_WRITE_THROUGH))
    return true;
  return fail_with_last_error(error);
}

bool RealDisk::exists(const Path& path) { return attributes_of(path) != INVALID_FILE_ATTRIBUTES; }

bool RealDisk::remove_file(const Path& path, DiskError* error) {
  new_files().close(long_path(path));
  if (!DeleteFileW(long_path(path).c_str())) return fail_with_last_error(error);
  return true;
}

// From the deep end: a folder that is there, or whose parent is, costs one
// call, not one for every folder from the drive down.
bool RealDisk::make_folders(const Path& folder, DiskError* error) {
  if (CreateDirectoryW(long_path(folder).c_str(), nullptr)) return true;
  DWORD err = GetLastError();
  const Path parent = folder.parent_path();
  if (err == ERROR_PATH_NOT_FOUND && !parent.empty() && parent != folder &&
      folder.has_relative_path()) {
    if (!make_folders(parent, error)) return false;
    if (CreateDirectoryW(long_path(folder).c_str(), nullptr)) return true;
    err = GetLastError();
  }
  if (err != ERROR_ALREADY_EXISTS) return fail_with(error, err);
  if (!(attributes_of(folder) & FILE_ATTRIBUTE_DIRECTORY))
    return disk_failed(error, DiskError::not_a_folder, ERROR_DIRECTORY,
                       "a file stands in its place");
  return true;
}

bool RealDisk::lock(const Path& file, DiskError* error) {
  // A link put in its place is opened as itself, never followed elsewhere.
  HANDLE h = CreateFileW(long_path(file).c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return fail_with_last_error(error);
  OVERLAPPED at = {};
  if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    DWORD err = GetLastError();
    CloseHandle(h);
    if (err == ERROR_LOCK_VIOLATION || err == ERROR_IO_PENDING)
      return disk_failed(error, DiskError::held_elsewhere, static_cast<int>(err), describe(err));
    return fail_with(error, err);
  }
  if (lock_ != -1) CloseHandle(reinterpret_cast<HANDLE>(lock_));
  lock_ = reinterpret_cast<std::intptr_t>(h);
  return true;
}

void RealDisk::unlock() {
  if (lock_ != -1) CloseHandle(reinterpret_cast<HANDLE>(lock_));
  lock_ = -1;
}

std::string RealDisk::name_key(const Path& path) {
  // Windows compares names without letter case.
  std::wstring p = path.lexically_normal().native();
  if (!p.empty())
    LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, p.data(), static_cast<int>(p.size()),
                  &p[0], static_cast<int>(p.size()), nullptr, nullptr, 0);
  return narrow(p);
}

bool RealDisk::flush(const std::vector<Path>& files, DiskError* error) {
  // Windows has no call that flushes a whole volume for a normal user: one
  // file at a time, a few at once. Says the first failure.
  const unsigned long err = platform::each_a_few_at_once(files.size(), [&](std::size_t i) {
    HANDLE h = new_files().take(long_path(files[i]));
    if (h == INVALID_HANDLE_VALUE) h = open_existing(files[i], GENERIC_WRITE);
    DWORD e = h == INVALID_HANDLE_VALUE ? GetLastError() : 0;
    if (h != INVALID_HANDLE_VALUE) {
      if (!FlushFileBuffers(h)) e = GetLastError();
      CloseHandle(h);
    }
    return static_cast<unsigned long>(e);
  });
  return err == 0 || fail_with(error, static_cast<DWORD>(err));
}

namespace platform {

Screen& console() { return console_screen(); }

void show_written() {
  console_screen().show_pending();
  fflush(stdout);
}

namespace {

// The console's input mode with `on` set and `off` cleared while it lives,
// as it was again after.
class ConsoleInputMode {
 public:
  ConsoleInputMode(DWORD on, DWORD off) : in_(GetStdHandle(STD_INPUT_HANDLE)) {
    if (!GetConsoleMode(in_, &saved_)) return;
    const DWORD wanted = (saved_ | on) & ~off;
    changed_ = wanted != saved_ && SetConsoleMode(in_, wanted);
  }
  ~ConsoleInputMode() {
    if (changed_) SetConsoleMode(in_, saved_);
  }
  ConsoleInputMode(const ConsoleInputMode&) = delete;
  ConsoleInputMode& operator=(const ConsoleInputMode&) = delete;

 private:
  HANDLE in_;
  DWORD saved_ = 0;
  bool changed_ = false;
};

// The next line typed at the console, as UTF-16, without its line end.
bool read_console_line(std::wstring* line) {
  line->clear();
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  for (;;) {
    wchar_t c = 0;
    DWORD got = 0;
    if (!ReadConsoleW(in, &c, 1, &got, nullptr) || got == 0) return !line->empty();
    if (c == 0x1A) return !line->empty();  // Ctrl+Z: the end of the input
    if (c == L'\n') break;
    line->push_back(c);
  }
  if (!line->empty() && line->back() == L'\r') line->pop_back();
  return true;
}

}  // namespace

std::vector<std::string> arguments(int, char**) {
  // The wide command line holds names in any script, the narrow one only the code page's.
  int n = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &n);
  std::vector<std::string> args;
  for (int i = 1; wide && i < n; ++i) args.push_back(narrow(wide[i]));
  if (wide) LocalFree(wide);
  return args;
}

Language user_language() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE ? Language::chinese
                                                                    : Language::english;
}

bool input_is_console() { return is_console(STD_INPUT_HANDLE); }

bool read_line(std::string* line, bool* utf8) {
  show_written();
  if (is_console(STD_INPUT_HANDLE)) {
    // Another program may have left the console without line input or
    // echo: Enter would never end the answer.
    ConsoleInputMode mode(ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT, 0);
    std::wstring w;
    *utf8 = true;
    if (!read_console_line(&w)) return false;
    *line = narrow(w);
    return true;
  }
  *utf8 = false;
  return read_redirected_line(line);
}

unsigned input_code_page() {
  UINT cp = GetConsoleCP();
  return cp ? cp : GetACP();
}

bool wait_for_console_key(const std::function<void()>& show_prompt) {
  if (!is_console(STD_INPUT_HANDLE)) return false;
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  // Keys typed ahead, such as the Enter after the answers, do not count;
  // the prompt comes after, so no key pressed on seeing it is lost.
  // One key, as it comes, whatever mode the console was left in.
  ConsoleInputMode mode(ENABLE_PROCESSED_INPUT, ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT);
  FlushConsoleInputBuffer(in);
  show_prompt();
  show_written();
  INPUT_RECORD record;
  DWORD got = 0;
  while (ReadConsoleInputW(in, &record, 1, &got) && got == 1) {
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
        !is_modifier(record.Event.KeyEvent.wVirtualKeyCode))
      break;
  }
  return true;
}

std::string utf8(const Path& path) { return narrow(path.native()); }
std::string utf8(const Path::string_type& name) { return narrow(name); }

std::string path_bytes(const Path& path) {
  const std::wstring generic = path.generic_wstring();
  return wtf8_from_utf16(std::u16string(generic.begin(), generic.end()));
}

bool path_from_bytes(std::string_view bytes, Path* path) {
  std::u16string utf16;
  if (!utf16_from_wtf8(bytes, &utf16)) return false;
  *path = Path(std::wstring(utf16.begin(), utf16.end()));
  return true;
}

std::string_view native_eol() { return "\r\n"; }

bool names_ignore_case() { return true; }

// The system's upper case of every UTF-16 unit, as its ordinal comparison
// without case (CompareStringOrdinal) and the file system fold names: one
// unit to one, no locale. Surrogates stay as they are.
NameCase name_case() {
  std::wstring units(0x10000, L'\0');
  for (std::size_t c = 0; c < units.size(); ++c)
    units[c] = c >= 0xD800 && c < 0xE000 ? L' ' : static_cast<wchar_t>(c);
  auto upcase = std::make_shared<std::u16string>(units.size(), u'\0');
  std::wstring upper(units.size(), L'\0');
  const int n = LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, units.data(),
                              static_cast<int>(units.size()), &upper[0],
                              static_cast<int>(upper.size()), nullptr, nullptr, 0);
  for (std::size_t c = 0; c < units.size(); ++c) {
    const bool mapped = n == static_cast<int>(units.size()) && (c < 0xD800 || c >= 0xE000);
    (*upcase)[c] = static_cast<char16_t>(mapped ? upper[c] : c);
  }
  // Where the system gave no table, ASCII letters at least.
  if (n != static_cast<int>(units.size()))
    for (char16_t c = u'a'; c <= u'z'; ++c) (*upcase)[c] = static_cast<char16_t>(c - 0x20);
  return NameCase(std::shared_ptr<const std::u16string>(std::move(upcase)));
}

bool trims_folder_names() { return true; }

std::optional<std::string> decode_code_page(std::string_view bytes, unsigned code_page) {
  if (bytes.empty()) return std::string();
  int n = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(),
                              static_cast<int>(bytes.size()), nullptr, 0);
  if (n <= 0) return std::nullopt;
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()),
                      &w[0], n);
  return narrow(w);
}

// Without the system's look-alikes: what GBK lacks is shown as \u{XXXX}.
std::string gbk_from_utf8(std::string_view utf8) { return in_code_page(widen(utf8), 936); }

unsigned ansi_code_page() { return GetACP(); }

bool system_text_is_utf8() { return GetACP() == CP_UTF8; }

unsigned long process_id() { return GetCurrentProcessId(); }

// GetThreadTimes counts in the clock's ticks (15.6 ms), too coarse to tell a
// few reads' waiting.
std::optional<std::chrono::nanoseconds> thread_processor_time() { return std::nullopt; }

unsigned processors() {
  DWORD_PTR mine = 0, system = 0;
  unsigned n = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &mine, &system))
    for (; mine; mine &= mine - 1) ++n;
  return n ? n : 1;
}

}  // namespace platform
