/*
 * Plays three lift rides between rooms 64 and 81: one down, one up, and one up that ends back in
 * room 81 with the one left waiting below. Each ride blocks: it fades the room out, fades the
 * shaft in, moves cab and shaft in its own flip loop, fades out and then fades the arrival room
 * in. LiftYpos and LiftScreenYpos hold the cab and shaft positions but swap roles between down and
 * up, so each ride sets both before it draws the shaft.
 */
#include "game/scenes/lifts.h"

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/items.h"
#include "game/frame/mainloop.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/rooms/overlays.h"
#include "game/scenes/scene.h"

namespace {

constexpr Int kCabX = 520;
constexpr Int kCableX = 581;
constexpr Int kCasingX = 400;

// The rider is drawn at half size, 30 pixels below the cab's top: a cab at -185 puts the rider at
// -155. With WhoPlays neither 0 nor 1 the cab rides empty. The scale must go back to 1 for
// whatever is drawn next.
void DrawRider(Float cabY) {
  SetScale(0.5, 0.5);
  TapThyFeet();
  if (WhoPlays == 0) {
    DrawImage(PlayerGFX, 546, WrapAdd(static_cast<Int>(cabY), 30), WrapAdd(GrendakFrame, 62));
  } else if (WhoPlays == 1) {
    DrawImage(PelkaFrames, 540, WrapAdd(static_cast<Int>(cabY), 30), WrapAdd(GrendakFrame, 57));
  }
  SetScale(1, 1);
}

// The rider standing on arrival at full size, by whom the keys steer.
void ArrivedRider() {
  TapThyFeet();
  if (WhoPlays == 0) {
    DrawImage(PlayerGFX, Xpos, Ypos, WrapAdd(GrendakFrame, 62));
  } else if (WhoPlays == 1) {
    DrawImage(PelkaFrames, Xpos, Ypos, WrapAdd(GrendakFrame, 57));
  }
}

void EmptyCasing() { DrawImage(ZorvakBlueGFX, kCasingX, Ypos + 54.0f, 5); }

// Only the room picture is drawn at double size; the lamps go over it at normal scale. Without
// lamps the light counter is not stepped here either.
void Room81(bool lamps) {
  SetScale(2, 2);
  DrawImage(DraskanBase1, 0, 0);
  SetScale(1, 1);
  if (lamps) {
    AnimateOmbrel();
    DrawImage(DraskanBase1lights, 536, 238, OmbrelLightFrame);
  }
}

void Shaft(Int y) {
  SetScale(2, 2);
  DrawImage(DraskanLiftShaft, 0, y);
  SetScale(1, 1);
}

void Cable(Int cabY) {
  // The colour stays in force after the line, so it is put back to white before anything else is
  // drawn.
  SetLiftCableColour();
  DrawLine(kCableX, 0, kCableX, cabY);
  SetColor(255, 255, 255);
}

// One picture of the downward ride: shaft, cab, rider, cable.
void DownRide() {
  Shaft(LiftYpos);
  DrawImage(DraskanLift, kCabX, LiftScreenYpos);
  ShowPelkaInLift();
  Cable(LiftScreenYpos);
}

// One picture of an upward ride: the shaft in LiftScreenYpos, the cab in LiftYpos.
void UpRide() {
  Shaft(LiftScreenYpos);
  DrawImage(DraskanLift, kCabX, LiftYpos);
  ShowPelkaInLiftUp();
  Cable(LiftYpos);
}

}  // namespace

Int SetLiftCableColour() {
  SetColor(1, 103, 100);
  return 0;
}

Int ShowPelkaInLift() {
  DrawRider(static_cast<Float>(LiftScreenYpos));
  return 0;
}

Int ShowPelkaInLiftUp() {
  DrawRider(static_cast<Float>(LiftYpos));
  return 0;
}

Int TakeLiftDown() {
  TraceCall("TakeLiftDown");
  RunFade(NewFade, 1.0f, -0.02f, FadeWhile::Above, 0.0f, std::nullopt, [] {
    SetScale(2, 2);
    SetAlpha(NewFade);
    DrawImage(Screen64, 0, 0);
    SetScale(1, 1);
    ShowFadingItems();
    ShowPlayer(0, OverrideFrame);
    ShowDialogBubbles();
    ShowMisc();
    SetAlpha(1.0);
    ShowPanel();
  });

  // Bubbles from the room above are dropped, otherwise the arrival fade would show them again.
  SpeechBubbles_list.Clear();
  // Here the cab's height is in LiftScreenYpos and the shaft's offset in LiftYpos.
  LiftScreenYpos = -185;
  LiftYpos = 0;
  if (SoundON == 1 && Sound::IsPlaying("64seagulls")) Sound::Stop("64seagulls");

  // The shaft fades in; the cab is still above the screen.
  RunFade(NewFade, 0.0f, 0.02f, FadeWhile::AtMost, 1.0f, std::nullopt, [] {
    SetAlpha(NewFade);
    Shaft(0);
    ShowPelkaInLift();
    SetAlpha(1.0);
    ShowPanelLift();
    ShowMisc();
  });

  NewFade = 1.0f;
  do {
    Cls();
    SetAlpha(1.0);
    DownRide();
    ShowPanelLift();
    ShowMisc();
    Controls();
    // The shaft rises 1 while the cab sinks 2, so the cab passes 3 pixels of shaft per pass. From
    // -185 the loop takes 376 passes and ends with the cab at 567 and the shaft at -376.
    LiftYpos = WrapSub(LiftYpos, 1);
    LiftScreenYpos = WrapAdd(LiftScreenYpos, 2);
    FlipScreen();
  } while (LiftScreenYpos < 566);

  RunFade(f1, 1.0f, -0.02f, FadeWhile::Above, 0.0f, std::nullopt, [] {
    SetAlpha(f1);
    NewFade = f1;
    DownRide();
    SetAlpha(1.0);
    ShowPanelLift();
    ShowMisc();
  });

  IdleCounter = 245;
  Examining = 0;
  // Set while the picture is dark, because ArrivedRider draws at Xpos from the first pass of the
  // fade in.
  Xpos = 230.0f;
  Retning = 0;
  Screen = 81;
  RunFade(NewFade, 0.0f, 0.02f, FadeWhile::Below, 1.0f, 1.0f, [] {
    SetAlpha(NewFade);
    Room81(true);
    if (FinalDraskanPart == 0) EmptyCasing();
    ShowFadingItems();
    ArrivedRider();
    ShowDialogBubbles();
    ShowMisc();
    SetAlpha(1.0);
    ShowPanel();
  });
  return 0;
}

Int TakeLiftUp() {
  TraceCall("TakeLiftUp");
  RunFade(f1, 1.0f, -0.02f, FadeWhile::Above, 0.0f, std::nullopt, [] {
    // The fade runs in f1 and is copied to NewFade on each pass, so both hold the same level while
    // the room is drawn.
    NewFade = f1;
    SetAlpha(f1);
    Room81(true);
    if (FinalDraskanPart == 0) EmptyCasing();
    ShowFadingItems();
    ShowPlayer(0, OverrideFrame);
    ShowDialogBubbles();
    ShowMisc();
    SetAlpha(1.0);
    ShowPanel();
  });

  // The roles are swapped for the way up: the shaft starts at -378 and the cab at 563.
  LiftScreenYpos = -378;
  LiftYpos = 563;

  // The shaft and the cable fade in; the cab is still under the panel.
  RunFade(f1, 0.0f, 0.02f, FadeWhile::AtMost, 1.0f, std::nullopt, [] {
    NewFade = f1;
    SetAlpha(f1);
    Shaft(LiftScreenYpos);
    Cable(LiftYpos);
    SetAlpha(1.0);
    ShowPanelLift();
    ShowMisc();
  });

  NewFade = 1.0f;
  do {
    Cls();
    SetAlpha(1.0);
    UpRide();
    ShowPanelLift();
    ShowMisc();
    Controls();
    // The cab rises 2 and the shaft sinks 1. After 375 passes the cab is at -187 and the shaft at
    // -3, just short of its top edge.
    LiftYpos = WrapSub(LiftYpos, 2);
    LiftScreenYpos = WrapAdd(LiftScreenYpos, 1);
    FlipScreen();
  } while (LiftYpos >= -185);

  RunFade(f1, 1.0f, -0.02f, FadeWhile::Above, 0.0f, std::nullopt, [] {
    NewFade = f1;
    SetAlpha(f1);
    UpRide();
    SetAlpha(1.0);
    ShowPanelLift();
    ShowMisc();
  });

  IdleCounter = 245;
  Examining = 0;
  Xpos = 400.0f;
  Retning = 0;
  Screen = 64;
  RunFade(f1, 0.0f, 0.02f, FadeWhile::AtMost, 1.0f, std::nullopt, [] {
    NewFade = f1;
    SetAlpha(f1);
    SetScale(2, 2);
    DrawImage(Screen64, 0, 0);
    SetScale(1, 1);
    ShowFadingItems();
    ArrivedRider();
    ShowDialogBubbles();
    ShowMisc();
    SetAlpha(1.0);
    ShowPanel();
  });
  Retning = 0;
  IdleCounter = 245;
  NewFade = 1.0f;
  return 0;
}

Int PelkaTakesLiftUpALone() {
  TraceCall("PelkaTakesLiftUpALone");
  RunFade(NewFade, 1.0f, -0.02f, FadeWhile::Above, 0.0f, std::nullopt, [] {
    SetAlpha(NewFade);
    Room81(true);
    ShowFadingItems();
    ShowPlayer(0, OverrideFrame);
    // Drawn at x 50, the same place Xpos gets before the last fade, so he has not moved when the
    // scene returns to him.
    DrawImage(PlayerIdleGFX, 50, Ypos, 0);  // the hero waits
    EmptyCasing();
    ShowDialogBubbles();
    ShowMisc();
    SetAlpha(1.0);
    ShowPanel();
  });

  // The next two fades run in f1 alone, so NewFade stays at 1 until the last fade takes it over.
  NewFade = 1.0f;
  LiftScreenYpos = -378;
  LiftYpos = 563;

  RunFade(f1, 0.0f, 0.02f, FadeWhile::AtMost, 1.0f, std::nullopt, [] {
    SetAlpha(f1);
    Shaft(LiftScreenYpos);
    Cable(LiftYpos);
    SetAlpha(1.0);
    ShowPanelLift();
    ShowMisc();
  });

  do {
    Cls();
    SetAlpha(1.0);
    UpRide();
    Controls();
    ShowPanelLift();
    ShowMisc();
    Controls();
    LiftYpos = WrapSub(LiftYpos, 2);
    LiftScreenYpos = WrapAdd(LiftScreenYpos, 1);
    FlipScreen();
  } while (LiftYpos >= -185);

  RunFade(f1, 1.0f, -0.02f, FadeWhile::Above, 0.0f, std::nullopt, [] {
    SetAlpha(f1);
    UpRide();
    SetAlpha(1.0);
    Controls();
    ShowPanelLift();
    ShowMisc();
  });

  // Changed only after the cab has faded out, since DrawRider picks the figure by WhoPlays.
  WhoPlays = 0;
  IdleCounter = 245;
  Examining = 0;
  Xpos = 50.0f;
  Retning = 0;
  Screen = 81;
  RunFade(NewFade, 0.0f, 0.02f, FadeWhile::AtMost, 1.0f, 1.0f, [] {
    SetAlpha(NewFade);
    Room81(false);
    ShowFadingItems();
    TapThyFeet();
    DrawImage(PlayerGFX, Xpos, Ypos, WrapAdd(GrendakFrame, 62));
    EmptyCasing();
    Controls();
    ShowDialogBubbles();
    ShowMisc();
    SetAlpha(1.0);
    ShowPanel();
  });
  OverrideFrame = 0;
  return 0;
}
