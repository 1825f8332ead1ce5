// What the files left unchanged by an error have in common, so that the
// summary says it once, with how to mend it, instead of the player reading
// the same error on every file.
#pragma once

#include <vector>

#include "logic/verdicts.h"

enum class Cause {
  read_only_file,  // the file itself is marked read-only
  no_permission,   // the tool may not write there (a folder of the system, another user's)
  in_use,          // another program holds the files
  disk_full,
  name_too_long,
};

struct SharedCause {
  Cause cause;
  int files = 0;
};

// The causes met, in the order above, each with how many files it stopped.
// Failures the player cannot mend the same way for every file are left to
// their own lines.
std::vector<SharedCause> shared_causes(const std::vector<Problem>& problems);
