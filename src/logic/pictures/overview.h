// What the player is shown of the pictures before the question: the
// numbered series and the pictures that form none.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "logic/pictures/number_ranges.h"
#include "logic/pictures/catalog.h"

// A line of the list shown before the question: a numbered series ("rpp_",
// its ranges) or pictures that share the start of their names ("ab_*").
struct PictureGroup {
  bool numbered = false;
  std::string answer;  // what the player types to take them: "mine/rpp_", "ab_*"
  std::vector<NumberRange> ranges;  // a series' numbers
  std::size_t count = 0;
  std::vector<std::string> places;  // "" for the game itself, "mods/<name>"
};

struct CatalogOverview {
  std::vector<PictureGroup> lines;  // the largest first; empty when there is no picture
  std::size_t more_lines = 0;       // groups left off
  std::size_t pictures = 0;
  std::size_t refused = 0;  // names no answer may take (a quote, an invisible character, ...)
};

// A series needs two pictures at least; one numbered picture alone is
// counted with those that share the start of their names, up to the first
// "_", "-", "(", "[", "." or space (none: "*", the whole folder).
CatalogOverview catalog_overview(const PictureCatalog& catalog, std::size_t max_lines = 10);
