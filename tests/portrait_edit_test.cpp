#include "portrait_edit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kSeries = {
    "\t\t\t\"graphics/portraits/p_0.png\",",
    "\t\t\t\"graphics/portraits/p_1.png\",",
};
#define SERIES "\t\t\t\"graphics/portraits/p_0.png\",\n\t\t\t\"graphics/portraits/p_1.png\",\n"

struct Layout {
  const char* name;
  const char* input;
  const char* expected;
  bool found;
};

const Layout kLayouts[] = {
    {"usual layout",
     "{\n\t\"portraits\":{\n\t\t\"standard_male\":[\n"
     "\t\t\t\"graphics/portraits/a.png\",\n\t\t\t\"graphics/portraits/b.png\",\n\t\t],\n\t},\n}\n",
     "{\n\t\"portraits\":{\n\t\t\"standard_male\":[\n" SERIES "\t\t],\n\t},\n}\n", true},
    {"both lists",
     "\t\t\"standard_male\":[\n\t\t\t\"graphics/portraits/a.png\",\n\t\t],\n"
     "\t\t\"standard_female\":[\n\t\t\t\"graphics/portraits/f.png\",\n\t\t],\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t],\n\t\t\"standard_female\":[\n" SERIES "\t\t],\n",
     true},
    {"list without trailing comma",
     "\t\t\"standard_male\":[\n\t\t\t\"graphics/portraits/a.png\",\n"
     "\t\t\t\"graphics/portraits/b.png\"\n\t\t]\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t]\n", true},
    {"blank lines between entries",
     "\t\t\"standard_male\":[\n\t\t\t\"graphics/portraits/a.png\",\n\n"
     "\t\t\t\"graphics/portraits/b.png\",\n   \n\t\t\t\"graphics/portraits/c.png\",\n\t\t],\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t],\n", true},
    {"commented-out entries",
     "\t\t\"standard_male\":[\n\t\t\t#\"graphics/portraits/a.png\",\n"
     "\t\t\t// \"graphics/portraits/b.png\",\n\t\t\t\"graphics/portraits/c.png\",\n\t\t],\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t],\n", true},
    {"comment line among entries",
     "\t\t\"standard_male\":[\n\t\t\t\"graphics/portraits/a.png\",\n\t\t\t# officers\n"
     "\t\t\t\"graphics/portraits/b.png\",\n\t\t],\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t],\n", true},
    {"list opens and closes on the key line",
     "\t\t\"standard_male\":[\"graphics/portraits/a.png\"],\n\t\t\"x\":1,\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t],\n\t\t\"x\":1,\n", true},
    {"empty list on the key line keeps the next line",
     "\t\"standard_male\":[],\n\t\"crest\":\"graphics/factions/crest.png\",\n",
     "\t\"standard_male\":[\n" SERIES "\t],\n\t\"crest\":\"graphics/factions/crest.png\",\n", true},
    {"two lists on one line",
     "\t\t\"standard_male\":[], \"standard_female\":[\"graphics/portraits/f.png\"],\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t], \"standard_female\":[\n" SERIES "\t\t],\n",
     true},
    {"last entry shares its line with the bracket",
     "\t\t\"standard_male\":[\n\t\t\t\"graphics/portraits/a.png\",\n"
     "\t\t\t\"graphics/portraits/b.png\"],\n\t\t\"standard_female\":[\n"
     "\t\t\t\"graphics/portraits/f.png\"]\n\t},\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t],\n\t\t\"standard_female\":[\n" SERIES
     "\t\t]\n\t},\n",
     true},
    {"bracket on the line after the key",
     "\t\t\"standard_male\":\n\t\t[\n\t\t\t\"graphics/portraits/a.png\",\n\t\t],\n",
     "\t\t\"standard_male\":\n\t\t[\n" SERIES "\t\t],\n", true},
    {"unquoted key with spaces",
     "\tstandard_male : [\n\t\t\"graphics/portraits/a.png\",\n\t]\n",
     "\tstandard_male : [\n" SERIES "\t]\n", true},
    {"key word in a comment is no key",
     "\t# standard_male lists below\n\t\"crest\":\"graphics/factions/c.png\",\n",
     "\t# standard_male lists below\n\t\"crest\":\"graphics/factions/c.png\",\n", false},
    {"key holding a string is no key",
     "\t\"standard_male\":\"graphics/portraits/a.png\",\n\t\"crest\":\"graphics/x.png\",\n",
     "\t\"standard_male\":\"graphics/portraits/a.png\",\n\t\"crest\":\"graphics/x.png\",\n", false},
    {"a key whose next line is no bracket",
     "\t\"standard_male\":\n\t\"graphics/portraits/a.png\",\n",
     "\t\"standard_male\":\n\t\"graphics/portraits/a.png\",\n", false},
    {"an entry without graphics ends the dropping",
     "\t\t\"standard_male\":[\n\t\t\t\"graphics/portraits/a.png\",\n\t\t\t\"portraits/b.png\",\n"
     "\t\t\t\"graphics/portraits/c.png\",\n\t\t],\n",
     "\t\t\"standard_male\":[\n" SERIES
     "\t\t\t\"portraits/b.png\",\n\t\t\t\"graphics/portraits/c.png\",\n\t\t],\n",
     true},
    {"entries on the key line stay when the list goes on",
     "\t\t\"standard_male\":[\"graphics/portraits/a.png\",\n\t\t\t\"graphics/portraits/b.png\",\n"
     "\t\t],\n",
     "\t\t\"standard_male\":[\"graphics/portraits/a.png\",\n" SERIES "\t\t],\n", true},
    {"a key line is never dropped with an unclosed list",
     "\t\"standard_male\":[\n\t\t\"graphics/portraits/a.png\",\n"
     "\t\"standard_female\":[\"graphics/portraits/f.png\"],\n",
     "\t\"standard_male\":[\n" SERIES "\t\"standard_female\":[\n" SERIES "\t],\n", true},
    {"bracket inside an entry string does not close the list",
     "\t\"standard_male\":[\n\t\t\"graphics/portraits/a]b.png\",\n\t],\n",
     "\t\"standard_male\":[\n" SERIES "\t],\n", true},
    {"no list at all",
     "{\n\t\"id\":\"neutral\",\n\t\"crest\":\"graphics/factions/n.png\",\n}\n",
     "{\n\t\"id\":\"neutral\",\n\t\"crest\":\"graphics/factions/n.png\",\n}\n", false},
    {"last line without a line end gets one",
     "\t\"standard_male\":[\n\t\t\"graphics/portraits/a.png\",\n\t],\n}",
     "\t\"standard_male\":[\n" SERIES "\t],\n}\n", true},
    {"utf-8 byte order mark and other text survive",
     "\xEF\xBB\xBF{\n\t\"displayName\":\"\xE5\x8A\xBF\xE5\x8A\x9B\",\n\t\"standard_female\":[\n"
     "\t\t\"graphics/portraits/f.png\",\n\t],\n}\n",
     "\xEF\xBB\xBF{\n\t\"displayName\":\"\xE5\x8A\xBF\xE5\x8A\x9B\",\n\t\"standard_female\":[\n" SERIES
     "\t],\n}\n",
     true},
};

void PrintTo(const Layout& l, std::ostream* os) { *os << l.name; }

std::string crlf(const std::string& lf) {
  std::string out;
  for (char c : lf) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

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
  };
  for (const KeyCase& c : cases) {
    bool colon_only = true;
    EXPECT_EQ(find_key_open(c.line, &colon_only), c.open) << c.line;
    EXPECT_EQ(colon_only, c.colon_only) << c.line;
  }
}

}  // namespace
