/*
 * Plays a blocking sequence in room 82 as three frame loops run one after another.
 * Screen82Cinematic locks the player and places the figures, then Arrive runs until NewFade
 * reaches 1, OpenCell until the cell door has slid away, and Dialogue until the talk is over. The
 * loops hand over through shared globals: Screen82Count times the laser and the door, DialogueStep
 * drives the talk, and Screen71Cinematic2 ends the second loop at 6 and the third at 7.
 */
#include "game/scenes/rescue.h"

#include <cmath>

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
#include "game/scenes/scene.h"

namespace {

constexpr Int kHeroX = 550;
constexpr Int kDoorY = 130;
constexpr Int kDoorOpenX = 306;

// Leaves alpha at 1 rather than at the value it found, so in a fading pass whatever is drawn next
// no longer follows NewFade.
void Shadow(Int x) {
  SetAlpha(0.3);
  DrawImage(ShadowPlayer, x, Ypos + 278.0f, 0);
  SetAlpha(1.0);
}

void CagedHero() { DrawImage(PlayerGFX, kHeroX, Ypos + 4.0f, WrapAdd(GrendakFrame, 62)); }

// Scale is shared drawing state, so it goes back to 1 for the figures. The picture changes once
// OpenCell has cleared StrelIsJailed.
void Background82() {
  SetScale(2, 2);
  DrawImage(StrelIsJailed == 1 ? DraskanBase2 : DraskanBase2b, 0, 0);
  SetScale(1, 1);
}

void Door() { DrawImage(DraskanBase2Door, Screen82DoorX, kDoorY); }

// The reptile's head laser on the cell's controls, its end swinging up and down.
void HeadLaser() {
  // 8 degrees a pass makes one full swing last 45 passes.
  CannonSIN = (CannonSIN + 8) % 360;
  // The end moves 15 pixels either side of 298: 283 at 0 degrees, 298 at 90, 313 at 180.
  y = static_cast<Int>(298.0 - 15.0 * std::cos(CannonSIN * 3.14159265358979 / 180.0));
  const ARGB green = PackARGB(255, 96, 255, 64);
  GlowLine(915, 302, green, 812, static_cast<Float>(y), green, 26);
  EndAlphaGlow();
}

// Room 82 fades in: the casing rolls in, the reptile walks to the controls.
void Arrive() {
  // NewFade climbs from 0 by 0.01, and float rounding makes that 101 passes. At 3 pixels a pass
  // the casing goes from -100 to 203 and the reptile from 550 to 853; the later steps build on
  // both places.
  do {
    Cls();
    SetAlpha(NewFade * 0.75f);
    // Hero and door come before the background, so its picture lies over them.
    CagedHero();
    SetAlpha(NewFade);
    Door();
    Background82();
    AnimateZorvaks();
    Xpos = Xpos + 3.0f;
    ShowPlayer(0, 0);
    AnimateDraskan(0);
    DraskanXpos = WrapAdd(DraskanXpos, 3);
    Shadow(DraskanXpos);
    Animate4FramesSlower();
    DrawImage(DraskansGFX, DraskanXpos, Ypos, OmbrelFrame);
    ShowPanel();
    ShowFadingItems();
    ShowMisc();
    Controls();
    FlipScreen();
    NewFade = NewFade + 0.01f;
  } while (NewFade < 1.0f);
}

// Screen82Count must be above 0 on entry: the count advances only from there, and without it the
// door never moves and the loop never ends.
void OpenCell() {
  do {
    Cls();
    CagedHero();
    Door();
    SetScale(2, 2);
    DrawImage(DraskanBase2, 0, 0);
    SetScale(1, 1);
    Shadow(WrapAdd(DraskanXpos, 30));
    ShowPlayer(0, 0);
    Shadow(DraskanXpos);
    DrawImage(DraskansGFX, DraskanXpos, Ypos, 24);
    Controls();
    ShowPanel();
    ShowFadingItems();
    ShowMisc();
    // The laser shows for counts 1 to 119; its sound starts at count 1 alone, so it is not
    // restarted on later passes.
    if (Screen82Count < 120) HeadLaser();
    if (Screen82Count == 1 && SoundON == 1) Sound::Play("82HeadLaser");
    if (Screen82Count > 180) {
      // The door moves 3 pixels a pass, but the last 2 are skipped once the first reaches the
      // limit. From 310 it goes to 307, then stops at 306; from 308 it ends at 305, hence the test
      // below for at most 306.
      Screen82DoorX = WrapSub(Screen82DoorX, 1);
      if (Screen82DoorX > kDoorOpenX) Screen82DoorX = WrapSub(Screen82DoorX, 2);
      if (Screen82DoorSnd == 0) {
        if (SoundON == 1) Sound::Play("82DoorOpen");
        Screen82DoorSnd = 1;
      }
      if (Screen82DoorX <= kDoorOpenX) {
        Screen82Count = 0;
        StrelIsJailed = 0;
        Screen71Cinematic2 = 6;
      }
    }
    FlipScreen();
    if (Screen82Count > 0) Screen82Count = WrapAdd(Screen82Count, 1);
  } while (Screen71Cinematic2 != 6);
}

// The companion lays everything she carries on the cell floor; the selection is
// left as it is.
void LayDownInventory() {
  // Items lie 56 pixels apart: x 240, 296, 352 and so on. Each entry's type and DenyPickup are
  // handed to the screen item before the entry leaves the carried list.
  tempi = 0;
  for (ItemsCarried* entry : ItemsCarried_list) {
    AddItemToScreen(WrapAdd(240, WrapMul(56, tempi)), 526, entry->whichtype, 82,
                    entry->DenyPickup, 1);
    ItemsCarried_list.Remove(entry);
    tempi = WrapAdd(tempi, 1);
  }
}

// Runs one pass of the talk. Steps are separate ifs, so one pass can go through several. A step
// queues its bubbles before it raises DialogueStep; otherwise the next step's wait could find the
// list empty and skip ahead.
void DialogueSteps() {
  if (DialogueStep == 0) {
    AddDelayedDialogBubble(20, 3, 2, "Free at last", "...but what is this?", 1, 0);
    AddDelayedDialogBubble(22, 6, 2, "A Draskan AND a Zorvak?", "...this could mean trouble", 90, 0);
    AddDelayedDialogBubble(24, 10, 1, "Would any of you like a fizzlet?", "", 200, 0);
    DialogueStep = 1;
  }
  if (DialogueStep == 1 && BubblesAtMost(0)) {
    AddDelayedDialogBubble(4, 3, 2, "Ostrel, it's me!", "We're here to save you!", 1, 4);
    AddDelayedDialogBubble(5, 6, 2, "The Draskan is friendly.", "He is going to help us.", 40, 4);
    AddDelayedDialogBubble(38, 5, 1, "Huh?", "", 120, 0);
    AddDelayedDialogBubble(39, 7, 1, "a friendly Zorvak?", "", 180, 0);
    AddDelayedDialogBubble(39, 7, 2, "a friendly Zorvak?", "...and a Draskan too?", 220, 0);
    AddDelayedDialogBubble(41, 10, 1, "Well, that's new!", "", 300, 0);
    DialogueStep = 2;
  }
  if (DialogueStep == 2 && BubblesAtMost(0)) {
    AddDelayedDialogBubble(8, 3, 1, "No Ostrel!", "", 1, 4);
    AddDelayedDialogBubble(8, 3, 2, "No Ostrel!", "It's me ... Pelka!", 90, 4);
    AddDelayedDialogBubble(10, 6, 2, "Wait...", "Let me get out of this tin can...", 150, 4);
    DialogueStep = 3;
  }
  if (DialogueStep == 3 && BubblesAtMost(1)) {
    // The casing is drawn 40 pixels further left while the climbing figure is drawn at Xpos + 40,
    // so she stays where the casing stood: 203 becomes 163, and she appears at 203. The 40 is
    // added back once she is out.
    Xpos = Xpos - 40.0f;
    ClimbOutFrameDelay = 0;
    ClimbOutFrame = 4;
    OverrideFrame = 5;  // the casing stands open
    DialogueStep = 4;
    if (SoundON == 1) Sound::Play("95EnterZorvak");
  }
  if (DialogueStep == 4) {
    DrawImage(PelkaFrames, Xpos + 40.0f, Ypos, WrapAdd(ClimbOutFrame, 64));
    ClimbOutFrameDelay = WrapAdd(ClimbOutFrameDelay, 1);
    // Each climbing picture lasts 26 passes. ClimbOutFrame runs from 4 down to 0 and ends the
    // climb at -1, after 130 passes.
    if (ClimbOutFrameDelay > 25) {
      ClimbOutFrameDelay = 0;
      ClimbOutFrame = WrapSub(ClimbOutFrame, 1);
    }
    if (ClimbOutFrame < 0) {
      OverrideFrame = 0;
      Retning = 0;
      WhoPlays = 1;
      Xpos = Xpos + 40.0f;
      LeftmostScreen = 81;
      RightmostScreen = 83;
      DialogueStep = 5;
    }
  }
  if (DialogueStep == 5) {
    AddDelayedDialogBubble(8, 3, 1, "That was cramped!", "", 10, 1);
    AddDelayedDialogBubble(10, 5, 2, "Here, you may be able to", "use some of this stuff.", 60, 1);
    DialogueStep = 6;
    LayDownInventory();
  }
  if (DialogueStep == 6 && BubblesAtMost(0)) {
    AddDelayedDialogBubble(20, 3, 2, "Say, my good Draskan,", "My companion Pelka tells", 10, 0);
    AddDelayedDialogBubble(21, 6, 2, "me that you're friendly", "and would like to help us?", 60, 0);
    DialogueStep = 7;
  }
  if (DialogueStep == 7 && BubblesAtMost(0)) {
    AddDelayedDialogBubble(24, 3, 2, "Yes, I can help.", "Perhaps you can use our main computer?", 10, 3);
    AddDelayedDialogBubble(25, 6, 2, "It's very close...", "Just in that direction.", 70, 3);
    AddDelayedDialogBubble(26, 9, 2, "But there is a guard.", "He will kill if you approach!", 130, 3);
    DialogueStep = 8;
  }
  if (DialogueStep == 8 && BubblesAtMost(1)) {
    AddDelayedDialogBubble(20, 6, 2, "Pelka? Can you take care of it?",
                           "Your newly acquired abilities could help.", 10, 0);
    AddDelayedDialogBubble(10, 10, 2, "Sigh!", "Sure Ostrel.", 100, 1);
    DialogueStep = 9;
  }
  // She walks from 203 in steps of 3 and halts at 422, the first x not below 420. The pose is
  // already cleared at 419. This test follows the one that raises the step to 9, so the walk ends
  // with step 8.
  if (DialogueStep == 8) {
    if (Xpos < 420.0f) {
      Xpos = Xpos + 3.0f;
      AnimatePelkaForwards2();
      OverrideFrame = Frame;
    }
    if (Xpos >= 419.0f) OverrideFrame = 0;
  }
  // Runs in the same pass that queued the last two bubbles, so the player is released while they
  // are still in the list.
  if (DialogueStep == 9) {
    Idle = 0;
    IdleCounter = 245;
    DialogueStep = 10;
    Screen71Cinematic2 = 7;
    DisableMovement = 0;
    DialogInProgress = 0;
    Screen82CanWeEnterZorvakAgain = 1;
  }
}

void Dialogue() {
  do {
    Cls();
    Background82();
    DrawImage(DraskanBase2Lights, 790, 282);
    TapThyFeet();
    Shadow(kHeroX);
    CagedHero();
    // The empty casing stands at 163, where it was left. Steps 4, 5 and 6 follow in one pass after
    // the drawing, so no picture lacks a casing.
    if (DialogueStep >= 6) DrawImage(ZorvakBlueGFX, 163, Ypos + 54.0f, 5);
    Animate4FramesSlower();
    if (DialogueStep >= 8) {
      Shadow(DraskanXpos);
      DrawImage(DraskansGFX, DraskanXpos, Ypos, WrapAdd(25, OmbrelFrame / 2));
    } else {
      Shadow(WrapAdd(DraskanXpos, 30));
      DrawImage(DraskansGFX, DraskanXpos, Ypos, WrapAdd(18, OmbrelFrame));
    }
    ShowPlayer(0, OverrideFrame);
    Controls();
    ShowPanel();
    ShowDialogBubbles();
    ShowItems();
    ShowMisc();
    // Steps run after the drawing, so their changes to poses and positions show on the next pass.
    DialogueSteps();
    FlipScreen();
  } while (Screen71Cinematic2 != 7 && ClosePending() == 0);
}

}  // namespace

Int Screen82Cinematic() {
  TraceCall("Screen82Cinematic");
  LockPlayer();
  Screen = 82;
  Xpos = -100.0f;
  DraskanXpos = 550;
  NewFade = 0.0f;
  Arrive();
  SetAlpha(1.0);
  // The fade loop overshoots 1, so the level is set exactly.
  NewFade = 1.0f;
  Screen82Count = 1;
  StrelIsJailed = 1;

  OpenCell();

  DialogueStep = 0;
  GrendakFrame = 0;
  Dialogue();
  return 0;
}
