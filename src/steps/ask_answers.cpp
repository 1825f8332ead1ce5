#include "steps/ask_answers.h"

#include "platform/platform.h"

ParsedAnswers ask_answers() {
  std::vector<std::string> words;
  std::string word;
  while (words.size() < 3 && platform::read_word(&word)) words.push_back(word);
  return parse_answers(words);
}
