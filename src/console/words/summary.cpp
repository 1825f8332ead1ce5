/*
 * Puts a run's results into English and Chinese lines for the player. Each public function takes
 * plain data and hands back Lines; nothing is printed here, so the order on screen is the
 * caller's. The functions that take a list return no lines when it is empty, while summary gives
 * one line or two. A sentence is a pair of templates whose {name} parts are filled from Places of
 * the same name, so a renamed part must change in the templates and in its Place.
 */
#include "console/words/summary.h"

#include <string>

#include "console/shown_name.h"
#include "console/words/search.h"

namespace summary_words {

namespace {

// The digits serve both languages. In this file it fills just {count}, which the Chinese sentences
// name and the English ones do not.
Place number(std::string name, long long n) {
  return value_place(std::move(name), std::to_string(n));
}

// English needs noun, verb and pronoun to agree with the count, so these go in as ready phrases: 1
// gives "1 file was left unchanged because the file is marked read-only", 3 gives "3 files were
// left unchanged because the files are marked read-only". Chinese needs no such change and takes
// the bare number.
Message cause_words(const SharedCause& c) {
  // One set of places serves all the causes, and a sentence picks those it names. The three
  // English phrases have empty Chinese text, so a Chinese template must keep to {count}.
  const std::vector<Place> v{
      value_place("files", c.files == 1 ? "1 file was" : std::to_string(c.files) + " files were",
                  ""),
      number("count", c.files),
      value_place("them", c.files == 1 ? "it" : "them", ""),
      value_place("the_file_is", c.files == 1 ? "the file is" : "the files are", "")};
  switch (c.cause) {
    case Cause::read_only_file:
      return message(
          {"{files} left unchanged because {the_file_is} marked read-only: clear the mark "
           "(on Windows, the file's Properties, untick Read-only; elsewhere chmod u+w) "
           "and run the tool again.",
           "有 {count} 个文件因标记为只读而未修改：请取消只读标记（Windows：在文件“属性”中取消"
           "勾选“只读”；其他系统：chmod u+w），然后再运行本工具。"},
          v);
    case Cause::no_permission:
      return message(
          {"{files} left unchanged because the tool may not write in the game folder "
           "(access denied). A game under Program Files, or in any folder your user may "
           "not change, cannot be edited in place: copy the game folder to a folder of "
           "your own (such as D:\\Games) and start the tool there, or give your user the "
           "right to change the game folder.",
           "有 {count} 个文件因本工具无权写入游戏文件夹（拒绝访问）而未修改。位于 Program Files "
           "或其他当前用户无权修改的文件夹中的游戏无法直接修改：请把游戏文件夹复制到自己的"
           "文件夹（如 D:\\Games）中再运行本工具，或给当前用户修改游戏文件夹的权限。"},
          v);
    case Cause::in_use:
      return message(
          {"{files} left unchanged because another program holds {them}: close the game "
           "and any editor that has {them} open, then run the tool again.",
           "有 {count} 个文件因正被另一个程序使用而未修改：请关闭游戏以及打开了这些文件的编辑器，"
           "然后再运行本工具。"},
          v);
    case Cause::disk_full:
      return message(
          {"{files} left unchanged because the disk is full: free some space, then run "
           "the tool again.",
           "有 {count} 个文件因磁盘空间已满而未修改：请腾出一些空间，然后再运行本工具。"},
          v);
    case Cause::name_too_long:
      return message(
          {"{files} left unchanged because a name or a path is too long: move the game "
           "folder to a shorter path, then run the tool again.",
           "有 {count} 个文件因名称或路径过长而未修改：请把游戏文件夹移到较短的路径下，然后再"
           "运行本工具。"},
          v);
  }
  // Reached by a cause that has no case above. It gives an empty message, so a new cause needs its
  // own wording here.
  return {};
}

}  // namespace

Lines summary(const Counts& c, std::size_t unreached, const Path& backup_folder, bool added) {
  // The counts that are not zero, in this order.
  const std::vector<Count> counts = {
      {c.edited,
       added ? Words{"{n} edited (the series added to their portrait lists)",
                     "修改 {n} 个（头像组已添加到其头像列表中）"}
             : Words{"{n} edited", "修改 {n} 个"}},
      {c.up_to_date, {"{n} already had this series", "无需修改 {n} 个"}},
      {c.skipped, {"{n} skipped (no portrait list)", "跳过 {n} 个（没有头像列表）"}},
      {c.left_by_error(), {"{n} left unchanged by an error", "因错误未修改 {n} 个"}},
      {static_cast<long long>(unreached),
       {unreached == 1 ? "{n} place could not be read" : "{n} places could not be read",
        "无法读取 {n} 处"}},
  };
  // The zero counts are gone from this list, so an empty one means that no count had anything to
  // tell.
  Place list = counts_place("counts", counts);
  // Testing the English pieces is enough, as both languages are filled from the same counts. The
  // line then reads "Done: nothing to do." and not "Done: .".
  if (list.en.empty()) {
    list.en.push_back({"nothing to do", false});
    list.zh.push_back({"无事可做", false});
  }
  // The flag is true for a piece that is a name and false for the program's own words. A path
  // reads the same in both languages.
  const Place folder{"folder",
                     {{shown_name(backup_folder), true}},
                     {{shown_name(backup_folder), true}}};
  // With no file edited there is no backup to point at and nothing of this run to undo, so both
  // hints are left out: 5 files up to date and no other count give just "Done: 5 already had this
  // series."
  if (c.edited == 0) return {message({"Done: {counts}.", "完成：{counts}。"}, {list})};
  return {message({"Done: {counts}. The backups of the edited files are in {folder}",
                   "完成：{counts}。被修改文件的备份保存在 {folder} 中。"},
                  {list, folder}),
          message({"To undo this, run the tool again and type undo.",
                   "如需撤销，请再次运行本工具并输入 undo。"})};
}

// The heading comes only with at least one file under it, and the files keep the caller's order.
Lines failed_files(const std::vector<Path>& files) {
  if (files.empty()) return {};
  Lines lines{message(
      {"Left unchanged by an error (see the lines above):", "因错误未修改的文件（原因见上文）："})};
  for (const Path& f : files)
    lines.push_back(fixed_row("\t{file}", "", {name_place("file", shown_name(f))}));
  return lines;
}

Lines shared_causes(const std::vector<SharedCause>& causes) {
  Lines lines;
  for (const SharedCause& c : causes) lines.push_back(cause_words(c));
  return lines;
}

Lines unused_ban_lines(const std::vector<UnusedBanLine>& lines) {
  if (lines.empty()) return {};
  // Quotes and commas are pieces of their own beside each name, so that only the ban line itself
  // is flagged as a name. Two lines a and b become "a", "b" in English and “a”、“b” in Chinese.
  Place list{"lines", {}, {}};
  for (const UnusedBanLine& l : lines) {
    // The separator depends on the list still being empty, so it must be chosen before the name is
    // pushed.
    list.en.push_back({list.en.empty() ? "\"" : ", \"", false});
    list.en.push_back({shown_name(l.line), true});
    list.en.push_back({"\"", false});
    list.zh.push_back({list.zh.empty() ? "“" : "、“", false});
    list.zh.push_back({shown_name(l.line), true});
    list.zh.push_back({"”", false});
  }
  return {
      message({"These ban.txt lines matched no faction file, so they left nothing alone: {lines}.",
               "以下 ban.txt 中的行没有匹配到任何势力文件，未排除任何文件：{lines}。"},
              {list})};
}

Lines unread_places(const std::vector<Unreached>& places) {
  if (places.empty()) return {};
  Lines lines{message({"Could not be read (left as they are):", "以下位置无法读取（保持原样）："})};
  for (const Unreached& u : places) {
    // The reason is a whole message of its own, set between the brackets in the matching language.
    Message m = message({"{path} ({why})", "{path}（{why}）"},
                        {name_place("path", shown_name(u.path)),
                         words_place("why", search_words::unreached_words(u))});
    // Sets the place one step in, below the heading.
    m.indent = 1;
    lines.push_back(m);
  }
  return lines;
}

}  // namespace summary_words
