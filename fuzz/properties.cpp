#include "properties.h"

#include <string_view>
#include <vector>

#include "logic/answers.h"
#include "logic/portrait_edit.h"
#include "logic/series.h"

// The line splitting and the bracket lexer below are written apart from the
// editor's on purpose, so that a fault in the editor is not copied into the
// check that is meant to catch it.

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
  if (balanced(c.text) && !balanced(once.text)) return "balanced brackets became unbalanced";
  return "";
}

std::string check_kept_lines(const EditCase& c, const EditResult& once) {
  if (!once.found && once.text != c.text) return "a text without lists changed";
  if (!c.text.empty() && c.text.back() == '\n' && (once.text.empty() || once.text.back() != '\n'))
    return "the last line lost its line end";
  const std::vector<std::string_view> in = lines_with_ends(c.text), out = lines_with_ends(once.text);
  std::size_t at = 0;
  for (std::string_view l : in) {
    if (!inert(l)) continue;
    while (at < out.size() && out[at] != l) ++at;
    if (at == out.size()) return "a line outside the lists was lost, moved or changed";
    ++at;
  }
  return "";
}

}  // namespace

std::string check_edit(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return "";
  const EditCase c = edit_case(data, size);
  const EditResult once = edit_portraits(c.text, c.series, c.default_eol);
  std::string broken = check_rerun(c, once);
  if (broken.empty()) broken = check_kept_lines(c, once);
  return broken;
}

std::string check_answers(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < input.size() && words.size() < 3) {
    while (i < input.size() && (input[i] == ' ' || input[i] == '\n' || input[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < input.size() && input[i] != ' ' && input[i] != '\n' && input[i] != '\t') ++i;
    if (i > start) words.emplace_back(input.substr(start, i - start));
  }
  ParsedAnswers r = parse_answers(words);
  if (!r.ok) {
    if (r.error.empty() || r.error.find('\n') != std::string::npos)
      return "a refusal is not one line";
    return "";
  }
  if (!r.error.empty()) return "an accepted answer carries an error";
  const Answers& a = r.answers;
  if (a.first > a.last) return "accepted a first number greater than the last";
  if (static_cast<std::int64_t>(a.last) - a.first + 1 > kMaxSeriesLength)
    return "accepted a series over the bound";
  for (unsigned char c : a.stem)
    if (c < 0x20 || c == 0x7f || std::string_view("\"\\<>:|?*").find(static_cast<char>(c)) !=
                                     std::string_view::npos)
      return "accepted a stem that breaks the entry or the file name";
  // The canonical form of what was accepted reads back the same.
  ParsedAnswers again =
      parse_answers({a.stem, std::to_string(a.first), std::to_string(a.last)});
  if (!again.ok || again.answers.first != a.first || again.answers.last != a.last)
    return "the accepted numbers do not read back";
  // Every line of the series stays one entry line the editor leaves alone.
  std::string line = portrait_line(a.stem, a.last);
  if (line.find('\n') != std::string::npos || find_key_open(line, nullptr) != std::string::npos)
    return "a series line could be taken for something else";
  return "";
}
