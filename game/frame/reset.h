// The new-game reset.
#pragma once

#include "platform/platform.h"

// Puts the game state into that of a fresh game. Also runs before a saved game is
// read, so that what the file does not carry comes from here.
Int SetAndResetNeededVars();
