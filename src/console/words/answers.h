// The question and the answers: what is asked, what is still missing, why
// answers or arguments were refused; and the words the program reads back.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "console/message.h"
#include "logic/answers.h"
#include "logic/text_encoding.h"

// The words the player types that are no values, in each language.
struct ReadWords {
  std::string_view undo;              // alone on a line, or as the one argument
  std::vector<std::string_view> yes;  // to go on writing (letter case aside)
};
const ReadWords& read_words();

namespace ask_words {

// The question, two lines of at most 80 columns: `example` is the first name
// of the pictures listed above ("" when none was found, and the second line
// then only names undo).
Lines question(const std::string& example);
// Where the player types: at a console without a line end, which the typed
// Enter makes; piped input is not shown, so the mark ends its line.
Message prompt(bool echoed);
// After a line that left values missing (`values` given so far); nothing
// past two.
Lines still_missing(std::size_t values);
// Why the answers or the arguments were refused, one line; `ends` when the
// run ends there, which it says ("Nothing was changed."); else the question
// is asked again.
Message refusal(const AnswerError& error, bool ends = true);
// Answers that are no text in any encoding the tool reads.
Message unreadable(const EncodingFault& why, bool ends = true);

}  // namespace ask_words
