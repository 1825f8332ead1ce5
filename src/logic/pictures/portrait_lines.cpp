#include "logic/pictures/portrait_lines.h"

#include <algorithm>

#include "logic/ascii_case.h"
#include "logic/pictures/number_ranges.h"

namespace {

constexpr std::string_view kOpen = "\t\t\t\"", kClose = "\",";
constexpr std::string_view kPicture = ".png";
constexpr std::int64_t kLineEnd = 2;  // CRLF, the longest

std::string line_of(std::string_view path_below_folder) {
  std::string line;
  line.reserve(kOpen.size() + kPortraitFolder.size() + 1 + path_below_folder.size() + kClose.size());
  line.append(kOpen).append(kPortraitFolder).append("/").append(path_below_folder).append(kClose);
  return line;
}

// The bytes of a line without its picture's name.
constexpr std::int64_t kLineWithoutName =
    static_cast<std::int64_t>(kOpen.size() + kPortraitFolder.size() + 1 + kClose.size()) + kLineEnd;

// How many of first..last lie in lo..hi.
std::int64_t overlap(std::int64_t first, std::int64_t last, std::int64_t lo, std::int64_t hi) {
  return std::max<std::int64_t>(0, std::min(last, hi) - std::max(first, lo) + 1);
}

}  // namespace

std::string portrait_line(const std::string& stem, std::int32_t n, int width) {
  return line_of(stem + written_number(n, width) + std::string(kPicture));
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
  for (const std::string& p : pictures) lines.push_back(std::string(kOpen) + p + std::string(kClose));
  return lines;
}

std::vector<std::string> selection_lines(const std::vector<std::string>& paths) {
  std::vector<std::string> lines;
  lines.reserve(paths.size());
  for (const std::string& path : paths) lines.push_back(line_of(path));
  return lines;
}

// By the count of digits: 1..9 digits' numbers take max(digits, width)
// characters, a sign one more; nothing is counted line by line, so a typo of
// billions of numbers is measured at once.
std::int64_t portrait_lines_bytes(std::string_view stem, std::int32_t first, std::int32_t last,
                                  int width) {
  if (first > last) return 0;
  const std::int64_t per_line =
      kLineWithoutName + static_cast<std::int64_t>(stem.size() + kPicture.size());
  std::int64_t total = (std::int64_t(last) - first + 1) * per_line;
  for (std::int64_t digits = 1, low = 0, high = 9; digits <= 10; ++digits) {
    const std::int64_t shown = std::max<std::int64_t>(digits, width);
    total += shown * overlap(first, last, low, high);
    total += (shown + 1) * overlap(first, last, -high, -std::max<std::int64_t>(low, 1));
    low = high + 1;
    high = high * 10 + 9;
  }
  return total;
}

std::string_view below_portrait_folder(std::string_view path, bool* folder_only) {
  const std::size_t n = kPortraitFolder.size();
  // The last folder of that name: what lies below it is what a line names.
  for (std::size_t i = path.size(); i-- > 0;) {
    const std::string_view rest = path.substr(i);
    if ((i == 0 || path[i - 1] == '/') && rest.size() > n && rest[n] == '/' &&
        starts_with_ignoring_ascii_case(rest, kPortraitFolder)) {
      path.remove_prefix(i + n + 1);
      break;
    }
  }
  *folder_only = ends_with_ignoring_ascii_case(path, kPortraitFolder) &&
                 (path.size() == n || path[path.size() - n - 1] == '/');
  return path;
}

std::int64_t selection_lines_bytes(const std::vector<std::string>& paths) {
  std::int64_t total = 0;
  for (const std::string& path : paths) total += kLineWithoutName + static_cast<std::int64_t>(path.size());
  return total;
}
