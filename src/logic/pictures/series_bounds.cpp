/*
 * Compares each size with its limit from the header; a value equal to the limit still passes, so
 * 100000 entries do and 100001 do not.
 */
#include "logic/pictures/series_bounds.h"

SeriesBound series_bound(std::int64_t entries, std::int64_t bytes) {
  if (entries > kMaxSeriesLength) return SeriesBound::entries;
  if (bytes > kMaxSeriesBytes) return SeriesBound::bytes;
  return SeriesBound::none;
}

bool stem_too_long(std::size_t bytes) { return bytes > kMaxStemBytes; }

bool number_too_wide(int width) { return width > kMaxNumberWidth; }

bool picture_path_too_long(std::size_t bytes) { return bytes > kMaxStemBytes + 11 + 4; }
