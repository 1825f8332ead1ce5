// A test that cannot run here stops in one of two ways. Where the platform
// itself lacks what it tests (permission bits on the Windows program), it
// skips wherever it runs. Where this machine lacks a prerequisite it should
// have (a locale, a test helper, root, a file system to mount), it skips on
// a developer's machine but fails in CI (CI=true), naming what is missing:
// a machine set up wrong must not pass by skipping.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace prerequisites {

inline bool in_ci() {
  const char* ci = std::getenv("CI");
  return ci && std::strcmp(ci, "true") == 0;
}

// Why a test cannot run here ("" when it can), and whether that is a
// prerequisite this machine lacks rather than the platform itself.
struct CannotRun {
  std::string why;
  bool missing = false;
};

}  // namespace prerequisites

// Ends the test for want of `what`, a prerequisite this machine lacks.
#define SKIP_FOR_MISSING(what)                                                  \
  do {                                                                          \
    if (::prerequisites::in_ci()) FAIL() << "CI=true, but missing: " << (what); \
    GTEST_SKIP() << "missing: " << (what);                                      \
  } while (false)

// Ends the test when `cannot` (a CannotRun) says it cannot run here.
#define SKIP_IF_CANNOT_RUN(cannot)                                 \
  do {                                                             \
    const ::prerequisites::CannotRun cannot_run_ = (cannot);       \
    if (cannot_run_.missing) SKIP_FOR_MISSING(cannot_run_.why);    \
    if (!cannot_run_.why.empty()) GTEST_SKIP() << cannot_run_.why; \
  } while (false)
