#include "logic/answers.h"

#include <gtest/gtest.h>

#include "logic/series.h"

namespace {

struct Accepted {
  std::vector<std::string> words;
  const char* stem;
  std::int32_t first, last;
};

TEST(ParseAnswers, AcceptsGoodAnswers) {
  const Accepted cases[] = {
      {{"custom_portrait_", "0", "100"}, "custom_portrait_", 0, 100},
      {{"p_", "-1", "1"}, "p_", -1, 1},
      {{"p_", "+3", "3"}, "p_", 3, 3},
      {{"sub/folder/p_", "007", "9"}, "sub/folder/p_", 7, 9},
      {{"p_", "2147383648", "2147483647"}, "p_", 2147383648, 2147483647},
      {{"p_", "-2147483648", "-2147383649"}, "p_", INT32_MIN, -2147383649},
      {{"\xE5\xA4\xB4\xE5\x83\x8F_", "1", "2"}, "\xE5\xA4\xB4\xE5\x83\x8F_", 1, 2},
      {{"custom_portrait_", "0", "99999"}, "custom_portrait_", 0, 99999},
  };
  for (const Accepted& c : cases) {
    ParsedAnswers r = parse_answers(c.words);
    ASSERT_TRUE(r.ok) << c.words[0] << " " << c.words[1] << " " << c.words[2] << ": " << r.error.en;
    EXPECT_EQ(r.answers.stem, c.stem);
    EXPECT_EQ(r.answers.first, c.first);
    EXPECT_EQ(r.answers.last, c.last);
  }
}

struct Refused {
  std::vector<std::string> words;
  const char* says;  // a piece of the one-line message
};

TEST(ParseAnswers, RefusesBadAnswersWithOneLine) {
  const Refused cases[] = {
      {{}, "input ended early"},
      {{"custom_portrait_"}, "input ended early"},
      {{"custom_portrait_", "0"}, "input ended early"},
      {{"p_", "zero", "100"}, "\"zero\" is not a whole number"},
      {{"p_", "0", "1.5"}, "\"1.5\" is not a whole number"},
      {{"p_", "0", "1e3"}, "not a whole number"},
      {{"p_", "-", "3"}, "not a whole number"},
      {{"p_", "0", "0x10"}, "not a whole number"},
      {{"p_", "0", "2147483648"}, "outside the range -2147483648 to 2147483647"},
      {{"p_", "-2147483649", "0"}, "outside the range"},
      {{"p_", "0", "99999999999999999999999"}, "outside the range"},
      {{"p_", "5", "3"}, "first number (5) is greater than the last (3)"},
      {{"p_", "0", "100000"}, "at most 100000"},
      {{"p_", "-2147483648", "2147483647"}, "4294967296 numbers"},
      {{"a\"b", "0", "1"}, "double quote"},
      {{"a\\b", "0", "1"}, "use / to name a subfolder"},
      {{"a\tb", "0", "1"}, "control character"},
      {{"a\x7f", "0", "1"}, "control character"},
      {{"a<", "0", "1"}, "< > : | ? *"},
      {{"a>", "0", "1"}, "< > : | ? *"},
      {{"c:p", "0", "1"}, "< > : | ? *"},
      {{"a|", "0", "1"}, "< > : | ? *"},
      {{"a?", "0", "1"}, "< > : | ? *"},
      {{"a*", "0", "1"}, "< > : | ? *"},
      {{u8"\uFEFFcustom_portrait_", "0", "100"}, "invisible character (U+FEFF)"},
      {{u8"p_\u200B", "0", "1"}, "invisible character (U+200B) that would be written into every"},
      {{u8"\u00ADp_", "0", "1"}, "(U+00AD)"},
      {{u8"\u5934\u202E\u50CF_", "0", "1"}, "(U+202E)"},
      {{u8"p_\U000E007F", "0", "1"}, "(U+E007F)"},
      {{std::string(201, 'a'), "0", "1"}, "201 bytes long; at most 200 are allowed"},
      {{u8"p\u3164_", "0", "1"}, "invisible character (U+3164)"},  // a Hangul filler
      {{"p_", "0", "1", "2"}, "but there are 4 values"},
      {{"p_", std::string(5000, '9'), "1"}, "\"9999999999999999999999999999999999999999... (5000 characters)\""},
      {{std::string(10000, 'a'), "0", "99999"}, "at most 200 are allowed"},
      {{std::string(200, 'a'), "0", "99999"}, "at most 8388608 are allowed"},
      {{"mine/" + std::string(95, 'p'), "-50000", "49999"}, "bytes in every portrait list"},
  };
  for (const Refused& c : cases) {
    ParsedAnswers r = parse_answers(c.words);
    EXPECT_FALSE(r.ok) << c.says;
    EXPECT_NE(r.error.en.find(c.says), std::string::npos) << r.error.en;
    EXPECT_EQ(r.error.en.find('\n'), std::string::npos) << r.error.en;
    EXPECT_NE(r.error.en.find("Nothing was changed."), std::string::npos) << r.error.en;
    EXPECT_NE(r.error.zh.find("未做任何改动。"), std::string::npos) << r.error.zh;
    EXPECT_EQ(r.error.zh.find('\n'), std::string::npos) << r.error.zh;
  }
}

TEST(ParseAnswers, BoundIsExactlyTheConstant) {
  EXPECT_TRUE(parse_answers({"p_", "1", std::to_string(kMaxSeriesLength)}).ok);
  EXPECT_FALSE(parse_answers({"p_", "0", std::to_string(kMaxSeriesLength)}).ok);
}

TEST(ParseAnswers, StemBoundIsExactlyTheConstant) {
  EXPECT_TRUE(parse_answers({std::string(kMaxStemBytes, 'a'), "0", "9"}).ok);
  EXPECT_FALSE(parse_answers({std::string(kMaxStemBytes + 1, 'a'), "0", "9"}).ok);
}

// Counted on the lines the series really writes, each with a CRLF line end.
TEST(ParseAnswers, SeriesBytesBoundIsExactlyTheConstant) {
  for (const std::string& stem : {std::string(150, 'x'), std::string("mine/p_")}) {
    std::int64_t bytes = 0;
    std::int32_t last = -1000;
    while (bytes + static_cast<std::int64_t>(portrait_line(stem, last + 1).size()) + 2 <=
           kMaxSeriesBytes)
      bytes += static_cast<std::int64_t>(portrait_line(stem, ++last).size()) + 2;
    if (last + 1000 >= kMaxSeriesLength) continue;  // the count bound comes first
    EXPECT_TRUE(parse_answers({stem, "-999", std::to_string(last)}).ok) << stem.size();
    ParsedAnswers over = parse_answers({stem, "-999", std::to_string(last + 1)});
    EXPECT_FALSE(over.ok) << stem.size();
    EXPECT_NE(over.error.en.find("8388608"), std::string::npos) << over.error.en;
  }
}

}  // namespace

TEST(AnswerWords, SpacesOfEveryWidthSeparateValues) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"custom_portrait_ 0 100", {"custom_portrait_", "0", "100"}},
      {"  p_\t1\r", {"p_", "1"}},
      {u8"p_\u30001\u30002", {"p_", "1", "2"}},         // a Chinese input method's space
      {u8"p_\u00A01\u2003 2\u202F", {"p_", "1", "2"}},  // no-break, em and narrow spaces
      {u8"\u5934\u50CF_ 0 1", {u8"\u5934\u50CF_", "0", "1"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(answer_words(c.line), c.words) << c.line;
}
