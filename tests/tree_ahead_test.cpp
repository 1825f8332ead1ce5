// Reading a tree ahead: a depth-first consumer gets every node in its order
// whatever order the threads read them in, nothing below a dropped node is
// read once it is dropped, no more than the window is held ahead, and a
// read's error comes out where its result would have.
#include "steps/tree_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

// A tree of nodes by number: node n has `children[n]`.
struct Tree {
  std::vector<std::vector<int>> children;
};

Tree random_tree(unsigned seed, int nodes) {
  std::mt19937 rng(seed);
  Tree t;
  t.children.resize(static_cast<std::size_t>(nodes));
  for (int n = 1; n < nodes; ++n) t.children[rng() % static_cast<unsigned>(n)].push_back(n);
  return t;
}

void preorder(const Tree& t, int n, std::vector<int>* order) {
  order->push_back(n);
  for (int child : t.children[static_cast<std::size_t>(n)]) preorder(t, child, order);
}

// A wait of up to 200 µs, drawn from `seed` and `n`; none for seed 0.
void wait_a_while(unsigned seed, int n) {
  if (seed == 0) return;
  std::mt19937 rng(seed * 7919u + static_cast<unsigned>(n));
  std::this_thread::sleep_for(std::chrono::microseconds(rng() % 200));
}

using Ahead = TreeAhead<int, int>;

// What a read gives: the node's own number, and its children as its keys.
struct Reader {
  Reader(const Tree& t, unsigned s) : tree(t), seed(s) {}
  const Tree& tree;
  unsigned seed;
  std::atomic<int> reads{0};
  std::mutex mutex;
  std::multiset<int> read;

  Ahead::Read read_fn() {
    return [this](const int& n) {
      wait_a_while(seed, n);
      ++reads;
      std::lock_guard<std::mutex> lock(mutex);
      read.insert(n);
      return n;
    };
  }
  Ahead::Children children_fn() {
    return [this](const int& n, const int&) { return tree.children[static_cast<std::size_t>(n)]; };
  }
};

// The consumer: depth first, taking each child's node in turn; `skip` is
// a node it does not go into.
void visit(Ahead& ahead, const Ahead::Handle& node, int skip, std::vector<int>* order) {
  std::vector<Ahead::Handle> children;
  const int n = ahead.take(node, &children);
  order->push_back(n);
  for (const Ahead::Handle& child : children) {
    if (ahead.key(child) == skip) ahead.drop(child);
    else visit(ahead, child, skip, order);
  }
}

TEST(TreeAhead, ADepthFirstConsumerGetsEveryNodeInItsOrder) {
  for (std::size_t threads : {0, 1, 3, 8}) {
    for (unsigned seed : {0u, 1u, 2u}) {
      const Tree t = random_tree(seed + 11, 500);
      std::vector<int> expected, got;
      preorder(t, 0, &expected);
      Reader reader(t, seed);
      {
        Ahead ahead(reader.read_fn(), reader.children_fn(), threads, 16, 2);
        // The top is the consumer's own read, as the walk's is.
        got.push_back(0);
        for (const Ahead::Handle& child : ahead.add(t.children[0])) visit(ahead, child, -1, &got);
      }
      EXPECT_EQ(got, expected) << threads << " threads, seed " << seed;
      EXPECT_EQ(reader.reads.load(), 499) << "each node read once";
    }
  }
}

TEST(TreeAhead, NothingBelowADroppedNodeIsReadOnceItIsDropped) {
  const Tree t = random_tree(3, 400);
  // The first child of the top with the most below it.
  std::vector<int> below;
  const int dropped = t.children[0].front();
  preorder(t, dropped, &below);
  ASSERT_GT(below.size(), 20u);
  for (std::size_t threads : {0, 4}) {
    Reader reader(t, 1);
    std::vector<int> got, expected;
    {
      Ahead ahead(reader.read_fn(), reader.children_fn(), threads, 8, 2);
      std::vector<Ahead::Handle> top = ahead.add(t.children[0]);
      // Dropped before the threads can be far below it: at most the window of it is read.
      ahead.drop(top.front());
      for (std::size_t i = 1; i < top.size(); ++i) visit(ahead, top[i], -1, &got);
    }
    for (std::size_t i = 1; i < t.children[0].size(); ++i) preorder(t, t.children[0][i], &expected);
    EXPECT_EQ(got, expected);
    std::size_t read_below = 0;
    for (int n : below) read_below += reader.read.count(n);
    EXPECT_LE(read_below, 8u) << threads << " threads";
    if (threads == 0) {
      EXPECT_EQ(read_below, 0u);
    }
  }
}

// The consumer does not sleep while a thread reads the node it needs: it
// reads the next ones itself. Here the thread's read of node 1 ends only
// once node 2 is read, which no other thread could do.
TEST(TreeAhead, WhileAThreadReadsItsNodeTheConsumerReadsTheNextOnes) {
  const std::thread::id consumer = std::this_thread::get_id();
  std::mutex mutex;
  std::condition_variable changed;
  bool first_begun = false, second_read = false, second_here = false;
  bool waited_in_vain = false;
  Ahead ahead(
      [&](const int& n) {
        std::unique_lock<std::mutex> lock(mutex);
        if (n == 1) {
          first_begun = true;
          changed.notify_all();
          waited_in_vain = !changed.wait_for(lock, std::chrono::seconds(5), [&] { return second_read; });
        } else if (n == 2) {
          second_read = true;
          second_here = std::this_thread::get_id() == consumer;
          changed.notify_all();
        }
        return n;
      },
      [](const int&, const int&) { return std::vector<int>(); }, 1, 8, 1);
  const std::vector<Ahead::Handle> nodes = ahead.add({1, 2, 3});
  {
    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return first_begun; }));
  }
  std::vector<int> got;
  std::vector<Ahead::Handle> children;
  for (const Ahead::Handle& node : nodes) got.push_back(ahead.take(node, &children));
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(waited_in_vain) << "node 2 was read only once node 1 gave up waiting";
  EXPECT_TRUE(second_here);
}

// Once reads of its own waited on the disk twice in a row, the consumer
// reads no further ahead: the node it needs may come while it is held up.
TEST(TreeAhead, AConsumerWhoseReadWaitedReadsNoFurtherAhead) {
  const std::thread::id consumer = std::this_thread::get_id();
  std::mutex mutex;
  std::condition_variable changed;
  bool first_begun = false, first_done = false, second_read = false;
  bool fourth_early_here = false;
  Ahead ahead(
      [&](const int& n) {
        std::unique_lock<std::mutex> lock(mutex);
        if (n == 1) {
          first_begun = true;
          changed.notify_all();
          changed.wait_for(lock, std::chrono::seconds(5), [&] { return second_read; });
          lock.unlock();
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
          lock.lock();
          first_done = true;
        } else if (n == 2 || n == 3) {
          lock.unlock();
          std::this_thread::sleep_for(std::chrono::milliseconds(2));  // as a disk would
          lock.lock();
          second_read = true;
          changed.notify_all();
        } else if (n == 4) {
          fourth_early_here = !first_done && std::this_thread::get_id() == consumer;
        }
        return n;
      },
      [](const int&, const int&) { return std::vector<int>(); }, 1, 8, 1);
  const std::vector<Ahead::Handle> nodes = ahead.add({1, 2, 3, 4});
  {
    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(5), [&] { return first_begun; }));
  }
  std::vector<int> got;
  std::vector<Ahead::Handle> children;
  for (const Ahead::Handle& node : nodes) got.push_back(ahead.take(node, &children));
  EXPECT_EQ(got, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_FALSE(fourth_early_here);
}

TEST(TreeAhead, NoMoreThanTheWindowIsReadAheadOfTheConsumer) {
  const Tree t = random_tree(5, 600);
  for (std::size_t window : {1, 4, 32}) {
    Reader reader(t, 0);
    std::atomic<int> taken{0};
    std::atomic<int> furthest{0};
    Ahead::Read read = [&](const int& n) {
      const int lead = reader.reads++ - taken.load();
      int seen = furthest.load();
      while (lead > seen && !furthest.compare_exchange_weak(seen, lead)) {
      }
      return n;
    };
    Ahead ahead(read, reader.children_fn(), 4, window, 2);
    std::vector<Ahead::Handle> stack = ahead.add(t.children[0]);
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
      const Ahead::Handle node = stack.back();
      stack.pop_back();
      std::vector<Ahead::Handle> children;
      ahead.take(node, &children);
      ++taken;
      stack.insert(stack.end(), children.rbegin(), children.rend());
      // The threads run ahead meanwhile.
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    // A read begins only while fewer than the window are read and not taken;
    // the consumer's own read may be one more.
    EXPECT_LE(furthest.load(), static_cast<int>(window) + 1) << "window " << window;
    if (window > 1) {
      EXPECT_GE(furthest.load(), 1) << "window " << window << ": nothing ran ahead";
    }
  }
}

TEST(TreeAhead, NoReadBeginsWhileWhatIsHeldAheadReachesItsBound) {
  const Tree t = random_tree(9, 400);
  for (std::size_t most_held : {std::size_t(250), static_cast<std::size_t>(-1)}) {
    std::atomic<int> reads{0}, taken{0}, furthest{0};
    // Every result holds 100; the window alone would allow 64 ahead.
    Ahead ahead(
        [&](const int& n) {
          const int lead = reads++ - taken.load();
          int seen = furthest.load();
          while (lead > seen && !furthest.compare_exchange_weak(seen, lead)) {
          }
          return n;
        },
        [&t](const int& n, const int&) { return t.children[static_cast<std::size_t>(n)]; }, 4,
        64, 2, [](const int&) { return std::size_t(100); }, most_held);
    std::vector<Ahead::Handle> stack = ahead.add(t.children[0]);
    std::reverse(stack.begin(), stack.end());
    while (!stack.empty()) {
      const Ahead::Handle node = stack.back();
      stack.pop_back();
      std::vector<Ahead::Handle> children;
      ahead.take(node, &children);
      ++taken;
      stack.insert(stack.end(), children.rbegin(), children.rend());
      std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    if (most_held == 250) {
      // Three read reach the bound; each thread may have begun one more.
      EXPECT_LE(furthest.load(), 3 + 4 + 1);
    } else {
      EXPECT_GT(furthest.load(), 8) << "the window alone lets them run further ahead";
    }
  }
}

TEST(TreeAhead, AReadsErrorComesOutWhereItsResultWould) {
  const Tree t = random_tree(7, 100);
  for (std::size_t threads : {0, 4}) {
    Ahead ahead(
        [](const int& n) {
          if (n == 42) throw std::runtime_error("node 42 failed");
          return n;
        },
        [&t](const int& n, const int&) { return t.children[static_cast<std::size_t>(n)]; },
        threads, 16, 2);
    std::vector<int> expected, got;
    preorder(t, 0, &expected);
    got.push_back(0);
    std::vector<Ahead::Handle> stack = ahead.add(t.children[0]);
    std::reverse(stack.begin(), stack.end());
    bool thrown = false;
    while (!stack.empty()) {
      const Ahead::Handle node = stack.back();
      stack.pop_back();
      std::vector<Ahead::Handle> children;
      try {
        got.push_back(ahead.take(node, &children));
      } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "node 42 failed");
        EXPECT_EQ(ahead.key(node), 42);
        EXPECT_TRUE(children.empty());
        thrown = true;
      }
      stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    EXPECT_TRUE(thrown);
    // Everything but node 42 and what lies below it, in order.
    std::vector<int> lost;
    preorder(t, 42, &lost);
    std::vector<int> rest;
    for (int n : expected)
      if (std::find(lost.begin(), lost.end(), n) == lost.end()) rest.push_back(n);
    EXPECT_EQ(got, rest) << threads << " threads";
  }
}

}  // namespace
