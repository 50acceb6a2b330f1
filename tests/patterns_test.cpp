// The patterns the room branches are made of: remarks made once, the hotspot
// wirings and the wrong-item reply, walls, scripted walks, scripted room changes,
// the beam hazard, fainting in every hazardous room, the companion's deaths, the
// white flash and glow lines; and the drawing state every room leaves behind.
#include "game/rooms/patterns.h"

#include <limits>


#include "game/frame/bubbles.h"
#include "game/frame/inventory.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/savefile.h"
#include "game/frame/text.h"
#include "game/rooms/drawscreen.h"
#include "game/rooms/services.h"
#include "tests/room_kit.h"

namespace {

using roomkit::ImagesOf;
using roomkit::Frames;
using roomkit::TextOnRow;

// Calls the shared room routines one by one and checks the globals, bubbles and draw trace they
// leave. SetUp starts a new game, and tests that loop over cases reset again wherever one pass
// would colour the next. The faint and death tests are run once per table row, each with Health 0
// and 4, to cover both the restart and the end of the game. The last test draws room after room
// and checks that the drawing state comes back to plain.
class PatternsTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    if (HasFatalFailure()) return;
    SetAndResetNeededVars();
    NewFade = 1.0f;
  }
  // The key stays down until the keys are flushed or released, which a successful hotspot does by
  // itself.
  static void HoldUse() { KeyPressEvent(usekey); }
};

TEST_F(PatternsTest, ARemarkIsMadeOnceAndNeverAgainEvenAfterALoad) {
  // The same call is repeated throughout, so its answer depends on nothing but Room14Msg and Xpos.
  auto remark = [] {
    return OneShotRemark(Room14Msg, Xpos < 400.0f,
                         {{10, 5, 2, "Solid steel door...", "...and more.", 5, 0},
                          {12, 8, 1, "A second line.", "", 60, 0}});
  };
  Xpos = 400;
  EXPECT_FALSE(remark()) << "the position test is strict";
  Xpos = 399;
  EXPECT_TRUE(remark());
  ASSERT_EQ(SpeechBubbles_list.Count(), 2);
  EXPECT_EQ(SpeechBubbles_list.First()->txt1, "Solid steel door...");
  EXPECT_EQ(SpeechBubbles_list.Last()->DelayBeforeDisplay, 60);
  EXPECT_FALSE(remark());
  EXPECT_EQ(SpeechBubbles_list.Count(), 2);

  // The save is taken after the remark, so the flag goes through three states: set, cleared by the
  // new game, and set again by the load.
  ContinueSave();
  SetAndResetNeededVars();
  EXPECT_EQ(Room14Msg, 0) << "a new game may make the remark again";
  ContinueLoad();
  ASSERT_EQ(ResultOfLoad, 0);
  // Emptied so that a bubble found at the end could only come from the last call.
  SpeechBubbles_list.Clear();
  Xpos = 100;
  EXPECT_FALSE(remark()) << "the loaded game remembers it was made";
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
}

// Inventory: slot 0 the tool, slot 1 the glass pane (8); the hotspot spans 100..300.
struct HotspotCase {
  const char* what;
  // The position tested is 75 right of Xpos: 25 puts it on the bound at 100 and 225 on the one at
  // 300, and neither counts as inside.
  Float xpos;
  Int selected;  // slot; 2 is empty
  Int examining;
  bool useHeld;
  // 0 means that any item will do.
  Int needed;
  bool answers;
  Int poseAfter;
};

TEST_F(PatternsTest, ADirectHotspotAnswersOnlyInsideWithTheItemAndOnlyOncePerPose) {
  ItemsCarried_list.Clear();
  AddToInventory(1);
  AddToInventory(8);
  // The use key inside the span starts the pose even when the answer is no; an item mismatch only
  // withholds the answer. A pose already running or a centre outside the span leaves Examining
  // untouched.
  const HotspotCase cases[] = {
      {"the right item", 100, 1, 0, true, 8, true, 35},
      {"any item for a hotspot needing none", 100, 0, 0, true, 0, true, 35},
      {"the wrong item starts the pose only", 100, 0, 0, true, 8, false, 35},
      {"an empty slot starts the pose only", 100, 2, 0, true, 8, false, 35},
      {"during a pose nothing", 100, 1, 12, true, 8, false, 12},
      {"without the use key nothing", 100, 1, 0, false, 8, false, 0},
      {"the centre on the left bound is outside", 25, 1, 0, true, 8, false, 0},
      {"the centre on the right bound is outside", 225, 1, 0, true, 8, false, 0},
      {"just inside the right bound", 224.9f, 1, 0, true, 8, true, 35},
  };
  for (const HotspotCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A case that gave no answer may leave the use key down, which would spoil the case without
    // the key.
    FlushKeys();
    SpeechBubbles_list.Clear();
    Xpos = c.xpos;
    ItemSelected = c.selected;
    Examining = c.examining;
    if (c.useHeld) HoldUse();
    EXPECT_EQ(Hotspot(100, 300, c.needed, "Blank", 35), c.answers);
    EXPECT_EQ(Examining, c.poseAfter);
    EXPECT_TRUE(SpeechBubbles_list.IsEmpty()) << "room hotspots never say AHA";
    if (c.answers) {
      EXPECT_EQ(KeyDown(usekey), 0) << "the keys are flushed on success";
    }
  }
  // A second hotspot asked in the same frame does not answer once the first has.
  FlushKeys();
  Examining = 0;
  ItemSelected = 1;
  Xpos = 100;
  HoldUse();
  EXPECT_TRUE(Hotspot(100, 300, 8, "Blank", 35));
  // The first answer has set Examining to 35 and flushed the keys, so even a hotspot that needs no
  // item stays silent.
  EXPECT_FALSE(Hotspot(100, 300, 0, "Blank", 35));
}

TEST_F(PatternsTest, AnItemSwitchTellsTheRightItemFromAnyOtherAndNamesIt) {
  ItemsCarried_list.Clear();
  AddToInventory(1);
  AddToInventory(8);
  struct Case {
    Int selected;
    ItemUse use;
    String reply;
  } cases[] = {
      {1, ItemUse::Right, ""},
      {0, ItemUse::Wrong, "...but not the " + ItemDescriptions[1] + " doesn't work."},
      {2, ItemUse::Wrong, "...but not the   doesn't work."},  // item 0 is a blank
  };
  // The blank's name is one space, which is where the three spaces in the last reply come from.
  ASSERT_EQ(ItemDescriptions[0], " ");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    FlushKeys();
    Examining = 0;
    Xpos = 100;
    ItemSelected = c.selected;
    HoldUse();
    EXPECT_EQ(ItemSwitch(100, 300, 8, "Blank", 35), c.use);
    if (c.use == ItemUse::Wrong) {
      // The reply takes no item argument: it names the kind held in numreturn, so it belongs right
      // after the switch.
      EXPECT_EQ(WrongItemReply(" doesn't work."), c.reply);
    }
    EXPECT_EQ(Examining, 35);
  }
  FlushKeys();
  EXPECT_EQ(ItemSwitch(100, 300, 8, "Blank", 35), ItemUse::None) << "no use, no answer";
  // 200 lies past the item names, so the reply must skip the lookup and still build its sentence.
  numreturn = 200;
  EXPECT_EQ(WrongItemReply("."), "...but not the .") << "a kind past the table names nothing";
}

TEST_F(PatternsTest, AWallHoldsAPlayerWhoKeepsWalkingIntoIt) {
  Screen = 13;
  // Rooms on both sides are allowed, so only the wall can keep the player in room 13.
  LeftmostScreen = 10;
  RightmostScreen = 16;
  KeyPressEvent(rightkey);
  Xpos = 920;
  for (int frame = 0; frame < 30; ++frame) {
    // The wall is tested before the walk, as in a room's own branch. A step may therefore carry
    // the player up to 5 past the limit, and the next frame pulls him back.
    RightWall(940);  // the branch, before the walk
    EXPECT_LE(Xpos, 940.0f);
    Controls();
    EXPECT_LE(Xpos, 945.0f) << "drawn at most one step past the wall";
  }
  EXPECT_EQ(Screen, 13) << "a wall at 940 also keeps the player from the right edge";
  // Without this the right key would still be held together with the left one.
  ReleaseAllKeys();
  KeyPressEvent(leftkey);
  Xpos = 120;
  for (int frame = 0; frame < 30; ++frame) {
    LeftWall(100);
    EXPECT_GE(Xpos, 100.0f);
    Controls();
    EXPECT_GE(Xpos, 95.0f);
  }
  EXPECT_FALSE(RightWall(940));
  EXPECT_FALSE(LeftWall(95)) << "exactly on the limit is not past it";
}

TEST_F(PatternsTest, AScriptedWalkShowsTheWalkFramesOfItsFacing) {
  struct Case {
    Int retning;
    Float dx;
    bool backwards;
    Int frameOffset;
  } cases[] = {{1, -4, true, 10}, {0, 3, false, 0}, {0, -3, true, 0}};
  // Facing 1 uses frames 10 higher than facing 0. The last row walks left while facing 0, so the
  // cycle runs backwards without the offset.
  for (const Case& c : cases) {
    Retning = c.retning;
    Frame = 3;
    FrameDelay = 0;
    Xpos = 500;
    Idle = 1;
    Int last = Frame;
    int steps = 0;
    for (int step = 1; step <= 40; ++step) {
      ScriptedWalkStep(c.dx, c.backwards);
      // Whole-number steps are exact in floating point, so 40 steps of -4 land on 340 with no
      // tolerance needed.
      EXPECT_EQ(Xpos, 500 + c.dx * Float(step));
      EXPECT_EQ(OverrideFrame, Frame + c.frameOffset);
      if (Frame != last) {
        // The cycle has frames 0 to 6: forwards 6 is followed by 0, backwards 0 is followed by 6.
        EXPECT_EQ(Frame, c.backwards ? (last == 0 ? 6 : last - 1) : (last == 6 ? 0 : last + 1));
        last = Frame;
        ++steps;
      }
    }
    EXPECT_EQ(Idle, 0);
    EXPECT_GE(steps, 4) << "the walk frames step on";
  }
  Retning = 0;
  EXPECT_EQ(StandingFrame(), 7);
  Retning = 1;
  EXPECT_EQ(StandingFrame(), 19);
}

TEST_F(PatternsTest, AScriptedRoomChangeFadesOverWithoutTheWalkingReset) {
  // An empty pass function makes the fade work from a grabbed picture; a given one is called in
  // each pass.
  for (bool grab : {false, true}) {
    SCOPED_TRACE(grab ? "grab fades" : "drawn fades");
    Screen = 24;
    Xpos = 500;
    IdleCounter = 100;
    Examining = 5;
    OnlyFireMgsOnceEachScreen = 1;
    AddDelayedDialogBubble(1, 1, 1, "old room", "", 0, 0);
    AddSingleParticles(10, 10, 1, 1, 1);
    // The count is read back and compared later, so the test doesn't depend on how many particles
    // one call adds.
    const int particles = Particles2_list.Count();
    std::vector<Int> oldRooms, newRooms;
    ClearDrawTrace();
    const long before = FrameCount();
    // The fields are the new room, x, facing, override frame, and the leftmost and rightmost
    // rooms, each checked below against a different old value or its own number.
    RoomTransition({28, 300.0f, 0, 7, 20, 30},
                   grab ? PassDraw() : PassDraw([&] { oldRooms.push_back(Screen); }),
                   [&] { newRooms.push_back(Screen); });
    EXPECT_EQ(FrameCount() - before, 102) << "51 passes out, 51 in";
    if (grab) {
      EXPECT_EQ(newRooms, std::vector<Int>{28}) << "drawn once and faded as a picture";
    } else {
      // Fifty-one copies of 24, then of 28: Screen changes between the two halves, so each pass
      // sees the room it is fading.
      EXPECT_EQ(oldRooms, std::vector<Int>(51, 24));
      EXPECT_EQ(newRooms, std::vector<Int>(51, 28));
    }
    EXPECT_EQ(Screen, 28);
    EXPECT_EQ(Xpos, 300.0f);
    EXPECT_EQ(Retning, 0);
    EXPECT_EQ(OverrideFrame, 7);
    EXPECT_EQ(LeftmostScreen, 20);
    EXPECT_EQ(RightmostScreen, 30);
    EXPECT_EQ(IdleCounter, 0);
    EXPECT_EQ(Examining, 0);
    EXPECT_EQ(NewFade, 1.0f);
    EXPECT_EQ(GetAlpha(), 1.0);
    EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
    EXPECT_EQ(Particles2_list.Count(), particles) << "no per-room reset: the debris stays";
    // The flag would be cleared by the ordinary reset on entering a room, so its 1 shows that the
    // reset was not run.
    EXPECT_EQ(OnlyFireMgsOnceEachScreen, 1);
  }
}

// Room 25's beam from (171, 199) to (477, 542) against the upright segment of a
// player standing on the floor.
TEST_F(PatternsTest, TheBeamHitsThePlayerOnlyWhereItCrossesHisSegment) {
  struct Case {
    Float xpos;
    bool hit;
  } cases[] = {{154, false}, {155, true}, {200, true}, {229, true}, {230, false}};
  Ypos = 260;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xpos);
    // Cleared each time, since a hit leaves it at 1 for the next case.
    LoseEnergy = 0;
    Xpos = c.xpos;
    EXPECT_EQ(PlayerCrossedBy(171, 199, 477, 542), c.hit);
    EXPECT_EQ(LoseEnergy, c.hit ? 1 : 0);
  }
}

struct FaintRoom {
  Int room;
  // The rows are built before SetUp loads anything, so they hold the handle's address and the
  // picture is fetched when the test runs.
  const TImage* background;
  Float safeX;
};

class EnergyLossTest : public PatternsTest,
                       public ::testing::WithParamInterface<FaintRoom> {};

// The faint of every hazardous room: the second-chance page, the still of the room
// without the player, grabbed, and the getting-up at the room's safe x; at the
// fifth faint the still is grabbed all the same but nobody gets up.
TEST_P(EnergyLossTest, TheFaintPutsThePlayerAtTheSafeXOrEndsTheGame) {
  const FaintRoom& row = GetParam();
  // One faint from 0 leaves the player alive; from 4 it is the fifth and last.
  for (Int health : {0, 4}) {
    SCOPED_TRACE(health);
    SetAndResetNeededVars();
    ClearDrawTrace();
    calls.clear();
    Screen = row.room;
    // Position, facing and frame start at values that differ from the expected ones, so each has
    // to be set by the faint.
    Xpos = 444;
    Retning = 1;
    Frame = 3;
    Health = health;
    LoseEnergy = 1;
    // Room 25 chooses its side by the entrance; 2 gives the 680 of the table and 1 would give 70.
    RoomEnteredFrom = 2;
    EnergyLossStep();
    EXPECT_EQ(Health, health + 1);
    EXPECT_EQ(Called("FadeAtEnergyLoss"), 1);
    // Checked for both values of Health, as the position is set even when the game ends.
    EXPECT_EQ(Xpos, row.safeX);

    // The still: the room's background after the clear, the grab, no player.
    const auto& trace = DrawTrace();
    std::vector<std::size_t> grabs;
    for (std::size_t i = 0; i < trace.size(); ++i)
      if (trace[i].kind == DrawKind::Grab) grabs.push_back(i);
    ASSERT_GE(grabs.size(), 2u) << "the faint's own grab, then the still's";
    // Walks back from the still's grab to the clear before it, so only the draws that make up that
    // picture are examined.
    std::size_t cls = grabs[1];
    while (cls > 0 && trace[cls].kind != DrawKind::Cls) --cls;
    bool background = false, player = false, panel = false;
    for (std::size_t i = cls; i < grabs[1]; ++i) {
      // The room backgrounds are drawn at twice their size, so a match needs scale 2 as well as
      // the image.
      background |= trace[i].image == row.background->get() && trace[i].sx == 2;
      player |= trace[i].image == PlayerGFX.get();
      panel |= trace[i].image == ::Panel.get();
    }
    EXPECT_TRUE(background);
    EXPECT_TRUE(panel);
    EXPECT_FALSE(player);

    if (health == 0) {
      EXPECT_EQ(Called("ShowPlayerGettingUp"), 1);
      EXPECT_EQ(LoseEnergy, 0);
      EXPECT_EQ(Frame, 0);
      EXPECT_EQ(Retning, 0);
      EXPECT_EQ(GameOver, 0);
    } else {
      EXPECT_EQ(Called("ShowPlayerGettingUp"), 0);
      // LoseEnergy is left at 1 when the game ends, while a survivor gets it cleared.
      EXPECT_EQ(LoseEnergy, 1) << "the frame loop ends the game";
      EXPECT_EQ(GameOver, 1);
    }
    double sx, sy;
    GetScale(&sx, &sy);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(GetBlend(), ALPHABLEND);
    EXPECT_EQ(GetRotation(), 0);
  }
}

// The handles are named on their own scheme, so room 11 pairs with Room15a; go by the pairs here.
// The name function labels each run with its room number.
INSTANTIATE_TEST_SUITE_P(
    EveryHazardousRoom, EnergyLossTest,
    ::testing::Values(FaintRoom{10, &Room09, 100}, FaintRoom{11, &Room15a, 100},
                      FaintRoom{12, &Room10, 800}, FaintRoom{21, &Room22, 700},
                      FaintRoom{25, &Room25, 680}, FaintRoom{29, &Room29, 150},
                      FaintRoom{30, &Room28a, 200}, FaintRoom{50, &grendak_lab, 680}),
    [](const auto& info) { return "Room" + std::to_string(info.param.room); });

TEST_F(PatternsTest, TheRoomsResetWhatTheirFaintsSayAndRoom25LetsTheLeftComerUpOnTheLeft) {
  Screen = 10;
  MetraxcontrollerX = 12;
  // The same variable is put to 1024 by room 10 and to 400 by room 11, so the order of these two
  // calls shows both.
  EnergyLossStep();
  EXPECT_EQ(MetraxcontrollerX, 1024);
  Screen = 11;
  EnergyLossStep();
  EXPECT_EQ(MetraxcontrollerX, 400);

  Screen = 50;
  GrendakMode = 7;
  GrendakFrame = 2;
  GrendakDeathgrip = 90;
  OverrideFrame = 59;
  EnergyLossStep();
  EXPECT_EQ(GrendakMode, 0);
  EXPECT_EQ(GrendakFrame, 4);
  EXPECT_EQ(GrendakDeathgrip, 0);
  EXPECT_EQ(OverrideFrame, 0);
  // The start and the target are drawn at random, so ranges are checked; they don't overlap, and
  // the target is at least 100 to the right.
  EXPECT_GE(GrendakX, 50);
  EXPECT_LE(GrendakX, 200);
  EXPECT_GE(GrendakXtarget, 300);
  EXPECT_LE(GrendakXtarget, 460);

  for (Byte from : {Byte(1), Byte(2)}) {
    // The three faints above have already counted up Health. Without the reset the second pass
    // here would be the fifth faint and nobody would get up.
    Health = 0;
    Screen = 25;
    RoomEnteredFrom = from;
    ClearDrawTrace();
    EnergyLossStep();
    EXPECT_EQ(Xpos, from == 1 ? 70.0f : 680.0f);
    // The lying figure is drawn where the player gets up.
    const auto lying = ImagesOf(DrawTrace(), PlayerGettingUp);
    ASSERT_FALSE(lying.empty());
    // The last lying picture is 98 left of Xpos, so figure and player agree on the place.
    EXPECT_EQ(lying.back().x, double(Xpos) - 98);
  }

  Screen = 13;  // no hazard there
  calls.clear();
  EnergyLossStep();
  EXPECT_EQ(Called("FadeAtEnergyLoss"), 0);
}

// One row per deadly room. The functions are there because each room has its own death flag to set
// and its own flags to check after the restart.
struct DeathRoom {
  Int room;
  std::function<void()> setDeath;
  Int restartScreen;
  Float restartX;
  Int bubbleX, bubbleY;  // -1: none
  const char* survivalFirstLine;
  std::function<bool()> flagsReset;
};

class CompanionDeathTest : public PatternsTest,
                           public ::testing::WithParamInterface<DeathRoom> {};

TEST_P(CompanionDeathTest, SheGetsUpInTheRestartRoomOrTheGameEnds) {
  const DeathRoom& row = GetParam();
  for (Int health : {0, 4}) {
    SCOPED_TRACE(health);
    SetAndResetNeededVars();
    ClearDrawTrace();
    WhoPlays = 1;
    Screen = row.room;
    Xpos = 600;
    Health = health;
    // Set to 1 so that the restart has something to undo.
    DisableMovement = 1;
    DialogInProgress = 1;
    // Must follow the new-game reset, which would clear the flag again.
    row.setDeath();
    // This bubble tells whether a room clears the list: it stays the last one where no remark is
    // made, and in room 83 only the new remark remains.
    AddDelayedDialogBubble(1, 1, 1, "older", "", 0, 0);
    AddSingleParticles(5, 5, 1, 1, 1);
    const long before = FrameCount();
    CompanionDeathSequence();
    EXPECT_EQ(Health, health + 1);
    const auto frames = Frames();
    ASSERT_GE(frames.size(), 40u);
    EXPECT_GE(FrameCount() - before, 40);
    // 31 dimming passes, then nine passes of the page.
    const auto& page = frames[31];
    if (health == 0) {
      EXPECT_EQ(TextOnRow(page, FontGFXwhite, 140), row.survivalFirstLine);
      EXPECT_EQ(Screen, row.restartScreen);
      EXPECT_EQ(Xpos, row.restartX);
      EXPECT_EQ(DisableMovement, 0);
      EXPECT_EQ(DialogInProgress, 0);
      EXPECT_EQ(IdleCounter, 245);
      EXPECT_EQ(GameOver, 0);
      EXPECT_TRUE(row.flagsReset());
      const SpeechBubbles* last = SpeechBubbles_list.Last();
      if (row.bubbleX < 0) {
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->txt1, "older");
      } else {
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->txt1, "Well, that didn't work.");
        EXPECT_EQ(last->txt2, "I have to find another way");
        EXPECT_EQ(last->x, row.bubbleX);
        EXPECT_EQ(last->y, row.bubbleY);
        EXPECT_EQ(last->who, 1);
      }
      if (row.room == 83) {
        EXPECT_EQ(SpeechBubbles_list.Count(), 1) << "the list was cleared";
      }
      if (row.room == 70) {
        // Particles are dropped in room 70, whose restart leads to another room.
        EXPECT_TRUE(Particles2_list.IsEmpty());
      }
    } else {
      EXPECT_NE(TextOnRow(page, FontGFXwhite, 140), "") << "the game-over page";
      EXPECT_EQ(GameOver, 1);
      EXPECT_EQ(Screen, row.room) << "no restart at the fifth";
      EXPECT_EQ(Called("ShowPlayerGettingUp"), 0);
    }
    // The recorded calls pile up, so a getting-up from the first pass would be counted in the
    // second.
    calls.clear();
  }
}

const char* const kFirstPageLine = "Travelling in time and space doesn't always go as planned";

// Rooms 70 and 94 restart next door, in 71 and 95, while 83 and 95 restart in place. Room 70 has
// no closing remark, hence its two -1 values.
INSTANTIATE_TEST_SUITE_P(
    EveryDeathRoom, CompanionDeathTest,
    ::testing::Values(
        DeathRoom{70, [] { Screen70KillPelka = 3; }, 71, 400, -1, -1, kFirstPageLine,
                  [] { return Screen70KillPelka == 0 && Screen70ZorvakDir == 1; }},
        DeathRoom{83, [] { Screen83Death = 1; }, 83, 99, 10, 5, kFirstPageLine,
                  [] { return Screen83Death == 0 && Screen83DeathCounter == 0; }},
        DeathRoom{94, [] { Screen94Cinematic1 = 1; }, 95, 800, 30, 6, kFirstPageLine,
                  [] { return Screen94Cinematic1 == 0; }},
        DeathRoom{95, [] { Screen95Cinematic1 = 2; }, 95, 800, 30, 5, kFirstPageLine,
                  [] { return Screen95Cinematic1 == 0; }}),
    [](const auto& info) { return "Room" + std::to_string(info.param.room); });

TEST_F(PatternsTest, AnOpenCounterStopsAtItsLimitInsteadOfStartingOver) {
  // One below the limit: the first call reaches it and the second must stay there, as a plain
  // increment would overflow.
  Int counter = std::numeric_limits<Int>::max() - 1;
  CountUp(counter);
  CountUp(counter);
  EXPECT_EQ(counter, std::numeric_limits<Int>::max());
  counter = -3;
  CountUp(counter);
  EXPECT_EQ(counter, -2);
}

TEST_F(PatternsTest, TheWhiteFlashIsOneWhiteFrameAndAPause) {
  const Int start = MilliSecs();
  const long before = FrameCount();
  ClearDrawTrace();
  // A dark colour and a low alpha beforehand, so the flash must set white and full alpha itself.
  SetColor(10, 20, 30);
  SetAlpha(0.2);
  WhiteFlash();
  EXPECT_EQ(FrameCount() - before, 1);
  EXPECT_GE(MilliSecs() - start, 100);
  const auto frames = Frames();
  ASSERT_FALSE(frames.front().empty());
  // The rectangle must be the first thing drawn in the frame and cover the full 1024 by 768
  // screen.
  const DrawCall& rect = frames.front().front();
  EXPECT_EQ(rect.kind, DrawKind::Rect);
  EXPECT_EQ(rect.x2, 1024);
  EXPECT_EQ(rect.y2, 768);
  EXPECT_EQ(rect.r + rect.g + rect.b, 3 * 255);
  EXPECT_EQ(rect.alpha, 1.0);
}

TEST_F(PatternsTest, LightGlowLinesAreBatchedAndTheAlphaBlendComesBack) {
  ClearDrawTrace();
  BeginLightGlow();
  GlowLine(10, 10, kDefenceLaser, 300, 200, kDefenceLaser, 36);
  EndLightGlow();
  EXPECT_EQ(GetBlend(), ALPHABLEND);
  int vertices = 0;
  for (const DrawCall& c : DrawTrace()) {
    // Only the line vertices carry the glow's blend and colour; other records in the trace are
    // passed over.
    if (c.kind != DrawKind::GLLine) continue;
    ++vertices;
    // The light blend must hold for each vertex while the batch is open and be gone after
    // EndLightGlow.
    EXPECT_EQ(c.blend, LIGHTBLEND);
    EXPECT_EQ(c.r, 0xFF);
    EXPECT_EQ(c.g, 0x39);
    EXPECT_EQ(c.b, 0x19);
  }
  EXPECT_GT(vertices, 0);
  // The top byte of the colour is its opacity; it is asked 200 times so that a colour that varies
  // between calls is caught too.
  for (int i = 0; i < 200; ++i) EXPECT_EQ(ChargedGunColour() >> 24, 0xFFu) << "always opaque";
}

// Whatever a room draws, it leaves scale 1, rotation 0, the alpha blend, white and
// alpha 1 for the layers that follow. Every room number, in a fresh game and in
// states that switch the rooms' drawing.
TEST_F(PatternsTest, EveryRoomLeavesPlainDrawingState) {
  MusicONOFF = 0;
  for (int seed = 0; seed < 4; ++seed) {
    SetAndResetNeededVars();
    // A fixed seed after the reset makes the rooms' random choices repeat from run to run.
    SeedRnd(seed);
    // Seed 0 keeps the fresh game; the others switch on the thaw and vary the mode, the fuse box,
    // the world and the guard.
    if (seed > 0) {
      MetraxCryoTombThaw = 1;
      GrendakMode = seed == 1 ? 200 : 14;
      FuseboxRoom26 = Byte(seed);
      CurrentWorld = seed;
      Room25Autoguard = seed % 2;
    }
    // The range starts at -1 and ends at 101, so numbers at and beyond the edges are drawn too.
    // Nothing is reset between rooms, so changes made by one carry into the next.
    for (Int room = -1; room <= 101; ++room) {
      SCOPED_TRACE("room " + std::to_string(room) + " seed " + std::to_string(seed));
      Screen = room;
      DrawScreen(room);
      double sx, sy;
      GetScale(&sx, &sy);
      Int r, g, b;
      GetColor(&r, &g, &b);
      // These stop at the first bad room, because a leftover scale or blend would carry on and
      // blame the rooms after it.
      ASSERT_EQ(sx, 1);
      ASSERT_EQ(sy, 1);
      ASSERT_EQ(GetRotation(), 0);
      ASSERT_EQ(GetBlend(), ALPHABLEND);
      ASSERT_EQ(r + g + b, 3 * 255);
      ASSERT_EQ(GetAlpha(), 1.0);
    }
  }
}

}  // namespace
