#include "steps/check_pictures.h"

#include "console/words/pictures.h"

namespace {

// -1 for a run of one series, else 0 the male and 1 the female one.
int which(const RequestPictures& pictures, std::size_t i) {
  return pictures.apart() ? static_cast<int>(i) : -1;
}

}  // namespace

void check_pictures_before(const RequestPictures& pictures, Printer& text) {
  for (std::size_t i = 0; i < pictures.series.size(); ++i)
    text.say(picture_words::check(pictures.series[i], which(pictures, i), false));
}

void check_pictures_after(const RequestPictures& pictures, Printer& text) {
  for (std::size_t i = 0; i < pictures.series.size(); ++i)
    text.say(picture_words::check(pictures.series[i], which(pictures, i), true));
}
