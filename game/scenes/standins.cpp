#include "game/scenes/standins.h"

#include "game/frame/assets.h"
#include "game/frame/mainloop.h"
#include "game/frame/sound.h"
#include "game/frame/calltrace.h"
#include "game/frame/location.h"
#include "game/frame/state.h"
#include "game/rooms/drawscreen.h"

// Stand-in: a short look at the library, then the state the introduction leaves.
Int Intro() {
  TraceCall("Intro");
  DisableMusicDuringIntro = 1;
  if (SoundON == 1) Sound::Play("S_ChangeScreen");
  for (a = 0; a < 60; a = a + 1) {
    Cls();
    DrawScreen(6);
    FlipScreen();
  }
  Screen = 5;
  CurrentWorld = 1;
  Retning = 1;
  IdleCounter = 250;
  PelkaFrame = 0;
  PelkaFrameDelay = 0;
  PelkaRetning = 1;
  DisableMusicDuringIntro = 0;
  return 0;
}

// Stand-in: no pictures; the state the landing leaves.
Int RunMetraxmenLevelDoneCinematic() {
  TraceCall("RunMetraxmenLevelDoneCinematic");
  CurrentWorld = 3;
  SetupInNewLocation();
  Screen = 43;
  Xpos = 448;
  Retning = 0;
  Frame = 7;
  PelkaX = -76;
  PelkaRetning = 0;
  TobbleXpos = 850;
  TobbleScreen = 8;
  InitiateOmbrelConversation = 0;
  SkipMostOfScreen05 = 1;
  return 0;
}
