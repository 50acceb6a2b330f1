// The city's rooms 64 to 71 with the real pictures on offscreen GL, as the player
// sees them in their main states, with the hero, the companion and the robot
// casing: the beach and the capture, the alley, the bomb, the docklands and the
// wreck, the warehouse doors, the pier, the shiftgate room's robot, doll and pad,
// and the computer room with the robot dog and the technician. Set QUORVANE_SHOTS
// to a folder to keep the screenshots.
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
#include "game/scenes/transmitter.h"
#include "tests/assets_kit.h"

namespace {

using assetkit::Blue;
using assetkit::Green;
using assetkit::MeanBrightness;
using assetkit::PlayFrameOf;
using assetkit::Red;
using assetkit::Share;

class CityLooks : public assetkit::Looks {
 protected:
  CityLooks() : Looks("city_") {}
  void SetUp() override {
    Looks::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(Screen64 && Screen70 && Screen71 && DraskansGFX && ZorvakBlueGFX && DollGFX &&
                PelkaFrames && PlayerGFX);
  }

  void Fresh() override {
    FreshState();
    StandingStill();
    Items_list.Clear();
    CurrentWorld = 5;
    SetupInNewLocation();
    Retning = 0;  // the landing faces him left
    // Every one-time remark made, so that no bubble hides the room.
    Screen64msg1 = Screen64DroppedItemsMsg = Screen65msg1 = BombMsg = Screen67msg1 = 1;
    Screen68msg2 = Screen69msg1 = Screen69msg2 = Screen70msg1 = Screen70ShieldMsg = 1;
    Screen70LastMsg = Screen71msg2 = 1;
    Screen71ScanSoundOnlyOnce = 1;
  }
};

// ---- The street ----

TEST_F(CityLooks, TheBeachItsDoorAndTheCapture) {
  Xpos = 240;
  Retning = 0;
  ShootRoom(64, "64_beach_hero");

  // The guard steps out of the open door; the hero backs off facing it.
  Screen64DoorOpen = 1;
  RunScreen66cinematic1 = 2;
  DraskanXpos = 470;
  DraskanFrame = 3;
  Xpos = 652;
  Retning = 1;
  OverrideFrame = 19;
  DisableMovement = 1;
  ShootRoom(64, "64_guard_comes_out");

  // The stun beam from the guard's gun to the hero.
  RunScreen66cinematic1 = 3;
  DraskanXpos = 520;
  AddDelayedDialogBubble(28, 14, 1, "HALT!", "", 0, 3);
  PlayFrameOf(64);  // the first frame of the beam turns the guard to his aim
  Flip(0);
  ShootRoom(64, "64_stun_beam");
  SpeechBubbles_list.Clear();

  // The companion later: the door shut, the hero's things on the sand.
  Fresh();
  WhoPlays = 1;
  AddItemToScreen(400, 526, 1, 64, 0, 1);
  AddItemToScreen(464, 526, 10, 64, 0, 1);
  Xpos = 560;
  Retning = 1;
  ShootRoom(64, "64_companion_pockets");

  // The comic page.
  Cls();
  SetAlpha(1.0);
  DrawImage(DraskanComic, 0, 0, 0);
  RestoreData(DataBlock::CaptureComicData);
  for (Int i = 0; i < 8; ++i) WriteFontWhite(ReadDataLine(), 2, Float(29 + i), 16);
  Shot("64_comic");
  EXPECT_LT(MeanBrightness(32, 580, 960, 160), 3 * 110) << "the text band stays dark";
  Flip(0);
}

TEST_F(CityLooks, TheAlleyTheBombAndTheDocklands) {
  Xpos = 330;
  ShootRoom(65, "65_bike");
  Screen65GasTankMounted = 0;
  Screen65msg1 = 2;
  AddItemToScreen(500, 526, 24, 65, 0, 1);
  AddItemToScreen(300, 526, 22, 65, 0, 1);
  AddItemToScreen(400, 526, 10, 65, 0, 1);
  WhoPlays = 1;
  Xpos = 600;
  Retning = 1;
  ShootRoom(65, "65_found_items");

  Fresh();
  Xpos = 300;
  ShootRoom(66, "66_bomb");
  Screen66BombCooledOff = 1;
  Screen83RightItemFound = 1;
  AddItemToScreen(370, 526, 28, 66, 0, 1);
  AddItemToScreen(480, 526, 31, 66, 0, 1);
  Xpos = 560;
  Retning = 1;
  ShootRoom(66, "66_bomb_cooled");

  Fresh();
  Xpos = 250;
  ShootRoom(67, "67_docklands");
  Screen70ZorvakDead = 1;
  Screen67DDmsg = 1;
  WhoPlays = 1;
  AddItemToScreen(660, 526, 23, 67, 0, 1);
  Xpos = 420;
  ShootRoom(67, "67_wreck");
}

TEST_F(CityLooks, TheWarehouseDoorsAndThePier) {
  Xpos = 520;
  ShootRoom(68, "68_doors_shut");
  // The companion at work with the wrench, the doors moving.
  WhoPlays = 1;
  Screen68DoorOpening = 1;
  Xpos = 580;
  DummyVar = 1;
  London68doorFrameDelay = 0;
  London68doorFrame = 0;
  ShootRoom(68, "68_wrench");
  Screen68DoorOpening = 3;
  Screen68DoorOpen = 1;
  London68doorFrame = 3;
  OverrideFrame = 0;
  Xpos = 500;
  ShootRoom(68, "68_doors_open");

  // The old doorway on the left is bricked up: wall, not a door to try.
  Cls();
  DrawRoomBackground(Screen68);
  const auto brick = [](ARGB p) { return Red(p) > Green(p) + 20 && Red(p) > Blue(p) + 20; };
  EXPECT_GT(Share(128, 352, 64, 110, brick), 0.7);
  Flip(0);

  Fresh();
  Xpos = 400;
  Retning = 1;
  ShootRoom(69, "69_pier");
}

// ---- The shiftgate room ----

TEST_F(CityLooks, TheShiftgateRoomsRobotDollAndPad) {
  WhoPlays = 1;
  Xpos = 500;
  Retning = 1;
  ShootRoom(70, "70_companion");

  // The robot fading in on the glowing pad, the companion walked aside.
  Screen70ShiftgateActive = 1;
  Screen70MaterializeZorvak = 150;
  Screen70ZorvakXpos = 460;
  Screen70ZorvakYpos = 270;
  Screen70ZorvakDir = 1;
  Xpos = 750;
  DisableMovement = 1;
  ShootRoom(70, "70_materialising");

  // Unshielded: it aims and the bullet strikes her. (Its sparks are gone afterwards.)
  Screen70ShiftgateActive = 0;
  Screen70MaterializeZorvak = 0;
  Screen70ZorvakActive = 1;
  Screen70ZorvakXpos = 169;
  Screen70ZorvakYpos = 310;
  Screen70ZorvakDir = 0;
  Screen70ZorvakTalk = 5;
  Screen70KillPelka = 2;
  Screen70BulletX = 793;
  Xpos = 751;
  ShootRoom(70, "70_shot");
  Particles2_list.Clear();
  Screen70KillPelka = 0;
  Screen70BulletX = 0;
  OverrideFrame = 0;

  // Shielded: the shield row and the patrolling robot; the thrown doll.
  Screen70ShieldActivated = 1;
  Screen70ZorvakTalk = 0;
  Screen70ZorvakXpos = 120;
  DisableMovement = 0;
  ShootRoom(70, "70_shielded");
  DollActive = 1;
  DollFrame = 4;
  DollExit = 100;
  Screen70DollXpos = 651;
  DollCount = 40;
  Screen70ZorvakXpos = 300;
  AddItemToScreen(651, 526, 22, 70, 0, 0);
  ShootRoom(70, "70_doll");
  // The robot goes through the window.
  DollExit = 300;
  Screen70ZorvakXpos = 40;
  ShootRoom(70, "70_flight");
  Screen70ZorvakDead = 1;
  BreakingGlassShow = 1;
  BreakingGlassFrame = 2;
  ShootRoom(70, "70_glass_breaking");
  // After: the window's opening down to the floor.
  DollActive = 0;
  DollExit = 400;
  Screen70ZorvakXpos = -400;  // long gone
  BreakingGlassShow = 0;
  Screen70GlassBreakOnlyOnce = 1;
  Xpos = 300;
  PlayFrameOf(70);
  Shot("70_after");
  // The pane covers the end wall from y 216 to the room's bottom: once it is gone
  // the opening shows outside all that way (above the shield row), not the floor.
  const auto outside = [](ARGB p) { return Blue(p) >= Red(p); };
  EXPECT_GT(Share(4, 236, 68, 270, outside), 0.95);
  EXPECT_LT(Share(200, 474, 150, 34, outside), 0.05) << "the floorboards";
  Flip(0);

  // The hero on the pad, in the middle of his trip.
  Fresh();
  Screen83RightItemFound = 1;
  Screen70ZorvakDead = 1;
  Xpos = 512;
  Ypos = 220;
  Retning = 1;
  OverrideFrame = 10;
  NewFade = 0.6f;
  Cls();
  Screen = 70;
  DrawShiftgateRoom70();
  ShowPlayer(0, OverrideFrame);
  SetAlpha(0.5);
  DrawShiftgateBeam70();
  SetAlpha(0.45);
  DrawShiftgateLights70();
  SetAlpha(1.0);
  ShowPanel();
  Shot("70_hero_on_pad");
  Flip(0);
  // And arriving on room 96's pad.
  Screen = 96;
  Xpos = 660;
  Screen96DoorOpen = 1;
  Cls();
  DrawShiftgateRoom96();
  ShowPlayer(0, OverrideFrame);
  SetAlpha(0.5);
  DrawShiftgateLights96();
  DrawShiftgateBeam96();
  SetAlpha(1.0);
  ShowPanel();
  Shot("96_arrival");
  Flip(0);
  NewFade = 1.0f;
}

// ---- The computer room ----

TEST_F(CityLooks, TheComputerRoomTheRobotDogAndTheTechnician) {
  CurrentWorld = 5;
  WhoPlays = 1;
  Screen = 71;
  TobbleXposFloat = 500;
  Xpos = 640;
  Retning = 1;
  ShootRoom(71, "71_computer");
  // The tape in, the dog at work; she has stepped aside.
  Screen71ComputerExamined = 2;
  Screen71ComputerActivated = 2;
  Screen71TobbleWorking = 40;
  TobbleXposFloat = 580;
  Xpos = 820;
  ShootRoom(71, "71_hack");
  Screen71ComputerActivated = 4;
  Screen71TobbleWorking = 0;
  Screen71TobbleDoneWorking = 1;
  Screen71FireDialogue1 = 2;
  Screen70ShieldActivated = 1;
  ShootRoom(71, "71_hacked");

  // The casing meets the technician at his scanner.
  Screen71DontShowTobble = 1;
  WhoPlays = 4;
  Screen71Cinematic2 = 1;
  Xpos = 120;
  Retning = 0;
  ShootRoom(71, "71_technician_scanning");
  Screen71Cinematic2 = 3;
  DisableMovement = 1;
  Xpos = 260;
  AddDelayedDialogBubble(30, 8, 1, "Who is this Ostrel you speak of?", "", 0, 3);
  ShootRoom(71, "71_exchange");
  SpeechBubbles_list.Clear();

  // The page over the dimmed room.
  Cls();
  SetAlpha(0.35);
  DrawRoomBackground(Screen71);
  ShowPanel();
  SetAlpha(1.0);
  RestoreData(DataBlock::Room71PageData);
  for (Int i = 0; i < 17; ++i) WriteFontWhite(ReadDataLine(), 3, Float(3 + 2 * i), 16);
  Shot("71_page");
  Flip(0);
}

}  // namespace
