// The time-travel journey of the ship.
#pragma once

#include "platform/platform.h"

// A spiral of glowing lines turns around the screen centre while the ship grows,
// spins and fades out in the middle: 101 frames paced by FlipScreen, no keys read.
// Ends with the bubble and debris lists empty and scale 1, rotation 0, alpha 1
// and alpha blending in force; CurrentWorld and Screen are left alone. Overwrites
// the scratch a, b, c, x, fx, fy, f1 and f2.
Int Vortex();
