#include "steps/check_pictures.h"

#include "console/picture_texts.h"
#include "steps/ask_answers.h"

bool check_pictures_before(Console& console, const std::vector<SeriesPictures>& pictures,
                           bool may_ask, ConsoleText& text) {
  bool none = false;
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const int which = pictures.size() > 1 ? static_cast<int>(i) : -1;
    text.reasons(check_text(pictures[i], which, false));
    const SeriesCheck& c = pictures[i].check;
    none |= pictures[i].answer.kind == SeriesAnswer::numbers && c.total > 0 && c.found == 0;
  }
  if (!none || !may_ask || ask_go_on(console, text)) return true;
  text.reasons({stopped_for_pictures()});
  return false;
}

void check_pictures_after(const std::vector<SeriesPictures>& pictures, ConsoleText& text) {
  for (std::size_t i = 0; i < pictures.size(); ++i)
    text.reasons(check_text(pictures[i], pictures.size() > 1 ? static_cast<int>(i) : -1, true));
}
