// Room 12's laser cannon: three beams whose ends circle a small ellipse at the
// cannon's aim, reflected back at it while the glass pane is being placed.
#pragma once

#include "platform/platform.h"

// One frame of the cannon: fires while neither the glass nor the opened coffin has
// stopped it ("Laser2" every ninth frame, sparks at the corridor aim, reflections
// during the glass scene). Always ends with white, alpha 1, the dot off screen, the
// glow batch closed and the alpha blend.
Int Room12Cannon();
