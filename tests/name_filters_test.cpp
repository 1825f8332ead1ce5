/*
 * Pins down which file and folder names the filters let through, using literal names and nothing
 * on disk. A file is collected when its name contains ".faction", is not hidden, and holds neither
 * a built-in fragment nor one from the caller's ban list. left_alone_by gives the reason for a
 * refusal by fragment, and its cases fix which list wins when both match. The folder test looks at
 * the parent path as well as the name. The tests share no state.
 */
#include "logic/name_filters.h"

#include "platform/platform.h"

#include <gtest/gtest.h>

namespace {

// The ban list is empty here, so each refusal comes from the built-in rules. ".faction" may stand
// anywhere, which is why my.factions.txt passes.
TEST(NameFilters, CollectedFiles) {
  const std::vector<std::string> none;
  struct Case {
    const char* name;
    bool collected;
  } cases[] = {
      {"hegemony.faction", true},
      {"hegemony.faction.bak", true},
      {"my.factions.txt", true},
      {"hegemony.FACTION", false},
      {"hegemony.json", false},
      {".hidden.faction", false},
      {"remnants.faction", false},
      {"derelict.faction", false},
      {"omega.faction", false},
      {"pirates_omega_ext.faction", false},
      {"blade_breakers.faction", false},
      {"sotf_dustkeepers.faction", false},
      {"tahlan_cieveFaction.faction", false},
      {"tahlan_allmother.faction", false},
      {"magellan_independentmkt.faction", false},
      {"tahlan_cievefaction.faction", true},  // case-sensitive, like every test
      {"Remnant.faction", true},
  };
  for (const auto& c : cases) EXPECT_EQ(is_collected_file(c.name, none), c.collected) << c.name;
}

TEST(NameFilters, BanListFragmentsMatchAnywhereInTheName) {
  // "indep" is there to show that a fragment need not be a whole word: it stops
  // independent.faction.
  const std::vector<std::string> avoid = {"pirates", "indep"};
  EXPECT_FALSE(is_collected_file("pirates.faction", avoid));
  EXPECT_FALSE(is_collected_file("luddic_pirates.faction", avoid));
  EXPECT_FALSE(is_collected_file("independent.faction", avoid));
  EXPECT_TRUE(is_collected_file("hegemony.faction", avoid));
  EXPECT_TRUE(is_collected_file("Pirates.faction", avoid));
}

// A plain substring search finds an empty fragment in every name, so without special handling one
// would ban all files.
TEST(NameFilters, EmptyFragmentBansNothing) {
  EXPECT_TRUE(is_collected_file("hegemony.faction", {"x", ""}));
}

TEST(NameFilters, WhatLeftAFileAlone) {
  const std::vector<std::string> ban_list = {"", "pirates", "omega_x"};
  struct Case {
    const char* name;
    const char* fragment;
    bool builtin;
  } cases[] = {
      {"hegemony.faction", "", false},
      {"luddic_pirates.faction", "pirates", false},
      {"remnant_pirates.faction", "remnant", true},  // the built-in list is asked first
      {"omega_x.faction", "omega", true},
      {"tahlan_allmother.faction", "tahlan_allmother", true},
  };
  for (const Case& c : cases) {
    // For omega_x.faction both lists match, the ban list with the longer "omega_x"; the answer is
    // still the built-in "omega".
    LeftAlone why = left_alone_by(c.name, ban_list);
    EXPECT_EQ(why.fragment, c.fragment) << c.name;
    EXPECT_EQ(why.builtin, c.builtin) << c.name;
    EXPECT_EQ(why.any(), *c.fragment != 0) << c.name;
  }
}

// The last row passes with a parent ending in config: "data" and "world" may stand in either order
// and need not come last. "graphics" higher up in the path is enough to refuse a folder that would
// otherwise pass.
TEST(NameFilters, FactionFolder) {
  struct Case {
    const char* parent;
    const char* name;
    bool reported;
  } cases[] = {
      {"/games/sector/data/world", "factions", true},
      {"/games/sector/mods/a/data/world", "factions", true},
      {"/games/sector/data/world", "Factions", false},
      {"/games/sector/data/world", "factions_old", false},
      {"/games/sector/data", "factions", false},
      {"/games/sector/graphics/world", "factions", false},
      {"/games/graphics/sector/data/world", "factions", false},
      {"/world/sector/data/config", "factions", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(is_faction_folder(c.parent, c.name), c.reported) << c.parent << " " << c.name;
}

TEST(NameFilters, HiddenNames) {
  EXPECT_TRUE(is_hidden_name(".git"));
  EXPECT_TRUE(is_hidden_name("."));
  EXPECT_FALSE(is_hidden_name("a.b"));
  // An empty name has no first character to look at and counts as not hidden.
  EXPECT_FALSE(is_hidden_name(""));
}

}  // namespace

namespace {

// The two accented letters differ only in their second byte, 0x89 against 0xA9. That gap of 0x20
// is the same as between ASCII cases, so folding by that bit without checking for a letter would
// wrongly match them.
TEST(NameFilters, ContainsIgnoringCaseOnlyFoldsAsciiLetters) {
  struct Case {
    const char* text;
    const char* fragment;
    bool holds;
  } cases[] = {
      {"pirates.faction", "Pirates", true},
      {"PIRATES.FACTION", "pirates", true},
      {"pirates.faction", "pirate_", false},
      {"\xC3\x89tat.faction", "\xC3\xA9tat", false},  // É and é: not ASCII, not folded
      {"a.faction", "", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(contains_ignoring_case(c.text, c.fragment), c.holds) << c.text << " " << c.fragment;
}

}  // namespace
