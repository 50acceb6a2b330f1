// Items lying in rooms: one list for all rooms, drawn bobbing over a soft shadow.
// Every drawing call moves the phase of every bouncing item on by 6 degrees.
#pragma once

#include "platform/platform.h"

// Appends an item; y 526 (what callers pass for the floor) is stored as 510. Leaves
// the bobbing phase in the scratch `a`.
Int AddItemToScreen(Int x, Int y, Int kind, Int screen, Int denyPickup, Int bouncing);
// The items of the current room with their shadows (nothing at all in room 50).
// Leaves alpha 1 after a shadowed item and the last kind drawn in `a`.
Int ShowItems();
// The same without shadows and without touching the alpha, for fade loops.
Int ShowFadingItems();
// Every item of the current room from the small sheet, no shadow; room 50 draws
// its items with it behind its figures.
Int ShowItemsBehind();
// Only the inflatable decoy (kind 22), wherever it lies, for the robot-base scene.
Int ShowItemsScr95();
