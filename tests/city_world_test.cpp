// The city world played through MainGame, headless, by scripted keys: from the
// landing at the pier through the hero's capture, the companion's chapter (the tape
// from the ship, the wrench, the doll, the hack, the robot and the trip to the robot
// base), the casing's return and the technician up to the hand-over to the reptile
// base; and later the hero's return: the bomb, his own trip, the doll sent through
// the shiftgate, the lift down and the council. The robot base's and the reptile
// base's parts of the story are other rooms': the state they leave is set where
// the story reaches them.
#include <algorithm>
#include <functional>
#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/location.h"
#include "game/frame/mainloop.h"
#include "game/frame/savefile.h"
#include "game/scenes/transmitter.h"
#include "tests/room_kit.h"

namespace {

bool Carries(Int kind) {
  for (ItemsCarried* c : ItemsCarried_list)
    if (c->whichtype == kind) return true;
  return false;
}

const items* Lying(Int kind, Int room) {
  for (items* it : Items_list)
    if (it->whichtype == kind && it->screen == room) return it;
  return nullptr;
}

bool Queued(const String& txt1) {
  for (SpeechBubbles* b : SpeechBubbles_list)
    if (b->txt1 == txt1) return true;
  return false;
}

enum class Act { None, Use, Take, Drop };

// One step of the play: where to stand, what to do there and the milestone that
// ends it; `then` checks what the step left (and sets what other rooms' parts of
// the story would leave).
struct Step {
  const char* what;
  Int room;  // 0: stay where the story is
  std::function<std::pair<Float, Float>()> window;
  Act act;
  Int item;  // selected before the act; 0: whatever is selected
  std::function<bool()> done;
  std::function<void()> then;
};

std::function<std::pair<Float, Float>()> Between(Float lo, Float hi) {
  return [lo, hi] { return std::make_pair(lo, hi); };
}
// Standing so that the item lies at the figure's centre, within reach.
std::function<std::pair<Float, Float>()> AtItem(Int kind) {
  return [kind] {
    const items* it = Lying(kind, Screen);
    const Float x = it ? Float(it->x) - 75.0f : 0.0f;
    return std::make_pair(x - 4.0f, x + 4.0f);
  };
}

class CityWorldTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    if (HasFatalFailure()) return;
    onCall = [this](const String& name) {
      if (name == "Instructions") TapKeyAt(FrameCount() + 1, KEY_ENTER);
      if (name == "DrawScreen") playFrame_ = false;
      if (name == "ShowEnemies") playFrame_ = true;  // the frame loop's own layers
    };
    OnFrame([this](long frame) { Drive(frame); });
    SoundON = 0;
    Ask4Intro = 2;
  }
  void TearDown() override {
    ReleaseAllKeys();
    RoomTest::TearDown();
  }

  // Runs MainGame (new or continued) until the steps are done.
  void Segment(bool newGame, std::vector<Step> steps, std::function<void()> start = nullptr) {
    steps_ = std::move(steps);
    next_ = 0;
    start_ = std::move(start);
    begun_ = false;
    since_ = 0;
    LoadSavedGame = newGame ? 0 : 1;
    Ask4Intro = 2;
    RunUntilStopped([] { MainGame(); });
    ReleaseAllKeys();
    EXPECT_EQ(next_, steps_.size()) << "stopped at: "
                                    << (next_ < steps_.size() ? steps_[next_].what : "the end");
  }

 private:
  // Runs at every flip and every wait; acts at the end of play frames only, as a
  // player at the keys would.
  void Drive(long frame) {
    if (frame == lastFrame_) return;
    lastFrame_ = frame;
    for (Int k : tapped_) KeyReleaseEvent(k);
    tapped_.clear();
    if (!playFrame_) return;
    playFrame_ = false;
    if (!begun_) {
      begun_ = true;
      if (start_) start_();
      return;
    }
    if (next_ >= steps_.size()) throw HarnessStop{frame};
    const Step& step = steps_[next_];
    if (step.done()) {
      SCOPED_TRACE(step.what);
      if (step.then) step.then();
      ++next_;
      since_ = 0;
      cooldown_ = 0;
      Hold(0);
      return;
    }
    if (++since_ > 9000) {
      ADD_FAILURE() << "never reached: " << step.what << " (room " << Screen << ", x " << Xpos
                    << ")";
      throw HarnessStop{frame};
    }
    if (cooldown_ > 0) --cooldown_;
    if (DisableMovement != 0 || Examining != 0 || OverrideFrame != 0) {
      Hold(0);
      return;
    }
    if (step.room != 0 && Screen != step.room) {
      // Out of the ship, the city lies to the left of its door.
      const bool left = step.room >= 64 && Screen <= 7 ? true : step.room < Screen;
      Hold(left ? leftkey : rightkey);
      return;
    }
    const auto [lo, hi] = step.window();
    if (step.room != 0 && Xpos < lo) return Hold(rightkey);
    if (step.room != 0 && Xpos > hi) return Hold(leftkey);
    Hold(0);
    if (step.act == Act::None || cooldown_ > 0) return;
    if (step.item != 0 && WhatItemIsActive() != step.item) {
      Tap(selectkey);
      cooldown_ = 2;
      return;
    }
    Tap(step.act == Act::Use ? usekey : step.act == Act::Take ? pickupkey : dropkey);
    cooldown_ = 90;
  }

  void Hold(Int key) {
    for (Int k : {leftkey, rightkey})
      if (k != key) KeyReleaseEvent(k);
    if (key != 0) KeyPressEvent(key);
  }
  void Tap(Int key) {
    KeyReleaseEvent(key);
    KeyPressEvent(key);
    tapped_.push_back(key);
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  std::function<void()> start_;
  bool begun_ = false;
  bool playFrame_ = false;
  long lastFrame_ = -1;
  int since_ = 0;
  int cooldown_ = 0;
  std::vector<Int> tapped_;
};

// The landing at the pier (the world selector's part): the hero with his tool, and
// a magnetic tape left on the space station.
void ArriveAtThePier() {
  CurrentWorld = 5;
  WorldsOpen[4] = "1";
  SetupInNewLocation();
  ItemsCarried_list.Clear();
  AddToInventory(1);
  ItemSelected = 0;
  AddItemToScreen(300, 526, 13, 24, 0, 1);
}

TEST_F(CityWorldTest, TheCityFromThePierToTheCouncil) {
  // ---- The hero, up to his capture; the companion's chapter up to the robot base.
  Segment(
      true,
      {
          {"the pier's fresh air", 69, Between(400, 440), Act::None, 0,
           [] { return Screen69msg1 == 1; }},
          {"the warehouse street", 68, Between(700, 790), Act::None, 0,
           [] { return Screen68msg2 == 1; }},
          {"the docklands", 67, Between(500, 590), Act::None, 0, [] { return Screen67msg1 == 1; }},
          {"the bomb's first look", 66, Between(600, 690), Act::None, 0,
           [] { return BombMsg == 1; }},
          {"the bomb examined", 66, Between(400, 450), Act::Use, 0, [] { return BombMsg == 2; }},
          {"the bike", 65, Between(700, 790), Act::None, 0, [] { return Screen65msg1 == 1; }},
          {"the gas tank comes loose", 65, Between(330, 380), Act::Use, 0,
           [] { return Screen65GasTankMounted == 0; },
           [] { EXPECT_NE(Lying(24, 65), nullptr); }},
          {"the alley searched", 65, Between(200, 250), Act::Use, 0,
           [] { return Screen65msg1 == 2; },
           [] {
             EXPECT_NE(Lying(22, 65), nullptr);
             EXPECT_NE(Lying(10, 65), nullptr);
           }},
          {"the capture", 64, Between(380, 420), Act::Use, 1,
           [] { return Screen == 5 && Screen5Dialogue1 >= 1 && RunScreen66cinematic1 == 0; },
           [] {
             EXPECT_EQ(WhoPlays, 1);
             EXPECT_EQ(CurrentWorld, 5);
             EXPECT_TRUE(ItemsCarried_list.IsEmpty());
             const items* tool = Lying(1, 64);
             ASSERT_NE(tool, nullptr);
             EXPECT_EQ(tool->x, 400);
             EXPECT_NE(Lying(13, 7), nullptr) << "the station's tape is in the wardrobe";
           }},
          {"her monologue", 0, Between(0, 0), Act::None, 0,
           [] { return Screen5Dialogue1 == 3 && DisableMovement == 0; }},
          {"the tape from the wardrobe", 7, AtItem(13), Act::Take, 0, [] { return Carries(13); }},
          {"out of the ship", 69, Between(600, 700), Act::None, 0, [] { return Screen == 69; },
           [] { EXPECT_EQ(LeftmostScreen, 64); }},
          {"the hero's tool on the beach", 64, AtItem(1), Act::Take, 0, [] { return Carries(1); },
           [] { EXPECT_EQ(Screen64DroppedItemsMsg, 1); }},
          {"the wrench", 65, AtItem(10), Act::Take, 0, [] { return Carries(10); }},
          {"the warehouse doors forced", 68, Between(600, 640), Act::Use, 10,
           [] { return Screen68DoorOpen == 1; },
           [] { EXPECT_EQ(Screen68DoorOpening, 3); }},
          {"the wrench left by the doors", 68, Between(570, 590), Act::Drop, 10,
           [] { return !Carries(10); }},
          {"the doll", 65, AtItem(22), Act::Take, 0, [] { return Carries(22); }},
          {"into the warehouse", 68, Between(600, 640), Act::Use, 0, [] { return Screen == 71; },
           [] {
             EXPECT_EQ(Xpos, 440.0f);
             EXPECT_EQ(LeftmostScreen, 70);
             EXPECT_EQ(RightmostScreen, 71);
           }},
          {"the tape in the reptiles' computer", 71, Between(640, 680), Act::Use, 13,
           [] { return Screen71FireDialogue1 == 2; },
           [] {
             EXPECT_EQ(Screen70ShieldActivated, 1);
             EXPECT_EQ(Screen71ComputerActivated, 4);
             EXPECT_FALSE(Carries(13));
             EXPECT_EQ(DisableMovement, 0);
           }},
          {"the robot on the pad", 70, Between(480, 520), Act::Use, 1,
           [] { return Screen70ZorvakActive == 1 && DisableMovement == 0; },
           [] {
             EXPECT_EQ(Screen70msg1, 1);
             EXPECT_EQ(Screen70ShieldMsg, 1);
             EXPECT_EQ(Screen70KillPelka, 0) << "the shield holds";
             EXPECT_EQ(Health, 0);
           }},
          {"the doll thrown at it", 70, Between(740, 760), Act::Use, 22,
           [] { return DollActive == 1; },
           [] {
             EXPECT_NE(Lying(23, 67), nullptr) << "where the robot will fall";
             EXPECT_EQ(Screen71DontShowTobble, 1);
           }},
          {"the robot through the window, the doll flat", 70, Between(740, 760), Act::None, 0,
           [] { return Screen70AllowShiftgate == 1 && Screen95AllowShiftgate == 1; },
           [] {
             EXPECT_EQ(Screen70ZorvakDead, 1);
             const items* doll = Lying(22, 70);
             ASSERT_NE(doll, nullptr);
             EXPECT_EQ(doll->Bouncing, 1);
           }},
          {"the trip to the robot base", 70, Between(480, 520), Act::Use, 1,
           [] { return Screen == 96 && DisableMovement == 0; },
           [] {
             EXPECT_EQ(Xpos, 660.0f);
             EXPECT_EQ(Retning, 1);
             EXPECT_EQ(RightmostScreen, 96);
             EXPECT_EQ(TeleportPelka, 0);
             EXPECT_EQ(WhoPlays, 1);
           }},
      },
      ArriveAtThePier);
  if (HasFailure()) return;

  // The robot base (other rooms): she climbs into the wrecked robot's casing,
  // finds the teleport device and comes back to room 96's pad with the tool.
  WhoPlays = 4;
  ItemsCarried_list.Clear();
  AddToInventory(1);
  AddToInventory(26);
  ItemSelected = 0;
  Screen96DoorOpen = 1;
  Screen95ZorvakActive = 0;
  Examining = 30;
  Screen96ShiftgateZorvak();
  EXPECT_EQ(Screen, 70);
  EXPECT_EQ(Xpos, 480.0f);
  EXPECT_EQ(LeftmostScreen, 64);
  EXPECT_EQ(RightmostScreen, 69);
  EXPECT_EQ(Screen71Cinematic2, 1);
  EXPECT_EQ(Screen70BackMsg, 1);
  EXPECT_TRUE(Queued("Now what?"));
  ContinueSave();

  // ---- Continued from the save: the technician and the hand-over; the hero's return.
  Segment(
      false,
      {
          {"the technician", 71, Between(300, 340), Act::None, 0, [] { return Screen == 82; },
           [] {
             EXPECT_EQ(Screen71Cinematic2, 7);
             EXPECT_EQ(WhoPlays, 1);
             EXPECT_EQ(LeftmostScreen, 81);
             EXPECT_EQ(RightmostScreen, 83);
             EXPECT_EQ(Screen71msg2, 1);
             EXPECT_NE(Lying(26, 82), nullptr) << "her things on the cell floor";
             // The reptile base (other rooms): the hero is freed, charges the teleport
             // device, the companion leaves by the lift with the casing left behind,
             // and the hero rides up to the beach with the cooling liquid.
             WhoPlays = 0;
             Screen83RightItemFound = 1;
             LeaveInOmbrelBlocked = 1;
             Screen81PelkaIsGone = 1;
             Screen64DoorOpen = 1;
             StrelIsJailed = 0;
             Items_list.Remove(Lying(26, 82));
             ItemsCarried_list.Clear();
             AddToInventory(1);
             AddToInventory(25);
             AddToInventory(30);
             ItemSelected = 0;
             Screen = 64;
             Xpos = 400;
             Retning = 0;
             LeftmostScreen = 64;
             RightmostScreen = 69;
             IdleCounter = 245;
           }},
          {"the bomb cooled", 66, Between(400, 450), Act::Use, 30,
           [] { return Screen66BombCooledOff == 1; },
           [] {
             EXPECT_NE(Lying(28, 66), nullptr);
             EXPECT_NE(Lying(31, 66), nullptr);
             EXPECT_FALSE(Carries(30));
           }},
          {"the detonator", 66, AtItem(28), Act::Take, 0, [] { return Carries(28); }},
          {"into the warehouse again", 68, Between(600, 640), Act::Use, 0,
           [] { return Screen == 71; }},
          {"the hero remembers the shiftgate", 70, Between(500, 520), Act::None, 0,
           [] { return Screen70LastMsg == 1; }},
          {"the hero's own trip", 70, Between(500, 520), Act::Use, 1,
           [] { return Screen == 96 && TeleportStrel == 0; },
           [] {
             EXPECT_EQ(Xpos, 660.0f);
             EXPECT_EQ(Screen96DoorOpen, 1);
             EXPECT_EQ(DisableMovement, 0);
             // The robot base (other rooms): the detonator, the gas tank and the
             // teleport device lie at room 95's computer; he is back at the pad.
             ItemsCarried_list.Clear();
             AddToInventory(1);
             ItemSelected = 0;
             ReadyForDollTransport = 1;
             Screen = 70;
             Xpos = 480;
             Retning = 0;
             LeftmostScreen = 64;
             RightmostScreen = 69;
           }},
          {"the doll picked up", 70, AtItem(22), Act::Take, 0, [] { return Carries(22); }},
          {"the doll sent through the shiftgate", 70, Between(480, 520), Act::Use, 22,
           [] { return ZorvakBaseDestroyed == 1; },
           [] {
             EXPECT_EQ(ReadyForDollTransport, 2);
             EXPECT_EQ(LeaveInOmbrelBlocked, 1);
             EXPECT_EQ(FinalDraskanPart, 1);
             EXPECT_FALSE(Carries(22));
           }},
          {"the dead pad", 70, Between(480, 520), Act::Use, 0,
           [] { return ZorvakBaseDestroyedMsg == 1; },
           [] { EXPECT_TRUE(Queued("Now, what about those Draskans")); }},
          {"out through the warehouse", 71, Between(400, 440), Act::Use, 0,
           [] { return Screen == 68; },
           [] {
             EXPECT_EQ(Xpos, 630.0f);
             EXPECT_EQ(LeftmostScreen, 64);
             EXPECT_EQ(RightmostScreen, 69);
           }},
          {"the lift down", 64, Between(380, 420), Act::Use, 0, [] { return Screen == 81; },
           [] {
             EXPECT_EQ(LeftmostScreen, 81);
             EXPECT_EQ(RightmostScreen, 83);
             EXPECT_EQ(Xpos, 230.0f);
             // The reptile base (other rooms): the commander is persuaded, and the
             // hero rides up again.
             Screen82LastPuzzle = 2;
             Screen = 64;
             Xpos = 400;
             Retning = 0;
             LeftmostScreen = 64;
             RightmostScreen = 69;
           }},
          {"the beach's door shut for good", 64, Between(380, 420), Act::Use, 0,
           [] { return Screen64DoorOpen == 0 && Screen == 64; }},
          {"the council", 66, Between(340, 400), Act::None, 0,
           [] { return Screen82LastPuzzle == 3; },
           [] {
             EXPECT_EQ(Screen, 66);
             EXPECT_EQ(LeaveInOmbrelBlocked, 0);
             EXPECT_EQ(InitiateLastPelkaPuzzle, 1);
             EXPECT_EQ(DisableMovement, 0);
             EXPECT_TRUE(Queued("Time to go back to the Ombrel"));
           }},
      });
  EXPECT_EQ(GameOver, 0);
  EXPECT_EQ(Health, 0);
}

}  // namespace
