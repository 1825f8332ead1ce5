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

// What one try came to.
struct Try {
  enum End { request, undo, refused, unreadable } end = refused;
  bool more_input = true;
  ParsedRequest parsed;
  std::string unreadable_why;
};

// The values so far taken as they stand: at an empty line or the input's end.
void take(const std::vector<std::string>& values, Try* t) {
  t->parsed = parse_request(values);
  if (t->parsed.status == ParsedRequest::alone) t->parsed.status = ParsedRequest::whole;
  if (t->parsed.status == ParsedRequest::waiting) {
    t->parsed.status = ParsedRequest::refused;
    t->parsed.error.kind = AnswerError::ended_early;
  }
  t->end = t->parsed.status == ParsedRequest::whole ? Try::request : Try::refused;
}

// Reads the lines of one try.
Try read_request(ConsoleText& text) {
  Try t;
  std::vector<std::string> values;
  std::string line;
  for (;;) {
    if (!read_answer_line(&line, &t.unreadable_why)) {
      t.more_input = false;
      take(values, &t);
      return t;
    }
    if (!t.unreadable_why.empty()) {
      t.end = Try::unreadable;
      return t;
    }
    std::vector<std::string> more = answer_words(line);
    if (more.size() == 1 && more[0] == "undo") {
      t.end = Try::undo;
      return t;
    }
    // An empty line is to take a stem alone once its pictures are known;
    // until then the numbers may still follow.
    for (std::string& w : more) values.push_back(std::move(w));
    t.parsed = parse_request(values);
    if (t.parsed.status == ParsedRequest::whole || t.parsed.status == ParsedRequest::refused) {
      t.end = t.parsed.status == ParsedRequest::whole ? Try::request : Try::refused;
      return t;
    }
    text.still_missing(values.size());
  }
}

}  // namespace

AskedAnswers ask_answers(ConsoleText& text) {
  const bool console = platform::input_is_console();
  AskedAnswers asked;
  text.question();
  for (;;) {
    Try t = read_request(text);
    if (t.end == Try::undo) {
      asked.kind = AskedAnswers::undo;
      return asked;
    }
    if (t.end == Try::request && needs_pictures(t.parsed.request)) {
      t.end = Try::refused;
      t.parsed.error.kind = AnswerError::needs_pictures;
      t.parsed.error.value = request_text(t.parsed.request);
    }
    if (t.end == Try::unreadable) {
      text.answers_unreadable(t.unreadable_why);
    } else if (t.end == Try::request) {
      asked.kind = AskedAnswers::given;
      asked.request = t.parsed.request;
      return asked;
    } else {
      text.refusal(t.parsed.error);
    }
    if (!console || !t.more_input) return asked;
    text.ask_again();
  }
}
