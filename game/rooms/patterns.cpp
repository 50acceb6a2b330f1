/*
 * Gives the room branches shared helpers that act directly on the game's global state, such as
 * Screen, Xpos, Health and the pose fields. The hazard tests raise LoseEnergy and report the hit,
 * but they do not start the faint; the calling branch does that through EnergyLossStep. The faint
 * and the companion's death each run one fixed sequence, with a table row for the current Screen
 * supplying positions, pages and callbacks. Those sequences and RoomTransition run their fades,
 * pauses and redraws inside the call, so the caller gets control back only when they are done.
 * ItemSwitch leaves the selected kind in numreturn, and WrongItemReply must be called before
 * anything overwrites it.
 */
#include "game/rooms/patterns.h"

#include <limits>

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/datatable.h"
#include "game/frame/energy.h"
#include "game/frame/gate.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/mainloop.h"
#include "game/frame/panel.h"
#include "game/frame/state.h"
#include "game/frame/text.h"
#include "game/rooms/city.h"
#include "game/rooms/lab.h"
#include "game/rooms/reptile_base.h"
#include "game/rooms/robot_base.h"
#include "game/rooms/services.h"
#include "game/rooms/station.h"
#include "game/rooms/tomb.h"
#include "game/rooms/tpoly.h"

namespace {

// The idle sheet has eight frames; the walking sheet is used until the idle
// animation starts.
constexpr Int kIdleStart = 251;

// Hazardous rooms: where the player gets up after a faint, what the room resets
// and the still it is grabbed from (drawn after the screen is cleared).
struct EnergyLossRoom {
  Int room;
  Float safeX;
  Float getUpXEnteredFromLeft;  // 0: none; set after the grab
  // May be null when the room has nothing to reset; `still` is called without a check, so every
  // row needs one.
  void (*resets)();
  void (*still)();
};

constexpr EnergyLossRoom kEnergyLossRooms[] = {
    {10, 100.0f, 0.0f, EnergyLossResets10, EnergyLossStill10},
    {11, 100.0f, 0.0f, EnergyLossResets11, EnergyLossStill11},
    {12, 800.0f, 0.0f, nullptr, EnergyLossStill12},
    {21, 700.0f, 0.0f, nullptr, EnergyLossStill21},
    {25, 680.0f, 70.0f, nullptr, EnergyLossStill25},
    {29, 150.0f, 0.0f, nullptr, EnergyLossStill29},
    {30, 200.0f, 0.0f, nullptr, EnergyLossStill30},
    {50, 680.0f, 0.0f, EnergyLossResets50, EnergyLossStill50},
};

// The companion's death: her death frame over the room, the page shown while faints
// remain or at the fifth, and where she gets up again.
struct CompanionDeathRoom {
  Int room;
  Int deathFrame;
  void (*stillLayers)();  // over the death frame, before the grab
  DataBlock survivalPage;
  DataBlock gameOverPage;
  Int pauseMs;
  bool closeGlowEachPass;  // a glow line of the room is still open
  bool pageScratch;        // the page passes leave f1 2 and f2 5
  void (*beforeRestart)();
  void (*restartPicture)();  // the restart room's background and figure
  Float restartX;
  Int restartScreen;
  void (*beforeItems)();
  void (*resetFlags)();
  Int bubbleX, bubbleY;  // -1: no bubble
};

void PanelOnly() { ShowPanel(); }

// A new row must fill stillLayers and restartPicture, which are called unchecked; beforeRestart,
// beforeItems and resetFlags may be null.
constexpr CompanionDeathRoom kCompanionDeathRooms[] = {
    {70, 49, PanelOnly, DataBlock::ZorvakSurvivalPageData, DataBlock::ZorvakGameOverPageData, 200,
     false, true, CompanionRestartBefore70, CompanionRestartPicture70, 400.0f, 71,
     CompanionRestartBeforeItems70, CompanionResetFlags70, -1, -1},
    {83, 60, PanelOnly, DataBlock::DraskanSurvivalPageData, DataBlock::DraskanGameOverPageData,
     100, false, false, CompanionRestartBefore83, CompanionRestartPicture83, 99.0f, 83, nullptr,
     CompanionResetFlags83, 10, 5},
    {94, 46, CompanionDeathStill94, DataBlock::ZorvakSurvivalPageData,
     DataBlock::ZorvakGameOverPageData, 100, false, true, nullptr, CompanionRestartPicture94,
     800.0f, 95, nullptr, CompanionResetFlags94, 30, 6},
    {95, 60, PanelOnly, DataBlock::ZorvakSurvivalPageData, DataBlock::ZorvakGameOverPageData, 100,
     true, true, nullptr, CompanionRestartPicture95, 800.0f, 95, nullptr, CompanionResetFlags95,
     30, 5},
};

// Linear search that returns the first row for the room, or null when the table has none; both
// sequences take null as "nothing to do here" and return before changing any state.
template <class Row, std::size_t N>
const Row* RowOf(const Row (&table)[N], Int room) {
  for (const Row& row : table)
    if (row.room == room) return &row;
  return nullptr;
}

void DeathPage(const CompanionDeathRoom& row) {
  if (row.pageScratch) {
    f1 = 2.0f;
    f2 = 5.0f;
  }
  Cls();
  SetAlpha(0.4);
  DrawImage(Bufferscreen, 0, 0, 0);
  SetAlpha(1.0);
  // Health counts faints upward and was already raised for this death, so the fourth death (Health
  // 4) still shows the survival page and the fifth shows the game-over page.
  RestoreData(Health < 5 ? row.survivalPage : row.gameOverPage);
  // The ten lines go on every second text row: i = 1 gives row 7 and i = 10 gives row 25.
  for (Int i = 1; i <= 10; ++i) WriteFontWhite(ReadDataLine(), 2, Float(5 + 2 * i), 16);
  if (row.closeGlowEachPass) EndAlphaGlow();
  FlipScreen();
  Delay(row.pauseMs);
}

}  // namespace

void DrawRoomBackground(const TImage& image) {
  SetScale(2, 2);
  DrawImage(image, 0, 0, 0);
  SetScale(1, 1);
}

void Say(const Remark& r) {
  AddDelayedDialogBubble(r.x, r.y, r.lines, r.txt1, r.txt2, r.delay, r.who);
}

void Say(std::initializer_list<Remark> remarks) {
  for (const Remark& r : remarks) Say(r);
}

bool OneShotRemark(Byte& flag, bool when, std::initializer_list<Remark> remarks) {
  // The flag is tested first and set only after speaking, so a call where `when` is false leaves
  // the remark available for a later frame.
  if (flag != 0 || !when) return false;
  Say(remarks);
  flag = 1;
  return true;
}

bool Hotspot(Int x1, Int x2, Int itemNeeded, const String& sound, Int pose) {
  return UseRange(x1, x2, itemNeeded, sound, 1, pose) == 1;
}

bool KneelHotspot(Int x1, Int x2, Int itemNeeded, const String& sound, Int pose) {
  return UseRangeKneal(x1, x2, itemNeeded, sound, 1, pose) == 1;
}

ItemUse ItemSwitch(Int x1, Int x2, Int kind, const String& sound, Int pose) {
  // Must run before the gate, because numreturn is compared after it; the gate itself is asked for
  // item 0, so a wrong item still counts as a use and can get a reply.
  WhatItemIsActive();
  if (!Hotspot(x1, x2, 0, sound, pose)) return ItemUse::None;
  return numreturn == kind ? ItemUse::Right : ItemUse::Wrong;
}

String WrongItemReply(const char* ending) {
  return "...but not the " + TableAt(ItemDescriptions, numreturn) + ending;
}

bool LeftWall(Float limit) {
  // Standing exactly on the limit does not count as being held, so the call after a correction
  // returns false until the player moves past it again.
  if (!(Xpos < limit)) return false;
  Xpos = limit;
  return true;
}

bool RightWall(Float limit) {
  if (!(Xpos > limit)) return false;
  Xpos = limit;
  return true;
}

void ScriptedWalkStep(Float dx, bool backwards) {
  Xpos = Xpos + dx;
  if (backwards) {
    AnimateBackwards(0);
  } else {
    Animate(0);
  }
  OverrideFrame = Retning == 0 ? Frame : WrapAdd(Frame, 10);
  Idle = 0;
}

Int StandingFrame() { return Retning == 0 ? 7 : 19; }

void CountUp(Int& counter) {
  if (counter < std::numeric_limits<Int>::max()) counter = counter + 1;
}

void WhiteFlash() {
  SetColor(255, 255, 255);
  SetAlpha(1.0);
  DrawRect(0, 0, 1024, 768);
  FlipScreen();
  Delay(100);
}

void RoomTransition(const RoomChange& change, const PassDraw& oldRoom, const PassDraw& newRoom) {
  TraceCall("RoomTransition");
  if (!change.keepBubbles) SpeechBubbles_list.Clear();
  // An empty oldRoom selects the picture path for both halves: the old room fades out as a grab
  // and the new one fades in as a grab. Otherwise both rooms are redrawn through their passes
  // during the fades.
  const bool grab = !oldRoom;
  if (grab) {
    GrabScreen();
    GrabFadeOut();
  } else {
    FadeLevelOut(NewFade, 0.02f, oldRoom);
  }
  // The room and position change between the two fades, so the old room's pass still sees the old
  // values and newRoom sees the new ones.
  Screen = change.screen;
  Xpos = change.xpos;
  if (change.retning >= 0) Retning = change.retning;
  if (change.overrideFrame >= 0) OverrideFrame = change.overrideFrame;
  NewFade = 0.0f;
  if (grab) {
    // The new room is drawn once at full strength and faded in as a picture.
    NewFade = 1.0f;
    Cls();
    newRoom();
    GrabScreen();
    GrabFadeIn();
  } else {
    FadeLevelIn(NewFade, 0.02f, newRoom);
  }
  NewFade = 1.0f;
  SetAlpha(1.0);
  if (change.leftmost >= 0) LeftmostScreen = change.leftmost;
  if (change.rightmost >= 0) RightmostScreen = change.rightmost;
  IdleCounter = 0;
  Examining = 0;
}

bool PlayerTouches(const TImage& hazard, Int hx, Int hy, Int hazardFrame) {
  const TImage* sheet = &PlayerGFX;
  if (IdleCounter >= kIdleStart) {
    // The idle sheet has frames 0 to 7 only; a frame left over from the walking sheet, such as 19,
    // would lie outside it.
    if (CurrentFrame > 7) CurrentFrame = 0;
    sheet = &PlayerIdleGFX;
  }
  a = ImagesCollide2(*sheet, FloatToInt(Xpos), FloatToInt(Ypos), CurrentFrame, 0, 1, 1, hazard,
                     hx, hy, hazardFrame, 0, 1, 1);
  if (a == 1) LoseEnergy = 1;
  return a == 1;
}

bool PlayerCrossedBy(Float x1, Float y1, Float x2, Float y2) {
  const Float px = Xpos + 85.0f;
  if (LinesCross(px, Ypos + 16.0f, px, Ypos + 100.0f, x1, y1, x2, y2) == 0) return false;
  LoseEnergy = 1;
  return true;
}

void EnergyLossStep() {
  const EnergyLossRoom* row = RowOf(kEnergyLossRooms, Screen);
  if (!row) return;
  TraceCall("EnergyLossStep");
  // The fade comes before the player is moved, so the jump to safeX is not seen; the resets run
  // before `still`, so the grabbed picture shows the room already reset.
  FadeAtEnergyLoss();
  Xpos = row->safeX;
  if (row->resets) row->resets();
  Cls();
  row->still();
  GrabScreen();
  if (Health >= 5) return;  // the frame loop ends the game; nobody gets up
  if (row->getUpXEnteredFromLeft > 0.0f && RoomEnteredFrom == 1) Xpos = row->getUpXEnteredFromLeft;
  ShowPlayerGettingUp();
}

void CompanionDeathSequence() {
  const CompanionDeathRoom* row = RowOf(kCompanionDeathRooms, Screen);
  if (!row) return;
  TraceCall("CompanionDeathSequence");
  // Raised before the pages are drawn, since both the page choice and the game-over test below
  // read the new value.
  Health = WrapAdd(Health, 1);
  DrawImage(PelkaFrames, double(Xpos), double(Ypos), row->deathFrame);
  row->stillLayers();
  GrabScreen();
  // Dims to 0.4, the alpha DeathPage uses for the same picture, so the text appears without a jump
  // in brightness. The lambda reads the global f1 on each pass.
  DimLevel(f1, 0.4f, [] {
    SetAlpha(f1);
    DrawImage(Bufferscreen, 0, 0, 0);
  });
  // Nine passes of pauseMs keep the page up at least 1.8 seconds in room 70 (200 ms each) and 0.9
  // seconds in the others.
  for (int pass = 0; pass < 9; ++pass) DeathPage(*row);
  // Drops keys pressed while the page was held, so they cannot dismiss it at once; the second
  // flush keeps this Enter from reaching the game.
  FlushKeys();
  PressEnterToContinue();
  FlushKeys();
  if (Health >= 5) {
    GameOver = 1;
    return;
  }
  if (row->beforeRestart) row->beforeRestart();
  Cls();
  row->restartPicture();
  Xpos = row->restartX;
  // Set before the panel and items are drawn, so that they and the final grab belong to the
  // restart room.
  Screen = row->restartScreen;
  ShowPanel();
  if (row->beforeItems) row->beforeItems();
  ShowItems();
  GrabScreen();
  ShowPlayerGettingUp();
  Idle = 0;
  // Just under kIdleStart (251), so the player stands on the walking sheet at first and goes into
  // the idle animation soon after.
  IdleCounter = 245;
  OverrideFrame = 0;
  WorkFrame = 0;
  Examining = 0;
  DisableMovement = 0;
  DialogInProgress = 0;
  if (row->resetFlags) row->resetFlags();
  if (row->bubbleX >= 0)
    AddDelayedDialogBubble(row->bubbleX, row->bubbleY, 2, "Well, that didn't work.",
                           "I have to find another way", 30, 1);
}

void BeginLightGlow() {
  // The blend is set before the batch opens and put back only after EndLightGlow closes it, so
  // each call needs its partner or later drawing stays in the light blend.
  SetBlend(LIGHTBLEND);
  TPoly::_Begin();
}

void EndLightGlow() {
  TPoly::_End();
  SetBlend(ALPHABLEND);
}

void GlowLine(Float x1, Float y1, ARGB colour1, Float x2, Float y2, ARGB colour2, Float width) {
  TPoly::Line(GlowingDot, 0, x1, y1, Int(colour1), x2, y2, Int(colour2), width, 1, 0);
}

void EndAlphaGlow() {
  BringLayerInStep();
  TPoly::_End();
}

bool BeamFlickersOn() { return Rand(1, 100) > 50; }

// The largest draw, 16000000, is 0xF42400 and fits in the low 24 bits, so the random part never
// disturbs the opaque alpha byte.
ARGB ChargedGunColour() { return 0xFF000000u | ARGB(Rand(16000000)); }
