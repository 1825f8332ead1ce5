// The picture catalogue with a million pictures, in-process: the bytes it
// holds a picture (every allocation counted) and the time to fill it, show
// the overview and the packs and take a stem and a pattern; the best of a
// few rounds.
//
//   fp-catalog-memory [PICTURES] [--windows]    (--windows: names as Windows compares them)
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "logic/pictures/catalog.h"
#include "logic/pictures/overview.h"
#include "logic/pictures/packs.h"
#include "logic/pictures/selection.h"

namespace {
std::size_t live = 0, peak = 0;
}

void* operator new(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  live += malloc_usable_size(p);
  peak = std::max(peak, live);
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  live -= malloc_usable_size(p);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// Packs of 20,000 pictures in four folders: a numbered series, names that
// share their start, and long names that fall in no series.
std::vector<std::pair<std::string, std::string>> generated(long count) {
  std::vector<std::pair<std::string, std::string>> files;
  const long per_folder = 5000;
  for (long i = 0; i < count; ++i) {
    const long pack = i / per_folder / 4, sub = (i / per_folder) % 4;
    std::string folder = "mods/Portrait Pack " + std::to_string(pack) + "/graphics/portraits" +
                         (sub ? "/set_" + std::to_string(sub) : std::string());
    std::string name = i % 3 == 0   ? "pp_m_" + std::to_string(i) + ".png"
                       : i % 3 == 1 ? "ab_akane_" + std::to_string(i * 7919 % 1000003) + "x.png"
                                    : "Male Portrait Collection (" + std::to_string(i) + ").png";
    files.push_back({std::move(folder), std::move(name)});
  }
  return files;
}

double ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int main(int argc, char** argv) {
  long count = 1000000;
  bool windows = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--windows") == 0) windows = true;
    else count = std::atol(argv[i]);
  }
  const auto files = generated(count);
  // ASCII letters without case stand for Windows' table here: the names are ASCII.
  const NameCase names(windows);
  double add = 1e18, overview = 1e18, packs = 1e18, select = 1e18;
  double held = 0, add_peak = 0, all_peak = 0, packs_peak = 0;
  for (int round = 0; round < 3; ++round) {
    const std::size_t before = live;
    peak = live;
    const auto t0 = std::chrono::steady_clock::now();
    PictureCatalog catalog(names);
    for (const auto& f : files) catalog.add(f.first, f.second);
    const auto t1 = std::chrono::steady_clock::now();
    const double pictures = static_cast<double>(catalog.pictures().size());
    held = (live - before) / pictures;
    add_peak = (peak - before) / pictures;
    const CatalogOverview o = catalog_overview(catalog);
    const auto t2 = std::chrono::steady_clock::now();
    const auto stem = pictures_of_stem(catalog, "set_1/pp_m_");
    const auto pattern = pictures_of_pattern(catalog, "set_2/*");
    const auto t3 = std::chrono::steady_clock::now();
    all_peak = (peak - before) / pictures;
    const std::size_t before_packs = live;
    peak = live;
    const std::vector<PicturePack> by_pack = picture_packs(catalog);
    const auto t4 = std::chrono::steady_clock::now();
    packs_peak = (peak - before_packs) / pictures;
    packs = std::min(packs, ms(t3, t4));
    std::size_t in_packs = 0;
    for (const PicturePack& p : by_pack) in_packs += p.pictures;
    if (in_packs != catalog.pictures().size())
      return std::fprintf(stderr, "the packs lost pictures\n"), 1;
    add = std::min(add, ms(t0, t1));
    overview = std::min(overview, ms(t1, t2));
    select = std::min(select, ms(t2, t3));
    if (o.pictures != catalog.pictures().size() || stem.paths.empty() || pattern.paths.empty())
      return std::fprintf(stderr, "the catalogue lost pictures\n"), 1;
  }
  std::printf("%ld pictures%s: %.1f bytes a picture held (%.1f at the peak of filling, %.1f "
              "with the overview and two selections, %.1f more at the peak of the packs); fill %.0f ms, "
              "overview %.0f ms, stem and pattern %.0f ms, packs %.0f ms\n",
              count, windows ? " (names without case)" : "", held, add_peak, all_peak, packs_peak,
              add, overview, select, packs);
}
