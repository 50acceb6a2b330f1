/*
 * Draws and advances rooms 40 to 43, one pass per call of a room's Branch function, with all
 * progress kept in shared game state. Room 41 comes first in the story: its puzzle moves
 * LearningComputerMode from 0 to 6 and then clears LearninghallDoor, which lets the hero into room
 * 40. There GrendakMode carries the plot in rising numbers, from the arrival at 12 through the
 * destruction at 100 to the companion's exit at 400, which room 41 picks up and turns into 410.
 * The tests in each Branch function run in story order, so a step can hand over to the next within
 * the same pass. Rooms 42 and 43 only set the scene and place the ship.
 */
#include "game/rooms/crystal.h"

#include <algorithm>
#include <cmath>

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/datatable.h"
#include "game/frame/energy.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/mainloop.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/ship.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/frame/text.h"
#include "game/rooms/effects.h"
#include "game/rooms/overlays.h"
#include "game/rooms/patterns.h"
#include "game/rooms/quassids.h"
#include "game/scenes/short_conversations.h"

namespace {

constexpr Int kShadowDrop = 278;  // from a figure's top to its shadow

// Item kinds of the crystal world.
constexpr Int kBottle = 4;
constexpr Int kHook = 5;
constexpr Int kHat = 6;
constexpr Int kBrokenBowl = 11;  // a picture only: the bowl in pieces on the floor
// Serves both as the item kind on the shelf and as the picture index in Items48GFX while the bowl
// falls.
constexpr Int kBowl = 16;

// The bowl: walked to and poked (1246..1276), falling (its y, 246..506), broken.
constexpr Int kPokeEnd = 1276;
// The distance to kBroken must stay a multiple of the fall's 4 pixels a frame, because the landing
// is tested for equality: 510 - 246 = 264, which is 66 frames.
constexpr Int kFallStart = 246;
constexpr Int kBroken = 510;

// Must not exceed the number of lines in the Room40PageData block; the lines fill text rows 28 to
// 37.
constexpr Int kPageLines = 10;

// ---- Room 40: the crystal beings' chamber ----

// The monitor's frame and the imprisoned companion's frame step together every 14
// frames.
void ChamberTick() {
  // The delay runs from 0 to 13, hence 14 frames a step. The monitor has four pictures and the
  // companion three, so the pair repeats after 12 steps, or 168 frames.
  OmbrelFrameDelay = WrapAdd(OmbrelFrameDelay, 1);
  if (OmbrelFrameDelay > 13) {
    OmbrelFrameDelay = 0;
    Screen40Monitor1 = ToByte(Screen40Monitor1 + 1);
    if (Screen40Monitor1 > 3) Screen40Monitor1 = 0;
    OmbrelFrame = WrapAdd(OmbrelFrame, 1);
    if (OmbrelFrame > 2) OmbrelFrame = 0;
  }
}

// A glow is lit while the sine of its angle is above 0: half of every turn.
double GlowAlpha(Float angle) { return std::max(0.0, Sin(double(angle))); }

void Monitors() {
  DrawImage(quassid_monitor, 456, 152, Screen40Monitor1);
  // A degree a frame gives each glow a cycle of 360 frames, about 180 of them dark. The two angles
  // are kept apart so that the lamps can be out of step.
  Screen40Monitor2 = std::fmod(Screen40Monitor2 + 1.0f, 360.0f);
  Screen40Monitor3 = std::fmod(Screen40Monitor3 + 1.0f, 360.0f);
  SetAlpha(GlowAlpha(Screen40Monitor2));
  DrawImage(quassid_monitor_glows, 106, 254, 0);
  SetAlpha(GlowAlpha(Screen40Monitor3));
  DrawImage(quassid_monitor_glows, 554, 272, 0);
  // The alpha applies to whatever is drawn next, so it has to go back to full here.
  SetAlpha(1.0);
}

void Wrecks() {
  DrawImage(quassid_deadGFX, 105, 406, 0);
  DrawImage(quassid_deadGFX, 305, 406, 2);
  DrawImage(quassid_deadGFX, 505, 406, 1);
}

// Holds the hero at x 120. Standing exactly on 120 passes the test; a step further left is undone
// and sets off the remark, with Room40Msg as its flag.
void ForceFieldWall() {
  if (!(Xpos < 120.0f)) return;
  Xpos = 120.0f;
  Frame = 0;
  OneShotRemark(Room40Msg, true, {{6, 6, 1, "Pelka is imprisoned behind a forcefield", "", 1, 0}});
}

// The hero and the creature come in from the right; the creature stops under the
// shelf and introduces the beings.
void Arrival() {
  // The hero is drawn here by hand while GrendakFlag is 0, and both figures move 4 pixels a frame.
  // He stops below x 800, while the creature goes on alone until it is below 630.
  if (GrendakFlag == 0) {
    Xpos = Xpos - 4.0f;
    // Keeps the idle animation from starting during the scripted walk.
    IdleCounter = 0;
    OverrideFrame = 59;
    AnimateBackwards(0);
    ShowPlayerAndShadow(FloatToInt(Xpos), FloatToInt(Ypos), ToByte(WrapAdd(Frame, 10)));
  }
  GrendakX = WrapSub(GrendakX, 4);
  AnimateGrendak();
  ShowGrendakAndShadow(GrendakX, FloatToInt(Ypos), ToByte(GrendakFrame + 5));
  if (Xpos < 800.0f) {
    GrendakFlag = 1;
    OverrideFrame = 0;
  }
  if (GrendakX < 630) {
    // Branch40 tests for 13 right after this call, so BowlOnTheShelf already runs in this pass. It
    // counts on GrendakCounter starting from 0.
    GrendakMode = 13;
    GrendakDir = 0;
    GrendakCounter = 0;
    AddDelayedDialogBubble3Lines(41, 6, 3, "Well, here are", "the experts in the",
                                 "Field of quietbulium.", 1, 0);
    Say({42, 10, 2, "Go ahead,", "they will help...", 100, 0});
  }
}

// Once the first arrival line has gone the creature turns to the shelf, reaches up
// and leaves the bowl there; then the hero is free.
void BowlOnTheShelf() {
  // Used as a pose flag: 0 draws the creature standing, 1 draws it reaching up.
  a = 0;
  // Two lines were queued on arrival, so at most one left means the first has gone. From then on
  // GrendakCounter times the scene: 1 to 40 turned to the shelf, 41 to 80 reaching up, and at 81
  // the bowl is placed.
  if (BubblesAtMost(1)) {
    GrendakDir = 1;
    GrendakCounter = ToByte(GrendakCounter + 1);
    if (GrendakCounter > 40) a = 1;
    if (GrendakCounter > 80) {
      GrendakMode = 14;
      GrendakCounter2 = Rand(240, 480);
      AddItemToScreen(610, 245, kBowl, 40, 1, 0);
      PlayEffect("TouchGlass");
      AddParticleCluster(610, 245, 8, 8, 255, 255, 255);
      DisableMovement = 0;
      // The idle sheet starts at 251, so the hero falls into his idle pose soon after he is freed.
      IdleCounter = 240;
    }
  }
  if (GrendakMode != 13) return;
  if (a == 0) {
    ShowGrendakAndShadow(GrendakX, FloatToInt(Ypos), ToByte(GrendakFrame + 5 * GrendakDir));
  } else {
    SetAlpha(0.3);
    DrawImage(ShadowPlayer, GrendakX - 46, Ypos + Float(kShadowDrop), 0);
    SetAlpha(1.0);
    DrawImage(GrendakOstrelGFX, GrendakX - 46, Ypos, 3);
  }
}

// The hook used: the hero backs to the shelf, pokes the bowl for 30 frames and it
// drops.
void PokeTheBowl() {
  // Both tests run in one pass: a step from 634 to 637 ends the walk and starts the poking at
  // once.
  if (Xpos < 636.0f) {
    Xpos = Xpos + 3.0f;
    Animate(0);
    OverrideFrame = WrapAdd(Frame, 10);
  }
  if (Xpos >= 636.0f) {
    OverrideFrame = 57;
    // Above 1200 this number is a timer and not a height. From 1246 it needs 30 frames to reach
    // kPokeEnd.
    GrendakBowlFall = WrapAdd(GrendakBowlFall, 1);
  }
  if (GrendakBowlFall == kPokeEnd) {
    PlayEffect("TouchGlass");
    // Dropping below 1200 ends the poking, and as the value is now between 0 and kBroken, Branch40
    // starts the fall in the same pass.
    GrendakBowlFall = kFallStart;
    OverrideFrame = 0;
    Retning = 1;
    RemoveFromInventory(kHook);
    // BowlFalls draws the bowl itself from here on, so the item on the shelf has to go or there
    // would be two.
    RemoveItemFromScreen(kBowl);
  }
}

// The first call moves the bowl from 246 to 250 and the last one lands it on 510. That value then
// stays as the lasting mark of the broken bowl, which Branch40 draws from the next pass on. At 2
// degrees a frame the bowl turns 132 degrees on the way down.
void BowlFalls() {
  GrendakBowlFall = GrendakBowlFall + 4;
  BowlAngle = std::fmod(BowlAngle + 2.0f, 360.0f);
  SetRotation(BowlAngle);
  DrawImage(Items48GFX, 610, GrendakBowlFall, kBowl);
  SetRotation(0);
  if (GrendakBowlFall == kBroken) {
    AddParticleCluster(610, 510, 10, 10, 65, 163, 230);
    GrendakCounter3 = 1;
    PlayEffect("GlassBreak");
    PlayEffect("bowl_breaks");
  }
}

// Rewinds the data on each call and reads from the top, so the page can be redrawn whole every
// frame. The last line read stays in the global s, which Destruction relies on.
void DrawPageLines(Int count) {
  RestoreData(DataBlock::Room40PageData);
  for (Int i = 1; i <= count; ++i) {
    s = ReadDataLine();
    CenterWhiteText(s, 27 + i);
  }
}

// One frame of the fade-in, drawn from back to front at the level f1; the companion stands where
// Branch40 draws her.
void DestroyedChamberPass() {
  SetAlpha(f1);
  DrawRoomBackground(quassids_chamber_destroyed);
  Wrecks();
  DrawImage(PelkaFrames, -20, 254, 10);
  ShowPanel();
  ShowPlayer(0, 0);
  ShowParticles();
}

// The creature wrecks the chamber: the room fades out, the page tells what happened,
// and the chamber fades in destroyed, the smoke rising. Runs to its end in this
// frame.
void Destruction() {
  TraceCall("Room40Destruction");
  OverrideFrame = 0;
  // The panel and the hero are drawn first so that the grabbed picture, which is then faded out,
  // holds them too.
  ShowPanel();
  ShowPlayer(0, 0);
  GrabScreen();
  GrabFadeOut();
  SetAlpha(1.0);
  // f1 climbs from 0 to 1 in steps of 0.02, about fifty frames.
  RunFade(f1, 0.0f, 0.02f, FadeWhile::Below, 1.0f, std::nullopt, [] {
    SetAlpha(f1);
    DrawImage(grendakquassids_intro, 0, 0, 0);
  });
  for (lnes = 1; lnes <= kPageLines; WrapInc(lnes)) {
    Cls();
    DrawImage(grendakquassids_intro, 0, 0, 0);
    DrawPageLines(lnes);
    // A spacer line holds a single space. It gets neither sound nor pause, so the next line
    // follows at once.
    const bool blank = s == " ";
    if (!blank) PlayEffect("S_ChangeScreen");
    FlipScreen();
    if (!blank) ScenePause(400);
  }
  PressEnterToContinue();
  FadeLevelOut(f1, 0.02f, [] {
    SetAlpha(f1);
    DrawImage(grendakquassids_intro, 0, 0, 0);
    DrawPageLines(kPageLines);
  });
  SetAlpha(1.0);
  // Leaves mode 100 so that the destruction cannot run again. Branch40's later tests see 200 in
  // this same pass and carry on with the wrecks and the walk.
  GrendakMode = 200;
  for (Int i = 0; i < 16; ++i) {
    const Int sy = Rand(80, 340);
    const Int sx = Rand(320, 360);
    AddSmoke(sx, sy, 40, 40);
  }
  RunFade(f1, 0.0f, 0.01f, FadeWhile::Below, 1.0f, std::nullopt, DestroyedChamberPass);
  SetAlpha(1.0);
  DisableMovement = 1;
}

// The hero walks to the freed companion and they talk.
void WalkToTheCompanion() {
  Retning = 1;
  Xpos = Xpos - 4.0f;
  Animate(0);
  // Plays the walk in reverse order: Frame 0 shows picture 16, Frame 1 shows 15, and so on.
  OverrideFrame = WrapSub(16, Frame);
  // Branch40 calls this only while Xpos is above 150, so the part below runs once, on the step
  // that brings him to 150 or less.
  if (Xpos > 150.0f) return;
  OverrideFrame = 0;
  PelkaSavedFromQuassids();
  // Opens the way from the chamber to the quarry, room 43, where the ship now stands between x 770
  // and 875.
  LeftmostScreen = 40;
  RightmostScreen = 43;
  OmbrelScreen = 43;
  OmbrelAtX1 = 770;
  OmbrelAtX2 = 875;
  DisableMovement = 1;
}

// Runs once, as it moves the mode on to 301 itself. Her start at -20 matches the place where she
// stood as a prisoner, so she does not jump.
void Farewell() {
  GrendakMode = 301;
  PelkaX = -20;
  PelkaRetning = 0;
  PelkaFrame = 0;
  PelkaFrameDelay = 0;
  DisableMovement = 1;
  Say({{1, 5, 1, "Alright Ostrel.", " ", 1, 1},
       {2, 7, 1, "Let's to go back to Earth.", " ", 90, 1},
       {3, 9, 1, "I'm going back to the Ombrel.", " ", 180, 1}});
}

void CompanionWalksOut() {
  PelkaX = WrapAdd(PelkaX, 4);
  PelkaFrameDelay = WrapAdd(PelkaFrameDelay, 1);
  if (PelkaFrameDelay > 12) {
    PelkaFrameDelay = 0;
    PelkaFrame = WrapAdd(PelkaFrame, 1);
    if (PelkaFrame > 5) PelkaFrame = 0;
  }
  DrawPelkaAndShadow(PelkaX, FloatToInt(Ypos - 8.0f), PelkaFrame);
  // The equality holds because she starts at -20 and moves by 4: after 130 frames she is exactly
  // at 500. Changing either number could skip this value and leave the hero locked.
  if (PelkaX == 500) {
    DisableMovement = 0;
    Retning = 0;
    Say({18, 11, 2, "Hmm, I'd better get back too...", "That's enough excitement for today.", 5,
         0});
  }
  // Reached at x 924. Room 41 waits for 400 to open the next part of the story.
  if (PelkaX > 920) GrendakMode = 400;
}

// ---- Room 41: the learning hall ----

void HallLight() {
  // Counts down and, on reaching 0, refills in the same frame with a new duration of 60 to 180
  // frames and a new brightness of 0.20 to 0.40.
  if (Screen71LightTimer > 0) Screen71LightTimer = Screen71LightTimer - 1;
  if (Screen71LightTimer == 0) {
    Screen71LightTimer = Rand(60, 180);
    f = Float(Rand(20, 40));
    Screen71LightValue = f / 100.0f;
  }
  SetAlpha(Screen71LightValue);
  DrawImage(learning_hall_fx, 783, 36, 0);
  SetAlpha(1.0);
}

void FirstTry() {
  if (LearningComputerMode != 0) return;
  if (!Hotspot(350, 550, 0, "S_ChangeScreen", 30)) return;
  LearningComputerMode = 1;
  DisableMovement = 1;
  // A running counter is above 0, so 1 starts it. Branch41 adds one per pass, this one included,
  // and ends the thinking when it reaches 181.
  LearningComputerCount = 1;
  PlayEffect("LearningComputerSND");
  Say({{16, 6, 1, "Wait..this..hmm, I think that constant", "", 20, 0},
       {17, 8, 1, "here is X on Nth level of..A*..up to", "", 100, 0},
       {18, 10, 1, "...4..times the..Oh, rubbish...", "", 250, 0},
       {35, 13, 1, "Oh, blast it, I'll make", "", 400, 0},
       {36, 15, 1, "a Dunce out of you yet,", "", 440, 0},
       {37, 17, 1, "...just you wait and see!", "", 600, 0}});
  // The ship's robot dog will have news of a distress call from the lab world.
  InitiateOmbrelConversation = 3;
  // Replaces the entry with the one-character text "1". The conversation number set above waits
  // until Branch5 runs in the console room.
  WorldsOpen[3].assign(1, '1');
}

// The kind in the selected slot, into ItemCarried (kept when the slot is empty);
// true when it is the hat or the bottle.
bool HoldsHatOrBottle() {
  // Guards against an old value: with an empty slot selected, ItemCarried may still name the hat
  // or the bottle from before.
  bool found = false;
  Index = 0;
  for (ItemsCarried* entry : ItemsCarried_list) {
    if (Index == ItemSelected) {
      ItemCarried = entry->whichtype;
      found = true;
    }
    WrapInc(Index);
  }
  return found && (ItemCarried == kHat || ItemCarried == kBottle);
}

// The reply to whichever of the two objects is placed first; the second one gets the longer talk
// instead.
void PlacedFirst(Int nextDelay) {
  Say({{1, 9, 1, "There, that suits you.", "", 5, 0},
       {2, 11, 2, "Hmm, but I need something else", "to complete the picture'.", nextDelay, 0}});
}

// Needs the computer to have finished thinking (mode 2 or more) and relies on HoldsHatOrBottle
// having set ItemCarried earlier in this pass. The hat and the bottle can come in either order.
void HatOnTheComputer() {
  if (Screen41HatPlaced != 0 || LearningComputerMode < 2 || ItemCarried != kHat) return;
  if (!Hotspot(350, 550, kHat, "FlibbleSND", 30)) return;
  if (Screen41BottlePlaced == 0) {
    PlacedFirst(60);
  } else {
    Say({{1, 9, 1, "There, that suits you.", "", 5, 0},
         {2, 11, 2, "Now you know how the", "student of yours might feel like...", 60, 0},
         {23, 2, 2, "How very odd, how very strange,", "how very clever...pure natural", 200, 10},
         {24, 5, 2, "intelligence, the practical skill", "replacing complex knowledge pattern...",
          260, 10},
         {25, 10, 2, "Cough, well..it's not all about dusty", "formulas and numbers, you know...",
          400, 0}});
  }
  AddItemToScreen(471, 305, kHat, 41, 1, 0);
  // The object moves from the inventory to the screen, and the placed flag keeps this from
  // happening twice.
  RemoveFromInventory(kHat);
  AddParticleCluster(471, 305, 4, 8, 255, 255, 0);
  Screen41HatPlaced = 1;
}

void BottleOnTheComputer() {
  if (Screen41BottlePlaced != 0 || LearningComputerMode < 2 || ItemCarried != kBottle) return;
  if (!Hotspot(350, 550, kBottle, "S_glass01", 30)) return;
  if (Screen41HatPlaced == 0) {
    PlacedFirst(30);
  } else {
    Say({{1, 9, 1, "There, that suits you.", "", 5, 0},
         {2, 11, 2, "Now you know how the", "student of yours might feel like...", 30, 0},
         {20, 2, 2, "How very odd, how very strange,", "how very clever...pure natural", 100, 0},
         {21, 5, 2, "intelligence, the practical skill", "replacing complex knowledge pattern...",
          130, 0},
         {22, 8, 2, "Cough, well..it's not all about dusty ", "formulas and numbers, you know...",
          160, 0}});
  }
  AddItemToScreen(413, 405, kBottle, 41, 1, 0);
  RemoveFromInventory(kBottle);
  AddParticleCluster(413, 405, 4, 8, 69, 28, 26);
  Screen41BottlePlaced = 1;
}

// Waits until the second object's talk has gone from the screen. Mode 6 then keeps it from running
// again, and a LearninghallDoor of 0 means open.
void TestPassed() {
  if (Screen41HatPlaced != 1 || Screen41BottlePlaced != 1 || LearningComputerMode >= 6) return;
  if (!BubblesAtMost(0)) return;
  Say({{1, 6, 2, "You have passed the test,", "you may proceed...", 1, 10},
       {25, 10, 2, "It worked...", "... the door opened.", 90, 0}});
  PlayEffect("DoorSlide");
  LearninghallDoor = 0;
  LearningComputerMode = 6;
}

// The computer thinks for 180 frames; the hero backs away from it meanwhile.
void ComputerThinks() {
  DrawImage(learningcomputer_sequence, 442, 342, OmbrelFrame);
  if (OmbrelFrame > 4) OmbrelFrame = 0;
  OmbrelFrameDelay = WrapAdd(OmbrelFrameDelay, 1);
  if (OmbrelFrameDelay > 13) {
    OmbrelFrameDelay = 0;
    OmbrelFrame = WrapAdd(OmbrelFrame, 1);
    if (OmbrelFrame > 4) OmbrelFrame = 0;
  }
  // Backs him off to the right in steps of 3, once the examining is over: from x 351 it takes 33
  // frames to reach 450. A hero already at 450 or beyond stays where he is.
  if (DisableMovement == 1 && Xpos < 450.0f && Examining == 0) {
    Xpos = Xpos + 3.0f;
    AnimateBackwards(0);
    OverrideFrame = WrapAdd(Frame, 10);
    Retning = 1;
    Idle = 0;
    SnapOutOfIt = 1;
    // The last backing step leaves picture 19 standing. Together with SnapOutOfIt it is the mark
    // by which Branch41 knows that he waits to be released.
    if (Xpos >= 450.0f) OverrideFrame = 19;
  }
}

}  // namespace

// The mode picks the room's look: below 200 the intact chamber with monitors and force field, from
// 200 on the ruin. Keep the tests in this order, since several stages set the mode that a later
// test looks for.
void Branch40() {
  DrawRoomBackground(GrendakMode < 200 ? quassids_chamber : quassids_chamber_destroyed);
  ChamberTick();
  if (GrendakMode < 200) Monitors();
  if (GrendakBowlFall == kBroken) DrawImage(Items48GFX, 610, 510, kBrokenBowl);
  if (GrendakMode < 14) ShowQuassids();
  if (GrendakMode == 14) QuassidsAndGrendak();
  // From 301 on she walks, and CompanionWalksOut draws her instead.
  if (GrendakMode < 301) DrawPelkaAndShadow(-20, 254, WrapAdd(OmbrelFrame, 10));
  if (GrendakMode < 200) {
    DrawForceField(Retning);
    ForceFieldWall();
  }
  if (GrendakMode == 12 && GrendakCounter3 == 0) Arrival();
  if (GrendakMode == 13) BowlOnTheShelf();
  if (GrendakBowlFall > 1200) PokeTheBowl();
  if (GrendakBowlFall > 0 && GrendakBowlFall < kBroken) BowlFalls();
  if (GrendakMode == 100) Destruction();
  if (GrendakMode >= 200) {
    Wrecks();
    if (GrendakMode == 200 && Xpos > 150.0f) WalkToTheCompanion();
  }
  // The talk's bubbles must be gone before the farewell begins. Mode 300 lasts only until the next
  // test, which turns it into 301.
  if (Xpos <= 150.0f && BubblesAtMost(0) && GrendakMode == 200) {
    DisableMovement = 1;
    IdleCounter = 240;
    GrendakMode = 300;
  }
  if (GrendakMode == 300) Farewell();
  if (GrendakMode == 301) CompanionWalksOut();
}

// Mode 0 is untouched, 1 thinking, 2 waiting for the two objects and 6 passed. The selected item
// is looked up before the placing steps because they depend on it.
void Branch41() {
  DrawRoomBackground(learning_hall);
  HallLight();
  if (LearninghallDoor == 1) DrawImage(learning_hall_door, 0, 168, 0);
  // The chamber can only be entered through the open door.
  LeftmostScreen = LearninghallDoor == 1 ? 41 : 40;
  OneShotRemark(Screen41LCmsg, Xpos < 720.0f,
                {{34, 3, 2, "AHA!", "...a learning computer!", 30, 0}});
  if (LearninghallDoor == 1 && LearninghallDoorMsg1 == 0 && Hotspot(5, 200, 0, "Blank", 30)) {
    PlayEffect("metaldoorknock");
    Say({2, 7, 2, "I wonder what's behind this door?", "Pelka could be in there...", 70, 0});
    LearninghallDoorMsg1 = 1;
  }
  FirstTry();
  const bool hatOrBottle = HoldsHatOrBottle();
  a = hatOrBottle ? 1 : 0;
  // Only for a hero with neither object selected, while the door is still shut.
  if (LearningComputerMode > 0 && a == 0 && LearninghallDoor == 1 &&
      Hotspot(350, 550, 0, "FlibbleSND", 30)) {
    Say({{30, 5, 1, "It is of no use, I must", "", 10, 0},
         {31, 7, 1, "find another way to defeat", "", 70, 0},
         {32, 9, 1, "this 'intelligence'...", "", 130, 0}});
  }
  HatOnTheComputer();
  BottleOnTheComputer();
  TestPassed();
  if (LearningComputerCount > 0) {
    LearningComputerCount = ToByte(LearningComputerCount + 1);
    if (LearningComputerCount > 180) {
      LearningComputerCount = 0;
      LearningComputerMode = 2;
      PlayEffect("FlibbleSND");
    }
  }
  if (LearningComputerMode == 1) ComputerThinks();
  // Released once three of the first try's six remarks are left; fewer as well, so
  // that two remarks ending on one frame cannot hold him for good.
  if (SnapOutOfIt == 1 && OverrideFrame == 19 && BubblesAtMost(3)) {
    OverrideFrame = 0;
    SnapOutOfIt = 0;
    Idle = 0;
    IdleCounter = 245;
  }
  if (LearningComputerMode == 2) {
    DrawImage(learningcomputer_answer, 426, 224, 0);
    // Undoes the lock that FirstTry set, now that the computer has answered.
    DisableMovement = 0;
  }
  if (LearningComputerMode >= 5) {
    DrawImage(learningcomputer_answer, 426, 224, 1);
    DisableMovement = 0;
  }
  // The chamber's talks start again on every entry through the hall.
  CannonSIN = 0;
  if (GrendakMode == 400) {
    // Moves on from 400 so that the sound, the opened world and the talk come once. At 410 room 40
    // still counts as destroyed.
    GrendakMode = 410;
    PlayEffect("DoorSlide");
    WorldsOpen[4].assign(1, '1');
    // The companion's going-home talk in the ship.
    InitiateOmbrelConversation = 5;
  }
}

// Places the ship in the next room with the same numbers that WalkToTheCompanion uses.
void Branch42() {
  DrawRoomBackground(pheln_village);
  OmbrelScreen = 43;
  OmbrelAtX1 = 770;
  OmbrelAtX2 = 875;
}

void Branch43() {
  DrawRoomBackground(quarry);
  // Matches OmbrelAtX1, the left edge of the ship's range; moving the ship means changing both.
  DrawOmbrelAT(770);
  OneShotRemark(Room43Msg, Xpos < 440.0f,
                {{8, 2, 2, "Somehow this seems oddly familiar...",
                  "...must be all those quarries I always end up in.", 2, 0},
                 {9, 5, 2, "Pelka ran off to explore again.",
                  "...I do hope she doesn't get into trouble again.", 150, 0}});
}
