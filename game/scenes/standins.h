// Scenes the frame starts, until the scenes themselves are built.
#pragma once

#include "platform/platform.h"

// The opening scene of a new game: its own frames, no input; ends with the hero in
// the console room ready to play (Screen 5, CurrentWorld 1, facing left).
Int Intro();
// The time-travel journey, about 100 frames; ends with the bubble and debris lists
// empty and scale 1, rotation 0, alpha 1 and alpha blending in force.
Int Vortex();
