// Which names the walk reports and collects. All tests are case-sensitive
// substring tests on bytes, so they behave the same on every platform.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logic/ascii_case.h"  // contains_ignoring_case: the hint for a ban line that a
                               // name holds only in another case

// Factions the tool always leaves alone (add-on packs and special factions).
extern const char* const kBuiltinExclusions[8];

bool contains(std::string_view text, std::string_view fragment);

// Names starting with a full stop are never walked or collected.
bool is_hidden_name(std::string_view name);

// A file is collected when its name contains ".faction" and neither a built-in
// fragment nor a ban list fragment (an empty one bans nothing).
bool is_faction_name(std::string_view name);
bool is_collected_file(std::string_view name, const std::vector<std::string>& ban_list);

// Why a faction file is left alone: the first fragment its name holds, of the
// built-in list (tested first) or of the ban list. Empty when it is edited.
struct LeftAlone {
  std::string_view fragment;
  bool builtin = false;
  bool any() const { return !fragment.empty(); }
};
LeftAlone left_alone_by(std::string_view name, const std::vector<std::string>& ban_list);

// A folder named exactly "factions" below a "world" path outside the graphics
// tree is reported as a faction folder.
bool is_faction_folder(std::string_view parent_path, std::string_view name);
