// The CRLF and CR forms of an LF text, for tests that check every line end.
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

// The old Mac's form: CR alone.
inline std::string cr(std::string text) {
  for (char& c : text)
    if (c == '\n') c = '\r';
  return text;
}
