#include "console/console_text.h"

#include "console/notices.h"

namespace {

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
std::string zh_quoted(std::string_view s) { return "“" + std::string(s) + "”"; }

}  // namespace

void ConsoleText::line(std::string_view text) {
  screen_.write(text);
  screen_.write("\n");
}

void ConsoleText::both(std::string_view en, std::string_view zh) {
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

void ConsoleText::refusal(std::string_view why) { line(why); }

void ConsoleText::ban_list_unreadable(std::string_view why) {
  both("ban.txt could not be read (" + std::string(why) + "); fix or remove it. Nothing was changed.",
       "无法读取 ban.txt（" + std::string(why) + "），请修正或删除它。未做任何改动。");
}

void ConsoleText::another_run_working() {
  both("Another run of this tool is working in this folder; wait for it to end. Nothing was "
       "changed.",
       "本工具的另一次运行正在此文件夹中工作，请等它结束。未做任何改动。");
}

void ConsoleText::search_banner(const Path& root) {
  line("Stage 1: Searching faction files\nRoot folder:" + platform::utf8(root));
}

void ConsoleText::ban_list_read_as(std::string_view encoding) {
  both("ban.txt was read as " + std::string(encoding) + ".",
       "ban.txt 按 " + std::string(encoding) + " 编码读取。");
}

void ConsoleText::faction_folder_found(const Path& folder) {
  line("Faction folder found:" + platform::utf8(folder));
}

void ConsoleText::faction_file_found(const Path& file) {
  line("\tHumankind faction file found:" + platform::utf8(file));
}

void ConsoleText::left_alone(const Path& file, std::string_view fragment, bool builtin,
                             bool by_link_target) {
  const std::string whose_en = by_link_target ? "the name of the file this link leads to" : "its name";
  const std::string whose_zh = by_link_target ? "此链接所指文件的文件名" : "文件名";
  if (builtin) {
    both("\tLeft alone: " + platform::utf8(file) + " (" + whose_en + " holds " + quoted(fragment) +
             ", a faction the tool always leaves alone)",
         "保持原样：" + whose_zh + "含有 " + zh_quoted(fragment) + "，属于本工具始终不修改的势力");
  } else {
    both("\tLeft alone: " + platform::utf8(file) + " (" + whose_en + " holds " + quoted(fragment) +
             ", a line of ban.txt)",
         "保持原样：" + whose_zh + "含有 ban.txt 中的 " + zh_quoted(fragment));
  }
}

void ConsoleText::unreachable(const Path& path, std::string_view why) {
  both("Could not read " + platform::utf8(path) + " (" + std::string(why) +
           "); no faction file in it was searched.",
       "无法读取此处（" + std::string(why) + "），其中的势力文件未被搜索。");
}

void ConsoleText::ban_line_unused(std::string_view line) {
  both("The ban.txt line " + quoted(line) + " matched no faction file.",
       "ban.txt 中的 " + zh_quoted(line) + " 没有匹配到任何势力文件。");
}

void ConsoleText::edit_banner() {
  screen_.write(
      "\n\n\n--------------------------------------------------------------------------\n\n\n"
      "Stage 2: Editing portrait file paths\n");
}

void ConsoleText::leftovers_removed(int count) {
  const std::string n = std::to_string(count);
  both("Removed " + n + " unfinished temporary files of an interrupted run.",
       "已删除上次中断运行留下的 " + n + " 个未完成的临时文件。");
}

void ConsoleText::verdict(const Path& file, const FileVerdict& v) {
  line("Processing:" + platform::utf8(file));
  switch (v.verdict) {
    case Verdict::edited:
    case Verdict::up_to_date:
      return line("OK!");
    case Verdict::skipped:
      return line("Skipped: The file doesn't add portraits to the faction");
    case Verdict::failed:
      return both("Error: " + v.error.en + "; the file was left unchanged.",
                  "错误：" + v.error.zh + "，文件未作改动。");
    case Verdict::changed:
      return both("Error: another program changed the file during the run; it was left as that "
                  "program saved it.",
                  "错误：运行期间另一个程序修改了该文件，已保留那个程序保存的内容。");
  }
}

void ConsoleText::flush_warning(std::string_view why) {
  both("Warning: the system could not confirm that the edits reached the disk (" +
           std::string(why) + ").",
       "警告：系统无法确认修改已写入磁盘（" + std::string(why) + "）。");
}

void ConsoleText::summary(const Counts& c, std::size_t unreached, const Path& backup_folder) {
  const std::string unread = std::to_string(unreached);
  std::string en = "Done: " + std::to_string(c.edited) + " edited, " +
                   std::to_string(c.up_to_date) + " already up to date, " +
                   std::to_string(c.skipped) + " skipped, " + std::to_string(c.failed) +
                   " left unchanged by an error";
  std::string zh = "完成：修改 " + std::to_string(c.edited) + " 个，已是最新 " +
                   std::to_string(c.up_to_date) + " 个，跳过 " + std::to_string(c.skipped) +
                   " 个，因错误未修改 " + std::to_string(c.failed) + " 个";
  if (unreached > 0) {
    en += ", " + unread + (unreached == 1 ? " place" : " places") + " could not be read";
    zh += "，无法读取 " + unread + " 处";
  }
  both(en + ". Originals of edited files are in " + platform::utf8(backup_folder),
       zh + "。被修改文件的原文件保存在 backup 文件夹中。");
}
