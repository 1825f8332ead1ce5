#include "logic/journal.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "logic/ascii_case.h"
#include "logic/byte_order_mark.h"

namespace {

const char kTitle[] = "faction-portraits journal of run ";
// The format line, which 1.0.0's journals lack: their paths stand as they are.
// Format 2 escapes its paths; format 3 also says how the lists were changed.
const char kFormat[] = "format";
const char kFormatVersion[] = "3";
// How the run changed the lists: format 2's runs all replaced them.
const char kChange[] = "change";
const char kReplaced[] = "replace";
const char kAdded[] = "add";
// The explanation after the answers. Its line on escapes only format 2
// writes: a journal that holds it but no format line has lost that line, and
// its paths are escaped all the same.
const char kExplanationStart[] =
    "\n"
    "The files this run changed, each with the copy that keeps its original (below\n"
    "the game folder) and the SHA-256 of the original and of what the run wrote.\n";
const char kEscapesLine[] = "Each byte of a path that is no plain ASCII letter or sign stands as %XX.";
const char kExplanationEnd[] =
    "\n"
    "\"undo\" reads this to put the files back; it leaves alone any file that has\n"
    "changed since.\n";

// The fields of an entry, in their order.
const char* const kEntryFields[] = {"file", "original", "original sha256", "written sha256"};

// The answers, and 1.0.0's paths: anything but these, which would break the lines.
std::string escaped(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '\\') out += "\\\\";
    else if (c == '\t') out += "\\t";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

std::string unescaped(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    char c = s[++i];
    out += c == 't' ? '\t' : c == 'n' ? '\n' : c == 'r' ? '\r' : c;
  }
  return out;
}

bool is_sha256(std::string_view s) {
  if (s.size() != 64) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

// What a path keeps as it is: printable ASCII but the escape itself and what
// editors (spaces) or the Japanese and Korean readings of ASCII (\ and ~ as
// yen, won or overline) may change.
bool kept_as_is(unsigned char c) {
  return c > 0x20 && c < 0x7F && c != '%' && c != '\\' && c != '~';
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = ascii_lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string journal_path_text(std::string_view bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : bytes) {
    const unsigned char b = static_cast<unsigned char>(c);
    if (kept_as_is(b)) {
      out += c;
    } else {
      out += '%';
      out += digits[b >> 4];
      out += digits[b & 15];
    }
  }
  return out;
}

bool journal_path_bytes(std::string_view text, std::string* bytes) {
  bytes->clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c != '%') {
      if (!kept_as_is(c)) return false;
      *bytes += text[i];
      continue;
    }
    if (text.size() - i < 3 || hex_value(text[i + 1]) < 0 || hex_value(text[i + 2]) < 0)
      return false;
    *bytes += static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2]));
    i += 2;
  }
  return true;
}

std::string format_journal(const Journal& j) {
  std::string s = kTitle + std::to_string(j.run) + "\n" + kFormat + "\t" + kFormatVersion +
                  "\nanswers\t" + escaped(j.answers) + "\n" + kChange + "\t" +
                  (j.add ? kAdded : kReplaced) + "\n" + kExplanationStart + kEscapesLine +
                  kExplanationEnd;
  for (const JournalEntry& e : j.entries) {
    s += "\nfile\t" + journal_path_text(e.file) + "\noriginal\t" +
         journal_path_text(e.original_copy) + "\noriginal sha256\t" + e.original_sha256 +
         "\nwritten sha256\t" + e.written_sha256 + "\n";
  }
  return s + "\nend\n";
}

namespace {

// Reads a journal line by line; the first fault stops it.
class JournalReader {
 public:
  explicit JournalReader(Journal* journal) : j_(journal) {}
  bool line(std::string_view text);
  bool finish();
  JournalFault fault;

 private:
  bool title(std::string_view text);
  bool field(std::string_view name, std::string_view value);
  bool answers_field(std::string_view value);
  bool change_field(std::string_view value);
  bool entry_field(std::string_view name, std::string_view value);
  bool fail(JournalFault::Kind kind, std::string_view detail = {}) {
    fault.kind = kind;
    fault.line = number_;
    fault.detail = std::string(detail);
    return false;
  }
  bool entry_open() const { return !j_->entries.empty() && next_field_ < 4; }

  Journal* j_;
  std::size_t number_ = 0;
  int version_ = 1;
  bool answers_ = false, ended_ = false, change_ = false;
  std::size_t next_field_ = 4;  // of the last entry; 4 when it is whole
  std::unordered_set<std::string> files_;  // of the entries so far
};

bool JournalReader::title(std::string_view text) {
  if (text.substr(0, sizeof kTitle - 1) != kTitle) return false;
  const std::string_view number = text.substr(sizeof kTitle - 1);
  if (number.empty() || number.size() > 19) return false;
  for (char c : number)
    if (c < '0' || c > '9') return false;
  j_->run = std::strtoll(std::string(number).c_str(), nullptr, 10);
  return j_->run > 0;
}

// A line of neither kind: the explanation before the entries, or a field
// whose tab an editor turned into spaces.
bool tab_lost(std::string_view text) {
  for (const char* name : {"file", "original", "written sha256", "answers", "format", kChange}) {
    const std::string_view n = name;
    if (text.substr(0, n.size()) == n && text.size() > n.size() && text[n.size()] == ' ')
      return true;
  }
  return false;
}

bool JournalReader::line(std::string_view text) {
  ++number_;
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  // Spaces an editor left at line ends: no path of format 2 ends in one (it
  // escapes them), nor does the title or the format line.
  if (number_ <= 2 || version_ >= 2)
    while (!text.empty() && (text.back() == ' ' || (number_ == 1 && text.back() == '\t')))
      text.remove_suffix(1);
  if (number_ == 1) {
    if (!title(text)) {
      fault.kind = JournalFault::not_a_journal;
      return false;
    }
    return true;
  }
  if ((text.empty() || text == "end") && entry_open())
    return fail(JournalFault::entry_incomplete, kEntryFields[next_field_]);
  if (text.empty()) return true;
  if (ended_) return fail(JournalFault::more_after_end);
  if (text == "end") return ended_ = true;
  const std::size_t tab = text.find('\t');
  if (tab != std::string_view::npos) return field(text.substr(0, tab), text.substr(tab + 1));
  if (tab_lost(text)) return fail(JournalFault::tab_lost);
  if (!j_->entries.empty()) return fail(JournalFault::not_an_entry_field);
  // The explanation; format 2's or 3's, should it say that paths are escaped.
  if (version_ == 1 && text.substr(0, text.find_last_not_of(' ') + 1) == kEscapesLine) {
    fault.kind = JournalFault::format_missing;  // of no line: it is missing
    return false;
  }
  return true;
}

bool JournalReader::field(std::string_view name, std::string_view value) {
  if (name == kFormat) {
    if (number_ != 2) return fail(JournalFault::format_out_of_place);
    if (value != "2" && value != kFormatVersion) return fail(JournalFault::unknown_format, value);
    version_ = value[0] - '0';
    return true;
  }
  if (name == "answers") return answers_field(value);
  if (name == kChange && version_ >= 3) return change_field(value);
  // Only format 3 writes it: this one has lost its format line.
  if (name == kChange && version_ == 1) {
    fault.kind = JournalFault::format_missing;  // of no line: it is missing
    return false;
  }
  return entry_field(name, value);
}

// The fields before the entries: the answers and (format 3) the change.
bool JournalReader::answers_field(std::string_view value) {
  if (answers_ || !j_->entries.empty()) return fail(JournalFault::answers_out_of_place);
  answers_ = true;
  j_->answers = unescaped(value);
  return true;
}

bool JournalReader::change_field(std::string_view value) {
  if (change_ || !j_->entries.empty()) return fail(JournalFault::change_out_of_place);
  if (value != kReplaced && value != kAdded) return fail(JournalFault::unknown_change, value);
  change_ = true;
  j_->add = value == kAdded;
  return true;
}

bool JournalReader::entry_field(std::string_view name, std::string_view value) {
  const std::size_t expected = next_field_ == 4 ? 0 : next_field_;
  if (name != kEntryFields[expected]) {
    for (const char* known : kEntryFields)
      if (name == known) return fail(JournalFault::field_expected, kEntryFields[expected]);
    return fail(JournalFault::unknown_field, name);
  }
  if (expected == 0) j_->entries.emplace_back();
  JournalEntry& e = j_->entries.back();
  next_field_ = expected + 1;
  if (expected >= 2) {
    if (!is_sha256(value)) return fail(JournalFault::not_sha256, name);
    (expected == 2 ? e.original_sha256 : e.written_sha256) = std::string(value);
    return true;
  }
  std::string& path = expected == 0 ? e.file : e.original_copy;
  if (version_ == 1) path = unescaped(value);
  else if (!journal_path_bytes(value, &path)) return fail(JournalFault::path_not_escaped);
  if (path.empty()) return fail(JournalFault::path_empty);
  // No run changes a file twice; the second entry would find it put back.
  if (expected == 0 && !files_.insert(path).second)
    return fail(JournalFault::file_named_twice, journal_path_text(path));
  return true;
}

bool JournalReader::finish() {
  if (fault.kind != JournalFault::none) return false;
  if (number_ == 0) fault.kind = JournalFault::not_a_journal;
  else if (!ended_) fault.kind = JournalFault::cut_short;
  else if (!answers_) fault.kind = JournalFault::no_answers;
  else if (version_ >= 3 && !change_) fault.kind = JournalFault::no_change;
  else if (j_->entries.empty()) fault.kind = JournalFault::no_entry;
  return fault.kind == JournalFault::none;
}

}  // namespace

bool parse_journal(std::string_view text, Journal* j, JournalFault* fault) {
  *j = Journal();
  // Saved again by an editor: a byte order mark, CRLF or CR line ends.
  text = without_byte_order_mark(text);
  JournalReader reader(j);
  // An editor that saved it with the old Mac's line ends, CR alone.
  const char eol = text.find('\n') == std::string_view::npos ? '\r' : '\n';
  for (std::size_t start = 0; start < text.size() && reader.fault.kind == JournalFault::none;) {
    std::size_t end = text.find(eol, start);
    if (end == std::string_view::npos) end = text.size();
    reader.line(text.substr(start, end - start));
    start = end + 1;
  }
  const bool ok = reader.finish();
  *fault = reader.fault;
  if (!ok) *j = Journal();  // never read in part
  return ok;
}

DecodedText decode_journal_bytes(std::string_view bytes, unsigned code_page,
                                 const CodePageDecoder& decode) {
  if (std::optional<DecodedText> marked = decode_marked(bytes)) return *marked;
  // As redirected answers are read: GBK of common hanzi is often valid UTF-8
  // too, and on a Chinese system is GBK.
  if (code_page != kNoCodePage) {
    DecodedText text = decode_answer_bytes(bytes, code_page, decode);
    if (text.ok) return text;
  }
  DecodedText text;
  text.ok = true;
  text.utf8 = std::string(bytes);
  text.encoding = "as written";
  return text;
}

namespace {

// Windows drops the dots and spaces that end a name: "..." and ". ." are "..".
bool only_dots_and_spaces(std::string_view part) {
  return part.find_first_not_of(". ") == std::string_view::npos;
}

bool plain_relative(std::string_view path, bool windows_names) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  // No name holds a NUL: the system would read the path only up to it.
  if (path.find('\0') != std::string_view::npos) return false;
  // A name may hold ":" and "\" on POSIX; on Windows "\" parts names, and
  // "C:" at the start is a drive.
  if (windows_names && (path.find('\\') != std::string_view::npos ||
                        (path.size() > 1 && path[1] == ':')))
    return false;
  // Windows names are UTF-16: other bytes name no file there.
  std::u16string utf16;
  if (windows_names && !utf16_from_wtf8(path, &utf16)) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (windows_names && only_dots_and_spaces(part)) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

// A file in the backup folder is a kept original, which no run edits.
bool file_stays_inside(std::string_view file, std::string_view backup_name, bool windows_names) {
  const std::string_view name = file.substr(file.rfind('/') + 1);
  const std::string prefix = std::string(backup_name) + "/";
  // Where names ignore case, so does the backup folder's name.
  return plain_relative(file, windows_names) && name.find(".faction") != std::string_view::npos &&
         !starts_with_name(file, prefix, windows_names);
}

bool copy_stays_inside(std::string_view copy, std::string_view backup_name, bool windows_names) {
  const std::string prefix = std::string(backup_name) + "/";
  return plain_relative(copy, windows_names) && copy.rfind(prefix, 0) == 0;
}

namespace {

// Which of an entry's paths, if any, names what no run of this tool can have
// written, as the journal writes it.
JournalFault outside_fault(const JournalEntry& e, std::string_view backup_name,
                           bool windows_names) {
  const bool file = file_stays_inside(e.file, backup_name, windows_names);
  const bool copy = copy_stays_inside(e.original_copy, backup_name, windows_names);
  if (file && copy) return {};
  if (!file && !copy)
    return {JournalFault::names_outside, 0, journal_path_text(e.file),
            journal_path_text(e.original_copy)};
  if (!file) return {JournalFault::file_outside, 0, journal_path_text(e.file), {}};
  return {JournalFault::copy_outside, 0, journal_path_text(e.original_copy), {}};
}

}  // namespace

bool parse_run_journal(std::string_view text, RunNumber run, std::string_view backup_name,
                       bool windows_names, Journal* journal, JournalFault* fault) {
  if (!parse_journal(text, journal, fault)) return false;
  if (journal->run != run)
    *fault = {JournalFault::other_run, 0, std::to_string(journal->run), std::to_string(run)};
  for (std::size_t i = 0; i < journal->entries.size() && fault->kind == JournalFault::none; ++i)
    *fault = outside_fault(journal->entries[i], backup_name, windows_names);
  if (fault->kind == JournalFault::none) return true;
  *journal = Journal();
  return false;
}

namespace {

// Each part written once: journal_run takes back only what journal_name gives.
const char kJournalPrefix[] = "journal-";
const char kUndone[] = ".undone";
const char kJournalEnd[] = ".txt";

}  // namespace

std::string journal_name(RunNumber run, bool undone) {
  char number[32];
  std::snprintf(number, sizeof number, "%04lld", run);
  return kJournalPrefix + std::string(number) + (undone ? kUndone : "") + kJournalEnd;
}

RunNumber journal_run(std::string_view name, bool* undone) {
  const std::string_view prefix = kJournalPrefix;
  if (name.substr(0, prefix.size()) != prefix) return 0;
  std::size_t i = prefix.size();
  RunNumber run = 0;
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
    const int digit = name[i] - '0';
    if (run > (kLastRun - digit) / 10) return 0;  // beyond any run's number
    run = run * 10 + digit;
  }
  const bool is_undone = name.substr(i) == std::string(kUndone) + kJournalEnd;
  // Only the name journal_name gives: "journal-01.txt" would stand beside
  // "journal-0001.txt" as a second run 1.
  if (run == 0 || name != journal_name(run, is_undone)) return 0;
  *undone = is_undone;
  return run;
}
