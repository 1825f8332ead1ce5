/*
 * Makes text printable on one line: invisible characters get their labels first, then each control
 * byte left becomes \xNN, so a tab shows as \x09.
 */
#include "console/shown_name.h"

#include "logic/text_encoding.h"

std::string shown_name(std::string_view text) {
  std::string out;
  for (unsigned char c : with_invisible_shown(text)) {
    if (c >= 0x20 && c != 0x7F) {
      out += static_cast<char>(c);
      continue;
    }
    static const char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

std::string shown_name(const Path& path) { return shown_name(platform::utf8(path)); }
