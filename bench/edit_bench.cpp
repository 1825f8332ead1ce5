// How fast the line editor goes through faction text of the usual layout.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "logic/portrait_edit.h"
#include "logic/pictures/portrait_lines.h"

namespace {

// Builds one object: an id, two portrait lists of `entries` paths each, then `other_lines` rank
// lines that hold no portraits. `eol` ends each line, so the CRLF text differs from the LF one in
// its line ends alone.
std::string usual_text(int other_lines, int entries, bool crlf) {
  const char* eol = crlf ? "\r\n" : "\n";
  std::string s = std::string("{") + eol + "\t\"id\":\"hegemony\"," + eol + "\t\"portraits\":{" + eol;
  for (const char* key : {"standard_male", "standard_female"}) {
    s += std::string("\t\t\"") + key + "\":[" + eol;
    for (int i = 0; i < entries; ++i)
      s += "\t\t\t\"graphics/portraits/portrait_heg_" + std::to_string(i) + ".png\"," + eol;
    s += std::string("\t\t],") + eol;
  }
  s += std::string("\t},") + eol;
  for (int i = 0; i < other_lines; ++i)
    s += "\t\t\"rank_" + std::to_string(i) + "\":{\"name\":\"Rank\", \"weight\":" +
         std::to_string(i) + "}," + eol;
  return s + "}" + eol;
}

void EditUsualLayout(benchmark::State& state) {
  const bool crlf = state.range(0) != 0;
  // About 200 files' worth of text, so the figure is not one cache-hot file.
  std::vector<std::string> texts;
  std::size_t bytes = 0;
  for (int i = 0; i < 200; ++i) {
    // The two cycles, 120 and 29, share no factor, so no two of the 200 texts have the same shape:
    // 100 to 219 rank lines and 2 to 30 entries a list.
    texts.push_back(usual_text(100 + i % 120, 2 + i % 29, crlf));
    bytes += texts.back().size();
  }
  const std::vector<std::string> series = portrait_lines("custom_portrait_", 0, 20);
  for (auto _ : state) {
    for (const std::string& t : texts) {
      EditResult r = edit_portraits(t, series, "\n");
      benchmark::DoNotOptimize(r.text.data());
    }
  }
  // `bytes` is the input of one pass over the texts, so the rate counts text read, not text
  // produced.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(EditUsualLayout)->Arg(0)->Arg(1)->ArgName("crlf");

}  // namespace

BENCHMARK_MAIN();
