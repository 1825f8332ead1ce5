// At a console, once the answers are whole: one line says what the edit will
// do, and the player says yes or no before anything is written.
#pragma once

#include "console/printer.h"
#include "logic/edit_outline.h"
#include "platform/console_io.h"

enum class Confirmed { yes, no, input_ended };

// Asks until the answer is a yes or a no: Enter alone is yes, or no where
// pictures the answers name are missing; the words read are read_words()'s,
// ASCII letter case aside. Anything else says what is expected and asks again.
Confirmed confirm_edit(Console& console, const EditOutline& outline, Printer& text);

// The outline of an edit of `files` (what the walk found below `root`).
EditOutline outline_of(const std::vector<Path>& files, const Path& root,
                       const RequestPictures& pictures, const SystemFacts& system);
