#include "logic/portrait_edit.h"
#include "logic/pictures/portrait_lines.h"

#include <gtest/gtest.h>

#include "layout_cases.h"
#include "line_ends.h"

#include <chrono>
#include <string>
#include <vector>

namespace {


void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }


class LayoutTest : public testing::TestWithParam<Layout> {};

TEST_P(LayoutTest, LfTextIsEditedAsExpected) {
  const Layout& c = GetParam();
  EditResult r = edit_portraits(c.input, kSeries, "\n");
  EXPECT_EQ(r.text, c.expected);
  EXPECT_EQ(r.found, c.found);
}

TEST_P(LayoutTest, CrlfTextIsEditedAsExpectedAndStaysCrlf) {
  const Layout& c = GetParam();
  EditResult r = edit_portraits(crlf(c.input), kSeries, "\n");
  EXPECT_EQ(r.text, crlf(c.expected));
  EXPECT_EQ(r.found, c.found);
}

// Comments and lines end at a lone CR as they do at LF, and the file keeps
// its CR line ends.
TEST_P(LayoutTest, CrTextIsEditedAsExpectedAndStaysCr) {
  const Layout& c = GetParam();
  if (std::string(c.input).find('\n') == std::string::npos) GTEST_SKIP() << "no line end to keep";
  EditResult r = edit_portraits(cr(c.input), kSeries, "\r\n");
  EXPECT_EQ(r.text, cr(c.expected));
  EXPECT_EQ(r.found, c.found);
  EXPECT_EQ(edit_portraits(r.text, kSeries, "\r\n").text, r.text);
}

TEST_P(LayoutTest, EditingTheResultAgainChangesNothing) {
  const Layout& c = GetParam();
  EXPECT_EQ(edit_portraits(c.expected, kSeries, "\n").text, c.expected);
  EXPECT_EQ(edit_portraits(crlf(c.expected), kSeries, "\n").text, crlf(c.expected));
}

std::string layout_name(const testing::TestParamInfo<Layout>& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p)
    name += (isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Layouts, LayoutTest, testing::ValuesIn(kLayouts), layout_name);

class MaleFemaleLayoutTest : public testing::TestWithParam<Layout> {};

EditResult edit_apart(const std::string& text) {
  EditResult r;
  edit_portraits(text, kSeries, kFemaleSeries, "\n", &r);
  return r;
}

TEST_P(MaleFemaleLayoutTest, EachListGetsItsOwnSeries) {
  const Layout& c = GetParam();
  EXPECT_EQ(edit_apart(c.input).text, c.expected);
  EXPECT_EQ(edit_apart(c.input).found, c.found);
  EXPECT_EQ(edit_apart(crlf(c.input)).text, crlf(c.expected));
  EXPECT_EQ(edit_apart(c.expected).text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(MaleFemaleLayouts, MaleFemaleLayoutTest,
                         testing::ValuesIn(kMaleFemaleLayouts), layout_name);

// One series given twice is the edit of one series, byte for byte.
TEST(PortraitEdit, TheSameSeriesForBothIsTheEditOfOne) {
  for (const Layout& c : kLayouts) {
    EditResult apart;
    edit_portraits(c.input, kSeries, kSeries, "\n", &apart);
    EXPECT_EQ(apart.text, edit_portraits(c.input, kSeries, "\n").text) << c.name;
  }
}

TEST(PortraitEdit, EmptySeriesEmptiesTheList) {
  EditResult r = edit_portraits("\"standard_male\":[\n\"graphics/a.png\",\n],\n", {}, "\n");
  EXPECT_EQ(r.text, "\"standard_male\":[\n],\n");
  EXPECT_TRUE(r.found);
}

// Line ends the LF and CRLF runs of the layout table cannot show: every kept
// line keeps its own, and the new entries take the line end of their list.
struct EolCase {
  const char* name;
  std::string input;
  const char* default_eol;
  std::string expected;
};

TEST(PortraitEdit, LineEndsStayAsTheyAreAndNewEntriesTakeTheirLists) {
  const std::string lf = SERIES, with_crlf = crlf(SERIES);
  const EolCase cases[] = {
      {"mixed line ends stay mixed",
       "{\r\n\"standard_male\":[\n\"graphics/portraits/a.png\",\r\n],\r\n\"x\":1\n}", "\r\n",
       "{\r\n\"standard_male\":[\n" + lf + "],\r\n\"x\":1\n}"},
      {"CR CR LF stays", "a\r\r\n\"standard_male\":[\r\r\n\"x\",\r\r\n],\r\r\nb\r\r\n", "\n",
       "a\r\r\n\"standard_male\":[\r\n" + with_crlf + "],\r\r\nb\r\r\n"},
      {"the list's line end, not the file's", "a\n\"standard_male\":[\"x\"],\r\nb\n", "\n",
       "a\n\"standard_male\":[\r\n" + with_crlf + "],\r\nb\n"},
      {"a list on the last line takes the line end before it", "a\r\n\"standard_male\":[\"x\"]",
       "\n", "a\r\n\"standard_male\":[\r\n" + with_crlf + "]"},
      {"a text without line ends takes the default", "{\"standard_male\":[\"graphics/a.png\"]}",
       "\r\n", "{\"standard_male\":[\r\n" + with_crlf + "]}"},
      {"a stray CR at the end stays", "a\r\r\nb\r\n\"standard_male\":[],\r", "\n",
       "a\r\r\nb\r\n\"standard_male\":[\r\n" + with_crlf + "],\r"},
      {"no list, nothing changes", "a\r\nb\nc\r\r\n\r", "\n", "a\r\nb\nc\r\r\n\r"},
      {"CR alone stays, and the closing bracket keeps its indent",
       "{\r\t\"standard_male\":[\r\t\t\"graphics/portraits/a.png\",\r\t],\r}\r", "\r\n",
       "{\r\t\"standard_male\":[\r" + cr(lf) + "\t],\r}\r"},
  };
  for (const EolCase& c : cases) {
    EXPECT_EQ(edit_portraits(c.input, kSeries, c.default_eol).text, c.expected) << c.name;
    EXPECT_EQ(edit_portraits(c.expected, kSeries, c.default_eol).text, c.expected) << c.name;
  }
}

TEST(PortraitEdit, CarriageReturnNeverReachesTheTests) {
  // The key's "[" is followed only by CR: it must still open the list.
  EditResult r = edit_portraits("\"standard_male\":[\r\n\"graphics/a.png\",\r\n],\r\n", {}, "\n");
  EXPECT_EQ(r.text, "\"standard_male\":[\r\n],\r\n");
}

// A list holding a string its line ends before the quote is said, whatever
// ends that line; a string so cut outside the lists, or a closed one holding
// a bracket, is not.
TEST(PortraitEdit, AListWithAStringCutByItsLineIsSaid) {
  struct Case {
    std::string text;
    bool unclosed;
  } cases[] = {
      {"\"standard_male\":[\"graphics/portraits/a.png\n\"],\n", true},
      {"\"standard_male\":[\"a.png\"],\r\n\"standard_female\":[\"b\r.png\"]\r\n", true},
      {"{\"standard_male\":[\"graphics/portraits/a\rb.png\"]}", true},
      {"\"standard_male\":[\"graphics/portraits/a]b.png\"],\n", false},
      {"\"note\":\"cut\n\"standard_male\":[\"graphics/portraits/a.png\"],\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(edit_portraits(c.text, kSeries, "\n").unclosed_string, c.unclosed) << c.text;
}

TEST(PortraitEdit, EmptyText) {
  EditResult r = edit_portraits("", kSeries, "\n");
  EXPECT_EQ(r.text, "");
  EXPECT_FALSE(r.found);
}

// A 10 MB line repeating one piece. An editor that copies the rest of the
// line at each list, or reads the line again from its start at each near key,
// takes hours and gigabytes here; one that reads each byte about once takes a
// fraction of a second.
struct LongLine {
  const char* name;
  std::string before, piece, after;           // the text
  std::string edited_before, edited_piece, edited_after;  // the result
  bool found;
};

std::string repeated(const std::string& piece, std::size_t times) {
  std::string s;
  s.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) s += piece;
  return s;
}

TEST(PortraitEdit, TenMegabyteLinesTakeTimeAndMemoryInProportion) {
  const std::string list = "\"standard_male\":[],", edited = "\"standard_male\":[\n" SERIES "],";
  const std::string wide(100000, ' ');
  const LongLine cases[] = {
      {"lists", "{", list, "}\n", "{", edited, "}\n", true},
      {"near keys", "{", "\"standard_male_x\":1,", "}\n", "{", "\"standard_male_x\":1,", "}\n",
       false},
      {"keys holding no list", "{", "standard_female:\"x\",", "}\n", "{", "standard_female:\"x\",",
       "}\n", false},
      {"lists holding lists", "{", "\"standard_male\":[[]],", "}\n", "{", "\"standard_male\":[[]],",
       "}\n", false},
      {"lists cut short by the next key", "{", "\"standard_male\":[\"a\", ", "}\n", "{",
       "\"standard_male\":[\"a\", ", "}\n", false},
      {"entries of one list", "{\"standard_male\":[", "\"graphics/portraits/a.png\",", "]}\n",
       "{\"standard_male\":[\n" SERIES, "", "]}\n", true},
      // The indent a "]" gets is cut at 64 blanks, or each list would copy it.
      {"lists on a line indented by 100000 blanks", wide + "{", list, "}\n", wide + "{",
       "\"standard_male\":[\n" SERIES + std::string(64, ' ') + "],", "}\n", true},
  };
  for (const LongLine& c : cases) {
    const std::size_t times = 10'000'000 / c.piece.size();
    const std::string text = c.before + repeated(c.piece, times) + c.after;
    const auto start = std::chrono::steady_clock::now();
    EditResult r = edit_portraits(text, kSeries, "\n");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took.count(), 10.0) << c.name;
    EXPECT_TRUE(r.text == c.edited_before + repeated(c.edited_piece, times) + c.edited_after)
        << c.name;
    EXPECT_EQ(r.found, c.found) << c.name;
    EXPECT_LT(r.text.capacity(), 3 * (text.size() + r.text.size())) << c.name;
  }
}

struct KeyCase {
  const char* line;
  std::size_t open;  // npos: no list opens here
  bool colon_only;
};

TEST(FindKeyOpen, RecognisesKeysAndOnlyKeys) {
  const std::size_t no = std::string_view::npos;
  const KeyCase cases[] = {
      {"\t\"standard_male\":[", 17, false},
      {"\"standard_female\" : [", 20, false},
      {"standard_male:[", 14, false},
      {"\t\"standard_male\":", no, true},
      {"\t\"standard_male\": # list follows", no, true},
      {"# standard_male lists below", no, false},
      {"\"x\":1, // standard_male:[", no, false},
      {"\"standard_male_officer\":[", no, false},
      {"\"standard_male\":\"graphics/a.png\"", no, false},
      {"\"crest\":\"graphics/standard_male.png\"", no, false},
      {"\"x\":\"standard_male:[\"", no, false},
      {"\"standard_male\" \"y\":[", no, false},
      {"my_standard_male:[", no, false},
      {"standard_males :[", no, false},
      {"{\"a\":{\"standard_male\":\"x\"},\"b\":{\"standard_male\":[", 48, false},
      {"\"standard_male\":1, standard_female : [", 37, false},
      {"\"standard_male\":1, \"standard_female\":", no, true},
      {"\"standard_male\" # note", no, false},
  };
  for (const KeyCase& c : cases) {
    bool colon_only = true;
    EXPECT_EQ(find_key_open(c.line, &colon_only), c.open) << c.line;
    EXPECT_EQ(colon_only, c.colon_only) << c.line;
  }
}

// Many lists times the longest series would grow one file past any bound:
// such a file is left whole, the others are edited as usual.
TEST(EditPortraits, ASeriesThatWouldGrowAFileWithoutEndIsRefused) {
  const std::vector<std::string> series = portrait_lines("p_", 0, 99999);
  std::size_t bytes = 0;
  for (const std::string& line : series) bytes += line.size() + 1;
  ASSERT_LT(bytes * 2, kMaxGrowthBytes);
  std::string many;
  for (std::size_t n = 0; n * bytes < kMaxGrowthBytes + bytes; ++n)
    many += "\t\"standard_male\":[\n\t\t\"graphics/portraits/a.png\",\n\t],\n";
  EditResult r;
  edit_portraits(many, series, "\n", &r);
  EXPECT_TRUE(r.too_big);
  EXPECT_TRUE(r.text.empty());
  // Two lists are what a faction file holds.
  edit_portraits("{\n\t\"standard_male\":[\n\t],\n\t\"standard_female\":[\n\t],\n}\n", series, "\n", &r);
  EXPECT_FALSE(r.too_big);
  EXPECT_TRUE(r.found);
  EXPECT_GT(r.text.size(), 2 * bytes);
}

}  // namespace
