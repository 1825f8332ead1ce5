/*
 * Sorts names for the walk by plain substring tests that need no disk. is_collected_file takes its
 * verdict from left_alone_by, so a file passed over for a fragment is one for which that fragment
 * can be shown.
 */
#include "logic/name_filters.h"

const char* const kBuiltinExclusions[8] = {
    "remnant", "derelict",           "omega",           "blade_breakers",
    "sotf",    "tahlan_cieveFaction", "tahlan_allmother", "magellan_independentmkt",
};

bool contains(std::string_view text, std::string_view fragment) {
  return text.find(fragment) != std::string_view::npos;
}

bool is_hidden_name(std::string_view name) { return !name.empty() && name[0] == '.'; }

bool is_faction_name(std::string_view name) { return contains(name, ".faction"); }

LeftAlone left_alone_by(std::string_view name, const std::vector<std::string>& ban_list) {
  LeftAlone why;
  for (const char* fragment : kBuiltinExclusions)
    if (contains(name, fragment)) {
      why.fragment = fragment;
      why.builtin = true;
      return why;
    }
  // An empty fragment is found in every name and would ban them all.
  for (const std::string& fragment : ban_list)
    if (!fragment.empty() && contains(name, fragment)) {
      // A view into `ban_list`, which must outlive the result.
      why.fragment = fragment;
      return why;
    }
  return why;
}

bool is_collected_file(std::string_view name, const std::vector<std::string>& ban_list) {
  return !is_hidden_name(name) && is_faction_name(name) && !left_alone_by(name, ban_list).any();
}

bool is_faction_folder(std::string_view parent_path, std::string_view name) {
  return name == "factions" && !contains(parent_path, "graphics") &&
         contains(parent_path, "world");
}
