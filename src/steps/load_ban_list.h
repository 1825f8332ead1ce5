// The player's ban.txt in the root folder, read into the ban list.
#pragma once

#include <string>
#include <vector>

#include "logic/text_encoding.h"
#include "platform/console_io.h"
#include "platform/disk.h"

struct LoadedBanList {
  bool ok = false;
  bool present = false;      // there is a ban.txt
  bool misnamed = false;     // there is a ban.txt.txt, as Windows' hidden extensions make it
  std::string encoding;      // what it was read as
  std::vector<std::string> fragments;
  // Why a ban.txt that is there could not be read: the disk's error, or
  // bytes no encoding explains.
  DiskError disk_error;
  EncodingFault encoding_fault;
};

// No ban.txt bans nothing; one that is there but cannot be read, or whose
// bytes no encoding explains, must not mean "ban nothing" either.
LoadedBanList load_ban_list(Disk& disk, const SystemFacts& system, const Path& root);
