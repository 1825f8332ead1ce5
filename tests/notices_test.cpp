#include "console/notices.h"

#include <gtest/gtest.h>
#include "iconv_reference.h"

#include <string>

namespace {

// The system's own converter is the reference for the stored GBK bytes.
std::string to_gbk(std::string_view utf8) {
  return iconv_convert(utf8, "UTF-8", "GBK").value_or("<conversion failed>");
}

TEST(Notices, GbkBytesAreTheUtf8TextsConverted) {
  for (const Notice& n : kNotices) EXPECT_EQ(std::string(n.gbk), to_gbk(n.utf8));
}

TEST(Notices, TextsAsShown) {
  EXPECT_EQ(kNotices[0].utf8,
            "\xE8\xAF\xB7\xE5\x9C\xA8\xE9\xA6\x96\xE5\x85\x88\xE6\xB8\xB8\xE6\x88\x8F\xE6\xA0\xB9\xE7\x9B\xAE\xE5\xBD\x95\xE5\x88\x9B\xE5\xBB\xBA"
            "ban.txt"
            "\xE5\xB9\xB6\xE5\x9C\xA8\xE5\x85\xB6\xE4\xB8\xAD\xE8\xBE\x93\xE5\x85\xA5\xE4\xBD\xA0\xE5\xB8\x8C\xE6\x9C\x9B\xE4\xB8\x8D\xE6\x9B\xB4\xE6\x94\xB9\xE7\x9A\x84"
            ".faction"
            "\xE6\x96\x87\xE4\xBB\xB6\xE6\x96\x87\xE4\xBB\xB6\xE5\x90\x8D\xEF\xBC\x8C\xE4\xB8\xA4\xE4\xB8\xAA\xE6\x96\x87\xE4\xBB\xB6\xE5\x90\x8D\xE4\xB9\x8B\xE9\x97\xB4\xE4\xBB\xA5\xE6\x8D\xA2\xE8\xA1\x8C\xE7\xAC\xA6\xE5\x88\x86\xE5\x89\xB2"
            "\n");
  // Line layout: 1 on one line, 2 over three lines without a final break,
  // 3 starting a new line without one, 4 starting and ending a line.
  EXPECT_EQ(kNotices[1].utf8.find("\ncustom_portrait_ 0 100\n"), 99u);
  EXPECT_NE(kNotices[1].utf8.back(), '\n');
  EXPECT_EQ(kNotices[2].utf8.front(), '\n');
  EXPECT_NE(kNotices[2].utf8.back(), '\n');
  EXPECT_EQ(kNotices[3].utf8.front(), '\n');
  EXPECT_EQ(kNotices[3].utf8.back(), '\n');
}

}  // namespace
