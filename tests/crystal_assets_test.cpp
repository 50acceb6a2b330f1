// The crystal world with the real pictures on offscreen GL, as the player sees it:
// every room in its main states (the chamber's talks, the force field, the
// creature's arrival and the bowl on its shelf, the poke, the fall, the fit, the
// destruction page and the wrecked chamber, the farewell; the learning hall with its
// computer thinking, answering and passed; the village and the quarry), and the
// props where their hotspots are: a shelf under the bowl, the pieces of the bowl,
// the question marks, the hall's light falling to its floor. Set QUORVANE_SHOTS to
// a folder to keep the screenshots.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/companion.h"
#include "game/frame/datatable.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/state.h"
#include "game/frame/text.h"
#include "game/rooms/drawscreen.h"
#include "game/rooms/services.h"
#include "tests/assets_kit.h"

namespace {

using assetkit::Blue;
using assetkit::Brightness;
using assetkit::Green;
using assetkit::Magenta;
using assetkit::PlayFrameOf;
using assetkit::Red;

class CrystalLooks : public assetkit::Looks {
 protected:
  CrystalLooks() : Looks("crystal_") {}
  void SetUp() override {
    Looks::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(quassids_chamber && quassids_chamber_destroyed && learning_hall && quarry &&
                pheln_village && QuassidsGFX && GrendakGFX && Items48GFX && ItemsGFX);
  }

  void Fresh() override {
    FreshState();
    StandingStill();
    CurrentWorld = 3;
    LeftmostScreen = 40;
    RightmostScreen = 43;
  }

  // The chamber in the finale: the beings in their places, the creature below them,
  // the bowl on its shelf.
  static void Finale() {
    Quassids_list.Clear();
    AddQuassids(400, 0, 2);
    AddQuassids(100, 0, 1);
    GrendakMode = 14;
    GrendakX = 250;
    GrendakFlag = 1;
    GrendakCounter2 = 400;
    CannonSIN = 3;
    Room40Conversation = 2;
    Room40Msg = 1;
    AddItemToScreen(610, 245, 16, 40, 1, 0);
  }
};

TEST_F(CrystalLooks, EveryRoomInItsMainStates) {
  struct State {
    const char* name;
    Int room;
    std::function<void()> setup;
    int frames;  // frames of play before the picture
  } states[] = {
      {"40_first_talk", 40,
       [] {
         Xpos = 700;
         Retning = 1;
       },
       120},
      {"40_field_risen", 40,
       [] {
         Room40Conversation = 2;
         CannonSIN = 3;
         Room40Msg = 1;
         ForceField1Frame = 4;
         Xpos = 130;
         Retning = 1;
       },
       1},
      {"40_key_on_the_floor", 40,
       [] {
         Room40Conversation = 2;
         CannonSIN = 3;
         AddItemToScreen(600, 526, 9, 40, 0, 1);
         Xpos = 420;
       },
       1},
      {"40_arrival", 40,
       [] {
         Quassids_list.Clear();
         AddQuassids(135, 0, 2);
         AddQuassids(300, 0, 1);
         GrendakMode = 12;
         CannonSIN = 3;
         Room40Conversation = 2;
         Xpos = 1024;
         GrendakX = 1224;
         Retning = 1;
         DisableMovement = 1;
       },
       120},
      {"40_bowl_to_the_shelf", 40,
       [] {
         GrendakMode = 13;
         GrendakX = 628;
         GrendakFlag = 1;
         GrendakCounter = 60;
         CannonSIN = 3;
         Room40Conversation = 2;
         Xpos = 796;
         Retning = 1;
         DisableMovement = 1;
       },
       1},
      {"40_bowl_on_the_shelf", 40,
       [] {
         Finale();
         ItemsCarried_list.Clear();
         AddToInventory(1);
         AddToInventory(5);
         ItemSelected = 1;
         Xpos = 480;
         Retning = 1;
       },
       1},
      {"40_poke", 40,
       [] {
         Finale();
         GrendakBowlFall = 1260;
         Xpos = 636;
         OverrideFrame = 57;
       },
       1},
      {"40_bowl_falling", 40,
       [] {
         Finale();
         Items_list.Clear();
         GrendakBowlFall = 382;
         BowlAngle = 70;
         Xpos = 636;
         Retning = 1;
       },
       1},
      {"40_fit", 40,
       [] {
         Finale();
         Items_list.Clear();
         GrendakBowlFall = 510;
         GrendakCounter3 = 200;
         Xpos = 620;
         Retning = 1;
       },
       1},
      {"40_destroyed", 40,
       [] {
         GrendakMode = 200;
         GrendakBowlFall = 510;
         for (Int i = 0; i < 16; ++i) AddSmoke(Rand(320, 360), Rand(80, 340), 40, 40);
         Xpos = 400;
         Retning = 1;
         DisableMovement = 1;
       },
       40},
      {"40_farewell", 40,
       [] {
         GrendakMode = 301;
         GrendakBowlFall = 510;
         PelkaX = 300;
         Xpos = 140;
         Retning = 1;
         DisableMovement = 1;
       },
       20},
      {"41_hall_door_shut", 41, [] { Xpos = 600; }, 1},
      {"41_computer_thinking", 41,
       [] {
         Screen41LCmsg = 1;
         LearningComputerMode = 1;
         LearningComputerCount = 60;
         DisableMovement = 1;
         SnapOutOfIt = 1;
         Xpos = 450;
         Retning = 1;
         OverrideFrame = 19;
       },
       30},
      {"41_first_answer", 41,
       [] {
         Screen41LCmsg = 1;
         LearningComputerMode = 2;
         Xpos = 250;
       },
       1},
      {"41_test_passed", 41,
       [] {
         Screen41LCmsg = 1;
         LearningComputerMode = 6;
         LearninghallDoor = 0;
         Screen41HatPlaced = 1;
         Screen41BottlePlaced = 1;
         AddItemToScreen(471, 305, 6, 41, 1, 0);
         AddItemToScreen(413, 405, 4, 41, 1, 0);
         Xpos = 120;
         Retning = 1;
       },
       1},
      {"42_village", 42, [] { Xpos = 500; }, 1},
      {"43_quarry", 43,
       [] {
         Room43Msg = 1;
         OmbrelScreen = 43;
         OmbrelAtX1 = 770;
         OmbrelAtX2 = 875;
         Xpos = 500;
         Retning = 1;
       },
       1},
  };
  for (const State& s : states) {
    SCOPED_TRACE(s.name);
    Fresh();
    s.setup();
    for (int f = 0; f < s.frames; ++f) {
      PlayFrameOf(s.room);
      if (f + 1 < s.frames) Flip(0);
    }
    Shot(s.name);
    EXPECT_EQ(Magenta(0, 0, 1024, 566), 0) << "no masked picture leaves its magenta showing";
    Flip(0);
  }
}

// The page of the chamber's destruction: its white lines stand out on the picture.
TEST_F(CrystalLooks, TheDestructionPageIsReadable) {
  Cls();
  DrawImage(grendakquassids_intro, 0, 0, 0);
  RestoreData(DataBlock::Room40PageData);
  for (Int i = 1; i <= 10; ++i) CenterWhiteText(ReadDataLine(), 27 + i);
  Shot("40_destruction_page");
  // The text rows lie on a dark band: the picture's own pixels there are dim.
  Cls();
  DrawImage(grendakquassids_intro, 0, 0, 0);
  const std::vector<ARGB> band = ReadPixels(0, 560, 1024, 200);
  long sum = 0;
  for (ARGB p : band) sum += Brightness(p);
  EXPECT_LT(double(sum) / double(band.size()), 3 * 60.0) << "dark enough under white text";
  Flip(0);
}

// The bowl stands on a shelf that the player can see, with nothing growing through
// it; in pieces it lies on the floor.
TEST_F(CrystalLooks, TheBowlHasAShelfAndBreaksOnTheFloor) {
  Cls();
  SetScale(2, 2);
  DrawImage(quassids_chamber, 0, 0, 0);
  SetScale(1, 1);
  // Under the bowl's foot (it is 48 pixels tall, centred at y 245) a lip that differs
  // from the wall above it.
  const std::vector<ARGB> lip = ReadPixels(586, 268, 48, 10);
  const std::vector<ARGB> wall = ReadPixels(586, 200, 48, 10);
  auto mean = [](const std::vector<ARGB>& px) {
    long s = 0;
    for (ARGB p : px) s += Brightness(p);
    return double(s) / double(px.size());
  };
  EXPECT_GT(std::abs(mean(lip) - mean(wall)), 40.0) << "a visible lip under the bowl";
  // No crystal grows through the shelf where the bowl stands.
  const std::vector<ARGB> behind = ReadPixels(580, 226, 60, 54);
  int crystal = 0;
  for (ARGB p : behind) crystal += Green(p) > 150 && Blue(p) > 150 && Red(p) < 120;
  EXPECT_LT(crystal, 20) << "no crystal through the shelf under the bowl";
  Flip(0);
  // The small sheet's kind 11 is the bowl in pieces: glass and water, not the bowl.
  const std::vector<ARGB> pieces = FramePixels(Items48GFX, 11);
  const std::vector<ARGB> whole = FramePixels(Items48GFX, 16);
  int differ = 0, water = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    differ += pieces[i] != whole[i];
    water += (pieces[i] >> 24) != 0 && Blue(pieces[i]) > Red(pieces[i]) + 60;
  }
  EXPECT_GT(differ, 200);
  EXPECT_GT(water, 60);
  Fresh();
  Screen = 40;
  GrendakMode = 200;
  GrendakBowlFall = 510;
  Xpos = 800;
  PlayFrameOf(40);
  Shot("40_pieces_and_wrecks");
  Flip(0);
}

// The hall's light falls from the skylight to its pool on the floor, with no edge
// where the flickering overlay ends.
TEST_F(CrystalLooks, TheHallsLightReachesTheFloor) {
  auto mean = [](Int x, Int y, Int w, Int h) {
    long s = 0;
    const std::vector<ARGB> px = ReadPixels(x, y, w, h);
    for (ARGB p : px) s += Brightness(p);
    return double(s) / double(px.size());
  };
  for (double level : {0.2, 0.4}) {
    SCOPED_TRACE(level);
    Cls();
    SetScale(2, 2);
    DrawImage(learning_hall, 0, 0, 0);
    SetScale(1, 1);
    SetAlpha(level);
    DrawImage(learning_hall_fx, 783, 36, 0);
    SetAlpha(1);
    EXPECT_GT(mean(840, 360, 50, 90), mean(700, 360, 50, 50) + 12) << "lit below the overlay";
    EXPECT_LT(std::abs(mean(830, 318, 70, 10) - mean(830, 332, 70, 10)), 12) << "no edge";
    Flip(0);
  }
}

}  // namespace
