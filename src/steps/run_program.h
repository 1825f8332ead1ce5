// The whole run the command line asks for: the notices, the folder check,
// the walk, the answers (asked, or given as arguments), the edit and its
// summary, or undo, or the help; then the pause. main reads the command
// line, gives the real disk and console, and maps the end to its status.
#pragma once

#include "console/printer.h"
#include "logic/command_line.h"
#include "platform/console_io.h"
#include "platform/disk.h"

// `not_all_done`: a file left by an error, or a place not read;
// `nothing_changed`: the run stopped before changing anything.
enum class RunEnd { done, not_all_done, nothing_changed };

// The program's exit status: 0 done, 1 not all done, 2 nothing changed.
int exit_status(RunEnd end);

// Runs `command` over `disk`, asking and saying through `console`, whose
// screen `text` writes on.
RunEnd run_program(Disk& disk, Console& console, const CommandLine& command, Printer& text);

// The run's lines in the language --lang chose, else the system's, wrapped
// at the console's width where it is known.
void lay_out_for(Printer& text, Console& console, const CommandLine& command);

// Started by a double click (no arguments), the window stays until the
// player has read it.
void pause_at_end(Console& console, const CommandLine& command, Printer& text);
