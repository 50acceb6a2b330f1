// Layers laid over a room after its figures (shadows, foreground scenery, the
// drifting haze, gas and shield), full-size figures drawn over their shadow, and
// room 71's flickering windows.
#pragma once

#include "platform/platform.h"

// The frame's layers after the player; each chooses by the current room `Screen`.
Int ShowShadows();    // full-room shadow overlays, alpha 0.57; leaves alpha 1
Int ShowForeground(); // scenery in front of the figures, at scale 2; leaves scale 1
// The gold haze of rooms 23-27, room 11's gas band (and a second particle step
// there) and room 70's shield; leaves alpha 1 whenever it drew or ran a layer.
Int ShowMisc();

// A figure at (x, y) over the shared shadow at (x, y + 278), alpha 0.3; the figure
// at alpha 1, which stays set.
void ShowQuassidAndShadow(Int x, Int y, Byte frame);
void ShowGrendakAndShadow(Int x, Int y, Byte frame);
void ShowPlayerAndShadow(Int x, Int y, Byte frame);
void DrawPelkaAndShadow(Int x, Int y, Int frame);

// Room 71, right after its background: the window light that changes every 60 to
// 240 frames, the tape in the computer's slot, and the hacked computer's lights.
void DrawWindowsAndComputer();
