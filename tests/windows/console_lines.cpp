// Lines the Windows program writes to a console, as it writes them, for the
// tests of the Windows program: fp-console-lines [stop]. Two lines, then two
// seconds without any before the last one; with "stop", Ctrl+C after the two.
#include <cstring>

#include <windows.h>

#include "platform/platform.h"

int main(int argc, char** argv) {
  Screen& screen = platform::console();
  screen.write("the first line\n");
  screen.write("the second ");
  screen.write("line\n");
  if (argc > 1 && std::strcmp(argv[1], "stop") == 0) {
    if (!GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) return 3;
    Sleep(5000);
    return 2;
  }
  Sleep(2000);
  screen.write("the last line\n");
  return 0;
}
