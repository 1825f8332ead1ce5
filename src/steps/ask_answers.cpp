#include "steps/ask_answers.h"

#include "console/words/answers.h"
#include "console/words/pictures.h"
#include "logic/ascii_case.h"
#include "logic/text_encoding.h"

bool read_answer_line(Console& console, std::string* line, EncodingFault* error) {
  bool utf8 = false;
  if (!console.read_line(line, &utf8)) return false;
  if (utf8) return true;
  DecodedText text = decode_answer_bytes(
      *line, console.input_code_page(),
      [&console](std::string_view bytes, unsigned code_page) {
        return console.decode_code_page(bytes, code_page);
      });
  if (!text.ok) {
    *error = text.fault;
    return true;
  }
  *line = std::move(text.utf8);
  return true;
}

namespace {

// What one try came to.
struct Try {
  enum End { request, undo, refused, unreadable } end = refused;
  bool more_input = true;
  bool said = false;  // the refusal is said already
  ParsedRequest parsed;
  EncodingFault unreadable_why;
  bool first_announced = false;  // a lone first series said what it takes
  bool add = false;              // "+" before the answers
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

// Redirected, three values may be the male series of six: the next line
// holding three more makes them the female one.
void six_on_two_lines(Console& console, std::vector<std::string>* values, Try* t) {
  std::string line;
  EncodingFault why;
  if (!read_answer_line(console, &line, &why) || why.kind != EncodingFault::none) return;
  std::vector<std::string> more = answer_words(line);
  if (more.size() != 3) return;
  for (std::string& w : more) values->push_back(std::move(w));
  t->parsed = parse_request(*values);
  t->end = t->parsed.status == ParsedRequest::whole ? Try::request : Try::refused;
}

// After a stem or pattern alone: what it takes, or that it takes nothing yet.
bool announce_alone(const Request& request, const PictureCatalog& catalog, bool console,
                    Printer& text) {
  const SeriesPictures s = series_pictures(catalog, request.male);
  if (s.refused()) {
    if (s.selection.bound == SeriesBound::none) text.say(picture_words::selection_refused(s, true));
    return false;
  }
  text.say(picture_words::selection(s));
  text.say(picture_words::take_them(console));
  return true;
}

// Reads the lines of one try.
Try read_request(Console& console, Printer& text, const PictureCatalog& catalog,
                 const ReadWords& words) {
  Try t;
  std::vector<std::string> values;
  std::string line;
  bool lone_taken = false;  // a lone stem or pattern that takes pictures
  for (;;) {
    if (!read_answer_line(console, &line, &t.unreadable_why)) {
      t.more_input = false;
      take(values, &t);
      return t;
    }
    if (t.unreadable_why.kind != EncodingFault::none) {
      t.end = Try::unreadable;
      return t;
    }
    std::vector<std::string> more = answer_words(line);
    if (values.empty() && take_add_mark(&more)) t.add = true;
    if (more.size() == 1 && more[0] == words.undo && !t.add) {
      t.end = Try::undo;
      return t;
    }
    if (more.empty() && lone_taken && values.size() == 1) {
      take(values, &t);
      return t;
    }
    for (std::string& w : more) values.push_back(std::move(w));
    t.parsed = parse_request(values);
    if (t.parsed.status == ParsedRequest::whole || t.parsed.status == ParsedRequest::refused) {
      t.end = t.parsed.status == ParsedRequest::whole ? Try::request : Try::refused;
      if (values.size() == 3 && t.end == Try::request && !console.input_is_console())
        six_on_two_lines(console, &values, &t);
      return t;
    }
    if (t.parsed.status == ParsedRequest::alone && !more.empty()) {
      lone_taken = announce_alone(t.parsed.request, catalog, console.input_is_console(), text);
      t.first_announced = lone_taken;
      if (lone_taken) continue;
    }
    text.say(ask_words::still_missing(values.size()));
  }
}

// The pictures of a whole request; a lone series that takes none refuses it.
bool resolve(const PictureCatalog& catalog, Try* t, Printer& text, RequestPictures* pictures) {
  *pictures = resolve_request(catalog, t->parsed.request);
  for (std::size_t i = 0; i < pictures->series.size(); ++i) {
    const SeriesPictures& s = pictures->series[i];
    if (s.answer.kind == SeriesAnswer::numbers) continue;
    if (s.refused()) {
      text.say(picture_words::selection_refused(s, false));
      t->end = Try::refused;
      t->said = true;
      return false;
    }
    if (i > 0 || !t->first_announced) text.say(picture_words::selection(s));
  }
  return true;
}

}  // namespace

AskedAnswers ask_answers(Console& input, Printer& text, const PictureCatalog& catalog, bool add) {
  const bool console = input.input_is_console();
  const ReadWords& words = read_words();
  AskedAnswers asked;
  text.say(ask_words::question());
  for (;;) {
    Try t = read_request(input, text, catalog, words);
    if (t.end == Try::undo) {
      asked.kind = AskedAnswers::undo;
      return asked;
    }
    t.parsed.request.add = add || t.add;
    if (t.end == Try::request) resolve(catalog, &t, text, &asked.pictures);
    if (t.end == Try::unreadable) {
      text.say(ask_words::unreadable(t.unreadable_why));
    } else if (t.end == Try::request) {
      asked.kind = AskedAnswers::given;
      asked.request = t.parsed.request;
      return asked;
    } else if (!t.said) {
      text.say(ask_words::refusal(t.parsed.error));
    }
    if (!console || !t.more_input) return asked;
    text.say(ask_words::ask_again());
  }
}
