// The ways the tests cut the power over the in-memory disk: all that no flush
// made durable lost, none of it, and parts of it drawn from a few seeds.
#pragma once

#include <cstdint>
#include <string>

#include "fake_disk.h"

namespace power_cut {

struct Cut {
  fake::FakeDisk::Lost lost;
  std::uint64_t seed;
};

inline const Cut kCuts[] = {
    {fake::FakeDisk::Lost::everything, 0}, {fake::FakeDisk::Lost::nothing, 0},
    {fake::FakeDisk::Lost::some, 1},       {fake::FakeDisk::Lost::some, 2},
    {fake::FakeDisk::Lost::some, 3},       {fake::FakeDisk::Lost::some, 4},
    {fake::FakeDisk::Lost::some, 5},
};

inline std::string name(const Cut& cut) {
  if (cut.lost == fake::FakeDisk::Lost::everything) return "all lost";
  if (cut.lost == fake::FakeDisk::Lost::nothing) return "none lost";
  return "part lost, seed " + std::to_string(cut.seed);
}

}  // namespace power_cut
