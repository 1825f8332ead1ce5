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
      {"pirates\n\nhegemony\n", {"pirates", "hegemony"}},
      {"\n", {}},
      {"a b \n", {"a b "}},
      {"dup\ndup\n", {"dup", "dup"}},
      {"\xEF\xBB\xBFpirates\n", {"pirates"}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_ban_list(c.text), c.expected) << c.text;
}

// An empty fragment would match every name, so a blank line must ban nothing;
// anything else on a line is a fragment as written.
TEST(ParseBanList, BlankLinesBanNothing) {
  struct Case {
    const char* text;
    Fragments expected;
  } cases[] = {
      {"pirates\n\n", {"pirates"}},
      {"pirates\r\n\r\n", {"pirates"}},
      {"\r\n", {}},
      {"\n\n\r\n\n", {}},
      {"\n\npirates", {"pirates"}},
      {"a\n\r\n\nb\r\n", {"a", "b"}},
      {" x\n", {" x"}},
      {" \r\n", {" "}},
      {"\t\n", {"\t"}},
      {"\r\r\n", {"\r"}},
      {"\xEF\xBB\xBF\r\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_ban_list(c.text), c.expected) << c.text;
}

}  // namespace
