#include "logic/pictures/portrait_lines.h"

std::string series_number(std::int32_t n, int width) {
  std::string digits = std::to_string(n);
  const std::size_t sign = n < 0 ? 1 : 0;
  if (digits.size() - sign < static_cast<std::size_t>(width))
    digits.insert(sign, static_cast<std::size_t>(width) - (digits.size() - sign), '0');
  return digits;
}

std::string portrait_line(const std::string& stem, std::int32_t n, int width) {
  return "\t\t\t\"graphics/portraits/" + stem + series_number(n, width) + ".png\",";
}

std::vector<std::string> portrait_lines(const std::string& stem, std::int32_t first,
                                        std::int32_t last, int width) {
  std::vector<std::string> lines;
  // Counted in 64 bits so a series ending at INT32_MAX stops there.
  std::int64_t lo = first, hi = last;
  if (lo <= hi) lines.reserve(static_cast<std::size_t>(hi - lo + 1));
  for (std::int64_t n = lo; n <= hi; ++n)
    lines.push_back(portrait_line(stem, static_cast<std::int32_t>(n), width));
  return lines;
}

std::vector<std::string> picture_lines(const std::vector<std::string>& pictures) {
  std::vector<std::string> lines;
  lines.reserve(pictures.size());
  for (const std::string& p : pictures) lines.push_back("\t\t\t\"" + p + "\",");
  return lines;
}
