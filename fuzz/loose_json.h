// A reader of the game's loose JSON for the fuzz checks: "#" and "//"
// comments to the line end, trailing commas, keys quoted or bare, values
// quoted or bare. It keeps every token as written, and where each list
// stands, so that a check can compare two texts value by value.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct LooseValue {
  enum class Kind { object, list, scalar };
  Kind kind = Kind::scalar;
  std::string scalar;  // as written: a quoted string with its quotes, or a bare word
  std::vector<std::pair<std::string, LooseValue>> members;  // keys as written
  std::vector<LooseValue> items;
  std::size_t open = 0, close = 0;  // a list's "[" and "]" in the text
};

// False when `text` is not one value of loose JSON (an UTF-8 byte order mark
// may come first), or nests deeper than a faction file ever does.
bool parse_loose_json(std::string_view text, LooseValue* root);
