/*
 * Checks how words typed by a user become a request for one or two numbered series of portrait
 * pictures, and how bad words are refused. A typed line goes through answer_words, which splits
 * it, then parse_request, which returns a status with either a request or an error. Program
 * arguments go through read_command_line, which reads the same forms plus options. A request is
 * checked by writing it back with request_text, an error by its kind or by the English and Chinese
 * text that ask_words::refusal makes of it. Most tests are tables of cases run by one loop, so a
 * new rule usually means a new row.
 */
#include "logic/answers.h"

#include <gtest/gtest.h>

#include "console/words/answers.h"
#include "logic/command_line.h"
#include "logic/pictures/portrait_lines.h"
#include "said.h"

namespace {

// The words taken as they stand, as at the end of the input: one series.
struct Parsed {
  bool ok = false;
  // Holds the male series of the request, which is where a single series is put; a female series
  // is not seen through this type.
  SeriesAnswer answers;
  // Filled only when the words are refused.
  Said error;
};

// Runs parse_request and then settles the waiting status, which means that more words could still
// complete the answers. No more words come here, so waiting becomes a refusal of kind ended_early.
// For example {"p_", "0"} leaves parse_request as waiting and leaves this function as refused.
Parsed parse_answers(const std::vector<std::string>& words) {
  ParsedRequest r = parse_request(words);
  Parsed p;
  if (r.status == ParsedRequest::waiting) {
    r.status = ParsedRequest::refused;
    r.error.kind = AnswerError::ended_early;
  }
  // A stem or pattern alone counts as ok too, since only refused fails. Tests that need numbers
  // must therefore check answers.kind as well.
  p.ok = r.status != ParsedRequest::refused;
  p.answers = r.request.male;
  if (!p.ok) p.error = said_of(ask_words::refusal(r.error));
  return p;
}

// One row of good words and the series they must give.
struct Accepted {
  std::vector<std::string> words;
  const char* stem;
  std::int32_t first, last;
  // Digits to which each number is padded with zeros, or 0 for no padding. It comes from the first
  // number: "007" gives 3, "00" gives 2, and "0" gives 0 because a single zero is not a leading
  // one. A plus sign is not counted, so "+01" gives 2, and a negative "-01" gives 0.
  int width;
};

TEST(ParseAnswers, AcceptsGoodAnswers) {
  // The two rows at the ends of the 32-bit range hold exactly the most numbers allowed: 2147483647
  // - 2147383648 + 1 = 100000. They pass only if neither the reading of the numbers nor the count
  // overflows. The row with "1" and "010" shows that zeros on the last number set no width.
  const Accepted cases[] = {
      {{"custom_portrait_", "0", "100"}, "custom_portrait_", 0, 100, 0},
      {{"p_", "-1", "1"}, "p_", -1, 1, 0},
      {{"p_", "+3", "3"}, "p_", 3, 3, 0},
      {{"sub/folder/p_", "007", "9"}, "sub/folder/p_", 7, 9, 3},
      {{"p_", "2147383648", "2147483647"}, "p_", 2147383648, 2147483647, 0},
      {{"p_", "-2147483648", "-2147383649"}, "p_", INT32_MIN, -2147383649, 0},
      {{"\xE5\xA4\xB4\xE5\x83\x8F_", "1", "2"}, "\xE5\xA4\xB4\xE5\x83\x8F_", 1, 2, 0},
      {{"custom_portrait_", "0", "99999"}, "custom_portrait_", 0, 99999, 0},
      // Leading zeros on the first number set the width of every number.
      {{"rpp_", "01", "10"}, "rpp_", 1, 10, 2},
      {{"qk_f_", "001", "003"}, "qk_f_", 1, 3, 3},
      {{"p_", "0", "10"}, "p_", 0, 10, 0},
      {{"p_", "00", "10"}, "p_", 0, 10, 2},
      {{"p_", "1", "010"}, "p_", 1, 10, 0},
      {{"p_", "+01", "3"}, "p_", 1, 3, 2},
      {{"p_", "-01", "3"}, "p_", -1, 3, 0},
      // What a full-width input method types.
      {{"p_", u8"\uFF10", u8"\uFF11\uFF10\uFF10"}, "p_", 0, 100, 0},
      {{"p_", u8"\uFF0D\uFF15", u8"\uFF13"}, "p_", -5, 3, 0},
      {{"p_", u8"\uFF10\uFF11", "9"}, "p_", 1, 9, 2},
      {{"p_", "0000000001", "2"}, "p_", 1, 2, 10},
  };
  for (const Accepted& c : cases) {
    Parsed r = parse_answers(c.words);
    // ASSERT leaves the whole test at the first refused row, because the fields compared below
    // mean nothing without an accepted series.
    ASSERT_TRUE(r.ok) << c.words[0] << " " << c.words[1] << " " << c.words[2] << ": " << r.error.en;
    EXPECT_EQ(r.answers.stem, c.stem);
    EXPECT_EQ(r.answers.first, c.first);
    EXPECT_EQ(r.answers.last, c.last);
    EXPECT_EQ(r.answers.width, c.width) << c.words[0] << " " << c.words[1];
    EXPECT_EQ(r.answers.kind, SeriesAnswer::numbers);
  }
}

struct Refused {
  std::vector<std::string> words;
  const char* says;  // a piece of the one-line message
};

// Each row must fail for the reason named, so the order of the checks matters too. A stem of 10000
// bytes with 100000 numbers breaks both the stem bound and the bound on the bytes written, and the
// stem bound must be the one reported.
TEST(ParseAnswers, RefusesBadAnswersWithOneLine) {
  // The bounds on count and bytes are separate. From 0 to 100000 is 100001 numbers, one too many.
  // From -50000 to 49999 is exactly 100000 and passes the count, but with a stem of 100 bytes the
  // lines need over 10000000 bytes, more than the 8388608 allowed. The full 32-bit range must be
  // reported as 4294967296 numbers, a count that does not fit in 32 bits.
  const Refused cases[] = {
      {{}, "input ended early"},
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
      {{"a\\b", "0", "1"}, "use / for a subfolder"},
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
      {{"p_", "0", "1", "2", "3"}, "but there are 5 values"},
      {{"p_", "0", "1", "f_", "0", "1", "2"}, "but there are 7 values"},
      {{"p_", u8"\uFF0C", "1"}, "not a whole number"},
      {{"p_", "00000000001", "2"}, "\"00000000001\" is written with 11 digits; leading zeros may "
                                   "widen the numbers to at most 10 digits."},
      {{"p_", std::string(5000, '0') + "1", "2"}, "(5001 characters)\" is written with 5001 digits"},
      {{"graphics/portraits/custom_portrait_", "0", "100"}, "Type only the stem: custom_portrait_ 0 100."},
      {{"custom_portrait_.png", "0", "100"}, "Type only the stem: custom_portrait_ 0 100."},
      {{"custom_portrait_0.png", "0", "100"}, "Type only the stem: custom_portrait_ 0 100."},
      {{"custom_portrait_", "0", "100", "f_", "9", "1"}, "Female series: the first number (9)"},
      {{"m_*", "0", "100", "f_", "0", "1"}, "Male series: the stem must not contain"},
      {{"graphics/portraits/custom_portrait_"}, "\"graphics/portraits/custom_portrait_\" can name no picture"},
      {{"ab_*.png", "a\"b"}, "Female series: the stem must not contain a double quote"},
  };
  for (const Refused& c : cases) {
    Parsed r = parse_answers(c.words);
    EXPECT_FALSE(r.ok) << c.says;
    // Looks for a piece of the English text only; the Chinese text is checked here just for its
    // closing sentence and for being one line.
    EXPECT_NE(r.error.en.find(c.says), std::string::npos) << r.error.en;
    // A refusal stays on one line whatever was typed, even for a value of 5000 characters, which
    // is quoted shortened with its length.
    EXPECT_EQ(r.error.en.find('\n'), std::string::npos) << r.error.en;
    EXPECT_NE(r.error.en.find("Nothing was changed."), std::string::npos) << r.error.en;
    EXPECT_NE(r.error.zh.find("未做任何改动。"), std::string::npos) << r.error.zh;
    EXPECT_EQ(r.error.zh.find('\n'), std::string::npos) << r.error.zh;
  }
}

TEST(ParseAnswers, BoundIsExactlyTheConstant) {
  // From 1 to the constant is exactly that many numbers; starting at 0 adds one and must be
  // refused.
  EXPECT_TRUE(parse_answers({"p_", "1", std::to_string(kMaxSeriesLength)}).ok);
  EXPECT_FALSE(parse_answers({"p_", "0", std::to_string(kMaxSeriesLength)}).ok);
}

TEST(ParseAnswers, StemBoundIsExactlyTheConstant) {
  // Ten numbers keep the count and the total bytes far below their own bounds, so only the length
  // of the stem can decide the result.
  EXPECT_TRUE(parse_answers({std::string(kMaxStemBytes, 'a'), "0", "9"}).ok);
  EXPECT_FALSE(parse_answers({std::string(kMaxStemBytes + 1, 'a'), "0", "9"}).ok);
}

// Counted on the lines the series really writes, each with a CRLF line end.
TEST(ParseAnswers, SeriesBytesBoundIsExactlyTheConstant) {
  // The stem of 150 bytes makes lines long enough to reach the byte bound before the count bound.
  // The short stem in a subfolder may reach the count bound first, and is then skipped below.
  for (const std::string& stem : {std::string(150, 'x'), std::string("mine/p_")}) {
    std::int64_t bytes = 0;
    // Starts one below the first number, -999, because the loop looks at last + 1 before it moves
    // on. Beginning below zero brings in numbers with a minus sign and of different lengths, so a
    // bound computed from one fixed line length would not match.
    std::int32_t last = -1000;
    // Adds lines while the next one still fits, the 2 being its CRLF. It ends with last as the
    // greatest number whose series fits; a total equal to the bound still counts as fitting.
    while (bytes + static_cast<std::int64_t>(portrait_line(stem, last + 1).size()) + 2 <=
           kMaxSeriesBytes)
      bytes += static_cast<std::int64_t>(portrait_line(stem, ++last).size()) + 2;
    // The series from -999 to last holds last + 1000 numbers. When that is already
    // kMaxSeriesLength, one more number would be refused for the count, and the check for the byte
    // bound below would see the wrong message.
    if (last + 1000 >= kMaxSeriesLength) continue;  // the count bound comes first
    EXPECT_TRUE(parse_answers({stem, "-999", std::to_string(last)}).ok) << stem.size();
    Parsed over = parse_answers({stem, "-999", std::to_string(last + 1)});
    EXPECT_FALSE(over.ok) << stem.size();
    // The number in the message shows that the byte bound refused the series, not another rule.
    EXPECT_NE(over.error.en.find("8388608"), std::string::npos) << over.error.en;
  }
}

}  // namespace

TEST(AnswerWords, SpacesOfEveryWidthSeparateValues) {
  // Runs of separators make no empty words, and the ends of the line make none either. A dash
  // splits a word only when it stands between two plain numbers: "0-57" gives "0" and "57", while
  // "-5-3", "1-" and "my-pack/p_" stay whole. Zeros survive the split, so "01-10" still sets a
  // width later, and full-width digits in a range come out as ASCII.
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
      // Commas separate values as spaces do, ASCII or full-width.
      {"custom_portrait_,0,100", {"custom_portrait_", "0", "100"}},
      {u8"custom_portrait_\uFF0C0\uFF0C100", {"custom_portrait_", "0", "100"}},
      {"p_, 0 ,, 1", {"p_", "0", "1"}},
      // A range as the lists show it is two numbers.
      {"rpp_ 01-10", {"rpp_", "01", "10"}},
      {"cp_ 0-57", {"cp_", "0", "57"}},
      {u8"p_ \uFF10-\uFF15\uFF17", {"p_", "0", "57"}},
      {"p_ -5-3", {"p_", "-5-3"}},
      {"p_ 1- 3", {"p_", "1-", "3"}},
      {"my-pack/p_ 1 2", {"my-pack/p_", "1", "2"}},
  };
  for (const Case& c : cases) EXPECT_EQ(answer_words(c.line), c.words) << c.line;
}

// A quoted value, in ASCII or Chinese quotes, is one value, its spaces,
// commas and dashes its own.
TEST(AnswerWords, AQuotedValueIsOneValue) {
  // The quotes themselves are dropped, and an empty pair gives no word at all. The closing quote
  // must be of the same kind as the opening one: a Chinese opening quote closed by an ASCII one is
  // not a pair, so both marks stay in the word. The dash in a quoted "1-3" does not split it,
  // while the same text unquoted gives two numbers.
  struct Case {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"\"Male (*\"", {"Male (*"}},
      {u8"\u201CMale (*\u201D", {"Male (*"}},
      {"\"Male *\" \"Female *\"", {"Male *", "Female *"}},
      {"\"a, b_\" 1-3", {"a, b_", "1", "3"}},
      {"\"1-3\"", {"1-3"}},
      {"\"mods/Anime Pack\"", {"mods/Anime Pack"}},
      {"\"\" p_", {"p_"}},
      // Unclosed, or inside a value: the quote stays, and is refused as today.
      {"\"Male (*", {"\"Male", "(*"}},
      {"a\"b c\"", {"a\"b", "c\""}},
      {u8"\u201CMale\"", {u8"\u201CMale\""}},
  };
  for (const Case& c : cases) EXPECT_EQ(answer_words(c.line), c.words) << c.line;
}

// The forms the values make, as they stand after a line.
struct Form {
  const char* line;
  ParsedRequest::Status status;
  // Left empty for waiting and refused rows, where it is not compared.
  const char* male;  // request_text of what was read, for whole and alone
  // True when the lists have a series each, false when one series was given.
  bool apart;
};

TEST(ParseRequest, TheFormsOfTheAnswers) {
  using S = ParsedRequest;
  // The number of words and their kind choose the status. After a stem, a number means that one
  // more is awaited, as in "custom_portrait_ 0", while a second stem completes the request, as in
  // "pp_m_ pp_f_". One stem is alone, and three or six values are whole. Four or five values are
  // refused at once instead of waiting for the sixth.
  const Form cases[] = {
      {"", S::waiting, "", false},
      {"custom_portrait_ 0", S::waiting, "", false},
      {"custom_portrait_ 0 100", S::whole, "custom_portrait_ 0 100", false},
      {"rpp_ 01 10", S::whole, "rpp_ 01 10", false},
      {"rpp_ 01-10", S::whole, "rpp_ 01 10", false},
      {"qk_f_ 001-003", S::whole, "qk_f_ 001 003", false},
      {"m_ 0 50 f_ 0 40", S::whole, "m_ 0 50 f_ 0 40", true},
      {"m_ 0-50 f_ 00-40", S::whole, "m_ 0 50 f_ 00 40", true},
      {"rpp_", S::alone, "rpp_", false},
      {"pp_m_*", S::alone, "pp_m_*", false},
      {"Male(*", S::alone, "Male(*", false},
      {"ab_*.png", S::alone, "ab_*.png", false},
      {"characters/*", S::alone, "characters/*", false},
      {"mine/", S::alone, "mine/*", false},
      {"pp_m_ pp_f_", S::whole, "pp_m_ pp_f_", true},
      {"pp_m_* pp_f_*", S::whole, "pp_m_* pp_f_*", true},
      // Quoted, a space is the value's own, and so it is typed again.
      {"\"Male (*\"", S::alone, "\"Male (*\"", false},
      {u8"\u201CMale *\u201D \"Female *\"", S::whole, "\"Male *\" \"Female *\"", true},
      {"\"my pack/p_\" 1 3", S::whole, "\"my pack/p_\" 1 3", false},
      {"m_ 0 50 f_", S::refused, "", false},
      {"m_ 0 50 f_ 0", S::refused, "", false},
      {"custom_portrait_.png", S::refused, "", false},
      {"graphics/portraits/pp_*", S::refused, "", false},
  };
  for (const Form& c : cases) {
    // The same two steps a typed line takes, so a row also fails when the splitting goes wrong.
    const ParsedRequest r = parse_request(answer_words(c.line));
    EXPECT_EQ(r.status, c.status) << c.line;
    // The other two statuses carry no finished request to compare.
    if (c.status != S::whole && c.status != S::alone) continue;
    // The text written back must be fit to type again: the width returns as zeros, so "rpp_ 01-10"
    // gives "rpp_ 01 10", and "mine/" shows the star it was given. Quotes appear where a space
    // would split the value, so "Male(*" goes without them.
    EXPECT_EQ(request_text(r.request), c.male) << c.line;
    EXPECT_EQ(r.request.apart, c.apart) << c.line;
  }
}

TEST(ParseRequest, KindsOfLoneSeries) {
  // Without numbers a plain stem and a pattern are kept apart by the star. A trailing slash counts
  // as a pattern too, and the star is added to the stored stem.
  EXPECT_EQ(parse_request({"rpp_"}).request.male.kind, SeriesAnswer::stem_alone);
  EXPECT_EQ(parse_request({"pp_m_*"}).request.male.kind, SeriesAnswer::pattern);
  const ParsedRequest folder = parse_request({"mine/"});
  EXPECT_EQ(folder.request.male.kind, SeriesAnswer::pattern);
  EXPECT_EQ(folder.request.male.stem, "mine/*");
}

// A folder alone is a pattern ending in "*", and the bound holds for that.
TEST(ParseRequest, AFolderAloneIsBoundedAsTheStarItBecomes) {
  // With a bound of 200, 198 letters, the slash and the added star make exactly 200 bytes and
  // pass. With 199 letters the typed text is itself only 200 bytes, but the star makes it 201, so
  // it is refused.
  EXPECT_EQ(parse_request({std::string(kMaxStemBytes - 2, 'p') + "/"}).status, ParsedRequest::alone);
  const ParsedRequest over = parse_request({std::string(kMaxStemBytes - 1, 'p') + "/"});
  EXPECT_EQ(over.status, ParsedRequest::refused);
  EXPECT_EQ(over.error.kind, AnswerError::stem_too_long);
}

TEST(ParseRequest, SixValuesGiveEachListItsSeries) {
  // The width belongs to each series: "007" gives the female series a width of 3 and leaves the
  // male one at 0.
  const ParsedRequest r = parse_request({"m_", "0", "50", "f_", "007", "40"});
  ASSERT_EQ(r.status, ParsedRequest::whole);
  ASSERT_TRUE(r.request.apart);
  EXPECT_EQ(r.request.male.stem, "m_");
  EXPECT_EQ(r.request.male.last, 50);
  EXPECT_EQ(r.request.male.width, 0);
  EXPECT_EQ(r.request.female.stem, "f_");
  EXPECT_EQ(r.request.female.first, 7);
  EXPECT_EQ(r.request.female.last, 40);
  EXPECT_EQ(r.request.female.width, 3);
}

// The bounds hold for each series of two.
TEST(ParseRequest, EachOfTwoSeriesIsBounded) {
  const ParsedRequest r = parse_request({"m_", "0", "1", "f_", "0", "100000"});
  ASSERT_EQ(r.status, ParsedRequest::refused);
  EXPECT_EQ(r.error.kind, AnswerError::too_many_numbers);
  // The series index counts from 0, so 1 is the second, female series. The refusal uses it to say
  // which of the two is wrong.
  EXPECT_EQ(r.error.series, 1);
}

// A stem that by its form names no picture is refused with the stem meant.
struct Meant {
  const char* typed;
  const char* meant;
};

TEST(ParseRequest, AStemThatCanNameNoPictureSaysTheStemMeant) {
  // The suggestion is what remains after taking away what the tool adds itself: all up to and
  // including graphics/portraits, in upper or lower case, then the extension with the number
  // before it. So "graphics/portraits/mine/p_3.png" becomes "mine/p_". Empty and "." parts are
  // dropped on the way.
  const Meant cases[] = {
      {"graphics/portraits/custom_portrait_", "custom_portrait_"},
      {"Graphics/Portraits/custom_portrait_", "custom_portrait_"},
      {"custom_portrait_.png", "custom_portrait_"},
      {"custom_portrait_0.png", "custom_portrait_"},
      {"custom_portrait_17.PNG", "custom_portrait_"},
      {"graphics/portraits/mine/p_3.png", "mine/p_"},
      {"graphics/portraits/", ""},
      {"7.png", ""},
      // Empty and "." parts of the path.
      {"/custom_portrait_", "custom_portrait_"},
      {"./custom_portrait_", "custom_portrait_"},
      {"mine//p_", "mine/p_"},
      {"mine/./p_", "mine/p_"},
      {"graphics/portraits//p_", "p_"},
      // A mod's own path before the folder, the folder alone, other pictures' extensions,
      // and what follows an extension.
      {"data/graphics/portraits/cp_", "cp_"},
      {"mods/Pack/graphics/portraits/mine/cp_", "mine/cp_"},
      {"graphics/portraits", ""},
      {"cp_.jpg", "cp_"},
      {"cp_7.JPEG", "cp_"},
      {"cp_.png_", "cp_"},
  };
  for (const Meant& c : cases) {
    const bool folder = std::string(c.typed).back() == '/';
    // Each stem is tried with numbers and alone, since the two forms take different ways through
    // the parser and both must refuse it.
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{c.typed, "0", "100"}, std::vector<std::string>{c.typed}}) {
      // A folder typed alone is read as a pattern, so its suggestion ends in a star:
      // "graphics/portraits/" alone suggests "*", but with numbers it suggests nothing.
      const std::string meant = std::string(c.meant) + (folder && words.size() == 1 ? "*" : "");
      const ParsedRequest r = parse_request(words);
      ASSERT_EQ(r.status, ParsedRequest::refused) << c.typed;
      EXPECT_EQ(r.error.kind, AnswerError::stem_form) << c.typed;
      // The error keeps the stem just as typed, without the added star, so the message quotes what
      // the user wrote.
      EXPECT_EQ(r.error.value, c.typed);
      EXPECT_EQ(r.error.detail, meant) << c.typed;
    }
  }
  // A number before the ".png" is part of a stem that names pictures.
  EXPECT_EQ(parse_request({"p0_", "0", "1"}).status, ParsedRequest::whole);
  // Only both folder names together are taken for the tool's own path; "portraits" by itself is an
  // ordinary subfolder.
  EXPECT_EQ(parse_request({"portraits/p_", "0", "1"}).status, ParsedRequest::whole);
  // With numbers, a folder named like a picture names no picture either.
  const ParsedRequest folder_png = parse_request({"cp_.png/", "0", "2"});
  EXPECT_EQ(folder_png.error.kind, AnswerError::stem_form);
  EXPECT_EQ(folder_png.error.detail, "cp_");
  // Names that merely hold those letters are names.
  EXPECT_EQ(parse_request({"my.pngs/p_", "0", "1"}).status, ParsedRequest::whole);
  // The folder is matched by whole path parts, so a longer name that ends in the same letters does
  // not count.
  EXPECT_EQ(parse_request({"xgraphics/portraits/p_", "0", "1"}).status, ParsedRequest::whole);
  // A pattern holding the folder is refused with the pattern meant.
  const ParsedRequest pattern = parse_request({"graphics/portraits/pp_m_*"});
  EXPECT_EQ(pattern.error.detail, "pp_m_*");
  // The wording for a pattern differs from that for a stem: it asks for the pattern and shows no
  // sample numbers, because a pattern is typed without them.
  EXPECT_EQ(english(ask_words::refusal(pattern.error)),
            "The stem \"graphics/portraits/pp_m_*\" can name no picture: the tool writes "
            "graphics/portraits/ before it, the number and .png after it. Type the pattern "
            "without the folder: pp_m_*. Nothing was changed.");
  // A pattern may end in ".png".
  EXPECT_EQ(parse_request({"ab_*.png"}).status, ParsedRequest::alone);
}

// A portrait lies in graphics/portraits or below: ".." leaves it.
TEST(ParseRequest, AStemThatClimbsOutOfThePortraitsIsRefused) {
  // A ".." part is refused wherever it stands, without working out where the path ends. So
  // "mine/../x_" is refused although it would lead back into the portraits folder.
  for (const char* typed : {"../x_", "mine/../x_", "..", "a/../../b_"}) {
    const ParsedRequest r = parse_request({typed, "0", "1"});
    ASSERT_EQ(r.status, ParsedRequest::refused) << typed;
    EXPECT_EQ(r.error.kind, AnswerError::stem_climbs) << typed;
    EXPECT_NE(english(ask_words::refusal(r.error)).find("leaves graphics/portraits"), std::string::npos);
  }
  // Dots inside a name are names.
  EXPECT_EQ(parse_request({"..x_", "0", "1"}).status, ParsedRequest::whole);
  EXPECT_EQ(parse_request({"a.b/..c_", "0", "1"}).status, ParsedRequest::whole);
}

// Typed, a space of any width separates values; an argument that holds one
// would write it into every path.
TEST(ParseRequest, AStemHoldingAWideSpaceIsRefused) {
  // These words are handed straight to parse_request, as arguments are, so no splitting has
  // removed the space. An ordinary space is allowed in a stem, as in "my pack/p_"; only the wide
  // and no-break ones are refused.
  for (const char* typed : {u8"x\u3000_", u8"x\u00A0_", u8"my\u2002pack/p_"}) {
    const ParsedRequest r = parse_request({typed, "0", "1"});
    ASSERT_EQ(r.status, ParsedRequest::refused) << typed;
    EXPECT_EQ(r.error.kind, AnswerError::invisible_character) << typed;
  }
  EXPECT_EQ(parse_request({"x_", "0", "1"}).status, ParsedRequest::whole);
}

// The controls of the second set, which a terminal may obey (U+009B starts an
// escape), and the line and paragraph separators are no part of any name.
TEST(ParseRequest, AStemHoldingASecondSetControlOrASeparatorIsRefused) {
  // These are reported as invisible characters, by code point, whereas the ASCII controls, such as
  // a tab, are refused as control characters.
  for (const char* typed : {u8"\u009Bx_", u8"p_\u0081", u8"p\u0085_", u8"my\u2028p_", u8"p_\u2029"}) {
    const ParsedRequest r = parse_request({typed, "0", "1"});
    ASSERT_EQ(r.status, ParsedRequest::refused) << typed;
    EXPECT_EQ(r.error.kind, AnswerError::invisible_character) << typed;
  }
  // Their neighbours are letters and stay names.
  for (const char* typed : {u8"p\u00A1_", u8"p\u2027_", u8"p\u007E_"})
    EXPECT_EQ(parse_request({typed, "0", "1"}).status, ParsedRequest::whole) << typed;
}

TEST(AnswerRefusal, TheStemMeantInBothLanguages) {
  // The error is filled in by hand, so this test depends on the wording alone and not on the
  // parser. No numbers are given to it, so the "0 100" in the text is a fixed sample.
  AnswerError e;
  e.kind = AnswerError::stem_form;
  e.value = "custom_portrait_0.png";
  e.detail = "custom_portrait_";
  const Said said = said_of(ask_words::refusal(e));
  EXPECT_EQ(said.en,
            "The stem \"custom_portrait_0.png\" can name no picture: the tool writes "
            "graphics/portraits/ before it, the number and .png after it. Type only the stem: "
            "custom_portrait_ 0 100. Nothing was changed.");
  EXPECT_EQ(said.zh,
            u8"文件名前缀“custom_portrait_0.png”不能对应任何图片：本工具会自己在它前面加上 "
            u8"graphics/portraits/，在它后面加上编号和 .png。请只输入文件名前缀："
            u8"custom_portrait_ 0 100。未做任何改动。");
}

// The refusals, word for word: the reason alone, the question showed the example.
TEST(AnswerRefusal, TheEarlierRefusalsReadAsBefore) {
  // Whole messages are compared, so any change of wording must be made here as well. The count
  // shown is last - first + 1, which is why 0 to 100000 reads as 100001.
  struct Case {
    std::vector<std::string> words;
    const char* en;
    const char* zh;
  } cases[] = {
      {{"p_", "5", "3"},
       "The first number (5) is greater than the last (3). Nothing was changed.",
       u8"起始编号（5）大于结束编号（3）。未做任何改动。"},
      {{"p_", "0", "x"},
       "The last number \"x\" is not a whole number. Nothing was changed.",
       u8"结束编号“x”不是整数。未做任何改动。"},
      {{"p_", "0"},
       "Expected a stem and two whole numbers, but the input ended early. Nothing was changed.",
       u8"需要输入文件名前缀和两个整数，但输入提前结束了。未做任何改动。"},
      {{"p_", "0", "100000"},
       "The range holds 100001 numbers; at most 100000 are allowed. Nothing was changed.",
       u8"这个范围包含 100001 个编号，最多允许 100000 个。未做任何改动。"},
      {{std::string(201, 'a'), "0", "1"},
       "The stem is 201 bytes long; at most 200 are allowed, so that every portrait path stays "
       "short enough for any system. Nothing was changed.",
       u8"文件名前缀长 201 字节，最多允许 200 字节，以免头像路径超出系统的长度限制。"
       u8"未做任何改动。"},
  };
  for (const Case& c : cases) {
    const Parsed r = parse_answers(c.words);
    EXPECT_EQ(r.error.en, c.en);
    EXPECT_EQ(r.error.zh, c.zh);
  }
}

// The command line reads the same forms, and refuses what typed answers refuse.
TEST(CommandLine, ReadsTheFormsAsTypedAnswersAre) {
  struct Case {
    std::vector<std::string> args;
    CommandLine::Kind kind;
    // Is none in the rows that are accepted.
    AnswerError::Kind error;
    // What request_text must write for an edit; the other kinds leave it empty and it is not
    // compared.
    const char* request;
    // Defaults to false so that only the rows about adding need to name it.
    bool add = false;
  } cases[] = {
      {{}, CommandLine::ask, AnswerError::none, ""},
      // Adding instead of replacing: the option, or "+" before the answers.
      {{"--add", "rpp_", "01", "10"}, CommandLine::edit, AnswerError::none, "rpp_ 01 10", true},
      {{"+rpp_", "01-10"}, CommandLine::edit, AnswerError::none, "rpp_ 01 10", true},
      {{"+", "pp_m_", "pp_f_"}, CommandLine::edit, AnswerError::none, "pp_m_ pp_f_", true},
      {{"--add", "+rpp_"}, CommandLine::edit, AnswerError::none, "rpp_", true},
      {{"--add"}, CommandLine::ask, AnswerError::none, "", true},
      {{"--add", "undo"}, CommandLine::wrong, AnswerError::arguments, ""},
      {{"--add", "--frobnicate", "p_", "0", "1"}, CommandLine::wrong, AnswerError::unknown_option,
       ""},
      {{"+"}, CommandLine::wrong, AnswerError::arguments, ""},
      {{"undo"}, CommandLine::undo, AnswerError::none, ""},
      {{"--help"}, CommandLine::help, AnswerError::none, ""},
      {{"custom_portrait_", "0", "100"}, CommandLine::edit, AnswerError::none,
       "custom_portrait_ 0 100"},
      {{"rpp_", "01-10"}, CommandLine::edit, AnswerError::none, "rpp_ 01 10"},
      {{"m_", "0", "50", "f_", "0", "40"}, CommandLine::edit, AnswerError::none,
       "m_ 0 50 f_ 0 40"},
      {{"p_", "0"}, CommandLine::wrong, AnswerError::arguments, ""},
      {{"--frobnicate"}, CommandLine::wrong, AnswerError::unknown_option, ""},
      {{"-x"}, CommandLine::wrong, AnswerError::unknown_option, ""},
      {{"--frobnicate", "p_", "0", "1"}, CommandLine::wrong, AnswerError::unknown_option, ""},
      // Options come first, in any order; --lang alone asks, as a shortcut starts it.
      {{"--lang", "zh"}, CommandLine::ask, AnswerError::none, ""},
      {{"--lang", "en", "p_", "0", "1"}, CommandLine::edit, AnswerError::none, "p_ 0 1"},
      {{"--lang", "zh", "undo"}, CommandLine::undo, AnswerError::none, ""},
      {{"--lang", "zh", "--help"}, CommandLine::help, AnswerError::none, ""},
      {{"--help", "--lang", "zh"}, CommandLine::help, AnswerError::none, ""},
      {{"--lang", "fr"}, CommandLine::wrong, AnswerError::language_value, ""},
      {{"--lang"}, CommandLine::wrong, AnswerError::language_value, ""},
      {{"--help", "p_", "0", "1"}, CommandLine::wrong, AnswerError::arguments, ""},
      {{"p_", "0", "1", "--lang", "zh"}, CommandLine::wrong, AnswerError::value_count, ""},
      {{"p_", "0", "1", "2"}, CommandLine::wrong, AnswerError::value_count, ""},
      // A stem or pattern alone takes what the walk finds, looked for by the run.
      {{"rpp_"}, CommandLine::edit, AnswerError::none, "rpp_"},
      {{"pp_m_", "pp_f_"}, CommandLine::edit, AnswerError::none, "pp_m_ pp_f_"},
      // Written again, a stem that would join the number beside it is quoted.
      {{"33~", "33", "176"}, CommandLine::edit, AnswerError::none, "\"33~\" 33 176"},
      {{"m_", "1", "2", "~5", "1", "3"}, CommandLine::edit, AnswerError::none,
       "\"m_\" 1 2 \"~5\" 1 3"},
      {{"graphics/portraits/p_", "0", "1"}, CommandLine::wrong, AnswerError::stem_form, ""},
      // Bytes that are no UTF-8 are refused as they are when piped in.
      {{"p\xC3_", "0", "1"}, CommandLine::wrong, AnswerError::not_utf8, ""},
      {{"\xE5\xA4\xB4\xCF\xF1_", "0", "1"}, CommandLine::wrong, AnswerError::not_utf8, ""},
  };
  for (const Case& c : cases) {
    // The word that means undo is passed in by the caller, so the reader does not hold it itself.
    const CommandLine got = read_command_line(c.args, read_words().undo);
    // Joins the arguments only to name the failing row in the test output.
    std::string shown;
    for (const std::string& a : c.args) shown += a + " ";
    EXPECT_EQ(got.kind, c.kind) << shown;
    EXPECT_EQ(got.error.kind, c.error) << shown;
    // The request is filled for an edit only, and the choice to add travels inside it.
    if (c.kind == CommandLine::edit) {
      EXPECT_EQ(request_text(got.request), c.request);
      EXPECT_EQ(got.request.add, c.add) << shown;
    }
    // With nothing but options there is no request yet, so the choice to add is kept on the
    // command line result until the answers have been asked for.
    if (c.kind == CommandLine::ask) {
      EXPECT_EQ(got.add, c.add) << shown;
    }
  }
}

// The same fault can arrive as an argument or as piped input, through two different error types
// and two functions. Both texts must stay equal, so a change to one needs the same change to the
// other.
TEST(AnswerRefusal, InvalidUtf8ArgumentsReadAsPipedInput) {
  AnswerError e;
  e.kind = AnswerError::not_utf8;
  const Said said = said_of(ask_words::refusal(e));
  EncodingFault not_utf8;
  not_utf8.kind = EncodingFault::not_utf8;
  const Said piped = said_of(ask_words::unreadable(not_utf8));
  EXPECT_EQ(said.en, piped.en);
  EXPECT_EQ(said.zh, piped.zh);
  EXPECT_EQ(said.en, "The answers could not be read as text (it is not valid UTF-8). Nothing "
                     "was changed.");
}

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty says
// the language; Chinese where it names zh.
TEST(LanguageOfLocale, TheFirstSetVariableNamesIt) {
  // The three values in the order they are consulted; a null pointer stands for a variable that is
  // not set, as getenv returns it.
  struct Case {
    const char* all;
    const char* messages;
    const char* lang;
    Language language;
  };
  // The first value that is not empty decides alone, even when it is not Chinese: with "C" before
  // "zh_CN.UTF-8" the result is English. Letter case does not matter and neither does the encoding
  // after the dot, but "zu" shows that the first letter is not enough.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, Language::english},
      {nullptr, nullptr, "zh_CN.UTF-8", Language::chinese},
      {nullptr, nullptr, "zh_TW.Big5", Language::chinese},
      {nullptr, nullptr, "zh", Language::chinese},
      {nullptr, nullptr, "ZH_cn.gbk", Language::chinese},
      {nullptr, nullptr, "C.UTF-8", Language::english},
      {nullptr, nullptr, "en_US.UTF-8", Language::english},
      {nullptr, nullptr, "zu_ZA.UTF-8", Language::english},
      {nullptr, "zh_CN.UTF-8", "en_US.UTF-8", Language::chinese},
      {"en_US.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", Language::english},
      {"", "", "zh_CN.UTF-8", Language::chinese},  // set but empty: the next one
      {"zh_CN.GB18030", "", "C", Language::chinese},
      {"", "C", "zh_CN.UTF-8", Language::english},
  };
  // A null pointer must not be streamed as text, so an unset variable is shown as a dash.
  for (const Case& c : cases)
    EXPECT_EQ(language_of_locale(c.all, c.messages, c.lang), c.language)
        << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " "
        << (c.lang ? c.lang : "-");
}

TEST(CommandLine, LangChoosesTheLanguageOfAnyForm) {
  const std::string undo(read_words().undo);
  // An empty language means that the arguments named none, which is different from choosing
  // English.
  EXPECT_FALSE(read_command_line({}, undo).language.has_value());
  EXPECT_FALSE(read_command_line({"p_", "0", "1"}, undo).language.has_value());
  // An empty optional equals no language, so this comparison also proves that one was set.
  EXPECT_EQ(read_command_line({"--lang", "zh"}, undo).language, Language::chinese);
  EXPECT_EQ(read_command_line({"--lang", "en", "undo"}, undo).language, Language::english);
  EXPECT_EQ(read_command_line({"--help", "--lang", "zh"}, undo).language, Language::chinese);
  // The last --lang stands; a refusal after it is said in its language.
  EXPECT_EQ(read_command_line({"--lang", "en", "--lang", "zh", "p_"}, undo).language,
            Language::chinese);
  // The language is kept even when the rest is refused, so that the refusal itself can be said in
  // it.
  EXPECT_EQ(read_command_line({"--lang", "zh", "--bogus"}, undo).language, Language::chinese);
  EXPECT_EQ(read_command_line({"--lang", "zh", "p_", "0"}, undo).language, Language::chinese);
}
