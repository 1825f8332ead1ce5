// What the disk met, in Chinese words of the tool's own; the system's own
// words (DiskError::text) stay in the English half.
#pragma once

#include <string>

#include "logic/disk_error.h"

std::string disk_error_in_chinese(const DiskError& error);
