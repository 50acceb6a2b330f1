// Stand-ins for the inventory, the interaction gate, the speech log and the world
// selector, which player control and the player drawing call, until those are
// built. Each has the interface its callers rely on and reports its call by name
// through TraceCall (the player tests read those names; keep the report when the
// real one replaces it).
#pragma once

#include "platform/platform.h"

// Takes the first item in reach of the steered figure. Stand-in: takes nothing.
Int PickUpItem();
// Drops the selected entry into the room. Stand-in: drops nothing.
Int DropItem();
// Steps ItemSelected to the next carried entry. Stand-in: the selection stays.
Int SelectNextItemInInventory();
// The kind of the entry at slot ItemSelected (0 when there is none), also kept in
// numreturn.
Byte WhatItemIsActive();
// The interaction gate of a hotspot from x1 to x2: 1 when it is used in this frame.
// Stand-in: never used.
Int UseRange(Int x1, Int x2, Int itemNeeded, const String& soundName, Int silent,
             Int examineCode);
// The modal viewer of everything said. Stand-in: returns at once.
Int ShowSpeechLog();
// The modal console screen that picks CurrentWorld. Stand-in: returns at once.
void WorldSelector();
