// The fuzzers' properties, replayed on the layout table and on every input a
// fuzzer once found (fuzz/regressions/), in the ordinary test run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "layout_cases.h"
#include "line_ends.h"
#include "properties.h"

namespace {

namespace fs = std::filesystem;

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string check(std::string (*f)(const std::uint8_t*, std::size_t), const std::string& b) {
  return f(reinterpret_cast<const std::uint8_t*>(b.data()), b.size());
}

// Each layout as it is, in CRLF, and inside braces, where most become whole
// files that the loose JSON check reads.
std::vector<std::string> variants(const char* text) {
  const std::string braced = std::string("{\n") + text + "}\n";
  return {text, crlf(text), braced, crlf(braced)};
}

TEST(FuzzProperties, HoldOnEveryLayoutWithEverySeries) {
  for (const Layout& c : kLayouts)
    for (const char* text : {c.input, c.expected})
      for (const std::string& variant : variants(text))
        for (int pick = 0; pick < 32; ++pick)
          EXPECT_EQ(check(check_edit, std::string(1, static_cast<char>(pick)) + variant), "")
              << c.name << " pick " << pick << ":\n" << variant;
}

TEST(FuzzProperties, HoldOnKeptRegressions) {
  for (const char* target : {"edit", "answers"}) {
    fs::path dir = fs::path(FP_SOURCE_DIR) / "fuzz/regressions" / target;
    if (!fs::exists(dir)) continue;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string b = bytes_of(e.path());
      EXPECT_EQ(check(target[0] == 'e' ? check_edit : check_answers, b), "") << e.path();
    }
  }
}

}  // namespace
