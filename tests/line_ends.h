// The CRLF form of an LF text, for tests that check both line ends.
#pragma once

#include <string>

inline std::string crlf(const std::string& lf) {
  std::string out;
  out.reserve(lf.size() + lf.size() / 16);
  for (char c : lf) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
