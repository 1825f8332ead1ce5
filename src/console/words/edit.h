// The edit: the lock, the banner, each file's verdict and the words of what
// went wrong with a file.
#pragma once

#include "console/message.h"
#include "logic/disk_error.h"
#include "logic/verdicts.h"
#include "platform/platform.h"

namespace edit_words {

// The backup folder's lock, for an edit or an undo.
Message another_run_working();
Message lock_failed(const Path& lock, const DiskError& why);

Message banner();
Message leftovers_removed(int count);
// "Processing:" and what came of the file.
Lines verdict(const Path& file, const FileVerdict& verdict);
Message flush_warning(const DiskError& why);

// A problem as a part of a line: "could not read the file (why)", in English
// with the system's words, in Chinese with the tool's own for what the disk met.
Message problem_words(const Problem& problem);

}  // namespace edit_words
