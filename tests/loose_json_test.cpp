// The fuzz checks' reader of loose JSON: it must accept what the game reads
// and refuse the rest, or the checks built on it prove nothing.
#include "loose_json.h"

#include <gtest/gtest.h>

namespace {

// The row with a]b#c//d checks that brackets and comment marks inside a string are plain text and
// that an escaped quote does not end it. Its bare graphics/p.png shows that a single slash starts
// no comment.
TEST(LooseJson, AcceptsTheGamesLooseness) {
  const char* const texts[] = {
      "{}",
      "\xEF\xBB\xBF{\"a\":1}",
      "{\"a\":[1,2,],}",
      "{a:b, c : \"d\" , }",
      "# note\n{\n\t\"a\":[ # inside\n\t\t\"x\", // more\n\t],\n}\n",
      "{\"s\":\"a]b#c//d\\\"e\", \"t\":graphics/p.png}",
      "[]",
      "{\"a\":{\"b\":[[],{}]}}\r\n",
  };
  for (const char* t : texts) {
    LooseValue v;
    EXPECT_TRUE(parse_loose_json(t, &v)) << t;
  }
}

// One trailing comma is allowed, but a comma with no value before it is not, hence "[1,,2]" and
// "[,]". Only comments may follow the value: in the row with "# fine" the comment ends with its
// line, so the "]" after it is refused.
TEST(LooseJson, RefusesWhatIsNotOneValue) {
  const char* const texts[] = {
      "",
      "{",
      "{\"a\":1 \"b\":2}",
      "{\"a\"}",
      "{\"a\":}",
      "[1,,2]",
      "[,]",
      "{\"a\":[1}",
      "{} {}",
      "{\"a\":\"line\nbreak\"}",
      "{\"a\":\"unclosed}",
      "{\"a\":1} # fine\n]",
      "{\"a\":[\"x\":1]}",
  };
  for (const char* t : texts) {
    LooseValue v;
    EXPECT_FALSE(parse_loose_json(t, &v)) << t;
  }
}

TEST(LooseJson, KeepsTokensAsWrittenAndWhereListsStand) {
  LooseValue v;
  ASSERT_TRUE(parse_loose_json("{standard_male : [ \"a\" , b ] ,\"k\":\"v\"}", &v));
  ASSERT_EQ(v.kind, LooseValue::Kind::object);
  ASSERT_EQ(v.members.size(), 2u);
  EXPECT_EQ(v.members[0].first, "standard_male");
  const LooseValue& list = v.members[0].second;
  ASSERT_EQ(list.kind, LooseValue::Kind::list);
  // Offsets count from the start of the text: the brace is 0, the key 1 to 13, the colon 15, so
  // "[" is 17 and "]" is 27.
  EXPECT_EQ(list.open, 17u);
  EXPECT_EQ(list.close, 27u);
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(list.items[0].scalar, "\"a\"");
  EXPECT_EQ(list.items[1].scalar, "b");
  EXPECT_EQ(v.members[1].first, "\"k\"");
  EXPECT_EQ(v.members[1].second.scalar, "\"v\"");
}

}  // namespace
