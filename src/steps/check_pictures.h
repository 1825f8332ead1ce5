// The pictures a run's series name, checked against those the walk found:
// said before the first file is edited, and again after the summary.
#pragma once

#include <vector>

#include "console/console_text.h"
#include "logic/series_pictures.h"
#include "platform/console_io.h"

// Says what is found and missing for each series; at a console, a series
// naming no picture at all asks whether to go on. False: stop.
bool check_pictures_before(Console& console, const std::vector<SeriesPictures>& pictures,
                           bool may_ask, ConsoleText& text);
// The same said again where the player looks last.
void check_pictures_after(const std::vector<SeriesPictures>& pictures, ConsoleText& text);
