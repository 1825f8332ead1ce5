// Runs one command and prints its wall time in seconds and its peak resident
// memory in KiB: fp-measure [--in FILE] [--cwd DIR] -- COMMAND [ARGS...]
// The command's output is discarded; a failing command fails the measurement.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  const char* in = "/dev/null";
  const char* cwd = nullptr;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; i += 2) {
    if (i + 1 >= argc) break;
    if (std::strcmp(argv[i], "--in") == 0) in = argv[i + 1];
    else if (std::strcmp(argv[i], "--cwd") == 0) cwd = argv[i + 1];
  }
  if (i >= argc - 1) {
    std::fprintf(stderr, "usage: %s [--in FILE] [--cwd DIR] -- COMMAND [ARGS...]\n", argv[0]);
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    int fd = open(in, O_RDONLY);
    int null = open("/dev/null", O_WRONLY);
    if (fd < 0 || null < 0 || (cwd && chdir(cwd) != 0)) _exit(126);
    dup2(fd, 0);
    dup2(null, 1);
    dup2(null, 2);
    execvp(argv[i + 1], argv + i + 1);
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return 1;
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%.4f %ld\n", seconds, static_cast<long>(usage.ru_maxrss));
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1;
}
