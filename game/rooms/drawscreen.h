// The room routine: one branch per room, each ending in the common tail.
#pragma once

#include "platform/platform.h"

// Draws room `screen` and runs its logic for one frame; a number without a room
// runs the tail alone. Always 0.
Int DrawScreen(Int screen);

// The end of every call of DrawScreen: white, alpha 1, the dot off screen, and the
// world music by the range of the global Screen (not the argument). Leaves the
// city-ambience choice in `a` while Screen is a city room.
void DrawScreenTail();

// Stops every world tune and city-ambience clip that still plays.
void StopWorldMusic();
