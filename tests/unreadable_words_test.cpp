// Why a journal, ban.txt or the answers could not be read, as the player
// reads it: the English as it always stood, and the same reason in Chinese.
#include "console/words/unreadable.h"

#include <gtest/gtest.h>

#include "console/words/answers.h"
#include "said.h"

namespace {

// Feeds damaged journals and hand-made faults to the word functions and compares both halves of
// the result, English and Chinese, with the exact text expected. The first test goes the whole
// way, from a journal's text through parse_journal to the words, so it also pins the line number
// given to a fault; the next two build the fault themselves and test the wording. The last walks
// the kinds by number and looks for one that falls back on the words of an unset fault. kSha has
// the 64 hexadecimal digits of a SHA-256, so the journal reads well until a case breaks it.
const std::string kSha(64, 'a');

// A whole journal of run 3 with one entry, lines numbered as the reader counts them.
std::string whole_journal() {
  Journal j;
  j.run = 3;
  j.answers = "p_ 0 1";
  // Both hashes are the same text, so a case that wants one of them has to search with its label
  // in front; the hash alone would match whichever comes first.
  j.entries = {{"data/world/factions/a.faction", "backup/data/world/factions/a.faction", kSha, kSha}};
  return format_journal(j);
}

// Changes the first match only. When nothing matches, the text handed back is no journal at all,
// so a case whose search no longer fits the layout of format_journal fails on its expected words.
std::string replaced(std::string s, const std::string& from, const std::string& to) {
  const std::size_t at = s.find(from);
  return at == std::string::npos ? "<" + from + " not found>" : s.replace(at, from.size(), to);
}

TEST(UnreadableWords, AJournalsFaultInBothLanguages) {
  const std::string whole = whole_journal();
  const std::string file_line = "file\tdata/world/factions/a.faction";
  // The newline in front ties the search to a line that begins with "file", not to the same
  // letters further along a line.
  const std::size_t entry_start = whole.find("\nfile");
  const std::string entry = whole.substr(entry_start, whole.find("\nend\n") - entry_start);
  struct Case {
    std::string text;
    const char* en;
    const char* zh;
  } cases[] = {
      {"my notes\n", "it is no journal of this tool", "它不是本工具的运行记录"},
      {replaced(whole, "format\t3", "format    3"), "line 2: its tab was turned into spaces",
       "第 2 行：其中的制表符被换成了空格"},
      {replaced(whole, "format\t3", "format\t7"),
       "line 2: it is written in format 7, which this version does not read",
       "第 2 行：它按格式 7 写成，此版本无法读取"},
      {replaced(whole, "format\t3\n", ""), "its format line is missing", "它缺少 format 行"},
      {replaced(whole, "change\treplace\n", ""), "it has no change line", "缺少 change 行"},
      {replaced(whole, "change\treplace", "change\tmerge"),
       "line 4: its change line names \"merge\", neither replace nor add",
       "第 4 行：它的 change 行写的是“merge”，既不是 replace 也不是 add"},
      {replaced(whole, file_line, "flie\tx"), "line 12: \"flie\" is no field of a journal",
       "第 12 行：“flie”不是运行记录的字段"},
      {replaced(whole, file_line, "original\tx"), "line 12: \"file\" was expected here",
       "第 12 行：此处应为“file”行"},
      {replaced(whole, "written sha256\t" + kSha + "\n", ""),
       "line 15: the entry above is incomplete: it has no \"written sha256\" line",
       "第 15 行：上面的条目不完整：缺少“written sha256”行"},
      {replaced(whole, "original sha256\t" + kSha, "original sha256\tabc"),
       "line 14: the original sha256 is no SHA-256", "第 14 行：original sha256 不是 SHA-256 值"},
      {replaced(whole, file_line, "file\ta b"), "line 12: the path is not written as the tool writes paths",
       "第 12 行：路径不是本工具写路径的格式"},
      {replaced(whole, file_line, "file\t"), "line 12: the path is empty", "第 12 行：路径为空"},
      {replaced(whole, "\nend\n", entry + "\nend\n"),
       "line 17: the file data/world/factions/a.faction is named twice",
       "第 17 行：文件 data/world/factions/a.faction 被列出了两次"},
      {whole + "more\n", "line 18: there is more after the \"end\" line", "第 18 行：“end”行之后还有内容"},
      {whole.substr(0, whole.size() - 4), "it is cut short: no \"end\" line", "内容不完整：缺少“end”行"},
      {replaced(whole, "answers\tp_ 0 1\n", ""), "it has no answers line", "缺少 answers 行"},
      {whole.substr(0, whole.find("\nfile")) + "\n\nend\n", "it holds no entry", "其中没有任何条目"},
  };
  // The checks are EXPECT, not ASSERT, so one wrong wording does not hide the cases after it; the
  // English text is printed to tell which case failed.
  for (const Case& c : cases) {
    Journal j;
    // Made anew for each case, so no kind, line or detail is left over from the journal before.
    JournalFault fault;
    EXPECT_FALSE(parse_journal(c.text, &j, &fault)) << c.en;
    const Said said = said_of(unreadable_words::journal_fault(fault));
    EXPECT_EQ(said.en, c.en);
    EXPECT_EQ(said.zh, c.zh) << c.en;
  }
}

// What undo itself finds wrong with a journal that reads well, and the disk's
// error, in the tool's own Chinese words.
TEST(UnreadableWords, WhatUndoFindsAndTheDisksError) {
  UnreadableJournal renamed;
  // The values are kind, line, detail and other. The line is 0 since the fault belongs to no
  // single line, and the words expected carry no "line N:" in front. Here detail is the run the
  // journal itself names, 4, and other the run in its file name, 3; swapped, the sentence would
  // say the opposite.
  renamed.content = {JournalFault::other_run, 0, "4", "3"};
  UnreadableJournal file_outside;
  file_outside.content = {JournalFault::file_outside, 0, "../x.faction", {}};
  UnreadableJournal copy_outside;
  copy_outside.content = {JournalFault::copy_outside, 0, "../../etc/passwd", {}};
  UnreadableJournal both_outside;
  // With both names outside, detail holds the changed file and other the backup, and one sentence
  // has to tell of both.
  both_outside.content = {JournalFault::names_outside, 0, "../x.faction", "../../etc/passwd"};
  UnreadableJournal denied;
  // English repeats the system's text and adds the number 13; the Chinese is chosen by the kind,
  // so it does not depend on the language of that text.
  denied.disk = {DiskError::access_denied, 13, "Permission denied"};
  UnreadableJournal not_text;
  // Each case fills just one of content, disk and encoding and leaves the other two as they are by
  // default; journal() has to find the one that is set.
  not_text.encoding.kind = EncodingFault::nul_bytes;
  struct Case {
    UnreadableJournal why;
    const char* en;
    const char* zh;
  } cases[] = {
      {renamed, "it is the journal of run 4, under the name of run 3",
       "它是第 4 次运行的记录，却用着第 3 次运行的文件名"},
      {file_outside,
       "it names ../x.faction as a file it changed, which is no faction file below the game folder",
       "它把 ../x.faction 记为改动过的文件，但那不是游戏文件夹下的势力文件"},
      {copy_outside,
       "it names ../../etc/passwd as a backup, which is not in the backup folder",
       "它把 ../../etc/passwd 记为备份，但那不在备份文件夹中"},
      {both_outside,
       "it names ../x.faction as a file it changed and ../../etc/passwd as a backup, which are "
       "no faction file below the game folder and not in the backup folder",
       "它把 ../x.faction 记为改动过的文件、把 ../../etc/passwd 记为备份，"
       "但前者不是游戏文件夹下的势力文件，后者也不在备份文件夹中"},
      {denied, "Permission denied, system error 13", "没有权限，拒绝访问，系统错误 13"},
      {not_text, "it holds NUL bytes, which no text encoding explains",
       "它含有 NUL 字节，无法识别为任何文本编码"},
  };
  for (const Case& c : cases) {
    const Said said = said_of(unreadable_words::journal(c.why));
    EXPECT_EQ(said.en, c.en);
    EXPECT_EQ(said.zh, c.zh) << c.en;
  }
}

TEST(UnreadableWords, BytesNoEncodingExplains) {
  // Builds a fault in one expression for the table below. A kind that names no encoding gets an
  // empty one, and tried matters just to no_encoding, which lists it in the order given.
  auto fault = [](EncodingFault::Kind kind, std::string encoding,
                  std::vector<std::string> tried = {}) {
    EncodingFault f;
    f.kind = kind;
    f.encoding = std::move(encoding);
    f.tried = std::move(tried);
    return f;
  };
  struct Case {
    EncodingFault fault;
    const char* en;
    const char* zh;
  } cases[] = {
      {fault(EncodingFault::bad_after_utf8_mark, ""),
       "it starts with a UTF-8 byte order mark but the rest is not valid UTF-8",
       "它以 UTF-8 的 BOM 开头，但其余部分不是有效的 UTF-8"},
      {fault(EncodingFault::odd_after_utf16_mark, "UTF-16 LE"),
       "it starts with a UTF-16 LE byte order mark but has an odd number of bytes",
       "它以 UTF-16 LE 的 BOM 开头，但字节数是奇数"},
      {fault(EncodingFault::unpaired_surrogate, "UTF-16 BE"),
       "it starts with a UTF-16 BE byte order mark but holds an unpaired surrogate",
       "它以 UTF-16 BE 的 BOM 开头，但含有不成对的代理项"},
      {fault(EncodingFault::unmarked_unpaired_surrogate, "UTF-16 LE"),
       "it reads as UTF-16 LE without a byte order mark but holds an unpaired surrogate",
       "它看来是不带 BOM 的 UTF-16 LE，但含有不成对的代理项"},
      {fault(EncodingFault::utf32, ""), "it is UTF-32, which the tool does not read: save it as UTF-8",
       "它是 UTF-32 编码，本工具无法读取：请另存为 UTF-8"},
      {fault(EncodingFault::no_encoding, "", {"UTF-8", "GBK", "code page 1252"}),
       "no encoding explains its bytes (tried UTF-8, GBK, code page 1252)",
       "没有任何编码能解释它的字节（已尝试 UTF-8、GBK、代码页 1252）"},
      {fault(EncodingFault::not_utf8, ""), "it is not valid UTF-8", "它不是有效的 UTF-8"},
      {fault(EncodingFault::neither_utf8_nor, "code page 1251"),
       "it is neither valid UTF-8 nor valid code page 1251",
       "它既不是有效的 UTF-8，也不是有效的 代码页 1251"},
  };
  for (const Case& c : cases) {
    const Said said = said_of(unreadable_words::encoding_fault(c.fault));
    EXPECT_EQ(said.en, c.en);
    EXPECT_EQ(said.zh, c.zh) << c.en;
  }
  // The same fault inside a longer sentence: the reason stands in brackets without a full stop of
  // its own, so the words of encoding_fault must stay a clause that fits there.
  const Said answers = said_of(ask_words::unreadable(fault(EncodingFault::neither_utf8_nor, "GBK")));
  EXPECT_EQ(answers.en,
            "The answers could not be read as text (it is neither valid UTF-8 nor valid GBK). "
            "Nothing was changed.");
  EXPECT_EQ(answers.zh, "输入的内容无法识别为文本（它既不是有效的 UTF-8，也不是有效的 GBK）。未做任何改动。");
}

// No reason is left to the English half: each kind has Chinese words of its own.
TEST(UnreadableWords, EveryKindHasWordsOfItsOwn) {
  // The words of a fault whose kind was never set, the measure for the loop below: a kind that
  // gives the same text has no case of its own in the wording.
  const Said unknown_journal = said_of(unreadable_words::journal_fault({}));
  // Goes by the numbers of the enum, so it covers what lies between these two names. A kind added
  // after names_outside is not tested until the upper bound is moved.
  for (int k = JournalFault::not_a_journal; k <= JournalFault::names_outside; ++k) {
    JournalFault f;
    f.kind = static_cast<JournalFault::Kind>(k);
    // Filled for each kind, whether its words use them or not, so that no sentence is tested with
    // a gap where a name belongs.
    f.detail = "d";
    f.other = "o";
    const Said said = said_of(unreadable_words::journal_fault(f));
    EXPECT_NE(said.en, unknown_journal.en) << k;
    EXPECT_NE(said.zh, unknown_journal.zh) << k;
    // The word searched for means "English"; Chinese text that sends its reader to the other half
    // would contain it.
    EXPECT_EQ(said.zh.find("英文"), std::string::npos) << said.zh;
  }
  const Said unknown_encoding = said_of(unreadable_words::encoding_fault({}));
  // The same walk for the encoding kinds, with the same condition: a kind added after
  // neither_utf8_nor needs a new upper bound.
  for (int k = EncodingFault::bad_after_utf8_mark; k <= EncodingFault::neither_utf8_nor; ++k) {
    EncodingFault f;
    f.kind = static_cast<EncodingFault::Kind>(k);
    f.encoding = "GBK";
    f.tried = {"UTF-8"};
    const Said said = said_of(unreadable_words::encoding_fault(f));
    EXPECT_NE(said.en, unknown_encoding.en) << k;
    EXPECT_NE(said.zh, unknown_encoding.zh) << k;
    EXPECT_EQ(said.zh.find("英文"), std::string::npos) << said.zh;
  }
}

}  // namespace
