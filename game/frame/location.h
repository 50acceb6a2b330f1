// Arriving somewhere: the landing place in a world, the values a room change must
// not carry over, and the rectangle test of the rooms.
#pragma once

#include "platform/platform.h"

// Places the figure beside the ship in CurrentWorld (1..6), facing left, and sets
// the world's strip and the ship's room and door zone. A world outside 1..6 has no
// landing place and changes nothing. The bubbles, RoomEnteredFrom, the inventory
// and PrepValuesForScreen are the caller's business.
Int SetupInNewLocation();
// Clears what must not follow the figure into `room`, the room just entered.
Int PrepValuesForScreen(Int room);
// 1 when the two rectangles (left, top, width, height) overlap or touch.
Int RectsOverlap(Int x1, Int y1, Int w1, Int h1, Int x2, Int y2, Int w2, Int h2);
