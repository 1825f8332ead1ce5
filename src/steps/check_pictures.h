// The pictures a run's series name, checked against those the walk found:
// said before the first file is edited, and again after the summary.
#pragma once

#include "console/printer.h"
#include "logic/pictures/resolved_series.h"

// Says what is found and missing for each series.
void check_pictures_before(const RequestPictures& pictures, Printer& text);
// The same said again where the player looks last.
void check_pictures_after(const RequestPictures& pictures, Printer& text);
