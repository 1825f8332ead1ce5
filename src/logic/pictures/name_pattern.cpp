#include "logic/pictures/name_pattern.h"

#include <algorithm>
#include <utility>

#include "logic/pictures/series_bounds.h"
#include "logic/text_encoding.h"

namespace {

bool natural_less_keys(std::string_view a, std::string_view b, std::string_view name_a,
                       std::string_view name_b, bool ascii_case = false);

bool digit(char c) { return c >= '0' && c <= '9'; }

// One name of a path against one part of the pattern, neither holding "/",
// the pattern as its key; the name too, or (`ascii`) ASCII folded here.
bool matches_part(std::string_view pattern, std::string_view name, const NameCase* ascii) {
  std::size_t p = 0, n = 0;
  std::size_t star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() &&
               pattern[p] == (ascii ? ascii->ascii_key(static_cast<unsigned char>(name[n])) : name[n])) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      // The last star takes one more character and the rest is tried again.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

bool matches_path(std::string_view pattern, std::string_view path, const NameCase* ascii) {
  while (true) {
    const std::size_t ps = pattern.find('/'), ns = path.find('/');
    if ((ps == std::string_view::npos) != (ns == std::string_view::npos)) return false;
    if (!matches_part(pattern.substr(0, ps), path.substr(0, ns), ascii)) return false;
    if (ps == std::string_view::npos) return true;
    pattern.remove_prefix(ps + 1);
    path.remove_prefix(ns + 1);
  }
}

// Compares the runs of digits at a[*i] and b[*j] by number and moves past
// them; `*zeros` takes the first difference in leading zeros, which decides
// only between names otherwise alike.
int compare_numbers(std::string_view a, std::size_t* i, std::string_view b, std::size_t* j,
                    int* zeros) {
  std::size_t ai = *i, bj = *j;
  while (*i < a.size() && digit(a[*i])) ++*i;
  while (*j < b.size() && digit(b[*j])) ++*j;
  std::string_view x = a.substr(ai, *i - ai), y = b.substr(bj, *j - bj);
  const std::size_t xl = x.size(), yl = y.size();
  while (x.size() > 1 && x[0] == '0') x.remove_prefix(1);
  while (y.size() > 1 && y[0] == '0') y.remove_prefix(1);
  if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
  if (int c = x.compare(y)) return c;
  if (*zeros == 0 && xl != yl) *zeros = xl < yl ? -1 : 1;
  return 0;
}

}  // namespace

std::string whole_pattern(std::string_view pattern) {
  std::string whole(pattern);
  if (!whole.empty() && whole.back() == '/') whole += '*';
  return whole;
}

NamePattern::NamePattern(std::string_view pattern, const NameCase& names)
    : names_(names), key_(names.key(pattern)) {}

// '*' and '/' are their own keys.
bool NamePattern::matches(std::string_view path) const {
  std::string_view k = path;
  const NameCase* ascii = nullptr;
  if (names_.ignores_case()) {
    // An ASCII path is folded as it is matched, without its key made.
    if (std::all_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      ascii = &names_;
    } else {
      names_.key_into(path, &path_key_);
      k = path_key_;
    }
  }
  if (matches_path(key_, k, ascii)) return true;
  return names_.ends_with(path, ".png") && matches_path(key_, k.substr(0, k.size() - 4), ascii);
}

bool matches_pattern(std::string_view pattern, std::string_view path, const NameCase& names) {
  return NamePattern(pattern, names).matches(path);
}

bool natural_less(std::string_view a, std::string_view b, const NameCase& names) {
  if (!names.ignores_case()) return natural_less_keys(a, b, a, b);
  return natural_less_keys(names.key(a), names.key(b), a, b);
}

void sort_naturally(std::vector<std::string>* paths, const NameCase& names) {
  auto ascii = [](const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  };
  // ASCII names fold as ASCII letters do, character by character.
  if (names.ignores_case() && std::all_of(paths->begin(), paths->end(), ascii)) {
    std::sort(paths->begin(), paths->end(), [](const std::string& a, const std::string& b) {
      return natural_less_keys(a, b, a, b, true);
    });
    return;
  }
  if (!names.ignores_case()) {
    std::sort(paths->begin(), paths->end(), [](const std::string& a, const std::string& b) {
      return natural_less_keys(a, b, a, b);
    });
    return;
  }
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(paths->size());
  for (std::string& p : *paths) keyed.push_back({names.key(p), std::move(p)});
  std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return natural_less_keys(a.first, b.first, a.second, b.second);
  });
  for (std::size_t i = 0; i < keyed.size(); ++i) (*paths)[i] = std::move(keyed[i].second);
}

namespace {

// The keys `a` and `b` of names `name_a` and `name_b`, which decide between
// names equal but for case; `ascii_case`: the keys are the names, their
// ASCII letters still to fold.
bool natural_less_keys(std::string_view a, std::string_view b, std::string_view name_a,
                       std::string_view name_b, bool ascii_case) {
  std::size_t i = 0, j = 0;
  int zeros = 0;
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      if (int c = compare_numbers(a, &i, b, &j, &zeros)) return c < 0;
      continue;
    }
    const char x = ascii_case ? ascii_lower(a[i]) : a[i], y = ascii_case ? ascii_lower(b[j]) : b[j];
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    ++i;
    ++j;
  }
  if (i < a.size() || j < b.size()) return j < b.size();
  if (zeros != 0) return zeros < 0;
  return name_a < name_b;  // names equal but for case: a fixed order still
}

}  // namespace

NameProblem picture_name_problem(std::string_view path) {
  if (!is_valid_utf8(path)) return NameProblem::not_utf8;
  for (unsigned char c : path) {
    if (c == '"') return NameProblem::quote;
    if (c == '\\') return NameProblem::backslash;
    if (c < 0x20 || c == 0x7f) return NameProblem::control;
    if (c == '<' || c == '>' || c == ':' || c == '|' || c == '?' || c == '*')
      return NameProblem::reserved;
  }
  if (find_invisible_character(path)) return NameProblem::invisible;
  if (picture_path_too_long(path.size())) return NameProblem::too_long;
  return NameProblem::none;
}
