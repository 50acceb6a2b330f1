#include "game/frame/companion.h"

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/gate.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"

namespace {

constexpr Int kDogLeftEdge = -110, kDogRightEdge = 1134;  // beyond them it is in the next room
constexpr Int kDogStep = 3;
constexpr Int kDogY = 480, kDogShadowY = 545;
constexpr Byte kDogSpeaker = 2;

void StartWaiting() {
  TobbleWaitHere = Rand(100, 800);
  TobbleMoving = 0;
}

void Walk() {
  // The three tests run in turn on what the one before left, so a dog that has just
  // come through a door can take its first step in the new room in the same frame.
  if (TobbleTargetScr < TobbleScreen) {
    TobbleXpos = WrapSub(TobbleXpos, kDogStep);
    TobbleRetning = 1;
    if (TobbleXpos < kDogLeftEdge) {
      TobbleScreen = WrapSub(TobbleScreen, 1);
      TobbleMessage = 0;
      TobbleXpos = kDogRightEdge;
    }
  }
  if (TobbleTargetScr > TobbleScreen) {
    TobbleXpos = WrapAdd(TobbleXpos, kDogStep);
    TobbleRetning = 0;
    if (TobbleXpos > kDogRightEdge) {
      TobbleScreen = WrapAdd(TobbleScreen, 1);
      TobbleMessage = 0;
      TobbleXpos = kDogLeftEdge;
    }
  }
  if (TobbleTargetScr == TobbleScreen) {
    if (TobbleXpos == TobbleTargetXpos) {
      StartWaiting();
      return;
    }
    // A step that passes the target is answered by a step back in the same frame.
    if (TobbleXpos < TobbleTargetXpos) {
      TobbleXpos = WrapAdd(TobbleXpos, kDogStep);
      TobbleRetning = 0;
      if (TobbleXpos >= TobbleTargetXpos) StartWaiting();
    }
    if (TobbleXpos > TobbleTargetXpos) {
      TobbleXpos = WrapSub(TobbleXpos, kDogStep);
      TobbleRetning = 1;
      if (TobbleXpos <= TobbleTargetXpos) StartWaiting();
    }
  }
}

void DrawDogAt(double x) {
  SetAlpha(0.3);
  if (TobbleRetning == 0) DrawImage(TobbleGFXshadow, x - 24, kDogShadowY, 0);
  if (TobbleRetning == 1) DrawImage(TobbleGFXshadow, x + 20, kDogShadowY, 0);
  SetAlpha(1.0);
  DrawImage(TobbleGFX, x, kDogY, WrapAdd(TobbleFrame, WrapMul(5, TobbleRetning)));
}

struct Greeting {
  const char* first;
  const char* second;
};

// By kind (1 to 3) and whom the keys steer (the hero, the companion).
const Greeting kGreetings[3][2] = {
    {{"Hello Master!", "Everything is in order."},
     {"Hello Mistress!", "Everything is in order."}},
    {{"All systems are working within", "normal parameters, Master!"},
     {"All systems are working within", "normal parameters, Mistress!"}},
    {{"Latest diagnostics confirm that", "everything is working optimally."},
     {"Latest diagnostics confirm that", "everything is working optimally."}},
};

void Greet() {
  a = Rand(1, 3);
  const Int kind = a;  // the bubble creator reuses `a` for its log id
  x = WrapDiv(TobbleXpos, 20);
  if (x > 30) x = 30;
  const Greeting* g = nullptr;
  if (kind == 3) {
    g = &kGreetings[2][0];
  } else if (WhoPlays == 0 || WhoPlays == 1) {
    g = &kGreetings[kind - 1][WhoPlays];
  }
  if (g) AddDelayedDialogBubble(x, 10, 2, g->first, g->second, 20, kDogSpeaker);
  TobbleMessage = 1;
}

void AnswerWhenUsed() {
  if (UseRange(WrapSub(TobbleXpos, 50), WrapAdd(TobbleXpos, 50), 0, "Blank", 1, 5) != 1) return;
  x = WrapDiv(TobbleXpos, 16);
  if (x > 30) x = 30;
  if (WhoPlays == 0) AddDelayedDialogBubble(x, 11, 1, "Affirmative Master!", "", 20, kDogSpeaker);
  if (WhoPlays == 1)
    AddDelayedDialogBubble(x, 11, 1, "Affirmative Mistress!", "", 20, kDogSpeaker);
}

}  // namespace

Int DrawPelka(Int pose) {
  TraceCall("DrawPelka");
  if (PelkaActive != 1 || Screen != 12) return 0;
  const double y = double(Ypos) - 8;
  if (PelkaRetning == 0 || PelkaRetning == 1) {
    SetAlpha(0.3);
    DrawImage(ShadowPlayer, PelkaX, y + 278, 0);
  }
  SetAlpha(1.0);
  if (pose == 0) {
    DrawImage(PelkaFrames, PelkaX, y, WrapAdd(WrapAdd(PelkaFrame, 10), WrapMul(20, PelkaRetning)));
  } else if (pose == 1) {
    DrawImage(PelkaFrames, PelkaX, y, PelkaFrame);
  }
  PelkaFrameDelay = WrapAdd(PelkaFrameDelay, 1);
  if (PelkaFrameDelay > 24) {
    PelkaFrameDelay = 0;
    PelkaFrame = WrapAdd(PelkaFrame, 1);
    if (PelkaFrame > 5) PelkaFrame = 0;
  }
  return 0;
}

Int ShowTobble() {
  TraceCall("ShowTobble");
  if (TobbleMoving == 0 && TobbleWaitHere > 0) TobbleWaitHere = WrapSub(TobbleWaitHere, 1);
  if (TobbleMoving == 0 && TobbleWaitHere == 0) {
    TobbleTargetXpos = Rand(200, 850);
    TobbleTargetScr = Rand(5, 7);
    TobbleMoving = 1;
  }
  if (TobbleMoving == 1) Walk();

  if (TobbleScreen != Screen) return 0;
  DrawDogAt(TobbleXpos);
  AnimateTobble();  // the legs move also while it waits

  if (TobbleMessage != 0 || InitiateLastPelkaPuzzle != 0 || !SpeechBubbles_list.IsEmpty())
    return 0;
  // Within 10 pixels of the player's left edge: two chances in ten a frame.
  if (Xpos - 10 < TobbleXpos && TobbleXpos < Xpos + 10 && Rand(1, 10) < 3) Greet();
  AnswerWhenUsed();
  return 0;
}

Int DrawTobbleAndShadow() {
  if (Screen71DontShowTobble != 0) return 0;
  if (Xpos < TobbleXposFloat - 100) {
    TobbleRetning = 1;
  } else if (Xpos > TobbleXposFloat - 100) {
    TobbleRetning = 0;
  }
  SetAlpha(0.3);
  if (TobbleRetning == 0) DrawImage(TobbleGFXshadow, double(TobbleXposFloat) - 24, kDogShadowY, 0);
  if (TobbleRetning == 1) DrawImage(TobbleGFXshadow, double(TobbleXposFloat) + 20, kDogShadowY, 0);
  SetAlpha(NewFade);
  AnimateTobble();
  // At work the probe frame shows under the walking one.
  if (Screen71TobbleWorking > 0) DrawImage(TobbleGFX, TobbleXposFloat, kDogY, 0);
  DrawImage(TobbleGFX, TobbleXposFloat, kDogY, WrapAdd(TobbleFrame, WrapMul(5, TobbleRetning)));
  SetAlpha(1.0);
  return 0;
}

Int DrawTobbleAndShadow43(Int x, Int y, Byte frame) {
  SetAlpha(0.3);
  DrawImage(TobbleGFXshadow, double(x) + 24, kDogShadowY, 0);
  SetAlpha(1.0);
  DrawImage(TobbleGFX, x, y, frame);
  return 0;
}
