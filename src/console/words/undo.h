// Undo: the run it takes back, each file's verdict, the summary, and why a
// journal could not be read or marked undone.
#pragma once

#include <string_view>

#include "console/message.h"
#include "logic/disk_error.h"
#include "logic/journal.h"
#include "logic/verdicts.h"
#include "platform/platform.h"

namespace undo_words {

Message nothing_to_undo(std::string_view backup_name);
// The temporary files a stopped run or undo left, swept before undoing.
Message leftovers_removed(int count);
Message journal_unreadable(const Path& journal, const UnreadableJournal& why);
// `answers` as the journal keeps them, which a hand may have edited.
// `added`: that run added its series to the lists.
Message banner(long long run, std::string_view answers, bool added = false);
Message verdict(const Path& file, const UndoVerdict& verdict);
// The counts, as undo's last line: "done" only when `all_done` (every file
// as before and the journal marked undone), else "done in part".
Message summary(long long run, const UndoCounts& counts, bool all_done);
// After errors: the run stays the next one to undo.
Message mend_and_undo_again();
Message journal_not_marked_undone(const Path& journal, const DiskError& why);
// An earlier run marked undone, every file it changed found back as before it.
Message marked_undone_by_hand(long long run);

}  // namespace undo_words
