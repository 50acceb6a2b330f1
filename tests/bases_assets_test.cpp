// The robot base (rooms 93 to 96) and the reptile base (rooms 81 to 83) with the
// real pictures on offscreen GL, as the player sees them in their main states: the
// patrols and the casing, the wreck and the computer with its three items, the
// door and the pad; the lift and the departure, the cells with the waiting hero and
// the Draskan's charge, the command room's guard, socket and readings. Set
// QUORVANE_SHOTS to a folder to keep the screenshots.
#include <cstdlib>
#include <functional>
#include <vector>

#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/companion.h"
#include "game/frame/datatable.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/location.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/state.h"
#include "game/frame/text.h"
#include "game/rooms/drawscreen.h"
#include "game/rooms/effects.h"
#include "game/rooms/overlays.h"
#include "game/rooms/patterns.h"
#include "game/rooms/reptile_base.h"
#include "game/rooms/robot_base.h"
#include "game/scenes/transmitter.h"
#include "tests/assets_kit.h"

namespace {

using assetkit::Blue;
using assetkit::Green;
using assetkit::PlayFrameOf;
using assetkit::Near;
using assetkit::Red;
using assetkit::RowSpan;

class BasesLooks : public assetkit::Looks {
 protected:
  BasesLooks() : Looks("bases_") {}
  void SetUp() override {
    Looks::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(Screen93 && Screen94 && Screen95 && Screen96 && DraskanBase1 && DraskanBase2b &&
                DraskanBase3 && DraskansGFX && ZorvakBlueGFX && PelkaFrames && PlayerGFX);
  }

  void Fresh() override {
    FreshState();
    StandingStill();
    Items_list.Clear();
    CurrentWorld = 5;
    SetupInNewLocation();
    Retning = 0;  // the landing faces him left
    // Every one-time remark made, so that no bubble hides the room.
    Screen93msg1 = Screen94msg1 = Screen94msg2 = Screen94msg3 = Screen95Msg1 = 1;
    Screen83EmptyMsg = Screen83EmptyMsg2 = Screen81DraskanMsg = Screen83Msg1 = 1;
    LeftmostScreen = 81;
    RightmostScreen = 96;
  }
};

TEST_F(BasesLooks, TheRobotBaseRoomsInTheirMainStates) {
  // The factory with its patrol, the casing rolling in.
  Screen96Zorvak2Xpos = 300;
  Screen96Zorvak2Dir = 2;
  AddItemToScreen(100, 526, 26, 93, 0, 1);
  WhoPlays = 4;
  Xpos = 700;
  Retning = 1;
  ShootRoom(93, "93_factory_casing");

  Fresh();
  Screen96Zorvak1Xpos = 250;
  Screen96Zorvak1Dir = 2;
  WhoPlays = 1;
  Xpos = 700;
  Retning = 1;
  ShootRoom(94, "94_airlock_companion");

  // Room 95: the robot at work, then the wreck; the hero's computer with its three items.
  Fresh();
  WhoPlays = 1;
  Xpos = 760;
  Retning = 1;
  ShootRoom(95, "95_robot_at_work");
  Screen95ZorvakActive = 0;
  Screen95Cinematic1 = 4;
  ShootRoom(95, "95_wreck");
  Screen95Cinematic1 = 6;
  Xpos = 460;
  OverrideFrame = 66;
  ShootRoom(95, "95_casing_open");
  OverrideFrame = 0;

  Fresh();
  Screen83RightItemFound = 1;
  WhoPlays = 0;
  AddItemToScreen(560, 362, 28, 95, 1, 0);
  AddItemToScreen(410, 337, 24, 95, 1, 0);
  AddItemToScreen(510, 530, 25, 95, 1, 0);
  Xpos = 700;
  Retning = 1;
  ShootRoom(95, "95_three_items");

  Fresh();
  WhoPlays = 1;
  Xpos = 650;
  Retning = 1;
  PlayFrameOf(96);
  Shot("96_door_shut");
  // The shut door stands on the floor line: the tiles below it are those of the
  // open doorway.
  const std::vector<ARGB> tilesShut = ReadPixels(0, 482, 80, 84);
  Flip(0);
  Screen96DoorOpen = 1;
  PlayFrameOf(96);
  Shot("96_door_open");
  EXPECT_EQ(ReadPixels(0, 482, 80, 84), tilesShut) << "the door runs down over the floor";
  Flip(0);
}

TEST_F(BasesLooks, TheReptileBaseRoomsInTheirMainStates) {
  WhoPlays = 0;
  Xpos = 300;
  ShootRoom(81, "81_lift_hero");
  Screen83InitiatePelkaLeaving = 5;
  ClimbOutFrame = 2;
  Xpos = 399;
  WhoPlays = 99;
  ShootRoom(81, "81_climbing_out");

  Fresh();
  DialogueStep = 10;
  Screen82CanWeEnterZorvakAgain = 1;
  DraskanXpos = 850;
  WhoPlays = 1;
  Xpos = 300;
  Retning = 0;
  ShootRoom(82, "82_cells_waiting_hero");
  Screen82CanWeEnterZorvakAgain = 3;
  WhoPlays = 4;
  Xpos = 685;
  Screen82BackingUp = 100;
  Screen82Charging = 1;
  ShootRoom(82, "82_charging");

  Fresh();
  ZorvakBaseDestroyed = 1;
  Screen82Conversation1 = 2;
  WhoPlays = 0;
  Xpos = 150;
  ShootRoom(82, "82_draskan_back");

  Fresh();
  WhoPlays = 1;
  Xpos = 200;
  ShootRoom(83, "83_guard");
  WhoPlays = 4;
  Xpos = 420;
  ShootRoom(83, "83_guard_fires_at_casing");
  Fresh();
  WhoPlays = 0;
  Screen83GuardActive = 0;
  Xpos = 700;
  ShootRoom(83, "83_socket_hero");
  Fresh();
  ZorvakBaseDestroyed = 1;
  Screen83GuardActive = 0;
  Screen83NeutitronMode = 2;
  WhoPlays = 0;
  Xpos = 400;
  ShootRoom(83, "83_faked_reading");
}

// The things a figure works in the two bases fill the stretch of floor it is worked
// from (the figure's centre, x + 75): the lift is boarded from 180..350 and its call
// panel stands within a look at the lift (to 410); the console's shelf reaches over
// the left end of the stretch (275..700) it is worked from. Each is found along one
// row of the room as played, by a colour it alone carries there.
TEST_F(BasesLooks, TheWorkedThingsFillTheirStretchOfFloor) {
  struct Case {
    const char* what;
    const char* shot;
    Int room;
    Int row, scanTo;
    std::function<bool(ARGB)> carries;
    Int leftMin, leftMax, rightMin, rightMax;  // where its outer columns may lie
  } cases[] = {
      {"the lift's bronze frame", "worked_81_lift", 81, 300, 600,
       [](ARGB p) { return Near(p, 0x98, 0x7c, 0x52, 24); }, 172, 204, 326, 358},
      {"the call panel's red lamp", "worked_81_call_panel", 81, 316, 600,
       [](ARGB p) { return Red(p) > Green(p) + 60 && Red(p) > Blue(p) + 60; }, 352, 410, 352, 410},
      {"the console's shelf", "worked_95_console", 95, 360, 800,
       [](ARGB p) { return Near(p, 0x7f, 0x7a, 0x92, 10); }, 267, 320, 460, 700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    WhoPlays = 0;
    Screen83RightItemFound = c.room == 95 ? 1 : 0;  // the hero's half of room 95
    Xpos = 820;  // the figure stands clear of the columns read
    PlayFrameOf(c.room);
    const auto [left, right] = RowSpan(c.row, 0, c.scanTo, c.carries);
    Shot(c.shot);
    EXPECT_GE(left, c.leftMin);
    EXPECT_LE(left, c.leftMax);
    EXPECT_GE(right, c.rightMin);
    EXPECT_LE(right, c.rightMax);
    Flip(0);
  }
}

}  // namespace
