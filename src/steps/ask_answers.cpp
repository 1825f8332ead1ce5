#include "steps/ask_answers.h"

#include "logic/text_encoding.h"
#include "platform/platform.h"

namespace {

// One line of answers as UTF-8, whatever came.
bool read_answer_line(std::string* line, std::string* error) {
  bool utf8 = false;
  if (!platform::read_line(line, &utf8)) return false;
  if (utf8) return true;
  DecodedText text =
      decode_answer_bytes(*line, platform::input_code_page(), platform::decode_code_page);
  if (!text.ok) {
    *error = text.error;
    return true;
  }
  *line = std::move(text.utf8);
  return true;
}

// The values of one try: false when the input ended first.
bool read_values(ConsoleText& text, std::vector<std::string>* words, bool* undo,
                 std::string* unreadable) {
  std::string line;
  while (words->size() < 3) {
    if (!read_answer_line(&line, unreadable)) return false;
    if (!unreadable->empty()) return true;
    std::vector<std::string> more = answer_words(line);
    if (words->empty() && more.size() == 1 && more[0] == "undo") {
      *undo = true;
      return true;
    }
    for (std::string& w : more) words->push_back(std::move(w));
    if (words->size() < 3) text.still_missing(words->size());
  }
  return true;
}

}  // namespace

AskedAnswers ask_answers(ConsoleText& text) {
  const bool console = platform::input_is_console();
  AskedAnswers asked;
  for (;;) {
    std::vector<std::string> words;
    bool undo = false;
    std::string unreadable;
    const bool more_input = read_values(text, &words, &undo, &unreadable);
    if (undo) {
      asked.kind = AskedAnswers::undo;
      return asked;
    }
    ParsedAnswers parsed = parse_answers(words);
    if (!unreadable.empty()) text.answers_unreadable(unreadable);
    else if (parsed.ok) {
      asked.kind = AskedAnswers::given;
      asked.answers = parsed.answers;
      return asked;
    } else {
      text.refusal(parsed.error);
    }
    if (!console || !more_input) return asked;
    text.ask_again();
  }
}
