#include "logic/ban_list.h"

#include "logic/byte_order_mark.h"

std::vector<std::string> parse_ban_list(std::string_view text) {
  std::vector<std::string> fragments;
  // Text not passed through decode_ban_text may still start with the mark.
  text = without_byte_order_mark(text);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    // A line ends at LF, CRLF or a CR alone (old Mac editors).
    std::size_t next = end + 1;
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++next;
    if (end > start) fragments.emplace_back(text.substr(start, end - start));
    start = next;
  }
  return fragments;
}
