// The player's answers: which portraits go into the lists, as typed on one
// or more lines or given as arguments, checked and turned into a request.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "logic/ascii_case.h"
#include "logic/pictures/overview.h"
#include "logic/pictures/packs.h"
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

// What a full-width input method types, read as ASCII: its letters, digits,
// "_", "*", "/", "-", ".", "+" and, with `spaces`, the ideographic space.
// Everything else stays as it is.
std::string ascii_forms(std::string_view text, bool spaces = true);

// Words that mark a range between two numbers besides "-", "~" and the
// full-width tilde, in the player's language ("to"); the catalogue of words
// read holds them.
using RangeWords = std::vector<std::string_view>;

// The values on one line of answers, its full-width forms read as ASCII:
// white space, the spaces of every width and commas (ASCII or full-width)
// separate them, as does the ideographic comma before a number; elsewhere
// that comma and "\\" are the folder mark "/". A range ("0-57", "01~10",
// "1 - 5") is two values.
std::vector<std::string> answer_words(std::string_view line, const RangeWords& range_words = {});

// Arguments as values: each one value, a range two, full-width forms read
// as ASCII but for the spaces.
std::vector<std::string> split_ranges(const std::vector<std::string>& words,
                                      const RangeWords& range_words = {});

// A value as the player could type it again: quoted where a space, a comma
// or a quote would make it read otherwise ("\"Male (*\"").
std::string typed_again(const std::string& value);

// A "+" before the first value asks to add to the lists rather than replace
// them ("+rpp_ 01 10", or "+" alone first): true, the mark taken off.
bool take_add_mark(std::vector<std::string>* values);

// The request as the player could type it again: "custom_portrait_ 0 100".
std::string request_text(const Request& request);

// The answers a line shows as examples, taken from the folder's own list of
// pictures; without pictures, the notices' own series.
struct AnswerExamples {
  std::string series = "custom_portrait_ 0 100";
  std::string first_picture = "custom_portrait_0.png", last_picture = "custom_portrait_100.png";
  std::string six = "custom_portrait_ 0 50 custom_portrait_ 51 100";  // male, then female
  std::string lone;  // a stem or a pattern alone: "rpp_"; "" without pictures
  std::string two;   // two of them, male then female; "" with fewer
};
// Only answers that read back as they are shown.
AnswerExamples answer_examples(const CatalogOverview& all);
// From the groups of the packs, in the order the list shows them.
AnswerExamples answer_examples(const std::vector<PicturePack>& packs);

// Up to `most` of `names` nearest to `typed`: those that begin as it does
// (its final "*" aside) first, then by the fewest letters to change (ASCII
// case aside), the earlier name first where they tie.
std::vector<std::string> nearest_names(const std::vector<std::string>& names,
                                       std::string_view typed, std::size_t most = 3);

// A stem-free answer for one picture: `path` below graphics/portraits, such
// as "mine/p_01.png", taken as it stands.
ParsedRequest parse_picture(const std::string& path);

// A line that is a path dragged or pasted in (quoted or not, absolute with a
// drive letter or from "/", or relative from "mods" or "graphics", "\\" or
// "/" between names): where it lies. `game_root` is the game folder's path.
struct PastedPath {
  enum Kind { none, inside, outside } kind = none;
  bool absolute = false;
  std::string path;      // as pasted, without its quotes
  std::string relative;  // inside: below the game folder, "/" between names
};
PastedPath pasted_path(std::string_view line, std::string_view game_root, const NameCase& names);

// What a path below the game folder names, as the answers name it: a
// picture ("mine/p_01.png"), a folder below graphics/portraits ("mine/") or
// a mod's folder ("mods/NAME"); nothing otherwise.
struct PathAnswer {
  enum Kind { nothing, picture, folder, mod } kind = nothing;
  std::string value;
};
PathAnswer answer_of_path(std::string_view relative, const NameCase& names);
