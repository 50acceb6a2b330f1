#include "game/scenes/landing.h"

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/companion.h"
#include "game/frame/items.h"
#include "game/frame/location.h"
#include "game/frame/mainloop.h"
#include "game/frame/panel.h"
#include "game/frame/ship.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/rooms/effects.h"
#include "game/rooms/overlays.h"
#include "game/rooms/patterns.h"
#include "game/scenes/conversations.h"
#include "game/scenes/scene.h"
#include "game/scenes/vortex.h"

namespace {

constexpr Int kQuarry = 43;
constexpr Int kCrystalWorld = 3;
constexpr Int kNoShipRoom = 8;  // the dog is in none of the ship's rooms meanwhile

// Console room: the hero stops at the console; the work's counter marks the flight
// and the walk out.
constexpr Float kConsoleX = 460.0f;
constexpr Int kFlight = 60, kTurnFrom = 101, kTurnTo = 199, kWalkOutAfter = 250;
// The talk's last two bubbles are still up when he turns to the console.
constexpr Int kConsoleWorkAt = 2;

// Quarry: where the hero stops, where the companion stops on her way, and where
// the dog stops and is back inside.
constexpr Float kHeroStopsBelow = 450.0f;
constexpr Float kCompanionOutAt = 600.0f;
constexpr Int kCompanionStop = 250, kCompanionGone = -75;
constexpr Int kDogStop = 650, kDogInside = 850, kDogY = 480;

enum QuarryStep : Byte {
  kWalkIn,
  kTalk,
  kSheWalksOff,
  kSheStops,
  kSheLeaves,
  kDogReports,
  kDogGoesIn,
  kDone,
};

Int CompanionY() { return FloatToInt(double(Ypos) - 8.0); }

void DrawHero() {
  ShowPlayerAndShadow(FloatToInt(double(Xpos)), FloatToInt(double(Ypos)),
                      ToByte(Frame + 10 * Retning));
}

// She stands; her frame follows the ship's light counter.
void CompanionStands(Int firstFrame) {
  AnimateOmbrel();
  DrawPelkaAndShadow(PelkaX, CompanionY(), OmbrelLightFrame + firstFrame);
}

void BothWalkLeft() {
  Retning = 1;
  Xpos = Xpos - 4.0f;
  AnimateBackwards(0);
  AnimatePelkaBackwards();
  PelkaX = PelkaX - 4;
  DrawPelkaAndShadow(PelkaX, CompanionY(), PelkaFrame);
}

void CompanionWalksLeft() {
  AnimatePelkaBackwards();
  PelkaX = PelkaX - 4;
  DrawPelkaAndShadow(PelkaX, CompanionY(), PelkaFrame);
}

struct ConsoleRoomPass {
  Int counter = 0;  // 0 until the console work starts, then one more every pass
  bool started = false;
  bool doorShown = false;
  bool talkQueued = false;
};

void DrawConsoleRoom(const ConsoleRoomPass& st) {
  DrawRoomBackground(ConsoleRoom);
  DrawImage(ConsoleRoomColumn, 478, 246, TableAt(CentralColumnFrames, ConsoleRoomColumnFrame));
  DrawImage(ConsolePlanetsGFX, 844, 150, CurrentWorld);
  if (st.doorShown) DrawImage(ConsoleRoomDoorGFX, 0, 174, 0);
  AnimateConsoleRoomColumnFrame();
  ShowPanel();
  ShowItems();
  ShowDialogBubbles();
}

void Landed() {
  AddDelayedDialogBubble(15, 5, 1, "Ahh, we have landed again.", "", 30, 0);
  AddDelayedDialogBubble(16, 7, 1, "We should be in sunny South Brindle", "", 150, 0);
  AddDelayedDialogBubble(17, 9, 1, "Let's go outside and look, Pelka.", "", 180, 0);
}

// Two bubbles left (also ones from before the scene) send him to the console.
// Once the talk is queued the count is read as "at most", so a pass on which two
// bubbles expire together cannot step over it and keep the scene going for ever.
bool ConsoleWorkDue(const ConsoleRoomPass& st) {
  if (st.talkQueued) return BubblesAtMost(kConsoleWorkAt);
  return SpeechBubbles_list.Count() == kConsoleWorkAt;
}

void ConsoleRoomStep(ConsoleRoomPass& st) {
  DrawConsoleRoom(st);
  if (Xpos < kConsoleX && !st.started) {
    Xpos = Xpos + 4.0f;
    Animate(0);
    if (Xpos >= kConsoleX) {
      Frame = 7;
      QueueConversation(DataBlock::LevelDoneConversation1Data);
      st.talkQueued = true;
    }
  }
  if (st.counter <= kWalkOutAfter) {
    CompanionStands(37);
    if (st.counter == kWalkOutAfter) {
      PelkaFrame = 23;
      PelkaFrameDelay = 0;
    }
  }
  if (!st.started && ConsoleWorkDue(st)) {
    PlayEffect("S_keyboard");
    st.doorShown = true;
    st.counter = 1;
    st.started = true;
  }
  if (st.counter > 0) st.counter = st.counter + 1;
  if (st.started) {
    if (st.counter < kFlight) {
      FrameDelay = FrameDelay + 1;
      if (FrameDelay > 12) {
        FrameDelay = 0;
        WorkFrame = WorkFrame + 1;
        if (WorkFrame > 4) WorkFrame = 0;
      }
      Frame = WorkFrame + 25;
    }
    if (st.counter == kFlight) {
      Vortex();
      st.doorShown = false;
      CurrentWorld = kCrystalWorld;
      Landed();
      st.counter = kFlight + 1;
    }
    if (st.counter >= kTurnFrom && st.counter <= kTurnTo) {
      Retning = 0;
      Frame = 7;
    }
    if (st.counter > kWalkOutAfter) BothWalkLeft();
  }
  DrawHero();
  ShowYstraCinematic();
}

struct QuarryPass {
  Byte step = kWalkIn;
  bool idlePose = false;
};

void DrawDog(Int frame) { DrawTobbleAndShadow43(TobbleXpos, kDogY, ToByte(frame)); }

void QuarryStep(QuarryPass& st) {
  QuickScreen43();
  if (st.step == kWalkIn) BothWalkLeft();
  if (Xpos == kCompanionOutAt) PelkaX = 800;  // she comes out of the ship after him
  if (Xpos < kHeroStopsBelow && st.step == kWalkIn) {
    st.step = kTalk;
    Retning = 0;
    Frame = 7;
    PelkaFrame = 0;
    PelkaRetning = 1;
    QueueConversation(DataBlock::LevelDoneConversation2Data);
  }
  if (st.step == kTalk) CompanionStands(37);
  if (st.step == kSheWalksOff) {
    PelkaRetning = 1;
    CompanionWalksLeft();
    if (PelkaX <= kCompanionStop) {
      st.step = kSheStops;
      PelkaRetning = 0;
      Retning = 1;  // he turns to her
    }
  }
  if (st.step == kSheStops) CompanionStands(10);
  if (st.step == kSheLeaves) {
    CompanionWalksLeft();
    if (PelkaX <= kCompanionGone) {
      st.step = kDogReports;
      TobbleXpos = kDogInside;
      TobbleRetning = 1;
      Retning = 0;
      st.idlePose = false;
      QueueConversation(DataBlock::LevelDoneConversation3Data);
    }
  }
  if (st.step == kDogReports) {
    if (TobbleXpos > kDogStop) TobbleXpos = TobbleXpos - 3;
    DrawDog(TobbleFrame + 5 * TobbleRetning);
  }
  AnimateTobble();
  if (st.step == kDogGoesIn) {
    TobbleXpos = TobbleXpos + 3;
    DrawDog(TobbleFrame);
    AnimateTobble();
    if (TobbleXpos >= kDogInside) st.step = kDone;
  }
  if (st.idlePose) {
    AnimateIdle();
    DrawImage(PlayerIdleGFX, Xpos, Ypos, TableAt(IdleFrameSequence, IdleFrame) + 4 * Retning);
  } else {
    DrawHero();
  }
  ShowYstraCinematic();
  ShowForeground();
}

enum Cue { kWalkOffCue, kIdleCue, kLeaveCue, kDogCue };

// After the flip: a cue acts once, a fixed number of passes before its bubble shows.
void QuarryCues(QuarryPass& st) {
  for (int i = 0; i < kQuarryCueCount; ++i) {
    const QuarryCue& cue = kQuarryCues[i];
    SpeechBubbles* b = FindBubbleCue(cue.text, cue.delay);
    if (!b) continue;
    if (cue.delayAfter >= 0) b->DelayBeforeDisplay = cue.delayAfter;
    switch (Cue(i)) {
      case kWalkOffCue:
        st.step = kSheWalksOff;
        PelkaFrame = 29;
        break;
      case kIdleCue: st.idlePose = true; break;
      case kLeaveCue: st.step = kSheLeaves; break;
      case kDogCue: st.step = kDogGoesIn; break;
    }
  }
}

}  // namespace

const QuarryCue kQuarryCues[kQuarryCueCount] = {
    {DataBlock::LevelDoneConversation2Data, "Well, where are we anyway?", false, 130, 128},
    {DataBlock::LevelDoneConversation2Data, "here and practice", true, 4, -1},
    {DataBlock::LevelDoneConversation2Data, "Argh...", false, 4, 2},
    {DataBlock::LevelDoneConversation3Data, "Affirmative, master.", false, 10, 9},
};

Int ShowYstraCinematic() { return ShowCinematic(); }

Int QuickScreen43() {
  TraceCall("QuickScreen43");
  Cls();
  DrawRoomBackground(quarry);
  DrawTobbleOmbrelAT(770);
  ShowPanel();
  ShowItems();
  ShowDialogBubbles();
  return 0;
}

Int RunMetraxmenLevelDoneCinematic() {
  TraceCall("RunMetraxmenLevelDoneCinematic");
  Xpos = -75.0f;
  Retning = 0;
  TobbleScreen = kNoShipRoom;
  TobbleMessage = 1;
  PelkaX = 615;
  PelkaFrame = 0;
  PelkaRetning = 1;
  Frame = 0;
  OverrideFrame = 0;

  ConsoleRoomPass room;
  do {
    Cls();
    ConsoleRoomStep(room);
    FlipScreen();
  } while (PelkaX >= kCompanionGone);

  SetupInNewLocation();
  Screen = kQuarry;
  Xpos = 800.0f;

  QuarryPass quarryPass;
  do {
    QuarryStep(quarryPass);
    FlipScreen();
    QuarryCues(quarryPass);
  } while (quarryPass.step != kDone);

  QuickScreen43();
  Screen = kQuarry;
  InitiateOmbrelConversation = 0;
  SkipMostOfScreen05 = 1;
  return 0;
}
