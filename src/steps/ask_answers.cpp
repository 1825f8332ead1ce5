#include "steps/ask_answers.h"

#include <cstdint>
#include <optional>

#include "console/words/answers.h"
#include "console/words/pictures.h"
#include "logic/ascii_case.h"
#include "logic/pictures/overview.h"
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

// "undo" in any letter case, or the player's own word for it.
bool is_undo(const std::vector<std::string>& values, const ReadWords& words) {
  if (values.size() != 1) return false;
  for (std::string_view undo : words.undo_typed)
    if (equal_ignoring_ascii_case(values[0], undo)) return true;
  return false;
}

bool is_number(const std::string& value) {
  std::string_view digits = value;
  if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.remove_prefix(1);
  return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// What the dialogue knows of the folder: its list, for the examples and the
// nearest names, and where the game lies, for pasted paths.
struct Folder {
  const PictureCatalog& catalog;
  const std::string& root;
  AnswerExamples examples;
  std::optional<std::vector<std::string>> names;  // every answer of the list, once asked

  const std::vector<std::string>& all_names() {
    if (!names) {
      names.emplace();
      for (const PictureGroup& g : catalog_overview(catalog, SIZE_MAX).lines)
        names->push_back(g.answer);
    }
    return *names;
  }
};

// What one try came to.
struct Try {
  enum End { request, undo, refused, unreadable } end = refused;
  bool more_input = true;
  bool said = false;  // the refusal is said already
  bool any_value = false;
  ParsedRequest parsed;
  EncodingFault unreadable_why;
  bool first_announced = false;  // a lone first series said what it takes
};

// The values so far: a pasted picture stands alone as itself.
ParsedRequest parse(const std::vector<std::string>& values, bool picture) {
  if (picture && values.size() == 1) return parse_picture(values[0]);
  return parse_request(values);
}

// The values so far taken as they stand: at an empty line or the input's end.
void take(const std::vector<std::string>& values, bool picture, Try* t) {
  t->parsed = parse(values, picture);
  if (t->parsed.status == ParsedRequest::alone) t->parsed.status = ParsedRequest::whole;
  if (t->parsed.status == ParsedRequest::waiting) {
    t->parsed.status = ParsedRequest::refused;
    t->parsed.error.kind = AnswerError::ended_early;
  }
  t->end = t->parsed.status == ParsedRequest::whole ? Try::request : Try::refused;
}

// Redirected, the line after whole answers: three more values after three
// make the female series of six; anything else is said to be left unread.
void line_after(Console& console, std::vector<std::string>* values, const ReadWords& words,
                Printer& text, Try* t) {
  std::string line;
  EncodingFault why;
  if (!read_answer_line(console, &line, &why)) return;
  if (why.kind != EncodingFault::none) {
    text.say(ask_words::unreadable(why));
    return;
  }
  std::vector<std::string> more = answer_words(line, words.range);
  if (more.empty()) return;
  if (values->size() == 3 && more.size() == 3) {
    std::vector<std::string> six = *values;
    for (std::string& w : more) six.push_back(std::move(w));
    t->parsed = parse_request(six);
    t->end = t->parsed.status == ParsedRequest::whole ? Try::request : Try::refused;
    *values = std::move(six);
    return;
  }
  text.say(ask_words::left_unread(line));
}

// A stem or pattern alone that takes no picture: the nearest names. A stem
// may still get its numbers; a pattern is refused.
void no_such_picture(const SeriesAnswer& answer, Folder& folder, Printer& text) {
  text.say(ask_words::no_such_picture(answer.stem, nearest_names(folder.all_names(), answer.stem),
                                      answer.kind != SeriesAnswer::stem_alone));
}

// Whether the catalogue holds the picture, or a picture in the folder
// ("fp/men/") or below it.
bool holds(const PictureCatalog& catalog, const PathAnswer& a) {
  const NameCase& names = catalog.names();
  const std::string_view folder = std::string_view(a.value).substr(0, a.value.size() - 1);
  for (const CatalogPicture& p : catalog.pictures()) {
    if (a.kind == PathAnswer::picture && names.same(catalog.path(p), a.value)) return true;
    if (a.kind != PathAnswer::folder) continue;
    const std::string& sub = catalog.subfolder(p);
    if (sub.size() >= folder.size() && names.same(std::string_view(sub).substr(0, folder.size()), folder) &&
        (sub.size() == folder.size() || sub[folder.size()] == '/'))
      return true;
  }
  return false;
}

// A pasted path at the start of an answer: the value it stands for, or
// false, said, when it names nothing this game holds. A relative one that
// names no picture there is read as any answer is.
bool value_of_path(const std::string& line, Folder& folder, Printer& text,
                   std::vector<std::string>* more, bool* picture) {
  const NameCase& names = folder.catalog.names();
  const PastedPath pasted = pasted_path(line, folder.root, names);
  if (pasted.kind == PastedPath::none) return true;
  if (pasted.kind == PastedPath::outside) {
    text.say(ask_words::path_outside(pasted.path, folder.root));
    return false;
  }
  const PathAnswer a = answer_of_path(pasted.relative, names);
  const bool pictures = a.kind == PathAnswer::picture || a.kind == PathAnswer::folder;
  if (!pasted.absolute && (a.kind == PathAnswer::nothing || (pictures && !holds(folder.catalog, a))))
    return true;
  if (a.kind == PathAnswer::nothing) {
    text.say(ask_words::path_no_pictures(pasted.path));
    return false;
  }
  *more = {a.value};
  *picture = a.kind == PathAnswer::picture;
  return true;
}

// After a stem or pattern alone: what it takes; false when it takes none.
bool announce_alone(const Request& request, Folder& folder, bool console, Printer& text) {
  const SeriesPictures s = series_pictures(folder.catalog, request.male);
  if (s.refused()) {
    if (s.selection.bound == SeriesBound::none) no_such_picture(request.male, folder, text);
    else text.say(picture_words::selection_refused(s, false));
    return false;
  }
  text.say(picture_words::selection(s));
  text.say(picture_words::take_them(console, request.male.kind == SeriesAnswer::stem_alone));
  return true;
}

// Reads the lines of one try.
Try read_request(Console& console, Printer& text, Folder& folder, const ReadWords& words) {
  Try t;
  std::vector<std::string> values;
  std::string line;
  bool lone_taken = false;    // a lone stem or pattern that takes pictures
  bool lone_missing = false;  // a lone stem that takes none, waiting for its numbers
  bool picture = false;       // the value is a pasted picture
  const bool at_console = console.input_is_console();
  for (;;) {
    if (!read_answer_line(console, &line, &t.unreadable_why)) {
      t.more_input = false;
      take(values, picture, &t);
      return t;
    }
    if (t.unreadable_why.kind != EncodingFault::none) {
      t.end = Try::unreadable;
      return t;
    }
    std::vector<std::string> more = answer_words(line, words.range);
    if (is_undo(more, words)) {
      t.end = Try::undo;
      return t;
    }
    if (more.empty() && lone_taken && values.size() == 1) {
      take(values, picture, &t);
      if (!at_console && t.end == Try::request) line_after(console, &values, words, text, &t);
      return t;
    }
    // The numbers of a stem that names nothing, or a new answer.
    if (lone_missing && !more.empty() && !is_number(more[0])) {
      values.clear();
      lone_missing = false;
    }
    if (values.empty() && !value_of_path(line, folder, text, &more, &picture)) {
      t.said = true;
      return t;
    }
    t.any_value = t.any_value || !more.empty();
    for (std::string& w : more) values.push_back(std::move(w));
    t.parsed = parse(values, picture);
    if (t.parsed.status == ParsedRequest::whole || t.parsed.status == ParsedRequest::refused) {
      t.end = t.parsed.status == ParsedRequest::whole ? Try::request : Try::refused;
      if (t.end == Try::request && !at_console) line_after(console, &values, words, text, &t);
      return t;
    }
    if (t.parsed.status == ParsedRequest::alone && !more.empty()) {
      lone_taken = announce_alone(t.parsed.request, folder, at_console, text);
      t.first_announced = lone_taken;
      if (lone_taken) continue;
      // A pattern takes no numbers: it is refused as it stands.
      if (t.parsed.request.male.kind != SeriesAnswer::stem_alone) {
        t.end = Try::refused;
        t.said = true;
        return t;
      }
      lone_missing = true;
    }
    text.say(ask_words::still_missing(values.size(), folder.examples));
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
                         const std::string& game_root, const AnswerExamples& examples) {
  const bool console = input.input_is_console();
  const ReadWords& words = read_words();
  Folder folder{catalog, game_root, examples, std::nullopt};
  AskedAnswers asked;
  text.say(ask_words::question(folder.examples));
  for (bool first = true;; first = false) {
    Try t = read_request(input, text, folder, words);
    if (t.end == Try::undo) {
      asked.kind = AskedAnswers::undo;
      return asked;
    }
    if (t.end == Try::request) resolve(catalog, &t, text, &asked.pictures);
    if (t.end == Try::unreadable) {
      text.say(ask_words::unreadable(t.unreadable_why));
    } else if (t.end == Try::request) {
      asked.kind = AskedAnswers::given;
      asked.request = t.parsed.request;
      return asked;
    } else if (!t.said && (first || t.any_value || t.more_input)) {
      // After a refusal, an input that ends with nothing more is no new one.
      text.say(ask_words::refusal(t.parsed.error, folder.examples));
    }
    if (!t.more_input) return asked;
    if (console) text.say(ask_words::ask_again(folder.examples));
  }
}

bool ask_go_on(Console& console, Printer& text) {
  text.say(picture_words::go_on_question());
  std::string line;
  EncodingFault why;
  if (!read_answer_line(console, &line, &why) || why.kind != EncodingFault::none) return false;
  const std::vector<std::string> words = answer_words(line);
  if (words.size() != 1) return false;
  const std::string w = ascii_lower(words[0]);
  for (std::string_view yes : read_words().yes)
    if (w == yes) return true;
  return false;
}
