// The tomb world with the real pictures on offscreen GL, as the player sees it: every
// room in its main states (the tomb frozen and thawed, the cannon on the corridor
// and aside, the glass pane, the levers, the doors), the fallen soldiers lying on the
// floor with their shadows, the leader's touch found by the real outlines, his
// collapse and the head he leaves, the levers over where they are worked, and the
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

using assetkit::Blue;
using assetkit::Brightness;
using assetkit::Columns;
using assetkit::Green;
using assetkit::HighestRow;
using assetkit::LowestRow;
using assetkit::Magenta;
using assetkit::PlayFrameOf;
using assetkit::Red;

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

// A cyborg's visor seen on the screen: a level run of at least 7 orange pixels, lit
// or dimmed, among those a figure or an item put over the room (`bare`, the room
// alone). The leader's round chest lamp is too small to make one, and the amber
// sparks of his fall are yellower.
int VisorRuns(const std::vector<ARGB>& shot, const std::vector<ARGB>& bare, Int x0, Int y0, Int w,
              Int h) {
  auto orange = [](ARGB p) {
    const int r = Red(p), g = Green(p), b = Blue(p);
    return r >= 100 && g * 100 >= r * 40 && g * 100 <= r * 70 && b * 100 <= r * 35;
  };
  int runs = 0;
  for (Int y = std::max<Int>(y0, 0); y < std::min<Int>(y0 + h, 768); ++y) {
    int run = 0;
    for (Int x = std::max<Int>(x0, 0); x <= std::min<Int>(x0 + w, 1024); ++x) {
      const std::size_t i = std::size_t(y * 1024 + x);
      const bool lit = x < std::min<Int>(x0 + w, 1024) && shot[i] != bare[i] && orange(shot[i]);
      run = lit ? run + 1 : 0;
      if (run == 7) ++runs;
    }
  }
  return runs;
}

// Struck by the beam in room 10, the leader loses his head as he falls: through the
// game's own calls his head rolls ahead of him, the head item is laid as he lands,
// 60 pixels left of him, and from then on the only head on the floor is the item's:
// the leader lies headless, where he landed.
TEST_F(TombLooks, TheLeaderLosesHisHeadAsHeFallsAndLiesBesideIt) {
  constexpr Int kX = 600;
  Items_list.Clear();  // nothing else lies in room 10
  Xpos = 40;
  PlayFrameOf(10);
  const std::vector<ARGB> bare = ReadPixels(0, 0, 1024, 768);
  Flip(0);

  MetraxcontrollerActive = 2;
  MetraxcontrollerScr = 10;
  MetraxcontrollerX = kX;
  MetraxcontrollerFrame = 0;
  MetraxcontrollerFrameDelay = 0;
  auto headItems = [] {
    int n = 0;
    for (items* it : Items_list) n += it->whichtype == 3;
    return n;
  };
  int calls = 0;
  while (MetraxcontrollerActive == 2 && calls < 200) {
    const Int frame = MetraxcontrollerFrame;
    EXPECT_EQ(headItems(), 0) << "not before he lands, frame " << frame;
    PlayFrameOf(10);
    ++calls;
    const std::vector<ARGB> shot = ReadPixels(0, 0, 1024, 768);
    // Struck, his head is on his shoulders (drawn 75 pixels left of his x); by the
    // end of the fall it has rolled to rest ahead of him, where the item will lie,
    // and none is left on him.
    if (frame == 0) {
      EXPECT_GE(VisorRuns(shot, bare, kX - 75, 250, 300, 294), 1);
    }
    if (frame >= 8) {
      EXPECT_GE(VisorRuns(shot, bare, kX - 100, 470, 90, 80), 1) << "frame " << frame;
      EXPECT_EQ(VisorRuns(shot, bare, kX, 250, 225, 294), 0) << "frame " << frame;
    }
    if (frame == 4 && MetraxcontrollerFrameDelay == 0) Shot("10_leader_falling");
    Flip(0);
  }
  ASSERT_EQ(MetraxcontrollerActive, 3);
  EXPECT_EQ(calls, 90);
  ASSERT_EQ(headItems(), 1);
  for (items* it : Items_list)
    if (it->whichtype == 3) {
      EXPECT_EQ(it->x, kX - 60);
      EXPECT_EQ(it->screen, 10);
    }

  // Lying: the head is the item's alone, left of his feet; none on the corpse.
  for (int f = 0; f < 30; ++f) {
    PlayFrameOf(10);
    const std::vector<ARGB> shot = ReadPixels(0, 0, 1024, 768);
    if (f == 15) Shot("10_leader_lying_headless");
    EXPECT_EQ(VisorRuns(shot, bare, kX, 250, 300, 294), 0) << "pass " << f;
    EXPECT_GE(VisorRuns(shot, bare, kX - 60 - 24, 470, 48, 80), 1) << "pass " << f;
    Flip(0);
  }
  // He lies where he landed: the stump's end of the lying frame, drawn at his x,
  // within a few pixels of where the last falling frame put it, 75 pixels further left.
  EXPECT_NEAR(Columns(MetraxCTRdead, 10).second, Columns(MetraxCTRdead, 9).second - 75, 6);

  // The detector sees a head where there is one: on the leader standing in room 11.
  Fresh();
  Items_list.Clear();
  Xpos = 40;
  PlayFrameOf(11);
  const std::vector<ARGB> bare11 = ReadPixels(0, 0, 1024, 768);
  Flip(0);
  MetraxCryoTombThaw = 1;
  MetraxcontrollerActive = 1;
  DisableMovement = 1;
  PlayFrameOf(11);
  EXPECT_GE(VisorRuns(ReadPixels(0, 0, 1024, 768), bare11, 400, 250, 150, 295), 1);
  Flip(0);
}

// Each lever stands over where the hero works it (his centre strictly inside the
// lever's reach); lever 3's handle, either way, stays within 30 pixels of the
// middle of its reach. A lever's pixels are those that differ from the room with
// that lever undrawn.
TEST_F(TombLooks, TheLeversStandOverWhereTheyAreWorked) {
  struct Case {
    const char* name;
    Int x1, x2;
    std::function<void(bool)> lever;  // drawn (one state) or not
    bool centredOnHandle;
  } cases[] = {
      {"lever 3 one way", 660, 750, [](bool on) { MetraxLever11c = on ? 0 : 2; }, true},
      {"lever 3 the other way", 660, 750, [](bool on) { MetraxLever11c = on ? 1 : 2; }, true},
      {"lever 1 up", 280, 410, [](bool on) { Screen12LaserPos = on ? 0 : 2; }, false},
      {"lever 1 pulled", 280, 410, [](bool on) { Screen12LaserPos = on ? 1 : 2; }, false},
      {"lever 2 fitted", 480, 600, [](bool on) { MetraxLever11b = on ? 1 : 0; }, false},
      {"lever 2 pulled", 480, 600, [](bool on) { MetraxLever11b = on ? 2 : 0; }, false},
  };
  // The desk's strip where the levers stand, clear of the dial's needle above.
  constexpr Int kTop = 330, kHeight = 80;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    Xpos = 860;  // the hero stands clear of the levers
    arrowrotate = 0;
    c.lever(false);
    PlayFrameOf(13);
    const std::vector<ARGB> without = ReadPixels(0, kTop, 1024, kHeight);
    Flip(0);
    Fresh();
    Xpos = 860;
    arrowrotate = 0;
    c.lever(true);
    PlayFrameOf(13);
    const std::vector<ARGB> with = ReadPixels(0, kTop, 1024, kHeight);
    if (c.centredOnHandle) Shot(std::string("13_") + (MetraxLever11c == 0 ? "lever3_one_way" : "lever3_other_way"));
    Flip(0);
    Int left = 1024, right = -1, count = 0;
    for (std::size_t i = 0; i < with.size(); ++i) {
      const Int x = Int(i % 1024);
      if (x < 250 || x > 820 || with[i] == without[i]) continue;  // the levers' stretch of desk
      left = std::min(left, x);
      right = std::max(right, x);
      ++count;
    }
    ASSERT_GT(count, 300) << "the lever is drawn";
    EXPECT_GT(left, c.x1);
    EXPECT_LT(right, c.x2);
    if (c.centredOnHandle) {
      const Int mid = (c.x1 + c.x2) / 2;
      EXPECT_GE(left, mid - 30);
      EXPECT_LE(right, mid + 30);
    }
  }
}

// The open doorway of room 14 and the coffin of room 12 stand inside where they
// answer the hero (his centre strictly between 5 and 200, and 840 and 1000): found
// in the door's open frame (its dark opening, the columns with a run of dark pixels
// taller than the hero) and in the coffin's shut frame (all it paints), as the game
// places them (at x 0 and 690).
TEST_F(TombLooks, TheDoorwayAndTheCoffinStandWhereTheyAnswer) {
  const Int hero = LowestRow(PlayerGFX, 7) - HighestRow(PlayerGFX, 7) + 1;
  const std::vector<ARGB> px = FramePixels(MetraxtombDoorGFX, 4);
  const Int w = ImageWidth(MetraxtombDoorGFX);
  const Int h = Int(px.size()) / w;
  Int left = w, right = -1;
  for (Int x = 0; x < w; ++x) {
    Int run = 0, tallest = 0;
    for (Int y = 0; y < h; ++y) {
      const ARGB p = px[std::size_t(y * w + x)];
      run = (p >> 24) != 0 && Brightness(p) < 3 * 60 ? run + 1 : 0;
      tallest = std::max(tallest, run);
    }
    if (tallest <= hero) continue;
    left = std::min(left, x);
    right = std::max(right, x);
  }
  ASSERT_LE(left, right) << "an opening";
  EXPECT_GT(left, 5);
  EXPECT_LT(right, 200);
  EXPECT_GT(right - left, 120) << "wide enough to walk through";

  const auto coffin = Columns(MetraxCoffinGFX, 0);
  EXPECT_GT(690 + coffin.first, 840);
  EXPECT_LT(690 + coffin.second, 1000);
  EXPECT_GT(coffin.second - coffin.first, 120) << "a coffin the companion fits in";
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
