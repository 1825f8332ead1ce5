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
  std::vector<std::string_view> no;   // not to write, and answer again
};
const ReadWords& read_words();

namespace ask_words {

// The question, one line each.
Lines question();
// After a line that left values missing (`values` given so far); nothing
// past two.
Lines still_missing(std::size_t values);
Message ask_again();
// Why the answers or the arguments were refused, ending with "Nothing was
// changed."; each language one line.
Message refusal(const AnswerError& error);
// Answers that are no text in any encoding the tool reads.
Message unreadable(const EncodingFault& why);

}  // namespace ask_words
