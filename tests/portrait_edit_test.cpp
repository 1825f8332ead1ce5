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

TEST(PortraitEdit, MixedLineEndsFollowTheMajority) {
  EXPECT_EQ(edit_portraits("a\r\nb\r\nc\n", kSeries, "\n").text, "a\r\nb\r\nc\r\n");
  EXPECT_EQ(edit_portraits("a\nb\nc\r\n", kSeries, "\r\n").text, "a\nb\nc\n");
}

TEST(PortraitEdit, TextWithoutLineEndsUsesTheDefault) {
  EditResult r = edit_portraits("{\"standard_male\":[\"graphics/a.png\"]}", kSeries, "\r\n");
  EXPECT_EQ(r.text,
            "{\"standard_male\":[\r\n\t\t\t\"graphics/portraits/p_0.png\",\r\n"
            "\t\t\t\"graphics/portraits/p_1.png\",\r\n]}\r\n");
}

TEST(PortraitEdit, CarriageReturnNeverReachesTheTests) {
  // The key's "[" is followed only by CR: it must still open the list.
  EditResult r = edit_portraits("\"standard_male\":[\r\n\"graphics/a.png\",\r\n],\r\n", {}, "\n");
  EXPECT_EQ(r.text, "\"standard_male\":[\r\n],\r\n");
}

TEST(PortraitEdit, StrayCarriageReturnsBeforeTheLineEndGoWithIt) {
  // Rewritten with one line end, so a second edit finds nothing to change.
  EditResult r = edit_portraits("a\r\r\nb\r\n\"standard_male\":[],\r", kSeries, "\n");
  EXPECT_EQ(r.text, "a\r\nb\r\n\"standard_male\":[\r\n" + crlf(SERIES) + "],\r\n");
  EXPECT_EQ(edit_portraits(r.text, kSeries, "\n").text, r.text);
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
  };
  for (const KeyCase& c : cases) {
    bool colon_only = true;
    EXPECT_EQ(find_key_open(c.line, &colon_only), c.open) << c.line;
    EXPECT_EQ(colon_only, c.colon_only) << c.line;
  }
}

}  // namespace
