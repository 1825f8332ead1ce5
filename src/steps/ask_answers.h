// The player's answers, read from the console or piped in.
#pragma once

#include <vector>

#include "console/printer.h"
#include "logic/answers.h"
#include "logic/pictures/catalog.h"
#include "logic/pictures/resolved_series.h"
#include "platform/console_io.h"

struct AskedAnswers {
  enum Kind { given, undo, refused } kind = refused;
  Request request;
  RequestPictures pictures;
};

// Asks, then reads lines until their values make a whole request, saying
// after each line what is still missing; "undo" alone on a line (in any
// letter case, or in the player's language) asks for undo whenever it comes.
// A refused answer is said and the next line is a new answer (at a console
// the question comes again); the input's end ends the run.
//
// A stem or pattern alone says what it takes from `catalog`; an empty line
// then takes it, as does the input's end. A stem that takes no picture names
// the nearest of the list and waits for its numbers: a next line that is
// none is a new answer. A pattern that takes none is refused at once.
// Three values are whole at a console, where the player has pressed Enter
// for them; redirected, a next line of three more makes them six, and any
// other next line is said to be left unread. A path pasted in (the game
// folder at `game_root`) is the picture, folder or mod it names. The lines'
// examples are `examples`, from the list shown before the question.
AskedAnswers ask_answers(Console& input, Printer& text, const PictureCatalog& catalog,
                         const std::string& game_root = "", const AnswerExamples& examples = {});

// At a console, before writing a series that names no existing picture:
// whether to go on. Enter alone, or the input's end, is no; "y" is yes.
bool ask_go_on(Console& console, Printer& text);
