// What the disk met, as the player reads it: in English the system's own
// words, in Chinese the system's where it has them, else the tool's words
// for the kind; with the system's number either way, which the player can
// look up.
#pragma once

#include <string>

#include "console/message.h"
#include "logic/disk_error.h"

std::string disk_error_in_english(const DiskError& error);
std::string disk_error_in_chinese(const DiskError& error);

// The place {name} that shows the error in each language.
Place disk_error_place(std::string name, const DiskError& error);
