/*
 * Words what the player is told about pictures around the question and the writing of the lists,
 * in English and Chinese. Before the question, overview shows the groups found; selection,
 * selection_refused and nothing_matches then answer a stem or pattern, and check compares a
 * numbered series with the pictures found. The functions share no state and work from results
 * already computed, such as a SeriesPictures. Paths go through picture, so that a name which is no
 * UTF-8 can still be shown, and runs of numbers go through ranges_place.
 */
#include "console/words/pictures.h"

#include <cstdint>
#include <cstdio>

#include "console/shown_name.h"
#include "logic/pictures/number_ranges.h"
#include "logic/text_encoding.h"

namespace picture_words {

// Formats the English text first and derives the Chinese from it. With five ranges and most_runs
// 3, the first three are written and an ellipsis stands for the other two; SIZE_MAX as the limit
// shows them all.
Place ranges_place(std::string name, const std::vector<NumberRange>& ranges,
                   std::size_t most_runs) {
  const bool cut = ranges.size() > most_runs;
  std::string en = format_ranges(cut ? std::vector<NumberRange>(ranges.begin(),
                                                                ranges.begin() + most_runs)
                                     : ranges);
  std::string zh;
  for (std::size_t at = 0; at < en.size(); ++at) {
    // Replaces the two characters ", " by one Chinese mark. The extra step skips the space, which
    // would otherwise be copied after the mark.
    if (en.compare(at, 2, ", ") == 0) {
      zh += "、";
      ++at;
    } else {
      zh += en[at];
    }
  }
  // Added only after the Chinese text is derived, as the loop would have turned the comma of the
  // English ellipsis into a separator as well.
  if (cut) {
    en += ", ...";  // ASCII: an English line may go to any code page
    zh += "、…";
  }
  return value_place(std::move(name), en, zh);
}

namespace {

// A picture's name as the player can read it; one that is no UTF-8 (and so
// can stand in no portrait list) with every byte past ASCII as \xNN too.
Place picture(std::string name, const std::string& path) {
  // A valid name is shown without escapes, Chinese letters included; only an invalid one goes
  // through the byte loop below.
  if (is_valid_utf8(path)) return name_place(std::move(name), shown_name(path));
  std::string hex;
  // The bytes must be unsigned: as a signed char, 0xE9 would be negative, fail the test against
  // 0x80 and print with leading FF digits. As it is, it becomes \xE9.
  for (unsigned char c : path) {
    // An escape takes four characters and the closing zero, so eight bytes are enough.
    char byte[8];
    std::snprintf(byte, sizeof byte, "\\x%02X", c);
    hex += c >= 0x80 ? std::string(byte) : std::string(1, static_cast<char>(c));
  }
  return name_place(std::move(name), shown_name(hex));
}


Place number(std::string name, std::size_t n) {
  return value_place(std::move(name), std::to_string(n));
}

// "1 picture", "3 pictures".
Place pictures_count(std::size_t n) {
  // The Chinese side is empty because the Chinese templates that go with it write {count} and the
  // measure word themselves. A new Chinese template must do the same, or the number is lost.
  return value_place("pictures", std::to_string(n) + (n == 1 ? " picture" : " pictures"), "");
}

// Where a group lies: "the game, mods/a and 2 more".
Place places(const std::vector<std::string>& places) {
  Place p{"in", {}, {}};
  // Up to three places are named in full. From four on, two are named and the rest counted, so the
  // remainder is at least 2 and "and 1 more" cannot occur.
  const std::size_t shown = places.size() > 3 ? 2 : places.size();
  for (std::size_t i = 0; i < shown; ++i) {
    if (i) {
      p.en.push_back({", ", false});
      p.zh.push_back({"、", false});
    }
    // An empty string stands for the game's own folder.
    if (places[i].empty()) {
      p.en.push_back({"the game", false});
      p.zh.push_back({"游戏本体", false});
    } else {
      // Only the first piece of each language is taken from this place, so its own name does not
      // matter and stays empty.
      const Place name = picture("", places[i]);
      p.en.push_back(name.en[0]);
      p.zh.push_back(name.zh[0]);
    }
  }
  if (shown < places.size()) {
    const std::string more = std::to_string(places.size() - shown);
    p.en.push_back({" and " + more + " more", false});
    p.zh.push_back({" 等 " + more + " 处", false});
  }
  return p;
}

// A numbered group shows its ranges, cut after three runs by the default of ranges_place; one
// without numbers shows its count alone.
Message group_line(const PictureGroup& g) {
  std::vector<Place> v{picture("answer", g.answer), number("count", g.count),
                       pictures_count(g.count), places(g.places),
                       ranges_place("ranges", g.ranges)};
  Message m = g.numbered
                  ? message({"{answer}: {ranges} ({pictures}, in {in})",
                             "{answer}：{ranges}（{count} 张，位于 {in}）"},
                            v)
                  : message({"{answer}: {pictures} in {in}", "{answer}：{count} 张，位于 {in}"}, v);
  m.indent = 1;
  return m;
}

// The phrases stand in parentheses inside a sentence of selection, so they have no capital and no
// full stop. A new NameProblem needs a case here, or the parentheses stay empty.
Words problem_words(NameProblem p) {
  switch (p) {
    case NameProblem::not_utf8:
      return {"no valid UTF-8", "不是有效的 UTF-8"};
    case NameProblem::quote:
      return {"a double quote", "含双引号"};
    case NameProblem::backslash:
      return {"a backslash", "含反斜杠"};
    case NameProblem::control:
      return {"a control character", "含控制字符"};
    case NameProblem::reserved:
      return {"one of < > : | ? *", "含 < > : | ? * 之一"};
    case NameProblem::invisible:
      return {"an invisible character", "含看不见的字符"};
    case NameProblem::too_long:
      return {"too long", "太长"};
    default:
      return {"", ""};
  }
}

// "the series", "the male series (m_ 0 50)"; the Chinese ends with its "的".
Place series_name(const SeriesPictures& s, int which) {
  // request_text takes a whole Request, so the answer is put in its male field even for the female
  // series. The text that comes back is the answer as it would be typed.
  Request r;
  r.male = s.answer;
  const std::string answer = request_text(r);
  // A series that serves all lists needs no name. The empty Chinese text is a signal too: check
  // looks for it and puts other words in its place.
  if (which < 0) return value_place("series", "the series", "");
  if (which == 0)
    return value_place("series", "the male series (" + answer + ")",
                       "男性头像（" + answer + "）的");
  return value_place("series", "the female series (" + answer + ")",
                     "女性头像（" + answer + "）的");
}

}  // namespace

// The cut to a few lines is already made in the CatalogOverview, which carries the number of
// groups left out; here they are only worded.
Lines overview(const CatalogOverview& o) {
  if (o.lines.empty())
    return {message({"Pictures below the game folder (in any graphics/portraits folder): none.",
                     "游戏文件夹下（任一 graphics/portraits 文件夹中）的头像图片：没有。"})};
  Lines lines{
      message({"Pictures below the game folder (in graphics/portraits); type the name on the "
               "left to use them:",
               "游戏文件夹下（graphics/portraits 中）的头像图片，以及使用它们时要输入的内容："})};
  for (const PictureGroup& g : o.lines) lines.push_back(group_line(g));
  if (o.more_lines > 0) {
    Message more =
        message({"and {count} more", "另有 {count} 组未列出"}, {number("count", o.more_lines)});
    more.indent = 1;
    lines.push_back(more);
  }
  return lines;
}

// One line for each folder, so no folders give no lines. The folder goes through picture because
// its name may be no UTF-8 either.
Lines unreachable(const std::vector<UnreachableFolder>& folders) {
  Lines lines;
  for (const UnreachableFolder& f : folders)
    lines.push_back(message(
        {"Left out, {pictures} in {folder}: Windows opens no path through a folder whose name "
         "ends in a dot or a space, so the game cannot load them. Rename the folder without it.",
         "未使用 {folder} 中的 {count} 张图片：Windows 打不开经过名字以点或空格结尾的文件夹的路径，"
         "游戏读不到它们。请把文件夹改名，去掉结尾的点或空格。"},
        {pictures_count(f.pictures), number("count", f.pictures), picture("folder", f.folder)}));
  return lines;
}

Lines selection(const SeriesPictures& s) {
  const SeriesPictures::Selection& sel = s.selection;
  // At least one path is needed here. Selections that take nothing are worded by
  // selection_refused.
  Place span = picture("span", sel.paths.front());
  if (sel.paths.size() > 1) {
    const Place last = picture("", sel.paths.back());
    // The first and the last path stand for the whole selection, and a single picture is named
    // once. A path reads the same in both languages, so the English piece of the last one serves
    // both.
    for (Pieces* p : {&span.en, &span.zh}) {
      p->push_back({" ... ", false});
      p->push_back(last.en[0]);
    }
  }
  Lines lines{
      message({"{answer} takes {pictures}: {span}.", "{answer} 对应 {count} 张图片：{span}。"},
              {picture("answer", s.answer.stem), number("count", sel.paths.size()),
               pictures_count(sel.paths.size()), span})};
  // The gaps are listed without a limit, since the player can act only on the full list of missing
  // numbers.
  if (!sel.missing.empty())
    lines.push_back(message(
        {"Numbers missing in between, left out: {gaps}.", "中间缺少的编号（已跳过）：{gaps}。"},
        {ranges_place("gaps", sel.missing, SIZE_MAX)}));
  // Each refused name gets its own line, as the reason may differ from one to the next.
  for (const RefusedPicture& r : sel.refused)
    lines.push_back(message(
        {"Left out, as no portrait list may name it ({problem}): {name}",
         "未使用，头像列表不能写入这个名字（{problem}）：{name}"},
        {words_place("problem", message(problem_words(r.problem))), picture("name", r.path)}));
  return lines;
}

// `numbers` matters only at a console. Without one there may be no key to press, so the hint
// speaks of an empty line.
Message take_them(bool console, bool numbers) {
  if (console && !numbers)
    return message({"Press Enter to take them, or type a second stem or pattern for the female "
                    "lists.",
                    "按回车使用这些图片，或为女性头像列表再输入一个不变部分或通配模式。"});
  if (console)
    return message(
        {"Press Enter to take them, or type the first and last number, or a second stem "
         "for the female lists.",
         "按回车使用这些图片，或输入起止编号，或为女性头像列表再输入一个文件名前缀。"});
  return message({"An empty line takes them.", "空行表示使用这些图片。"});
}

Lines selection_refused(const SeriesPictures& s, bool more_may_follow) {
  const SeriesPictures::Selection& sel = s.selection;
  // One set of places serves all the templates below, though some of them do not use {count} or
  // {most}.
  const std::vector<Place> v{picture("answer", s.answer.stem), number("count", sel.paths.size()),
                             value_place("most", std::to_string(kMaxSeriesLength))};
  // Tested first, because a selection over the limit did find pictures and the messages below
  // would deny it. The bound may be the entries or the bytes, so the text names both.
  if (sel.bound != SeriesBound::none)
    return {message(
        {"{answer} takes {count} pictures, more than one list may hold ({most} entries, "
         "8 MiB). Nothing was changed.",
         "{answer} 对应 {count} 张图片，超过一个列表的上限（{most} 项、8 MiB）。未做任何改动。"},
        v)};
  // The numbers may still follow, so this neither says that nothing was changed nor lists what
  // exists.
  if (more_may_follow)
    return {message({"No picture below the game folder is named {answer}.",
                     "游戏文件夹下没有名为 {answer} 的图片。"},
                    v)};
  Lines lines{s.answer.kind == SeriesAnswer::pattern
                  ? message({"No picture below the game folder matches {answer}, so it takes "
                             "none. Nothing was changed.",
                             "游戏文件夹下没有与 {answer} 匹配的图片，无可使用。未做任何改动。"},
                            v)
                  : message({"No picture below the game folder is named {answer}, so it takes "
                             "none. Nothing was changed.",
                             "游戏文件夹下没有名为 {answer} 的图片，无可使用。未做任何改动。"},
                            v)};
  // As the answer took nothing, the groups that do exist follow, worded as they are before the
  // question.
  for (const Message& m : overview(sel.what_exists)) lines.push_back(m);
  return lines;
}

// "mine/" for the pattern "mine/*", the whole folder; else empty.
std::string folder_of(const std::string& pattern) {
  const std::size_t star = pattern.find('*');
  if (star + 1 != pattern.size() || star == 0 || pattern[star - 1] != '/') return {};
  return pattern.substr(0, star);
}

// A pattern for a whole folder is answered by the folder's name, since the player asked for the
// folder and not for a form of name. `ends` decides whether the text closes the run or asks for
// another answer.
Message nothing_matches(const SeriesPictures& s, bool ends) {
  const std::string folder = folder_of(s.answer.stem);
  if (!folder.empty())
    return message({"The folder {folder} holds no picture.{end}",
                    "graphics/portraits/{folder} 中没有图片。{end}"},
                   {picture("folder", folder),
                    ends ? value_place("end", " Nothing was changed.", "未做任何改动。")
                         : value_place("end",
                                       " Type another name from the list, or a stem and two "
                                       "numbers.",
                                       "请换一个上面列出的名字，或输入前缀和起止编号。")});
  if (ends)
    return message({"No picture below the game folder matches {answer}. Nothing was changed.",
                    "游戏文件夹下没有与 {answer} 匹配的图片。未做任何改动。"},
                   {picture("answer", s.answer.stem)});
  return message({"No picture below the game folder matches {answer}. Type another name from "
                  "the list, or a stem and two numbers.",
                  "游戏文件夹下没有与 {answer} 匹配的图片。请换一个上面列出的名字，或输入前缀和起止编号。"},
                 {picture("answer", s.answer.stem)});
}

Lines check(const SeriesPictures& s, int which, bool after) {
  // Only an answer with numbers says which pictures should exist. Other kinds take what is found,
  // so they have nothing to check.
  if (s.answer.kind != SeriesAnswer::numbers) return {};
  const SeriesPictures::Check& c = s.check;
  const Place name = series_name(s, which);
  // The places carry the difference between the two moments: before writing the files "will name"
  // the missing pictures, afterwards they "now name" them. The missing numbers are given in full.
  std::vector<Place> v{
      name, number("total", c.total), number("found", c.found),
      value_place("when", after ? "" : " (before writing)", after ? "" : "（写入之前）"),
      ranges_place("missing", c.missing, SIZE_MAX),
      value_place("were", c.found == 1 ? "was" : "were", ""),
      value_place("name", after ? "now name" : "will name", after ? "现在引用了" : "将会引用")};
  Lines lines;
  // A complete series is confirmed only after the writing. Before it, success adds no line, so an
  // empty result means that nothing is wrong.
  if (c.found == c.total) {
    if (after)
      lines.push_back(
          message({"Pictures: all {total} pictures of {series} were found below the game "
                   "folder.",
                   "头像图片：在游戏文件夹下找到了{series}全部 {total} 张图片。"},
                  v));
    return lines;
  }
  // Which are missing, and that the faction files name them: what the game
  // then does is the game's.
  if (c.found == 0) {
    // One series alone has no name in Chinese: "这组头像的" stands for it.
    if (joined(name.zh).empty()) v.push_back(value_place("whose", "", "这组头像的"));
    else v.push_back({"whose", name.en, name.zh});
    // With nothing found, a list of missing numbers would only repeat the whole series, so the
    // total stands alone.
    lines.push_back(
        message({"Warning{when}: no picture of {series} exists below the game folder (in "
                 "any graphics/portraits folder); the faction files {name} all {total}.",
                 "警告{when}：游戏文件夹下（任一 graphics/portraits 文件夹中）没有{whose}任何图片；"
                 "势力文件{name}全部 {total} 张缺失的图片。"},
                v));
  } else {
    // The verb follows the number found: "only 1 of the 50 pictures of the series was found", but
    // "only 2 ... were found".
    lines.push_back(
        message({"Warning{when}: only {found} of the {total} pictures of {series} {were} "
                 "found below the game folder (in any graphics/portraits folder); missing: "
                 "{missing}, which the faction files {name}.",
                 "警告{when}：游戏文件夹下（任一 graphics/portraits 文件夹中）只找到{series} "
                 "{found} 张图片，共 {total} 张；缺少的编号：{missing}，势力文件{name}这些缺失的"
                 "图片。"},
                v));
  }
  // Reached only when pictures are missing. The hint tells how many would exist if the numbers
  // were written the other way, and what to type for that.
  const std::vector<Place> hint{number("count", c.padded_found), number("total", c.total),
                                 value_place("answer", c.padded_answer)};
  // An empty padded_answer means there is no other spelling to offer. `unpadded` tells which way
  // the spelling goes, so the two hints exclude each other.
  if (!c.padded_answer.empty() && c.unpadded)
    lines.push_back(
        message({"Hint: written without leading zeros, {count} of the {total} exist: type {answer}",
                 "提示：按不带前导零的写法，这 {total} 张中有 {count} 张存在，请输入：{answer}"},
                hint));
  else if (!c.padded_answer.empty())
    lines.push_back(
        message({"Hint: written with leading zeros, {count} of the {total} exist: type {answer}",
                 "提示：按带前导零的写法，这 {total} 张中有 {count} 张存在，请输入：{answer}"},
                hint));
  return lines;
}

// True only as long as no file has been edited, so it may not be used once the writing has begun.
Message stopped() {
  return message(
      {"Stopped before writing: nothing was changed.", "已在写入之前停止：未做任何改动。"});
}

}  // namespace picture_words
