#include "console/words/help.h"

#include <iterator>
#include <string>

#include "console/notices.h"
#include "fp_version.h"
#include "logic/name_filters.h"

namespace help_words {

namespace {

// The built-in list as --help names it, from the list the walk uses.
std::string builtin_fragments(const char* joint, const char* last_joint) {
  std::string list;
  const std::size_t n = std::size(kBuiltinExclusions);
  for (std::size_t i = 0; i < n; ++i)
    list += std::string(i == 0 ? "" : i + 1 == n ? last_joint : joint) + kBuiltinExclusions[i];
  return list;
}

// What --help says beyond the forms, as the manual, usage.txt and README say it.
std::string usage_facts_en() {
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

Message usage(std::string_view backup_name) {
  const std::string en =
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
      "files it changes are kept in the folder {folder} there. Exit status, for an edit and an undo\n"
      "alike: 0 done, 1 done in part (files left by an error or changed since), 2 refused or\n"
      "nothing to do.\n" +
      usage_facts_en();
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
      "请在游戏根目录（包含 data 和 mods 的文件夹）中运行。被修改文件的原文件保存在该目录的\n{folder} 文件夹中。退出状态（修改与撤销相同）：0 完成，1 部分完成（有文件因错误或之后被改动而保持原样），\n2 拒绝执行或无事可做。\n" +
      usage_facts_zh();
  Message m = message({en, zh}, {value_place("folder", std::string(backup_name))});
  m.ends_line = false;
  m.wraps = false;
  return m;
}


Lines notices() {
  Lines lines;
  for (const Notice& n : kNotices) {
    Message m = fixed_row("", std::string(n.utf8));
    m.gbk = n.gbk;
    m.ends_line = false;
    lines.push_back(m);
  }
  return lines;
}

Message version() { return fixed_row(std::string("faction-portraits ") + FP_VERSION); }

Message pause_prompt() {
  Message m = message({"Press any key to continue . . . ", "请按任意键继续. . ."});
  m.ends_line = false;
  return m;
}

Message out_of_memory() {
  return message({"The tool ran out of memory and stopped; every file is as it was or as the run "
                  "finished it, and the next run sweeps what it left.",
                  "本工具内存不足而停止；每个文件要么保持原样，要么已被完整修改，下次运行会清理遗留的临时文件。"});
}

Message unexpected_failure(std::string_view what) {
  // The system's words may hold anything: only printable ASCII is shown.
  std::string why;
  for (char c : what.substr(0, 300)) why += c >= 0x20 && c < 0x7F ? c : '?';
  if (why.empty()) why = "unknown";
  return message({"The tool stopped on an unexpected error ({why}); every file is as it was or as the "
                  "run finished it, and the next run sweeps what it left.",
                  "本工具因意外错误而停止（{why}）；每个文件要么保持原样，要么已被完整修改，下次运行会清理遗留的临时文件。"},
                 {value_place("why", why)});
}

}  // namespace help_words
