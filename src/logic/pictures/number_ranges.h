// Picture numbers as their names write them, and the ranges a list shows
// them in: "01-10", "0-57, 60".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// `width`: how many digits the name writes, leading zeros included (the sign
// of a negative number apart).
struct WrittenNumber {
  std::int64_t value = 0;
  int width = 1;
  // By number, then by width: "1" before "01".
  bool operator<(const WrittenNumber& o) const {
    return value != o.value ? value < o.value : width < o.width;
  }
  bool operator==(const WrittenNumber& o) const { return value == o.value && width == o.width; }
};

// How many digits the number needs, without its sign.
int digit_count(std::int64_t value);

// The number with leading zeros up to `width` digits: (7, 3) -> "007",
// (-7, 3) -> "-007", (100, 2) -> "100".
std::string written_number(std::int64_t value, int width);

// The same number as `value` padded to `width` ("7" padded to 3 is "007").
WrittenNumber padded(std::int64_t value, int width);

struct NumberRange {
  WrittenNumber first;
  WrittenNumber last;  // the same as first for a number alone
};

// Runs of consecutive numbers written alike: each run pads every number to
// the width its first one is written in, as a "STEM FIRST LAST" answer does.
// In any order, repeats dropped; the runs come by their first number.
std::vector<NumberRange> number_ranges(std::vector<WrittenNumber> numbers);

// "61-74, 76-79, 81-100"; empty for no numbers.
std::string format_ranges(const std::vector<NumberRange>& ranges);
std::string format_ranges(const std::vector<WrittenNumber>& numbers);
