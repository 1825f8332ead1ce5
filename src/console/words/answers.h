// The question and the answers: what is asked, what is still missing, why
// answers or arguments were refused; and the words the program reads back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/message.h"
#include "logic/answers.h"
#include "logic/text_encoding.h"

// The words the player types that are no values, in each language.
struct ReadWords {
  std::string_view undo;              // alone on a line, or as the one argument
  std::vector<std::string_view> yes;  // to go on writing (letter case aside)
  std::vector<std::string_view> no;   // not to write, and answer again
  // Typed alone on a line, undo too (the ASCII ones in any letter case).
  std::vector<std::string_view> undo_typed;
  std::vector<std::string_view> range;  // between two numbers: "5 to 9"
};
const ReadWords& read_words();

namespace ask_words {

// The question, two lines of at most 80 columns, its examples from the
// folder's list, and how to take one of its `packs` where there are some.
Lines question(const AnswerExamples& examples = {}, std::size_t packs = 0);
// Where the player types: at a console without a line end, which the typed
// Enter makes; piped input is not shown, so the mark ends its line.
Message prompt(bool echoed);
// After a line that left values missing (`values` given so far); nothing
// past two.
Lines still_missing(std::size_t values, const AnswerExamples& examples = {});
// Why the answers or the arguments were refused, one line; `ends` when the
// run ends there, which it says ("Nothing was changed."); else the question
// is asked again.
Message refusal(const AnswerError& error, bool ends = true);
// A stem or pattern alone that names no picture, and the names of the list
// nearest to it; `refused`: it is refused as it stands, nothing changed.
Message no_such_picture(const std::string& typed, const std::vector<std::string>& nearest,
                        bool refused);
// A line after whole answers that no question awaited.
Message left_unread(const std::string& line);
// A path pasted in: outside the game folder, or inside it but naming nothing
// that holds pictures.
Message path_outside(const std::string& path, const std::string& game);
Message path_no_pictures(const std::string& path);
// Answers that are no text in any encoding the tool reads.
Message unreadable(const EncodingFault& why, bool ends = true);

}  // namespace ask_words
