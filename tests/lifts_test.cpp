// The three lift rides, headless: the passes of each loop, where the cab, cable and
// rider are drawn, the arrival each leaves, and the rides as their rooms start them.
#include "game/scenes/lifts.h"

#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "game/rooms/drawscreen.h"
#include "tests/room_kit.h"
#include "tests/speech_items_kit.h"

namespace {

using roomkit::ImagesOf;

// Fixture that starts every test from the same known state. Loops over several cases call Fresh()
// again before each ride, so nothing one ride leaves behind can make the next case pass or fail.
class LiftsTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // here before the state is touched.
    if (HasFatalFailure()) return;
    Fresh();
  }
  void TearDown() override {
    ReleaseAllKeys();
    RoomTest::TearDown();
  }
  // Retning, IdleCounter and Examining start at 1, 3 and 20 because the arrival checks expect 0,
  // 245 and 0. A ride that forgot to write them would be noticed.
  static void Fresh() {
    SetAndResetNeededVars();
    Items_list.Clear();
    SoundON = 1;
    MusicONOFF = 0;
    NewFade = 1.0f;
    CurrentWorld = 5;
    Ypos = 260;
    Xpos = 470;
    Retning = 1;
    IdleCounter = 3;
    Examining = 20;
    OverrideFrame = 0;
    FlushKeys();
    kit::PlayedSounds();
  }
};

// One ride with its starting room and player, followed by what must hold once the call returns.
// The passes are counted as the difference in FrameCount().
struct Ride {
  const char* name;
  Int (*run)();
  Int from;
  Byte who;
  long passes;
  Int screen;
  Float x;
  Int liftScreenY, liftY;
  bool bubblesCleared;
};
// The passes split into 102 before the cab moves, 376 down or 375 up, and 102 after. The final
// positions follow from the per-pass steps in the shaft test. Going down, 567 is the cab's -185 +
// 2 * 376 and -376 is the shaft's 0 - 376. Going up, the two variables hold the opposite parts: -3
// is the shaft's -378 + 375 and -187 is the cab's 563 - 2 * 375.
const Ride kRides[] = {
    {"TakeLiftDown", TakeLiftDown, 64, 0, 580, 81, 230, 567, -376, true},
    {"TakeLiftUp", TakeLiftUp, 81, 0, 579, 64, 400, -3, -187, false},
    {"PelkaTakesLiftUpALone", PelkaTakesLiftUpALone, 81, 1, 579, 81, 50, -3, -187, false},
};

TEST_F(LiftsTest, EachRideTakesItsPassesAndLeavesItsArrival) {
  for (const Ride& r : kRides) {
    SCOPED_TRACE(r.name);
    Fresh();
    Screen = r.from;
    WhoPlays = r.who;
    // The solo ride starts with a pose override, so the later check for 0 shows that the ride
    // drops it.
    OverrideFrame = r.who == 1 ? 41 : 0;
    // Neither value is a possible result, so the position checks below can't pass on leftovers.
    LiftScreenYpos = 12345;
    LiftYpos = -999;
    // One bubble must be queued beforehand, or a ride that clears the list could not be told from
    // one that leaves it alone.
    AddDelayedDialogBubble(1, 1, 1, "before the ride", "", 0, 0);
    const long start = FrameCount();
    r.run();
    EXPECT_EQ(FrameCount() - start, r.passes);
    EXPECT_EQ(Screen, r.screen);
    EXPECT_EQ(Xpos, r.x);
    EXPECT_EQ(Retning, 0);
    EXPECT_EQ(IdleCounter, 245);
    EXPECT_EQ(Examining, 0);
    EXPECT_EQ(NewFade, 1.0f);
    EXPECT_EQ(LiftScreenYpos, r.liftScreenY);
    EXPECT_EQ(LiftYpos, r.liftY);
    EXPECT_EQ(WhoPlays, 0) << "the hero steered after every ride";
    EXPECT_EQ(OverrideFrame, 0);
    EXPECT_EQ(SpeechBubbles_list.IsEmpty(), r.bubblesCleared);
    EXPECT_EQ(DisableMovement, 0) << "the rides set no lock";
  }
}

// The cab, its cable and the half-size rider travel together: down from above the
// screen to under the panel's edge, and up again.
TEST_F(LiftsTest, TheCabCarriesItsCableAndRiderThroughTheShaft) {
  // Positions are linear in the pass number p: the cab is at firstCab + step * p and the shaft at
  // firstShaft + shaftStep * p. The cab moves two pixels a pass and the shaft one, in opposite
  // directions.
  struct Case {
    const char* name;
    Int (*run)();
    Byte who;
    long rideFrom;  // the first ride pass
    long passes;
    double firstCab, step;
    double firstShaft, shaftStep;
    double riderX;
    const TImage* riderSheet;
    Int riderFrame;
  } cases[] = {
      {"down", TakeLiftDown, 0, 102, 376, -185, 2, 0, -1, 546, &PlayerGFX, 62},
      {"up", TakeLiftUp, 0, 102, 375, 563, -2, -378, 1, 546, &PlayerGFX, 62},
      {"alone", PelkaTakesLiftUpALone, 1, 102, 375, 563, -2, -378, 1, 540, &PelkaFrames, 57},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    WhoPlays = c.who;
    GrendakFrame = 0;
    GrendakFrameDelay = 0;
    // Emptying the trace here makes frame 0 the first pass of this ride, which rideFrom counts
    // from.
    ClearDrawTrace();
    c.run();
    const auto frames = roomkit::Frames();
    ASSERT_GE(frames.size(), std::size_t(c.rideFrom + c.passes));
    // Samples every 37th pass, from 0 to 370, which gives eleven checks per ride. On the way down
    // the last sample has the cab at -185 + 2 * 370 = 555.
    for (long p = 0; p < c.passes; p += 37) {
      const auto& f = frames[std::size_t(c.rideFrom + p)];
      const double cabY = c.firstCab + c.step * double(p);
      const auto cab = ImagesOf(f, DraskanLift);
      ASSERT_EQ(cab.size(), 1u) << p;
      EXPECT_EQ(cab[0].x, 520);
      EXPECT_EQ(cab[0].y, cabY) << p;
      const auto shaft = ImagesOf(f, DraskanLiftShaft);
      ASSERT_EQ(shaft.size(), 1u);
      EXPECT_EQ(shaft[0].y, c.firstShaft + c.shaftStep * double(p));
      EXPECT_EQ(shaft[0].sx, 2);
      const auto rider = ImagesOf(f, *c.riderSheet);
      ASSERT_EQ(rider.size(), 1u) << p;
      EXPECT_EQ(rider[0].x, c.riderX);
      EXPECT_EQ(rider[0].y, cabY + 30);
      EXPECT_EQ(rider[0].sx, 0.5);
      // The rider alternates between two neighbouring frames, so either is accepted and the test
      // doesn't depend on the animation's timing.
      EXPECT_TRUE(rider[0].frame == c.riderFrame || rider[0].frame == c.riderFrame + 1);
      // Without this flag, a pass that drew no line at all would skip the checks in the loop and
      // go unnoticed. Any line in the frame is taken for the cable, so a second, different line
      // would fail.
      bool cable = false;
      for (const DrawCall& d : f) {
        if (d.kind != DrawKind::Line) continue;
        cable = true;
        EXPECT_EQ(d.x, 581);
        EXPECT_EQ(d.y, 0);
        EXPECT_EQ(d.x2, 581);
        EXPECT_EQ(d.y2, cabY);
        EXPECT_EQ(d.r, 1);
        EXPECT_EQ(d.g, 103);
        EXPECT_EQ(d.b, 100);
      }
      EXPECT_TRUE(cable) << p;
    }
    // Before the ride: the shaft alone fades in, without the cab.
    EXPECT_TRUE(ImagesOf(frames[std::size_t(c.rideFrom - 1)], DraskanLift).empty());
    EXPECT_FALSE(ImagesOf(frames[std::size_t(c.rideFrom - 1)], DraskanLiftShaft).empty());
  }
}

// The arrival fade-in shows the rider tapping a foot at full size where it arrives;
// the robot casing stands in room 81 until the last chapter.
TEST_F(LiftsTest, TheArrivalShowsTheRiderTappingAndTheCasingByChapter) {
  // The casing depends on the ride as well as the chapter: going down it shows only while
  // finalPart is 0, the solo ride shows it even at 1, and the ride up ends in room 64, where there
  // is none.
  struct Case {
    const char* name;
    Int (*run)();
    Byte who;
    Byte finalPart;
    bool casing;
    double x;
  } cases[] = {
      {"down, casing", TakeLiftDown, 0, 0, true, 230},
      {"down, later", TakeLiftDown, 0, 1, false, 230},
      {"down, companion", TakeLiftDown, 1, 0, true, 230},
      {"up", TakeLiftUp, 0, 0, false, 400},
      {"alone, casing always", PelkaTakesLiftUpALone, 1, 1, true, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    WhoPlays = c.who;
    FinalDraskanPart = c.finalPart;
    ClearDrawTrace();
    c.run();
    const auto frames = roomkit::Frames();
    ASSERT_GE(frames.size(), 2u);
    // Looks at the entry before the last one. The size check above keeps the unsigned subtraction
    // from wrapping.
    const auto& last = frames[frames.size() - 2];
    // After the solo ride the hero's sheet is expected although WhoPlays began as 1, because the
    // companion has left and the hero is the one shown at x 50.
    const TImage& sheet = (c.who == 1 && c.run != PelkaTakesLiftUpALone) ? PelkaFrames : PlayerGFX;
    const auto rider = ImagesOf(last, sheet);
    ASSERT_EQ(rider.size(), 1u);
    EXPECT_EQ(rider[0].x, c.x);
    EXPECT_EQ(rider[0].y, 260);
    EXPECT_EQ(rider[0].sx, 1);
    const auto casing = ImagesOf(last, ZorvakBlueGFX);
    EXPECT_EQ(casing.size(), c.casing ? 1u : 0u);
    if (!casing.empty()) {
      EXPECT_EQ(casing[0].frame, 5);
      EXPECT_EQ(casing[0].x, 400);
      EXPECT_EQ(casing[0].y, 314);
    }
  }
}

// The companion leaves in the pose she had; the hero waits at x 50 until the lift
// has taken her.
TEST_F(LiftsTest, TheHeroWaitsWhileTheCompanionLeaves) {
  // Xpos is set to 210 so that finding the hero at 50 proves the waiting place is not taken from
  // the current position.
  WhoPlays = 1;
  OverrideFrame = 41;
  Xpos = 210;
  ClearDrawTrace();
  PelkaTakesLiftUpALone();
  const auto frames = roomkit::Frames();
  const auto waiting = ImagesOf(frames[0], PlayerIdleGFX);
  ASSERT_EQ(waiting.size(), 1u);
  EXPECT_EQ(waiting[0].x, 50);
  EXPECT_EQ(waiting[0].frame, 0);
  EXPECT_EQ(ImagesOf(frames[0], ZorvakBlueGFX).size(), 1u);
  // Frame 51 is halfway through the 102 passes before the cab moves. From there to the end the
  // waiting sheet must stay away, including the arrival, which draws the hero from PlayerGFX.
  for (std::size_t f = 51; f < frames.size(); ++f)
    ASSERT_TRUE(ImagesOf(frames[f], PlayerIdleGFX).empty()) << f;
}

// The rides as the rooms start them: the beach's door and the lift room's call.
TEST_F(LiftsTest, TheBeachsDoorTakesTheHeroDownOnceTheRightItemIsFound) {
  Screen = 64;
  Xpos = 470;
  Screen83RightItemFound = 1;
  Screen82LastPuzzle = 0;
  Screen64msg1 = 1;
  Examining = 0;
  LeftmostScreen = 64;
  RightmostScreen = 69;
  AddDelayedDialogBubble(1, 1, 1, "on the beach", "", 0, 0);
  // The key has to be down before DrawScreen() runs, since the room starts the ride from it.
  KeyPressEvent(usekey);
  const long start = FrameCount();
  // Forgets earlier calls so that the count below covers this one DrawScreen().
  calls.clear();
  DrawScreen(64);
  ReleaseAllKeys();
  EXPECT_EQ(Called("TakeLiftDown"), 1);
  // The same 580 passes as the direct ride down, so starting it through the room adds none.
  EXPECT_EQ(FrameCount() - start, 580);
  EXPECT_EQ(Screen, 81);
  EXPECT_EQ(Xpos, 230.0f);
  // The walkable range must move from 64-69 to 81-83 along with the room.
  EXPECT_EQ(LeftmostScreen, 81);
  EXPECT_EQ(RightmostScreen, 83);
  EXPECT_EQ(NewFade, 1.0f);
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
}

}  // namespace
