// --help, usage.txt, the manual and README say the same things: each fact the
// player needs is found in every one of them, in English, and in Chinese in
// those that have a Chinese half.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "console/printer.h"
#include "console/words/help.h"
#include "fake_disk.h"
#include "logic/name_filters.h"
#include "steps/backup_folder.h"

namespace {

std::string read_source(const std::string& relative) {
  std::ifstream in(std::string(FP_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void replace_all(std::string* s, const std::string& from, const std::string& to) {
  for (std::size_t at = s->find(from); at != std::string::npos; at = s->find(from, at + to.size()))
    s->replace(at, from.size(), to);
}

// The words as a reader sees them: roff escapes and Markdown's backticks
// undone, every run of blanks and line ends one space.
std::string as_read(std::string text) {
  replace_all(&text, "\\-", "-");
  replace_all(&text, "\\(dq", "\"");
  replace_all(&text, "\\e", "\\");
  replace_all(&text, "`", "");
  std::string out;
  for (char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (!blank) out += c;
    else if (!out.empty() && out.back() != ' ') out += ' ';
  }
  return out;
}

// --help in English, then in Chinese.
std::string help_text() {
  fake::StringScreen screen;
  for (Language language : {Language::english, Language::chinese}) {
    Printer text(screen, language);
    text.say(help_words::usage(kBackupFolderName));
  }
  return screen.text();
}

struct Document {
  const char* name;
  std::string text;
  bool chinese;
};

std::vector<Document> documents() {
  return {{"--help", as_read(help_text()), true},
          {"usage.txt", as_read(read_source("packaging/usage.txt")), true},
          {"the manual", as_read(read_source("packaging/linux/faction-portraits.1.in")), false},
          {"README.md", as_read(read_source("README.md")), true}};
}

TEST(DocsAgree, EveryDocumentStatesEveryFact) {
  std::vector<std::string> english = {
      "8 MiB", "200 bytes", "invisible character",                  // refused answers
      "UTF-8", "UTF-16", "GBK", "code page",                         // ban.txt's encodings
      ".hegemony.faction.1",                                         // the later originals
      "undo instead of the answers", "any key", "full-width space",
      "--list", "mods/NAME", "list TEXT", "\"mods/Anime Pack\"",        // the packs
      "--add rpp_ 01 10", "+rpp_ 01 10", "[Y/n]", "[y/N]", "format 3",  // add, the yes, journals
      "full-width letters", "outside the game folder", "01~10", "in any letter case",  // typed forms
      // how the language is chosen
      "--lang zh", "LC_ALL", "LC_MESSAGES", "LANG", "display language",
  };
  for (const char* fragment : kBuiltinExclusions) english.push_back(fragment);
  const std::vector<std::string> chinese = {"8 MiB", "200 字节", "看不见的字符", "全角空格", "任意键",
                                            ".hegemony.faction.1", "UTF-16", "undo",
                                            "--list", "头像包",
                                            "--add rpp_ 01 10", "+rpp_ 01 10", "[Y/n]", "[y/N]",
                                            "格式 3",
                                            "全角字母", "01～10", "01到10", "撤销", "rpp_、01、10",
                                            "fp、men、*", "游戏文件夹之外",
                                            "--lang zh", "LC_MESSAGES", "显示语言", "zh 开头即中文"};
  for (const Document& d : documents()) {
    ASSERT_GT(d.text.size(), 500u) << d.name;
    for (const std::string& fact : english)
      EXPECT_NE(d.text.find(fact), std::string::npos) << d.name << " lacks \"" << fact << "\"";
    if (!d.chinese) continue;
    for (const std::string& fact : chinese)
      EXPECT_NE(d.text.find(fact), std::string::npos) << d.name << " lacks \"" << fact << "\"";
  }
}

}  // namespace

namespace {

std::vector<std::string> help_lines(Language language) {
  fake::StringScreen screen;
  Printer text(screen, language);
  text.say(help_words::usage(kBackupFolderName));
  std::vector<std::string> lines;
  std::string all = screen.text();
  for (std::size_t start = 0, end; start < all.size(); start = end + 1) {
    end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    lines.push_back(all.substr(start, end - start));
  }
  return lines;
}

// --help fits a console of 80 columns in either language, the words of its
// forms in one column, a Chinese character being two columns wide.
TEST(Help, FitsEightyColumnsItsFormsAlignedByDisplayWidth) {
  for (Language language : {Language::english, Language::chinese}) {
    const std::vector<std::string> lines = help_lines(language);
    ASSERT_GT(lines.size(), 20u);
    for (const std::string& line : lines)
      EXPECT_LE(display_columns(line), 80) << line;
    // The forms: from the first line to the first that stands at the margin.
    int forms = 0;
    for (std::size_t i = 1; i < lines.size() && lines[i].rfind("  ", 0) == 0; ++i) {
      const std::string& line = lines[i];
      const std::size_t gap = line.find("  ", 2);
      if (gap == std::string::npos) continue;  // a form alone, its words below
      const std::size_t words = line.find_first_not_of(' ', gap);
      EXPECT_EQ(display_columns(line.substr(0, words)), 29) << line;
      ++forms;
    }
    EXPECT_GE(forms, 14) << (language == Language::chinese ? "zh" : "en");
  }
}

// usage.txt is read in Notepad beside the program: no line wider than 80
// columns, a Chinese character being two.
TEST(UsageTxt, FitsEightyColumns) {
  std::string text = read_source("packaging/usage.txt");
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // the mark for Notepad takes no column
  int lines = 0;
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++lines;
    EXPECT_LE(display_columns(line), 80) << "line " << lines << ": " << line;
  }
  EXPECT_GT(lines, 100);
}

}  // namespace
