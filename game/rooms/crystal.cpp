#include "game/rooms/crystal.h"

#include "game/frame/assets.h"
#include "game/frame/state.h"
#include "game/rooms/patterns.h"

void Branch40() {
  DrawRoomBackground(GrendakMode < 200 ? quassids_chamber : quassids_chamber_destroyed);
}
void Branch41() { DrawRoomBackground(learning_hall); }
void Branch42() { DrawRoomBackground(pheln_village); }
void Branch43() { DrawRoomBackground(quarry); }
