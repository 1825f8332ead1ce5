// The whole run the command line asks for: the notices, the folder check,
// the walk, the answers (asked, or given as arguments), the edit and its
// summary, or undo, or the help. main reads the command line and pauses.
#pragma once

#include "console/console_text.h"
#include "logic/command_line.h"

constexpr int kDone = 0, kNotAllDone = 1, kNothingChanged = 2;

// Runs `command`; returns the exit status.
int run_command(const CommandLine& command, ConsoleText& text);
