// The frame the scenes and the rooms' own loops share: fades and their pass counts
// in 32-bit levels, grab fades, the waits on the bubble list, and what a close
// request or a signal does while one of these loops runs.
#include "game/scenes/scene.h"

#include <csignal>
#include <cmath>

#include "game/frame/bubbles.h"
#include "game/frame/energy.h"
#include "game/frame/mainloop.h"
#include "game/frame/reset.h"
#include "game/rooms/patterns.h"
#include "tests/room_kit.h"

namespace {

using roomkit::ImagesOf;
using roomkit::Frames;

class SceneTest : public roomkit::RoomTest {};

// The alphas at which each presented pass drew the grab.
std::vector<double> GrabAlphas() {
  std::vector<double> out;
  const auto frames = Frames();
  for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
    const auto grab = ImagesOf(frames[i], Bufferscreen);
    out.push_back(grab.empty() ? -1.0 : grab.front().alpha);
  }
  return out;
}

struct FadeCase {
  const char* what;
  std::function<int()> run;
  int passes;
  Float* level;  // checked against `end` after the fade, when given
  Float end;
  double firstAlpha, lastAlpha;  // of the grab; -1 when the fade draws no grab
};

TEST_F(SceneTest, FadesTakeTheirPassCountsInThirtyTwoBitLevels) {
  auto level = [](Float* l) {
    return [l] {
      SetAlpha(*l);
      DrawImage(Bufferscreen, 0, 0, 0);
    };
  };
  const FadeCase cases[] = {
      {"out by 0.02", [&] { return FadeLevelOut(NewFade, 0.02f, level(&NewFade)); }, 51, &NewFade,
       0.0f, 1.0, 0.0},
      {"in by 0.02", [&] { return FadeLevelIn(NewFade, 0.02f, level(&NewFade)); }, 51, &NewFade,
       1.0f, 0.0, 1.0},
      {"out by 0.01", [&] { return FadeLevelOut(NewFade, 0.01f, level(&NewFade)); }, 101, &NewFade,
       0.0f, 1.0, 0.0},
      {"in by 0.01", [&] { return FadeLevelIn(NewFade, 0.01f, level(&NewFade)); }, 101, &NewFade,
       1.0f, 0.0, 1.0},
      {"dim to 0.4", [&] { return DimLevel(f1, 0.4f, level(&f1)); }, 31, nullptr, 0, 1.0, 0.4},
      {"grab out", [] { return GrabFadeOut(); }, 51, nullptr, 0, 1.0, 0.0},
      {"grab dim", [] { return GrabFadeOut(0.4f); }, 31, nullptr, 0, 1.0, 0.4},
      {"grab in", [] { return GrabFadeIn(); }, 51, nullptr, 0, 0.0, 1.0},
      {"FadeIn", [] { return FadeIn(), 51; }, 51, nullptr, 0, 0.0, 1.0},
      {"FadeOut", [] { return FadeOut(), 46; }, 46, nullptr, 0, 1.0, 0.1},
  };
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(c.what);
    ClearDrawTrace();
    const long before = FrameCount();
    EXPECT_EQ(c.run(), c.passes);
    EXPECT_EQ(FrameCount() - before, c.passes);
    if (c.level) {
      EXPECT_EQ(*c.level, c.end) << "the overshoot is put right";
    }
    const auto alphas = GrabAlphas();
    ASSERT_EQ(int(alphas.size()), c.passes);
    EXPECT_NEAR(alphas.front(), c.firstAlpha, 1e-5);
    EXPECT_NEAR(alphas.back(), c.lastAlpha, 0.011);
    // Every pass starts from a cleared screen.
    for (const auto& frame : Frames()) {
      if (frame.empty()) continue;
      EXPECT_EQ(frame.front().kind, DrawKind::Cls);
    }
    EXPECT_EQ(GetAlpha(), 1.0);
  }
  EXPECT_NEAR(Fade, 0.08f, 1e-4) << "FadeOut leaves its level just below 0.1";
}

// Two bubbles that expire on the same frame make the count jump from 3 to 1: a wait
// for exactly 2 would never end. The wait answers once at most 2 are left.
TEST_F(SceneTest, AnExactCountWaitEndsWhenTwoBubblesExpireTogether) {
  AddDelayedDialogBubble(5, 5, 1, "first", "", 10, 0);
  AddDelayedDialogBubble(5, 7, 1, "second", "", 10, 0);
  AddDelayedDialogBubble(5, 9, 1, "third", "", 200, 0);
  std::vector<int> counts;
  const int passes = PassesUntilBubblesAtMost(2, [&] {
    ShowDialogBubbles();
    counts.push_back(SpeechBubbles_list.Count());
  });
  EXPECT_EQ(SpeechBubbles_list.Count(), 1);
  EXPECT_EQ(std::count(counts.begin(), counts.end(), 2), 0) << "the count never stood at 2";
  EXPECT_EQ(passes, 10 + 239) << "the pair shows from its tenth call for 240 calls";
  EXPECT_TRUE(BubblesAtMost(1));
  EXPECT_FALSE(BubblesAtMost(0));
}

TEST_F(SceneTest, ReleasingThePlayerEndsEveryLockAndPose) {
  LockPlayer();
  EXPECT_EQ(DisableMovement, 1);
  EXPECT_EQ(DialogInProgress, 1);
  OverrideFrame = 19;
  Examining = 12;
  Idle = 1;
  ReleasePlayer(245);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(DialogInProgress, 0);
  EXPECT_EQ(OverrideFrame, 0);
  EXPECT_EQ(Examining, 0);
  EXPECT_EQ(Idle, 0);
  EXPECT_EQ(IdleCounter, 245);
}

// Each kind of blocking loop, run from inside a play frame as a room runs it, with
// the window asked to close part-way and nobody pressing Enter. The loop comes to
// its end, the request waits for the frame loop, and the game ends after that frame.
struct BlockingCase {
  const char* what;
  std::function<void()> run;
  long closeAfter = 3;  // flips into the loop; a wait that never flips gets it at once
};

TEST_F(SceneTest, ACloseRequestDuringABlockingLoopEndsTheGame) {
  const BlockingCase cases[] = {
      {"a fade of the level", [] { FadeLevelOut(NewFade, 0.01f, [] {}); }},
      {"a grab fade", [] { GrabFadeIn(); }},
      {"the shared fade in", [] { FadeIn(); }},
      {"a wait on the bubbles",
       [] {
         AddDelayedDialogBubble(5, 5, 1, "wait", "", 5, 0);
         PassesUntilBubblesAtMost(0, [] { ShowDialogBubbles(); });
       }},
      {"a wait for Enter", [] { PressEnterToContinue(); }, 0},
      {"a faint", [] {
         Screen = 30;
         LoseEnergy = 1;
         EnergyLossStep();
       }},
      {"the companion's death", [] {
         Screen = 83;
         WhoPlays = 1;
         CompanionDeathSequence();
       }},
  };
  for (const BlockingCase& c : cases) {
    SCOPED_TRACE(c.what);
    StartMode(PlatformMode::Headless);
    hookCalls = 0;
    calls.clear();
    answerEnter = false;
    LoadSavedGame = 1;  // no save file: a fresh start in the ship, no instructions
    bool ran = false;
    onCall = [&](const String& name) {
      if (name != "DrawScreen" || ran) return;
      ran = true;
      RequestCloseAt(FrameCount() + c.closeAfter);
      c.run();
    };
    RunUntilStopped([] { MainGame(); });
    EXPECT_LE(hookCalls, 200000) << "the game never returned";
    EXPECT_TRUE(ran);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "DrawScreen"), 1)
        << "the game ends after the frame that ran the loop";
    EXPECT_EQ(AppTerminate(), 0) << "the frame loop took the request";
  }
}

// The passes of a scene that runs on after a close request are shown without
// waiting for the display, so the game is soon left.
TEST_F(SceneTest, AfterACloseRequestTheSceneDoesNotWaitForTheDisplay) {
  auto syncs = [] {
    std::vector<Int> out;
    for (const DrawCall& c : DrawTrace())
      if (c.kind == DrawKind::Flip) out.push_back(c.frame);
    return out;
  };
  FadeLevelIn(NewFade, 0.02f, [] {});
  EXPECT_EQ(syncs(), std::vector<Int>(51, 1)) << "after the vertical blank";
  ClearDrawTrace();
  RequestClose();
  FadeLevelIn(NewFade, 0.02f, [] {});
  EXPECT_EQ(syncs(), std::vector<Int>(51, 0)) << "at once";
  EXPECT_EQ(ClosePending(), 1) << "left for the frame loop";
}

TEST(SceneSignalTest, SigtermDuringASceneEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        SetPlatformMode(PlatformMode::Headless);
        PlatformStart();
        SetFrameHook([](long frame) {
          if (frame == 10) std::raise(SIGTERM);
        });
        Float level = 0;
        FadeLevelOut(level, 0.01f, [] {});
        std::exit(0);  // not reached: the signal ends the process
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

}  // namespace
