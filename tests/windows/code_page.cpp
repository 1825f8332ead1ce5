// A Windows program that gives the console the output code page CP and then
// runs another program on it with the same, redirected, standard handles, as
// a player's console set with chcp would: fp-code-page CP PROGRAM. Its exit
// status is the program's.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#include <cwchar>

#include "run_program.h"

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc != 3) return 2;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  // Taken before a console is made, which would become the standard handles.
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  if (!GetConsoleWindow()) AllocConsole();
  if (!SetConsoleOutputCP(static_cast<UINT>(std::wcstoul(argv[1], nullptr, 10)))) return 3;
  return run_program(argv[2], &startup);
}
