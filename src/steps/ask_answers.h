// The player's three answers, read from the console or piped in.
#pragma once

#include "logic/answers.h"

ParsedAnswers ask_answers();
