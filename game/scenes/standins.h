// Scenes the game starts, until the scenes themselves are built.
#pragma once

#include "platform/platform.h"

// The landing on the crystal world after the station: ends in the quarry (room 43)
// of world 3 with the hero at x 448 facing right and the console room's pass told
// to skip the rest of its drawing once.
Int RunMetraxmenLevelDoneCinematic();
