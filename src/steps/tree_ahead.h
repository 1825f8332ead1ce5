// Reading a tree ahead of a consumer that goes through it depth first, as
// the walk goes through the game's folders. Each node read on a thread names
// its children, which are read next on any thread without waiting for the
// consumer to come to their parent, so the threads keep a few hundred nodes
// ahead of it; the consumer reads a node itself when none has begun it, and
// while a thread reads the one it needs it reads the next ones none has begun.
//
// On a warm cache a folder is read in a few microseconds, less than waking
// a thread costs: threads are woken a few at a time once there is room for a
// batch, more of them start only once those running fall behind, and the
// consumer takes each node and its children in one hold of the lock.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "steps/read_ahead.h"

template <typename Key, typename Result>
class TreeAhead {
  struct Node;

 public:
  using Handle = std::shared_ptr<Node>;
  using Read = std::function<Result(const Key&)>;
  // The keys of the children the consumer will come to, in its order.
  using Children = std::function<std::vector<Key>(const Key&, const Result&)>;
  // What a result holds, in any unit, for a bound on what is held ahead.
  using Size = std::function<std::size_t(const Result&)>;

  // At most `window` nodes read ahead and not yet taken, on up to `threads`
  // threads: `at_once` of them from the start, else a few once the nodes the
  // consumer reads itself are seen waiting on the disk. No read begins while
  // those read and not taken hold `most_held` by `size` or more.
  TreeAhead(Read read, Children children, std::size_t threads, std::size_t window,
            std::size_t at_once, Size size = nullptr,
            std::size_t most_held = static_cast<std::size_t>(-1))
      : read_(std::move(read)),
        children_(std::move(children)),
        size_(std::move(size)),
        window_(std::max<std::size_t>(window, 1)),
        most_held_(most_held),
        threads_wanted_(threads) {
    start_threads(at_once);
  }
  ~TreeAhead() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    startable_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  TreeAhead(const TreeAhead&) = delete;
  TreeAhead& operator=(const TreeAhead&) = delete;

  // Nodes for `keys`, the children of a node the consumer read itself, to
  // be read ahead from now on.
  std::vector<Handle> add(const std::vector<Key>& keys) {
    std::vector<Handle> nodes = make_nodes(keys);
    std::unique_lock<std::mutex> lock(mutex_);
    make_startable(nodes);
    wake_if_useful(lock);
    return nodes;
  }

  const Key& key(const Handle& node) const { return node->key; }

  // The node's result, and its children's nodes in `children`; read here
  // when no thread has begun it. What its read threw is thrown here.
  Result take(const Handle& node, std::vector<Handle>* children) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Every thread busy, more to read than they have begun, and a read that
    // waited on the disk: as many threads again help. On a warm cache more
    // threads only contend for the lock.
    const bool busy = sleeping_ == 0 && !threads_.empty() && waiting_in_stack() > 1;
    if (node->state == Node::waiting) {
      node->state = Node::running;  // left in the stack, passed over there
      lock.unlock();
      if (threads_.empty() && threads_wanted_ > 0 && gauge_.threads_pay())
        start_threads(kFirstThreads);
      std::optional<Result> result;
      std::exception_ptr thrown;
      const auto start = std::chrono::steady_clock::now();
      *children = run(*node, &result, &thrown);
      if (busy && std::chrono::steady_clock::now() - start > kDiskWait)
        start_threads(threads_.size());
      lock.lock();
      node->state = Node::taken;
      make_startable(*children);
      wake_if_useful(lock);
      lock.unlock();
      if (thrown) std::rethrow_exception(thrown);
      return std::move(*result);
    }
    // While a thread reads it, the next ones none has begun are read here:
    // on a warm cache that takes less than sleeping and being woken, and
    // keeps both processors busy where there are two. Once such reads wait
    // on the disk, which would keep the consumer from a node come meanwhile,
    // it waits instead; twice in a row, as once may be the processor given
    // to another thread.
    Handle next;
    while (slow_reads_here_ < 2 && node->state == Node::running && ahead_ < window_ &&
           held_ < most_held_ && (next = next_startable())) {
      const auto start = std::chrono::steady_clock::now();
      read_here(next, lock);
      if (std::chrono::steady_clock::now() - start > kDiskWait) ++slow_reads_here_;
      else if (slow_reads_here_ < 2) slow_reads_here_ = 0;
    }
    if (node->state != Node::done) {
      const auto start = std::chrono::steady_clock::now();
      waited_for_ = node.get();
      finished_.wait(lock, [&] { return node->state == Node::done; });
      waited_for_ = nullptr;
      if (busy && std::chrono::steady_clock::now() - start > kDiskWait) {
        lock.unlock();
        start_threads(threads_.size());
        lock.lock();
      }
    }
    node->state = Node::taken;
    --ahead_;
    held_ -= node->size;
    std::optional<Result> result = std::move(node->result);
    const std::exception_ptr thrown = node->thrown;
    *children = std::move(node->children);
    node->result.reset();
    node->children.clear();
    wake_if_useful(lock);
    lock.unlock();
    if (thrown) std::rethrow_exception(thrown);
    return std::move(*result);
  }

  // A node the consumer will not take: neither it nor anything below it is
  // read any more, and what was read of them goes.
  void drop(const Handle& node) {
    std::unique_lock<std::mutex> lock(mutex_);
    drop_locked(node);
    wake_if_useful(lock);
  }

 private:
  struct Node {
    Key key;
    enum State { waiting, running, done, taken, dropped } state = waiting;
    std::size_t size = 0;  // what its result holds, once read on a thread
    std::optional<Result> result;
    std::exception_ptr thrown;
    std::vector<Handle> children;
  };

  static std::vector<Handle> make_nodes(const std::vector<Key>& keys) {
    std::vector<Handle> nodes;
    nodes.reserve(keys.size());
    for (const Key& key : keys) {
      nodes.push_back(std::make_shared<Node>());
      nodes.back()->key = key;
    }
    return nodes;
  }

  // Reads `node` (no lock held) and makes nodes for its children.
  std::vector<Handle> run(Node& node, std::optional<Result>* result, std::exception_ptr* thrown) {
    try {
      result->emplace(read_(node.key));
      return make_nodes(children_(node.key, **result));
    } catch (...) {
      *thrown = std::current_exception();
      return {};
    }
  }

  // The stack's top is read first: a node's first child before its second,
  // both before what its parent's later children hold, as the consumer
  // comes to them.
  void make_startable(const std::vector<Handle>& nodes) {
    stack_.insert(stack_.end(), nodes.rbegin(), nodes.rend());
  }

  void drop_locked(const Handle& node) {
    if (node->state == Node::done) {
      --ahead_;
      held_ -= node->size;
    }
    const bool running = node->state == Node::running;
    node->state = Node::dropped;  // one waiting in the stack is passed over there
    node->result.reset();
    if (running) return;  // its thread sees it dropped, and drops what it read below it
    for (const Handle& child : node->children) drop_locked(child);
    node->children.clear();
  }

  // Sleeping threads are woken once there is room for a batch and something
  // to read, a few per batch.
  void wake_if_useful(std::unique_lock<std::mutex>& lock) {
    if (sleeping_ == 0 || stack_.empty() || held_ >= most_held_) return;
    const std::size_t room = window_ - std::min(window_, ahead_);
    const std::size_t batch = std::max<std::size_t>(1, window_ / 4);
    if (room < batch && room < stack_.size()) return;
    const std::size_t waking = std::min(sleeping_, std::max<std::size_t>(1, room / kNodesAThread));
    sleeping_ -= waking;
    lock.unlock();
    for (std::size_t i = 0; i < waking; ++i) startable_.notify_one();
    lock.lock();
  }

  // Only the consumer starts them, so no lock guards `threads_`.
  void start_threads(std::size_t more) {
    try {
      for (; more > 0 && threads_wanted_ > 0; --more, --threads_wanted_)
        threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      threads_wanted_ = 0;  // fewer threads, or none: the consumer reads the rest itself
    }
  }

  std::size_t waiting_in_stack() {
    while (!stack_.empty() && stack_.back()->state != Node::waiting) stack_.pop_back();
    return stack_.size();  // below the top, some may be begun or dropped
  }

  // The next node no one has begun, on top of the stack; null if none.
  Handle next_startable() {
    if (waiting_in_stack() == 0) return nullptr;
    Handle node = std::move(stack_.back());
    stack_.pop_back();
    return node;
  }

  void work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      Handle node;
      while (!stopping_ &&
             (ahead_ >= window_ || held_ >= most_held_ || !(node = next_startable()))) {
        ++sleeping_;
        startable_.wait(lock);
      }
      if (stopping_) return;
      read_here(node, lock);
    }
  }

  // Reads a node taken from the stack ahead of the consumer, the lock held
  // before and after, and leaves its result for the consumer to take.
  void read_here(const Handle& node, std::unique_lock<std::mutex>& lock) {
    node->state = Node::running;
    ++ahead_;
    lock.unlock();
    std::optional<Result> result;
    std::exception_ptr thrown;
    std::vector<Handle> children = run(*node, &result, &thrown);
    lock.lock();
    if (node->state == Node::dropped) {
      --ahead_;
      return;
    }
    node->state = Node::done;
    node->size = size_ && result ? size_(*result) : 0;
    held_ += node->size;
    node->result = std::move(result);
    node->thrown = thrown;
    node->children = std::move(children);
    make_startable(node->children);
    if (waited_for_ == node.get()) finished_.notify_one();
  }

  static constexpr std::size_t kFirstThreads = 2;
  // Longer than a read from the cache takes, even with the lock contended.
  static constexpr std::chrono::microseconds kDiskWait{500};
  static constexpr std::size_t kNodesAThread = 32;  // of the room, for each thread woken

  const Read read_;
  const Children children_;
  const Size size_;
  const std::size_t window_;
  const std::size_t most_held_;
  std::size_t threads_wanted_;  // not started yet
  WaitGauge gauge_;
  std::mutex mutex_;
  std::condition_variable startable_;  // something to read and room for it, or the end
  std::condition_variable finished_;   // the node the consumer waits for is read
  std::vector<Handle> stack_;          // nodes to read, the next on top; some begun or dropped
  std::size_t ahead_ = 0;     // nodes begun on a thread and not yet taken or dropped
  std::size_t held_ = 0;      // what those read of them hold, by size_
  std::size_t sleeping_ = 0;  // threads waiting for something to read, not yet woken
  const Node* waited_for_ = nullptr;
  int slow_reads_here_ = 0;  // of those the consumer read ahead, in a row; only it uses this
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};
