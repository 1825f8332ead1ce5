// Keeping the original of every file before it changes, under backup/ at the
// file's own place relative to the root, never overwriting an earlier copy.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

// Where the copy of `file` goes: backup_root followed by the file's path below
// root (its bare name when it lies outside root).
std::filesystem::path backup_place(const std::filesystem::path& root,
                                   const std::filesystem::path& backup_root,
                                   const std::filesystem::path& file);

// The n-th name tried for a copy at `place`: the place itself, then
// "<name>.1", "<name>.2", ...
std::filesystem::path numbered(const std::filesystem::path& place, int n);

// A new copy of an original, complete under a temporary name beside the
// place it is to have.
struct PendingCopy {
  std::filesystem::path temp;   // empty when an existing copy already holds the bytes
  std::filesystem::path place;
};

// Makes sure a copy of `original` will stand at `place` or at a numbered name
// beside it. A copy holding the same bytes is reused; one holding other bytes
// (an older original) is kept. A new copy is written under a temporary name
// and added to `flush`; place_copy() gives it its name once it has reached
// the disk, so no name in the backup folder ever holds a partial copy.
bool keep_original(const std::filesystem::path& place, std::string_view original,
                   const platform::FileInfo& like, platform::DiskFlush* flush,
                   PendingCopy* pending, std::string* error);

// Renames a flushed copy to its place (nothing to do for a reused one) and
// adds the name to `flush`.
bool place_copy(const PendingCopy& pending, platform::DiskFlush* flush, std::string* error);
