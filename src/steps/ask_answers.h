// The player's answers, read from the console or piped in.
#pragma once

#include <vector>

#include "console/printer.h"
#include "logic/answers.h"
#include "logic/pictures/catalog.h"
#include "logic/pictures/packs.h"
#include "logic/pictures/resolved_series.h"
#include "logic/text_encoding.h"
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
// folder at `game_root`) is the picture, folder, mod or pack it names. The
// lines' examples are `examples`, from the list shown before the question.
//
// Where the list of `packs` was shown, a number alone on the first line of
// an answer takes that pack, and so does its folder (mods/NAME, quoted or
// not); "list" shows every pack and group, "list TEXT" those holding TEXT,
// and the question stands. A "+" before the answers, or `add` for all of
// them, asks to add the series to the lists rather than replace them.
AskedAnswers ask_answers(Console& input, Printer& text, const PictureCatalog& catalog,
                         bool add = false, const std::string& game_root = "",
                         const AnswerExamples& examples = {});
AskedAnswers ask_answers(Console& input, Printer& text, const PictureCatalog& catalog,
                         const std::vector<PicturePack>& packs, bool add = false,
                         const std::string& game_root = "", const AnswerExamples& examples = {});

// One line of answers as UTF-8, whatever came; false at the input's end.
// `error` says why the line is no text in any encoding the tool reads.
bool read_answer_line(Console& console, std::string* line, EncodingFault* error);
