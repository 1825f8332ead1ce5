// Why a journal, ban.txt or the answers could not be read, in English and in
// Chinese: the steps pass on what was wrong as data, and this words it.
#pragma once

#include <string>
#include <string_view>

#include "console/reason.h"
#include "logic/disk_error.h"
#include "logic/journal.h"
#include "logic/text_encoding.h"

// "line 16: its tab was turned into spaces" | "第 16 行：其中的制表符被换成了空格".
Reason journal_fault_words(const JournalFault& fault);
// "no encoding explains its bytes (tried UTF-8, GBK)" and the like.
Reason encoding_fault_words(const EncodingFault& fault);
// A file that could not be read, or whose bytes are no text: the disk's
// error where there is one, else the encoding's fault.
Reason unreadable_text_words(const DiskError& disk, const EncodingFault& encoding);
// Whichever of the disk's error, the encoding and the content is at fault.
Reason unreadable_journal_words(const UnreadableJournal& why);

// An encoding's name as the English says it ("UTF-8 with byte order mark",
// "code page 1252"), in Chinese where it holds words.
std::string encoding_in_chinese(std::string_view encoding);
