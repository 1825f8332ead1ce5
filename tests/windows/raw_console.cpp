// A Windows program that leaves the console's input raw, without line input
// or echo, as some programs do when they end, and then runs another one in
// it, for the tests of the Windows program: fp-raw-console PROGRAM. Its exit
// status is the program's.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <shellapi.h>

#include "run_program.h"

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc != 2) return 2;
  if (!SetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), 0)) return 3;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  return run_program(argv[1], &startup);
}
