// The ship's screens with the real pictures on offscreen GL: a glow line lands in
// the back buffer and the 2D layer draws its own images right after it; the
// console, the vortex, the ship with its door open and the second-chance page as
// the player sees them. Set QUORVANE_SHOTS to a folder to keep the screenshots.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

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
using assetkit::Red;

class ShipLooks : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    assetkit::LoadGameAssetsOnce();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(GlowingDot && OmbrelAnims && ConsolePanelGFX && FontGFXwhite);
    if (!Bufferscreen) Bufferscreen = CreateImage(1024, 768, 1, 9);
    HomeFolder = SandboxHome();
    FillNameTablesAndSequences();
    SetAndResetNeededVars();
    ResetDrawState();
    SoundON = 0;
    SetCallTrace([this](const String& name) {
      if (onCall) onCall(name);
    });
  }
  void TearDown() override {
    if (presser.joinable()) presser.join();
    SetCallTrace(nullptr);
    OffscreenTest::TearDown();
  }

  String Shot(const String& name) {
    const char* keep = std::getenv("QUORVANE_SHOTS");
    String path = keep && *keep ? String(keep) : SandboxHome();
    path += "/";
    path += name;
    path += ".png";
    EXPECT_TRUE(SaveScreenshot(path)) << path;
    return path;
  }
  // Pixels in a box that are not black.
  int Lit(Int x, Int y, Int w, Int h, int threshold = 40) {
    int n = 0;
    for (ARGB p : ReadPixels(x, y, w, h))
      if (Red(p) + Green(p) + Blue(p) > threshold) ++n;
    return n;
  }

  // The wait polls the window's keys without any frame in between: Enter comes
  // through the window's event queue, after the wait has flushed the keys.
  void PressEnterSoon() {
    if (presser.joinable()) presser.join();
    presser = std::thread([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.state = SDL_PRESSED;
      e.key.keysym.scancode = SDL_SCANCODE_RETURN;
      e.key.keysym.sym = SDLK_RETURN;
      SDL_PushEvent(&e);
      e.type = SDL_KEYUP;
      e.key.state = SDL_RELEASED;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      SDL_PushEvent(&e);
    });
  }

  std::function<void(const String&)> onCall;
  std::thread presser;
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
    EXPECT_GT(Lit(780, 200, 200, 300), 10000);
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
    consoleLit = Lit(660, 40, 330, 420);
  });
  At(7 + 50, [&] {
    Shot("vortex_midway");
    vortexLit = Lit(0, 0, 1024, 768);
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
      textLit = Lit(128, 280, 760, 140);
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
    gettingUpLit = Lit(110, 270, 300, 280);
  });
  ShowPlayerGettingUp();
  EXPECT_EQ(LoseEnergy, 0);
  EXPECT_GT(gettingUpLit, 5000);
}

}  // namespace
