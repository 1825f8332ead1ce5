// What went wrong with a disk call, as plain data: the steps pass it on and
// the console words it. The platform fills it.
#pragma once

#include <string>

// What went wrong with a disk call: its kind, so that a caller can tell
// "name taken" from "access denied" from "in use", the system's number for
// it (errno or GetLastError; 0 where the tool itself found it), and the
// system's own words, which the player reads.
struct DiskError {
  enum Kind {
    none,
    not_found,
    access_denied,
    read_only,
    in_use,          // another program holds it (a sharing violation, busy)
    name_taken,      // something has that name already
    held_elsewhere,  // the lock: another run holds it
    disk_full,
    name_too_long,
    not_a_folder,
    is_a_folder,
    not_a_file,      // neither file nor folder: a FIFO, a device, a socket
    out_of_memory,
    other,
  };
  Kind kind = none;
  int code = 0;
  std::string text;
  // The system's own words in Chinese, where it has them (Windows with the
  // language installed); else empty, and the tool's words for the kind stand.
  std::string text_zh = {};
};
