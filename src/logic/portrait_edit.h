// Replacing the entries of every portrait list in one faction file's text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// How many bytes of series one file may get: eight lists of the longest
// series allowed.
constexpr std::size_t kMaxGrowthBytes = 64 * 1024 * 1024;

struct EditResult {
  std::string text;
  bool found = false;  // the text holds at least one portrait list
  // The series in all its lists would take more than kMaxGrowthBytes:
  // `text` is empty and the file is to stay as it is.
  bool too_big = false;
  // A list holds a string that its line ends before the closing quote: that
  // list is left as it is (where the game takes it to end is unclear), and
  // the file had better be left whole.
  bool unclosed_string = false;
};

// Replaces the entries of every portrait list in `text`, the game's loose JSON:
// after each key "standard_male" or "standard_female" (quoted or bare), its
// colon and the list's "[", every entry up to the closing "]" is dropped and
// `addon` stands there, one line each. Every byte outside the lists stays as
// it was, line ends included; the new lines take the line end of the line
// holding the "[", and `default_eol` only in a text without any (a text
// whose line ends are CR alone keeps CR alone). A list that
// holds a list or an object of its own is no portrait list and stays as it is.
// Time and memory grow with the size of the text and of the result only.
EditResult edit_portraits(std::string_view text, const std::vector<std::string>& addon,
                          std::string_view default_eol);

// The same into `result`, whose memory is reused from one file to the next.
void edit_portraits(std::string_view text, const std::vector<std::string>& addon,
                    std::string_view default_eol, EditResult* result);

// The lists after "standard_male" get `male`, those after "standard_female"
// get `female`; otherwise the same as above.
void edit_portraits(std::string_view text, const std::vector<std::string>& male,
                    const std::vector<std::string>& female, std::string_view default_eol,
                    EditResult* result);

// Keeps the entries of every portrait list and appends the lines whose path
// the list does not hold yet, in the series' order: below the list's last
// entry (a comma added after it where it has none), in that entry's indent
// and its line's line end. An empty list gets them as edit_portraits writes
// them. A list holding every path stays byte for byte as it was.
void add_portraits(std::string_view text, const std::vector<std::string>& male,
                   const std::vector<std::string>& female, std::string_view default_eol,
                   EditResult* result);

// Exposed for tests: where the first portrait list whose key and "[" stand on
// `line` opens, or npos. `colon_only` is set when a key's colon ends the line,
// so that its "[" may stand on a line below.
std::size_t find_key_open(std::string_view line, bool* colon_only);
