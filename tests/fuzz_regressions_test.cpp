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

TEST(FuzzProperties, HoldOnEveryLayoutRepeatedOnOneLongLine) {
  for (const Layout& c : kLayouts)
    for (int pick : {0x02, 0x13})
      EXPECT_EQ(check(check_scale, std::string(1, static_cast<char>(pick)) + c.input), "")
          << c.name << " pick " << pick;
}

struct Target {
  const char* name;
  std::string (*check)(const std::uint8_t*, std::size_t);
};

// Every target's folder is in the repository, so a folder gone missing is
// noticed instead of replaying nothing. Names starting with "." hold no input.
TEST(FuzzProperties, HoldOnKeptRegressions) {
  const Target targets[] = {
      {"edit", check_edit}, {"scale", check_scale}, {"answers", check_answers}};
  for (const Target& t : targets) {
    const fs::path dir = fs::path(FP_SOURCE_DIR) / "fuzz/regressions" / t.name;
    ASSERT_TRUE(fs::is_directory(dir)) << dir << " is missing";
    for (const auto& e : fs::directory_iterator(dir)) {
      if (e.path().filename().string()[0] == '.') continue;
      EXPECT_EQ(check(t.check, bytes_of(e.path())), "") << e.path();
    }
  }
}

}  // namespace
