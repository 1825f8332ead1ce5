// Keeping the original of every file before it changes, under backup/ at the
// file's own place relative to the root, never overwriting an earlier copy.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform.h"

// Where the copy of `file` goes: backup_root followed by the file's path below
// root (its bare name when it lies outside root).
std::filesystem::path backup_place(const std::filesystem::path& root,
                                   const std::filesystem::path& backup_root,
                                   const std::filesystem::path& file);

// The n-th name tried for a copy at `place`: the place itself, then
// "<name>.1", "<name>.2", ...
std::filesystem::path numbered(const std::filesystem::path& place, int n);

// Makes sure a copy of `original` stands at `place` or at a numbered name
// beside it. A copy holding the same bytes is reused; one holding other bytes
// (an older original) is kept. A new copy is written under a temporary name
// and renamed into place, so it is complete or absent. A new copy is added to
// `flush`, which must reach the disk before the original changes.
bool keep_original(const std::filesystem::path& place, std::string_view original,
                   const platform::FileInfo& like, platform::DiskFlush* flush,
                   std::string* error);
