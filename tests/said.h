// A message's words as the tests compare them: filled, in each language, as
// the two-language line shows them (its indentation leads the English).
#pragma once

#include <string>
#include <vector>

#include "console/message.h"

struct Said {
  std::string en;
  std::string zh;
};

inline Said said_of(const Message& m) {
  return {std::string(static_cast<std::size_t>(m.indent), '\t') + english(m), chinese(m)};
}

inline std::vector<Said> said_of(const Lines& lines) {
  std::vector<Said> out;
  for (const Message& m : lines) out.push_back(said_of(m));
  return out;
}
