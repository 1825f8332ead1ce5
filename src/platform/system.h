// What shared.cpp asks of the system side it is built with (posix.cpp or
// windows.cpp). Not for use above the platform layer.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace platform {

// When standard input is a terminal or console: shows the prompt once the
// keys typed ahead are dropped, waits for one key press and returns true.
// False at once when the input is redirected.
bool wait_for_console_key(const std::function<void()>& show_prompt);

// Shows at once all that was written to the console: a prompt without its
// line end, say, before the program waits.
void show_written();

// The next line of redirected input, as the bytes that stand there, without
// its line end. False when the input has ended.
bool read_redirected_line(std::string* bytes);

// Reads a whole file into `bytes` through `read_some`, which fills up to n
// bytes at p and returns how many (0 at the end, -1 on an error). `size` is
// what the system says the file holds; a file that grows meanwhile is read
// to its new end.
bool read_until_end(std::size_t size, std::string* bytes,
                    const std::function<long long(char* p, std::size_t n)>& read_some);

// Calls `each` for every number below `count`, up to eight at once: the disk
// takes many flushes together nearly as fast as one. Returns the first error
// one of them gave (nonzero), or 0.
unsigned long each_a_few_at_once(std::size_t count,
                                 const std::function<unsigned long(std::size_t)>& each);

// "\u{D55C}": how a console text shows a character its code page lacks, so
// that a report still names its file exactly.
std::string unicode_label(unsigned long code_point);

}  // namespace platform
