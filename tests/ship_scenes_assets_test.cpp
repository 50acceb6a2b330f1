// The ship's talks, the farewell in the console room and the ending with the real
// pictures on offscreen GL, as the player sees them. Set QUORVANE_SHOTS to a
// folder to keep the screenshots.
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/location.h"
#include "game/frame/mainloop.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/state.h"
#include "game/rooms/drawscreen.h"
#include "game/scenes/ending.h"
#include "game/scenes/ship_conversations.h"
#include "tests/assets_kit.h"

namespace {

using assetkit::Lit;
using assetkit::Magenta;

class ShipScenesLooks : public assetkit::Looks {
 protected:
  void SetUp() override {
    Looks::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(ConsoleRoom && PelkaFrames && TobbleGFX && BrindleGFX && BrindleComicGFX &&
                QuassidRider && quarry && Foreground43 && FontGFXwhite);
    // Shots are taken as a pass is about to be shown: the back buffer holds it whole.
    onCall = [this](const String& name) {
      if (name == "FlipScreen") {
        ++flips;
        auto it = shots.find(flips);
        if (it != shots.end()) it->second();
      }
    };
    PassesWithoutWaiting();
  }

  // At the n-th FlipScreen from now.
  void ShotAt(long n, const String& name, std::function<void()> check = nullptr) {
    shots[flips + n] = [this, name, check] {
      Shot(name);
      if (check) check();
    };
  }

  // One play frame in the console room with the frame loop's layers.
  static void PlayFrame() {
    Cls();
    DrawScreen(Screen);
    if (GameOver == 0) {
      ShowPanel();
      Controls();
      ShowItems();
      ShowPlayer(0, OverrideFrame);
      ShowDialogBubbles();
    }
    FlipScreen();
  }
  static void PlayFrames(int n) {
    for (int i = 0; i < n; ++i) PlayFrame();
  }
  static void PlayUntilStep(Byte step) {
    for (int i = 0; i < 3000 && InitiateLastPelkaPuzzle != step; ++i) PlayFrame();
  }

  long flips = 0;
  std::map<long, std::function<void()>> shots;
};

TEST_F(ShipScenesLooks, TheTalksInTheConsoleRoom) {
  struct Case {
    Int n, world;
    int walking, talking, leaving;
  } cases[] = {{1, 1, 40, 420, 1160}, {2, 2, 40, 430, 1000}, {3, 3, 0, 330, 0}, {5, 3, 0, 320, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    SetAndResetNeededVars();
    Screen = 5;
    CurrentWorld = c.world;
    const String name = "talk" + std::to_string(c.n);
    int bubbleLight = 0, figures = 0, magenta = -1;
    if (c.walking) ShotAt(c.walking, name + "_walking_in");
    ShotAt(c.talking, name + "_midway", [&] {
      bubbleLight = Lit(0, 0, 1024, 300, 600);
      figures = Lit(190, 260, 360, 290, 150);
      magenta = Magenta(0, 0, 1024, 768);
    });
    if (c.leaving) ShotAt(c.leaving, name + "_leaving");
    DoOmbrelConversation(c.n);
    EXPECT_GT(bubbleLight, 2000) << "white bubbles with their text";
    EXPECT_GT(figures, 3000) << "the hero and the partner standing";
    EXPECT_EQ(magenta, 0);
  }
}

TEST_F(ShipScenesLooks, TheWindowViewsOfTheConsoleRoom) {
  Xpos = 300;
  for (Int world : {0, 1, 4}) {
    SCOPED_TRACE(world);
    CurrentWorld = world;
    for (int i = 0; i < 60; ++i) {
      GrendakLightningCounter = 56;  // a bolt in the storm's sky
      GrendakLightningXpos = 800;
      Cls();
      DrawScreen(5);
      ShowPanel();
      ShowPlayer(0, 0);
      if (i < 59) Flip(0);
    }
    Shot("console_room_world" + std::to_string(world));
    EXPECT_EQ(Magenta(0, 0, 1024, 768), 0) << "the window is filled";
    Flip(0);
  }
}

TEST_F(ShipScenesLooks, TheFarewellInTheConsoleRoom) {
  // Back from the council: she waits at x 600, he walks past the line.
  CurrentWorld = 5;
  Screen = 5;
  InitiateLastPelkaPuzzle = 1;
  PelkaX = 600;
  Xpos = 455;
  PlayFrames(150);
  Shot("farewell_take_me_home");
  EXPECT_EQ(InitiateLastPelkaPuzzle, 2);
  PlayFrames(470);  // frame 620: at the console
  ASSERT_NE(OverrideFrame, 0);
  Shot("farewell_console_work");
  PlayFrames(180);  // through the vortex to her home town
  ASSERT_EQ(InitiateLastPelkaPuzzle, 4);
  Shot("farewell_arrival");
  EXPECT_EQ(Magenta(0, 0, 1024, 768), 0);
  // The plant given, the goodbyes.
  AddToInventory(27);
  ItemSelected = 1;
  Xpos = 420;
  KeyPressEvent(usekey);
  PlayFrames(300);
  Shot("farewell_plant_given");
  SpeechBubbles_list.Clear();
  PlayFrames(400);
  ASSERT_EQ(InitiateLastPelkaPuzzle, 6);
  Shot("farewell_goodbye");
  PlayUntilStep(8);
  ASSERT_EQ(InitiateLastPelkaPuzzle, 8);
  PlayFrames(140);
  Shot("farewell_walk_out");
  EXPECT_LT(Xpos, 420.0f) << "he follows her";
}

TEST_F(ShipScenesLooks, TheEnding) {
  CurrentWorld = 6;
  SetupInNewLocation();
  Screen = 5;
  OverrideFrame = 13;
  int street = 0, pageText = 0, page2Text = 0, riders = 0;
  ShotAt(100, "ending_street_walk", [&] { street = Lit(0, 0, 1024, 566, 150); });
  ShotAt(300, "ending_street_stands");
  ShotAt(470, "ending_street_fading");
  ShotAt(620, "ending_page1", [&] { pageText = Lit(64, 580, 950, 180, 200); });
  ShotAt(772, "ending_page2", [&] { page2Text = Lit(48, 580, 950, 180, 200); });
  ShotAt(823 + 101 + 190, "ending_riders", [&] { riders = Lit(0, 200, 1024, 360, 150); });
  ShotAt(823 + 101 + 300, "ending_riders_remark");
  TheEnd();
  EXPECT_GT(street, 100000);
  EXPECT_GT(pageText, 3000) << "the first page's lines";
  EXPECT_GT(page2Text, 1500) << "the second page's lines";
  EXPECT_GT(riders, 5000);
  EXPECT_EQ(GameOver, 2);
}

}  // namespace
