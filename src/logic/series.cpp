/*
 * Builds portrait list lines by joining the stem and the plain number, without leading zeros.
 */
#include "logic/series.h"

std::string portrait_line(const std::string& stem, std::int32_t n) {
  return "\t\t\t\"graphics/portraits/" + stem + std::to_string(n) + ".png\",";
}

std::vector<std::string> portrait_lines(const std::string& stem, std::int32_t first,
                                        std::int32_t last) {
  std::vector<std::string> lines;
  // Counted in 64 bits so a series ending at INT32_MAX stops there.
  std::int64_t lo = first, hi = last;
  // For a reversed range the count can be negative, and the cast would turn it into a huge size.
  if (lo <= hi) lines.reserve(static_cast<std::size_t>(hi - lo + 1));
  for (std::int64_t n = lo; n <= hi; ++n)
    lines.push_back(portrait_line(stem, static_cast<std::int32_t>(n)));
  return lines;
}
