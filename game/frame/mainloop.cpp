#include "game/frame/mainloop.h"

#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/companion.h"
#include "game/frame/energy.h"
#include "game/frame/instructions.h"
#include "game/frame/items.h"
#include "game/frame/keys_screen.h"
#include "game/frame/panel.h"
#include "game/frame/paths.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/savefile.h"
#include "game/frame/sound.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "game/frame/text.h"
#include "game/rooms/drawscreen.h"
#include "game/rooms/services.h"
#include "game/rooms/tpoly.h"
#include "game/scenes/intro.h"

void PlayFrame() {
  Cls();
  DrawScreen(Screen);
  // The room may have ended the game; then only the film strip and the flip follow.
  if (GameOver == 0) {
    ShowPanel();
    ShowEnemies();
    Controls();
    DrawPelka(0);
    ShowItems();
    ShowTobble();
    ShowPlayer(0, OverrideFrame);
    ShowShadows();
    ShowForeground();
    ShowParticles();
    ShowDialogBubbles();
    ShowMisc();
  }
  if (DisableMovement == 1) ShowCinematic();
  FlipScreen();
  RollingHelp = WrapMod(WrapAdd(RollingHelp, 1), 8);
}

Int MainGame() {
  TraceCall("MainGame");
  LoseEnergy = 0;
  GameOver = 0;
  CurrentWorld = 0;
  Health = 0;
  if (SoundON == 1) Sound::Play("S_ChangeScreen");
  if (LoadSavedGame == 0) {
    Instructions();
    SetAndResetNeededVars();
    if (Ask4Intro == 0) Intro();
    if (Ask4Intro == 1) IntroQuestion();
  }
  if (LoadSavedGame == 1) {
    SetAndResetNeededVars();
    ContinueLoad();
    CheckResultOfLoad();
  }
  // Keys pressed before the first frame must not count as hit in it.
  FlushKeys();
  for (;;) {
    PlayFrame();
    if (KeyHit(KEY_ESCAPE)) PauseMenu();
    if (GameOver > 0) break;
    // The close request is read here only: it ends the game, never the program.
    if (AppTerminate()) break;
  }
  if (GameOver == 1) GameOverScreen();
  Ask4Intro = 1;
  return 0;
}

Int FlipScreen() {
  TraceCall("FlipScreen");
  BringLayerInStep();
  // Once the window is asked to close, the passes of a running scene go by without
  // waiting, so the frame loop soon gets to end the game.
  Flip(ClosePending() ? 0 : 1);
  return 0;
}

Int IntroSettingsOnly() {
  TraceCall("IntroSettingsOnly");
  CurrentWorld = 1;
  IdleCounter = 0;
  Retning = 1;
  PelkaFrameDelay = 0;
  PelkaRetning = 1;
  PelkaFrame = 0;
  Screen = 5;
  NewFade = 1.0f;
  WhoPlays = 0;
  AddDelayedDialogBubble(22, 6, 1, "Pelka?", "", 5, 0);
  AddDelayedDialogBubble(22, 8, 1, "Now where did she go?", "", 60, 0);
  AddDelayedDialogBubble(34, 10, 1, "Now what?", "", 120, 0);
  return 0;
}

void IntroQuestion() {
  TraceCall("IntroQuestion");
  DisableMusicDuringIntro = 0;
  Cls();
  DrawImage(SettingsPanel, 0, 0, 0);
  WriteFontWhite("Do you want to watch the intro?", 10, 14, 20);
  WriteFontWhite("Select Y(es), N(o) or ESC.", 12, 17, 20);
  Flip(-1);
  for (;;) {
    a = 0;
    if (KeyDown(KEY_Y)) a = 1;
    // N or Escape win over Y when both come in the same poll.
    if (KeyDown(KEY_N) || KeyHit(KEY_ESCAPE)) a = 2;
    if (a >= 1) break;
    Delay(1);  // nothing is redrawn while it waits; let the processor rest
  }
  if (a == 2) {
    IntroSettingsOnly();
  } else {
    Intro();
  }
}

void PauseMenu() {
  TraceCall("PauseMenu");
  CanWeLoad = 0;
  QuitMsg = "";
  do {
    Cls();
    DrawImage(SettingsPanel, 0, 0, 0);
    WriteFontWhite("Do you want to quit?", 15, 14, 20);
    WriteFontWhite("You will lose your progress if you say yes.", 5, 16, 20);
    WriteFontWhite("Select Y(es) or N(o)", 15, 20, 20);
    WriteFontWhite("Press R to redefine keys.", 12, 25, 20);
    WriteFontWhite("Press S to save game.", 14, 29, 20);
    filein = ReadPlayerFile(kSaveGameFile);
    if (filein) {
      CloseStream(filein);
      WriteFontWhite("Press L to load game.", 14, 30, 20);
      CanWeLoad = 1;
    } else {
      WriteFontWhite("There is no savegame to load.", 10, 30, 20);
      CanWeLoad = 0;
    }
    SetColor(255, 0, 255);
    CenterWhiteText(QuitMsg, 35);
    SetColor(255, 255, 255);
    Flip(-1);
    // Saving and the key screens flush the keyboard: a decision key hit in the same
    // pass is dropped and the menu stays.
    if (KeyHit(KEY_S)) ContinueSave();
    if (KeyHit(KEY_R)) RedefineKeys();
    a = 0;
    // The L hit is consumed even when there is nothing to load.
    if (KeyHit(KEY_L) && CanWeLoad == 1) {
      ContinueLoad();
      CheckResultOfLoad();
      a = 2;
    }
    if (KeyHit(KEY_Y)) a = 1;
    if (KeyHit(KEY_N) || KeyHit(KEY_ESCAPE)) a = 2;
  } while (a < 1);
  if (a == 1) GameOver = 2;
}
