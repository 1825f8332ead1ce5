#include "logic/portrait_edit.h"

#include <gtest/gtest.h>

#include "layout_cases.h"
#include "line_ends.h"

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

TEST(PortraitEdit, EmptyText) {
  EditResult r = edit_portraits("", kSeries, "\n");
  EXPECT_EQ(r.text, "");
  EXPECT_FALSE(r.found);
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

}  // namespace
