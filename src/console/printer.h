// The one place that prints messages: it lays out the languages ("English |
// 中文" on one line, or one language alone), writes the Chinese in the
// console's encoding, indents, and wraps to the console's width. It knows no
// message; the catalogue under console/words/ knows no layout.
#pragma once

#include "console/message.h"
#include "logic/language.h"
#include "platform/platform.h"

class Printer {
 public:
  // `width` 0: no wrapping.
  explicit Printer(Screen& screen, Language language = Language::both, int width = 0)
      : screen_(screen), language_(language), width_(width) {}

  void say(const Message& message);
  // The lines go to the screen in one piece where they allow: a console
  // costs a call for each piece ("Processing:" and its verdict as one).
  void say(const Lines& lines);

  // Chosen once the command line is read.
  void set_language(Language language) { language_ = language; }
  void set_width(int width) { width_ = width; }
  Language language() const { return language_; }
  // A printer of the same language and width on another screen.
  Printer on(Screen& screen) const { return Printer(screen, language_, width_); }

 private:
  // A stretch of a line: Chinese words go out in the console's encoding.
  struct Run {
    std::string_view text;
    bool chinese = false;
    bool whole = false;
  };
  void write(std::string_view text, bool chinese);
  // To the screen, or held while a whole group of lines is laid out.
  void put(std::string_view text);
  void put_gbk(std::string_view bytes);
  void let_go();
  void write_wrapped(const std::vector<Run>& runs, int indent);

  Screen& screen_;
  Language language_;
  int width_;
  bool holding_ = false;
  std::string held_;
};

// How many columns a console gives a character: two for the wide (Chinese,
// full-width) ones.
int columns_of(char32_t code_point);
// The columns a line of UTF-8 text takes at a console.
int display_columns(std::string_view text);
