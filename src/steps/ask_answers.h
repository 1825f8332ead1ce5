// The player's answers, read from the console or piped in.
#pragma once

#include "console/console_text.h"
#include "logic/answers.h"

struct AskedAnswers {
  enum Kind { given, undo, refused } kind = refused;
  Request request;
};

// Asks, then reads lines until their values make a whole request, saying
// after each line what is still missing; "undo" alone on a line asks for
// undo whenever it comes. A stem or pattern left alone is taken at the end of
// the input. A refused answer is said; at a console
// the question comes again, otherwise the run ends with it.
AskedAnswers ask_answers(ConsoleText& text);
