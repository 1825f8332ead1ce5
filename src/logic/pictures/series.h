// The words for a series, from the answer to the journal: what an answer asks
// for (SeriesAnswer, and Request for both lists), and what it resolves to
// against the pictures the walk found (SeriesPictures, and RequestPictures
// for both lists), which the check, the edit and the journal take.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "logic/pictures/name_pattern.h"
#include "logic/pictures/number_ranges.h"
#include "logic/pictures/overview.h"
#include "logic/pictures/series_bounds.h"

// One series: a stem and numbers (`rpp_ 01 10`), a stem alone (`rpp_`), a
// pattern (`pp_m_*`, a folder alone `mine/` being `mine/*`), or a pack, the
// pictures one mod holds (`stem` "mods/Anime Pack"). All but the first name
// pictures the walk finds.
struct SeriesAnswer {
  std::string stem;  // the pattern, for a pattern
  std::int32_t first = 0;
  std::int32_t last = 0;
  int width = 0;  // digits at least, set by leading zeros of the first number
  enum Kind { numbers, stem_alone, pattern, pack } kind = numbers;
};

// Both lists get `male` unless `apart`: then the lists after
// "standard_female" get `female`. `add`: each list keeps its own entries and
// gets those of the series it does not hold yet.
struct Request {
  SeriesAnswer male;
  bool apart = false;
  SeriesAnswer female;
  bool add = false;
};

struct RefusedPicture {
  std::string path;  // below the portrait folder
  NameProblem problem = NameProblem::none;
};

// One series of the answers against the pictures the walk found: the lines
// it writes and what is said of its pictures before anything is written.
struct SeriesPictures {
  // A lone stem or a pattern: the pictures it takes.
  struct Selection {
    // Below the portrait folder, as the names write them: "mine/p_01.png".
    std::vector<std::string> paths;
    // A lone stem: the numbers between its first and last picture that no
    // picture has.
    std::vector<NumberRange> missing;
    std::vector<RefusedPicture> refused;  // matched, but no answer may name them
    SeriesBound bound = SeriesBound::none;  // which of the series' bounds the pictures go past
    std::int64_t bytes = 0;  // the lines in one list, each with a CRLF line end
    // When nothing was taken: what there is, for the refusal.
    CatalogOverview what_exists;
  };
  // Numbers: which of the pictures they name exist.
  struct Check {
    std::int64_t total = 0;  // pictures the series names
    std::int64_t found = 0;  // those the catalogue holds
    std::vector<NumberRange> missing;  // the numbers of the others
    // When more of the numbers exist written with other leading zeros, the
    // answer that names them ("rpp_ 01 10"), and how many it finds; else empty.
    // `unpadded`: they are written without leading zeros ("rpp_ 1 10").
    std::string padded_answer;
    std::int64_t padded_found = 0;
    bool unpadded = false;
  };

  SeriesAnswer answer;
  std::vector<std::string> lines;  // for the portrait lists
  Selection selection;
  Check check;
  // A lone stem or a pattern that takes no picture, or more than a series holds.
  bool refused() const;
};

// What a run writes into every portrait list and keeps in its journal.
struct RequestPictures {
  // The male series, then the female one when the request has it; never empty.
  std::vector<SeriesPictures> series = std::vector<SeriesPictures>(1);
  std::string answers;  // as the player could type them again: "custom_portrait_ 0 100"
  bool add = false;     // the lists keep their entries and get the series' missing ones

  RequestPictures() = default;
  RequestPictures(std::vector<SeriesPictures> both, std::string answers_typed)
      : series(std::move(both)), answers(std::move(answers_typed)) {}
  // Every list gets `lines`.
  RequestPictures(std::vector<std::string> lines, std::string answers_typed)
      : answers(std::move(answers_typed)) {
    series[0].lines = std::move(lines);
  }

  bool apart() const { return series.size() > 1; }
  const std::vector<std::string>& male_lines() const { return series.front().lines; }
  // The lists after "standard_female": the male lines unless apart.
  const std::vector<std::string>& female_lines() const { return series.back().lines; }
};
