// The player's answers, read from the console or piped in.
#pragma once

#include "console/console_text.h"
#include "logic/answers.h"

struct AskedAnswers {
  enum Kind { given, undo, refused } kind = refused;
  Answers answers;
};

// Reads lines until they hold three values, saying after each line what is
// still missing; "undo" alone on the first line asks for undo. A refused
// answer is said; at a console the question comes again, otherwise the run
// ends with it.
AskedAnswers ask_answers(ConsoleText& text);
