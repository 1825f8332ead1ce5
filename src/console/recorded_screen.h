// What a step says, kept to be shown later: the walk runs while the player
// reads the question, and its lines come after the answers, as they always
// have.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

class RecordedScreen : public Screen {
 public:
  // `shown_on`: the screen the lines will go to, which decides the encoding.
  explicit RecordedScreen(Screen& shown_on) : shown_on_(shown_on) {}

  void write(std::string_view text) override { keep(false, text); }
  void write_gbk(std::string_view bytes) override { keep(true, bytes); }
  bool shows_unicode() override { return shown_on_.shows_unicode(); }

  // Writes everything kept, in order, onto the screen given, and forgets it.
  void replay();

 private:
  // Writes of one kind in a row are kept as one piece, so a long walk costs
  // little more than its text.
  struct Piece {
    bool gbk = false;
    std::string bytes;
  };
  void keep(bool gbk, std::string_view bytes);

  Screen& shown_on_;
  std::vector<Piece> pieces_;
};
