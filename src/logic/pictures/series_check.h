// The pictures a numbered series names, "graphics/portraits/<stem><n>.png"
// below the game folder or any folder of it (as the game and its mods keep
// them), and which of them exist, looked up in the catalogue of every
// picture before anything is written.
#pragma once

#include "logic/pictures/catalog.h"
#include "logic/pictures/number_ranges.h"
#include "logic/pictures/series.h"

// Every number is padded with leading zeros to `width` digits (0 and 1 alike).
SeriesPictures::Check check_series(const PictureCatalog& catalog, const SeriesAnswer& series);
