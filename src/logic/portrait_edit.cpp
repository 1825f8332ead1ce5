#include "logic/portrait_edit.h"

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::size_t skip_space(std::string_view s, std::size_t i) {
  while (i < s.size() && is_space(s[i])) ++i;
  return i;
}

std::string_view indent_of(std::string_view line) { return line.substr(0, skip_space(line, 0)); }

// Where code ends and a "#" or "//" comment begins, strings respected.
std::size_t code_end(std::string_view s) {
  bool in_string = false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '#' || (c == '/' && i + 1 < s.size() && s[i + 1] == '/')) {
      return i;
    }
  }
  return s.size();
}

// Where the string holding position `pos` opened, or npos outside strings.
std::size_t string_opened_before(std::string_view s, std::size_t pos) {
  std::size_t opened = npos;
  for (std::size_t i = 0; i < pos && i < s.size(); ++i) {
    if (opened != npos) {
      if (s[i] == '\\') ++i;
      else if (s[i] == '"') opened = npos;
    } else if (s[i] == '"') {
      opened = i;
    }
  }
  return opened;
}

bool blank_or_comment(std::string_view line) {
  std::size_t i = skip_space(line, 0);
  return i == line.size() || line[i] == '#' || line.compare(i, 2, "//") == 0;
}

// Scans from `from` with `depth` lists open; returns the "]" that closes the
// outermost one, or npos with `depth` updated. Brackets inside strings and
// comments do not count.
std::size_t find_close(std::string_view s, std::size_t from, int* depth) {
  bool in_string = false;
  for (std::size_t i = from; i < s.size(); ++i) {
    char c = s[i];
    if (in_string) {
      if (c == '\\') ++i;
      else if (c == '"') in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '#' || (c == '/' && i + 1 < s.size() && s[i + 1] == '/')) {
      return npos;
    } else if (c == '[') {
      ++*depth;
    } else if (c == ']') {
      if (--*depth == 0) return i;
    }
  }
  return npos;
}

class Editor {
 public:
  Editor(const std::vector<std::string>& addon, std::string_view eol, std::size_t size_hint,
         std::string* out)
      : addon_(addon), eol_(eol), out_(*out) {
    out_.clear();
    // Room for the usual two lists, so a long series is not copied while growing.
    std::size_t series = 0;
    for (const std::string& a : addon) series += a.size() + eol.size();
    out_.reserve(size_hint + size_hint / 16 + 2 * series + 64);
  }

  void line(std::string_view l) {
    if (awaiting_open_) {
      awaiting_open_ = false;
      std::size_t i = skip_space(l, 0);
      if (i < l.size() && l[i] == '[') return open_list(l, i);
    }
    const Key key = key_of(l);
    if (dropping_) {
      // A key line is never swallowed, even where a list was left unclosed.
      if (!key.is_key()) {
        if (blank_or_comment(l)) return;
        if (l.find("graphics") != npos) {
          int depth = 1;
          std::size_t close = find_close(l, 0, &depth);
          if (close == npos && depth == 1) return;  // an old entry
          if (close != npos) {
            // The last entry shares its line with the bracket: keep the bracket on.
            dropping_ = false;
            return closing_line(l.substr(close));
          }
          // It opens or closes brackets of its own: dropping it would unbalance them.
        }
      }
      dropping_ = false;
    }
    plain_line(l, key);
  }

  bool found() const { return found_; }

 private:
  // What find_key_open says of one line, worked out once per line.
  struct Key {
    std::size_t open = npos;
    bool colon_only = false;
    bool is_key() const { return open != npos || colon_only; }
  };
  static Key key_of(std::string_view l) {
    Key k;
    k.open = find_key_open(l, &k.colon_only);
    return k;
  }

  void plain_line(std::string_view l, const Key& key) {
    if (key.open != npos) {
      key_indent_.assign(indent_of(l));
      return open_list(l, key.open);
    }
    emit(l);
    if (key.colon_only) {
      awaiting_open_ = true;
      key_indent_.assign(indent_of(l));
    }
  }

  // `l` holds the list's "[" at `open`: on the key line, or alone on the next.
  void open_list(std::string_view l, std::size_t open) {
    int depth = 1;
    std::size_t close = find_close(l, open + 1, &depth);
    if (close == npos && depth != 1) {
      // A bracket of its own left open inside: no list of portrait paths.
      emit(l);
      return;
    }
    found_ = true;
    if (close == npos) {
      // Entries standing on the key line itself stay, as they always have.
      emit(l);
      insert_series();
      dropping_ = true;
      return;
    }
    // The list opens and closes on this line: the series goes inside it.
    emit(l.substr(0, open + 1));
    insert_series();
    closing_line(l.substr(close));
  }

  // The list's "]" and whatever follows it on its line, at the key's indent;
  // the rest may open another list.
  void closing_line(std::string_view from_bracket) {
    std::string l = key_indent_;
    l.append(from_bracket);
    plain_line(l, key_of(l));
  }

  void insert_series() {
    for (const std::string& a : addon_) emit(a);
  }

  void emit(std::string_view l) {
    out_.append(l);
    out_.append(eol_);
  }

  const std::vector<std::string>& addon_;
  std::string_view eol_;
  std::string& out_;
  std::string key_indent_;
  bool found_ = false;
  bool dropping_ = false;
  bool awaiting_open_ = false;
};

}  // namespace

std::size_t find_key_open(std::string_view line, bool* colon_only) {
  if (colon_only) *colon_only = false;
  std::size_t pos = line.find("standard_");
  if (pos == npos) return npos;
  std::string_view code = line.substr(0, code_end(line));
  for (; pos < code.size(); pos = code.find("standard_", pos + 1)) {
    std::size_t after = npos;
    if (code.compare(pos, 13, "standard_male") == 0) after = pos + 13;
    else if (code.compare(pos, 15, "standard_female") == 0) after = pos + 15;
    if (after == npos) continue;
    // Quoted, the word must be the whole string: "standard_male", not a value
    // that merely holds the word.
    std::size_t opened = string_opened_before(code, pos);
    if (opened != npos) {
      if (opened + 1 != pos || after >= code.size() || code[after] != '"') continue;
      ++after;
    }
    after = skip_space(code, after);
    if (after >= code.size() || code[after] != ':') continue;
    after = skip_space(code, after + 1);
    if (after < code.size() && code[after] == '[') return after;
    if (after == code.size() && colon_only) *colon_only = true;
    return npos;
  }
  return npos;
}

void edit_portraits(std::string_view text, const std::vector<std::string>& addon,
                    std::string_view default_eol, EditResult* result) {
  std::size_t crlf = 0, lf = 0;
  for (std::size_t i = text.find('\n'); i != npos; i = text.find('\n', i + 1))
    (i > 0 && text[i - 1] == '\r') ? ++crlf : ++lf;
  std::string_view eol = crlf + lf == 0 ? default_eol : (crlf > lf ? "\r\n" : "\n");

  Editor editor(addon, eol, text.size(), &result->text);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::size_t next = end == npos ? text.size() : end + 1;
    if (end == npos) end = text.size();
    std::string_view l = text.substr(start, end - start);
    // CRs before the LF belong to the line end, which is written anew.
    while (!l.empty() && l.back() == '\r') l.remove_suffix(1);
    editor.line(l);
    start = next;
  }
  result->found = editor.found();
}

EditResult edit_portraits(std::string_view text, const std::vector<std::string>& addon,
                          std::string_view default_eol) {
  EditResult r;
  edit_portraits(text, addon, default_eol, &r);
  return r;
}
