// The animation counters: every member against its run, its pace, its wrap and its
// pause, from one table written out of the game's design (not out of the code).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/frame/animate.h"
#include "game/frame/state.h"
#include "tests/harness/harness.h"

namespace {

// A frame or tick global of either width.
struct Var {
  Int* i = nullptr;
  Byte* b = nullptr;
  Int Get() const { return i ? *i : Int(*b); }
  void Set(Int v) const {
    if (i) *i = v;
    else *b = ToByte(v);
  }
  bool IsByte() const { return b != nullptr; }
};
Var V(Int& v) { return {&v, nullptr}; }
Var V(Byte& v) { return {nullptr, &v}; }

struct MemberCase {
  const char* name;
  std::function<void()> call;
  std::function<void(Int)> callPaused;  // set for the members with the paused argument
  Var frame, tick;
  Int first, last, callsPerStep;
};

template <Int (*F)(Int)>
MemberCase Paused(const char* name, Var frame, Var tick, Int first, Int last, Int calls) {
  return {name, [] { F(0); }, [](Int p) { F(p); }, frame, tick, first, last, calls};
}
template <Int (*F)()>
MemberCase Plain(const char* name, Var frame, Var tick, Int first, Int last, Int calls) {
  return {name, [] { F(); }, nullptr, frame, tick, first, last, calls};
}

std::vector<MemberCase> Members() {
  return {
      Paused<Animate>("Animate", V(Frame), V(FrameDelay), 0, 6, 8),
      Paused<AnimateBackwards>("AnimateBackwards", V(Frame), V(FrameDelay), 6, 0, 8),
      Plain<AnimatePelkaForwards2>("AnimatePelkaForwards2", V(Frame), V(FrameDelay), 0, 6, 8),
      Plain<AnimateIdle>("AnimateIdle", V(IdleFrame), V(FrameDelay), 0, 7, 10),
      Plain<AnimateWorkFrames>("AnimateWorkFrames", V(WorkFrame), V(FrameDelay), 0, 19, 10),
      Plain<AnimateIdleNPC>("AnimateIdleNPC", V(IdleFrameNPC), V(FrameDelayNPC), 0, 8, 10),
      Plain<AnimateConsoleRoomColumnFrame>("AnimateConsoleRoomColumnFrame",
                                           V(ConsoleRoomColumnFrame), V(FrameDelay2), 0, 14, 10),
      Plain<AnimateKneal>("AnimateKneal", V(KnealFrame), V(KnealDelay), 0, 6, 5),
      Plain<AnimatePelkaForwards>("AnimatePelkaForwards", V(PelkaFrame), V(PelkaFrameDelay), 0,
                                  6, 8),
      Plain<AnimatePelkaBackwards>("AnimatePelkaBackwards", V(PelkaFrame), V(PelkaFrameDelay),
                                   29, 23, 9),
      Plain<AnimatePelkaBackwardsLow>("AnimatePelkaBackwardsLow", V(PelkaFrame),
                                      V(PelkaFrameDelay), 6, 0, 9),
      Plain<AnimatePelkaBackwardsLowV2>("AnimatePelkaBackwardsLowV2", V(PelkaFrame),
                                        V(PelkaFrameDelay), 5, 0, 9),
      Plain<AnimateIdlePelka>("AnimateIdlePelka", V(PelkaFrame), V(PelkaFrameDelay), 0, 5, 25),
      Plain<Animate2FramesFast>("Animate2FramesFast", V(OmbrelFrame), V(OmbrelFrameDelay), 0, 1,
                                19),
      Plain<Animate3FramesFast>("Animate3FramesFast", V(OmbrelFrame), V(OmbrelFrameDelay), 0, 2,
                                9),
      Plain<Animate3FramesSlow2>("Animate3FramesSlow2", V(OmbrelFrame), V(OmbrelFrameDelay), 0,
                                 2, 17),
      Plain<Animate4FramesSlow>("Animate4FramesSlow", V(OmbrelFrame), V(OmbrelFrameDelay), 0, 3,
                                17),
      Plain<Animate4FramesSlower>("Animate4FramesSlower", V(OmbrelFrame), V(OmbrelFrameDelay), 0,
                                  3, 25),
      Plain<Animate4SlowFrames>("Animate4SlowFrames", V(GrendakFrame), V(GrendakFrameDelay), 0,
                                3, 91),
      Plain<AnimateGrendak>("AnimateGrendak", V(GrendakFrame), V(GrendakFrameDelay), 0, 4, 10),
      Plain<Animate3GrendakFrames>("Animate3GrendakFrames", V(GrendakFrame),
                                   V(GrendakFrameDelay), 0, 2, 26),
      Plain<TapThyFeet>("TapThyFeet", V(GrendakFrame), V(GrendakFrameDelay), 0, 1, 33),
      Paused<AnimateDraskan>("AnimateDraskan", V(DraskanFrame), V(DraskanFrameDelay), 0, 7, 13),
      Plain<AnimateDraskan2>("AnimateDraskan2", V(DraskanFrame), V(DraskanFrameDelay), 0, 6, 13),
      Plain<AnimateDraskanScreen71>("AnimateDraskanScreen71", V(DraskanFrame),
                                    V(DraskanFrameDelay), 0, 3, 25),
      Plain<AnimateShiftgate>("AnimateShiftgate", V(ShiftgateFrame), V(ShiftgateFrameDelay), 0,
                              2, 17),
      Plain<AnimateZorvaks>("AnimateZorvaks", V(ZorvakFrame), V(ZorvakFrameDelay), 0, 2, 13),
      Plain<Animate3Frames2>("Animate3Frames2", V(Frame3), V(Frame3Delay), 0, 2, 13),
      Plain<Animate3FramesSlow>("Animate3FramesSlow", V(DazedFrame), V(DazedDelay), 0, 2, 81),
      Plain<AnimateTobble>("AnimateTobble", V(TobbleFrame), V(TobbleFrameDelay), 1, 4, 9),
  };
}

class AnimateTest : public HeadlessTest {};

TEST_F(AnimateTest, EveryMemberStepsWrapsAndPausesByItsRow) {
  for (const MemberCase& m : Members()) {
    SCOPED_TRACE(m.name);
    const Int dir = m.first <= m.last ? 1 : -1;
    const Int runLength = (m.last - m.first) * dir + 1;

    // Pace and run: from the first frame with the tick at 0, the frame moves once
    // every callsPerStep calls, one frame in the run's direction, and the first frame
    // follows the last.
    m.frame.Set(m.first);
    m.tick.Set(0);
    Int expected = m.first;
    for (Int step = 1; step <= runLength + 1; ++step) {
      for (Int k = 1; k < m.callsPerStep; ++k) {
        m.call();
        ASSERT_EQ(m.frame.Get(), expected) << "step " << step << " call " << k;
        ASSERT_EQ(m.tick.Get(), k);
      }
      m.call();
      expected = expected == m.last ? m.first : expected + dir;
      ASSERT_EQ(m.frame.Get(), expected) << "step " << step;
      ASSERT_EQ(m.tick.Get(), 0);
    }

    // Entry wrap on the end side: the frame restarts at once, before the tick counts.
    m.frame.Set(m.last + dir);
    m.tick.Set(0);
    m.call();
    EXPECT_EQ(m.frame.Get(), m.first);
    EXPECT_EQ(m.tick.Get(), 1);

    // The other side is left alone and steps into the run. (A Byte frame cannot lie
    // below 0: -1 stores as 255, which is beyond the end.)
    if (!m.frame.IsByte()) {
      m.frame.Set(m.first - dir);
      m.tick.Set(0);
      m.call();
      EXPECT_EQ(m.frame.Get(), m.first - dir);
      m.tick.Set(m.callsPerStep - 1);
      m.call();
      EXPECT_EQ(m.frame.Get(), m.first);
    }

    // A tick left above the limit by another writer steps at the next call.
    m.frame.Set(m.first);
    m.tick.Set(m.callsPerStep + 20);
    m.call();
    EXPECT_EQ(m.frame.Get(), m.first + dir);
    EXPECT_EQ(m.tick.Get(), 0);

    // Paused: nothing at all, not even the entry wrap or the tick.
    if (m.callPaused) {
      m.frame.Set(m.last + dir);
      m.tick.Set(m.callsPerStep - 1);
      m.callPaused(1);
      m.callPaused(-3);
      EXPECT_EQ(m.frame.Get(), m.last + dir);
      EXPECT_EQ(m.tick.Get(), m.callsPerStep - 1);
    }
  }
}

TEST_F(AnimateTest, MembersOfOnePairShareTheirTick) {
  // The walk and the idle pose share FrameDelay: called together each steps about
  // twice as often.
  Frame = 0;
  IdleFrame = 0;
  FrameDelay = 0;
  Animate(0);
  AnimateIdle();
  EXPECT_EQ(FrameDelay, 2);
  for (int k = 0; k < 3; ++k) {
    Animate(0);
    AnimateIdle();
  }
  EXPECT_EQ(Frame, 0);
  Animate(0);  // the fifth walk call, not the eighth, steps the walk
  EXPECT_EQ(Frame, 1);
  EXPECT_EQ(FrameDelay, 0);

  // The idle companion's frame 5 lies above the left walk's run: it restarts at 29.
  PelkaFrame = 5;
  PelkaFrameDelay = 0;
  AnimatePelkaBackwards();
  EXPECT_EQ(PelkaFrame, 29);

  // Frame 9, left by a scene: the walk restarts it, the backwards walk counts it down.
  Frame = 9;
  FrameDelay = 0;
  Animate(0);
  EXPECT_EQ(Frame, 0);
  Frame = 9;
  FrameDelay = 7;
  AnimateBackwards(0);
  EXPECT_EQ(Frame, 8);
}

TEST_F(AnimateTest, TheRobotDogRestartsAtOneAndLeavesZeroAlone) {
  TobbleFrame = 0;
  TobbleFrameDelay = 0;
  for (int k = 0; k < 8; ++k) AnimateTobble();
  EXPECT_EQ(TobbleFrame, 0);
  AnimateTobble();
  EXPECT_EQ(TobbleFrame, 1);
  TobbleFrame = 7;
  AnimateTobble();
  EXPECT_EQ(TobbleFrame, 1);
}

TEST_F(AnimateTest, TheShipsLightsAndRoomElevensLampsStepTogether) {
  OmbrelFrame = 0;
  OmbrelFrameDelay = 0;
  OmbrelLightFrame = 0;
  scr11a = 0;
  scr11b = 0;
  struct Seen {
    Int ombrel, light, a, b;
  };
  std::vector<Seen> steps;
  for (int call = 1; call <= 14 * 6; ++call) {
    AnimateOmbrel();
    if (call % 14 == 0) {
      steps.push_back({OmbrelFrame, OmbrelLightFrame, scr11a, scr11b});
    } else {
      ASSERT_EQ(OmbrelFrameDelay, call % 14) << "call " << call;
    }
  }
  const std::vector<Seen> expected = {{1, 1, 1, 0}, {2, 2, 0, 1}, {3, 0, 1, 1},
                                      {4, 1, 0, 0}, {0, 2, 1, 0}, {1, 0, 0, 1}};
  ASSERT_EQ(steps.size(), expected.size());
  for (std::size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(steps[k].ombrel, expected[k].ombrel);
    EXPECT_EQ(steps[k].light, expected[k].light);
    EXPECT_EQ(steps[k].a, expected[k].a);
    EXPECT_EQ(steps[k].b, expected[k].b);
  }

  // The entry test looks at the light only: a ship frame above 4 waits for a step.
  OmbrelFrame = 9;
  OmbrelLightFrame = 5;
  OmbrelFrameDelay = 0;
  AnimateOmbrel();
  EXPECT_EQ(OmbrelFrame, 9);
  EXPECT_EQ(OmbrelLightFrame, 0);
  OmbrelFrameDelay = 13;
  AnimateOmbrel();
  EXPECT_EQ(OmbrelFrame, 0);
  EXPECT_EQ(OmbrelLightFrame, 1);
}

}  // namespace
