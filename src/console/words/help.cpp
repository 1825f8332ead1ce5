/*
 * Builds the texts that concern the program as a whole: help, notices, version, the closing key
 * prompt and the last words of a run that breaks off. The help is assembled at each call: forms
 * sets the argument forms in two columns, builtin_fragments wraps the exclusion list, and both go
 * between paragraphs whose line breaks are fixed in the source. usage then joins the English and
 * Chinese texts into one Message. Rules and limits appear there as plain words, so a change in
 * behaviour has to be carried into both languages.
 */
#include "console/words/help.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "console/notices.h"
#include "console/printer.h"
#include "fp_version.h"
#include "logic/name_filters.h"

namespace help_words {

namespace {

// The built-in list as --help names it, from the list the walk uses, in lines
// of at most 80 columns after `lead`, each joint at the end of its line.
std::string builtin_fragments(const char* joint, const char* last_joint, const char* end,
                              const std::string& lead) {
  // list collects the finished lines and line is the one being filled. Each new line starts as
  // lead, which gives all of them the same indent.
  std::string list, line = lead;
  const std::size_t n = std::size(kBuiltinExclusions);
  for (std::size_t i = 0; i < n; ++i) {
    // The last word takes end, the one before it last_joint and the others joint: a, b and c
    // become "a, b or c." with the English marks. The last is tested first, so a single word gets
    // only the end.
    const std::string word = std::string(kBuiltinExclusions[i]) +
                             (i + 1 == n ? end : i + 2 == n ? last_joint : joint);
    // Measured without the blank of a joint such as ", ", which is cut at a line's end anyway. A
    // line of exactly 80 columns before that blank still fits.
    std::string trimmed = line + word;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
    // A line that holds only the lead is never closed. A word too wide for any line therefore goes
    // over the edge instead of leaving an empty line above it.
    if (line != lead && display_columns(trimmed) > 80) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      list += line + "\n";
      line = lead;
    }
    line += word;
  }
  // The loop stores a line only when the next one begins, so the last is added here.
  return list + line + "\n";
}

// One row of the forms: the form, and its words from column 29 on (below it
// where the form is wider).
struct Form {
  const char* form;
  const char* words;  // lines apart by \n
};

std::string forms(const Form* rows, std::size_t n) {
  // The words need two blanks before them, so a form with its indent may take 27 columns. "M FIRST
  // LAST F FIRST LAST" takes exactly 27 and keeps its words beside it; one column more would send
  // them to the next line.
  const int column = 29;
  std::string out;
  for (std::size_t i = 0; i < n; ++i) {
    std::string line = std::string("  ") + rows[i].form;
    const std::string_view words = rows[i].words;
    std::size_t start = 0;
    bool first = true;
    // With <= an empty text still passes once, so its form is printed, and a text ending in \n
    // gets a blank line. For "ab" end is 2 and start becomes 3, which ends the loop.
    while (start <= words.size()) {
      std::size_t end = words.find('\n', start);
      if (end == std::string_view::npos) end = words.size();
      // True for each line of words after the first, and for the first where the form is too wide:
      // what stands in line goes out, and the words start on a fresh one.
      if (!first || display_columns(line) > column - 2) {
        if (!first || !line.empty()) out += line + "\n";
        line.clear();
      }
      // Pads by columns rather than bytes, so that Chinese forms line up too. The max matters: a
      // negative count cast to size_t would ask for an enormous string.
      line += std::string(static_cast<std::size_t>(std::max(0, column - display_columns(line))), ' ');
      line += words.substr(start, end - start);
      first = false;
      start = end + 1;
    }
    out += line + "\n";
  }
  return out;
}

// forms does not wrap, so each \n in the rows is placed by hand. Words start after 29 columns,
// which leaves 51 for them on a line of 80, or 25 Chinese characters at two columns each.
std::string usage_en(std::string_view backup_name) {
  static const Form rows[] = {
      {"(nothing)", "asks for the answers, as when double-clicked"},
      {"STEM FIRST LAST", "gives every faction the portraits\n"
                          "graphics/portraits/STEM<FIRST..LAST>.png (a FIRST\n"
                          "with leading zeros, such as 01, sets the width\n"
                          "of every number; FIRST-LAST too)"},
      {"M FIRST LAST F FIRST LAST", "the male lists get M's series, the female F's"},
      {"STEM", "every picture named STEM, digits, .png, such as\n"
               "rpp_ (rpp_01.png ... rpp_10.png), gaps left out"},
      {"PATTERN", "every .png picture it matches, * any part of a\n"
                  "name: pp_m_*, Male(*, ab_*.png, mine/ (mine/*)"},
      {"M F", "two stems or patterns, male then female:\npp_m_ pp_f_"},
      {"mods/NAME", "the whole pack of that mod's folder, split by\n"
                    "male and female names or folders:\n"
                    "\"mods/Anime Pack\" (graphics/portraits: the game's)"},
      {"--add ANSWERS, +ANSWERS", "each list keeps its entries and gets the\n"
                                  "series' pictures it lacks: --add rpp_ 01 10,\n"
                                  "+rpp_ 01 10; --add alone asks"},
      {"--list [TEXT]", "lists every pack and group (or those holding\n"
                        "TEXT) and ends, asking and making nothing"},
      {"undo", "puts back the files of the last run not undone"},
      {"--help, --version", "this text; the version"},
      {"--lang zh|en", "the tool's lines in Chinese or in English; without\n"
                       "it, the system's language: on Windows the user's\n"
                       "display language, elsewhere the first of LC_ALL,\n"
                       "LC_MESSAGES and LANG that is set (zh...: Chinese)"},
  };
  // backup_name lands inside a line broken by hand, so a long folder name makes that line longer
  // and does not move the words after it.
  return "Usage: faction-portraits [--lang zh|en] [--add | --list] [ANSWERS]\n" + forms(rows, std::size(rows)) +
         "Start it in the game's root folder (the one holding data and mods). The backup\n"
         "of every file it changes is kept in the folder " + std::string(backup_name) + " there.\n"
         "Exit status, for an edit and an undo alike: 0 done, 1 done in part (files left\n"
         "by an error or changed since), 2 refused or nothing to do.\n"
         "Asked for the answers, type them and Enter, or undo instead of the answers;\n"
         "values are separated by spaces (a full-width space too) or commas. Refused,\n"
         "changing nothing: a number outside -2147483648..2147483647, a first number\n"
         "greater than the last, more than 100000 numbers or 8 MiB in one list, a stem\n"
         "over 200 bytes or holding \" \\ < > : | ? *, a control character or an\n"
         "invisible character.\n"
         "Typed, full-width letters and digits read as ASCII and are written so; a range\n"
         "may be 01~10 (the full-width tilde and the Chinese words for \"to\" too); the\n"
         "ideographic comma and \\ are the folder mark, or a separator before a number. A\n"
         "pasted path to a picture, a folder below graphics/portraits or a mod's folder is\n"
         "that; one outside the game folder is refused. undo in any letter case.\n"
         "At the question a pack's number from the list, or mods/NAME, takes that pack;\n"
         "list shows every pack and group, list TEXT those holding TEXT; a quoted value\n"
         "(\"Male (*\") is one.\n"
         "At a console it says in one line what it will write and waits [Y/n]: Enter, y\n"
         "or yes writes; n or no writes nothing and asks again; where pictures are\n"
         "missing, [y/N]. Journals are written in format 3; an older build refuses them.\n"
         "Excluded: files whose names hold a line of ban.txt (UTF-8, UTF-16, GBK or the\n"
         "system's code page) or one of the built-in list:\n" +
         builtin_fragments(", ", " or ", ".", "  ") +
         "A later original of a file (after a mod update, for example) gets its own\n"
         "backup beside the first, as .hegemony.faction.1, .2 and so on.\n"
         "Started without arguments (or with --lang alone), it waits for any key at the\n"
         "end.\n";
}

// Has the same rows in the same order as usage_en, so a new form belongs in both. It also names
// the Chinese words the player may type for undo, yes, no and a range; these must agree with
// read_words.
std::string usage_zh(std::string_view backup_name) {
  static const Form rows[] = {
      {"（不带参数）", "询问输入（与双击运行相同）"},
      {"前缀 起始 结束", "让所有势力使用头像\n"
                         "graphics/portraits/前缀<起始..结束>.png（起始\n"
                         "编号带前导零时，如 01，每个编号都补足同样位\n"
                         "数；也可写作 起始-结束）"},
      {"男 起始 结束 女 起始 结束", "男性头像列表用“男”一组，女性用“女”一组"},
      {"前缀", "使用所有名为 前缀+数字+.png 的图片，如 rpp_\n"
               "（rpp_01.png ... rpp_10.png），缺少的编号跳过"},
      {"通配符", "使用所有匹配的 .png 图片，* 代表名字的任意部分：\n"
                 "pp_m_*、Male(*、ab_*.png、mine/（即 mine/*）"},
      {"男 女", "两个前缀或通配符，先男后女：pp_m_ pp_f_"},
      {"mods/名称", "使用该模组文件夹中的整个头像包，按名字或文件夹\n"
                    "分男女：\"mods/Anime Pack\"（graphics/portraits：\n"
                    "游戏本体的）"},
      {"--add 各项、+各项", "保留每个列表的条目，只添加其中没有的图片：\n"
                           "--add rpp_ 01 10、+rpp_ 01 10；只写 --add 则询问"},
      {"--list [文字]", "列出所有头像包和图片组（或名字含该文字的）后\n"
                        "结束，不询问，也不创建任何东西"},
      {"undo", "撤销最近一次尚未撤销的运行"},
      {"--help、--version", "显示本说明；显示版本号"},
      {"--lang zh|en", "用中文或英文显示本工具的文字；不写时按系统\n"
                       "语言：Windows 上为用户的显示语言，其他系统上\n"
                       "为 LC_ALL、LC_MESSAGES、LANG 中第一个已设置\n"
                       "的（zh 开头即中文）"},
  };
  return "用法：faction-portraits [--lang zh|en] [--add | --list] [各项]\n" + forms(rows, std::size(rows)) +
         "前缀即文件名前缀（开头说明中的“不变部分”）。请在游戏根目录（包含 data 和 mods\n"
         "的文件夹）中运行。被修改文件的备份保存在该目录的 " + std::string(backup_name) +
         " 文件夹中。\n"
         "退出状态（修改与撤销相同）：0 完成，1 部分完成（有文件因错误或之后被改动而保持\n"
         "原样），2 拒绝执行或无事可做。\n"
         "询问时输入各项后按回车，或输入 undo 撤销；各项之间用空格（全角空格也可以）或逗号\n"
         "隔开。以下输入会被拒绝且不做任何改动：超出 -2147483648..2147483647 的数、起始\n"
         "编号大于结束编号、超过 100000 个编号或一个列表超过 8 MiB、前缀超过 200 字节或\n"
         "含有 \" \\ < > : | ? *、控制字符或看不见的字符。\n"
         "输入时，全角字母和数字按 ASCII 读取和写入；范围可写作 01~10、01～10、\n"
         "01到10 或 01至10；、和 \\ 表示文件夹（fp、men、* 即 fp/men/*），后面是数字时\n"
         "分隔各项（rpp_、01、10）。拖入的路径指向图片、graphics/portraits 下的文件夹\n"
         "或模组文件夹时即表示它们；游戏文件夹之外的路径会被拒绝。undo 不区分大小写，\n"
         "也可以输入 撤销。\n"
         "提问时输入列表中头像包的编号或 mods/名称 使用整个包；list 显示所有头像包和\n"
         "图片组，list 文字 只显示名字含该文字的；加引号的一项（\"Male (*\" 或\n"
         "“Male (*”）算作一项。\n"
         "在控制台中会用一行说明将要写入什么并等待回答：直接回车、y、yes 或 是 表示写入\n"
         "[Y/n]；n、no 或 否 表示不写入并重新提问；有图片缺失时显示 [y/N]。运行记录按\n"
         "格式 3 写入，旧版本的程序不读取。\n"
         "已排除：文件名含有 ban.txt 中某一行（UTF-8、UTF-16、GBK 或系统代码页）或内置列表\n"
         "之一的文件：\n" +
         builtin_fragments("、", " 或 ", "。", "  ") +
         "同一文件后来出现的不同原文件（如模组更新后）另存在第一份备份旁，名为\n"
         ".hegemony.faction.1、.2 等。\n"
         "不带参数（或只带 --lang）运行时，结束前会等待按任意键。\n";
}

}  // namespace

Message usage(std::string_view backup_name) {
  Message m = message({usage_en(backup_name), usage_zh(backup_name)});
  // The text ends with its own line break, and wrapping it again would tear the two columns apart,
  // so both are switched off.
  m.ends_line = false;
  m.wraps = false;
  return m;
}

Lines notices() {
  Lines lines;
  for (const Notice& n : kNotices) {
    Message m = fixed_row("", std::string(n.utf8));
    // A notice comes with a GBK form beside its UTF-8 text, and the Message carries both. No line
    // end is added either, so the breaks between notices have to be in the notices themselves.
    m.gbk = n.gbk;
    m.ends_line = false;
    lines.push_back(m);
  }
  return lines;
}

Message version() { return fixed_row(std::string("faction-portraits ") + FP_VERSION); }

Message pause_prompt() {
  Message m = message({"Press any key to continue . . . ", "请按任意键继续. . ."});
  // Leaves the cursor behind the dots while the program waits for the key.
  m.ends_line = false;
  return m;
}

Message out_of_memory() {
  // The edit has to keep this promise: no file may be left half written when memory runs out, and
  // the temporary files of a broken run must be found by the next one. unexpected_failure says the
  // same.
  return message({"The tool ran out of memory and stopped; every file is as it was or as the run "
                  "finished it, and the next run sweeps what it left.",
                  "本工具内存不足而停止；每个文件要么保持原样，要么已被完整修改，下次运行会清理遗留的临时文件。"});
}

Message unexpected_failure(std::string_view what) {
  // The system's words may hold anything: only printable ASCII is shown.
  std::string why;
  // Works on bytes and at most 300 of them: a line break becomes one ?, and a UTF-8 character of
  // three bytes becomes three. Bytes from 0x80 up fail one of the two tests whether char is signed
  // or not.
  for (char c : what.substr(0, 300)) why += c >= 0x20 && c < 0x7F ? c : '?';
  // Keeps the brackets in the line from standing empty.
  if (why.empty()) why = "unknown";
  return message({"The tool stopped on an unexpected error ({why}); every file is as it was or as the "
                  "run finished it, and the next run sweeps what it left.",
                  "本工具因意外错误而停止（{why}）；每个文件要么保持原样，要么已被完整修改，下次运行会清理遗留的临时文件。"},
                 {value_place("why", why)});
}

}  // namespace help_words
