/*
 * Runs the four rooms of the robot base, one Branch call a frame: draw the room, move what lives
 * in it, then test the player's position and selected item. Screen83RightItemFound splits rooms 95
 * and 96 between the companion (0) and the hero (1). Room 95 is a chain of stages in
 * Screen95Cinematic1: 1 she is shot, 2 she dies, 3 she fires the blaster, 4 the robot is a wreck,
 * 5 she opens it, 6 she climbs in, 7 she controls it. The blast that wrecks the robot also sets
 * the patrols of rooms 93 and 94 going.
 */
#include "game/rooms/robot_base.h"

#include <algorithm>
#include <cstddef>

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/gate.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/mainloop.h"
#include "game/frame/panel.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/rooms/patterns.h"
#include "game/frame/player.h"
#include "game/rooms/overlays.h"
#include "game/rooms/tpoly.h"
#include "game/scenes/scene.h"
#include "game/scenes/transmitter.h"

namespace {

// Rolls a patrol 2 px a frame between its turning points; a patrol caught outside
// its bounds snaps to the bound it passes. Any other direction stands still.
void PatrolStep(Int& x, Int& dir, Int fromX, Int toX) {
  // Passing a bound turns it, reaching it exactly does not. Toward 500, x 498 steps to 500, then
  // to 502, which is cut back to 500 with the direction flipped, so it stands there one extra
  // frame; 499 goes to 501 and is cut at once.
  if (dir == 0) {
    x = WrapAdd(x, 2);
    if (x > toX) {
      x = toX;
      dir = 1;
    }
  } else if (dir == 1) {
    x = WrapAdd(x, -2);
    if (x < fromX) {
      x = fromX;
      dir = 0;
    }
  }
}

// A patrolling robot over its shadow; `row` is its sheet's rightward row.
void DrawPatrol(Int x, Int dir, Int row) {
  SetAlpha(0.3);
  DrawImage(ShadowZorvak, WrapAdd(x, 10), 534, 0);
  SetAlpha(1.0);
  // The leftward frames lie three after the rightward ones: row 24, dir 1 and ZorvakFrame 2 give 2
  // + 24 + 3 = 29.
  DrawImage(ZorvakBlueGFX, x, 314, WrapAdd(WrapAdd(ZorvakFrame, row), WrapMul(3, dir)));
}

// The frame Room94Patrol shows, worked out again for Branch94's collision test. Its 24 and the
// step of 3 must match DrawPatrol, or the test would use a frame that is not on screen.
Int Room94PatrolFrame() {
  return WrapAdd(WrapAdd(ZorvakFrame, 24), WrapMul(3, Screen96Zorvak1Dir));
}

// Room 94's patrolling robot over its shadow.
void Room94Patrol() { DrawPatrol(Screen96Zorvak1Xpos, Screen96Zorvak1Dir, 24); }

// Room 95's robot at its post: wrecked (frame 3) or back at work (frame 6).
void Room95Restart(Int robotFrame) {
  DrawRoomBackground(Screen95);
  DrawImage(ZorvakBlueGFX, 420, 314, robotFrame);
}

}  // namespace

void Branch93() {
  DrawRoomBackground(Screen93);
  Animate4SlowFrames();
  // GrendakFrame is one counter for several rooms, and each cuts it to its own range: 0 to 3 here
  // and in room 94, 0 to 2 in room 95.
  if (GrendakFrame > 3) GrendakFrame = 0;
  DrawImage(Vethra93zorvakGFX, 550, 100, GrendakFrame);
  Animate4FramesSlow();
  DrawImage(Vethra93displayGFX, 270, 404, OmbrelFrame);
  OneShotRemark(Screen93msg1, Xpos < 850.0f && WhoPlays == 4,
                {{20, 6, 2, "Yet another Zorvak?", "I'm not afraid this time though.", 30, 4},
                 {22, 9, 2, "Hey...", "...what's that?", 120, 4}});
  PatrolStep(Screen96Zorvak2Xpos, Screen96Zorvak2Dir, Screen96Zorvak2FromX, Screen96Zorvak2ToX);
  DrawPatrol(Screen96Zorvak2Xpos, Screen96Zorvak2Dir, 18);
}

void Branch94() {
  DrawRoomBackground(Screen94);
  AnimateGrendak();
  if (GrendakFrame > 3) GrendakFrame = 0;
  DrawImage(Vethra94windowGFX, 646, 67, GrendakFrame);
  Animate4FramesSlow();
  DrawImage(Vethra94fxGFX, 140, 340, OmbrelFrame);
  // The first remark is the companion's on foot, spoken in the robot voice all the same.
  OneShotRemark(Screen94msg1, Xpos < 900.0f && WhoPlays == 1,
                {{30, 6, 2, "Another Zorvak?", "This one looks dangerous!", 30, 4}});
  // Compared with the patrol's position of the previous frame.
  OneShotRemark(Screen94msg2, Xpos < Float(Screen96Zorvak1Xpos) && WhoPlays == 4,
                {{30, 6, 2, "Haha, easily fooled.", "Evil, but stupid creatures!", 30, 4}});
  // Needs the flag of room 93's remark at 1, so she has to have been in that room first.
  OneShotRemark(Screen94msg3, Xpos > 450.0f && WhoPlays == 4 && Screen93msg1 == 1,
                {{25, 6, 1, "Awful climate out there.", "", 5, 4},
                 {27, 8, 1, "Good thing I'm protected in there.", "", 65, 4}});
  PatrolStep(Screen96Zorvak1Xpos, Screen96Zorvak1Dir, Screen96Zorvak1FromX, Screen96Zorvak1ToX);
  // Drawn after its step and before the collision test, so the test sees the robot where the
  // player sees it.
  Room94Patrol();
  // Inside the casing the robot takes her for one of its own.
  if (WhoPlays != 4 && ImagesCollide(PelkaFrames, Int(Xpos), Int(Ypos), CurrentFrame, ZorvakBlueGFX,
                                     Screen96Zorvak1Xpos, 314, Room94PatrolFrame()) == 1)
    Screen94Cinematic1 = 1;
  // Runs in the very frame of the touch. CompanionResetFlags94 puts the flag back to 0; while it
  // is 1, each frame in this room starts the sequence.
  if (Screen94Cinematic1 == 1) CompanionDeathSequence();
}

namespace {

// Can be called on each frame of a burst: the sound starts only when it is not already playing, so
// the calls don't pile up.
void PlayGunOnce() {
  if (SoundON == 1 && Sound::IsPlaying("zorvakgun") == 0) Sound::Play("zorvakgun");
}

void WreckShadow() {
  SetAlpha(0.3);
  DrawImage(ShadowZorvak, 430, 534, 0);
  SetAlpha(1.0);
}

// The companion's half: the robot at work, its shots, the gun, the wrench and the
// casing she climbs into.
void Room95Companion() {
  if (Screen95ZorvakActive == 1) {
    // Cut before the step, since room 94 can leave the counter at 3 and the working robot's frames
    // start at 6: counter 2 shows frame 8.
    if (GrendakFrame > 2) GrendakFrame = 0;
    Animate3GrendakFrames();
    SetAlpha(0.3);
    DrawImage(ShadowPlayer, 445, 592, 0);
    DrawImage(ShadowZorvak, 430, 534, 0);
    SetAlpha(1.0);
    DrawImage(ZorvakBlueGFX, 420, 314, WrapAdd(GrendakFrame, 6));
  }
  // Frame 3 is the closed wreck, kept while she works the wrench, and frame 5 the opened one. At
  // stage 7 neither is drawn, because she is walking around in it.
  if ((Screen95ZorvakActive == 0 && Screen95Cinematic1 < 5) || Screen95Cinematic1 == 5) {
    WreckShadow();
    DrawImage(ZorvakBlueGFX, 420, 314, 3);
  } else if (Screen95Cinematic1 == 6) {
    WreckShadow();
    DrawImage(ZorvakBlueGFX, 420, 314, 5);
  }
  OneShotRemark(Screen95Msg1, Xpos < 850.0f && Screen95ZorvakActive == 1,
                {{24, 4, 2, "A Zorvak!", "That could spell trouble!", 30, 1},
                 {26, 7, 1, "It seems busy working on something.", "", 70, 1},
                 {28, 9, 1, "...I wonder if I can get past it?", "", 110, 1}});
  // Trying to pass the working robot springs the halt left of x 150. She is locked and turned
  // right, to where the robot stands, and KillTimer starts at 0 because it steps the shot poses in
  // stage 1.
  if (Screen95ZorvakActive == 1 && Xpos < 150.0f && Screen95Cinematic1 == 0) {
    Screen95Cinematic1 = 1;
    Retning = 0;
    DisableMovement = 1;
    DialogInProgress = 1;
    OverrideFrame = 16;
    KillTimer = 0;
    Say({{14, 4, 2, "HALT HUMAN!!", "You're trespassing!", 30, 4},
         {16, 7, 2, "Prepare to be", "Unmade!", 90, 4},
         {18, 10, 1, "Unmake!", "", 120, 4},
         {20, 12, 1, "Unmake!", "", 150, 4}});
  }
  // It fires once the first two halt bubbles have gone.
  if (Screen95Cinematic1 == 1 && SpeechBubbles_list.Count() < 3) {
    Animate3Frames2();
    if (Frame3 == 0) {
      DrawImage(ZorvakBlueGFX, 420, 314, 4);
      TPoly::Line(GlowingDot, 0, 224, 411, Int(0xFFFF4040u), 416, 411, Int(0xFFFFA080u), 48, 1, 0);
      PlayGunOnce();
      EndAlphaGlow();
    } else if (Frame3 > 0) {
      DrawImage(ZorvakBlueGFX, 420, 314, WrapAdd(Frame3, 6));
    }
    // Each pose holds for two frames: KillTimer 0 and 1 read entry 0, 78 reads entry 39, and the
    // step to 79 in that same frame ends the stage. The clamp keeps any other value inside 0 to
    // 39.
    OverrideFrame = PelkaShotByZorvakLeft[std::size_t(std::clamp<Int>(KillTimer / 2, 0, 39))];
    KillTimer = WrapAdd(KillTimer, 1);
    if (KillTimer >= 79) Screen95Cinematic1 = 2;
  }
  // The robot stands left of this range. Facing right (Retning 0) she just comments; facing left,
  // the next test starts stage 3.
  if (Screen95ZorvakActive == 1 && Retning == 0 && UseRange(500, 950, 23, "Blank", 1, 0) == 1)
    Say({26, 8, 2, "This might just work!", "...if I aim it at the Zorvak.", 10, 1});
  if (Screen95ZorvakActive == 1 && Retning == 1 && UseRange(500, 950, 23, "Blank", 1, 0) == 1) {
    DisableMovement = 1;
    DialogInProgress = 1;
    KillTimer = 0;
    Screen95Cinematic1 = 3;
  }
  if (Screen95Cinematic1 == 3) {
    KillTimer = WrapAdd(KillTimer, 1);
    OverrideFrame = 45;
    // KillTimer runs from 1 to 181 here. The beam shows while the remainder is 16 to 29, so frames
    // 16 to 29, 46 to 59 and so on up to 166 to 179 make six bursts.
    if (KillTimer % 30 > 15) {
      PlayGunOnce();
      TPoly::Line(GlowingDot, 0, 580, Ypos + 138.0f, Int(0xFFFF40C0u), Xpos - 10.0f,
                  Ypos + 138.0f, Int(0xFFFF40C0u), 48, 1, 0);
      OverrideFrame = 59;
      EndAlphaGlow();
    }
    // With the robot inactive the halt at x 150 can't start, and the wreck is drawn from the next
    // frame on.
    if (KillTimer > 180) {
      DisableMovement = 0;
      DialogInProgress = 0;
      Screen95ZorvakActive = 0;
      OverrideFrame = 0;
      Idle = 0;
      IdleCounter = 245;
      Say({{25, 6, 2, "That worked.", "The Zorvak died!", 10, 1},
           {26, 9, 1, "Vile creatures.", "", 60, 1},
           {27, 11, 2, "The blaster has had it, though.", "It selfdestructed after use.", 100, 1}});
      RemoveFromInventory(23);
      PlayEffect("21splash");
      Screen95Cinematic1 = 4;
      // The patrols of rooms 93 and 94 start their beats.
      Screen96Zorvak1Xpos = Rand(200, 500);
      // Set 1 belongs to room 94 and set 2 to room 93, whatever the names say. Left bounds end at
      // 400 and right ones start at 500, so a beat is at least 100 px long. A start outside it is
      // put right by PatrolStep: x 200 with a left bound of 400 snaps there when heading left, or
      // walks in when heading right.
      Screen96Zorvak2Xpos = Rand(200, 500);
      Screen96Zorvak1Dir = Rand(0, 1);
      Screen96Zorvak2Dir = Rand(0, 1);
      Screen96Zorvak1FromX = Rand(100, 400);
      Screen96Zorvak2FromX = Rand(100, 400);
      Screen96Zorvak1ToX = Rand(500, 800);
      Screen96Zorvak2ToX = Rand(500, 800);
    }
  }
  if (WhoPlays == 1 && Screen95Cinematic1 == 4) {
    numreturn = WhatItemIsActive();
    if (numreturn == 10 && UseRange(400, 600, 10, "s_creak", 1, 0) == 1) {
      Say({28, 4, 1, "It fits!", "", 120, 1});
      DisableMovement = 1;
      DialogInProgress = 1;
      // Both at 0 mark the first frame of a stage, for the remark in stage 5 and the sidestep in
      // stage 6, so they are cleared before each of the two.
      Screen95WrenchFrame = 0;
      Screen95WrenchFrameDelay = 0;
      Screen95Cinematic1 = 5;
    } else if (numreturn != 10 && UseRange(400, 600, 0, "Blank", 1, 60) == 1) {
      AddDialogBubbleTime(24, 7, 1, "Hmm, this might just work.", "", 5, 180, 1);
      AddDialogBubbleTime(26, 9, 2, "But I don't think I have the", "right tool for this job.", 65,
                          180, 1);
    }
  }
  if (Screen95Cinematic1 == 5) {
    if (Xpos != 430.0f) {
      Retning = 0;
      // Walks her to x 430 in steps of 3 and snaps the rest: from 420 she goes to 423, 426 and
      // 429, which becomes 430 in the same frame. The wrench work waits for exactly that value.
      if (Xpos < 428.0f) {
        Xpos += 3.0f;
        AnimateBackwards(0);
      }
      if (Xpos > 432.0f) {
        Xpos -= 3.0f;
        AnimateBackwards(0);
      }
      OverrideFrame = Frame;
      if (Xpos > 427.0f && Xpos < 433.0f) Xpos = 430.0f;
    }
    if (Xpos == 430.0f) {
      // Said once, as the first turn of the wrench begins.
      if (Screen95WrenchFrame == 0 && Screen95WrenchFrameDelay == 0)
        Say({28, 4, 1, "It's opening", "", 2, 1});
      Screen95WrenchFrameDelay = ToByte(Screen95WrenchFrameDelay + 1);
      // A turn lasts 41 frames, and the three turns show poses 53, 54 and 55. The third ends stage
      // 5, and the stage test below keeps pose 53 from coming back in that frame.
      if (Screen95WrenchFrameDelay > 40) {
        Screen95WrenchFrameDelay = 0;
        Screen95WrenchFrame = ToByte(Screen95WrenchFrame + 1);
        if (Screen95WrenchFrame == 3) {
          Screen95Cinematic1 = 6;
          Screen95WrenchFrame = 0;
          Screen95WrenchFrameDelay = 0;
          Say({25, 6, 2, "The can is open.", "Let's see if I can fit inside.", 10, 1});
        }
      }
      if (Screen95Cinematic1 == 5) OverrideFrame = WrapAdd(53, Screen95WrenchFrame);
    }
  }
  if (Screen95Cinematic1 == 6) {
    // Moves her once from 430 to 460, the exact x the pose line of this stage looks for.
    if (Screen95WrenchFrame == 0 && Screen95WrenchFrameDelay == 0) {
      Xpos += 30.0f;
      PlayEffect("95EnterZorvak");
    }
    Screen95WrenchFrameDelay = ToByte(Screen95WrenchFrameDelay + 1);
    if (Screen95WrenchFrameDelay > 25) {
      Screen95WrenchFrameDelay = 0;
      Screen95WrenchFrame = ToByte(Screen95WrenchFrame + 1);
      // Five poses, 64 to 68, of 26 frames each. Then she plays on as the robot (WhoPlays 4), and
      // 460 - 40 puts her at 420, the x the wreck was drawn at.
      if (Screen95WrenchFrame > 4) {
        DisableMovement = 0;
        DialogInProgress = 0;
        Screen95Cinematic1 = 7;
        OverrideFrame = 0;
        WhoPlays = 4;
        Retning = 1;
        Xpos -= 40.0f;
        Say({{30, 9, 1, "I hope the Sardines are fresh...", "", 5, 1},
             {34, 11, 1, "Oh dear, what smell...<gasp>", "", 100, 4}});
      }
    }
    if (Xpos == 460.0f && Screen95Cinematic1 < 7) OverrideFrame = WrapAdd(64, Screen95WrenchFrame);
  }
  // Last, so the death runs in the frame the hit ends.
  if (Screen95Cinematic1 == 2) CompanionDeathSequence();
}

// The hero's half: the empty room, its closed left edge and the computer.
void Room95Hero() {
  LeftmostScreen = 95;
  OneShotRemark(Screen83EmptyMsg2, Xpos < 100.0f,
                {{5, 4, 2, "I probably shouldn't go", "and find more trouble!", 1, 0}});
  OneShotRemark(Screen83EmptyMsg, Xpos < 800.0f,
                {{20, 3, 2, "The zorvak that was here is gone.", "It's probably in the factory.", 1, 0},
                 {21, 6, 2, "I'm sure they'll be back soon,", "so I'd better get a move on.", 30, 0},
                 {22, 9, 2, "Good time to do something about the",
                  "computer that controls the shiftgate.", 60, 0}});
  numreturn = WhatItemIsActive();
  // Kept apart from the shared numreturn. Passing the selected kind as the wanted one lets
  // UseRange accept whatever he has selected, and the branches below sort it out.
  const Int held = numreturn;
  if (UseRange(275, 700, held, "Blank", 1, 0) != 1) return;
  if (held == 28) {
    RemoveFromInventory(28);
    AddItemToScreen(560, 362, 28, 95, 1, 0);
    Say({15, 1, 2, "Excellent. The bomb will help blow the computer.",
         "It needs a lot of heat to activate though!", 1, 0});
    Screen95BombPlaced = 1;
  } else if (held == 24) {
    RemoveFromInventory(24);
    AddItemToScreen(410, 337, 24, 95, 1, 0);
    Say({25, 4, 2, "Splendid! The gas can ignite the bomb.", "... but how do I ignite the gas?", 1,
         0});
    Screen95GasPlaced = 1;
  } else if (held == 25) {
    RemoveFromInventory(25);
    AddItemToScreen(510, 530, 25, 95, 1, 0);
    Say({{29, 7, 2, "Say, that's perfect.", "The teleport device is now active.", 1, 0},
         {24, 10, 2, "If I use the shiftgate now I may be able",
          "to teleport something into the base.", 90, 0}});
    Screen95TeleDevicePlaced = 1;
  } else {
    OneShotRemark(Screen95CompMsg, true,
                  {{20, 4, 2, "I need to blow up the computer.", "Now, how can I do that?", 1, 0}});
  }
  // Reached only on a frame with a use at the computer, which includes the one that places the
  // last of the three items, in any order. ReadyForDollTransport keeps the bubbles and the
  // relocation from happening twice.
  if (Screen95BombPlaced == 1 && Screen95GasPlaced == 1 && Screen95TeleDevicePlaced == 1 &&
      ReadyForDollTransport == 0) {
    AddDelayedDialogBubble3Lines(1, 13, 3, "Ahh, this should be", "all I need. All items",
                                 "seems ready to go.", 1, 0);
    AddDelayedDialogBubble3Lines(1, 17, 3, "The teleport device", "seems like it could",
                                 "be the solution.", 120, 0);
    ReadyForDollTransport = 1;
    RelocateItems(22, 5, 7, 69);
  }
}

}  // namespace

void Branch95() {
  DrawRoomBackground(Screen95);
  Animate4FramesSlow();
  DrawImage(Screen95panel, 600, 364, OmbrelFrame);
  DrawImage(Screen95screen, 394, 218, OmbrelFrame);
  if (Screen83RightItemFound == 0)
    Room95Companion();
  else if (Screen83RightItemFound == 1)
    Room95Hero();
}
namespace {

void Room96Door() {
  if (Screen96DoorOpen == 0)
    DrawImage(Screen96door, 0, 212, 0);
  else if (Screen96DoorOpen == 1)
    DrawImage(Screen96doorlight, 86, 322, 0);
}

// The hero's trip back to room 70, run in the frame of the use. The keys are dead
// throughout: OverrideFrame is set on every pass.
void HeroTripBackTo70() {
  // Clears and flips in each pass, because the main loop waits until the trip is over. He climbs 1
  // px a pass to 220; if he is there already, one frame is still shown.
  do {
    Cls();
    DrawShiftgateRoom96();
    if (Ypos > 220.0f) {
      Ypos -= 1.0f;
      Animate(0);
    }
    OverrideFrame = WrapAdd(Frame, 10);
    ShowPlayer(0, OverrideFrame);
    ShowItems();
    ShowMisc();
    ShowPanel();
    Controls();
    FlipScreen();
  } while (Ypos > 220.0f);
  Retning = 0;
  // He fades out on the pad.
  RunFade(NewFade, 1.0f, -0.02f, FadeWhile::Above, 0.0f, std::nullopt, [] {
    DrawShiftgateRoom96();
    ShowPlayer(0, OverrideFrame);
    SetAlpha(Rnd(0.4, 0.6));
    DrawShiftgateLights96();
    SetAlpha(0.5);
    AnimateShiftgate();
    DrawShiftgateBeam96();
    SetAlpha(1.0);
    ShowItems();
    ShowMisc();
    ShowPanel();
    Controls();
  });
  // Room 96 fades out, then room 70 in.
  RunFade(NewFade, 1.0f, -0.02f, FadeWhile::Above, 0.0f, std::nullopt, [] {
    SetAlpha(NewFade);
    DrawShiftgateRoom96();
    ShowItems();
    ShowMisc();
    ShowPanel();
    Controls();
  });
  // The room changes between the two fades, when the old picture is gone and the new one has not
  // begun.
  Screen = 70;
  Xpos = 480.0f;
  LeftmostScreen = 64;
  RightmostScreen = 69;
  RunFade(NewFade, 0.0f, 0.02f, FadeWhile::Below, 1.0f, std::nullopt, [] {
    SetAlpha(NewFade);
    DrawShiftgateRoom70();
    ShowItems();
    ShowMisc();
    ShowPanel();
    Controls();
  });
  PlayEffect("VethraShiftgate");
  // He comes in on room 70's pad and walks off it.
  RunFade(NewFade, 0.0f, 0.02f, FadeWhile::Below, 1.0f, std::nullopt, [] {
    SetAlpha(1.0);
    DrawShiftgateRoom70();
    AnimateShiftgate();
    SetAlpha(0.5);
    DrawShiftgateBeam70();
    SetAlpha(1.0);
    DrawShiftgateLights70();
    OverrideFrame = WrapAdd(Frame, 10);
    ShowPlayer(0, OverrideFrame);
    SetAlpha(1.0);
    ShowItems();
    ShowMisc();
    ShowPanel();
    Controls();
  });
  NewFade = 1.0f;
  SetAlpha(1.0);
  do {
    Cls();
    DrawShiftgateRoom70();
    AnimateShiftgate();
    SetAlpha(0.5);
    DrawShiftgateBeam70();
    SetAlpha(1.0);
    DrawShiftgateLights70();
    if (Ypos < 260.0f) {
      Ypos += 1.0f;
      Animate(0);
    }
    OverrideFrame = WrapAdd(Frame, 10);
    ShowPlayer(0, OverrideFrame);
    ShowItems();
    ShowMisc();
    ShowPanel();
    Controls();
    FlipScreen();
  } while (Ypos < 260.0f);
  NewFade = 1.0f;
  Retning = 0;
  // Left at 1, this would start the trip by itself on the next visit to room 96. OverrideFrame at
  // 0 gives the keys back.
  TeleportStrelBack = 0;
  OverrideFrame = 0;
  Examining = 0;
}

}  // namespace

void Branch96() {
  DrawRoomBackground(Screen96);
  Room96Door();
  Animate4FramesSlow();
  DrawImage(Screen96fx, 442, 304, OmbrelFrame);
  LeftmostScreen = 93;
  // A closed door also closes the strip on the left. In the frame it opens the limit is still 96;
  // the next one leaves it at 93.
  if (Screen96DoorOpen == 0) {
    LeftmostScreen = 96;
    if (UseRange(25, 175, 0, "S_DoorClose", 1, 30) == 1) Screen96DoorOpen = 1;
  }
  if (MusicONOFF == 1 && Sound::IsPlaying("tune_london") != 0) Sound::Stop("tune_london");
  if (Screen83RightItemFound == 0) {
    // Item 1 has to be selected for the shiftgate to take her, on foot or in the casing; with
    // something else she gets the hint.
    if (WhoPlays == 1 || WhoPlays == 4) NeededItem = 1;
    numreturn = WhatItemIsActive();
    if (numreturn == NeededItem) {
      if (UseRange(600, 850, 0, "None", 1, 30) == 1) Screen96AllowTravelBack = 1;
    } else if (UseRange(600, 850, 0, "None", 1, 30) == 1) {
      Say({28, 4, 2, "I doesn't work right now.", "I need to use another item", 5, 1});
    }
    if (Screen96AllowTravelBack == 1) {
      if (WhoPlays == 1)
        Screen96ShiftgatePelka();
      else if (WhoPlays == 4)
        Screen96ShiftgateZorvak();
    }
    // Cleared every frame, so one use gives one trip.
    Screen96AllowTravelBack = 0;
  } else if (Screen83RightItemFound == 1) {
    if (UseRange(600, 850, 1, "None", 1, 30) == 1) {
      TeleportStrelBack = 1;
      PlayEffect("VethraShiftgate");
    }
    if (TeleportStrelBack == 1) HeroTripBackTo70();
  }
}

// The robot stands in front of the fallen companion.
void CompanionDeathStill94() {
  ShowItems();
  ShowPanel();
  Room94Patrol();
}

// The patrols start when room 95's robot is wrecked, so a death in 94 brings her back beside the
// wreck; a death in 95 is that robot's own work, so it is shown busy again.
void CompanionRestartPicture94() { Room95Restart(3); }
void CompanionRestartPicture95() { Room95Restart(6); }
void CompanionResetFlags94() { Screen94Cinematic1 = 0; }
// Back to stage 0 so the halt can trigger again; the robot is still active after this death.
void CompanionResetFlags95() { Screen95Cinematic1 = 0; }
