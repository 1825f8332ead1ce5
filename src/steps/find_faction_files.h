// Stage 1: finding the faction files below the root folder.
#pragma once

#include <string>
#include <vector>

#include "console/console_text.h"
#include "platform/disk.h"

// Walks `root` and everything below it, depth first with each folder's
// entries in byte order of their names, and returns every faction file that
// the name filters and `ban_list` leave to be edited, reporting each one and
// each faction folder on the way. The root's own backup folder and names
// starting with a full stop are passed over. A link to a folder is walked
// unless the walk meets that folder as itself; no folder is walked twice
// through links, and a link back up ends there.
std::vector<Path> find_faction_files(Disk& disk, const Path& root,
                                     const std::vector<std::string>& ban_list, ConsoleText& text);
