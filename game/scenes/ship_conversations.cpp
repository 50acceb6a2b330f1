#include "game/scenes/ship_conversations.h"

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/companion.h"
#include "game/frame/items.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/rooms/effects.h"
#include "game/rooms/overlays.h"
#include "game/rooms/patterns.h"
#include "game/scenes/conversations.h"
#include "game/scenes/landing.h"
#include "game/scenes/scene.h"

namespace {

constexpr Int kLanding = 4;
constexpr Byte kCompanion = 1, kRobotDog = 2;
// The hero stops once past this x; the partner is gone once past the right edge.
constexpr Float kHeroStop = 190.0f;
constexpr Int kGone = 1024;
constexpr Int kLibrary = 6;

constexpr const char* kWorldTunes[] = {"tune_umbrith", "tune_spacestation", "tune_pheln",
                                       "tune_ystra",   "tune_london",       "tune_draskanbase",
                                       "tune_vethra"};

enum class Stage { WalkingIn, Standing, Leaving };

// The room as the talk shows it. In the snow world the view and its snow go behind
// the room picture, so they show through the window only.
void DrawConsoleRoom() {
  if (CurrentWorld == 1) {
    DrawImage(ConsolePlanetsGFX, 844, 150, CurrentWorld);
    ShowSnow();
    DrawRoomBackground(ConsoleRoom);
  } else {
    DrawRoomBackground(ConsoleRoom);
    DrawImage(ConsolePlanetsGFX, 844, 150, CurrentWorld);
  }
  DrawImage(ConsoleRoomColumn, 478, 246, TableAt(CentralColumnFrames, ConsoleRoomColumnFrame));
  AnimateConsoleRoomColumnFrame();
}

// The robot dog walks 200 pixels right of the partner's x; the same in every stage.
void DrawDog() {
  DrawTobbleAndShadow43(PelkaX + 200, 480, ToByte(TobbleFrame + 5 * TobbleRetning));
}

Int CompanionY() { return FloatToInt(double(Ypos) - 8.0); }

void OnePass(Stage& stage) {
  const bool companion = WhoSpeaks == kCompanion;
  DrawConsoleRoom();
  ShowPanel();
  ShowItems();
  ShowDialogBubbles();
  // The figures go over the bubbles.
  if (stage == Stage::WalkingIn && Xpos < kHeroStop) {
    ShowPlayer(0, OverrideFrame);
    if (companion) {
      ShowShadowAt(PelkaX);
      DrawImage(PelkaFrames, PelkaX, double(Ypos) - 8.0, PelkaFrame + 23);
    } else {
      DrawDog();
    }
    Xpos = Xpos + 4.0f;
    PelkaX = PelkaX - 4;
    if (companion) AnimatePelkaBackwardsLow();
    Animate(0);
  }
  if (stage == Stage::WalkingIn && Xpos > kHeroStop) {
    ShowPlayer(0, OverrideFrame);
    if (companion) {
      DrawPelkaAndShadow(PelkaX, CompanionY(), PelkaFrame + 30);
    } else {
      DrawDog();
    }
    stage = Stage::Standing;
    PelkaFrame = 0;
  }
  if (stage == Stage::Standing) {
    if (companion) {
      DrawPelkaAndShadow(PelkaX, CompanionY(), 30);
    } else {
      DrawDog();
    }
    ShowShadowAt(FloatToInt(double(Xpos)));
    DrawImage(PlayerGFX, Xpos, Ypos, 7);
  }
  if (!companion) AnimateTobble();  // its legs keep moving while it stands
  // Every bubble has gone, also any that was there before the talk.
  if (stage == Stage::Standing && BubblesAtMost(0)) {
    stage = Stage::Leaving;
    if (companion) {
      PelkaFrame = 0;
    } else {
      TobbleFrame = 1;
      TobbleRetning = 0;
    }
    Frame = 0;
    AddDelayedDialogBubble(8, 8, 2, "Yes, indeed, yes...", "...now I know what I have to do", 70, 0);
  }
  if (stage == Stage::Leaving) {
    Frame = 7;
    ShowPlayer(0, 0);
    if (companion) {
      DrawPelkaAndShadow(PelkaX, CompanionY(), PelkaFrame);
      AnimatePelkaForwards();
    } else {
      DrawDog();
    }
    PelkaX = PelkaX + 4;
  }
  ShowCinematic();
  // Once the window is to close the passes go by without waiting, as FlipScreen's do.
  if (ClosePending() == 0) Delay(1);
}

// The hero walks in from the left, the partner comes to meet him, they talk, and
// the partner walks out to the right.
void TalkInTheConsoleRoom() {
  Xpos = -75;
  Retning = 0;
  TobbleScreen = 8;  // in none of the ship's rooms meanwhile
  TobbleMessage = 1;
  Idle = 0;
  IdleCounter = 0;
  PelkaX = 615;
  PelkaFrame = 0;
  PelkaRetning = 1;
  Frame = 0;
  OverrideFrame = 0;
  if (WhoSpeaks == kRobotDog) TobbleRetning = 1;
  Stage stage = Stage::WalkingIn;
  RunPasses([] { return PelkaX <= kGone; }, [&stage] { OnePass(stage); });
  TobbleScreen = kLibrary;
}

}  // namespace

Int QueOmbrelConversation(Int n) {
  TraceCall("QueOmbrelConversation");
  if (SoundON == 1 && Sound::IsPlaying("24Static") == 1) Sound::Stop("24Static");
  if (MusicONOFF == 1) {
    for (const char* tune : kWorldTunes)
      if (Sound::IsPlaying(tune) == 1) Sound::Stop(tune);
  }
  DialogInProgress = 1;
  DisableMovement = 1;
  WhoSpeaks = 0;
  DataBlock block = DataBlock::OmbrelConversation1Data;
  switch (n) {
    case 1:
      block = DataBlock::OmbrelConversation1Data;
      WhoSpeaks = kRobotDog;
      break;
    case 2:
      block = DataBlock::OmbrelConversation2Data;
      WhoSpeaks = kCompanion;
      break;
    case 3:
      block = DataBlock::OmbrelConversation3Data;
      WhoSpeaks = kRobotDog;
      break;
    case 5:
      block = DataBlock::OmbrelConversation5Data;
      WhoSpeaks = kCompanion;
      break;
    default: break;  // no talk by this number
  }
  if (WhoSpeaks != 0) QueueConversation(block);
  return 0;
}

Int DoOmbrelConversation(Int n) {
  TraceCall("DoOmbrelConversation");
  if (n == kLanding) {
    RunMetraxmenLevelDoneCinematic();
  } else {
    if (n > 0) QueOmbrelConversation(n);
    if (WhoSpeaks == kCompanion || WhoSpeaks == kRobotDog) TalkInTheConsoleRoom();
  }
  // Keys pressed during the talk must not act after it.
  FlushKeys();
  IdleCounter = 260;
  DisableMovement = 0;
  DialogInProgress = 0;
  InitiateOmbrelConversation = 0;
  return 0;
}
