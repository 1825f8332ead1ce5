// What the summary says once for many files: each cause the player can mend
// the same way for all of them, with how many files it stopped.
#include <gtest/gtest.h>

#include "logic/shared_causes.h"

namespace {

Problem problem(Problem::What what, DiskError::Kind kind) { return {what, "/g/a.faction", {kind, 1, "x"}}; }

TEST(SharedCauses, EachCauseCountedOnceInItsOrder) {
  const std::vector<Problem> problems = {
      problem(Problem::could_not_write_backup, DiskError::access_denied),
      problem(Problem::may_not_write, DiskError::read_only),
      problem(Problem::may_not_write, DiskError::access_denied),
      problem(Problem::could_not_replace, DiskError::in_use),
      problem(Problem::could_not_make_backup_folder, DiskError::access_denied),
      problem(Problem::could_not_write_new_content, DiskError::disk_full),
  };
  const std::vector<SharedCause> met = shared_causes(problems);
  ASSERT_EQ(met.size(), 4u);
  EXPECT_EQ(met[0].cause, Cause::read_only_file);
  EXPECT_EQ(met[0].files, 1);
  EXPECT_EQ(met[1].cause, Cause::no_permission);
  EXPECT_EQ(met[1].files, 3);
  EXPECT_EQ(met[2].cause, Cause::in_use);
  EXPECT_EQ(met[3].cause, Cause::disk_full);
}

TEST(SharedCauses, WhatNoOneMendForAllFilesSaysNothing) {
  struct Case {
    Problem problem;
    bool shared;
  } cases[] = {
      // A file that may not be read is no folder to make writable.
      {problem(Problem::could_not_read, DiskError::access_denied), false},
      {problem(Problem::could_not_write_backup, DiskError::other), false},
      {problem(Problem::out_of_memory_editing, DiskError::none), false},
      // A read-only disk is a place that cannot be written.
      {problem(Problem::could_not_write_backup, DiskError::read_only), true},
      {problem(Problem::could_not_read, DiskError::name_too_long), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shared_causes({c.problem}).empty(), !c.shared) << c.problem.what;
  EXPECT_TRUE(shared_causes({}).empty());
  EXPECT_EQ(shared_causes({problem(Problem::could_not_write_backup, DiskError::read_only)})[0].cause,
            Cause::no_permission);
}

}  // namespace
