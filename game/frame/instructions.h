// The page of playing instructions shown before every new game.
#pragma once

#include "platform/platform.h"

inline constexpr int kInstructionLineCount = 51;
// The page, top to bottom; a blank line is a single space.
extern const char* const kInstructionLines[kInstructionLineCount];

// Shows the page, scrolled with the up and down keys, until Enter is hit. The page
// borrows the speech log for its lines and leaves the log empty.
Int Instructions();
