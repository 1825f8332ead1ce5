// The run's own lines: the notices before the questions, --help and
// --version, the pause at the end, and a stop no step expected.
#pragma once

#include <string_view>

#include "console/message.h"

namespace help_words {

// The four notices, as the program has always shown them.
Lines notices();
Message usage(std::string_view backup_name);
Message version();
// Without a line end: the key press ends the line.
Message pause_prompt();
Message out_of_memory();
// What is left of a run that failed where no step expected it.
Message unexpected_failure(std::string_view what);

}  // namespace help_words
