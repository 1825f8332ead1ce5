// A Windows program that holds a file open as an editor or a mod manager
// may, sharing reading and writing but not deleting (or deleting too, with
// "delete"; or nothing, with "none"), for the tests of the Windows program:
// fp-hold-open FILE SECONDS [delete|none]. It prints "held" once it holds the file.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc < 3 || argc > 4) return 2;
  DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE;
  if (argc == 4) {
    if (std::wcscmp(argv[3], L"delete") == 0) share |= FILE_SHARE_DELETE;
    else if (std::wcscmp(argv[3], L"none") == 0) share = 0;
    else return 2;
  }
  HANDLE h = CreateFileW(argv[1], GENERIC_READ, share, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return 1;
  std::puts("held");
  std::fflush(stdout);
  Sleep(static_cast<DWORD>(std::wcstol(argv[2], nullptr, 10)) * 1000);
  CloseHandle(h);
  return 0;
}
