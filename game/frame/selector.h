// The ship's console: choosing the world the ship flies to.
#pragma once

#include "platform/platform.h"

// Modal: the console room with the console close-up over it. The down and up keys
// step CurrentWorld through 0 to 5 (wrapping), the use key or Escape confirms. A
// world the story has not opened is refused with a remark and the choice snaps
// back; a confirmed new world starts the vortex.
void WorldSelector();
