// Why a journal, ban.txt or the answers could not be read: the steps pass on
// what was wrong as data, and these words say it, as a part of a longer
// message (a place of it).
#pragma once

#include <string>
#include <string_view>

#include "console/message.h"
#include "logic/disk_error.h"
#include "logic/journal.h"
#include "logic/text_encoding.h"

namespace unreadable_words {

// "line 16: its tab was turned into spaces" | "第 16 行：其中的制表符被换成了空格".
Message journal_fault(const JournalFault& fault);
// "no encoding explains its bytes (tried UTF-8, GBK)" and the like.
Message encoding_fault(const EncodingFault& fault);
// A file that could not be read, or whose bytes are no text: the disk's
// error where there is one, else the encoding's fault.
Message text(const DiskError& disk, const EncodingFault& encoding);
// Whichever of the disk's error, the encoding and the content is at fault.
Message journal(const UnreadableJournal& why);

// An encoding's name as the English says it ("UTF-8 with byte order mark",
// "code page 1252"), in Chinese where it holds words.
std::string encoding_in_chinese(std::string_view encoding);

}  // namespace unreadable_words
