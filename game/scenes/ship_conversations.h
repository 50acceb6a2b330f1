// The talks in the console room after each milestone: the hero walks in from the
// left while the robot dog or the companion comes to meet him, the talk plays, he
// closes with a remark and the partner walks out to the right.
#pragma once

#include "platform/platform.h"

// Runs talk n: 1 and 3 with the robot dog, 2 and 5 with the companion; 4 is the
// landing on the crystal world instead; any other number plays nothing. Blocks
// until it is over. Leaves the hero at x 193 facing right (Frame 7) with the idle
// animation due at once, both locks off, the keys flushed, the number cleared, the
// robot dog in the library and the closing remark still in the bubble list.
Int DoOmbrelConversation(Int n);

// The start of talk n: the monitor's static and the world tunes stopped, both locks
// set, the partner chosen (WhoSpeaks: 1 the companion, 2 the robot dog, 0 none) and
// its block queued.
Int QueOmbrelConversation(Int n);
