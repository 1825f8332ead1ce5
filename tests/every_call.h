// The one driver of the tests that end a run at every call it makes to the
// in-memory disk: stopped there as if the program were killed, or with the
// power cut there in each way of power_cut.h. Each time a fresh world is
// made ready, the run is ended at that call, and the test's own check then
// looks at what was left and has a rerun or undo finish the job.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "fake_disk.h"
#include "power_cut.h"

namespace every_call {

// A call by its operation and path, as FakeDisk::stop_at takes it.
using Moment = std::pair<std::string, std::string>;

// Every distinct call from `from` on, once each: a stop there is a kill at
// that moment.
inline std::vector<Moment> moments_of(const std::vector<std::string>& calls,
                                      std::size_t from = 0) {
  std::vector<Moment> moments;
  std::set<std::string> seen;
  for (std::size_t i = from; i < calls.size(); ++i)
    if (seen.insert(calls[i]).second)
      moments.emplace_back(calls[i].substr(0, calls[i].find(' ')),
                           calls[i].substr(calls[i].find(' ') + 1));
  return moments;
}

enum class Ending { stop, power_cut };

struct Tried {
  std::size_t moments = 0;  // the distinct calls the run made
  int cuts_that_lost = 0;   // power cuts that took something
};

// `World` is default-constructible with a FakeDisk `disk`. For every
// distinct call `act` makes on a world that `ready` prepared: a fresh world,
// `ready`, `act` ended at that call (once stopped, or once per power cut),
// the faults cleared, then `after(world, when)`, `when` saying where the run
// ended. The first moment that fails ends the loop.
template <class World>
Tried at_every_call(Ending ending, const std::function<void(World&)>& ready,
                    const std::function<void(World&)>& act,
                    const std::function<void(World&, const std::string& when)>& after,
                    const std::string& run_name = "") {
  std::vector<Moment> moments;
  {
    World reference;
    ready(reference);
    const std::size_t from = reference.disk.calls().size();
    act(reference);
    moments = moments_of(reference.disk.calls(), from);
  }
  Tried tried;
  tried.moments = moments.size();
  const std::string in = run_name.empty() ? "" : " in " + run_name;
  for (const auto& [op, path] : moments) {
    const std::size_t cuts = ending == Ending::stop ? 1 : std::size(power_cut::kCuts);
    for (std::size_t c = 0; c < cuts; ++c) {
      World w;
      ready(w);
      w.disk.stop_at(op, path);
      const std::string when =
          ending == Ending::stop
              ? (run_name.empty() ? "" : run_name + " ") + "stopped at " + op + " " + path
              : "power cut (" + power_cut::name(power_cut::kCuts[c]) + ")" + in + " at " + op +
                    " " + path;
      EXPECT_THROW(act(w), fake::Stopped) << when;
      if (ending == Ending::power_cut) {
        const auto live = w.disk.tree();
        w.disk.cut_power(power_cut::kCuts[c].lost, power_cut::kCuts[c].seed);
        if (w.disk.tree() != live) ++tried.cuts_that_lost;
      }
      w.disk.clear_faults();
      after(w, when);
      if (::testing::Test::HasFailure()) return tried;
    }
  }
  return tried;
}

}  // namespace every_call
