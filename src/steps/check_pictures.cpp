#include "steps/check_pictures.h"

#include "console/words/pictures.h"
#include "steps/ask_answers.h"

bool check_pictures_before(const std::vector<SeriesPictures>& pictures, bool may_ask,
                           Printer& text) {
  bool none = false;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int which = pictures.size() > 1 ? static_cast<int>(i) : -1;
    text.say(picture_words::check(pictures[i], which, false));
    const SeriesCheck& c = pictures[i].check;
    none |= pictures[i].answer.kind == SeriesAnswer::numbers && c.total > 0 && c.found == 0;
  }
  if (!none || !may_ask || ask_go_on(text)) return true;
  text.say(picture_words::stopped());
  return false;
}

void check_pictures_after(const std::vector<SeriesPictures>& pictures, Printer& text) {
  for (std::size_t i = 0; i < pictures.size(); ++i)
    text.say(picture_words::check(pictures[i], pictures.size() > 1 ? static_cast<int>(i) : -1, true));
}
