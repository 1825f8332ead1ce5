// The end of a run: what needs the player (every file left unchanged by an
// error, what many of those errors share, the ban lines that matched nothing,
// every place not read), then the counts last, those that are not zero.
#pragma once

#include <cstddef>
#include <vector>

#include "console/message.h"
#include "logic/shared_causes.h"
#include "logic/verdicts.h"
#include "platform/platform.h"

namespace summary_words {

// `added`: the run added the series to the lists rather than replace them.
Lines summary(const Counts& counts, std::size_t unreached, const Path& backup_folder,
              bool added = false);
Lines failed_files(const std::vector<Path>& files);
// One line each, with how to mend it.
Lines shared_causes(const std::vector<SharedCause>& causes);
// The ban lines that matched nothing, again where the player looks.
Lines unused_ban_lines(const std::vector<UnusedBanLine>& lines);
Lines unread_places(const std::vector<Unreached>& places);

}  // namespace summary_words
