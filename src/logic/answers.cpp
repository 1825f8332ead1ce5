#include "logic/answers.h"

#include "logic/series.h"

namespace {

const char kExample[] =
    "a file name stem and two whole numbers, such as: custom_portrait_ 0 100";

ParsedAnswers refuse(const std::string& why) {
  ParsedAnswers r;
  r.error = why + " Nothing was changed.";
  return r;
}

// Decimal with an optional sign, nothing else: "12abc" or "1e3" are not numbers.
bool parse_int32(const std::string& word, std::int32_t* out, bool* out_of_range) {
  *out_of_range = false;
  const char* begin = word.data();
  const char* end = word.data() + word.size();
  bool negative = false;
  if (begin != end && (*begin == '+' || *begin == '-')) {
    negative = *begin == '-';
    ++begin;
  }
  if (begin == end) return false;
  for (const char* p = begin; p != end; ++p)
    if (*p < '0' || *p > '9') return false;
  std::int64_t magnitude = 0;
  for (const char* p = begin; p != end; ++p) {
    magnitude = magnitude * 10 + (*p - '0');
    if (magnitude > 2147483648LL) {
      *out_of_range = true;
      return false;
    }
  }
  std::int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX || value < INT32_MIN) {
    *out_of_range = true;
    return false;
  }
  *out = static_cast<std::int32_t>(value);
  return true;
}

// The stem becomes part of a quoted path in every faction file and part of a
// picture's file name.
bool stem_char_allowed(unsigned char c) {
  if (c < 0x20 || c == 0x7f) return false;
  switch (c) {
    case '"': case '\\': case '<': case '>': case ':': case '|': case '?': case '*':
      return false;
    default:
      return true;
  }
}

// The bytes the series takes in one list, each line with a CRLF line end.
std::int64_t series_bytes(const Answers& a) {
  const auto without_number = static_cast<std::int64_t>(portrait_line(a.stem, 0).size()) - 1;
  std::int64_t total = 0;
  for (std::int64_t n = a.first; n <= a.last; ++n)
    total += without_number + static_cast<std::int64_t>(std::to_string(n).size()) + 2;
  return total;
}

// Each of these says what is wrong, or nothing.

std::string stem_problem(const std::string& stem) {
  for (unsigned char c : stem)
    if (!stem_char_allowed(c))
      return "The file name stem must not contain a double quote, a backslash (use / to name a "
             "subfolder), a control character, or any of < > : | ? *; expected " +
             std::string(kExample) + ".";
  if (stem.size() > kMaxStemBytes)
    return "The file name stem is " + std::to_string(stem.size()) + " bytes long; at most " +
           std::to_string(kMaxStemBytes) +
           " are allowed, so that every portrait path stays short enough for any system.";
  return "";
}

std::string numbers_problem(const std::vector<std::string>& words, Answers* a) {
  const char* names[2] = {"first", "last"};
  std::int32_t* targets[2] = {&a->first, &a->last};
  for (int i = 0; i < 2; ++i) {
    bool out_of_range = false;
    if (parse_int32(words[1 + i], targets[i], &out_of_range)) continue;
    if (out_of_range)
      return std::string("The ") + names[i] + " number \"" + words[1 + i] +
             "\" is outside the range -2147483648 to 2147483647.";
    return std::string("The ") + names[i] + " number \"" + words[1 + i] +
           "\" is not a whole number; expected " + kExample + ".";
  }
  if (a->first > a->last)
    return "The first number (" + words[1] + ") is greater than the last (" + words[2] +
           "); expected " + kExample + ".";
  return "";
}

std::string size_problem(const Answers& a) {
  const std::int64_t count = static_cast<std::int64_t>(a.last) - a.first + 1;
  if (count > kMaxSeriesLength)
    return "The range holds " + std::to_string(count) + " numbers; at most " +
           std::to_string(kMaxSeriesLength) + " are allowed.";
  const std::int64_t bytes = series_bytes(a);
  if (bytes > kMaxSeriesBytes)
    return "The series would take " + std::to_string(bytes) +
           " bytes in every portrait list; at most " + std::to_string(kMaxSeriesBytes) +
           " are allowed: choose fewer numbers or a shorter stem.";
  return "";
}

}  // namespace

ParsedAnswers parse_answers(const std::vector<std::string>& words) {
  if (words.size() < 3)
    return refuse(std::string("Expected ") + kExample + ", but the input ended early.");

  ParsedAnswers r;
  r.answers.stem = words[0];
  std::string why = stem_problem(r.answers.stem);
  if (why.empty()) why = numbers_problem(words, &r.answers);
  if (why.empty()) why = size_problem(r.answers);
  if (!why.empty()) return refuse(why);
  r.ok = true;
  return r;
}
