/*
 * Turns the results of the picture search into lines the player reads, each built as an English
 * and Chinese pair. The functions print nothing and keep no state: they take a CatalogOverview or
 * a SeriesPictures and hand back Reason values for the caller to show. File names and stems pass
 * through visible() and number lists through format_ranges(), so both languages carry the same
 * data. The overview is used twice, before the question and again when an answer takes no picture.
 */
#include "console/picture_texts.h"

#include <cstdio>

#include "logic/text_encoding.h"

namespace {

// A name as the player can read it: control bytes, and every byte of a name
// that is no UTF-8, as \xNN.
std::string visible(const std::string& name) {
  // Validity is judged once for the whole name. A single bad byte therefore turns every byte from
  // 0x80 up into \xNN, even those that would form a good character by themselves.
  const bool utf8 = is_valid_utf8(name);
  std::string out;
  // The byte has to be unsigned: as a signed char, anything from 0x80 up would be negative, pass
  // the test for c < 0x20 and escape good Chinese names too.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f || (!utf8 && c >= 0x80)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// "1 picture", "3 pictures".
std::string pictures_count(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " picture" : " pictures");
}

// Up to three places are named in full. From four on, two are named and the rest counted, so the
// count is at least 2: four places give "a, b and 2 more". An empty place stands for the game
// itself.
std::string places_text(const std::vector<std::string>& places, bool zh) {
  std::string out;
  const std::size_t shown = places.size() > 3 ? 2 : places.size();
  for (std::size_t i = 0; i < shown; ++i)
    out += (i ? ", " : "") +
           (places[i].empty() ? std::string(zh ? "游戏本体" : "the game") : visible(places[i]));
  if (shown < places.size())
    out += (zh ? " 等 " : " and ") + std::to_string(places.size() - shown) + (zh ? " 处" : " more");
  return out;
}

// The English half indented under the heading; the Chinese half follows the bar.
Reason group_line(const PictureGroup& g) {
  // A numbered group leads with its ranges and puts the count in brackets, as in "m_: 0-50 (51
  // pictures, in the game)". Any other group has no numbers to show, so the count takes their
  // place.
  const std::string n = std::to_string(g.count), answer = visible(g.answer);
  const std::string count = pictures_count(g.count), ranges = format_ranges(g.ranges);
  const std::string en_in = places_text(g.places, false), zh_in = places_text(g.places, true);
  if (g.numbered)
    return {"\t" + answer + ": " + ranges + " (" + count + ", in " + en_in + ")",
            answer + "：" + ranges + "（" + n + " 张，在 " + zh_in + "）"};
  return {"\t" + answer + ": " + count + " in " + en_in, answer + "：" + n + " 张，在 " + zh_in};
}

// The default is an empty string and not a null pointer, because selection_text builds a
// std::string from the result.
const char* problem_en(NameProblem p) {
  switch (p) {
    case NameProblem::not_utf8: return "no valid UTF-8";
    case NameProblem::quote: return "a double quote";
    case NameProblem::backslash: return "a backslash";
    case NameProblem::control: return "a control character";
    case NameProblem::reserved: return "one of < > : | ? *";
    case NameProblem::invisible: return "an invisible character";
    case NameProblem::too_long: return "too long";
    default: return "";
  }
}

const char* problem_zh(NameProblem p) {
  switch (p) {
    case NameProblem::not_utf8: return "不是有效的 UTF-8";
    case NameProblem::quote: return "含双引号";
    case NameProblem::backslash: return "含反斜杠";
    case NameProblem::control: return "含控制字符";
    case NameProblem::reserved: return "含 < > : | ? * 之一";
    case NameProblem::invisible: return "含看不见的字符";
    case NameProblem::too_long: return "太长";
    default: return "";
  }
}

// "the series", "the male series (m_ 0 50)"; the Chinese ends with its "的".
Reason series_name(const SeriesPictures& s, int which) {
  // The answer goes into the male field whichever series it belongs to; the request is made only
  // to get the answer's text from request_text.
  Request r;
  r.male = s.answer;
  const std::string answer = request_text(r);
  // A lone series has no Chinese name here. check_text has to cope with the empty string, and its
  // sentence for no picture found puts in words of its own.
  if (which < 0) return {"the series", ""};
  if (which == 0) return {"the male series (" + answer + ")", "男性头像（" + answer + "）的"};
  return {"the female series (" + answer + ")", "女性头像（" + answer + "）的"};
}

}  // namespace

std::vector<Reason> overview_text(const CatalogOverview& o) {
  if (o.lines.empty())
    return {{"Pictures below the game folder (in any graphics/portraits folder): none.",
             "游戏文件夹下（任一 graphics/portraits 文件夹中）的头像图片：没有。"}};
  std::vector<Reason> lines{
      {"Pictures below the game folder (in graphics/portraits), each with the answer that takes it:",
       "游戏文件夹下（graphics/portraits 中）的头像图片，以及使用它们时要输入的内容："}};
  for (const PictureGroup& g : o.lines) lines.push_back(group_line(g));
  // The groups beyond those listed are only counted, so the line says how many groups are left,
  // not how many pictures.
  if (o.more_lines > 0) {
    const std::string n = std::to_string(o.more_lines);
    lines.push_back({"\tand " + n + " more", "另有 " + n + " 组"});
  }
  return lines;
}

// The selection must hold at least one path, since front() is read without a test. An answer that
// takes nothing belongs to selection_refused_text.
std::vector<Reason> selection_text(const SeriesPictures& s) {
  const SeriesPictures::Selection& sel = s.selection;
  const std::string n = std::to_string(sel.paths.size()), answer = visible(s.answer.stem);
  std::string span = visible(sel.paths.front());
  // One picture is shown by its name alone, several as the first and last joined by dots.
  if (sel.paths.size() > 1) span += " ... " + visible(sel.paths.back());
  const std::string count = pictures_count(sel.paths.size());
  std::vector<Reason> lines{{answer + " takes " + count + ": " + span + ".",
                             answer + " 使用 " + n + " 张图片：" + span + "。"}};
  if (!sel.missing.empty()) {
    const std::string gaps = format_ranges(sel.missing);
    lines.push_back({"Numbers missing in between, left out: " + gaps + ".",
                     "中间缺少的编号（不使用）：" + gaps + "。"});
  }
  for (const RefusedPicture& r : sel.refused)
    lines.push_back({"Left out, as no portrait list may name it (" + std::string(problem_en(r.problem)) +
                         "): " + visible(r.path),
                     "未使用，头像列表不能写入这个名字（" + std::string(problem_zh(r.problem)) + "）：" +
                         visible(r.path)});
  return lines;
}

// At a console the player can still type something else, so all the choices are named; otherwise
// only the empty line is mentioned.
Reason take_them_text(bool console) {
  if (console)
    return {"Press Enter to take them, or type the first and last number, or a second stem for "
            "the female lists.",
            "按回车使用这些图片，或输入起止编号，或为女性头像列表再输入一个不变部分。"};
  return {"An empty line takes them.", "空行表示使用这些图片。"};
}

std::vector<Reason> selection_refused_text(const SeriesPictures& s, bool more_may_follow) {
  const SeriesPictures::Selection& sel = s.selection;
  const std::string answer = visible(s.answer.stem), n = std::to_string(sel.paths.size());
  // The limit is tested first, for an answer that goes over it did match pictures, and the
  // sentences below would say that none exist.
  if (sel.bound != SeriesBound::none)
    return {{answer + " takes " + n + " pictures, more than one list may hold (" +
                 std::to_string(kMaxSeriesLength) + " entries, 8 MiB). Nothing was changed.",
             answer + " 对应 " + n + " 张图片，超过一个列表的上限（" +
                 std::to_string(kMaxSeriesLength) + " 项、8 MiB）。未做任何改动。"}};
  if (more_may_follow)
    return {{"No picture below the game folder is named " + answer + ".",
             "游戏文件夹下没有名为 " + answer + " 的图片。"}};
  std::vector<Reason> lines;
  lines.push_back({"No picture below the game folder is named " + answer +
                         ", so it takes none. Nothing was changed.",
                     "游戏文件夹下没有名为 " + answer + " 的图片，无可使用。未做任何改动。"});
  // The list of what does exist follows, so the player can see which answers would take something.
  for (const Reason& r : overview_text(sel.what_exists)) lines.push_back(r);
  return lines;
}

std::vector<Reason> check_text(const SeriesPictures& s, int which, bool after) {
  // Only an answer made of numbers can name pictures that do not exist, so the other kinds get no
  // lines.
  if (s.answer.kind != SeriesAnswer::numbers) return {};
  const SeriesPictures::Check& c = s.check;
  const Reason name = series_name(s, which);
  const std::string t = std::to_string(c.total), f = std::to_string(c.found);
  std::vector<Reason> lines;
  // A complete series is silent before the writing and confirmed by one line after it. Past this
  // block at least one picture is missing.
  if (c.found == c.total) {
    if (after)
      lines.push_back({"Pictures: all " + t + " pictures of " + name.en + " were found below the game folder.",
                       "头像图片：在游戏文件夹下找到了" + name.zh + "全部 " + t + " 张图片。"});
    return lines;
  }
  // The same warning can appear twice in one run, and this mark tells the early one from the one
  // at the end.
  const std::string when = after ? "" : " (before writing)";
  const std::string when_zh = after ? "" : "（写入之前）";
  if (c.found == 0)
    lines.push_back({"Warning" + when + ": no picture of " + name.en +
                         " exists below the game folder (in any graphics/portraits folder). The game "
                         "shows no portrait where one is missing.",
                     "警告" + when_zh + "：游戏文件夹下（任一 graphics/portraits 文件夹中）没有" +
                         (name.zh.empty() ? "这组头像的" : name.zh) + "任何图片。缺少的图片在游戏中不会显示头像。"});
  else
    lines.push_back({"Warning" + when + ": only " + f + " of the " + t + " pictures of " + name.en +
                         " were found below the game folder (in any graphics/portraits folder); "
                         "missing: " + format_ranges(c.missing) +
                         ". The game shows no portrait where one is missing.",
                     "警告" + when_zh + "：游戏文件夹下（任一 graphics/portraits 文件夹中）只找到" + name.zh +
                         " " + f + " 张图片，共 " + t + " 张；缺少的编号：" + format_ranges(c.missing) +
                         "。缺少的图片在游戏中不会显示头像。"});
  // The hint follows either warning, and is left out when no padded answer was found.
  if (!c.padded_answer.empty()) {
    const std::string n = std::to_string(c.padded_found);
    lines.push_back({"Hint: " + n + " of them exist written with leading zeros; the answer that names "
                         "them is: " + c.padded_answer,
                     "提示：其中 " + n + " 张图片的编号带前导零；对应的输入是：" + c.padded_answer});
  }
  return lines;
}

// The words promise that Enter alone changes nothing, so whoever reads the reply must go on only
// after a y.
Reason go_on_question() {
  return {"Write it into the faction files anyway? Type y and Enter to go on; Enter alone stops "
          "without changing anything.",
          "仍然写入势力文件吗？输入 y 并回车继续；直接回车则停止，不做任何改动。"};
}

// True only while no faction file has been written, so it must be said before the first edit.
Reason stopped_for_pictures() {
  return {"Stopped before writing: nothing was changed.", "已在写入之前停止：未做任何改动。"};
}
