// The interaction gate: decides, once per frame and hotspot, whether the player
// uses the stretch of floor from x1 to x2 now.
#pragma once

#include "platform/platform.h"

// 1 when the figure's centre lies strictly inside, the use key is held, no pose
// runs and the selected item is the needed one (or none is needed): then it plays
// the sound, remarks unless silent and flushes the keys. Any opening starts the
// examine pose of examineCode frames, except the robot casing's gun.
Int UseRange(Int x1, Int x2, Int itemNeeded, const String& soundName, Int silent,
             Int examineCode);
// The same for low hotspots: the hero kneels for 125 frames, success or not, and
// remarks (unless silent) only when it fails.
Int UseRangeKneal(Int x1, Int x2, Int itemNeeded, const String& soundName, Int silent,
                  Int examineCode);
// One step of the kneel; call once per frame while ALoop is above 0. Answers 0.
Int GetKnealFrame();
