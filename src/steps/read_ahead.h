// Reading ahead of one consumer on a few threads. A cold disk answers one
// request at a time slowly but many at once nearly as fast, so the walk and
// the edit ask for what they will need next while they handle what they
// have; everything they decide and write stays on their own thread, in order.
#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

// The threads reading ahead: enough to keep a disk busy, few enough for a
// small machine.
std::size_t reading_threads();
// The walk's threads listing folders from the start where the program may
// run on `processors`: none on one, which the walk's own thread keeps busy;
// else one for each but the walk's, two at least (a lone one is always
// reading the very folder the walk waits for) and three at most: on a warm
// cache three keep ahead of the walk, and more contend for their lock.
std::size_t listing_threads_at_once(unsigned processors);

// Whether the jobs the consumer ran itself spent most of their time waiting
// for the disk, which threads reading ahead would have waited for it. On a
// warm cache a job is a few system calls that return at once, and handing it
// to another thread costs more than the job.
class WaitGauge {
 public:
  // Called before each job the consumer runs itself; true once threads pay.
  bool threads_pay();
  // What it decides by: the clocks as read before every few jobs, the time
  // since any fixed moment and the thread's time on a processor (nothing
  // where the system cannot tell it).
  bool measured(std::chrono::nanoseconds wall, std::optional<std::chrono::nanoseconds> processor);

 private:
  std::size_t jobs_ = 0;
  std::optional<std::chrono::nanoseconds> wall_, processor_;
  int waiting_in_a_row_ = 0;
};

// Jobs wait in the order they will be needed; the consumer takes the front
// one's result, waiting for it, or runs it itself when no thread has started
// it. Only the first `window` jobs run early, so what is held stays small.
// The `threads` start only once the consumer's own jobs are seen waiting on
// the disk; until then, and with no threads, every job runs when it is taken.
template <typename Result>
class ReadAhead {
 public:
  using Job = std::function<Result()>;

  ReadAhead(std::size_t threads, std::size_t window)
      : window_(std::max<std::size_t>(window, 1)), threads_wanted_(threads) {}
  // Jobs not started yet never run.
  ~ReadAhead() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    startable_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // A job needed before all those waiting.
  void push_front(Job job) { push(std::move(job), true); }
  // A job needed after all those waiting.
  void push_back(Job job) { push(std::move(job), false); }
  // Jobs pushed and not taken yet.
  std::size_t size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return slots_.size();
  }

  // The front job's result; what the job threw is thrown here.
  Result take_front() {
    std::unique_lock<std::mutex> lock(mutex_);
    Slot& slot = slots_.front();
    if (slot.state == Slot::waiting) {
      Job job = std::move(slot.job);
      slots_.pop_front();
      lock.unlock();
      if (threads_.empty()) {
        if (threads_wanted_ > 0 && gauge_.threads_pay()) start_threads();
      } else {
        startable_.notify_one();  // the window moved on
      }
      return job();
    }
    finished_.wait(lock, [&] { return slot.state == Slot::done; });
    Slot taken = std::move(slot);
    slots_.pop_front();
    lock.unlock();
    startable_.notify_one();
    if (taken.thrown) std::rethrow_exception(taken.thrown);
    return std::move(*taken.result);
  }

 private:
  // A deque keeps its elements in place when either end changes, so a
  // thread may fill a slot while the consumer pushes and takes others.
  struct Slot {
    enum State { waiting, running, done } state = waiting;
    Job job;
    std::optional<Result> result;
    std::exception_ptr thrown;
  };

  void push(Job job, bool front) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      Slot slot;
      slot.job = std::move(job);
      if (front) slots_.push_front(std::move(slot));
      else slots_.push_back(std::move(slot));
    }
    if (!threads_.empty()) startable_.notify_one();
  }

  // Only the consumer starts them, so no lock guards `threads_`.
  void start_threads() {
    try {
      for (std::size_t i = 0; i < threads_wanted_; ++i) threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
      // Fewer threads, or none: the consumer runs the rest itself.
    }
    threads_wanted_ = 0;
  }

  // The first job of the window that no one has started.
  Slot* startable() {
    const std::size_t n = std::min(window_, slots_.size());
    for (std::size_t i = 0; i < n; ++i)
      if (slots_[i].state == Slot::waiting) return &slots_[i];
    return nullptr;
  }

  void work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      Slot* slot = nullptr;
      startable_.wait(lock, [&] { return stopping_ || (slot = startable()) != nullptr; });
      if (stopping_) return;
      slot->state = Slot::running;
      Job job = std::move(slot->job);
      lock.unlock();
      std::optional<Result> result;
      std::exception_ptr thrown;
      try {
        result.emplace(job());
      } catch (...) {
        thrown = std::current_exception();
      }
      lock.lock();
      slot->result = std::move(result);
      slot->thrown = thrown;
      slot->state = Slot::done;
      finished_.notify_all();
    }
  }

  const std::size_t window_;
  std::size_t threads_wanted_;  // not started yet
  WaitGauge gauge_;
  mutable std::mutex mutex_;
  std::condition_variable startable_;  // a job in the window waits, or the end
  std::condition_variable finished_;   // a job is done
  std::deque<Slot> slots_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// `read(0)` to `read(count - 1)` read ahead, taken in that order.
template <typename Result>
class ReadInOrder {
 public:
  ReadInOrder(std::size_t count, std::function<Result(std::size_t)> read, std::size_t threads,
              std::size_t window)
      : count_(count),
        read_(std::move(read)),
        window_(std::max<std::size_t>(window, 1)),
        ahead_(threads, window_) {}

  // The next result; what its read threw is thrown here.
  Result next() {
    for (; pushed_ < count_ && pushed_ < taken_ + window_; ++pushed_) {
      const std::size_t i = pushed_;
      ahead_.push_back([this, i] { return read_(i); });
    }
    ++taken_;
    return ahead_.take_front();
  }

 private:
  const std::size_t count_;
  const std::function<Result(std::size_t)> read_;
  const std::size_t window_;
  std::size_t pushed_ = 0;
  std::size_t taken_ = 0;
  ReadAhead<Result> ahead_;  // last: its threads stop before the rest goes
};
