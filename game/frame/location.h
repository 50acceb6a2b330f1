// Arriving somewhere: the landing place in a world, the values a room change must
// not carry over, and the rectangle test of the rooms.
#pragma once

#include "platform/platform.h"

// Places the figure beside the ship in CurrentWorld (1..6), facing left, and sets
// the world's strip and the ship's room and door zone. A world outside 1..6 has no
// landing place and changes nothing. The bubbles, RoomEnteredFrom, the inventory
// and PrepValuesForScreen are the caller's business.
Int SetupInNewLocation();

// A world's strip on arrival and the room its ship stands in; world 1 takes room 10
// in once the tomb has thawed. A world outside 1..6 has no rooms (all 0).
struct WorldStrip {
  Int leftmost = 0, rightmost = 0, shipRoom = 0;
};
WorldStrip LandingStrip(Int world, Int tombThawed);
// Clears what must not follow the figure into `room`, the room just entered.
Int PrepValuesForScreen(Int room);
// 1 when the two rectangles (left, top, width, height) overlap or touch.
Int RectsOverlap(Int x1, Int y1, Int w1, Int h1, Int x2, Int y2, Int w2, Int h2);
