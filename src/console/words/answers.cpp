/*
 * Words everything said around the player's answers: the question, the prompt, what is still
 * missing, and why a line, a path or an argument was refused. The functions pair an English with a
 * Chinese template, fill both from the same named places and hand the result back; nothing is
 * printed here. An AnswerError enters through refusal, which words a few kinds itself and passes
 * the rest to problem, which in turn leaves stem and number errors to helpers of their own. Player
 * text goes through shown_name or name_place on its way into a line.
 */
#include "console/words/answers.h"

#include <string>

#include "console/printer.h"
#include "console/shown_name.h"
#include "logic/ascii_case.h"
#include "console/words/unreadable.h"

// The table is built on the first call and shared by all later ones. Its views point at string
// literals, so they stay valid for the whole run.
const ReadWords& read_words() {
  // The braces follow the field order of ReadWords. Four of the fields have the same type, so a
  // swap would still compile and, for example, take a no for a yes.
  static const ReadWords words{"undo", {"y", "yes", "是"}, {"n", "no", "否"}, {"undo", "撤销"},
                               {"到", "至"}};
  return words;
}

namespace ask_words {

namespace {

using Error = AnswerError;

// What the player typed, shown: a quoted value may hold a control character.
Place value(std::string name, const std::string& value) {
  return value_place(std::move(name), shown_name(value));
}
Place number(std::string name, std::int64_t n) {
  // Counts and limits both come through here, so a limit shown in a line follows its constant. The
  // digits are not grouped: 100000 stays 100000.
  return value_place(std::move(name), std::to_string(n));
}

// e.detail chooses the advice. With a * in it, it is a pattern to type as it stands; when it is
// empty, no example is given; otherwise it is a stem, shown with a sample range. A detail of ab_
// ends the English line with "Type only the stem: ab_ 0 100."
Message stem_form(const Error& e) {
  // Both places are made for all three texts; the one for an empty detail does not name {meant}.
  std::vector<Place> places{value("stem", e.value), value("meant", e.detail)};
  if (e.detail.find('*') != std::string::npos)
    return message(
        {"The stem \"{stem}\" can name no picture: the tool writes graphics/portraits/ before "
         "it, the number and .png after it. Type the pattern without the folder: {meant}.",
         "文件名前缀“{stem}”不能对应任何图片：本工具会自己在它前面加上 graphics/portraits/，"
         "在它后面加上编号和 .png。请去掉该文件夹再输入通配符：{meant}。"},
        places);
  if (e.detail.empty())
    return message(
        {"The stem \"{stem}\" can name no picture: the tool writes graphics/portraits/ before "
         "it, the number and .png after it. Type only the stem.",
         "文件名前缀“{stem}”不能对应任何图片：本工具会自己在它前面加上 graphics/portraits/，"
         "在它后面加上编号和 .png。请只输入文件名前缀。"},
        places);
  return message(
      {"The stem \"{stem}\" can name no picture: the tool writes graphics/portraits/ before "
       "it, the number and .png after it. Type only the stem: {meant} 0 100.",
       "文件名前缀“{stem}”不能对应任何图片：本工具会自己在它前面加上 graphics/portraits/，"
       "在它后面加上编号和 .png。请只输入文件名前缀：{meant} 0 100。"},
      places);
}

Message number_problem(const Error& e) {
  // Only 1 means the last number; any other value of which reads as the first.
  const bool last = e.which == 1;
  std::vector<Place> places{
      value_place("which", last ? "last" : "first", last ? "结束编号" : "起始编号"),
      value("value", e.value)};
  // The bounds, those of a signed 32-bit integer, are written out here and again in both help
  // texts, so a change has to reach all of them.
  if (e.kind == Error::out_of_range)
    return message(
        {"The {which} number \"{value}\" is outside the range -2147483648 to 2147483647.",
         "{which}“{value}”超出了 -2147483648 到 2147483647 的范围。"},
        places);
  return message({"The {which} number \"{value}\" is not a whole number.",
                  "{which}“{value}”不是整数。"},
                 places);
}

// What is wrong, one sentence.
Message problem(const Error& e) {
  switch (e.kind) {
    case Error::ended_early:
      return message({"Expected a stem and two whole numbers, but the input ended early.",
                      "需要输入文件名前缀和两个整数，但输入提前结束了。"});
    case Error::value_count:
      return message(
          {"Expected a stem and two whole numbers, or two such series (male, then female), "
           "but there are {count} values.",
           "需要三个值，或男女各一组共六个值，但输入了 {count} 个。"},
          {number("count", e.count)});
    case Error::stem_character:
      return message(
          {"The stem must not contain a double quote, a backslash (use / for a subfolder), a "
           "control character, or any of < > : | ? *.",
           "文件名前缀不能包含双引号、反斜杠（子文件夹请用 /）、控制字符或 < > : | ? * "
           "中的任何字符。"});
    // Showing the stem would not help, as the character cannot be seen in it; the line gives the
    // label from e.detail instead.
    case Error::invisible_character:
      return message({"The stem holds an invisible character ({label}) that would be written "
                      "into every faction file.",
                      "文件名前缀含有看不见的字符（{label}），它会被写进每个势力文件。"},
                     {value("label", e.detail)});
    // The size counts bytes, not characters: in UTF-8 a common Chinese character takes three, so a
    // stem that looks short can still be too long.
    case Error::stem_too_long:
      return message(
          {"The stem is {size} bytes long; at most {most} are allowed, so that every portrait "
           "path stays short enough for any system.",
           "文件名前缀长 {size} 字节，最多允许 {most} 字节，以免头像路径超出系统的长度限制。"},
          {number("size", e.count), number("most", kMaxStemBytes)});
    case Error::stem_form:
      return stem_form(e);
    case Error::stem_climbs:
      return message({"The stem \"{stem}\" leaves graphics/portraits through \"..\": the "
                      "portraits lie in graphics/portraits or a folder below it.",
                      "文件名前缀“{stem}”通过“..”离开了 graphics/portraits：头像应位于 "
                      "graphics/portraits 或其下的文件夹中。"},
                     {value("stem", e.value)});
    // Both kinds have to say which of the two numbers is meant, so they share one helper.
    case Error::not_a_number:
    case Error::out_of_range:
      return number_problem(e);
    // Here e.value is the first number and e.detail the last: 10 and 5 give "The first number (10)
    // is greater than the last (5)."
    case Error::first_greater:
      return message({"The first number ({first}) is greater than the last ({last}).",
                      "起始编号（{first}）大于结束编号（{last}）。"},
                     {value("first", e.value), value("last", e.detail)});
    case Error::too_wide:
      return message(
          {"The first number \"{first}\" is written with {digits} digits; leading zeros "
           "may widen the numbers to at most {most} digits.",
           "起始编号“{first}”写了 {digits} 位数字；前导零最多只能把编号补到 {most} 位。"},
          {value("first", e.value), number("digits", e.count), number("most", kMaxNumberWidth)});
    // This limit and the byte limit below come from constants here, while the help spells them out
    // as 100000 and 8 MiB. Whoever changes a constant must change the help in both languages.
    case Error::too_many_numbers:
      return message({"The range holds {count} numbers; at most {most} are allowed.",
                      "这个范围包含 {count} 个编号，最多允许 {most} 个。"},
                     {number("count", e.count), number("most", kMaxSeriesLength)});
    case Error::too_many_bytes:
      return message(
          {"The series would take {count} bytes in every portrait list; at most {most} "
           "are allowed: choose fewer numbers or a shorter stem.",
           "这组头像在每个头像列表中要占 {count} 字节，最多允许 {most} 字节：请减少编号或缩短"
           "文件名前缀。"},
          {number("count", e.count), number("most", kMaxSeriesBytes)});
    // refusal has already dealt with not_utf8, unknown_option, language_value and arguments. A
    // kind that has no case gives an empty Message, which refusal allows for before it touches the
    // first letter.
    default:
      return {};
  }
}

// " Nothing was changed." where the run ends.
Place ending(bool ends) {
  // {end} stands directly after a full stop, so the English text brings its own leading space and
  // the Chinese needs none. Where the question is asked again, both are empty and the place leaves
  // no trace.
  return ends ? value_place("end", " Nothing was changed.", "未做任何改动。")
              : value_place("end", "", "");
}

}  // namespace

// Each of the two lines is chosen by trying wordings from the longest down until one fits in both
// languages; the final fallback of each is taken unmeasured. With 3 packs and a lone name, the
// second line first tries "Or a pack's number (1-3) or a name listed above, such as: ...".
Lines question(const AnswerExamples& ex, std::size_t packs) {
  // The first line shows the folder's own series where it fits 80 columns.
  Lines lines;
  // The English words around {series} take 53 columns. A series of 27 plain characters therefore
  // just fits (80), while one of 28 gives way to the fixed sample, whose 22 characters make 75.
  for (const std::string& series : {ex.series, std::string("custom_portrait_ 0 100")}) {
    Message m = message({"Type a stem and its first and last number ({series}), or undo",
                         "请输入文件名前缀（不变部分）和起止编号（{series}），或 undo"},
                        {name_place("series", shown_name(series))});
    // Both languages have to fit before either is used, so the two never show different examples.
    // The break keeps the question to one such line.
    if (display_columns(english(m)) <= 80 && display_columns(chinese(m)) <= 80) {
      lines.push_back(m);
      break;
    }
  }
  if (lines.empty())
    lines.push_back(message({"Type a stem and its first and last number, or undo",
                             "请输入文件名前缀（不变部分）和起止编号，或 undo"}));
  // The second: a pack's number where there are packs, a name of the list.
  const std::vector<Place> v{name_place("name", shown_name(ex.lone)),
                             value_place("numbers", packs == 1 ? "1" : "1-" + std::to_string(packs))};
  // The order of the pushes is the order of preference, as the first that fits is returned. All
  // wordings share v and use only the places they need. A wording for no packs must not name
  // {numbers}, which would read 1-0 then.
  std::vector<Words> second;
  if (packs > 0 && !ex.lone.empty()) {
    second.push_back({"Or a pack's number ({numbers}) or a name listed above, such as: {name}",
                      "也可以输入头像包的编号（{numbers}）或上面列出的名字，例如：{name}"});
    // Leaves the example out, for a lone name too long for the line above.
    second.push_back({"Or a pack's number ({numbers}) or a name listed above",
                      "也可以输入头像包的编号（{numbers}）或上面列出的名字"});
  } else if (packs > 0) {
    second.push_back({"Or a pack's number ({numbers}); undo takes back the last run.",
                      "也可以输入头像包的编号（{numbers}）；输入 undo 可撤销上一次修改。"});
  } else if (!ex.lone.empty()) {
    second.push_back({"Or only a name listed above, such as: {name} (undo: take back the last run)",
                      "也可以只输入上面列出的名字，例如：{name}（undo：撤销上一次修改）"});
    second.push_back({"Or only a name listed above, such as: {name}",
                      "也可以只输入上面列出的名字，例如：{name}"});
    // Holds no place, so its width does not depend on the list, however long the name is.
    second.push_back({"Or only a name listed above.", "也可以只输入上面列出的名字。"});
  } else {
    second.push_back({"undo takes back the last run.", "输入 undo 可撤销上一次修改。"});
  }
  // The longest that stays within 80 columns in both languages.
  for (const Words& words : second) {
    Message m = message(words, v);
    if (display_columns(english(m)) <= 80 && display_columns(chinese(m)) <= 80) {
      lines.push_back(m);
      return lines;
    }
  }
  // Backstop for when all the candidates are too wide: the question keeps its second line.
  lines.push_back(message({"Or a name listed above.", "也可以输入上面列出的名字。"}));
  return lines;
}

Message prompt(bool echoed) {
  Message m = fixed_row("> ");
  m.ends_line = !echoed;
  return m;
}

Lines still_missing(std::size_t values, const AnswerExamples& ex) {
  static const Words kMissing[] = {
      {"the stem and both numbers", "文件名前缀、起始编号和结束编号"},
      {"the first and the last number", "起始编号和结束编号"},
      {"the last number", "结束编号"},
  };
  // values is also the index into the table: 0 asks for everything, 1 for both numbers, 2 for the
  // last. The check must come before the lookup, which has only three entries.
  if (values > 2) return {};
  // The missing part goes in as a Message of its own, so each language gets its own phrase.
  return {message({"Still missing: {missing} (such as: {series})",
                   "还缺少：{missing}（例如：{series}）"},
                  {words_place("missing", message(kMissing[values])),
                   name_place("series", shown_name(ex.series))})};
}

// Joins the names into one place, as "a, b" in English and "a、b" in Chinese. An empty nearest
// makes the line say that the game folder holds no picture at all, so a caller may pass none only
// when that is so.
Message no_such_picture(const std::string& typed, const std::vector<std::string>& nearest,
                        bool refused) {
  Place names{"nearest", {}, {}};
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    // The place is only a carrier, so its name stays empty: its first piece in each language is
    // copied into names below. This relies on name_place giving at least one piece for each.
    const Place name = name_place("", nearest[i]);
    if (i) {
      // Separators are pieces of their own, which leaves the pieces of the names just as
      // name_place made them.
      names.en.push_back({", ", false});
      names.zh.push_back({"、", false});
    }
    names.en.push_back(name.en[0]);
    names.zh.push_back(name.zh[0]);
  }
  const std::vector<Place> v{name_place("answer", typed), names, ending(refused)};
  if (nearest.empty())
    return message({"No picture is named {answer}; there is no picture below the game "
                    "folder.{end}",
                    "没有名为 {answer} 的图片；游戏文件夹下没有任何图片。{end}"},
                   v);
  return message({"No picture is named {answer}; nearest: {nearest}.{end}",
                  "没有名为 {answer} 的图片；最接近的：{nearest}。{end}"},
                 v);
}

Message left_unread(const std::string& line) {
  return message({"Left unread, as the answers were whole before it: {line}",
                  "答案在此之前已经完整，这一行没有读取：{line}"},
                 {name_place("line", line)});
}

Message path_outside(const std::string& path, const std::string& game) {
  return message(
      {"The path {path} lies outside the game folder {game}: the game loads portraits only "
       "from its own folder and its mods' folders.",
       "路径 {path} 在游戏文件夹 {game} 之外：游戏只从自己的文件夹和其模组的文件夹读取头像。"},
      {name_place("path", path), name_place("game", game)});
}

Message path_no_pictures(const std::string& path) {
  return message(
      {"The path {path} names no picture, no folder below a graphics/portraits folder and no "
       "mod's folder of this game.",
       "路径 {path} 既不是图片，也不是 graphics/portraits 下的文件夹，也不是本游戏的模组文件夹。"},
      {name_place("path", path)});
}

// refusal comes here too for not_utf8, so unreadable input reads the same whichever way it was
// found.
Message unreadable(const EncodingFault& why, bool ends) {
  return message({"The answers could not be read as text ({why}).{end}",
                  "输入的内容无法识别为文本（{why}）。{end}"},
                 {words_place("why", unreadable_words::encoding_fault(why)), ending(ends)});
}

Message refusal(const AnswerError& e, bool ends) {
  // Only the kind is set; the other fields of the fault keep their defaults.
  if (e.kind == Error::not_utf8) {
    EncodingFault not_utf8;
    not_utf8.kind = EncodingFault::not_utf8;
    return unreadable(not_utf8, ends);
  }
  // This kind and the next two concern the command line as a whole, so they return before any male
  // or female label is considered.
  if (e.kind == Error::unknown_option)
    return message({"Unknown option: {option}.{end}", "无法识别的选项：{option}。{end}"},
                   {name_place("option", shown_name(e.value)), ending(ends)});
  if (e.kind == Error::language_value)
    return message({"--lang takes zh or en, not \"{value}\".{end}",
                    "--lang 后面应为 zh 或 en，而不是“{value}”。{end}"},
                   {name_place("value", shown_name(e.value)), ending(ends)});
  // "The forms below" holds only if the caller shows the usage after this line.
  if (e.kind == Error::arguments)
    return message({"These arguments are none of the forms below.{end}",
                    "这些参数不属于下面任何一种写法。{end}"},
                   {ending(ends)});
  Message why = problem(e);
  // The labels bring their own colon and space, so the template can join its three parts with
  // nothing between them and an empty label leaves no gap.
  Place series = value_place("series", "", "");
  // A negative series gets no label and the reason keeps its capital; 0 is male, anything above is
  // female. Only the English needs the small letter. A female last number abc at the end of a run
  // gives: Female series: the last number "abc" is not a whole number. Nothing was changed.
  if (e.series >= 0) {
    // "Female series: the last number ...": the reason goes on the sentence.
    if (!why.en.empty()) why.en[0] = ascii_lower(why.en[0]);
    series = e.series == 0 ? value_place("series", "Male series: ", "男性头像组：")
                           : value_place("series", "Female series: ", "女性头像组：");
  }
  return message({"{series}{why}{end}", "{series}{why}{end}"},
                 {series, words_place("why", why), ending(ends)});
}

}  // namespace ask_words
