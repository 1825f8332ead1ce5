// One series of the answers against the pictures the walk found, and both
// series of a request: the lines they write and what is said of their
// pictures before anything is written.
#pragma once

#include <vector>

#include "logic/answers.h"
#include "logic/pictures/catalog.h"
#include "logic/pictures/selection.h"
#include "logic/pictures/series.h"
#include "logic/pictures/series_check.h"

SeriesPictures series_pictures(const PictureCatalog& catalog, const SeriesAnswer& answer);

// The male series, then the female one when the request has it.
std::vector<SeriesPictures> request_pictures(const PictureCatalog& catalog,
                                             const Request& request);

// Both, with the answers as the journal keeps them.
RequestPictures resolve_request(const PictureCatalog& catalog, const Request& request);
