// The player's answers: which portraits go into the lists, as typed on one
// or more lines or given as arguments, checked and turned into a request.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "logic/pictures/series.h"  // SeriesAnswer, Request
#include "logic/pictures/series_bounds.h"

// What was wrong with the answers, for console/ to say.
struct AnswerError {
  enum Kind {
    none,
    ended_early,          // fewer values than a whole request
    value_count,          // count: 4, 5 or more than 6 values
    stem_character,       // a quote, a backslash, a control character, < > : | ? *
    invisible_character,  // detail: its label, "U+FEFF"
    stem_too_long,        // count: its bytes
    stem_form,            // detail: the stem meant ("" when nothing is left of it)
    stem_climbs,          // value: a stem with a ".." part, out of graphics/portraits
    not_a_number,         // which, value
    out_of_range,         // which, value
    first_greater,        // value: the first number, detail: the last
    too_wide,             // value: the first number, count: its digits
    too_many_numbers,     // count
    too_many_bytes,       // count
    not_utf8,             // an argument that is no valid UTF-8
    arguments,            // the command line holds none of the forms
    unknown_option,       // value: an option this tool does not know
    language_value,       // value: what followed --lang, not zh or en
  } kind = none;
  int series = -1;  // in six values or two: 0 the male series, 1 the female; else -1
  int which = 0;    // 0 the first number, 1 the last
  std::string value;
  std::string detail;
  std::int64_t count = 0;
};

// `whole`: a request. `alone`: one stem or pattern, a request when taken,
// though the numbers or a second series may still follow. `waiting`: more
// values are needed. `refused`: `error` says why.
struct ParsedRequest {
  enum Status { whole, alone, waiting, refused } status = waiting;
  Request request;
  AnswerError error;
};

// Reads the values typed so far (see answer_words).
ParsedRequest parse_request(const std::vector<std::string>& values);

// The values on one line of answers: white space, the spaces of every width
// and commas (ASCII or full-width) separate them; a range as the lists show
// it ("0-57") is two values.
std::vector<std::string> answer_words(std::string_view line);

// Arguments as values: each one value, a range two.
std::vector<std::string> split_ranges(const std::vector<std::string>& words);

// The request as the player could type it again: "custom_portrait_ 0 100".
std::string request_text(const Request& request);
