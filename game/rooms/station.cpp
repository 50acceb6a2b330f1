#include "game/rooms/station.h"

#include "game/frame/assets.h"
#include "game/frame/items.h"
#include "game/frame/panel.h"
#include "game/frame/ship.h"
#include "game/frame/state.h"
#include "game/rooms/patterns.h"
#include "game/rooms/services.h"
#include "game/rooms/tpoly.h"

namespace {

// The defence beam of room 25 ends on the floor, or on the ball once it lies there.
void Room25Beam() {
  Float x2 = 477.0f;
  Float y2 = 542.0f;
  if (CricketballActive >= 3) {
    x2 = CricketballXpos - 68.0f;
    y2 = CricketballYpos - 60.0f;
  }
  BeginLightGlow();
  GlowLine(171.0f, 199.0f, kDefenceLaser, x2, y2, kDefenceLaser, 36.0f);
  BringLayerInStep();
  EndLightGlow();
}

void Room29Gun() {
  SetRotation(112);
  DrawImage(Ss2AutoguardGun, 878, 143, 0);
  SetRotation(0);
}

void Room29WallLaser() {
  BeginLightGlow();
  GlowLine(864.0f, 176.0f, kDefenceLaser, 696.0f, 550.0f, kDefenceLaser, 36.0f);
  AddSingleParticles(696, 550, 253, 126, 57);
  EndLightGlow();
}

}  // namespace

void Branch20() { DrawRoomBackground(Room20); }
void Branch21() { DrawRoomBackground(Room22); }
void Branch22() { DrawRoomBackground(Room21); }
void Branch23() { DrawRoomBackground(Room23); }
void Branch24() { DrawRoomBackground(Room24); }
void Branch25() { DrawRoomBackground(Room25); }
void Branch26() { DrawRoomBackground(FuseboxRoom26 < 2 ? Room27a : Room27b); }
void Branch27() { DrawRoomBackground(Room22); }
void Branch28() { DrawRoomBackground(Room26); }
void Branch29() { DrawRoomBackground(Room29); }
void Branch30() { DrawRoomBackground(Room28a); }

void EnergyLossStill21() {
  DrawRoomBackground(Room22);
  DrawImage(Ss2SlimeTrailV, 128, 208, OmbrelFrame);
  ShowPanel();
  ShowItems();
}

void EnergyLossStill25() {
  DrawRoomBackground(Room25);
  Room25Beam();  // always lit in the still, no sparks
  DrawOmbrelAT(OmbrelAtX1);
  DrawImage(Ss2AutoguardSign, 328, 210, Room25Autoguard);
  ShowPanel();
  ShowItems();
  ShowMisc();
}

void EnergyLossStill29() {
  ShowSnowAsStarsGoingRight();
  DrawRoomBackground(Room29);
  Room29Gun();
  Room29WallLaser();
  ShowPanel();
  ShowItems();
}

void EnergyLossStill30() {
  DrawRoomBackground(Room28a);
  for (Int i = 0; i < 3; ++i) DrawImage(Ss2Cocoons, 624 + 112 * i, 510, 0);
  ShowPanel();
  ShowItems();
}
