#include "run_lists.h"

// Defined in this order so they are built v, addon, avoid and destroyed in reverse.
std::vector<std::filesystem::path> v;
std::vector<std::string> addon;
std::vector<std::string> avoid;
