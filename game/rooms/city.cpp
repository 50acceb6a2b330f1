/*
 * Plays rooms 64 to 71, the beach, the London streets and the rooms behind the warehouse doors.
 * Each Branch function runs one pass of its room: it draws the background, then calls small steps
 * that test saved progress flags and move them on, so a scene advances a little per pass. Flags
 * link the rooms, as when the computer in 71 switches on the shield in 70. The longer fades and
 * trips run their own loops inside a single call. Figures, fades and counters share globals such
 * as Xpos, OverrideFrame, NewFade, DummyVar and CannonSIN, so the order of the steps matters.
 */
#include "game/rooms/city.h"

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/companion.h"
#include "game/frame/datatable.h"
#include "game/frame/energy.h"
#include "game/frame/gate.h"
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
#include "game/rooms/reach.h"
#include "game/rooms/tpoly.h"
#include "game/scenes/base_destruction.h"
#include "game/scenes/council.h"
#include "game/scenes/lifts.h"
#include "game/scenes/rescue.h"
#include "game/scenes/short_conversations.h"
#include "game/scenes/transmitter.h"

namespace {

constexpr Int kShadowDrop = 278;  // from a figure's top to its shadow

// Item kinds the city's puzzles give and take.
constexpr Int kTool = 1;  // the Whirlspanner
// These numbers are positions in ItemDescriptions as well as the whichtype of carried and lying
// items, so they must change together with that table.
constexpr Int kWrench = 10;
constexpr Int kTape = 13;
constexpr Int kDoll = 22;
constexpr Int kGun = 23;
constexpr Int kGasTank = 24;
constexpr Int kDetonator = 28;
constexpr Int kCoolant = 30;
constexpr Int kCoolantRest = 31;

// The shared beam angle, one step of 8 degrees.
void StepCannonSIN() { CannonSIN = WrapMod(WrapAdd(CannonSIN, 8), 360); }

// A figure the room draws itself, over the shared shadow.
void FigureOverShadow(const TImage& sheet, Int shadowX, Int x, Int frame, double alpha = 1.0) {
  // The shadow keeps its own alpha of 0.3 whatever alpha is passed, so fading a figure this way
  // leaves its shadow. The height is Ypos, the player's own, which puts both on the same floor.
  SetAlpha(0.3);
  DrawImage(ShadowPlayer, shadowX, double(Ypos) + kShadowDrop, 0);
  SetAlpha(alpha);
  DrawImage(sheet, x, double(Ypos), frame);
  SetAlpha(1.0);
}

// ---- Room 64: the beach ----

void GuardShadow() {
  SetAlpha(0.3);
  DrawImage(ShadowPlayer, DraskanXpos, double(Ypos) + kShadowDrop, 0);
  SetAlpha(1.0);
}

// NewFade is the guard's alpha, so it has to be above zero whenever he should be seen; the aiming
// stage of Capture sets it to 1 for that reason.
void Guard() { FigureOverShadow(DraskansGFX, DraskanXpos, DraskanXpos, DraskanFrame, NewFade); }

// From the guard's gun to the hero; the far end bobs with CannonSIN (in `y`).
void StunBeam() { GlowLine(611, 299, kStunBeam, 706, Float(y), kStunBeam, 48); }

void ComicPage(Float alpha) {
  SetAlpha(alpha);
  DrawImage(DraskanComic, 0, 0, 0);
  // Rewinding to the start of the block on each pass makes the eight reads give the same lines
  // every time. Without it the next pass would read on past them.
  RestoreData(DataBlock::CaptureComicData);
  for (Int i = 0; i < 8; ++i) WriteFontWhite(ReadDataLine(), 2, Float(29 + i), 16);
}

// The capture's end: the beach fades out under the beam, the comic page, the hero's
// pockets emptied onto the beach, and the companion alone in the ship.
void CaptureEnd() {
  // Runs the whole ending inside one call, so none of Branch64's other steps get a turn until the
  // companion stands in the ship. NewFade drives the beach, the comic's arrival and the ship,
  // while f1 takes the comic page away.
  Screen64DoorOpen = 0;
  NewFade = 1.0f;
  FadeLevelOut(NewFade, 0.02f, [] {
    SetAlpha(NewFade);
    DrawRoomBackground(Screen64);
    ShowFadingItems();
    ShowPlayer(0, OverrideFrame);
    Guard();
    StunBeam();
    GuardShadow();
    SetAlpha(NewFade);
    ShowMisc();
    SetAlpha(1.0);
    ShowPanel();
    GuardShadow();
    TPoly::_End();
  });
  SpeechBubbles_list.Clear();
  if (SoundON == 1 && Sound::IsPlaying("64seagulls") != 0) Sound::Stop("64seagulls");
  NewFade = 0.0f;
  FadeLevelIn(NewFade, 0.02f, [] { ComicPage(NewFade); });
  NewFade = 1.0f;
  PressEnterToContinue();
  RunFade(f1, 1.0f, -0.02f, FadeWhile::Above, 0.0f, std::nullopt, [] { ComicPage(f1); });
  SetAlpha(1.0);

  // Everything he carried lies on the beach, his tool too.
  tempi = 0;
  for (ItemsCarried* entry : ItemsCarried_list) {
    // Items land 64 pixels apart in carrying order, at 400, 464, 528 and so on. Each keeps its
    // DenyPickup flag and starts bouncing.
    AddItemToScreen(WrapAdd(400, WrapMul(64, tempi)), 526, entry->whichtype, 64,
                    entry->DenyPickup, 1);
    // The entry is removed after its kind and flag have been read. The loop depends on the list
    // allowing the current entry to be removed while it is walked.
    ItemsCarried_list.Remove(entry);
    tempi = WrapAdd(tempi, 1);
  }

  // The companion is steered now, still held for her monologue in the ship.
  WhoPlays = 1;
  Retning = 1;
  Examining = 0;
  OverrideFrame = 0;
  IdleCounter = 248;
  Idle = 0;
  // Ends the capture's stages. Left at 4, the next pass of Branch64 would play this ending again
  // when the companion reaches the beach.
  RunScreen66cinematic1 = 0;
  NewFade = 0.0f;
  Screen = 5;
  FadeLevelIn(NewFade, 0.02f, [] {
    SetAlpha(NewFade);
    DrawRoomBackground(ConsoleRoom);
    DrawImage(ConsolePlanetsGFX, 844, 150, CurrentWorld);
    // The checked read answers frame 0 if the column counter lies outside the table's 15 entries.
    DrawImage(ConsoleRoomColumn, 478, 246, TableAt(CentralColumnFrames, ConsoleRoomColumnFrame));
    ShowTobble();
    ShowPlayer(0, OverrideFrame);
    ShowFadingItems();
    ShowForeground();
    ShowParticles();
    ShowMisc();
    ShowMisc();
    SetAlpha(1.0);
    ShowPanel();
  });
  Screen5Dialogue1 = 1;
  RelocateItems(kTape, 20, 30, 7);  // the station's tape, where she can reach it
  KeepWhatIsNeededInReach(StoryPoint::HeroCaptured);
  NewFade = 1.0f;
}

// Moves the capture through RunScreen66cinematic1: 1 he backs off to 650, 2 the guard walks out, 3
// they talk while he aims, 4 the ending. The stages are separate tests in rising order, so a pass
// that completes one goes straight on into the next.
void Capture() {
  if (RunScreen66cinematic1 == 1) {
    // He backs away from the door, facing it.
    if (Xpos < 650.0f) {
      Xpos = Xpos + 3.0f;
      Retning = 0;
      AnimateBackwards(0);
      // Frames from 10 up face left, as in HeroTripTo96, so he moves right while looking back at
      // the door.
      OverrideFrame = WrapAdd(Frame, 10);
    }
    if (Xpos >= 650.0f) {
      PlayEffect("S_DoorClose");
      RunScreen66cinematic1 = 2;
      // From the next pass Branch64 stops drawing the closed door. The guard starts at 400, the x
      // where that door picture stands.
      Screen64DoorOpen = 1;
      DraskanXpos = 400;
      Retning = 1;
      OverrideFrame = 19;
      Idle = 0;
      IdleCounter = 245;
    }
  }
  if (RunScreen66cinematic1 == 2) {
    // From 400 to 520 in steps of 2 takes 60 passes. The test after it sees 520 in the same pass
    // and queues the talk once, since the stage then becomes 3.
    if (DraskanXpos < 520) {
      DraskanXpos = WrapAdd(DraskanXpos, 2);
      AnimateDraskan(0);
      Guard();
    }
    if (DraskanXpos >= 520) {
      // All eight lines are queued together. Their rising delays, 25 up to 760, space out the
      // conversation, and the last number is the speaker: 3 for the guard, 0 for the hero.
      Say({{28, 14, 1, "HALT!", "", 25, 3},
           {29, 4, 1, "Hi, is that your bike over there?", "", 80, 0},
           {35, 6, 2, "You can get a citation for", "unlawful parking, you know?", 140, 0},
           {11, 9, 1, "WH..What? Stay where you are intruder!!", "", 230, 3},
           {31, 11, 2, "Oh don't worry, I mean no harm.", " I am the Ostrel...", 320, 0},
           {12, 5, 2, "Ostrel? I've heard of you!", "You are coming with me. NOW!", 550, 3},
           {28, 8, 1, "Certainly, but where are we going?", "", 650, 0},
           {15, 11, 1, "Hahaha...you will see...", "", 760, 3}});
      RunScreen66cinematic1 = 3;
    }
  }
  if (RunScreen66cinematic1 == 3) {
    Guard();
    DraskanFrame = 8;  // taking aim
    StepCannonSIN();
    // The beam's far end swings between 290 and 320: angle 0 gives 305 - 15 and angle 180 gives
    // 305 + 15. At 8 degrees a pass, one full swing takes 45 passes.
    y = FloatToInt(305.0 - 15.0 * Cos(CannonSIN));
    StunBeam();
    // The guard keeps aiming until the queued talk has run out, and the ending then starts in this
    // same pass.
    if (BubblesAtMost(0)) RunScreen66cinematic1 = 4;
    NewFade = 1.0f;
    TPoly::_End();
    BringLayerInStep();
  }
  if (RunScreen66cinematic1 == 4) CaptureEnd();
}

// ---- Room 65: the back alley ----

void GasTank() {
  // The mounted flag is tested first, so the spot is not asked again once the tank is off.
  // Clearing it also stops Branch65 drawing the tank on the bike, as the item takes its place on
  // the ground.
  if (Screen65GasTankMounted != 1 || !Hotspot(380, 480, 0, "None", 30)) return;
  Say({{24, 5, 2, "Oops, the gas tank came loose.", "...it's full?", 30, 0},
       {26, 8, 2, "I hope the owner", "isn't going anywhere.", 90, 0}});
  Screen65GasTankMounted = 0;
  AddItemToScreen(500, 526, kGasTank, 65, 0, 1);
}

void AlleySearch() {
  if (!Hotspot(240, 575, 0, "Blank", 30)) return;
  // Screen65msg1 is also the counter of Branch65's opening remark, and the search waits for it to
  // be 1. The first search drops both items and makes it 2, the second finds nothing and makes it
  // 3, after which searching is silent.
  if (Screen65msg1 == 1) {
    Say({30, 11, 2, "hey...a few lose items?", "they may come in handy..", 30, 0});
    AddItemToScreen(300, 526, kDoll, 65, 0, 1);
    AddItemToScreen(400, 526, kWrench, 65, 0, 1);
    Screen65msg1 = 2;
  } else if (Screen65msg1 == 2) {
    Say({22, 14, 1, "hmm, nothing else to be found here.", "", 30, 0});
    Screen65msg1 = 3;
  }
}

// ---- Room 66: the backyard ----

void BombEarly() {
  // Covers the time before Screen83RightItemFound is set; CoolTheBomb takes over from there.
  // BombMsg at 2 means the bomb has been looked at closely, which also ends the companion's chance
  // of her glow remark.
  if (Screen83RightItemFound != 0) return;
  OneShotRemark(BombMsg, Xpos < 700.0f,
                {{28, 1, 2, "Hmm...", "...interesting device", 5, 0},
                 {30, 4, 2, "It's very hot too.", "Almost too hot to touch.", 30, 0}});
  // The companion's own look at the glow comes first, on her first use.
  if (WhoPlays == 1 && Screen66PelkaGlowMsg == 0 && BombMsg < 2 &&
      Hotspot(400, 575, 0, "66BombSound", 40)) {
    Say({20, 7, 1, "I don't like the look of that greenish glow...", "", 5, 1});
    Screen66PelkaGlowMsg = 1;
  }
  // Hotspot stands before the BombMsg test here, so the spot is still asked on every pass after
  // the remark has been spent.
  if (Hotspot(400, 575, 0, "66BombSound", 40) && BombMsg < 2) {
    Say({{30, 8, 2, "Looks like a doomsday device?", "What is that doing in London", 30, 0},
         {34, 11, 2, "...and who placed it here?", "......and why?", 90, 0}});
    BombMsg = 2;
  }
}

void CoolTheBomb() {
  // A wrong item earns the hint and stops at the next test without changing anything. The right
  // one sets the cooled flag first, which blocks a second run and stops Branch66 drawing the bomb.
  if (Screen83RightItemFound != 1 || Screen66BombCooledOff != 0) return;
  const ItemUse use = ItemSwitch(400, 575, kCoolant, "65UseCoolant", 40);
  if (use == ItemUse::Wrong)
    Say({20, 4, 2, "That detonator might be useful.", "Alas, it's too hot to touch.", 30, 0});
  if (use != ItemUse::Right) return;
  Screen66BombCooledOff = 1;
  AddItemToScreen(370, 526, kDetonator, 66, 0, 1);
  Say({{12, 2, 2, "Aha, the cooling liquid cooled the bomb down.",
        "and the detonator popped right off.", 5, 0},
       {13, 5, 1, "And it only took half of the cooling liquid.", "", 30, 0},
       {14, 7, 2, "The bomb still seems active though.",
        "Now, is there anything I might need to blow up?", 120, 0}});
  // The full coolant leaves the pockets and its remainder is laid on the ground, 110 pixels from
  // the detonator, so both have to be picked up.
  RemoveFromInventory(kCoolant);
  AddItemToScreen(480, 526, kCoolantRest, 66, 0, 1);
}

// ---- Room 68: Shad Thames ----

void Knock(const Remark& remark) {
  // The remark's own delay is not read: a knock speaks after 5 and lasts 180, whatever the list
  // holds.
  PlayEffect("68DoorKnock");
  AddDialogBubbleTime(remark.x, remark.y, remark.lines, remark.txt1, remark.txt2, 5, 180,
                      remark.who);
}

// The hero only ever knocks; each use moves the knocks on by one.
void HeroKnocks() {
  if (WhoPlays != 0 || Screen68DoorOpen != 0 || !Hotspot(650, 775, 0, "Blank", 30)) return;
  // The stages are tested from the highest down. Tested upward, one use would fall through all
  // three, since each sets the value the next one looks for.
  if (Screen68msg1 == 2) {
    Knock({24, 10, 2, "Perhaps I need the right tool", "...or touch?", 5, 0});
    Screen68msg1 = 3;
  }
  if (Screen68msg1 == 1) {
    Knock({22, 8, 1, "...but how do I open the door?", "", 5, 0});
    Screen68msg1 = 2;
  }
  if (Screen68msg1 == 0) {
    Knock({20, 6, 1, "I think there's something in here.", "", 5, 0});
    Screen68msg1 = 1;
  }
}

void CompanionAtTheDoors() {
  if (WhoPlays != 1 || Screen68DoorOpen != 0 || Screen68DoorOpening != 0) return;
  numreturn = WhatItemIsActive();
  // Without the wrench this ends here, with or without a remark, so the hotspot that opens the
  // doors is asked with the wrench in use.
  if (numreturn != kWrench) {
    if (Hotspot(650, 775, 0, "Blank", 60))
      Knock({28, 9, 2, "I don't think I have the", "right tool for this job.", 5, 1});
    return;
  }
  if (!Hotspot(650, 775, kWrench, "s_creak", 0)) return;
  PlayEffect("68OpenDoor");
  Say({28, 9, 2, "It works!", "...it's opening.", 90, 1});
  Screen68DoorOpening = 1;
  // WrenchWork counts its three steps in this shared scratch, so it has to start at zero.
  DummyVar = 0;
}

// She walks to the doors and works the wrench in three steps of 31 frames.
void WrenchWork() {
  if (Screen68DoorOpening != 1) return;
  // She moves 3 pixels a pass and is set to exactly 580 once strictly between 577 and 583. From
  // 575 she goes to 578, then snaps. Without the snap the steps could miss 580, and the work below
  // waits for that exact value.
  if (Xpos != 580.0f) {
    Retning = 0;
    if (Xpos < 578.0f) {
      Xpos = Xpos + 3.0f;
      AnimateBackwards(0);
    }
    if (Xpos > 582.0f) {
      Xpos = Xpos - 3.0f;
      AnimateBackwards(0);
    }
    OverrideFrame = Frame;
    if (Xpos > 577.0f && Xpos < 583.0f) Xpos = 580.0f;
  }
  if (Xpos != 580.0f) return;
  London68doorFrameDelay = ToByte(London68doorFrameDelay + 1);
  // The delay must pass 30, so a step lasts 31 passes and all three last 93. Zeroing it here also
  // hands DoorsSwingOpen a fresh delay counter.
  if (London68doorFrameDelay > 30) {
    London68doorFrameDelay = 0;
    DummyVar = WrapAdd(DummyVar, 1);
    if (DummyVar == 3) Screen68DoorOpening = 2;
  }
  // Shows frames 53, 54 and 55 for the three steps. Branch68 clears OverrideFrame before calling
  // this, so the pose has to be set anew on each pass.
  OverrideFrame = WrapAdd(DummyVar, 53);
}

void DoorsSwingOpen() {
  // Stage 2 follows the wrench work and can begin in the pass that ends it, because Branch68 calls
  // this later. Three more steps of 31 passes bring the door picture to frame 3.
  if (Screen68DoorOpening != 2) return;
  London68doorFrameDelay = ToByte(London68doorFrameDelay + 1);
  if (London68doorFrameDelay > 30) {
    London68doorFrameDelay = 0;
    London68doorFrame = ToByte(London68doorFrame + 1);
  }
  if (London68doorFrame >= 3) {
    Screen68DoorOpen = 1;
    // No step tests for 3, so the opening is over, and Branch68 lets her move again on its next
    // pass.
    Screen68DoorOpening = 3;
    OverrideFrame = 0;
    Idle = 0;
    IdleCounter = 245;
  }
}

void IntoTheWarehouse() {
  if (Screen68DoorOpen != 1 || !Hotspot(650, 775, 0, "Blank", 50)) return;
  NewFade = 1.0f;
  // Coming in through the door: the hero's and the companion's own poses.
  const Int arriving = WhoPlays == 0 ? 67 : WhoPlays == 1 ? 57 : 0;
  RoomTransition({71, 440.0f, -1, arriving, 70, 71},
                 [] {
                   // The panel is drawn at full alpha before NewFade applies, so it stays solid
                   // while the rooms fade.
                   SetAlpha(1.0);
                   ShowPanel();
                   SetAlpha(NewFade);
                   DrawRoomBackground(Screen68);
                   ShowFadingItems();
                   ShowPlayer(0, OverrideFrame);
                   ShowMessages();
                 },
                 [] {
                   SetAlpha(1.0);
                   ShowPanel();
                   SetAlpha(NewFade);
                   DrawRoomBackground(Screen71);
                   ShowFadingItems();
                   ShowPlayer(0, 7);
                   DrawTobbleAndShadow();
                   ShowMessages();
                 });
  OverrideFrame = 0;
}

// ---- Room 70: the shiftgate room, the companion's side ----

void ResetRoom70Counters() {
  // Branch71 arms this on each of its passes, so the first pass after walking over from room 71
  // starts the animations from zero. Story flags such as the shield and the robot's state are left
  // alone.
  if (ResetScreen70Vars != 1) return;
  FrameDelay = 0;
  Frame = 0;
  ShiftgateFrameDelay = 0;
  ShiftgateFrame = 0;
  ZorvakFrame = 0;
  Screen70ZorvakDir = 0;
  OmbrelFrame = 0;
  RollingSmoke = 0;
  RollingSmokeSpeed = 0;
  CannonSIN = 0;
  ShieldFrame = 0;
  ShieldSpeed = 0;
  ResetScreen70Vars = 0;
}

Int RobotFrame() {
  // Three frames per direction: direction 0 uses 12 to 14 and direction 1 uses 15 to 17, so
  // direction 1 with ZorvakFrame 2 gives 17.
  return WrapAdd(WrapAdd(12, WrapMul(3, Screen70ZorvakDir)), ZorvakFrame);
}

void Robot(double alpha) {
  // The shadow stays at 0.2, so while the robot materialises its shadow is there before the body.
  SetAlpha(0.2);
  DrawImage(ShadowZorvak, Screen70ZorvakXpos, WrapAdd(Screen70ZorvakYpos, 222), 0);
  SetAlpha(alpha);
  DrawImage(ZorvakBlueGFX, Screen70ZorvakXpos, Screen70ZorvakYpos, RobotFrame());
  SetAlpha(1.0);
}

// A burst of sixteen sparks at the robot's gun.
void GunSparks(bool facingRight) {
  for (Int i = 0; i < 16; ++i) {
    // The offsets are the two ends of the gun, 184 to 188 facing right and 12 to 16 facing left.
    // The bullet in UnshieldedRobot starts at 186 and 110, in the middle of the right-hand range.
    const Int sx = facingRight ? WrapAdd(Screen70ZorvakXpos, Rand(184, 188))
                               : WrapAdd(Screen70ZorvakXpos, Rand(12, 16));
    const Int sy = WrapAdd(Screen70ZorvakYpos, Rand(110, 114));
    AddSingleParticles(sx, sy, 255, 255, 255);
  }
}

bool PadUsedWithTool() { return Hotspot(430, 700, kTool, "Blank", 0); }

void FirstPadUse() {
  // Needs both the pad idle and no robot. Retreat leaves Screen70ZorvakActive at 1, so after the
  // robot's end the pad cannot bring another, and its use falls to TripRequest.
  if (Screen70ShiftgateActive != 0 || Screen70ZorvakActive != 0 || !PadUsedWithTool()) return;
  PlayEffect("VethraShiftgate");
  Say({{22, 7, 2, "Oops, Whirlspanner", "accidentally turned it on", 60, 1},
       {24, 10, 2, "...Looks like something is", "already transporting in.", 120, 1}});
  Screen70ShiftgateActive = 1;
  // Zero means no arrival is under way; 1 starts the count that Materialise turns into an alpha.
  Screen70MaterializeZorvak = 1.0f;
  Screen70ZorvakXpos = 460;
  Screen70ZorvakYpos = 270;
  Screen70ZorvakDir = 1;
}

void Materialise() {
  if (!(Screen70MaterializeZorvak > 0.0f)) return;
  Screen70MaterializeZorvak = Screen70MaterializeZorvak + 1.0f;
  // The count over 300 is the alpha, so 150 draws the robot half solid. Counting from 1, it
  // arrives after 299 passes; the pad then goes dark and the shielded or unshielded routine takes
  // over in the same pass.
  f = Screen70MaterializeZorvak / 300.0f;
  if (f >= 1.0f) {
    f = 1.0f;
    Screen70MaterializeZorvak = 0.0f;
    Screen70ShiftgateActive = 0;
    Screen70ZorvakActive = 1;
  }
  Robot(f);
}

void GlowingPad() {
  if (Screen70ShiftgateActive != 1) return;
  SetAlpha(0.5);
  DrawShiftgateBeam70();
  SetAlpha(1.0);
  DrawShiftgateLights70();
  ShiftgateFrameDelay = ToByte(ShiftgateFrameDelay + 1);
  // Each of the three pad frames stays for 17 passes before the frame returns to 0.
  if (ShiftgateFrameDelay > 16) {
    ShiftgateFrameDelay = 0;
    ShiftgateFrame = ToByte(ShiftgateFrame + 1);
    if (ShiftgateFrame > 2) ShiftgateFrame = 0;
  }
}

// While the pad glows she is walked out of its way, to the right.
void AwayFromThePad() {
  if (Screen70ShiftgateActive != 1 || !(Xpos < 750.0f)) return;
  // Nothing in this step releases her. With the shield up, ShieldedRobot does so when the robot
  // turns at its left end; without it she stays held for the shooting.
  LockPlayer();
  Retning = 0;
  Xpos = Xpos + 3.0f;
  Animate(0);
  OverrideFrame = WrapAdd(Frame, 1);
  if (Xpos >= 750.0f) {
    Retning = 1;  // facing the robot
    Idle = 0;
    IdleCounter = 245;
    OverrideFrame = 0;
    Frame = 6;
  }
}

void RobotLine() {
  // Turns the robot's pixel position into a text column of 16 pixels, so the bubble follows it: x
  // 300 gives column 18. The random row keeps repeated cries from landing on the same spot.
  const Int column = WrapDiv(Screen70ZorvakXpos, 16);
  const Int row = 3 + Rand(1, 8);
  switch (Screen70ZorvakTalk) {
    case 0: Say({column, row, 1, "UNMAKE!", "", 1, 4}); break;
    case 1: Say({column, row, 2, "Arch enemy sighted", "UNMAKE", 1, 4}); break;
    case 2: Say({column, row, 1, "UNMAKE!", "", 1, 4}); break;
    case 3: Say({column, row, 2, "Malfunction!!!", "gun unit useless!", 1, 4}); break;
    case 4: Say({column, row, 2, "Gun malfunction!", "Interference", 1, 4}); break;
    default: break;
  }
}

// Behind the shield its gun only fizzles.
void ShieldedRobot() {
  if (Screen70ShieldActivated != 1 || Screen70ZorvakActive != 1) return;
  Robot(1.0);
  // It appears at 270 and sinks a pixel a pass until it rests at 310.
  if (Screen70ZorvakYpos < 310) Screen70ZorvakYpos = WrapAdd(Screen70ZorvakYpos, 1);
  Screen70ZorvakTalkDelay = WrapAdd(Screen70ZorvakTalkDelay, 1);
  if (Screen70ZorvakTalkDelay > 90) {
    Screen70ZorvakTalkDelay = 0;
    // The number moves on before the line is spoken, so counting from 0 the first cry is case 1
    // and case 0 comes after the wrap.
    Screen70ZorvakTalk = ToByte(Screen70ZorvakTalk + 1);
    if (Screen70ZorvakTalk > 4) Screen70ZorvakTalk = 0;
    if (DollExit == 0) RobotLine();
    if (Screen70ZorvakDead == 0) PlayEffect("83Fizzle");
    GunSparks(Screen70ZorvakDir == 0);
  }
  // It patrols between 40 and 300, clamped at both ends. DollExit blocks the leftward half, so
  // once the doll is fully blown up the robot gathers at 300 and waits there for Retreat to move
  // it.
  if (Screen70ZorvakDir == 0) {
    Screen70ZorvakXpos = WrapAdd(Screen70ZorvakXpos, 3);
    if (Screen70ZorvakXpos > 300) {
      Screen70ZorvakXpos = 300;
      Screen70ZorvakDir = 1;
    }
  } else if (Screen70ZorvakDir == 1 && DollExit == 0) {
    Screen70ZorvakXpos = WrapSub(Screen70ZorvakXpos, 3);
    if (Screen70ZorvakXpos < 40) {
      Screen70ZorvakXpos = 40;
      Screen70ZorvakDir = 0;
      DisableMovement = 0;  // the companion is free
      DialogInProgress = 0;
    }
  }
}

bool DollUsed() { return Hotspot(500, 1024, kDoll, "Blank", 0); }

void DollHint() {
  // Retning 0 means she faces right, away from the robot, so the throw is refused with a hint.
  // ThrowTheDoll handles the same use when she faces left.
  if (Retning != 0 || Screen70ZorvakActive != 1 || DollDirMsg != 0) return;
  if (!DollUsed() || Screen70ShieldActivated != 1) return;
  Say({30, 8, 2, "This might just work, but I", "should throw it at the Zorvak.", 10, WhoPlays});
  DollDirMsg = 1;
}

void ThrowTheDoll() {
  if (Retning != 1 || Screen70ZorvakActive != 1) return;
  if (!DollUsed() || Screen70ShieldActivated != 1) return;
  // The doll stands 100 pixels to her left: thrown from 760, it lands at 660.
  Screen70DollXpos = FloatToInt(double(Xpos) - 100.0);
  RemoveFromInventory(kDoll);
  // The last argument leaves the item still, because TheDoll draws the standing figure over it.
  // Once the air is out, TheDoll sets Bouncing to show it can be collected.
  AddItemToScreen(Screen70DollXpos, 526, kDoll, 70, 0, 0);
  AddItemToScreen(660, 526, kGun, 67, 0, 1);  // where the robot will fall
  Screen71DontShowTobble = 1;
  DollActive = 1;
  DollFrame = 0;
  DollFrameDelay = 0;
  PlayEffect("VethraDollPop");
}

// The doll sways, blows up and, once the robot has gone, lets its air out.
void TheDoll() {
  if (DollActive != 1) return;
  // The count runs as degrees from -180 to 180 and wraps, giving a smooth sine with no jump: both
  // ends have a sine of zero.
  DollCount = WrapAdd(DollCount, 1);
  if (DollCount > 180) DollCount = -180;
  fx = Float(100.0 * Sin(DollCount));
  SetAlpha(0.75);
  // The sway reaches 100 pixels either way and the tilt follows it, up to 100 / 15, about 6.7
  // degrees. Taking off 360 is a whole turn and does not change the picture.
  SetRotation(double(fx) / 15.0 - 360.0);
  DrawImage(DollGFX, double(Screen70DollXpos) + 10.0 + double(fx), 356, DollFrame);
  SetRotation(0);
  SetAlpha(1.0);
  if (DollDeflate == 0) {
    DollFrameDelay = ToByte(DollFrameDelay + 1);
    if (DollFrameDelay > 24) {
      DollFrameDelay = 0;
      if (DollFrame < 4) DollFrame = WrapAdd(DollFrame, 1);
    }
    // Frame 4 is the full doll. DollExit starts Retreat's count and is tested for zero so that it
    // starts once, and the robot's pending cries are dropped to make room for its alarm.
    if (DollFrame == 4 && DollExit == 0) {
      Screen70ZorvakDir = 0;
      DollExit = 1;
      SpeechBubbles_list.Clear();
    }
  }
  if (DollDeflate == 1) {
    DollFrameDelay = ToByte(DollFrameDelay + 1);
    if (DollFrameDelay > 24) {
      DollFrameDelay = 0;
      if (DollFrame >= 0) DollFrame = WrapSub(DollFrame, 1);
    }
    // Counting down to -1 gives frame 0 its own full turn on screen. The image is drawn earlier in
    // this function, so -1 is put back to 0 before it could be used as a frame.
    if (DollFrame == -1) {
      DollFrame = 0;
      DollActive = 0;
      DollDeflate = 0;
      Screen70AllowShiftgate = 1;
      Say({26, 9, 2, "Self-deflating?", "That's handy.", 10, 1});
      for (items* it : Items_list) {
        if (it->screen != Screen) continue;
        // Together with Screen70AllowShiftgate this lets TripRequest accept the pad. It is set
        // when an item lies in this room, and the thrown doll is one.
        Screen95AllowShiftgate = 1;
        if (it->whichtype == kDoll) it->Bouncing = 1;
      }
    }
  }
}

// The robot takes the doll for its arch enemy and flees through the window.
void Retreat() {
  if (DollExit <= 0) return;
  Screen70ZorvakDir = 0;
  // DollExit is a timer. Up to 240 the robot stands facing the doll and cries out at 30, 60, 90
  // and 120; beyond that it rolls left 4 pixels a pass, from 300 to 8 in 73 passes.
  CountUp(DollExit);
  if (DollExit == 30 || DollExit == 60 || DollExit == 90 || DollExit == 120)
    Say({Rand(1, 12), 2 + FloatToInt(Rnd(0, 10)), 2, "Arch enemy sighted.", "...retreat, retreat!",
         1, 4});
  if (DollExit <= 240) return;
  Screen70ZorvakDir = 1;
  Screen70ZorvakXpos = WrapSub(Screen70ZorvakXpos, 4);
  Robot(1.0);
  if (Screen70ZorvakXpos >= 10) return;
  if (Screen70SplatMsg == 0) {
    Say({20, 5, 2, "Oh my, that will leave a", "nasty stain on the ground", 90, 1});
    PlayEffect("70BreakWindow");
    Screen70SplatMsg = 1;
  }
  Screen70ZorvakDead = 1;
  // DollExit stays above zero, so this line runs again on later passes. WindowBreaks therefore
  // keeps its own flag to show the glass just once.
  BreakingGlassShow = 1;
}

void WindowBreaks() {
  if (BreakingGlassShow != 1 || Screen70ZorvakDead != 1 || Screen70GlassBreakOnlyOnce != 0) return;
  SetAlpha(0.5);
  if (BreakingGlassFrame < 5) DrawImage(BreakingGlass, 0, 256, BreakingGlassFrame);
  SetAlpha(1.0);
  BreakingGlassFrameDelay = ToByte(BreakingGlassFrameDelay + 1);
  // Each of the five glass frames stays for nine passes, 45 in all. After the last one DollDeflate
  // tells TheDoll to begin letting the air out.
  if (BreakingGlassFrameDelay > 8) {
    BreakingGlassFrameDelay = 0;
    BreakingGlassFrame = ToByte(BreakingGlassFrame + 1);
  }
  if (BreakingGlassFrame >= 5) {
    BreakingGlassShow = 0;
    DollDeflate = 1;
    Screen70GlassBreakOnlyOnce = 1;
  }
}

// Without the shield it rolls to its firing place, aims and shoots her.
void UnshieldedRobot() {
  if (Screen70ZorvakActive != 1 || Screen70ShieldActivated != 0) return;
  if (Screen70ZorvakYpos < 310) {
    Screen70ZorvakYpos = WrapAdd(Screen70ZorvakYpos, 1);
    // The exact test is met once, because the height goes up by single pixels from 270 and passes
    // 300 on the thirtieth.
    if (Screen70ZorvakYpos == 300) Say({48, 7, 1, "A Zorvak!!!", "", 30, 1});
  }
  if (Screen70ZorvakXpos > 170 && Screen70ZorvakTalk == 0)
    Screen70ZorvakXpos = WrapSub(Screen70ZorvakXpos, 3);
  // From 460 in steps of 3 it stops at 169. Raising Screen70KillPelka to 1 makes the speech happen
  // once; 2 means the bullet is flying and 3 that she has been hit.
  if (Screen70ZorvakXpos <= 170 && Screen70KillPelka == 0) {
    Screen70ZorvakDir = 0;
    Screen70ZorvakTalk = 5;  // it moves no more
    Screen70ZorvakTalkDelay = 0;
    Frame = 7;
    Screen70KillPelka = 1;
    Say({{10, 6, 2, "Female companion of", "arch enemy sighted!", 30, 4},
         {12, 9, 2, "You should not", "have some here.", 90, 4},
         {14, 12, 2, "UNMAKE!", "UNMAKE!", 150, 4}});
  }
  Robot(1.0);
  // It fires when at most one of the three lines is left, so the shot overlaps the end of the last
  // cry.
  if (Screen70KillPelka == 1 && BubblesAtMost(1)) {
    GunSparks(true);
    Screen70KillPelka = 2;
    Screen70BulletX = WrapAdd(Screen70ZorvakXpos, 186);
    PlayEffect("zorvakgun");
  }
  if (Screen70KillPelka != 2) return;
  const Int bulletY = WrapAdd(Screen70ZorvakYpos, 110);
  DrawImage(ZorvakBullet, Screen70BulletX, bulletY, 0);
  Screen70BulletX = WrapAdd(Screen70BulletX, 6);
  if (Screen70BulletX > 780 && Screen70BulletX < 840) {
    for (Int i = 0; i < 16; ++i) {
      const Int green = Rand(1, 32);
      const Int blue = Rand(1, 32);
      AddSingleParticles(Screen70BulletX, bulletY, 255, green, blue);
    }
    // She is struck down as the bullet passes through her, in slow motion.
    OverrideFrame = 49 - (829 - Screen70BulletX) / 15;
    // The bullet must land between 835 and 839, as the block ends below 840 and nowhere else sets
    // stage 3. It moves 6 at a time, and from 169 + 186 = 355 it lands on 835 exactly. Changing
    // its start or speed means checking this again.
    if (Screen70BulletX >= 835) {
      Screen70KillPelka = 3;
      OverrideFrame = 0;
    }
    Delay(30);
  }
}

void TripRequest() {
  // TeleportPelka stays set after the use, so the trip goes on in later passes without another
  // press. WhoPlays then chooses between her own trip, 1, and the one in the robot's casing, 4.
  if (Screen70AllowShiftgate == 1 && Screen70ZorvakDead == 1 && Screen95AllowShiftgate == 1 &&
      PadUsedWithTool()) {
    TeleportPelka = 1;
    Screen70ShiftgateActive = 1;
    DisableMovement = 1;
  }
  if (TeleportPelka != 1) return;
  if (WhoPlays == 1) Screen70ShiftgateOstrel();
  if (WhoPlays == 4) Screen70ShiftgateZorvak();
}

void CompanionPhase() {
  // All steps are called on each pass and their flags decide which act. Screen70ShieldActivated
  // chooses between the two robot routines, so without the computer in room 71 hacked, the first
  // use of the pad ends in CompanionDeathSequence.
  OneShotRemark(Screen70msg1, Xpos < 700.0f,
                {{20, 4, 1, "A shiftgate?", "", 10, 1},
                 {20, 4, 2, "A shiftgate?", "...I wonder if it's working?", 80, 1}});
  if (Screen70ShieldActivated == 1)
    OneShotRemark(Screen70ShieldMsg, Xpos < 850.0f,
                  {{22, 1, 2, "This must be the shield Tobble talked about.",
                    "...I wonder what it's good for?", 10, 1}});
  FirstPadUse();
  Materialise();
  GlowingPad();
  AwayFromThePad();
  ShieldedRobot();
  DollHint();
  ThrowTheDoll();
  TheDoll();
  Retreat();
  WindowBreaks();
  UnshieldedRobot();
  if (Screen70KillPelka == 3) CompanionDeathSequence();
  TripRequest();
}

// ---- Room 70: the hero's side ----

// The hero's own trip to room 96, run in the frame of the use.
void HeroTripTo96() {
  // Up onto the pad, steered toward its middle.
  do {
    Cls();
    DrawShiftgateRoom70();
    // The climb ends on height alone. At 1 pixel up and 2 sideways per pass, starting at 260
    // leaves room for 80 pixels of steering before he stands at 220.
    if (Xpos < 508.0f || Xpos > 516.0f || Ypos > 220.0f) {
      tempi = 0;
      if (Ypos > 220.0f) {
        Ypos = Ypos - 1.0f;
        Retning = 1;
        tempi = 1;
      }
      if (Xpos < 508.0f) {
        Xpos = Xpos + 2.0f;
        Retning = 0;
        tempi = 1;
      }
      if (Xpos > 516.0f) {
        Xpos = Xpos - 2.0f;
        Retning = 1;
        tempi = 1;
      }
      // Both axes can move in one pass, so the flag makes the walk advance by a single frame
      // instead of one per axis.
      if (tempi == 1) Animate(0);
    }
    OverrideFrame = Retning == 0 ? Frame : WrapAdd(Frame, 10);
    ShowPlayer(0, OverrideFrame);
    OverrideFrame = 0;
    SetAlpha(0.5);
    DrawShiftgateBeam70();
    SetAlpha(1.0);
    DrawShiftgateLights70();
    AnimateShiftgate();
    ShowItems();
    ShowMisc();
    ShowPanel();
    Controls();
    FlipScreen();
  } while (Ypos > 220.0f);

  // He fades out on the pad.
  Retning = 1;
  OverrideFrame = 10;
  RunFade(NewFade, 1.0f, -0.02f, FadeWhile::Above, 0.0f, std::nullopt, [] {
    DrawShiftgateRoom70();
    ShowItems();
    ShowPlayer(0, OverrideFrame);
    SetAlpha(0.5);
    DrawShiftgateBeam70();
    // A new random alpha on each pass makes the pad's lights flicker while he fades.
    SetAlpha(Rnd(0.3, 0.6));
    DrawShiftgateLights70();
    SetAlpha(1.0);
    AnimateShiftgate();
    ShowItems();
    ShowMisc();
    ShowPanel();
    Controls();
  });

  // Room 70 fades out with its pad.
  RunFade(NewFade, 1.0f, -0.02f, FadeWhile::Above, 0.0f, std::nullopt, [] {
    ShiftgateRoom70FadePass();
    Controls();
  });

  NewFade = 1.0f;
  SpeechBubbles_list.Clear();
  Screen = 96;
  // Only the column changes here. Ypos keeps the pad height reached in the climb, and the last
  // loop lowers it again to 260.
  Xpos = 660.0f;
  Retning = 1;
  OmbrelFrame = 0;
  RightmostScreen = 96;
  WorkFrame = 0;
  Examining = 0;
  // The room comes up on f1 and his figure later on NewFade, so the pad is seen empty before he
  // appears.
  RunFade(f1, 0.0f, 0.02f, FadeWhile::Below, 1.0f, std::nullopt, [] {
    ShiftgateRoom96FadeInPass();
    Controls();
  });

  // He fades in on room 96's pad.
  OverrideFrame = 10;
  Retning = 1;
  PlayEffect("VethraShiftgate");
  RunFade(NewFade, 0.0f, 0.02f, FadeWhile::Below, 1.0f, std::nullopt, [] {
    ShiftgateFigureOnPad96Pass();
    Controls();
  });
  SetAlpha(1.0);
  NewFade = 1.0f;
  Screen96DoorOpen = 1;

  // Down off the pad, walking left.
  do {
    Cls();
    DrawShiftgateRoom96();
    if (Ypos < 260.0f) {
      Ypos = Ypos + 1.0f;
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

  // Releases the hold set by HeroPhase. Clearing TeleportStrel at the end matters as well, or
  // HeroPhase would start the trip again on the next pass.
  DisableMovement = 0;
  DialogInProgress = 0;
  Idle = 0;
  IdleCounter = 245;
  OverrideFrame = 0;
  Frame = 0;
  TeleportStrel = 0;
}

void HeroPhase() {
  OneShotRemark(Screen70LastMsg, Xpos < 850.0f,
                {{29, 4, 2, "Ahh, the shiftgate!", "I had almost forgotten that.", 1, 0},
                 {31, 7, 2, "I still need to do something", "about those Zorvaks.", 30, 0}});
  // At 2 the pad stops answering here. Below that the active item decides: the tool starts the
  // trip, the doll works at exactly 1 and otherwise does nothing, and anything else gets the
  // remark.
  if (ReadyForDollTransport < 2 && Hotspot(430, 700, 0, "Blank", 0)) {
    numreturn = WhatItemIsActive();
    if (numreturn == kTool) {
      PlayEffect("VethraShiftgate");
      DisableMovement = 1;
      TeleportStrel = 1;
    } else if (numreturn == kDoll) {
      if (ReadyForDollTransport == 1) {
        ZorvaksGetsDestroyed();
        ReadyForDollTransport = 2;
      }
    } else {
      Say({{19, 7, 1, "Controls. Always controls!", "", 1, 0},
           {20, 9, 2, "Whatever I'm supposed to do here", "I'm not using the right tool.", 1, 0}});
    }
  }
  if (TeleportStrel == 1) HeroTripTo96();
}

void DeadPad() {
  // Branch70 calls this whatever the phase, so the destroyed flag is its real gate. The closing
  // line depends on whether the last puzzle has begun, and the message flag keeps it all to one
  // telling.
  if (ZorvakBaseDestroyed != 1 || ZorvakBaseDestroyedMsg != 0) return;
  if (!Hotspot(430, 700, 0, "11Console", 0)) return;
  Say({{20, 5, 2, "Indeed, the shiftgate is inactive.", "The Zorvak base must have been destroyed.",
        5, 0},
       {22, 8, 1, "I guess that problem is solved then.", "", 40, 0}});
  if (InitiateLastPelkaPuzzle == 0)
    Say({24, 10, 2, "Now, what about those Draskans", "and their doomsday bomb?", 90, 0});
  if (InitiateLastPelkaPuzzle == 1)
    Say({24, 10, 2, "Nothing more to do here.", "I really should help Pelka now.", 90, 0});
  ZorvakBaseDestroyedMsg = 1;
}

// ---- Room 71: the computer room ----

// Both door passes of the early game, over the room they show.
void EarlyDoorPass(const TImage& room, bool withDog) {
  SetAlpha(NewFade);
  DrawRoomBackground(room);
  ShowPanel();
  ShowFadingItems();
  ShowPlayer(0, OverrideFrame);
  if (withDog) DrawTobbleAndShadow();
  ShowDialogBubbles();
  ShowParticles();
  ShowMisc();
  Controls();
}

void EarlyDoor() {
  if (!Hotspot(450, 575, 0, "Blank", 30)) return;
  NewFade = 1.0f;
  RoomTransition({68, 660.0f, 1, -1, 64, 69, true}, [] { EarlyDoorPass(Screen71, true); },
                 [] { EarlyDoorPass(Screen68, false); });
}

void Computer() {
  // The active item is read before the spot is tested, so numreturn is refreshed on every pass in
  // the room, used or not.
  numreturn = WhatItemIsActive();
  if (!Hotspot(700, 850, 0, "Blank", 60)) return;
  if (numreturn == kTool) {
    if (Screen71ComputerExamined != 0) return;
    Say({{20, 4, 1, "Aha, electronics?", "", 1, 1}, {21, 6, 1, "R Tape loading error, 0:1", "", 60, 6}});
    Screen71ComputerExamined = 1;
    LondonTobbleConversation1done = 0;
    Idle = 0;
    IdleCounter = 245;
    Retning = 1;
    DisableMovement = 1;
    LondonTobbleConversation1();
  } else if (numreturn == kTape) {
    if (Screen71ComputerActivated != 0) return;
    Say({26, 4, 1, "Aha, fits right in.", "", 1, 1});
    if (LondonTobbleConversation1done == 0) Say({35, 8, 1, "Oh, hello there, Tobble.", "", 300, 1});
    PlayEffect("71InsertTape");
    // Stage 1 is the talk with the dog. Going straight to 2 skips it, and the tool no longer
    // starts it afterwards because it needs 0.
    Screen71ComputerExamined = 2;
    Screen71ComputerActivated = 1;
    DisableMovement = 1;
    // CompanionAtTheComputer times the insertion of the tape with this scratch, so it must start
    // from zero.
    DummyVar = 0;
  } else if (Screen71ComputerActivated == 0) {
    Say({30, 7, 2, "I don't seem to be", "using the right tool.", 10, 1});
  }
}

// The companion at the computer: the dog's talk, the tape, the hack.
void CompanionAtTheComputer() {
  if (WhoPlays != 1) return;
  // Runs two stage counters. Screen71ComputerExamined at 1 holds her while the dog talks;
  // Screen71ComputerActivated goes from inserting the tape, 1, to the dog at work, 2, the shield,
  // 3, and the final talk, 4.
  if (Screen71ComputerExamined == 1) {
    if (TobbleXposFloat < 500.0f) TobbleXposFloat = TobbleXposFloat + 3.0f;
    if (BubblesAtMost(1)) {
      Screen71ComputerExamined = 2;
      DisableMovement = 0;
      DialogInProgress = 0;
      LondonTobbleConversation1done = 1;
    }
  }
  if (Screen71ComputerActivated == 1) {
    // To the tape slot, then the tape goes in.
    Retning = 1;
    if (Xpos < 577.0f) {
      Xpos = Xpos + 3.0f;
      AnimateBackwards(0);
    }
    if (Xpos > 583.0f) {
      Xpos = Xpos - 3.0f;
      AnimateBackwards(0);
    }
    OverrideFrame = Frame;
    // Anything from 577 to 583 counts as arrived and becomes exactly 580, the value the timer
    // below waits for.
    if (Xpos >= 577.0f && Xpos <= 583.0f) Xpos = 580.0f;
    if (Xpos == 580.0f) {
      // The tape goes in over 60 passes: frame 50 up to 29, frame 51 from 30 to 59, and at 60 the
      // tape leaves the inventory and the dog's turn begins.
      DummyVar = WrapAdd(DummyVar, 1);
      if (DummyVar >= 1 && DummyVar <= 29) OverrideFrame = 50;
      if (DummyVar >= 30 && DummyVar <= 59) OverrideFrame = 51;
      if (DummyVar >= 60) {
        OverrideFrame = 0;
        Frame = 0;
        RemoveFromInventory(kTape);
        Screen71ComputerActivated = 2;
      }
    }
  }
  if (Screen71ComputerActivated == 2) {
    if (Screen71TobbleWorking == 0) {
      if (TobbleXposFloat <= 579.0f) TobbleXposFloat = TobbleXposFloat + 3.0f;
      // Three-pixel steps can overshoot, as from 578 to 581, so the dog is set back to 580.
      // Setting the work counter to 1 starts the timer right below in the same pass.
      if (TobbleXposFloat >= 580.0f) {
        TobbleXposFloat = 580.0f;
        Screen71TobbleWorking = 1;
        PlayEffect("71TobbleExamine");
      }
    }
    if (Screen71TobbleDoneWorking == 0 && Screen71TobbleWorking > 0) {
      Screen71TobbleWorking = ToByte(Screen71TobbleWorking + 1);
      // Counting from 1, the dog works for 150 passes. The limit also keeps the counter inside a
      // byte.
      if (Screen71TobbleWorking > 150) {
        Screen71TobbleWorking = 0;
        Screen71TobbleDoneWorking = 1;
        Screen71ComputerActivated = 3;
      }
    }
    // She steps aside for the dog.
    if (Xpos != 820.0f) {
      Retning = 0;
      if (Xpos <= 817.0f) {
        Xpos = Xpos + 3.0f;
        AnimatePelkaForwards2();
      }
      if (Xpos > 817.0f) Xpos = 820.0f;
      if (Frame > 5) Frame = 0;
      OverrideFrame = WrapAdd(Frame, 1);
    }
    if (Xpos == 820.0f) {
      Retning = 1;
      Frame = 0;
      Idle = 0;
      IdleCounter = 0;
      OverrideFrame = 0;
      WorkFrame = 0;
      Examining = 0;
    }
  }
  if (Screen71ComputerActivated == 3 && Screen71FireDialogue1 == 0) {
    Screen71ComputerActivated = 4;
    // This is what changes room 70: with the shield on, the robot there goes to ShieldedRobot
    // instead of the routine that shoots her.
    Screen70ShieldActivated = 1;
    Say({{6, 2, 2, "Mistress, I have hacked the computer and ",
          "enabled the protective shield in adjoining room", 1, 2},
         {22, 5, 2, "Good dog, Tobble, I wish I had a bone,", "would wrench do instead?", 130, 1},
         {7, 8, 2, "Thank you mistress, but I do not require",
          "such primitive forms of nourishment.", 220, 2},
         {24, 11, 2, "Now I wonder, why this", "'shield' is even needed...", 440, 1}});
    Screen71FireDialogue1 = 1;
    Screen71TobbleDoneWorking = 1;
    Screen71TobbleWorking = 0;
  }
  // She is freed while up to two of the four lines are still to come, so the player can walk on
  // during the last words.
  if (Screen71ComputerActivated == 4 && Screen71FireDialogue1 == 1 && BubblesAtMost(2)) {
    Screen71FireDialogue1 = 2;
    DisableMovement = 0;
    DialogInProgress = 0;
    Idle = 0;
    IdleCounter = 249;
  }
}

void ScannerBeam() {
  StepCannonSIN();
  y = FloatToInt(420.0 - 15.0 * Cos(CannonSIN));
  // The scanner's far end swings between 405 and 435, on the same angle counter as the beach's
  // stun beam.
  GlowLine(547, 302, kScanner, 716, Float(y), kScanner, 26);
  EndAlphaGlow();
}

// The page of the casing's journey with the technician; at most the block's lines,
// up to its end mark.
void Room71Page() {
  RestoreData(DataBlock::Room71PageData);
  const std::size_t lines = BlockInfo(DataBlock::Room71PageData).count;
  for (std::size_t i = 0; i < lines; ++i) {
    s = ReadDataLine();
    // The end mark stops the page early, and the block's line count caps the loop if there is no
    // mark. Lines go on every second row, 3, 5, 7 and so on.
    if (s == "#") break;
    WriteFontWhite(s, 3, Float(3 + 2 * Int(i)), 16);
  }
}

void Room71PagePassStart() {
  SetAlpha(NewFade);
  DrawRoomBackground(Screen71);
  ShowPanel();
  ShowFadingItems();
  ShowMisc();
  // Drives the fade for both loops in TextPageAndRescue, which have no step of their own and would
  // not end without it.
  NewFade = NewFade - 0.01f;
}

void TextPageAndRescue() {
  NewFade = 1.0f;
  do {
    Cls();
    Room71PagePassStart();
    // The room dims from 1.0 and the page joins it below 0.6. The loop stops near 0.3, so the room
    // stays faintly visible behind the text during the wait.
    if (NewFade < 0.6f) {
      SetAlpha(1.0);
      Room71Page();
    }
    Controls();
    FlipScreen();
  } while (NewFade > 0.3f);
  // Drops keys pressed during the fade, which could otherwise close the page before it has been
  // read.
  FlushKeys();
  PressEnterToContinue();
  FlushKeys();
  Fade = 1.0f;
  do {
    Cls();
    Room71PagePassStart();
    SetAlpha(Fade);
    Room71Page();
    // The page fades by 0.05 a pass and is gone after about 20, while the room needs about 30 to
    // go from 0.3 to black.
    if (Fade > 0.0f) Fade = Fade - 0.05f;
    Controls();
    FlipScreen();
  } while (NewFade > 0.0f);
  SetAlpha(1.0);
  Screen82Cinematic();
}

void Technician() {
  // Stages: 1 he scans until the casing reaches 250, 2 and 3 are the two parts of the talk, 4 they
  // leave, 5 the text page and the rescue. At 0 nobody is here.
  switch (Screen71Cinematic2) {
    case 1:
      FigureOverShadow(DraskansGFX, 455, 460, 23);
      OneShotRemark(Screen71msg2, Xpos > 50.0f,
                    {{6, 4, 2, "A draskan?", "...perhaps they have The Ostrel?", 1, 4}});
      // Branch70 clears this flag, so the scanner is heard again after a visit to room 70.
      if (SoundON == 1 && Screen71ScanSoundOnlyOnce == 0) {
        Sound::Play("71DraskanScanner");
        Screen71ScanSoundOnlyOnce = 1;
      }
      ScannerBeam();
      if (Xpos >= 250.0f) {
        LockPlayer();
        Screen71Cinematic2 = 2;
        Say({{7, 8, 1, "HALT, Draskan!", "", 60, 4},
             {8, 10, 1, "What are you doing here?", "", 90, 4},
             {28, 12, 1, "Someone hacked our computer.", "", 150, 3},
             {37, 14, 1, "I came to see why.", "", 180, 3},
             {39, 16, 1, "I am just a technician.", "", 210, 3}});
      }
      break;
    case 2:
      AnimateDraskanScreen71();
      FigureOverShadow(DraskansGFX, 490, 460, WrapAdd(DraskanFrame, 18));
      // The second part is queued while up to three lines of the first remain, so its delays
      // overlap the end of the first.
      if (BubblesAtMost(3)) {
        Say({{6, 3, 2, "The Ostrel!", "He did it!", 1, 4},
             {7, 6, 1, "Do you have him?", "", 60, 4},
             {30, 8, 1, "Who is this Ostrel you speak of?", "", 150, 3},
             {8, 10, 1, "Tall. Floppy hat. Long scarf.", "", 210, 4},
             {9, 12, 1, "Smells of Earth candy.", "", 250, 4},
             {38, 13, 2, "We have such a creature", "in our custody.", 350, 3},
             {39, 16, 1, "Very chatty being.", "", 350, 3},
             {39, 16, 2, "Very chatty being.", "...hurts our ears.", 420, 3},
             {3, 14, 2, "Take me to him", "...immediately", 500, 4}});
        Screen71Cinematic2 = 3;
      }
      break;
    case 3:
      DraskanXpos = 460;
      AnimateDraskanScreen71();
      FigureOverShadow(DraskansGFX, WrapAdd(DraskanXpos, 30), DraskanXpos,
                       WrapAdd(DraskanFrame, 18));
      if (BubblesAtMost(1)) Screen71Cinematic2 = 4;
      NewFade = 1.0f;
      break;
    case 4:
      // The technician leads the way out and fades; the casing follows.
      if (DraskanXpos > 413) {
        AnimateDraskan(0);
        DraskanXpos = WrapSub(DraskanXpos, 2);
        AnimateDraskanScreen71();
        FigureOverShadow(DraskansGFX, DraskanXpos, DraskanXpos, WrapAdd(DraskanFrame, 11));
      } else if (Screen71DraskanFade > 0.0f) {
        Screen71DraskanFade = Screen71DraskanFade - 0.04f;
        AnimateDraskanScreen71();
        SetAlpha(Screen71DraskanFade);
        DrawImage(DraskansGFX, DraskanXpos, double(Ypos), WrapAdd(DraskanFrame, 11));
        SetAlpha(1.0);
      }
      if (Xpos < 420.0f) {
        Xpos = Xpos + 2.0f;
        AnimateZorvaks();
        OverrideFrame = ZorvakFrame;
        ShowPlayer(0, OverrideFrame);
      } else {
        if (NewFade > 0.0f) {
          NewFade = NewFade - 0.04f;
          AnimateZorvaks();
          OverrideFrame = 9;
          ShowPlayer(0, 9);
          SetAlpha(1.0);
        }
        // NewFade is put back to 1 before stage 5, and the test after this block starts the text
        // page in the same pass.
        if (NewFade <= 0.0f) {
          OverrideFrame = 0;
          NewFade = 1.0f;
          Screen71Cinematic2 = 5;
        }
      }
      if (Screen71Cinematic2 == 5) TextPageAndRescue();
      break;
    case 5:
      TextPageAndRescue();
      break;
    default:
      break;
  }
}

void LateDoorPass(const TImage& room, Int heroFrame) {
  SetAlpha(1.0);
  ShowPanel();
  SetAlpha(NewFade);
  DrawRoomBackground(room);
  ShowFadingItems();
  // He is drawn directly with a fixed frame, 30 pixels left of Xpos. With Xpos at 660 that is 630,
  // the value LateDoor gives Xpos once the transition is over.
  DrawImage(PlayerGFX, double(Xpos) - 30.0, double(Ypos), heroFrame);
  Controls();
}

void LateDoor() {
  if (!Hotspot(450, 575, 0, "Blank", 30)) return;
  NewFade = 1.0f;
  RoomTransition({68, 660.0f, 1, -1, 64, 69}, [] { LateDoorPass(Screen71, 29); },
                 [] { LateDoorPass(Screen68, 67); });
  Xpos = 630.0f;
  FlushKeys();
}

}  // namespace

void Branch64() {
  DrawRoomBackground(Screen64);
  // The chance is rolled while the gulls are silent, so their sound does not start over itself and
  // returns after a varying pause.
  if (SoundON == 1 && Sound::IsPlaying("64seagulls") == 0 && Rand(100) < 10)
    Sound::Play("64seagulls");
  if (Screen64DoorOpen == 0) DrawImage(Screen64Door, 400, 282, 0);
  LeftWall(160.0f);
  OneShotRemark(Screen64msg1, Xpos < 250.0f,
                {{4, 1, 2, "ahh...the fresh seabreeze.", "...such a lovely place, this earth.", 10,
                  0}});
  OneShotRemark(Screen64DroppedItemsMsg, Xpos < 800.0f && WhoPlays == 1,
                {{24, 4, 2, "Well, the Ostrel has been here",
                  "There's the contents of his pockets.", 10, 1},
                 {26, 7, 1, "I wonder what happened to him?", "", 80, 1}});
  if (Screen64DoorOpen == 0 && WhoPlays == 1 && Screen64PelkaMsg1 == 0 &&
      Hotspot(400, 550, 0, "metaldoorknock", 50)) {
    Say({{18, 4, 2, "A door? ...but it's locked.", "Perhaps The Ostrel in there?", 10, 1},
         {20, 7, 1, "I should find another way in.", "", 80, 1}});
    Screen64PelkaMsg1 = 1;
  }
  // After the item in room 83 is found, this door leads down instead of starting the capture. The
  // room and its limits are set after the ride, to 81 with 81 to 83 open.
  if (Screen83RightItemFound == 1 && Screen82LastPuzzle < 2 && Hotspot(400, 550, 0, "None", 50)) {
    TakeLiftDown();
    Screen = 81;
    LeftmostScreen = 81;
    RightmostScreen = 83;
    NewFade = 1.0f;
  }
  if (WhoPlays == 0 && Screen82LastPuzzle == 0 && Hotspot(400, 550, kTool, "metaldoorknock", 30)) {
    // Capture is called further down, so the hero begins to back away in the pass in which he
    // knocks.
    RunScreen66cinematic1 = 1;
    LockPlayer();
    IdleCounter = 0;
    Idle = 0;
    Examining = 0;
  }
  Capture();
  if (Screen82LastPuzzle == 2) Screen64DoorOpen = 0;
  BringLayerInStep();
}

void Branch65() {
  DrawRoomBackground(Screen65);
  if (SoundON == 1 && Sound::IsPlaying("64seagulls") != 0) Sound::Stop("64seagulls");
  if (Screen65GasTankMounted == 1) DrawImage(Screen65GasTank, 382, 342, 0);
  // Rooms 65 and 67, on either side of the backyard, both zero this shared frame, so the bomb's
  // animation in room 66 starts from its first picture.
  GrendakFrame = 0;
  GasTank();
  OneShotRemark(Screen65msg1, Xpos < 800.0f,
                {{34, 2, 2, "Hang on...", "Nice bike!", 10, 0},
                 {20, 5, 1, "...not so sure about the colour though...", "", 50, 0}});
  AlleySearch();
}

void Branch66() {
  DrawRoomBackground(Screen66);
  Animate3GrendakFrames();
  if (Screen66BombCooledOff == 0) DrawImage(DraskanBombGFX, 412, 366, GrendakFrame);
  BombEarly();
  CoolTheBomb();
  if (Xpos > 330.0f && Screen82LastPuzzle == 2) DraskanDialogue();
}

void Branch67() {
  DrawRoomBackground(Screen67);
  GrendakFrame = 0;
  // The fallen robot and the window lie here once Retreat in room 70 has set the flag.
  if (Screen70ZorvakDead == 1) {
    DrawImage(Screen67zorvak, 541, 363, 0);
    DrawImage(Screen67window, 820, 0, 0);
  }
  OneShotRemark(Screen67DDmsg, Xpos < 900.0f && Screen70ZorvakDead == 1,
                {{18, 7, 2, "Zorvaks...", "Evil creatures.", 10, 1},
                 {20, 10, 1, "Still, not a way to go.", "", 40, 1},
                 {22, 12, 1, "...what's that on the ground?", "", 120, 1}});
  OneShotRemark(Screen67msg1, Xpos < 600.0f && Screen67DDmsg == 0,
                {{18, 7, 2, "very industrial area this",
                  "that might be why there's no people around.", 10, 0},
                 {20, 10, 1, "There's lights in those windows though...", "", 40, 0}});
}

void Branch68() {
  DrawRoomBackground(Screen68);
  DrawImage(London68doors, 646, 258, London68doorFrame);
  if (Screen83RightItemFound == 0)
    OneShotRemark(Screen68msg2, Xpos < 800.0f,
                  {{28, 2, 1, "It's very desolate here...", "", 10, 0},
                   {29, 4, 1, "...I wonder where people are?", "", 40, 0}});
  HeroKnocks();
  CompanionAtTheDoors();
  OverrideFrame = 0;
  WrenchWork();
  // Movement is worked out afresh on each pass from the door's stage, so a hold set elsewhere does
  // not last in this room. DoorsSwingOpen comes after, so the pass that finishes the doors still
  // holds her.
  DisableMovement = 0;
  if (Screen68DoorOpening == 1 || Screen68DoorOpening == 2) DisableMovement = 1;
  DoorsSwingOpen();
  IntoTheWarehouse();
}

void Branch69() {
  DrawRoomBackground(Screen69);
  DrawOmbrelAT(OmbrelAtX1);
  // Everything below belongs to the early game; once the item is found, the pier shows just its
  // picture and the ombrel.
  if (Screen83RightItemFound != 0) return;
  OneShotRemark(Screen69msg1, Xpos < 450.0f, {{18, 8, 1, "ahh ... fresh air.", "", 10, 0}});
  if (Screen69msg2 == 0 && Xpos > 830.0f) {
    Say({26, 2, 2, "ahh...Tower Bridge.", "Marvelous sight.", 10, 0});
    if (WhoPlays == 0)
      Say({28, 5, 2, "I remember giving the architect", "advice on it back in 1886.", 100, 0});
    Screen69msg2 = 1;
  }
}

void Branch70() {
  ResetRoom70Counters();
  Screen71ScanSoundOnlyOnce = 0;
  DrawRoomBackground(Screen70);
  // This picture is shown while the robot is alive and goes away once Retreat has set the flag,
  // just as the breaking glass begins.
  if (Screen70ZorvakDead == 0) DrawImage(SmashedWindow, 0, 216, 0);
  LeftWall(20.0f);
  if (MusicONOFF == 1 && Sound::IsPlaying("tune_vethra") != 0) Sound::Stop("tune_vethra");
  // Screen83RightItemFound hands the room from the companion to the hero, and the destruction of
  // the base ends both phases, leaving the dead pad's remark.
  if (Screen83RightItemFound == 0 && ZorvakBaseDestroyed == 0) CompanionPhase();
  if (Screen83RightItemFound == 1 && ZorvakBaseDestroyed == 0) HeroPhase();
  DeadPad();
}

void Branch71() {
  DrawRoomBackground(Screen71);
  DrawWindowsAndComputer();
  if (Screen83RightItemFound == 0) {
    DrawTobbleAndShadow();
    EarlyDoor();
    Computer();
    CompanionAtTheComputer();
    Technician();
  }
  if (Screen83RightItemFound == 1) LateDoor();
  // Set on each pass here, so the next entry to room 70 resets its animation counters.
  ResetScreen70Vars = 1;
  RightWall(900.0f);
}

void CompanionRestartBefore70() { Particles2_list.Clear(); }
// The restart shows room 71, next door, so she begins again before the shiftgate room.
void CompanionRestartPicture70() { DrawRoomBackground(Screen71); }
void CompanionRestartBeforeItems70() { DrawTobbleAndShadow(); }

void CompanionResetFlags70() {
  // Puts the robot's scene back to before the first use of the pad. The position needs no care
  // here, since FirstPadUse sets it to 460 and 270. Screen70ShieldActivated is left as it was.
  Screen70ShiftgateActive = 0;
  Screen70MaterializeZorvak = 0;
  Screen70ShieldMsg = 0;
  Screen70ZorvakActive = 0;
  Screen70ZorvakDir = 1;
  Screen70ZorvakYpos = 0;
  // UnshieldedRobot leaves 5 here to stop the robot. Without the reset it would not roll to its
  // firing place the next time.
  Screen70ZorvakTalk = 0;
  Screen70ZorvakTalkDelay = 0;
  Screen70ZorvakDead = 0;
  Screen71DontShowTobble = 0;
  // Back to 0 from 3, or CompanionPhase would start the death sequence again on her first pass in
  // the room.
  Screen70KillPelka = 0;
  Screen70BulletX = 0;
}
