// The player's ban.txt: one file name fragment per line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every line is a fragment, blank ones included (a blank line bans every file).
// A CR before the LF is not part of the fragment; a final line end adds nothing;
// a UTF-8 byte order mark at the start is dropped.
std::vector<std::string> parse_ban_list(std::string_view text);
