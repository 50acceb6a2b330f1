#include "game/frame/menu.h"

#include "game/frame/assets.h"
#include "game/frame/keys_screen.h"
#include "game/frame/mainloop.h"
#include "game/frame/savefile.h"
#include "game/frame/settings.h"
#include "game/frame/sound.h"
#include "game/frame/speechlog.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "game/frame/text.h"
#include "game/rooms/drawscreen.h"

const CreditsLine kCreditsLines[kCreditsLineCount] = {
    {14, "Programming by Oren Valtisk"},
    {16, "Graphics by Linnea Marrowby"},
    {19, "Beta testers:"},
    {21, "Tomas Quillfeather"},
    {23, "Aveline Drosk"},
    {25, "Pim Hallowend"},
    {27, "Serra Vantimo"},
};

namespace {

enum Button : Int { kNewGame = 0, kContinue = 1, kSettings = 2, kCredits = 3, kQuit = 4 };
constexpr Int kButtonCount = 5;

constexpr Int kSlideStart = 90;
constexpr Float kTipStart = 400.0f;

void PlayScreenChange() {
  if (SoundON == 1) Sound::Play("S_ChangeScreen");
}

struct MenuState {
  Int selection = kNewGame;
  Int previousPicture = 0;
  Int nextPicture = 0;
  Int slide = 0;
  Int logoPhase = 0;
  Int logoTick = 0;
  Float tip = kTipStart;

  void Select(Int to) {
    previousPicture = selection;
    selection = to;
    nextPicture = selection;
    slide = kSlideStart;
    PlayScreenChange();
  }

  void DrawFrame() {
    Cls();
    // A 256 x 160 window onto the band, scrolling up one strip every 4 frames.
    for (a = 0; a <= 39; a = WrapAdd(a, 1)) {
      b = WrapMod(WrapAdd(logoPhase, a), 64);
      DrawImage(menulogoanim, 700, 56 + 4 * a, b);
    }
    logoTick = WrapAdd(logoTick, 1);
    if (logoTick == 4) {
      logoTick = 0;
      logoPhase = WrapAdd(logoPhase, 1);
      if (logoPhase == 64) logoPhase = 0;
    }
    DrawImage(MenuGFX, 0, 0, 0);
    for (a = 0; a <= 4; a = WrapAdd(a, 1)) {
      const bool lit = a == selection;
      Int frame = 2 * a + (lit ? 1 : 0);
      // Without a save file the continue button shows no label.
      if (a == kContinue && CanWeLoad == 0) frame = lit ? 11 : 10;
      DrawImage(MenuButtons, 64 + 180 * a, 710, frame);
    }
    if (slide < 1) {
      SetAlpha(1.0);
      DrawImage(inmenu00, 128, 16, selection);
    } else {
      // The next picture comes in from the left as the previous one leaves to the
      // left, slowly at first.
      f = Float(888.0 * Sin(slide));
      slide = WrapSub(slide, 2);
      f1 = Float(slide);
      SetAlpha(0.9 - double(f1) / 100.0);
      DrawImage(inmenu00, 128.0 - double(f), 16, nextPicture);
      SetAlpha(double(f1) / 90.0);
      DrawImage(inmenu00, double(f) - 760.0, 16, previousPicture);
      SetAlpha(1.0);
    }
    if (tip > 0 && tip < 100) SetAlpha(double(tip) / 100.0);
    if (tip > 0) {
      DrawImage(menutipgfx, 700, 480, 0);
      tip -= 2;
    }
    SetAlpha(1.0);
    Flip(-1);
  }

  void PlayGame(Byte continueSaved) {
    if (MusicONOFF == 1 && Sound::IsPlaying("Theme") == 1) Sound::Stop("Theme");
    LoadSavedGame = continueSaved;
    MainGame();
    // What a game leaves playing must not run on under the menu's tune.
    StopWorldMusic();
    if (MusicONOFF == 1) Sound::Play("Theme");
    LoadSavedGame = 0;
    SaveSpeechLog();
    tip = kTipStart;
    slide = 0;
    selection = kNewGame;
    previousPicture = 0;
    nextPicture = 0;
  }
};

}  // namespace

Int MainMenu() {
  TraceCall("MainMenu");
  if (MusicONOFF == 1) Sound::Play("Theme");
  SetBlend(ALPHABLEND);
  // Only here: while a game runs the pause menu and the loader keep CanWeLoad current.
  ProbeSaveFile();
  MenuState menu;
  for (;;) {
    menu.DrawFrame();
    // The walk keys come first and consume their hits, even when redefined to
    // Return or Escape.
    if (KeyHit(rightkey)) menu.Select(menu.selection == kButtonCount - 1 ? 0 : menu.selection + 1);
    if (KeyHit(leftkey)) menu.Select(menu.selection == 0 ? kButtonCount - 1 : menu.selection - 1);
    if (KeyHit(KEY_ENTER)) {
      switch (menu.selection) {
        case kNewGame: menu.PlayGame(0); break;
        case kContinue:
          if (CanWeLoad == 1) menu.PlayGame(1);
          break;
        case kSettings: Settings(); break;
        case kCredits: Credits(); break;
        case kQuit: End();  // the settings file is not written on this way out
        default: break;
      }
    }
    if (KeyHit(KEY_ESCAPE)) break;
  }
  PlayScreenChange();
  return 0;
}

Int Credits() {
  TraceCall("Credits");
  for (;;) {
    DrawImage(SettingsPanel, 0, 0, 0);
    DrawImage(SettingsText, 194, 62, 1);
    for (const CreditsLine& line : kCreditsLines) CenterWhiteText(line.text, line.row);
    LoopedPressAnyKey();
    Flip(-1);
    if (EndThisFunction == 1) break;
    if (KeyHit(KEY_ESCAPE)) break;
  }
  PlayScreenChange();
  return 0;
}
