#include "game/rooms/storm.h"

#include "game/frame/assets.h"
#include "game/frame/calltrace.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"

namespace {

bool IsStormRoom(Int screen) { return screen >= 51 && screen <= 54; }

// A strike counts 80 frames down; the bolt's shape by the frames left.
Int BoltFrame(Int counter) {
  if (counter >= 51 && counter <= 60) return 0;
  if (counter >= 41 && counter <= 50) return 1;
  if (counter >= 31 && counter <= 40) return 2;
  return -1;
}

void DrawStormRoom(Int screen, bool flash) {
  const TImage* room = &grendak_diningroom;
  const TImage* lit = &grendak_diningroom_lightning;
  if (screen == 52) {
    room = &grendak_entrance;
    lit = &grendak_entrance_lightning;
  } else if (screen == 53) {
    room = &grendak_ships;
    lit = &grendak_ships_lightning;
  } else if (screen == 54) {
    room = &grendak_startlocation;
    lit = &grendak_start_lightning;
  }
  SetScale(2, 2);
  DrawImage(*room, 0, 0, 0);
  if (flash) DrawImage(*lit, 0, 0, 0);
}

}  // namespace

Int GrendakScreenAndLightning() {
  TraceCall("GrendakScreenAndLightning");
  // The draw is made every call, so a strike starts one frame in 150 on average.
  if (Rand(1, 150) == 32 && GrendakLightningCounter == 0) GrendakLightningCounter = 80;
  if (GrendakLightningCounter == 80 && GrendakLightningXpos == 0) {
    // In the console room the bolt must fall where its window is.
    GrendakLightningXpos = Screen != 5 ? Rand(50, 700) : Rand(700, 900);
  }
  if (GrendakLightningCounter > 0) GrendakLightningCounter = ToByte(GrendakLightningCounter - 1);

  SetScale(2, 2);
  const Int counter = GrendakLightningCounter;
  a = counter / 10;
  if (Screen == 5 || IsStormRoom(Screen)) {
    DrawImage(a == 5 || a == 3 || a == 1 ? grendak_sky1 : grendak_sky2, 0, 0, 0);
    SetScale(1, 1);
    const Int bolt = BoltFrame(counter);
    if (bolt >= 0) DrawImage(ystra_lightning, GrendakLightningXpos, Screen == 5 ? 40 : 0, bolt);
    if (counter < 31) GrendakLightningXpos = 0;
  }
  if (Screen == 5) DrawImage(ConsolePlanetsGFX, 844, 150, CurrentWorld);
  if (IsStormRoom(Screen)) DrawStormRoom(Screen, a == 5);

  SetScale(1, 1);
  // The console room's window keeps the thunder out.
  if (counter == 51 && Screen != 5) PlayEffect("s_thunder");
  return 0;
}
