/*
 * Turns a request into the series whose lines go into the portrait lists. Numbers become lines
 * directly and are only checked against the catalogue, while a stem or pattern is first resolved
 * to a selection, and a pack to one or two series. A refused selection keeps its paths and bound
 * but gets no lines.
 */
#include "logic/pictures/resolved_series.h"

#include "logic/pictures/packs.h"
#include "logic/pictures/portrait_lines.h"

bool SeriesPictures::refused() const {
  if (answer.kind == SeriesAnswer::numbers) return false;
  return selection.paths.empty() || selection.bound != SeriesBound::none;
}

SeriesPictures series_pictures(const PictureCatalog& catalog, const SeriesAnswer& answer) {
  SeriesPictures s;
  s.answer = answer;
  if (answer.kind == SeriesAnswer::numbers) {
    s.lines = portrait_lines(answer.stem, answer.first, answer.last, answer.width);
    s.check = check_series(catalog, answer);
    return s;
  }
  s.selection = answer.kind == SeriesAnswer::stem_alone ? pictures_of_stem(catalog, answer.stem)
                                                        : pictures_of_pattern(catalog, answer.stem);
  if (!s.refused()) s.lines = selection_lines(s.selection.paths);
  return s;
}

namespace {

// A pack's male and female series, or one; one taking nothing when no pack
// has that name.
std::vector<SeriesPictures> pack_request(const PictureCatalog& catalog, const SeriesAnswer& answer) {
  const std::vector<PicturePack> packs = picture_packs(catalog);
  if (const PicturePack* pack = pack_named(packs, answer.stem, catalog.names()))
    return pack_series(catalog, *pack);
  // An unknown pack still gives one series, so the result is not empty; its kind is pack and its
  // selection has no paths, which makes refused() true.
  std::vector<SeriesPictures> none(1);
  none[0].answer = answer;
  return none;
}

}  // namespace

std::vector<SeriesPictures> request_pictures(const PictureCatalog& catalog,
                                             const Request& request) {
  // Moved in, never copied: a long series' lines are held once.
  std::vector<SeriesPictures> all;
  // A pack is split by what it holds, so `apart` and `female` are not read here; two series coming
  // back make the result apart, since RequestPictures::apart() counts them.
  if (request.male.kind == SeriesAnswer::pack) return pack_request(catalog, request.male);
  all.push_back(series_pictures(catalog, request.male));
  if (request.apart) all.push_back(series_pictures(catalog, request.female));
  return all;
}

RequestPictures resolve_request(const PictureCatalog& catalog, const Request& request) {
  RequestPictures pictures(request_pictures(catalog, request), request_text(request));
  pictures.add = request.add;
  return pictures;
}
