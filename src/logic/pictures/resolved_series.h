// One series of the answers against the pictures the walk found: the lines
// it writes and what is said of its pictures before anything is written.
#pragma once

#include <string>
#include <vector>

#include "logic/answers.h"
#include "logic/pictures/catalog.h"
#include "logic/pictures/selection.h"
#include "logic/pictures/series_check.h"

struct SeriesPictures {
  SeriesAnswer answer;
  std::vector<std::string> lines;  // for the portrait lists
  // A lone stem or a pattern: the pictures it takes.
  PictureSelection selection;
  // Numbers: which of the pictures they name exist.
  SeriesCheck check;
  // A lone stem or a pattern that takes no picture, or more than a series holds.
  bool refused() const;
};

SeriesPictures series_pictures(const PictureCatalog& catalog, const SeriesAnswer& answer);

// The male series, then the female one when the request has it.
std::vector<SeriesPictures> request_pictures(const PictureCatalog& catalog,
                                             const Request& request);
