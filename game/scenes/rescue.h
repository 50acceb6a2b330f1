// The companion, inside the robot casing, frees the hero from the reptiles' cells.
#pragma once

#include "platform/platform.h"

// Run by room 71 at the end of its text page. Plays in room 82 and returns there
// with the companion steered (out of the casing, at x 422), the strip 81..83, both
// locks off, Screen71Cinematic2 7, DialogueStep 10, Screen82CanWeEnterZorvakAgain 1,
// the hero free (StrelIsJailed 0), the friendly reptile at DraskanXpos and the
// inventory laid on the cell floor.
Int Screen82Cinematic();
