// The search: the game folder checked, ban.txt read, the walk's lines, and
// why a run finds nothing to edit.
#pragma once

#include <string_view>

#include "console/message.h"
#include "logic/disk_error.h"
#include "logic/text_encoding.h"
#include "logic/verdicts.h"
#include "platform/platform.h"

namespace search_words {

// The folder the run is about to edit, and why it is not the game's.
Message game_folder(const Path& root);
Message not_a_game_folder();
Message not_a_game_folder_but_backup(const Path& backup_folder);
// `game_folder`: where the mod probably lies, empty when unknown.
Message not_a_game_folder_but_mod(const Path& game_folder);

Message ban_list_unreadable(const DiskError& disk, const EncodingFault& encoding);
// A ban.txt.txt where ban.txt was meant, alone or beside ban.txt.
Message ban_list_misnamed();
Message ban_list_twin_ignored();
// How ban.txt was read; where its bytes read two ways and `why` is not the
// plain order, why it was read so and not as `other`.
Message ban_list_read_as(std::string_view encoding, ReadingReason why = ReadingReason::order,
                         std::string_view other = {});

// The program's original lines of the walk.
Message banner(const Path& root);
Message faction_folder_found(const Path& folder);
Message faction_file_found(const Path& file);

Message left_alone(const Path& file, std::string_view fragment, bool builtin, bool by_link_target);
Message left_alone_backup(const Path& path);
// A copy of the backup folder's file `kept`, brought into the game with
// its contents copied back by hand.
Message copied_back_by_hand(const Path& copy, const Path& kept);
// Why the walk could not read a place, as a part of a line.
Message unreached_words(const Unreached& place);
Message unreachable(const Unreached& place);
// A ban line that matched no file; `in_other_case` a file that holds it
// only in other letter case (empty when none does).
Message ban_line_unused(std::string_view line, const Path& in_other_case);

Message no_faction_files();
// Faction files were found, so the folder is right: the lists are what to look at.
Message every_file_left_alone(int files);

}  // namespace search_words
