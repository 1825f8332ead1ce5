#include "properties.h"

#include <algorithm>
#include <chrono>
#include <string_view>
#include <vector>

#include "console/words/answers.h"
#include "logic/answers.h"
#include "logic/portrait_edit.h"
#include "logic/pictures/portrait_lines.h"
#include "loose_json.h"

// The line splitting, the bracket lexer and the loose JSON reader are written
// apart from the editor's lexer on purpose, so that a fault in the editor is
// not copied into the check that is meant to catch it.

namespace {

// The text in lines, each with its line end.
std::vector<std::string_view> lines_with_ends(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t nl = text.find('\n', start);
    const std::size_t next = nl == std::string_view::npos ? text.size() : nl + 1;
    lines.push_back(text.substr(start, next - start));
    start = next;
  }
  return lines;
}

// Brackets outside strings and comments, line by line as the game reads them:
// never more closed than opened, and all closed at the end.
bool balanced(std::string_view text) {
  long depth = 0;
  for (std::string_view l : lines_with_ends(text)) {
    bool in_string = false;
    for (std::size_t i = 0; i < l.size(); ++i) {
      char c = l[i];
      if (in_string) {
        if (c == '\\') ++i;
        else if (c == '"') in_string = false;
      } else if (c == '"') {
        in_string = true;
      } else if (c == '#' || (c == '/' && i + 1 < l.size() && l[i + 1] == '/')) {
        break;
      } else if (c == '[') {
        ++depth;
      } else if (c == ']' && --depth < 0) {
        return false;
      }
    }
  }
  return depth == 0;
}

// The text as the game reads its lines: a CR that no LF follows ends one too.
std::string lines_as_read(std::string_view text) {
  std::string lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == '\r' && (i + 1 == lines.size() || lines[i + 1] != '\n')) lines[i] = '\n';
  return lines;
}

// A line that no rule may drop or change: it holds a brace or a colon, which
// no list of portrait paths holds, and no string, bracket, comment or key.
bool inert(std::string_view l) {
  return l.find_first_of("{}:") != std::string_view::npos &&
         l.find_first_of("\"[]#") == std::string_view::npos &&
         l.find("//") == std::string_view::npos && l.find("standard_") == std::string_view::npos;
}

struct EditCase {
  std::vector<std::string> series;
  std::string_view default_eol;
  std::string_view text;
};

// The first byte picks the series and the default line end; the rest is the text.
EditCase edit_case(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t pick = data[0];
  const char* const stems[] = {"custom_portrait_", "p_", "mine/sub/x_", "a[b]#c//d_"};
  const int count = pick & 3;  // 0 to 3 lines, none included
  EditCase c;
  c.series = portrait_lines(stems[(pick >> 2) & 3], -1, static_cast<std::int32_t>(count - 2));
  c.default_eol = (pick & 16) ? "\r\n" : "\n";
  c.text = std::string_view(reinterpret_cast<const char*>(data + 1), size - 1);
  return c;
}

std::string check_rerun(const EditCase& c, const EditResult& once) {
  EditResult twice = edit_portraits(once.text, c.series, c.default_eol);
  if (twice.text != once.text) return "editing the result again changed it";
  if (twice.found != once.found) return "the result lost or gained a portrait list";
  if (balanced(lines_as_read(c.text)) && !balanced(lines_as_read(once.text)))
    return "balanced brackets became unbalanced";
  return "";
}

std::string check_kept_lines(const EditCase& c, const EditResult& once) {
  if (!once.found && once.text != c.text) return "a text without lists changed";
  if (!c.text.empty() && c.text.back() == '\n' && (once.text.empty() || once.text.back() != '\n'))
    return "the last line lost its line end";
  const std::vector<std::string_view> in = lines_with_ends(c.text);
  const std::vector<std::string_view> out = lines_with_ends(once.text);
  std::size_t at = 0;
  for (std::string_view l : in) {
    if (!inert(l)) continue;
    while (at < out.size() && out[at] != l) ++at;
    if (at == out.size()) return "a line outside the lists was lost, moved or changed";
    ++at;
  }
  return "";
}

// --- The result read as loose JSON ---------------------------------------------

constexpr std::size_t npos = std::string_view::npos;

bool is_portrait_key(const std::string& key) {
  return key == "\"standard_male\"" || key == "standard_male" || key == "\"standard_female\"" ||
         key == "standard_female";
}

// A list the editor must replace: under a portrait key, holding scalars only.
bool is_portrait_list(const std::string& key, const LooseValue& v) {
  if (!is_portrait_key(key) || v.kind != LooseValue::Kind::list) return false;
  for (const LooseValue& item : v.items)
    if (item.kind != LooseValue::Kind::scalar) return false;
  return true;
}

bool holds_series(const LooseValue& v, const LooseValue& series) {
  if (v.kind != LooseValue::Kind::list || v.items.size() != series.items.size()) return false;
  for (std::size_t i = 0; i < v.items.size(); ++i)
    if (v.items[i].kind != LooseValue::Kind::scalar || v.items[i].scalar != series.items[i].scalar)
      return false;
  return true;
}

// What differs between `in` and `out`, portrait lists aside, which must hold
// the series; empty when nothing.
std::string compare(const LooseValue& in, const LooseValue& out, const LooseValue& series) {
  if (in.kind != out.kind) return "a value outside the portrait lists changed its kind";
  if (in.kind == LooseValue::Kind::scalar)
    return in.scalar == out.scalar ? "" : "a value outside the portrait lists changed";
  if (in.items.size() != out.items.size() || in.members.size() != out.members.size())
    return "a list or object outside the portrait lists lost or gained values";
  for (std::size_t i = 0; i < in.items.size(); ++i) {
    std::string differs = compare(in.items[i], out.items[i], series);
    if (!differs.empty()) return differs;
  }
  for (std::size_t i = 0; i < in.members.size(); ++i) {
    const auto& [key, value] = in.members[i];
    if (key != out.members[i].first) return "a key changed";
    if (is_portrait_list(key, value)) {
      if (!holds_series(out.members[i].second, series))
        return "a portrait list does not hold the series";
      continue;
    }
    std::string differs = compare(value, out.members[i].second, series);
    if (!differs.empty()) return differs;
  }
  return "";
}

void collect_portrait_lists(const LooseValue& v, std::vector<const LooseValue*>* lists) {
  for (const LooseValue& item : v.items) collect_portrait_lists(item, lists);
  for (const auto& [key, value] : v.members) {
    if (is_portrait_list(key, value)) lists->push_back(&value);
    else collect_portrait_lists(value, lists);
  }
}

// The line end the new entries of the list opening at `open` take: their
// line's, or the last line's when theirs is the last and has none.
std::string_view list_line_end(std::string_view text, std::size_t open, std::string_view fallback) {
  std::size_t nl = text.find('\n', open);
  if (nl == npos) nl = text.rfind('\n');
  if (nl == npos) return fallback;
  return nl > 0 && text[nl - 1] == '\r' ? "\r\n" : "\n";
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// Where the line of the "]" at `close` starts when the "]" opens that line
// and the line comes after the "[" at `open`; npos otherwise.
std::size_t own_line_of(std::string_view text, std::size_t close, std::size_t open) {
  std::size_t i = close;
  while (i > open + 1 && blank(text[i - 1])) --i;
  return i > open + 1 && text[i - 1] == '\n' ? i : npos;
}

std::string_view indent_of_line(std::string_view text, std::size_t pos) {
  const std::size_t nl = text.rfind('\n', pos);
  const std::size_t start = nl == npos ? 0 : nl + 1;
  std::size_t end = start;
  while (end < pos && (text[end] == ' ' || text[end] == '\t')) ++end;
  return text.substr(start, end - start);
}

// `out` goes on at `*at` with `piece`: take it.
bool take(std::string_view out, std::size_t* at, std::string_view piece) {
  if (out.compare(*at, piece.size(), piece) != 0) return false;
  *at += piece.size();
  return true;
}

// The new entries of one list, from just after its "[" to its "]" in `out`.
std::string take_new_entries(const EditCase& c, const LooseValue& list, std::string_view out,
                             std::size_t* at, std::size_t* from) {
  const std::string_view eol = list_line_end(c.text, list.open, c.default_eol);
  if (!take(out, at, eol)) return "the new entries do not start a line";
  for (const std::string& line : c.series)
    if (!take(out, at, line) || !take(out, at, eol))
      return "a new entry is not a series line with its list's line end";
  *from = own_line_of(c.text, list.close, list.open);
  if (*from != npos) return "";  // the "]" keeps its line
  *from = list.close;
  const std::size_t blanks = std::min(out.find_first_not_of(" \t", *at), out.size()) - *at;
  if (indent_of_line(c.text, list.open).substr(0, blanks) != out.substr(*at, blanks))
    return "the bracket after the new entries is not at its list's indent";
  *at += blanks;
  return "";
}

// Every byte outside the portrait lists is where it was.
std::string check_bytes(const EditCase& c, const std::vector<const LooseValue*>& lists,
                        std::string_view out) {
  std::size_t from = 0, at = 0;
  for (const LooseValue* list : lists) {
    if (!take(out, &at, c.text.substr(from, list->open + 1 - from)))
      return "bytes outside the portrait lists changed";
    std::string broken = take_new_entries(c, *list, out, &at, &from);
    if (!broken.empty()) return broken;
  }
  if (out.substr(at) != c.text.substr(from)) return "bytes outside the portrait lists changed";
  return "";
}

// What parses as the game's loose JSON still does, with the same keys and
// values and the same bytes outside the portrait lists.
std::string check_as_json(const EditCase& c, const EditResult& once) {
  LooseValue in, out, series;
  if (!parse_loose_json(c.text, &in)) return "";
  if (!parse_loose_json(once.text, &out)) return "a text that parsed does not parse after the edit";
  std::string series_text = "[";
  for (const std::string& line : c.series) series_text += line + "\n";
  if (!parse_loose_json(series_text + "]", &series)) return "the series does not parse";
  std::string broken = compare(in, out, series);
  if (!broken.empty()) return broken;
  std::vector<const LooseValue*> lists;
  collect_portrait_lists(in, &lists);
  std::sort(lists.begin(), lists.end(),
            [](const LooseValue* a, const LooseValue* b) { return a->open < b->open; });
  if (once.found != !lists.empty()) return "found a portrait list where there is none, or none";
  return check_bytes(c, lists, once.text);
}

// --- Answers --------------------------------------------------------------------

std::int64_t overlap(std::int64_t a, std::int64_t b, std::int64_t lo, std::int64_t hi) {
  return std::max<std::int64_t>(0, std::min(b, hi) - std::max(a, lo) + 1);
}

// The bytes of the series' lines with CRLF ends, counted by widths of numbers.
std::int64_t series_size(std::size_t stem_size, std::int64_t lo, std::int64_t hi) {
  const std::int64_t fixed =
      static_cast<std::int64_t>(std::string_view("\t\t\t\"graphics/portraits/.png\",\r\n").size() +
                                stem_size);
  std::int64_t total = (hi - lo + 1) * fixed;
  for (std::int64_t width = 1, low = 0, high = 9; width <= 10; ++width) {
    total += width * overlap(low, high, lo, hi);                           // 0 and up
    total += (width + 1) * overlap(-high, -std::max<std::int64_t>(low, 1), lo, hi);  // a sign
    low = high + 1;
    high = high * 10 + 9;
  }
  return total;
}

// The properties of one edit, for a text read as it stands.
std::string check_each(const EditCase& c, const EditResult& once) {
  std::string broken = check_rerun(c, once);
  if (broken.empty()) broken = check_kept_lines(c, once);
  if (broken.empty()) broken = check_as_json(c, once);
  return broken;
}

}  // namespace

std::string check_edit(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return "";
  const EditCase c = edit_case(data, size);
  const EditResult once = edit_portraits(c.text, c.series, c.default_eol);
  if (c.text.find('\n') != npos || c.text.find('\r') == npos) return check_each(c, once);
  const std::string read = lines_as_read(c.text);
  // CR alone: the edit of its LF form, given back its CRs; that form is
  // checked as any other text.
  EditCase lf = c;
  lf.text = read;
  lf.default_eol = "\n";
  const EditResult as_lf = edit_portraits(lf.text, lf.series, lf.default_eol);
  std::string back = as_lf.text;
  std::replace(back.begin(), back.end(), '\n', '\r');
  if (back != once.text || as_lf.found != once.found)
    return "a text with CR line ends is not edited as its LF form";
  if (edit_portraits(once.text, c.series, c.default_eol).text != once.text)
    return "editing the result again changed it";
  return check_each(lf, as_lf);
}

std::string check_scale(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return "";
  const EditCase c = edit_case(data, size);
  std::string piece(c.text), line;
  std::replace(piece.begin(), piece.end(), '\n', ' ');
  while (line.size() < (1u << 18)) line += piece;

  const auto start = std::chrono::steady_clock::now();
  const EditResult r = edit_portraits(line, c.series, c.default_eol);
  // A tenth of a second even with the fuzzer's sanitizers; quadratic takes many.
  if (std::chrono::steady_clock::now() - start > std::chrono::seconds(1))
    return "one long line took more than a second";
  if (!r.found && r.text != line) return "a line without lists changed";
  if (balanced(lines_as_read(line)) && !balanced(lines_as_read(r.text)))
    return "balanced brackets became unbalanced";
  // Each list adds at most the series, its line ends and an indent.
  std::size_t keys = 0, per_list = 2 + 64;
  for (std::size_t i = line.find("standard_"); i != npos; i = line.find("standard_", i + 1)) ++keys;
  for (const std::string& s : c.series) per_list += s.size() + 2;
  if (r.text.size() > line.size() + keys * per_list) return "the result grew more than its lists";
  return "";
}

// One accepted series, checked against the bounds that keep every file sound.
std::string check_series(const SeriesAnswer& a) {
  if (a.stem.size() > kMaxStemBytes) return "accepted a stem over the bound";
  for (unsigned char c : a.stem)
    if (c < 0x20 || c == 0x7f || std::string_view("\"\\<>:|?").find(static_cast<char>(c)) !=
                                     std::string_view::npos)
      return "accepted a stem that breaks the entry or the file name";
  if (a.kind != SeriesAnswer::numbers) return "";
  if (a.stem.find('*') != std::string::npos) return "accepted a star in a numbered stem";
  if (a.first > a.last) return "accepted a first number greater than the last";
  if (static_cast<std::int64_t>(a.last) - a.first + 1 > kMaxSeriesLength)
    return "accepted a series over the bound";
  if (series_size(a.stem.size(), a.first, a.last) > kMaxSeriesBytes)
    return "accepted a series over the bound on its bytes";
  // Every line of the series stays one entry line the editor leaves alone.
  std::string line = portrait_line(a.stem, a.last, a.width);
  if (line.find('\n') != std::string::npos || find_key_open(line, nullptr) != std::string::npos)
    return "a series line could be taken for something else";
  return "";
}

bool same_series(const SeriesAnswer& a, const SeriesAnswer& b) {
  return a.kind == b.kind && a.stem == b.stem && a.first == b.first && a.last == b.last &&
         a.width == b.width;
}

std::string check_answers(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words = answer_words(input);
  if (words.size() > 7) words.resize(7);
  const ParsedRequest r = parse_request(words);
  if (r.status == ParsedRequest::refused) {
    const Message said = ask_words::refusal(r.error);
    const std::string en = english(said), zh = chinese(said);
    if (en.empty() || en.find('\n') != std::string::npos || zh.empty() ||
        zh.find('\n') != std::string::npos)
      return "a refusal is not one line in each language";
    return "";
  }
  if (r.error.kind != AnswerError::none) return "an accepted answer carries an error";
  if (r.status == ParsedRequest::waiting) return "";
  std::string wrong = check_series(r.request.male);
  if (wrong.empty() && r.request.apart) wrong = check_series(r.request.female);
  if (!wrong.empty()) return wrong;
  // The canonical form of what was accepted reads back the same.
  const ParsedRequest again = parse_request(answer_words(request_text(r.request)));
  if (again.status != r.status || !same_series(again.request.male, r.request.male) ||
      again.request.apart != r.request.apart ||
      (r.request.apart && !same_series(again.request.female, r.request.female)))
    return "the accepted answers do not read back";
  return "";
}
