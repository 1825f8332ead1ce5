/*
 * Words the faults found while reading a journal or another text file, as English and Chinese
 * pairs. The faults arrive as data: a kind, and the details to fit into the sentence. For a
 * journal, unreadable_journal_words chooses between the disk, the encoding and the content, and
 * the matching function words that one fault. The sentences start in lower case, mostly with "it",
 * so that they can stand after a file name or a line number. No state is kept.
 */
#include "console/unreadable_texts.h"

#include <utility>

#include "console/words/disk_errors.h"

namespace {

// The journal's own words, quoted: "file" and “file”.
std::string in_quotes(std::string_view s) { return "\"" + std::string(s) + "\""; }
std::string in_chinese_quotes(std::string_view s) { return "“" + std::string(s) + "”"; }

// The detail is put in only by the kinds that need it, and f.other only by other_run and
// names_outside. There is no default case, so a compiler can point out a kind that was added
// without words; at run time such a kind gets the general sentence at the end.
Reason content_words(const JournalFault& f) {
  const std::string& d = f.detail;
  switch (f.kind) {
    case JournalFault::not_a_journal:
      return {"it is no journal of this tool", "它不是本工具的运行记录"};
    case JournalFault::entry_incomplete:
      return {"the entry above is incomplete: it has no " + in_quotes(d) + " line",
              "上面的条目不完整：缺少" + in_chinese_quotes(d) + "行"};
    case JournalFault::more_after_end:
      return {"there is more after the \"end\" line", "“end”行之后还有内容"};
    case JournalFault::tab_lost:
      return {"its tab was turned into spaces", "其中的制表符被换成了空格"};
    case JournalFault::not_an_entry_field:
      return {"it is no field of an entry", "它不是条目的字段"};
    case JournalFault::format_out_of_place:
      return {"the format line stands out of place", "format 行的位置不对"};
    case JournalFault::unknown_format:
      return {"it is written in format " + d + ", which this version does not read",
              "它按格式 " + d + " 写成，此版本无法读取"};
    case JournalFault::format_missing:
      return {"its format line is missing", "它缺少 format 行"};
    case JournalFault::answers_out_of_place:
      return {"the answers stand out of place", "answers 行的位置不对"};
    case JournalFault::field_expected:
      return {in_quotes(d) + " was expected here", "此处应为" + in_chinese_quotes(d) + "行"};
    case JournalFault::unknown_field:
      return {in_quotes(d) + " is no field of a journal", in_chinese_quotes(d) + "不是运行记录的字段"};
    case JournalFault::not_sha256:
      return {"the " + d + " is no SHA-256", d + " 不是 SHA-256 值"};
    case JournalFault::path_not_escaped:
      return {"the path is not written as the tool writes paths", "路径不是本工具写路径的格式"};
    case JournalFault::path_empty: return {"the path is empty", "路径为空"};
    case JournalFault::file_named_twice:
      return {"the file " + d + " is named twice", "文件 " + d + " 被列出了两次"};
    case JournalFault::cut_short:
      return {"it is cut short: no \"end\" line", "内容不完整：缺少“end”行"};
    case JournalFault::no_answers: return {"it has no answers line", "缺少 answers 行"};
    case JournalFault::no_entry: return {"it holds no entry", "其中没有任何条目"};
    // Here the detail is the run the journal itself states and f.other the run in its file name: 3
    // and 5 give "it is the journal of run 3, under the name of run 5".
    case JournalFault::other_run:
      return {"it is the journal of run " + d + ", under the name of run " + f.other,
              "它是第 " + d + " 次运行的记录，却用着第 " + f.other + " 次运行的文件名"};
    case JournalFault::file_outside:
      return {"it names " + d + " as a file it changed, which is no faction file below the game folder",
              "它把 " + d + " 记为改动过的文件，但那不是游戏文件夹下的势力文件"};
    case JournalFault::copy_outside:
      return {"it names " + d + " as a kept original, which is no copy in the backup folder",
              "它把 " + d + " 记为保存的原文件，但那不是备份文件夹中的副本"};
    // Both names are wrong at once, so one sentence carries both: the detail is the changed file,
    // f.other the kept original.
    case JournalFault::names_outside:
      return {"it names " + d + " as a file it changed and " + f.other +
                  " as a kept original, which are no faction file below the game folder and no "
                  "copy in the backup folder",
              "它把 " + d + " 记为改动过的文件、把 " + f.other +
                  " 记为保存的原文件，但前者不是游戏文件夹下的势力文件，后者也不是备份文件夹中的副本"};
    case JournalFault::none: break;
  }
  return {"it could not be read", "无法读取"};
}

}  // namespace

Reason journal_fault_words(const JournalFault& fault) {
  Reason said = content_words(fault);
  if (fault.line == 0) return said;
  const std::string n = std::to_string(fault.line);
  return {"line " + n + ": " + said.en, "第 " + n + " 行：" + said.zh};
}

// Swaps the known English phrases and leaves the rest alone: "code page 1252" becomes "代码页 1252",
// while "GBK" has no such phrase and comes back unchanged.
std::string encoding_in_chinese(std::string_view encoding) {
  std::string zh(encoding);
  const std::pair<const char*, const char*> words[] = {
      {"UTF-8 with byte order mark", "带 BOM 的 UTF-8"},
      {" (without a byte order mark)", "（不带 BOM）"},
      {"code page ", "代码页 "},
  };
  for (const auto& [en, in_zh] : words) {
    const std::size_t at = zh.find(en);
    // The length replaced is that of the English phrase in bytes, as the Chinese one differs in
    // size. The test for npos is needed because replace throws when the position lies past the
    // end.
    if (at != std::string::npos) zh.replace(at, std::string_view(en).size(), in_zh);
  }
  return zh;
}

Reason encoding_fault_words(const EncodingFault& f) {
  const std::string& e = f.encoding;
  // Worked out once before the switch, for the several kinds that name the encoding in their
  // Chinese sentence.
  const std::string zh_e = encoding_in_chinese(e);
  switch (f.kind) {
    case EncodingFault::bad_after_utf8_mark:
      return {"it starts with a UTF-8 byte order mark but the rest is not valid UTF-8",
              "它以 UTF-8 的 BOM 开头，但其余部分不是有效的 UTF-8"};
    case EncodingFault::odd_after_utf16_mark:
      return {"it starts with a " + e + " byte order mark but has an odd number of bytes",
              "它以 " + zh_e + " 的 BOM 开头，但字节数是奇数"};
    case EncodingFault::unpaired_surrogate:
      return {"it starts with a " + e + " byte order mark but holds an unpaired surrogate",
              "它以 " + zh_e + " 的 BOM 开头，但含有不成对的代理项"};
    case EncodingFault::unmarked_unpaired_surrogate:
      return {"it reads as " + e + " without a byte order mark but holds an unpaired surrogate",
              "它看来是不带 BOM 的 " + zh_e + "，但含有不成对的代理项"};
    case EncodingFault::utf32:
      return {"it is UTF-32, which the tool does not read: save it as UTF-8",
              "它是 UTF-32 编码，本工具无法读取：请另存为 UTF-8"};
    case EncodingFault::nul_bytes:
      return {"it holds NUL bytes, which no text encoding explains",
              "它含有 NUL 字节，没有任何文本编码能解释"};
    // The braces are required: without them the later case labels would jump over the two
    // initialised strings, which does not compile. The names tried are joined by a comma in
    // English and by "、" in Chinese, each put into Chinese on its own.
    case EncodingFault::no_encoding: {
      std::string en, zh;
      for (const std::string& tried : f.tried) {
        en += (en.empty() ? "" : ", ") + tried;
        zh += (zh.empty() ? "" : "、") + encoding_in_chinese(tried);
      }
      return {"no encoding explains its bytes (tried " + en + ")",
              "没有任何编码能解释它的字节（已尝试 " + zh + "）"};
    }
    case EncodingFault::not_utf8: return {"it is not valid UTF-8", "它不是有效的 UTF-8"};
    case EncodingFault::neither_utf8_nor:
      return {"it is neither valid UTF-8 nor valid " + e,
              "它既不是有效的 UTF-8，也不是有效的 " + zh_e};
    case EncodingFault::none: break;
  }
  return {"it is no text", "它不是文字"};
}

// The disk comes first, since a file that failed to be read gives no bytes to judge. With neither
// fault set, the answer is the general "it is no text".
Reason unreadable_text_words(const DiskError& disk, const EncodingFault& encoding) {
  if (disk.kind != DiskError::none) return {disk.text, disk_error_in_chinese(disk)};
  return encoding_fault_words(encoding);
}

Reason unreadable_journal_words(const UnreadableJournal& why) {
  // The content is blamed only when the file was read and decoded. If no fault is set in any of
  // the three, journal_fault_words still gives "it could not be read", so the player never gets an
  // empty reason.
  if (why.disk.kind != DiskError::none || why.encoding.kind != EncodingFault::none)
    return unreadable_text_words(why.disk, why.encoding);
  return journal_fault_words(why.content);
}
