#include "game/rooms/tomb.h"

#include "game/frame/assets.h"
#include "game/frame/items.h"
#include "game/frame/panel.h"
#include "game/frame/state.h"
#include "game/rooms/patterns.h"
#include "game/rooms/services.h"
#include "game/rooms/standins.h"

void Branch10() { DrawRoomBackground(Room09); }
void Branch11() { DrawRoomBackground(MetraxCryoTombThaw == 0 ? Room15a : Room15b); }
void Branch12() { DrawRoomBackground(Room10); }
void Branch13() { DrawRoomBackground(Room11); }
void Branch14() { DrawRoomBackground(Room12); }
void Branch15() { DrawRoomBackground(Room13); }
void Branch16() { DrawRoomBackground(Room14); }

// The cyborg leader comes back from the far end of room 10, and from x 400 in room 11.
void EnergyLossResets10() { MetraxcontrollerX = 1024; }
void EnergyLossResets11() { MetraxcontrollerX = 400; }

void EnergyLossStill10() {
  DrawRoomBackground(Room09);
  ShowPanel();
  ShowEnemies();
  ShowItems();
}

void EnergyLossStill11() {
  if (MetraxCryoTombThaw == 0) {
    DrawRoomBackground(Room15a);
    ShowSnow();
  } else {
    DrawRoomBackground(Room15b);
  }
  ShowPanel();
  ShowEnemies();
  if (MetraxcontrollerActive == 1) MoveMetraxcontroller();
  ShowItems();
}

void EnergyLossStill12() {
  SetScale(2, 2);
  DrawImage(Room10, 0, 0, 0);
  DrawImage(Room10cannon, 82, 138, 1);  // still aimed along the corridor
  SetScale(1, 1);
  Room12Cannon();
  // The doors stand behind the glass once it is placed.
  const Int coffin = Room12GlassPlaced == 1 && MetraxCoffinFrame == 0 ? 4 : MetraxCoffinFrame;
  DrawImage(MetraxCoffinGFX, 690, 157, coffin);
  ShowPanel();
  ShowItems();
}
