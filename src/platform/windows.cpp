// Windows side of the platform layer. Paths stay wide from the listing to the
// rewrite; text inside the program is UTF-8 and is converted only at the
// console.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cwctype>

#include "console/notices.h"
#include "platform/platform.h"
#include "platform/redirected_input.h"

namespace platform {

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

bool valid_utf8(std::string_view text) {
  return text.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                             static_cast<int>(text.size()), nullptr, 0) > 0;
}

std::string describe(DWORD err) {
  wchar_t* buffer = nullptr;
  DWORD flags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                FORMAT_MESSAGE_IGNORE_INSERTS;
  DWORD n = FormatMessageW(flags, nullptr, err, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
                           reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  if (n == 0)
    n = FormatMessageW(flags, nullptr, err, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring message = n ? std::wstring(buffer, n) : L"error " + std::to_wstring(err);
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

// Redirected text goes out in the console's code page, or the system's
// legacy one when there is no console.
UINT output_code_page() {
  UINT cp = GetConsoleOutputCP();
  return cp ? cp : GetACP();
}

UINT input_code_page() {
  UINT cp = GetConsoleCP();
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

HANDLE open_existing(const fs::path& path, DWORD access, DWORD flags = FILE_ATTRIBUTE_NORMAL) {
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, flags, nullptr);
}

void fill_key(const BY_HANDLE_FILE_INFORMATION& fi, FileKey* key) {
  key->device = fi.dwVolumeSerialNumber;
  key->object = (static_cast<std::uint64_t>(fi.nFileIndexHigh) << 32) | fi.nFileIndexLow;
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

}  // namespace

void write(std::string_view text) {
  if (is_console(STD_OUTPUT_HANDLE)) return write_console(text);
  UINT cp = output_code_page();
  if (cp == CP_UTF8) {
    fwrite(text.data(), 1, text.size(), stdout);
  } else {
    std::string bytes = narrow(widen(text), cp);
    fwrite(bytes.data(), 1, bytes.size(), stdout);
  }
}

void write_notice(const Notice& notice) {
  if (is_console(STD_OUTPUT_HANDLE)) return write_console(notice.utf8);
  fwrite(notice.gbk.data(), 1, notice.gbk.size(), stdout);
}

bool read_word(std::string* word) {
  fflush(stdout);
  word->clear();
  if (is_console(STD_INPUT_HANDLE)) {
    // What the console has delivered and the words have not used yet.
    static std::wstring pending;
    static std::size_t used = 0;
    static bool ended = false;
    std::wstring w;
    for (;;) {
      if (used == pending.size()) {
        if (ended) break;
        wchar_t buffer[1024];
        DWORD got = 0;
        if (!ReadConsoleW(GetStdHandle(STD_INPUT_HANDLE), buffer, 1024, &got, nullptr) ||
            got == 0) {
          ended = true;
          break;
        }
        pending.assign(buffer, got);
        used = 0;
      }
      wchar_t c = pending[used++];
      if (c == 0x1A) {  // Ctrl+Z: end of input
        ended = true;
        pending.clear();
        used = 0;
        break;
      }
      if (iswspace(c)) {
        if (!w.empty()) break;
        continue;
      }
      w.push_back(c);
    }
    *word = narrow(w);
    return !word->empty();
  }
  std::string bytes;
  read_redirected_word(&bytes);
  UINT cp = input_code_page();
  *word = cp == CP_UTF8 ? bytes : narrow(widen(bytes, cp));
  return !word->empty();
}

void pause() {
  HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  if (is_console(STD_INPUT_HANDLE)) {
    // Keys typed ahead, such as the Enter after the answers, do not count;
    // the prompt comes after, so no key pressed on seeing it is lost.
    FlushConsoleInputBuffer(in);
    write("Press any key to continue . . .");
    INPUT_RECORD record;
    DWORD got = 0;
    while (ReadConsoleInputW(in, &record, 1, &got) && got == 1) {
      if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
          !is_modifier(record.Event.KeyEvent.wVirtualKeyCode))
        break;
    }
  } else {
    write("Press any key to continue . . .");
    fflush(stdout);
    wait_for_redirected_byte();
  }
  write("\n");
  fflush(stdout);
}

std::string display(const fs::path& path) { return narrow(path.native()); }
std::string utf8(const fs::path& path) { return narrow(path.native()); }
std::string utf8(const fs::path::string_type& name) { return narrow(name); }

std::string_view native_eol() { return "\r\n"; }

bool list_folder(const fs::path& folder, std::vector<FolderEntry>* entries) {
  entries->clear();
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileExW((folder / L"*").c_str(), FindExInfoBasic, &data,
                                 FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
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

std::string text_as_utf8(std::string bytes) {
  return valid_utf8(bytes) ? bytes : narrow(widen(bytes, CP_ACP));
}

bool final_path(const fs::path& path, fs::path* real, std::string* error) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    *real = path;
    return true;
  }
  HANDLE h = open_existing(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS);
  if (h == INVALID_HANDLE_VALUE) {
    *error = describe(GetLastError());
    return false;
  }
  std::wstring name(MAX_PATH, L'\0');
  DWORD n = GetFinalPathNameByHandleW(h, &name[0], static_cast<DWORD>(name.size()), 0);
  if (n >= name.size()) {
    name.resize(n + 1);
    n = GetFinalPathNameByHandleW(h, &name[0], static_cast<DWORD>(name.size()), 0);
  }
  DWORD err = GetLastError();
  CloseHandle(h);
  if (n == 0) {
    *error = describe(err);
    return false;
  }
  name.resize(n);
  // "\\?\C:\..." and "\\?\UNC\server\..." back to ordinary paths.
  if (name.rfind(L"\\\\?\\UNC\\", 0) == 0) name = L"\\\\" + name.substr(8);
  else if (name.rfind(L"\\\\?\\", 0) == 0) name = name.substr(4);
  *real = name;
  return true;
}

bool file_key(const fs::path& path, FileKey* key) {
  HANDLE h = open_existing(path, FILE_READ_ATTRIBUTES, FILE_FLAG_BACKUP_SEMANTICS);
  if (h == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION fi;
  bool ok = GetFileInformationByHandle(h, &fi) != 0;
  CloseHandle(h);
  if (ok) fill_key(fi, key);
  return ok;
}

bool read_file(const fs::path& path, std::string* bytes, FileInfo* info, std::string* error) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    *error = describe(GetLastError());
    return false;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    *error = "it is a folder";
    return false;
  }
  HANDLE h = open_existing(path, GENERIC_READ, FILE_FLAG_SEQUENTIAL_SCAN);
  if (h == INVALID_HANDLE_VALUE) {
    *error = describe(GetLastError());
    return false;
  }
  BY_HANDLE_FILE_INFORMATION fi;
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &fi)) {
    *error = "it is not a regular file";
    CloseHandle(h);
    return false;
  }
  std::uint64_t size = (static_cast<std::uint64_t>(fi.nFileSizeHigh) << 32) | fi.nFileSizeLow;
  bytes->clear();
  bytes->resize(static_cast<std::size_t>(size));
  std::size_t got = 0;
  for (;;) {
    if (got == bytes->size()) bytes->resize(got + 65536);  // the file grew
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes->size() - got, 1u << 30)), n = 0;
    if (!ReadFile(h, &(*bytes)[got], chunk, &n, nullptr)) {
      *error = describe(GetLastError());
      CloseHandle(h);
      return false;
    }
    if (n == 0) break;
    got += n;
  }
  bytes->resize(got);
  CloseHandle(h);
  if (info) {
    fill_key(fi, &info->key);
    info->mode = fi.dwFileAttributes;
  }
  return true;
}

bool may_write(const fs::path& path, const FileInfo& info, std::string* error) {
  // MoveFileEx would refuse a read-only target anyway; say so before anything is written.
  if (info.mode & FILE_ATTRIBUTE_READONLY) {
    *error = "the file is read-only";
    return false;
  }
  HANDLE h = open_existing(path, GENERIC_WRITE);
  if (h == INVALID_HANDLE_VALUE) {
    DWORD err = GetLastError();
    *error = err == ERROR_SHARING_VIOLATION
                 ? "the file is in use by another program"
                 : "you may not write the file (" + describe(err) + ")";
    return false;
  }
  CloseHandle(h);
  return true;
}

bool write_new_file(const fs::path& path, std::string_view bytes, const FileInfo& like,
                    std::string* error) {
  DWORD kept = like.mode & (FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN |
                            FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         kept ? kept : FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    *error = describe(GetLastError());
    return false;
  }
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
  if (!CloseHandle(h) && ok) {
    ok = false;
    err = GetLastError();
  }
  if (!ok) {
    *error = describe(err);
    DeleteFileW(path.c_str());
  }
  return ok;
}

bool replace_file(const fs::path& from, const fs::path& to, std::string* error) {
  if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    *error = describe(GetLastError());
    return false;
  }
  return true;
}

void DiskFlush::add(const fs::path& file) { files_.push_back(file); }

bool DiskFlush::flush(std::string* error) {
  // Windows has no call that flushes a whole volume for a normal user: one file at a time.
  bool ok = true;
  for (const fs::path& file : files_) {
    if (!ok) break;
    HANDLE h = open_existing(file, GENERIC_WRITE);
    if (h == INVALID_HANDLE_VALUE) {
      *error = describe(GetLastError());
      ok = false;
      break;
    }
    if (!FlushFileBuffers(h)) {
      *error = describe(GetLastError());
      ok = false;
    }
    CloseHandle(h);
  }
  files_.clear();
  return ok;
}

std::string temp_name() {
  static unsigned long counter = 0;
  return ".fp-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter) + ".tmp";
}

}  // namespace platform
