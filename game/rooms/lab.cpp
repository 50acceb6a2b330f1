#include "game/rooms/lab.h"

#include "game/frame/assets.h"
#include "game/frame/items.h"
#include "game/frame/panel.h"
#include "game/frame/state.h"
#include "game/rooms/patterns.h"
#include "game/rooms/services.h"
#include "game/rooms/storm.h"

namespace {

// The lab light flickers: now and then it takes a new strength and keeps it.
void LabLight() {
  if (Rand(1, 32) == 16) fx = Float(Rnd(0.7, 0));
  SetAlpha(fx);
  DrawImage(grendak_lablight, 433, 120, 0);
  SetAlpha(1.0);
}

}  // namespace

void Branch50() { DrawRoomBackground(grendak_lab); }
// The storm draws these rooms' backgrounds, behind everything else of them.
void Branch51() { GrendakScreenAndLightning(); }
void Branch52() { GrendakScreenAndLightning(); }
void Branch53() { GrendakScreenAndLightning(); }
void Branch54() { GrendakScreenAndLightning(); }

void EnergyLossResets50() {
  GrendakX = Rand(50, 200);
  GrendakXtarget = Rand(300, 460);
  GrendakDir = 0;
  GrendakFrame = 4;
  GrendakFrameDelay = 0;
  GrendakMode = 0;
  GrendakCounter = 0;
  GrendakDeathgrip = 0;
  OverrideFrame = 0;
}

void EnergyLossStill50() {
  DrawRoomBackground(grendak_lab);
  LabLight();
  ShowItemsBehind();
  ShowGrendakAndShadow(GrendakX, FloatToInt(Ypos),
                       ToByte(WrapAdd(GrendakFrame, WrapAdd(WrapMul(5, GrendakDir),
                                                            WrapMul(10, GrendakMode)))));
  ShowPanel();
  ShowMisc();
}
