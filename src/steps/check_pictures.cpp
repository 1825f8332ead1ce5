#include "steps/check_pictures.h"

#include "console/words/pictures.h"
#include "steps/ask_answers.h"

namespace {

// -1 for a run of one series, else 0 the male and 1 the female one.
int which(const RequestPictures& pictures, std::size_t i) {
  return pictures.apart() ? static_cast<int>(i) : -1;
}

}  // namespace

bool check_pictures_before(Console& console, const RequestPictures& pictures, bool may_ask,
                           Printer& text) {
  bool none = false;
  for (std::size_t i = 0; i < pictures.series.size(); ++i) {
    const SeriesPictures& s = pictures.series[i];
    text.say(picture_words::check(s, which(pictures, i), false));
    none |= s.answer.kind == SeriesAnswer::numbers && s.check.total > 0 && s.check.found == 0;
  }
  if (!none || !may_ask || ask_go_on(console, text)) return true;
  text.say(picture_words::stopped());
  return false;
}

void check_pictures_after(const RequestPictures& pictures, Printer& text) {
  for (std::size_t i = 0; i < pictures.series.size(); ++i)
    text.say(picture_words::check(pictures.series[i], which(pictures, i), true));
}
