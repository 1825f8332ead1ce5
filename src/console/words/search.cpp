/*
 * Words the search for faction files: the check of the folder, the reading of ban.txt, the files
 * found or excluded, and what could not be read. Most functions fill a pair of templates, English
 * and Chinese, while the three rows for the stage heading and the finds are built with fixed_row.
 * Reasons such as those of unreached_words are messages themselves and are set into a larger
 * sentence with words_place, which keeps the two languages apart. The functions decide only the
 * wording; the caller has already settled what happened.
 */
#include "console/words/search.h"

#include <cctype>

#include "console/shown_name.h"
#include "console/words/disk_errors.h"
#include "console/words/unreadable.h"
#include "logic/text_encoding.h"

namespace search_words {

namespace {

// Paths reach the templates of this namespace through shown_name, here or in a place built by
// hand, so a new message should not put in a raw path.
Place path(std::string name, const Path& p) { return name_place(std::move(name), shown_name(p)); }

}  // namespace

Message game_folder(const Path& root) {
  // Said before the folder is checked: it may prove to be no game's.
  return message({"Folder: {folder}", "当前文件夹：{folder}"},
                 {path("folder", root)});
}

// Two more specific refusals follow, for a backup folder and for a mod's folder. This one fits
// only when both data and mods are absent.
Message not_a_game_folder() {
  return message(
      {"This folder holds neither a data nor a mods folder, so it is not the game's "
       "folder. Put the tool in the game's root folder (the one holding data and mods) "
       "and start it there. Nothing was changed.",
       "此文件夹中既没有 data 也没有 mods 文件夹，不是游戏的根目录。请把本工具放到游戏根目录"
       "（包含 data 和 mods 的文件夹）中再运行。未做任何改动。"});
}

// Takes the backup folder and not the folder the tool was started in, which may lie deeper inside
// it.
Message not_a_game_folder_but_backup(const Path& backup_folder) {
  return message(
      {"This folder is, or lies inside, {folder}, a backup folder of this tool that keeps "
       "the backups of its runs, so it is not the game's folder. Start the tool in the "
       "game's root folder. Nothing was changed.",
       "此文件夹是（或位于）本工具的备份文件夹 {folder} 中，不是游戏根目录。请在上一级的游戏"
       "根目录中运行本工具。未做任何改动。"},
      {path("folder", backup_folder)});
}

Message not_a_game_folder_but_mod(const Path& game_folder) {
  // Starts empty, so that {where} leaves no trace in the sentence when no game folder could be
  // guessed.
  Place where = value_place("where", "", "");
  // The hint mixes wording and a path, so its pieces are put together here; true marks the path,
  // false the words around it. The English one starts with its own space, because the template has
  // none before {where}.
  if (!game_folder.empty())
    where = {"where",
             {{" (probably ", false}, {shown_name(game_folder), true}, {")", false}},
             {{"（可能是 ", false}, {shown_name(game_folder), true}, {"）", false}}};
  return message(
      {"This folder is a mod's folder (it holds data and mod_info.json but no mods "
       "folder), so it is not the game's folder. Start the tool in the game's root "
       "folder{where}. Nothing was changed.",
       "此文件夹是一个模组的文件夹（有 data 和 mod_info.json，但没有 mods 文件夹），不是游戏的"
       "根目录。请在游戏根目录{where}中运行本工具。未做任何改动。"},
      {where});
}

// The cause may lie with the disk or with the encoding, so both are handed on and
// unreadable_words::text makes one reason of them.
Message ban_list_unreadable(const DiskError& disk, const EncodingFault& encoding) {
  return message({"ban.txt could not be read ({why}); fix or remove it. Nothing was changed.",
                  "无法读取 ban.txt（{why}），请修正或删除它。未做任何改动。"},
                 {words_place("why", unreadable_words::text(disk, encoding))});
}

// For the case that ban.txt.txt stands alone. The run cannot go on as if there were no list, since
// the player evidently wrote one, so the text offers renaming or deleting.
Message ban_list_misnamed() {
  return message(
      {"There is no ban.txt in the game folder, but a ban.txt.txt: Windows hides the "
       ".txt that ends a file's name, so the file was saved as ban.txt.txt. Rename it to "
       "ban.txt (or delete it to leave no file alone). Nothing was changed.",
       "游戏文件夹中没有 ban.txt，但有 ban.txt.txt：Windows 会隐藏文件名末尾的 .txt，所以文件"
       "被存成了 ban.txt.txt。请把它改名为 ban.txt（或删除它，表示不排除任何文件）。未做任何"
       "改动。"});
}

// Here ban.txt exists as well and is used, so this is a warning and does not say that nothing was
// changed.
Message ban_list_twin_ignored() {
  return message(
      {"Warning: the game folder holds a ban.txt.txt beside ban.txt; only ban.txt is read.",
       "警告：游戏文件夹中除 ban.txt 外还有 ban.txt.txt；只读取 ban.txt。"});
}

Message ban_list_read_as(std::string_view encoding, ReadingReason why, std::string_view other) {
  // Spaced from the Chinese around it where it starts or ends in Latin letters.
  auto named = [](const char* place, std::string_view name) {
    // The Chinese sentence has no spaces around its places, so a name that begins or ends in ASCII
    // brings its own: "UTF-8" becomes " UTF-8 ", and a name wholly in Chinese stays as it is.
    std::string zh = unreadable_words::encoding_in_chinese(name);
    // In UTF-8 the bytes of Chinese characters are 0x80 or higher, so one byte at either end is
    // enough to tell. Without the cast a signed char would be negative there and pass as Latin.
    auto latin = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (!zh.empty() && latin(zh.front())) zh.insert(0, " ");
    if (!zh.empty() && latin(zh.back())) zh += " ";
    return value_place(place, std::string(name), zh);
  };
  const std::vector<Place> places{named("encoding", encoding), named("other", other)};
  // Each reason explains why the other encoding was rejected. The default gives no reason and does
  // not mention the other encoding.
  switch (why) {
    case ReadingReason::names_matched:
      return message({"ban.txt was read as {encoding}: so read, its lines match faction files; "
                      "read as {other}, none would.",
                      "已按{encoding}读取 ban.txt：这样读取时其中的行能匹配到势力文件；按{other}读取则"
                      "一个也匹配不到。"},
                     places);
    case ReadingReason::mixed_scripts:
      return message({"ban.txt was read as {encoding}: read as {other}, its lines would mix "
                      "scripts that no language writes together.",
                      "已按{encoding}读取 ban.txt：按{other}读取时，其中的行会混杂任何语言都不会放在一起"
                      "书写的文字。"},
                     places);
    default:
      return message({"ban.txt was read as {encoding}.", "已按{encoding}读取 ban.txt。"},
                     places);
  }
}

// Only an English text is given, and the second argument is empty, as in the two rows that follow.
// The line break is part of the text, so this one message fills two rows.
Message banner(const Path& root) {
  return fixed_row("Stage 1: Searching faction files\nRoot folder:{folder}", "",
                   {path("folder", root)});
}

Message faction_folder_found(const Path& folder) {
  return fixed_row("Faction folder found:{folder}", "", {path("folder", folder)});
}

Message faction_file_found(const Path& file) {
  return fixed_row("\tHumankind faction file found:{file}", "", {path("file", file)});
}

Message left_alone(const Path& file, std::string_view fragment, bool builtin, bool by_link_target) {
  // When a link was followed, the fragment was found in the name of its target. The shown name of
  // the link may not hold it, so the text has to say whose name is meant.
  const std::vector<Place> v{path("file", file), name_place("fragment", shown_name(fragment)),
                             by_link_target
                                 ? value_place("whose", "the name of the file this link leads to",
                                               "此链接所指文件的文件名")
                                 : value_place("whose", "its name", "文件名")};
  // The two templates differ in the source of the fragment: a built-in faction cannot be freed by
  // editing ban.txt, but a line of ban.txt can be taken out.
  Message m = builtin
                  ? message({"Excluded: {file} ({whose} holds \"{fragment}\", a faction the tool "
                             "always leaves alone)",
                             "已排除：{file}（{whose}含有“{fragment}”，属于内置排除、开头说明中"
                             "已自动避开的势力）"},
                            v)
                  : message({"Excluded: {file} ({whose} holds \"{fragment}\", a line of ban.txt)",
                             "已排除：{file}（{whose}含有 ban.txt 中的“{fragment}”）"},
                            v);
  m.indent = 1;
  return m;
}

// Names the excluded folder once, instead of each file in it.
Message left_alone_backup(const Path& p) {
  Message m =
      message({"Excluded: {path} (the backups of a run of this tool, in a backup folder)",
               "已排除：{path}（这是本工具某次运行的备份文件夹）"},
              {path("path", p)});
  m.indent = 1;
  return m;
}

// The order of the arguments matters: the first is the stray copy, which the text says can be
// deleted, and the second the file it was made from. Swapped, the player would be told to delete
// the real file.
Message copied_back_by_hand(const Path& copy, const Path& kept) {
  Message m = message(
      {"Left alone: {copy} (a copy of {kept}, copied back from the backup folder by hand; it "
       "can be deleted)",
       "保持原样：{copy}（这是 {kept} 的备份，是手动从备份文件夹复制回来的；可以删除）"},
      {path("copy", copy), path("kept", kept)});
  m.indent = 1;
  return m;
}

// Gives only the reason, without capital or full stop, as unreachable sets it in parentheses after
// the path.
Message unreached_words(const Unreached& u) {
  // Both places are built for all reasons; those that do not name {why} or {other} leave them
  // unused.
  const std::vector<Place> v{disk_error_place("why", u.error),
                             path("other", u.other)};
  switch (u.why) {
    case Unreached::system_said:
      return message({"{why}", "{why}"}, v);
    case Unreached::link_leads_nowhere:
      // With neither a text nor a code there is no system error to quote, and the other template
      // would end in empty parentheses.
      if (u.error.text.empty() && u.error.code == 0)
        return message({"the link leads nowhere", "链接指向的位置不存在"}, v);
      return message({"the link leads nowhere ({why})", "链接指向的位置不存在（{why}）"}, v);
    case Unreached::another_folders_name:
      return message({"the system takes this name for another folder's",
                      "系统把这个名称当作另一个文件夹的名称"},
                     v);
    case Unreached::not_a_regular_file:
      return message({"it is not a regular file", "它不是普通文件"}, v);
    case Unreached::link_to_no_file:
      return message(
          {"the link leads to something that is not a regular file", "链接指向的不是普通文件"}, v);
    case Unreached::taken_for:
      return message({"the system takes this name for {other}", "系统把这个名称当作 {other}"}, v);
  }
  // Reached only by a value that is none of the cases above; it falls back on the words of the
  // system.
  return message({"{why}", "{why}"}, v);
}

Message unreachable(const Unreached& u) {
  const std::vector<Place> v{path("path", u.path), words_place("why", unreached_words(u))};
  // The two cases differ in what was lost: a single file stays unedited, while an unread folder
  // may hide any number of faction files.
  if (u.file)
    return message({"Could not read {path} ({why}); it was left as it is.",
                    "无法读取 {path}（{why}），保持原样。"},
                   v);
  return message({"Could not read {path} ({why}); no faction file in it was searched.",
                  "无法读取此文件夹 {path}（{why}），未搜索其中的势力文件。"},
                 v);
}

Message ban_line_unused(std::string_view line, const Path& in_other_case) {
  // The line must not be empty, as front and back need a character. The casts are needed because
  // isspace is undefined for negative values, which bytes of a Chinese name may be.
  const bool spaced = std::isspace(static_cast<unsigned char>(line.front())) ||
                      std::isspace(static_cast<unsigned char>(line.back()));
  // The line holds an invisible character exactly when showing such characters changes it.
  const bool hidden = with_invisible_shown(line) != line;
  // Fills the place of a remark that does not apply, so one template serves all eight combinations
  // of the three remarks.
  const Message nothing = message({"", ""});
  const Message spaces =
      message({" Its spaces count as part of the name.", "其中的空格也算作文件名的一部分。"});
  const Message invisible =
      message({" It holds an invisible character (shown in < >), which counts as part of the name.",
               "其中含有看不见的字符（在 < > 中标出），它也算作文件名的一部分。"});
  // Built even when the path is empty, but used only when a file was found that holds the line in
  // other letter case.
  const Message letter_case = message({" Letter case counts: {other} holds it in other letters.",
                                       "大小写必须一致：{other} 中是大小写不同的写法。"},
                                      {path("other", in_other_case)});
  // For the line " abc" the sentence about spaces follows the first one. The English remarks begin
  // with a space of their own, so the template sets none between its places.
  return message(
      {"The ban.txt line \"{line}\" matched no faction file.{spaces}{invisible}{case}",
       "ban.txt 中的“{line}”这一行没有匹配到任何势力文件。{spaces}{invisible}{case}"},
      {name_place("line", shown_name(line)), words_place("spaces", spaced ? spaces : nothing),
       words_place("invisible", hidden ? invisible : nothing),
       words_place("case", in_other_case.empty() ? nothing : letter_case)});
}

// Nothing was found at all, which points to a wrong starting folder. Files that were found but all
// excluded are the matter of every_file_left_alone.
Message no_faction_files() {
  return message(
      {"No faction file was found below this folder. Start the tool in the game's root "
       "folder, the one holding the game's data and its mods. Nothing was changed.",
       "此文件夹下没有找到任何势力文件。请在游戏根目录（包含游戏的 data 和 mods 的文件夹）中运行本"
       "工具。未做任何改动。"});
}

// Refers to the Excluded lines above, so the messages of left_alone must have been shown before
// it. The example works because a line of ban.txt matches any part of a name, and ".faction" is
// part of them all.
Message every_file_left_alone(int files) {
  return message(
      {"All {count} faction files found were excluded by the lines of ban.txt and the "
       "built-in list (see the Excluded lines above), so there is nothing to edit; a "
       "ban.txt line such as \".faction\" matches every file. Nothing was changed.",
       "找到的全部 {count} 个势力文件都被 ban.txt 中的行和内置排除列表排除（见上面“已排除”"
       "各行），没有可修改的文件；ban.txt 中像“.faction”这样的行会匹配所有文件。未做任何改动。"},
      {value_place("count", std::to_string(files))});
}

}  // namespace search_words
