// What a player types besides the plain forms: full-width letters, Chinese
// punctuation and words, pasted paths; and what the lines offer: examples of
// the folder's own list, the nearest names of one that names nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/words/answers.h"
#include "logic/answers.h"
#include "logic/command_line.h"
#include "said.h"

namespace {

TEST(AsciiForms, FullWidthFormsReadAsAscii) {
  struct Case {
    std::string typed;
    bool spaces;
    std::string read;
  } cases[] = {
      {u8"\uFF32\uFF30\uFF30\uFF3F", true, "RPP_"},                  // ＲＰＰ＿
      {u8"\uFF52\uFF50\uFF50\uFF3F\uFF10\uFF11", true, "rpp_01"},   // ｒｐｐ＿０１
      {u8"\uFF46\uFF50\uFF0F\uFF4D\uFF45\uFF4E\uFF0F\uFF0A", true, "fp/men/*"},
      {u8"\uFF41\uFF42\uFF0D\uFF43\uFF0E\uFF50\uFF4E\uFF47", true, "ab-c.png"},
      {u8"\uFF0B\uFF15", true, "+5"},
      {u8"p_\u30001", true, "p_ 1"},        // the ideographic space
      {u8"p_\u30001", false, u8"p_\u30001"},  // kept, for arguments
      // Signs the answers do not read stay as typed, and so does the rest.
      {u8"\uFF02\uFF1A\uFF5E\uFF0C", true, u8"\uFF02\uFF1A\uFF5E\uFF0C"},
      {u8"\u5934\u50CF_", true, u8"\u5934\u50CF_"},
      {"plain_ 0 1", true, "plain_ 0 1"},
      {"\xFF\xFEp_", true, "\xFF\xFEp_"},  // no UTF-8: byte by byte
      {"", true, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ascii_forms(c.typed, c.spaces), c.read) << c.typed;
}

TEST(AnswerWords, ChinesePunctuationRangesAndFolderMarks) {
  const RangeWords& words = read_words().range;
  struct Case {
    std::string line;
    std::vector<std::string> values;
  } cases[] = {
      {u8"rpp_ 01\uFF5E10", {"rpp_", "01", "10"}},       // 01～10
      {u8"rpp_ 01\u523010", {"rpp_", "01", "10"}},       // 01到10
      {u8"rpp_ 01\u81F310", {"rpp_", "01", "10"}},       // 01至10
      {u8"rpp_ 01 \u5230 10", {"rpp_", "01", "10"}},
      {u8"rpp_ 01\u5230 10", {"rpp_", "01", "10"}},
      {u8"rpp_ 01 \u523010", {"rpp_", "01", "10"}},
      {"rpp_ 01~10", {"rpp_", "01", "10"}},
      {"rpp_ 1 - 5", {"rpp_", "1", "5"}},
      {"rpp_ 1 ~ 5", {"rpp_", "1", "5"}},
      {u8"\uFF52\uFF50\uFF50\uFF3F\u3000\uFF10\uFF11\uFF5E\uFF11\uFF10", {"rpp_", "01", "10"}},
      // The ideographic comma: a separator before a number, else the folder mark.
      {u8"rpp_\u300101\u300110", {"rpp_", "01", "10"}},
      {u8"rpp_\u3001 01 \u3001-3", {"rpp_", "01", "-3"}},
      {u8"fp\u3001men\u3001*", {"fp/men/*"}},
      {u8"fp\u3001men\u3001", {"fp/men/"}},
      {"fp\\men\\*", {"fp/men/*"}},
      {"fp\\men\\p_ 1 2", {"fp/men/p_", "1", "2"}},
      // What stays as it was: a dash at a number's end, a negative number,
      // marks that join no two numbers, a stem ending in a digit.
      {"p_ 1- 3", {"p_", "1-", "3"}},
      {"p_ -5-3", {"p_", "-5-3"}},
      {u8"p_ \u5230 3", {"p_", u8"\u5230", "3"}},
      {u8"a\u5230b 1 2", {u8"a\u5230b", "1", "2"}},
      {"p1~2 0 1", {"p1~2", "0", "1"}},
  };
  for (const Case& c : cases) EXPECT_EQ(answer_words(c.line, words), c.values) << c.line;
  // Without the player's words, "到" joins nothing.
  EXPECT_EQ(answer_words(u8"rpp_ 01\u523010"), (std::vector<std::string>{"rpp_", u8"01\u523010"}));
}

// What the typed forms make: the stem as ASCII in every list.
TEST(ParseRequest, FullWidthAnswersAreWrittenAsAscii) {
  const ParsedRequest r = parse_request(
      answer_words(u8"\uFF52\uFF50\uFF50\uFF3F\u3000\uFF10\uFF11\u523010", read_words().range));
  ASSERT_EQ(r.status, ParsedRequest::whole);
  EXPECT_EQ(r.request.male.stem, "rpp_");
  EXPECT_EQ(r.request.male.first, 1);
  EXPECT_EQ(r.request.male.last, 10);
  EXPECT_EQ(r.request.male.width, 2);
  EXPECT_EQ(request_text(r.request), "rpp_ 01 10");
}

// As arguments: the same forms, but a wide space stays and is refused.
TEST(CommandLine, ArgumentsReadFullWidthFormsAndRanges) {
  const RangeWords& range = read_words().range;
  CommandLine c = read_command_line({u8"\uFF52\uFF50\uFF50\uFF3F", u8"01\u523010"}, "undo", range);
  ASSERT_EQ(c.kind, CommandLine::edit);
  EXPECT_EQ(request_text(c.request), "rpp_ 01 10");
  c = read_command_line({u8"p\u3000_", "0", "1"}, "undo", range);
  ASSERT_EQ(c.kind, CommandLine::wrong);
  EXPECT_EQ(c.error.kind, AnswerError::invisible_character);
}

TEST(ReadWords, UndoAndRangesInThePlayersLanguage) {
  const ReadWords& w = read_words();
  EXPECT_EQ(w.undo_typed, (std::vector<std::string_view>{"undo", u8"\u64A4\u9500"}));  // 撤销
  EXPECT_EQ(w.range, (std::vector<std::string_view>{u8"\u5230", u8"\u81F3"}));       // 到, 至
}

TEST(NearestNames, FewestLettersToChangeFirst) {
  const std::vector<std::string> list = {"rpp_", "ab_*", "Male (*", "ab_dog_", "cp_", "xyz_long_name_"};
  struct Case {
    const char* typed;
    std::vector<std::string> nearest;
  } cases[] = {
      {"ab_", {"ab_*", "ab_dog_", "cp_"}},  // those that begin alike first
      {"AB_DOG", {"ab_dog_", "ab_*", "cp_"}},  // ASCII case aside
      {"rp_", {"rpp_", "cp_", "ab_*"}},
      {"ab_dg_*", {"ab_dog_", "ab_*", "rpp_"}},  // rpp_ and cp_ tie: the first
      {"Male (2", {"Male (*", "ab_*", "rpp_"}},
  };
  for (const Case& c : cases) EXPECT_EQ(nearest_names(list, c.typed), c.nearest) << c.typed;
  EXPECT_EQ(nearest_names({"a_"}, "zz"), (std::vector<std::string>{"a_"}));
  EXPECT_TRUE(nearest_names({}, "zz").empty());
  EXPECT_EQ(nearest_names(list, "ab_", 1), (std::vector<std::string>{"ab_*"}));
}

TEST(NearestNames, TheLineSaysThem) {
  EXPECT_EQ(english(ask_words::no_such_picture("ab_", {"ab_*", "ab_dog_"}, false)),
            "No picture is named ab_; nearest: ab_*, ab_dog_.");
  const Message refused = ask_words::no_such_picture("zz_*", {"ab_*"}, true);
  EXPECT_EQ(english(refused), "No picture is named zz_*; nearest: ab_*. Nothing was changed.");
  EXPECT_EQ(chinese(refused), u8"没有名为 zz_* 的图片；最接近的：ab_*。未做任何改动。");
  EXPECT_EQ(english(ask_words::no_such_picture("zz_", {}, false)),
            "No picture is named zz_; there is no picture below the game folder.");
}

PictureGroup group(const std::string& answer, std::size_t count,
                   std::vector<NumberRange> ranges = {}) {
  PictureGroup g;
  g.numbered = !ranges.empty();
  g.answer = answer;
  g.count = count;
  g.ranges = std::move(ranges);
  return g;
}

NumberRange range(std::int64_t first, std::int64_t last, int width = 1) {
  return {{first, width}, {last, width}};
}

// The examples are the list's own answers, such as the player can type
// them back; without pictures, the notices' series.
TEST(AnswerExamples, TakenFromTheFolderList) {
  CatalogOverview o;
  EXPECT_EQ(answer_examples(o).series, "custom_portrait_ 0 100");
  EXPECT_EQ(answer_examples(o).lone, "");
  EXPECT_EQ(answer_examples(o).two, "");

  o.lines = {group("Male *", 40), group("ab_*", 30), group("rpp_", 10, {range(5, 5), range(1, 9, 2)}),
             group("pp_f_", 8, {range(0, 7)})};
  const AnswerExamples ex = answer_examples(o);
  EXPECT_EQ(ex.series, "rpp_ 01 09");  // its longest run
  EXPECT_EQ(ex.first_picture, "rpp_01.png");
  EXPECT_EQ(ex.last_picture, "rpp_09.png");
  EXPECT_EQ(ex.lone, "ab_*");  // "Male *" would be two values
  EXPECT_EQ(ex.two, "ab_* rpp_");
  EXPECT_EQ(ex.six, "rpp_ 01 09 pp_f_ 0 7");

  o.lines = {group("cp_", 58, {range(0, 57)})};
  const AnswerExamples one = answer_examples(o);
  EXPECT_EQ(one.six, "cp_ 0 28 cp_ 29 57");
  EXPECT_EQ(one.two, "");
  // Every example reads back as the request it shows.
  for (const std::string& answer : {ex.series, ex.six, ex.lone, ex.two, one.series, one.six})
    EXPECT_NE(parse_request(answer_words(answer)).status, ParsedRequest::refused) << answer;
}

TEST(AnswerExamples, TheLinesShowThem) {
  AnswerExamples ex;
  ex.series = "rpp_ 01 09";
  ex.first_picture = "rpp_01.png";
  ex.last_picture = "rpp_09.png";
  ex.six = "rpp_ 01 09 pp_f_ 0 7";
  ex.lone = "ab_*";
  ex.two = "ab_* rpp_";
  const std::vector<Said> q = said_of(ask_words::question(ex));
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0].en, "Type a stem and its first and last number (rpp_ 01 09), or undo");
  EXPECT_EQ(q[0].zh, "请输入文件名前缀（不变部分）和起止编号（rpp_ 01 09），或 undo");
  EXPECT_EQ(q[1].en, "Or only a name listed above, such as: ab_* (undo: take back the last run)");
  // Without pictures, no line offers a stem alone.
  const std::vector<Said> none = said_of(ask_words::question());
  ASSERT_EQ(none.size(), 2u);
  EXPECT_NE(none[0].en.find("(custom_portrait_ 0 100)"), std::string::npos) << none[0].en;
  EXPECT_EQ(none[1].en, "undo takes back the last run.");
  // What is still missing shows the folder's series too.
  EXPECT_NE(said_of(ask_words::still_missing(1, ex)).at(0).en.find("(such as: rpp_ 01 09)"),
            std::string::npos);
}

// A pasted line is a path where it could be nothing else: absolute (a drive
// letter, a share, "/" with a folder), or from the game's own mods or
// graphics folder with no numbers after it.
TEST(PastedPath, WhereThePathLies) {
  const NameCase posix(false), windows(true);
  struct Case {
    std::string line;
    std::string root;
    const NameCase* names;
    PastedPath::Kind kind;
    std::string relative;
  } cases[] = {
      {"/g/mods/Pack/graphics/portraits/fp/men", "/g", &posix, PastedPath::inside,
       "mods/Pack/graphics/portraits/fp/men"},
      {"\"/g/mods/Anime Pack\"", "/g", &posix, PastedPath::inside, "mods/Anime Pack"},
      {"/g/mods/Anime Pack", "/g", &posix, PastedPath::inside, "mods/Anime Pack"},
      {"/G/mods/Pack", "/g", &posix, PastedPath::outside, ""},
      {"/elsewhere/pics/a.png", "/g", &posix, PastedPath::outside, ""},
      {"/gx/mods/Pack", "/g", &posix, PastedPath::outside, ""},
      {"\"D:\\Games\\The Game\\mods\\Anime Pack\\graphics\\portraits\\ab_01.png\"",
       "D:\\Games\\The Game", &windows, PastedPath::inside,
       "mods/Anime Pack/graphics/portraits/ab_01.png"},
      {"d:\\games\\the game\\mods\\Pack\\", "D:\\Games\\The Game", &windows, PastedPath::inside,
       "mods/Pack"},
      {u8"\u201CD:/Games/The Game/mods/Pack\u201D", "D:\\Games\\The Game", &windows,
       PastedPath::inside, "mods/Pack"},
      {"C:\\Users\\me\\Pictures\\a.png", "D:\\Games\\The Game", &windows, PastedPath::outside, ""},
      {"mods\\Anime Pack\\graphics\\portraits\\mine", "/g", &posix, PastedPath::inside,
       "mods/Anime Pack/graphics/portraits/mine"},
      {"MODS/Pack", "/g", &windows, PastedPath::inside, "MODS/Pack"},
      // Answers, not paths.
      {"mine/p_ 0 3", "/g", &posix, PastedPath::none, ""},
      {"mods/Pack/graphics/portraits/p_ 0 3", "/g", &posix, PastedPath::none, ""},
      {"/custom_portrait_", "/g", &posix, PastedPath::none, ""},
      {"fp/men/*", "/g", &posix, PastedPath::none, ""},
      {"rpp_", "/g", &posix, PastedPath::none, ""},
      {"MODS/Pack", "/g", &posix, PastedPath::none, ""},
  };
  for (const Case& c : cases) {
    const PastedPath p = pasted_path(c.line, c.root, *c.names);
    EXPECT_EQ(p.kind, c.kind) << c.line;
    EXPECT_EQ(p.relative, c.relative) << c.line;
  }
}

TEST(PastedPath, WhatThePathNames) {
  const NameCase posix(false), windows(true);
  struct Case {
    const char* relative;
    const NameCase* names;
    PathAnswer::Kind kind;
    const char* value;
  } cases[] = {
      {"mods/Anime Pack/graphics/portraits/ab_01.png", &posix, PathAnswer::picture, "ab_01.png"},
      {"mods/P/graphics/portraits/fp/men/a.PNG", &posix, PathAnswer::picture, "fp/men/a.PNG"},
      {"graphics/portraits/fp/men", &posix, PathAnswer::folder, "fp/men/"},
      {"mods/P/graphics/portraits/fp", &posix, PathAnswer::folder, "fp/"},
      {"mods/Anime Pack", &posix, PathAnswer::mod, "mods/Anime Pack"},
      {"mods/Anime Pack/graphics", &posix, PathAnswer::mod, "mods/Anime Pack"},
      {"mods/Anime Pack/graphics/portraits", &posix, PathAnswer::mod, "mods/Anime Pack"},
      {"Mods/P/Graphics/Portraits/x", &windows, PathAnswer::folder, "x/"},
      {"Mods/P/Graphics/Portraits/x", &posix, PathAnswer::nothing, ""},
      {"mods/P/data/world", &posix, PathAnswer::nothing, ""},
      {"data/world/factions", &posix, PathAnswer::nothing, ""},
      {"mods", &posix, PathAnswer::nothing, ""},
      {"", &posix, PathAnswer::nothing, ""},
  };
  for (const Case& c : cases) {
    const PathAnswer a = answer_of_path(c.relative, *c.names);
    EXPECT_EQ(a.kind, c.kind) << c.relative;
    EXPECT_EQ(a.value, c.value) << c.relative;
  }
}

// A pasted picture is that picture alone, checked as a stem is.
TEST(PastedPath, APictureIsTakenAsItStands) {
  ParsedRequest r = parse_picture("fp/men/a.png");
  EXPECT_EQ(r.status, ParsedRequest::alone);
  EXPECT_EQ(r.request.male.kind, SeriesAnswer::pattern);
  EXPECT_EQ(r.request.male.stem, "fp/men/a.png");
  r = parse_picture("fp/say\"hi\".png");
  EXPECT_EQ(r.status, ParsedRequest::refused);
  EXPECT_EQ(r.error.kind, AnswerError::stem_character);
}

}  // namespace
