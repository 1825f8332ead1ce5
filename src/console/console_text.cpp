/*
 * Words what the tool tells the player and writes it to the screen, for the most part as one line
 * holding English, a bar and Chinese. The public methods build both halves and hand them to
 * bilingual(), which goes through both_halves(), where the Chinese is sent as it is or turned into
 * GBK to suit the screen. Problems and unreached places are first put into words by in_english()
 * and in_chinese(). The methods use no member but screen_, so the order of the lines is the order
 * of the calls.
 */
#include "console/console_text.h"

#include <cctype>
#include <iterator>

#include "console/answer_texts.h"
#include "console/notices.h"
#include "console/unreadable_texts.h"
#include "fp_version.h"
#include "logic/name_filters.h"
#include "logic/text_encoding.h"

// Makes text fit for one screen line: a byte below 0x20, or 0x7F, becomes \x and two hex digits,
// so 0x1B gives \x1B (1 from the high four bits, 11 or B from the low four) and a line break gives
// \x0A. The bytes are read as unsigned, so the bytes of UTF-8 characters from 0x80 up count as
// printable and pass unchanged. A backslash is not escaped, so the result is for reading and
// cannot be turned back into the original.
std::string shown_text(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (c >= 0x20 && c != 0x7F) {
      out += static_cast<char>(c);
      continue;
    }
    static const char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

namespace {

// Words a player or an editor wrote (a ban line, a journal's answers) as the
// player may read them: control characters as \xNN, the characters that show
// as nothing by their labels.
std::string shown_written(std::string_view line) { return shown_text(with_invisible_shown(line)); }

// File names may hold control characters on some systems; a line break in one would otherwise
// split the message in two.
std::string shown(const Path& path) { return shown_text(platform::utf8(path)); }
std::string zh_quoted(std::string_view s) { return "“" + std::string(s) + "”"; }

// The "what (why)" form: in English the system's words as they came, in
// Chinese words of the tool's own for what the disk met.
std::string with_why(std::string_view what, const DiskError& error, bool chinese) {
  // With the words "could not read the file" and the system's text "Access is denied", the English
  // is "could not read the file (Access is denied)". The Chinese uses full-width brackets and
  // never shows the system's text directly.
  if (!chinese) return std::string(what) + " (" + error.text + ")";
  return std::string(what) + "（" + disk_error_in_chinese(error) + "）";
}

// The fixed phrase of one problem and how to complete it. Empty words mean that there is no fixed
// phrase, and the callers then turn to sentence_en() or sentence_zh(). Both languages must be
// empty together, since in_english() tests en and in_chinese() tests zh.
struct Words {
  const char* en;
  const char* zh;
  bool names_path;  // the English names the path before the rest
  bool says_why;    // the system's words follow
};

// Each problem's words; those naming a path have it put after their first
// words ("could not write the backup" + " " + path).
Words words_for(Problem::What what) {
  // Problems left to the default have their words in sentence_en() and sentence_zh(). A new
  // problem therefore needs either a case here or one in both of those functions; without it the
  // player sees just the disk error.
  switch (what) {
    case Problem::could_not_read: return {"could not read the file", "无法读取该文件", false, true};
    case Problem::could_not_open: return {"could not open the file", "无法打开该文件", false, true};
    case Problem::could_not_follow_link:
      return {"could not follow the link to the file", "无法跟随链接找到该文件", false, true};
    case Problem::out_of_memory_editing:
      return {"not enough memory to edit the file", "内存不足，无法修改该文件", false, false};
    case Problem::series_too_big_for_file:
      return {"the file holds so many portrait lists that the series would make it more than "
              "64 MiB larger",
              "该文件的头像列表太多，写入这组头像会使它增大超过 64 MiB", false, false};
    case Problem::list_string_unclosed:
      return {"a portrait list in it holds a string whose line ends before its closing quote, so "
              "where the list ends is unclear (add the missing \")",
              "其中某个头像列表含有一个到行尾仍未闭合的字符串，无法确定列表在哪里结束（请补上缺少的 \"）",
              false, false};
    case Problem::out_of_memory_putting_back:
      return {"not enough memory to put the file back", "内存不足，无法恢复该文件", false, false};
    case Problem::could_not_make_backup_folder:
      return {"could not make the backup folder", "无法创建备份文件夹", true, true};
    case Problem::could_not_write_backup:
      return {"could not write the backup", "无法写入备份", true, true};
    case Problem::could_not_write_new_content:
      return {"could not write the new content", "无法写入新内容", false, true};
    case Problem::could_not_write_journal:
      return {"could not write the run's journal", "无法写入本次运行的记录", true, true};
    case Problem::could_not_flush: return {"could not flush to disk", "无法确认已写入磁盘", false, true};
    case Problem::could_not_replace: return {"could not replace the file", "无法替换该文件", false, true};
    case Problem::could_not_read_copy:
      return {"could not read its kept original", "无法读取保存的原文件", true, true};
    default: return {"", "", false, false};
  }
}

// The problems whose English is a sentence around the path.
std::string sentence_en(const Problem& p) {
  const std::string where = platform::utf8(p.path);
  // may_not_write has no case here: its English is the system's text alone, through the default,
  // while sentence_zh() puts a phrase of its own before the reason.
  switch (p.what) {
    case Problem::backup_holds_the_game:
      return "the backup folder " + where +
             " is the game folder or holds it, so no original could be kept apart";
    case Problem::backup_is_link_into_game:
      return "the backup folder " + where +
             " is a link into the game folder, so copies would land among its files";
    case Problem::backup_leads_out:
      return "the backup folder " + where +
             " leads out of the backup folder through a link, so no original could be kept there";
    case Problem::backup_place_is_a_run_file:
      return "its backup place " + where +
             " is a faction file of this run itself, so no original could be kept";
    case Problem::copy_not_in_backup: return where + " is not in the backup folder";
    case Problem::copy_holds_other_bytes: return where + " holds other bytes";
    case Problem::file_in_backup:
      return where + " leads into the backup folder, where no run writes a faction file";
    case Problem::not_as_found:
      return "it is no longer the file the search found (replaced meanwhile, by a link say)";
    case Problem::leads_to_left_alone: return "it now leads to " + where + ", a file left alone";
    default: return p.error.text;
  }
}

std::string sentence_zh(const Problem& p) {
  // Of these sentences just leads_to_left_alone names the path. The others say "the backup
  // folder", "this file" or "the copy" and lean on the English half, which stands on the same line
  // when a verdict is printed.
  switch (p.what) {
    case Problem::backup_holds_the_game: return "备份文件夹就是游戏文件夹或包含它，无法单独保留原文件";
    case Problem::backup_is_link_into_game:
      return "备份文件夹是指向游戏文件夹内部的链接，副本会混进游戏文件中";
    case Problem::backup_leads_out: return "备份位置通过链接指向备份文件夹之外，无法在那里保留原文件";
    case Problem::backup_place_is_a_run_file:
      return "它的备份位置正是本次要修改的势力文件，无法保留原文件";
    case Problem::may_not_write: return with_why("该文件不可写入", p.error, true);
    case Problem::file_in_backup: return "它指向备份文件夹内部，任何运行都不会在那里修改势力文件";
    case Problem::not_as_found: return "它已不是搜索时找到的文件（其间被替换，例如换成了链接）";
    case Problem::leads_to_left_alone:
      return "它现在指向 " + platform::utf8(p.path) + "，一个应保持原样的文件";
    case Problem::copy_not_in_backup: return "运行记录所指的副本不在备份文件夹中";
    case Problem::copy_holds_other_bytes: return "运行记录所指的副本已不是原来的内容";
    default: return disk_error_in_chinese(p.error);
  }
}

}  // namespace

std::string in_english(const Problem& p) {
  // A fixed phrase is tried first. For could_not_write_backup with the path backup/a.faction and
  // the system's text "Disk full" the steps give "could not write the backup", then "could not
  // write the backup backup/a.faction", then the same with " (Disk full)" after it. The path has
  // to go in before the reason, or it would follow the closing bracket.
  const Words w = words_for(p.what);
  if (!*w.en) return sentence_en(p);
  std::string what = w.en;
  if (w.names_path) what += " " + platform::utf8(p.path);
  return w.says_why ? with_why(what, p.error, false) : what;
}

std::string in_chinese(const Problem& p) {
  // Goes the same way as the English but passes over names_path, so the fixed Chinese phrases do
  // not show the path.
  const Words w = words_for(p.what);
  if (!*w.zh) return sentence_zh(p);
  return w.says_why ? with_why(w.zh, p.error, true) : w.zh;
}

// For lines in one language, such as banners and paths. The text is written unchanged, so a path
// in it must have gone through shown() already.
void ConsoleText::line(std::string_view text) {
  screen_.write(text);
  screen_.write("\n");
}

// Leaves the line open, which pause_prompt() needs; bilingual() adds the line break. The English
// goes through write() on any screen, and shows_unicode() decides just how the Chinese goes: as
// UTF-8, or converted and sent through write_gbk(). A change to the separator or to this choice
// reaches all lines made by bilingual(), but not notices() and usage(), which make the same choice
// on their own.
void ConsoleText::both_halves(std::string_view en, std::string_view zh) {
  screen_.write(en);
  screen_.write(" | ");
  if (screen_.shows_unicode()) screen_.write(zh);
  else screen_.write_gbk(platform::gbk_from_utf8(zh));
}

void ConsoleText::bilingual(std::string_view en, std::string_view zh) {
  both_halves(en, zh);
  screen_.write("\n");
}

void ConsoleText::notices() {
  // The notices are stored in both encodings, so nothing is converted here. No line break is added
  // either: a notice must bring its own.
  for (const Notice& notice : kNotices) {
    if (screen_.shows_unicode()) screen_.write(notice.utf8);
    else screen_.write_gbk(notice.gbk);
  }
}

void ConsoleText::game_folder(const Path& root) {
  const std::string folder = shown(root);
  bilingual("The game folder to edit: " + folder, "将要修改的游戏文件夹：" + folder);
}

void ConsoleText::not_a_game_folder() {
  bilingual("This folder holds neither a data nor a mods folder, so it is not the game's folder. Put "
       "the tool in the game's root folder (the one holding data and mods) and start it there. "
       "Nothing was changed.",
       "此文件夹中既没有 data 也没有 mods 文件夹，不是游戏的根目录。请把本工具放到游戏根目录"
       "（包含 data 和 mods 的文件夹）中再运行。未做任何改动。");
}

void ConsoleText::not_a_game_folder_but_backup(const Path& backup_folder) {
  bilingual("This folder is, or lies inside, " + shown(backup_folder) +
                ", a backup folder of this tool that keeps the originals of its runs, so it is not "
                "the game's folder. Start the tool in the game's root folder. Nothing was changed.",
            "此文件夹是本工具保存原文件的备份文件夹 " + shown(backup_folder) +
                "，或位于其中，不是游戏的根目录。请在游戏根目录中运行本工具。未做任何改动。");
}

void ConsoleText::not_a_game_folder_but_mod(const Path& game_folder) {
  // An empty path means that no game folder could be guessed; the bracketed guess is then dropped
  // from both halves, and the sentence still reads whole without it.
  const std::string where = game_folder.empty() ? std::string() : " (probably " + shown(game_folder) + ")";
  const std::string zh_where = game_folder.empty() ? std::string() : "（可能是 " + shown(game_folder) + "）";
  bilingual("This folder is a mod's folder (it holds data and mod_info.json but no mods folder), "
            "so it is not the game's folder. Start the tool in the game's root folder" + where +
                ". Nothing was changed.",
            "此文件夹是一个模组的文件夹（有 data 和 mod_info.json，但没有 mods 文件夹），不是游戏的根目录。"
            "请在游戏根目录" + zh_where + "中运行本工具。未做任何改动。");
}

// The count of values typed so far is the index into both word lists: 0 asks for all three, 1 for
// "the first and the last number", 2 for "the last number". The two lists must keep the same
// length and order, or the halves would ask for different things.
void ConsoleText::still_missing(std::size_t values) {
  static const char* const kEnglish[] = {"the file name stem, the first and the last number",
                                         "the first and the last number", "the last number"};
  static const char* const kChinese[] = {"文件名不变部分、起始编号和结束编号", "起始编号和结束编号",
                                         "结束编号"};
  // Three values or more have no entry in the lists; nothing is printed then, and the arrays are
  // not read past their end.
  if (values > 2) return;
  bilingual(std::string("Still missing: ") + kEnglish[values] +
                "; the answers are a file name stem and two whole numbers, such as: "
                "custom_portrait_ 0 100, or a stem or a pattern alone that names pictures, such "
                "as: rpp_ or pp_m_*",
            std::string("还缺少：") + kChinese[values] +
                "。例如：custom_portrait_ 0 100；也可以只输入对应现有图片的不变部分或通配模式，例如：rpp_ 或 "
                "pp_m_*");
}

void ConsoleText::ask_again() {
  bilingual("Type the file name stem and the first and last number again, such as: "
            "custom_portrait_ 0 100, or a stem or a pattern alone that names pictures, such as: "
            "rpp_ or pp_m_*",
            "请重新输入文件名不变部分与起止编号，例如：custom_portrait_ 0 100；也可以只输入对应现有图片的"
            "不变部分或通配模式，例如：rpp_ 或 pp_m_*");
}

void ConsoleText::question() {
  for (const Reason& line : answer_question()) bilingual(line.en, line.zh);
}

void ConsoleText::refusal(const AnswerError& why) {
  const Reason said = answer_refusal(why);
  bilingual(said.en, said.zh);
}

void ConsoleText::reasons(const std::vector<Reason>& lines) {
  for (const Reason& r : lines) bilingual(r.en, r.zh);
}

void ConsoleText::answers_unreadable(const EncodingFault& why) {
  const Reason said = answers_unreadable_text(why);
  bilingual(said.en, said.zh);
}

void ConsoleText::no_faction_files() {
  bilingual("No faction file was found below this folder. Start the tool in the game's root folder, the "
       "one holding the game's data and its mods. Nothing was changed.",
       "此文件夹下没有找到任何势力文件。请在游戏根目录（包含游戏的 data 和 mods 的文件夹）中运行本"
       "工具。未做任何改动。");
}

// Faction files were found, so the folder is right: the lists are what to look at.
void ConsoleText::every_file_left_alone(int files) {
  const std::string n = std::to_string(files);
  bilingual("All " + n + " faction files found were left alone by the lines of ban.txt and the "
                "built-in list (see the Left alone lines above), so there is nothing to edit; a "
                "ban.txt line such as \".faction\" matches every file. Nothing was changed.",
            "找到的全部 " + n + " 个势力文件都被 ban.txt 中的行和内置排除列表排除（见上面的“保持原样”"
                "各行），没有可修改的文件；ban.txt 中像“.faction”这样的行会匹配所有文件。未做任何改动。");
}

void ConsoleText::version() { line(std::string("faction-portraits ") + FP_VERSION); }

void ConsoleText::command_refused(const AnswerError& why) { refusal(why); }

// Goes around bilingual() so that no line break follows and the cursor waits behind the prompt.
void ConsoleText::pause_prompt() {
  both_halves("Press any key to continue . . .", "请按任意键继续. . .");
}

namespace {

// The built-in list as --help names it, from the list the walk uses.
std::string builtin_fragments(const char* joint, const char* last_joint) {
  // Joins the built-in names as a sentence would. With the joints ", " and " or ", three names a,
  // b and c give "a, b or c", and two give "a or b". The test for the first name comes before the
  // test for the last, so a list of one name gets no joint at all. Reading the list itself keeps
  // the help in step when a name is added to it.
  std::string list;
  const std::size_t n = std::size(kBuiltinExclusions);
  for (std::size_t i = 0; i < n; ++i)
    list += std::string(i == 0 ? "" : i + 1 == n ? last_joint : joint) + kBuiltinExclusions[i];
  return list;
}

// What --help says beyond the forms, as the manual, usage.txt and README say it.
std::string usage_facts_en() {
  // The limits stand here as plain text, while the refusals in answer_texts.cpp take theirs from
  // constants such as kMaxSeriesLength and kMaxStemBytes. A changed limit must be written anew
  // here and in usage_facts_zh() by hand.
  return "Asked for the answers, type them and Enter, or undo instead of the answers; values are\n"
         "separated by spaces (a full-width space too) or commas. Refused, changing nothing: a\n"
         "number outside -2147483648..2147483647, a first number greater than the last, more than\n"
         "100000 numbers or 8 MiB in one list, a stem over 200 bytes or holding \" \\ < > : | ? *,\n"
         "a control character or an invisible character.\n"
         "Left alone: files whose names hold a line of ban.txt (UTF-8, UTF-16, GBK or the\n"
         "system's code page) or one of the built-in list:\n" + builtin_fragments(", ", " or ") + ".\n"
         "A later original of a file is kept beside its first copy as .hegemony.faction.1, .2...\n"
         "Started without arguments, it waits for any key at the end.\n";
}

std::string usage_facts_zh() {
  return "询问时输入各项后按回车，或输入 undo 撤销；各项之间用空格（全角空格也可以）或逗号隔开。以下输入\n"
         "会被拒绝且不做任何改动：超出 -2147483648..2147483647 的数、起始编号大于结束编号、超过 100000 个\n"
         "编号或一个列表超过 8 MiB、不变部分超过 200 字节或含有 \" \\ < > : | ? *、控制字符或看不见的字符。\n"
         "保持原样：文件名含有 ban.txt 中某一行（UTF-8、UTF-16、GBK 或系统代码页）或内置列表之一的文件：\n" +
         builtin_fragments("、", "或") + "。\n"
         "同一文件之后的原文件另存在第一个副本旁，名为 .hegemony.faction.1、.2 等。\n"
         "不带参数运行时，结束前会等待按任意键。\n";
}

}  // namespace

// Writes the whole English text and then the whole Chinese one, because blocks laid out in columns
// cannot share lines with a bar between them. That is why it does not use bilingual() and chooses
// between UTF-8 and GBK for itself at the end. The folder name is copied into a string first so
// that + can join it to the literals.
void ConsoleText::usage(std::string_view backup_name) {
  const std::string name(backup_name);
  // Descriptions start after 42 characters. A form too long for that, such as the one with two
  // series, has its description on the next line, at the same column.
  screen_.write(
      "Usage: faction-portraits                  asks for the answers, as when double-clicked\n"
      "       faction-portraits STEM FIRST LAST  gives every faction the portraits\n"
      "                                          graphics/portraits/STEM<FIRST..LAST>.png\n"
      "                                          (a FIRST with leading zeros, such as 01, sets\n"
      "                                          the width of every number; FIRST-LAST too)\n"
      "       faction-portraits M FIRST LAST F FIRST LAST\n"
      "                                          the male lists get M's series, the female F's\n"
      "       faction-portraits STEM             every picture named STEM, digits, .png, such as\n"
      "                                          rpp_ (rpp_01.png ... rpp_10.png), gaps left out\n"
      "       faction-portraits PATTERN          every .png picture it matches, * any part of a\n"
      "                                          name: pp_m_*, Male(*, ab_*.png, mine/ (mine/*)\n"
      "       faction-portraits M F              two stems or patterns, male then female:\n"
      "                                          pp_m_ pp_f_\n"
      "       faction-portraits undo             puts back the files of the last run not undone\n"
      "       faction-portraits --help | --version\n"
      "Start it in the game's root folder (the one holding data and mods). The originals of the\n"
      "files it changes are kept in the folder " +
      name +
      " there. Exit status, for an edit and an undo\n"
      "alike: 0 done, 1 done in part (files left by an error or changed since), 2 refused or\n"
      "nothing to do.\n" +
      usage_facts_en());
  const std::string zh =
      "用法：faction-portraits                    询问输入（与双击运行相同）\n"
      "      faction-portraits 不变部分 起始 结束  让所有势力使用头像\n"
      "                                          graphics/portraits/不变部分<起始..结束>.png\n"
      "                                          （起始编号带前导零时，如 01，每个编号都补足\n"
      "                                          同样位数；也可写作 起始-结束）\n"
      "      faction-portraits 男 起始 结束 女 起始 结束\n"
      "                                          男性头像列表用“男”一组，女性头像列表用“女”一组\n"
      "      faction-portraits 不变部分             使用所有名为 不变部分+数字+.png 的图片，如 rpp_\n"
      "                                          （rpp_01.png ... rpp_10.png），缺少的编号跳过\n"
      "      faction-portraits 通配模式             使用所有匹配的 .png 图片，* 代表名字的任意部分：\n"
      "                                          pp_m_*、Male(*、ab_*.png、mine/（即 mine/*）\n"
      "      faction-portraits 男 女                两个不变部分或通配模式，先男后女：pp_m_ pp_f_\n"
      "      faction-portraits undo               撤销最近一次尚未撤销的运行\n"
      "      faction-portraits --help | --version\n"
      "请在游戏根目录（包含 data 和 mods 的文件夹）中运行。被修改文件的原文件保存在该目录的\n" +
      name + " 文件夹中。退出状态（修改与撤销相同）：0 完成，1 部分完成（有文件因错误或之后被改动而保持原样），\n2 拒绝执行或无事可做。\n" +
      usage_facts_zh();
  if (screen_.shows_unicode()) screen_.write(zh);
  else screen_.write_gbk(platform::gbk_from_utf8(zh));
}

void ConsoleText::ban_list_unreadable(const DiskError& disk, const EncodingFault& encoding) {
  // The reason comes from either the disk or the encoding, whichever made the file unreadable;
  // unreadable_text_words() is given both and returns one pair of words.
  const Reason why = unreadable_text_words(disk, encoding);
  bilingual("ban.txt could not be read (" + why.en + "); fix or remove it. Nothing was changed.",
            "无法读取 ban.txt（" + why.zh + "），请修正或删除它。未做任何改动。");
}

void ConsoleText::another_run_working() {
  bilingual("Another run of this tool is working in this folder; wait for it to end. Nothing was "
       "changed.",
       "本工具的另一次运行正在此文件夹中工作，请等它结束。未做任何改动。");
}

void ConsoleText::lock_failed(const Path& lock, const DiskError& why) {
  bilingual("The lock " + shown(lock) + " could not be taken (" + why.text +
           "), so the tool cannot make sure that no other run works in this folder. Nothing was "
           "changed.",
       "无法取得锁文件（" + disk_error_in_chinese(why) + "），因此无法确保没有另一次运行在此文件夹中工作。"
       "未做任何改动。");
}

void ConsoleText::out_of_memory() {
  // Both halves are plain literals, so no strings are joined here at a moment when memory has run
  // out.
  bilingual("The tool ran out of memory and stopped; every file is as it was or as the run finished "
       "it, and the next run sweeps what it left.",
       "本工具内存不足而停止；每个文件要么保持原样，要么已被完整修改，下次运行会清理遗留的临时文件。");
}

void ConsoleText::unexpected_failure(std::string_view what) {
  // The system's words may hold anything: only printable ASCII is shown.
  std::string why;
  // At most 300 characters are kept, and each one outside 0x20 to 0x7E becomes a question mark, so
  // a line break cannot split the message. The test holds whether char is signed or not: a byte
  // such as 0xE4 is either negative and fails the first half, or 228 and fails the second.
  for (char c : what.substr(0, 300)) why += c >= 0x20 && c < 0x7F ? c : '?';
  // An error without any text would leave empty brackets in the sentence.
  if (why.empty()) why = "unknown";
  bilingual("The tool stopped on an unexpected error (" + why +
           "); every file is as it was or as the run finished it, and the next run sweeps what "
           "it left.",
       "本工具因意外错误而停止（" + why +
           "）；每个文件要么保持原样，要么已被完整修改，下次运行会清理遗留的临时文件。");
}

void ConsoleText::search_banner(const Path& root) {
  line("Stage 1: Searching faction files\nRoot folder:" + shown(root));
}

void ConsoleText::ban_list_read_as(std::string_view encoding) {
  bilingual("ban.txt was read as " + std::string(encoding) + ".",
       "ban.txt 按 " + encoding_in_chinese(encoding) + " 编码读取。");
}

void ConsoleText::faction_folder_found(const Path& folder) {
  line("Faction folder found:" + shown(folder));
}

void ConsoleText::faction_file_found(const Path& file) {
  line("\tHumankind faction file found:" + shown(file));
}

void ConsoleText::left_alone(const Path& file, std::string_view fragment, bool builtin,
                             bool by_link_target) {
  // Two choices make up the line: by_link_target says whose name matched, the link's target or the
  // file itself, and builtin says which list held the fragment. For a.faction, the fragment "a"
  // and a line of ban.txt, the English is: Left alone: a.faction (its name holds "a", a line of
  // ban.txt).
  const std::string whose_en = by_link_target ? "the name of the file this link leads to" : "its name";
  const std::string whose_zh = by_link_target ? "此链接所指文件的文件名" : "文件名";
  const std::string seen = shown_written(fragment);
  // Ends inside an open bracket, which both branches below must close.
  const std::string en =
      "\tLeft alone: " + shown(file) + " (" + whose_en + " holds \"" + seen + "\", ";
  if (builtin) {
    bilingual(en + "a faction the tool always leaves alone)",
              "保持原样：" + whose_zh + "含有 " + zh_quoted(seen) + "，属于本工具始终不修改的势力");
  } else {
    bilingual(en + "a line of ban.txt)",
              "保持原样：" + whose_zh + "含有 ban.txt 中的 " + zh_quoted(seen));
  }
}

std::string in_english(const Unreached& u) {
  // There is no default, so a compiler that checks switches over an enum can point out a reason
  // added without words. Such a value falls through to the last return, which shows the system's
  // text.
  switch (u.why) {
    case Unreached::system_said: return u.error.text;
    case Unreached::link_leads_nowhere:
      // The system may have given no text for a broken link; the brackets are left out then. The
      // Chinese half has the plain sentence in both cases.
      return u.error.text.empty() ? "the link leads nowhere" : "the link leads nowhere (" + u.error.text + ")";
    case Unreached::another_folders_name: return "the system takes this name for another folder's";
    case Unreached::not_a_regular_file: return "it is not a regular file";
    case Unreached::link_to_no_file: return "the link leads to something that is not a regular file";
    case Unreached::taken_for: return "the system takes this name for " + shown(u.other);
  }
  return u.error.text;
}

std::string in_chinese(const Unreached& u) {
  switch (u.why) {
    case Unreached::system_said: return disk_error_in_chinese(u.error);
    case Unreached::link_leads_nowhere: return "链接指向的位置不存在";
    case Unreached::another_folders_name: return "系统把这个名称当作另一个文件夹的名称";
    case Unreached::not_a_regular_file: return "它不是普通文件";
    case Unreached::link_to_no_file: return "链接指向的不是普通文件";
    case Unreached::taken_for: return "系统把这个名称当作 " + shown(u.other);
  }
  return disk_error_in_chinese(u.error);
}

void ConsoleText::unreachable(const Unreached& u) {
  const std::string en = in_english(u), zh = in_chinese(u);
  // A file that could not be read is itself left alone, while for anything else the loss is
  // larger: faction files below it were not searched, and the line has to say so. The Chinese says
  // "this file" or "this place" and relies on the path in the English half beside it.
  if (u.file) {
    return bilingual("Could not read " + shown(u.path) + " (" + en + "); it was left as it is.",
                     "无法读取此文件（" + zh + "），已保持原样。");
  }
  bilingual("Could not read " + shown(u.path) + " (" + en + "); no faction file in it was searched.",
            "无法读取此处（" + zh + "），其中的势力文件未被搜索。");
}

void ConsoleText::left_alone_backup(const Path& path) {
  bilingual("\tLeft alone: " + shown(path) +
           " (kept originals of a run of this tool, in a backup folder)",
       "保持原样：这是本工具某次运行保存原文件的备份文件夹");
}

void ConsoleText::ban_line_unused(std::string_view line, const Path& in_other_case) {
  // The line must not be empty, since front() and back() read it without a test. Spaces at the two
  // ends are the ones easily missed, so "old guard" gets no hint while "guard " does. The casts
  // are needed because isspace() is undefined for a negative char, which a byte of a UTF-8
  // character can be.
  const bool spaced = std::isspace(static_cast<unsigned char>(line.front())) ||
                      std::isspace(static_cast<unsigned char>(line.back()));
  const std::string seen = shown_written(line);
  // Compares the line with its labelled form: they differ just when something in it was given a
  // label. The test uses the raw line rather than seen, where escaped control characters would
  // make a difference too.
  const bool hidden = with_invisible_shown(line) != line;
  std::string en = "The ban.txt line \"" + seen + "\" matched no faction file.";
  std::string zh = "ban.txt 中的 " + zh_quoted(seen) + " 没有匹配到任何势力文件。";
  if (spaced) {
    en += " Its spaces count as part of the name.";
    zh += "其中的空格也算作文件名的一部分。";
  }
  if (hidden) {
    en += " It holds an invisible character (shown in < >), which counts as part of the name.";
    zh += "其中含有看不见的字符（在 < > 中标出），它也算作文件名的一部分。";
  }
  // An empty path means that there is no file to name as holding the line in other letters, and
  // the hint is left out.
  if (!in_other_case.empty()) {
    en += " Letter case counts: " + shown(in_other_case) + " holds it in other letters.";
    zh += "大小写须一致：" + shown(in_other_case) + " 含有大小写不同的写法。";
  }
  bilingual(en, zh);
}

void ConsoleText::unused_ban_lines(const std::vector<UnusedBanLine>& lines) {
  // Without this the sentence would end in an empty list.
  if (lines.empty()) return;
  std::string list;
  // An entry has at least its two quotes, so the list is empty just before the first one, and that
  // alone decides where a comma goes. Lines "a" and "b" become "a", "b", each in its quotes.
  for (const UnusedBanLine& l : lines)
    list += std::string(list.empty() ? "" : ", ") + "\"" + shown_written(l.line) + "\"";
  bilingual("These ban.txt lines matched no faction file, so they left nothing alone: " + list + ".",
            "以下 ban.txt 中的行没有匹配到任何势力文件，未排除任何文件：" + list + "。");
}

void ConsoleText::ban_list_misnamed() {
  bilingual("There is no ban.txt in the game folder, but a ban.txt.txt: Windows hides the .txt that "
                "ends a file's name, so the file was saved as ban.txt.txt. Rename it to ban.txt (or "
                "delete it to leave no file alone). Nothing was changed.",
            "游戏文件夹中没有 ban.txt，但有 ban.txt.txt：Windows 会隐藏文件名末尾的 .txt，所以文件"
                "被存成了 ban.txt.txt。请把它改名为 ban.txt（或删除它，表示不排除任何文件）。未做任何"
                "改动。");
}

void ConsoleText::ban_list_twin_ignored() {
  bilingual("Warning: the game folder holds a ban.txt.txt beside ban.txt; only ban.txt is read.",
            "警告：游戏文件夹中除 ban.txt 外还有 ban.txt.txt；只读取 ban.txt。");
}

void ConsoleText::edit_banner() {
  // Brings its own line breaks, so it is written directly and not through line(), which would add
  // one more.
  screen_.write(
      "\n\n\n--------------------------------------------------------------------------\n\n\n"
      "Stage 2: Editing portrait file paths\n");
}

void ConsoleText::leftovers_removed(int count) {
  const std::string n = std::to_string(count);
  bilingual("Removed " + n + " unfinished temporary files of an interrupted run.",
       "已删除上次中断运行留下的 " + n + " 个未完成的临时文件。");
}

void ConsoleText::verdict(const Path& file, const FileVerdict& v) {
  // The file is named once, ahead of the result, so the results below can say "the file" without
  // its path. An edited file and one already up to date both read "OK!"; the difference shows up
  // in summary(), which counts them apart. Of the verdicts, failed is the one that reads
  // v.problem.
  line("Processing:" + shown(file));
  switch (v.verdict) {
    case Verdict::edited:
    case Verdict::up_to_date:
      return line("OK!");
    case Verdict::skipped:
      return line("Skipped: The file doesn't add portraits to the faction");
    case Verdict::failed:
      return bilingual("Error: " + in_english(v.problem) + "; the file was left unchanged.",
                  "错误：" + in_chinese(v.problem) + "，文件未作改动。");
    case Verdict::changed_by_another_program:
      return bilingual("Error: another program changed the file during the run; it was left as that "
                  "program saved it.",
                  "错误：运行期间另一个程序修改了该文件，已保留那个程序保存的内容。");
  }
}

void ConsoleText::flush_warning(const DiskError& why) {
  bilingual("Warning: the system could not confirm that the edits reached the disk (" + why.text + ").",
            "警告：系统无法确认修改已写入磁盘（" + disk_error_in_chinese(why) + "）。");
}

void ConsoleText::failed_files(const std::vector<Path>& files) {
  // Without failed files not even the heading is printed. Below it come bare paths, the same for
  // both languages; the reasons were given with the verdicts.
  if (files.empty()) return;
  bilingual("Left unchanged by an error (see the lines above):", "因错误未修改的文件（原因见上文）：");
  for (const Path& f : files) line("	" + shown(f));
}

namespace {

Reason cause_words(const SharedCause& c) {
  const std::string n = std::to_string(c.files);
  // Carries the verb along with the number, so the sentences below fit both forms: "1 file was
  // left unchanged" and "3 files were left unchanged". The Chinese needs no such choice and uses
  // the number alone.
  const std::string files = c.files == 1 ? "1 file was" : n + " files were";
  // A cause added to the enum needs a case here: without one the empty pair at the end is
  // returned, and shared_causes() would print a line with nothing but the bar.
  switch (c.cause) {
    case Cause::read_only_file:
      return {files + " left unchanged because the file is marked read-only: clear the mark (on "
                  "Windows, the file's Properties, untick Read-only; elsewhere chmod u+w) and run "
                  "the tool again.",
              "有 " + n + " 个文件因标记为只读而未修改：请取消只读标记（Windows：在文件“属性”中取消"
                  "勾选“只读”；其他系统：chmod u+w），然后再运行本工具。"};
    case Cause::no_permission:
      return {files + " left unchanged because the tool may not write in the game folder (access "
                  "denied). A game under Program Files, or in any folder your user may not change, "
                  "cannot be edited in place: copy the game folder to a folder of your own (such as "
                  "D:\\Games) and start the tool there, or give your user the right to change the "
                  "game folder.",
              "有 " + n + " 个文件因本工具无权写入游戏文件夹（拒绝访问）而未修改。位于 Program Files "
                  "或其他当前用户无权修改的文件夹中的游戏无法直接修改：请把游戏文件夹复制到自己的"
                  "文件夹（如 D:\\Games）中再运行本工具，或给当前用户修改游戏文件夹的权限。"};
    case Cause::in_use:
      return {files + " left unchanged because another program holds them: close the game and any "
                  "editor that has them open, then run the tool again.",
              "有 " + n + " 个文件因正被另一个程序使用而未修改：请关闭游戏以及打开了这些文件的编辑器，"
                  "然后再运行本工具。"};
    case Cause::disk_full:
      return {files + " left unchanged because the disk is full: free some space, then run the tool "
                  "again.",
              "有 " + n + " 个文件因磁盘空间已满而未修改：请腾出一些空间，然后再运行本工具。"};
    case Cause::name_too_long:
      return {files + " left unchanged because a name or a path is too long: move the game folder "
                  "to a shorter path, then run the tool again.",
              "有 " + n + " 个文件因名称或路径过长而未修改：请把游戏文件夹移到较短的路径下，然后再"
                  "运行本工具。"};
  }
  return {};
}

}  // namespace

void ConsoleText::shared_causes(const std::vector<SharedCause>& causes) {
  for (const SharedCause& c : causes) {
    const Reason said = cause_words(c);
    bilingual(said.en, said.zh);
  }
}

void ConsoleText::unread_places(const std::vector<Unreached>& places) {
  // The heading is in both languages, but the lines below it give their reasons in English alone.
  // The Chinese reasons were available through unreachable(), which words one place at a time.
  if (places.empty()) return;
  bilingual("Could not be read, so no faction file in them was searched:",
       "无法读取、其中的势力文件未被搜索的位置：");
  for (const Unreached& u : places) line("	" + shown(u.path) + " (" + in_english(u) + ")");
}

void ConsoleText::nothing_to_undo(std::string_view backup_name) {
  const std::string name(backup_name);
  bilingual("Nothing to undo: no run of this tool is recorded in the " + name +
           " folder that has not been undone. Nothing was changed.",
       "没有可撤销的运行：" + name + " 文件夹中没有尚未撤销的运行记录。未做任何改动。");
}

void ConsoleText::journal_unreadable(const Path& journal, const UnreadableJournal& unreadable) {
  const Reason why = unreadable_journal_words(unreadable);
  bilingual("The journal " + shown(journal) + " could not be read (" + why.en +
                "), so that run cannot be undone. Nothing was changed. It is kept as it is; to "
                "undo the runs before it, move it out of the backup folder.",
            "无法读取运行记录 " + shown(journal) +
                "（" + why.zh + "），无法撤销那次运行。未做任何改动。该文件保持原样；如需撤销更早的运行，"
                "请把它移出备份文件夹。");
}

void ConsoleText::undo_banner(long long run, std::string_view answers) {
  const std::string n = std::to_string(run);
  // The answers are words once typed by a player, so control and invisible characters in them are
  // made visible before they reach the screen.
  const std::string typed = shown_written(answers);
  bilingual("Undoing run " + n + " (answers " + typed + "):",
            "正在撤销第 " + n + " 次运行（输入为 " + typed + "）：");
}

void ConsoleText::undo_verdict(const Path& file, const UndoVerdict& v) {
  const std::string f = shown(file);
  // What v.problem holds depends on the kind. For changed_since its path is the kept original,
  // which the player is told so as to be able to fetch it by hand. For gone, original_lost and
  // failed the whole problem is put into words. For put_back and already it is not read.
  switch (v.kind) {
    case UndoVerdict::put_back:
      return bilingual("Put back: " + f, "已恢复：" + f);
    case UndoVerdict::already:
      return bilingual("Already as before the run: " + f, "已是运行之前的内容：" + f);
    case UndoVerdict::changed_since:
      return bilingual("Changed since the run, so left as it is: " + f + "; its original is kept in " +
                           shown(v.problem.path),
                       "运行之后已被改动，因此保持原样：" + f + "；它的原文件保存在 " + shown(v.problem.path));
    case UndoVerdict::gone:
      return bilingual("No longer there (" + in_english(v.problem) + "), so left as it is: " + f,
                  "已不存在（" + in_chinese(v.problem) + "），因此保持原样：" + f);
    case UndoVerdict::original_lost:
      return bilingual("Its kept original is missing or damaged (" + in_english(v.problem) +
                      "), so it was left as it is: " + f,
                  "保存的原文件缺失或已损坏（" + in_chinese(v.problem) + "），因此保持原样：" + f);
    case UndoVerdict::failed:
      return bilingual("Error: " + in_english(v.problem) + "; left as it is: " + f,
                  "错误：" + in_chinese(v.problem) + "；保持原样：" + f);
  }
}

namespace {
std::string errors(int n) { return n == 1 ? "1 error" : std::to_string(n) + " errors"; }
}  // namespace

void ConsoleText::undo_summary(long long run, const UndoCounts& c) {
  const std::string n = std::to_string(run);
  // Files that were already as before count as success: with 0 put back and 2 already as before
  // the undo is still reported as done. When both are 0 nothing was restored, and the other
  // summary says that the run was not undone.
  if (c.put_back + c.already == 0) return undo_summary_nothing_back(run, c);
  // With errors the run stays the next to undo: it is done in part only.
  const bool in_part = c.failed > 0;
  // Just errors make the undo partial; files changed since the run do not. With 3 put back, 1
  // already as before, none left and 1 failed, run 7 reads "Undo of run 7 done in part: 3 put
  // back, 1 already as before, 0 changed since", and ends with "1 error."
  bilingual("Undo of run " + n + (in_part ? " done in part: " : " done: ") +
                std::to_string(c.put_back) + " put back, " +
           std::to_string(c.already) + " already as before, " + std::to_string(c.left_as_they_are()) +
           " changed since (or without their original) and left as they are, " +
           errors(c.failed) + ".",
       "第 " + n + (in_part ? " 次运行部分撤销：恢复 " : " 次运行已撤销：恢复 ") +
           std::to_string(c.put_back) + " 个，已是原样 " +
           std::to_string(c.already) + " 个，之后被改动（或缺少原文件）而保持原样 " +
           std::to_string(c.left_as_they_are()) + " 个，出错 " + std::to_string(c.failed) + " 个。");
  // Follows the summary line, since a second try is worth advising just when there are errors to
  // mend.
  if (c.failed > 0)
    bilingual("Mend what the errors name and undo again: this run stays the next one to undo.",
         "请先处理上面列出的错误再撤销一次：下一次撤销仍是这次运行。");
}

// Not one file of the run is as before: the run is not undone.
void ConsoleText::undo_summary_nothing_back(long long run, const UndoCounts& c) {
  const std::string n = std::to_string(run);
  bilingual("Undo of run " + n + " not done: no file put back, " +
                std::to_string(c.left_as_they_are()) +
                " changed since (or without their original) and left as they are, " +
                errors(c.failed) + ".",
            "第 " + n + " 次运行未能撤销：没有恢复任何文件，之后被改动（或缺少原文件）而保持原样 " +
                std::to_string(c.left_as_they_are()) + " 个，出错 " + std::to_string(c.failed) +
                " 个。");
  // The same advice as after a partial undo. Without errors there is nothing to mend, so it is
  // left out and the summary stands alone.
  if (c.failed > 0)
    bilingual("Mend what the errors name and undo again: this run stays the next one to undo.",
              "请先处理上面列出的错误再撤销一次：下一次撤销仍是这次运行。");
}

// Warns that the undo is not recorded: the new name is what would mark the run as undone, so with
// the old one in place the next undo takes the same run.
void ConsoleText::journal_not_marked_undone(const Path& journal, const DiskError& why) {
  bilingual("Error: could not rename the journal " + shown(journal) + " to its undone name (" +
                why.text + "); the next undo would take this run again.",
            "错误：无法将运行记录 " + shown(journal) + " 改名为已撤销的名称（" +
                disk_error_in_chinese(why) + "）；下一次撤销仍会处理这次运行。");
}

void ConsoleText::summary(const Counts& c, std::size_t unreached, const Path& backup_folder) {
  const std::string unread = std::to_string(unreached);
  // Both halves are begun without a full stop, because the count of unread places and the backup
  // folder may still be added to them.
  std::string en = "Done: " + std::to_string(c.edited) + " edited, " +
                   std::to_string(c.up_to_date) + " already up to date, " +
                   std::to_string(c.skipped) + " skipped, " + std::to_string(c.left_by_error()) +
                   " left unchanged by an error";
  std::string zh = "完成：修改 " + std::to_string(c.edited) + " 个，已是最新 " +
                   std::to_string(c.up_to_date) + " 个，跳过 " + std::to_string(c.skipped) +
                   " 个，因错误未修改 " + std::to_string(c.left_by_error()) + " 个";
  // Mentioned just when there are such places, so an ordinary run ends with the four counts alone.
  if (unreached > 0) {
    en += ", " + unread + (unreached == 1 ? " place" : " places") + " could not be read";
    zh += "，无法读取 " + unread + " 处";
  }
  // Without an edited file there is nothing for the run to put back, so the summary ends here and
  // names neither the backup folder nor undo. With 0 edited, 12 up to date, 1 skipped and 1 unread
  // place the English is "Done: 0 edited, 12 already up to date, 1 skipped, 0 left unchanged by an
  // error, 1 place could not be read."
  if (c.edited == 0) return bilingual(en + ".", zh + "。");
  // The English gives the folder's whole path and the Chinese just its last name.
  bilingual(en + ". Originals of edited files are in " + shown(backup_folder),
       zh + "。被修改文件的原文件保存在 " + platform::utf8(backup_folder.filename()) + " 文件夹中。");
  bilingual("To put them back, start the tool again and answer undo.",
       "若要恢复这些文件，请再次运行本工具并输入 undo。");
}
