// The player's ban.txt: one file name fragment per line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every line with something on it is a fragment, kept as written (" x" stays
// " x"). A line with nothing on it bans nothing: an empty fragment would match
// every name, and a trailing blank line is easy to leave. A line ends at LF,
// CRLF or a CR alone; a UTF-8 byte order mark left at the start is dropped.
// The text is UTF-8.
std::vector<std::string> parse_ban_list(std::string_view text);
