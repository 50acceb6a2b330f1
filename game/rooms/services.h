// Room-level layers the frame draws after the room, and the room effects that the
// frame's reset and services create.
#pragma once

#include "platform/platform.h"

// The layers of a play frame, in the frame's order after the player.
Int ShowEnemies();    // the cryo tomb's soldiers (room 11 only)
Int ShowShadows();    // full-room shadow overlays, alpha 0.57; leaves alpha 1
Int ShowForeground(); // scenery in front of the figures, at scale 2; leaves scale 1
Int ShowParticles();  // smoke puffs and debris squares; leaves white, alpha 1, scale 1
Int ShowMisc();       // the rolling overlays
// The film-strip marker drawn while movement is disabled.
Int ShowCinematic();

// One crystal being: x and target x, mode, behaviour id; random frame, delay, rest.
Int AddQuassids(Int x, Int mode, Byte id);
// One snowflake (or star) at height y.
Int AddSnowflake2(Int y);
// With a chance of 52 in 100, one spark rising from (x, y) in colour (r, g, b).
// Sets the scratch `a` (the drift draw, 0 without a spark) and `b` (0).
Int AddSingleParticles(Int x, Int y, Int r, Int g, Int b);
