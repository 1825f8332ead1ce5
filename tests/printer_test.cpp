// The printer lays a message out: the languages, the console's encoding, the
// indentation and the wrapping; fixed rows as they stand.
#include "console/printer.h"

#include <gtest/gtest.h>

#include "iconv_reference.h"

namespace {

// A console that keeps what was written, and apart what went out as GBK.
class KeptScreen : public Screen {
 public:
  explicit KeptScreen(bool unicode) : unicode_(unicode) {}
  // A test can check the text, its encoding and its splitting apart: all joins both kinds in call
  // order, gbk holds only what came through write_gbk, and pieces has one entry per call.
  void write(std::string_view text) override {
    all += text;
    pieces.emplace_back(text);
  }
  void write_gbk(std::string_view bytes) override {
    all += bytes;
    gbk += bytes;
    pieces.emplace_back(bytes);
  }
  bool shows_unicode() override { return unicode_; }
  std::string all, gbk;
  std::vector<std::string> pieces;  // each call's text

 private:
  bool unicode_;
};

// If the conversion fails, the marker takes the place of the bytes, so the comparison fails and
// shows why.
std::string to_gbk(std::string_view utf8) {
  return iconv_convert(utf8, "UTF-8", "GBK").value_or("<conversion failed>");
}

Message put_back(const std::string& file) {
  return message({"Put back: {file}", "已恢复：{file}"}, {name_place("file", file)});
}

// The tab of an indented line counts towards the width: at 20, "  aaaa bbbb cccc" alone is only 16
// columns, yet cccc goes to a third line.
Message indented(Message m) {
  m.indent = 1;
  return m;
}

// A row that holds both languages in itself, " | " included, and leaves its line open, so the
// expected text has no newline.
Message pause_prompt() {
  Message m = fixed_row("Press any key to continue . . . | ", "请按任意键继续. . .");
  m.ends_line = false;
  return m;
}

TEST(Printer, LaysOutEachLanguageModeEncodingIndentAndWidth) {
  // Too long for a line at width 20, so it is broken where each line is full: 10 columns of it
  // after "Put back: ", 18 after the two-space indent, then the last 11. The 27-column path at
  // width 30 fits after the indent, 29 in all, and so moves down whole.
  const std::string far = "/g/data/world/factions/hegemony.faction";  // 39 columns
  const Message stored = [] {
    Message m = fixed_row("", "警告！");
    // Bytes kept ready for a GBK console, which gets them as they stand; a Unicode console gets
    // the text above instead.
    m.gbk = "\276\257\270\346\243\241";
    m.ends_line = false;
    return m;
  }();
  struct Case {
    const char* what;
    Message message;
    Language language;
    // Columns per line, 0 for no wrapping. At 20, "one two three four" takes 18 and " five" would
    // make 23, so it moves down, behind two spaces that count too. At 10, five Chinese characters
    // fill the first line, and four fit on the next after its two spaces.
    int width;
    bool unicode;
    std::string shown;
    std::string as_gbk;  // what of it went out as GBK
  } cases[] = {
      {"both languages", put_back("/g/a.faction"), Language::both, 0, true,
       "Put back: /g/a.faction | 已恢复：/g/a.faction\n", ""},
      {"English alone", put_back("/g/a.faction"), Language::english, 0, true,
       "Put back: /g/a.faction\n", ""},
      {"Chinese alone", put_back("/g/a.faction"), Language::chinese, 0, true,
       "已恢复：/g/a.faction\n", ""},
      {"indented, both", indented(put_back("x")), Language::both, 0, true,
       "\tPut back: x | 已恢复：x\n", ""},
      {"indented, Chinese", indented(put_back("x")), Language::chinese, 0, true, "\t已恢复：x\n",
       ""},
      {"a GBK console, both", put_back("/g/a"), Language::both, 0, false,
       "Put back: /g/a | " + to_gbk("已恢复：/g/a") + "\n", to_gbk("已恢复：/g/a")},
      {"a GBK console, Chinese", put_back("/g/a"), Language::chinese, 0, false,
       to_gbk("已恢复：/g/a") + "\n", to_gbk("已恢复：/g/a")},
      {"a GBK console, English", put_back("/g/a"), Language::english, 0, false, "Put back: /g/a\n",
       ""},
      {"a fixed row in any mode", fixed_row("Processing:{file}", "", {name_place("file", "/g/a")}),
       Language::chinese, 0, true, "Processing:/g/a\n", ""},
      {"a fixed row, narrow", fixed_row("Skipped: The file doesn't add portraits to the faction"),
       Language::english, 10, true, "Skipped: The file doesn't add portraits to the faction\n", ""},
      {"a fixed row of two parts", pause_prompt(), Language::english, 0, true,
       "Press any key to continue . . . | 请按任意键继续. . .", ""},
      {"a fixed row on GBK", pause_prompt(), Language::both, 0, false,
       "Press any key to continue . . . | " + to_gbk("请按任意键继续. . ."),
       to_gbk("请按任意键继续. . .")},
      {"a fixed row kept in GBK", stored, Language::both, 0, false, "\276\257\270\346\243\241",
       "\276\257\270\346\243\241"},
      {"a fixed row kept in GBK, on Unicode", stored, Language::both, 0, true, "警告！", ""},
      {"width 0 wraps nothing", put_back(far + far), Language::english, 0, true,
       "Put back: " + far + far + "\n", ""},
      {"wrapped at a space", message({"one two three four five six", "一"}), Language::english, 20,
       true, "one two three four\n  five six\n", ""},
      {"a line that fits", message({"one two three four", "一"}), Language::english, 18, true,
       "one two three four\n", ""},
      {"Chinese two columns wide, broken between two", message({"x", "已恢复：一二三四五六"}),
       Language::chinese, 10, true, "已恢复：一\n  二三四五\n  六\n", ""},
      {"wrapped Chinese on GBK", message({"x", "已恢复：一二三四五六"}), Language::chinese, 10,
       false, to_gbk("已恢复：一") + "\n  " + to_gbk("二三四五") + "\n  " + to_gbk("六") + "\n",
       to_gbk("已恢复：一") + to_gbk("二三四五") + to_gbk("六")},
      {"a path that fits whole goes whole to the next line",
       put_back("/g/mods/m/x/pirates.faction"), Language::english, 30, true,
       "Put back:\n  /g/mods/m/x/pirates.faction\n", ""},
      {"a path too long for any line is broken where the line is full", put_back(far),
       Language::english, 20, true, "Put back: /g/data/wo\n  rld/factions/hegem\n  ony.faction\n",
       ""},
      {"a path is not broken at its spaces", put_back("/g/mods/Alpha Fleet/x.faction"),
       Language::english, 32, true, "Put back:\n  /g/mods/Alpha Fleet/x.faction\n", ""},
      {"the rest of an indented line stands in from it",
       indented(message({"Left alone: aaaa bbbb cccc", "一"})), Language::english, 20, true,
       "\tLeft alone:\n\t  aaaa bbbb\n\t  cccc\n", ""},
      {"both languages wrap as one line", put_back("/g/a"), Language::both, 16, true,
       "Put back: /g/a |\n  已恢复：/g/a\n", ""},
  };
  for (const Case& c : cases) {
    KeptScreen screen(c.unicode);
    Printer printer(screen, c.language, c.width);
    printer.say(c.message);
    EXPECT_EQ(screen.all, c.shown) << c.what;
    // The joined text cannot tell which call brought the bytes; this does. The path inside the
    // Chinese half counts as GBK too, though its ASCII bytes are the same in both encodings.
    EXPECT_EQ(screen.gbk, c.as_gbk) << c.what;
  }
}

TEST(Printer, SaysLinesInOrder) {
  KeptScreen screen(true);
  Printer printer(screen);
  // No language or width was given, so this also fixes the default language: both, on one line.
  printer.say(Lines{put_back("a"), fixed_row("OK!"), put_back("b")});
  EXPECT_EQ(screen.all, "Put back: a | 已恢复：a\nOK!\nPut back: b | 已恢复：b\n");
}

TEST(Printer, SaysLinesInOnePieceWhereTheEncodingAllows) {
  const Lines verdict{fixed_row("Processing:/g/a.faction"), fixed_row("OK!")};
  const Lines both{put_back("/g/a"), fixed_row("OK!")};
  struct Case {
    const char* what;
    Lines lines;
    bool unicode;
    // The calls expected at the screen. The last case has four: the Chinese half goes out as GBK
    // in two, words and path, while its line end joins the OK! row after it, since both go through
    // write.
    std::vector<std::string> pieces;
  } cases[] = {
      {"a file's verdict", verdict, true, {"Processing:/g/a.faction\nOK!\n"}},
      {"a file's verdict on a GBK console", verdict, false, {"Processing:/g/a.faction\nOK!\n"}},
      {"both languages", both, true, {"Put back: /g/a | 已恢复：/g/a\nOK!\n"}},
      {"the Chinese in GBK goes apart, in its place", both, false,
       {"Put back: /g/a | ", to_gbk("已恢复："), "/g/a", "\nOK!\n"}},
  };
  for (const Case& c : cases) {
    KeptScreen screen(c.unicode), alone(c.unicode);
    Printer(screen).say(c.lines);
    Printer one_at_a_time(alone);
    // Saying the messages one by one may take more calls, but must give the same text in the same
    // order.
    for (const Message& m : c.lines) one_at_a_time.say(m);
    EXPECT_EQ(screen.pieces, c.pieces) << c.what;
    EXPECT_EQ(screen.all, alone.all) << c.what;
  }
}

// Wrapping depends on these widths: a wrong one would break lines too early or too late. Two
// columns are not for Chinese characters alone, but also for full-width punctuation and Hangul.
TEST(Printer, ChineseCharactersAreTwoColumnsWide) {
  EXPECT_EQ(columns_of(U'a'), 1);
  EXPECT_EQ(columns_of(U'\u6D77'), 2);  // 海
  EXPECT_EQ(columns_of(U'\uFF1A'), 2);  // ：
  EXPECT_EQ(columns_of(U'\u3002'), 2);  // 。
  EXPECT_EQ(columns_of(U'\u201C'), 1);  // “, narrow in most consoles
  EXPECT_EQ(columns_of(U'\uAC00'), 2);  // 가
}

}  // namespace
