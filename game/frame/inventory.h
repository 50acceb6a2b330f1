// The inventory: at most three carried items in slot order (the list position is
// the slot), one of them selected by ItemSelected.
#pragma once

#include "platform/platform.h"

struct items;

// Takes the first item in reach of the figure's centre, or says the hands are full.
Int PickUpItem();
// Drops the selected entry at the figure's centre; the hero's tool stays.
Int DropItem();
// Steps ItemSelected to the next slot that holds an entry.
Int SelectNextItemInInventory();
// The kind of the entry at slot ItemSelected, 0 when none stands there; also kept
// whole in numreturn.
Byte WhatItemIsActive();
// Appends an entry of that kind (no message, no sound); with three entries carried
// the item is laid at the figure's feet in this room instead.
Int AddToInventory(Int kind);
// Removes every entry of that kind, with a "Used the ..." message for each (not for
// the tool), repairing the selection after each.
Int RemoveFromInventory(Int kind);
// Removes the first item of that kind lying in the current room.
Int RemoveItemFromScreen(Int kind);
// Repairs ItemSelected after an entry went away.
Int FixWhatsSelectedWhenSomethingIsDroppedOrRemoved();
// Puts a lying item at a random x on the floor of `room`; its other fields stay.
void MoveToFloorOf(items& it, Int room);
// Moves every item of that kind lying in rooms fromScreen..toScreen to newScreen,
// at a random x on the floor.
Int RelocateItems(Byte kind, Byte fromScreen, Byte toScreen, Byte newScreen);
