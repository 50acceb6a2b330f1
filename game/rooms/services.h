// Room-level layers the frame draws after the room, and the room effects that the
// frame's reset and services create.
#pragma once

#include "game/rooms/effects.h"
#include "game/rooms/overlays.h"
#include "game/rooms/quassids.h"
#include "platform/platform.h"

// The cryo tomb's soldiers, drawn and stepped by the frame after the panel, in room 11
// only: they blink, the first keeps the hero back once the leader is dead, and all
// of them reel once the gas is in the room.
Int ShowEnemies();
// One soldier standing at (x, y) in room `screen`, facing `dir`; a random blink
// frame and delay.
Int AddEnemies(Int x, Int y, Int whichtype, Int screen, Int dir);
