/*
 * Compares a requested series with the catalogue's pictures. The catalogue is walked once, giving
 * the numbers in range exactly as the names write them; the later steps work on that list alone.
 * Those written at the answer's own width count as found, and the gaps between them become the
 * missing ranges. When some names are written otherwise, other widths are tried, and one that
 * finds more is offered as a corrected answer.
 */
#include "logic/pictures/series_check.h"

#include <algorithm>
#include <set>

#include "logic/pictures/name_pattern.h"

namespace {

// The numbers the pictures of the stem write between first and last ("-1",
// "007"), each name once.
std::vector<WrittenNumber> numbers_of(const PictureCatalog& catalog, const SeriesAnswer& s) {
  const std::size_t slash = s.stem.rfind('/');
  const std::string_view stem(s.stem);
  const std::string_view sub = slash == std::string::npos ? "" : stem.substr(0, slash);
  const std::string_view base = slash == std::string::npos ? stem : stem.substr(slash + 1);
  const NameCase& names = catalog.names();
  std::vector<WrittenNumber> numbers;
  for (const CatalogPicture& p : catalog.pictures()) {
    const std::string_view name = catalog.name(p);
    if (!names.same(catalog.subfolder(p), sub) || !names.ends_with(name, ".png")) continue;
    const std::size_t stem_size = names.start_length(name, base);
    // Without the size test, a stem that overlaps the ".png" would make the subtraction below wrap
    // around.
    if (stem_size == std::string_view::npos || name.size() < stem_size + 4) continue;
    std::string_view middle = name.substr(stem_size, name.size() - stem_size - 4);
    const bool negative = !middle.empty() && middle[0] == '-';
    if (negative) middle.remove_prefix(1);
    // Eighteen digits at most keep the value below 10^18, which 64 bits hold without overflow.
    if (middle.empty() || middle.size() > 18 ||
        !std::all_of(middle.begin(), middle.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    WrittenNumber n{0, static_cast<int>(middle.size())};
    for (char c : middle) n.value = n.value * 10 + (c - '0');
    if (negative && n.value == 0) continue;  // "p_-0.png" is no picture of p_0
    if (negative) n.value = -n.value;
    if (n.value >= s.first && n.value <= s.last) numbers.push_back(n);
  }
  // missing_between needs the numbers ascending, and unique drops only equal neighbours.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

// The numbers the series finds when padded to `width`, in order.
std::vector<std::int64_t> found_at(const std::vector<WrittenNumber>& numbers, int width) {
  std::vector<std::int64_t> found;
  for (const WrittenNumber& n : numbers)
    if (padded(n.value, width) == n) found.push_back(n.value);
  return found;
}

std::vector<NumberRange> missing_between(const std::vector<std::int64_t>& found,
                                         const SeriesAnswer& s) {
  std::vector<NumberRange> missing;
  std::int64_t next = s.first;
  // The extra round past the last found number closes the tail: for 1 to 5 with 2 and 3 found, the
  // rounds give 1-1, nothing, then 4-5.
  for (std::size_t i = 0; i <= found.size(); ++i) {
    const std::int64_t upto = i < found.size() ? found[i] - 1 : std::int64_t(s.last);
    if (next <= upto) missing.push_back({padded(next, s.width), padded(upto, s.width)});
    if (i < found.size()) next = found[i] + 1;
  }
  return missing;
}

}  // namespace

SeriesPictures::Check check_series(const PictureCatalog& catalog, const SeriesAnswer& series) {
  SeriesPictures::Check check;
  if (series.first > series.last) return check;
  check.total = std::int64_t(series.last) - series.first + 1;
  const std::vector<WrittenNumber> numbers = numbers_of(catalog, series);
  const std::vector<std::int64_t> found = found_at(numbers, series.width);
  check.found = static_cast<std::int64_t>(found.size());
  check.missing = missing_between(found, series);
  // Once every written number is found, no other width can find more.
  if (found.size() == numbers.size() || series.first < 0) return check;
  // Other widths the names are written in, with leading zeros: the best one.
  std::set<int> widths;
  for (const WrittenNumber& n : numbers)
    if (n.width > digit_count(n.value)) widths.insert(n.width);
  // Or without them, where the answer wrote some.
  if (series.width > 1) widths.insert(1);
  int best = 0;
  // The set yields widths in ascending order and only a higher count replaces the best, so the
  // narrower width wins a tie.
  for (int width : widths) {
    const auto count = static_cast<std::int64_t>(found_at(numbers, width).size());
    if (count > check.padded_found) {
      best = width;
      check.padded_found = count;
    }
  }
  // A width that finds no more than the answer's own is not offered, and its count is cleared.
  if (check.padded_found <= check.found) {
    check.padded_found = 0;
    return check;
  }
  check.padded_answer = series.stem + " " + written_number(series.first, best) + " " +
                        written_number(series.last, best);
  check.unpadded = best == 1;
  return check;
}
