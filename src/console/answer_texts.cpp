/*
 * Words the answers' side of the talk with the player: the question, and why answers were refused,
 * as pairs of English and Chinese. For a refusal, answer_refusal() settles two kinds of error
 * itself and passes the rest to problem(), which picks the helper for the kind; the series name
 * and the closing words are then added around the helper's sentence. The helpers read value,
 * detail, count and which from the error, and what these mean depends on the kind. Nothing is
 * printed here.
 */
#include "console/answer_texts.h"

#include <string>

#include "console/unreadable_texts.h"

namespace {

// Worded to follow "expected", so it starts with an article and has no full stop of its own. Being
// a char array it cannot be joined to a literal by +, so one side has to be made a std::string
// first.
const char kExample[] =
    "a file name stem and two whole numbers, such as: custom_portrait_ 0 100";
// Holds its own word for "such as", unlike the English, so a sentence using it adds just
// punctuation before it.
const char kExampleZh[] = "例如：custom_portrait_ 0 100";

using Error = AnswerError;

Reason stem_character() {
  return {"The file name stem must not contain a double quote, a backslash (use / to name a "
          "subfolder), a control character, or any of < > : | ? *; expected " +
              std::string(kExample) + ".",
          std::string("文件名不变部分不能包含双引号、反斜杠（子文件夹请用 /）、控制字符或"
                      " < > : | ? * 中的任何字符；") +
              kExampleZh + "。"};
}

Reason invisible_character(const std::string& label) {
  return {"The file name stem holds an invisible character (" + label +
              ") that would be written into every faction file; expected " + kExample + ".",
          "文件名不变部分含有看不见的字符（" + label + "），它会被写进每个势力文件；" +
              kExampleZh + "。"};
}

Reason stem_too_long(std::int64_t bytes) {
  const std::string size = std::to_string(bytes), most = std::to_string(kMaxStemBytes);
  return {"The file name stem is " + size + " bytes long; at most " + most +
              " are allowed, so that every portrait path stays short enough for any system.",
          "文件名不变部分长 " + size + " 字节，最多允许 " + most +
              " 字节，以免头像路径超出系统的长度限制。"};
}

// The detail field picks the ending. A detail of pp_ gives "Type the stem alone: pp_, such as: pp_
// 0 100."; one holding * is offered as a pattern, without numbers after it; an empty one leaves
// nothing to suggest, so the general example is shown.
Reason stem_form(const Error& e) {
  const std::string en = "The file name stem \"" + e.value +
                         "\" can name no picture: the tool itself writes graphics/portraits/ "
                         "before the stem, and the number and .png after it. ";
  const std::string zh = "文件名不变部分“" + e.value +
                         "”不能对应任何图片：本工具会自己在它前面加上 graphics/portraits/，"
                         "在它后面加上编号和 .png。";
  if (e.detail.find('*') != std::string::npos)
    return {en + "Type the pattern without the folder: " + e.detail + ".",
            zh + "请去掉该文件夹再输入通配模式：" + e.detail + "。"};
  if (e.detail.empty())
    return {en + "Type the stem alone, such as: custom_portrait_ 0 100.",
            zh + "请只输入不变部分，" + kExampleZh + "。"};
  return {en + "Type the stem alone: " + e.detail + ", such as: " + e.detail + " 0 100.",
          zh + "请只输入不变部分：" + e.detail + "，例如：" + e.detail + " 0 100。"};
}

Reason stem_climbs(const Error& e) {
  return {"The file name stem \"" + e.value +
              "\" leaves graphics/portraits through \"..\": the portraits lie in "
              "graphics/portraits or a folder below it; expected " + std::string(kExample) + ".",
          "文件名不变部分“" + e.value + "”通过“..”离开了 graphics/portraits：头像应位于 "
              "graphics/portraits 或其下的文件夹中；" + kExampleZh + "。"};
}

Reason number_problem(const Error& e) {
  const char* names[2] = {"first", "last"};
  const char* names_zh[2] = {"起始编号", "结束编号"};
  // A value other than 1 counts as the first number, which also keeps the index inside the
  // two-word arrays.
  const int i = e.which == 1 ? 1 : 0;
  if (e.kind == Error::out_of_range)
    return {std::string("The ") + names[i] + " number \"" + e.value +
                "\" is outside the range -2147483648 to 2147483647.",
            std::string(names_zh[i]) + "“" + e.value + "”超出了 -2147483648 到 2147483647 的范围。"};
  return {std::string("The ") + names[i] + " number \"" + e.value +
              "\" is not a whole number; expected " + kExample + ".",
          std::string(names_zh[i]) + "“" + e.value + "”不是整数；" + kExampleZh + "。"};
}

// The value is the first number and the detail the last: "9" and "3" give "The first number (9) is
// greater than the last (3)".
Reason first_greater(const Error& e) {
  return {"The first number (" + e.value + ") is greater than the last (" + e.detail +
              "); expected " + kExample + ".",
          "起始编号（" + e.value + "）大于结束编号（" + e.detail + "）；" + kExampleZh + "。"};
}

Reason too_wide(const Error& e) {
  const std::string digits = std::to_string(e.count), most = std::to_string(kMaxNumberWidth);
  return {"The first number \"" + e.value + "\" is written with " + digits +
              " digits; leading zeros may widen the numbers to at most " + most + " digits.",
          "起始编号“" + e.value + "”写了 " + digits + " 位数字；前导零最多只能把编号补到 " + most +
              " 位。"};
}

// The count is a number of portraits for too_many_numbers and a number of bytes otherwise, so the
// kind must be tested before the count is worded.
Reason series_size(const Error& e) {
  const std::string count = std::to_string(e.count);
  if (e.kind == Error::too_many_numbers)
    return {"The range holds " + count + " numbers; at most " + std::to_string(kMaxSeriesLength) +
                " are allowed.",
            "这个范围包含 " + count + " 个编号，最多允许 " + std::to_string(kMaxSeriesLength) +
                " 个。"};
  return {"The series would take " + count + " bytes in every portrait list; at most " +
              std::to_string(kMaxSeriesBytes) +
              " are allowed: choose fewer numbers or a shorter stem.",
          "这组头像在每个头像列表中要占 " + count + " 字节，最多允许 " +
              std::to_string(kMaxSeriesBytes) + " 字节：请减少编号或缩短文件名不变部分。"};
}

Reason value_count(std::int64_t count) {
  const std::string n = std::to_string(count);
  return {"Expected " + std::string(kExample) +
              ", or two such series, male then female, such as: m_ 0 50 f_ 0 40; but there "
              "are " + n + " values.",
          "需要三个值（" + std::string(kExampleZh) +
              "），或男女各一组共六个值（例如：m_ 0 50 f_ 0 40），但输入了 " + n + " 个。"};
}

// What is wrong, without the closing sentence.
Reason problem(const Error& e) {
  // A kind without a case here gets two empty halves, and the player would read little more than
  // "Nothing was changed." A new kind needs a case here or an early return in answer_refusal().
  switch (e.kind) {
    case Error::ended_early:
      return {std::string("Expected ") + kExample + ", but the input ended early.",
              std::string("需要输入文件名不变部分和两个整数（") + kExampleZh +
                  "），但输入提前结束了。"};
    case Error::value_count: return value_count(e.count);
    case Error::stem_character: return stem_character();
    case Error::invisible_character: return invisible_character(e.detail);
    case Error::stem_too_long: return stem_too_long(e.count);
    case Error::stem_form: return stem_form(e);
    case Error::stem_climbs: return stem_climbs(e);
    case Error::not_a_number:
    case Error::out_of_range: return number_problem(e);
    case Error::first_greater: return first_greater(e);
    case Error::too_wide: return too_wide(e);
    case Error::too_many_numbers:
    case Error::too_many_bytes: return series_size(e);
    default: return {};
  }
}

}  // namespace

// One entry for each screen line, because ConsoleText::question() sets the English and the Chinese
// of an entry side by side.
std::vector<Reason> answer_question() {
  return {{"Type a file name stem and the first and last number, such as: custom_portrait_ 0 "
           "100; or undo to put back the last run.",
           "请输入文件名不变部分与起止编号，例如：custom_portrait_ 0 100；输入 undo "
           "可撤销上一次运行。"},
          {"Or a stem or a pattern alone takes the pictures listed above: rpp_, pp_m_*, ab_*.png, "
           "mine/; two of them (pp_m_ pp_f_) give the male and the female lists their own.",
           "也可以只输入不变部分或通配模式，使用上面列出的图片：rpp_、pp_m_*、ab_*.png、mine/；"
           "输入两个（pp_m_ pp_f_）则男性和女性头像列表各用其一。"},
          {"Also: rpp_ 01 10 gives rpp_01.png to rpp_10.png; m_ 0 50 f_ 0 40 gives the male "
           "and the female lists a series each.",
           "也可以：rpp_ 01 10 表示 rpp_01.png 到 rpp_10.png；m_ 0 50 f_ 0 40 "
           "表示男性和女性头像列表各用一组。"}};
}

Reason answers_unreadable_text(const EncodingFault& fault) {
  const Reason why = encoding_fault_words(fault);
  return {"The answers could not be read as text (" + why.en + "). Nothing was changed.",
          "无法把输入读作文字（" + why.zh + "）。未做任何改动。"};
}

Reason answer_refusal(const AnswerError& e) {
  // problem() has no words for this kind. It shares the sentence for unreadable answers, with a
  // fault made here that sets nothing but the kind.
  if (e.kind == Error::not_utf8) {
    EncodingFault not_utf8;
    not_utf8.kind = EncodingFault::not_utf8;
    return answers_unreadable_text(not_utf8);
  }
  // These words already end with "Nothing was changed.", so they return before the closing words
  // are added below.
  if (e.kind == Error::arguments)
    return {"Expected no arguments, \"undo\", or a file name stem and two whole numbers, "
            "such as: custom_portrait_ 0 100; also six values for the male and the female lists "
            "(m_ 0 50 f_ 0 40), or a stem or a pattern alone (rpp_, pp_m_*). Nothing was changed.",
            "参数应为：无参数、“undo”，或文件名不变部分和两个整数，例如：custom_portrait_ 0 100；"
            "也可以是男女各一组的六项（m_ 0 50 f_ 0 40），或只有不变部分或通配模式（rpp_、pp_m_*）。"
            "未做任何改动。"};
  Reason why = problem(e);
  // Series 0 is the male one and 1 the female one; any other value adds no prefix, as when a
  // single series was typed for both.
  if (e.series == 0 || e.series == 1) {
    why.en = (e.series == 0 ? "Male series: " : "Female series: ") + why.en;
    why.zh = (e.series == 0 ? "男性头像组：" : "女性头像组：") + why.zh;
  }
  // The helpers end their sentences with a full stop in both languages, and the closing words rely
  // on it. The Chinese needs no space, since its stop is a full-width one.
  return {why.en + " Nothing was changed.", why.zh + "未做任何改动。"};
}
