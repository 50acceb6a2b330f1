// The space station with the real pictures on offscreen GL, as the player sees it:
// every room in its main states (the panel and its wires, the slime and its trail,
// the enemy rows, the monitor and the visitor, the ducts' lasers, the autoguard and
// the ball, the fuse box lit and dark, the crewman, the cocoons frying); the windows
// and duct openings that must let what is drawn behind them show; the gun's muzzle;
// the items resting on the crew chambers' furniture and those lying on the floor
// over their shadows; the air unit and the wire panel inside where they answer; the
// slime's outline; and the hero's feet over room 25's floor probe. Set
// QUORVANE_SHOTS to a folder to keep the screenshots.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "assets/embedded.h"
#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/ship.h"
#include "game/frame/startup.h"
#include "game/frame/state.h"
#include "game/rooms/drawscreen.h"
#include "game/rooms/effects.h"
#include "game/rooms/services.h"
#include "tests/assets_kit.h"

namespace {

using assetkit::Blue;
using assetkit::Brightness;
using assetkit::Green;
using assetkit::LowestRow;
using assetkit::OpaqueInColumn;
using assetkit::PlayFrameOf;
using assetkit::Near;
using assetkit::Red;
using assetkit::RowSpan;

class StationLooks : public assetkit::Looks {
 protected:
  StationLooks() : Looks("station_") {}
  void SetUp() override {
    Looks::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(Room20 && Room21 && Room22 && Room23 && Room24 && Room25 && Room26 && Room27a &&
                Room27b && Room28a && Room28b && Room29 && Ss2AutoguardGun && PlayerGFX);
  }

  // Whether the half-size background lets what lies behind show at screen (x, y).
  static bool SeeThrough(const TImage& room, Int x, Int y) {
    const std::vector<ARGB> px = FramePixels(room, 0);
    return (px[std::size_t((y / 2) * 512 + x / 2)] >> 24) == 0;
  }
};

// The thin core of a laser passes near (x, y).
bool BeamAt(Int x, Int y) {
  for (ARGB p : ReadPixels(x - 4, y - 2, 9, 5))
    if (Red(p) > 200 && Green(p) < 160) return true;
  return false;
}

TEST_F(StationLooks, EveryRoomInItsMainStates) {
  struct State {
    const char* name;
    Int room;
    std::function<void()> setup;
    std::function<bool()> shown = nullptr;  // a flickering beam: frames until it shows
    std::function<void()> over = nullptr;   // what a scene draws over the frame
  } states[] = {
      {"20_broken_panel", 20, [] { Xpos = 300; }},
      {"20_fixed_and_fallen", 20, [] {
         Room20WireFix = 1;
         MetraxmenDefeated = 1;
         Xpos = 760;
       }},
      {"21_slime", 21, [] {
         Room21Message = 0;
         Xpos = 520;
         Retning = 1;
       }},
      {"21_stun_ray", 21, [] {
         Room21Message = 0;
         Xpos = 400;
         Retning = 1;
         GunFiring = 50;
         OverrideFrame = 31;
       }},
      {"21_slime_gone", 21, [] {
         Room21Meanie = 0;
         Xpos = 300;
       }},
      {"22_trail", 22, [] {
         Room22Mover = 120;
         Xpos = 650;
         Retning = 1;
       }},
      {"23_warning_blinks", 23, [] { Xpos = 760; }},
      {"23_enemy_row", 23, [] {
         MetraxmenReleased = 1;
         Room25OverrunMSG = 1;
         Room20WireFix = 1;
         CircuitboardMsg = 1;
         AddItemToScreen(860, 526, 13, 23, 0, 1);
         Xpos = 600;
         Retning = 1;
       }},
      {"23_fallen_row", 23, [] {
         MetraxmenReleased = 1;
         MetraxmenDefeated = 1;
         Room20WireFix = 1;
         CircuitboardMsg = 1;
         Xpos = 800;
       }},
      {"24_monitor_and_duct_lasers", 24, [] {
         Rolling = 7.0f;
         Xpos = 420;
       }},
      {"24_council_member", 24, [] {
         DialogInProgress = 1;
         DisableMovement = 1;
         Xpos = 267;
         OverrideFrame = 52;
         AddToInventory(3);
       }},
      {"24_gold_on_teleporter", 24, [] {
         Room25Autoguard = 0;
         GoldDustTeleported = 1;
         AddItemToScreen(528, 476, 18, 24, 0, 1);
         Xpos = 700;
       }},
      {"24_gold_in_the_air", 24, [] {
         Room25Autoguard = 0;
         Room20WireFix = 1;
         GoldDustTeleported = 1;
         GoldReleasedIntoAircon = 1;
         Room24GoldCounter = 200;
         Xpos = 720;
       }},
      {"25_beam_on_floor", 25,
       [] {
         OmbrelScreen = 25;
         OmbrelAtX1 = 714;
         OmbrelAtX2 = 914;
         Room25Msg1 = 1;
         Xpos = 560;
         Retning = 1;
       },
       [] { return BeamAt(324, 370); }},
      {"24_visitor", 24,
       [] {
         Room25Autoguard = 0;
         Xpos = 310;
         OverrideFrame = 7;
       },
       nullptr, [] { DrawImage(BrudakGFX, 452, 246, 0); }},
      {"25_ball_at_rest", 25, [] {
         OmbrelAtX1 = 714;
         Room25Msg1 = 1;
         CricketballActive = 80;
         CricketballXpos = 358;
         CricketballYpos = 590;
         fx = -61.28f;
         fy = -51.42f;
         AutoguardAngle = 69;
         Xpos = 300;
       }},
      {"25_shoe_on_button", 25, [] {
         OmbrelAtX1 = 714;
         Room25Msg1 = 1;
         CricketballActive = 4;
         CricketballXpos = 358;
         CricketballYpos = 590;
         AutoguardAngle = 69;
         Room25Autoguard = 0;
         AddItemToScreen(378, 344, 21, 25, 1, 0);
         Xpos = 480;
       }},
      {"26_lit_fuse_box_crewman", 26, [] {
         Room26DazedMsg = 1;
         FuseboxRoom26 = 1;
         Xpos = 640;
       }},
      {"26_dark", 26, [] {
         Room26DazedMsg = 1;
         FuseboxRoom26 = 2;
         AddItemToScreen(760, 526, 17, 26, 0, 1);
         Xpos = 200;
       }},
      {"26_awake_crewman", 26, [] {
         Room26DazedMsg = 2;
         Room26Msg = 2;
         Room26Metraxmen = 1;
         enx = 325;
         eny = 250;
         RoomEnteredFrom = 2;
         FuseboxRoom26 = 2;
         Xpos = 520;
         Retning = 1;
       }},
      {"26_cyborg_row", 26, [] {
         Room26DazedMsg = 1;
         MetraxmenReleased = 1;
         Room25OverrunMSG = 1;
         RoomEnteredFrom = 1;
         Xpos = 100;
       }},
      {"26_fallen_row", 26, [] {
         Room26DazedMsg = 1;
         MetraxmenReleased = 1;
         MetraxmenDefeated = 1;
         Xpos = 800;
       }},
      {"27_dead_crewman", 27, [] {
         Room27Msg = 1;
         Xpos = 150;
       }},
      {"28_duct_lasers_bowl_shoe", 28, [] { Xpos = 500; }},
      {"28_defence_off", 28, [] {
         Room25Autoguard = 0;
         Xpos = 260;
         Retning = 1;
       }},
      {"29_wall_laser", 29,
       [] {
         Room29Msg = 1;
         Xpos = 400;
       },
       [] { return BeamAt(780, 363); }},
      {"29_defence_off", 29, [] {
         Room25Autoguard = 0;
         Xpos = 700;
       }},
      {"30_cocoons", 30, [] { Xpos = 250; }},
      {"30_fried", 30, [] {
         FuseRoom30value = 2;
         FriedCocoons = -1;
         AddItemToScreen(420, 526, 20, 30, 0, 1);
         Xpos = 150;
       }},
  };
  for (const State& s : states) {
    SCOPED_TRACE(s.name);
    FreshState();
    StandingStill();
    Room21Message = 0;
    Room26DazedMsg = 1;
    Room27Msg = 1;
    Room29Msg = 1;
    s.setup();
    for (int f = 0; f < 30; ++f) ShowSnowAsStarsGoingLeft();  // stars spread over the sky
    SpeechBubbles_list.Clear();
    PlayFrameOf(s.room);
    for (int tries = 0; s.shown && !s.shown() && tries < 40; ++tries) {
      Flip(0);
      PlayFrameOf(s.room);
    }
    if (s.shown) {
      EXPECT_TRUE(s.shown()) << "the beam";
    }
    if (s.over) s.over();
    Shot(s.name);
    int magenta = 0;
    for (ARGB p : ReadPixels(0, 0, 1024, 566))
      magenta += Red(p) > 240 && Green(p) < 20 && Blue(p) > 240;
    EXPECT_EQ(magenta, 0);
    Flip(0);
  }
}

// The frying, on a frame with a flash: the arcs over the cocoons and the stacks lit.
TEST_F(StationLooks, TheCocoonsFryInFlashes) {
  FuseRoom30value = 2;
  FriedCocoons = 100;
  DisableMovement = 1;
  Xpos = 300;
  SeedRnd(4);
  for (int tries = 0; tries < 50; ++tries) {
    PlayFrameOf(30);
    if (fy == 1.0f) break;
    Flip(0);
  }
  ASSERT_EQ(fy, 1.0f);
  Shot("30_frying");
  Flip(0);
}

// The star fields are drawn behind the hallways: their windows must be holes.
TEST_F(StationLooks, TheHallwayWindowsAreSeeThroughAndTheFloorsAreNot) {
  for (const TImage* room : {&Room21, &Room22, &Room27a, &Room27b, &Room29}) {
    const std::vector<ARGB> px = FramePixels(*room, 0);
    int holes = 0;
    for (Int y = 30; y < 200; ++y)
      for (Int x = 0; x < 512; ++x) holes += (px[std::size_t(y * 512 + x)] >> 24) == 0;
    EXPECT_GT(holes, 4000) << "windows onto the stars";
    for (Int y = 236; y < 283; ++y)
      for (Int x = 0; x < 512; x += 8) ASSERT_NE(px[std::size_t(y * 512 + x)] >> 24, 0u);
  }
}

// The ducts' lasers are drawn before the backgrounds: the openings must be holes.
TEST_F(StationLooks, TheDuctOpeningsAreSeeThrough) {
  for (Int x = 636; x < 770; x += 6)
    for (Int y = 436; y < 506; y += 6) EXPECT_TRUE(SeeThrough(Room24, x, y)) << x << "," << y;
  for (Int x = 290; x < 426; x += 6)
    for (Int y = 436; y < 504; y += 6) EXPECT_TRUE(SeeThrough(Room26, x, y)) << x << "," << y;
  EXPECT_FALSE(SeeThrough(Room24, 700, 420));
  EXPECT_FALSE(SeeThrough(Room26, 350, 420));
}

// At rotation 0 the gun's narrow end, its muzzle, points left.
TEST_F(StationLooks, TheAutoguardGunHasItsMuzzleAtTheLeft) {
  const Int w = ImageWidth(Ss2AutoguardGun);
  ASSERT_EQ(w, 70);
  const int left = OpaqueInColumn(Ss2AutoguardGun, 0, 2);
  const int right = OpaqueInColumn(Ss2AutoguardGun, 0, 44);
  EXPECT_GT(left, 0) << "the muzzle reaches the left end";
  EXPECT_LT(left * 2, right) << "narrow barrel, wide body";
}

// The bowl and the shoe lie on the crew chambers' furniture: under each item's
// shadow (its centre plus 24) the picture has a resting surface.
TEST_F(StationLooks, TheBowlAndTheShoeRestOnTheDeskAndTheShelf) {
  const std::vector<ARGB> px = FramePixels(Room26, 0);
  auto solid = [&](Int x, Int y) { return (px[std::size_t((y / 2) * 512 + x / 2)] >> 24) != 0; };
  auto brightness = [&](Int x, Int y) { return Brightness(px[std::size_t((y / 2) * 512 + x / 2)]); };
  struct Item {
    Int x, y;
  } items[] = {{696, 374}, {841, 325}};
  for (const Item& it : items) {
    SCOPED_TRACE(it.x);
    // The surface's outlined top edge: the first dark row below the wall.
    const Int shadow = it.y + 32;
    auto rowBrightness = [&](Int y) {
      double sum = 0;
      int n = 0;
      for (Int x = it.x - 20; x <= it.x + 20; x += 2, ++n) sum += brightness(x, y);
      return sum / n;
    };
    const double wall = rowBrightness(shadow - 16);
    int top = -1;
    for (Int y = shadow - 12; y <= shadow + 12 && top < 0; ++y)
      if (rowBrightness(y) < 0.6 * wall) top = y;
    EXPECT_NEAR(top, shadow, 5) << "the surface's top edge";
    for (Int x = it.x - 20; x <= it.x + 20; x += 4) EXPECT_TRUE(solid(x, shadow + 6));
  }
}

// Every item laid on the floor stands on one line over its shadow at the top of its
// bob, whatever its shape: no picture leaves empty rows under the item. The bowl,
// which stops at the creature chamber's thin shelf, and the two kinds the game
// draws from the large sheet without a shadow are not floor pictures of this kind.
TEST_F(StationLooks, TheItemsOnTheFloorStandOnOneLineOverTheirShadows) {
  std::vector<Int> kinds;
  for (Int k = 1; k <= 32; ++k)
    if (k != 4 && k != 6 && k != 16) kinds.push_back(k);
  constexpr Int kFloor = 510, kApart = 120, kPerRoom = 8;
  for (std::size_t first = 0; first < kinds.size(); first += kPerRoom) {
    Fresh();
    Items_list.Clear();
    Xpos = -300;  // the hero is out of the picture
    PlayFrameOf(23);
    const std::vector<ARGB> bare = ReadPixels(0, 0, 1024, 566);
    Flip(0);
    const std::size_t last = std::min(kinds.size(), first + kPerRoom);
    for (std::size_t i = first; i < last; ++i) {
      AddItemToScreen(60 + kApart * Int(i - first), 526, kinds[i], 23, 0, 0);
      Items_list.Last()->bounce = 90;  // the top of the bob, held there
    }
    PlayFrameOf(23);
    const std::vector<ARGB> shot = ReadPixels(0, 0, 1024, 566);
    Shot("23_items_at_the_top_of_the_bob_" + std::to_string(first / kPerRoom));
    Flip(0);
    for (std::size_t i = first; i < last; ++i) {
      SCOPED_TRACE(kinds[i]);
      const Int cx = 60 + kApart * Int(i - first);
      // The picture's lowest row above the shadow (which starts 32 - 3 rows below
      // the item's place).
      Int lowest = -1;
      for (Int y = kFloor - 40; y < kFloor + 28; ++y)
        for (Int x = cx - 24; x < cx + 24; ++x)
          if (shot[std::size_t(y * 1024 + x)] != bare[std::size_t(y * 1024 + x)]) lowest = y;
      // Drawn centred 8 above its place, a 48-pixel cell ends at kFloor + 16.
      EXPECT_GE(lowest, kFloor + 14);
      EXPECT_LE(lowest, kFloor + 16);
    }
  }
}

// The air unit of room 24 and the open hatch of room 20's wire panel lie inside
// where they answer the hero (his centre strictly between 800 and 900, and 100 and
// 290), found along a row of the room as played by a colour each alone carries there.
TEST_F(StationLooks, TheAirUnitAndTheWirePanelsHatchStandWhereTheyAnswer) {
  struct Case {
    const char* what;
    Int room, row, scanFrom, scanTo;
    std::function<bool(ARGB)> carries;
    Int x1, x2;
  } cases[] = {
      {"the air unit's casing", 24, 352, 620, 990, [](ARGB p) { return Near(p, 84, 96, 112, 8); },
       800, 900},
      {"the panel's open hatch", 20, 480, 40, 400, [](ARGB p) { return Near(p, 0x7a, 0x8a, 0x9c, 26); },
       100, 290},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    Xpos = c.room == 24 ? 40 : 860;  // the hero stands clear of the row read
    PlayFrameOf(c.room);
    const auto [left, right] = RowSpan(c.row, c.scanFrom, c.scanTo, c.carries);
    Flip(0);
    ASSERT_GE(left, 0) << "found";
    EXPECT_GT(left, c.x1);
    EXPECT_LT(right, c.x2);
  }
}

// The slime's outline is what hurts: a hero walking left reaches it at its body.
TEST_F(StationLooks, TheSlimeFellsTheHeroWhereItsBodyIs) {
  Screen = 21;
  Ypos = 260;
  CurrentFrame = 16;  // walking left
  IdleCounter = 0;
  Int first = -1;
  for (Int x = 400; x >= 0; --x) {
    a = ImagesCollide2(PlayerGFX, x, 260, CurrentFrame, 0, 1, 1, Ss2SlimeTrailV, 128, 208, 0, 0,
                       1, 1);
    if (a == 1) {
      first = x;
      break;
    }
  }
  ASSERT_GE(first, 0);
  EXPECT_GT(first + 75, 200) << "the hero's centre meets the blob, not thin air";
  EXPECT_LT(first + 75, 320);
}

// The floor probe of room 25 is a ring glyph at y 542: the hero's feet must reach
// it, so the standing and walking frames have pixels in rows 282 to 289.
TEST_F(StationLooks, TheHerosFeetReachRoom25sFloorProbe) {
  for (Int frame : {0, 3, 7, 10, 13, 19}) EXPECT_GE(LowestRow(PlayerGFX, frame), 282) << frame;
}

}  // namespace
