#include "steps/ask_answers.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "console/words/answers.h"
#include "console/words/packs.h"
#include "console/words/pictures.h"
#include "logic/ascii_case.h"
#include "logic/pictures/overview.h"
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
  const std::vector<PicturePack>& packs;
  const std::string& root;
  AnswerExamples examples;
  std::optional<std::vector<std::string>> names;  // every answer of the list, once asked

  // The packs and the groups under them, as the list names them.
  const std::vector<std::string>& all_names() {
    if (!names) {
      names.emplace();
      for (const PicturePack& p : packs) {
        names->push_back(pack_answer(p));
        for (const PackGroup& g : p.groups)
          if (std::find(names->begin(), names->end(), g.answer) == names->end())
            names->push_back(g.answer);
      }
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
  std::string no_such_number;    // a number alone the list of packs has not
  bool add = false;              // "+" before the answers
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

// The prompt mark, then one line of answers.
bool ask_line(Console& console, Printer& text, std::string* line, EncodingFault* error) {
  text.say(ask_words::prompt(console.input_is_console()));
  return read_answer_line(console, line, error);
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
  const std::vector<PicturePack>& packs = folder.packs;
  const PictureCatalog& catalog = folder.catalog;
  for (;;) {
    if (!ask_line(console, text, &line, &t.unreadable_why)) {
      t.more_input = false;
      take(values, picture, &t);
      return t;
    }
    if (t.unreadable_why.kind != EncodingFault::none) {
      t.end = Try::unreadable;
      return t;
    }
    std::vector<std::string> more = answer_words(line, words.range);
    if (values.empty() && take_add_mark(&more)) t.add = true;
    if (!t.add && is_undo(more, words)) {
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
    if (values.empty()) {
      const PackLine pack = read_pack_line(line, more, packs, catalog, text);
      if (pack == PackLine::listed) continue;
      if (pack != PackLine::none) {
        take_pack(line, more, packs, catalog, pack, &t);
        return t;
      }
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

AskedAnswers ask_answers(Console& input, Printer& text, const PictureCatalog& catalog, bool add,
                         const std::string& game_root, const AnswerExamples& examples) {
  return ask_answers(input, text, catalog, picture_packs(catalog), add, game_root, examples);
}

AskedAnswers ask_answers(Console& input, Printer& text, const PictureCatalog& catalog,
                         const std::vector<PicturePack>& packs, bool add,
                         const std::string& game_root, const AnswerExamples& examples) {
  const ReadWords& words = read_words();
  Folder folder{catalog, packs, game_root, examples, std::nullopt};
  AskedAnswers asked;
  text.say(ask_words::question(folder.examples, packs.size()));
  for (bool first = true;; first = false) {
    Try t = read_request(input, text, folder, words);
    if (t.end == Try::undo) {
      asked.kind = AskedAnswers::undo;
      return asked;
    }
    t.parsed.request.add = add || t.add;
    if (t.end == Try::request) resolve(catalog, &t, text, &asked.pictures);
    if (t.end == Try::request) {
      asked.kind = AskedAnswers::given;
      asked.request = t.parsed.request;
      return asked;
    }
    // One line of reason, then the prompt of a new try; the input's end
    // ends the run.
    const bool ends = !t.more_input;
    if (t.end == Try::unreadable) {
      text.say(ask_words::unreadable(t.unreadable_why, ends));
    } else if (!t.no_such_number.empty()) {
      text.say(pack_words::no_such_number(t.no_such_number, packs.size()));
    } else if (!t.said && (first || t.any_value || t.more_input)) {
      // After a refusal, an input that ends with nothing more is no new one.
      text.say(ask_words::refusal(t.parsed.error, ends));
    }
    if (ends) return asked;
  }
}
