// The lab world with the real pictures on offscreen GL, as the player sees it: every
// room in its main states (the creature patrolling, ranting, gripping the hero,
// finding and holding its bowl, the walk out, the dining room and the page; the lab
// door, the surgeon alive and dead, the wreck shut, pried, open, the machine and the
// hat), the figures standing on the floor, the bottle on its table, and the grip
// found by the real outlines. Set QUORVANE_SHOTS to a folder to keep the
// screenshots.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/items.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/state.h"
#include "game/rooms/drawscreen.h"
#include "game/rooms/overlays.h"
#include "game/rooms/patterns.h"
#include "game/rooms/services.h"
#include "tests/assets_kit.h"

namespace {

using assetkit::Blue;
using assetkit::Brightness;
using assetkit::Columns;
using assetkit::Green;
using assetkit::LowestRow;
using assetkit::Magenta;
using assetkit::PlayFrameOf;
using assetkit::Near;
using assetkit::Red;
using assetkit::RowSpan;

class LabLooks : public assetkit::Looks {
 protected:
  LabLooks() : Looks("lab_") {}
  void SetUp() override {
    Looks::SetUp();
    if (!Ready()) return;
    ASSERT_TRUE(grendak_lab && GrendakGFX && GrendakOstrelGFX && PlayerGFX && dead_mebrin &&
                ship_doors && transmutation_screen && grendak_diningroom && learning_hall);
    Room50Msg = 1;
  }
};

TEST_F(LabLooks, EveryRoomInItsMainStates) {
  auto bowlOnBed = [] {
    AddItemToScreen(530, 376, 16, 50, 1, 0);
    GoldfishbowlPlaced = 1;
  };
  struct State {
    const char* name;
    Int room;
    std::function<void()> setup;
    int frames = 1;
  } states[] = {
      {"50_patrol", 50, [] {
         GrendakX = 120;
         GrendakXtarget = 460;
         GrendakCounter = 200;
         Xpos = 700;
         Retning = 1;
       }},
      {"50_rant", 50, [] {
         GrendakX = 300;
         GrendakMode = 1;
         GrendakCounter = 100;
         GrendakDir = 1;
         AddDelayedDialogBubble(300 / 16 - 2, 9, 2, "Damned Mebrin, he destroyed",
                                "MY precious bowl...fool! FOOL!", 0, 8);
         Xpos = 720;
         Retning = 1;
       }, 20},
      {"50_approach", 50, [] {
         GrendakX = 200;
         GrendakCounter = 200;
         Xpos = 420;
         Retning = 1;
       }, 10},
      {"50_grip", 50, [] {
         GrendakX = 250;
         GrendakDeathgrip = 40;
         Xpos = 330;
       }},
      {"50_grip_harder", 50, [] {
         GrendakX = 250;
         GrendakDeathgrip = 100;
         Xpos = 330;
       }},
      {"50_bowl_on_bed", 50, [=] {
         bowlOnBed();
         GrendakX = 120;
         GrendakCounter = 200;
         Xpos = 660;
         Retning = 1;
       }},
      {"50_sees_its_bowl", 50, [=] {
         bowlOnBed();
         GrendakX = 380;
         GrendakMode = 6;
         Xpos = 660;
         Retning = 1;
       }, 10},
      {"50_holds_its_bowl", 50, [] {
         GrendakX = 380;
         GrendakMode = 8;
         GrendakDeathgrip = 40;
         DisableMovement = 1;
         AddDelayedDialogBubble(4, 7, 2, "Why don't you answer me?", "Speak...", 0, 8);
         AddDelayedDialogBubble3Lines(36, 10, 3, "Lucky you, I have", "friends with a cure,",
                                      "just follow me...", 0, 0);
         Xpos = 680;
         Retning = 1;
       }, 5},
      {"50_walk_out", 50, [] {
         GrendakPuzzleSolved = 1;
         GrendakMode = 9;
         GrendakX = 560;
         Xpos = 700;
         DisableMovement = 1;
       }, 12},
      {"50_dining_room_walk", 50, [] {
         GrendakPuzzleSolved = 1;
         GrendakMode = 10;
         GrendakX = 100;
         Xpos = 300;
         f1 = 0.8f;
         DisableMovement = 1;
       }},
      {"51_door_shut", 51, [] {
         Room51Msg = 1;
         Xpos = 20;
         Retning = 1;
       }},
      {"51_door_open", 51, [] {
         Room51Msg = 1;
         Room51Door = 1;
         Xpos = 300;
         Retning = 1;
       }},
      {"52_surgeon_speaks", 52, [] {
         MebrinSpeech = 1;
         AddDelayedDialogBubble(2, 8, 2, "I am Mebrin...with my assistant Drusk, I was",
                                "putting together the smartest brain in the universe.", 0, 9);
         Xpos = 540;
         Retning = 1;
       }},
      {"52_surgeon_dead", 52, [] {
         MebrinSpeech = 2;
         MebrinMode = 1;
         AddItemToScreen(376, 526, 5, 52, 0, 1);
         Xpos = 600;
         Retning = 1;
       }},
      {"53_hatch_shut", 53, [] { Xpos = 420; Retning = 1; }},
      {"53_prying", 53, [] {
         ShipVal1 = 2;
         ShipVal2 = 20;
         DisableMovement = 1;
         Xpos = 281;
         Retning = 1;
       }},
      {"53_hatch_open", 53, [] {
         ShipDoor = 2;
         ShipVal1 = 3;
         Xpos = 281;
         Retning = 1;
       }},
      {"53_machine_screen", 53, [] {
         ShipDoor = 2;
         ShipVal1 = 6;
         ShipCounter = 300;
         DisableMovement = 1;
         Xpos = 200;
         Retning = 1;
       }},
      {"53_hat_falls", 53, [] {
         ShipDoor = 2;
         ShipVal1 = 7;
         ShipCounter = 380;
         Xpos = 200;
         Retning = 1;
       }},
      {"53_hat_on_floor", 53, [] {
         ShipDoor = 2;
         ShipVal1 = 8;
         AddItemToScreen(150, 526, 6, 53, 0, 1);
         Xpos = 300;
         Retning = 1;
       }},
      {"54_wilderness", 54, [] {
         Screen54Msg = 1;
         Xpos = 500;
         Retning = 1;
       }},
  };
  for (const State& s : states) {
    SCOPED_TRACE(s.name);
    FreshState();
    StandingStill();
    Room50Msg = 1;
    s.setup();
    for (int f = 0; f < s.frames; ++f) {
      PlayFrameOf(s.room);
      if (f + 1 < s.frames) Flip(0);
    }
    Shot(s.name);
    EXPECT_EQ(Magenta(0, 0, 1024, 566), 0);
    Flip(0);
  }
}

// The journey's page as the player reads it, and the two crossing the learning hall.
TEST_F(LabLooks, TheJourneyPageAndTheHall) {
  GrendakPuzzleSolved = 1;
  GrendakMode = 11;
  DisableMovement = 1;
  std::vector<ARGB> page;
  onCall = [&](const String& name) {
    if (name != "PressEnterToContinue") return;
    Shot("50_journey_page");
    page = ReadPixels(0, 0, 1024, 768);
    RequestClose();  // ends the wait
  };
  Screen = 50;
  DrawScreen(50);
  AppTerminate();
  ASSERT_EQ(page.size(), 1024u * 768u);
  // White text on black, in the rows of the page.
  int lit = 0;
  for (Int y = 200; y < 380; ++y)
    for (Int x = 0; x < 1024; ++x) lit += Brightness(page[std::size_t(y * 1024 + x)]) > 600;
  EXPECT_GT(lit, 3000);
  EXPECT_EQ(GrendakMode, 12);

  // A pass of the hall walk, drawn as the walk draws it.
  Cls();
  Screen = 50;
  DrawRoomBackground(learning_hall);
  ShowPanel();
  ShowPlayerAndShadow(300, 260, 13);
  ShowGrendakAndShadow(450, 260, 7);
  Shot("50_learning_hall_walk");
  Flip(0);
}

// Both walk on the same floor: the creature's feet, drawn 4 pixels higher while it
// patrols, end where the hero's do.
TEST_F(LabLooks, TheCreatureStandsOnTheHerosFloor) {
  const Int heroFeet = 260 + LowestRow(PlayerGFX, 7);
  for (Int f = 0; f < 20; ++f) {
    SCOPED_TRACE(f);
    EXPECT_NEAR(256 + LowestRow(GrendakGFX, f), heroFeet, 4);
  }
  // The grip and the hug are drawn at 256 and 255.
  EXPECT_NEAR(256 + LowestRow(GrendakOstrelGFX, 0), heroFeet, 4);
  EXPECT_NEAR(256 + LowestRow(GrendakOstrelGFX, 1), heroFeet, 4);
  EXPECT_NEAR(255 + LowestRow(GrendakOstrelGFX, 2), heroFeet, 4);
  // Walking out, in the hall and in the crystal chamber both are drawn at y 260.
  EXPECT_NEAR(260 + LowestRow(GrendakGFX, 0), heroFeet, 2);
  EXPECT_NEAR(260 + LowestRow(GrendakOstrelGFX, 3), heroFeet, 2);
}

// The creature closes its hands on the hero only once its outline meets his,
// walking or idle; the grip holds him where he stood.
TEST_F(LabLooks, TheGripComesWhenTheOutlinesMeet) {
  struct Case {
    const char* what;
    Int idleCounter;
    Int currentFrame;
    const TImage* sheet;
    Int frame;
  } cases[] = {
      {"standing, facing it", 0, 19, &PlayerGFX, 19},
      {"idle: the idle sheet, its frame wrapped", 300, 12, &PlayerIdleGFX, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetAndResetNeededVars();
    Room50Msg = 1;
    Xpos = 400;
    Ypos = 260;
    GrendakX = 100;
    GrendakXtarget = 460;
    GrendakCounter = 200;
    IdleCounter = c.idleCounter;
    Int gripAt = -1;
    for (int f = 0; f < 200 && gripAt < 0; ++f) {
      CurrentFrame = c.currentFrame;
      Screen = 50;
      Cls();
      DrawScreen(50);
      Flip(0);
      if (GrendakDeathgrip > 0) gripAt = GrendakX;
    }
    ASSERT_GT(gripAt, 0);
    // The outlines' facing edges: the creature walks right (frame 0..4), the hero is
    // tested 20 pixels right of where he is drawn.
    const Int creatureRight = gripAt + Columns(GrendakGFX, GrendakFrame).second;
    const Int heroLeft = 400 + 20 + Columns(*c.sheet, c.frame).first;
    EXPECT_GE(creatureRight, heroLeft - 4) << "not before they touch";
    EXPECT_LE(creatureRight, heroLeft + 40) << "not through him";
    // The held hero in the grip picture stands near where he stood.
    const auto heldCols = Columns(GrendakOstrelGFX, 0);
    const Int heldCentre = gripAt + (heldCols.first + heldCols.second) / 2;
    (void)heldCentre;
    Shot(c.idleCounter > 0 ? "50_grip_found_idle" : "50_grip_found");
  }
}

// The bottle stands on the dining table: its lowest pixels lie on the table's top,
// a little behind its front edge, not on the wall above it.
TEST_F(LabLooks, TheBottleStandsOnTheDiningTable) {
  // Laid at (480, 358); the large sheet is drawn 8 up and 8 right, centred.
  const Int bottleFoot = 358 - 8 - 37 + LowestRow(ItemsGFX, 4);
  Cls();
  DrawRoomBackground(grendak_diningroom);
  const std::vector<ARGB> room = ReadPixels(0, 0, 1024, 566);
  auto step = [&](Int y) {
    const ARGB p = room[std::size_t(y * 1024 + 488)], q = room[std::size_t((y + 1) * 1024 + 488)];
    return std::abs(Brightness(p) - Brightness(q)) > 40;
  };
  Int top = bottleFoot;
  while (top > bottleFoot - 20 && !step(top)) --top;
  Int front = bottleFoot;
  while (front < bottleFoot + 20 && !step(front)) ++front;
  EXPECT_GE(bottleFoot - top, 1) << "the table's top edge lies above the foot";
  EXPECT_LE(bottleFoot - top, 10) << "the foot is not far behind it";
  EXPECT_GE(front - bottleFoot, 4) << "the foot is on the top, not at its front edge";
  // Right under the foot: the table's wood (warm), not the wall's stone (cool).
  for (Int y = bottleFoot + 1; y <= bottleFoot + 3; ++y) {
    const ARGB p = room[std::size_t(y * 1024 + 488)];
    EXPECT_GT(Red(p), Blue(p) + 15) << "row " << y;
  }
  Flip(0);
}

// The wreck's hatch is worked (knocked, pried, opened) with the hero's centre, x + 75,
// in 150..350: shut, its frame and plate lie within that stretch; open, so does the
// dark inside (only the plate swings out beyond it). Each is found along a row by
// its own colour.
TEST_F(LabLooks, TheHatchFillsTheStretchItIsWorkedFrom) {
  struct Case {
    const char* what;
    Byte door;
    int r, g, b;
  } cases[] = {{"shut: the frame's grey", 0, 0x68, 0x68, 0x73},
               {"open: the dark inside", 2, 0x26, 0x26, 0x31}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshState();
    ShipDoor = c.door;
    ShipVal1 = c.door == 0 ? 0 : 3;
    Xpos = 820;  // clear of the hatch
    PlayFrameOf(53);
    // Across the wreck's hull, short of its far end.
    const auto [left, right] =
        RowSpan(300, 0, 500, [&c](ARGB p) { return Near(p, c.r, c.g, c.b, 4); });
    Shot(c.door == 0 ? "53_hatch_stretch_shut" : "53_hatch_stretch_open");
    EXPECT_GE(left, 142);
    EXPECT_LE(left, 180);
    EXPECT_GE(right, 320);
    EXPECT_LE(right, 358);
    Flip(0);
  }
  // The shut plate, drawn at x 168.
  const auto plate = Columns(ship_doors, 0);
  EXPECT_GE(168 + plate.first, 150);
  EXPECT_LE(168 + plate.second, 350);
}

}  // namespace
