#include "console/console_text.h"

#include <cctype>

#include "console/answer_texts.h"
#include "console/notices.h"
#include "fp_version.h"

namespace {

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A path as text for a line: a line end or another control character in a
// name would break the line, so such bytes are shown as \xNN.
std::string shown(const Path& path) {
  std::string text = platform::utf8(path), out;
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
std::string zh_quoted(std::string_view s) { return "“" + std::string(s) + "”"; }

// The "what (why)" form, the system's words as they came.
std::string with_why(std::string_view what, const DiskError& error, bool chinese) {
  return std::string(what) + (chinese ? "（" : " (") + error.text + (chinese ? "）" : ")");
}

struct Words {
  const char* en;
  const char* zh;
  bool names_path;  // the English names the path before the rest
  bool says_why;    // the system's words follow
};

// Each problem's words; those naming a path have it put after their first
// words ("could not write the backup" + " " + path).
Words words_for(Problem::What what) {
  switch (what) {
    case Problem::could_not_read: return {"could not read the file", "无法读取该文件", false, true};
    case Problem::could_not_open: return {"could not open the file", "无法打开该文件", false, true};
    case Problem::could_not_follow_link:
      return {"could not follow the link to the file", "无法跟随链接找到该文件", false, true};
    case Problem::out_of_memory_editing:
      return {"not enough memory to edit the file", "内存不足，无法修改该文件", false, false};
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
    default: return {"", "", false, false};
  }
}

// The problems whose English is a sentence around the path.
std::string sentence_en(const Problem& p) {
  const std::string where = platform::utf8(p.path);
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
    default: return p.error.text;
  }
}

std::string sentence_zh(const Problem& p) {
  switch (p.what) {
    case Problem::backup_holds_the_game: return "备份文件夹就是游戏文件夹或包含它，无法单独保留原文件";
    case Problem::backup_is_link_into_game:
      return "备份文件夹是指向游戏文件夹内部的链接，副本会混进游戏文件中";
    case Problem::backup_leads_out: return "备份位置通过链接指向备份文件夹之外，无法在那里保留原文件";
    case Problem::backup_place_is_a_run_file:
      return "它的备份位置正是本次要修改的势力文件，无法保留原文件";
    case Problem::may_not_write: return with_why("该文件不可写入", p.error, true);
    default: return sentence_en(p);
  }
}

}  // namespace

std::string in_english(const Problem& p) {
  const Words w = words_for(p.what);
  if (!*w.en) return sentence_en(p);
  std::string what = w.en;
  if (w.names_path) what += " " + platform::utf8(p.path);
  return w.says_why ? with_why(what, p.error, false) : what;
}

std::string in_chinese(const Problem& p) {
  const Words w = words_for(p.what);
  if (!*w.zh) return sentence_zh(p);
  return w.says_why ? with_why(w.zh, p.error, true) : w.zh;
}

void ConsoleText::line(std::string_view text) {
  screen_.write(text);
  screen_.write("\n");
}

void ConsoleText::bilingual(std::string_view en, std::string_view zh) {
  screen_.write(en);
  screen_.write(" | ");
  if (screen_.shows_unicode()) screen_.write(zh);
  else screen_.write_gbk(platform::gbk_from_utf8(zh));
  screen_.write("\n");
}

void ConsoleText::notices() {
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

void ConsoleText::still_missing(std::size_t values) {
  static const char* const kEnglish[] = {"the file name stem, the first and the last number",
                                         "the first and the last number", "the last number"};
  static const char* const kChinese[] = {"文件名不变部分、起始编号和结束编号", "起始编号和结束编号",
                                         "结束编号"};
  if (values > 2) return;
  bilingual(std::string("Still missing: ") + kEnglish[values] +
           "; the answers are a file name stem and two whole numbers, such as: custom_portrait_ 0 100",
       std::string("还缺少：") + kChinese[values] + "。例如：custom_portrait_ 0 100");
}

void ConsoleText::ask_again() {
  bilingual("Type the file name stem and the first and last number again, such as: custom_portrait_ 0 100",
       "请重新输入文件名不变部分与起止编号，例如：custom_portrait_ 0 100");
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

void ConsoleText::answers_unreadable(std::string_view why) {
  const Reason said = answers_unreadable_text(why);
  bilingual(said.en, said.zh);
}

void ConsoleText::no_faction_files() {
  bilingual("No faction file was found below this folder. Start the tool in the game's root folder, the "
       "one holding the game's data and its mods. Nothing was changed.",
       "此文件夹下没有找到任何势力文件。请在游戏根目录（包含游戏的 data 和 mods 的文件夹）中运行本"
       "工具。未做任何改动。");
}

void ConsoleText::version() { line(std::string("faction-portraits ") + FP_VERSION); }

void ConsoleText::command_refused(const AnswerError& why) { refusal(why); }

void ConsoleText::usage(std::string_view backup_name) {
  const std::string name(backup_name);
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
      " there. Exit status: 0 done, 1 some files\n"
      "or folders could not be handled, 2 nothing was changed.\n");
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
      name + " 文件夹中。退出状态：0 完成，1 有文件或文件夹无法处理，2 未做任何改动。\n";
  if (screen_.shows_unicode()) screen_.write(zh);
  else screen_.write_gbk(platform::gbk_from_utf8(zh));
}

void ConsoleText::ban_list_unreadable(std::string_view why) {
  bilingual("ban.txt could not be read (" + std::string(why) + "); fix or remove it. Nothing was changed.",
       "无法读取 ban.txt（" + std::string(why) + "），请修正或删除它。未做任何改动。");
}

void ConsoleText::another_run_working() {
  bilingual("Another run of this tool is working in this folder; wait for it to end. Nothing was "
       "changed.",
       "本工具的另一次运行正在此文件夹中工作，请等它结束。未做任何改动。");
}

void ConsoleText::lock_failed(const Path& lock, std::string_view why) {
  bilingual("The lock " + shown(lock) + " could not be taken (" + std::string(why) +
           "), so the tool cannot make sure that no other run works in this folder. Nothing was "
           "changed.",
       "无法取得锁文件（" + std::string(why) + "），因此无法确保没有另一次运行在此文件夹中工作。"
       "未做任何改动。");
}

void ConsoleText::out_of_memory() {
  bilingual("The tool ran out of memory and stopped; every file is as it was or as the run finished "
       "it, and the next run sweeps what it left.",
       "本工具内存不足而停止；每个文件要么保持原样，要么已被完整修改，下次运行会清理遗留的临时文件。");
}

void ConsoleText::unexpected_failure(std::string_view what) {
  // The system's words may hold anything: only printable ASCII is shown.
  std::string why;
  for (char c : what.substr(0, 300)) why += c >= 0x20 && c < 0x7F ? c : '?';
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
       "ban.txt 按 " + std::string(encoding) + " 编码读取。");
}

void ConsoleText::faction_folder_found(const Path& folder) {
  line("Faction folder found:" + shown(folder));
}

void ConsoleText::faction_file_found(const Path& file) {
  line("\tHumankind faction file found:" + shown(file));
}

void ConsoleText::left_alone(const Path& file, std::string_view fragment, bool builtin,
                             bool by_link_target) {
  const std::string whose_en = by_link_target ? "the name of the file this link leads to" : "its name";
  const std::string whose_zh = by_link_target ? "此链接所指文件的文件名" : "文件名";
  if (builtin) {
    bilingual("\tLeft alone: " + shown(file) + " (" + whose_en + " holds " + quoted(fragment) +
             ", a faction the tool always leaves alone)",
         "保持原样：" + whose_zh + "含有 " + zh_quoted(fragment) + "，属于本工具始终不修改的势力");
  } else {
    bilingual("\tLeft alone: " + shown(file) + " (" + whose_en + " holds " + quoted(fragment) +
             ", a line of ban.txt)",
         "保持原样：" + whose_zh + "含有 ban.txt 中的 " + zh_quoted(fragment));
  }
}

void ConsoleText::unreachable(const Path& path, std::string_view why, bool file) {
  if (file) {
    return bilingual("Could not read " + shown(path) + " (" + std::string(why) + "); it was left as it is.",
                "无法读取此文件（" + std::string(why) + "），已保持原样。");
  }
  bilingual("Could not read " + shown(path) + " (" + std::string(why) +
           "); no faction file in it was searched.",
       "无法读取此处（" + std::string(why) + "），其中的势力文件未被搜索。");
}

void ConsoleText::left_alone_backup(const Path& path) {
  bilingual("\tLeft alone: " + shown(path) +
           " (kept originals of a run of this tool, in a backup folder)",
       "保持原样：这是本工具某次运行保存原文件的备份文件夹");
}

void ConsoleText::ban_line_unused(std::string_view line) {
  const bool spaced = std::isspace(static_cast<unsigned char>(line.front())) ||
                      std::isspace(static_cast<unsigned char>(line.back()));
  bilingual("The ban.txt line " + quoted(line) + " matched no faction file." +
           (spaced ? " Its spaces count as part of the name." : ""),
       "ban.txt 中的 " + zh_quoted(line) + " 没有匹配到任何势力文件。" +
           (spaced ? "其中的空格也算作文件名的一部分。" : ""));
}

void ConsoleText::edit_banner() {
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

void ConsoleText::flush_warning(std::string_view why) {
  bilingual("Warning: the system could not confirm that the edits reached the disk (" +
           std::string(why) + ").",
       "警告：系统无法确认修改已写入磁盘（" + std::string(why) + "）。");
}

void ConsoleText::failed_files(const std::vector<Path>& files) {
  if (files.empty()) return;
  bilingual("Left unchanged by an error (see the lines above):", "因错误未修改的文件（原因见上文）：");
  for (const Path& f : files) line("	" + shown(f));
}

void ConsoleText::unread_places(const std::vector<Unreached>& places) {
  if (places.empty()) return;
  bilingual("Could not be read, so no faction file in them was searched:",
       "无法读取、其中的势力文件未被搜索的位置：");
  for (const Unreached& u : places) line("	" + shown(u.path) + " (" + u.why + ")");
}

void ConsoleText::nothing_to_undo(std::string_view backup_name) {
  const std::string name(backup_name);
  bilingual("Nothing to undo: no run of this tool is recorded in the " + name +
           " folder that has not been undone. Nothing was changed.",
       "没有可撤销的运行：" + name + " 文件夹中没有尚未撤销的运行记录。未做任何改动。");
}

void ConsoleText::journal_unreadable(const Path& journal, std::string_view why) {
  bilingual("The journal " + shown(journal) + " could not be read (" + std::string(why) +
           "), so that run cannot be undone. Nothing was changed.",
       "无法读取运行记录（" + std::string(why) + "），无法撤销那次运行。未做任何改动。");
}

void ConsoleText::undo_banner(long long run, std::string_view answers) {
  const std::string n = std::to_string(run);
  bilingual("Undoing run " + n + " (answers " + std::string(answers) + "):",
       "正在撤销第 " + n + " 次运行（输入为 " + std::string(answers) + "）：");
}

void ConsoleText::undo_verdict(const Path& file, const UndoVerdict& v) {
  const std::string f = shown(file);
  switch (v.kind) {
    case UndoVerdict::put_back:
      return bilingual("Put back: " + f, "已恢复：" + f);
    case UndoVerdict::already:
      return bilingual("Already as before the run: " + f, "已是运行之前的内容：" + f);
    case UndoVerdict::changed_since:
      return bilingual("Changed since the run, so left as it is: " + f,
                  "运行之后已被改动，因此保持原样：" + f);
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

void ConsoleText::undo_summary(long long run, const UndoCounts& c) {
  const std::string n = std::to_string(run);
  bilingual("Undo of run " + n + " done: " + std::to_string(c.put_back) + " put back, " +
           std::to_string(c.already) + " already as before, " + std::to_string(c.left_as_they_are()) +
           " changed since (or without their original) and left as they are, " +
           std::to_string(c.failed) + " errors.",
       "第 " + n + " 次运行已撤销：恢复 " + std::to_string(c.put_back) + " 个，已是原样 " +
           std::to_string(c.already) + " 个，之后被改动（或缺少原文件）而保持原样 " +
           std::to_string(c.left_as_they_are()) + " 个，出错 " + std::to_string(c.failed) + " 个。");
  if (c.failed > 0)
    bilingual("Mend what the errors name and undo again: this run stays the next one to undo.",
         "请先处理上面列出的错误再撤销一次：下一次撤销仍是这次运行。");
}

void ConsoleText::summary(const Counts& c, std::size_t unreached, const Path& backup_folder) {
  const std::string unread = std::to_string(unreached);
  std::string en = "Done: " + std::to_string(c.edited) + " edited, " +
                   std::to_string(c.up_to_date) + " already up to date, " +
                   std::to_string(c.skipped) + " skipped, " + std::to_string(c.left_by_error()) +
                   " left unchanged by an error";
  std::string zh = "完成：修改 " + std::to_string(c.edited) + " 个，已是最新 " +
                   std::to_string(c.up_to_date) + " 个，跳过 " + std::to_string(c.skipped) +
                   " 个，因错误未修改 " + std::to_string(c.left_by_error()) + " 个";
  if (unreached > 0) {
    en += ", " + unread + (unreached == 1 ? " place" : " places") + " could not be read";
    zh += "，无法读取 " + unread + " 处";
  }
  if (c.edited == 0) return bilingual(en + ".", zh + "。");
  bilingual(en + ". Originals of edited files are in " + shown(backup_folder),
       zh + "。被修改文件的原文件保存在 " + platform::utf8(backup_folder.filename()) + " 文件夹中。");
  bilingual("To put them back, start the tool again and answer undo.",
       "若要恢复这些文件，请再次运行本工具并输入 undo。");
}
