#include "game/rooms/overlays.h"

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "game/rooms/effects.h"

namespace {

constexpr Int kStrip = 256;         // width of the haze and gas pictures
constexpr Int kShadowDrop = 278;    // from a figure's top to its shadow
constexpr Int kShieldTiles = 9;     // three whole cycles of the three frames

// The scroll offset in 0..255 whatever was stored: a negative value from a damaged
// save must still give strips that cover the screen.
Int RollOffset() {
  const Int m = RollingSmoke % kStrip;
  return m < 0 ? m + kStrip : m;
}

void AdvanceRoll() { RollingSmoke = (RollOffset() + 1) % kStrip; }

void FlipRollToggle() { RollingSmokeSpeed = RollingSmokeSpeed == 0 ? 1 : 0; }

// Five strips from one strip left of the screen, so the layer always covers it.
void DrawRollingLayer(const TImage& image, Int top) {
  for (a = -1; a <= 3; ++a) DrawImage(image, kStrip * a + RollOffset(), top, 0);
}

void StepShieldFrame() {
  ShieldFrame = WrapAdd(ShieldFrame, 1);
  if (ShieldFrame > 2) ShieldFrame = 0;
}

void FigureAndShadow(const TImage& sheet, Int x, Int y, Int frame) {
  SetAlpha(0.3);
  DrawImage(ShadowPlayer, x, WrapAdd(y, kShadowDrop), 0);
  SetAlpha(1.0);
  DrawImage(sheet, x, y, frame);
}

}  // namespace

Int ShowShadows() {
  TraceCall("ShowShadows");
  SetAlpha(0.57);
  switch (Screen) {
    case 41: DrawImage(ShadowScreen41, 0, 0, 0); break;
    case 42: DrawImage(ShadowScreen42, 0, 0, 0); break;
    case 51: DrawImage(ShadowScreen51, 0, 0, 0); break;
    case 52: DrawImage(ShadowScreen52, 0, 0, 0); break;
    case 67: DrawImage(ShadowScreen67, 0, 0, 0); break;
    case 96: DrawImage(ShadowScreen96, 0, 0, 0); break;
    default: break;
  }
  SetAlpha(1.0);
  return 0;
}

Int ShowForeground() {
  TraceCall("ShowForeground");
  const TImage* image = nullptr;
  double alpha = 1.0;
  switch (Screen) {
    case 14: image = &Foreground14; break;
    case 15: image = &Foreground13; alpha = 0.7; break;  // room 15 uses the picture named 13
    case 42: image = &Foreground42; break;
    case 43: image = &Foreground43; break;
    case 52: image = &Foreground52; break;
    case 53: image = &Foreground53; break;
    case 54: image = &Foreground54; break;
    case 64: image = &Foreground64; break;
    case 65: image = &Foreground65; break;
    case 67: image = &Foreground67; break;
    case 69: image = &Foreground69; break;
    default: return 0;
  }
  // The opaque ones take the alpha in force, so a scene's fade carries them.
  SetScale(2, 2);
  if (alpha != 1.0) SetAlpha(alpha);
  DrawImage(*image, 0, 0, 0);
  if (alpha != 1.0) SetAlpha(1.0);
  SetScale(1, 1);
  return 0;
}

Int ShowMisc() {
  TraceCall("ShowMisc");
  if (GoldReleasedIntoAircon == 1) {
    if (Screen >= 23 && Screen <= 27) {
      FlipRollToggle();
      SetColor(255, 255, 255);
      SetAlpha(0.5);
      DrawRollingLayer(GoldDustGFX, 220);
      if (RollingSmokeSpeed == 0) AdvanceRoll();
    }
    SetAlpha(1.0);
  }
  if (Screen == 11) {
    if (MetraxSmokeEnabled == 1) {
      FlipRollToggle();
      SetColor(255, 255, 255);
      SetAlpha(0.6);
      DrawRollingLayer(MetraxGas, 310);
    }
    if (RollingSmokeSpeed == 0) AdvanceRoll();
    // The tomb's particles take a second step under the gas.
    ShowParticles();
    SetAlpha(1.0);
  }
  if (Screen == 70) {
    if (Screen70ShieldActivated == 1) {
      SetColor(255, 255, 255);
      // Brighter than at rest while a scene fades, and fading with it.
      SetAlpha(NewFade >= 1.0f ? 0.5 : double(NewFade));
      for (a = 0; a < kShieldTiles; ++a) {
        DrawImage(Scr70ShieldGFX, 120 * a, 512, ShieldFrame);
        StepShieldFrame();
      }
      SetAlpha(1.0);
    }
    ShieldSpeed = WrapAdd(ShieldSpeed, 1);
    if (ShieldSpeed > 12) {
      ShieldSpeed = 0;
      StepShieldFrame();
    }
  }
  return 0;
}

void ShowQuassidAndShadow(Int x, Int y, Byte frame) {
  TraceCall("ShowQuassidAndShadow");
  FigureAndShadow(QuassidsGFX, x, y, frame);
}

void ShowGrendakAndShadow(Int x, Int y, Byte frame) {
  TraceCall("ShowGrendakAndShadow");
  FigureAndShadow(GrendakGFX, x, y, frame);
}

void ShowPlayerAndShadow(Int x, Int y, Byte frame) {
  TraceCall("ShowPlayerAndShadow");
  FigureAndShadow(PlayerGFX, x, y, frame);
}

void DrawPelkaAndShadow(Int x, Int y, Int frame) {
  TraceCall("DrawPelkaAndShadow");
  FigureAndShadow(PelkaFrames, x, y, frame);
}

void DrawWindowsAndComputer() {
  TraceCall("DrawWindowsAndComputer");
  if (Screen71LightTimer > 0) Screen71LightTimer = Screen71LightTimer - 1;
  if (Screen71LightTimer == 0) {
    Screen71LightTimer = Rand(60, 240);
    f = Float(Rand(30, 60));
    Screen71LightValue = f / 100.0f;
  }
  SetAlpha(Screen71LightValue);
  DrawImage(Screen70Window1, 90, 0, 0);
  DrawImage(Screen70Window2, 442, 0, 0);
  SetAlpha(1.0);
  if (Screen71ComputerActivated > 1) DrawImage(Items48GFX, 716, 456, 13);
  if (Screen71ComputerActivated == 4) {
    Animate3FramesSlow2();
    DrawImage(DraskanComputer1GFX, 692, 372, OmbrelFrame);
    DrawImage(DraskanComputer2GFX, 764, 362, WrapDiv(OmbrelFrame, 2));
  }
}
