// What the program was asked on its command line. Without arguments it is
// the interactive program a player double-clicks; with them it serves
// scripts and mod managers, reading no input and waiting for no key.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logic/answers.h"
#include "logic/language.h"

struct CommandLine {
  enum Kind { ask, edit, undo, help, version, wrong } kind = ask;
  Request request;    // for edit
  AnswerError error;  // for wrong: what was expected
  std::optional<Language> language;  // --lang, which any form may take first
};

// `args` without the program's own name; `undo_word` the one argument that
// asks for undo. Options ("--lang zh") come first, in any order; --lang alone
// is the question asked in that language, as a shortcut starts it.
CommandLine read_command_line(const std::vector<std::string>& args, std::string_view undo_word);
