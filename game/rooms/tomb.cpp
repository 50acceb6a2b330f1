#include "game/rooms/tomb.h"

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/location.h"
#include "game/frame/panel.h"
#include "game/frame/ship.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/rooms/cannon.h"
#include "game/rooms/controller.h"
#include "game/rooms/patterns.h"
#include "game/rooms/services.h"
#include "game/scenes/intermission.h"
#include "game/scenes/short_conversations.h"

namespace {

constexpr Int kShadowDrop = 278;  // from a figure's top to its shadow

// Item kinds the tomb's puzzles take.
constexpr Int kTool = 1;
constexpr Int kGrenade = 2;
constexpr Int kCircuitBoard = 7;
constexpr Int kGlassPane = 8;
constexpr Int kPasskey = 15;
constexpr Int kLeverHandle = 20;

void FigureOverShadow(const TImage& sheet, Int x, Int y, Int frame) {
  SetAlpha(0.3);
  DrawImage(ShadowPlayer, x, WrapAdd(y, kShadowDrop), 0);
  SetAlpha(1.0);
  DrawImage(sheet, x, y, frame);
}

// ---- Room 10: the test laser ----

void Room10Button() {
  if (MetraxcontrollerActive >= 3) return;  // once the leader is dead it does nothing
  if (Hotspot(0, 200, 0, "Blank", 20) && Room10LaserDuration == 0) {
    Say({3, 8, 2, "Hmm, a high-powered laser?", "Just what I need right now.", 5, 0});
    Room10LaserDuration = 150;
  }
}

// A red glow stretched across the room, drawn twice in the light blend for its
// brightness, flickering.
void Room10Beam() {
  if (Room10LaserDuration <= 0) return;
  if (Room10LaserDuration == 150) PlayEffect("10Laser");
  DrawImage(Room09button, 50, 332, 0);
  Room10LaserDuration = Room10LaserDuration - 1;
  SetScale(6, 0.75);
  SetBlend(LIGHTBLEND);
  SetAlpha(Rnd(0.5, 0.7));
  SetColor(255, 0, 0);
  DrawImage(MetraxBullet1, 480, 349, 0);
  DrawImage(MetraxBullet1, 480, 349, 0);
  SetColor(255, 255, 255);
  SetAlpha(1.0);
  SetBlend(ALPHABLEND);
  SetScale(1, 1);
}

// ---- Room 11: the cryo tomb ----

void Room11Background() {
  if (MetraxCryoTombThaw == 0) {
    DrawRoomBackground(Room15a);
    ShowSnow();
  } else {
    DrawRoomBackground(Room15b);
  }
}

// Dead until lever 2 of room 13 is pulled; armed, it flashes and thaws the tomb.
void CryoConsole() {
  if (MetraxCryoTombThaw != 0) return;
  if (MetraxLever11b == 0) {
    if (Hotspot(30, 200, 0, "S_keyboard", 60)) {
      Say({5, 7, 2, "Hmm, the console is inactive.", "I wonder if it can be activated?", 80, 0});
      Retning = 0;
    }
  } else if (MetraxLever11b == 2) {
    DrawImage(CryoConsoleFlash, 80, 372, OmbrelLightFrame);
    AnimateOmbrel();
    if (Hotspot(50, 200, 0, "S_keyboard", 35)) {
      PlayEffect("11Console");
      MetraxCryoTombThaw = 1;
      MetraxIntermission();
      LeftmostScreen = 10;
      DisableMovement = 1;
      Count1 = 0;
      MetraxLeaderConversation();
    }
  }
}

bool NoGrenadeUnderway() { return Screen11GrenadeThrow == 0 && Screen11GrenadeCount == 0; }

// While his threats are shown the leader stands and talks, his mouth moving now and
// then.
void LeaderTalks() {
  SetAlpha(0.3);
  DrawImage(ShadowPlayer, WrapAdd(MetraxcontrollerX, 18), 528, 0);
  SetAlpha(1.0);
  // The speech log counts its lines in the same global: only the toggle's bit
  // chooses the frame.
  DrawImage(MetraxmanFrames, MetraxcontrollerX, 250, 25 + (Count1 & 1));
  if (Rand(1, 100) == 8) Count1 = Count1 ^ 1;
}

void TombWindow() {
  if (MetraxcontrollerActive != 0) return;
  if (Hotspot(510, 650, 0, "11Glass", 30) && MetraxCryoTombThaw == 0)
    Say({20, 5, 2, "Hmm, it appears that someone...", "or something is in there...", 5, 0});
}

// Thrown to the right it flies; to the left the hero thinks better of it.
void GrenadeUse() {
  if (Screen11GrenadeCount != 0) return;
  if (!Hotspot(0, 500, kGrenade, "Blank", 0)) return;
  Screen11GrenadeCount = 1;
  if (Retning == 1) {
    PlayEffect("Blank");
    Say({15, 5, 2, "No, not that way...", "...I could lose it?", 5, 0});
    Screen11GrenadeCount = 30;
    OverrideFrame = 37;
  } else {
    PlayEffect("11Throw");
    Say({13, 8, 2, "Hmm, let's see what happens", "if I do this...", 5, 0});
    Screen11GrenadeCount = 50;
    DisableMovement = 1;
    OverrideFrame = 33;
  }
}

// Wind-up, release (the grenade leaves the hand) and the end of the pose.
void GrenadePose() {
  if (Screen11GrenadeCount <= 0) return;
  Screen11GrenadeCount = Screen11GrenadeCount - 1;
  if (Screen11GrenadeCount == 30 && Screen11GrenadeThrow == 0) {
    OverrideFrame = 34;
    Screen11GrenadeThrow = 1;
    RemoveFromInventory(kGrenade);
  }
  if (Screen11GrenadeCount == 1 && (OverrideFrame == 34 || OverrideFrame == 37)) {
    OverrideFrame = 0;
    Screen11GrenadeCount = 0;
    DisableMovement = 0;
  }
}

// The grenade climbs a quarter circle of radius 150 from above the hero's hand to
// the floor on his right, 2 degrees a frame.
void GrenadeAt(Int angle) {
  x = FloatToInt(double(FloatToInt(Xpos + 130.0f)) + 150.0 * Sin(angle));
  y = FloatToInt(double(FloatToInt(Ypos + 110.0f + 144.0f)) - 150.0 * Cos(angle));
}

void GrenadeFlight() {
  if (MetraxmenDefeated != 0 || Screen11GrenadeThrow <= 0) return;
  if (Screen11GrenadeThrow < 89) {
    Screen11GrenadeThrow = Screen11GrenadeThrow + 2;
    GrenadeAt(Screen11GrenadeThrow);
    DrawImage(Items48GFX, x, y, kGrenade);
    return;
  }
  GrenadeAt(89);
  ParticlesX = x;
  Screen11GrenadeThrow = 0;
  AddItemToScreen(x, y - 10, kGrenade, 11, 1, 1);  // spent: it cannot be taken
  PlayEffect("11Smoke");
  Say({16, 8, 2, "Haha, those mightly robotic warriors", "...defeated by technology. ", 20, 0});
  MetraxSmokeEnabled = 1;
  for (Int i = 0; i < 12; ++i) {
    const Int sx = WrapAdd(ParticlesX, Rand(0, 1));
    const Int sy = 420 - Rand(1, 150);
    AddSmoke(sx, sy, 11, 11);
  }
}

void FallenSoldiers() {
  if (Screen11fix != 1) return;
  for (Int i = 0; i < 4; ++i) DrawImage(MetraxCTRdead, 250 + 130 * i, 250, 21 + i / 2);
  LeftmostScreen = 10;
}

// ---- Room 12: the shooting range ----

void Room12Background() {
  SetScale(2, 2);
  DrawImage(Room10, 0, 0, 0);
  if (Screen12LaserPos == 0) DrawImage(Room10cannon, 82, 138, 1);
  if (Screen12LaserPos == 1) DrawImage(Room10cannon, 234, 127, 0);
  SetScale(1, 1);
}

// The first visit: the robot dog will report a distress call, and the second world
// can be flown to.
void FirstVisit() {
  if (Conversation1Initiated != 0) return;
  Conversation1Initiated = 1;
  InitiateOmbrelConversation = 1;
  WorldsOpen[1].assign(1, '1');
}

void LaserRemarks() {
  if (!(Xpos < 850.0f)) return;
  if (Screen12LaserWarning == 0) {
    Say({25, 8, 2, "That looks mighty dangerous!", "I'd better find a way past it.", 5, 0});
    Screen12LaserWarning = 1;
  }
  if (Screen12LaserWarning == 2) {
    Say({28, 2, 2, "The laser seems harmless now.", "...points to the side. Phew!", 5, 0});
    Screen12LaserWarning = 3;
  }
}

// The passkey opens the coffin, but only once the cannon no longer fires at it.
void CoffinLock() {
  if (Room12Passkey != 0) return;
  if (!Hotspot(-50, 150, kPasskey, "S_Lever", 35)) return;
  if (Room12GlassPlaced == 0) {
    Say({{5, 5, 2, "Probably not a good idea to open it", "while the cannon is firing at it!", 5, 0},
         {7, 8, 1, "...just in case Pelka is inside.", "", 90, 0}});
    return;
  }
  RemoveFromInventory(kPasskey);
  Room12Passkey = 1;
  PlayEffect("S_CoffinOpen");
  Room12LaserDisabled = 1;
  PelkaActive = 100;
  Retning = 0;
  if (Conversation2Initiated == 0) {
    Conversation2Initiated = 1;
    InitiateOmbrelConversation = 2;
    MetraxmenReleased = 1;
  }
}

void CoffinFront() {
  if (Room12GlassPlaced != 0) return;
  if (ItemCarried != kGlassPane) {
    if (Hotspot(840, 1000, 0, "Blank", 35) && Room12Passkey == 0) {
      Say({{20, 2, 2, "Hmm, it appears that someone...", "or something is in there...", 5, 0},
           {21, 5, 2, "Perhaps Pelka locked", "herself in...again?", 60, 0}});
      if (Screen12LaserPos == 1)
        Say({22, 8, 2, "But probably not a good idea to open", "it while the cannon is firing at it!",
             120, 0});
    }
    return;
  }
  if (Hotspot(840, 1000, kGlassPane, "Blank", 35)) {
    Say({26, 4, 2, "Let's see if placing the", "glass here does something?", 20, 0});
    Room12GlassCounter = 1;
    RemoveFromInventory(kGlassPane);
    PlayEffect("S_glass01");
  }
}

// The cannon burns its own reflection for 150 frames while the hero backs away,
// then breaks.
void GlassScene() {
  if (Room12GlassCounter <= 0) return;
  Room12GlassCounter = WrapAdd(Room12GlassCounter, 1);
  DisableMovement = 1;
  Examining = 0;
  Retning = 0;
  if (Xpos > 700.0f) {
    ScriptedWalkStep(-3.0f, true);
    if (!(Xpos > 700.0f)) OverrideFrame = 7;
  }
  if (Room12GlassCounter <= 150) return;
  Room12GlassCounter = 0;
  Room12GlassPlaced = 1;
  CannonDestroyed = 1;
  Say({28, 7, 2, "Aha! The glass reflected the", "beam and broke the cannon.", 40, 0});
  WhiteFlash();
  PlayEffect("S_Boom");
  PlayEffect("12Crackle");
  for (Int i = 0; i < 16; ++i) {
    const Int sx = Rand(430, 490);
    const Int sy = Rand(50, 230);
    AddSmoke(sx, sy, 12, 12);
  }
  AddParticleCluster(600, 250, 10, 32, 255, 255, 0);
  AddParticleCluster(914, 296, 8, 24, 255, 255, 255);
  DisableMovement = 0;
  Examining = 0;
  OverrideFrame = 0;
}

void CoffinAfterGlass() {
  if (Room12GlassPlaced != 1 || Room12Passkey != 0) return;
  if (Hotspot(840, 1000, 0, "Blank", 35))
    Say({28, 4, 1, "Looks like it is opened elsewhere.", "", 5, 0});
}

// The doors stand closed behind the glass (frame 4) and open in three steps of 18
// frames once the passkey is in; at the last the companion steps out and talks.
void CoffinDoors() {
  if ((Room12GlassPlaced == 1 && MetraxCoffinFrame == 0) || Room12GlassCounter > 0)
    MetraxCoffinFrame = 4;
  DrawImage(MetraxCoffinGFX, 690, 157, MetraxCoffinFrame);
  if (PelkaActive != 100) return;
  if (MetraxCoffinFrame == 4) MetraxCoffinFrame = 0;
  MetraxCoffinFrameDelay = WrapAdd(MetraxCoffinFrameDelay, 1);
  if (MetraxCoffinFrameDelay > 17) {
    MetraxCoffinFrameDelay = 0;
    MetraxCoffinFrame = WrapAdd(MetraxCoffinFrame, 1);
  }
  if (MetraxCoffinFrame == 3) {
    PelkaActive = 1;
    PelkaRetning = 1;
    PelkaX = 800;
    PelkaSavedConversation();
    WhoPlays = 5;
    CantLeaveWithoutResucingPelkaPatch = 1;
  }
}

// Once the talk is over she walks off to the right and the hero is free again.
void CompanionLeaves() {
  if (DisableMovement != 1 || Room12GlassCounter != 0 || !SpeechBubbles_list.IsEmpty()) return;
  WhoPlays = 0;
  if (Room12LaserDisabled == 1) {
    PelkaFrame = 2;
    PelkaFrameDelay = 0;
    Room12LaserDisabled = 2;
  }
  PelkaActive = 0;
  PelkaRetning = 0;
  // Her walk is frames 0 to 6; any other frame (a damaged save) is a pose of
  // another scene, and she is not drawn until her walk has wrapped it.
  if (PelkaFrame >= 0 && PelkaFrame <= 6)
    FigureOverShadow(PelkaFrames, PelkaX, FloatToInt(Ypos - 8.0f), PelkaFrame);
  PelkaX = WrapAdd(PelkaX, 4);
  AnimatePelkaForwards();
  if (PelkaX > 1024) {
    DisableMovement = 0;
    DialogInProgress = 0;
    IdleCounter = 245;
    FlushKeys();
  }
}

void CoffinStill() {
  const Int coffin = Room12GlassPlaced == 1 && MetraxCoffinFrame == 0 ? 4 : MetraxCoffinFrame;
  DrawImage(MetraxCoffinGFX, 690, 157, coffin);
}

// ---- Room 13: the control room ----

void BlinkingLights() {
  // Any other value (a damaged save) would show the other panel's lamps.
  if (scr11b == 0 || scr11b == 1) {
    DrawImage(TombFlashingLights1GFX, 342, 236, scr11b);
    DrawImage(TombFlashingLights1GFX, 746, 236, scr11b + 2);
  }
  AnimateOmbrel();
}

void Levers1And3() {
  if (Screen12LaserPos <= 1) DrawImage(MetraxLevers1GFX, 296, 340, 3 * Screen12LaserPos);
  if (MetraxLever11c <= 1) DrawImage(MetraxLevers1GFX, 684, 340, 3 * MetraxLever11c + 2);
  DrawImage(MetraxCircuitGFX, 322, 462, Room13L1fixed);
}

// Lever 1 needs the circuit board below it; then it shifts the cannon's aim.
void Lever1() {
  if (Room13L1fixed == 0) {
    const ItemUse use = ItemSwitch(240, 400, kCircuitBoard, "whirlspanner", 35);
    if (use == ItemUse::Wrong)
      Say({12, 7, 2, "This lever won't budge. Looks like something",
           "is needed below the console to activate it?...", 40, 0});
    if (use == ItemUse::Right) Room13L1fixed = 2;
  }
  if (Room13L1fixed == 2) {
    Room13L1fixed = 1;
    Say({12, 9, 1, "Excellent! The circuit board slotted right in.", "", 40, 0});
    RemoveFromInventory(kCircuitBoard);
  }
  if (Room13L1fixed != 1) return;
  if (CannonDestroyed == 0 && Screen12LaserPos == 0 && Hotspot(280, 410, 0, "S_Lever", 35)) {
    Screen12LaserPos = 1;
    Say({10, 11, 2, "Hmm, I wonder what it did?", "Sounds like something shifted nearby.", 30, 0});
    PlayEffect("S_CannonShift");
    if (Screen12LaserWarning != 3) Screen12LaserWarning = 2;
  }
  if (Screen12LaserPos == 1 && Hotspot(280, 410, 0, "S_Lever", 35))
    Say({10, 6, 1, "Oops, I think I broke it.", "", 30, 0});
}

void Lever3() {
  if (!Hotspot(660, 750, 0, "S_Lever", 35)) return;
  MetraxLever11c = MetraxLever11c ^ 1;
  Say({25, 4, 2, "Aha, that did something.", "...not a lot, though.", 20, 0});
}

// Lever 2 lost its handle; fitted with a new one and pulled, it arms room 11's
// console.
void Lever2() {
  if (MetraxLever11b == 2) {
    if (Hotspot(480, 600, 0, "Blank", 30))
      Say({22, 8, 2, "The damn thing is stuck now?", "I think it worked though.", 30, 0});
  } else if (MetraxLever11b == 1) {
    if (Hotspot(480, 600, 0, "S_Lever", 30)) {
      Say({17, 5, 2, "Well, that seemed to do something.", "...I wonder what though?", 30, 0});
      MetraxLever11b = 2;
    }
  } else if (MetraxLever11b == 0 && ItemCarried == kLeverHandle) {
    if (Hotspot(480, 600, 0, "S_Lever", 30)) {
      Say({13, 5, 2, "Aha, that's a perfect fit.", "The handle is now replaced.", 30, 0});
      RemoveFromInventory(kLeverHandle);
      MetraxLever11b = 1;
      PlayEffect("S_Clank");
    }
  } else if (MetraxLever11b == 0) {
    if (Hotspot(480, 600, 0, "Blank", 30))
      Say({13, 10, 2, "Hmm, the handle seems to have broken off.",
           "Perhaps it controls something important?", 10, 0});
  }
}

void Lever2Drawn() {
  if (MetraxLever11b == 1) DrawImage(MetraxLevers1GFX, 492, 340, 1);
  if (MetraxLever11b == 2) DrawImage(MetraxLevers1GFX, 492, 340, 4);
  if (MetraxLever11b > 0) DrawImage(MetraxDialHighlightsGFX, 630, 142, 1);
}

// Lever 3 only sets which way the dial's arrow turns.
void DialArrow() {
  if (MetraxLever11c == 0) arrowrotate = WrapAdd(arrowrotate, 1);
  if (MetraxLever11c == 1) arrowrotate = WrapSub(arrowrotate, 1);
  SetRotation(WrapMod(arrowrotate, 360));
  DrawImage(Tomb_panel_arrow, 579, 179, 0);
  SetRotation(0);
}

// Once the leader is dead the steel door on the right stays shut until the
// companion is found; pushing against it repeats the refusal every 40 frames.
void SteelDoor() {
  if (CantLeaveWithoutResucingPelkaCounter > 0)
    CantLeaveWithoutResucingPelkaCounter = CantLeaveWithoutResucingPelkaCounter - 1;
  if (!(Xpos > 940.0f) || CantLeaveWithoutResucingPelkaPatch != 0 || MetraxcontrollerActive != 3)
    return;
  Xpos = 940.0f;
  if (CantLeaveWithoutResucingPelkaCounter != 0) return;
  Say({{20, 6, 1, "The steel door has shut", "", 5, 0},
       {22, 8, 1, "Ho hum, doesn't matter anyway.", "", 30, 0},
       {24, 10, 1, "I really shouldn't leave", "", 60, 0},
       {26, 12, 1, "before I've found Pelka.", "", 90, 0}});
  CantLeaveWithoutResucingPelkaCounter = 40;
}

}  // namespace

void Branch10() {
  DrawRoomBackground(Room09);
  Room10Button();
  Room10Beam();
  if (MetraxcontrollerActive > 0) MoveMetraxcontroller();
  if (LoseEnergy == 1) EnergyLossStep();
}

void Branch11() {
  Room11Background();
  CryoConsole();
  // Whatever locked the hero, he is free once every bubble is gone.
  if (SpeechBubbles_list.IsEmpty()) {
    DialogInProgress = 0;
    DisableMovement = 0;
  }
  if (MetraxcontrollerActive == 1 && DisableMovement == 0 && MetraxCryoTombThaw == 1 &&
      NoGrenadeUnderway())
    MoveMetraxcontroller();
  if (DisableMovement == 1 && MetraxCryoTombThaw == 1 && NoGrenadeUnderway()) LeaderTalks();
  TombWindow();
  GrenadeUse();
  GrenadePose();
  GrenadeFlight();
  FallenSoldiers();
  if (LoseEnergy == 1) EnergyLossStep();
}

void Branch12() {
  Room12Background();
  FirstVisit();
  LaserRemarks();
  CoffinLock();
  CoffinFront();
  GlassScene();
  CoffinAfterGlass();
  if (Room12Passkey == 1) DrawImage(Room10KeyInserted, 0, 307, 0);
  CoffinDoors();
  CompanionLeaves();
  Room12Cannon();
  // Along the corridor the beams fell anyone left of x 680.
  if (Xpos < 680.0f && Screen12LaserPos == 0) EnergyLossStep();
}

void Branch13() {
  DrawRoomBackground(Room11);
  BlinkingLights();
  Levers1And3();
  Lever1();
  Lever3();
  Lever2();
  Lever2Drawn();
  DialArrow();
  SteelDoor();
}

void Branch14() {
  DrawRoomBackground(Room12);
  ShowSnow();
  OneShotRemark(Room14Msg, Xpos < 400.0f,
                {{5, 6, 2, "Solid steel door...", "...is it keeping people out or something in?",
                  30, 0}});
  if (Hotspot(5, 200, kTool, "S_DoorClose", 30)) {
    MetraxTombDoorClosed = MetraxTombDoorClosed ^ 1;
    Say({10, 9, 2, "Wow, this door was really heavy...",
         "...it did move with a bit of effort though.", 30, 0});
  }
  // The strip's left end follows the door every frame the hero is here; after the
  // thaw room 10 stays in it, or what lies there (the head, the passkey) would be
  // out of reach once he has walked back out.
  if (MetraxTombDoorClosed == 0) {
    DrawImage(MetraxtombDoorGFX, 0, 154, 4);
    LeftmostScreen = LandingStrip(1, MetraxCryoTombThaw).leftmost;
  } else {
    DrawImage(MetraxtombDoorGFX, 0, 154, 0);
    LeftmostScreen = 14;
  }
}

void Branch15() {
  DrawRoomBackground(Room13);
  OneShotRemark(Room15Msg, Xpos < 600.0f, {{26, 8, 1, "Brrr...", "", 30, 0}});
  ShowSnow();
}

void Branch16() {
  DrawRoomBackground(Room14);
  DrawOmbrelAT(770);
  ShowSnow();
  // The library's tune may still play from the ship; the world's takes over.
  if (MusicONOFF == 1 && Sound::IsPlaying("tune_library") != 0) Sound::Stop("tune_library");
}

// The cyborg leader comes back from the far end of room 10, and from x 400 in room 11.
void EnergyLossResets10() { MetraxcontrollerX = 1024; }
void EnergyLossResets11() { MetraxcontrollerX = 400; }

void EnergyLossStill10() {
  DrawRoomBackground(Room09);
  ShowPanel();
  ShowEnemies();
  ShowItems();
}

void EnergyLossStill11() {
  Room11Background();
  ShowPanel();
  ShowEnemies();
  if (MetraxcontrollerActive == 1) MoveMetraxcontroller();
  ShowItems();
}

void EnergyLossStill12() {
  SetScale(2, 2);
  DrawImage(Room10, 0, 0, 0);
  DrawImage(Room10cannon, 82, 138, 1);  // still aimed along the corridor
  SetScale(1, 1);
  Room12Cannon();
  CoffinStill();
  ShowPanel();
  ShowItems();
}
