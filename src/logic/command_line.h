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
  enum Kind { ask, edit, undo, help, version, list, wrong } kind = ask;
  // For edit. One argument that may name a pack ("mods/Anime Pack") is a
  // pack here; where no pack has that name it is read by read_answers.
  Request request;
  bool add = false;     // --add: every answer adds to the lists (ask and edit)
  AnswerError error;    // for wrong: what was expected
  std::string holding;  // for list: the text the packs and groups hold, or ""
  std::optional<Language> language;  // --lang, which any form may take first
};

// `args` without the program's own name; `undo_word` the one argument that
// asks for undo; `range_words` the player's words between two numbers.
// Options (`--add`, `--list`, `--lang zh`) go in any order before the
// answers; alone, but for --list, they leave the player to be asked, as a
// shortcut starts it.
CommandLine read_command_line(const std::vector<std::string>& args, std::string_view undo_word,
                              const RangeWords& range_words = {});

// The arguments as answers alone, as the same answers typed in; a "+" before
// them, or `add`, adds to the lists.
CommandLine read_answers(std::vector<std::string> args, bool add = false,
                         const RangeWords& range_words = {});
