/*
 * Turns the fault found in a journal or another text into a clause that says why it could not be
 * read. For a journal, control goes from journal to text when the disk or the encoding failed, and
 * otherwise to journal_fault, which puts the line number before the words of content_words. Most
 * clauses start with "it" and end without a full stop, because they are set into a longer
 * sentence, such as between the brackets of undo's message. Keep new ones in that form.
 */
#include "console/words/unreadable.h"

#include <utility>

#include "console/words/disk_errors.h"

namespace unreadable_words {

namespace {

// Gives the fault's words without its line number, which journal_fault adds. What detail and other
// hold depends on the kind: a field's name, a format, a path or a run number.
Message content_words(const JournalFault& f) {
  const std::vector<Place> d{value_place("detail", f.detail), value_place("other", f.other)};
  // Holds d by reference, which is fine as long as the lambda stays inside this function.
  auto say = [&d](Words w) { return message(w, d); };
  switch (f.kind) {
    case JournalFault::not_a_journal:
      return say({"it is no journal of this tool", "它不是本工具的运行记录"});
    case JournalFault::entry_incomplete:
      return say({"the entry above is incomplete: it has no \"{detail}\" line",
                  "上面的条目不完整：缺少“{detail}”行"});
    case JournalFault::more_after_end:
      return say({"there is more after the \"end\" line", "“end”行之后还有内容"});
    case JournalFault::tab_lost:
      return say({"its tab was turned into spaces", "其中的制表符被换成了空格"});
    case JournalFault::not_an_entry_field:
      return say({"it is no field of an entry", "它不是条目的字段"});
    case JournalFault::format_out_of_place:
      return say({"the format line stands out of place", "format 行的位置不对"});
    case JournalFault::unknown_format:
      return say({"it is written in format {detail}, which this version does not read",
                  "它按格式 {detail} 写成，此版本无法读取"});
    case JournalFault::format_missing:
      return say({"its format line is missing", "它缺少 format 行"});
    case JournalFault::answers_out_of_place:
      return say({"the answers stand out of place", "answers 行的位置不对"});
    case JournalFault::change_out_of_place:
      return say({"the change line stands out of place", "change 行的位置不对"});
    case JournalFault::unknown_change:
      return say({"its change line names \"{detail}\", neither replace nor add",
                  "它的 change 行写的是“{detail}”，既不是 replace 也不是 add"});
    case JournalFault::no_change:
      return say({"it has no change line", "缺少 change 行"});
    case JournalFault::field_expected:
      return say({"\"{detail}\" was expected here", "此处应为“{detail}”行"});
    case JournalFault::unknown_field:
      return say({"\"{detail}\" is no field of a journal", "“{detail}”不是运行记录的字段"});
    case JournalFault::not_sha256:
      return say({"the {detail} is no SHA-256", "{detail} 不是 SHA-256 值"});
    case JournalFault::path_not_escaped:
      return say(
          {"the path is not written as the tool writes paths", "路径不是本工具写路径的格式"});
    case JournalFault::path_empty:
      return say({"the path is empty", "路径为空"});
    case JournalFault::file_named_twice:
      return say({"the file {detail} is named twice", "文件 {detail} 被列出了两次"});
    case JournalFault::cut_short:
      return say({"it is cut short: no \"end\" line", "内容不完整：缺少“end”行"});
    case JournalFault::no_answers:
      return say({"it has no answers line", "缺少 answers 行"});
    case JournalFault::no_entry:
      return say({"it holds no entry", "其中没有任何条目"});
    // Uses both texts: detail is the run the journal gives inside, other the run in its file name.
    // Swapping them would turn the sentence round.
    case JournalFault::other_run:
      return say({"it is the journal of run {detail}, under the name of run {other}",
                  "它是第 {detail} 次运行的记录，却用着第 {other} 次运行的文件名"});
    case JournalFault::file_outside:
      return say(
          {"it names {detail} as a file it changed, which is no faction file below the "
           "game folder",
           "它把 {detail} 记为改动过的文件，但那不是游戏文件夹下的势力文件"});
    case JournalFault::copy_outside:
      return say({"it names {detail} as a backup, which is not in the backup folder",
                  "它把 {detail} 记为备份，但那不在备份文件夹中"});
    // Both names are wrong at once, so detail is the changed file and other the backup; the two
    // cases above put their single name in detail.
    case JournalFault::names_outside:
      return say(
          {"it names {detail} as a file it changed and {other} as a backup, which are no "
           "faction file below the game folder and not in the backup folder",
           "它把 {detail} 记为改动过的文件、把 {other} 记为备份，但前者不是游戏文件夹下的"
           "势力文件，后者也不在备份文件夹中"});
    // Not a fault, yet it leaves the switch for the general words below, so a caller gets a
    // sentence in any case.
    case JournalFault::none:
      break;
  }
  return say({"it could not be read", "无法读取"});
}

}  // namespace

Message journal_fault(const JournalFault& fault) {
  const Message said = content_words(fault);
  if (fault.line == 0) return said;
  return message({"line {line}: {fault}", "第 {line} 行：{fault}"},
                 {value_place("line", std::to_string(fault.line)), words_place("fault", said)});
}

// Translates the describing words inside an encoding's name and leaves the rest, so "code page
// 936" becomes "代码页 936" and "UTF-8" stays as it is. The match is on the exact English text: if
// the names are worded otherwise where they are made, the English simply stays in the Chinese
// sentence.
std::string encoding_in_chinese(std::string_view encoding) {
  std::string zh(encoding);
  // The space before the bracket belongs to the phrase, so it goes too; the full-width Chinese
  // bracket needs none.
  const std::pair<const char*, const char*> words[] = {
      {"UTF-8 with byte order mark", "带 BOM 的 UTF-8"},
      {" (without a byte order mark)", "（不带 BOM）"},
      {"code page ", "代码页 "},
  };
  for (const auto& [en, in_zh] : words) {
    const std::size_t at = zh.find(en);
    // Replaces the first hit only. The length is that of the English phrase in bytes, as the
    // Chinese one may be longer or shorter.
    if (at != std::string::npos) zh.replace(at, std::string_view(en).size(), in_zh);
  }
  return zh;
}

Message encoding_fault(const EncodingFault& f) {
  // The one place with two texts: the name as given for English, its translation for Chinese.
  // Kinds that do not name {encoding} ignore it.
  const std::vector<Place> e{value_place("encoding", f.encoding, encoding_in_chinese(f.encoding))};
  auto say = [&e](Words w) { return message(w, e); };
  switch (f.kind) {
    case EncodingFault::bad_after_utf8_mark:
      return say({"it starts with a UTF-8 byte order mark but the rest is not valid UTF-8",
                  "它以 UTF-8 的 BOM 开头，但其余部分不是有效的 UTF-8"});
    case EncodingFault::odd_after_utf16_mark:
      return say({"it starts with a {encoding} byte order mark but has an odd number of bytes",
                  "它以 {encoding} 的 BOM 开头，但字节数是奇数"});
    case EncodingFault::unpaired_surrogate:
      return say({"it starts with a {encoding} byte order mark but holds an unpaired surrogate",
                  "它以 {encoding} 的 BOM 开头，但含有不成对的代理项"});
    case EncodingFault::unmarked_unpaired_surrogate:
      return say(
          {"it reads as {encoding} without a byte order mark but holds an unpaired surrogate",
           "它看来是不带 BOM 的 {encoding}，但含有不成对的代理项"});
    case EncodingFault::utf32:
      return say({"it is UTF-32, which the tool does not read: save it as UTF-8",
                  "它是 UTF-32 编码，本工具无法读取：请另存为 UTF-8"});
    case EncodingFault::nul_bytes:
      return say({"it holds NUL bytes, which no text encoding explains",
                  "它含有 NUL 字节，无法识别为任何文本编码"});
    case EncodingFault::no_encoding: {
      // Two lists are joined side by side, as the names and the separators differ: UTF-8 and code
      // page 936 give "UTF-8, code page 936" and "UTF-8、代码页 936". The separator is chosen while
      // the string is still empty for the first name, so none leads the list.
      std::string en, zh;
      for (const std::string& tried : f.tried) {
        en += (en.empty() ? "" : ", ") + tried;
        zh += (zh.empty() ? "" : "、") + encoding_in_chinese(tried);
      }
      // Calls message directly, since say carries only {encoding} and this sentence needs {tried}.
      return message({"no encoding explains its bytes (tried {tried})",
                      "没有任何编码能解释它的字节（已尝试 {tried}）"},
                     {value_place("tried", en, zh)});
    }
    case EncodingFault::not_utf8:
      return say({"it is not valid UTF-8", "它不是有效的 UTF-8"});
    case EncodingFault::neither_utf8_nor:
      return say({"it is neither valid UTF-8 nor valid {encoding}",
                  "它既不是有效的 UTF-8，也不是有效的 {encoding}"});
    case EncodingFault::none:
      break;
  }
  return say({"it is no text", "它不是文字"});
}

// A disk error comes first, and the encoding is then not looked at. With neither fault set, the
// answer is still a sentence: "it is no text".
Message text(const DiskError& disk, const EncodingFault& encoding) {
  // The template is nothing but {why} in both languages, as the disk error brings its whole
  // wording along.
  if (disk.kind != DiskError::none)
    return message({"{why}", "{why}"},
                   {disk_error_place("why", disk)});
  return encoding_fault(encoding);
}

// Asks in the order disk, encoding, content, and the first fault found is the one told.
Message journal(const UnreadableJournal& why) {
  // Both kinds must be tested here before text is called: for a journal that was read and decoded
  // but has a wrong line, text would answer "it is no text" and the real fault would be lost.
  if (why.disk.kind != DiskError::none || why.encoding.kind != EncodingFault::none)
    return text(why.disk, why.encoding);
  return journal_fault(why.content);
}

}  // namespace unreadable_words
