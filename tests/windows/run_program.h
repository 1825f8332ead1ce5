// What the helpers that run the program under test share: start it with the
// handles in `startup`, wait for it, and give back its exit status (4 when it
// could not be started).
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

inline int run_program(const wchar_t* program, STARTUPINFOW* startup) {
  std::wstring command = L"\"" + std::wstring(program) + L"\"";
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, startup,
                      &process))
    return 4;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}
