#include "logic/ascii_case.h"

#include "windows_names.h"

#include <clocale>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct Fold {
  char in, out;
};

// A-Z fold, nothing else: not the bytes a single-byte locale takes for
// letters (0xC9 is "É" in Latin-1, 0xDD "İ" in ISO-8859-9), nor "I" to the
// dotless i of a Turkish locale.
const Fold kFolds[] = {
    {'A', 'a'}, {'Z', 'z'}, {'I', 'i'}, {'a', 'a'}, {'z', 'z'}, {'i', 'i'},
    {'@', '@'}, {'[', '['}, {'`', '`'}, {'{', '{'}, {'0', '0'}, {'_', '_'},
    {'\0', '\0'}, {'\xC9', '\xC9'}, {'\xDD', '\xDD'}, {'\xFD', '\xFD'}, {'\xE6', '\xE6'},
};

struct Compared {
  std::string a, b;
  bool equal;
};

const std::vector<Compared> kCompared = {
    {"Graphics/Portraits", "graphics/portraits", true},
    {"PNG", "png", true},
    {"TITLE", "title", true},
    {"", "", true},
    {"a", "", false},
    {"png", "pnh", false},
    {"\xC3\x89", "\xC3\xA9", false},  // É and é in UTF-8: bytes beyond ASCII keep their case
    {"\xDD", "i", false},
    {"I", "\xFD", false},
    {"[", "{", false},  // 0x5B and 0x7B differ by the case bit but are no letters
    {"@", "`", false},
};

// The table holds whatever locale the program runs under.
void check_table(const char* locale) {
  for (const Fold& f : kFolds) {
    EXPECT_EQ(ascii_lower(f.in), f.out) << locale << " " << int(static_cast<unsigned char>(f.in));
    EXPECT_EQ(is_ascii_letter(f.in), (f.out >= 'a' && f.out <= 'z')) << locale;
  }
  for (const Compared& c : kCompared) {
    EXPECT_EQ(equal_ignoring_ascii_case(c.a, c.b), c.equal) << locale << " " << c.a << "|" << c.b;
    EXPECT_EQ(same_name(c.a, c.b, true), c.equal) << locale << " " << c.a << "|" << c.b;
  }
}

TEST(AsciiCase, FoldsOnlyAsciiLettersUnderEveryLocale) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  check_table("C");
  for (const char* locale : {"tr_TR.ISO-8859-9", "tr_TR.UTF-8", "tr_TR", "de_DE.ISO-8859-1",
                             "zh_CN.utf8", "C.UTF-8"})
    if (std::setlocale(LC_ALL, locale)) check_table(locale);
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(AsciiCase, StringsFoldWhole) {
  EXPECT_EQ(ascii_lower(std::string_view("Mods/Pack_01.PNG")), "mods/pack_01.png");
  EXPECT_EQ(ascii_lower(std::string_view("\xC3\x89T\xC3\x89")), "\xC3\x89t\xC3\x89");
  EXPECT_EQ(ascii_lower(std::string_view("")), "");
  EXPECT_EQ(name_key("P_01.PNG", true), "p_01.png");
  EXPECT_EQ(name_key("P_01.PNG", false), "P_01.PNG");
}

TEST(AsciiCase, StartsEndsAndContains) {
  struct Case {
    std::string text, part;
    bool starts, ends, contains;
  };
  const Case cases[] = {
      {"Graphics/Portraits/p_", "graphics/portraits/", true, false, true},
      {"rpp_01.PNG", ".png", false, true, true},
      {"rpp_01.png", "RPP_", true, false, true},
      {"my_Tahlan_x.faction", "TAHLAN", false, false, true},
      {"png", ".png", false, false, false},
      {"abc", "", true, true, true},
      {"", "", true, true, false},  // nothing stands in an empty text, as std::search has it
      {"\xC3\x89.png", "\xC3\xA9", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(starts_with_ignoring_ascii_case(c.text, c.part), c.starts) << c.text << "|" << c.part;
    EXPECT_EQ(ends_with_ignoring_ascii_case(c.text, c.part), c.ends) << c.text << "|" << c.part;
    EXPECT_EQ(contains_ignoring_case(c.text, c.part), c.contains) << c.text << "|" << c.part;
  }
}

TEST(AsciiCase, NamesKeepTheirCaseWhereTheSystemDoes) {
  EXPECT_FALSE(same_name("Portraits", "portraits", false));
  EXPECT_TRUE(same_name("Portraits", "portraits", true));
  EXPECT_FALSE(starts_with_name("PP_F_01.png", "pp_f_", false));
  EXPECT_TRUE(starts_with_name("PP_F_01.png", "pp_f_", true));
  EXPECT_TRUE(ends_with_name("a.PNG", ".png", true));
  EXPECT_FALSE(ends_with_name("a.PNG", ".png", false));
}

}  // namespace

// Names as Windows compares them: each UTF-16 unit through the upper-case
// table, one unit to one (no "ß" as "SS"), nothing outside the BMP folded.
TEST(NameCase, WindowsNamesCompareEveryLetterWithoutCase) {
  const NameCase windows = fake::windows_name_case(), ascii(true), exact;
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"Портрет_1.png", "портрет_1.PNG", true},
      {"ἌΛΦΑ_1.png", "ἄλφα_1.png", true},
      {"Légion.png", "LÉGION.PNG", true},
      {"straße.png", "STRASSE.png", false},
      {"p_1.png", "p_2.png", false},
      {"\xF0\x90\x90\x80.png", "\xF0\x90\x90\xA8.png", false},  // Deseret, outside the BMP
      {"\xFF\xD0.png", "\xFF\xD0.PNG", true},  // no UTF-8: the bytes as they are
  };
  for (const Case& c : cases) {
    EXPECT_EQ(windows.same(c.a, c.b), c.same) << c.a << "|" << c.b;
    EXPECT_EQ(windows.key(c.a) == windows.key(c.b), c.same) << c.a << "|" << c.b;
    EXPECT_FALSE(exact.same(c.a, c.b) && std::string(c.a) != c.b);
  }
  EXPECT_FALSE(ascii.same("Портрет_1.png", "портрет_1.png"));
  EXPECT_TRUE(ascii.same("P_1.png", "p_1.PNG"));
  EXPECT_EQ(windows.key("P_1.PNG"), ascii.key("P_1.PNG"));  // ASCII keys as before

  EXPECT_EQ(windows.start_length("Портрет_1.png", "пОРТРЕТ_"), std::string("Портрет_").size());
  EXPECT_EQ(windows.start_length("Портрет_1.png", "портрет_2"), std::string_view::npos);
  EXPECT_EQ(exact.start_length("Портрет_1.png", "портрет_"), std::string_view::npos);
  EXPECT_TRUE(windows.ends_with("Портрет_1.PNG", ".png"));
  EXPECT_FALSE(exact.ends_with("a.PNG", ".png"));
}
