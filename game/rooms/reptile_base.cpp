#include "game/rooms/reptile_base.h"

#include "game/frame/assets.h"
#include "game/frame/state.h"
#include "game/rooms/patterns.h"

void Branch81() { DrawRoomBackground(DraskanBase1); }
void Branch82() { DrawRoomBackground(DraskanBase2b); }
void Branch83() { DrawRoomBackground(DraskanBase3); }

void CompanionRestartBefore83() { SpeechBubbles_list.Clear(); }

void CompanionRestartPicture83() {
  DrawRoomBackground(DraskanBase3);
  DrawImage(DraskansGFX, 500, double(Ypos), 18);
}

void CompanionResetFlags83() {
  Screen83DeathCounter = 0;
  Screen83Death = 0;
  Screen83Msg1 = 0;
}
