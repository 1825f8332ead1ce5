#include "logic/portrait_edit.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr std::size_t npos = std::string_view::npos;

// A closing bracket that shared its line gets the list's indent, but never
// more than this: many lists on one long indented line must not copy it each.
constexpr std::size_t kMaxIndent = 64;

// --- Tokens of the game's loose JSON ----------------------------------------

// A string the line ends before its closing quote is `open_string`: where the
// game's reader takes it to end is anyone's guess.
enum class Kind {
  end, string, open_string, word, comment, colon, comma, open_list, close_list, open_object,
  close_object
};

struct Token {
  Kind kind;
  std::size_t begin;
  std::size_t end;
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }
// A lone CR ends a comment or a string as LF does, also in a file of LF or
// CRLF: an editor may have left one, and the game's reader stops there.
bool is_line_end(char c) { return c == '\n' || c == '\r'; }
bool is_space(char c) { return is_blank(c) || c == '\n'; }

bool comment_at(std::string_view s, std::size_t i) {
  return s[i] == '#' || (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '/');
}

Kind punctuation(char c) {
  switch (c) {
    case ':': return Kind::colon;
    case ',': return Kind::comma;
    case '[': return Kind::open_list;
    case ']': return Kind::close_list;
    case '{': return Kind::open_object;
    case '}': return Kind::close_object;
    default: return Kind::word;
  }
}

// A string ends at its closing quote, or unclosed at the line end.
Token string_token(std::string_view s, std::size_t begin) {
  std::size_t i = begin + 1;
  for (; i < s.size() && !is_line_end(s[i]); ++i) {
    if (s[i] == '"') return {Kind::string, begin, i + 1};
    if (s[i] == '\\' && i + 1 < s.size() && !is_line_end(s[i + 1])) ++i;
  }
  return {Kind::open_string, begin, i};
}

// A bare word: a key or a value written without quotes.
std::size_t word_end(std::string_view s, std::size_t i) {
  while (i < s.size() && !is_space(s[i]) && s[i] != '"' && punctuation(s[i]) == Kind::word &&
         !comment_at(s, i))
    ++i;
  return i;
}

Token next_token(std::string_view s, std::size_t i) {
  while (i < s.size() && is_space(s[i])) ++i;
  if (i == s.size()) return {Kind::end, i, i};
  if (s[i] == '"') return string_token(s, i);
  if (comment_at(s, i)) return {Kind::comment, i, std::min(s.find_first_of("\r\n", i), s.size())};
  const Kind k = punctuation(s[i]);
  if (k != Kind::word) return {k, i, i + 1};
  return {Kind::word, i, word_end(s, i)};
}

Token next_code_token(std::string_view s, std::size_t i) {
  Token t = next_token(s, i);
  while (t.kind == Kind::comment) t = next_token(s, t.end);
  return t;
}

// The key's name without its quotes; empty for what is no key.
std::string_view key_name(std::string_view s, const Token& t) {
  std::string_view name = s.substr(t.begin, t.end - t.begin);
  if (t.kind == Kind::string) {
    if (name.size() < 2 || name.back() != '"') return {};
    return name.substr(1, name.size() - 2);
  }
  return t.kind == Kind::word ? name : std::string_view();
}

// The whole quoted string or the whole bare word names a portrait list.
bool is_portrait_key_name(std::string_view s, const Token& t) {
  const std::string_view name = key_name(s, t);
  return name == "standard_male" || name == "standard_female";
}

bool followed_by_colon(std::string_view s, const Token& t) {
  return next_code_token(s, t.end).kind == Kind::colon;
}

// Where the list of the portrait key `key` opens, or npos when `key` is none.
// `colon_ends` is set when nothing but comments follows the key's colon.
std::size_t list_after_key(std::string_view s, const Token& key, bool* colon_ends) {
  if (!is_portrait_key_name(s, key)) return npos;
  const Token colon = next_code_token(s, key.end);
  if (colon.kind != Kind::colon) return npos;
  const Token open = next_code_token(s, colon.end);
  if (open.kind == Kind::end && colon_ends) *colon_ends = true;
  return open.kind == Kind::open_list ? open.begin : npos;
}

// Where `pos`'s line starts when only blanks stand before it there and that
// line begins after `after`; npos otherwise.
std::size_t start_if_first_on_line(std::string_view s, std::size_t pos, std::size_t after) {
  while (pos > 0 && is_blank(s[pos - 1])) --pos;
  return pos > after + 1 && s[pos - 1] == '\n' ? pos : npos;
}

// --- Lines, looked up at positions that only grow ----------------------------

// Each byte is looked at about once however many lists share a line.
class Lines {
 public:
  explicit Lines(std::string_view text)
      : text_(text), newline_(text.find('\n')), last_newline_(text.rfind('\n')) {}

  std::size_t start_of(std::size_t pos) {
    for (std::size_t i = pos; i > checked_; --i) {
      if (text_[i - 1] == '\n') {
        start_ = i;
        break;
      }
    }
    checked_ = pos;
    return start_;
  }

  // The line end of `pos`'s line, or of the last line when `pos` stands on
  // the last line, which has none; empty when the text has no line end.
  std::string_view end_of(std::size_t pos) {
    if (newline_ < pos) newline_ = text_.find('\n', pos);
    const std::size_t nl = newline_ != npos ? newline_ : last_newline_;
    if (nl == npos) return {};
    return nl > 0 && text_[nl - 1] == '\r' ? "\r\n" : "\n";
  }

 private:
  std::string_view text_;
  std::size_t start_ = 0, checked_ = 0;
  std::size_t newline_, last_newline_;
};

// --- The editor ---------------------------------------------------------------

class Editor {
 public:
  Editor(std::string_view text, const std::vector<std::string>& male,
         const std::vector<std::string>& female, std::string_view default_eol, bool add,
         std::string* out)
      : text_(text), male_(male), female_(female), default_eol_(default_eol), add_(add),
        out_(*out), lines_(text) {
    out_.clear();
    // Room for the usual two lists, so a long series is not copied while growing.
    std::size_t series_size = 0;
    for (const std::string& s : male) series_size += s.size() + 2;
    for (const std::string& s : female) series_size += s.size() + 2;
    out_.reserve(text.size() + text.size() / 16 + series_size + 64);
  }

  bool run() {
    for (std::size_t i = 0; !too_big_;) {
      const Token t = next_token(text_, i);
      if (t.kind == Kind::end) break;
      i = t.end;
      const std::size_t open = list_after_key(text_, t, nullptr);
      if (open != npos)
        i = edit_list(open, key_name(text_, t) == "standard_female" ? female_ : male_);
    }
    if (too_big_) out_.clear();
    else copy_to(text_.size());
    return found_;
  }
  bool too_big() const { return too_big_; }
  bool unclosed_string() const { return unclosed_string_; }

 private:
  // How the entries after a list's "[" end: at its "]"; at a key or "}" on a
  // line of its own, or at the text's end, where the list was left unclosed;
  // or at something no list of portrait paths holds (a list or object of its
  // own, a stray colon), which leaves the list as it is.
  enum class End { closed, unclosed, foreign, open_string };
  struct ListEnd {
    std::size_t at;
    End how;
  };

  ListEnd scan_list(std::size_t open) const {
    for (std::size_t i = open + 1;;) {
      const Token t = next_token(text_, i);
      switch (t.kind) {
        case Kind::end: return {t.begin, End::unclosed};
        case Kind::close_list: return {t.begin, End::closed};
        case Kind::comment: case Kind::comma: break;
        case Kind::string: case Kind::word:
          if (followed_by_colon(text_, t)) return ended_by_line(t.begin, open);
          break;
        case Kind::close_object: return ended_by_line(t.begin, open);
        case Kind::open_string: return {t.begin, End::open_string};
        default: return {t.begin, End::foreign};
      }
      i = t.end;
    }
  }

  ListEnd ended_by_line(std::size_t at, std::size_t open) const {
    const bool own_line = start_if_first_on_line(text_, at, open) != npos;
    return {at, own_line ? End::unclosed : End::foreign};
  }

  // Replaces the entries after the "[" at `open`; returns where to read on.
  std::size_t edit_list(std::size_t open, const std::vector<std::string>& series) {
    const ListEnd end = scan_list(open);
    unclosed_string_ |= end.how == End::open_string;
    if (end.how == End::foreign || end.how == End::open_string) return open + 1;
    found_ = true;
    if (add_) return add_to_list(open, end, series);
    std::string_view eol = lines_.end_of(open);
    if (eol.empty()) eol = default_eol_;
    const std::string_view indent = indent_of(open);
    copy_to(open + 1);
    // Many lists times a long series could grow one file without end.
    std::size_t adding = eol.size();
    for (const std::string& line : series) adding += line.size() + eol.size();
    series_written_ += adding;
    if (series_written_ > kMaxGrowthBytes) {
      too_big_ = true;
      return text_.size();
    }
    out_.append(eol);
    for (const std::string& line : series) out_.append(line).append(eol);
    // What ends the list keeps its own line, or gets the list's indent.
    const std::size_t line = start_if_first_on_line(text_, end.at, open);
    if (line != npos) {
      copied_ = line;
    } else {
      if (end.at != text_.size()) out_.append(indent);
      copied_ = end.at;
    }
    return end.at;
  }

  // What an add needs of a list: the entries it holds, and where its last
  // entry, comma or comment ends.
  struct Held {
    std::unordered_set<std::string_view> entries;
    std::size_t last_begin = npos, last_end = npos;    // of anything but blanks
    std::size_t value_begin = npos, value_end = npos;  // of the last entry
    bool comma_after_value = false;
  };

  Held held_in(std::size_t open, std::size_t end) const {
    Held h;
    for (std::size_t i = open + 1;;) {
      const Token t = next_token(text_, i);
      if (t.kind == Kind::end || t.begin >= end) return h;
      if (t.kind == Kind::string) h.entries.insert(text_.substr(t.begin + 1, t.end - t.begin - 2));
      if (t.kind == Kind::word) h.entries.insert(text_.substr(t.begin, t.end - t.begin));
      if (t.kind == Kind::string || t.kind == Kind::word) {
        h.value_begin = t.begin;
        h.value_end = t.end;
        h.comma_after_value = false;
      }
      if (t.kind == Kind::comma) h.comma_after_value = true;
      h.last_begin = t.begin;
      h.last_end = t.end;
      i = t.end;
    }
  }

  // The quoted path of a series line, as a list holds it.
  static std::string_view entry_of(std::string_view line) {
    const std::size_t first = line.find('"'), last = line.rfind('"');
    if (first == npos || last == first) return line;
    return line.substr(first + 1, last - first - 1);
  }
  // A series line without its own indent: "\"graphics/...\","
  static std::string_view unindented(std::string_view line) {
    return line.substr(std::min(line.find('"'), line.size()));
  }

  // Keeps the entries of the list at `open` and appends the series' lines it
  // does not hold yet, below its last entry, in that entry's indent and the
  // file's line end; returns where to read on.
  std::size_t add_to_list(std::size_t open, const ListEnd& end,
                          const std::vector<std::string>& series) {
    Held h = held_in(open, end.at);
    std::vector<const std::string*> missing;
    for (const std::string& line : series)
      if (h.entries.insert(entry_of(line)).second) missing.push_back(&line);
    if (missing.empty()) return end.at;
    if (h.last_begin == npos) return replace_empty(open, missing);

    std::string_view eol = lines_.end_of(h.last_begin);
    if (eol.empty()) eol = default_eol_;
    std::string_view indent;
    bool own_indent = false;
    if (h.value_begin != npos) {
      const std::size_t line = start_if_first_on_line(text_, h.value_begin, open);
      if (line != npos) {
        indent = text_.substr(line, std::min(h.value_begin - line, kMaxIndent));
        own_indent = true;
      }
    }
    // Where the last line holding anything of the list ends; at the "]" when
    // it shares that line.
    std::size_t at = text_.find('\n', h.last_end);
    const bool shares_line = at == npos || at >= end.at;
    if (shares_line) at = end.at;
    else if (at > h.last_end && text_[at - 1] == '\r') --at;

    std::size_t adding = eol.size();
    for (const std::string* line : missing)
      adding += (own_indent ? indent.size() + unindented(*line).size() : line->size()) + eol.size();
    series_written_ += adding;
    if (series_written_ > kMaxGrowthBytes) {
      too_big_ = true;
      return text_.size();
    }
    if (h.value_end != npos && !h.comma_after_value) {
      copy_to(h.value_end);
      out_.append(",");
    }
    copy_to(at);
    for (const std::string* line : missing) {
      out_.append(eol);
      if (own_indent) out_.append(indent).append(unindented(*line));
      else out_.append(*line);
    }
    if (shares_line) {
      out_.append(eol);
      if (end.at != text_.size()) out_.append(indent_of(open));
    }
    return end.at;
  }

  // A list with nothing in it gets the lines as a replace would write them.
  std::size_t replace_empty(std::size_t open, const std::vector<const std::string*>& lines) {
    std::vector<std::string> series;
    series.reserve(lines.size());
    for (const std::string* line : lines) series.push_back(*line);
    const bool add = add_;
    add_ = false;
    const std::size_t next = edit_list(open, series);
    add_ = add;
    return next;
  }

  std::string_view indent_of(std::size_t pos) {
    const std::size_t start = lines_.start_of(pos);
    std::size_t i = start;
    while (i < pos && i - start < kMaxIndent && (text_[i] == ' ' || text_[i] == '\t')) ++i;
    return text_.substr(start, i - start);
  }

  void copy_to(std::size_t pos) {
    out_.append(text_, copied_, pos - copied_);
    copied_ = pos;
  }

  std::string_view text_;
  const std::vector<std::string>& male_;
  const std::vector<std::string>& female_;
  std::string_view default_eol_;
  bool add_;
  std::string& out_;
  Lines lines_;
  std::size_t copied_ = 0;  // the text before this is in out_
  bool found_ = false;
  bool too_big_ = false;
  bool unclosed_string_ = false;
  std::size_t series_written_ = 0;  // the bytes of every series written so far
};

}  // namespace

std::size_t find_key_open(std::string_view line, bool* colon_only) {
  if (colon_only) *colon_only = false;
  line = line.substr(0, line.find('\n'));
  for (std::size_t i = 0;;) {
    const Token t = next_token(line, i);
    if (t.kind == Kind::end) return npos;
    i = t.end;
    const std::size_t open = list_after_key(line, t, colon_only);
    if (open != npos) return open;
  }
}

namespace {

void run_editor(std::string_view text, const std::vector<std::string>& male,
                const std::vector<std::string>& female, std::string_view default_eol, bool add,
                EditResult* result) {
  // The old Mac's line ends, CR alone: edited as LF, so that comments, strings
  // and lines end where they do, and given back their CR. No LF stood in the
  // text and no series line holds one, so each LF written stands for a CR.
  if (text.find('\n') == npos && text.find('\r') != npos) {
    std::string lf(text);
    std::replace(lf.begin(), lf.end(), '\r', '\n');
    Editor editor(lf, male, female, "\n", add, &result->text);
    result->found = editor.run();
    result->too_big = editor.too_big();
    result->unclosed_string = editor.unclosed_string();
    std::replace(result->text.begin(), result->text.end(), '\n', '\r');
    return;
  }
  Editor editor(text, male, female, default_eol, add, &result->text);
  result->found = editor.run();
  result->too_big = editor.too_big();
  result->unclosed_string = editor.unclosed_string();
}

}  // namespace

void edit_portraits(std::string_view text, const std::vector<std::string>& male,
                    const std::vector<std::string>& female, std::string_view default_eol,
                    EditResult* result) {
  run_editor(text, male, female, default_eol, false, result);
}

void add_portraits(std::string_view text, const std::vector<std::string>& male,
                   const std::vector<std::string>& female, std::string_view default_eol,
                   EditResult* result) {
  run_editor(text, male, female, default_eol, true, result);
}

void edit_portraits(std::string_view text, const std::vector<std::string>& addon,
                    std::string_view default_eol, EditResult* result) {
  edit_portraits(text, addon, addon, default_eol, result);
}

EditResult edit_portraits(std::string_view text, const std::vector<std::string>& addon,
                          std::string_view default_eol) {
  EditResult r;
  edit_portraits(text, addon, default_eol, &r);
  return r;
}
