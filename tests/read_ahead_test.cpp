// Reading ahead: results in the order asked for whatever order the jobs
// finish in, no more running early than the window allows, errors where
// their result would have been, and a depth-first consumer served in order.
#include "steps/read_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <random>
#include <stdexcept>

namespace {

// A wait of up to 300 µs, drawn from `seed` and `i`.
void wait_a_while(unsigned seed, std::size_t i) {
  std::mt19937 rng(seed * 7919u + static_cast<unsigned>(i));
  std::this_thread::sleep_for(std::chrono::microseconds(rng() % 300));
}

TEST(ReadInOrder, ResultsComeInOrderWhateverOrderTheJobsFinishIn) {
  for (std::size_t threads : {0, 1, 3, 8}) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
      ReadInOrder<std::size_t> ahead(
          200,
          [&](std::size_t i) {
            wait_a_while(seed, i);
            return i * i;
          },
          threads, 16);
      for (std::size_t i = 0; i < 200; ++i) ASSERT_EQ(ahead.next(), i * i) << threads << " threads";
    }
  }
}

TEST(ReadInOrder, NoJobStartsBeyondTheWindow) {
  for (std::size_t window : {1, 4, 10}) {
    std::atomic<std::size_t> taken{0}, furthest{0};
    ReadInOrder<std::size_t> ahead(
        300,
        [&](std::size_t i) {
          // How far ahead of the consumer this job started.
          const std::size_t lead = i - std::min(i, taken.load());
          std::size_t seen = furthest.load();
          while (lead > seen && !furthest.compare_exchange_weak(seen, lead)) {
          }
          wait_a_while(5, i);
          return i;
        },
        8, window);
    for (std::size_t i = 0; i < 300; ++i) {
      ASSERT_EQ(ahead.next(), i);
      taken = i + 1;
      if (i % 10 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Job k + window - 1 is asked for when the consumer takes job k.
    EXPECT_LE(furthest.load(), window - 1) << "window " << window;
    if (window > 1) {
      EXPECT_GE(furthest.load(), 1u) << "window " << window << ": nothing ran ahead";
    }
  }
}

TEST(ReadInOrder, AJobsErrorComesOutWhereItsResultWould) {
  for (std::size_t threads : {0, 4}) {
    std::atomic<int> ran_after{0};
    ReadInOrder<int> ahead(
        50,
        [&](std::size_t i) {
          if (i == 7) throw std::runtime_error("job 7 failed");
          if (i > 7) ++ran_after;
          return static_cast<int>(i);
        },
        threads, 4);
    for (int i = 0; i < 7; ++i) ASSERT_EQ(ahead.next(), i);
    try {
      ahead.next();
      ADD_FAILURE() << "job 7's error was not thrown";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "job 7 failed");
    }
    // What comes after is still there, in order.
    EXPECT_EQ(ahead.next(), 8);
    EXPECT_LE(ran_after.load(), 4);  // 8 to 11: never beyond the window
  }
}

TEST(ReadAhead, JobsNotStartedNeverRun) {
  std::atomic<int> ran{0};
  {
    ReadAhead<int> ahead(4, 1);
    for (int i = 0; i < 20; ++i)
      ahead.push_back([&ran] {
        ++ran;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return 0;
      });
    ahead.take_front();
  }
  // The one taken, and at most the one that became the front meanwhile.
  EXPECT_GE(ran.load(), 1);
  EXPECT_LE(ran.load(), 2);
}

// A tree of folders by number: folder n holds `children[n]`.
struct Tree {
  std::vector<std::vector<int>> children;
};

Tree random_tree(unsigned seed, int folders) {
  std::mt19937 rng(seed);
  Tree t;
  t.children.resize(static_cast<std::size_t>(folders));
  for (int n = 1; n < folders; ++n) t.children[rng() % static_cast<unsigned>(n)].push_back(n);
  return t;
}

void visit_in_order(const Tree& t, int n, std::vector<int>* order) {
  order->push_back(n);
  for (int child : t.children[static_cast<std::size_t>(n)]) visit_in_order(t, child, order);
}

// The walk's use: each folder's children asked for in front, first child
// first, while the consumer goes depth first.
void visit_ahead(const Tree& t, int n, ReadAhead<int>* ahead, unsigned seed,
                 std::vector<int>* order) {
  order->push_back(n);
  const std::vector<int>& children = t.children[static_cast<std::size_t>(n)];
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    const int c = *child;
    ahead->push_front([c, seed] {
      wait_a_while(seed, static_cast<std::size_t>(c));
      return c;
    });
  }
  for (std::size_t i = 0; i < children.size(); ++i)
    visit_ahead(t, ahead->take_front(), ahead, seed, order);
}

TEST(ReadAhead, ADepthFirstConsumerGetsEachFolderWhenItComesToIt) {
  for (unsigned seed = 1; seed <= 5; ++seed) {
    const Tree t = random_tree(seed, 400);
    std::vector<int> expected, got;
    visit_in_order(t, 0, &expected);
    ReadAhead<int> ahead(8, 32);
    visit_ahead(t, 0, &ahead, seed, &got);
    EXPECT_EQ(got, expected) << "seed " << seed;
    EXPECT_EQ(ahead.size(), 0u);
  }
}

// The clocks as read before every few jobs: what the batch of jobs since the
// last reading took, and how much of it on a processor.
struct Batch {
  int elapsed_us, on_processor_us;
};

TEST(WaitGauge, ThreadsStartOnlyOnceJobsWaitForTheDisk) {
  struct Case {
    const char* what;
    std::vector<Batch> batches;
    int pays_after;  // the batch after which threads pay; -1: never
  };
  const Case cases[] = {
      {"a warm cache: every job returns at once", {{400, 390}, {500, 480}, {300, 300}, {450, 440}}, -1},
      {"a cold disk", {{8000, 500}, {9000, 400}, {7000, 600}}, 1},
      {"one batch that lost the processor to another program",
       {{400, 390}, {5000, 390}, {400, 390}, {6000, 390}, {400, 390}}, -1},
      {"waits too short to win back the threads' start", {{600, 100}, {700, 100}, {800, 100}}, -1},
      {"a cache that turns cold", {{400, 390}, {400, 390}, {8000, 500}, {9000, 400}}, 3},
  };
  for (const Case& c : cases) {
    WaitGauge gauge;
    std::chrono::nanoseconds wall{1000000}, processor{5000};
    EXPECT_FALSE(gauge.measured(wall, processor)) << c.what;
    int paid = -1;
    for (std::size_t i = 0; i < c.batches.size() && paid < 0; ++i) {
      wall += std::chrono::microseconds(c.batches[i].elapsed_us);
      processor += std::chrono::microseconds(c.batches[i].on_processor_us);
      if (gauge.measured(wall, processor)) paid = static_cast<int>(i);
    }
    EXPECT_EQ(paid, c.pays_after) << c.what;
  }
  // Where the system cannot tell the processor's time, as ever.
  WaitGauge unknown;
  EXPECT_TRUE(unknown.measured(std::chrono::nanoseconds(1), std::nullopt));
}

// Jobs that wait are run ahead on the threads; where they return at once the
// consumer runs them itself (a few at most elsewhere, should this process
// lose the processor for a while).
TEST(ReadInOrder, JobsThatWaitAreRunOnTheThreads) {
  for (bool wait : {true, false}) {
    const std::thread::id consumer = std::this_thread::get_id();
    std::atomic<int> elsewhere{0};
    ReadInOrder<std::size_t> ahead(
        400,
        [&](std::size_t i) {
          if (std::this_thread::get_id() != consumer) ++elsewhere;
          if (wait) std::this_thread::sleep_for(std::chrono::microseconds(400));
          return i;
        },
        4, 8);
    for (std::size_t i = 0; i < 400; ++i) ASSERT_EQ(ahead.next(), i);
    if (wait) EXPECT_GT(elsewhere.load(), 200);
    else EXPECT_LT(elsewhere.load(), 200);
  }
}

TEST(ReadingThreads, AFewWhateverTheMachine) {
  EXPECT_GE(reading_threads(), 2u);
  EXPECT_LE(reading_threads(), 8u);
  EXPECT_LE(reading_threads(), std::max(2u, std::thread::hardware_concurrency()));
}

TEST(ReadingThreads, TheWalksFirstListingThreadsFollowTheProcessors) {
  const std::pair<unsigned, std::size_t> cases[] = {{1, 0}, {2, 2}, {3, 2}, {4, 3}, {15, 3}, {64, 3}};
  for (const auto& [processors, threads] : cases)
    EXPECT_EQ(listing_threads_at_once(processors), threads) << processors << " processors";
}

}  // namespace
