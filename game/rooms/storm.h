// The lab world's storm: the sky, lightning and thunder behind the lab world's
// rooms and behind the console room's window while the ship stands there.
#pragma once

#include "platform/platform.h"

// Draws the storm for the current room (Screen): for rooms 51 to 54 also the room's
// background (and its lit twin during a flash), for the console room the world's
// view. Leaves scale 1; overwrites the scratch `a`.
Int GrendakScreenAndLightning();
