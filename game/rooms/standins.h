// Room-level functions that the tomb's own rooms bring; until then they keep their
// interface and leave the drawing state as the real ones do.
#pragma once

#include "platform/platform.h"

// The cyborg leader in rooms 10 and 11 (moves, draws, hurts on contact).
Int MoveMetraxcontroller();
// Room 12's laser cannon: its beams for the aim; always ends with white, alpha 1,
// the dot off screen, the glow batch closed and the alpha blend.
Int Room12Cannon();
