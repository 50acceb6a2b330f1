// Arriving in a world, the values a room change clears, and the rectangle test.
#include <gtest/gtest.h>

#include "game/frame/location.h"
#include "game/frame/reset.h"
#include "game/frame/state.h"
#include "tests/harness/harness.h"

namespace {

// Fills the name tables and resets the game variables after the base setup, so each test begins
// from the game's starting values.
class LocationTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    FillNameTablesAndSequences();
    SetAndResetNeededVars();
  }
};

TEST_F(LocationTest, EachWorldLandsBesideTheShip) {
  // The world and the thaw flag go in; the rest is expected after landing. The flag matters only
  // in world 1, where it moves the left limit from 11 to 10. World 6 is listed with both values to
  // show that it makes no difference there.
  struct Row {
    Int world;
    Byte thaw;
    Int screen;
    Float x;
    Int leftmost, rightmost, ombrel, x1, x2;
  };
  const Row rows[] = {
      {1, 0, 16, 800.0f, 11, 16, 16, 770, 875}, {1, 1, 16, 800.0f, 10, 16, 16, 770, 875},
      {2, 0, 25, 700.0f, 20, 30, 25, 714, 914}, {3, 0, 43, 800.0f, 40, 43, 43, 770, 875},
      {4, 0, 54, 800.0f, 50, 54, 54, 770, 875}, {5, 0, 69, 650.0f, 64, 69, 69, 620, 725},
      {6, 0, 99, 780.0f, 99, 99, 99, 720, 825}, {6, 1, 99, 780.0f, 99, 99, 99, 720, 825},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "world " << r.world << " thaw " << int(r.thaw));
    SetAndResetNeededVars();
    CurrentWorld = r.world;
    MetraxCryoTombThaw = r.thaw;
    // Starts opposite to the expected 1, so the check shows that landing turns the player.
    Retning = 0;
    RoomEnteredFrom = 2;
    // One entry in each list, so a count of 1 afterwards rules out both clearing and adding.
    SpeechBubbles_list.NewLast();
    Particles2_list.NewLast();
    OnlyFireMgsOnceEachScreen = 1;

    SetupInNewLocation();

    EXPECT_EQ(Screen, r.screen);
    EXPECT_EQ(Xpos, r.x);
    EXPECT_EQ(LeftmostScreen, r.leftmost);
    EXPECT_EQ(RightmostScreen, r.rightmost);
    EXPECT_EQ(OmbrelScreen, r.ombrel);
    EXPECT_EQ(OmbrelAtX1, r.x1);
    EXPECT_EQ(OmbrelAtX2, r.x2);
    EXPECT_EQ(Retning, 1);
    EXPECT_EQ(CurrentWorld, r.world);
    // The room change around it is the caller's business.
    EXPECT_EQ(RoomEnteredFrom, 2);
    EXPECT_EQ(SpeechBubbles_list.Count(), 1);
    EXPECT_EQ(Particles2_list.Count(), 1);
    EXPECT_EQ(OnlyFireMgsOnceEachScreen, 1);
  }
}

TEST_F(LocationTest, AWorldWithoutALandingPlaceChangesNothing) {
  // The values lie on both sides of the valid worlds 1 to 6, including the nearest ones, 0 and 7.
  for (Int world : {0, -1, 7, 1000}) {
    SCOPED_TRACE(world);
    CurrentWorld = world;
    Screen = 5;
    Xpos = 123.0f;
    Retning = 0;
    LeftmostScreen = 3;
    RightmostScreen = 4;
    OmbrelScreen = 2;
    SetupInNewLocation();
    EXPECT_EQ(Screen, 5);
    EXPECT_EQ(Xpos, 123.0f);
    EXPECT_EQ(Retning, 0);
    EXPECT_EQ(LeftmostScreen, 3);
    EXPECT_EQ(RightmostScreen, 4);
    EXPECT_EQ(OmbrelScreen, 2);
  }
}

TEST_F(LocationTest, ARoomChangeClearsSparksAndRestartsTheRoomsCounters) {
  // Room 10 restarts the column's two counters and room 11 puts the controller back at 400. Rooms
  // 12 and 5 do neither and guard against resets that reach too far.
  struct Row {
    Int room;
    bool columnRestarts, leaderBack;
  };
  for (const Row& r : {Row{10, true, false}, Row{11, false, true}, Row{12, false, false},
                       Row{5, false, false}}) {
    SCOPED_TRACE(r.room);
    OnlyFireMgsOnceEachScreen = 1;
    Particles2_list.NewLast();
    Particles2_list.NewLast();
    // Nothing empties this list between rows, so it grows with each one. That is why the check
    // asks for at least one entry and not an exact count.
    Particles_list.NewLast();
    // These three starting values differ from the reset values 0, 0 and 400, so a reset and an
    // untouched value can't be confused.
    FrameDelay2 = 7;
    ConsoleRoomColumnFrame = 9;
    MetraxcontrollerX = 123;

    PrepValuesForScreen(r.room);

    EXPECT_EQ(OnlyFireMgsOnceEachScreen, 0);
    EXPECT_EQ(Particles2_list.Count(), 0);
    EXPECT_GE(Particles_list.Count(), 1);  // the smoke stays
    EXPECT_EQ(FrameDelay2, r.columnRestarts ? 0 : 7);
    EXPECT_EQ(ConsoleRoomColumnFrame, r.columnRestarts ? 0 : 9);
    EXPECT_EQ(MetraxcontrollerX, r.leaderBack ? 400 : 123);
  }
}

TEST_F(LocationTest, RectanglesThatTouchOverlap) {
  struct Row {
    Int x1, y1, w1, h1, x2, y2, w2, h2, result;
  };
  // Edges count as part of a rectangle: one starting at 0 with width 10 still touches x 10 but not
  // x 11. In the wrapping row, 1 + 0x7fffffff becomes -2147483648, which puts the right edge left
  // of 5 and gives no overlap.
  const Row rows[] = {
      {0, 0, 10, 10, 10, 0, 5, 5, 1},   // edges meet on the right
      {0, 0, 10, 10, 11, 0, 5, 5, 0},   // one pixel apart
      {20, 0, 10, 10, 0, 0, 20, 5, 1},  // meet on the left
      {21, 0, 10, 10, 0, 0, 20, 5, 0},
      {0, 0, 10, 10, 2, 10, 3, 3, 1},   // meet below
      {0, 0, 10, 10, 2, 11, 3, 3, 0},
      {0, 14, 10, 10, 2, 0, 3, 3, 0},   // above, apart
      {3, 3, 2, 2, 0, 0, 10, 10, 1},    // inside
      // Huge sizes wrap as 32-bit sums do instead of trapping.
      {1, 0, 0x7fffffff, 10, 5, 0, 1, 1, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.x1 << "," << r.y1 << " " << r.x2 << "," << r.y2);
    EXPECT_EQ(RectsOverlap(r.x1, r.y1, r.w1, r.h1, r.x2, r.y2, r.w2, r.h2), r.result);
  }
}

}  // namespace
