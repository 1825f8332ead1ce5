#include "steps/read_ahead.h"

std::size_t reading_threads() {
  // Threads that mostly wait on the disk; a few more than the cores still help there.
  const std::size_t cores = std::thread::hardware_concurrency();
  return std::min<std::size_t>(8, std::max<std::size_t>(2, cores));
}
