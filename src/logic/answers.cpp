#include "logic/answers.h"

#include <optional>

#include "logic/text_encoding.h"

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

// Why the stem cannot be used, or nothing.
std::string fault_in_stem(const std::string& stem) {
  for (unsigned char c : stem)
    if (!stem_char_allowed(c))
      return "The file name stem must not contain a double quote, a backslash (use / to name a "
             "subfolder), a control character, or any of < > : | ? *; expected " +
             std::string(kExample) + ".";
  // A byte order mark piped in front of the stem, or a zero-width space, does
  // not show on the console but would end up in every path.
  if (std::optional<char32_t> hidden = find_format_character(stem))
    return "The file name stem holds an invisible character (" + code_point_label(*hidden) +
           ") that would be written into every faction file; expected " + kExample + ".";
  return "";
}

}  // namespace

ParsedAnswers parse_answers(const std::vector<std::string>& words) {
  if (words.size() < 3)
    return refuse(std::string("Expected ") + kExample + ", but the input ended early.");

  ParsedAnswers r;
  r.answers.stem = words[0];
  std::string stem_fault = fault_in_stem(r.answers.stem);
  if (!stem_fault.empty()) return refuse(stem_fault);

  const char* names[2] = {"first", "last"};
  std::int32_t* targets[2] = {&r.answers.first, &r.answers.last};
  for (int i = 0; i < 2; ++i) {
    bool out_of_range = false;
    if (!parse_int32(words[1 + i], targets[i], &out_of_range)) {
      if (out_of_range)
        return refuse(std::string("The ") + names[i] + " number \"" + words[1 + i] +
                      "\" is outside the range -2147483648 to 2147483647.");
      return refuse(std::string("The ") + names[i] + " number \"" + words[1 + i] +
                    "\" is not a whole number; expected " + kExample + ".");
    }
  }
  if (r.answers.first > r.answers.last)
    return refuse("The first number (" + words[1] + ") is greater than the last (" + words[2] +
                  "); expected " + kExample + ".");
  std::int64_t count =
      static_cast<std::int64_t>(r.answers.last) - static_cast<std::int64_t>(r.answers.first) + 1;
  if (count > kMaxSeriesLength)
    return refuse("The range holds " + std::to_string(count) + " numbers; at most " +
                  std::to_string(kMaxSeriesLength) + " are allowed.");
  r.ok = true;
  return r;
}
