/*
 * Picks the player's language from the system's locale values or from the word given to --lang,
 * which must match exactly.
 */
#include "logic/language.h"

#include "logic/ascii_case.h"

Language language_of_locale(const char* lc_all, const char* lc_messages, const char* lang) {
  for (const char* value : {lc_all, lc_messages, lang}) {
    if (!value || !*value) continue;
    const std::string_view v(value);
    // The language is what stands before the territory, the codeset or the modifier.
    const std::string_view code = v.substr(0, v.find_first_of("_.@-"));
    // The first value that is set decides alone: "de_DE" before "zh_CN" gives English.
    return equal_ignoring_ascii_case(code, "zh") ? Language::chinese : Language::english;
  }
  return Language::english;
}

std::optional<Language> language_named(std::string_view name) {
  if (name == "zh") return Language::chinese;
  if (name == "en") return Language::english;
  return std::nullopt;
}
