#include "game/scenes/standins.h"

#include "game/frame/assets.h"
#include "game/frame/mainloop.h"
#include "game/frame/sound.h"
#include "game/frame/standins.h"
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

// Stand-in: the ship grows, turns and fades out in the middle of the screen.
Int Vortex() {
  TraceCall("Vortex");
  if (SoundON == 1) Sound::Play("S_Thrumm");
  for (a = 0; a < 100; a = a + 1) {
    Cls();
    f1 = Float(a) / 100.0f;
    SetAlpha(1.0 - f1);
    SetScale(0.2 + 1.5 * f1, 0.2 + 1.5 * f1);
    SetRotation(3.6 * a);
    DrawImage(VortexOmbrel, 512, 384, 0);
    SetRotation(0);
    SetScale(1, 1);
    SetAlpha(1.0);
    FlipScreen();
  }
  SpeechBubbles_list.Clear();
  Particles2_list.Clear();
  SetBlend(ALPHABLEND);
  return 0;
}
