// The mark Notepad writes at the start of a UTF-8 file: no part of its text.
#pragma once

#include <string_view>

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

inline std::string_view without_byte_order_mark(std::string_view text) {
  return text.substr(0, 3) == kUtf8ByteOrderMark ? text.substr(3) : text;
}
