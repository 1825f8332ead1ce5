// Finding the faction files: the root folder and the depth-first walk below it.
#pragma once

#include <filesystem>

// The root folder: the working directory.
std::filesystem::path directory();

// Walks `folder` and everything below it, depth first with each folder's
// entries in byte order of their names, appending every faction file to `v`
// and reporting it. The root's own backup folder and names starting with a
// full stop are passed over. A link to a folder is walked unless the walk
// meets that folder as itself; no folder is walked twice through links, and
// a link back up ends there.
void listfiles(const std::filesystem::path& folder);
