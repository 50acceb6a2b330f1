// The tomb world with the real pictures on offscreen GL, as the player sees it: every
// room in its main states (the tomb frozen and thawed, the cannon on the corridor
// and aside, the glass pane, the levers, the doors), the fallen soldiers lying on the
// floor with their shadows, the leader's touch found by the real outlines, and the
// doorway the hero walks through. Set QUORVANE_SHOTS to a folder to keep the
// screenshots.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "assets/embedded.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/companion.h"
#include "game/frame/items.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/startup.h"
#include "game/frame/state.h"
#include "game/rooms/controller.h"
#include "game/rooms/drawscreen.h"
#include "game/rooms/services.h"
#include "tests/assets_kit.h"

namespace {

using assetkit::Brightness;
using assetkit::HighestRow;
using assetkit::LowestRow;
using assetkit::Magenta;
using assetkit::PlayFrameOf;

class TombLooks : public assetkit::Looks {
 protected:
  TombLooks() : Looks("tomb_") {}
  void SetUp() override {
    Looks::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(Room09 && Room10 && Room11 && Room12 && Room13 && Room14 && Room15a && Room15b &&
                MetraxmanFrames && MetraxCTRdead && PlayerGFX && MetraxtombDoorGFX);
  }
};

TEST_F(TombLooks, EveryRoomInItsMainStates) {
  struct State {
    const char* name;
    Int room;
    std::function<void()> setup;
  } states[] = {
      {"10_weapons_room", 10, [] { Xpos = 300; }},
      {"10_laser_firing", 10, [] {
         Room10LaserDuration = 100;
         MetraxcontrollerActive = 1;
         MetraxcontrollerScr = 10;
         MetraxcontrollerX = 620;
         Xpos = 60;
       }},
      {"10_leader_fallen", 10, [] {
         MetraxcontrollerActive = 3;
         MetraxcontrollerScr = 10;
         MetraxcontrollerFrame = 10;
         MetraxcontrollerX = 500;
         AddItemToScreen(440, 526, 3, 10, 0, 1);
         AddItemToScreen(540, 526, 15, 10, 0, 1);
         Xpos = 100;
       }},
      {"11_frozen", 11, [] { Xpos = 560; }},
      {"11_frozen_console_armed", 11, [] {
         MetraxLever11b = 2;
         Xpos = 60;
       }},
      {"11_thawed_threats", 11, [] {
         MetraxCryoTombThaw = 1;
         MetraxcontrollerActive = 1;
         for (Int i = 1; i <= 5; ++i) AddEnemies(400 + 75 * i, 250, 1, 11, i % 2);
         AddItemToScreen(380, 526, 8, 11, 0, 1);
         DisableMovement = 1;
         AddDelayedDialogBubble(28, 1, 1, "Ahh, Ostrel...we meet again.", "", 0, 7);
         Xpos = 100;
         Retning = 0;
       }},
      {"11_gassed", 11, [] {
         MetraxCryoTombThaw = 1;
         MetraxcontrollerActive = 3;
         MetraxSmokeEnabled = 1;
         for (Int i = 1; i <= 5; ++i) AddEnemies(400 + 75 * i, 250, 1, 11, i % 2);
         ParticlesX = 380;
         for (int k = 0; k < 12; ++k) AddSmoke(380, 420 - 12 * k, 11, 11);
         Xpos = 100;
       }},
      {"11_fallen", 11, [] {
         MetraxCryoTombThaw = 1;
         MetraxcontrollerActive = 3;
         Screen11fix = 1;
         MetraxmenDefeated = 1;
         Xpos = 60;
       }},
      {"12_cannon_on_corridor", 12, [] {
         Conversation1Initiated = 1;
         Screen12LaserWarning = 1;
         Xpos = 760;
       }},
      {"12_cannon_aside", 12, [] {
         Conversation1Initiated = 1;
         Screen12LaserWarning = 3;
         Screen12LaserPos = 1;
         Xpos = 300;
       }},
      {"12_glass_reflecting", 12, [] {
         Conversation1Initiated = 1;
         Screen12LaserWarning = 3;
         Screen12LaserPos = 1;
         Room12GlassCounter = 60;
         Xpos = 720;
       }},
      {"12_cannon_broken", 12, [] {
         Conversation1Initiated = 1;
         Screen12LaserWarning = 3;
         Screen12LaserPos = 1;
         Room12GlassPlaced = 1;
         CannonDestroyed = 1;
         Xpos = 20;
         Retning = 1;
       }},
      {"12_coffin_open", 12, [] {
         Conversation1Initiated = 1;
         Screen12LaserWarning = 3;
         Screen12LaserPos = 1;
         Room12GlassPlaced = 1;
         Room12Passkey = 1;
         Room12LaserDisabled = 1;
         MetraxCoffinFrame = 3;
         PelkaActive = 1;
         PelkaRetning = 1;
         PelkaX = 800;
         Xpos = 560;
       }},
      {"13_levers_at_start", 13, [] { Xpos = 120; }},
      {"13_levers_worked", 13, [] {
         Room13L1fixed = 1;
         Screen12LaserPos = 1;
         MetraxLever11b = 2;
         MetraxLever11c = 1;
         arrowrotate = 40;
         Xpos = 430;
       }},
      {"13_handle_fitted", 13, [] {
         Room13L1fixed = 1;
         MetraxLever11b = 1;
         Xpos = 800;
       }},
      {"14_door_shut", 14, [] {
         Room14Msg = 1;
         Xpos = 40;
       }},
      {"14_door_open", 14, [] {
         Room14Msg = 1;
         MetraxTombDoorClosed = 0;
         Xpos = -20;
         Retning = 1;
       }},
      {"15_near_structure", 15, [] {
         Room15Msg = 1;
         Xpos = 500;
       }},
      {"16_wasteland", 16, [] {
         OmbrelScreen = 16;
         OmbrelAtX1 = 770;
         OmbrelAtX2 = 875;
         Xpos = 420;
         Retning = 1;
       }},
  };
  for (const State& s : states) {
    SCOPED_TRACE(s.name);
    FreshState();
    StandingStill();
    s.setup();
    for (int f = 0; f < 30; ++f) ShowSnow();  // snow spread over the sky
    PlayFrameOf(s.room);
    Shot(s.name);
    // No masked picture may leave its magenta showing.
    EXPECT_EQ(Magenta(0, 0, 1024, 566), 0);
    Flip(0);
  }
}

// The fallen soldiers of rooms 11, 20 and 23 lie on the floor: every lying frame's
// lowest pixel sits where its shadow is drawn, whichever way it fell.
TEST_F(TombLooks, TheFallenSoldiersLieOnTheFloor) {
  const Int lying21 = LowestRow(MetraxCTRdead, 21);
  const Int lying22 = LowestRow(MetraxCTRdead, 22);
  const Int leader = LowestRow(MetraxCTRdead, 10);
  EXPECT_NEAR(lying21, lying22, 3);
  EXPECT_NEAR(lying21, leader, 3);
  // A standing soldier's feet are the floor (his sheet's frame 46 is drawn at y 250
  // like the fallen ones).
  const Int feet = LowestRow(MetraxmanFrames, 46) + 1;
  EXPECT_NEAR(lying21 + 1, feet, 6);
  // Lying, they are low and long.
  for (Int f : {10, 21, 22}) EXPECT_GT(HighestRow(MetraxCTRdead, f), 180) << f;
  // The collapse runs from upright to lying on both sides.
  EXPECT_LT(HighestRow(MetraxCTRdead, 11), 60);
  EXPECT_LT(HighestRow(MetraxCTRdead, 32), 60);
}

// The leader's outline against the hero's: he fells the hero only once he has
// walked into him, 37 pixels further than the pictures show.
TEST_F(TombLooks, TheLeaderFellsTheHeroOnlyOnContact) {
  Screen = 11;
  MetraxcontrollerActive = 1;
  MetraxcontrollerScr = 11;
  MetraxcontrollerFrame = 0;
  Xpos = 100;
  Ypos = 260;
  CurrentFrame = 7;  // standing, facing right
  IdleCounter = 0;
  DisableMovement = 1;  // he stays where he is put
  Int first = -1;
  for (Int x = 400; x >= 0; --x) {
    MetraxcontrollerX = x;
    LoseEnergy = 0;
    MetraxcontrollerFrameDelay = 0;
    MoveMetraxcontroller();
    Flip(0);
    if (LoseEnergy == 1) {
      first = x;
      break;
    }
  }
  ASSERT_GT(first, 0) << "they touch at last";
  EXPECT_LT(first, 100 + 150 - 37) << "not before the outlines meet";
  EXPECT_GT(first, 100 - 37) << "he does not walk through the hero";
}

// The tomb's doorway in room 14 is taller than the hero who walks through it.
TEST_F(TombLooks, TheHeroFitsThroughTheTombDoorway) {
  const Int hero = LowestRow(PlayerGFX, 7) - HighestRow(PlayerGFX, 7) + 1;
  // The open door's dark opening: the tallest run of dark pixels in its columns.
  const std::vector<ARGB> px = FramePixels(MetraxtombDoorGFX, 4);
  const Int w = ImageWidth(MetraxtombDoorGFX);
  const Int h = Int(px.size()) / w;
  Int tallest = 0;
  for (Int x = 0; x < w; x += 4) {
    Int run = 0;
    for (Int y = 0; y < h; ++y) {
      const ARGB p = px[std::size_t(y * w + x)];
      const bool dark = (p >> 24) != 0 && Brightness(p) < 3 * 60;
      run = dark ? run + 1 : 0;
      tallest = std::max(tallest, run);
    }
  }
  EXPECT_GT(tallest, hero + 10) << "hero " << hero;
}

}  // namespace
