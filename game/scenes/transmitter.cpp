#include "game/scenes/transmitter.h"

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
#include "game/rooms/patterns.h"

namespace {

constexpr Float kFloor = 260.0f;
constexpr Float kPadTop = 220.0f;
// The pad's middle in room 70, where a figure stands to be sent.
constexpr Float kPadLeft = 508.0f;
constexpr Float kPadRight = 516.0f;

// Who travels: the companion on foot or inside the robot casing. They differ in the
// sheet's walking frames and poses only.
enum class Rider { Companion, Casing };

void WalkStep(Rider rider) {
  if (rider == Rider::Casing) {
    AnimateZorvaks();  // on top of the step inside ShowPlayer: the casing hurries
  } else {
    Animate(0);
  }
}

Int WalkingFrame(Rider rider, Int facing) {
  if (rider == Rider::Casing) return WrapAdd(ZorvakFrame, facing == 1 ? 6 : 0);
  return WrapAdd(Frame, facing == 1 ? 23 : 0);
}

// The figure standing on the pad while it fades out or in.
Int PadPose(Rider rider) { return rider == Rider::Casing ? 6 : 21; }

void ItemsMiscPanel() {
  ShowItems();
  ShowMisc();
  ShowPanel();
}

// Loop 1 from room 70: up onto the pad, steered toward its middle while it climbs.
// Runs at least once, even for a figure already up there.
void OntoPad70(Rider rider) {
  do {
    Cls();
    DrawShiftgateRoom70();
    tempi = 0;
    if (!(Xpos >= kPadLeft && Xpos <= kPadRight && Ypos <= kPadTop)) {
      if (Ypos > kPadTop) {
        Ypos = Ypos - 1.0f;
        Retning = 1;
        tempi = 1;
      }
      if (Xpos < kPadLeft) {
        Xpos = Xpos + 2.0f;
        Retning = 0;
        tempi = 1;
      } else if (Xpos > kPadRight) {
        Xpos = Xpos - 2.0f;
        Retning = 1;
        tempi = 1;
      }
    }
    if (tempi == 1) WalkStep(rider);
    OverrideFrame = WalkingFrame(rider, Retning);
    ShowPlayer(0, OverrideFrame);
    OverrideFrame = 0;
    SetAlpha(0.5);
    DrawShiftgateBeam70();
    SetAlpha(1.0);
    DrawShiftgateLights70();
    AnimateShiftgate();
    ItemsMiscPanel();
    Controls();
    FlipScreen();
  } while (Ypos > kPadTop);
}

// From room 70 to room 96; the two riders differ only in their frames.
void TripFrom70(Rider rider) {
  OntoPad70(rider);

  Retning = 1;
  OverrideFrame = PadPose(rider);
  NewFade = 1.0f;
  PlayEffect("VethraShiftgate");
  // The figure fades out on the pad, the lights flickering.
  do {
    Cls();
    DrawShiftgateRoom70();
    ShowPlayer(0, OverrideFrame);
    SetAlpha(0.5);
    DrawShiftgateBeam70();
    SetAlpha(Rnd(0.3, 0.6));
    DrawShiftgateLights70();
    SetAlpha(1.0);
    AnimateShiftgate();
    ItemsMiscPanel();
    Controls();
    FlipScreen();
    NewFade = NewFade - 0.02f;
  } while (NewFade > 0.0f);

  // The room fades out with the beam, which shows at full strength at first.
  NewFade = 1.0f;
  do {
    Cls();
    ShiftgateRoom70FadePass();
    Controls();
    FlipScreen();
    NewFade = NewFade - 0.02f;
  } while (NewFade > 0.0f);

  NewFade = 1.0f;
  SpeechBubbles_list.Clear();
  TeleportPelka = 0;
  Screen70ShiftgateActive = 0;
  Screen = 96;
  Xpos = 660.0f;
  Retning = 1;
  OmbrelFrame = 0;
  RightmostScreen = 96;
  WorkFrame = 0;
  Examining = 0;

  // Room 96 fades in, empty.
  f1 = 0.0f;
  do {
    Cls();
    ShiftgateRoom96FadeInPass();
    f1 = f1 + 0.02f;
    Controls();
    FlipScreen();
  } while (f1 < 1.0f);

  NewFade = 0.0f;
  if (rider == Rider::Casing) {
    Retning = 1;
    OverrideFrame = PadPose(rider);
  }
  PlayEffect("VethraShiftgate");
  // The figure fades in on room 96's pad.
  do {
    Cls();
    ShiftgateFigureOnPad96Pass();
    NewFade = NewFade + 0.02f;
    Controls();
    FlipScreen();
  } while (NewFade < 1.0f);
  SetAlpha(1.0);
  NewFade = 1.0f;

  // Down off the pad, walking left.
  do {
    Cls();
    DrawShiftgateRoom96();
    if (Ypos < kFloor) {
      Ypos = Ypos + 1.0f;
      WalkStep(rider);
    }
    OverrideFrame = WalkingFrame(rider, 1);
    ShowPlayer(0, OverrideFrame);
    ItemsMiscPanel();
    Controls();
    FlipScreen();
  } while (Ypos < kFloor);

  DisableMovement = 0;
  DialogInProgress = 0;
  Idle = 0;
  IdleCounter = 245;
  OverrideFrame = 0;
  Frame = 0;
}

// From room 96 back to room 70. The companion is drawn walking and standing; the
// casing is left to the player's own drawing rules and may be walked by the keys in
// the last two loops, since nothing locks it.
void TripFrom96(Rider rider) {
  const bool casing = rider == Rider::Casing;
  if (!casing) Examining = 0;

  // Up onto the pad, straight up.
  do {
    Cls();
    DrawShiftgateRoom96();
    if (Ypos > kPadTop) {
      Ypos = Ypos - 1.0f;
      if (!casing) Retning = 0;
      Animate(0);
    }
    if (!casing) OverrideFrame = Frame;
    ShowPlayer(0, OverrideFrame);
    ItemsMiscPanel();
    FlipScreen();
  } while (Ypos > kPadTop);

  Retning = 0;
  if (!casing) OverrideFrame = 0;
  NewFade = 1.0f;
  PlayEffect("VethraShiftgate");
  // The figure fades out on room 96's pad.
  do {
    Cls();
    DrawShiftgateRoom96();
    ShowPlayer(0, 0);
    SetAlpha(Rnd(0.4, 0.6));
    DrawShiftgateLights96();
    SetAlpha(0.5);
    AnimateShiftgate();
    DrawShiftgateBeam96();
    SetAlpha(1.0);
    ItemsMiscPanel();
    NewFade = NewFade - 0.02f;
    FlipScreen();
  } while (NewFade > 0.0f);

  // Room 96 fades out, panel and all.
  NewFade = 1.0f;
  do {
    Cls();
    SetAlpha(NewFade);
    DrawShiftgateRoom96();
    ItemsMiscPanel();
    FlipScreen();
    NewFade = NewFade - 0.02f;
  } while (NewFade > 0.0f);

  NewFade = 1.0f;
  Screen = 70;
  Xpos = 480.0f;
  LeftmostScreen = 64;
  RightmostScreen = 69;
  NewFade = 0.0f;
  // Room 70 fades in, the pad dark.
  do {
    Cls();
    SetAlpha(NewFade);
    DrawShiftgateRoom70();
    ItemsMiscPanel();
    FlipScreen();
    NewFade = NewFade + 0.02f;
  } while (NewFade < 1.0f);

  NewFade = 0.0f;
  PlayEffect("VethraShiftgate");
  // The figure fades in over the glowing pad. The companion stands facing right;
  // the casing comes back closed, as its own drawing shows it.
  OverrideFrame = casing ? 0 : 7;
  do {
    Cls();
    SetAlpha(1.0);
    DrawShiftgateRoom70();
    AnimateShiftgate();
    SetAlpha(0.5);
    DrawShiftgateBeam70();
    SetAlpha(1.0);
    DrawShiftgateLights70();
    ShowPlayer(0, OverrideFrame);
    SetAlpha(1.0);
    ItemsMiscPanel();
    if (casing) Controls();
    FlipScreen();
    NewFade = NewFade + 0.02f;
  } while (NewFade < 1.0f);

  NewFade = 1.0f;
  if (!casing) OverrideFrame = 0;
  SetAlpha(1.0);
  // Down off the pad, walking right.
  do {
    Cls();
    DrawShiftgateRoom70();
    AnimateShiftgate();
    SetAlpha(0.5);
    DrawShiftgateBeam70();
    SetAlpha(1.0);
    DrawShiftgateLights70();
    if (Ypos < kFloor) {
      Ypos = Ypos + 1.0f;
      Animate(0);
    }
    OverrideFrame = casing ? 0 : Frame;
    ShowPlayer(0, OverrideFrame);
    ItemsMiscPanel();
    if (casing) Controls();
    FlipScreen();
  } while (Ypos < kFloor);

  NewFade = 1.0f;
  Retning = 0;
  if (casing) {
    if (Screen70BackMsg == 0) {
      AddDelayedDialogBubble(20, 7, 2, "Now what?", "I seem to be stuck in here!", 10, 4);
      Screen70BackMsg = 1;
    }
    Screen71Cinematic2 = 1;
  } else {
    OverrideFrame = 0;
  }
}

}  // namespace

void DrawShiftgateRoom70() { DrawRoomBackground(Screen70); }

void DrawShiftgateRoom96() {
  DrawImage(Screen96Shadow2, 0, 0, 0);
  if (Screen96DoorOpen == 1) {
    DrawImage(Screen96doorlight, 86, 322, 0);
  } else if (Screen96DoorOpen == 0) {
    DrawImage(Screen96door, 0, 212, 0);
  }
  DrawImage(Screen96fx, 442, 304, OmbrelFrame);
}

void DrawShiftgateBeam70() { DrawImage(Scr70ShiftgateGFX, 448, 370, ShiftgateFrame); }

void DrawShiftgateLights70() {
  DrawImage(Screen70ShiftgateLights, 422, 370, 0);
  DrawImage(Screen70ShiftgateLights, 692, 370, 0);
}

void DrawShiftgateBeam96() { DrawImage(Scr70ShiftgateGFX, 605, 370, ShiftgateFrame); }

void DrawShiftgateLights96() {
  DrawImage(Screen70ShiftgateLights, 579, 370, 0);
  DrawImage(Screen70ShiftgateLights, 849, 370, 0);
}

Int Screen70ShiftgateOstrel() {
  TraceCall("Screen70ShiftgateOstrel");
  TripFrom70(Rider::Companion);
  return 0;
}

Int Screen70ShiftgateZorvak() {
  TraceCall("Screen70ShiftgateZorvak");
  TripFrom70(Rider::Casing);
  return 0;
}

Int Screen96ShiftgatePelka() {
  TraceCall("Screen96ShiftgatePelka");
  TripFrom96(Rider::Companion);
  return 0;
}

Int Screen96ShiftgateZorvak() {
  TraceCall("Screen96ShiftgateZorvak");
  TripFrom96(Rider::Casing);
  return 0;
}

void ShiftgateRoom70FadePass() {
  SetAlpha(NewFade);
  DrawShiftgateRoom70();
  DrawShiftgateBeam70();
  DrawShiftgateLights70();
  AnimateShiftgate();
  ShowItems();
  ShowMisc();
  SetAlpha(1.0);
  ShowPanel();
}

void ShiftgateRoom96FadeInPass() {
  SetAlpha(f1);
  DrawShiftgateRoom96();
  ShowItems();
  ShowMisc();
  SetAlpha(1.0);
  ShowPanel();
}

void ShiftgateFigureOnPad96Pass() {
  SetAlpha(1.0);
  DrawShiftgateRoom96();
  ShowPlayer(0, OverrideFrame);
  SetAlpha(Rnd(0.4, 0.6));
  DrawShiftgateLights96();
  SetAlpha(0.5);
  AnimateShiftgate();
  DrawShiftgateBeam96();
  SetAlpha(1.0);
  ItemsMiscPanel();
}
