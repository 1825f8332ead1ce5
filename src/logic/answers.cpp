#include "logic/answers.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "logic/series.h"
#include "logic/text_encoding.h"

namespace {

const char kExample[] =
    "a file name stem and two whole numbers, such as: custom_portrait_ 0 100";
const char kExampleZh[] = "例如：custom_portrait_ 0 100";

ParsedAnswers refuse(const Reason& why) {
  ParsedAnswers r;
  r.error = {why.en + " Nothing was changed.", why.zh + "未做任何改动。"};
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

// How many characters n takes in decimal, its sign included.
std::int64_t decimal_size(std::int64_t n) {
  std::int64_t size = n < 0 ? 2 : 1;
  for (std::int64_t m = n < 0 ? -n : n; m >= 10; m /= 10) ++size;
  return size;
}

// The bytes the series takes in one list, each line with a CRLF line end.
std::int64_t series_bytes(const Answers& a) {
  const auto without_number = static_cast<std::int64_t>(portrait_line(a.stem, 0).size()) - 1;
  std::int64_t total = 0;
  for (std::int64_t n = a.first; n <= a.last; ++n) total += without_number + decimal_size(n) + 2;
  return total;
}

// Each of these says what is wrong, or nothing.

Reason stem_problem(const std::string& stem) {
  for (unsigned char c : stem)
    if (!stem_char_allowed(c))
      return {"The file name stem must not contain a double quote, a backslash (use / to name a "
              "subfolder), a control character, or any of < > : | ? *; expected " +
                  std::string(kExample) + ".",
              std::string("文件名不变部分不能包含双引号、反斜杠（子文件夹请用 /）、控制字符或"
                          " < > : | ? * 中的任何字符；") +
                  kExampleZh + "。"};
  // A byte order mark piped in front of the stem, or a zero-width space, does
  // not show on the console but would end up in every path.
  if (std::optional<char32_t> hidden = find_invisible_character(stem)) {
    const std::string label = code_point_label(*hidden);
    return {"The file name stem holds an invisible character (" + label +
                ") that would be written into every faction file; expected " + kExample + ".",
            "文件名不变部分含有看不见的字符（" + label + "），它会被写进每个势力文件；" +
                kExampleZh + "。"};
  }
  if (stem.size() > kMaxStemBytes) {
    const std::string size = std::to_string(stem.size()), most = std::to_string(kMaxStemBytes);
    return {"The file name stem is " + size + " bytes long; at most " + most +
                " are allowed, so that every portrait path stays short enough for any system.",
            "文件名不变部分长 " + size + " 字节，最多允许 " + most +
                " 字节，以免头像路径超出系统的长度限制。"};
  }
  return {};
}

// A value as a refusal repeats it: a very long one cut short.
std::string shown(const std::string& word) {
  if (word.size() <= 40) return word;
  std::size_t cut = 40;
  while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
  return word.substr(0, cut) + "... (" + std::to_string(word.size()) + " characters)";
}

Reason numbers_problem(const std::vector<std::string>& words, Answers* a) {
  const char* names[2] = {"first", "last"};
  const char* names_zh[2] = {"起始编号", "结束编号"};
  std::int32_t* targets[2] = {&a->first, &a->last};
  for (int i = 0; i < 2; ++i) {
    const std::string word = shown(words[1 + i]);
    bool out_of_range = false;
    if (parse_int32(word, targets[i], &out_of_range)) continue;
    if (out_of_range)
      return {std::string("The ") + names[i] + " number \"" + word +
                  "\" is outside the range -2147483648 to 2147483647.",
              std::string(names_zh[i]) + "“" + word + "”超出了 -2147483648 到 2147483647 的范围。"};
    return {std::string("The ") + names[i] + " number \"" + word +
                "\" is not a whole number; expected " + kExample + ".",
            std::string(names_zh[i]) + "“" + word + "”不是整数；" + kExampleZh + "。"};
  }
  if (a->first > a->last)
    return {"The first number (" + words[1] + ") is greater than the last (" + words[2] +
                "); expected " + kExample + ".",
            "起始编号（" + words[1] + "）大于结束编号（" + words[2] + "）；" + kExampleZh + "。"};
  return {};
}

Reason size_problem(const Answers& a) {
  const std::int64_t count = static_cast<std::int64_t>(a.last) - a.first + 1;
  if (count > kMaxSeriesLength)
    return {"The range holds " + std::to_string(count) + " numbers; at most " +
                std::to_string(kMaxSeriesLength) + " are allowed.",
            "这个范围包含 " + std::to_string(count) + " 个编号，最多允许 " +
                std::to_string(kMaxSeriesLength) + " 个。"};
  const std::int64_t bytes = series_bytes(a);
  if (bytes > kMaxSeriesBytes)
    return {"The series would take " + std::to_string(bytes) +
                " bytes in every portrait list; at most " + std::to_string(kMaxSeriesBytes) +
                " are allowed: choose fewer numbers or a shorter stem.",
            "这组头像在每个头像列表中要占 " + std::to_string(bytes) + " 字节，最多允许 " +
                std::to_string(kMaxSeriesBytes) + " 字节：请减少编号或缩短文件名不变部分。"};
  return {};
}

}  // namespace

ParsedAnswers parse_answers(const std::vector<std::string>& words) {
  if (words.size() > 3)
    return refuse({"Expected " + std::string(kExample) + ", but there are " +
                       std::to_string(words.size()) + " values.",
                   "需要三个值（" + std::string(kExampleZh) + "），但输入了 " +
                       std::to_string(words.size()) + " 个。"});
  if (words.size() < 3)
    return refuse({std::string("Expected ") + kExample + ", but the input ended early.",
                   std::string("需要输入文件名不变部分和两个整数（") + kExampleZh +
                       "），但输入提前结束了。"});

  ParsedAnswers r;
  r.answers.stem = words[0];
  Reason why = stem_problem(r.answers.stem);
  if (why.en.empty()) why = numbers_problem(words, &r.answers);
  if (why.en.empty()) why = size_problem(r.answers);
  if (!why.en.empty()) return refuse(why);
  r.ok = true;
  return r;
}

std::vector<std::string> answer_words(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  auto end_word = [&] {
    if (!word.empty()) words.push_back(std::move(word));
    word.clear();
  };
  for (std::size_t i = 0; i < line.size();) {
    std::size_t next = i;
    char32_t c = 0;
    if (std::isspace(static_cast<unsigned char>(line[i])) ||
        (next_code_point(line, &next, &c) && is_wide_space(c))) {
      end_word();
      i = std::max(next, i + 1);
      continue;
    }
    word += line[i++];
  }
  end_word();
  return words;
}
