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
  // Where its bytes read both as UTF-8 and as GBK: the other reading's lines,
  // which the walk weighs against the faction files' names, and why
  // `encoding` was taken first.
  std::string other_encoding;
  std::vector<std::string> other_fragments;
  ReadingReason reason = ReadingReason::order;
  // Why a ban.txt that is there could not be read: the disk's error, or
  // bytes no encoding explains.
  DiskError disk_error;
  EncodingFault encoding_fault;
};

// No ban.txt bans nothing; one that is there but cannot be read, or whose
// bytes no encoding explains, must not mean "ban nothing" either.
LoadedBanList load_ban_list(Disk& disk, const SystemFacts& system, const Path& root);

// Whether the walk decides which reading is meant.
bool reads_two_ways(const LoadedBanList& ban_list);
// The ban list as the walk chose it: the other reading's lines where they
// were taken, and the reason said.
LoadedBanList as_walk_chose(LoadedBanList ban_list, bool matched, bool other_matched);
