// A name or a line someone wrote (a path, a ban line, a journal's answers) as
// the player may read it. A control character would break the line or work
// on the terminal, so it is shown as \xNN; a character that shows as nothing
// by its label, "<U+200B>". Bytes that are no UTF-8 stay as they are: they
// are the name's own, in whatever the system wrote it.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

std::string shown_name(std::string_view text);
std::string shown_name(const Path& path);
// Text, not a path: a std::string would make either.
inline std::string shown_name(const std::string& text) {
  return shown_name(std::string_view(text));
}
inline std::string shown_name(const char* text) { return shown_name(std::string_view(text)); }
