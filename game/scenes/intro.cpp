#include "game/scenes/intro.h"

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/companion.h"
#include "game/frame/datatable.h"
#include "game/frame/items.h"
#include "game/frame/mainloop.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/frame/text.h"
#include "game/rooms/drawscreen.h"
#include "game/scenes/conversations.h"
#include "game/scenes/scene.h"

namespace {

constexpr Int kLibrary = 6, kConsoleRoom = 5;
// Where the hero sits reading in the library.
constexpr Int kReadingX = 633, kReadingY = 234;
constexpr Int kIntroRecords = 9;

// One of the hero's remarks in the console room, by the pass it is queued on.
struct TimedRemark {
  Int t, x, y, lines;
  const char* txt1;
  const char* txt2;
};
constexpr TimedRemark kConsoleRoomRemarks[] = {
    {125, 22, 15, 1, "Pelka?", ""},
    {250, 20, 11, 2, "Hmmm..1000 miliparsec mistake ", "in navigation and we are on..."},
    {320, 40, 15, 1, "Umbrith?", ""},
    {400, 20, 14, 1, "Pelka?", ""},
    {500, 7, 17, 1, "Now where did she go?", ""},
    {700, 19, 12, 1, "Now what?", ""},
};

void DrawReading(Int frame) { DrawImage(PlayerGFXreading, kReadingX, kReadingY, frame); }

Int Toggled(Int frame) { return frame == 0 ? 1 : 0; }

// The reading hero's page turns: Frame flips every 41 passes.
void StepReadingFrame() {
  FrameDelay = FrameDelay + 1;
  if (FrameDelay > 40) {
    FrameDelay = 0;
    Frame = Toggled(Frame);
  }
}

void TitleCard() {
  Cls();
  PlayEffect("S_ChangeScreen");
  WriteFontWhite("Sunday", 25, 10, 16);
  GrabScreen();
  FadeIn();
  Delay(1000);
  FlipScreen();
  Cls();
  WriteFontWhite("Sunday", 25, 10, 16);
  WriteFontWhite("ish...", 30, 12, 16);
  GrabScreen();
  PlayEffect("S_ChangeScreen");
  FlipScreen();
  Delay(1000);
  FadeOut();
  Cls();
}

void LibraryFadeIn() {
  PelkaActive = 1;
  PelkaX = 250;
  DrawScreen(kLibrary);
  DrawIntroPelka(0);
  DrawReading(0);
  ShowPanel();
  GrabScreen();
  FadeIn();
}

// She talks, he reads; one record of the conversation every 131 passes. While one
// of his own lines waits to show he looks up from the book.
void ThePlea() {
  FrameDelay = 0;
  Byte blinkLimit = ToByte(Rand(10, 70));
  Byte blinkTick = 0, blinkFrame = 0, pendingDelay = 0;
  Int recordsRead = 0, tick = 0;
  RestoreData(DataBlock::IntroConversationData);
  do {
    Cls();
    DrawScreen(kLibrary);
    ShowPanel();
    DrawIntroPelka(0);
    ShowDialogBubbles();
    // The loop ends on the pass that reads the last record.
    tick = tick + 1;
    if (tick > 130) {
      tick = 0;
      const IntroRecord record = ReadIntroRecord();
      QueueIntroRecord(record);
      pendingDelay = ToByte(record.delay);
      recordsRead = recordsRead + 1;
    }
    blinkTick = ToByte(blinkTick + 1);
    if (blinkTick > blinkLimit) {
      blinkLimit = ToByte(Rand(10, 70));
      blinkTick = 0;
      blinkFrame = Byte(Toggled(blinkFrame));
    }
    if (pendingDelay > 1) {
      DrawReading(2);
      pendingDelay = ToByte(pendingDelay - 1);
    } else {
      DrawReading(blinkFrame);
    }
    FlipScreen();
    StepReadingFrame();
  } while (recordsRead < kIntroRecords);
}

// She gives up and walks out to the left. Both her draw and the walk step advance
// PelkaFrameDelay, so her walk frame changes every 5 passes.
void SheLeaves() {
  PelkaRetning = 1;
  PelkaFrame = 23;
  PelkaFrameDelay = 0;
  do {
    Cls();
    DrawScreen(kLibrary);
    ShowPanel();
    DrawIntroPelka(1);
    DrawReading(Frame);
    ShowDialogBubbles();
    PelkaX = PelkaX - 3;
    AnimatePelkaBackwards();
    FlipScreen();
  } while (PelkaX >= -150);
}

// The ship lands; he puts the book away at pass 400 and walks out left. PelkaX
// counts the passes from here on.
void TheLanding() {
  PelkaActive = 0;
  PelkaX = 0;
  do {
    Cls();
    DrawScreen(kLibrary);
    ShowPanel();
    if (PelkaX < 400) {
      DrawReading(Frame);
    } else {
      ShowPlayer(0, 0);
      Animate(0);
      Xpos = Xpos - 5;
    }
    if (PelkaX == 10) PlayEffect("S_Thrumm");
    if (PelkaX == 190) AddDelayedDialogBubble(31, 5, 2, "Hmm? Seems like", "we have landed...", 5, 0);
    if (PelkaX == 250)
      AddDelayedDialogBubble(37, 8, 2, "Ah well, that was most", "fascinating reading...", 5, 0);
    ShowDialogBubbles();
    FlipScreen();
    PelkaX = PelkaX + 1;
    if (PelkaX < 400) StepReadingFrame();
    if (PelkaX == 400) {
      Retning = 1;
      Xpos = 620;
    }
  } while (Xpos >= -150);
}

// He walks in from the right to the console, works it and wonders where they are.
void TheConsoleRoom() {
  Idle = 0;
  Frame = 0;
  PelkaX = 0;
  Screen = kConsoleRoom;
  Retning = 1;
  bool arrived = false;
  Examining = 0;
  FrameDelay = 0;
  IdleCounter = 0;
  CurrentWorld = 1;
  Xpos = 1124;
  do {
    Cls();
    DrawScreen(kConsoleRoom);
    ShowItems();
    ShowTobble();
    ShowPanel();
    if (Xpos <= 440) {
      arrived = true;
    } else {
      ShowPlayer(0, 0);
      Xpos = Xpos - 5;
      Animate(0);
    }
    if (arrived) {
      // Drawn straight from the sheet: no shadow, no idle animation.
      if (Examining == 0) {
        DrawImage(PlayerGFX, Xpos, Ypos, Retning == 0 ? 7 : 19);
      } else {
        DrawImage(PlayerGFX, Xpos, Ypos, (Examining / 8) % 4 + 26);
        if (Examining > 0) Examining = Examining - 1;
      }
    }
    if (PelkaX == 150) {
      Examining = 70;
      IdleCounter = 0;
      PlayEffect("S_keyboard");
    }
    if (PelkaX == 210) Retning = 0;
    if (PelkaX == 380) Retning = 1;
    for (const TimedRemark& r : kConsoleRoomRemarks)
      if (PelkaX == r.t) AddDelayedDialogBubble(r.x, r.y, r.lines, r.txt1, r.txt2, 5, 0);
    ShowDialogBubbles();
    FlipScreen();
    PelkaX = PelkaX + 1;
  } while (PelkaX <= 720);
}

}  // namespace

Int Intro() {
  TraceCall("Intro");
  // A finished game may have left the fade anywhere.
  NewFade = 1.0f;
  DisableMusicDuringIntro = 1;
  WorkFrame = 0;
  PelkaRetning = 0;
  Screen = kLibrary;
  TitleCard();
  LibraryFadeIn();
  ThePlea();
  SheLeaves();
  TheLanding();
  TheConsoleRoom();
  CurrentWorld = 1;
  Retning = 1;
  IdleCounter = 250;
  PelkaFrameDelay = 0;
  PelkaRetning = 1;
  PelkaFrame = 0;
  DisableMusicDuringIntro = 0;
  return 0;
}

Int DrawIntroPelka(Int mode) {
  if (PelkaActive != 1) return 0;
  const Int frame = mode == 0 ? PelkaFrame + 10 + 20 * PelkaRetning : PelkaFrame;
  DrawImage(PelkaFrames, PelkaX, double(Ypos) - 8, frame);
  PelkaFrameDelay = PelkaFrameDelay + 1;
  if (PelkaFrameDelay > 24) {
    PelkaFrameDelay = 0;
    PelkaFrame = PelkaFrame + 1;
    if (PelkaFrame > 5) PelkaFrame = 0;
  }
  return 0;
}
