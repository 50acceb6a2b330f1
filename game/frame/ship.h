// The ship standing in a world: shadow, body with its idle animation, lamp glow.
#pragma once

#include "platform/platform.h"

// Draws the ship with its left edge at x. In the ship's own room its door opens
// half when the player's x is within 75 pixels of the door zone and wide within
// 25; each call steps the shared ship animation once. Leaves alpha 1 and alpha
// blending.
void DrawOmbrelAT(Int x);
// The same, with the door opening for the robot dog's x instead of the player's.
void DrawTobbleOmbrelAT(Int x);
