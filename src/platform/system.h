// What shared.cpp asks of the system side it is built with (posix.cpp or
// windows.cpp). Not for use above the platform layer.
#pragma once

#include <string>

namespace platform {

// When standard input is a terminal or console: shows `prompt` once the
// keys typed ahead are dropped, waits for one key press and returns true.
// False at once when the input is redirected.
bool wait_for_console_key(const char* prompt);

// The next whitespace-delimited word of redirected input, as the bytes that
// stand there. False when the input ends first.
bool read_redirected_word(std::string* bytes);

}  // namespace platform
