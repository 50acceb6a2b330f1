// Scenes the frame starts, until the scenes themselves are built.
#pragma once

#include "platform/platform.h"

// The opening scene of a new game: its own frames, no input; ends with the hero in
// the console room ready to play (Screen 5, CurrentWorld 1, facing left).
Int Intro();

// The landing on the crystal world after the station: ends in the quarry (room 43)
// of world 3 with the hero at x 448 facing right and the console room's pass told
// to skip the rest of its drawing once.
Int RunMetraxmenLevelDoneCinematic();
