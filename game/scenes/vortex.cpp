/*
 * Plays a blocking animation: each pass redraws a spiral of additive lines from a slightly
 * advanced start angle, draws the ship over it, then flips, until the ship's alpha drops below
 * zero.
 */
#include "game/scenes/vortex.h"

#include <cmath>

#include "game/frame/assets.h"
#include "game/frame/mainloop.h"
#include "game/frame/sound.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "game/rooms/tpoly.h"

namespace {

constexpr Float kCentreX = 512.0f, kCentreY = 384.0f;

}  // namespace

Int Vortex() {
  TraceCall("Vortex");
  if (SoundON == 1) Sound::Play("S_Thrumm");
  Float startAngle = 0.0f;
  Float shipRotation = 0.0f;
  Float shipScale = 0.0f;
  Float shipAlpha = 1.0f;
  do {
    Cls();
    b = 12;
    x = 0;
    a = FloatToInt(startAngle);
    // Offsets from the centre; angle 0 points up and angles grow clockwise.
    fx = Float(12.0 * Sin(a));
    fy = Float(-12.0 * Cos(a));
    SetBlend(LIGHTBLEND);
    TPoly::_Begin();
    do {
      // Each segment turns 40 degrees out from the last point and reaches 40 further.
      const Int angle = (a + 40) % 360;
      f1 = Float((b + 40) * Sin(angle));
      f2 = Float(-(b + 40) * Cos(angle));
      c = Rand(1, 16777215);  // never black
      const Int colour = Int(0xFF000000u | std::uint32_t(c));
      TPoly::Line(GlowingDot, 0, kCentreX + fx, kCentreY + fy, colour, kCentreX + f1,
                  kCentreY + f2, colour, 48.0f, 1, 0);
      fx = f1;
      fy = f2;
      // The angle is wrapped only where it is used, so this may pass 360.
      a = a + 30;
      // The last of the 41 segments starts with b at 612 and ends at radius 652, past the corner
      // 640 away.
      b = b + 15;
      x = x + 1;
    } while (x <= 40);
    TPoly::_End();
    SetBlend(ALPHABLEND);

    SetRotation(shipRotation);
    SetScale(shipScale, shipScale);
    SetAlpha(shipAlpha);
    DrawImage(VortexOmbrel, kCentreX, kCentreY, 0);
    shipRotation = std::fmod(shipRotation + 4.0f, 360.0f);
    // Grows from 0 to about 4 as the alpha nears 0.
    shipScale = shipScale + 0.04f;
    shipAlpha = shipAlpha - 0.01f;
    SetScale(1, 1);
    SetAlpha(1.0);
    SetRotation(0);
    FlipScreen();
    startAngle = std::fmod(startAngle + 4.0f, 360.0f);
  } while (shipAlpha >= 0.0f);
  SpeechBubbles_list.Clear();
  Particles2_list.Clear();
  return 0;
}
