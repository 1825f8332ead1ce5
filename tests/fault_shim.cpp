// Preloaded into the program by the fault tests (LD_PRELOAD) to make real
// system calls fail on cue, or to change the folder between the search and
// the edit.
//   FP_FAIL         rules, one per line: "OP ERRNO PATH" makes the call OP on
//                   PATH fail with that error number. PATH is a whole path;
//                   one ending in "/" stands for every path directly in that
//                   folder. OP is one of
//                     write   a write to the file PATH
//                     rename  a rename to the name PATH (replacing or not)
//                     fsync   a flush of the file or folder PATH
//                     fdatasync  a flush of the bytes of the file PATH
//   FP_BEFORE_EDIT  a shell command run once, when the first faction file is
//                   opened for editing, before any other is opened
//   FP_THROW        set: iconv_open throws, as a library might where no step
//                   expects it
// Any run under it that calls syncfs() or sync() ends at once: no run may
// wait for every program's writes on the file system.
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <iconv.h>
#include <limits.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

namespace {

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

std::string path_of(int fd) {
  char link[64], target[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, target, sizeof target - 1);
  return n < 0 ? std::string() : std::string(target, static_cast<std::size_t>(n));
}

bool matches(const std::string& rule_path, const std::string& path) {
  if (rule_path == path) return true;
  if (rule_path.empty() || rule_path.back() != '/') return false;
  return path.size() > rule_path.size() && path.compare(0, rule_path.size(), rule_path) == 0 &&
         path.find('/', rule_path.size()) == std::string::npos;
}

// Sets errno and returns true when a rule makes `op` on `path` fail.
bool fails(const char* op, const std::string& path) {
  const char* rules = getenv("FP_FAIL");
  if (!rules || path.empty()) return false;
  for (const char* line = rules; *line;) {
    const char* end = strchr(line, '\n');
    std::string rule(line, end ? static_cast<std::size_t>(end - line) : strlen(line));
    line = end ? end + 1 : line + rule.size();
    std::size_t a = rule.find(' '), b = rule.find(' ', a + 1);
    if (a == std::string::npos || b == std::string::npos) continue;
    if (rule.compare(0, a, op) != 0 || !matches(rule.substr(b + 1), path)) continue;
    errno = atoi(rule.c_str() + a + 1);
    return true;
  }
  return false;
}

// The program reads faction files on several threads: every one of them
// waits here until the command has run, so that none is read before it.
void before_edit(const char* path, int flags) {
  static pthread_mutex_t running = PTHREAD_MUTEX_INITIALIZER;
  static bool done = false;
  const char* command = getenv("FP_BEFORE_EDIT");
  if (!command || !(flags & O_NONBLOCK) || !strstr(path, ".faction")) return;
  pthread_mutex_lock(&running);
  if (!done) {
    done = true;
    if (system(command) != 0) fprintf(stderr, "fault shim: '%s' failed\n", command);
  }
  pthread_mutex_unlock(&running);
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t n) {
  struct stat st;
  if (getenv("FP_FAIL") && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && fails("write", path_of(fd)))
    return -1;
  return next<ssize_t (*)(int, const void*, size_t)>("write")(fd, buf, n);
}

int rename(const char* from, const char* to) {
  if (fails("rename", to)) return -1;
  return next<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) {
  if (fails("rename", to)) return -1;
  return next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(from_dir, from,
                                                                              to_dir, to, flags);
}

int fsync(int fd) {
  if (fails("fsync", path_of(fd))) return -1;
  return next<int (*)(int)>("fsync")(fd);
}

int syncfs(int) {
  fputs("fault shim: syncfs() called\n", stderr);
  abort();
}

void sync(void) {
  fputs("fault shim: sync() called\n", stderr);
  abort();
}

int fdatasync(int fd) {
  if (fails("fdatasync", path_of(fd))) return -1;
  return next<int (*)(int)>("fdatasync")(fd);
}

iconv_t iconv_open(const char* to, const char* from) {
  if (getenv("FP_THROW")) throw std::runtime_error("thrown by iconv_open\n\x01 at once");
  return next<iconv_t (*)(const char*, const char*)>("iconv_open")(to, from);
}

// open() and open64() are one call on 64-bit glibc; either may be the one used.
#define FP_OPEN(name)                                                               \
  int name(const char* path, int flags, ...) {                                      \
    mode_t mode = 0;                                                                \
    if (flags & (O_CREAT | O_TMPFILE)) {                                            \
      va_list ap;                                                                   \
      va_start(ap, flags);                                                          \
      mode = static_cast<mode_t>(va_arg(ap, int));                                  \
      va_end(ap);                                                                   \
    }                                                                               \
    before_edit(path, flags);                                                       \
    return next<int (*)(const char*, int, ...)>(#name)(path, flags, mode);          \
  }
FP_OPEN(open)
FP_OPEN(open64)

}  // extern "C"
