// Picture names compared as the system compares them, matched against a
// pattern the player typed, and put in the order a person reads them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "logic/ascii_case.h"  // NameCase, same_name, starts_with_name, ends_with_name

// The pattern a value stands for: a folder alone ("mine/") is every picture
// in it ("mine/*").
std::string whole_pattern(std::string_view pattern);

// Whether `path` ("mine/p_01.png", "/" between names) matches `pattern`,
// where "*" stands for any part of a name but never for "/". A pattern that
// does not end in ".png" may leave it out: "Male(*)" takes "Male(1).png".
// Letters compare as `names` compares them.
bool matches_pattern(std::string_view pattern, std::string_view path, const NameCase& names);
// The same, the pattern folded once for many paths.
class NamePattern {
 public:
  NamePattern(std::string_view pattern, const NameCase& names);
  bool matches(std::string_view path) const;

 private:
  const NameCase& names_;
  std::string key_;
  mutable std::string path_key_;
};

// Natural order: digits by their number ("g_2" before "g_10"), then fewer
// leading zeros first; letters as `names` compares them, then byte by byte.
bool natural_less(std::string_view a, std::string_view b, const NameCase& names);
// The paths in natural order, each folded once.
void sort_naturally(std::vector<std::string>* paths, const NameCase& names);

// Why no answer may name a picture: the stem's rules (it goes into a quoted
// path in every faction file). `path` is below graphics/portraits.
enum class NameProblem { none, not_utf8, quote, backslash, control, reserved, invisible, too_long };
NameProblem picture_name_problem(std::string_view path);
