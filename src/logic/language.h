// The language the player reads: one a line, chosen by the system's locale
// or by --lang.
#pragma once

#include <optional>
#include <string_view>

// `both` lays a line out as "English | 中文", for tests of the catalogue.
enum class Language { both, english, chinese };

// On POSIX: the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty (null when unset); Chinese when it names zh ("zh_CN.UTF-8", "zh").
Language language_of_locale(const char* lc_all, const char* lc_messages, const char* lang);

// The value of --lang: "zh" or "en"; nothing for any other.
std::optional<Language> language_named(std::string_view name);
