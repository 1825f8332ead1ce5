// Writes the fuzzers' seed corpus: every layout case of the editor's tests,
// LF, CRLF, CR alone and inside braces, under a few series choices.
//   write_seeds DIR          all of them
//   write_seeds DIR --few    each layout's input once, for the slow long-line target
#include <fstream>
#include <string>

#include "../tests/layout_cases.h"
#include "../tests/line_ends.h"

namespace {

void write_seed(const std::string& dir, int n, unsigned char pick, const std::string& text) {
  std::ofstream out(dir + "/seed-" + std::to_string(n), std::ios::binary);
  out << static_cast<char>(pick) << text;
}

}  // namespace

int main(int argc, char** argv) {
  const bool few = argc == 3 && std::string(argv[2]) == "--few";
  if (argc != 2 && !few) return 2;
  int n = 0;
  for (const Layout& c : kLayouts) {
    if (few) {
      write_seed(argv[1], ++n, 0x02, c.input);
      continue;
    }
    for (const char* text : {c.input, c.expected}) {
      // Inside braces most layouts become whole files that parse.
      const std::string lf = text, with_crlf = crlf(lf), braced = "{\n" + lf + "}\n",
                        braced_cr = cr(braced);
      for (const std::string* t : {&lf, &with_crlf, &braced, &braced_cr})
        for (unsigned char pick : {0x02, 0x07, 0x13}) write_seed(argv[1], ++n, pick, *t);
    }
  }
  return 0;
}
