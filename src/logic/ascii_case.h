// ASCII letter case, folded and compared the same way everywhere: A-Z only,
// whatever the locale (std::tolower folds "I" to a dotless i under a Turkish
// one, and bytes above 0x7F under single-byte ones). Every comparison of
// names without case goes through here: ASCII alone, or (NameCase) every
// letter as the system's file names compare them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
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

// How the system compares file names: byte for byte, without ASCII letter
// case, or as Windows does, each UTF-16 unit through the system's upper-case
// table (an ordinal comparison: no locale, no letter turned into two). The
// table comes from the platform layer; here it is only data.
class NameCase {
 public:
  // Names exactly, or (true) without ASCII letter case.
  NameCase(bool ignore_ascii_case = false) : ignore_(ignore_ascii_case) {}
  // `upcase`: the upper case of every UTF-16 unit, 0x10000 of them.
  explicit NameCase(std::shared_ptr<const std::u16string> upcase)
      : ignore_(true), upcase_(std::move(upcase)) {}

  bool ignores_case() const { return ignore_; }
  // The key of an ASCII character, where names ignore case.
  char ascii_key(unsigned char c) const {
    const char16_t u = upcase_ ? (*upcase_)[c] : c;
    return ascii_lower(static_cast<char>(u < 0x80 ? u : c));
  }
  // The name as a key that two names the system takes for one share. ASCII
  // letters are in lower case, as name_key gives them.
  std::string key(std::string_view name) const;
  // The key into `*key`, whose room is kept for the next one.
  void key_into(std::string_view name, std::string* key) const;
  bool same(std::string_view a, std::string_view b) const;
  // How many bytes at the start of `name` stand for `start`; npos when it
  // does not start so.
  std::size_t start_length(std::string_view name, std::string_view start) const;
  bool starts_with(std::string_view name, std::string_view start) const {
    return start_length(name, start) != std::string_view::npos;
  }
  // By keys. No character outside ASCII folds to ".png"'s, so a name that
  // ends with it ends with its four bytes.
  bool ends_with(std::string_view name, std::string_view end) const {
    if (!ignore_) return name.size() >= end.size() && name.substr(name.size() - end.size()) == end;
    if (name.size() >= end.size() && same(name.substr(name.size() - end.size()), end)) return true;
    const std::string n = key(name), e = key(end);
    return n.size() >= e.size() && n.compare(n.size() - e.size(), e.size(), e) == 0;
  }

 private:
  // Appends the key of the character at name[*at] and moves past it.
  void append_key(std::string_view name, std::size_t* at, std::string* key) const;

  bool ignore_;
  std::shared_ptr<const std::u16string> upcase_;
};

inline void NameCase::append_key(std::string_view name, std::size_t* at, std::string* key) const {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(name[i]); };
  const unsigned char lead = byte(*at);
  if (lead < 0x80 || !upcase_) {
    key->push_back(lead < 0x80 ? ascii_key(lead) : name[*at]);
    ++*at;
    return;
  }
  // One UTF-8 character of two or three bytes: the BMP, where the table
  // holds it. Anything else (four bytes, not UTF-8) stays as it is.
  const std::size_t size = lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3 : 0;
  bool valid = size != 0 && *at + size <= name.size();
  char32_t c = size == 2 ? lead & 0x1F : lead & 0x0F;
  for (std::size_t i = 1; valid && i < size; ++i) {
    valid = (byte(*at + i) & 0xC0) == 0x80;
    c = (c << 6) | (byte(*at + i) & 0x3F);
  }
  if (!valid || c < 0x80 || (size == 3 && (c < 0x800 || (c >= 0xD800 && c < 0xE000)))) {
    key->push_back(name[(*at)++]);
    return;
  }
  const char32_t u = (*upcase_)[c];
  if (u < 0x80) {
    key->push_back(ascii_lower(static_cast<char>(u)));
  } else if (u < 0x800) {
    key->push_back(static_cast<char>(0xC0 | (u >> 6)));
    key->push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    key->push_back(static_cast<char>(0xE0 | (u >> 12)));
    key->push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    key->push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
  *at += size;
}

inline void NameCase::key_into(std::string_view name, std::string* key) const {
  key->clear();
  if (!ignore_) return key->append(name), void();
  for (std::size_t at = 0; at < name.size();) append_key(name, &at, key);
}

inline std::string NameCase::key(std::string_view name) const {
  std::string k;
  k.reserve(name.size());
  key_into(name, &k);
  return k;
}

inline bool NameCase::same(std::string_view a, std::string_view b) const {
  if (a == b) return true;
  if (!ignore_) return false;
  // ASCII as far as it goes, without a key made.
  std::size_t i = 0;
  for (; i < a.size() && i < b.size(); ++i) {
    const auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x >= 0x80 || y >= 0x80) break;
    if (x != y && ascii_key(x) != ascii_key(y)) return false;
  }
  if (i == a.size() || i == b.size()) return a.size() == b.size();
  return key(a.substr(i)) == key(b.substr(i));
}

inline std::size_t NameCase::start_length(std::string_view name, std::string_view start) const {
  if (!ignore_) return name.substr(0, start.size()) == start ? start.size() : std::string_view::npos;
  const std::string want = key(start);
  std::string k;
  std::size_t at = 0;
  while (k.size() < want.size() && at < name.size()) append_key(name, &at, &k);
  return k == want ? at : std::string_view::npos;
}
