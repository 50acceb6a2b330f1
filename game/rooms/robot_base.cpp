#include "game/rooms/robot_base.h"

#include "game/frame/assets.h"
#include "game/frame/items.h"
#include "game/frame/panel.h"
#include "game/frame/state.h"
#include "game/rooms/patterns.h"

namespace {

// Room 94's patrolling robot over its shadow.
void Room94Patrol() {
  SetAlpha(0.3);
  DrawImage(ShadowZorvak, WrapAdd(Screen96Zorvak1Xpos, 10), 534, 0);
  SetAlpha(1.0);
  DrawImage(ZorvakBlueGFX, Screen96Zorvak1Xpos, 314,
            WrapAdd(WrapAdd(ZorvakFrame, 24), WrapMul(3, Screen96Zorvak1Dir)));
}

// Room 95's robot at its post: wrecked (frame 3) or back at work (frame 6).
void Room95Restart(Int robotFrame) {
  DrawRoomBackground(Screen95);
  DrawImage(ZorvakBlueGFX, 420, 314, robotFrame);
}

}  // namespace

void Branch93() { DrawRoomBackground(Screen93); }
void Branch94() { DrawRoomBackground(Screen94); }
void Branch95() { DrawRoomBackground(Screen95); }
void Branch96() { DrawRoomBackground(Screen96); }

// The robot stands in front of the fallen companion.
void CompanionDeathStill94() {
  ShowItems();
  ShowPanel();
  Room94Patrol();
}

void CompanionRestartPicture94() { Room95Restart(3); }
void CompanionRestartPicture95() { Room95Restart(6); }
void CompanionResetFlags94() { Screen94Cinematic1 = 0; }
void CompanionResetFlags95() { Screen95Cinematic1 = 0; }
