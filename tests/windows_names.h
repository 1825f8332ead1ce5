// Windows' comparison of names played on Linux: the upper case of every
// UTF-16 unit, as the system's table holds it, here from the C library's
// Unicode tables (the Windows program asks the system itself).
#pragma once

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <memory>
#include <string>

#include "logic/ascii_case.h"

namespace fake {

inline NameCase windows_name_case() {
  static const std::shared_ptr<const std::u16string> table = [] {
    auto upcase = std::make_shared<std::u16string>(0x10000, u'\0');
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    for (char32_t c = 0; c < 0x10000; ++c) {
      const bool surrogate = c >= 0xD800 && c < 0xE000;
      const wint_t u = utf8 && !surrogate ? towupper_l(static_cast<wint_t>(c), utf8) : c;
      (*upcase)[c] = static_cast<char16_t>(u < 0x10000 ? u : c);
    }
    if (utf8) freelocale(utf8);
    return std::shared_ptr<const std::u16string>(std::move(upcase));
  }();
  return NameCase(table);
}

}  // namespace fake
