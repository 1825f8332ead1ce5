// Writes the fuzzers' seed corpus: every layout case of the editor's tests,
// LF and CRLF, under a few series choices. write_seeds DIR
#include <fstream>
#include <string>

#include "../tests/layout_cases.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  int n = 0;
  for (const Layout& c : kLayouts) {
    for (const char* text : {c.input, c.expected}) {
      std::string lf = text, crlf;
      for (char ch : lf) {
        if (ch == '\n') crlf += '\r';
        crlf += ch;
      }
      for (const std::string* t : {&lf, &crlf}) {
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
