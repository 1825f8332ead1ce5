// Standard input that is a pipe or a file rather than a terminal or console:
// read the same way on every platform.
#pragma once

#include <string>

// The next whitespace-delimited word, as the bytes that stand there; the
// separator after it is left for the pause. False when the input ends first.
bool read_redirected_word(std::string* bytes);

// The pause on redirected input: one byte, or nothing at the end of input.
void wait_for_redirected_byte();
