#include "steps/ask_answers.h"

#include "console/words/answers.h"
#include "console/words/packs.h"
#include "console/words/pictures.h"
#include "logic/ascii_case.h"
#include "logic/text_encoding.h"

#include <cctype>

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
  std::string no_such_number;    // a number alone the list of packs has not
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

// A line read against the list of packs: the list asked for (and shown), a
// pack by its number or its folder, a number the list has not, or none.
enum class PackLine { none, listed, by_number, by_folder, no_such_number };

std::string_view trimmed(std::string_view line) {
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
    line.remove_prefix(1);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
    line.remove_suffix(1);
  return line;
}

bool all_digits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// The pack a line names by its folder: the line as it stands ("mods/Anime
// Pack", spaces and all), or its one value (quoted).
const PicturePack* pack_of_line(std::string_view line, const std::vector<std::string>& values,
                                const std::vector<PicturePack>& packs,
                                const PictureCatalog& catalog) {
  if (const PicturePack* p = pack_named(packs, trimmed(line), catalog.names())) return p;
  if (values.size() == 1) return pack_named(packs, values[0], catalog.names());
  return nullptr;
}

// "list" or "list TEXT": the text, or false when the line is no such ask.
bool list_asked(std::string_view line, std::string* holding) {
  line = trimmed(line);
  for (std::string_view word : list_words().list) {
    if (line.size() < word.size() || !equal_ignoring_ascii_case(line.substr(0, word.size()), word))
      continue;
    const std::string_view rest = line.substr(word.size());
    if (!rest.empty() && !std::isspace(static_cast<unsigned char>(rest.front()))) continue;
    *holding = std::string(trimmed(rest));
    return true;
  }
  return false;
}

PackLine read_pack_line(std::string_view line, const std::vector<std::string>& values,
                        const std::vector<PicturePack>& packs, const PictureCatalog& catalog,
                        Printer& text) {
  std::string holding;
  if (list_asked(line, &holding)) {
    text.say(pack_words::list(packs_holding(packs, holding), true, holding));
    text.say(ask_words::ask_again());
    return PackLine::listed;
  }
  if (packs.empty()) return PackLine::none;
  if (values.size() == 1 && all_digits(values[0])) {
    const std::string& n = values[0];
    const bool listed = n.size() <= 9 && std::stoul(n) >= 1 && std::stoul(n) <= packs.size();
    return listed ? PackLine::by_number : PackLine::no_such_number;
  }
  return pack_of_line(line, values, packs, catalog) ? PackLine::by_folder : PackLine::none;
}

// The request of a pack the line names.
void take_pack(std::string_view line, const std::vector<std::string>& values,
               const std::vector<PicturePack>& packs, const PictureCatalog& catalog,
               PackLine how, Try* t) {
  if (how == PackLine::no_such_number) {
    t->end = Try::refused;
    t->no_such_number = values[0];
    return;
  }
  const PicturePack* p = how == PackLine::by_number ? &packs[std::stoul(values[0]) - 1]
                                                    : pack_of_line(line, values, packs, catalog);
  t->parsed = ParsedRequest();
  t->parsed.status = ParsedRequest::whole;
  t->parsed.request.male.kind = SeriesAnswer::pack;
  t->parsed.request.male.stem = pack_answer(*p);
  t->end = Try::request;
}

// Reads the lines of one try.
Try read_request(Console& console, Printer& text, const PictureCatalog& catalog,
                 const std::vector<PicturePack>& packs, const ReadWords& words) {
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
    if (values.empty()) {
      const PackLine pack = read_pack_line(line, more, packs, catalog, text);
      if (pack == PackLine::listed) continue;
      if (pack != PackLine::none) {
        take_pack(line, more, packs, catalog, pack, &t);
        return t;
      }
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

// A pack's pictures, said; refused where a list could not hold them.
bool resolve_pack(const RequestPictures& pictures, Try* t, Printer& text) {
  for (const SeriesPictures& s : pictures.series) {
    if (!s.refused()) continue;
    text.say(picture_words::selection_refused(s, false));
    t->end = Try::refused;
    t->said = true;
    return false;
  }
  text.say(pack_words::taken(pictures.series));
  return true;
}

// The pictures of a whole request; a lone series that takes none refuses it.
bool resolve(const PictureCatalog& catalog, Try* t, Printer& text, RequestPictures* pictures) {
  *pictures = resolve_request(catalog, t->parsed.request);
  if (t->parsed.request.male.kind == SeriesAnswer::pack) return resolve_pack(*pictures, t, text);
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
  return ask_answers(input, text, catalog, picture_packs(catalog), add);
}

AskedAnswers ask_answers(Console& input, Printer& text, const PictureCatalog& catalog,
                         const std::vector<PicturePack>& packs, bool add) {
  const bool console = input.input_is_console();
  const ReadWords& words = read_words();
  AskedAnswers asked;
  text.say(ask_words::question());
  if (!packs.empty()) text.say(pack_words::question());
  for (;;) {
    Try t = read_request(input, text, catalog, packs, words);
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
    } else if (!t.no_such_number.empty()) {
      text.say(pack_words::no_such_number(t.no_such_number, packs.size()));
    } else if (!t.said) {
      text.say(ask_words::refusal(t.parsed.error));
    }
    if (!console || !t.more_input) return asked;
    text.say(ask_words::ask_again());
  }
}
