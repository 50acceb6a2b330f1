#include "game/rooms/cannon.h"

#include "game/frame/calltrace.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/rooms/effects.h"
#include "game/rooms/patterns.h"
#include "game/rooms/tpoly.h"

namespace {

struct Aim {
  Float startX[3], startY[3];  // red, green, blue barrels
  Float cx, cy, rx, ry;        // the ellipse the beam ends circle
};

constexpr Aim kAims[2] = {
    {{514, 482, 482}, {406, 420, 434}, 702, 560, 15, 25},  // the corridor
    {{692, 672, 676}, {256, 282, 294}, 918, 292, 25, 15},  // aside, at the coffin
};

constexpr ARGB kBeamColours[3] = {0xFFFF4040u, 0xFF40FF40u, 0xFF4040FFu};
constexpr Float kBeamWidth = 36.0f;

// Where the glass pane throws the beams back: about the cannon.
constexpr Int kReflectX = 600, kReflectY = 250, kReflectSpread = 20;

void Fire(const Aim& aim) {
  BeginLightGlow();
  CannonSIN = WrapMod(WrapAdd(CannonSIN, 8), 360);
  Float endX[3], endY[3];
  for (int k = 0; k < 3; ++k) {
    const double theta = double(WrapMod(WrapAdd(CannonSIN, 120 * k), 360));
    endX[k] = aim.cx + aim.rx * Float(Sin(theta));
    endY[k] = aim.cy - aim.ry * Float(Cos(theta));
  }
  // The red end lands on whole pixels; the others keep their fractions.
  x = FloatToInt(endX[0]);
  y = FloatToInt(endY[0]);
  endX[0] = Float(x);
  endY[0] = Float(y);
  f1 = endX[1];
  f2 = endY[1];
  fx = endX[2];
  fy = endY[2];
  for (int k = 0; k < 3; ++k)
    GlowLine(aim.startX[k], aim.startY[k], kBeamColours[k], endX[k], endY[k], kBeamColours[k],
             kBeamWidth);
  if (Room12GlassCounter > 0) {
    for (int k = 0; k < 3; ++k) {
      tox = kReflectX + Rand(-kReflectSpread, kReflectSpread);
      toy = kReflectY + Rand(-kReflectSpread, kReflectSpread);
      GlowLine(endX[k], endY[k], kBeamColours[k], Float(tox), Float(toy), kBeamColours[k],
               kBeamWidth);
      if (Rand(1, 100) < 30) AddSingleParticles(tox, toy, 255, 255, 255);
    }
  }
  EndLightGlow();
}

}  // namespace

Int Room12Cannon() {
  TraceCall("Room12Cannon");
  if (Room12GlassPlaced == 0 && Room12LaserDisabled == 0) {
    Room12LaserDelay = WrapAdd(Room12LaserDelay, 1);
    if (Room12LaserDelay > 8) Room12LaserDelay = 0;
    if (Room12LaserDelay == 0) PlayEffect("Laser2");
    // An aim from a damaged save fires nowhere.
    if (Screen12LaserPos <= 1) Fire(kAims[Screen12LaserPos]);
    c = 60 + Rand(1, 192);
    if (Screen12LaserPos == 0) {
      const Int sx = 702 + Rand(-20, 20);
      const Int sy = 500 + Rand(-20, 20);
      AddSingleParticles(sx, sy, c, c, c);
    }
  }
  BringLayerInStep();
  TPoly::_End();
  SetBlend(ALPHABLEND);
  return 0;
}
