#include "steps/read_ahead.h"

#include "platform/platform.h"

std::size_t reading_threads() {
  // Threads that mostly wait on the disk; a few more than the cores still help there.
  const std::size_t cores = std::thread::hardware_concurrency();
  return std::min<std::size_t>(8, std::max<std::size_t>(2, cores));
}

std::size_t listing_threads_at_once(unsigned processors) {
  if (processors < 2) return 0;
  return std::min<std::size_t>(3, std::max<std::size_t>(2, processors - 1));
}

bool WaitGauge::threads_pay() {
  // The processor's clock costs a system call: it is read once a few jobs.
  constexpr std::size_t kJobsMeasured = 8;
  if (jobs_++ % kJobsMeasured != 0) return false;
  return measured(std::chrono::steady_clock::now().time_since_epoch(),
                  platform::thread_processor_time());
}

bool WaitGauge::measured(std::chrono::nanoseconds wall,
                         std::optional<std::chrono::nanoseconds> processor) {
  // Less waiting than this in a few jobs cannot win back the threads' start.
  constexpr std::chrono::microseconds kWaitThatPays(1000);
  if (!processor) return true;  // the waiting cannot be told: read ahead from the start
  if (wall_) {
    const std::chrono::nanoseconds elapsed = wall - *wall_;
    const std::chrono::nanoseconds waited = elapsed - (*processor - *processor_);
    // Twice in a row: once may be another program given the processor.
    if (waited > kWaitThatPays && 2 * waited > elapsed) ++waiting_in_a_row_;
    else waiting_in_a_row_ = 0;
  }
  wall_ = wall;
  processor_ = processor;
  return waiting_in_a_row_ >= 2;
}
