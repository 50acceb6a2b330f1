/*
 * Runs rooms 50 to 54 as small state machines that advance with each call of their branch. In room
 * 50 GrendakMode leads from the patrol through the bowl and the talk to a scene with its own frame
 * loops, which sets Screen to 40; in room 53 ShipVal1 leads from the stuck hatch to the hat. Most
 * steps return at once when the state is not theirs, so the branches call them in story order and
 * a new state can start in the same frame. The state lives in globals shared between rooms: room
 * 51 resets the creature of room 50.
 */
#include "game/rooms/lab.h"

#include <algorithm>

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/energy.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/panel.h"
#include "game/frame/ship.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/frame/text.h"
#include "game/rooms/patterns.h"
#include "game/rooms/services.h"
#include "game/rooms/storm.h"

namespace {

constexpr Int kShadowDrop = 278;  // from a figure's top to its shadow
constexpr Int kEmptyPlayerFrame = 59;

// Item kinds of the lab world's puzzles.
constexpr Int kHook = 5;
constexpr Int kHat = 6;
constexpr Int kKey = 9;
constexpr Int kGoldfishBowl = 16;

// Frames of the item sheets the lab draws as signs over the creature.
constexpr Int kHeartFrame = 11;
constexpr Int kQuestionMarksFrame = 32;

// The creature's story states (GrendakMode) that this room runs.
constexpr Int kPatrol = 0;
constexpr Int kRant = 1;
constexpr Int kApproach = 2;
// The order of these numbers counts: Branch50 notices the bowl only below 3 and patrols only below
// 5, and HoldsItsBowl acts from 7 up. A new state must fall on the right side of those tests.
constexpr Int kSeesBowl = 6;
constexpr Int kHoldsBowl = 7;
constexpr Int kTalk = 8;
constexpr Int kWalkOut = 9;
constexpr Int kDiningRoom = 10;
constexpr Int kJourney = 11;
constexpr Int kArrives = 12;

constexpr Int kPatrolRight = 460;  // the far end of the patrol, near the bed
constexpr Int kGripHolds = 160;    // frames of the grip before the hero passes out
constexpr Int kHarderGrip = 80;

Int YposInt() { return FloatToInt(Ypos); }

// The lab light flickers: now and then it takes a new strength and keeps it.
void LabLight() {
  // One call in 32 on average draws a new strength from 0 to 0.7. fx is a shared global, so the
  // light keeps its strength between frames until something writes it.
  if (Rand(1, 32) == 16) fx = Float(Rnd(0.7, 0));
  SetAlpha(fx);
  DrawImage(grendak_lablight, 433, 120, 0);
  SetAlpha(1.0);
}

void LabPicture() {
  DrawRoomBackground(grendak_lab);
  LabLight();
  ShowItemsBehind();
}

void OverShadow(Int x, Int shadowY) {
  SetAlpha(0.3);
  DrawImage(ShadowPlayer, x, shadowY, 0);
  SetAlpha(1.0);
}

// ---- Room 50: the creature's patrol ----

// The ranting creature stands where it is; its words go over its head. A creature
// at the left wall would put the bubble off the screen: the column stops at 0.
void BeginRant() {
  GrendakMode = kRant;
  // The first of these 120 frames is counted off at once, because RantCountdown runs after
  // PatrolWalk in the same frame. The countdown is kept to a byte, so a length must not exceed
  // 255.
  GrendakCounter = 120;
  GrendakFrame = 0;
  GrendakFrameDelay = 0;
  // At GrendakX 20 this gives 1, and 1 - 2 would be column -1, so the bubble goes to 0.
  x = GrendakX / 16;
  a = Rand(1, 5);
  SpeechBubbles_list.Clear();
  const Int col = std::max(0, x - 2);
  switch (a) {
    case 1:
      Say({col, 9, 2, "Damned Mebrin, he destroyed", "MY precious bowl...fool! FOOL!", 2, 8});
      break;
    case 2: Say({col, 7, 1, "Damn Mebrin!", "", 2, 8}); break;
    case 3: Say({col, 9, 1, "My precious bowl...DESTROYED!", "", 2, 8}); break;
    case 4: Say({col, 9, 2, "My love...lost.", " My bowl...gone.", 2, 8}); break;
    default: Say({col, 9, 2, "Damn you Mebrin!", "Damn you!!....", 2, 8}); break;
  }
}

// The creature walks to its target and turns on the spot just short of it.
void PatrolWalk() {
  if (GrendakMode != kPatrol || GrendakDeathgrip != 0) return;
  if (GrendakDir == 0) {
    GrendakX = GrendakX + 2;
    if (GrendakX >= GrendakXtarget) {
      // The step that reaches the target is taken back, so this frame only turns: from 458 with
      // target 460 the creature stays at 458, faces left and heads for 0. Each end sets the other
      // as the next target.
      GrendakX = GrendakX - 2;
      GrendakXtarget = 0;
      GrendakDir = 1;
    }
  } else {
    GrendakX = GrendakX - 2;
    if (GrendakX <= GrendakXtarget) {
      GrendakX = GrendakX + 2;
      GrendakXtarget = kPatrolRight;
      GrendakDir = 0;
    }
  }
  if (GrendakCounter > 0) GrendakCounter = ToByte(GrendakCounter - 1);
  if (Rand(1, 100) == 16 && GrendakCounter == 0 && GrendakMode == kPatrol) BeginRant();
}

// Adds 2 pixels to the step of PatrolWalk: a creature walking right covers 4 a frame, while for
// one walking left the two steps cancel and it turns to the right.
void Approach() {
  if (GrendakMode == kPatrol && Xpos - Float(GrendakX) < 300.0f && GrendakDeathgrip == 0)
    GrendakMode = kApproach;
  if (GrendakMode == kApproach) {
    GrendakX = GrendakX + 2;
    GrendakDir = 0;
  }
}

void RantCountdown() {
  if (GrendakMode != kRant) return;
  GrendakCounter = ToByte(GrendakCounter - 1);
  if (GrendakCounter == 0) {
    GrendakMode = kPatrol;
    GrendakCounter = 240;  // no new rant for a while
  }
}

void BowlOnTheBed() {
  if (!Hotspot(450, 630, kGoldfishBowl, "Blank", 35)) return;
  RemoveFromInventory(kGoldfishBowl);
  AddItemToScreen(530, 376, kGoldfishBowl, 50, 1, 0);
  // Nothing here clears this flag, so a bowl put down early still counts when the creature later
  // passes x 370.
  GoldfishbowlPlaced = 1;
  PlayEffect("glassonbed2");
}

// The creature's hands close on the hero when their pictures touch; the walking
// sheet is tested until the idle animation starts.
void GripTest() {
  if (GrendakDeathgrip != 0) return;
  const TImage* sheet = &PlayerGFX;
  if (IdleCounter >= 251) {
    if (CurrentFrame > 7) CurrentFrame = 0;
    sheet = &PlayerIdleGFX;
  }
  b = GrendakFrame;
  // Both pictures are tested at the hero's height, his own 20 pixels right of Xpos. The creature's
  // frame is the bare GrendakFrame, without the offsets that Patrol adds for drawing.
  a = ImagesCollide2(*sheet, WrapAdd(FloatToInt(Xpos), 20), YposInt(), CurrentFrame, 0, 1, 1,
                     GrendakGFX, GrendakX, YposInt(), b, 0, 1, 1);
  if (a == 1) GrendakDeathgrip = 1;
}

// The walk comes first so that the grip is tested at the new position, and the grip comes before
// the drawing so that the frame of the touch already shows the hero held.
void Patrol() {
  PatrolWalk();
  Approach();
  RantCountdown();
  BowlOnTheBed();
  GripTest();
  if (GrendakDeathgrip > 0) {
    // The frame of the touch counts as 2, so the picture changes at 81, on the 80th frame, and
    // LoseEnergy is set at 161, on the 160th.
    GrendakDeathgrip = ToByte(GrendakDeathgrip + 1);
    OverrideFrame = kEmptyPlayerFrame;  // the branch shows the hero in the creature's hands
  }
  AnimateGrendak();
  // An approach lasts one frame and must be earned again by the distance. It is cleared before the
  // sum below, where mode 2 would add 20. Frame 3 walking left gives 3 + 5 + 0 = 8; ranting to the
  // left it gives 3 + 5 + 10 = 18.
  if (GrendakMode != kRant) GrendakMode = kPatrol;
  GrendakFrameDraw = ToByte(WrapAdd(GrendakFrame, WrapAdd(WrapMul(5, GrendakDir),
                                                          WrapMul(10, GrendakMode))));
  if (GrendakDeathgrip == 0) {
    ShowGrendakAndShadow(GrendakX, YposInt() - 4, GrendakFrameDraw);
  } else {
    OverShadow(GrendakX, YposInt() + kShadowDrop);
    DrawImage(GrendakOstrelGFX, GrendakX, YposInt() - 4, GrendakDeathgrip > kHarderGrip ? 1 : 0);
  }
  if (GrendakDeathgrip > kGripHolds) LoseEnergy = 1;
}

// ---- Room 50: the bowl and the talk ----

void SeesItsBowl() {
  if (GrendakMode != kSeesBowl) return;
  // Branch50 sets the counter to 0 on entry, so the stare ends on its 121st frame. Clearing the
  // grip releases a held hero and leaves the byte at 0 for the heart in HoldsItsBowl.
  GrendakCounter = ToByte(GrendakCounter + 1);
  GrendakDeathgrip = 0;
  OverrideFrame = 0;
  SpeechBubbles_list.Clear();
  ShowGrendakAndShadow(GrendakX, YposInt() - 4, 10);
  DrawImage(ItemsGFX, 490, YposInt() - 40, kQuestionMarksFrame);
  if (GrendakCounter <= 120) return;
  // HoldsItsBowl runs next in this same frame and counts its own wait from here.
  GrendakCounter = 0;
  GrendakMode = kHoldsBowl;
  RemoveItemFromScreen(kGoldfishBowl);
  PlayEffect("grendakhuh");
  SpeechBubbles_list.Clear();
  AddDialogBubbleTime(24, 10, 1, "My Precious!", "", 10, 230, 8);
  DisableMovement = 1;
  Retning = 1;
}

void TheTalk() {
  Say({{3, 5, 1, "My Precious! I've found you!", "", 1, 8},
       {4, 7, 2, "Why don't you answer me?", "Speak...", 80, 8},
       {34, 8, 2, "Err, maybe I can help,", "I am the Ostrel...", 200, 0},
       {5, 11, 1, "What is wrong with my precious?", "", 300, 8},
       {35, 5, 2, "quietbulium fantasticum,", "yes, very bad condition...", 520, 0},
       {6, 9, 1, "What? Help me Strel!", "", 620, 8}});
  AddDelayedDialogBubble3Lines(36, 10, 3, "Lucky you, I have", "friends with a cure,",
                               "just follow me...", 740, 0);
}

// The creature clutches its bowl; a heart sways up out of the screen and starts
// again above its head every 256 frames.
void HoldsItsBowl() {
  if (GrendakMode < kHoldsBowl) return;
  if (GrendakMode == kHoldsBowl) GrendakCounter = ToByte(GrendakCounter + 1);
  OverShadow(GrendakX, YposInt() + 274);
  DrawImage(GrendakOstrelGFX, GrendakX - 54, YposInt() - 5, 2);
  // The grip byte now drives the heart: at 100 it floats 130 pixels above Ypos. Patrol does not
  // run in these modes, so passing 160 costs no energy here.
  GrendakDeathgrip = ToByte(GrendakDeathgrip + 1);
  DrawImage(ItemsGFX, 490.0 + 60.0 * Sin(GrendakDeathgrip), double(YposInt() - 30 - GrendakDeathgrip),
            kHeartFrame);
  // One state is handled per frame, so the talk is queued a frame before an empty bubble list can
  // be taken for its end.
  if (GrendakMode == kHoldsBowl && GrendakCounter > 200) {
    GrendakMode = kTalk;
    TheTalk();
  } else if (GrendakMode == kTalk && BubblesAtMost(0)) {
    // From the next frame Branch50 leaves out both bowl steps, and room 51 no longer resets the
    // creature.
    GrendakPuzzleSolved = 1;
    Retning = 0;
    GrendakMode = kWalkOut;
    Say({45, 11, 1, "Come on, Grendak.", "", 1, 0});
  }
}

// ---- Room 50: the way out to the crystal world ----

// Both walk to the right, the hero drawn by the branch.
void WalkBothRight() {
  // Equal steps keep the distance between the two. The creature's frame has no offset, which
  // selects the set facing right.
  Xpos = Xpos + 4.0f;
  GrendakX = GrendakX + 4;
  IdleCounter = 0;
  Animate(0);
  AnimateGrendak();
  OverrideFrame = kEmptyPlayerFrame;
  ShowPlayerAndShadow(FloatToInt(Xpos), YposInt(), ToByte(Frame));
  ShowGrendakAndShadow(GrendakX, YposInt(), GrendakFrame);
}

void WalkOutOfTheLab() {
  if (GrendakMode != kWalkOut) return;
  WalkBothRight();
  if (GrendakX <= 1024) return;
  GrendakMode = kDiningRoom;
  // Both start again left of the picture with the hero 200 pixels ahead, so he enters first.
  // ThroughTheDiningRoom takes over in this same call and clears the lab already drawn.
  Xpos = -75.0f;
  GrendakX = -275;
  f1 = 1.0f;
  OverrideFrame = 0;
}

// The dining room fades behind the two once the hero is well into it.
void ThroughTheDiningRoom() {
  if (GrendakMode != kDiningRoom) return;
  Cls();
  SetAlpha(f1);
  DrawRoomBackground(grendak_diningroom);
  ShowPanel();
  ShowItems();
  WalkBothRight();
  // At 4 pixels a frame from -75 the hero passes 250 on the 82nd frame, at 253; the fade then
  // takes about fifty frames.
  if (Xpos > 250.0f) f1 = f1 - 0.02f;
  if (f1 > 0.0f) return;
  f1 = 1.0f;
  SetAlpha(1.0);
  GrendakMode = kJourney;
  PlayEffect("S_Thrumm");
}

// The page and the hall pace themselves by the timer; once the window is asked to
// close they go by without waiting.
void TimerFlip() { Flip(ClosePending() ? 0 : -1); }

void JourneyPage() {
  CenterWhiteText("You lead Grendak across the desolate landscape of Ystra", 10);
  CenterWhiteText("and back to the Ombrel. Once there you set the coordinates", 12);
  CenterWhiteText("for the Planet of the Phelns where you arrive moments later.", 14);
  CenterWhiteText("You lead Grendak through the Pheln village and head towards", 16);
  CenterWhiteText("The Quassids in the lab. Perhaps Grendak can help free Pelka?", 18);
  CenterWhiteText("Press enter to continue...", 24);
}

// Clears, draws and flips by itself, because TheJourney does not return to its caller between
// frames.
void PagePass() {
  Cls();
  SetAlpha(f1);
  JourneyPage();
  TimerFlip();
}

void HallPass() {
  Cls();
  SetAlpha(f1);
  DrawRoomBackground(learning_hall);
  ShowPanel();
  ShowItems();
  Xpos = Xpos - 4.0f;
  GrendakX = GrendakX - 4;
  IdleCounter = 0;
  OverrideFrame = kEmptyPlayerFrame;
  AnimateBackwards(0);
  AnimateGrendak();
  ShowPlayerAndShadow(FloatToInt(Xpos), YposInt(), ToByte(WrapAdd(Frame, 10)));
  // Adding 5 selects the creature's left-facing set, as GrendakDir 1 does in Patrol.
  ShowGrendakAndShadow(GrendakX, YposInt(), ToByte(WrapAdd(GrendakFrame, 5)));
  f1 = std::min(f1 + 0.02f, 1.0f);
  TimerFlip();
}

// The crystal chamber takes over: its beings stand where they start, their talks
// count as held, the hall door is open, and the two walk in from the right.
void HandOverToTheChamber() {
  Quassids_list.Clear();
  AddQuassids(135, 0, 2);
  AddQuassids(300, 0, 1);
  SetAlpha(1.0);
  GrendakMode = kArrives;
  CannonSIN = 3;
  Room40Conversation = 2;
  LearninghallDoor = 0;
  // Branch50 is still running here, so whatever follows in this frame, DrawScreenTail included,
  // already sees room 40.
  Screen = 40;
  Xpos = 1024.0f;
  GrendakX = 1224;
  Retning = 1;
  // The room number alone is not enough: the world, its room range and the Ombrel's place have to
  // agree with it.
  CurrentWorld = 3;
  LeftmostScreen = 40;
  RightmostScreen = 43;
  OmbrelScreen = 43;
  OmbrelAtX1 = 770;
  OmbrelAtX2 = 875;
}

// Plays the page and the hall to the end within one call. The loops have no exit for a closing
// window, so the handover is still reached and the globals are not left halfway.
void TheJourney() {
  if (GrendakMode != kJourney) return;
  TraceCall("LabJourney");
  f1 = 0.0f;
  ScenePause(200);
  // Drops earlier key presses, so that an old one cannot dismiss the page.
  FlushKeys();
  do {
    PagePass();
    f1 = f1 + 0.02f;
  } while (f1 < 1.0f);
  SetAlpha(1.0);
  PressEnterToContinue();
  f1 = 1.0f;
  do {
    PagePass();
    f1 = f1 - 0.02f;
  } while (f1 > 0.0f);
  SetAlpha(1.0);
  // The hero walks 150 pixels ahead, so the creature's position decides the end: from 550 it
  // reaches -78 on the 157th pass.
  Xpos = 400.0f;
  GrendakX = 550;
  f1 = 0.0f;
  do {
    HallPass();
  } while (GrendakX >= -75);
  HandOverToTheChamber();
}

// ---- Room 53: the wreck ----

void ShutHatch() {
  if (ShipDoor != 0) return;
  // The hook has a branch of its own, so a hero who carries it never hears that the hatch is
  // stuck.
  if (ItemCarried == kHook) {
    if (Hotspot(150, 350, kHook, "Blank", 1)) {
      PlayEffect("S_ChangeScreen");
      ShipVal1 = 1;
      DisableMovement = 1;
    }
  } else if (Hotspot(150, 350, 0, "Blank", 30)) {
    PlayEffect("metaldoorknock");
    Say({10, 7, 2, "Hmm, the hatch is stuck.", "Perhaps if I could pry it open?...", 40, 0});
  }
}

// The hero steps back facing the hatch, to have room for the hook.
void StepBack() {
  if (ShipVal1 != 1 || DisableMovement != 1 || !(Xpos < 280.0f)) return;
  // From 200 this takes 27 frames and ends at 281. Prying needs ShipVal2 above 0, hence the 1
  // below, and starts in that same frame.
  Xpos = Xpos + 3.0f;
  AnimateBackwards(0);
  OverrideFrame = WrapAdd(Frame, 10);
  Retning = 1;
  Idle = 0;
  if (Xpos >= 280.0f) {
    ShipVal1 = 2;
    ShipVal2 = 1;
  }
}

void Prying() {
  if (ShipVal1 != 2 || ShipVal2 <= 0 || DisableMovement != 1) return;
  ShipVal2 = ShipVal2 + 1;
  if (ShipVal2 < 60) {
    // The pose borrows the light's counter; 0 is raised to 1, so the first prying frame is 54 and
    // not 53.
    if (OmbrelLightFrame == 0) OmbrelLightFrame = 1;
    OverrideFrame = WrapAdd(OmbrelLightFrame, 53);
    // Serves here as a counter from 0 to 12, so the creak sounds once in 13 frames. From ShipVal2
    // 60 to 80 the pose goes on without it, and 81 opens the hatch.
    LastOverrideFrame = ToByte(LastOverrideFrame + 1);
    if (LastOverrideFrame > 12) LastOverrideFrame = 0;
    if (LastOverrideFrame == 4) PlayEffect("s_creak");
  } else if (ShipVal2 <= 80) {
    OverrideFrame = WrapAdd(OmbrelLightFrame, 53);
  } else {
    PlayEffect("s_hatch");
    // A value other than 0 selects the open picture and stops ShutHatch. Branch53 draws the doors
    // before this step, so they show open from the next frame.
    ShipDoor = 2;
    LastOverrideFrame = 0;
    DisableMovement = 0;
    OverrideFrame = 0;
    ShipVal1 = 3;
    Idle = 0;
    IdleCounter = 0;
    Say({24, 10, 1, "Hello, this looks familiar...", "", 40, 0});
  }
}

void OpenWreck() {
  if (ShipVal1 != 3 || DisableMovement != 0) return;
  if (!Hotspot(150, 350, 0, "s_click", 1)) return;
  ShipVal1 = 4;
  DisableMovement = 1;
  OverrideFrame = 0;
  ShipVal2 = 0;
}

void ToTheMachine() {
  if (ShipVal1 != 4 || DisableMovement != 1) return;
  bool there = Xpos == 200.0f;
  if (Xpos != 200.0f) {
    // The side is noted before the step because steps of 4 can jump over 200: from 203 the hero
    // lands on 199, which counts as there. A test for exactly 200 would send him back and forth.
    const bool fromRight = Xpos > 200.0f;
    Xpos = Xpos + (fromRight ? -4.0f : 4.0f);
    there = fromRight ? Xpos <= 200.0f : Xpos >= 200.0f;
    AnimateBackwards(0);
    Retning = 1;
    Idle = 0;
  }
  if (there) {
    ShipVal1 = 5;
    ShipVal2 = 1;
  }
}

void PoseAtTheMachine() {
  if (ShipVal1 != 5) return;
  // ShipVal2 starts at 1 and is raised before the test, so it is 30 on the 29th frame, when
  // MachineRuns takes over at once.
  ShipVal2 = ShipVal2 + 1;
  OverrideFrame = 56;
  if (ShipVal2 == 30) {
    ShipVal1 = 6;
    OverrideFrame = 0;
  }
}

void MachineScreenAt(Float alpha) {
  SignAlpha = alpha;
  SetAlpha(SignAlpha);
  DrawImage(transmutation_screen, 90, 60, 0);
  SetAlpha(1.0);
}

// The machine lights up, shows its screen, thinks, and drops a hat.
void MachineRuns() {
  if (ShipVal1 != 6) return;
  OverrideFrame = 17;
  DrawImage(transmutaion_machine, 204, 320, OmbrelLightFrame);
  // One counter paces the show in steps of 1, so each test for a single value hits once. Up to 100
  // only the machine is lit, 101 to 199 fade the screen in, 200 to 399 flicker between two frames
  // and 400 to 499 fade it out; alpha is 0.5 at both 150 and 450.
  ShipCounter = ShipCounter + 1;
  Idle = 0;
  IdleCounter = 0;
  if (ShipCounter == 101) PlayEffect("s_learning1");
  if (ShipCounter >= 101 && ShipCounter <= 199) MachineScreenAt(Float(ShipCounter - 100) / 100.0f);
  if (ShipCounter >= 200 && ShipCounter <= 399) {
    DrawImage(transmutation_screen, 90, 60, Rand(0, 1));
    if (ShipCounter == 250) Say({22, 13, 1, "Yes, definitely seen this before...", "", 1, 0});
  }
  if (ShipCounter == 400) PlayEffect("s_learning1");
  if (ShipCounter >= 400 && ShipCounter <= 499)
    MachineScreenAt(1.0f - Float(ShipCounter - 400) / 100.0f);
  if (ShipCounter == 500) {
    DisableMovement = 0;
    OverrideFrame = 0;
    ShipVal1 = 7;
    // The counter changes its role here: from now on it is the height of the hat in HatFalls.
    ShipCounter = 200;
    PlayEffect("s_hat");
    AddParticleCluster(150, 200, 10, 12, 192, 192, 192);
  }
}

void HatFalls() {
  if (ShipVal1 != 7) return;
  // From 200 in steps of 4 the hat passes 508, still below 510, and stops at 512. It is drawn
  // there once more before the item on the floor replaces it.
  if (ShipCounter < 510) ShipCounter = ShipCounter + 4;
  DrawImage(ItemsGFX, 158, ShipCounter, kHat);
  if (ShipCounter <= 509) return;
  AddItemToScreen(150, 526, kHat, 53, 0, 1);
  // No step tests for 8, so the machine gives a single hat.
  ShipVal1 = 8;
  OverrideFrame = 0;
  IdleCounter = 240;
  Say({{20, 8, 1, "Yes, now I know, the matter", "", 30, 0},
       {21, 10, 1, "transmutation and materialisation box", "", 120, 0},
       {22, 12, 1, "and it gave me a...Dunce hat? Hmm...", "", 210, 0}});
}

}  // namespace

void Branch50() {
  LabPicture();
  // Tested before Patrol, so the creature that notices the bowl neither walks nor grips in this
  // frame. It works from a rant or a grip too, which makes the bowl a way out of the creature's
  // hands.
  if (GrendakX > 370 && GoldfishbowlPlaced == 1 && GrendakMode < 3) {
    GrendakMode = kSeesBowl;
    GrendakCounter = 0;
  }
  OneShotRemark(Room50Msg, true,
                {{32, 6, 2, "Ahh, there he is, Grendak!", "Now...better be careful.", 5, 0}});
  if (GrendakMode < 5) Patrol();
  if (GrendakPuzzleSolved == 0) {
    SeesItsBowl();
    HoldsItsBowl();
    if (LoseEnergy == 1) EnergyLossStep();
  }
  WalkOutOfTheLab();
  ThroughTheDiningRoom();
  TheJourney();
}

void Branch51() {
  GrendakScreenAndLightning();
  if (Room51Door == 0) DrawImage(grendak_labdoor, 0, 176, 0);
  OneShotRemark(Room51Msg, Xpos < 150.0f,
                {{4, 8, 1, "Strange door, no visible lock...", "", 2, 0},
                 {6, 10, 1, "I can hear some incoherent growling on the other side...", "", 40, 0}});
  if (Room51Door == 0) LeftWall(-38.0f);
  if (Hotspot(-50, 100, kKey, "Blank", 30)) {
    PlayEffect("S_Blip");
    // The door and its wall at -38 were handled above, so both are gone from the next frame.
    Room51Door = 1;
    RemoveFromInventory(kKey);
    Say({{8, 8, 1, "The key works.", "", 2, 0}, {9, 10, 1, "The door opened!", "", 60, 0}});
    PlayEffect("DoorSlide");
  }
  // Until it follows the hero, the creature next door starts its patrol afresh from
  // wherever this room last put it.
  if (GrendakPuzzleSolved == 0) {
    // The start lies left of the target whatever is drawn, as direction 0 needs; with direction 1
    // PatrolWalk would turn at once. A hero who leaves while the creature stares at the bowl sets
    // it back to the patrol, but GoldfishbowlPlaced stays, so the stare can begin again.
    GrendakX = Rand(50, 200);
    GrendakXtarget = Rand(300, 460);
    GrendakDir = 0;
    GrendakFrame = 0;
    GrendakFrameDelay = 0;
    GrendakMode = 0;
    GrendakCounter = 0;
    GrendakDeathgrip = 0;
  }
}

void Branch52() {
  GrendakScreenAndLightning();
  DrawImage(dead_mebrin, 228, 446, MebrinMode);
  if (Xpos < 550.0f && MebrinSpeech == 0) {
    MebrinSpeech = 1;
    Say({{2, 4, 1, "NO! Wait! Don't go in there...", "", 2, 9},
         {20, 6, 1, "Who are you, what the devil has happened?", "", 100, 0},
         {2, 8, 2, "I am Mebrin...with my assistant Drusk, I was",
          "putting together the smartest brain in the universe.", 200, 9},
         {2, 11, 2, "It was..the Brain of Grendak, but he was",
          "too impatient to wait for proper transplant...", 300, 9},
         {20, 3, 1, "Grendak? Impossible!", "", 550, 0},
         {20, 5, 1, "He was condemned and executed,", "", 650, 0},
         {20, 7, 1, "the worst criminal mind that ever was...", "", 750, 0},
         {2, 9, 1, "Yes, criminal and brilliant..but impatient!", "", 1000, 9},
         {2, 11, 1, "I've collected parts of bodies from", "", 1100, 9},
         {2, 13, 1, "fallen ships...but the brain...", "", 1200, 9},
         {20, 6, 1, "Speak, my man, what did you do?", "", 1450, 0},
         {2, 8, 2, "The brain is now...insane!", "...Insane in the membrane!!", 1600, 9},
         {26, 11, 1, "Insane? Hardly a surprise...", "", 1740, 0}});
  }
  if (MebrinSpeech == 1 && SpeechBubbles_list.Count() >= 1) {
    // Renewed in each frame while a bubble is left, so the hero cannot walk out of the story.
    DisableMovement = 1;
    OverrideFrame = 17;  // the hero stands and listens
  }
  if (MebrinSpeech == 1) {
    Idle = 0;
    IdleCounter = 0;
    if (BubblesAtMost(0)) {
      Say({{2, 13, 1, "Stay away..stay a....way....", "", 1, 9},
           {25, 8, 2, "Poor fella. He died.", "Couldn't hang on anymore.", 120, 0},
           {26, 11, 1, "Literally dropped his claw.", "", 220, 0}});
      PlayEffect("11Throw");
      // This is the item that ShutHatch in room 53 asks for.
      AddItemToScreen(376, 526, kHook, 52, 0, 1);
      AddParticleCluster(366, 516, 8, 16, 255, 212, 212);
      PlayEffect("s_argh");
      MebrinMode = 1;
      // State 2 keeps the story from starting again; the hero is free to walk while the last three
      // remarks play.
      MebrinSpeech = 2;
      DisableMovement = 0;
      OverrideFrame = 0;
    }
  }
}

void Branch53() {
  // Brings the light frame back into 0 to 2 before AnimateOmbrel steps it; Prying and MachineRuns
  // use the result in this same frame.
  if (OmbrelLightFrame > 2) OmbrelLightFrame = 0;
  AnimateOmbrel();
  GrendakScreenAndLightning();
  DrawImage(ship_doors, 168, 258, ShipDoor == 0 ? 0 : 1);
  ShutHatch();
  StepBack();
  Prying();
  OpenWreck();
  ToTheMachine();
  PoseAtTheMachine();
  MachineRuns();
  HatFalls();
  // Agrees with Branch54, which draws the Ombrel at 770, and is in force before the hero walks on
  // to that room.
  OmbrelScreen = 54;
  OmbrelAtX1 = 770;
  OmbrelAtX2 = 875;
}

void Branch54() {
  GrendakScreenAndLightning();
  DrawOmbrelAT(770);
  OneShotRemark(Screen54Msg, Xpos < 400.0f,
                {{15, 6, 2, "Terrible weather here.", "... just like London.", 1, 0}});
}

// A fresh start like the one in room 51. The grip must return to 0, or Patrol would go on counting
// it and set LoseEnergy again, and OverrideFrame 0 ends the empty hero frame. The placed bowl is
// left alone.
void EnergyLossResets50() {
  GrendakX = Rand(50, 200);
  GrendakXtarget = Rand(300, 460);
  GrendakDir = 0;
  GrendakFrame = 4;
  GrendakFrameDelay = 0;
  GrendakMode = 0;
  GrendakCounter = 0;
  GrendakDeathgrip = 0;
  OverrideFrame = 0;
}

// Draws the creature without AnimateGrendak or a walking step, so it stands still; its frame comes
// from the same sum as in Patrol. The light can still flicker, because LabPicture draws it anew.
void EnergyLossStill50() {
  LabPicture();
  ShowGrendakAndShadow(GrendakX, YposInt(),
                       ToByte(WrapAdd(GrendakFrame, WrapAdd(WrapMul(5, GrendakDir),
                                                            WrapMul(10, GrendakMode)))));
  ShowPanel();
  ShowMisc();
}
