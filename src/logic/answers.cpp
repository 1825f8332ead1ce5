#include "logic/answers.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "logic/ascii_case.h"
#include "logic/pictures/number_ranges.h"
#include "logic/pictures/portrait_lines.h"
#include "logic/text_encoding.h"

namespace {

using Error = AnswerError;

Error error(Error::Kind kind) {
  Error e;
  e.kind = kind;
  return e;
}

// A value as a refusal repeats it: a very long one cut short.
std::string shown(const std::string& word) {
  if (word.size() <= 40) return word;
  std::size_t cut = 40;
  while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
  return word.substr(0, cut) + "... (" + std::to_string(word.size()) + " characters)";
}

// A full-width input method types digits and signs of its own: the same
// number, in ASCII. Other characters stay as they are.
std::string ascii_digits(const std::string& word) {
  std::string out;
  for (std::size_t i = 0; i < word.size();) {
    std::size_t next = i;
    char32_t c = 0;
    if (next_code_point(word, &next, &c) && c >= 0xFF10 && c <= 0xFF19) {
      out += static_cast<char>('0' + (c - 0xFF10));
    } else if (next > i && (c == 0xFF0D || c == 0xFF0B)) {
      out += c == 0xFF0D ? '-' : '+';
    } else {
      out.append(word, i, std::max(next, i + 1) - i);
    }
    i = std::max(next, i + 1);
  }
  return out;
}

bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Decimal with an optional sign, nothing else: "12abc" or "1e3" are not numbers.
bool looks_like_number(const std::string& word) {
  const std::string w = ascii_digits(word);
  std::string_view digits = w;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
  return all_digits(digits);
}

// Decimal with an optional sign; false when it is none or out of range.
bool parse_int32(const std::string& typed, std::int32_t* out, bool* out_of_range) {
  *out_of_range = false;
  if (!looks_like_number(typed)) return false;
  const std::string word = ascii_digits(typed);
  const bool negative = word[0] == '-';
  std::int64_t magnitude = 0;
  for (char c : word) {
    if (c < '0' || c > '9') continue;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > 2147483648LL) break;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX || value < INT32_MIN) {
    *out_of_range = true;
    return false;
  }
  *out = static_cast<std::int32_t>(value);
  return true;
}

// Leading zeros of a number that is not negative: "01" is two digits wide.
int width_of(const std::string& typed) {
  std::string word = ascii_digits(typed);
  if (!word.empty() && word[0] == '+') word.erase(0, 1);
  return word.size() > 1 && word[0] == '0' ? static_cast<int>(word.size()) : 0;
}

// The stem becomes part of a quoted path in every faction file and part of a
// picture's file name; a pattern may hold `*` besides.
bool stem_char_allowed(unsigned char c, bool pattern) {
  if (c < 0x20 || c == 0x7f) return false;
  switch (c) {
    case '*': return pattern;
    case '"': case '\\': case '<': case '>': case ':': case '|': case '?':
      return false;
    default:
      return true;
  }
}

// A path below graphics/portraits without empty or "." parts ("/p_",
// "./p_", "a//p_" name no picture the player has); a final "/" stays, since
// "mine/" numbers pictures named 0.png, 1.png and on.
std::string without_empty_parts(const std::string& stem) {
  std::string out;
  for (std::size_t start = 0; start <= stem.size();) {
    std::size_t end = stem.find('/', start);
    if (end == std::string::npos) end = stem.size();
    const std::string part = stem.substr(start, end - start);
    const bool last = end == stem.size();
    if (!part.empty() && part != ".") out += part + (last ? "" : "/");
    start = end + 1;
  }
  return out;
}

// Whether a stem climbs out of graphics/portraits: a ".." part.
bool climbs_out(const std::string& stem) {
  for (std::size_t start = 0; start <= stem.size();) {
    std::size_t end = stem.find('/', start);
    if (end == std::string::npos) end = stem.size();
    if (stem.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

// The stem the player meant: without the folder the tool adds itself, and
// without a ".png" and its number, which the tool adds after the stem.
std::string meant_stem(std::string stem, bool pattern) {
  stem = without_empty_parts(stem);
  // The folder may follow a mod's own path: "data/graphics/portraits/p_".
  bool folder_only = false;
  stem = std::string(below_portrait_folder(stem, &folder_only));
  if (folder_only) return "";
  if (pattern) return stem;
  // A picture's extension, with the number before it or anything after it:
  // the tool writes the number and ".png" itself.
  for (const char* extension : {".png", ".jpg", ".jpeg", ".gif", ".bmp", ".webp", ".tga", ".dds"}) {
    const std::string_view ext = extension;
    for (std::size_t at = 0; at + ext.size() <= stem.size(); ++at) {
      if (!starts_with_ignoring_ascii_case(std::string_view(stem).substr(at), ext)) continue;
      const std::size_t after = at + ext.size();
      if (after < stem.size() && is_ascii_letter(stem[after])) continue;
      stem.resize(at);
      while (!stem.empty() && stem.back() >= '0' && stem.back() <= '9') stem.pop_back();
      return stem;
    }
  }
  return stem;
}

// What is wrong with a stem or a pattern, or nothing.
Error stem_problem(const std::string& stem, bool pattern) {
  for (unsigned char c : stem)
    if (!stem_char_allowed(c, pattern)) return error(Error::stem_character);
  // A byte order mark piped in front of the stem, or a zero-width space, does
  // not show on the console but would end up in every path.
  if (std::optional<char32_t> hidden = find_invisible_character(stem)) {
    Error e = error(Error::invisible_character);
    e.detail = code_point_label(*hidden);
    return e;
  }
  if (stem_too_long(stem.size())) {
    Error e = error(Error::stem_too_long);
    e.count = static_cast<std::int64_t>(stem.size());
    return e;
  }
  if (climbs_out(stem)) {
    Error e = error(Error::stem_climbs);
    e.value = shown(stem);
    return e;
  }
  // Typed, a space of any width separates values; in an argument it would
  // become part of every path.
  for (std::size_t pos = 0; pos < stem.size();) {
    char32_t c;
    if (!next_code_point(stem, &pos, &c)) {
      ++pos;
    } else if (is_wide_space(c)) {
      Error e = error(Error::invisible_character);
      e.detail = code_point_label(c);
      return e;
    }
  }
  const std::string meant = meant_stem(stem, pattern);
  if (meant != stem) {
    Error e = error(Error::stem_form);
    e.value = shown(stem);
    e.detail = meant;
    return e;
  }
  return {};
}

Error numbers_problem(const std::string& first, const std::string& last, SeriesAnswer* s) {
  const std::string* words[2] = {&first, &last};
  std::int32_t* targets[2] = {&s->first, &s->last};
  for (int i = 0; i < 2; ++i) {
    bool out_of_range = false;
    if (parse_int32(*words[i], targets[i], &out_of_range)) continue;
    Error e = error(out_of_range ? Error::out_of_range : Error::not_a_number);
    e.which = i;
    e.value = shown(*words[i]);
    return e;
  }
  if (s->first > s->last) {
    Error e = error(Error::first_greater);
    e.value = first;
    e.detail = last;
    return e;
  }
  s->width = s->first >= 0 ? width_of(first) : 0;
  if (number_too_wide(s->width)) {
    Error e = error(Error::too_wide);
    e.value = shown(first);
    e.count = s->width;
    return e;
  }
  return {};
}

Error size_problem(const SeriesAnswer& s) {
  const std::int64_t count = static_cast<std::int64_t>(s.last) - s.first + 1;
  const std::int64_t bytes = portrait_lines_bytes(s.stem, s.first, s.last, s.width);
  Error e;
  switch (series_bound(count, bytes)) {
    case SeriesBound::none: return e;
    case SeriesBound::entries:
      e = error(Error::too_many_numbers);
      e.count = count;
      return e;
    case SeriesBound::bytes:
      e = error(Error::too_many_bytes);
      e.count = bytes;
      return e;
  }
  return e;
}

// `STEM FIRST LAST` from values[at..at+2].
Error numbers_series(const std::vector<std::string>& values, std::size_t at, SeriesAnswer* s) {
  s->kind = SeriesAnswer::numbers;
  s->stem = values[at];
  Error e = stem_problem(s->stem, false);
  if (e.kind == Error::none) e = numbers_problem(values[at + 1], values[at + 2], s);
  if (e.kind == Error::none) e = size_problem(*s);
  return e;
}

// A stem or a pattern standing alone.
Error lone_series(const std::string& value, SeriesAnswer* s) {
  s->stem = value;
  s->kind = value.find('*') != std::string::npos ? SeriesAnswer::pattern : SeriesAnswer::stem_alone;
  if (s->kind == SeriesAnswer::stem_alone && !value.empty() && value.back() == '/') {
    s->kind = SeriesAnswer::pattern;
    s->stem += '*';
  }
  Error e = stem_problem(s->stem, s->kind == SeriesAnswer::pattern);
  if (e.kind == Error::stem_form) e.value = shown(value);
  return e;
}

ParsedRequest done(ParsedRequest::Status status, const Request& request, Error e, int series) {
  ParsedRequest r;
  r.request = request;
  r.status = e.kind == Error::none ? status : ParsedRequest::refused;
  r.error = e;
  if (e.kind != Error::none) r.error.series = series;
  return r;
}

// Two series: male then female, each checked on its own.
ParsedRequest two_series(const std::vector<std::string>& values, bool numbers) {
  Request request;
  request.apart = true;
  SeriesAnswer* series_of[2] = {&request.male, &request.female};
  for (int i = 0; i < 2; ++i) {
    Error e = numbers ? numbers_series(values, 3 * i, series_of[i])
                      : lone_series(values[i], series_of[i]);
    if (e.kind != Error::none) return done(ParsedRequest::refused, request, e, i);
  }
  return done(ParsedRequest::whole, request, {}, -1);
}

}  // namespace

ParsedRequest parse_request(const std::vector<std::string>& values) {
  Request request;
  switch (values.size()) {
    case 0: return done(ParsedRequest::waiting, request, {}, -1);
    case 1:
      return done(ParsedRequest::alone, request, lone_series(values[0], &request.male), -1);
    case 2:
      if (looks_like_number(values[1])) return done(ParsedRequest::waiting, request, {}, -1);
      return two_series(values, false);
    case 3:
      return done(ParsedRequest::whole, request, numbers_series(values, 0, &request.male), -1);
    case 6: return two_series(values, true);
    default: {
      Error e = error(Error::value_count);
      e.count = static_cast<std::int64_t>(values.size());
      return done(ParsedRequest::refused, request, e, -1);
    }
  }
}

std::string ascii_forms(std::string_view text, bool spaces) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t next = i;
    char32_t c = 0;
    if (!next_code_point(text, &next, &c)) {
      out += text[i++];
      continue;
    }
    // U+FF01 to U+FF5E are ASCII's "!" to "~" shifted by 0xFEE0.
    const char ascii = c >= 0xFF01 && c <= 0xFF5E ? static_cast<char>(c - 0xFEE0) : '\0';
    const bool read_as_ascii = is_ascii_letter(ascii) || (ascii >= '0' && ascii <= '9') ||
                               std::string_view("_*/-.+").find(ascii) != std::string_view::npos;
    if (read_as_ascii && ascii != '\0') {
      out += ascii;
    } else if (c == 0x3000 && spaces) {
      out += ' ';
    } else {
      out.append(text, i, next - i);
    }
    i = next;
  }
  return out;
}

namespace {

constexpr std::string_view kFullWidthTilde = u8"\uFF5E";
constexpr char32_t kIdeographicComma = 0x3001;

// The marks of a range between two numbers: "-" within one value only, so
// that "-5" stays a number.
bool range_mark(std::string_view w, const RangeWords& words, bool dash) {
  if ((dash && w == "-") || w == "~" || w == kFullWidthTilde) return true;
  return std::find(words.begin(), words.end(), w) != words.end();
}

// "01~10": the two numbers of a range within one value, or false.
bool split_range(const std::string& w, const RangeWords& words, std::string* first,
                 std::string* last) {
  for (std::size_t at = 1; at < w.size(); ++at) {
    if (w[at - 1] < '0' || w[at - 1] > '9') continue;
    std::size_t end = at;
    while (end < w.size() && (w[end] < '0' || w[end] > '9')) ++end;
    if (end == w.size() || !range_mark(std::string_view(w).substr(at, end - at), words, true))
      continue;
    if (!all_digits(std::string_view(w).substr(0, at)) ||
        !all_digits(std::string_view(w).substr(end)))
      return false;
    *first = w.substr(0, at);
    *last = w.substr(end);
    return true;
  }
  return false;
}

// A mark standing apart between two numbers ("1 ~ 5", "01 到10") joins them.
std::vector<std::string> joined_ranges(std::vector<std::string> words, const RangeWords& marks) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const bool after_number = !out.empty() && all_digits(out.back());
    std::string& w = words[i];
    if (after_number && i + 1 < words.size() && all_digits(words[i + 1]) &&
        range_mark(w, marks, true))
      continue;
    // The mark at the end of the first number, or at the start of the last.
    for (std::size_t cut = 1; cut < w.size(); ++cut) {
      const std::string_view head = std::string_view(w).substr(0, cut);
      const std::string_view tail = std::string_view(w).substr(cut);
      if (after_number && all_digits(tail) && range_mark(head, marks, false)) {
        w = std::string(tail);
        break;
      }
      if (all_digits(head) && i + 1 < words.size() && all_digits(words[i + 1]) &&
          range_mark(tail, marks, false)) {
        w = std::string(head);
        break;
      }
    }
    out.push_back(std::move(w));
  }
  return out;
}

}  // namespace

std::vector<std::string> split_ranges(const std::vector<std::string>& words,
                                      const RangeWords& range_words) {
  std::vector<std::string> values;
  for (const std::string& word : words) {
    const std::string w = ascii_forms(word, false);
    std::string first, last;
    if (split_range(w, range_words, &first, &last)) {
      values.push_back(first);
      values.push_back(last);
    } else {
      values.push_back(w);
    }
  }
  return values;
}

namespace {

// A quoted value at `*i` ("Male (*" or “Male (*”), its quotes left out: one
// value, spaces and all. False, and nothing read, where no quote opens one
// or none closes it.
bool quoted_value(std::string_view line, std::size_t* i, std::string* value) {
  std::size_t after = *i;
  char32_t open = 0;
  if (!next_code_point(line, &after, &open) || (open != '"' && open != 0x201C)) return false;
  const char32_t close = open == '"' ? '"' : 0x201D;
  for (std::size_t at = after; at < line.size();) {
    std::size_t next = at;
    char32_t c = 0;
    if (next_code_point(line, &next, &c) && c == close) {
      value->assign(line.substr(after, at - after));
      *i = next;
      return true;
    }
    at = std::max(next, at + 1);
  }
  return false;
}

}  // namespace

std::vector<std::string> answer_words(std::string_view typed, const RangeWords& range_words) {
  const std::string line = ascii_forms(typed);
  std::vector<std::string> words;
  std::string word;
  std::vector<std::string> loose;  // not yet through split_ranges
  auto end_word = [&] {
    if (!word.empty()) loose.push_back(std::move(word));
    word.clear();
  };
  auto flush_loose = [&] {
    for (std::string& w : split_ranges(joined_ranges(std::move(loose), range_words), range_words))
      words.push_back(std::move(w));
    loose.clear();
  };
  // Whether a number follows at `at`, white space aside.
  auto number_at = [&](std::size_t at) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    if (at < line.size() && (line[at] == '-' || line[at] == '+')) ++at;
    return at < line.size() && line[at] >= '0' && line[at] <= '9';
  };
  for (std::size_t i = 0; i < line.size();) {
    std::size_t next = i;
    char32_t c = 0;
    std::string quoted;
    if (word.empty() && quoted_value(line, &i, &quoted)) {
      flush_loose();
      if (!quoted.empty()) words.push_back(std::move(quoted));
      continue;
    }
    const bool code_point = next_code_point(line, &next, &c);
    if (std::isspace(static_cast<unsigned char>(line[i])) || line[i] == ',' ||
        (code_point && (is_wide_space(c) || c == 0xFF0C))) {
      end_word();
    } else if (code_point && c == kIdeographicComma) {
      // What the backslash key types under a Chinese input method.
      if (number_at(next)) end_word();
      else word += '/';
    } else if (line[i] == '\\') {
      word += '/';
    } else {
      word.append(line, i, std::max(next, i + 1) - i);
    }
    i = std::max(next, i + 1);
  }
  end_word();
  flush_loose();
  return words;
}

namespace {

// The values a series is typed as: its stem, then its two numbers.
void add_series_words(const SeriesAnswer& s, std::vector<std::string>* words,
                      std::vector<bool>* is_stem) {
  words->push_back(s.stem);
  is_stem->push_back(true);
  if (s.kind != SeriesAnswer::numbers) return;
  words->push_back(written_number(s.first, s.width));
  words->push_back(written_number(s.last, s.width));
  is_stem->insert(is_stem->end(), 2, false);
}

std::string joined(const std::vector<std::string>& words, const std::vector<bool>& is_stem,
                   bool quote_stems) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (!text.empty()) text += ' ';
    text += quote_stems && is_stem[i] ? "\"" + words[i] + "\"" : typed_again(words[i]);
  }
  return text;
}

}  // namespace

std::string typed_again(const std::string& value) {
  return answer_words(value) == std::vector<std::string>{value} ? value : "\"" + value + "\"";
}

std::string request_text(const Request& request) {
  std::vector<std::string> words;
  std::vector<bool> is_stem;
  add_series_words(request.male, &words, &is_stem);
  if (request.apart) add_series_words(request.female, &words, &is_stem);
  // A stem beside a number can read as a range ("33~ 33 176"): quoted, it
  // stays one value.
  const std::string plain = joined(words, is_stem, false);
  return answer_words(plain) == words ? plain : joined(words, is_stem, true);
}

bool take_add_mark(std::vector<std::string>* values) {
  if (values->empty() || values->front().empty() || values->front()[0] != '+') return false;
  values->front().erase(0, 1);
  if (values->front().empty()) values->erase(values->begin());
  return true;
}

namespace {

// A stem or pattern the player can type as the line shows it.
bool reads_back(const std::string& answer) {
  const std::vector<std::string> words = answer_words(answer);
  return words.size() == 1 && words[0] == answer &&
         parse_request(words).status == ParsedRequest::alone;
}

// The run of most numbers: the series a player would take whole.
const NumberRange& widest(const PictureGroup& g) {
  const NumberRange* best = &g.ranges.front();
  for (const NumberRange& r : g.ranges)
    if (r.last.value - r.first.value > best->last.value - best->first.value) best = &r;
  return *best;
}

std::string numbered_example(const PictureGroup& g, const NumberRange& r) {
  return g.answer + " " + written_number(r.first.value, r.first.width) + " " +
         written_number(r.last.value, r.first.width);
}

}  // namespace

AnswerExamples answer_examples(const CatalogOverview& all) {
  AnswerExamples ex;
  std::vector<const PictureGroup*> numbered;
  std::vector<std::string> lone;
  for (const PictureGroup& g : all.lines) {
    if (!reads_back(g.answer)) continue;
    if (lone.size() < 2) lone.push_back(g.answer);
    if (g.numbered && !g.ranges.empty() && numbered.size() < 2) numbered.push_back(&g);
  }
  if (!lone.empty()) ex.lone = lone[0];
  if (lone.size() == 2) ex.two = lone[0] + " " + lone[1];
  if (numbered.empty()) return ex;
  const PictureGroup& first = *numbered[0];
  const NumberRange& range = widest(first);
  ex.series = numbered_example(first, range);
  ex.first_picture = first.answer + written_number(range.first.value, range.first.width) + ".png";
  ex.last_picture = first.answer + written_number(range.last.value, range.first.width) + ".png";
  if (numbered.size() == 2) {
    ex.six = ex.series + " " + numbered_example(*numbered[1], widest(*numbered[1]));
  } else if (range.first.value < range.last.value) {
    // One series: its first half for the male lists, the rest for the female.
    NumberRange male = range, female = range;
    male.last.value = range.first.value + (range.last.value - range.first.value) / 2;
    female.first.value = male.last.value + 1;
    ex.six = numbered_example(first, male) + " " + numbered_example(first, female);
  } else {
    ex.six = ex.series + " " + ex.series;
  }
  return ex;
}

AnswerExamples answer_examples(const std::vector<PicturePack>& packs) {
  CatalogOverview listed;
  for (const PicturePack& p : packs) {
    for (const PackGroup& g : p.groups) {
      PictureGroup line;
      line.numbered = g.numbered;
      line.answer = g.answer;
      if (g.ranges) line.ranges = *g.ranges;
      line.count = g.count;
      listed.lines.push_back(std::move(line));
    }
  }
  return answer_examples(listed);
}

std::vector<std::string> nearest_names(const std::vector<std::string>& names,
                                       std::string_view typed, std::size_t most) {
  const std::string a = ascii_lower(typed);
  std::string_view start = a;
  while (!start.empty() && start.back() == '*') start.remove_suffix(1);
  constexpr std::size_t kFar = std::size_t(1) << 30;
  std::vector<std::pair<std::size_t, std::size_t>> by_distance;  // {distance, index}
  std::vector<std::size_t> row;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string b = ascii_lower(names[i]);
    row.assign(b.size() + 1, 0);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t x = 1; x <= a.size(); ++x) {
      std::size_t diagonal = row[0];
      row[0] = x;
      for (std::size_t y = 1; y <= b.size(); ++y) {
        const std::size_t up = row[y];
        row[y] = std::min({row[y] + 1, row[y - 1] + 1, diagonal + (a[x - 1] == b[y - 1] ? 0 : 1)});
        diagonal = up;
      }
    }
    // A name that begins as typed is nearer than any other: "ab_" is
    // nearer "ab_dog_" than "rpp_".
    const bool begins = b.rfind(start, 0) == 0;
    by_distance.push_back({row[b.size()] + (begins ? 0 : kFar), i});
  }
  const std::size_t n = std::min(most, by_distance.size());
  std::partial_sort(by_distance.begin(), by_distance.begin() + n, by_distance.end());
  std::vector<std::string> nearest;
  for (std::size_t k = 0; k < n; ++k) nearest.push_back(names[by_distance[k].second]);
  return nearest;
}

ParsedRequest parse_picture(const std::string& path) {
  Request request;
  request.male.kind = SeriesAnswer::pattern;
  request.male.stem = path;
  return done(ParsedRequest::alone, request, stem_problem(path, true), -1);
}

namespace {

std::string slashed(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

// The names of a path, without empty and "." ones.
std::vector<std::string> path_names(std::string_view path) {
  std::vector<std::string> names;
  const std::string s = slashed(path);
  for (std::size_t start = 0; start <= s.size();) {
    std::size_t end = s.find('/', start);
    if (end == std::string::npos) end = s.size();
    const std::string name = s.substr(start, end - start);
    if (!name.empty() && name != ".") names.push_back(name);
    start = end + 1;
  }
  return names;
}

std::string joined_names(const std::vector<std::string>& names, std::size_t from,
                         std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to; ++i) out += (i > from ? "/" : "") + names[i];
  return out;
}

// Quotes around the whole, ASCII or Chinese, taken off.
std::string_view unquoted(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  for (const auto& [open, close] : {std::pair<std::string_view, std::string_view>{"\"", "\""},
                                    {"'", "'"}, {u8"\u201C", u8"\u201D"}}) {
    if (s.size() >= open.size() + close.size() && s.substr(0, open.size()) == open &&
        s.substr(s.size() - close.size()) == close)
      return s.substr(open.size(), s.size() - open.size() - close.size());
  }
  return s;
}

bool drive_letter(std::string_view s) {
  return s.size() >= 3 && is_ascii_letter(s[0]) && s[1] == ':' && (s[2] == '\\' || s[2] == '/');
}

}  // namespace

PastedPath pasted_path(std::string_view line, std::string_view game_root, const NameCase& names) {
  PastedPath p;
  const std::string_view text = unquoted(line);
  p.path = std::string(text);
  const std::vector<std::string> typed = path_names(text);
  const std::string s = slashed(text);
  const bool absolute = drive_letter(text) || s.rfind("//", 0) == 0 ||
                        (s.rfind("/", 0) == 0 && typed.size() >= 2);
  if (absolute) {
    const std::vector<std::string> root = path_names(game_root);
    // A drive letter or a share starts both or neither.
    bool inside = typed.size() >= root.size() && drive_letter(text) == drive_letter(slashed(game_root));
    for (std::size_t i = 0; inside && i < root.size(); ++i) inside = names.same(typed[i], root[i]);
    p.kind = inside ? PastedPath::inside : PastedPath::outside;
    p.absolute = true;
    if (inside) p.relative = joined_names(typed, root.size(), typed.size());
    return p;
  }
  // Relative: from the game folder's own "mods" or "graphics", and no
  // numbers after it (a stem with its numbers is no path).
  const bool slash = s.find('/') != std::string::npos;
  const std::vector<std::string> words = answer_words(s);
  const bool numbers_follow = !words.empty() && looks_like_number(words.back());
  if (!slash || typed.empty() || numbers_follow) return p;
  if (!names.same(typed[0], "mods") && !names.same(typed[0], "graphics")) return p;
  p.kind = PastedPath::inside;
  p.relative = joined_names(typed, 0, typed.size());
  return p;
}

PathAnswer answer_of_path(std::string_view relative, const NameCase& names) {
  PathAnswer a;
  const std::vector<std::string> n = path_names(relative);
  std::size_t at = 0;
  while (at + 1 < n.size() && !(names.same(n[at], "graphics") && names.same(n[at + 1], "portraits")))
    ++at;
  const bool mod = n.size() >= 2 && names.same(n[0], "mods");
  if (at + 1 < n.size()) {
    if (at + 2 == n.size()) {
      // A mod's portraits folder: the mod's pictures.
      if (mod && at == 2) a = {PathAnswer::mod, joined_names(n, 0, 2)};
      return a;
    }
    const bool png = ends_with_ignoring_ascii_case(n.back(), ".png");
    a.kind = png ? PathAnswer::picture : PathAnswer::folder;
    a.value = joined_names(n, at + 2, n.size()) + (png ? "" : "/");
    return a;
  }
  if (mod && (n.size() == 2 || (n.size() == 3 && names.same(n[2], "graphics"))))
    a = {PathAnswer::mod, joined_names(n, 0, 2)};
  return a;
}
