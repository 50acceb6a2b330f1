// The lab world's rooms 50 to 54, headless: every hotspot with what it says, sets,
// plays, lays and takes; the creature's patrol, approach, rants and grip with the
// faint; the bowl, the talk and the way out through the dining room, the page and
// the learning hall into the crystal chamber; the lab door and the creature's reset;
// the surgeon's speech and death; the wreck's hatch, the machine and the hat; the
// ship's room; and the sounds, all of them registered.
#include "game/rooms/lab.h"

#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/companion.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/mainloop.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "game/frame/text.h"
#include "game/rooms/drawscreen.h"
#include "game/rooms/services.h"
#include "tests/room_kit.h"
#include "tests/speech_items_kit.h"

namespace {

using roomkit::ImagesOf;

// A queued bubble as the tests compare it.
struct Line {
  Int x, y, lines;
  String txt1, txt2;
  Int delay;
  Int who;
  String txt3 = "";
  Int time = 240;
  bool operator==(const Line& o) const {
    return x == o.x && y == o.y && lines == o.lines && txt1 == o.txt1 && txt2 == o.txt2 &&
           txt3 == o.txt3 && delay == o.delay && who == o.who && time == o.time;
  }
};
std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << "(" << l.x << "," << l.y << ") " << l.lines << " \"" << l.txt1 << "\" / \""
            << l.txt2 << "\" / \"" << l.txt3 << "\" delay " << l.delay << " who " << l.who
            << " time " << l.time;
}

std::vector<Line> Said() {
  std::vector<Line> out;
  for (SpeechBubbles* b : SpeechBubbles_list)
    out.push_back({b->x, b->y, b->Lines, b->txt1, b->txt2, b->DelayBeforeDisplay, b->who, b->txt3,
                   b->Time});
  return out;
}

// The sounds of these rooms (the storm's thunder, the bubbles' pop and the tunes
// are left out: they sound whenever the storm or a bubble wants).
const char* const kLabSounds[] = {"Blank",          "glassonbed2",    "grendakhuh", "S_Thrumm",
                                  "S_Blip",         "DoorSlide",      "11Throw",    "s_argh",
                                  "S_ChangeScreen", "metaldoorknock", "s_creak",    "s_hatch",
                                  "s_click",        "s_learning1",    "s_hat"};

bool Carries(Int kind) {
  for (ItemsCarried* c : ItemsCarried_list)
    if (c->whichtype == kind) return true;
  return false;
}

const items* ItemOf(Int kind, Int room) {
  for (items* i : Items_list)
    if (i->whichtype == kind && i->screen == room) return i;
  return nullptr;
}

// Draws of a sheet inside the room, above the panel (which shows the inventory from
// the item sheets too).
std::vector<DrawCall> InRoom(const std::vector<DrawCall>& calls, const TImage& sheet) {
  std::vector<DrawCall> out;
  for (const DrawCall& c : ImagesOf(calls, sheet))
    if (c.y < 566) out.push_back(c);
  return out;
}

class LabTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    if (HasFatalFailure()) return;
    for (const char* name : kLabSounds) {
      kit::LoadSound(name);
      if (HasFatalFailure()) return;
    }
    SetAndResetNeededVars();
    NewFade = 1.0f;
    SoundON = 1;
    MusicONOFF = 0;
    Ypos = 260;
    Room50Msg = 1;  // the first-sight remark is tested on its own
    FlushKeys();
    kit::PlayedSounds();
  }
  void TearDown() override {
    ReleaseAllKeys();
    RoomTest::TearDown();
  }


  // The creature walking its patrol far from the hero, no rant due.
  static void QuietPatrol(Int x, Byte dir, Int target) {
    GrendakX = x;
    GrendakDir = dir;
    GrendakXtarget = target;
    GrendakMode = 0;
    GrendakCounter = 255;
    Xpos = 900;
  }
};

// ---- Every hotspot, by its data ----

struct HotspotCase {
  const char* what;
  Int room;
  std::function<void()> setup;
  Float xpos;
  std::vector<Int> carried;  // the last one is selected; none: an empty slot
  std::vector<Line> said;
  std::vector<String> sounds;
  Int pose;  // Examining after the press
  std::function<bool()> check;
};

std::vector<HotspotCase> HotspotCases() {
  auto none = [] {};
  auto farCreature = [] {
    GrendakX = 0;
    GrendakCounter = 255;
  };
  return {
      // Room 50: the bed.
      {"room 50: the bowl laid on the bed", 50, farCreature, 450, {16}, {}, {"blank", "glassonbed2"},
       35,
       [] {
         const items* bowl = ItemOf(16, 50);
         return bowl && bowl->x == 530 && bowl->y == 376 && bowl->DenyPickup == 1 &&
                bowl->Bouncing == 0 && GoldfishbowlPlaced == 1 && !Carries(16) &&
                Messages_list.First()->txt == "Used the Goldfish Bowl.";
       }},
      {"room 50: the bed with another item", 50, farCreature, 450, {1}, {}, {}, 35,
       [] { return GoldfishbowlPlaced == 0 && Carries(1); }},
      {"room 50: the bed's left end is outside", 50, farCreature, 375, {16}, {}, {}, 0,
       [] { return GoldfishbowlPlaced == 0 && Carries(16); }},
      {"room 50: the bed's right end is outside", 50, farCreature, 555, {16}, {}, {}, 0,
       [] { return GoldfishbowlPlaced == 0; }},
      {"room 50: just inside the right end", 50, farCreature, 554, {16}, {}, {"blank", "glassonbed2"},
       35, [] { return GoldfishbowlPlaced == 1; }},
      // Room 51: the lab door.
      {"room 51: the key opens the door", 51, [] { Room51Msg = 1; }, -100, {9},
       {{8, 8, 1, "The key works.", "", 2, 0}, {9, 10, 1, "The door opened!", "", 60, 0}},
       {"blank", "s_blip", "doorslide"}, 30,
       [] {
         return Room51Door == 1 && !Carries(9) &&
                Messages_list.First()->txt == "Used the Ystra Key.";
       }},
      {"room 51: the door with another item", 51, [] { Room51Msg = 1; }, -100, {5}, {}, {}, 30,
       [] { return Room51Door == 0 && Carries(5); }},
      {"room 51: the key from the centre x 99", 51, [] { Room51Msg = 1; }, 24, {9},
       {{8, 8, 1, "The key works.", "", 2, 0}, {9, 10, 1, "The door opened!", "", 60, 0}},
       {"blank", "s_blip", "doorslide"}, 30, [] { return Room51Door == 1; }},
      {"room 51: the key from the centre x 100 is too far", 51, [] { Room51Msg = 1; }, 25, {9}, {},
       {}, 0, [] { return Room51Door == 0; }},
      // Room 53: the wreck.
      {"room 53: the hook on the hatch", 53, none, 200, {5}, {}, {"blank", "s_changescreen"}, 1,
       [] {
         // The step back begins in the same frame.
         return ShipVal1 == 1 && DisableMovement == 1 && Xpos == 203.0f && Retning == 1 &&
                Carries(5);
       }},
      {"room 53: the hatch with another item", 53, none, 200, {1},
       {{10, 7, 2, "Hmm, the hatch is stuck.", "Perhaps if I could pry it open?...", 40, 0}},
       {"blank", "metaldoorknock"}, 30, [] { return ShipVal1 == 0 && DisableMovement == 0; }},
      {"room 53: the hatch with an empty hand", 53, none, 200, {},
       {{10, 7, 2, "Hmm, the hatch is stuck.", "Perhaps if I could pry it open?...", 40, 0}},
       {"blank", "metaldoorknock"}, 30, [] { return ShipVal1 == 0; }},
      {"room 53: the hatch's right end is outside", 53, none, 275, {5}, {}, {}, 0,
       [] { return ShipVal1 == 0; }},
      {"room 53: the open wreck, the hook still selected", 53,
       [] {
         ShipDoor = 2;
         ShipVal1 = 3;
       },
       196, {5}, {}, {"s_click"}, 1,
       [] {
         // The walk to the machine ends at once: one step reaches x 200.
         return ShipVal1 == 5 && ShipVal2 == 2 && DisableMovement == 1 && Xpos == 200.0f &&
                OverrideFrame == 56 && Carries(5);
       }},
      {"room 53: the open wreck with an empty hand", 53,
       [] {
         ShipDoor = 2;
         ShipVal1 = 3;
       },
       100, {}, {}, {"s_click"}, 1,
       [] { return ShipVal1 == 4 && Xpos == 104.0f && Retning == 1; }},
      {"room 53: the wreck is used only once", 53,
       [] {
         ShipDoor = 2;
         ShipVal1 = 8;
       },
       100, {5}, {}, {}, 0, [] { return ShipVal1 == 8 && DisableMovement == 0; }},
  };
}

TEST_F(LabTest, EveryHotspotSaysSetsAndPlaysWhatItShould) {
  for (const HotspotCase& c : HotspotCases()) {
    SCOPED_TRACE(c.what);
    SetAndResetNeededVars();
    Room50Msg = 1;
    SpeechBubbles_list.Clear();
    Messages_list.Clear();
    if (!c.carried.empty()) {
      Carry(c.carried, Int(c.carried.size()) - 1);
    } else {
      Carry({1}, 1);  // the selected slot is empty
    }
    Ypos = 260;
    c.setup();
    Xpos = c.xpos;
    Examining = 0;
    FlushKeys();
    kit::PlayedSounds();
    HoldUse();
    Branch(c.room);
    EXPECT_EQ(Said(), c.said);
    EXPECT_EQ(kit::PlayedSounds(), c.sounds);
    EXPECT_EQ(Examining, c.pose);
    EXPECT_TRUE(c.check());
    ReleaseAllKeys();
  }
}

// Every effect these rooms play is a sound of the catalogue: a name that is not
// registered would play nothing at all.
TEST(LabSounds, EveryNameIsRegistered) {
  std::set<String> registered;
#define SOUND(name, rate, channels, where, run) registered.insert(Lower(StripAll(String(name))));
#include "assets/sounds.inc"
#undef SOUND
  for (const char* name : kLabSounds) EXPECT_EQ(registered.count(Lower(name)), 1u) << name;
  EXPECT_EQ(registered.count("s_thunder"), 1u);
}

// ---- Room 50: the patrol ----

TEST_F(LabTest, TheLabHasNoStormAndDrawsItsItemsBehindTheCreature) {
  AddItemToScreen(530, 376, 16, 50, 1, 0);
  QuietPatrol(100, 0, 460);
  ClearDrawTrace();
  calls.clear();
  Branch(50);
  EXPECT_EQ(Called("GrendakScreenAndLightning"), 0);
  const auto& t = DrawTrace();
  std::vector<const Image*> order;
  for (const DrawCall& c : t)
    if (c.kind == DrawKind::Image) order.push_back(c.image);
  ASSERT_GE(order.size(), 5u);
  EXPECT_EQ(order[0], grendak_lab.get());
  EXPECT_EQ(order[1], grendak_lablight.get());
  EXPECT_EQ(order[2], Items48GFX.get());
  EXPECT_EQ(order[3], ShadowPlayer.get());
  EXPECT_EQ(order[4], GrendakGFX.get());
  const auto light = ImagesOf(t, grendak_lablight);
  EXPECT_EQ(light[0].x, 433);
  EXPECT_EQ(light[0].y, 120);
  EXPECT_GE(light[0].alpha, 0.0);
  EXPECT_LT(light[0].alpha, 0.7);
  const auto bowl = ImagesOf(t, Items48GFX);
  EXPECT_EQ(bowl[0].frame, 16);
  EXPECT_EQ(bowl[0].y, 376);
  const auto creature = ImagesOf(t, GrendakGFX);
  EXPECT_EQ(creature[0].x, 102);
  EXPECT_EQ(creature[0].y, 256);
  EXPECT_EQ(ImagesOf(t, ShadowPlayer)[0].y, 534);
  // The frame loop leaves the lab's items to the branch.
  ClearDrawTrace();
  ShowItems();
  EXPECT_TRUE(ImagesOf(DrawTrace(), Items48GFX).empty());
}

TEST_F(LabTest, TheFirstSightRemarkComesOnce) {
  Room50Msg = 0;
  QuietPatrol(100, 0, 460);
  Branch(50);
  EXPECT_EQ(Said(), (std::vector<Line>{
                        {32, 6, 2, "Ahh, there he is, Grendak!", "Now...better be careful.", 5, 0}}));
  EXPECT_EQ(Room50Msg, 1);
  SpeechBubbles_list.Clear();
  Branch(50);
  EXPECT_TRUE(Said().empty());
}

// Facing right it walks to its target and turns on the spot just short of it; from
// then on it walks between x 0 and x 460, turning at 2 and 458.
TEST_F(LabTest, ThePatrolTurnsJustShortOfItsEnds) {
  QuietPatrol(450, 0, 460);
  std::vector<Int> xs;
  std::vector<Int> turns;
  for (int f = 0; f < 240; ++f) {
    const Byte dir = GrendakDir;
    ClearDrawTrace();
    Branch(50);
    xs.push_back(GrendakX);
    if (GrendakDir != dir) turns.push_back(GrendakX);
    const auto drawn = ImagesOf(DrawTrace(), GrendakGFX);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].frame, GrendakFrame + 5 * GrendakDir) << "walking frames by the facing";
    if (f == 230) GrendakCounter = 255;
  }
  ASSERT_GE(turns.size(), 2u);
  EXPECT_EQ(xs[0], 452);
  EXPECT_EQ(turns[0], 458);
  EXPECT_EQ(GrendakXtarget, 460);
  EXPECT_EQ(turns[1], 2);
  EXPECT_EQ(*std::max_element(xs.begin(), xs.end()), 458);
  EXPECT_EQ(*std::min_element(xs.begin(), xs.end()), 2);
  EXPECT_EQ(GrendakMode, 0);
}

TEST_F(LabTest, TheCreatureStepsTowardsAHeroWithin300Pixels) {
  struct Case {
    const char* what;
    Int target;
    Byte dir;
    Float xpos;
    Int perFrame;
  } cases[] = {
      {"its target ahead to the right", 460, 0, 399, 4},
      {"its target reached: each step right is taken back", 0, 0, 399, 2},
      {"the hero left of it", 460, 0, 50, 4},
      {"300 pixels away: patrol only", 460, 0, 402, 2},
      {"300 pixels away, walking left", 0, 1, 398, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetAndResetNeededVars();
    Room50Msg = 1;
    QuietPatrol(100, c.dir, c.target);
    Xpos = c.xpos;
    Branch(50);
    EXPECT_EQ(GrendakX, 100 + c.perFrame);
    EXPECT_EQ(GrendakMode, 0) << "the step lasts one frame";
    Xpos = Xpos + Float(c.perFrame);
    Branch(50);
    EXPECT_EQ(GrendakX, 100 + 2 * c.perFrame);
  }
}

// Each rant: the bubble list cleared, one of five lines over the creature, which
// stands 120 frames; then no rant for 240 walking frames.
TEST_F(LabTest, TheCreatureRantsItsFiveLinesAndCoolsDown) {
  const std::vector<Line> rants[] = {
      {{4, 9, 2, "Damned Mebrin, he destroyed", "MY precious bowl...fool! FOOL!", 2, 8}},
      {{4, 7, 1, "Damn Mebrin!", "", 2, 8}},
      {{4, 9, 1, "My precious bowl...DESTROYED!", "", 2, 8}},
      {{4, 9, 2, "My love...lost.", " My bowl...gone.", 2, 8}},
      {{4, 9, 2, "Damn you Mebrin!", "Damn you!!....", 2, 8}},
  };
  for (Int k = 1; k <= 5; ++k) {
    SCOPED_TRACE(k);
    SetAndResetNeededVars();
    Room50Msg = 1;
    QuietPatrol(100, 0, 460);
    GrendakCounter = 0;
    AddDelayedDialogBubble(10, 10, 1, "an earlier remark", "", 1, 0);
    // The light's draw first, then the rant's chance and which rant.
    shiptest::SeedFor({{1, 32, [](Int v) { return v != 16; }},
                       {1, 100, [](Int v) { return v == 16; }},
                       {1, 5, [k](Int v) { return v == k; }}});
    Branch(50);
    ASSERT_EQ(GrendakMode, 1);
    EXPECT_EQ(Said(), rants[k - 1]) << "column 102 / 16 - 2";
    const Int at = GrendakX;
    int ranting = 1;
    for (int f = 0; f < 200 && GrendakMode == 1; ++f) {
      ClearDrawTrace();
      Branch(50);
      if (GrendakMode == 1) {
        ++ranting;
        const auto drawn = ImagesOf(DrawTrace(), GrendakGFX);
        EXPECT_GE(drawn[0].frame, 10);
        EXPECT_LE(drawn[0].frame, 14);
      }
      EXPECT_EQ(GrendakX, at) << "it stands while it rants";
    }
    EXPECT_EQ(ranting, 119);
    EXPECT_EQ(GrendakMode, 0);
    EXPECT_EQ(GrendakCounter, 240);
    SpeechBubbles_list.Clear();
    for (int f = 0; f < 239; ++f) {
      GrendakXtarget = 460;  // keep it walking, far from its turning points
      if (GrendakX > 300) GrendakX = 100;
      Branch(50);
      ASSERT_EQ(GrendakMode, 0) << "cooling down, frame " << f;
    }
    EXPECT_EQ(GrendakCounter, 1) << "a rant may come on the next walking frame";
  }
}

TEST_F(LabTest, ARantAtTheLeftWallKeepsItsBubbleOnTheScreen) {
  QuietPatrol(10, 1, 0);
  GrendakCounter = 0;
  shiptest::SeedFor({{1, 32, [](Int v) { return v != 16; }},
                     {1, 100, [](Int v) { return v == 16; }},
                     {1, 5, [](Int v) { return v == 2; }}});
  Branch(50);
  ASSERT_EQ(GrendakMode, 1);
  EXPECT_EQ(Said(), (std::vector<Line>{{0, 7, 1, "Damn Mebrin!", "", 2, 8}}));
}

// The grip holds the hero 160 frames (the harder grip from its 80th), then he
// passes out, gets up at x 680 and the creature patrols afresh.
TEST_F(LabTest, TheGripHolds160FramesThenTheHeroPassesOut) {
  QuietPatrol(300, 0, 460);
  Xpos = 380;
  GrendakDeathgrip = 1;  // the pictures touched
  int held = 0;
  for (int f = 0; f < 200 && Called("FadeAtEnergyLoss") == 0; ++f) {
    ClearDrawTrace();
    KeyPressEvent(rightkey);
    Play(50);
    ReleaseAllKeys();
    if (Called("FadeAtEnergyLoss") != 0) break;
    ++held;
    EXPECT_EQ(GrendakX, 300) << "it stands";
    EXPECT_EQ(Xpos, 380.0f) << "the hero cannot move";
    EXPECT_EQ(OverrideFrame, 59);
    const auto frames = roomkit::Frames();
    const auto grip = ImagesOf(frames[0], GrendakOstrelGFX);
    ASSERT_EQ(grip.size(), 1u);
    EXPECT_EQ(grip[0].x, 300);
    EXPECT_EQ(grip[0].y, 256);
    EXPECT_EQ(grip[0].frame, GrendakDeathgrip > 80 ? 1 : 0);
    EXPECT_TRUE(ImagesOf(frames[0], GrendakGFX).empty());
    const auto shadow = ImagesOf(frames[0], ShadowPlayer);
    ASSERT_FALSE(shadow.empty());
    EXPECT_EQ(shadow[0].y, 538);
    EXPECT_EQ(shadow[0].alpha, 0.3);
  }
  EXPECT_EQ(held, 159) << "the faint comes on the grip's 160th frame";
  EXPECT_EQ(Called("ShowPlayerGettingUp"), 1);
  EXPECT_EQ(Health, 1);
  EXPECT_EQ(Xpos, 680.0f);
  EXPECT_EQ(LoseEnergy, 0);
  EXPECT_EQ(OverrideFrame, 0);
  EXPECT_GE(GrendakX, 50);
  EXPECT_LE(GrendakX, 200);
  EXPECT_GE(GrendakXtarget, 300);
  EXPECT_LE(GrendakXtarget, 460);
  EXPECT_EQ(GrendakDir, 0);
  EXPECT_EQ(GrendakFrame, 4);
  EXPECT_EQ(GrendakMode, 0);
  EXPECT_EQ(GrendakDeathgrip, 0);
  EXPECT_EQ(GameOver, 0);
}

TEST_F(LabTest, TheFaintStillShowsTheLabAndTheCreatureWithoutTheHero) {
  QuietPatrol(300, 0, 460);
  Xpos = 380;
  GrendakDeathgrip = 161;
  AddItemToScreen(530, 376, 16, 50, 1, 0);
  std::vector<DrawCall> still;
  onCall = [&](const String& name) {
    if (name == "ShowPlayerGettingUp") still = CurrentFrameTrace();
  };
  Branch(50);
  ASSERT_FALSE(still.empty());
  std::vector<const Image*> order;
  for (const DrawCall& c : still)
    if (c.kind == DrawKind::Image && c.image != FontGFXwhite.get()) order.push_back(c.image);
  // The picture, the light, the bowl, the creature standing where it restarts.
  ASSERT_GE(order.size(), 6u);
  EXPECT_EQ(order[0], grendak_lab.get());
  EXPECT_EQ(order[1], grendak_lablight.get());
  EXPECT_EQ(order[2], Items48GFX.get());
  EXPECT_EQ(order[3], ShadowPlayer.get());
  EXPECT_EQ(order[4], GrendakGFX.get());
  const auto creature = ImagesOf(still, GrendakGFX);
  EXPECT_EQ(creature[0].frame, 4);
  EXPECT_EQ(creature[0].y, 260);
  EXPECT_EQ(creature[0].x, GrendakX);
  EXPECT_TRUE(ImagesOf(still, PlayerGFX).empty());
  EXPECT_TRUE(ImagesOf(still, GrendakOstrelGFX).empty());
}

TEST_F(LabTest, TheFifthFaintInTheGripEndsTheGame) {
  QuietPatrol(300, 0, 460);
  Xpos = 380;
  Health = 4;
  GrendakDeathgrip = 160;
  Branch(50);
  EXPECT_EQ(Called("FadeAtEnergyLoss"), 1);
  EXPECT_EQ(Called("ShowPlayerGettingUp"), 0);
  EXPECT_EQ(GameOver, 1);
  EXPECT_EQ(LoseEnergy, 1);
}

// Put on the bed during a grip with the creature past x 370: the next frame the
// creature sees its bowl, lets go and the hero stands again.
TEST_F(LabTest, TheBowlLaidDuringAGripEndsIt) {
  QuietPatrol(400, 0, 460);
  Xpos = 450;
  GrendakDeathgrip = 50;
  OverrideFrame = 59;
  Carry({16}, 0);
  HoldUse();
  Branch(50);
  ReleaseAllKeys();
  EXPECT_EQ(GoldfishbowlPlaced, 1);
  EXPECT_EQ(GrendakDeathgrip, 51);
  Branch(50);
  EXPECT_EQ(GrendakMode, 6);
  EXPECT_EQ(GrendakDeathgrip, 0);
  EXPECT_EQ(OverrideFrame, 0);
  EXPECT_EQ(LoseEnergy, 0);
}

TEST_F(LabTest, ABowlOnTheBedWaitsForTheCreatureToPassX370) {
  AddItemToScreen(530, 376, 16, 50, 1, 0);
  GoldfishbowlPlaced = 1;
  QuietPatrol(366, 0, 460);
  Branch(50);
  EXPECT_EQ(GrendakX, 368);
  EXPECT_EQ(GrendakMode, 0);
  Branch(50);
  EXPECT_EQ(GrendakX, 370);
  EXPECT_EQ(GrendakMode, 0) << "370 is not past 370";
  Branch(50);
  Branch(50);
  EXPECT_EQ(GrendakMode, 6);
  EXPECT_EQ(GrendakX, 372);
}

// ---- Room 50: the bowl, the talk and the way out ----

// From the creature finding its bowl to the hand-over to the crystal chamber, state
// by state, with what each shows and how long it lasts.
TEST_F(LabTest, TheBowlTheTalkAndTheWayOutToTheCrystalChamber) {
  AddItemToScreen(530, 376, 16, 50, 1, 0);
  GoldfishbowlPlaced = 1;
  QuietPatrol(372, 0, 460);
  Xpos = 700;
  Retning = 0;

  // State 6: 121 frames of question marks over the creature standing by the bed.
  int sees = 0;
  while (GrendakMode == 6 || sees == 0) {
    AddDelayedDialogBubble(10, 10, 1, "never shown", "", 0, 0);
    ClearDrawTrace();
    kit::PlayedSounds();
    Play(50);
    ++sees;
    const auto frame = roomkit::Frames()[0];
    const auto marks = InRoom(frame, ItemsGFX);
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks[0].frame, 32);
    EXPECT_EQ(marks[0].x, 490);
    EXPECT_EQ(marks[0].y, 220);
    const auto creature = ImagesOf(frame, GrendakGFX);
    ASSERT_EQ(creature.size(), 1u);
    EXPECT_EQ(creature[0].frame, 10);
    EXPECT_EQ(creature[0].y, 256);
    if (GrendakMode == 6) {
      EXPECT_TRUE(Said().empty());
    }
    ASSERT_LT(sees, 200);
  }
  EXPECT_EQ(sees, 121);
  EXPECT_EQ(GrendakMode, 7);
  EXPECT_EQ(ItemOf(16, 50), nullptr) << "it took the bowl off the bed";
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"grendakhuh"}));
  ASSERT_EQ(SpeechBubbles_list.Count(), 1);
  const SpeechBubbles* precious = SpeechBubbles_list.First();
  EXPECT_EQ(precious->txt1, "My Precious!");
  EXPECT_EQ(precious->x, 24);
  EXPECT_EQ(precious->y, 10);
  EXPECT_EQ(precious->who, 8);
  EXPECT_EQ(precious->Time, 230);
  EXPECT_EQ(precious->DelayBeforeDisplay, 9) << "its delay of 10 began this frame";
  EXPECT_EQ(DisableMovement, 1);
  EXPECT_EQ(Retning, 1);

  // State 7: the creature holds its bowl; a heart sways up from above it.
  int holds = 0;
  while (GrendakMode == 7) {
    ClearDrawTrace();
    Play(50);
    ++holds;
    const auto frame = roomkit::Frames()[0];
    const auto hug = ImagesOf(frame, GrendakOstrelGFX);
    ASSERT_EQ(hug.size(), 1u);
    EXPECT_EQ(hug[0].frame, 2);
    EXPECT_EQ(hug[0].x, 372 - 54);
    EXPECT_EQ(hug[0].y, 255);
    const auto heart = InRoom(frame, ItemsGFX);
    ASSERT_EQ(heart.size(), 1u);
    EXPECT_EQ(heart[0].frame, 11);
    EXPECT_NEAR(heart[0].x, 490 + 60 * std::sin(GrendakDeathgrip * M_PI / 180), 1e-4);
    EXPECT_EQ(heart[0].y, 230 - GrendakDeathgrip);
    if (IdleCounter < 251) {
      EXPECT_EQ(ImagesOf(frame, PlayerGFX)[0].frame, 19) << "the hero stands, facing it";
    }
    ASSERT_LT(holds, 400);
  }
  EXPECT_EQ(holds, 200);
  EXPECT_EQ(GrendakMode, 8);
  const std::vector<Line> talk = {
      {3, 5, 1, "My Precious! I've found you!", "", 0, 8, "", 240},
      {4, 7, 2, "Why don't you answer me?", "Speak...", 79, 8},
      {34, 8, 2, "Err, maybe I can help,", "I am the Ostrel...", 199, 0},
      {5, 11, 1, "What is wrong with my precious?", "", 299, 8},
      {35, 5, 2, "quietbulium fantasticum,", "yes, very bad condition...", 519, 0},
      {6, 9, 1, "What? Help me Strel!", "", 619, 8},
      {36, 10, 3, "Lucky you, I have", "friends with a cure,", 739, 0, "just follow me..."},
  };
  std::vector<Line> said = Said();
  said.erase(said.begin());  // "My Precious!" is still shown
  ASSERT_EQ(said.size(), talk.size());
  for (std::size_t i = 0; i < talk.size(); ++i) {
    Line want = talk[i];
    if (i == 0) want.time = 239;  // its delay of 1 ran out this frame
    EXPECT_EQ(said[i], want) << i;
  }

  // State 8 until the talk has run out; the heart wraps and rises again.
  int talking = 0;
  bool wrapped = false;
  while (GrendakMode == 8) {
    Play(50);
    ++talking;
    if (GrendakDeathgrip == 0) wrapped = true;
    EXPECT_EQ(DisableMovement, 1);
    ASSERT_LT(talking, 2000);
  }
  EXPECT_TRUE(wrapped);
  EXPECT_EQ(talking, 979) << "the last line, delay 740, shown 240 frames";
  EXPECT_EQ(GrendakMode, 9);
  EXPECT_EQ(GrendakPuzzleSolved, 1);
  EXPECT_EQ(Retning, 0);
  ASSERT_EQ(SpeechBubbles_list.Count(), 1);
  EXPECT_EQ(SpeechBubbles_list.First()->txt1, "Come on, Grendak.");
  EXPECT_EQ(SpeechBubbles_list.First()->x, 45);
  EXPECT_EQ(SpeechBubbles_list.First()->y, 11);

  // State 9: both walk out to the right, the hero drawn by the branch.
  int walking = 0;
  Float heroX = Xpos;
  while (GrendakMode == 9) {
    ClearDrawTrace();
    Play(50);
    ++walking;
    if (GrendakMode != 9) break;
    EXPECT_EQ(Xpos, heroX + 4.0f);
    heroX = Xpos;
    const auto frame = roomkit::Frames()[0];
    const auto hero = ImagesOf(frame, PlayerGFX);
    ASSERT_EQ(hero.size(), 2u) << "the branch's walking hero and the frame loop's empty frame";
    EXPECT_EQ(hero[0].frame, Frame);
    EXPECT_EQ(hero[0].y, 260);
    EXPECT_EQ(hero[1].frame, 59);
    EXPECT_EQ(ImagesOf(frame, GrendakGFX)[0].frame, GrendakFrame);
    ASSERT_LT(walking, 400);
  }
  // The frame that ended the talk took the first step: 164 in all, from x 372 past 1024.
  EXPECT_EQ(walking, 163);
  EXPECT_EQ(GrendakMode, 10);

  // State 10: the dining room, faded once the hero is past x 250.
  int dining = 1;  // its first pass ran in the frame that left the lab
  Float lastFade = 1.0f;
  while (GrendakMode == 10) {
    ClearDrawTrace();
    kit::PlayedSounds();
    Play(50);
    ++dining;
    const auto frame = roomkit::Frames()[0];
    const auto room = ImagesOf(frame, grendak_diningroom);
    ASSERT_EQ(room.size(), 1u);
    EXPECT_EQ(room[0].sx, 2);
    EXPECT_FLOAT_EQ(float(room[0].alpha), lastFade);
    for (const DrawCall& c : ImagesOf(frame, GrendakGFX)) EXPECT_EQ(c.alpha, 1);
    lastFade = f1;
    if (Xpos <= 250.0f) {
      EXPECT_EQ(f1, 1.0f);
    }
    ASSERT_LT(dining, 400);
  }
  EXPECT_EQ(dining, 82 + 50);
  EXPECT_EQ(Screen, 40) << "the page and the hall ran in that frame";
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"s_thrumm"}));

  // The hand-over.
  EXPECT_EQ(Called("LabJourney"), 1);
  EXPECT_EQ(GrendakMode, 12);
  EXPECT_EQ(CannonSIN, 3);
  EXPECT_EQ(Room40Conversation, 2);
  EXPECT_EQ(LearninghallDoor, 0);
  EXPECT_EQ(Xpos, 1024.0f);
  EXPECT_EQ(GrendakX, 1224);
  EXPECT_EQ(Retning, 1);
  EXPECT_EQ(CurrentWorld, 3);
  EXPECT_EQ(LeftmostScreen, 40);
  EXPECT_EQ(RightmostScreen, 43);
  EXPECT_EQ(OmbrelScreen, 43);
  EXPECT_EQ(OmbrelAtX1, 770);
  EXPECT_EQ(OmbrelAtX2, 875);
  EXPECT_EQ(DisableMovement, 1) << "still locked for the arrival";
  ASSERT_EQ(Quassids_list.Count(), 2);
  EXPECT_EQ(Quassids_list.First()->x, 135);
  EXPECT_EQ(Quassids_list.First()->id, 2);
  EXPECT_EQ(Quassids_list.Last()->x, 300);
  EXPECT_EQ(Quassids_list.Last()->id, 1);
}

// The page fades in and out in 51 timer-paced passes each, waits for Enter, and the
// two cross the learning hall leftwards in 157 passes while it fades in.
TEST_F(LabTest, TheJourneyPageAndTheLearningHall) {
  GrendakPuzzleSolved = 1;
  GrendakMode = 11;
  DisableMovement = 1;
  ClearDrawTrace();
  Branch(50);
  EXPECT_EQ(Called("PressEnterToContinue"), 1);
  const auto frames = roomkit::Frames();
  std::vector<Int> syncs;
  for (const DrawCall& c : DrawTrace())
    if (c.kind == DrawKind::Flip) syncs.push_back(c.frame);
  ASSERT_EQ(syncs.size(), 51u + 51u + 157u);
  for (Int s : syncs) EXPECT_EQ(s, -1) << "paced by the timer";
  const std::pair<double, const char*> page[] = {
      {200, "You lead Grendak across the desolate landscape of Ystra"},
      {240, "and back to the Ombrel. Once there you set the coordinates"},
      {280, "for the Planet of the Phelns where you arrive moments later."},
      {320, "You lead Grendak through the Pheln village and head towards"},
      {360, "The Quassids in the lab. Perhaps Grendak can help free Pelka?"},
      {480, "Press enter to continue..."},
  };
  for (const auto& [y, text] : page) {
    EXPECT_EQ(roomkit::TextOnRow(frames[0], FontGFXwhite, y), text);
    EXPECT_EQ(roomkit::TextOnRow(frames[101], FontGFXwhite, y), text);
  }
  // Its alpha: 0 on the first pass, up by 0.02; the fade out from 1 down.
  auto alphaOf = [&](std::size_t pass) {
    for (const DrawCall& c : frames[pass])
      if (c.image == FontGFXwhite.get()) return c.alpha;
    return -1.0;
  };
  EXPECT_EQ(alphaOf(0), 0);
  EXPECT_NEAR(alphaOf(50), 1.0, 1e-5);
  EXPECT_EQ(alphaOf(51), 1);
  EXPECT_NEAR(alphaOf(101), 0.0, 1e-5);
  // The hall: the picture fading in, both walking left at full alpha.
  const auto first = frames[102];
  const auto hall = ImagesOf(first, learning_hall);
  ASSERT_EQ(hall.size(), 1u);
  EXPECT_EQ(hall[0].alpha, 0);
  const auto hero = ImagesOf(first, PlayerGFX);
  ASSERT_EQ(hero.size(), 1u);
  EXPECT_EQ(hero[0].x, 396);
  EXPECT_GE(hero[0].frame, 10);
  EXPECT_LE(hero[0].frame, 16);
  EXPECT_EQ(hero[0].alpha, 1);
  const auto creature = ImagesOf(first, GrendakGFX);
  EXPECT_EQ(creature[0].x, 546);
  EXPECT_GE(creature[0].frame, 5);
  EXPECT_LE(creature[0].frame, 9);
  const auto last = frames[102 + 156];
  EXPECT_EQ(ImagesOf(last, GrendakGFX)[0].x, 550 - 4 * 157);
  EXPECT_EQ(ImagesOf(last, learning_hall)[0].alpha, 1);
  EXPECT_EQ(Screen, 40);
  EXPECT_EQ(GrendakMode, 12);
}

// A close request ends the wait on the page; the hand-over still completes, and the
// frame loop then ends the game.
TEST_F(LabTest, AClosedWindowEndsThePageAndStillHandsOver) {
  answerEnter = false;
  GrendakPuzzleSolved = 1;
  GrendakMode = 11;
  RequestClose();
  Branch(50);
  EXPECT_EQ(Called("PressEnterToContinue"), 1);
  EXPECT_EQ(GrendakMode, 12);
  EXPECT_EQ(Screen, 40);
  EXPECT_EQ(AppTerminate(), 1) << "left for the frame loop";
}

// ---- Room 51 ----

TEST_F(LabTest, TheLabDoorHoldsTheHeroUntilTheKeyOpensIt) {
  Room51Msg = 1;
  Xpos = -50;
  ClearDrawTrace();
  Branch(51);
  EXPECT_EQ(Xpos, -38.0f);
  const auto door = ImagesOf(DrawTrace(), grendak_labdoor);
  ASSERT_EQ(door.size(), 1u);
  EXPECT_EQ(door[0].x, 0);
  EXPECT_EQ(door[0].y, 176);
  // Open: no door, no wall, and walking on leads into the lab.
  Room51Door = 1;
  Xpos = -50;
  ClearDrawTrace();
  Branch(51);
  EXPECT_EQ(Xpos, -50.0f);
  EXPECT_TRUE(ImagesOf(DrawTrace(), grendak_labdoor).empty());
  LeftmostScreen = 50;
  RightmostScreen = 54;
  for (int f = 0; f < 10 && Screen == 51; ++f) {
    KeyPressEvent(leftkey);
    Play(Screen);
  }
  ReleaseAllKeys();
  EXPECT_EQ(Screen, 50);
}

TEST_F(LabTest, TheDoorRemarkComesOnceBelowX150) {
  Xpos = 150;
  Branch(51);
  EXPECT_TRUE(Said().empty());
  Xpos = 149.5f;
  Branch(51);
  EXPECT_EQ(Said(),
            (std::vector<Line>{
                {4, 8, 1, "Strange door, no visible lock...", "", 2, 0},
                {6, 10, 1, "I can hear some incoherent growling on the other side...", "", 40, 0}}));
  SpeechBubbles_list.Clear();
  Branch(51);
  EXPECT_TRUE(Said().empty());
}

// Every frame in the dining room puts the creature next door back on a fresh patrol,
// until it follows the hero.
TEST_F(LabTest, TheDiningRoomRestartsTheCreaturesPatrolUntilThePuzzleIsSolved) {
  std::set<Int> xs;
  for (int f = 0; f < 60; ++f) {
    GrendakMode = 7;
    GrendakDir = 1;
    GrendakFrame = 3;
    GrendakFrameDelay = 5;
    GrendakCounter = 9;
    GrendakDeathgrip = 9;
    Branch(51);
    EXPECT_GE(GrendakX, 50);
    EXPECT_LE(GrendakX, 200);
    EXPECT_GE(GrendakXtarget, 300);
    EXPECT_LE(GrendakXtarget, 460);
    EXPECT_EQ(GrendakDir, 0);
    EXPECT_EQ(GrendakFrame, 0);
    EXPECT_EQ(GrendakFrameDelay, 0);
    EXPECT_EQ(GrendakMode, 0);
    EXPECT_EQ(GrendakCounter, 0);
    EXPECT_EQ(GrendakDeathgrip, 0);
    xs.insert(GrendakX);
  }
  EXPECT_GT(xs.size(), 10u) << "a fresh place each frame";
  GrendakPuzzleSolved = 1;
  GrendakMode = 12;
  GrendakX = 1224;
  Branch(51);
  EXPECT_EQ(GrendakMode, 12);
  EXPECT_EQ(GrendakX, 1224);
}

// ---- Room 52 ----

TEST_F(LabTest, TheSurgeonSpeaksFromX550) {
  Xpos = 550;
  Branch(52);
  EXPECT_EQ(MebrinSpeech, 0);
  EXPECT_TRUE(Said().empty());
  Xpos = 549;
  Branch(52);
  EXPECT_EQ(MebrinSpeech, 1);
  // Queued in the branch; the frame's bubble layer has not counted yet.
  EXPECT_EQ(Said(), (std::vector<Line>{
                        {2, 4, 1, "NO! Wait! Don't go in there...", "", 2, 9},
                        {20, 6, 1, "Who are you, what the devil has happened?", "", 100, 0},
                        {2, 8, 2, "I am Mebrin...with my assistant Drusk, I was",
                         "putting together the smartest brain in the universe.", 200, 9},
                        {2, 11, 2, "It was..the Brain of Grendak, but he was",
                         "too impatient to wait for proper transplant...", 300, 9},
                        {20, 3, 1, "Grendak? Impossible!", "", 550, 0},
                        {20, 5, 1, "He was condemned and executed,", "", 650, 0},
                        {20, 7, 1, "the worst criminal mind that ever was...", "", 750, 0},
                        {2, 9, 1, "Yes, criminal and brilliant..but impatient!", "", 1000, 9},
                        {2, 11, 1, "I've collected parts of bodies from", "", 1100, 9},
                        {2, 13, 1, "fallen ships...but the brain...", "", 1200, 9},
                        {20, 6, 1, "Speak, my man, what did you do?", "", 1450, 0},
                        {2, 8, 2, "The brain is now...insane!", "...Insane in the membrane!!", 1600,
                         9},
                        {26, 11, 1, "Insane? Hardly a surprise...", "", 1740, 0},
                    }));
  EXPECT_EQ(DisableMovement, 1);
  EXPECT_EQ(OverrideFrame, 17);
}

// The hero stands and listens while any bubble is listed; on the first frame with
// none the surgeon dies and drops the hook.
TEST_F(LabTest, TheSurgeonDiesWhenHisSpeechIsOverAndDropsTheHook) {
  Xpos = 540;
  int frames = 0;
  while (MebrinSpeech < 2 && frames < 3000) {
    ClearDrawTrace();
    kit::PlayedSounds();
    KeyPressEvent(rightkey);
    Play(52);
    ++frames;
    if (MebrinSpeech == 1) {
      EXPECT_EQ(DisableMovement, 1);
      EXPECT_EQ(OverrideFrame, 17);
      EXPECT_EQ(IdleCounter, 0);
      EXPECT_EQ(Xpos, 540.0f);
      const auto surgeon = ImagesOf(DrawTrace(), dead_mebrin);
      ASSERT_EQ(surgeon.size(), 1u);
      EXPECT_EQ(surgeon[0].frame, 0);
      EXPECT_EQ(surgeon[0].x, 228);
      EXPECT_EQ(surgeon[0].y, 446);
    }
  }
  ReleaseAllKeys();
  EXPECT_EQ(frames, 1740 + 240) << "the whole speech";
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"11throw", "s_argh"}));
  EXPECT_EQ(MebrinMode, 1);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(OverrideFrame, 0);
  const items* hook = ItemOf(5, 52);
  ASSERT_NE(hook, nullptr);
  EXPECT_EQ(hook->x, 376);
  EXPECT_EQ(hook->y, 510);
  EXPECT_EQ(hook->Bouncing, 1);
  EXPECT_EQ(hook->DenyPickup, 0);
  EXPECT_GT(Particles2_list.Count(), 0);
  std::vector<Line> death = Said();
  ASSERT_EQ(death.size(), 3u);
  EXPECT_EQ(death[0], (Line{2, 13, 1, "Stay away..stay a....way....", "", 0, 9, "", 239}));
  EXPECT_EQ(death[1], (Line{25, 8, 2, "Poor fella. He died.", "Couldn't hang on anymore.", 119, 0}));
  EXPECT_EQ(death[2], (Line{26, 11, 1, "Literally dropped his claw.", "", 219, 0}));
  ClearDrawTrace();
  Play(52);
  EXPECT_EQ(ImagesOf(DrawTrace(), dead_mebrin)[0].frame, 1);
  SpeechBubbles_list.Clear();
  Xpos = 100;
  Play(52, 5);
  EXPECT_EQ(MebrinSpeech, 2) << "he never speaks again";
  EXPECT_TRUE(Said().empty());
}

// ---- Room 53 ----

// The hatch pried open and the machine run, state by state with its durations.
TEST_F(LabTest, TheWreckTheMachineAndTheHat) {
  Carry({5}, 0);
  Xpos = 200;
  HoldUse();
  Play(53);
  ReleaseAllKeys();
  ASSERT_EQ(ShipVal1, 1);

  // Stepping back to x 280, 3 pixels a frame, facing left.
  int back = 1;
  while (ShipVal1 == 1) {
    Play(53);
    ++back;
    ASSERT_LT(back, 100);
  }
  EXPECT_EQ(back, 27) << "from x 200 to 281";
  EXPECT_EQ(Xpos, 281.0f);
  EXPECT_EQ(Retning, 1);

  // Prying, begun in the frame that reached x 280: 80 frames in the prying poses, a
  // creak every 13 frames while the hook works the hatch.
  int prying = 1;
  std::vector<long> creaks;
  kit::PlayedSounds();
  while (ShipVal1 == 2) {
    Play(53);
    ++prying;
    for (const String& s : kit::PlayedSounds())
      if (s == "s_creak") creaks.push_back(prying);
    if (ShipVal1 == 2) {
      EXPECT_GE(OverrideFrame, ShipVal2 < 60 ? 54 : 53);
      EXPECT_LE(OverrideFrame, 55);
      EXPECT_EQ(DisableMovement, 1);
    }
    ASSERT_LT(prying, 200);
  }
  EXPECT_EQ(prying, 80);
  EXPECT_EQ(creaks, (std::vector<long>{4, 17, 30, 43, 56}));
  EXPECT_EQ(ShipDoor, 2);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(OverrideFrame, 0);
  ASSERT_EQ(SpeechBubbles_list.Count(), 1);
  EXPECT_EQ(SpeechBubbles_list.First()->txt1, "Hello, this looks familiar...");
  ClearDrawTrace();
  Play(53);
  EXPECT_EQ(ImagesOf(DrawTrace(), ship_doors)[0].frame, 1);

  // Into the wreck: walk to x 200, the pose, the machine.
  Xpos = 240;
  kit::PlayedSounds();
  HoldUse();
  Play(53);
  ReleaseAllKeys();
  EXPECT_EQ(kit::PlayedSounds(), (std::vector<String>{"s_click"}));
  int walk = 1;
  while (ShipVal1 == 4) {
    Play(53);
    ++walk;
    ASSERT_LT(walk, 100);
  }
  EXPECT_EQ(walk, 10);
  EXPECT_EQ(Xpos, 200.0f);
  int pose = 1;
  while (ShipVal1 == 5) {
    Play(53);
    if (ShipVal1 == 5) {
      EXPECT_EQ(OverrideFrame, 56);
    }
    ++pose;
    ASSERT_LT(pose, 100);
  }
  EXPECT_EQ(pose, 29);
  EXPECT_EQ(ShipVal1, 6);

  // The machine's counter, begun in the pose's last frame.
  EXPECT_EQ(ShipCounter, 1);
  std::vector<std::pair<Int, String>> sounds;
  int machine = 1;
  kit::PlayedSounds();
  while (ShipVal1 == 6) {
    ClearDrawTrace();
    Play(53);
    ++machine;
    for (const String& s : kit::PlayedSounds()) sounds.push_back({machine, s});
    const auto frame = roomkit::Frames()[0];
    if (ShipVal1 != 6) break;
    EXPECT_EQ(OverrideFrame, 17);
    EXPECT_EQ(DisableMovement, 1);
    const auto light = ImagesOf(frame, transmutaion_machine);
    ASSERT_EQ(light.size(), 1u);
    EXPECT_EQ(light[0].x, 204);
    EXPECT_EQ(light[0].y, 320);
    const auto screen = ImagesOf(frame, transmutation_screen);
    if (machine <= 100) {
      EXPECT_TRUE(screen.empty()) << machine;
    } else {
      ASSERT_EQ(screen.size(), 1u) << machine;
      EXPECT_EQ(screen[0].x, 90);
      EXPECT_EQ(screen[0].y, 60);
      if (machine < 200) {
        EXPECT_NEAR(screen[0].alpha, (machine - 100) / 100.0, 1e-6);
      }
      if (machine >= 200 && machine < 400) {
        EXPECT_EQ(screen[0].alpha, 1);
      }
      if (machine >= 400) {
        EXPECT_NEAR(screen[0].alpha, 1 - (machine - 400) / 100.0, 1e-6);
      }
    }
    if (machine == 250) {
      ASSERT_GE(SpeechBubbles_list.Count(), 1);
      EXPECT_EQ(SpeechBubbles_list.Last()->txt1, "Yes, definitely seen this before...");
      EXPECT_EQ(SpeechBubbles_list.Last()->x, 22);
      EXPECT_EQ(SpeechBubbles_list.Last()->y, 13);
    }
    ASSERT_LT(machine, 600);
  }
  EXPECT_EQ(machine, 500);
  EXPECT_EQ(sounds, (std::vector<std::pair<Int, String>>{
                        {101, "s_learning1"}, {400, "s_learning1"}, {500, "s_hat"}}));
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_GT(Particles2_list.Count(), 0);

  // The hat falls 78 frames, drawn from y 204 to 512, and lies on the floor.
  std::vector<double> ys = {204};
  while (ShipVal1 == 7) {
    ClearDrawTrace();
    Play(53);
    const auto hat = InRoom(roomkit::Frames()[0], ItemsGFX);
    if (ShipVal1 == 7) {
      ASSERT_EQ(hat.size(), 1u);
      EXPECT_EQ(hat[0].frame, 6);
      EXPECT_EQ(hat[0].x, 158);
      ys.push_back(hat[0].y);
    }
    ASSERT_LT(ys.size(), 200u);
  }
  EXPECT_EQ(ys.size(), 77u);
  EXPECT_EQ(ys.back(), 508);
  const items* hat = ItemOf(6, 53);
  ASSERT_NE(hat, nullptr);
  EXPECT_EQ(hat->x, 150);
  EXPECT_EQ(hat->y, 510);
  EXPECT_EQ(hat->Bouncing, 1);
  EXPECT_EQ(ShipVal1, 8);
  EXPECT_TRUE(Carries(5)) << "the hook stays";
  std::vector<String> texts;
  for (SpeechBubbles* b : SpeechBubbles_list) texts.push_back(b->txt1);
  EXPECT_EQ(texts, (std::vector<String>{"Yes, now I know, the matter",
                                        "transmutation and materialisation box",
                                        "and it gave me a...Dunce hat? Hmm..."}));
}

TEST_F(LabTest, TheMachineRoomsLastFrameOfTheHatLaysIt) {
  ShipVal1 = 7;
  ShipCounter = 508;
  ClearDrawTrace();
  Branch(53);
  EXPECT_EQ(ImagesOf(DrawTrace(), ItemsGFX)[0].y, 512);
  EXPECT_EQ(ShipVal1, 8);
  EXPECT_EQ(IdleCounter, 240);
  EXPECT_EQ(Said(), (std::vector<Line>{
                        {20, 8, 1, "Yes, now I know, the matter", "", 30, 0},
                        {21, 10, 1, "transmutation and materialisation box", "", 120, 0},
                        {22, 12, 1, "and it gave me a...Dunce hat? Hmm...", "", 210, 0}}));
}

TEST_F(LabTest, TheHatchRefusesEveryOtherItemEachTime) {
  for (Int kind : {1, 4, 6, 9, 16}) {
    SCOPED_TRACE(kind);
    Carry({kind}, 0);
    SpeechBubbles_list.Clear();
    Examining = 0;
    Xpos = 150;
    HoldUse();
    Play(53);
    ReleaseAllKeys();
    EXPECT_EQ(ShipVal1, 0);
    EXPECT_EQ(SpeechBubbles_list.Count(), 1);
    Play(53, 40);  // the pose runs out
  }
}

TEST_F(LabTest, TheShipStandsInTheWildernessWhateverTheWreckDoes) {
  OmbrelScreen = 0;
  OmbrelAtX1 = 0;
  OmbrelAtX2 = 0;
  Branch(53);
  EXPECT_EQ(OmbrelScreen, 54);
  EXPECT_EQ(OmbrelAtX1, 770);
  EXPECT_EQ(OmbrelAtX2, 875);
  // The machine's light frame is kept in its three frames.
  OmbrelLightFrame = 4;
  Branch(53);
  EXPECT_LE(OmbrelLightFrame, 2);
}

// ---- Room 54 and the storm ----

TEST_F(LabTest, TheWildernessShowsTheShipAndRemarksOnTheWeatherOnce) {
  Xpos = 400;
  ClearDrawTrace();
  Branch(54);
  EXPECT_TRUE(Said().empty());
  const auto ship = ImagesOf(DrawTrace(), OmbrelAnims);
  ASSERT_FALSE(ship.empty());
  EXPECT_EQ(ship[0].x, 770);
  Xpos = 399;
  Branch(54);
  EXPECT_EQ(Said(), (std::vector<Line>{
                        {15, 6, 2, "Terrible weather here.", "... just like London.", 1, 0}}));
  SpeechBubbles_list.Clear();
  Branch(54);
  EXPECT_TRUE(Said().empty());
}

TEST_F(LabTest, TheStormIsTheFirstThingRooms51To54Draw) {
  for (Int room : {51, 52, 53, 54}) {
    SCOPED_TRACE(room);
    calls.clear();
    ClearDrawTrace();
    Branch(room);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[1], "GrendakScreenAndLightning");
    const auto& t = DrawTrace();
    auto firstImage = std::find_if(t.begin(), t.end(),
                                   [](const DrawCall& c) { return c.kind == DrawKind::Image; });
    ASSERT_NE(firstImage, t.end());
    EXPECT_TRUE(firstImage->image == grendak_sky1.get() || firstImage->image == grendak_sky2.get());
    double sx, sy;
    GetScale(&sx, &sy);
    EXPECT_EQ(sx, 1);
  }
}

}  // namespace
