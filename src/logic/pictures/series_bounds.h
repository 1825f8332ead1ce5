// The bounds of a series, and the one place they are checked: whatever an
// answer or the pictures it takes, nothing past them is written into the
// faction files.
#pragma once

#include <cstddef>
#include <cstdint>

// The most entries a series may have, so that a typo such as 0 1000000000
// cannot write gigabytes into every faction file (kMaxSeriesBytes below
// bounds a long stem over many numbers).
constexpr std::int64_t kMaxSeriesLength = 100000;

// The stem is part of every portrait's path; with "graphics/portraits/", a
// number and ".png" it stays short enough for any system to hold.
constexpr std::size_t kMaxStemBytes = 200;

// The series is written into every portrait list of every file, each line with
// at most a CRLF line end: a long stem over many numbers cannot grow them to
// gigabytes.
constexpr std::int64_t kMaxSeriesBytes = 8 * 1024 * 1024;

// Leading zeros widen every number of the series, up to the digits of the
// largest number; more would make names no picture holds.
constexpr int kMaxNumberWidth = 10;

// Which bound a series goes past: more than kMaxSeriesLength lines, or more
// than kMaxSeriesBytes in one list. The count comes first.
enum class SeriesBound { none, entries, bytes };
SeriesBound series_bound(std::int64_t entries, std::int64_t bytes);

bool stem_too_long(std::size_t bytes);
bool number_too_wide(int width);
// A picture's path below the portrait folder that no answer could have
// written: longer than the longest stem, number (11 characters) and ".png".
bool picture_path_too_long(std::size_t bytes);
