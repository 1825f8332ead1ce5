#include "logic/journal.h"

#include <cstdio>
#include <cstdlib>

namespace {

const char kTitle[] = "faction-portraits journal of run ";
const char kExplanation[] =
    "\n"
    "The files this run changed, each with the copy that keeps its original (below\n"
    "the game folder) and the SHA-256 of the original and of what the run wrote.\n"
    "\"undo\" reads this to put the files back; it leaves alone any file that has\n"
    "changed since.\n";

// Names may hold anything but these, which would break the lines.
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

}  // namespace

std::string format_journal(const Journal& j) {
  std::string s = kTitle + std::to_string(j.run) + "\nanswers\t" + escaped(j.answers) + "\n" +
                  kExplanation;
  for (const JournalEntry& e : j.entries) {
    s += "\nfile\t" + escaped(e.file) + "\noriginal\t" + escaped(e.original_copy) +
         "\noriginal sha256\t" + e.original_sha256 + "\nwritten sha256\t" + e.written_sha256 +
         "\n";
  }
  return s + "\nend\n";
}

bool parse_journal(std::string_view text, Journal* j, std::string* error) {
  *j = Journal();
  error->clear();
  // Saved again by an editor: a byte order mark, CRLF line ends.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  bool ended = false, titled = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = end + 1;
    if (!titled) {
      if (line.substr(0, sizeof kTitle - 1) != kTitle) break;
      j->run = std::strtoll(std::string(line.substr(sizeof kTitle - 1)).c_str(), nullptr, 10);
      titled = j->run > 0;
      continue;
    }
    if (line == "end") ended = true;
    std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    std::string_view name = line.substr(0, tab), value = line.substr(tab + 1);
    if (name == "answers") j->answers = unescaped(value);
    else if (name == "file") j->entries.push_back({unescaped(value), "", "", ""});
    else if (j->entries.empty()) continue;
    else if (name == "original") j->entries.back().original_copy = unescaped(value);
    else if (name == "original sha256") j->entries.back().original_sha256 = std::string(value);
    else if (name == "written sha256") j->entries.back().written_sha256 = std::string(value);
  }
  if (!titled) *error = "it is no journal of this tool";
  else if (!ended) *error = "it is cut short";
  for (const JournalEntry& e : j->entries)
    if (error->empty() && (e.file.empty() || e.original_copy.empty() ||
                           !is_sha256(e.original_sha256) || !is_sha256(e.written_sha256)))
      *error = "the entry of " + e.file + " is incomplete";
  return error->empty();
}

namespace {

bool plain_relative(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.back() == '/') return false;
  if (path.find('\\') != std::string_view::npos || path.find(':') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

bool entry_stays_inside(const JournalEntry& e) {
  const std::string_view name = std::string_view(e.file).substr(e.file.rfind('/') + 1);
  return plain_relative(e.file) && name.find(".faction") != std::string_view::npos &&
         plain_relative(e.original_copy) && e.original_copy.rfind("backup/", 0) == 0;
}

std::string journal_name(RunNumber run, bool undone) {
  char number[32];
  std::snprintf(number, sizeof number, "%04lld", run);
  return std::string("journal-") + number + (undone ? ".undone.txt" : ".txt");
}

RunNumber journal_run(std::string_view name, bool* undone) {
  const std::string_view prefix = "journal-";
  if (name.substr(0, prefix.size()) != prefix) return 0;
  std::size_t i = prefix.size();
  RunNumber run = 0;
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
    const int digit = name[i] - '0';
    if (run > (kLastRun - digit) / 10) return 0;  // beyond any run's number
    run = run * 10 + digit;
  }
  const bool is_undone = name.substr(i) == ".undone.txt";
  // Only the name journal_name gives: "journal-01.txt" would stand beside
  // "journal-0001.txt" as a second run 1.
  if (run == 0 || name != journal_name(run, is_undone)) return 0;
  *undone = is_undone;
  return run;
}
