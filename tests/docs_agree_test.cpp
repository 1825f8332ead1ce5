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

std::string help_text() {
  fake::StringScreen screen;
  Printer text(screen);
  text.say(help_words::usage(kBackupFolderName));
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
  };
  for (const char* fragment : kBuiltinExclusions) english.push_back(fragment);
  const std::vector<std::string> chinese = {"8 MiB", "200 字节", "看不见的字符", "全角空格", "任意键",
                                            ".hegemony.faction.1", "UTF-16", "undo",
                                            "--list", "头像包",
                                            "--add rpp_ 01 10", "+rpp_ 01 10", "[Y/n]", "[y/N]",
                                            "格式 3",
                                            "全角字母", "01～10", "01到10", "撤销", "rpp_、01、10",
                                            "fp、men、*", "游戏文件夹之外"};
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
