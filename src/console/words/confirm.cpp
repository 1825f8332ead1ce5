/*
 * Turns the outline of an edit into the one question asked before writing: add or replace, which
 * pictures, how many files and where. The helpers each make one phrase for it, with singular and
 * plural in English only. o.missing decides which answer Enter stands for, and yes_or_no_expected
 * must be told the same, or its advice would contradict the mark in the question.
 */
#include "console/words/confirm.h"

#include <string>

#include "console/shown_name.h"

namespace confirm_words {

namespace {

// Only 1 takes the singular, so 0 reads "0 mods".
std::string count(std::int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "101 pictures", "92 pictures: 51 male, 41 female", and how many are missing.
Place pictures(const EditOutline& o) {
  std::string en = count(o.pictures, "picture", "pictures");
  std::string zh = std::to_string(o.pictures) + " 张图片";
  if (o.apart) {
    en += ": " + std::to_string(o.male) + " male, " + std::to_string(o.female) + " female";
    zh += "：男性 " + std::to_string(o.male) + " 张，女性 " + std::to_string(o.female) + " 张";
  }
  // The missing are part of the total, not on top of it: 92 pictures with 3 missing read "92
  // pictures: 51 male, 41 female, 3 of them missing".
  if (o.missing > 0) {
    en += ", " + std::to_string(o.missing) + " of them missing";
    zh += "，其中 " + std::to_string(o.missing) + " 张缺失";
  }
  return value_place("pictures", en, zh);
}

// "38 mods", "the game's own folders", "the game's own folders and 38 mods".
Place where(const EditOutline& o) {
  const std::string mods = count(static_cast<std::int64_t>(o.mods), "mod", "mods");
  const std::string zh_mods = std::to_string(o.mods) + " 个模组";
  // A number gets a space on each side in the Chinese words.
  if (!o.game_files) return value_place("where", mods, " " + zh_mods);
  if (o.mods == 0) return value_place("where", "the game's own folders", "游戏本体");
  return value_place("where", "the game's own folders and " + mods, "游戏本体和 " + zh_mods);
}

}  // namespace

Message question(const EditOutline& o) {
  const std::vector<Place> v{
      value_place("files", count(static_cast<std::int64_t>(o.files), "faction file", "faction files"),
                  std::to_string(o.files) + " 个势力文件"),
      where(o), name_place("named", shown_name(o.named)), pictures(o),
      value_place("choice", o.missing > 0 ? "[y/N]" : "[Y/n]")};
  // The Chinese sentences name the places in another order than the English ones. Places are found
  // by name, so one list serves both languages and both kinds of edit.
  if (o.add)
    return message({"Add {named} ({pictures}) to the portrait lists of {files} in {where}? {choice}",
                    "要把 {named}（{pictures}）添加到{where}中 {files}的头像列表吗？{choice}"},
                   v);
  return message({"Replace the portrait lists of {files} in {where} with {named} ({pictures})? {choice}",
                  "要把{where}中 {files}的头像列表替换为 {named}（{pictures}）吗？{choice}"},
                 v);
}

Message yes_or_no_expected(bool missing) {
  if (missing)
    return message({"Type y and Enter to write anyway, or n (or Enter alone) to answer again.",
                    "输入 y 并回车仍然写入；输入 n（或直接回车）重新输入。"});
  return message({"Type y (or Enter alone) to write, or n to answer again.",
                  "输入 y（或直接回车）写入；输入 n 重新输入。"});
}

Message not_written() {
  return message({"Nothing was written.", "未写入任何内容。"});
}

}  // namespace confirm_words
