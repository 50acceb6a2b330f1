// The ship's console room (room 5): the view of the world outside, the ship
// conversations, the companion's monologue and the final sequence.
#pragma once

void Branch5();
