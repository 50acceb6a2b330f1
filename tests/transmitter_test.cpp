// The matter transmitter's four trips, headless: the passes of each loop, what each
// trip leaves, the steering onto room 70's pad, the lights' flicker, room 96's door
// picture, the bubbles and the casing's first return.
#include "game/scenes/transmitter.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/inventory.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "tests/room_kit.h"
#include "tests/speech_items_kit.h"

namespace {

using roomkit::ImagesOf;

// Sets the state in which a trip begins and then calls the trip's function directly, without
// walking to the pad. A trip runs its own frame loops to the end before it returns, so the tests
// read the variables and the draw trace afterwards, or look in during a pass through onCall.
class TransmitterTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    if (HasFatalFailure()) return;
    kit::LoadSound("VethraShiftgate");
    if (HasFatalFailure()) return;
    Fresh();
  }
  // A test may stop with a key still held down, so the keys are released before the base fixture
  // is torn down.
  void TearDown() override {
    ReleaseAllKeys();
    RoomTest::TearDown();
  }
  // The common ground for both directions. From70 and From96 call it first because the reset would
  // otherwise overwrite what they set.
  static void Fresh() {
    SetAndResetNeededVars();
    Items_list.Clear();
    SoundON = 1;
    NewFade = 1.0f;
    CurrentWorld = 5;
    Ypos = 260;
    FlushKeys();
    // Called only to use up the sounds noted so far; the result is dropped. The trips are then
    // expected to show exactly their own two plays.
    kit::PlayedSounds();
  }
  // The state a room's pad leaves in the frame it starts a trip.
  static void From70(Byte who, Float x) {
    Fresh();
    Screen = 70;
    WhoPlays = who;
    Xpos = x;
    LeftmostScreen = 64;
    RightmostScreen = 69;
    TeleportPelka = 1;
    Screen70ShiftgateActive = 1;
    DisableMovement = 1;
    IdleCounter = 0;
    FrameDelay = 0;
    WorkFrame = 0;
  }
  // Unlike From70, this sets no movement lock. Examining is 30 here, and the tests that watch the
  // casing's pose or steps on the way back set it to 0 after this call.
  static void From96(Byte who) {
    Fresh();
    Screen = 96;
    WhoPlays = who;
    Xpos = 660;
    LeftmostScreen = 93;
    RightmostScreen = 96;
    Examining = 30;
    IdleCounter = 0;
    FrameDelay = 0;
    WorkFrame = 0;
  }
};

// One row for each trip: who travels, 1 for the companion and 4 for the casing, which room it
// starts from, and the function that plays it.
struct Trip {
  const char* name;
  Byte who;
  bool from70;
  Int (*run)();
};
const Trip kTrips[] = {
    {"Screen70ShiftgateOstrel", 1, true, Screen70ShiftgateOstrel},
    {"Screen70ShiftgateZorvak", 4, true, Screen70ShiftgateZorvak},
    {"Screen96ShiftgatePelka", 1, false, Screen96ShiftgatePelka},
    {"Screen96ShiftgateZorvak", 4, false, Screen96ShiftgateZorvak},
};

// The 284 passes are 40 for the climb, four fades of 51 and 40 for walking off: 40 + 204 + 40. The
// rooms change after pass 142, halfway through.
TEST_F(TransmitterTest, EachTripTakes284PassesAndLeavesItsArrival) {
  for (const Trip& t : kTrips) {
    SCOPED_TRACE(t.name);
    if (t.from70) {
      From70(t.who, 500);
    } else {
      From96(t.who);
    }
    // Queued beforehand to tell the directions apart: the trip from room 70 clears the waiting
    // bubbles, while the trip from room 96 keeps them.
    AddDelayedDialogBubble(1, 1, 1, "before the trip", "", 0, 0);
    const long start = FrameCount();
    t.run();
    EXPECT_EQ(FrameCount() - start, 284);
    EXPECT_EQ(kit::PlayedSounds(),
              (std::vector<String>{"vethrashiftgate", "vethrashiftgate"}));
    EXPECT_EQ(Ypos, 260.0f);
    EXPECT_EQ(OverrideFrame, 0);
    EXPECT_EQ(NewFade, 1.0f);
    EXPECT_EQ(WhoPlays, t.who);
    if (t.from70) {
      EXPECT_EQ(Screen, 96);
      EXPECT_EQ(Xpos, 660.0f);
      EXPECT_EQ(Retning, 1);
      EXPECT_EQ(RightmostScreen, 96);
      EXPECT_EQ(LeftmostScreen, 64) << "left to room 96";
      EXPECT_EQ(Frame, 0);
      EXPECT_EQ(DisableMovement, 0);
      EXPECT_EQ(DialogInProgress, 0);
      EXPECT_EQ(Idle, 0);
      EXPECT_EQ(IdleCounter, 245);
      EXPECT_EQ(TeleportPelka, 0);
      EXPECT_EQ(Screen70ShiftgateActive, 0);
      EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
      EXPECT_EQ(Screen71Cinematic2, 0);
    } else {
      EXPECT_EQ(Screen, 70);
      EXPECT_EQ(Xpos, 480.0f);
      EXPECT_EQ(Retning, 0);
      EXPECT_EQ(LeftmostScreen, 64);
      EXPECT_EQ(RightmostScreen, 69);
      EXPECT_EQ(DisableMovement, 0);
      ASSERT_FALSE(SpeechBubbles_list.IsEmpty());
      EXPECT_EQ(SpeechBubbles_list.First()->txt1, "before the trip") << "kept, and not aged";
      EXPECT_EQ(SpeechBubbles_list.First()->Time, 240);
      // Only the casing's return adds a remark, so its list holds two bubbles, the waiting one
      // first and the new one last.
      const bool casing = t.who == 4;
      EXPECT_EQ(Screen71Cinematic2, casing ? 1 : 0);
      EXPECT_EQ(Screen70BackMsg, casing ? 1 : 0);
      EXPECT_EQ(SpeechBubbles_list.Count(), casing ? 2 : 1);
      if (casing) {
        EXPECT_EQ(SpeechBubbles_list.Last()->txt1, "Now what?");
        EXPECT_EQ(SpeechBubbles_list.Last()->txt2, "I seem to be stuck in here!");
        EXPECT_EQ(SpeechBubbles_list.Last()->who, 4);
      }
    }
  }
}

TEST_F(TransmitterTest, TheCasingAsksNowWhatOnlyOnItsFirstReturn) {
  From96(4);
  Screen96ShiftgateZorvak();
  From96(4);
  // Set after From96, whose reset runs first. This flag is what holds the remark back on a later
  // return.
  Screen70BackMsg = 1;
  Screen71Cinematic2 = 7;  // a later return, long after the rescue
  Screen96ShiftgateZorvak();
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
  // The value 7 is overwritten too: the casing's return sets this to 1 whether or not the remark
  // is made.
  EXPECT_EQ(Screen71Cinematic2, 1);
}

// Onto room 70's pad the figure is steered toward 508..516 while it climbs, for 40
// passes; one already up there still gets one pass.
TEST_F(TransmitterTest, TheClimbOntoRoom70sPadSteersTowardItsMiddle) {
  // Each row gives the start and then the x, facing and passes expected at the top. The climb is 1
  // a pass, so 260 to 220 takes 40, and the steering is 2 a pass: 400 + 80 = 480 and 600 - 80 =
  // 520. From 470 at full height the single pass gives 472. Facing 0 is right and 1 is left.
  struct Case {
    Float from;
    Float fromY;
    Float x;
    Int facing;
    long climb;
  } cases[] = {
      {400, 260, 480, 0, 40}, {511, 260, 511, 1, 40}, {600, 260, 520, 1, 40},
      {511, 220, 511, 0, 1},  // nothing moves: the facing stays as it was
      {470, 220, 472, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    From70(1, c.from);
    // Has to follow From70, which puts the figure back at 260.
    Ypos = c.fromY;
    long climbEnd = 0;
    Float x = 0;
    Int facing = -1;
    // Notes the first flip at which the figure is at full height; later flips are ignored because
    // climbEnd is no longer 0. The frame count rises after the flip, hence the 1 added: the 40th
    // flip sees start + 39 and gives a climb of 40.
    onCall = [&](const String& name) {
      if (name == "FlipScreen" && climbEnd == 0 && Ypos <= 220.0f) {
        climbEnd = FrameCount() + 1;
        x = Xpos;
        facing = Retning;
      }
    };
    const long start = FrameCount();
    Screen70ShiftgateOstrel();
    // The hook refers to variables of this loop round, so it is removed before they go out of
    // scope.
    onCall = nullptr;
    EXPECT_EQ(climbEnd - start, c.climb);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(facing, c.facing);
  }
}

// The room-70 lights flicker only while the figure fades out there; room 96's
// flicker between 0.4 and 0.6 both ways; on the way back room 70's stay lit.
TEST_F(TransmitterTest, TheLightsFlickerByRoomAndDirection) {
  // Collects the alpha of each drawn light from the passes from up to, but not including, to. The
  // passes follow the loops of a trip: 0 to 40 climb, 40 to 91 figure out, 91 to 142 room out, 142
  // to 193 room in, 193 to 244 figure in, 244 to 284 walking off.
  auto alphas = [](const std::vector<std::vector<DrawCall>>& frames, std::size_t from,
                   std::size_t to) {
    std::vector<double> out;
    for (std::size_t f = from; f < to && f < frames.size(); ++f)
      for (const DrawCall& c : ImagesOf(frames[f], Screen70ShiftgateLights)) out.push_back(c.alpha);
    return out;
  };
  From70(1, 511);
  ClearDrawTrace();
  Screen70ShiftgateOstrel();
  auto frames = roomkit::Frames();
  for (double a : alphas(frames, 0, 40)) EXPECT_EQ(a, 1.0);
  for (double a : alphas(frames, 40, 91)) {
    EXPECT_GE(a, 0.3);
    EXPECT_LT(a, 0.6);
  }
  const auto fadeOut = alphas(frames, 91, 142);
  // Two lights are drawn in each of the 51 passes, so 102 values show that none was left out.
  ASSERT_EQ(fadeOut.size(), 2u * 51);
  EXPECT_EQ(fadeOut.front(), 1.0) << "the room's fade takes the pad with it";
  EXPECT_TRUE(alphas(frames, 142, 193).empty()) << "room 96 fades in without its pad";
  for (double a : alphas(frames, 193, 244)) {
    EXPECT_GE(a, 0.4);
    EXPECT_LT(a, 0.6);
  }
  // The beam jumps to full strength as room 70 fades out.
  const auto beamUp = ImagesOf(frames[39], Scr70ShiftgateGFX);
  ASSERT_EQ(beamUp.size(), 1u);
  EXPECT_EQ(beamUp[0].alpha, 0.5);
  EXPECT_EQ(beamUp[0].x, 448);
  const auto beamOut = ImagesOf(frames[91], Scr70ShiftgateGFX);
  ASSERT_EQ(beamOut.size(), 1u);
  EXPECT_EQ(beamOut[0].alpha, 1.0);
  const auto beam96 = ImagesOf(frames[193], Scr70ShiftgateGFX);
  ASSERT_EQ(beam96.size(), 1u);
  EXPECT_EQ(beam96[0].x, 605);
  EXPECT_EQ(beam96[0].alpha, 0.5);

  From96(1);
  // The passes are counted from the start of the trace, so the first trip has to be cleared away
  // for index 40 to mean the same loop again.
  ClearDrawTrace();
  Screen96ShiftgatePelka();
  frames = roomkit::Frames();
  for (double a : alphas(frames, 40, 91)) {
    EXPECT_GE(a, 0.4);
    EXPECT_LT(a, 0.6);
  }
  // The last two loops together, 51 + 40 = 91 passes.
  const auto back = alphas(frames, 193, 284);
  ASSERT_EQ(back.size(), 2u * 91);
  for (double a : back) EXPECT_EQ(a, 1.0);
}

TEST_F(TransmitterTest, Room96ShowsItsDoorAsItStands) {
  for (Byte open : {Byte(0), Byte(1)}) {
    SCOPED_TRACE(int(open));
    From96(1);
    Screen96DoorOpen = open;
    OmbrelFrame = 2;
    ClearDrawTrace();
    Screen96ShiftgatePelka();
    const auto frames = roomkit::Frames();
    // The first 142 passes play in room 96. In each of them either the door or its light is drawn,
    // never both.
    for (std::size_t f = 0; f < 142; ++f) {
      EXPECT_EQ(ImagesOf(frames[f], Screen96door).size(), open ? 0u : 1u) << f;
      EXPECT_EQ(ImagesOf(frames[f], Screen96doorlight).size(), open ? 1u : 0u) << f;
      ASSERT_EQ(ImagesOf(frames[f], Screen96fx).size(), 1u) << f;
      EXPECT_EQ(ImagesOf(frames[f], Screen96fx)[0].frame, 2) << "one frame throughout";
      EXPECT_EQ(ImagesOf(frames[f], Screen96Shadow2).size(), 1u);
    }
  }
  // From room 70 the strip shows frame 0.
  From70(1, 511);
  // Set to 3 to show that the trip from room 70 does not take the strip's frame from here, as the
  // trip from room 96 does.
  OmbrelFrame = 3;
  ClearDrawTrace();
  Screen70ShiftgateOstrel();
  EXPECT_EQ(ImagesOf(roomkit::Frames()[200], Screen96fx)[0].frame, 0);
}

// Pass 60 lies in the figure's fade at the start, pass 220 in its fade at the arrival, and pass
// 270 in the last loop, where it moves away from the pad.
TEST_F(TransmitterTest, TheFiguresAreDrawnInTheirOwnPoses) {
  From70(1, 511);
  ClearDrawTrace();
  Screen70ShiftgateOstrel();
  auto frames = roomkit::Frames();
  EXPECT_EQ(ImagesOf(frames[60], PelkaFrames)[0].frame, 21) << "standing on the pad";
  EXPECT_EQ(ImagesOf(frames[220], PelkaFrames)[0].frame, 21);
  const Int walkingOff = ImagesOf(frames[270], PelkaFrames)[0].frame;
  // The walk goes through several frames, so a range is checked and not one phase of the step.
  EXPECT_GE(walkingOff, 23);
  EXPECT_LE(walkingOff, 29);

  From70(4, 511);
  ClearDrawTrace();
  Screen70ShiftgateZorvak();
  frames = roomkit::Frames();
  EXPECT_EQ(ImagesOf(frames[60], ZorvakBlueGFX)[0].frame, 6) << "the casing facing left";
  // The figure stands at 220 after the climb, and the casing's picture is drawn 54 below that.
  EXPECT_EQ(ImagesOf(frames[60], ZorvakBlueGFX)[0].y, 220 + 54);
  EXPECT_EQ(ImagesOf(frames[220], ZorvakBlueGFX)[0].frame, 6);
  const Int rolling = ImagesOf(frames[270], ZorvakBlueGFX)[0].frame;
  EXPECT_GE(rolling, 6);
  EXPECT_LE(rolling, 8);

  // Back in room 70 the companion stands facing right; the closed casing faces right.
  From96(1);
  ClearDrawTrace();
  Screen96ShiftgatePelka();
  EXPECT_EQ(ImagesOf(roomkit::Frames()[220], PelkaFrames)[0].frame, 7);
  From96(4);
  Examining = 0;
  ClearDrawTrace();
  Screen96ShiftgateZorvak();
  const Int back = ImagesOf(roomkit::Frames()[220], ZorvakBlueGFX)[0].frame;
  // Frames 0 to 2 show the casing facing right, as 6 to 8 show it facing left.
  EXPECT_GE(back, 0);
  EXPECT_LE(back, 2);
}

// Nothing locks the casing on its way back: in the last two loops it walks with the
// keys.
TEST_F(TransmitterTest, TheCasingCanBeWalkedAsItComesBack) {
  From96(4);
  Examining = 0;
  // The key stays down for the whole trip, yet it takes effect only once the casing has been set
  // at 480 in room 70.
  KeyPressEvent(rightkey);
  Screen96ShiftgateZorvak();
  ReleaseAllKeys();
  EXPECT_EQ(Screen, 70);
  EXPECT_GT(Xpos, 480.0f);
  EXPECT_LT(Xpos, 949.0f) << "never as far as the room's edge";
  EXPECT_EQ(Retning, 0);

  // The same key held for the companion moves nothing, so she ends exactly where the trip puts
  // her.
  From96(1);
  KeyPressEvent(rightkey);
  Screen96ShiftgatePelka();
  ReleaseAllKeys();
  EXPECT_EQ(Xpos, 480.0f) << "the companion's trip back calls no keys";
}

}  // namespace
