#include "game/scenes/ending.h"

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/energy.h"
#include "game/frame/items.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/ship.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/frame/text.h"
#include "game/rooms/overlays.h"
#include "game/rooms/patterns.h"
#include "game/scenes/scene.h"

namespace {

constexpr Int kShipX = 770;
constexpr Int kHomeTown = 99, kAfterTheEnd = 98;
constexpr Int kWideOpenDoor = 6;
constexpr Int kStandingWithThePlant = 69, kWalkingWithThePlant = 70;
constexpr int kPausePasses = 201;

struct PageLine {
  Float column, row;
  const char* text;
};

constexpr PageLine kGoodbye1[] = {
    {4, 29, "The Ostrel is silently watching Pelka as she leaves with"},
    {4, 30, "Jossam, her favorite potted plant, and slowly disappears"},
    {4, 31, "down the block where her aunt Corvenna lives with numerous"},
    {4, 32, "cats."},
    {4, 34, "'What am I to do now?' he thinks. Perhaps a trip to Sulvessa "},
    {4, 35, "for some relaxation? ... perhaps Ondrelle is there now?"},
    {20, 37, "Press enter to continue"},
};

void Write(const PageLine& line) { WriteFontWhite(line.text, line.column, line.row, 16); }

// What the frame would draw over the street; the keys find the hero in a pose and
// do nothing.
void StreetLayers() {
  ShowPanel();
  ShowFadingItems();
  ShowMessages();
  ShowMisc();
  Controls();
}

void CompanionShadow() {
  SetAlpha(0.3);
  DrawImage(ShadowPlayer, PelkaX + 10, double(Ypos) + 278, 0);
  SetAlpha(1.0);
}

// The ship's own shadow once more under the one it draws: it stands darker here.
void ExtraShipShadow() {
  SetAlpha(0.25);
  DrawImage(ShadowOmbrel, 750, 475, 0);
}

// DrawOmbrelAT draws the ship at full alpha; while the street fades the ship fades
// with it, over its shadow at the shadow's own alpha.
void DrawFadingShip() {
  SetAlpha(0.25);
  DrawImage(ShadowOmbrel, kShipX - 20, 475, 0);
  SetAlpha(NewFade);
  DrawImage(OmbrelAnims, kShipX, 175, kWideOpenDoor);
  SetBlend(LIGHTBLEND);
  DrawImage(OmbrelLights, kShipX, 175, OmbrelLightFrame);
  SetBlend(ALPHABLEND);
  AnimateOmbrel();
}

void SheWalksAway() {
  RunPasses([] { return PelkaX > 150; },
            [] {
              DrawRoomBackground(BrindleGFX);
              DrawOmbrelAT(kShipX);
              CompanionShadow();
              AnimatePelkaBackwardsLowV2();
              DrawImage(PelkaFrames, PelkaX, Ypos, PelkaFrame + kWalkingWithThePlant);
              PelkaX = PelkaX - 3;
              StreetLayers();
            });
}

void SheStandsAWhile() {
  int pass = 0;
  RunPasses([&pass] { return pass++ < kPausePasses; },
            [] {
              DrawRoomBackground(BrindleGFX);
              ExtraShipShadow();
              SetAlpha(1.0);
              DrawOmbrelAT(kShipX);
              CompanionShadow();
              DrawImage(PelkaFrames, PelkaX - 10, Ypos, kStandingWithThePlant);
              StreetLayers();
            });
}

// The shadows keep their own alphas to the end; everything else fades.
void TheStreetFadesOut() {
  FadeLevelOut(NewFade, 0.01f, [] {
    SetAlpha(NewFade);
    DrawRoomBackground(BrindleGFX);
    ExtraShipShadow();
    DrawFadingShip();
    CompanionShadow();
    SetAlpha(NewFade);
    DrawImage(PelkaFrames, PelkaX - 10, Ypos, kStandingWithThePlant);
    StreetLayers();
  });
}

void Comic() { DrawImage(BrindleComicGFX, 0, 0, 0); }

void TheTwoPages() {
  // The picture and the first text come in together.
  FadeLevelIn(NewFade, 0.01f, [] {
    SetAlpha(NewFade);
    Comic();
    GoodbyeText1();
    Controls();
  });
  PressEnterToContinue();
  FadeLevelOut(NewFade, 0.02f, [] {
    SetAlpha(1.0);
    Comic();
    SetAlpha(NewFade);
    GoodbyeText1();
    Controls();
  });
  // The picture stays; the second text comes in over it.
  FadeLevelIn(NewFade, 0.01f, [] {
    SetAlpha(1.0);
    Comic();
    SetAlpha(NewFade);
    GoodbyeText2();
    Controls();
  });
  PressEnterToContinue();
  // Drawn twice at the fade level, the picture goes more slowly than the text.
  FadeLevelOut(NewFade, 0.02f, [] {
    SetAlpha(NewFade);
    Comic();
    GoodbyeText2();
    Controls();
  });
}

void Quarry() {
  DrawRoomBackground(quarry);
  DrawRoomBackground(Foreground43);
}

}  // namespace

Int TheEnd() {
  TraceCall("TheEnd");
  PelkaX = 800;
  Screen = kHomeTown;
  OmbrelScreen = kHomeTown;
  Xpos = 800;  // unseen, but at the door: the ship stands open
  NewFade = 1.0f;
  SheWalksAway();
  PlayEffect("tune_end");
  SheStandsAWhile();
  TheStreetFadesOut();
  TheTwoPages();
  Cls();
  GameOver = 2;
  Screen = kAfterTheEnd;
  NewFade = 1.0f;
  SetAlpha(1.0);
  if (SoundON == 1 && Sound::IsPlaying("tune_end") == 1) Sound::Stop("tune_end");
  Extro();
  return 0;
}

Int GoodbyeText1() {
  SetColor(255, 128, 64);
  for (const PageLine& line : kGoodbye1) Write(line);
  SetColor(255, 255, 255);
  return 0;
}

Int GoodbyeText2() {
  SetAlpha(NewFade);
  Comic();
  SetColor(255, 128, 64);
  Write({3, 29, "                        Game over."});
  SetColor(255, 0, 255);
  Write({3, 31, "     Congratulations. You have now competed the game."});
  // Rows 33 and 34 are kept for contact lines and stay empty.
  SetColor(255, 255, 255);
  Write({20, 37, "Press enter to continue"});
  return 0;
}

Int Extro() {
  TraceCall("Extro");
  Int x1 = 1024, x2 = 1024;
  Float speed1 = 4.0f;
  const Float speed2 = 5.0f;
  bool secondRides = false;
  OmbrelFrameDelay = 0;
  OmbrelFrame = 0;
  NewFade = 0.0f;
  Room40Msg = 0;  // the two remarks, once each
  Room51Msg = 0;
  SetBlend(ALPHABLEND);
  RunFade(NewFade, 0.0f, 0.01f, FadeWhile::Below, 1.0f, std::nullopt, [] {
    SetAlpha(NewFade);
    Quarry();
    ShowPanel();
    Controls();
  });
  SetAlpha(1.0);
  PlayEffect("mc");
  RunPasses([&x2] { return x2 >= -400; },
            [&] {
              DrawRoomBackground(quarry);
              SetScale(1.5, 0.5);
              SetAlpha(0.3);
              DrawImage(ShadowOmbrel, x1 - 20, 530, 0);
              SetScale(1, 1);
              SetAlpha(1.0);
              DrawImage(QuassidRider, x1, 240, OmbrelFrame);
              DrawImage(QuassidRider, x2, 240, OmbrelFrame);
              DrawRoomBackground(Foreground43);
              ShowPanel();
              ShowDialogBubbles();
              if (x1 < 300 && Room40Msg == 0) {
                AddDelayedDialogBubble(15, 3, 1, "'Vroom Vroom...'", " ", 1, 4);
                Room40Msg = 1;
                speed1 = 5.0f;
                secondRides = true;
              }
              Animate4FramesSlow();
              // The first waits while the second comes past it.
              if (x2 > 800) x1 = FloatToInt(double(Float(x1) - speed1));
              if (x2 < 600) x1 = FloatToInt(double(Float(x1) - speed1));
              if (secondRides) {
                x2 = FloatToInt(double(Float(x2) - speed2));
                if (x2 < 500 && Room51Msg == 0) {
                  AddDelayedDialogBubble(28, 5, 1, "Really, Wendrick, Really?", " ", 1, 10);
                  PlayEffect("mc");
                  Room51Msg = 1;
                }
              }
              Controls();
            });
  FadeLevelOut(NewFade, 0.01f, [] {
    SetAlpha(NewFade);
    Quarry();
    ShowPanel();
    Controls();
  });
  SetAlpha(1.0);
  NewFade = 1.0f;  // a scene that faded leaves the level at 1
  return 0;
}
