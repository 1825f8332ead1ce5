#include "console/words/answers.h"

#include <string>

#include "console/shown_name.h"
#include "console/words/unreadable.h"

const ReadWords& read_words() {
  static const ReadWords words{"undo", {"y", "yes", "是"}};
  return words;
}

namespace ask_words {

namespace {

using Error = AnswerError;

Place value(std::string name, const std::string& value) {
  return value_place(std::move(name), value);
}
Place number(std::string name, std::int64_t n) {
  return value_place(std::move(name), std::to_string(n));
}

Message stem_form(const Error& e) {
  std::vector<Place> places{value("stem", e.value), value("meant", e.detail)};
  if (e.detail.find('*') != std::string::npos)
    return message(
        {"The file name stem \"{stem}\" can name no picture: the tool itself writes "
         "graphics/portraits/ before the stem, and the number and .png after it. Type "
         "the pattern without the folder: {meant}.",
         "文件名不变部分“{stem}”不能对应任何图片：本工具会自己在它前面加上 graphics/portraits/，"
         "在它后面加上编号和 .png。请去掉该文件夹再输入通配模式：{meant}。"},
        places);
  if (e.detail.empty())
    return message(
        {"The file name stem \"{stem}\" can name no picture: the tool itself writes "
         "graphics/portraits/ before the stem, and the number and .png after it. Type "
         "the stem alone, such as: custom_portrait_ 0 100.",
         "文件名不变部分“{stem}”不能对应任何图片：本工具会自己在它前面加上 graphics/portraits/，"
         "在它后面加上编号和 .png。请只输入不变部分，例如：custom_portrait_ 0 100。"},
        places);
  return message(
      {"The file name stem \"{stem}\" can name no picture: the tool itself writes "
       "graphics/portraits/ before the stem, and the number and .png after it. Type the "
       "stem alone: {meant}, such as: {meant} 0 100.",
       "文件名不变部分“{stem}”不能对应任何图片：本工具会自己在它前面加上 graphics/portraits/，"
       "在它后面加上编号和 .png。请只输入不变部分：{meant}，例如：{meant} 0 100。"},
      places);
}

Message number_problem(const Error& e) {
  const bool last = e.which == 1;
  std::vector<Place> places{
      value_place("which", last ? "last" : "first", last ? "结束编号" : "起始编号"),
      value("value", e.value)};
  if (e.kind == Error::out_of_range)
    return message(
        {"The {which} number \"{value}\" is outside the range -2147483648 to 2147483647.",
         "{which}“{value}”超出了 -2147483648 到 2147483647 的范围。"},
        places);
  return message({"The {which} number \"{value}\" is not a whole number; expected a file name stem "
                  "and two whole numbers, such as: custom_portrait_ 0 100.",
                  "{which}“{value}”不是整数；例如：custom_portrait_ 0 100。"},
                 places);
}

// What is wrong, without the closing sentence.
Message problem(const Error& e) {
  switch (e.kind) {
    case Error::ended_early:
      return message(
          {"Expected a file name stem and two whole numbers, such as: custom_portrait_ 0 "
           "100, but the input ended early.",
           "需要输入文件名不变部分和两个整数（例如：custom_portrait_ 0 100），但输入提前结束了。"});
    case Error::value_count:
      return message(
          {"Expected a file name stem and two whole numbers, such as: custom_portrait_ 0 "
           "100, or two such series, male then female, such as: m_ 0 50 f_ 0 40; but "
           "there are {count} values.",
           "需要三个值（例如：custom_portrait_ 0 100），或男女各一组共六个值（例如：m_ 0 50 f_ 0 "
           "40），但输入了 {count} 个。"},
          {number("count", e.count)});
    case Error::stem_character:
      return message(
          {"The file name stem must not contain a double quote, a backslash (use / to "
           "name a subfolder), a control character, or any of < > : | ? *; expected a "
           "file name stem and two whole numbers, such as: custom_portrait_ 0 100.",
           "文件名不变部分不能包含双引号、反斜杠（子文件夹请用 /）、控制字符或 < > : | ? * "
           "中的任何字符；例如：custom_portrait_ 0 100。"});
    case Error::invisible_character:
      return message({"The file name stem holds an invisible character ({label}) that would be "
                      "written into every faction file; expected a file name stem and two whole "
                      "numbers, such as: custom_portrait_ 0 100.",
                      "文件名不变部分含有看不见的字符（{label}），它会被写进每个势力文件；例如："
                      "custom_portrait_ 0 100。"},
                     {value("label", e.detail)});
    case Error::stem_too_long:
      return message(
          {"The file name stem is {size} bytes long; at most {most} are allowed, so that "
           "every portrait path stays short enough for any system.",
           "文件名不变部分长 {size} 字节，最多允许 {most} 字节，以免头像路径超出系统的长度限制。"},
          {number("size", e.count), number("most", kMaxStemBytes)});
    case Error::stem_form:
      return stem_form(e);
    case Error::stem_climbs:
      return message({"The file name stem \"{stem}\" leaves graphics/portraits through \"..\": the "
                      "portraits lie in graphics/portraits or a folder below it; expected a file "
                      "name stem and two whole numbers, such as: custom_portrait_ 0 100.",
                      "文件名不变部分“{stem}”通过“..”离开了 graphics/portraits：头像应位于 "
                      "graphics/portraits 或其下的文件夹中；例如：custom_portrait_ 0 100。"},
                     {value("stem", e.value)});
    case Error::not_a_number:
    case Error::out_of_range:
      return number_problem(e);
    case Error::first_greater:
      return message({"The first number ({first}) is greater than the last ({last}); expected a "
                      "file name stem and two whole numbers, such as: custom_portrait_ 0 100.",
                      "起始编号（{first}）大于结束编号（{last}）；例如：custom_portrait_ 0 100。"},
                     {value("first", e.value), value("last", e.detail)});
    case Error::too_wide:
      return message(
          {"The first number \"{first}\" is written with {digits} digits; leading zeros "
           "may widen the numbers to at most {most} digits.",
           "起始编号“{first}”写了 {digits} 位数字；前导零最多只能把编号补到 {most} 位。"},
          {value("first", e.value), number("digits", e.count), number("most", kMaxNumberWidth)});
    case Error::too_many_numbers:
      return message({"The range holds {count} numbers; at most {most} are allowed.",
                      "这个范围包含 {count} 个编号，最多允许 {most} 个。"},
                     {number("count", e.count), number("most", kMaxSeriesLength)});
    case Error::too_many_bytes:
      return message(
          {"The series would take {count} bytes in every portrait list; at most {most} "
           "are allowed: choose fewer numbers or a shorter stem.",
           "这组头像在每个头像列表中要占 {count} 字节，最多允许 {most} 字节：请减少编号或缩短"
           "文件名不变部分。"},
          {number("count", e.count), number("most", kMaxSeriesBytes)});
    default:
      return {};
  }
}

}  // namespace

Lines question() {
  return {
      message(
          {"Type a file name stem and the first and last number, such as: custom_portrait_ "
           "0 100; or undo to put back the last run.",
           "请输入文件名不变部分与起止编号，例如：custom_portrait_ 0 100；输入 undo 可撤销上一次运行。"}),
      message({"Or a stem or a pattern alone takes the pictures listed above: rpp_, pp_m_*, "
               "ab_*.png, mine/; two of them (pp_m_ pp_f_) give the male and the female lists "
               "their own.",
               "也可以只输入不变部分或通配模式，使用上面列出的图片：rpp_、pp_m_*、ab_*.png、mine/；"
               "输入两个（pp_m_ pp_f_）则男性和女性头像列表各用其一。"}),
      message({"Also: rpp_ 01 10 gives rpp_01.png to rpp_10.png; m_ 0 50 f_ 0 40 gives the male "
               "and the female lists a series each.",
               "也可以：rpp_ 01 10 表示 rpp_01.png 到 rpp_10.png；m_ 0 50 f_ 0 40 "
               "表示男性和女性头像列表各用一组。"})};
}

Lines still_missing(std::size_t values) {
  static const Words kMissing[] = {
      {"the file name stem, the first and the last number", "文件名不变部分、起始编号和结束编号"},
      {"the first and the last number", "起始编号和结束编号"},
      {"the last number", "结束编号"},
  };
  if (values > 2) return {};
  return {
      message({"Still missing: {missing}; the answers are a file name stem and two whole "
               "numbers, such as: custom_portrait_ 0 100, or a stem or a pattern alone that "
               "names pictures, such as: rpp_ or pp_m_*",
               "还缺少：{missing}。例如：custom_portrait_ 0 100；也可以只输入对应现有图片的不变部分"
               "或通配模式，例如：rpp_ 或 pp_m_*"},
              {words_place("missing", message(kMissing[values]))})};
}

Message ask_again() {
  return message(
      {"Type the file name stem and the first and last number again, such as: "
       "custom_portrait_ 0 100, or a stem or a pattern alone that names pictures, such "
       "as: rpp_ or pp_m_*",
       "请重新输入文件名不变部分与起止编号，例如：custom_portrait_ 0 100；也可以只输入对应现有"
       "图片的不变部分或通配模式，例如：rpp_ 或 pp_m_*"});
}

Message unreadable(const EncodingFault& why) {
  return message({"The answers could not be read as text ({why}). Nothing was changed.",
                  "无法把输入读作文字（{why}）。未做任何改动。"},
                 {words_place("why", unreadable_words::encoding_fault(why))});
}

Message refusal(const AnswerError& e) {
  if (e.kind == Error::not_utf8) {
    EncodingFault not_utf8;
    not_utf8.kind = EncodingFault::not_utf8;
    return unreadable(not_utf8);
  }
  if (e.kind == Error::unknown_option)
    return message({"Unknown option: {option}. Nothing was changed.",
                    "无法识别的选项：{option}。未做任何改动。"},
                   {name_place("option", shown_name(e.value))});
  if (e.kind == Error::language_value)
    return message({"--lang takes zh or en, not \"{value}\". Nothing was changed.",
                    "--lang 后面应为 zh 或 en，而不是“{value}”。未做任何改动。"},
                   {name_place("value", shown_name(e.value))});
  if (e.kind == Error::arguments)
    return message(
        {"Expected no arguments, \"undo\", or a file name stem and two whole numbers, "
         "such as: custom_portrait_ 0 100; also six values for the male and the female "
         "lists (m_ 0 50 f_ 0 40), or a stem or a pattern alone (rpp_, pp_m_*). Nothing "
         "was changed.",
         "参数应为：无参数、“undo”，或文件名不变部分和两个整数，例如：custom_portrait_ 0 100；"
         "也可以是男女各一组的六项（m_ 0 50 f_ 0 40），或只有不变部分或通配模式（rpp_、pp_m_*）。"
         "未做任何改动。"});
  Place series = value_place("series", "", "");
  if (e.series == 0) series = value_place("series", "Male series: ", "男性头像组：");
  if (e.series == 1) series = value_place("series", "Female series: ", "女性头像组：");
  return message({"{series}{why} Nothing was changed.", "{series}{why}未做任何改动。"},
                 {series, words_place("why", problem(e))});
}

}  // namespace ask_words
