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

std::vector<std::string> split_ranges(const std::vector<std::string>& words) {
  std::vector<std::string> values;
  for (const std::string& word : words) {
    const std::string w = ascii_digits(word);
    const std::size_t dash = w.find('-');
    if (dash != std::string::npos && all_digits(std::string_view(w).substr(0, dash)) &&
        all_digits(std::string_view(w).substr(dash + 1))) {
      values.push_back(w.substr(0, dash));
      values.push_back(w.substr(dash + 1));
    } else {
      values.push_back(word);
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

std::vector<std::string> answer_words(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  std::vector<std::string> loose;  // not yet through split_ranges
  auto end_word = [&] {
    if (!word.empty()) loose.push_back(std::move(word));
    word.clear();
  };
  auto flush_loose = [&] {
    for (std::string& w : split_ranges(loose)) words.push_back(std::move(w));
    loose.clear();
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
    if (std::isspace(static_cast<unsigned char>(line[i])) || line[i] == ',' ||
        (next_code_point(line, &next, &c) && (is_wide_space(c) || c == 0xFF0C))) {
      end_word();
      i = std::max(next, i + 1);
      continue;
    }
    word += line[i++];
  }
  end_word();
  flush_loose();
  return words;
}

namespace {

std::string series_text(const SeriesAnswer& s) {
  if (s.kind != SeriesAnswer::numbers) return typed_again(s.stem);
  return typed_again(s.stem) + " " + written_number(s.first, s.width) + " " +
         written_number(s.last, s.width);
}

}  // namespace

std::string typed_again(const std::string& value) {
  return answer_words(value) == std::vector<std::string>{value} ? value : "\"" + value + "\"";
}

std::string request_text(const Request& request) {
  std::string text = series_text(request.male);
  if (request.apart) text += " " + series_text(request.female);
  return text;
}

bool take_add_mark(std::vector<std::string>* values) {
  if (values->empty() || values->front().empty() || values->front()[0] != '+') return false;
  values->front().erase(0, 1);
  if (values->front().empty()) values->erase(values->begin());
  return true;
}
