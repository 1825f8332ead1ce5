// The three lists one run shares between its stages.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The faction files to edit, in the order the walk found them.
extern std::vector<std::filesystem::path> v;
// The portrait lines, one per number of the chosen series.
extern std::vector<std::string> addon;
// The ban list: one file name fragment per line of ban.txt.
extern std::vector<std::string> avoid;
