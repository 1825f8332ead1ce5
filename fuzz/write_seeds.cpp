// Writes the fuzzers' seed corpus: every layout case of the editor's tests,
// LF and CRLF, under a few series choices. write_seeds DIR
#include <fstream>
#include <string>

#include "../tests/layout_cases.h"
#include "../tests/line_ends.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  int n = 0;
  for (const Layout& c : kLayouts) {
    for (const char* text : {c.input, c.expected}) {
      const std::string lf = text, with_crlf = crlf(lf);
      for (const std::string* t : {&lf, &with_crlf}) {
        for (unsigned char pick : {0x02, 0x07, 0x13}) {
          std::ofstream out(std::string(argv[1]) + "/seed-" + std::to_string(++n),
                            std::ios::binary);
          out << static_cast<char>(pick) << *t;
        }
      }
    }
  }
  return 0;
}
