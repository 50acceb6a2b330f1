// The opening scene of a new game.
#pragma once

#include "platform/platform.h"

// The title card, the companion's plea in the library while the hero reads, her
// leaving, the landing, and the hero walking into the console room to look for her.
// Runs its own frames (2739 of them, with two pauses of a second) and reads no key;
// a close request stays pending for the frame loop. Needs the new-game reset
// before it. Ends in room 5 of world 1 with the hero at x 439 facing left, the
// idle animation due on the first idle frame, music allowed again and the last
// remark "Now what?" still in the bubble list.
Int Intro();

// The companion as the introduction shows her, only while PelkaActive is 1, at
// (PelkaX, Ypos - 8): mode 0 her standing frames (PelkaFrame + 10 + 20 x
// PelkaRetning), mode 1 the frame PelkaFrame itself. Either way her frame then steps
// through 0..5, one step every 25 calls.
Int DrawIntroPelka(Int mode);
