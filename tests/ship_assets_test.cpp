// The ship's screens with the real pictures on offscreen GL: a glow line lands in
// the back buffer and the 2D layer draws its own images right after it; the
// console, the vortex, the ship with its door open and the second-chance page as
// the player sees them. Set QUORVANE_SHOTS to a folder to keep the screenshots.
#include <cmath>
#include <cstdlib>

#include "assets/embedded.h"
#include "game/frame/assets.h"
#include "game/frame/companion.h"
#include "game/frame/energy.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/selector.h"
#include "game/frame/ship.h"
#include "game/frame/calltrace.h"
#include "game/frame/startup.h"
#include "game/frame/state.h"
#include "game/rooms/drawscreen.h"
#include "game/rooms/tpoly.h"
#include "game/scenes/vortex.h"
#include "tests/assets_kit.h"

namespace {

using assetkit::Blue;
using assetkit::Green;
using assetkit::Lit;
using assetkit::Red;

// Pixels brighter than this (the channels summed) are not black.
constexpr int kNotBlack = 40;

class ShipLooks : public assetkit::Looks {
 protected:
  void SetUp() override {
    Looks::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(GlowingDot && OmbrelAnims && ConsolePanelGFX && FontGFXwhite);
  }
};

TEST_F(ShipLooks, AGlowLineShowsAndTheLayerDrawsItsOwnImageAfterIt) {
  const TImage& key = ConsoleEnterKeyGFX;
  const std::vector<ARGB> pixels = FramePixels(key, 0);
  // An opaque pixel of the picture to look for afterwards.
  Int px = -1, py = -1;
  for (Int y = 10; y < ImageHeight(key) && px < 0; ++y)
    for (Int x = 10; x < ImageWidth(key); ++x)
      if ((pixels[std::size_t(y * ImageWidth(key) + x)] >> 24) == 255 &&
          (pixels[std::size_t(y * ImageWidth(key) + x)] & 0xFFFFFF) != 0) {
        px = x;
        py = y;
        break;
      }
  ASSERT_GE(px, 0);
  const ARGB want = pixels[std::size_t(py * ImageWidth(key) + px)];

  Cls();
  DrawImage(key, 20, 20, 0);  // the layer's texture before the batch
  SetBlend(LIGHTBLEND);
  TPoly::_Begin();
  const Int green = Int(PackARGB(255, 0, 255, 64));
  TPoly::Line(GlowingDot, 0, 100, 600, green, 900, 600, green, 24, 1, 0);
  TPoly::_End();
  SetBlend(ALPHABLEND);
  SetColor(255, 255, 255);
  SetAlpha(1.0);
  DrawImage(GlowingDot, 10000, 10000, 0);
  DrawImage(key, 500, 100, 0);

  // The line: a bright green core along its axis, dark across and beyond it.
  const ARGB core = ReadPixel(500, 600);
  EXPECT_GT(Green(core), 150);
  EXPECT_LT(Red(core), 40);
  EXPECT_LT(Green(ReadPixel(500, 640)), 20) << "beyond its breadth";
  EXPECT_LT(Green(ReadPixel(40, 600)), 20) << "beyond its caps";
  EXPECT_GT(Green(ReadPixel(920, 600)), Green(ReadPixel(940, 600))) << "the cap fades out";
  // The picture drawn after it is itself, untinted.
  const ARGB got = ReadPixel(500 + px, 100 + py);
  EXPECT_NEAR(Red(got), Red(want), 3);
  EXPECT_NEAR(Green(got), Green(want), 3);
  EXPECT_NEAR(Blue(got), Blue(want), 3);
  Shot("glowline");
}

TEST_F(ShipLooks, TheShipInWorldOneOpensItsDoor) {
  Screen = 16;
  CurrentWorld = 1;
  OmbrelScreen = 16;
  OmbrelAtX1 = 770;
  OmbrelAtX2 = 875;
  Retning = 1;
  for (Float at : {700.0f, 760.0f}) {
    Xpos = at;
    Cls();
    DrawScreen(Screen);
    DrawOmbrelAT(770);
    ShowPanel();
    ShowPlayer(0, 0);
    Shot(at < 745 ? "ship_door_half" : "ship_door_open");
    // The ship stands over its shadow between x 770 and 999.
    EXPECT_GT(Lit(780, 200, 200, 300, kNotBlack), 10000);
    Flip(-1);
  }
}

TEST_F(ShipLooks, TheConsoleAndTheJourney) {
  Screen = 5;
  CurrentWorld = 1;
  Xpos = 450;
  WorldsOpen[1] = WorldsOpen[0];  // open like world 1
  TapKeyAt(2, KEY_DOWN);
  TapKeyAt(6, KEY_ESCAPE);
  int consoleLit = 0, vortexLit = 0;
  At(4, [&] {
    Shot("selector");
    consoleLit = Lit(660, 40, 330, 420, kNotBlack);
  });
  At(7 + 50, [&] {
    Shot("vortex_midway");
    vortexLit = Lit(0, 0, 1024, 768, kNotBlack);
  });
  RunUntilStopped([] { WorldSelector(); });
  EXPECT_EQ(CurrentWorld, 2);
  EXPECT_GT(consoleLit, 50000) << "the console close-up covers its corner";
  EXPECT_GT(vortexLit, 100000) << "the spiral fills the screen";
}

TEST_F(ShipLooks, TheSecondChancePage) {
  Screen = 16;
  CurrentWorld = 1;
  OmbrelScreen = 16;
  OmbrelAtX1 = 770;
  OmbrelAtX2 = 875;
  Xpos = 400;
  Health = 0;
  LoseEnergy = 1;
  int textLit = 0, gettingUpLit = 0;
  onCall = [&](const String& name) {
    if (name == "PressEnterToContinue") {
      Shot("second_chance");
      textLit = Lit(128, 280, 760, 140, kNotBlack);
      PressEnterSoon();
    }
  };
  Cls();
  DrawScreen(Screen);
  DrawOmbrelAT(770);
  FadeAtEnergyLoss();
  EXPECT_EQ(Health, 1);
  EXPECT_GT(textLit, 2000) << "four lines of white text";
  // The room puts the hero back at its safe x and lets him get up.
  onCall = nullptr;
  Xpos = 200;
  Cls();
  DrawScreen(Screen);
  DrawOmbrelAT(770);
  ShowPanel();
  GrabImage(Bufferscreen, 0, 0);
  const long start = FrameCount();
  At(start + 51 + 25, [&] {
    Shot("getting_up");
    gettingUpLit = Lit(110, 270, 300, 280, kNotBlack);
  });
  ShowPlayerGettingUp();
  EXPECT_EQ(LoseEnergy, 0);
  EXPECT_GT(gettingUpLit, 5000);
}

}  // namespace
