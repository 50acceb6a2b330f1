#include "game/frame/player.h"

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/gate.h"
#include "game/frame/inventory.h"
#include "game/frame/location.h"
#include "game/frame/selector.h"
#include "game/frame/sound.h"
#include "game/frame/speechlog.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"

namespace {

constexpr Float kStep = 5.0f;
constexpr Float kLeftEdge = -75.0f;  // half the figure may leave the screen
constexpr Float kRightEdge = 949.0f;

bool InConsoleZone() { return Screen == 5 && Xpos > 360.0f && Xpos < 530.0f; }

bool InShipDoorZone() {
  return Screen == OmbrelScreen && Xpos >= Float(OmbrelAtX1) && Xpos <= Float(OmbrelAtX2);
}

// A world the ship can land in; anything else (also a damaged save's) is no world.
bool HasWorld() { return CurrentWorld >= 1 && CurrentWorld <= 6; }

void EnterShip() {
  if (SoundON == 1) Sound::Play("S_ChangeScreen");
  Xpos = 2.0f;
  Retning = 0;
  Screen = 5;
}

void UseAtConsoleOrDoor() {
  if (InConsoleZone()) {
    if (ConsoleOpensSelector(WhoPlays, InitiateLastPelkaPuzzle, Room20WireFix, Room26Metraxmen))
      WorldSelector();
    const Int sum = WrapAdd(Room20WireFix, Room26Metraxmen);
    if (WhoPlays == 0 && (InitiateLastPelkaPuzzle == 3 || sum == 1))
      AddDelayedDialogBubble(28, 4, 2, "No, not now - keep focus.", "Pelka needs my help now.", 1,
                             0);
    return;
  }
  if (!InShipDoorZone()) return;
  if (ShipLetsIn(WhoPlays, LeaveInOmbrelBlocked)) {
    EnterShip();
  } else if (WhoPlays == 4) {
    AddDelayedDialogBubble(38, 8, 2, "I can't fit through", "the door like this!", 5, 1);
  } else {
    AddDelayedDialogBubble(28, 4, 2, "No, I can't leave yet!", "...Still things to do.", 1, 0);
  }
}

void SelectNext() {
  SelectNextItemInInventory();
  Index = 0;
  for (ItemsCarried* it : ItemsCarried_list) {
    if (Index == ItemSelected) ItemCarried = it->whichtype;
    Index = WrapAdd(Index, 1);
  }
  ItemPulse = 144.0f;
  if (SoundON == 1) Sound::Play("shuffleinv_items");
}

// A crossing that the strip refuses still has the crossing's side effects:
// RoomEnteredFrom, the room preparation for the refused number, and on this edge
// the cleared bubbles.
void StepLeft(Int& paused) {
  Xpos -= kStep;
  if (Xpos < kLeftEdge) {
    Xpos = kRightEdge;
    Screen = WrapSub(Screen, 1);
    RoomEnteredFrom = 2;
    PrepValuesForScreen(Screen);
    SpeechBubbles_list.Clear();
    if (Screen == 4) {  // out of the console room's door
      if (HasWorld()) {
        SetupInNewLocation();
      } else {
        Screen = 5;
        Xpos = kLeftEdge;
        paused = 1;
      }
    }
    if (Screen > 8 && Screen == WrapSub(LeftmostScreen, 1)) {
      Screen = LeftmostScreen;
      Xpos = kLeftEdge;
      paused = 1;
    }
  }
  Retning = 1;
  Animate(paused);
  Idle = 0;
  IdleCounter = 0;
}

void StepRight(Int& paused) {
  Xpos += kStep;
  if (Xpos > kRightEdge) {
    Xpos = kLeftEdge;
    Screen = WrapAdd(Screen, 1);
    RoomEnteredFrom = 1;
    PrepValuesForScreen(Screen);
    if (WhoPlays == 4) SpeechBubbles_list.Clear();
    bool clamped = false;
    if (Screen == WrapAdd(RightmostScreen, 1)) {
      Screen = RightmostScreen;
      Xpos = kRightEdge;
      paused = 1;
      clamped = true;
    }
    if (WhoPlays != 4 && !clamped) SpeechBubbles_list.Clear();
  }
  Retning = 0;
  Animate(paused);
  Idle = 0;
  IdleCounter = 0;
}

// "Sound" of the working rows: the keyboard clicks while the typing frame shows.
void KeyboardSound() {
  if (SoundON == 1 && WorkFrame == 11) Sound::Play("S_keyboard");
}

void DrawHero(Int working, Int overrideFrame) {
  const bool left = Retning == 1;
  Int frame;
  if (overrideFrame != 0) {
    DrawImage(PlayerGFX, Xpos, Ypos, OverrideFrame);
    return;
  }
  if (working != 0) {
    AnimateWorkFrames();
    CurrentFrame = frame = WrapAdd(TableAt(WorkingFrameSequence, WorkFrame), 20);
    DrawImage(PlayerGFX, Xpos, Ypos, frame);
    KeyboardSound();
    return;
  }
  if (IdleCounter > 250) {
    AnimateIdle();
    CurrentFrame = frame = WrapAdd(TableAt(IdleFrameSequence, IdleFrame), WrapMul(4, Retning));
    DrawImage(PlayerIdleGFX, Xpos, Ypos, frame);
    return;
  }
  if (Examining != 0) {
    CurrentFrame = frame = 26 + WrapMod(WrapDiv(Examining, 8), 4);
    DrawImage(PlayerGFX, Xpos, Ypos, frame);
    if (Examining > 0) Examining = WrapSub(Examining, 1);
    return;
  }
  if (Idle != 0) {
    frame = left ? 19 : 7;
  } else {
    frame = left ? WrapSub(16, Frame) : Frame;
  }
  CurrentFrame = frame;
  DrawImage(PlayerGFX, Xpos, Ypos, frame);
}

void DrawCompanion(Int working, Int overrideFrame) {
  const bool left = Retning == 1;
  Int frame;
  if (overrideFrame != 0) {
    DrawImage(PelkaFrames, Xpos, Ypos, OverrideFrame);
    return;
  }
  if (working != 0) {
    AnimateWorkFrames();
    CurrentFrame = frame = TableAt(WorkingFrameSequencePelka, WorkFrame);
    DrawImage(PelkaFrames, Xpos, Ypos, frame);
    KeyboardSound();
    return;
  }
  if (IdleCounter > 250) {
    AnimateIdle();
    const Int idle = TableAt(IdleFrameSequencePelka, IdleFrame);
    frame = left ? WrapSub(49, idle) : idle;
  } else if (Examining != 0) {
    AnimateWorkFrames();
    frame = TableAt(WorkingFrameSequencePelka, WorkFrame);
    CurrentFrame = frame;
    DrawImage(PelkaFrames, Xpos, Ypos, frame);
    if (Examining > 0) Examining = WrapSub(Examining, 1);
    return;
  } else if (Idle != 0) {
    frame = left ? 22 : 7;
  } else {
    frame = left ? WrapSub(29, Frame) : Frame;
  }
  CurrentFrame = frame;
  DrawImage(PelkaFrames, Xpos, Ypos, frame);
}

void DrawCasing(Int working, Int overrideFrame) {
  const Int facing = Retning == 1 ? 6 : 0;
  const double y = double(Ypos) + 54;
  Int frame;
  if (overrideFrame != 0) {
    DrawImage(ZorvakBlueGFX, Xpos, y, OverrideFrame);
    return;
  }
  if (working != 0) {
    AnimateWorkFrames();
    CurrentFrame = frame = TableAt(WorkingFrameSequenceZorvak, WorkFrame);
    DrawImage(ZorvakBlueGFX, Xpos, y, frame);
    KeyboardSound();
    return;
  }
  if (IdleCounter > 250) {
    DrawImage(ZorvakBlueGFX, Xpos, y, WrapAdd(facing, ZorvakFrame));
    return;
  }
  if (Examining != 0) {
    AnimateWorkFrames();
    if (Examining > 40) Examining = 40;
    CurrentFrame = frame = TableAt(WorkingFrameSequenceZorvak, WrapSub(20, WrapDiv(Examining, 2)));
    DrawImage(ZorvakBlueGFX, Xpos, y, frame);
    // The casing's pose counts down on one call in three.
    if (ZorvakFrame == 0 && Examining > 0) Examining = WrapSub(Examining, 1);
    return;
  }
  // Standing or walking: with the robot gun selected the whole figure is a hotspot
  // that needs nothing, so the gate fires the gun while the use key is held.
  numreturn = WhatItemIsActive();
  if (numreturn == 23)
    UseRange(FloatToInt(Xpos), FloatToInt(double(Xpos) + 180.0), 0, "None", 1, 0);
  CurrentFrame = facing;
  DrawImage(ZorvakBlueGFX, Xpos, y, WrapAdd(facing, ZorvakFrame));
}

}  // namespace

bool ConsoleOpensSelector(Int who, Int lastPuzzle, Int wireFix, Int metraxmen) {
  if (who != 0) return true;
  // While the companion needs help the hero must not fly off.
  return lastPuzzle == 0 && WrapAdd(wireFix, metraxmen) != 1;
}

bool ShipLetsIn(Int who, Int leaveBlocked) {
  if (who == 4) return false;  // the casing does not fit through the door
  return who != 0 || leaveBlocked != 1;
}

Int Controls() {
  TraceCall("Controls");
  if (WhoPlays != 0 && WhoPlays != 1 && WhoPlays != 4) return 0;
  // A press made during a pose stays counted and acts after it.
  if (Examining != 0 || OverrideFrame != 0) return 0;
  Int paused = 0;
  Idle = 1;

  if (KeyHit(pickupkey) > 0) PickUpItem();
  if (KeyHit(dropkey) > 0 || KeyHit(downkey) > 0) DropItem();

  // The casing answers the use key only; the others also the up key.
  bool use = KeyHit(usekey) > 0;
  if (!use && WhoPlays != 4) use = KeyHit(upkey) > 0;
  if (use && DisableMovement == 0) UseAtConsoleOrDoor();

  if (KeyHit(selectkey) > 0 && ItemsCarried_list.Count() >= 1 && DisableMovement == 0)
    SelectNext();

  if (KeyHit(SpeechLogKey) > 0) ShowSpeechLog();

  if (KeyDown(leftkey) == 1 && DisableMovement == 0) StepLeft(paused);
  if (KeyDown(rightkey) == 1 && DisableMovement == 0) StepRight(paused);

  if (Idle == 1 && DisableMovement == 0) {
    Frame = 0;
    IdleCounter = WrapAdd(IdleCounter, 1);
  }
  return 0;
}

Int ShowPlayer(Int working, Int overrideFrame) {
  TraceCall("ShowPlayer");
  DrawShadowUnderPlayer();
  AnimateZorvaks();  // the rooms draw their robots with this frame too
  SetAlpha(NewFade);
  switch (WhoPlays) {
    case 0: DrawHero(working, overrideFrame); break;
    case 1: DrawCompanion(working, overrideFrame); break;
    case 4: DrawCasing(working, overrideFrame); break;
    default: break;
  }
  return 0;
}

Int DrawShadowUnderPlayer() {
  SetAlpha(0.3);
  const double y = double(Ypos) + 278;
  const bool left = Retning == 1;
  switch (WhoPlays) {
    case 0: DrawImage(ShadowPlayer, double(Xpos) + 10, y, 0); break;
    case 1: DrawImage(ShadowPlayer, double(Xpos) + (left ? -10 : 25), y, 0); break;
    case 4: DrawImage(ShadowZorvak, double(Xpos) + (left ? 5 : -5), y, 0); break;
    case 5:
      DrawImage(ShadowPlayer, double(Xpos) + 10, y, 0);
      DrawImage(ShadowPlayer, PelkaX, y, 0);
      break;
    default: break;
  }
  SetAlpha(1.0);
  // The freed companion has just stepped out beside the hero: the keys go back to him.
  if (WhoPlays == 5) WhoPlays = 0;
  return 0;
}

Int ShowShadowAt(Int x) {
  SetAlpha(0.3);
  DrawImage(ShadowPlayer, x, double(Ypos) + 278, 0);
  SetAlpha(1.0);
  return 0;
}
