#include "logic/ban_list.h"

#include <gtest/gtest.h>

#include "console/words/unreadable.h"
#include "logic/text_encoding.h"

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
      {"\r\r\n", {}},
      {"\xEF\xBB\xBF\r\n", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_ban_list(c.text), c.expected) << c.text;
}

// Old Mac editors end lines with CR alone; a file may mix all three ends.
TEST(ParseBanList, EveryLineEndEndsALine) {
  struct Case {
    const char* text;
    Fragments expected;
  } cases[] = {
      {"pirates.faction\rhegemony.faction\r", {"pirates.faction", "hegemony.faction"}},
      {"pirates\rhegemony", {"pirates", "hegemony"}},
      {"pirates\r", {"pirates"}},
      {"\r", {}},
      {"\r\r\r", {}},
      {"a\r\rb\r", {"a", "b"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\n\rb", {"a", "b"}},
      {"a\r\n\rb", {"a", "b"}},
      {"\xEF\xBB\xBFpirates\rhegemony\r", {"pirates", "hegemony"}},
      {" x\r", {" x"}},
  };
  for (const Case& c : cases) EXPECT_EQ(parse_ban_list(c.text), c.expected) << c.text;
}

// ban.txt as PowerShell 5's `>` writes it: UTF-16 LE with a mark, CRLF, and a
// blank line at the end.
TEST(ParseBanList, DecodedUtf16File) {
  const char utf16[] =
      "\xFF\xFE"
      "p\0i\0r\0a\0t\0e\0s\0\r\0\n\0"
      "\x77\x6D\xD7\x76\r\0\n\0"  // haidao, U+6D77 U+76D7
      "\r\0\n\0";
  const std::string bytes(utf16, sizeof utf16 - 1);
  ASSERT_EQ(bytes.size(), 32u);
  DecodedText text = decode_ban_text(bytes, kNoCodePage, nullptr);
  ASSERT_TRUE(text.ok) << english(unreadable_words::encoding_fault(text.fault));
  EXPECT_EQ(parse_ban_list(text.utf8), Fragments({"pirates", u8"\u6D77\u76D7"}));
}

}  // namespace
