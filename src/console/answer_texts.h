// What the player reads about the answers: the question, and why answers
// were refused, in English and in Chinese.
#pragma once

#include <string_view>
#include <vector>

#include "logic/answers.h"
#include "logic/text_encoding.h"
#include "console/reason.h"
#include "logic/verdicts.h"

// The question, one reason per line, asked where the answers are read.
std::vector<Reason> answer_question();

// Why the answers or the arguments were refused, ending with "Nothing was
// changed."; each half one line without a line break.
Reason answer_refusal(const AnswerError& error);

// Answers that are no text in any encoding the tool reads.
Reason answers_unreadable_text(const EncodingFault& why);
