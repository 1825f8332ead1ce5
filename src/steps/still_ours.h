// Whether a file on the disk is still the one the tool read, wrote or kept:
// the edit before it replaces a file, undo before it puts one back, a run
// before it takes a kept copy for its original. One comparison of what was
// recorded with what the disk says now, and one place that asks the disk.
#pragma once

#include <optional>
#include <string>

#include "platform/disk.h"

// What the tool recorded of a file: the SHA-256 of its bytes and, for a file
// this run read, what the disk said of it then. A journal keeps the hash alone.
struct Recorded {
  std::string sha256;
  std::optional<FileInfo> read;
};

// What the disk says of a file now, read whole.
struct OnDisk {
  bool read = false;
  bool gone = false;   // not read, and nothing has its name (a link to nothing has one)
  FileInfo info;       // taken in the same read as the bytes
  std::string sha256;  // of the bytes read
  DiskError why;       // why it could not be read
};

enum class Sameness {
  same,
  gone,
  unreadable,   // something has its name, but it cannot be read as a file
  replaced,     // another file has its name
  resized,
  touched,      // its time changed
  other_bytes,  // size and time kept, the bytes not: a change within the clock's tick
};

// Identity, size and time first, where they were recorded; the bytes decide.
Sameness compare(const Recorded& then, const OnDisk& now);

// Reads `file` whole into `bytes`, which is reused from file to file so that
// memory stays flat; what the disk says of it comes with the bytes, in one read.
OnDisk look_at(Disk& disk, const Path& file, std::string* bytes);
