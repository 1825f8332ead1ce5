#include "platform/redirected_input.h"

#include <cctype>
#include <cstdio>

bool read_redirected_word(std::string* bytes) {
  bytes->clear();
  int c;
  while ((c = std::getchar()) != EOF && std::isspace(c)) {
  }
  while (c != EOF && !std::isspace(c)) {
    bytes->push_back(static_cast<char>(c));
    c = std::getchar();
  }
  // Leave the separator after the word to the pause, as a typed answer would.
  if (c != EOF) std::ungetc(c, stdin);
  return !bytes->empty();
}

void wait_for_redirected_byte() { std::getchar(); }
