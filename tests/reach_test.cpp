// Whatever a player leaves anywhere, the story can still be finished: at each point
// after which a figure can never go back where it could before, what the story
// still needs and lies out of that figure's reach comes to the room where its
// chapter goes on; what lies within reach stays. Played by keys through the frame
// loop, headless, from the city chapter on.
#include <algorithm>
#include <bitset>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/menu.h"
#include "tests/chapters/city_and_bases.h"
#include "tests/chapters/the_way_home.h"
#include "tests/story_fixture.h"

namespace {

using namespace storykit;

// Every room of every strip: the ship, the five worlds, the city's warehouse, both
// bases and her home town.
const std::vector<Int>& EveryRoom() {
  static const std::vector<Int> rooms = [] {
    std::vector<Int> r;
    for (auto [first, last] : {std::pair{5, 7}, {10, 16}, {20, 30}, {40, 43}, {50, 54},
                               {64, 71}, {81, 83}, {93, 96}, {99, 99}})
      for (Int room = first; room <= last; ++room) r.push_back(room);
    return r;
  }();
  return rooms;
}

using RoomSet = std::bitset<101>;

RoomSet Rooms(std::initializer_list<std::pair<Int, Int>> runs) {
  RoomSet set;
  for (auto [first, last] : runs)
    for (Int room = first; room <= last; ++room) set.set(std::size_t(room));
  return set;
}

// Where each figure can still go, as the story lets it.
const RoomSet kShip = Rooms({{5, 7}});
const RoomSet kOtherWorlds = Rooms({{10, 16}, {20, 30}, {40, 43}, {50, 54}});
const RoomSet kCity = Rooms({{64, 71}});  // with the warehouse behind room 68's doors
const RoomSet kReptileBase = Rooms({{81, 83}});
const RoomSet kRobotBase = Rooms({{93, 96}});
const RoomSet kRobotBaseLate = Rooms({{95, 96}});  // room 95 keeps him out of 93 and 94
const RoomSet kHomeTown = Rooms({{99, 99}});
// The hero from the charge to the robot base's end.
const RoomSet kHeroLate = kReptileBase | kCity | kRobotBaseLate;

struct Case {
  std::vector<Int> kinds;
  RoomSet reach;  // where the figure who needs them can still go before using them
  Int toRoom;     // where they come when they lie anywhere else
  // The story's own moves at this point, whatever the reach: from these rooms to
  // that one, keeping their place on the floor.
  RoomSet storyMovesFrom = {};
  Int storyMovesTo = 0;
};

struct Point {
  const char* name;
  const char* before;  // the step the items are laid before
  const char* after;   // the step after which the point has been passed
  std::vector<Case> cases;
};

const Point kPoints[] = {
    {"the hero captured, the companion steered", "knock at the beach door with the tool",
     "captured; the companion in the console room",
     {{{13}, kShip | kOtherWorlds | kCity | kRobotBase, 5, Rooms({{20, 30}}), 7},
      {{10, 22, 23}, kShip | kOtherWorlds | kCity | kRobotBase, 5},
      // The tool and the device go with her in the casing to the cells.
      {{1, 26}, kShip | kOtherWorlds | kCity | kRobotBase | kReptileBase, 5},
      // What the hero needs later she can bring him; the plant waits for the end.
      {{24}, kShip | kOtherWorlds | kCity | kRobotBase | kReptileBase, 5},
      {{27}, kShip | kOtherWorlds | kCity | kRobotBase | kReptileBase | kHomeTown, 5}}},
    {"the companion rides up alone", "back to the hero by the lift",
     "she rides up alone and the hero is free",
     {{{26}, kReptileBase, 81},
      {{1, 30, 24, 22, 25, 28, 29, 31}, kHeroLate, 81},
      {{27}, kHeroLate | kShip | kHomeTown, 81}}},
    {"the device charged, the ship barred", "the device in the socket", "the device has charged",
     {{{1, 30, 24, 22, 25, 28, 29, 31}, kHeroLate, 83}, {{27}, kHeroLate | kShip | kHomeTown, 83}}},
    {"the robot base destroyed", "the doll through the shiftgate", "the robot base is destroyed",
     {{{29}, kReptileBase | kCity, 82, kRobotBase, 82},
      {{31}, kReptileBase | kCity, 66, kRobotBase, 66},
      {{27}, kReptileBase | kCity | kShip | kHomeTown, 70}}},
    {"the last ride up", "the lift up, late", "up on the beach, late",
     {{{27}, kCity | kShip | kHomeTown, 64}}},
    {"the council over", "past the bomb", "the council has spoken",
     {{{27}, kCity | kShip | kHomeTown, 66}}},
    {"the ship in her home town", "to the console: she asks to go home",
     "the ship arrives in her home town", {{{27}, kShip | kHomeTown, 5}}},
};

std::ostream& operator<<(std::ostream& os, const Point& p) { return os << p.name; }

std::size_t IndexOf(const std::vector<Step>& steps, const String& name) {
  const auto it = std::find_if(steps.begin(), steps.end(),
                               [&](const Step& s) { return s.name == name; });
  EXPECT_NE(it, steps.end()) << "no step named " << name;
  return std::size_t(it - steps.begin());
}


Int LyingIn(Int kind) {
  for (items* it : Items_list)
    if (it->whichtype == kind) return it->screen;
  return -1;
}

class ReachTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    if (HasFatalFailure()) return;
    Ask4Intro = 2;  // neither the introduction nor its question
  }

  // From a new game, the first four worlds done: the city chapter and the last
  // errand.
  static std::vector<Step> TheStoryFromTheCity() {
    std::vector<Step> steps = {
        Tap(KEY_ENTER, "a new game from the main menu"),
        WaitUntil("the new game's first play frame",
                  [] { return PlayFrameSeen() && Screen == 5; }, 600),
        chapters::AfterTheFirstFourWorlds(),
    };
    Append(steps, chapters::CityAndBases());
    Append(steps, chapters::TheWayHome());
    return steps;
  }
};

class EveryPointTest : public ReachTest, public testing::WithParamInterface<Point> {};

// Each needed kind in every room before the point; after it, each lies where it
// was when that room is within reach, else on the floor of the chapter's room,
// where it can be taken.
TEST_P(EveryPointTest, WhatIsStillNeededEndsWithinReachOfWhoNeedsIt) {
  const Point& point = GetParam();
  struct Placed {
    Int kind, room;
    const Case* c;
  };
  // Laid after everything else; a load keeps the list's order.
  auto placed = std::make_shared<std::vector<Placed>>();
  auto first = std::make_shared<std::size_t>(0);

  std::vector<Step> story = TheStoryFromTheCity();
  const std::size_t before = IndexOf(story, point.before);
  const std::size_t after = IndexOf(story, point.after);
  ASSERT_LT(before, after);
  std::vector<Step> steps(story.begin(), story.begin() + long(before));
  steps.push_back(Do("leave the needed items everywhere", [&point, placed, first] {
    *first = std::size_t(Items_list.Count());
    for (const Case& c : point.cases)
      for (Int kind : c.kinds)
        for (Int room : EveryRoom()) {
          AddItemToScreen(130, 526, kind, room, 1, 1);
          placed->push_back({kind, room, &c});
        }
  }));
  // Saved and continued before the point: the moves happen as it is passed.
  steps.push_back(SaveAndContinue(point.name));
  steps.insert(steps.end(), story.begin() + long(before), story.begin() + long(after) + 1);
  steps.push_back(Do("look where each lies", [placed, first] {
    std::vector<const items*> lying;
    for (items* it : Items_list) lying.push_back(it);
    ASSERT_GE(lying.size(), *first + placed->size());
    for (std::size_t i = 0; i < placed->size(); ++i) {
      const Placed& p = (*placed)[i];
      SCOPED_TRACE(testing::Message() << "item " << p.kind << " left in room " << p.room);
      const items* it = lying[*first + i];
      ASSERT_EQ(it->whichtype, p.kind);
      const bool inReach = p.c->reach[std::size_t(p.room)];
      if (p.c->storyMovesFrom[std::size_t(p.room)]) {
        EXPECT_EQ(it->screen, p.c->storyMovesTo);
        EXPECT_TRUE(p.c->reach[std::size_t(it->screen)]);
      } else if (inReach) {
        EXPECT_EQ(it->screen, p.room);
        EXPECT_EQ(it->x, 130);
        EXPECT_EQ(it->DenyPickup, 1);
      } else {
        EXPECT_EQ(it->screen, p.c->toRoom);
        EXPECT_TRUE(p.c->reach[std::size_t(p.c->toRoom)]);
        EXPECT_GE(it->x, 200);
        EXPECT_LE(it->x, 800);
        EXPECT_EQ(it->y, 510) << "on the floor";
        EXPECT_EQ(it->DenyPickup, 0) << "to be taken";
      }
    }
  }));
  Play(std::move(steps), [] { MainMenu(); });
  EXPECT_FALSE(placed->empty());
  EXPECT_EQ(Seen("ContinueLoad"), 1);
}

INSTANTIATE_TEST_SUITE_P(EveryPoint, EveryPointTest, testing::ValuesIn(kPoints));

// The doll and the gas tank, flown to the tomb world by the companion before she
// took to the casing, wait for the hero by the lift when she leaves; he takes them
// up on a second ride down, lays the bomb, the device and the gas in the robot
// base, sends the doll, and the chapter plays on to the return on board.
TEST_F(ReachTest, LeftInTheTombWorldTheDollAndTheGasTankStillEndTheRobotBase) {
  std::vector<Step> story = TheStoryFromTheCity();
  const std::size_t leaving = IndexOf(story, "back to the hero by the lift");
  const std::size_t charged = IndexOf(story, "the device has charged");
  // From the walk to room 71's door on, as the chapter goes.
  const std::size_t late = IndexOf(story, "out through the warehouse, late") - 1;
  const std::size_t boarded = IndexOf(story, "back in the console room with the last errand due");

  std::vector<Step> steps(story.begin(), story.begin() + long(leaving));
  steps.push_back(Do("the doll and the gas tank lie in the tomb world", [] {
    for (items* it : Items_list) {
      if (it->whichtype == 22) it->screen = 10;
      if (it->whichtype == 24) it->screen = 13;
    }
  }));
  steps.insert(steps.end(), story.begin() + long(leaving), story.begin() + long(charged) + 1);
  Append(steps, {
      Check("both wait by the lift", [] { return LyingIn(22) == 81 && LyingIn(24) == 81; }),
      WaitForQuiet(),
      WalkTo(81, 200),
      Use("the lift up"),
      WaitInPlay("up on the beach", [] { return Screen == 64 && DisableMovement == 0; }, 1000),

      // The bomb cooled, then the detonator and the device to the robot base.
      WalkTo(66, 425),
      Select(30),
      Use("the cooling liquid on the bomb"),
      WaitInPlay("the bomb is cooled", [] { return Screen66BombCooledOff == 1; }, 600),
      WaitForQuiet(),
      TakeItem(66, 28),
      WalkTo(68, 620),
      Use("into the warehouse"),
      WaitInPlay("in the warehouse", [] { return Screen == 71; }, 600),
  });
  Append(steps, chapters::HeroToTheRobotBase("the first trip"));
  Append(steps, {
      WalkTo(95, 400),
      Select(28),
      Use("the detonator at the computer"),
      Select(25),
      Use("the device at the computer"),
      WaitForQuiet(),
  });
  Append(steps, chapters::HeroBackFromTheRobotBase("the first trip"));
  Append(steps, {
      WalkTo(71, 420),
      Use("out of the warehouse"),
      WaitInPlay("in the street", [] { return Screen == 68 && DisableMovement == 0; }, 600),

      // Down again for what she left by the lift.
      WalkTo(64, 400),
      Select(1),
      Use("the lift down"),
      WaitInPlay("below again", [] { return Screen == 81 && DisableMovement == 0; }, 1000),
      TakeItem(81, 24),
      TakeItem(81, 22),
      Check("gas tank and doll carried", [] { return Carries(24) && Carries(22); }),
      WalkTo(81, 200),
      Use("the lift up again"),
      WaitInPlay("up on the beach again", [] { return Screen == 64 && DisableMovement == 0; },
                 1000),
      WalkTo(68, 620),
      Use("into the warehouse again"),
      WaitInPlay("in the warehouse again", [] { return Screen == 71; }, 600),
  });
  Append(steps, chapters::HeroToTheRobotBase("the second trip"));
  Append(steps, {
      WalkTo(95, 400),
      Select(24),
      Use("the gas tank at the computer"),
      Check("all is ready for the doll", [] { return ReadyForDollTransport == 1; }),
      WaitForQuiet(),
  });
  Append(steps, chapters::HeroBackFromTheRobotBase("the second trip"));
  Append(steps, {
      WalkTo(70, 500),
      Select(22),
      Use("the doll through the shiftgate"),
      WaitInPlay("the robot base is destroyed",
                 [] { return ZorvakBaseDestroyed == 1 && DisableMovement == 0; }, 6000),
      WaitForQuiet(),
  });
  steps.insert(steps.end(), story.begin() + long(late), story.begin() + long(boarded) + 1);
  Play(std::move(steps), [] { MainMenu(); });
  EXPECT_EQ(Screen82LastPuzzle, 3);
  EXPECT_EQ(InitiateLastPelkaPuzzle, 1);
}

// The potted plant, left in the tomb world, waits in the backyard once the council
// has spoken; the hero takes it on board, flies her home and says goodbye.
TEST_F(ReachTest, LeftInTheTombWorldThePlantStillEndsTheGame) {
  std::vector<Step> story = TheStoryFromTheCity();
  const std::size_t council = IndexOf(story, "past the bomb");
  const std::size_t spoken = IndexOf(story, "the council has spoken");
  std::vector<Step> steps(story.begin(), story.begin() + long(council));
  steps.push_back(Do("the plant lies in the tomb world", [] {
    for (items* it : Items_list)
      if (it->whichtype == 27) it->screen = 10;
  }));
  steps.insert(steps.end(), story.begin() + long(council), story.begin() + long(spoken) + 1);
  Append(steps, {
      WaitForQuiet(),
      Check("the plant waits in the backyard", [] { return LyingIn(27) == 66; }),
      TakeItem(66, 27),
  });
  Append(steps, Board(69, 670));
  // The last errand, with the plant already in his hands.
  for (const Step& s : chapters::TheWayHome())
    if (s.name != "free a hand" && s.name != "walk to item 27 in room 7" &&
        s.name != "take the potted plant")
      steps.push_back(s);
  Play(std::move(steps), [] { MainMenu(); });
  EXPECT_EQ(GameOver, 99);
  EXPECT_EQ(Seen("TheEnd"), 1);
}

}  // namespace
