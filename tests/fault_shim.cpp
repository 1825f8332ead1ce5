// Preloaded into the program by the fault tests (LD_PRELOAD) to make real
// system calls fail on cue, or to change the folder between the search and
// the edit. Each FP_FAIL_* variable is "N:ERRNO": the N-th call fails with
// that error number (N counted from 1).
//   FP_FAIL_WRITE    write() to a regular file
//   FP_FAIL_RENAME   rename()
//   FP_FAIL_SYNCFS   syncfs()
//   FP_BEFORE_EDIT   a shell command run once, when the first faction file is
//                    opened for editing
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool fails_now(const char* variable, int* counter) {
  const char* setting = getenv(variable);
  if (!setting) return false;
  int nth = 0, err = 0;
  if (sscanf(setting, "%d:%d", &nth, &err) != 2) return false;
  if (++*counter != nth) return false;
  errno = err;
  return true;
}

template <typename F>
F next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void before_edit(const char* path, int flags) {
  static bool done = false;
  const char* command = getenv("FP_BEFORE_EDIT");
  if (done || !command || !(flags & O_NONBLOCK) || !strstr(path, ".faction")) return;
  done = true;
  if (system(command) != 0) fprintf(stderr, "fault shim: '%s' failed\n", command);
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t n) {
  static int counter = 0;
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && fails_now("FP_FAIL_WRITE", &counter))
    return -1;
  return next<ssize_t (*)(int, const void*, size_t)>("write")(fd, buf, n);
}

int rename(const char* from, const char* to) {
  static int counter = 0;
  if (fails_now("FP_FAIL_RENAME", &counter)) return -1;
  return next<int (*)(const char*, const char*)>("rename")(from, to);
}

int syncfs(int fd) {
  static int counter = 0;
  if (fails_now("FP_FAIL_SYNCFS", &counter)) return -1;
  return next<int (*)(int)>("syncfs")(fd);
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
