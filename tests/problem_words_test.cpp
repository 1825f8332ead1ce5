// The words of each problem, as the player reads them: the tool's own words,
// the path where they name one, and in brackets the system's words in English,
// the tool's own words for what the disk met in Chinese.
#include <gtest/gtest.h>

#include "console/printer.h"
#include "console/shown_name.h"
#include "console/words/answers.h"
#include "console/words/edit.h"
#include "console/words/packs.h"
#include "console/words/pictures.h"
#include "console/words/search.h"
#include "console/words/summary.h"
#include "console/words/undo.h"
#include "fake_disk.h"

namespace {

// What the console says of `lines`.
std::string said(const Lines& lines) {
  fake::StringScreen screen;
  Printer text(screen);
  text.say(lines);
  return screen.text();
}
std::string said(const Message& message) { return said(Lines{message}); }

TEST(ProblemWords, EnglishAndChinese) {
  const DiskError denied{DiskError::access_denied, 13, "Permission denied"};
  struct Case {
    Problem problem;
    const char* en;
    const char* zh;
  } cases[] = {
      {{Problem::could_not_read, "/g/a.faction", denied}, "could not read the file (Permission denied, system error 13)",
       "无法读取该文件（没有权限，拒绝访问，系统错误 13）"},
      {{Problem::could_not_make_backup_folder, "/g/backup/data", denied},
       "could not make the backup folder /g/backup/data (Permission denied, system error 13)",
       "无法创建备份文件夹 /g/backup/data（没有权限，拒绝访问，系统错误 13）"},
      {{Problem::could_not_write_backup, "/g/backup/a.faction", denied},
       "could not write the backup /g/backup/a.faction (Permission denied, system error 13)",
       "无法写入备份 /g/backup/a.faction（没有权限，拒绝访问，系统错误 13）"},
      {{Problem::may_not_write, "/g/a.faction", {DiskError::read_only, 0, "the file is read-only"}},
       "the file is read-only", "文件是只读的"},
      {{Problem::out_of_memory_editing, "/g/a.faction", {}}, "not enough memory to edit the file",
       "内存不足，无法修改该文件"},
      {{Problem::list_string_unclosed, "/g/a.faction", {}},
       "a portrait list in it holds a string whose line ends before its closing quote, so where "
       "the list ends is unclear (add the missing \")",
       "其中某个头像列表含有一个到行尾仍未闭合的字符串，无法确定列表在哪里结束（请补上缺少的 \"）"},
      {{Problem::backup_leads_out, "/g/backup/mods", {}},
       "the backup folder /g/backup/mods leads out of the backup folder through a link, so no "
       "backup could be kept there",
       "备份位置 /g/backup/mods 通过链接指向备份文件夹之外，无法在那里保留备份"},
      {{Problem::copy_holds_other_bytes, "/g/backup/a.faction", {}},
       "the backup /g/backup/a.faction has changed", "备份 /g/backup/a.faction 已被改动"},
      {{Problem::system_said, "/g/a.faction", {DiskError::not_found, 2, "No such file or directory"}},
       "No such file or directory, system error 2", "找不到该文件或文件夹，系统错误 2"},
      {{Problem::may_not_write, "/g/a.faction",
        {DiskError::access_denied, 13, "you may not write the file: Permission denied"}},
       "you may not write the file: Permission denied, system error 13",
       "没有权限，拒绝访问，系统错误 13"},
      {{Problem::could_not_replace, "/g/a.faction",
        {DiskError::in_use, 32, "the file is in use by another program"}},
       "could not replace the file (the file is in use by another program, system error 32)",
       "无法替换该文件（正被另一个程序使用，系统错误 32）"},
      {{Problem::could_not_write_new_content, "/g/a.faction",
        {DiskError::disk_full, 28, "No space left on device"}},
       "could not write the new content (No space left on device, system error 28)",
       "无法写入新内容（磁盘空间已满，系统错误 28）"},
      {{Problem::could_not_write_backup, "/g/backup/a.faction",
        {DiskError::name_too_long, 36, "File name too long"}},
       "could not write the backup /g/backup/a.faction (File name too long, system error 36)",
       "无法写入备份 /g/backup/a.faction（名称或路径过长，系统错误 36）"},
      // The tool's own words carry no number; a number the system has no words for stands alone.
      {{Problem::system_said, "/g/a.faction", {DiskError::read_only, 0, "the file is read-only"}},
       "the file is read-only", "文件是只读的"},
      {{Problem::could_not_read, "/g/a.faction", {DiskError::other, 1784, ""}},
       "could not read the file (system error 1784)", "无法读取该文件（系统错误 1784）"},
      {{Problem::could_not_flush, "/g/a.faction", {DiskError::other, 5, "Input/output error"}},
       "could not flush to disk (Input/output error, system error 5)", "无法确认已写入磁盘（系统错误 5）"},
      // The system's own Chinese words, where Windows has them, before the tool's.
      {{Problem::could_not_read, "/g/a.faction",
        {DiskError::access_denied, 5, "Access is denied", "拒绝访问"}},
       "could not read the file (Access is denied, system error 5)",
       "无法读取该文件（拒绝访问，系统错误 5）"},
      {{Problem::could_not_read, "/g/a.faction", {DiskError::not_a_file, 0, "it is not a regular file"}},
       "could not read the file (it is not a regular file)", "无法读取该文件（不是普通文件）"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(english(edit_words::problem_words(c.problem)), c.en);
    EXPECT_EQ(chinese(edit_words::problem_words(c.problem)), c.zh);
  }
}

// Lines whose Chinese half once carried the tool's English: every phrase of
// the tool's own is Chinese there, the system's words only in the English.
TEST(ProblemWords, ChineseHalvesHoldNoEnglishOfTheTool) {
  const DiskError denied{DiskError::access_denied, 13, "Permission denied"};
  struct Case {
    Lines say;
    const char* line;
  } cases[] = {
      {{search_words::ban_list_read_as("UTF-8 with byte order mark")},
       "ban.txt was read as UTF-8 with byte order mark. | 已按带 BOM 的 UTF-8 读取 ban.txt。\n"},
      {{search_words::ban_list_read_as("UTF-8", ReadingReason::names_matched, "GBK")},
       "ban.txt was read as UTF-8: so read, its lines match faction files; read as GBK, none "
       "would. | 已按 UTF-8 读取 ban.txt：这样读取时其中的行能匹配到势力文件；按 GBK 读取则一个也"
       "匹配不到。\n"},
      {{search_words::ban_list_read_as("GBK", ReadingReason::mixed_scripts, "UTF-8")},
       "ban.txt was read as GBK: read as UTF-8, its lines would mix scripts that no language "
       "writes together. | 已按 GBK 读取 ban.txt：按 UTF-8 读取时，其中的行会混杂任何语言都不会"
       "放在一起书写的文字。\n"},
      {{search_words::ban_list_read_as("UTF-16LE (without a byte order mark)")},
       "ban.txt was read as UTF-16LE (without a byte order mark). | 已按 UTF-16LE（不带 BOM）读取 "
       "ban.txt。\n"},
      {{search_words::ban_list_read_as("code page 1252")},
       "ban.txt was read as code page 1252. | 已按代码页 1252 读取 ban.txt。\n"},
      {{search_words::unreachable({"/g/mods/locked", Unreached::system_said, denied, false, {}})},
       "Could not read /g/mods/locked (Permission denied, system error 13); no faction file in it "
       "was searched. | 无法读取此文件夹 /g/mods/locked（没有权限，拒绝访问，系统错误 13），"
       "未搜索其中的势力文件。\n"},
      {{search_words::unreachable({"/g/a.faction", Unreached::link_leads_nowhere, {}, true, {}})},
       "Could not read /g/a.faction (the link leads nowhere); it was left as it is. | "
       "无法读取 /g/a.faction（链接指向的位置不存在），保持原样。\n"},
      {{edit_words::flush_warning({DiskError::other, 5, "Input/output error"})},
       "Warning: the system could not confirm that the edits reached the disk (Input/output "
       "error, system error 5). | 警告：系统无法确认修改已写入磁盘（系统错误 5）。\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(said(c.say), c.line);
}

// Text from outside is quoted with its control characters as \xNN, so that
// none can break the line or work on the terminal; the rest stays as it is.
TEST(ShownText, ControlCharactersAsHex) {
  struct Case {
    std::string text;
    const char* shown;
  } cases[] = {
      {"pirates", "pirates"},
      {"", ""},
      {"\x1B[2J\x07" "evil", "\\x1B[2J\\x07evil"},
      {"a\rb\nc\td", "a\\x0Db\\x0Ac\\x09d"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x7F~ ", "\\x7F~ "},
      {u8"\u6D77\u76D7", u8"\u6D77\u76D7"},
  };
  for (const Case& c : cases) EXPECT_EQ(shown_name(c.text), c.shown) << c.shown;
}

// A path, a ban line and a journal's answers are shown one way: control
// characters as \xNN, characters that show as nothing by their labels.
TEST(ShownName, PathsBanLinesAndAnswersAlike) {
  const std::string odd = "a\x07\xE2\x80\x8B" "b";
  const std::string seen = "a\\x07<U+200B>b";
  EXPECT_EQ(shown_name(odd), seen);
  EXPECT_EQ(shown_name(Path("/g/" + odd + ".faction")), "/g/" + seen + ".faction");
  EXPECT_EQ(said(undo_words::verdict("/g/" + odd, {UndoVerdict::put_back, {}})),
            "Put back: /g/" + seen + " | \xE5\xB7\xB2\xE6\x81\xA2\xE5\xA4\x8D\xEF\xBC\x9A/g/" + seen + "\n");
  EXPECT_EQ(said(search_words::faction_file_found("/g/" + odd)),
            "\tHumankind faction file found:/g/" + seen + "\n");
  EXPECT_NE(said(undo_words::banner(1, odd)).find("(answers " + seen + "):"), std::string::npos);
  // A name's bytes that are no UTF-8 are its own, and stay.
  EXPECT_EQ(shown_name("\xB0\xA1.faction"), "\xB0\xA1.faction");
}

// Every line quoting a ban.txt line shows it so, in both halves.
TEST(BanLineWords, ControlCharactersAreShownInBothHalves) {
  const std::string evil = "\x1B[2J\x07" "evil";
  struct Case {
    Lines say;
    const char* line;
  } cases[] = {
      {{search_words::ban_line_unused(evil, {})},
       "The ban.txt line \"\\x1B[2J\\x07evil\" matched no faction file. | ban.txt 中的"
       "“\\x1B[2J\\x07evil”这一行没有匹配到任何势力文件。\n"},
      {summary_words::unused_ban_lines({{"pirates", {}}, {evil, {}}}),
       "These ban.txt lines matched no faction file, so they left nothing alone: \"pirates\", "
       "\"\\x1B[2J\\x07evil\". | 以下 ban.txt 中的行没有匹配到任何势力文件，未排除任何文件："
       "“pirates”、“\\x1B[2J\\x07evil”。\n"},
      {{search_words::left_alone("/g/a\x07" "b.faction", "\x07" "b", false, false)},
       "\tExcluded: /g/a\\x07b.faction (its name holds \"\\x07b\", a line of ban.txt) | "
       "已排除：/g/a\\x07b.faction（文件名含有 ban.txt 中的“\\x07b”）\n"},
      // A journal's answers, edited by hand, work on no terminal either.
      {{undo_words::banner(1, "\x1B[2J\xC2\x9B" "p_ 0 1")},
       "Undoing run 1 (answers \\x1B[2J<U+009B>p_ 0 1): | 正在撤销第 1 次运行（输入为 "
       "\\x1B[2J<U+009B>p_ 0 1）：\n"},
      // Invisible characters keep their labels beside the escapes.
      {{search_words::ban_line_unused("a\x07\xE2\x80\x8B" "b", {})},
       "The ban.txt line \"a\\x07<U+200B>b\" matched no faction file. It holds an invisible "
       "character (shown in < >), which counts as part of the name. | ban.txt 中的"
       "“a\\x07<U+200B>b”这一行没有匹配到任何势力文件。其中含有看不见的字符（在 < > 中标出），它也算作文件名的一部分。\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(said(c.say), c.line);
}

// One error is one, in English; Chinese counts without a plural. "Done" only
// when all was done, else "done in part", also when no file was put back.
TEST(UndoWords, TheSummaryCountsErrorsInTheirNumberAndSaysDoneOnlyWhenAllWas) {
  struct Case {
    UndoCounts counts;
    bool all_done;
    const char* line;
  } cases[] = {
      {{2, 0, 0, 0, 0, 1}, false,
       "Undo of run 3 done in part: 2 put back, 1 error. | 第 3 次运行部分撤销：恢复 2 个，出错 1 个。\n"},
      {{2, 1, 0, 0, 0, 0}, true,
       "Undo of run 3 done: 2 put back, 1 already as before. | 第 3 次运行已撤销：恢复 2 个，已是原样 "
       "1 个。\n"},
      // Every file as before, but the journal kept its name.
      {{2, 1, 0, 0, 0, 0}, false,
       "Undo of run 3 done in part: 2 put back, 1 already as before. | 第 3 次运行部分撤销：恢复 2 个，"
       "已是原样 1 个。\n"},
      {{1, 0, 1, 0, 0, 0}, false,
       "Undo of run 3 done in part: 1 put back, 1 changed since or without a backup, left as they "
       "are. | 第 3 次运行部分撤销：恢复 1 个，因之后被改动或备份缺失而未恢复 1 个。\n"},
      {{0, 0, 1, 0, 0, 1}, false,
       "Undo of run 3 done in part: no file put back, 1 changed since or without a backup, left "
       "as they are, 1 error. | 第 3 次运行部分撤销：没有恢复任何文件，因之后被改动或备份缺失而未恢复 "
       "1 个，出错 1 个。\n"},
      {{0, 0, 0, 0, 0, 2}, false,
       "Undo of run 3 done in part: no file put back, 2 errors. | 第 3 次运行部分撤销：没有恢复任何"
       "文件，出错 2 个。\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(::said(undo_words::summary(3, c.counts, c.all_done)), c.line);
}

// The question is two lines of at most 80 columns as written, in either
// language, a Chinese character two columns wide; its example is a name the
// player's own list shows, where it fits.
TEST(AnswerWords, TheQuestionIsTwoLinesOfAtMostEightyColumns) {
  const std::string long_name = "a_pack_with_a_name_of_forty_letters_and_more_*";
  for (const std::size_t packs : {0, 3})
  for (const std::string& example : {std::string(), std::string("ab_*"),
                                     std::string("custom_portrait_"), long_name}) {
    AnswerExamples ex;
    ex.lone = example;
    const Lines question = ask_words::question(ex, packs);
    ASSERT_EQ(question.size(), 2u);
    std::string all;
    for (const Message& m : question) {
      EXPECT_LE(display_columns(english(m)), 80) << english(m);
      EXPECT_LE(display_columns(chinese(m)), 80) << chinese(m);
      all += english(m) + "\n" + chinese(m) + "\n";
    }
    // The notices' example and undo on the first line.
    for (const std::string& first : {english(question[0]), chinese(question[0])}) {
      EXPECT_NE(first.find("custom_portrait_ 0 100"), std::string::npos) << first;
      EXPECT_NE(first.find("undo"), std::string::npos) << first;
    }
    EXPECT_EQ(!example.empty() && all.find(example) != std::string::npos, !example.empty() && example != long_name)
        << all;
    std::size_t undos = 0;
    for (std::size_t at = all.find("undo"); at != std::string::npos; at = all.find("undo", at + 1))
      ++undos;
    EXPECT_GE(undos, 2u) << all;
    // Where there are packs, how to take one by its number.
    EXPECT_EQ(all.find("(1-3)") != std::string::npos, packs > 0) << all;
  }
  for (std::size_t values = 0; values < 3; ++values)
    for (const Message& m : ask_words::still_missing(values)) {
      EXPECT_LE(display_columns(english(m)), 80) << english(m);
      EXPECT_LE(display_columns(chinese(m)), 80) << chinese(m);
    }
}

// What is still missing shows the folder's own series; without pictures,
// the notices' one.
TEST(AnswerWords, StillMissingShowsTheFoldersSeries) {
  AnswerExamples ex;
  ex.series = "rpp_ 01 10";
  EXPECT_EQ(english(ask_words::still_missing(1, ex).at(0)),
            "Still missing: the first and the last number (such as: rpp_ 01 10)");
  EXPECT_EQ(chinese(ask_words::still_missing(2, ex).at(0)), "还缺少：结束编号（例如：rpp_ 01 10）");
  EXPECT_EQ(english(ask_words::still_missing(0).at(0)),
            "Still missing: the stem and both numbers (such as: custom_portrait_ 0 100)");
}

// At a console a refusal is its reason alone, the question asked again after
// it; where the run ends, it says that nothing was changed.
TEST(AnswerWords, ARefusalIsOneLineOfReason) {
  AnswerError e;
  e.kind = AnswerError::first_greater;
  e.value = "5";
  e.detail = "1";
  EXPECT_EQ(english(ask_words::refusal(e, false)), "The first number (5) is greater than the last (1).");
  EXPECT_EQ(chinese(ask_words::refusal(e, false)), "起始编号（5）大于结束编号（1）。");
  EXPECT_EQ(english(ask_words::refusal(e, true)),
            "The first number (5) is greater than the last (1). Nothing was changed.");
  EXPECT_EQ(chinese(ask_words::refusal(e, true)), "起始编号（5）大于结束编号（1）。未做任何改动。");
  e.series = 1;
  EXPECT_EQ(english(ask_words::refusal(e, false)),
            "Female series: the first number (5) is greater than the last (1).");
}

}  // namespace

// A group whose numbers have many gaps shows its first runs and "..." for the
// rest: one line, whatever the pack; the pictures missing are all named.
TEST(PackWords, AGroupOfManyRunsStaysOneLine) {
  std::vector<NumberRange> runs;
  for (std::int64_t n : {1, 3, 5, 7, 9}) runs.push_back({{n, 1}, {n, 1}});
  PicturePack pack;
  pack.name = "mods/Gaps";
  pack.number = 1;
  pack.pictures = 5;
  PackGroup group;
  group.numbered = true;
  group.answer = "g_";
  group.ranges = std::make_shared<const std::vector<NumberRange>>(runs);
  group.count = group.in_pack = 5;
  pack.groups.push_back(group);
  const std::string listed = said(pack_words::list({pack}, true));
  EXPECT_NE(listed.find("\tg_: 1, 3, 5, ... (5 pictures) | g_：1、3、5、…（5 张）\n"),
            std::string::npos)
      << listed;
  const Message all = message({"{missing}", "{missing}"},
                              {picture_words::ranges_place("missing", runs, SIZE_MAX)});
  EXPECT_EQ(english(all), "1, 3, 5, 7, 9");
  EXPECT_EQ(chinese(all), "1、3、5、7、9");
  const Message three = message({"{r}", "{r}"}, {picture_words::ranges_place("r", runs, 3)});
  EXPECT_EQ(english(three), "1, 3, 5, ...");
  const Message exact = message({"{r}", "{r}"}, {picture_words::ranges_place("r", runs, 5)});
  EXPECT_EQ(english(exact), "1, 3, 5, 7, 9");
}
