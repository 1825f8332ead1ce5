// The player's three answers: a portrait name stem and the first and last number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "logic/verdicts.h"

// One constant bounds the series, so a typo such as 0 1000000000 cannot write
// gigabytes into every faction file.
constexpr std::int64_t kMaxSeriesLength = 100000;

// The stem is part of every portrait's path; with "graphics/portraits/", a
// number and ".png" it stays short enough for any system to hold.
constexpr std::size_t kMaxStemBytes = 200;

// The series is written into every portrait list of every file, each line with
// at most a CRLF line end: a long stem over many numbers cannot grow them to
// gigabytes.
constexpr std::int64_t kMaxSeriesBytes = 8 * 1024 * 1024;

struct Answers {
  std::string stem;
  std::int32_t first = 0;
  std::int32_t last = 0;
};

struct ParsedAnswers {
  bool ok = false;
  Answers answers;
  Reason error;  // when !ok: one line in each language, without a line break
};

// Checks the words the player typed (at most three are looked at; fewer means
// the input ended early).
ParsedAnswers parse_answers(const std::vector<std::string>& words);

// The values on one line of answers: white space and the full-width space
// (U+3000) of a Chinese input method separate them.
std::vector<std::string> answer_words(std::string_view line);
