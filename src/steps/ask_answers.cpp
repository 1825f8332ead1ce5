#include "steps/ask_answers.h"

#include "console/words/answers.h"
#include "console/words/pictures.h"
#include "logic/ascii_case.h"
#include "logic/text_encoding.h"

namespace {

// One line of answers as UTF-8, whatever came.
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

// What one try came to.
struct Try {
  enum End { request, undo, refused, unreadable } end = refused;
  bool more_input = true;
  bool said = false;  // the refusal is said already
  ParsedRequest parsed;
  EncodingFault unreadable_why;
  bool first_announced = false;  // a lone first series said what it takes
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

// The prompt mark, then one line of answers.
bool ask_line(Console& console, Printer& text, std::string* line, EncodingFault* error) {
  text.say(ask_words::prompt(console.input_is_console()));
  return read_answer_line(console, line, error);
}

// What a stem or pattern alone came to.
enum class Alone { takes, names_none, matches_none };

// After a stem or pattern alone: what it takes; a stem that names nothing may
// still get its numbers, a pattern that matches nothing is refused.
Alone announce_alone(const Request& request, const PictureCatalog& catalog, bool console,
                     Printer& text) {
  const SeriesPictures s = series_pictures(catalog, request.male);
  if (s.refused()) {
    if (s.selection.bound != SeriesBound::none) return Alone::names_none;
    if (s.answer.kind == SeriesAnswer::pattern) {
      text.say(picture_words::nothing_matches(s, !console));
      return Alone::matches_none;
    }
    text.say(picture_words::selection_refused(s, true));
    return Alone::names_none;
  }
  text.say(picture_words::selection(s));
  text.say(picture_words::take_them(console));
  return Alone::takes;
}

// Reads the lines of one try.
Try read_request(Console& console, Printer& text, const PictureCatalog& catalog,
                 const ReadWords& words) {
  Try t;
  std::vector<std::string> values;
  std::string line;
  bool lone_taken = false;  // a lone stem or pattern that takes pictures
  for (;;) {
    if (!ask_line(console, text, &line, &t.unreadable_why)) {
      t.more_input = false;
      take(values, &t);
      return t;
    }
    if (t.unreadable_why.kind != EncodingFault::none) {
      t.end = Try::unreadable;
      return t;
    }
    std::vector<std::string> more = answer_words(line);
    if (more.size() == 1 && more[0] == words.undo) {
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
      const Alone alone =
          announce_alone(t.parsed.request, catalog, console.input_is_console(), text);
      if (alone == Alone::matches_none) {
        t.end = Try::refused;
        t.said = true;
        return t;
      }
      lone_taken = alone == Alone::takes;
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

AskedAnswers ask_answers(Console& input, Printer& text, const PictureCatalog& catalog,
                         const std::string& example) {
  const bool console = input.input_is_console();
  const ReadWords& words = read_words();
  AskedAnswers asked;
  text.say(ask_words::question(example));
  for (;;) {
    Try t = read_request(input, text, catalog, words);
    if (t.end == Try::undo) {
      asked.kind = AskedAnswers::undo;
      return asked;
    }
    if (t.end == Try::request) resolve(catalog, &t, text, &asked.pictures);
    if (t.end == Try::request) {
      asked.kind = AskedAnswers::given;
      asked.request = t.parsed.request;
      return asked;
    }
    // One line of reason; at a console the prompt follows, and a new try.
    const bool ends = !console || !t.more_input;
    if (t.end == Try::unreadable) text.say(ask_words::unreadable(t.unreadable_why, ends));
    else if (!t.said) text.say(ask_words::refusal(t.parsed.error, ends));
    if (ends) return asked;
  }
}

bool ask_go_on(Console& console, Printer& text) {
  text.say(picture_words::go_on_question());
  std::string line;
  EncodingFault why;
  if (!ask_line(console, text, &line, &why) || why.kind != EncodingFault::none) return false;
  const std::vector<std::string> words = answer_words(line);
  if (words.size() != 1) return false;
  const std::string w = ascii_lower(words[0]);
  for (std::string_view yes : read_words().yes)
    if (w == yes) return true;
  return false;
}
