// The pictures: what lies below the game folder before the question, what a
// lone stem or a pattern takes, and the check of a series before and after
// the files are written.
#pragma once

#include "console/message.h"
#include "logic/pictures/overview.h"
#include "logic/pictures/resolved_series.h"

namespace picture_words {

// Ranges of numbers: "001-123, 130-142", in Chinese "001-123、130-142"; past
// `most_runs` runs, "…" stands for the rest, so that a line stays a line.
constexpr std::size_t kRunsShown = 3;
Place ranges_place(std::string name, const std::vector<NumberRange>& ranges,
                   std::size_t most_runs = kRunsShown);

// The pictures found, before the question: at most ten lines and how many
// more, or that there is none.
Lines overview(const CatalogOverview& overview);

// The pictures left out as they lie below a folder whose name ends in a dot
// or a space: one line a folder, none when there is none.
Lines unreachable(const std::vector<UnreachableFolder>& folders);

// What a lone stem or a pattern takes, its gaps and the names left out.
Lines selection(const SeriesPictures& series);
// After a lone stem or pattern that takes pictures: how to take them;
// `numbers`: the first and last number may follow (a stem's, not a pattern's).
Message take_them(bool console, bool numbers = true);
// A lone stem or pattern that takes nothing, or more than a series holds;
// `more_may_follow`: the numbers may still come, so only that it takes none.
Lines selection_refused(const SeriesPictures& series, bool more_may_follow);
// A pattern typed alone that matches no picture: no numbers can follow it;
// `ends` when the run ends there.
Message nothing_matches(const SeriesPictures& series, bool ends);

// The check of a numbered series against the pictures, before the first file
// is edited (`after` false) or at the end; `which` is -1 for one series, 0 the
// male and 1 the female series.
Lines check(const SeriesPictures& series, int which, bool after);
// At a console, when the input ended at the question before writing.
Message stopped();

}  // namespace picture_words
