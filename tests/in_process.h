// The program started in-process as main starts it, over the in-memory disk
// and the console in memory: the whole dialogue in microseconds, with any
// system's facts. A disk call the test stops at ends the start there, as a
// kill would: main's catch-all is not in the way.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/printer.h"
#include "console/words/answers.h"
#include "fake_console.h"
#include "fake_disk.h"
#include "logic/command_line.h"
#include "steps/run_program.h"

namespace fake {

// One start of the program with `arguments` (none: the player double-clicked
// it and types), in the disk's current folder.
inline RunEnd start(FakeDisk& disk, FakeConsole& console,
                    const std::vector<std::string>& arguments = {}) {
  Printer text(console.screen());
  const CommandLine command =
      read_command_line(arguments, read_words().undo, read_words().range);
  lay_out_for(text, console, command);
  const RunEnd end = run_program(disk, console, command, text);
  pause_at_end(console, command, text);
  return end;
}

// A start with `input` on a fresh console (this system's facts): what it said.
struct Said {
  RunEnd end;
  std::string out;
};
inline Said start_with(FakeDisk& disk, const std::string& input,
                       const std::vector<std::string>& arguments = {}) {
  FakeConsole console(input);
  const RunEnd end = start(disk, console, arguments);
  return {end, console.said()};
}

// Every file below the real folder `from`, put at `to` on the disk.
inline void put_real_folder(FakeDisk* disk, const std::filesystem::path& from,
                            const std::string& to) {
  for (const auto& e : std::filesystem::recursive_directory_iterator(from)) {
    const std::string at = to + "/" + e.path().lexically_relative(from).generic_string();
    if (e.is_directory()) {
      disk->put_folder(at);
    } else if (e.is_regular_file()) {
      std::ifstream in(e.path(), std::ios::binary);
      std::ostringstream bytes;
      bytes << in.rdbuf();
      disk->put_file(at, bytes.str());
    }
  }
}

}  // namespace fake
