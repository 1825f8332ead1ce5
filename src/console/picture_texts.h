// What the player reads about the pictures: what lies below the game folder
// before the question, what a lone stem or a pattern takes, and the check of
// the series before and after the files are written. English and Chinese.
#pragma once

#include <string>
#include <vector>

#include "console/reason.h"
#include "logic/pictures/overview.h"
#include "logic/pictures/resolved_series.h"
#include "logic/verdicts.h"

// The pictures found, before the question: at most ten lines and how many
// more, or that there is none.
std::vector<Reason> overview_text(const CatalogOverview& overview);

// What a lone stem or a pattern takes, its gaps and the names left out.
std::vector<Reason> selection_text(const SeriesPictures& series);
// After a lone stem or pattern that takes pictures: how to take them.
Reason take_them_text(bool console);
// A lone stem or pattern that takes nothing, or more than a series holds;
// `more_may_follow`: the numbers may still come, so only that it takes none.
std::vector<Reason> selection_refused_text(const SeriesPictures& series, bool more_may_follow);

// The check of a numbered series against the pictures, before the first file
// is edited (`after` false) or at the end; `which` is -1 for one series, 0 the
// male and 1 the female series.
std::vector<Reason> check_text(const SeriesPictures& series, int which, bool after);
// At a console, when a series names no existing picture.
Reason go_on_question();
Reason stopped_for_pictures();
