// Scenes the frame starts, until the scenes themselves are built.
#pragma once

#include "platform/platform.h"

// The opening scene of a new game: its own frames, no input; ends with the hero in
// the console room ready to play (Screen 5, CurrentWorld 1, facing left).
Int Intro();
