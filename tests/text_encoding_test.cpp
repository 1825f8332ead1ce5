#include "logic/text_encoding.h"

#include <gtest/gtest.h>

#include "console/words/unreadable.h"
#include "iconv_reference.h"

#include <string>
#include <vector>

namespace {

// Why the bytes were refused, as the player reads it.
std::string said(const DecodedText& d) { return english(unreadable_words::encoding_fault(d.fault)); }

// glibc's converter plays the platform's part.
std::optional<std::string> system_decode(std::string_view bytes, unsigned code_page) {
  if (code_page == kGbkCodePage) return iconv_convert(bytes, "GBK", "UTF-8");
  for (unsigned known : {950u, 932u, 949u, 1251u, 1252u, 1253u, 1254u})
    if (code_page == known)
      return iconv_convert(bytes, ("CP" + std::to_string(code_page)).c_str(), "UTF-8");
  return std::nullopt;
}

std::string in_code_page(std::string_view utf8, const char* name) {
  return iconv_convert(utf8, "UTF-8", name).value_or("<not in " + std::string(name) + ">");
}

// A platform that converts no code page at all.
std::optional<std::string> no_decode(std::string_view, unsigned) { return std::nullopt; }

std::string gbk(std::string_view utf8) {
  return iconv_convert(utf8, "UTF-8", "GBK").value_or("<not GBK>");
}

std::string hex(std::string_view bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
    out += ' ';
  }
  return out;
}

TEST(IsValidUtf8, StrictAboutEveryEdge) {
  struct Case {
    std::string bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {"pirates.faction", true},
      {"\xC2\x80", true},           // U+0080, the first two-byte one
      {"\xC1\xBF", false},          // U+007F overlong
      {"\xC0\x80", false},          // NUL overlong
      {"\xDF\xBF", true},           // U+07FF
      {"\xE0\xA0\x80", true},       // U+0800
      {"\xE0\x9F\xBF", false},      // U+07FF overlong
      {"\xED\x9F\xBF", true},       // U+D7FF
      {"\xED\xA0\x80", false},      // U+D800, a surrogate
      {"\xED\xBF\xBF", false},      // U+DFFF
      {"\xEE\x80\x80", true},       // U+E000
      {"\xEF\xBF\xBF", true},       // U+FFFF
      {"\xF0\x90\x80\x80", true},   // U+10000
      {"\xF0\x8F\xBF\xBF", false},  // U+FFFF overlong
      {"\xF4\x8F\xBF\xBF", true},   // U+10FFFF
      {"\xF4\x90\x80\x80", false},  // U+110000
      {"\xF5\x80\x80\x80", false},
      {"\xF8\x88\x80\x80\x80", false},
      {"\x80", false},      // a continuation byte alone
      {"\xE4\xB8", false},  // cut short
      {"a\xC3", false},
      {"\xE4\x41\xAD", false},  // a continuation that is not one
      {"\xFE", false},
      {"\xFF", false},
      {u8"\u4E2D\u6587.faction", true},
  };
  for (const Case& c : cases) EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << hex(c.bytes);
}

struct Decoded {
  std::string bytes;
  std::string encoding;
  std::string utf8;
};

void expect_decoded(const Decoded& c, unsigned ansi_code_page, const CodePageDecoder& decode,
                    bool system_is_utf8 = false) {
  DecodedText d = decode_ban_text(c.bytes, ansi_code_page, decode, system_is_utf8);
  ASSERT_TRUE(d.ok) << hex(c.bytes) << ": " << said(d);
  EXPECT_EQ(d.encoding, c.encoding) << hex(c.bytes);
  EXPECT_EQ(d.utf8, c.utf8) << hex(c.bytes);
  EXPECT_EQ(d.fault.kind, EncodingFault::none) << said(d);
}

struct Refused {
  std::string bytes;
  unsigned ansi_code_page;
  const char* says;  // a piece of the error
};

void expect_refused(const Refused& c) {
  DecodedText d = decode_ban_text(c.bytes, c.ansi_code_page, system_decode);
  EXPECT_FALSE(d.ok) << hex(c.bytes) << " read as " << d.encoding;
  EXPECT_NE(said(d).find(c.says), std::string::npos) << hex(c.bytes) << ": " << said(d);
  EXPECT_EQ(said(d).find('\n'), std::string::npos) << said(d);
}

const std::string kMark8 = "\xEF\xBB\xBF";
const std::string kMarkLe = "\xFF\xFE";
const std::string kMarkBe = "\xFE\xFF";

TEST(DecodeBanText, ByteOrderMarkDecides) {
  const Decoded cases[] = {
      {kMark8 + "pirates\r\n", "UTF-8 with byte order mark", "pirates\r\n"},
      {kMark8, "UTF-8 with byte order mark", ""},
      // Valid GBK too, but the mark says UTF-8.
      {kMark8 + u8"\u5B66\u9662\n", "UTF-8 with byte order mark", u8"\u5B66\u9662\n"},
      {kMarkLe + std::string("p\0i\0\r\0\n\0", 8), "UTF-16 LE", "pi\r\n"},
      {kMarkLe + "\x2D\x4E\x87\x65", "UTF-16 LE", u8"\u4E2D\u6587"},
      {kMarkLe, "UTF-16 LE", ""},
      {kMarkBe + std::string("\0p\0i\0\n", 6), "UTF-16 BE", "pi\n"},
      {kMarkBe + "\x4E\x2D\x65\x87", "UTF-16 BE", u8"\u4E2D\u6587"},
      // U+1F600 as the surrogate pair D83D DE00, after an "a".
      {kMarkLe + std::string("a\0\x3D\xD8\x00\xDE", 6), "UTF-16 LE", u8"a\U0001F600"},
      {kMarkBe + std::string("\0a\xD8\x3D\xDE\x00", 6), "UTF-16 BE", u8"a\U0001F600"},
      {kMarkBe + "\xDB\xFF\xDF\xFF", "UTF-16 BE", u8"\U0010FFFF"},
      // The edges of each UTF-8 length: U+007F U+0080 U+07FF U+0800 U+FFFF.
      {kMarkBe + std::string("\0\x7F\0\x80\x07\xFF\x08\0\xFF\xFF", 10), "UTF-16 BE",
       u8"\u007F\u0080\u07FF\u0800\uFFFF"},
  };
  for (const Decoded& c : cases) expect_decoded(c, kNoCodePage, system_decode);
}

TEST(DecodeBanText, ByteOrderMarkWithBytesThatBreakIt) {
  const Refused cases[] = {
      {kMarkLe + "a", kNoCodePage, "UTF-16 LE byte order mark but has an odd number of bytes"},
      {kMarkBe + std::string("\0a\0", 3), kNoCodePage, "UTF-16 BE byte order mark but has an odd"},
      {kMarkLe + "\x3D\xD8", kNoCodePage, "unpaired surrogate"},  // high at the end
      {kMarkLe + std::string("\x3D\xD8\x61\x00", 4), kNoCodePage, "unpaired surrogate"},
      {kMarkBe + std::string("\xDE\x00", 2), kNoCodePage,
       "UTF-16 BE byte order mark but holds an unpaired"},
      {kMarkBe + std::string("\xDE\x00\xD8\x3D", 4), kNoCodePage,
       "unpaired surrogate"},  // low before high
      {kMark8 + "\xFF", kNoCodePage, "UTF-8 byte order mark but the rest is not valid UTF-8"},
      // GBK after a UTF-8 mark is not read as GBK.
      {kMark8 + "\xBA\xA3\xB5\xC1", kGbkCodePage, "the rest is not valid UTF-8"},
      // UTF-16 told by its NULs, with no mark to speak of.
      {std::string("p\0i\0\x3D\xD8", 6), kNoCodePage,
       "it reads as UTF-16 LE without a byte order mark but holds an unpaired surrogate"},
  };
  for (const Refused& c : cases) expect_refused(c);
}

TEST(DecodeBanText, AsciiIsAscii) {
  const Decoded cases[] = {
      {"", "ASCII", ""},
      {"pirates\nhegemony\n", "ASCII", "pirates\nhegemony\n"},
      {"pirates\r\nhegemony", "ASCII", "pirates\r\nhegemony"},
  };
  for (const Decoded& c : cases) {
    expect_decoded(c, kNoCodePage, system_decode);
    expect_decoded(c, 1252, no_decode);
  }
}

TEST(DecodeBanText, TheConverterInTheseTestsIsTheSystemsGbk) {
  ASSERT_EQ(gbk(u8"\u5B66\u9662"), "\xD1\xA7\xD4\xBA");  // xueyuan, academy
}

TEST(DecodeBanText, GbkThatIsAlsoValidUtf8IsGbkOnAChineseSystem) {
  // Each line holds only level-1 hanzi and, in GBK, is valid UTF-8 as well.
  const std::string also_utf8 = gbk(u8"\u5B66\u9662\n\u540C\u5FD7\n\u7EDF\u4E00\n\u9662\u58EB\n");
  ASSERT_TRUE(is_valid_utf8(also_utf8)) << hex(also_utf8);
  const Decoded cases[] = {
      {"\xD1\xA7\xD4\xBA", "GBK", u8"\u5B66\u9662"},
      {"\xD1\xA7\xD4\xBA.faction\r\n", "GBK", u8"\u5B66\u9662.faction\r\n"},
      {also_utf8, "GBK", u8"\u5B66\u9662\n\u540C\u5FD7\n\u7EDF\u4E00\n\u9662\u58EB\n"},
  };
  for (const Decoded& c : cases) {
    expect_decoded(c, kGbkCodePage, system_decode);
    // Elsewhere valid UTF-8 is what a player's editor most likely saved,
    // and so it is on a Chinese system whose own text is UTF-8.
    expect_decoded({c.bytes, "UTF-8", c.bytes}, 1252, system_decode);
    expect_decoded({c.bytes, "UTF-8", c.bytes}, kNoCodePage, system_decode);
    expect_decoded({c.bytes, "UTF-8", c.bytes}, kGbkCodePage, system_decode, true);
  }
}

// Valid UTF-8 of other languages that GBK would read as common hanzi: every
// lowercase letter from U+00E1 to U+00FF is C3 A1 to C3 BF in UTF-8.
TEST(DecodeBanText, EuropeanAndCyrillicUtf8IsUtf8) {
  const char* words[] = {
      u8"rep\u00FAblica.faction\n",           // república
      u8"L\u00E9gion\r\n",                     // Légion
      u8"s\u00F6ldner\n",                      // söldner
      u8"\u0431\u0430\u0437\u0430\n",           // база
      u8"\u03BB\u03B5\u03B3\u03B5\u03CE\u03BD\n",  // λεγεών
      u8"\u03AC\u03BB\u03C6\u03B1\n",           // άλφα
  };
  for (const char* utf8 : words) {
    for (unsigned code_page : {1252u, 1251u, 1253u, 1254u, 950u, kNoCodePage})
      expect_decoded({utf8, "UTF-8", utf8}, code_page, system_decode);
    // A Chinese locale whose own text is UTF-8 (zh_CN.UTF-8).
    expect_decoded({utf8, "UTF-8", utf8}, kGbkCodePage, system_decode, true);
  }
  // GBK's reading of "é" is a common hanzi: the rule above, not luck, decides.
  ASSERT_EQ(system_decode("\xC3\xA9", kGbkCodePage), std::optional<std::string>(u8"\u8305"));  // 茅
}

TEST(DecodeBanText, BytesThatAreNoUtf8InTheSystemsCodePage) {
  const std::string academy = u8"\u5B78\u9662\u6D77\u76DC.faction\n";  // 學院海盜, Traditional
  const std::string japanese = u8"\u6D77\u8CCA\u30AE\u30EB\u30C9\n";  // 海賊ギルド
  const std::string korean = u8"\uD574\uC801\n";                       // 해적
  const std::string russian = u8"\u041B\u0435\u0433\u0438\u043E\u043D\n";  // Легион
  const std::string greek = u8"\u039B\u03B5\u03B3\u03B5\u03CE\u03BD\n";
  struct Case {
    std::string bytes;
    unsigned code_page;
    const char* encoding;
    std::string utf8;
  } cases[] = {
      {in_code_page(academy, "BIG5"), 950, "Big5", academy},
      {in_code_page(japanese, "CP932"), 932, "Shift_JIS", japanese},
      {in_code_page(korean, "CP949"), 949, "EUC-KR", korean},
      {in_code_page(russian, "CP1251"), 1251, "code page 1251", russian},
      {in_code_page(greek, "CP1253"), 1253, "code page 1253", greek},
      // A Chinese player's GBK list on a Western or Traditional system.
      {gbk(u8"\u6D77\u76D7\r\n\u9738\u4E3B\r\n"), 1252, "GBK", u8"\u6D77\u76D7\r\n\u9738\u4E3B\r\n"},
      {"Caf\xE9\r\n", 1252, "code page 1252", u8"Caf\u00E9\r\n"},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(is_valid_utf8(c.bytes)) << c.utf8;
    expect_decoded({c.bytes, c.encoding, c.utf8}, c.code_page, system_decode);
  }
  // Big5 read as GBK garbles it: the system's own double-byte code page wins.
  EXPECT_NE(system_decode(in_code_page(academy, "BIG5"), kGbkCodePage),
            std::optional<std::string>(academy));
}

TEST(DecodeBanText, GbkListsAreGbk) {
  // Faction names: pirates, hegemony, independent, church, league; then
  // names beside ASCII and one with a level-2 hanzi (hundun, chaos).
  const char* lists[] = {
      u8"\u6D77\u76D7\r\n\u9738\u4E3B\r\n\u72EC\u7ACB\r\n\u6559\u4F1A\r\n\u8054\u76DF\r\n",
      u8"\u5E1D\u56FD\u5B66\u9662_pirates.faction\n\u6DF7\u6C8C.faction\n(\u65E7)\n",
      u8"\u300C\u8054\u76DF\u300D\uFF0C\u4E2D\u6587\n",
  };
  for (const char* utf8 : lists) {
    expect_decoded({gbk(utf8), "GBK", utf8}, kNoCodePage, system_decode);
    expect_decoded({gbk(utf8), "GBK", utf8}, kGbkCodePage, system_decode);
  }
  // Elsewhere GBK comes before the system's code page only with common hanzi
  // alone: Cyrillic in code page 1251 is GB2312's rarer hanzi to GBK.
  expect_decoded({gbk(lists[0]), "GBK", lists[0]}, 1252, system_decode);
  expect_decoded({gbk(lists[2]), "GBK", lists[2]}, 1252, system_decode);
  const std::string baza = "\xE1\xE0\xE7\xE0\n";  // база in code page 1251
  expect_decoded({baza, "code page 1251", u8"\u0431\u0430\u0437\u0430\n"}, 1251, system_decode);
}

TEST(DecodeBanText, AWesternCodePageBeatsGbkOnlyThroughItsRareCharacters) {
  // "über" in code page 1252 is FC 62 65 72: GBK too, but only as the rare 黚.
  const std::string uber = "\xFC" "ber.faction\n";
  expect_decoded({uber, "code page 1252", u8"\u00FCber.faction\n"}, 1252, system_decode);
  // With no Western code page to ask, GBK still explains it.
  expect_decoded({uber, "GBK", u8"\u9EDAer.faction\n"}, kNoCodePage, system_decode);
}

TEST(DecodeBanText, Utf16WithoutItsMark) {
  expect_decoded({std::string("p\0i\0r\0a\0t\0e\0s\0\r\0\n\0", 18),
                  "UTF-16 LE (without a byte order mark)", "pirates\r\n"},
                 kNoCodePage, system_decode);
  expect_decoded({std::string("\0p\0i\0r\0a\0t\0e\0s", 14),
                  "UTF-16 BE (without a byte order mark)", "pirates"},
                 kNoCodePage, system_decode);
  DecodedText d = decode_ban_text(std::string("pir\0ates\n", 9), kNoCodePage, system_decode);
  EXPECT_FALSE(d.ok);
  EXPECT_NE(said(d).find("NUL"), std::string::npos) << said(d);
}

// Chinese text in UTF-16 without its mark has NULs only in its line ends,
// far fewer than half its units: its line ends tell it.
TEST(DecodeBanText, ChineseUtf16WithoutItsMarkIsToldByItsLineEnds) {
  // zhongwen shili, haidao bazhu: U+4E2D U+6587 U+52BF U+529B, U+6D77 U+76D7 U+9738 U+4E3B.
  const std::string text = u8"\u4E2D\u6587\u52BF\u529B\r\n\u6D77\u76D7\u9738\u4E3B\r\n";
  const Decoded cases[] = {
      {std::string("\x2D\x4E\x87\x65\xBF\x52\x9B\x52\r\0\n\0"
                   "\x77\x6D\xD7\x76\x38\x97\x3B\x4E\r\0\n\0", 24),
       "UTF-16 LE (without a byte order mark)", text},
      {std::string("\x4E\x2D\x65\x87\x52\xBF\x52\x9B\0\r\0\n"
                   "\x6D\x77\x76\xD7\x97\x38\x4E\x3B\0\r\0\n", 24),
       "UTF-16 BE (without a byte order mark)", text},
      // LF alone, and no line end after the last line.
      {std::string("\x2D\x4E\x87\x65\xBF\x52\x9B\x52\n\0\x77\x6D\xD7\x76\x38\x97", 16),
       "UTF-16 LE (without a byte order mark)", u8"\u4E2D\u6587\u52BF\u529B\n\u6D77\u76D7\u9738"},
  };
  for (const Decoded& c : cases) expect_decoded(c, kNoCodePage, system_decode);
}

// A stray NUL, at an odd place (where UTF-16 LE has them) or an even one (BE),
// is no UTF-16: too few NULs, and no line end of its own in that reading.
TEST(DecodeBanText, AStrayNulIsNoUtf16) {
  const char* nul = "it holds NUL bytes, which no text encoding explains";
  const Refused cases[] = {
      {std::string("pirates\0\nhegemony\n", 18), kNoCodePage, nul},   // odd
      {std::string("pirates\n\0hegemony\n", 18), kNoCodePage, nul},   // even
      {std::string("\0pirates\nhegemony\n", 18), kNoCodePage, nul},   // even, first
      {std::string("pirates\r\nhegemony\0", 18), kNoCodePage, nul},   // odd, last
      {std::string("pirates\0\r\nhegemony\r\n", 20), kNoCodePage, nul},
      {std::string("pirates\0\nhegemony\n", 18), kGbkCodePage, nul},
      // A line end in the reading, but U+0001 beside it.
      {std::string("\n\0\x01\0pirates.faction\n", 20), kNoCodePage, nul},

      // Its UTF-16 reading holds a line end (00 0A), yet the text around it is plain lines.
      {std::string("pirates\n\0\n", 10), kNoCodePage, nul},
      {std::string("pirates\r\n\0\r\n", 12), kNoCodePage, nul},
      {std::string("hegemony\n\0\npirates\n\0\n", 22), kNoCodePage, nul},
  };
  for (const Refused& c : cases) expect_refused(c);
}

// UTF-32, whose LE mark starts as UTF-16 LE's does, is refused by name.
TEST(DecodeBanText, Utf32IsRefused) {
  const char* utf32 = "it is UTF-32, which the tool does not read";
  const Refused cases[] = {
      {std::string("\xFF\xFE\0\0p\0\0\0\n\0\0\0", 12), kNoCodePage, utf32},
      {std::string("\0\0\xFE\xFF\0\0\0p\0\0\0\n", 12), kGbkCodePage, utf32},
  };
  for (const Refused& c : cases) expect_refused(c);
}

TEST(DecodeBanText, Utf8ChineseIsUtf8) {
  const char* texts[] = {
      u8"\u4E2D\u6587.faction",          // zhongwen
      u8"\u5934\u50CF_",                 // touxiang_
      u8"\u4EBA\u7C7B.faction",          // renlei: valid GBK from GB2312 too
      u8"\u5B66\u9662\n\u540C\u5FD7\n",  // the GBK-and-UTF-8 names above, in UTF-8
      u8"\u6D77\u76D7.faction\r\n\u9738\u4E3B.faction\r\n",
      u8"\uFF08\u65E7\uFF09pirates\n",  // full-width brackets
      u8"\u6DF7\u6C8C",
      u8"caf\u00E9 \u4E2D",
  };
  for (const char* utf8 : texts) {
    expect_decoded({utf8, "UTF-8", utf8}, kNoCodePage, system_decode);
    expect_decoded({utf8, "UTF-8", utf8}, 1252, system_decode);
  }
}

// Every pair from a sample of the level-1 hanzi, as a GBK name and as a UTF-8
// name, reads back as written on a Chinese system.
TEST(DecodeBanText, TwoCharacterNamesInEitherEncoding) {
  std::vector<std::string> hanzi;  // GBK bytes
  for (int lead = 0xB0; lead <= 0xD7; lead += 3)
    for (int trail = 0xA1; trail <= 0xFE; trail += 7) {
      std::string c = {static_cast<char>(lead), static_cast<char>(trail)};
      if (system_decode(c, kGbkCodePage)) hanzi.push_back(c);
    }
  ASSERT_GT(hanzi.size(), 150u);
  int misread = 0, gbk_also_utf8 = 0;
  std::string first_misread;
  for (const std::string& a : hanzi)
    for (const std::string& b : hanzi) {
      const std::string in_gbk = a + b + ".faction";
      const std::string in_utf8 = *system_decode(in_gbk, kGbkCodePage);
      gbk_also_utf8 += is_valid_utf8(in_gbk);
      DecodedText from_gbk = decode_ban_text(in_gbk, kGbkCodePage, system_decode);
      DecodedText from_utf8 = decode_ban_text(in_utf8, kGbkCodePage, system_decode);
      if (from_gbk.utf8 == in_utf8 && from_utf8.utf8 == in_utf8) continue;
      if (misread++ == 0) first_misread = in_utf8;
    }
  EXPECT_EQ(misread, 0) << "first: " << first_misread;
  EXPECT_GT(gbk_also_utf8, 0);  // the sample holds names both encodings explain
}

TEST(DecodeBanText, AnsiCodePageWhenNeitherGbkNorUtf8ExplainsIt) {
  const Decoded cases[] = {
      {"Caf\xE9", "code page 1252", u8"Caf\u00E9"},
      {"Caf\xE9\r\nna\xEFve\r\n", "code page 1252", u8"Caf\u00E9\r\nna\u00EFve\r\n"},
      {"\xFF", "code page 1252", u8"\u00FF"},
  };
  for (const Decoded& c : cases) expect_decoded(c, 1252, system_decode);
}

TEST(DecodeBanText, BytesNoEncodingExplains) {
  const Refused cases[] = {
      {"Caf\xE9", kNoCodePage, "no encoding explains its bytes (tried UTF-8, GBK)"},
      {"Caf\xE9", kGbkCodePage, "(tried UTF-8, GBK)"},
      {"Caf\xE9", kUtf8CodePage, "(tried UTF-8, GBK)"},
      {"pirates\xFF\n", kNoCodePage, "no encoding explains its bytes"},
      {"\x80", kNoCodePage, "no encoding explains its bytes"},
      {"\xBA\xA3\xB5", kNoCodePage, "no encoding explains its bytes"},  // GBK cut short
      // 0x81 is no character in code page 1252.
      {"\x81", 1252, "(tried UTF-8, GBK, code page 1252)"},
  };
  for (const Refused& c : cases) expect_refused(c);
}

TEST(DecodeBanText, WithoutAGbkConverterValidUtf8IsUtf8) {
  expect_decoded({"\xD1\xA7\xD4\xBA", "UTF-8", "\xD1\xA7\xD4\xBA"}, kNoCodePage, no_decode);
  expect_decoded({"\xD1\xA7\xD4\xBA", "UTF-8", "\xD1\xA7\xD4\xBA"}, 1252, nullptr);
  DecodedText d = decode_ban_text("\xBA\xA3\xB5\xC1", kNoCodePage, no_decode);
  EXPECT_FALSE(d.ok) << d.encoding;
}

// Bytes that are valid UTF-8 read as GBK too, on every system: which is
// taken first, the other, and why.
TEST(ReadBanText, GbkIsTheOtherReadingOfValidUtf8Everywhere) {
  const std::string academy = "\xE5\xAD\xA6\xE9\x99\xA2";         // 学院
  const std::string legion = "l\xC3\xA9gion";                     // légion
  const std::string base = "\xD0\xB1\xD0\xB0\xD0\xB7\xD0\xB0";    // база
  const std::string hellas = "\xCE\xB5\xCE\xBB\xCE\xBB\xCE\xAC\xCF\x82";  // ελλάς
  const std::string court = "\xE9\x99\xA2";                       // 院
  struct Case {
    std::string bytes;
    unsigned code_page;
    bool system_is_utf8;
    const char* read_as;
    std::string utf8;
    const char* other;  // "": one reading alone
    ReadingReason reason;
  } cases[] = {
      // 学院 in GBK reads as UTF-8 ѧԺ, Cyrillic with Armenian: GBK.
      {gbk(academy) + "\r\n", 1252, true, "GBK", academy + "\r\n", "UTF-8",
       ReadingReason::mixed_scripts},
      {gbk(academy) + "\r\n", kGbkCodePage, true, "GBK", academy + "\r\n", "UTF-8",
       ReadingReason::mixed_scripts},
      {gbk(academy), kNoCodePage, false, "GBK", academy, "UTF-8", ReadingReason::mixed_scripts},
      // A GBK system read it so before: the order decides.
      {gbk(academy), kGbkCodePage, false, "GBK", academy, "UTF-8", ReadingReason::order},
      // 院 alone is one Armenian letter: nothing mixed, UTF-8 first.
      {gbk(court), 1252, true, "UTF-8", gbk(court), "GBK", ReadingReason::order},
      {legion + "\n", 1252, true, "UTF-8", legion + "\n", "GBK", ReadingReason::order},
      {base + "\n", kGbkCodePage, true, "UTF-8", base + "\n", "GBK", ReadingReason::order},
      // 斜邪蟹邪 on a GBK system, as before; the walk may take UTF-8 yet.
      {base + "\n", kGbkCodePage, false, "GBK",
       "\xE6\x96\x9C\xE9\x82\xAA\xE8\x9F\xB9\xE9\x82\xAA\n", "UTF-8", ReadingReason::order},
      {hellas + "\n", 1252, true, "UTF-8", hellas + "\n", "GBK", ReadingReason::order},
      {academy, 1252, true, "UTF-8", academy, "GBK", ReadingReason::order},
      // Cyrillic and Greek in one line, but as GBK no plain Chinese (CF 82).
      {base + "_" + hellas, 1252, true, "UTF-8", base + "_" + hellas, "GBK", ReadingReason::order},
      // Two lines, one script each: nothing mixed.
      {base + "\n\xD4\xBA\n", 1252, true, "UTF-8", base + "\n\xD4\xBA\n", "GBK",
       ReadingReason::order},
      {"pirates\n", 1252, true, "ASCII", "pirates\n", "", ReadingReason::order},
      {gbk("\xE6\xB5\xB7\xE7\x9B\x97"), 1252, true, "GBK", "\xE6\xB5\xB7\xE7\x9B\x97", "",
       ReadingReason::order},
      {kMark8 + gbk(academy), 1252, true, "UTF-8 with byte order mark", gbk(academy), "",
       ReadingReason::order},
  };
  for (const Case& c : cases) {
    const BanTextReadings r = read_ban_text(c.bytes, c.code_page, system_decode, c.system_is_utf8);
    ASSERT_TRUE(r.text.ok) << hex(c.bytes);
    EXPECT_EQ(r.text.encoding, c.read_as) << hex(c.bytes) << " " << c.code_page;
    EXPECT_EQ(r.text.utf8, c.utf8) << hex(c.bytes) << " " << c.code_page;
    EXPECT_EQ(r.other ? r.other->encoding : "", c.other) << hex(c.bytes) << " " << c.code_page;
    EXPECT_EQ(r.reason, c.reason) << hex(c.bytes) << " " << c.code_page;
    if (r.other) {
      EXPECT_NE(r.other->utf8, r.text.utf8) << hex(c.bytes);
    }
  }
}

TEST(ReadBanText, WithoutAGbkConverterThereIsOneReading) {
  const BanTextReadings r = read_ban_text("\xD1\xA7\xD4\xBA", 1252, no_decode, true);
  EXPECT_EQ(r.text.encoding, "UTF-8");
  EXPECT_FALSE(r.other);
}

TEST(MixesScripts, LettersOfTwoScriptsInALine) {
  const struct {
    const char* utf8;
    bool mixed;
  } cases[] = {
      {"\xD1\xA7\xD4\xBA", true},                         // ѧԺ: Cyrillic, Armenian
      {"\xCE\xB1\xD7\x90", true},                         // αא: Greek, Hebrew
      {"\xD0\xB1_\xCE\xB1", true},                        // б_α: Cyrillic, Greek
      {"\xD0\xB1\xD0\xB0\xD0\xB7\xD0\xB0", false},        // база
      {"rus_\xD0\xB1\xD0\xB0\xD0\xB7\xD0\xB0", false},     // Latin goes with any
      {"l\xC3\xA9gion_\xD0\xB1", false},
      {"\xD0\xB0\xCC\x81", false},                         // а́: an accent is no script
      {"\xD0\xB1\n\xD4\xBA", false},                       // one script a line
      {"\xD0\xB1\r\xD4\xBA", false},
      {"\xE5\xAD\xA6\xE9\x99\xA2", false},                 // 学院
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(mixes_scripts(c.utf8), c.mixed) << hex(c.utf8);
}

TEST(ReadingAfterWalk, TheReadingWhoseLinesMatchWhenTheOthersMatchNone) {
  using R = ReadingReason;
  const struct {
    R before;
    bool matches, other_matches;
    bool other;
    R reason;
  } cases[] = {
      {R::order, false, true, true, R::names_matched},
      {R::order, true, false, false, R::order},
      {R::order, true, true, false, R::order},
      {R::order, false, false, false, R::order},
      // Taken for its scripts: the names can take it back, or bear it out.
      {R::mixed_scripts, false, true, true, R::order},
      {R::mixed_scripts, true, false, false, R::names_matched},
      {R::mixed_scripts, true, true, false, R::mixed_scripts},
      {R::mixed_scripts, false, false, false, R::mixed_scripts},
  };
  for (const auto& c : cases) {
    const ReadingTaken t = reading_after_walk(c.before, c.matches, c.other_matches);
    EXPECT_EQ(t.other, c.other) << int(c.before) << c.matches << c.other_matches;
    EXPECT_EQ(t.reason, c.reason) << int(c.before) << c.matches << c.other_matches;
  }
}

TEST(CodePageOfLocale, CharacterSetFirstThenLanguage) {
  struct Case {
    const char* locale;
    unsigned code_page, input_code_page;
  } cases[] = {
      {"zh_CN.GBK", 936, 936},          {"zh_CN.gb18030", 936, 936},
      {"zh_CN", 936, 936},              {"zh_CN.UTF-8", 936, kUtf8CodePage},
      {"zh_SG.utf8", 936, kUtf8CodePage}, {"zh_TW.Big5", 950, 950},
      {"zh_TW.UTF-8", 950, kUtf8CodePage}, {"zh_HK.BIG5-HKSCS", 950, 950},
      {"ja_JP.eucJP", 932, 932},        {"ja_JP.UTF-8", 932, kUtf8CodePage},
      {"ja_JP.SJIS", 932, 932},         {"ko_KR.EUC-KR", 949, 949},
      {"ko_KR.UTF-8", 949, kUtf8CodePage}, {"ru_RU.KOI8-R", 1251, 1251},
      {"ru_RU.CP1251", 1251, 1251},     {"ru_RU.UTF-8", 1251, kUtf8CodePage},
      {"uk_UA.UTF-8", 1251, kUtf8CodePage}, {"bg_BG.UTF-8", 1251, kUtf8CodePage},
      {"sr_RS.UTF-8@latin", 1251, kUtf8CodePage}, {"el_GR.ISO-8859-7", 1253, 1253},
      {"el_GR.UTF-8", 1253, kUtf8CodePage}, {"tr_TR.UTF-8", 1254, kUtf8CodePage},
      {"de_DE.UTF-8", 1252, kUtf8CodePage}, {"fr_FR.ISO-8859-1", 1252, 1252},
      {"es_ES@euro", 1252, 1252},       {"C", 1252, 1252},
      {"POSIX", 1252, 1252},            {"C.UTF-8", 1252, kUtf8CodePage},
      {"", 1252, 1252},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(code_page_of_locale(c.locale), c.code_page) << c.locale;
    EXPECT_EQ(input_code_page_of_locale(c.locale), c.input_code_page) << c.locale;
    EXPECT_EQ(locale_is_utf8(c.locale), c.input_code_page == kUtf8CodePage) << c.locale;
  }
}

TEST(IsFormatCharacter, EdgesOfEveryRange) {
  struct Range {
    char32_t first, last;
  } ranges[] = {
      {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
      {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
      {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
      {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
      {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
      {0xE0020, 0xE007F},
  };
  for (const Range& r : ranges) {
    EXPECT_FALSE(is_format_character(r.first - 1)) << code_point_label(r.first - 1);
    EXPECT_TRUE(is_format_character(r.first)) << code_point_label(r.first);
    EXPECT_TRUE(is_format_character(r.last)) << code_point_label(r.last);
    EXPECT_FALSE(is_format_character(r.last + 1)) << code_point_label(r.last + 1);
  }
  // Invisible or blank, but not format characters.
  for (char32_t c : {U'a', U' ', U'\u00A0', U'\u034F', U'\u3000', U'\uFE0F', U'\u5934'})
    EXPECT_FALSE(is_format_character(c)) << code_point_label(c);
}

TEST(FindInvisibleCharacter, FirstFormatCharacterInTheText) {
  struct Case {
    std::string utf8;
    std::optional<char32_t> found;
  } cases[] = {
      {"", std::nullopt},
      {"custom_portrait_", std::nullopt},
      {u8"\u5934\u50CF_", std::nullopt},
      {u8"\uFEFFcustom_portrait_", U'\uFEFF'},
      {u8"custom_\u200Bportrait_", U'\u200B'},
      {u8"p_\u00AD", U'\u00AD'},
      {u8"p_\u200D\uFEFF", U'\u200D'},
      {u8"p_\U000E0041", U'\U000E0041'},
      {"\xFF\xEF\xBB\xBFp_", U'\uFEFF'},  // after a byte that is no UTF-8
      {"p_\xEF\xBB", std::nullopt},       // U+FEFF cut short
      {"\xED\xA0\x80", std::nullopt},     // a surrogate is not decoded
  };
  for (const Case& c : cases) EXPECT_EQ(find_invisible_character(c.utf8), c.found) << hex(c.utf8);
}

TEST(CodePointLabel, FourDigitsAtLeast) {
  EXPECT_EQ(code_point_label(0xFEFF), "U+FEFF");
  EXPECT_EQ(code_point_label(0xAD), "U+00AD");
  EXPECT_EQ(code_point_label(0xE0001), "U+E0001");
  EXPECT_EQ(code_point_label(0x10FFFF), "U+10FFFF");
}

TEST(DecodeAnswerBytes, MarkDroppedUtf8KeptLegacyConverted) {
  struct Case {
    std::string bytes;
    unsigned legacy_code_page;
    const char* encoding;
    std::string utf8;
  } cases[] = {
      {kMark8 + "custom_portrait_", kGbkCodePage, "UTF-8 with byte order mark", "custom_portrait_"},
      {kMark8 + u8"\u5934\u50CF_", kUtf8CodePage, "UTF-8 with byte order mark", u8"\u5934\u50CF_"},
      {kMark8, kGbkCodePage, "UTF-8 with byte order mark", ""},
      {"custom_portrait_", kGbkCodePage, "UTF-8", "custom_portrait_"},
      {u8"\u5934\u50CF_", kGbkCodePage, "UTF-8", u8"\u5934\u50CF_"},
      {u8"\u5934\u50CF_", kNoCodePage, "UTF-8", u8"\u5934\u50CF_"},
      {"\xCD\xB7\xCF\xF1_", kGbkCodePage, "GBK", u8"\u5934\u50CF_"},  // touxiang_ in GBK
      // 女头_ and 图_ in GBK are valid UTF-8 too: GBK at a Chinese console,
      // UTF-8 at a UTF-8 one.
      {"\xC5\xAE\xCD\xB7_", kGbkCodePage, "GBK", u8"\u5973\u5934_"},
      {"\xCD\xBC_", kGbkCodePage, "GBK", u8"\u56FE_"},
      {"\xC5\xAE\xCD\xB7_", kUtf8CodePage, "UTF-8", "\xC5\xAE\xCD\xB7_"},
      {"\xCD\xBC_", kUtf8CodePage, "UTF-8", "\xCD\xBC_"},
      {"\xB5\xE1\xE0_", 1251, "code page 1251", u8"\u00B5\u0431\u0430_"},
      {"caf\xE9_", 1252, "code page 1252", u8"caf\u00E9_"},
  };
  for (const Case& c : cases) {
    DecodedText d = decode_answer_bytes(c.bytes, c.legacy_code_page, system_decode);
    ASSERT_TRUE(d.ok) << hex(c.bytes) << ": " << said(d);
    EXPECT_EQ(d.encoding, c.encoding) << hex(c.bytes);
    EXPECT_EQ(d.utf8, c.utf8) << hex(c.bytes);
  }
}

TEST(DecodeAnswerBytes, RefusesWhatNoCodePageExplains) {
  struct Case {
    std::string bytes;
    unsigned legacy_code_page;
    const char* says;
  } cases[] = {
      {kMark8 + "\xCD\xB7\xCF\xF1_", kGbkCodePage, "the rest is not valid UTF-8"},
      {"\xCD\xB7\xCF\xF1_", kNoCodePage, "it is not valid UTF-8"},
      {"\xCD\xB7\xCF\xF1_", kUtf8CodePage, "it is not valid UTF-8"},
      {"p_\xCD", kGbkCodePage, "it is neither valid UTF-8 nor valid GBK"},
      {"p_\x81", 1252, "nor valid code page 1252"},
      {"p_\xFF", 437, "nor valid code page 437"},  // a code page the converter lacks
  };
  for (const Case& c : cases) {
    DecodedText d = decode_answer_bytes(c.bytes, c.legacy_code_page, system_decode);
    EXPECT_FALSE(d.ok) << hex(c.bytes) << " read as " << d.encoding;
    EXPECT_NE(said(d).find(c.says), std::string::npos) << hex(c.bytes) << ": " << said(d);
  }
}

}  // namespace

namespace {

TEST(TextEncoding, InvisibleCharactersAreShownByTheirLabels) {
  struct Case {
    const char* text;
    const char* shown;
  } cases[] = {
      {"pirates", "pirates"},
      {"pira\xE2\x80\x8Btes", "pira<U+200B>tes"},
      {"\xEF\xBB\xBFhegemony", "<U+FEFF>hegemony"},
      {"\xE5\xAD\xA6\xE9\x99\xA2", "\xE5\xAD\xA6\xE9\x99\xA2"},  // visible Chinese stays
      {"a\xFF" "b", "a\xFF" "b"},                                 // no UTF-8: left as it is
      {"zz\xC2\x85yy", "zz<U+0085>yy"},  // next line, of the second control set
      {"\xC2\x9B" "2J", "<U+009B>2J"},
      {"a\xE2\x80\xA8" "b\xE2\x80\xA9", "a<U+2028>b<U+2029>"},
  };
  for (const Case& c : cases) EXPECT_EQ(with_invisible_shown(c.text), c.shown) << c.text;
}

}  // namespace
