/*
 * Runs the space station, rooms 20 to 30, one Branch call a frame: draw the room, then test uses,
 * step timers and animate. The puzzles reach each other through shared state: the wires of room 20
 * start the air that carries the gold in room 24, Room25Autoguard switches the lasers of rooms 24,
 * 25, 28 and 29, and the frying in room 30 wakes the crewman of room 26. MetraxmenReleased and
 * MetraxmenDefeated decide which figures stand or lie about. Helpers also pass values in shared
 * scratch variables such as fx, fy and f1, so their call order matters.
 */
#include "game/rooms/station.h"

#include <cmath>
#include <limits>

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/gate.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/mainloop.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/ship.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/rooms/patterns.h"
#include "game/rooms/services.h"
#include "game/rooms/tpoly.h"
#include "game/scenes/defeat.h"
#include "game/scenes/short_conversations.h"

namespace {

// Item kinds the station's puzzles take.
constexpr Int kTool = 1;
constexpr Int kHead = 3;
constexpr Int kStunGun = 12;
constexpr Int kTape = 13;
// The kind is also the picture's number in ItemsGFX: Ball draws the thrown ball with it.
constexpr Int kCricketBall = 14;
constexpr Int kFuse = 17;
constexpr Int kGoldDust = 18;
constexpr Int kWires = 19;
constexpr Int kLever = 20;
constexpr Int kShoe = 21;

constexpr Float kLaserWidth = 36.0f;

// A frame taken from the saved state is drawn only when the sheet has it, so a
// damaged save shows nothing rather than another picture.
void DrawFrameOf(const TImage& sheet, Int frames, double x, double y, Int frame) {
  // The count is what the caller allows, which may be less than the sheet holds: Monitor passes 3
  // although it draws frame 3 itself during conversations.
  if (frame >= 0 && frame < frames) DrawImage(sheet, x, y, frame);
}

void StopIfPlaying(const char* name) {
  if (SoundON == 1 && Sound::IsPlaying(name) != 0) Sound::Stop(name);
}

// A pushed hero staggers by the frames left of the push: the outer pose, the inner,
// the outer, the inner; standing again at 0.
Int StaggerPose(Int left, Int outer, Int inner) {
  // A push starts at 30 and is counted down before this is asked, so it sees 29 to 0: 5 frames
  // outer, 8 inner, 8 outer, 8 inner, and then 0, which clears the pose.
  if (left >= 25) return outer;
  if (left >= 17) return inner;
  if (left >= 9) return outer;
  if (left >= 1) return inner;
  return 0;
}

// The blink of one figure of an enemy row: 0 or 1.
void MaybeBlink(Int figure) {
  // Flips on about one frame in a hundred, so a figure stays in either state for some 100 frames
  // on average. The index is not checked here; the rows pass 0 to 4.
  if (Rand(1, 100) == 4) EnemyRowFrames[std::size_t(figure)] = EnemyRowFrames[std::size_t(figure)] == 0 ? 1 : 0;
}
// Maps any value but 0 to 1, so the sum with a standing frame stays one of two pictures.
Int BlinkOf(Int figure) { return EnemyRowFrames[std::size_t(figure)] == 0 ? 0 : 1; }

void PushBackBubble() {
  const Int row = 3 + Rand(1, 7);
  const Int column = 20 + Rand(1, 15);
  AddDelayedDialogBubble(column, row, 2, "Stay there puny human!", "You will be deleted!!", 10, 7);
}

// One flag serves rooms 23 and 26, so the remark comes in whichever of them he meets the cyborgs
// first.
void InvasionRemark() {
  if (Room25OverrunMSG != 0) return;
  Room25OverrunMSG = 1;
  AddDialogBubbleTime(20, 8, 2, "Just as I feared...", "Metraxmen have invaded the station already.",
                      5, 120, 0);
}

void ShadowAt(Int x) {
  DrawImage(ShadowPlayer, x, 518, 0);
}

// A fade of the grab in f1 with the keys polled in each pass (no key acts while a
// pose is set).
void GrabFadeWithControls(Float from, Float step, FadeWhile test, Float bound) {
  // Fades the picture GrabScreen took, not the live room, so the caller has to grab first.
  RunFade(f1, from, step, test, bound, std::nullopt, [] {
    SetAlpha(f1);
    DrawImage(Bufferscreen, 0, 0, 0);
    Controls();
  });
  SetAlpha(1.0);
}

// The laser grille scrolling behind a duct's opening, 16 pixels apart, a quarter
// pixel a frame; one phase for both ducts.
void DuctLasers(Float x1, Float x2) {
  BeginLightGlow();
  for (a = 0; a <= 4; ++a) {
    // Five lines in an 80 px band from y 430: with Rolling at 8 they lie at 438, 454, 470, 486 and
    // 502. Rolling grows by 0.05 for each line, which makes the quarter pixel a frame, and wraps
    // at 16, the spacing, where the pattern repeats.
    b = FloatToInt(std::fmod(Float(16 * a) + Rolling, 80.0f));
    GlowLine(x1, Float(430 + b), kDefenceLaser, x2, Float(430 + b), kDefenceLaser, kLaserWidth);
    Rolling = std::fmod(Rolling + 0.05f, 16.0f);
  }
  EndLightGlow();
}

// ---- Room 20: the control deck ----

void WirePanel() {
  if (Room20WireFix != 0) return;
  // Asked once and kept, so one use gets one answer. The right item also drops the tape in room
  // 23, where TapeRemark points it out.
  const ItemUse use = ItemSwitch(100, 290, kWires, "whirlspanner", 35);
  if (use == ItemUse::Right) {
    RemoveFromInventory(kWires);
    Room20WireFix = 1;
    AddItemToScreen(860, 526, kTape, 23, 0, 1);
    Say({{18, 8, 2, "Ahh, that worked.", "That fixed the panel.", 60, 0},
         {20, 11, 1, "Perhaps that fixed the Air Supply", "", 90, 0}});
  }
  if (use == ItemUse::Wrong)
    Say({18, 8, 2, "Hang on, this open panel?", "The wires are broken...", 60, 0});
}

void FallenRow20() {
  // All shadows go down before the first body, so no shadow falls across a neighbour.
  SetAlpha(0.3);
  for (a = 4; a >= 0; --a) ShadowAt(150 + 130 * a);
  SetAlpha(1.0);
  for (a = 4; a >= 0; --a) DrawImage(MetraxCTRdead, 150 + 100 * a, 250, 22);
}

// ---- Room 21: the slime ----

void SlimeDies() {
  // Called by GunPose when the shot ends. Room21Meanie at 0 stops the slime's drawing, its touch
  // test and the energy loss in room 21, and the 6 by 3 loop covers the trail with 18 bursts.
  RemoveFromInventory(kStunGun);
  AddParticles2(FloatToInt(Xpos + 10.0f), 360, 246, 173, 33);
  Say({{25, 7, 2, "It worked!", "... the Skeeth is gone.", 5, 0},
       {26, 10, 2, "But the gun overloaded.", "Oh well, as long as it worked.", 90, 0}});
  AddMessage("The gun overloaded and exploded.", 0);
  Room21Meanie = 0;
  PlayEffect("21splash");
  for (Int r = 0; r <= 5; ++r)
    for (Int c = 0; c <= 2; ++c) AddParticles2(160 + 30 * c, 290 + 30 * r, 64, 255, 32);
}

// The stun ray, fired to the left, ends somewhere new over the slime every frame.
void GunPose() {
  if (GunFiring <= 0) return;
  if (Retning == 1) {
    const Int endX = 190 + Rand(-20, 20);
    const Int endY = 350 + Rand(-30, 30);
    BeginLightGlow();
    GlowLine(Xpos + 2.0f, 356.0f, kDefenceLaser, Float(endX), Float(endY), kDefenceLaser,
             kLaserWidth);
    EndLightGlow();
  }
  // GunFiring times the refusal (60 frames) and the shot (100) alike. The pose tells them apart at
  // the end: 31 was a real shot and kills the slime, 30 just goes back to standing.
  GunFiring = GunFiring - 1;
  if (GunFiring == 0) {
    if (OverrideFrame == 31) SlimeDies();
    OverrideFrame = 0;
  }
}

void StunGun() {
  WhatItemIsActive();
  if (numreturn == kStunGun) {
    // A running pose blocks a second use, which would set the timer back to its start. With the
    // gun selected the function ends in this block, so the hint below is for other items.
    if (!Hotspot(300, 1024, 0, "Blank", 0) || GunFiring != 0) return;
    if (Retning == 0) {
      Say({30, 6, 2, "No, if I shoot that way", "I could hit an innocent.", 5, 0});
      GunFiring = 60;
      OverrideFrame = 30;
    } else {
      PlayEffect("stungun");
      GunFiring = 100;
      OverrideFrame = 31;
    }
    return;
  }
  if (Room21Meanie != 1) return;
  if (Hotspot(300, 1024, 0, "Blank", 0) && GunFiring == 0)
    AddDelayedDialogBubble(13, 3, 2, "I might be able to use something to get past here",
                           WrongItemReply(" doesn't work."), 30, 0);
}

void Slime() {
  if (Room21Meanie != 1) return;
  Animate3FramesFast();
  // The touch test takes the place and frame just drawn, so contact matches the picture.
  DrawFrameOf(Ss2SlimeTrailV, 3, 128, 208, OmbrelFrame);
  PlayerTouches(Ss2SlimeTrailV, 128, 208, OmbrelFrame);
}

// ---- Room 23: the stasis room ----

void AirConsole() {
  if (!Hotspot(800, 950, 0, "11Console", 30)) return;
  if (Room20WireFix == 0) {
    Say({20, 10, 2, "I need to fix the air supply, but it seems",
         "to be controlled from somewhere else...", 5, 0});
  } else {
    Say({20, 11, 1, "Already fixed. Good job.", "", 5, 0});
  }
}

void TapeRemark() {
  // The tape lies here once the wires in room 20 are fixed; CircuitboardMsg makes the remark come
  // once.
  if (Room20WireFix != 1 || CircuitboardMsg != 0 || !(Xpos > 400.0f)) return;
  CircuitboardMsg = 1;
  Say({{15, 6, 2, "Hmm, fixing the airsupply seems to", "have loosened a Magnetic Tape.", 5, 0},
       {17, 9, 1, "Perhaps that could come in handy somewhere?", "", 30, 0}});
  PlayEffect("S_Bubble");
}

// Five cyborgs hold the west half; whoever steps left of x 540 is thrown back.
void EnemyRow23() {
  InvasionRemark();
  // Each frame left of 540 sets the push back to 30, so it runs out only after he is clear of the
  // line: from 539 he gets 30 steps of 2 px and ends at 599.
  if (Xpos < 540.0f) {
    encounter = 30;
    PushBackBubble();
  }
  CurrentEnemyFrame = 46;
  if (encounter > 0) {
    encounter = encounter - 1;
    CurrentEnemyFrame = 48;
    OverrideFrame = StaggerPose(encounter, 51, 50);
    Xpos = Xpos + 2.0f;
  }
  // Drawn from the right, so the pushing frame goes to figure 4, the one nearest the hero. The
  // reset at the end of the pass leaves the others standing, in frame 46 or 47.
  for (a = 4; a >= 0; --a) {
    const Int frame = CurrentEnemyFrame != 46 ? CurrentEnemyFrame : 46 + BlinkOf(a);
    DrawImage(MetraxmanFrames, 50 + 100 * a, 250, frame);
    MaybeBlink(a);
    CurrentEnemyFrame = 46;
  }
}

void FallenRow23() {
  SetAlpha(0.3);
  for (a = 0; a <= 5; ++a) ShadowAt(130 + 120 * a);
  SetAlpha(1.0);
  for (a = 4; a >= 0; --a) DrawImage(MetraxCTRdead, 150 + 100 * a, 250, 22);
}

// ---- Room 24: the teleport room ----

void Monitor() {
  // During a conversation the screen holds frame 3 and the static is silent; otherwise the static
  // is started again whenever it has run out.
  if (DialogInProgress == 1) {
    DrawImage(Ss2Monitor, 186, 266, 3);
    StopIfPlaying("24Static");
  } else if (DialogInProgress == 0) {
    if (SoundON == 1 && Sound::IsPlaying("24Static") == 0) Sound::Play("24Static");
    DrawFrameOf(Ss2Monitor, 3, 186, 266, OmbrelLightFrame);
    AnimateOmbrel();
  }
}

// The kind in the selected slot; an empty slot leaves the last one.
void SelectedItem() {
  Index = 0;
  // Finds the slot by counting from 0. MonitorCalls, AirUnit and Button go by ItemCarried, so this
  // has to run before them.
  for (ItemsCarried* it : ItemsCarried_list) {
    if (Index == ItemSelected) ItemCarried = it->whichtype;
    Index = WrapAdd(Index, 1);
  }
}

void MonitorCalls() {
  if (MetraxmenDefeated != 0) return;
  // The conversations follow the story: before the release, after it without the head, after it
  // with the head selected. Each locks movement first, and that lock is what WalkToMonitor and
  // ReleaseWhenQuiet act on.
  if (MetraxmenReleased == 0 && GoldDustTeleported == 0 && Hotspot(150, 325, 0, "Blank", 35)) {
    DisableMovement = 1;
    AuvrelitesConversation0();
  }
  if (ItemCarried != kHead && MetraxmenReleased == 1 && GoldDustTeleported == 0 &&
      Hotspot(150, 325, 0, "Blank", 35)) {
    DisableMovement = 1;
    AuvrelitesConversation1();
  }
  if (ItemCarried == kHead && MetraxmenReleased == 1 && GoldDustTeleported == 0 &&
      Hotspot(150, 325, kHead, "Blank", 35)) {
    DisableMovement = 1;
    AuvrelitesConversation2();
  }
  if (GoldDustTeleported == 1 && Hotspot(150, 325, 0, "Blank", 35))
    Say({5, 10, 2, "No, I'd better not.", "I got what I had a use for.", 5, 0});
}

bool ShowingTheHead() {
  return ItemCarried == kHead && MetraxmenReleased == 1 && GoldDustTeleported == 0;
}

// The hero steps back from the monitor to x 265 and turns to it; with the head
// selected he holds it up.
void WalkToMonitor() {
  // He moves right while facing left, 3 px a frame, and stops at the first x of 265 or more: 260,
  // 263, 266. Nothing moves until Examining is back to 0.
  if (DisableMovement == 1 && Xpos < 265.0f && Examining == 0) {
    Retning = 1;
    Xpos = Xpos + 3.0f;
    AnimateBackwards(0);
    OverrideFrame = Frame;
    Idle = 0;
    if (Xpos >= 265.0f) OverrideFrame = 19;
  }
  // Comes after the walk, so it replaces the pose 19 set on arrival.
  if (Xpos >= 265.0f && DisableMovement == 1 && ShowingTheHead()) OverrideFrame = 52;
}

// Whatever locked the hero here, he is free once every bubble is gone; the end of
// the proof brings the gold.
void ReleaseWhenQuiet() {
  if (DisableMovement != 1 || !BubblesAtMost(0)) return;
  // Setting GoldDustTeleported makes this test false from here on, so the gold comes once.
  // GoldBeamIn takes up the effect counter in the same frame.
  if (ShowingTheHead()) {
    PlayEffect("Teleporter");
    GoldDustTeleported = 1;
    MaintainTeleporterEffect = 1;
  }
  DisableMovement = 0;
  DialogInProgress = 0;
  OverrideFrame = 0;
  FlushKeys();
}

void GoldBeamIn() {
  if (MaintainTeleporterEffect == 0) return;
  DrawTeleportNoise();
  // The counter runs from 1 to 120, one a frame: the gold appears at 60, and the step to 121 ends
  // the noise with the remark.
  if (MaintainTeleporterEffect == 60) {
    AddItemToScreen(528, 476, kGoldDust, 24, 0, 1);
    PlayEffect("24GoldAppear");
    OverrideFrame = 0;
    for (x = 0; x < 8; ++x) {
      // One value for all three colours makes the sparks grey to white.
      d = Rand(128, 255);
      const Int bx = 528 + Rand(-50, 50);
      const Int by = 480 + Rand(-50, 50);
      AddParticles2(bx, by, d, d, d);
    }
    Retning = 0;
    IdleCounter = 120;
  }
  MaintainTeleporterEffect = Byte(MaintainTeleporterEffect + 1);
  if (MaintainTeleporterEffect > 120) {
    Say({{5, 6, 1, "Gold dust! The best substance for defeating Metraxmen.", "", 5, 0},
         {6, 8, 1, "But how do I use it on all metraxman at the same time?", "", 90, 0}});
    MaintainTeleporterEffect = 0;
  }
}

struct VisitorLine {
  Int x, y;
  const char* txt;
  Byte who;
};
// At passes 130, 200 and 270 of the visit; the second set once the gold is in the air.
constexpr VisitorLine kVisitorLines[2][3] = {
    {{30, 6, "Oh, there you are, my boy!", 7},
     {5, 9, "No, not you, not here and not now!", 0},
     {36, 12, "Very well, my boy!", 7}},
    {{25, 6, "Oh my, you're quite formidable Ostrel.", 7},
     {5, 8, "Yes, I don't recommend messing with me.", 0},
     {30, 10, "Very well then, off I go again.", 7}},
};

// The argument must be 0 to 2 and is not checked. The set is chosen afresh for each line, by
// whether the gold is in the air at that moment.
void VisitorSpeaks(Int line) {
  const VisitorLine& l = kVisitorLines[GoldReleasedIntoAircon == 0 ? 0 : 1][line];
  AddDelayedDialogBubble(l.x, l.y, 1, l.txt, "", 2, l.who);
}

void DrawVisitor() {
  SetAlpha(fy);
  DrawImage(BrudakGFX, 452, 246, 0);
  SetAlpha(1.0);
}

// One pass of the visit: the hero backs off and turns, the beam hums, the visitor
// fades in, the three lines, and he fades out again in a noise of his own.
void VisitorPass() {
  DrawRoomBackground(Room24);
  ShowPanel();
  ShowItems();
  ShowPlayer(0, OverrideFrame);
  DrawFrameOf(Ss2Monitor, 3, 186, 266, OmbrelLightFrame);
  ShowDialogBubbles();
  AnimateOmbrel();
  Idle = 0;
  IdleCounter = 0;
  // While fx is 0 he is still on his way: from x 445 he needs 45 passes of 3 px to reach 310.
  // There fx becomes 1 and from then on counts the passes of the visit.
  if (Xpos > 310.0f) {
    Xpos = Xpos - 3.0f;
    Animate(0);
  }
  if (!(Xpos > 310.0f) && fx == 0.0f) {
    Retning = 0;
    Frame = 7;
    fx = 1.0f;
  }
  OverrideFrame = Retning == 1 ? WrapAdd(Frame, 10) : 7;
  if (fx > 0.0f) {
    fx = fx + 1.0f;
    if (fx == 5.0f) PlayEffect("Teleporter");
    DrawTeleportNoise();
    if (fx >= 11.0f && fx <= 300.0f) {
      // Full opacity takes about 100 passes. Steps of 0.01 may not land exactly on 1, so pass 280
      // sets it before the fade out begins.
      if (fy < 1.0f) fy = fy + 0.01f;
      DrawVisitor();
      if (fx == 130.0f) VisitorSpeaks(0);
      if (fx == 200.0f) VisitorSpeaks(1);
      if (fx == 270.0f) VisitorSpeaks(2);
      if (fx == 280.0f) fy = 1.0f;
    }
    if (fx >= 301.0f) {
      if (fx == 301.0f) PlayEffect("Teleporter");
      if (fy > 0.0f) fy = fy - 0.01f;
      // Each pixel of this 149 by 445 area has a chance of one in a hundred, which gives some 660
      // dots a pass.
      for (y = 60; y <= 504; ++y)
        for (x = 452; x <= 600; ++x)
          if (Rand(1, 100) == 1) Plot(x, y);
      DrawVisitor();
      if (fy <= 0.0f) {
        fx = 0.0f;
        // Ends the loop in Visitor and keeps the visit from coming again.
        Room24TeleportGag = 1;
        OverrideFrame = 0;
      }
    }
  }
  ShowMisc();
  Controls();
}

void Visitor() {
  // The whole visit runs inside this one frame through RunPasses, and it can't start during a
  // kneel (ALoop). Because fx and fy are shared, they are cleared before the first pass.
  if (!Hotspot(445, 605, 0, "Blank", 30) || Room24TeleportGag != 0 || ALoop != 0) return;
  if (Frame > 6) Frame = 0;
  Retning = 1;
  Examining = 0;
  fx = 0.0f;
  fy = 0.0f;
  RunPasses([] { return Room24TeleportGag != 1; }, VisitorPass);
  Idle = 0;
  IdleCounter = 245;
}

// The kneel at a duct, stepped once a frame; the tool whirs while the hero works
// the grille open.
void KneelStep(bool endsPose) {
  if (ALoop <= 0) return;
  // ALoop runs down from 25 once a duct is entered: the tool sounds at 20, and he goes through at
  // 15 in room 24 or 16 in room 28.
  GetKnealFrame();
  if (endsPose && ALoop == 0) Examining = 0;
  if (SoundON == 1 && ALoop == 20) Sound::Play("whirlspanner");
}

void CrawlIntoRoom28() {
  // The rest of the old room's frame is drawn first, since the fade works on the grabbed picture.
  ShowPanel();
  ShowItems();
  ShowPlayer(0, OverrideFrame);
  ShowDialogBubbles();
  ShowParticles();
  ShowMisc();
  GrabScreen();
  GrabFadeWithControls(1.0f, -0.02f, FadeWhile::Above, 0.0f);
  Cls();
  // Room and place change once the old picture has faded out, and the new room is drawn and
  // grabbed before it fades in. The old bubbles are cleared so that they don't follow him.
  Screen = 28;
  Xpos = 300.0f;
  SetAlpha(1.0);
  DrawRoomBackground(Room26);
  ShowPanel();
  ShowItems();
  ShowPlayer(0, OverrideFrame);
  ShowParticles();
  ShowMisc();
  GrabScreen();
  SpeechBubbles_list.Clear();
  GrabFadeIn();
  SetAlpha(1.0);
  if (StationDuctMsg2 == 0) {
    StationDuctMsg2 = 1;
    Say({20, 10, 2, "Phew, that was a tight fit", "...but at least I got through.", 5, 0});
  }
  // Below the 15 that triggers the crawl, so the kneel finishes without sending him through again;
  // BLoop at 0 drops the destination.
  ALoop = 11;
  BLoop = 0;
}

void Duct24() {
  if (KneelHotspot(630, 760, 0, "Blank", 35)) {
    if (Room25Autoguard != 0) {
      OneShotRemark(StationDuctMsg1, true,
                    {{15, 8, 2, "Hmm, that duct could be a shortcut...",
                      "...but that laser defence looks deadly!", 10, 0}});
    } else {
      OneShotRemark(StationDuctMsg3, true, {{20, 10, 1, "I can go in there...", "", 5, 0}});
      // 25 starts the kneel, and BLoop holds the room to come out in. Without that mark, another
      // kneel passing 15 would send him through too.
      ALoop = 25;
      BLoop = 28;
    }
  }
  KneelStep(true);
  if (ALoop == 15 && BLoop == 28) CrawlIntoRoom28();
}

void AirUnit() {
  if (ItemCarried == kGoldDust) {
    if (!Hotspot(800, 900, kGoldDust, "Blank", 35)) return;
    // Without the repair in room 20 the gold stays in the inventory and can be tried again later.
    // Once it is used the counter starts at 1, and GoldCounter takes it up in the same frame.
    if (Room20WireFix == 0) {
      Say({20, 5, 2, "It has no effect.", "The air supply unit isn't working.", 5, 0});
      AddMessage("You tried to use the gold dust.", 0);
    } else if (GoldReleasedIntoAircon == 0) {
      Say({{20, 5, 2, "Hah, just what I expected to happen.",
            "The gold was sucked into the air unit.", 5, 0},
           {23, 8, 2, "If there's something Metraxmen ", "don't like then it's gold.", 30, 0}});
      // ReleaseWhenQuiet frees him when the bubbles are gone.
      DisableMovement = 1;
      Room24GoldCounter = 1;
      RemoveFromInventory(kGoldDust);
      AddMessage("You used all the gold dust.", 0);
      PlayEffect("fan");
    }
    return;
  }
  if (!Hotspot(800, 900, 0, "Blank", 35)) return;
  if (Room20WireFix == 0) {
    Say({{20, 5, 2, "It's an air supply unit.", "...doesn't seem to work though.", 5, 0},
         {23, 8, 1, "Perhaps it can be fixed?", "", 30, 0}});
  } else if (GoldReleasedIntoAircon == 0) {
    Say({{20, 5, 2, "Aha, the air flow is working now", "It's sucking in air.", 5, 0},
         {23, 8, 1, "Perhaps that could be useful?", "", 30, 0}});
  }
  AddMessage("You examined the air supply unit.", 0);
}

// From the use on, every frame here: the gold is in the air past 150, and at 300
// the cyborgs fall. The cutscene leaves 600 and the count goes on from there.
void GoldCounter() {
  if (Room24GoldCounter > 0) CountUp(Room24GoldCounter);
  if (Room24GoldCounter > 150) GoldReleasedIntoAircon = 1;
  // An exact match, so this runs in one frame. The frame is completed and grabbed by hand because
  // the fade needs a finished picture.
  if (Room24GoldCounter != 300) return;
  Idle = 0;
  ShowPlayer(1, 0);
  ShowPanel();
  ShowItems();
  ShowMisc();
  GrabScreen();
  GrabFadeOut();
  SetAlpha(1.0);
  ShowMetraxdeathCutscenes();
  InitiateOmbrelConversation = 4;
}

// ---- Room 25: the autoguard ----

bool BallDownOrAtRest() { return CricketballActive >= 3; }

// The beam ends on the floor, or on the ball once it has landed.
void BeamEnd(Float& x2, Float& y2) {
  // The drawing and the hit test in Branch25 both take the end from here, so the line that hurts
  // is the line on screen.
  x2 = 477.0f;
  y2 = 542.0f;
  if (BallDownOrAtRest()) {
    x2 = CricketballXpos - 68.0f;
    y2 = CricketballYpos - 60.0f;
  }
}

void Room25Beam() {
  Float x2, y2;
  BeamEnd(x2, y2);
  BeginLightGlow();
  GlowLine(171.0f, 199.0f, kDefenceLaser, x2, y2, kDefenceLaser, kLaserWidth);
  BringLayerInStep();
  EndLightGlow();
}

void FlickeringBeam() {
  const bool on = BeamFlickersOn();
  if (!on || Room25Autoguard != 1) return;
  Float x2, y2;
  BeamEnd(x2, y2);
  BeginLightGlow();
  GlowLine(171.0f, 199.0f, kDefenceLaser, x2, y2, kDefenceLaser, kLaserWidth);
  if (BallDownOrAtRest()) {
    AddSingleParticles(FloatToInt(CricketballXpos - 60.0f), FloatToInt(CricketballYpos - 60.0f),
                       253, 126, 57);
  } else {
    AddSingleParticles(477, 546, 253, 126, 57);
  }
  BringLayerInStep();
  EndLightGlow();
}

void EntrySounds25() {
  StopIfPlaying("24Static");
  // The flag is shared with room 29, so the sound opens in whichever of the two rooms comes first;
  // LaserHumAndFloorProbe keeps it going here.
  if (SoundON == 1 && Screen71ScanSoundOnlyOnce == 0) {
    Sound::Play("2529Laser");
    Screen71ScanSoundOnlyOnce = 1;
  }
}

void Button() {
  // State 4 means the ball is done and the beam has moved to where it came to rest; until then the
  // button can't be used.
  if (CricketballActive != 4) return;
  SelectedItem();
  if (Room25Autoguard != 1) return;
  if (ItemCarried == kShoe) {
    if (!Hotspot(300, 470, kShoe, "Blank", 35)) return;
    PlayEffect("S_Bubble");
    AddItemToScreen(378, 344, kShoe, 25, 1, 0);
    RemoveFromInventory(kShoe);
    // One switch for the whole station: it also opens the ducts of rooms 24 and 28 and turns off
    // the wall laser of room 29.
    Room25Autoguard = 0;
    Say({17, 6, 2, "Aha, clever - placing the shoe there keeps",
         "the button pressed and the laser disabled.", 10, 0});
    return;
  }
  if (Hotspot(300, 470, 0, "Blank", 35))
    OneShotRemark(Screen25ShoeMsg, true,
                  {{17, 6, 2, "Hmm, this button seems to control the laser.",
                    "Perhaps if I placed something heavy on it?", 10, 0}});
}

// The gun lies along the beam it fires; while the ball is down it follows it.
void AutoguardGun() {
  if (CricketballActive > 2)
    AutoguardAngle = FloatToInt(ATan2(double(CricketballYpos - 171.0f), double(CricketballXpos - 199.0f)));
  SetRotation(AutoguardAngle);
  DrawImage(Ss2AutoguardGun, 171, 199, 0);
  SetRotation(0);
}

void LaserHumAndFloorProbe() {
  if (Room25Autoguard != 1) return;
  if (SoundON == 1 && Sound::IsPlaying("2529Laser") == 0) Sound::Play("2529Laser");
  a = 0;
  // A character of the font serves as the probe at the beam's foot: at 457 until the ball lands,
  // at 290 while it rolls and after it has burst. In the states between, 5 to 90, there is no
  // probe, but Throw has locked his movement by then.
  if (CricketballActive >= 0 && CricketballActive <= 2) PlayerTouches(FontGFXwhite, 457, 542, 10);
  if (CricketballActive == 3 || CricketballActive == 4) PlayerTouches(FontGFXwhite, 290, 542, 10);
}

void Throw() {
  if (!Hotspot(400, 1000, kCricketBall, "Blank", 0) || GunFiring != 0) return;
  if (Retning == 0) {
    Say({30, 3, 2, "No, silly - why would", "I throw it that way?", 5, 0});
    // ThrowTimer takes 1 off before it looks, so a refusal shows it 29 first and no ball is let
    // go; a real throw starts at 50 and reaches 30 on its 20th step.
    GunFiring = 30;
    OverrideFrame = 32;
  } else {
    PlayEffect("11Throw");
    Say({13, 7, 2, "Hmm, let's see what happens", "if I do this...", 5, 0});
    GunFiring = 50;
    DisableMovement = 1;
    OverrideFrame = 36;
  }
}

void ThrowTimer() {
  if (GunFiring <= 0) return;
  GunFiring = GunFiring - 1;
  if (GunFiring == 30) {
    OverrideFrame = 35;
    CricketballActive = 1;
    CricketballXpos = Xpos - 50.0f;
    CricketballYpos = 433.0f;
    RemoveFromInventory(kCricketBall);
    CricketballArc = 240.0f;
    CricketballRot = 0;
  }
  if (GunFiring == 1) {
    // Clears only the throwing poses, so a pose set by something else stays.
    if (OverrideFrame == 32 || OverrideFrame == 35) OverrideFrame = 0;
    GunFiring = 0;
  }
}

// Arc, fall, roll to the foot of the wall, lie still, burst: the beam follows it
// from its landing on.
void Ball() {
  if (CricketballActive <= 0) return;
  // State 1: the arc goes from 240 to 150 in 30 steps of 3. fx and fy are an offset on the ball's
  // base position, about (48, -64) on the first step and (-61, -51) on the last, and the fall and
  // the roll keep that last value.
  if (CricketballArc > 150.0f && CricketballActive == 1) {
    CricketballArc = std::fmod(CricketballArc - 3.0f, 360.0f);
    fx = Float(80.0 * Sin(double(CricketballArc - 200.0f)));
    fy = Float(-80.0 * Cos(double(CricketballArc - 200.0f)));
    if (CricketballArc <= 150.0f) CricketballActive = 2;
  }
  // State 2: 4 px down and 1.5 px left a frame. From 433 it takes 40 steps to 593, cut to 590, and
  // drifts 60 px left on the way.
  if (CricketballActive == 2 && CricketballYpos < 590.0f) {
    CricketballYpos = CricketballYpos + 4.0f;
    CricketballXpos = CricketballXpos - 1.5f;
    if (CricketballYpos >= 590.0f) {
      CricketballYpos = 590.0f;
      CricketballActive = 3;
      PlayEffect("25ballhit");
    }
  }
  if (CricketballActive == 3) {
    // State 3 compares the drawn x, base plus offset, with 300. The wait at the wall then starts
    // from 5, because 4 is kept for the ball that is done.
    if (CricketballXpos + fx > 300.0f) {
      CricketballXpos = CricketballXpos - 4.0f;
      CricketballRot = (CricketballRot - 6) % 360;
    }
    if (!(CricketballXpos + fx > 300.0f)) CricketballActive = 5;
  }
  if (CricketballActive > 4) {
    // Counts from 5 to 91 in 86 frames, then drops to 4, which the test above lets pass. From then
    // on the ball isn't drawn, but its last position still guides the beam.
    CricketballActive = WrapAdd(CricketballActive, 1);
    if (CricketballActive > 90) {
      DisableMovement = 0;
      CricketballActive = 4;
      AddParticles2(300, FloatToInt(CricketballYpos + fy), 151, 75, 57);
      PlayEffect("25smack");
      Say({15, 10, 2, "It worked - it moved the laser's focus.",
           "Playing cricket with Ilvane finally paid off.", 10, 0});
    }
  }
  if (CricketballActive != 4) {
    SetScale(0.36, 0.36);
    SetRotation(CricketballRot);
    DrawImage(ItemsGFX, double(CricketballXpos + fx), double(CricketballYpos + fy), kCricketBall);
    SetRotation(0);
    SetScale(1, 1);
  }
}

// ---- Room 26: the hallway with the fuse box ----

void FuseBox() {
  if (!Hotspot(650, 820, kTool, "Blank", 35)) return;
  // Each use takes one stage: 0 opens the box, 1 drops the fuse and puts out the lights, 2 is
  // finished. Branch26 picks the room's picture by the same value.
  if (FuseboxRoom26 == 0) {
    Say({30, 6, 2, "Hmm, the fuse box opened", "and there's a fuse in there.", 5, 0});
    FuseboxRoom26 = 1;
  } else if (FuseboxRoom26 == 1) {
    PlayEffect("26Power");
    Say({{28, 10, 2, "That fuse may be of use somewhere", "...but now there are no lights!", 5, 0},
         {22, 18, 1, "Huh?", "", 20, 9}});
    AddItemToScreen(760, 526, kFuse, 26, 0, 1);
    FuseboxRoom26 = 2;
  } else if (FuseboxRoom26 == 2) {
    Say({26, 6, 1, "I've done all I can do here.", "", 5, 0});
  }
}

// Awake, the crewman stands in the middle and throws back whoever comes near,
// from either side.
void AwakeCrewman() {
  Int o = 0;
  if (RoomEnteredFrom == 1) CurrentEnemyFrame = WrapAdd(DazedFrame, 6);
  if (RoomEnteredFrom == 2) CurrentEnemyFrame = WrapAdd(DazedFrame, 3);
  // His side is fixed the first time he stands outside 250 to 415. Until then the crewman has no
  // facing and isn't drawn.
  if (RoomEnteredFrom == 0) {
    if (Xpos < 250.0f) RoomEnteredFrom = 1;
    if (Xpos > 415.0f) RoomEnteredFrom = 2;
  }
  if (MetraxmenDefeated == 0) {
    // A push is 30 frames of 2 px: stepping to 251 from the left puts him back at 191. Meanwhile
    // the crewman is drawn 12 px nearer to him through the offset.
    if (RoomEnteredFrom == 1 && Xpos > 250.0f) {
      encounter = 30;
      Say({24, 4, 1, "Stay there intruder!", "", 10, 9});
    }
    if (RoomEnteredFrom == 2 && Xpos < 415.0f) {
      encounter = 30;
      Say({3, 12, 1, "Stay there intruder!", "", 10, 9});
    }
    if (encounter > 0) {
      encounter = encounter - 1;
      if (RoomEnteredFrom == 1) {
        CurrentEnemyFrame = 10;
        o = -12;
        Xpos = Xpos - 2.0f;
        OverrideFrame = StaggerPose(encounter, 39, 38);
      }
      if (RoomEnteredFrom == 2) {
        CurrentEnemyFrame = 9;
        o = 12;
        Xpos = Xpos + 2.0f;
        OverrideFrame = StaggerPose(encounter, 51, 50);
      }
      if (encounter == 0) OverrideFrame = 0;
    }
  }
  if (RoomEnteredFrom == 1 || RoomEnteredFrom == 2)
    DrawFrameOf(DazedDudeGFX, 11, WrapAdd(enx, o), eny, CurrentEnemyFrame);
}

// Three cyborgs stand over the dead crewman; the one nearest the hero pushes.
void CyborgRow26() {
  InvasionRemark();
  DrawImage(DeadDudeGFX, 400, 470, 0);
  const bool fromLeft = RoomEnteredFrom == 1;
  const bool fromRight = RoomEnteredFrom == 2;
  if (!fromLeft && !fromRight) return;
  // Waits for the last push to end, so each push brings one bubble.
  if (encounter == 0 && ((fromLeft && Xpos > 280.0f) || (fromRight && Xpos < 570.0f))) {
    encounter = 30;
    PushBackBubble();
  }
  CurrentEnemyFrame = 5;
  if (encounter > 0) {
    encounter = encounter - 1;
    if (fromLeft) {
      CurrentEnemyFrame = 18;
      Xpos = Xpos - 2.0f;
      OverrideFrame = StaggerPose(encounter, 39, 38);
    } else {
      CurrentEnemyFrame = 48;
      Xpos = Xpos + 2.0f;
      OverrideFrame = StaggerPose(encounter, 51, 50);
    }
  }
  for (Int i = 0; i < 3; ++i) {
    // The figure nearest the hero comes first and takes the pushing frame: figure 0 at x 350 when
    // he is on the left, figure 2 at 200 + 300 = 500 when he is on the right. Frame 5 is also the
    // mark for nobody pushing, even on the right, where the standing frame is 46.
    a = fromLeft ? i : 2 - i;
    const Int standing = fromLeft ? 5 : 46;
    const Int frame = CurrentEnemyFrame != 5 ? CurrentEnemyFrame : standing + BlinkOf(a);
    DrawImage(MetraxmanFrames, (fromLeft ? 350 : 200) + 150 * a, 250, frame);
    MaybeBlink(a);
    CurrentEnemyFrame = 5;
  }
}

void FallenRow26() {
  SetAlpha(0.3);
  for (a = 0; a <= 3; ++a) DrawImage(ShadowPlayer, 180 + 140 * a, 518, 0);
  SetAlpha(1.0);
  for (a = 0; a <= 2; ++a) {
    DrawImage(MetraxCTRdead, 150 + 150 * a, 250, 21);
    // Drawn between the second and the third cyborg, so the third is painted over him where they
    // overlap.
    if (a == 1) DrawImage(Ss2Chap, 512, 454, 0);
  }
}

// ---- Room 28: the crew chambers ----

void CrawlIntoRoom24() {
  // The mirror of CrawlIntoRoom28: finish and grab the frame, fade out, change room, draw and
  // grab, fade in. x 630 lies inside Duct24's range, as 300 lies inside Duct28's, so he comes out
  // at the opening.
  OverrideFrame = WrapAdd(44, Retning);
  ShowPanel();
  ShowItems();
  ShowPlayer(0, OverrideFrame);
  ShowDialogBubbles();
  ShowParticles();
  ShowMisc();
  GrabScreen();
  GrabFadeWithControls(1.0f, -0.02f, FadeWhile::Above, 0.0f);
  Cls();
  Screen = 24;
  Xpos = 630.0f;
  SetAlpha(1.0);
  DrawRoomBackground(Room24);
  // The monitor has to be drawn by hand, as Branch24 doesn't run until the fade is over.
  DrawFrameOf(Ss2Monitor, 3, 186, 266, OmbrelLightFrame);
  ShowPanel();
  ShowEnemies();
  ShowItems();
  ShowPlayer(0, OverrideFrame);
  ShowParticles();
  ShowMisc();
  GrabScreen();
  SpeechBubbles_list.Clear();
  GrabFadeWithControls(0.0f, 0.02f, FadeWhile::AtMost, 1.0f);
  OneShotRemark(StationDuctMsg2, true,
                {{20, 10, 2, "Phew, that was a tight fit", "...but at least I got through.", 5, 0}});
  ALoop = 11;
  BLoop = 0;
}

void Duct28() {
  // Both rooms use the same three remark flags, so a remark made at one end of the duct isn't made
  // again at the other.
  if (KneelHotspot(270, 430, 0, "Blank", 35)) {
    if (Room25Autoguard != 0) {
      OneShotRemark(StationDuctMsg1, true,
                    {{15, 10, 2, "Hmm, that duct could be a shortcut...",
                      "...but that laser defence looks deadly!", 10, 0}});
    } else {
      if (StationDuctMsg3 == 0) Say({20, 10, 1, "I can go in there...", " ", 5, 0});
      StationDuctMsg3 = 1;
      ALoop = 25;
      BLoop = 24;
    }
  }
  KneelStep(false);
  if (ALoop == 16 && BLoop == 24) CrawlIntoRoom24();
}

// ---- Room 29: the wall laser ----

void Room29Gun() {
  SetRotation(112);
  DrawImage(Ss2AutoguardGun, 878, 143, 0);
  SetRotation(0);
}

void Room29WallLaser() {
  BeginLightGlow();
  GlowLine(864.0f, 176.0f, kDefenceLaser, 696.0f, 550.0f, kDefenceLaser, kLaserWidth);
  AddSingleParticles(696, 550, 253, 126, 57);
  EndLightGlow();
}

// ---- Room 30: the solar stacks ----

void FuseSlot() {
  // Until the fuse is in, the slot asks for it; at 1 it asks for no item, and that use pulls the
  // lever. At 2 it asks for the fuse again, but neither branch answers.
  KnealPatch = FuseRoom30value == 1 ? 0 : Byte(kFuse);
  if (!Hotspot(300, 450, KnealPatch, "Blank", 35)) return;
  if (FuseRoom30value == 0) {
    Say({15, 6, 2, "Yes, that seems like a perfect", "fit for the fuse...", 5, 0});
    PlayEffect("S_Clank");
    FuseRoom30value = 1;
    AddMessage("You used the Fuse", 0);
    RemoveFromInventory(kFuse);
  } else if (FuseRoom30value == 1) {
    PlayEffect("S_Lever");
    Say({17, 9, 1, "Great, now we have power.", " ", 120, 0});
    FuseRoom30value = 2;
    // Starts the frying, during which he can't move; Frying gives the movement back at the end.
    FriedCocoons = 180;
    DisableMovement = 1;
    PlayEffect("frycocoons");
  }
}

void Frying() {
  if (FriedCocoons == 150)
    Say({19, 11, 2, "Heh, that works nicely!", "...that can't be healthy for them", 1, 0});
  if (FriedCocoons == 30) Say({32, 14, 2, "Yes, that did it", "The Skeeth can't hatch now.", 5, 0});
  if (FriedCocoons > 0) FriedCocoons = FriedCocoons - 1;
  // The count goes from 1 straight to -1 and skips 0, which stands for cocoons not fried yet. At
  // -1 Branch30 stops testing for contact and shows the blown fuse.
  if (FriedCocoons != 1) return;
  FriedCocoons = -1;
  AddItemToScreen(420, 526, kLever, 30, 0, 1);
  Say({34, 17, 2, "Oops, the lever broke off.", "...and the fuse blew too.", 60, 0});
  AddParticles2(430, 352, 255, 255, 255);
  PlayEffect("S_fuse");
  DisableMovement = 0;
  // Prepares room 26: message state 2 removes the dazed crewman, and the awake one stands at 325,
  // 250.
  Room26Metraxmen = 1;
  Room26Msg = 1;
  Room26DazedMsg = 2;
  enx = 325;
  eny = 250;
}

void Flash() {
  fy = 0.0f;
  // Lights up on 24 frames in 50 on average while the frying lasts. Cocoons reads the flash from
  // fy, so this has to run first in the frame.
  if (!(FriedCocoons > 1) || !(Rand(1, 50) < 25)) return;
  SetBlend(LIGHTBLEND);
  SetAlpha(0.5);
  DrawRoomBackground(Room28b);
  SetAlpha(1.0);
  SetBlend(ALPHABLEND);
  fy = 1.0f;
}

// The cocoons twitch sideways on single frames, harder while they fry.
void Cocoons() {
  f1 = 1.0f;
  f2 = 1.0f;
  fx = 1.0f;
  for (a = 0; a <= 2; ++a) {
    // A hit rolls all three widths, so one on the first cocoon also changes the two after it,
    // while those already drawn keep theirs.
    if (Rand(1, 50) == 10) {
      if (FriedCocoons == 0) {
        f1 = Float(Rnd(0.9, 1.0));
        f2 = Float(Rnd(0.9, 1.0));
        fx = Float(Rnd(0.9, 1.0));
      } else if (FriedCocoons > 0) {
        f1 = Float(Rnd(0.8, 1.1));
        f2 = Float(Rnd(0.8, 1.1));
        fx = Float(Rnd(0.8, 1.1));
      } else {
        f1 = f2 = fx = 1.0f;
      }
    }
    const Float width = a == 0 ? f1 : a == 1 ? f2 : fx;
    SetScale(width, 1);
    // Frame 0 is at rest, 1 or 2 a flash, and 3 fried, which is tested last and wins.
    Int frame = 0;
    if (fy == 1.0f) frame = Rand(1, 2);
    if (FriedCocoons == -1) frame = 3;
    DrawImage(Ss2Cocoons, 624 + 112 * a, 510, frame);
    SetScale(1, 1);
  }
  if (fy == 1.0f) {
    SetBlend(LIGHTBLEND);
    SetAlpha(0.5);
    SetScale(1.8, 1);
    DrawImage(Ss2Electric, 540, 510, Rand(0, 2));
    SetAlpha(1.0);
    SetBlend(ALPHABLEND);
    SetScale(1, 1);
  }
}

}  // namespace

void Branch20() {
  DrawRoomBackground(Room20);
  DrawFrameOf(Ss2Wires, 2, 180, 452, Room20WireFix);
  WirePanel();
  if (MetraxmenDefeated == 1) FallenRow20();
}

void Branch21() {
  ShowSnowAsStarsGoingLeft();
  // The stars are drawn first, so the room's picture covers them except where it is open. Room 27
  // uses this same picture.
  DrawRoomBackground(Room22);
  if (Room21Message == 1 && Xpos < 700.0f && Room21Meanie == 1) {
    Room21Message = 0;
    Say({18, 8, 2, "I don't think I can get past that one.",
         "...perhaps I can find a way to remove it?", 5, 0});
  }
  Slime();
  // Runs before StunGun, so the beam shows from the frame after the use.
  GunPose();
  if (Room21Meanie == 1 && LoseEnergy == 1) EnergyLossStep();
  StunGun();
}

// The trail crawls across once; it never comes back, however long the hero stays.
void Branch22() {
  ShowSnowAsStarsGoingLeft();
  DrawRoomBackground(Room21);
  Animate3FramesFast();
  DrawFrameOf(Ss2SlimeTrailH, 3, Room22Mover, 485, OmbrelFrame);
  // Stops short of the smallest Int, where another subtraction would overflow.
  if (Room22Mover >= std::numeric_limits<Int>::min() + 3) Room22Mover = Room22Mover - 3;
}

void Branch23() {
  DrawRoomBackground(Room23);
  StopIfPlaying("24Static");
  Animate2FramesFast();
  AirConsole();
  DrawFrameOf(Ss2AirWarning, 3, 866, 368, Room20WireFix == 0 ? OmbrelFrame : 2);
  TapeRemark();
  if (MetraxmenDefeated == 0) {
    if (MetraxmenReleased == 1) EnemyRow23();
  } else if (MetraxmenDefeated == 1) {
    FallenRow23();
  }
}

void Branch24() {
  // Drawn before the room, so the beams show only through the duct's opening.
  if (Room25Autoguard > 0) DuctLasers(630.0f, 784.0f);
  DrawRoomBackground(Room24);
  Monitor();
  SelectedItem();
  MonitorCalls();
  WalkToMonitor();
  ReleaseWhenQuiet();
  GoldBeamIn();
  Visitor();
  fx = 0.0f;
  Duct24();
  AirUnit();
  GoldCounter();
}

void Branch25() {
  DrawRoomBackground(Room25);
  DrawOmbrelAT(OmbrelAtX1);
  DrawFrameOf(Ss2AutoguardSign, 2, 328, 210, Room25Autoguard);
  EntrySounds25();
  Button();
  OneShotRemark(Room25Msg1, Xpos < 675.0f,
                {{15, 10, 2, "Uhh, that looks very very dangerous...",
                  "...They're not a friendly bunch around here.", 10, 0}});
  if (Room25Autoguard == 1) {
    Float x2, y2;
    BeamEnd(x2, y2);
    // Tested on every frame with the guard on, also on those where the flicker leaves the beam
    // undrawn.
    PlayerCrossedBy(171.0f, 199.0f, x2, y2);
  }
  FlickeringBeam();
  AutoguardGun();
  LaserHumAndFloorProbe();
  Throw();
  ThrowTimer();
  Ball();
  if (LoseEnergy == 1) EnergyLossStep();
  OmbrelScreen = 25;
  OmbrelAtX1 = 714;
  OmbrelAtX2 = 914;
}

void Branch26() {
  ShowSnowAsStarsGoingRight();
  Animate3FramesSlow();
  DrawRoomBackground(FuseboxRoom26 < 2 ? Room27a : Room27b);
  DrawFrameOf(Ss2Fuse, 3, 686, 310, FuseboxRoom26);
  FuseBox();
  OneShotRemark(Room26DazedMsg, Xpos > 90.0f && MetraxmenDefeated == 0,
                {{17, 6, 2, "Huh, have you seen my colleague?", "...he was right behind me.", 5, 9},
                 {22, 9, 2, "We were on our way to fix", "the failing air supply...", 80, 9}});
  if (Room26DazedMsg < 2 && MetraxmenReleased == 0)
    DrawFrameOf(DazedDudeGFX, 3, 430, double(Ypos), DazedFrame);
  if (Room26Msg == 1 && Xpos < 800.0f && MetraxmenDefeated == 0) {
    Say({{20, 6, 1, "That guy from before is fully awake now.", "", 10, 0},
         {22, 8, 2, "He is blocking my way though!", "...and he doesn't look too happy.", 80, 0}});
    Room26Msg = 2;
  }
  if (Room26Metraxmen == 1 && MetraxmenReleased == 0) AwakeCrewman();
  if (MetraxmenDefeated == 0 && MetraxmenReleased == 1) CyborgRow26();
  if (MetraxmenDefeated == 1) FallenRow26();
}

void Branch27() {
  ShowSnowAsStarsGoingRight();
  DrawRoomBackground(Room22);
  DrawImage(Ss2Chap, 470, 454, 0);
  OneShotRemark(Room27Msg, Xpos > 40.0f,
                {{8, 7, 2, "Oh, there he is, poor fella.", "Looks like he suffocated.", 30, 0},
                 {11, 10, 1, "Humans aren't ready for life in space yet", "", 120, 0},
                 {14, 12, 1, "He's dropped a few useful things though", "", 180, 0}});
}

void Branch28() {
  if (Room25Autoguard > 0) DuctLasers(280.0f, 434.0f);
  BringLayerInStep();
  DrawRoomBackground(Room26);
  Duct28();
}

void Branch29() {
  ShowSnowAsStarsGoingRight();
  DrawRoomBackground(Room29);
  Room29Gun();
  // Cleared first, so in this room energy is lost only beyond x 590 with the guard on. The limit
  // on x does the work; the drawn beam itself isn't tested.
  LoseEnergy = 0;
  if (Room25Autoguard > 0) {
    if (SoundON == 1 && Screen71ScanSoundOnlyOnce == 0) {
      Sound::Play("2529Laser");
      Screen71ScanSoundOnlyOnce = 1;
    }
    if (BeamFlickersOn()) Room29WallLaser();
    OneShotRemark(Room29Msg, Xpos > 180.0f,
                  {{8, 7, 2, "That looks too dangerous to pass...",
                    "Maybe the defences are interconnected?", 30, 0}});
    if (Xpos > 590.0f) LoseEnergy = 1;
  }
  if (LoseEnergy == 1) EnergyLossStep();
}

void Branch30() {
  DrawRoomBackground(Room28a);
  // The slot's value picks its picture, and 3 is shown once the fuse has blown.
  DrawFrameOf(Ss2StackFuse, 4, 360, 352, FriedCocoons == -1 ? 3 : FuseRoom30value);
  FuseSlot();
  Frying();
  Flash();
  Cocoons();
  if (FriedCocoons != -1) {
    a = 0;
    // Tests the first cocoon alone, at its unscaled size, so the twitching doesn't change where
    // contact begins.
    PlayerTouches(Ss2Cocoons, 624, 510, 0);
  }
  if (LoseEnergy == 1) EnergyLossStep();
}

// Reads OmbrelFrame without stepping it, so the slime holds still.
void EnergyLossStill21() {
  DrawRoomBackground(Room22);
  DrawFrameOf(Ss2SlimeTrailV, 3, 128, 208, OmbrelFrame);
  ShowPanel();
  ShowItems();
}

void EnergyLossStill25() {
  DrawRoomBackground(Room25);
  Room25Beam();  // always lit in the still, no sparks
  DrawOmbrelAT(OmbrelAtX1);
  DrawFrameOf(Ss2AutoguardSign, 2, 328, 210, Room25Autoguard);
  ShowPanel();
  ShowItems();
  ShowMisc();
}

// The beam is drawn steadily here, without the flicker test of Branch29; the stars are the same
// call as in play.
void EnergyLossStill29() {
  ShowSnowAsStarsGoingRight();
  DrawRoomBackground(Room29);
  Room29Gun();
  Room29WallLaser();
  ShowPanel();
  ShowItems();
}

// Frame 0 throughout, without twitching or flashes.
void EnergyLossStill30() {
  DrawRoomBackground(Room28a);
  for (Int i = 0; i < 3; ++i) DrawImage(Ss2Cocoons, 624 + 112 * i, 510, 0);
  ShowPanel();
  ShowItems();
}
