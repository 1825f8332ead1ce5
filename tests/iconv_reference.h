// The system's own converter (glibc's iconv), the tests' reference for text in
// GBK and other code pages, written apart from the program's conversions.
#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

inline std::optional<std::string> iconv_convert(std::string_view bytes, const char* from,
                                                const char* to) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string in(bytes), out(in.size() * 4 + 16, '\0');
  char* inp = in.data();
  char* outp = out.data();
  size_t inleft = in.size(), outleft = out.size();
  size_t rc = iconv(cd, &inp, &inleft, &outp, &outleft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1)) return std::nullopt;
  out.resize(out.size() - outleft);
  return out;
}
