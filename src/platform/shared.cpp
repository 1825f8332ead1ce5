// What the POSIX and the Windows side of the platform layer do alike.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/platform.h"
#include "platform/system.h"

namespace fs = std::filesystem;

bool RealDisk::current_folder(Path* folder, DiskError* error) {
  std::error_code ec;
  *folder = fs::current_path(ec);
  // The error_code overload does not throw. On failure it returns an empty path, so `folder` is
  // overwritten either way.
  return !ec || disk_failed(error, DiskError::other, ec.value(), ec.message());
}

// These members share their names with the free functions they forward to. Without the
// `platform::` qualifier each would find itself first and call itself without end.
std::optional<std::string> RealConsole::decode_code_page(std::string_view bytes,
                                                         unsigned code_page) const {
  return platform::decode_code_page(bytes, code_page);
}
unsigned RealConsole::ansi_code_page() const { return platform::ansi_code_page(); }
bool RealConsole::system_text_is_utf8() const { return platform::system_text_is_utf8(); }
unsigned long RealConsole::process_id() const { return platform::process_id(); }
std::string_view RealConsole::native_eol() const { return platform::native_eol(); }
bool RealConsole::names_ignore_case() const { return platform::names_ignore_case(); }
NameCase RealConsole::name_case() const { return platform::name_case(); }
bool RealConsole::trims_folder_names() const { return platform::trims_folder_names(); }
Screen& RealConsole::screen() { return platform::console(); }
Language RealConsole::user_language() { return platform::user_language(); }
bool RealConsole::input_is_console() { return platform::input_is_console(); }
bool RealConsole::read_line(std::string* line, bool* utf8) {
  return platform::read_line(line, utf8);
}
unsigned RealConsole::input_code_page() { return platform::input_code_page(); }
void RealConsole::pause(const std::function<void()>& show_prompt) {
  platform::pause(show_prompt);
}

namespace platform {

// The threads share one counter: `next++` hands each index to exactly one of them, and a thread
// stops once it draws a number not below `count`. An error does not stop the rest.
unsigned long each_a_few_at_once(std::size_t count,
                                 const std::function<unsigned long(std::size_t)>& each) {
  std::atomic<std::size_t> next{0};
  std::mutex failure;
  unsigned long first = 0;
  auto work = [&] {
    for (std::size_t i; (i = next++) < count;) {
      const unsigned long err = each(i);
      if (err == 0) continue;
      std::lock_guard<std::mutex> lock(failure);
      // Keeps the error that takes the lock first, which need not be the one with the lowest
      // index.
      if (first == 0) first = err;
    }
  };
  constexpr std::size_t kAtOnce = 8;
  std::vector<std::thread> helpers;
  try {
    while (helpers.size() + 1 < std::min(kAtOnce, count)) helpers.emplace_back(work);
  } catch (const std::system_error&) {
    // Fewer at once.
  }
  // The calling thread is one of the eight, so a count of 3 starts two helpers, and the work is
  // finished even if no thread could be started.
  work();
  // The helpers use this function's locals by reference, so all must end before it returns.
  for (std::thread& t : helpers) t.join();
  return first;
}

std::string unicode_label(unsigned long code_point) {
  char label[16];
  // The highest code point, 10FFFF, takes 11 bytes with its terminator.
  std::snprintf(label, sizeof label, "\\u{%lX}", code_point);
  return label;
}

bool read_until_end(std::size_t size, std::string* bytes,
                    const std::function<long long(char* p, std::size_t n)>& read_some) {
  bytes->clear();
  bytes->resize(size);
  std::size_t got = 0;
  while (got < size) {
    long long n = read_some(&(*bytes)[got], size - got);
    if (n < 0) return false;
    if (n == 0) break;  // shorter than the system said
    got += static_cast<std::size_t>(n);
  }
  // Cuts the zero-filled tail: with a size of 100 and 60 bytes read, 60 remain.
  bytes->resize(got);
  // A short count means the end was already seen; a full one needs another read to find it.
  if (got < size) return true;
  // A file that grew meanwhile is read to its new end, a little at a time:
  // room made ahead for growth would be memory touched for every file.
  char more[4096];
  for (;;) {
    const long long n = read_some(more, sizeof more);
    if (n < 0) return false;
    if (n == 0) return true;
    bytes->append(more, static_cast<std::size_t>(n));
  }
}

bool read_redirected_line(std::string* bytes) {
  bytes->clear();
  int c;
  while ((c = std::getchar()) != EOF && c != '\n') bytes->push_back(static_cast<char>(c));
  // A last line without a line end still counts, and an empty line is returned as true.
  if (c == EOF && bytes->empty()) return false;
  if (!bytes->empty() && bytes->back() == '\r') bytes->pop_back();
  return true;
}

void pause(const std::function<void()>& show_prompt) {
  show_written();
  // On a console this call shows the prompt itself; false means it has not been shown yet.
  if (!wait_for_console_key(show_prompt)) {
    // Redirected: one byte, or nothing at the end of the input.
    show_prompt();
    show_written();
    std::getchar();
  }
  console().write("\n");
  show_written();
}

}  // namespace platform
