// Adding a series to the portrait lists: each list keeps its own entries and
// gets the series' paths it lacks, in its own indent and line ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "line_ends.h"
#include "logic/pictures/portrait_lines.h"
#include "logic/portrait_edit.h"

namespace {

// p_0 and p_1, as every series writes them.
const std::vector<std::string> kTwo = portrait_lines("p_", 0, 1);

// The text must hold at least one portrait list, since found is checked even where nothing is
// added. eol only matters for a text without a line end of its own.
std::string added(const std::string& text, const std::vector<std::string>& male = kTwo,
                  const std::vector<std::string>& female = kTwo, const char* eol = "\n") {
  EditResult r;
  add_portraits(text, male, female, eol, &r);
  EXPECT_TRUE(r.found) << text;
  return r.text;
}

struct AddCase {
  const char* name;
  const char* input;  // LF; also tried as CRLF and as CR alone
  const char* expected;
};

// An added entry as the file holds it, with quotes and comma but no indent or line end, so that
// the rows can join it between literals.
#define P0 "\"graphics/portraits/p_0.png\","
#define P1 "\"graphics/portraits/p_1.png\","

// New entries go after the last one, whatever their number: p_0 lands behind z.png in the row that
// already holds p_1. A missing comma goes right behind the last entry, before its comment. A path
// counts as held whether quoted or a bare word.
const AddCase kAdds[] = {
    {"tabs, the usual layout",
     "\t\t\"standard_male\":[\n\t\t\t\"graphics/portraits/a.png\",\n\t\t],\n",
     "\t\t\"standard_male\":[\n\t\t\t\"graphics/portraits/a.png\",\n\t\t\t" P0 "\n\t\t\t" P1
     "\n\t\t],\n"},
    {"spaces: the new entries take the last entry's indent",
     "    \"standard_male\": [\n        \"graphics/portraits/a.png\",\n    ],\n",
     "    \"standard_male\": [\n        \"graphics/portraits/a.png\",\n        " P0
     "\n        " P1 "\n    ],\n"},
    {"the last entry without a comma gets one",
     "\"standard_male\":[\n  \"graphics/portraits/a.png\"\n]\n",
     "\"standard_male\":[\n  \"graphics/portraits/a.png\",\n  " P0 "\n  " P1 "\n]\n"},
    {"a comment after the last entry stays on its line",
     "\"standard_male\":[\n\t\"graphics/portraits/a.png\" # mine\n],\n",
     "\"standard_male\":[\n\t\"graphics/portraits/a.png\", # mine\n\t" P0 "\n\t" P1 "\n],\n"},
    {"holding one already: only the other is added",
     "\t\"standard_male\":[\n\t\t\"graphics/portraits/p_1.png\",\n\t\t\"graphics/portraits/z.png\",\n\t],\n",
     "\t\"standard_male\":[\n\t\t\"graphics/portraits/p_1.png\",\n\t\t\"graphics/portraits/z.png\",\n\t\t" P0
     "\n\t],\n"},
    {"an empty list on one line",
     "\t\t\"standard_male\":[],\n",
     "\t\t\"standard_male\":[\n\t\t\t" P0 "\n\t\t\t" P1 "\n\t\t],\n"},
    {"an empty list over two lines",
     "\t\t\"standard_male\":[\n\t\t],\n",
     "\t\t\"standard_male\":[\n\t\t\t" P0 "\n\t\t\t" P1 "\n\t\t],\n"},
    {"a list on one line keeps its entries there",
     "\t\t\"standard_male\":[\"graphics/portraits/a.png\", \"graphics/portraits/b.png\"],\n",
     "\t\t\"standard_male\":[\"graphics/portraits/a.png\", \"graphics/portraits/b.png\",\n\t\t\t" P0
     "\n\t\t\t" P1 "\n\t\t],\n"},
    {"both lists, bare keys, entries as bare words",
     "standard_male:[\n  graphics/portraits/a.png\n]\nstandard_female:[\n  graphics/portraits/p_0.png,\n]\n",
     "standard_male:[\n  graphics/portraits/a.png,\n  " P0 "\n  " P1
     "\n]\nstandard_female:[\n  graphics/portraits/p_0.png,\n  " P1 "\n]\n"},
};

TEST(PortraitAdd, KeepsEachListAndAppendsWhatItLacksInEveryLineEnd) {
  for (const AddCase& c : kAdds) {
    EXPECT_EQ(added(c.input), c.expected) << c.name;
    EXPECT_EQ(added(crlf(c.input)), crlf(c.expected)) << c.name;
    // The line end passed in is CRLF while the text has lone CRs, just as LF is passed with the
    // CRLF text above, so new entries taking the argument would show as a mismatch.
    EXPECT_EQ(added(cr(c.input), kTwo, kTwo, "\r\n"), cr(c.expected)) << c.name;
    // The same add again changes nothing.
    EXPECT_EQ(added(c.expected), c.expected) << c.name;
    EXPECT_EQ(added(crlf(c.expected)), crlf(c.expected)) << c.name;
  }
}

// With nothing to add, even the last entry gets no comma, unlike in the table, and the order, the
// blank before a comma and the uneven indent stay.
TEST(PortraitAdd, AListHoldingTheWholeSeriesStaysByteForByte) {
  const std::string text =
      "\t\t\"standard_male\":[\r\n\t\t\t\"graphics/portraits/p_1.png\" ,\r\n"
      "   \"graphics/portraits/p_0.png\"\r\n\t\t], // done\r\n";
  EXPECT_EQ(added(text), text);
}

// One entry for each list, m_0 and f_0, so a path landing in the wrong list shows at once.
TEST(PortraitAdd, EachListGetsItsOwnSeries) {
  const std::vector<std::string> male = portrait_lines("m_", 0, 0);
  const std::vector<std::string> female = portrait_lines("f_", 0, 0);
  const std::string text =
      "\"standard_male\":[\n\t\"graphics/portraits/a.png\",\n],\n"
      "\"standard_female\":[\n\t\"graphics/portraits/b.png\",\n],\n";
  EXPECT_EQ(added(text, male, female),
            "\"standard_male\":[\n\t\"graphics/portraits/a.png\",\n\t\"graphics/portraits/m_0.png\",\n],\n"
            "\"standard_female\":[\n\t\"graphics/portraits/b.png\",\n\t\"graphics/portraits/f_0.png\",\n],\n");
}

// Without an entry on a line of its own there is no indent to copy, and new entries get three
// tabs. The key has no indent here, which shows that the tabs are not counted from it; the closing
// bracket does follow the key's line and gets none.
TEST(PortraitAdd, ATextWithoutALineEndTakesTheSystemsOne) {
  EXPECT_EQ(added("\"standard_male\":[\"graphics/portraits/a.png\"]", kTwo, kTwo, "\r\n"),
            "\"standard_male\":[\"graphics/portraits/a.png\",\r\n\t\t\t" P0 "\r\n\t\t\t" P1
            "\r\n]");
}

// A list inside the list is not taken for portraits: found is false and the text comes back whole.
TEST(PortraitAdd, WhatNoPortraitListIsStaysAsItIs) {
  const std::string nested = "\"standard_male\":[[\"graphics/portraits/a.png\"]],\n";
  EditResult r;
  add_portraits(nested, kTwo, kTwo, "\n", &r);
  EXPECT_FALSE(r.found);
  EXPECT_EQ(r.text, nested);
  // The string of a.png is still open where its line ends.
  add_portraits("\"standard_male\":[\n\t\"graphics/portraits/a.png\n],\n", kTwo, kTwo, "\n", &r);
  EXPECT_TRUE(r.unclosed_string);
}

// 70 lists times 40001 entries make 2,800,070 entries of over 50 bytes, more than 140 MB. The edit
// is refused as a whole with an empty text, so a caller has to look at too_big before writing the
// text anywhere.
TEST(PortraitAdd, GrowthIsBoundedAsForAReplace) {
  std::string text;
  for (int i = 0; i < 70; ++i) text += "\"standard_male\":[\n\t\"graphics/portraits/a.png\",\n],\n";
  const std::vector<std::string> long_series = portrait_lines("a_long_stem_for_many_bytes_", 0, 40000);
  EditResult r;
  add_portraits(text, long_series, long_series, "\n", &r);
  EXPECT_TRUE(r.too_big);
  EXPECT_TRUE(r.text.empty());
}

}  // namespace
