#include "game/rooms/ship_rooms.h"

#include "game/frame/assets.h"
#include "game/frame/state.h"
#include "game/rooms/patterns.h"

void Branch6() { DrawRoomBackground(LibraryRoom); }

// The wardrobe ends the ship's strip: a walk to the right stays in it.
void Branch7() {
  RightmostScreen = 7;
  DrawRoomBackground(WardrobeRoom);
}

void Branch98() { Cls(); }  // the empty screen after the end
void Branch99() { DrawRoomBackground(BrindleGFX); }
