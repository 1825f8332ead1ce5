// Stage 1: finding the faction files below the root folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/printer.h"
#include "logic/pictures/catalog.h"
#include "logic/verdicts.h"
#include "platform/disk.h"
#include "steps/backup_folder.h"
#include "steps/read_ahead.h"

// Where a file the walk met as itself finally leads, and what it was.
struct Resolved {
  Path path;
  FileInfo info;
};

struct FactionFiles {
  std::vector<Path> files;            // to edit, in the order the walk met them
  std::vector<Unreached> unreached;   // what the walk could not read, and why
  // For each file, what it led to when it is a link; none for a file itself.
  // The edit checks that each is still what the walk chose.
  std::vector<std::optional<FileId>> leads_to;
  // For each file no link, as the walk learnt it when it checked the file
  // names itself; none where it did not learn both. The edit asks no more.
  std::vector<std::optional<Resolved>> resolved;
  std::vector<std::string> ban_list;  // the fragments it chose by
  int left_alone = 0;                  // faction files the built-in list or the ban list left alone
  std::vector<UnusedBanLine> unused_ban_lines;
  // Given two readings of ban.txt: whether a line of each that the other
  // writes otherwise matched a faction file, and whether the other was taken.
  bool ban_lines_matched = false;
  bool other_ban_lines_matched = false;
  bool took_other_ban_list = false;
};

// Walks the game's root folder (`backup`'s root) and everything below it, depth first with each folder's
// entries in byte order of their names, and returns every faction file that
// the built-in list and `ban_list` leave to be edited. On the way it reports
// each file found, each faction folder, each file left alone with the
// fragment that left it alone, and each folder it could not read; at the end,
// each line of `ban_list` that matched no file.
//
// Copies of the backup folder's own files come with its contents copied
// back over the game by hand (its lock and journals beside the root's
// folders, numbered copies ".<name>.N"): each is named, saying it can be
// deleted, and never collected.
// Names starting with a full stop are passed over, and so is the backup
// folder (known by what it is, whatever the spelling or the way to it), and
// the backup folder of a run started below. A link to a folder is walked unless the walk meets that folder as
// itself; no folder is walked twice through links, and a link back up ends
// there. The filters apply to a link's own name and to the name of the file
// it leads to. Every file the walk passes in a folder that may hold pictures
// goes into `pictures`, its folder written relative to the game folder.
//
// The folders ahead are listed on `threads` threads (none: each when the walk
// comes to it); what the walk says and returns is the same either way.
//
// `other_ban_list`: ban.txt read the other way, where its bytes are both
// UTF-8 and GBK. The walk takes it instead of `ban_list` when its lines match
// faction files and those of `ban_list` none (reading_after_walk), and says
// what it found once it knows, as that reading has it.
FactionFiles find_faction_files(Disk& disk, const BackupFolder& backup,
                                const std::vector<std::string>& ban_list, PictureCatalog* pictures,
                                Printer& text, std::size_t threads = reading_threads(),
                                const std::vector<std::string>* other_ban_list = nullptr);
