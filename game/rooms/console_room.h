// The ship's console room (room 5): the view of the world outside, the ship
// conversations, the companion's monologue and the final sequence.
#pragma once

// One pass of the room: a pending ship conversation first; then (unless the
// landing asked to skip this pass) the window view, the room, the window remark,
// the companion's monologue and, once the council has sent the hero home, the
// farewell: the trip to her home town, the plant, the goodbye and her walk out
// into the ending, after which the game is over (GameOver 99).
void Branch5();
