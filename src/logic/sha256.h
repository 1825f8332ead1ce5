// SHA-256, to recognise a file's bytes later without keeping them: a file
// changed during the run, a file still as a run wrote it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The digest of `bytes` as 64 lower-case hexadecimal digits.
std::string sha256_hex(std::string_view bytes);
