// What the program was asked on its command line. Without arguments it is
// the interactive program a player double-clicks; with them it serves
// scripts and mod managers, reading no input and waiting for no key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logic/answers.h"

struct CommandLine {
  enum Kind { ask, edit, undo, help, version, wrong } kind = ask;
  Request request;    // for edit
  AnswerError error;  // for wrong: what was expected
};

// `args` without the program's own name; `undo_word` the one argument that
// asks for undo; `range_words` the player's words between two numbers.
CommandLine read_command_line(const std::vector<std::string>& args, std::string_view undo_word,
                              const RangeWords& range_words = {});
