// The four notices shown before the questions, in both encodings the console
// may want: GBK (code page 936) and UTF-8.
#pragma once

#include <string_view>

struct Notice {
  std::string_view utf8;
  std::string_view gbk;
};

extern const Notice kNotices[4];
