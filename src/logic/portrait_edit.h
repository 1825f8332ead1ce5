// Replacing the entries of every portrait list in one faction file's text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct EditResult {
  std::string text;
  bool found = false;  // the text holds at least one portrait list
};

// Rewrites `text` line by line: after each portrait list key ("standard_male"
// or "standard_female", a colon, and the list's "[" on that line or the next)
// the old entries are dropped and `addon` is inserted. Every line of the result
// ends with the line end most of the input's lines used; `default_eol` is for a
// text without any.
EditResult edit_portraits(std::string_view text, const std::vector<std::string>& addon,
                          std::string_view default_eol);

// The same into `result`, whose memory is reused from one file to the next.
void edit_portraits(std::string_view text, const std::vector<std::string>& addon,
                    std::string_view default_eol, EditResult* result);

// Exposed for tests: where the list opened by `line` starts, or npos when the
// line is no portrait list key. `colon_only` is set when the key ends the line
// and its "[" may stand on the next one.
std::size_t find_key_open(std::string_view line, bool* colon_only);
