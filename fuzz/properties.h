// What must hold for every input to the line editor and the answer parser.
// The fuzz targets check these on generated inputs; a unit test checks them
// on the inputs the fuzzers once found, kept under fuzz/regressions/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Empty when the editor behaves on this input, else the property it broke.
// The first byte picks the series and the default line end; the rest is the text.
std::string check_edit(const std::uint8_t* data, std::size_t size);

// The same on one long line: the text, its line ends made spaces, repeated to
// 256 KiB. The editor must take time and memory in proportion to it.
std::string check_scale(const std::uint8_t* data, std::size_t size);

// The same for the answers: the input is split into words at white space.
std::string check_answers(const std::uint8_t* data, std::size_t size);
