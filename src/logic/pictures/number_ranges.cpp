/*
 * Sorts picture numbers, drops repeats and joins neighbours into runs in a single pass, then
 * writes the runs as text. Width travels with value throughout, so 1 and 01 stay two different
 * numbers.
 */
#include "logic/pictures/number_ranges.h"

#include <algorithm>

int digit_count(std::int64_t value) {
  // Counted on the magnitude as unsigned, so the lowest value has one too.
  std::uint64_t m = value < 0 ? 0 - static_cast<std::uint64_t>(value) : value;
  // Starts at one because zero still writes a digit; 100 divides twice and gives 3.
  int digits = 1;
  for (; m >= 10; m /= 10) ++digits;
  return digits;
}

std::string written_number(std::int64_t value, int width) {
  std::uint64_t m = value < 0 ? 0 - static_cast<std::uint64_t>(value) : value;
  std::string digits = std::to_string(m);
  // Compared as int, so a width below the digit count adds nothing instead of wrapping around.
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

WrittenNumber padded(std::int64_t value, int width) {
  return {value, std::max(width, digit_count(value))};
}

std::vector<NumberRange> number_ranges(std::vector<WrittenNumber> numbers) {
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  std::vector<NumberRange> runs;
  // Only runs ending just below the number at hand can go on: a few at most
  // ("1-9" and "01-09" both waiting for "10").
  std::vector<std::size_t> open;
  for (const WrittenNumber& n : numbers) {
    // A run ending on this same value stays open: after 1 comes 01, and 2 may still follow 1.
    open.erase(std::remove_if(open.begin(), open.end(),
                              [&](std::size_t r) { return runs[r].last.value + 1 < n.value; }),
               open.end());
    auto goes_on = [&](std::size_t r) {
      // After 9, a run begun as 1 takes 10 but not 010.
      return runs[r].last.value + 1 == n.value && padded(n.value, runs[r].first.width) == n;
    };
    // The run opened first wins: 1-9 and 01-09 followed by 10 give 1-10, 01-09.
    auto run = std::find_if(open.begin(), open.end(), goes_on);
    if (run != open.end()) {
      runs[*run].last = n;
    } else {
      open.push_back(runs.size());
      runs.push_back({n, n});
    }
  }
  return runs;
}

std::string format_ranges(const std::vector<NumberRange>& ranges) {
  std::string text;
  for (const NumberRange& r : ranges) {
    if (!text.empty()) text += ", ";
    text += written_number(r.first.value, r.first.width);
    if (!(r.last == r.first)) text += "-" + written_number(r.last.value, r.last.width);
  }
  return text;
}

std::string format_ranges(const std::vector<WrittenNumber>& numbers) {
  return format_ranges(number_ranges(numbers));
}
