// The player's answers, read from the console or piped in.
#pragma once

#include <string>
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
// after each line what is still missing; "undo" alone on a line asks for
// undo whenever it comes. A refused answer is said; at a console the
// question comes again, otherwise the run ends with it.
//
// A stem or pattern alone says what it takes from `catalog`; an empty line
// then takes it, as does the input's end. One that takes no picture waits
// for the numbers; at the input's end it is refused, naming what there is.
// Three values are whole at a console, where the player has pressed Enter
// for them; redirected, a next line of three more makes them six.
// `example`: a name of the pictures listed before the question, for it to show.
AskedAnswers ask_answers(Console& input, Printer& text, const PictureCatalog& catalog,
                         const std::string& example);

// At a console, before writing a series that names no existing picture:
// whether to go on. Enter alone, or the input's end, is no; "y" is yes.
bool ask_go_on(Console& console, Printer& text);
