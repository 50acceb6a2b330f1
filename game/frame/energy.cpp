#include "game/frame/energy.h"

#include "game/frame/assets.h"
#include "game/frame/companion.h"
#include "game/frame/datatable.h"
#include "game/frame/items.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/sound.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "game/frame/text.h"
#include "game/rooms/services.h"

namespace {

// The lines of the second-chance page: its block has no end mark, so the reader
// fixes the count.
constexpr int kSecondChanceLines = 4;

constexpr const char* kPassOut = "You pass out.";
constexpr const char* kPressEnter = "Press enter to continue.";

void PassOutLine() { WriteFontWhite(kPassOut, 25, 8, 16); }

// The page with its first `lines` lines, read from the block's start; each is read
// into the scratch `s`.
void SecondChancePage(int lines) {
  Cls();
  PassOutLine();
  RestoreData(DataBlock::SecondChanceTextData);
  for (int n = 1; n <= lines; ++n) {
    s = ReadDataLine();
    WriteFontWhite(s, 8, Float(12 + 2 * n), 16);
  }
}

const TImage* GettingUpSheet() {
  if (WhoPlays == 0) return &PlayerGettingUp;
  if (WhoPlays == 1) return &PelkaGettingUp;
  return nullptr;  // no lying figure for anyone else
}

void DrawLyingFigure(Int frame) {
  if (const TImage* sheet = GettingUpSheet())
    DrawImage(*sheet, double(Xpos) - 98, double(Ypos) + 3, frame);
}

}  // namespace

Int FadeAtEnergyLoss() {
  TraceCall("FadeAtEnergyLoss");
  // The frame as it would have ended, without bubbles or anything in front.
  ShowPanel();
  ShowEnemies();
  ShowPlayer(0, OverrideFrame);
  DrawPelka(0);
  ShowItems();
  GrabImage(Bufferscreen, 0, 0);

  // The picture darkens under a line that stays at full strength.
  f1 = 1.0f;
  do {
    Cls();
    SetAlpha(f1);
    DrawImage(Bufferscreen, 0, 0, 0);
    f1 = f1 - 0.02f;
    SetAlpha(1.0);
    PassOutLine();
    Flip(-1);
  } while (f1 > 0.0f);
  SetAlpha(1.0);

  Health = WrapAdd(Health, 1);
  if (Health >= 5) {
    GameOver = 1;
    return 0;
  }

  Delay(1000);
  // Every step shows the whole page so far, so nothing depends on what the back
  // buffer held after the last flip.
  for (int n = 1; n <= kSecondChanceLines; ++n) {
    SecondChancePage(n);
    Flip(-1);
    if (SoundON == 1 && s != " ") Sound::Play("S_ChangeScreen");
    Delay(400);
  }
  SecondChancePage(kSecondChanceLines);
  WriteFontWhite(kPressEnter, 20, 35, 16);
  Flip(-1);
  FlushKeys();
  PressEnterToContinue();
  LoseEnergy = 1;  // until the figure has got up
  return 0;
}

Int ShowPlayerGettingUp() {
  TraceCall("ShowPlayerGettingUp");
  f1 = 0.0f;
  do {
    Cls();
    SetAlpha(f1);
    DrawImage(Bufferscreen, 0, 0, 0);
    DrawLyingFigure(0);
    f1 = f1 + 0.02f;
    Flip(-1);
  } while (f1 <= 1.0f);
  SetAlpha(1.0);

  Frame = 0;
  FrameDelay = 0;
  // Five frames, ten passes each.
  do {
    Cls();
    DrawImage(Bufferscreen, 0, 0, 0);
    DrawLyingFigure(Frame);
    FrameDelay = WrapAdd(FrameDelay, 1);
    if (FrameDelay > 9) {
      FrameDelay = 0;
      Frame = WrapAdd(Frame, 1);
    }
    Flip(-1);
  } while (Frame != 5);
  Frame = 0;
  FrameDelay = 0;
  LoseEnergy = 0;
  Retning = 0;
  return 0;
}

Int GameOverScreen() {
  TraceCall("GameOverScreen");
  FlushKeys();
  f1 = 0.0f;
  do {
    Cls();
    SetAlpha(f1);
    DrawImage(StreldeadGFX, 0, 0, 0);
    f1 = f1 + 0.02f;
    Flip(-1);
  } while (f1 < 1.0f);
  // The lines come at the alpha the fade ended on, just below 1.
  Cls();
  DrawImage(StreldeadGFX, 0, 0, 0);
  WriteFontWhite("You didn't regenerate in", 34, 14, 16);
  WriteFontWhite("time so now you are dead. ", 36, 16, 16);
  WriteFontWhite("        game over ", 36, 20, 16);
  WriteFontWhite(kPressEnter, 21, 35, 16);
  Flip(-1);
  PressEnterToContinue();
  if (SoundON == 1) Sound::Play("S_ChangeScreen");
  return 0;
}

Int PressEnterToContinue() {
  TraceCall("PressEnterToContinue");
  Delay(100);
  FlushKeys();
  // Each poll handles the window's events; the short sleep spares the processor.
  // A close request ends the wait as Enter would; the frame loop then ends the game.
  while (KeyDown(KEY_ENTER) == 0 && ClosePending() == 0) Delay(1);
  FlushKeys();
  return 0;
}
