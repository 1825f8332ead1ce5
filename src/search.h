// Finding the faction files: the root folder and the depth-first walk below it.
#pragma once

#include <filesystem>

// The root folder: the working directory.
std::filesystem::path directory();

// Walks `folder` and everything below it, depth first with each folder's
// entries in byte order of their names, appending every faction file to `v`
// and reporting it. The root's own backup folder, names starting with a full
// stop and folders already walked (through links) are passed over.
void listfiles(const std::filesystem::path& folder);
