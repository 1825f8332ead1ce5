// The question before anything is written, at a console: what will happen,
// and whether to go on.
#pragma once

#include "console/message.h"
#include "logic/edit_outline.h"

namespace confirm_words {

// One line: what the edit will do, then "[Y/n]", or "[y/N]" where pictures
// it names are missing (Enter then means no).
Message question(const EditOutline& outline);
// An answer that is neither yes nor no.
Message yes_or_no_expected(bool missing);
// After a no: nothing written, the answers are asked again.
Message not_written();

}  // namespace confirm_words
