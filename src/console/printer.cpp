#include "console/printer.h"

#include <algorithm>
#include <string>

#include "logic/text_encoding.h"

int columns_of(char32_t c) {
  if (c == '\t') return 8;
  const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
                    (c >= 0x3041 && c <= 0x33FF) || (c >= 0x3400 && c <= 0x4DBF) ||
                    (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
                    (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                    (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                    (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
  return wide ? 2 : 1;
}

int display_columns(std::string_view text) {
  int columns = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t start = pos;
    char32_t c = 0;
    if (!next_code_point(text, &pos, &c)) {
      pos = start + 1;  // a stray byte: one column
      c = '?';
    }
    columns += columns_of(c);
  }
  return columns;
}

void Printer::put(std::string_view text) {
  if (holding_) held_ += text;
  else screen_.write(text);
}

// GBK bytes go out apart, after what was held before them.
void Printer::put_gbk(std::string_view bytes) {
  let_go();
  screen_.write_gbk(bytes);
}

void Printer::let_go() {
  if (held_.empty()) return;
  screen_.write(held_);
  held_.clear();
}

void Printer::write(std::string_view text, bool chinese) {
  if (text.empty()) return;
  if (!chinese || screen_.shows_unicode()) put(text);
  else put_gbk(platform::gbk_from_utf8(text));
}

void Printer::say(const Lines& lines) {
  holding_ = true;
  for (const Message& m : lines) say(m);
  holding_ = false;
  let_go();
}

void Printer::say(const Message& m) {
  if (m.fixed) {
    if (!m.gbk.empty() && !screen_.shows_unicode()) {
      put_gbk(m.gbk);
    } else {
      write(english(m), false);
      write(chinese(m), true);
    }
    if (m.ends_line) put("\n");
    return;
  }
  const Pieces en = filled(m.en, m.places, false), zh = filled(m.zh, m.places, true);
  std::vector<Run> runs;
  if (language_ != Language::chinese)
    for (const Piece& p : en) runs.push_back({p.text, false, p.whole});
  if (language_ == Language::both) runs.push_back({" | ", false, false});
  if (language_ != Language::english)
    for (const Piece& p : zh) runs.push_back({p.text, true, p.whole});
  const int width = width_;
  if (!m.wraps) width_ = 0;
  write_wrapped(runs, m.indent);
  width_ = width;
  if (m.ends_line) put("\n");
}

namespace {

// One character of a line as the console shows it.
struct Cell {
  std::string_view bytes;
  int columns = 1;
  bool chinese = false;
  int name = -1;  // the whole name it belongs to, by run; -1 for words
  bool space = false;
  bool wide = false;
};

// Where a line may break before `at`: at a space of the words (which the
// break takes), or between two wide characters of the words.
bool may_break_before(const std::vector<Cell>& cells, std::size_t at) {
  const Cell& c = cells[at];
  if (c.name >= 0) return false;
  if (c.space) return true;
  return c.wide && cells[at - 1].wide && cells[at - 1].name < 0;
}

}  // namespace

void Printer::write_wrapped(const std::vector<Run>& runs, int indent) {
  const std::string tabs(static_cast<std::size_t>(std::max(indent, 0)), '\t');
  if (width_ <= 0) {
    write(tabs, false);
    for (const Run& r : runs) write(r.text, r.chinese);
    return;
  }
  std::vector<Cell> cells;
  std::vector<int> name_columns(runs.size(), 0);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::string_view text = runs[r].text;
    for (std::size_t pos = 0; pos < text.size();) {
      const std::size_t start = pos;
      char32_t c = 0;
      if (!next_code_point(text, &pos, &c)) pos = start + 1;  // a stray byte: one column
      Cell cell;
      cell.bytes = text.substr(start, pos - start);
      cell.columns = pos - start == 1 ? (text[start] == '\t' ? 8 : 1) : columns_of(c);
      cell.chinese = runs[r].chinese;
      cell.name = runs[r].whole ? static_cast<int>(r) : -1;
      cell.space = cell.bytes == " ";
      cell.wide = cell.columns == 2;
      if (cell.name >= 0) name_columns[r] += cell.columns;
      cells.push_back(cell);
    }
  }
  // The rest of a wrapped line stands two columns in from its first.
  const int lead = 8 * static_cast<int>(tabs.size()), more_lead = lead + 2;
  std::size_t pos = 0;
  for (bool first = true; first || pos < cells.size(); first = false) {
    if (!first) {
      put("\n");
      write(tabs + "  ", false);
    } else {
      write(tabs, false);
    }
    const int room = std::max(1, width_ - (first ? lead : more_lead));
    std::size_t end = pos;
    for (int used = 0; end < cells.size() && used + cells[end].columns <= room; ++end)
      used += cells[end].columns;
    if (end == pos && end < cells.size()) ++end;  // a character wider than the room
    std::size_t cut = end, next = end;
    if (end < cells.size()) {
      const int name = cells[end].name;
      // A name too long for any line is broken where the line is full.
      const bool fits_alone = name < 0 || name_columns[name] <= std::max(1, width_ - more_lead);
      for (std::size_t b = end; fits_alone && b > pos; --b) {
        if (may_break_before(cells, b)) {
          cut = b;
          next = cells[b].space ? b + 1 : b;
          break;
        }
      }
    }
    // The line, in stretches of one encoding.
    std::string stretch;
    bool chinese = false;
    for (std::size_t i = pos; i < cut; ++i) {
      if (cells[i].chinese != chinese) {
        write(stretch, chinese);
        stretch.clear();
        chinese = cells[i].chinese;
      }
      stretch += cells[i].bytes;
    }
    write(stretch, chinese);
    pos = next;
  }
}
