// The bases' scenes with the real pictures on offscreen GL, as the player sees them:
// the cab in the shaft and the arrival in the lift room, the rescue's head laser and
// the first words in the opened cell, the council speaking, the doll inflating
// before the robots. Set QUORVANE_SHOTS to a folder to keep the screenshots.
#include <cstdlib>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/inventory.h"
#include "game/frame/reset.h"
#include "game/frame/state.h"
#include "game/scenes/base_destruction.h"
#include "game/scenes/council.h"
#include "game/scenes/lifts.h"
#include "game/scenes/rescue.h"
#include "tests/assets_kit.h"

namespace {

using assetkit::Blue;
using assetkit::Brightness;
using assetkit::Green;
using assetkit::Red;

class BaseScenesLooks : public assetkit::Looks {
 protected:
  void SetUp() override {
    Looks::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(DraskanLiftShaft && DraskanLift && DraskanBase2 && DraskanBase3 && DollGFX);
    onCall = [this](const String& name) {
      if (name != "FlipScreen") return;
      ++flips;
      // A pending close request lets passes go by without waiting for the display;
      // it is lifted while a scene waits on its bubbles, so the wait runs on.
      if (hold && hold()) {
        AppTerminate();
        hold = nullptr;
        shootIn = shootAfter;
      }
      if (shootIn > 0 && --shootIn == 0) {
        TakeShot(shotName);
        PassesWithoutWaiting();
      }
      const auto shot = shots.find(flips);
      if (shot != shots.end()) TakeShot(shot->second);
      for (auto& [name, when] : shootsOnce)
        if (when && when()) {
          TakeShot(name);
          when = nullptr;
        }
    };
    PassesWithoutWaiting();
  }

  // Once `when` holds, the close request is lifted and the screen shot `after`
  // flips later.
  void ShootWhen(std::function<bool()> when, int after, const String& name) {
    hold = std::move(when);
    shootAfter = after;
    shotName = name;
  }

  // Light grey and white pixels of a box: bubble paper, which the rooms lack there.
  static int BrightIn(const std::vector<ARGB>& p, int x0, int y0, int w, int h) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const ARGB c = p[std::size_t(y * 1024 + x)];
        n += Red(c) > 160 && std::abs(Red(c) - Green(c)) < 12 && std::abs(Green(c) - Blue(c)) < 12;
      }
    return n;
  }

  std::map<int, String> shots;
  // Shot at the first flip at which their condition holds.
  std::map<String, std::function<bool()>> shootsOnce;
  int flips = 0;
  std::function<bool()> hold;
  int shootAfter = 0, shootIn = 0;
  String shotName;
};

TEST_F(BaseScenesLooks, TheCabRidesDownAndTheHeroArrivesInTheLiftRoom) {
  Screen = 64;
  Xpos = 470;
  WhoPlays = 0;
  shots[102 + 200] = "lift_down_ride";
  shots[579] = "lift_down_arrival";
  TakeLiftDown();
  ASSERT_EQ(taken.size(), 2u);
  // The cab sits in the shaft at y 215 with its rider; the cable above it.
  const auto& ride = taken["lift_down_ride"];
  int cable = 0;
  for (int y = 20; y < 200; ++y) {
    const ARGB p = ride[std::size_t(y * 1024 + 581)];
    cable += Red(p) < 40 && Green(p) > 70 && Blue(p) > 70;
  }
  EXPECT_GT(cable, 150) << "the cable reaches down to the cab";
}

TEST_F(BaseScenesLooks, TheRescueSweepsTheLaserAndTheHeroSpeaksInTheOpenCell) {
  Screen = 71;
  WhoPlays = 4;
  DisableMovement = 1;
  DialogInProgress = 1;
  Screen71Cinematic2 = 5;
  ItemsCarried_list.Clear();
  AddToInventory(5);
  shots[101 + 40] = "rescue_laser";
  // The door slid past him, the jail's picture with its see-through doorway still
  // drawn over him.
  shootsOnce["rescue_door_slid"] = [] { return StrelIsJailed == 1 && Screen82DoorX <= 320; };
  ShootWhen([] { return Screen71Cinematic2 == 6; }, 30, "rescue_first_words");
  Screen82Cinematic();
  ASSERT_EQ(taken.size(), 3u);
  EXPECT_GT(BrightIn(taken["rescue_first_words"], 300, 40, 500, 120), 200)
      << "the hero's first bubble up";
  // Behind the doorway he is as whole as when he is drawn in front of the room: the
  // frame hides none of his coat.
  const auto coat = [](const std::vector<ARGB>& screen) {
    int n = 0;
    for (int y = 300; y < 540; ++y)
      for (int x = 560; x < 720; ++x) {
        const ARGB c = screen[std::size_t(y * 1024 + x)];
        n += Green(c) > Red(c) + 50 && Blue(c) > Red(c) + 50 && std::abs(Green(c) - Blue(c)) < 40;
      }
    return n;
  };
  const int inFront = coat(taken["rescue_first_words"]);
  EXPECT_GT(inFront, 3000) << "his coat in the open cell";
  EXPECT_GE(coat(taken["rescue_door_slid"]), inFront * 98 / 100) << "the cell's frame cuts him off";
}

TEST_F(BaseScenesLooks, TheCouncilSpeaksInTheCommandRoom) {
  Screen = 66;
  Xpos = 340;
  Screen82LastPuzzle = 2;
  DisableMovement = 0;
  shots[60] = "council_page";
  ShootWhen([] { return Screen == 83; }, 150, "council_speaks");
  DraskanDialogue();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_GT(BrightIn(taken["council_speaks"], 10, 70, 780, 80), 20000) << "the first lines up";
}

TEST_F(BaseScenesLooks, TheDollInflatesBeforeTheRobots) {
  Screen = 70;
  Xpos = 560;
  Screen83RightItemFound = 1;
  ReadyForDollTransport = 1;
  ItemsCarried_list.Clear();
  AddToInventory(22);
  // From the inflation loop's first pass: the doll is full on its 100th, the first
  // shout shows 60 passes later.
  ShootWhen([] { return Zorvak2X > -400; }, 175, "destruction_shouts");
  ZorvaksGetsDestroyed();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_GT(BrightIn(taken["destruction_shouts"], 100, 40, 600, 120), 200) << "HALT!!!! up";
}

}  // namespace
