// What an edit is about to do, in the terms the player asks it in: which
// series, how many pictures, how many of them are missing, and how many
// faction files in how many mods it goes through.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logic/ascii_case.h"
#include "logic/pictures/series.h"

struct EditOutline {
  // What the answers name, as the player could type them again:
  // "custom_portrait_ 0 100", or a pack's folder "mods/Anime Pack".
  std::string named;
  bool add = false;            // added to the lists rather than replacing them
  std::int64_t pictures = 0;   // the pictures the lists get, each counted once
  bool apart = false;          // the male and the female lists get their own:
  std::int64_t male = 0;       //   the pictures of each
  std::int64_t female = 0;
  std::int64_t missing = 0;    // of the numbered ones, those no picture is found for
  std::size_t files = 0;       // the faction files the edit goes through
  std::size_t mods = 0;        // the mods' folders (mods/NAME) they lie in
  bool game_files = false;     // some lie outside any mod's folder
};

// `files`: the faction files the edit goes through, each below the game
// folder with "/" between names ("mods/X/data/world/factions/a.faction");
// `names`: how the system compares names, so that one mod is counted once.
EditOutline outline_edit(const std::vector<std::string>& files, const RequestPictures& pictures,
                         const NameCase& names);
