/*
 * Runs the three rooms of the reptile base frame by frame: Branch81, Branch82 and Branch83 each
 * draw their room, then advance its talks, puzzles and cut scenes. Progress lives in global flags,
 * through which the rooms hand work to each other. The fizzled shot in room 83 opens the gun's
 * charging in 82, the guard's end starts the departure in 81, and later the faked reading in 83
 * starts the talk in 82 after which the lift no longer goes down. A scene that takes control away
 * with DisableMovement and DialogInProgress relies on a later step, often one counting the bubbles
 * left, to give it back.
 */
#include "game/rooms/reptile_base.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/gate.h"
#include "game/frame/items.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/frame/inventory.h"
#include "game/frame/panel.h"
#include "game/rooms/effects.h"
#include "game/rooms/patterns.h"
#include "game/rooms/reach.h"
#include "game/rooms/tpoly.h"
#include "game/scenes/lifts.h"

namespace {

// The hero waits idle by the lift while the companion leaves the base.
void WaitingHero81() {
  SetAlpha(0.3);
  DrawImage(ShadowPlayer, 60, double(Ypos) + 278, 0);
  SetAlpha(1.0);
  AnimateIdleNPC();
  // The clamp keeps the index within 0 to 8 whatever the shared idle counter holds.
  a = IdleFrameSequence[std::size_t(std::clamp<Int>(IdleFrameNPC, 0, 8))];
  DrawImage(PlayerIdleGFX, 50, double(Ypos), a);
}

// The companion meets the freed hero, climbs out of the casing and rides up alone.
void Departure81() {
  // A reference to the global, so each step written here lasts into the next frame: 1 waits for
  // her to come near, 4 is the talk, 5 the climb out, 6 the goodbye, 7 her walk to the lift, 8 the
  // hero alone. Room 83 sets the 1 when its guard is gone.
  Byte& state = Screen83InitiatePelkaLeaving;
  if (state >= 1 && state <= 7) WaitingHero81();
  // Control is taken here and not given back until step 8 has one bubble left; a way out of the
  // steps between would leave the player locked.
  if (state == 1 && Xpos < 400.0f) {
    DisableMovement = 1;
    DialogInProgress = 1;
    Say({{6, 5, 2, "Great work there, I dread to think", "of Zorvak/Pelka symbiosis, brrr...", 1, 0},
         {26, 9, 2, "I'm coming out of this", "smelly tank, I've had enough...", 120, 4}});
    state = 4;
  }
  // Waiting for an empty list keeps the climb from starting under her last line. ClimbOutFrame
  // starts at 4 because the pictures run backwards, 68 down to 64, the same five that room 82
  // plays forwards for climbing in.
  if (state == 4 && SpeechBubbles_list.IsEmpty()) {
    ClimbOutFrameDelay = 0;
    ClimbOutFrame = 4;
    OverrideFrame = 5;
    state = 5;
    PlayEffect("95EnterZorvak");
    WhoPlays = 99;  // nobody steered while she climbs out
  }
  // Drawn before her climbing picture so that she appears in front of the casing, and still drawn
  // at step 8, when the hero can search it.
  if (state >= 5) DrawImage(ZorvakBlueGFX, 400, double(Ypos) + 54, 5);
  if (state == 5) {
    DrawImage(PelkaFrames, double(Xpos) + 40, double(Ypos),
              WrapAdd(std::clamp<Int>(ClimbOutFrame, 0, 4), 64));
    ClimbOutFrameDelay = WrapAdd(ClimbOutFrameDelay, 1);
    // A picture changes when the delay reaches 26, so the five pictures take 5 x 26 = 130 frames
    // before the count drops below 0.
    if (ClimbOutFrameDelay > 25) {
      ClimbOutFrameDelay = 0;
      ClimbOutFrame = WrapAdd(ClimbOutFrame, -1);
    }
    if (ClimbOutFrame < 0) {
      OverrideFrame = 0;
      Retning = 1;
      WhoPlays = 1;
      // The climb was drawn at Xpos + 40; moving Xpos by the same 40 keeps her in place when the
      // normal figure takes over.
      Xpos += 40.0f;
      Say({{20, 4, 1, "I'm going out to breathe some fresh air...", "", 1, 1},
           {5, 6, 2, "Good idea, head back to Ombrel then,", "I still have a planet or two to save...",
            120, 0},
           {22, 9, 1, "...and I have a plant or two to water.", "", 210, 1}});
      state = 6;
    }
  }
  if (state == 6 && SpeechBubbles_list.IsEmpty()) {
    state = 7;
    Idle = 0;
    IdleCounter = 245;
    OverrideFrame = 0;
  }
  if (state == 7) {
    Xpos -= 3.0f;
    // AnimatePelkaBackwardsLow steps PelkaFrame, and OverrideFrame has to be set from it again on
    // each frame of the walk.
    AnimatePelkaBackwardsLow();
    OverrideFrame = WrapAdd(PelkaFrame, 23);
    if (Xpos < 220.0f) {
      state = 8;
      OverrideFrame = 41;
      PelkaTakesLiftUpALone();
      // What she left where the hero can never go waits for him here.
      KeepWhatIsNeededInReach(StoryPoint::CompanionLeaves);
      // Until the device is charged the hero has just rooms 81 to 83, the same strip that
      // StripHolding gives in reach.cpp; the two must agree, or needed items could be left where
      // he can't go.
      LeftmostScreen = 81;
      RightmostScreen = 83;
      Say({{5, 4, 2, "Hopefully she will get back to the Ombrel", "without anything bad happening.", 1, 0},
           {7, 7, 2, "Now it's time to look at what", "can be done about those Draskans.", 100, 0},
           {9, 10, 1, "I wonder if that friendly Draskan is still there?", "", 200, 0}});
    }
  }
  if (Screen81ZorvakMsg1 == 0 && UseRange(400, 600, 0, "None", 1, 50) == 1) {
    Say({{15, 2, 2, "Smelly thing.", "It's of no use anymore.", 1, 0},
         {16, 5, 2, "Hang on ...", "... what's that?", 30, 0}});
    Screen81ZorvakMsg1 = 1;
  }
  // The flag goes from 0 to 1 to 2: the search, then the finds once one bubble of the first pair
  // is left. Leaving 1 in the same step keeps the two items, kinds 30 and 29, from being laid down
  // again on the next frame.
  if (Screen81ZorvakMsg1 == 1 && SpeechBubbles_list.Count() == 1) {
    Say({{19, 8, 2, "Cooling liquid!", "... and a Neutitron power unit?", 1, 0},
         {20, 11, 2, "That must be how the Zorvaks", "stay cool in those tin cans.", 100, 0}});
    AddItemToScreen(430, 526, 30, 81, 0, 1);
    AddItemToScreen(570, 526, 29, 81, 0, 1);
    Screen81ZorvakMsg1 = 2;
  }
  // Ends the lock taken at step 1. Screen81PelkaIsGone also takes the friendly Draskan out of room
  // 82. Nothing here moves the state on from 8, so this block runs again whenever one bubble is
  // left, and whatever is added to it must bear being repeated.
  if (state == 8 && SpeechBubbles_list.Count() == 1) {
    DisableMovement = 0;
    DialogInProgress = 0;
    IdleCounter = 245;
    Idle = 0;
    Screen81PelkaIsGone = 1;
    Screen64DoorOpen = 1;
  }
}

}  // namespace

// Draws the room and its lift, answers use of the lift according to who plays and how far the
// story is, and runs Departure81 last, so that its figures lie over the background and the glow.
void Branch81() {
  DrawRoomBackground(DraskanBase1);
  AnimateOmbrel();
  DrawImage(DraskanBase1lights, 536, 238, OmbrelLightFrame);
  // Sinus runs through 0 to 179 degrees, half a wave, so the glow swells and fades once in 180
  // frames without going negative. At 90 the alpha peaks at 99 / 250, about 0.4; at 0 it is 0.
  Sinus = std::fmod(Sinus + 1.0f, 180.0f);
  f = Float(99.0 * Sin(double(Sinus)) / 250.0);
  SetAlpha(double(f));
  DrawImage(DraskanLiftGlow, 870, 0, 0);
  SetAlpha(1.0);
  if (Screen81LiftMsg1 == 0 && WhoPlays == 1 && FinalDraskanPart == 0 &&
      UseRange(180, 410, 0, "None", 1, 50) == 1) {
    Say({{15, 6, 2, "This looks like a lift", "to the surface.", 1, ToByte(WhoPlays)},
         {17, 9, 2, "But I can't use it!", "Perhaps the Draskan can?", 90, ToByte(WhoPlays)}});
    Screen81LiftMsg1 = 1;
  }
  if (Screen81LiftMsg2 == 0 && WhoPlays == 0 && Screen83RightItemFound == 0 &&
      FinalDraskanPart == 0 && UseRange(180, 410, 0, "None", 1, 50) == 1) {
    Say({{15, 6, 1, "The lift is stuck!", "", 1, ToByte(WhoPlays)},
         {17, 8, 1, "I'm sure it'll come back down soon.", "", 90, ToByte(WhoPlays)}});
    Screen81LiftMsg2 = 1;
  }
  // WaysOutOf in reach.cpp opens the way from room 81 to 64 on the same two conditions, the hero
  // playing and the device charged. A change to one needs the same change to the other.
  if (WhoPlays == 0 && Screen83RightItemFound == 1 && UseRange(180, 350, 0, "None", 1, 50) == 1) {
    TakeLiftUp();
    LeftmostScreen = 64;
    RightmostScreen = 69;
    OverrideFrame = 0;
    // With the commander persuaded the lift never goes down again.
    if (Screen82LastPuzzle >= 2) KeepWhatIsNeededInReach(StoryPoint::LastRideUp);
  }
  if (FinalDraskanPart == 0) Departure81();
}

namespace {

// Before the robot base falls: the waiting hero, the empty casing, the friendly
// Draskan, climbing back in and the gun's charge.
void Room82BeforeTheBaseFalls() {
  // The hero is drawn in this cell while the departure has not begun; from step 1 WaitingHero81
  // draws him in room 81 instead, so he is not seen in both rooms.
  if (Screen83InitiatePelkaLeaving == 0) {
    TapThyFeet();
    SetAlpha(0.3);
    DrawImage(ShadowPlayer, 550, double(Ypos) + 278, 0);
    SetAlpha(1.0);
    DrawImage(PlayerGFX, 550, double(Ypos) + 4, WrapAdd(std::clamp<Int>(GrendakFrame, 0, 1), 62));
  }
  // The empty casing stands here from dialogue step 6 until the companion has climbed in, when she
  // becomes the casing herself and the prop must go.
  if (DialogueStep >= 6 && Screen82CanWeEnterZorvakAgain < 3)
    DrawImage(ZorvakBlueGFX, 163, double(Ypos) + 54, 5);
  if (Screen81PelkaIsGone == 0) {
    Animate4FramesSlower();
    SetAlpha(0.3);
    if (Screen82Charging == 0) {
      DrawImage(ShadowPlayer, WrapAdd(DraskanXpos, 20), double(Ypos) + 278, 0);
      SetAlpha(1.0);
      DrawImage(DraskansGFX, DraskanXpos, double(Ypos), WrapAdd(OmbrelFrame, 18));
    } else {
      DrawImage(ShadowPlayer, DraskanXpos, double(Ypos) + 278, 0);
      SetAlpha(1.0);
      DrawImage(DraskansGFX, DraskanXpos, double(Ypos), 24);
    }
  }
  OneShotRemark(Screen81DraskanMsg, Screen81PelkaIsGone == 1 && Xpos > 400.0f,
                {{18, 8, 2, "Oh ... the Draskan has gone.", "I'm on my own then.", 1, 0}});
  // Value 1 offers the casing, 2 plays the climb and 3 ends it. Both climb counters are cleared
  // here because the next step recognises its first frame by their being 0.
  if (Screen82CanWeEnterZorvakAgain == 1 && UseRange(200, 350, 0, "Blank", 1, 60) == 1) {
    PlayEffect("95EnterZorvak");
    ClimbInFrame = 0;
    ClimbInFrameDelay = 0;
    Screen82CanWeEnterZorvakAgain = 2;
    Examining = 0;
  }
  if (Screen82CanWeEnterZorvakAgain == 2) {
    // True on the first frame alone: the delay returns to 0 later, but by then ClimbInFrame is at
    // least 1.
    if (ClimbInFrame == 0 && ClimbInFrameDelay == 0) Xpos = 200.0f;
    ClimbInFrameDelay = WrapAdd(ClimbInFrameDelay, 1);
    if (ClimbInFrameDelay > 25) {
      ClimbInFrameDelay = 0;
      ClimbInFrame = WrapAdd(ClimbInFrame, 1);
    }
    if (ClimbInFrame > 4) {
      DisableMovement = 0;
      DialogInProgress = 0;
      OverrideFrame = 0;
      ClimbInFrame = 0;
      WhoPlays = 4;
      Retning = 0;
      Idle = 0;
      IdleCounter = 0;
      IdleFrame = 0;
      Xpos -= 39.0f;  // the casing stands where the prop stood
      Screen82CanWeEnterZorvakAgain = 3;
      Say({{20, 9, 1, "'Vroom-vroom'", "", 5, 1}, {34, 11, 1, "Pelka...I mean, really...", "", 120, 0}});
    }
    // The check on WhoPlays matters on the last frame. ClimbInFrame has just gone back to 0 and
    // WhoPlays to 4, so without it OverrideFrame would be set to 64 again and the casing would
    // keep the climbing picture.
    if (ClimbInFrame >= 0 && ClimbInFrame <= 4 && WhoPlays == 1)
      OverrideFrame = WrapAdd(ClimbInFrame, 64);
  }
  // Screen83Msg3 is set by the first fizzled shot in room 83, so nobody speaks of tools or
  // charging before the gun has failed.
  if (Screen83Msg3 == 1) {
    if (Screen82Msg1 == 0 && UseRange(500, 730, 0, "Blank", 1, 15) == 1) {
      if (Screen82Msg2 == 0)
        Say({20, 6, 2, "I can't help Pelka.", "I don't have the right tools.", 15, 0});
      Screen82Msg1 = 1;
    }
    if (Screen82Msg2 == 0 && Screen83ZorvakgunCharged == 0 &&
        UseRange(830, 1020, 0, "Blank", 1, 0) == 1) {
      Say({30, 9, 2, "Ahh, your gun needs charging.", "Back up, then I'll fix that. ", 5, 3});
      Screen82Msg2 = 1;
      Screen82BackingUp = 1;
    }
  }
  // The value 1 lasts while the casing rolls back 3 pixels a frame. At x 685 or less it becomes
  // the charge's clock and counts from 1 to 240, which is 239 frames of beam.
  if (Screen82BackingUp > 0) {
    if (Xpos > 685.0f) {
      DisableMovement = 1;
      DialogInProgress = 1;
      Retning = 0;
      Xpos -= 3.0f;
      Animate(0);
      // Tested after the move, so the sound starts once, on the frame that crosses 685; the block
      // below begins the charge in that same frame.
      if (Xpos <= 685.0f) PlayEffect("82ChargeZorvak");
    }
    if (Xpos <= 685.0f) {
      Screen82Charging = 1;
      CannonSIN = (CannonSIN + 8) % 360;
      // The beam's far end swings 8 pixels about 412, between 404 and 420; with steps of 8 degrees
      // one swing takes 45 frames.
      y = Int(412.0 - 8.0 * Cos(double(CannonSIN)));
      const Int c2 = Int(0xFF000000u | ARGB(Rand(1, 16000000)));
      const Int c1 = Int(0xFF000000u | ARGB(Rand(1, 16000000)));
      TPoly::Line(GlowingDot, 0, 915, 303, c1, 803, Float(y), c2, 40, 1, 0);
      Screen82BackingUp = WrapAdd(Screen82BackingUp, 1);
      if (Screen82BackingUp >= 240) {
        Say({40, 10, 2, "There! All done.", "Good luck!", 1, 3});
        DisableMovement = 0;
        DialogInProgress = 0;
        Screen82BackingUp = 0;
        // This is what room 83 checks when the gun is used: from now on it fires instead of
        // fizzling.
        Screen83ZorvakgunCharged = 1;
        Screen82Charging = 0;
      }
      EndAlphaGlow();
    }
  }
}

// After the robot base falls: the Draskan back at x 400 and his two talks.
void Room82AfterTheBaseFalls() {
  // OmbrelFrame is shared, and room 83 sets it to 6 for the shooting guard. Added to 18 that would
  // give picture 24, the charging pose, so it is brought back to the four-picture cycle first.
  if (OmbrelFrame > 3) OmbrelFrame = 0;
  SetAlpha(0.3);
  DrawImage(ShadowPlayer, 430, double(Ypos) + 278, 0);
  SetAlpha(1.0);
  Animate4FramesSlower();
  // Room 83 uses the pictures from 18 for a player on the Draskan's left and those from 7 for one
  // on his right. Here the puzzle decides: once the reading is faked, the hero comes back from
  // room 83, on the right.
  DrawImage(DraskansGFX, 400, double(Ypos), WrapAdd(OmbrelFrame, Screen82LastPuzzle == 0 ? 18 : 7));
  if (Xpos > 220.0f && Screen82Conversation1 == 0) {
    Screen82Conversation1 = 1;
    DisableMovement = 1;
    DialogInProgress = 1;
    OverrideFrame = 0;
    Idle = 0;
    IdleFrame = 0;
    IdleCounter = 245;
    Say({{2, 4, 1, "Hello there again my friend.", "", 1, 0},
         {3, 6, 2, "I've stopped the Zorvaks invasion, for now...",
          "But what are we to do with your brethren?", 90, 0},
         {15, 2, 1, "I agree with you, Ostrel.", "", 320, 3},
         {17, 4, 1, "I don't share the views of my species.", "", 420, 3},
         {19, 6, 2, "If you can manage to hack the main computer",
          "and damage or change the weather data...", 520, 3},
         {21, 9, 2, "My commander might be forced", "to reconsider the invasion...", 620, 3},
         {2, 5, 2, "Splendid idea, old chap!", "I'll do my best to damage your computer...", 860, 0},
         {3, 8, 1, "That would be a nice and peaceful solution.", "", 920, 0},
         {30, 12, 1, "Good luck, Ostrel.", "", 1080, 3}});
  }
  // Control returns while the last two of the nine bubbles are still up. The value 2 is also what
  // allows the second talk, so the first must have been heard.
  if (Screen82Conversation1 == 1 && SpeechBubbles_list.Count() == 2) {
    Screen82Conversation1 = 2;
    DisableMovement = 0;
    DialogInProgress = 0;
  }
  // Screen82LastPuzzle becomes 1 when the coolant goes in. Screen82ChangeMode keeps the talk from
  // being queued anew on each frame, since the puzzle value stays 1 until the talk is nearly over.
  if (Screen82Conversation1 == 2 && Screen82LastPuzzle == 1 && Xpos < 550.0f &&
      Screen82ChangeMode == 0) {
    Say({{5, 5, 1, "Good job, Ostrel!", "", 1, 3},
         {6, 7, 1, "I will speak to my commander ...", "", 120, 3},
         {7, 9, 1, "He cannot ignore those temperature readings ...", "", 240, 3},
         {8, 11, 1, "The invasion plan must come to its end now!", "", 360, 3},
         {12, 5, 1, "Excellent, my dear fellow ...", "", 620, 0},
         {13, 7, 1, "I'm sure he will see the error of his ways ...", "", 720, 0}});
    AddDelayedDialogBubble3Lines(14, 9, 3, "And perhaps he will now have more time to think",
                                 "of better ways to rejoin humans in the future,",
                                 "without melting them in the pot first.", 820, 0);
    Screen82ChangeMode = 1;
    DisableMovement = 1;
    DialogInProgress = 1;
  }
  if (Screen82ChangeMode == 1 && Screen82LastPuzzle == 1 && SpeechBubbles_list.Count() == 2) {
    // At 2 the commander counts as persuaded: Branch81 treats the hero's next ride as his last,
    // and WaysOutOf no longer lets room 64's lift go down.
    Screen82LastPuzzle = 2;
    DisableMovement = 0;
    DialogInProgress = 0;
  }
}

}  // namespace

// ZorvakBaseDestroyed picks one of the two chapters, so the waiting Draskan is drawn by one of
// them and not both.
void Branch82() {
  DrawRoomBackground(DraskanBase2b);
  DrawImage(DraskanBase2Lights, 790, 282, 0);
  if (ZorvakBaseDestroyed == 0) Room82BeforeTheBaseFalls();
  // The cell, in either chapter.
  if (Screen82NoThanksMsg == 0 && UseRange(480, 780, 0, "Blank", 1, 60) == 1) {
    Say({18, 5, 2, "I'm not going in there again.", "... the room service is terrible.", 1, 0});
    Screen82NoThanksMsg = 1;
  }
  if (ZorvakBaseDestroyed == 1) Room82AfterTheBaseFalls();
}
namespace {

// Rand stays below 0x1000000 (16777216), so it fills just the three colour bytes, and the OR sets
// full alpha.
Int RandomOpaque() { return Int(0xFF000000u | ARGB(Rand(1, 16000000))); }

// Each table entry lasts two frames. The counter is drawn from 1 to 78, giving entries 0 to 39, so
// the table needs at least 40.
Int ShotFrame(Int counter) {
  return PelkaShotByZorvakLeft[std::size_t(std::clamp<Int>(counter / 2, 0, 39))];
}

// The base standing: the guard, the companion's and the casing's visits, the hero's
// readout and the teleport device's charge.
void Room83BaseStanding() {
  if (Screen83Msg1 == 0 && Xpos > 100.0f && Screen83GuardActive == 1) {
    if (WhoPlays == 1)
      Say({30, 9, 2, "HALT, Human!!", "Don't come closer!", 5, 3});
    else if (WhoPlays == 4)
      Say({30, 9, 2, "HALT, Zorvak!!", "Don't come closer!", 5, 3});
    Screen83Msg1 = 1;
  }
  if (Screen83Msg2 == 0 && WhoPlays == 1 && UseRange(110, 350, 0, "Blank", 1, 60) == 1) {
    Say({8, 5, 2, "I can't use it!", "The computer doesn't respond to me.", 15, 1});
    Screen83Msg2 = 1;
  }
  // The stretch in which the guard shoots at whoever is steered, companion or casing.
  const bool inZone = Xpos > 360.0f && Xpos < 510.0f;
  // The standing guard stops at counter 60 and the falling one below starts above 60. The counter
  // rises between the two tests, so a frame that begins at 60 skips this picture and draws the
  // other at 61: neither a gap nor two guards.
  if (Screen83GuardActive == 1 && Screen83DraskanDeathCounter < 60) {
    SetAlpha(0.3);
    DrawImage(ShadowPlayer, 530, double(Ypos) + 278, 0);
    SetAlpha(1.0);
    Animate4FramesSlower();
    if (inZone) OmbrelFrame = 6;
    SetColor(64, 255, 192);
    const Int idle = std::clamp<Int>(OmbrelFrame, 0, 6);
    if (Xpos < 501.0f)
      DrawImage(DraskansGFX, 500, double(Ypos), WrapAdd(idle, 18));
    else
      DrawImage(DraskansGFX, 500, double(Ypos), WrapAdd(idle, 7));
    // Back to white, or everything drawn afterwards would keep the guard's tint.
    SetColor(255, 255, 255);
    if (inZone) {
      OmbrelFrame = 6;
      CannonSIN = (CannonSIN + 8) % 360;
      y = Int(350.0 - 15.0 * Cos(double(CannonSIN)));
      TPoly::Line(GlowingDot, 0, 563, 302, Int(0xFFFF40C0u), 450, Float(y), Int(0xFFFF40C0u), 26, 1, 0);
      // The counter doubles as the mark that the sound has been played; it starts with the first
      // frame of the beam.
      if (Screen83DeathCounter == 0) {
        Screen83DeathCounter = 1;
        PlayEffect("83ShootDraskan");
      }
      EndAlphaGlow();
    }
  }
  // Once started, the counter runs on even if she leaves the stretch, and at 79 her death is set.
  // It does not advance for the casing, which therefore survives the beam.
  if (Screen83DeathCounter > 0 && Screen83Death == 0 && WhoPlays == 1) {
    OverrideFrame = ShotFrame(Screen83DeathCounter);
    Screen83DeathCounter = WrapAdd(Screen83DeathCounter, 1);
    if (Screen83DeathCounter >= 79) Screen83Death = 1;
  }
  if (WhoPlays == 4 && UseRange(50, 400, 0, "Blank", 1, 0) == 1) {
    if (Screen83ZorvakgunCharged == 0) {
      if (Screen83Msg3 == 0) Say({15, 6, 2, "The gun doesn't work.", "Perhaps it needs charging?", 15, 4});
      for (tempi = 1; tempi <= 16; ++tempi) {
        const Int sy = Int(Ypos + 46.0f + Float(Rand(110, 114)));
        // The sparks appear at the muzzle, which changes ends with Retning: 174 to 178 pixels from
        // Xpos for 0, 12 to 16 for 1.
        const Int sx = Retning == 0 ? Int(Xpos - 10.0f + Float(Rand(184, 188)))
                                    : Int(Xpos + Float(Rand(12, 16)));
        AddSingleParticles(sx, sy, 255, 255, 255);
      }
      // Besides silencing the remark next time, this opens the charging in room 82.
      Screen83Msg3 = 1;
      PlayEffect("83Fizzle");
    } else if (Screen83GuardActive == 1 && Screen83DraskanDeathCounter == 0) {
      // With Retning 1 the gun points left, away from the guard at x 500, so the shot is refused
      // and no counter starts.
      if (Retning == 1) {
        Say({8, 9, 2, "Better not fire that way.", "...I could hit The Ostrel! ", 1, 4});
      } else {
        Screen83DraskanDeathCounter = 1;
        DisableMovement = 1;
        DialogInProgress = 1;
      }
    }
  }
  if (Screen83DraskanDeathCounter > 0) {
    // Started again whenever it has run out, so the sound lasts as long as the beam.
    if (SoundON == 1 && Sound::IsPlaying("zorvakgun") == 0) Sound::Play("zorvakgun");
    const Int c1 = RandomOpaque();
    const Int c2 = RandomOpaque();
    TPoly::Line(GlowingDot, 0, Xpos + 180.0f, Ypos + 152.0f, c1, 575, Ypos + 152.0f, c2, 40, 1, 0);
    Screen83DraskanDeathCounter = WrapAdd(Screen83DraskanDeathCounter, 1);
    EndAlphaGlow();
    if (Screen83DraskanDeathCounter > 60) {
      SetAlpha(0.3);
      DrawImage(ShadowPlayer, 500, double(Ypos) + 278, 0);
      SetAlpha(1.0);
      // The pictures run down from 34, one every 20 frames: counter 61 gives 34, 80 gives 33, 199
      // gives 28, and 200, the last frame, gives 27.
      a = 34 - std::clamp<Int>((Screen83DraskanDeathCounter - 60) / 20, 0, 7);
      DrawImage(DraskansGFX, 500, double(Ypos), a);
    }
    if (Screen83DraskanDeathCounter > 199) {
      Screen83DraskanDeathCounter = 0;
      DisableMovement = 0;
      DialogInProgress = 0;
      Screen83GuardActive = 0;
      Say({{20, 6, 2, "That did it", "That pesky guard is now gone.", 1, 4},
           {22, 9, 1, "I wonder what The Ostrel will do now? ", "", 70, 4}});
      PlayEffect("21splash");
      for (y = 0; y <= 300; ++y)
        AddSingleParticles(540 + Rand(1, 100), 336 + Rand(1, 270), Rand(1, 128), 255, 32);
      // Starts the companion's departure in room 81 and takes the waiting hero out of the cell in
      // room 82.
      Screen83InitiatePelkaLeaving = 1;
    }
  }
  if (Screen83Msg4 == 0 && WhoPlays == 0 && UseRange(110, 350, 0, "Blank", 1, 60) == 1) {
    Say({{8, 3, 2, "Aha, what's this?", "A Draskan computer readout!", 1, 0},
         {9, 6, 1, "It shows the temperature of the Earth.", "", 60, 0},
         {10, 8, 2, "The climate is normal for people", "but draskans are reptiles", 150, 0},
         {11, 11, 2, "and want it much warmer.", "That must be the reason for the doomsday bomb.", 210,
          0}});
    Screen83Msg4 = 1;
  }
  // The lock is renewed on each frame of the readout, until two of the four bubbles are left and
  // the value 2 ends it for good.
  if (Screen83Msg4 == 1) {
    DisableMovement = 1;
    DialogInProgress = 1;
    if (SpeechBubbles_list.Count() == 2) {
      DisableMovement = 0;
      DialogInProgress = 0;
      Screen83Msg4 = 2;
    }
  }
  numreturn = WhatItemIsActive();
  if (WhoPlays == 0 && Screen83RightItemFound == 0 && UseRange(750, 1000, 0, "Blank", 1, 60) == 1) {
    // Kind 26 is the one item the hero needs before his way out opens; KeepWhatIsNeededInReach
    // puts it in room 81 if the companion left it beyond his reach.
    if (numreturn == 26) {
      PlayEffect("83ChargeTeleport");
      Say({{35, 6, 1, "It fits!", "", 1, 0},
           {37, 8, 2, "The Teleport device", "seems to be charging?", 90, 0}});
      Screen83RightItemFoundCounter = 1;
      DisableMovement = 1;
      DialogInProgress = 1;
      RemoveFromInventory(26);
    } else {
      Say({22, 9, 2, "Something fits in here!", WrongItemReply(".").c_str(), 30, 0});
      if (Screen83WrongItem1stMsg == 0)
        Say({20, 6, 2, "The Draskan maincomputer.", "... there is a power socket!", 1, 0});
      Screen83WrongItem1stMsg = 1;
    }
  }
  if (Screen83RightItemFoundCounter > 0 && Screen83RightItemFound == 0) {
    Screen83RightItemFoundCounter = WrapAdd(Screen83RightItemFoundCounter, 1);
    // The counter runs to 401, so step goes from 0 to 20 and the table needs 21 entries. The 3
    // added skips pictures 0 to 2, which Branch83 uses for the socket's own states.
    const Int step = std::clamp<Int>(Screen83RightItemFoundCounter / 20, 0, 20);
    DrawImage(Screen83compgfx, 844, 384, WrapAdd(Scr83Computer[std::size_t(step)], 3));
    if (Screen83RightItemFoundCounter > 400) {
      Say({{27, 6, 2, "The Teleport device has charged!", "This could be useful!", 1, 0},
           {28, 9, 2, "It seems to be paired with the", "shiftgates and it's set to receive.", 60, 0}});
      // Opens the lift in Branch81 to the hero, while the next line bars the ship to him.
      Screen83RightItemFound = 1;
      LeaveInOmbrelBlocked = 1;
      DisableMovement = 0;
      DialogInProgress = 0;
      // With full hands the device lands at his feet.
      AddToInventory(25);
      AddMessage("Picked up Teleport Device.", 0);
      // The device, kind 25, is itself on the list for this point, so the call has to come after
      // it has been handed over.
      KeepWhatIsNeededInReach(StoryPoint::DeviceCharged);
    }
  }
  if (Screen83Death == 1) CompanionDeathSequence();
}

// The reply at both stages of the late socket to anything but the kind that stage waits for.
void SocketWrongItemLate() {
  Say({{25, 8, 2, "The panel is still open?", "something else fits in here too!", 5, 0},
       {26, 11, 1, WrongItemReply(".").c_str(), "", 30, 0}});
}

// After the robot base falls: the power cell, the coolant and the faked reading.
void Room83BaseDestroyed() {
  numreturn = WhatItemIsActive();
  // The socket takes kind 29 first and 31 second; coolant offered too early gets the wrong-item
  // reply. The else keeps one use from counting for both stages, as the mode changes inside the
  // first branch while numreturn still holds 29.
  if (Screen83NeutitronMode == 0 && UseRange(750, 1000, 0, "Blank", 1, 60) == 1) {
    if (numreturn == 29) {
      Say({{20, 5, 1, "Neutitron cell fits like a glove.", "", 1, 0},
           {21, 7, 1, "However, it is too hot, it might burn out.", "", 80, 0},
           {22, 9, 1, "I really need to cool it off somehow...", "", 160, 0}});
      Screen83NeutitronMode = 1;
      RemoveFromInventory(29);
      PlayEffect("12Crackle");
    } else {
      SocketWrongItemLate();
    }
  } else if (Screen83NeutitronMode == 1 && UseRange(750, 1000, 0, "Blank", 1, 60) == 1) {
    if (numreturn == 31) {
      Say({2, 2, 2, "Ahah! The temperature now shows the reading suitable",
           "for Hulvaroks but not for lizard species.", 1, 0});
      AddDelayedDialogBubble3Lines(3, 5, 3, "They will have to drop the invasion plans",
                                   "now, let's just hope they fall for this",
                                   "little bug in the temperature reading.", 130, 0);
      Say({{4, 2, 1, "All thanks to Cooling Liquid, courtesy of Zorvaks.", "", 350, 0},
           {5, 4, 2, "Who would have thought that Zorvak technology can",
            "actually do something good for all the humanity?", 450, 0},
           {6, 7, 1, "Xerrat must be turning in his grave...", "", 550, 0}});
      RemoveFromInventory(31);
      PlayEffect("65UseCoolant");
      Retning = 1;
      OverrideFrame = 58;
      Idle = 0;
      IdleCounter = 0;
      Screen83NeutitronMode = 2;
      // Starts the second talk in room 82 and changes what the readout below says.
      Screen82LastPuzzle = 1;
    } else {
      SocketWrongItemLate();
    }
  }
  // The pose set with the coolant is held until fewer than three of the five bubbles are left.
  if (Screen83NeutitronMode == 2 && SpeechBubbles_list.Count() < 3) {
    OverrideFrame = 0;
    Examining = 0;
  }
  // At 2, after the Draskan has promised to speak to his commander, neither remark is made.
  if (Screen82LastPuzzle == 0 && UseRange(110, 350, 0, "Blank", 1, 60) == 1)
    Say({5, 4, 2, "Hmm, the perfect tempetature for Draskans.", "It would be better if that changed!", 5,
         0});
  else if (Screen82LastPuzzle == 1 && UseRange(110, 350, 0, "Blank", 1, 60) == 1)
    Say({5, 4, 2, "Much better. It now shows too cold a climate.",
         "Hopefully that will fool those lizards,", 5, 0});
}

}  // namespace

void Branch83() {
  DrawRoomBackground(DraskanBase3);
  // Stops the figure in front of the computer, which is drawn from x 844.
  if (Xpos > 745.0f) Xpos = 745.0f;
  AnimateGrendak();
  DrawImage(DraskanBase3globe, 132, 158, std::clamp<Int>(GrendakFrame, 0, 4));
  // The socket's pictures follow its mode. They are drawn before the chapter's own step, so that
  // during the charge the animated picture covers picture 0.
  if (Screen83NeutitronMode == 0) {
    DrawImage(Screen83tempgfx, 302, 188, 0);
    DrawImage(Screen83compgfx, 844, 384, 0);
  } else if (Screen83NeutitronMode == 1) {
    DrawImage(Screen83compgfx, 844, 384, 1);
    // One value from 61 to 252 used for all three colours makes grey smoke, and stays below 256.
    c = WrapAdd(Rand(1, 192), 60);
    AddSingleParticles(900 + Rand(-20, 20), 430 + Rand(-20, 20), c, c, c);
  } else if (Screen83NeutitronMode == 2) {
    DrawImage(Screen83tempgfx, 302, 188, 1);
    DrawImage(Screen83compgfx, 844, 384, 2);
  }
  if (ZorvakBaseDestroyed == 0)
    Room83BaseStanding();
  else if (ZorvakBaseDestroyed == 1)
    Room83BaseDestroyed();
}

// Drops what was still being said when the companion was shot, so that old lines don't run on into
// the new try.
void CompanionRestartBefore83() { SpeechBubbles_list.Clear(); }

void CompanionRestartPicture83() {
  DrawRoomBackground(DraskanBase3);
  DrawImage(DraskansGFX, 500, double(Ypos), 18);
}

// All three must go back together: a counter left above 0 would resume the shot, Screen83Death
// left at 1 would run the death sequence again, and Screen83Msg1 left at 1 would keep the guard
// from calling his warning.
void CompanionResetFlags83() {
  Screen83DeathCounter = 0;
  Screen83Death = 0;
  Screen83Msg1 = 0;
}
