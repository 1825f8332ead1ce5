#include "logic/pictures/resolved_series.h"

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

std::vector<SeriesPictures> request_pictures(const PictureCatalog& catalog,
                                             const Request& request) {
  // Moved in, never copied: a long series' lines are held once.
  std::vector<SeriesPictures> all;
  all.push_back(series_pictures(catalog, request.male));
  if (request.apart) all.push_back(series_pictures(catalog, request.female));
  return all;
}

RequestPictures resolve_request(const PictureCatalog& catalog, const Request& request) {
  RequestPictures pictures(request_pictures(catalog, request), request_text(request));
  pictures.add = request.add;
  return pictures;
}
