// A line the player reads, in English and in Chinese.
#pragma once

#include <string>

struct Reason {
  std::string en;
  std::string zh;
};
