#include "game/frame/ship.h"

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/state.h"

namespace {

constexpr Int kHalfOpenFrame = 5, kWideOpenFrame = 6;

// The door follows whoever stands at it, but only in the room the ship has landed
// in; anywhere else the ship just idles.
Int ShipFrame(double p) {
  if (Screen != OmbrelScreen) return OmbrelFrame;
  const double x1 = OmbrelAtX1, x2 = OmbrelAtX2;
  if (p < x1 - 75 || p > x2 + 75) return OmbrelFrame;
  if (p >= x1 - 25 && p <= x2 + 25) return kWideOpenFrame;
  return kHalfOpenFrame;
}

void DrawShip(Int x, double p) {
  SetAlpha(0.25);
  DrawImage(ShadowOmbrel, double(x) - 20, 475, 0);
  SetAlpha(1.0);
  DrawImage(OmbrelAnims, x, 175, ShipFrame(p));
  SetBlend(LIGHTBLEND);
  DrawImage(OmbrelLights, x, 175, OmbrelLightFrame);
  SetBlend(ALPHABLEND);
  AnimateOmbrel();
}

}  // namespace

void DrawOmbrelAT(Int x) { DrawShip(x, Xpos); }

void DrawTobbleOmbrelAT(Int x) { DrawShip(x, TobbleXpos); }
