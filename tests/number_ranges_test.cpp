/*
 * Checks how numbers that carry a value and a digit width are printed and grouped into runs such
 * as 01-10. The inputs are built from literal texts or by padding a span of integers. Fixed cases
 * pin the runs as text and as data, and a seeded random test expands the runs again and compares
 * them with the input.
 */
#include "logic/pictures/number_ranges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>

namespace {

// Numbers as the names write them: "01" is 1 in two digits.
std::vector<WrittenNumber> written(std::initializer_list<const char*> texts) {
  std::vector<WrittenNumber> numbers;
  for (const char* t : texts) {
    std::string s(t);
    // The width counts digits without the sign, so "-07" becomes value -7 in width 2.
    numbers.push_back({std::stoll(s), static_cast<int>(s.size() - (s[0] == '-'))});
  }
  return numbers;
}

std::vector<WrittenNumber> from_to(int first, int last, int width) {
  std::vector<WrittenNumber> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(padded(n, width));
  return numbers;
}

TEST(NumberRanges, WrittenAsTheNamesWriteThem) {
  EXPECT_EQ(written_number(7, 3), "007");
  EXPECT_EQ(written_number(-7, 3), "-007");
  EXPECT_EQ(written_number(100, 2), "100");
  EXPECT_EQ(written_number(0, 1), "0");
  EXPECT_EQ(written_number(0, 0), "0");
  // The magnitude of INT64_MIN does not fit in int64_t, so plain negation would overflow here.
  EXPECT_EQ(written_number(INT64_MIN, 1), "-9223372036854775808");
  EXPECT_EQ(digit_count(INT64_MIN), 19);
  EXPECT_EQ(digit_count(0), 1);
  EXPECT_EQ(padded(10, 2), (WrittenNumber{10, 2}));
  EXPECT_EQ(padded(1, 3), (WrittenNumber{1, 3}));
}

TEST(NumberRanges, RunsInTheWidthTheyAreWritten) {
  auto join = [](std::vector<WrittenNumber> a, const std::vector<WrittenNumber>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // A run keeps the width of its first number: 8, 9, 10 join, but 9 and 010 do not, since 10 after
  // a one-digit 9 is written "10". Order and duplicates in the input do not matter.
  struct Case {
    std::vector<WrittenNumber> numbers;
    const char* ranges;
  } cases[] = {
      {{}, ""},
      {written({"5"}), "5"},
      {written({"5", "6"}), "5-6"},
      {join(join(from_to(61, 74, 1), from_to(76, 79, 1)), from_to(81, 100, 1)),
       "61-74, 76-79, 81-100"},
      {join(from_to(0, 57, 1), written({"60"})), "0-57, 60"},
      {from_to(1, 10, 2), "01-10"},
      {written({"001", "002", "003"}), "001-003"},
      {written({"8", "9", "10"}), "8-10"},
      {written({"08", "09", "10", "11"}), "08-11"},
      // rpp_1.png beside rpp_01.png ... rpp_10.png: two runs.
      {join(written({"1"}), from_to(1, 10, 2)), "1, 01-10"},
      {written({"9", "010"}), "9, 010"},
      {written({"5", "3", "4", "3", "5"}), "3-5"},
      {join(from_to(1, 9, 1), from_to(1, 9, 2)), "1-9, 01-09"},
  };
  for (const Case& c : cases) EXPECT_EQ(format_ranges(c.numbers), c.ranges);
}

TEST(NumberRanges, RangesAsData) {
  const std::vector<NumberRange> r = number_ranges(written({"02", "03", "07"}));
  // Stops the test here on a wrong count, since r[1] is read below.
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0].first, (WrittenNumber{2, 2}));
  EXPECT_EQ(r[0].last, (WrittenNumber{3, 2}));
  EXPECT_EQ(r[1].first, r[1].last);
  EXPECT_EQ(format_ranges(r), "02-03, 07");
}

TEST(NumberRanges, ManyGapsStayFast) {
  std::vector<WrittenNumber> every_other;
  // No two values are neighbours, so each of the 100000 is a run of its own.
  for (int n = 0; n < 200000; n += 2) every_other.push_back(padded(n, 1));
  EXPECT_EQ(number_ranges(every_other).size(), 100000u);
}

// Each run read back as a series answer would write it gives every number
// once, whatever mix of widths the names use.
TEST(NumberRanges, TheRunsGiveBackEveryNumber) {
  // The fixed seed repeats the same rounds each time, so a failing round can be reproduced.
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::vector<WrittenNumber> numbers;
    for (int k = 0; k < 40; ++k) {
      // Values 0 to 119 in widths 1 to 3 cross 9 to 10 and 99 to 100.
      const std::int64_t value = static_cast<std::int64_t>(random() % 120);
      numbers.push_back(padded(value, 1 + static_cast<int>(random() % 3)));
    }
    std::vector<WrittenNumber> back;
    for (const NumberRange& r : number_ranges(numbers)) {
      for (std::int64_t v = r.first.value; v <= r.last.value; ++v)
        back.push_back(padded(v, r.first.width));
      EXPECT_EQ(back.back(), r.last);
    }
    std::sort(numbers.begin(), numbers.end());
    // Only the input is freed of duplicates; a number covered by two runs would stay twice in back
    // and fail the comparison.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::sort(back.begin(), back.end());
    EXPECT_EQ(back, numbers) << "round " << round;
  }
}

}  // namespace
