// The two figures the frame draws without the player steering them: the companion
// while she walks about room 12, and the robot dog that lives in the ship.
#pragma once

#include "platform/platform.h"

// The companion in room 12 (only while PelkaActive is 1), with her shadow; pose 0
// her standing frames, 1 the plain frame, others no sprite. Steps her frame.
Int DrawPelka(Int pose);
// One frame of the robot dog: it waits, picks a room of the ship (5 to 7) and a
// spot, walks there at 3 pixels a frame, is drawn when it is in the current room,
// greets the player once per room it enters and answers when used.
Int ShowTobble();
// The dog placed by a room at TobbleXposFloat, turned toward the player.
Int DrawTobbleAndShadow();
// One dog frame at (x, y) with its shadow; steps nothing.
Int DrawTobbleAndShadow43(Int x, Int y, Byte frame);
