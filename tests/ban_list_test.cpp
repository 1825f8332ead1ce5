#include "logic/ban_list.h"

#include <gtest/gtest.h>

namespace {

using Fragments = std::vector<std::string>;

TEST(ParseBanList, OneFragmentPerLine) {
  struct Case {
    const char* text;
    Fragments expected;
  } cases[] = {
      {"", {}},
      {"pirates", {"pirates"}},
      {"pirates\n", {"pirates"}},
      {"pirates\nhegemony\n", {"pirates", "hegemony"}},
      {"pirates\r\nhegemony\r\n", {"pirates", "hegemony"}},
      {"pirates\r\nhegemony", {"pirates", "hegemony"}},
      {"pirates\n\nhegemony\n", {"pirates", "", "hegemony"}},
      {"\n", {""}},
      {"a b \n", {"a b "}},
      {"dup\ndup\n", {"dup", "dup"}},
      {"\xEF\xBB\xBFpirates\n", {"pirates"}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_ban_list(c.text), c.expected) << c.text;
}

}  // namespace
