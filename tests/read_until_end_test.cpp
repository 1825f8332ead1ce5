// The one loop that reads a whole file on both platforms, over a file that
// is what the system said, has grown or shrunk since, or fails half way.
#include "platform/system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// A file holding `text`, handing out at most `step` bytes a call, failing
// from byte `fails_at` on.
struct FakeFile {
  std::string text;
  std::size_t step;
  std::size_t fails_at = std::string::npos;
  std::size_t at = 0;
  long long operator()(char* p, std::size_t n) {
    if (at >= fails_at) return -1;
    const std::size_t got = std::min({n, step, text.size() - at});
    std::copy_n(text.data() + at, got, p);
    at += got;
    return static_cast<long long>(got);
  }
};

std::string text_of(std::size_t n) {
  std::string s;
  for (std::size_t i = 0; s.size() < n; ++i) s += std::to_string(i) + " ";
  return s.substr(0, n);
}

TEST(ReadUntilEnd, TheWholeFileWhateverSizeTheSystemSaid) {
  for (std::size_t length : {0, 1, 4095, 4096, 4097, 100000}) {
    const std::string text = text_of(length);
    for (std::size_t said : {std::size_t(0), length / 2, length, length + 10})
      for (std::size_t step : {1, 1000, 65536}) {
        if (step == 1 && length > 5000) continue;
        FakeFile file{text, step};
        std::string bytes = "old contents";
        ASSERT_TRUE(platform::read_until_end(said, &bytes, std::ref(file)));
        EXPECT_EQ(bytes, text) << length << " bytes, " << said << " said, steps of " << step;
      }
  }
}

TEST(ReadUntilEnd, AFailedReadFailsTheWhole) {
  for (std::size_t fails_at : {0, 10, 5000, 9999}) {
    FakeFile file{text_of(10000), 1000, fails_at};
    std::string bytes;
    EXPECT_FALSE(platform::read_until_end(fails_at < 5000 ? 10000 : 5000, &bytes, std::ref(file)))
        << "failing at " << fails_at;
  }
}

}  // namespace
