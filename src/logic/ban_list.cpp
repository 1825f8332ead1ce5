#include "logic/ban_list.h"

#include "logic/byte_order_mark.h"

std::vector<std::string> parse_ban_list(std::string_view text) {
  std::vector<std::string> fragments;
  // Text not passed through decode_ban_text may still start with the mark.
  text = without_byte_order_mark(text);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) fragments.emplace_back(line);
    start = next;
  }
  return fragments;
}
