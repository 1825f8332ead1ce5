/*
 * Keeps output in order for a later replay, joining neighbouring writes only when they share an
 * encoding.
 */
#include "console/recorded_screen.h"

void RecordedScreen::keep(bool gbk, std::string_view bytes) {
  if (pieces_.empty() || pieces_.back().gbk != gbk) pieces_.push_back({gbk, {}});
  pieces_.back().bytes += bytes;
}

void RecordedScreen::replay() {
  for (const Piece& p : pieces_) {
    if (p.gbk) shown_on_.write_gbk(p.bytes);
    else shown_on_.write(p.bytes);
  }
  // Forgotten once shown, so a second replay prints nothing twice.
  pieces_.clear();
  pieces_.shrink_to_fit();
}
