// ASCII letter case, folded and compared the same way everywhere: A-Z only,
// whatever the locale (std::tolower folds "I" to a dotless i under a Turkish
// one, and bytes above 0x7F under single-byte ones). Every comparison of
// names without case goes through here, so that a wider folding, as the
// system compares names, has one place to go.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

constexpr bool is_ascii_upper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool is_ascii_letter(char c) { return is_ascii_upper(c) || (c >= 'a' && c <= 'z'); }

constexpr char ascii_lower(char c) {
  return is_ascii_upper(c) ? static_cast<char>(c + ('a' - 'A')) : c;
}

inline std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = ascii_lower(c);
  return out;
}

inline bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

inline bool starts_with_ignoring_ascii_case(std::string_view s, std::string_view start) {
  return s.size() >= start.size() && equal_ignoring_ascii_case(s.substr(0, start.size()), start);
}

inline bool ends_with_ignoring_ascii_case(std::string_view s, std::string_view end) {
  return s.size() >= end.size() &&
         equal_ignoring_ascii_case(s.substr(s.size() - end.size()), end);
}

// Whether `fragment` stands anywhere in `text`, ASCII letters without case.
inline bool contains_ignoring_case(std::string_view text, std::string_view fragment) {
  auto same = [](char a, char b) { return ascii_lower(a) == ascii_lower(b); };
  return std::search(text.begin(), text.end(), fragment.begin(), fragment.end(), same) !=
         text.end();
}

// Names as the system compares them: `ignore_case` where it ignores ASCII
// letter case (Windows, and the usual file systems of macOS).
inline bool same_name(std::string_view a, std::string_view b, bool ignore_case) {
  return ignore_case ? equal_ignoring_ascii_case(a, b) : a == b;
}

inline bool starts_with_name(std::string_view name, std::string_view start, bool ignore_case) {
  return name.size() >= start.size() && same_name(name.substr(0, start.size()), start, ignore_case);
}

inline bool ends_with_name(std::string_view name, std::string_view end, bool ignore_case) {
  return name.size() >= end.size() &&
         same_name(name.substr(name.size() - end.size()), end, ignore_case);
}

// The name as a key that two names the system takes for one share.
inline std::string name_key(std::string_view name, bool ignore_case) {
  return ignore_case ? ascii_lower(name) : std::string(name);
}
