// Modes, the clocks, random numbers, the close request, process start and end, and
// the harness that drives blocking game loops.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <set>
#include <vector>

#include "platform/trace.h"
#include "tests/harness/harness.h"

namespace {

namespace fs = std::filesystem;

// Must run before anything sets a mode in this process.
TEST(ModeTest, DefaultFollowsTheVideoDriver) {
  // An unset variable gives a null pointer, so driver is tested before a String is built from it.
  // Unset, or set to another name, the expected mode is Window.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  bool offscreen = driver && String(driver) == "offscreen";
  EXPECT_EQ(GetPlatformMode(), offscreen ? PlatformMode::Offscreen : PlatformMode::Window);
  EXPECT_FALSE(IsHeadless());
}

using SystemTest = HeadlessTest;

// The fixture has already chosen Headless, so this sets the same mode a second time. Frames, time,
// a pending close and a hook are all left behind first, to show that the reset does not depend on
// the mode changing.
TEST_F(SystemTest, SettingTheModeStartsAfresh) {
  EXPECT_TRUE(IsHeadless());
  for (int i = 0; i < 5; ++i) Flip(1);
  Delay(100);
  RequestClose();
  int calls = 0;
  SetFrameHook([&](long) { ++calls; });
  SetPlatformMode(PlatformMode::Headless);
  EXPECT_EQ(FrameCount(), 0);
  EXPECT_EQ(MilliSecs(), 0);
  EXPECT_EQ(AppTerminate(), 0) << "a request of an earlier run is forgotten";
  // This flip is what would reach the old hook; without it calls would stay 0 even if the hook
  // were still installed.
  Flip(1);
  EXPECT_EQ(calls, 0) << "the hook of an earlier run is dropped";
}

TEST_F(SystemTest, VirtualClockMovesOnlyWithFlipsAndDelays) {
  EXPECT_EQ(MilliSecs(), 0);
  for (int i = 0; i < 3; ++i) Flip(1);
  // At 60 flips a second, three flips make 3 * 1000 / 60 = 50 ms.
  EXPECT_EQ(MilliSecs(), 50);
  // Starting at 3 brings the total to 60 flips. The argument -1 must move the clock by the same
  // step as 1.
  for (int i = 3; i < 60; ++i) Flip(-1);
  EXPECT_EQ(MilliSecs(), 1000) << "60 flips are exactly one second";
  EXPECT_EQ(FrameCount(), 60);
  for (int i = 0; i < 600; ++i) Flip(1);
  // 660 flips in all make 11 s. A clock that added a whole 16 or 17 ms per flip would stand at
  // 10560 or 11220 here.
  EXPECT_EQ(MilliSecs(), 11000) << "no drift from rounding";
  Delay(250);
  EXPECT_EQ(MilliSecs(), 11250);
  // A zero or negative delay must leave the clock where it is, not turn it back.
  Delay(0);
  Delay(-40);
  EXPECT_EQ(MilliSecs(), 11250);
  AdvanceVirtualClock(7);
  EXPECT_EQ(MilliSecs(), 11257);
  EXPECT_EQ(FrameCount(), 660) << "delays are not frames";
  EXPECT_EQ(MilliSecs(), 11257) << "time does not pass by itself";
}

TEST_F(SystemTest, HookRunsOnEveryFlipAndDelay) {
  std::vector<std::pair<long, Int>> seen;  // frame, clock at the call
  SetFrameHook([&](long frame) { seen.push_back({frame, MilliSecs()}); });
  Flip(1);
  Flip(1);
  Delay(500);
  Flip(1);
  // Times are cut to whole milliseconds: 1000 / 60 gives 16 and 2000 / 60 gives 33. The third
  // entry comes from Delay, with the frame still 2. The last flip lands on 50 + 500 = 550.
  std::vector<std::pair<long, Int>> want = {{1, 16}, {2, 33}, {2, 33}, {3, 550}};
  EXPECT_EQ(seen, want) << "Delay calls the hook before the clock moves";
}

TEST_F(SystemTest, HookMayReplaceItselfAndThrow) {
  int second = 0;
  // The first flip runs the outer hook, which installs the inner one while it is itself being
  // called. The inner hook therefore counts from frame 2 and has run twice when it throws on frame
  // 3.
  SetFrameHook([&](long) {
    SetFrameHook([&](long frame) {
      ++second;
      if (frame == 3) throw HarnessStop{frame};
    });
  });
  Flip(1);
  Flip(1);
  // The exception has to pass through Flip to the caller, since the harness leaves blocking loops
  // this way.
  EXPECT_THROW(Flip(1), HarnessStop);
  EXPECT_EQ(second, 2);
  EXPECT_EQ(FrameCount(), 3) << "the frame was counted before the hook threw";
  // A null hook removes the current one; flips go on counting without it.
  SetFrameHook(nullptr);
  Flip(1);
  EXPECT_EQ(FrameCount(), 4);
}

TEST_F(SystemTest, CloseRequestStaysPendingUntilRead) {
  EXPECT_EQ(AppTerminate(), 0);
  RequestClose();
  // A second request before the first is read adds nothing: the request is a flag, not a counter,
  // so one read uses up both.
  RequestClose();
  for (int i = 0; i < 10; ++i) Flip(1);
  Delay(1000);
  EXPECT_EQ(AppTerminate(), 1);
  EXPECT_EQ(AppTerminate(), 0) << "reading clears it";
}

TEST_F(SystemTest, RandIncludesBothBoundsInEitherOrder) {
  // a and b are the arguments as passed, possibly the larger first; lo and hi are the bounds
  // expected in rising order.
  struct Case {
    Int a, b, lo, hi;
  } cases[] = {
      {1, 3, 1, 3}, {3, 1, 1, 3}, {-30, 0, -30, 0}, {0, 1, 0, 1}, {7, 7, 7, 7}, {1, 100, 1, 100},
  };
  for (const auto& c : cases) {
    std::set<Int> got;
    // The widest case has 100 values, so each is expected about 50 times in 5000 draws and a
    // missing one is practically ruled out.
    for (int i = 0; i < 5000; ++i) {
      Int v = Rand(c.a, c.b);
      ASSERT_GE(v, c.lo);
      ASSERT_LE(v, c.hi);
      got.insert(v);
    }
    // With the draws inside the bounds, a set as large as the range proves that each value came
    // up, both ends included. For 7..7 that size is 1.
    EXPECT_EQ(got.size(), size_t(c.hi - c.lo + 1)) << c.a << ".." << c.b;
  }
  std::set<Int> one;
  for (int i = 0; i < 1000; ++i) one.insert(Rand(6));
  EXPECT_EQ(one, (std::set<Int>{1, 2, 3, 4, 5, 6})) << "Rand(n) is 1..n";
  // The whole Int range, without overflow.
  const Int lo = std::numeric_limits<Int>::min(), hi = std::numeric_limits<Int>::max();
  // The width of this range, 2^32 - 1, does not fit in an Int. Seeing both signs shows that the
  // draw did not collapse to one half.
  bool negative = false, positive = false;
  for (int i = 0; i < 100; ++i) {
    Int v = Rand(lo, hi);
    negative |= v < 0;
    positive |= v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST_F(SystemTest, RandIsRoughlyUniform) {
  int counts[10] = {};
  const int n = 100000;
  for (int i = 0; i < n; ++i) ++counts[Rand(0, 9)];
  // Each digit is expected 10000 times, give or take 1000. The standard deviation is about 95, so
  // chance alone does not reach that limit.
  for (int c : counts) EXPECT_NEAR(c, n / 10, n / 100);
}

TEST_F(SystemTest, RndStaysInItsHalfOpenRange) {
  // The starting values lie outside 1..4 on the wrong side, so the first draw replaces both.
  double lowest = 10, highest = -10, sum = 0;
  for (int i = 0; i < 20000; ++i) {
    double v = Rnd(1.0, 4.0);
    ASSERT_GE(v, 1.0);
    ASSERT_LT(v, 4.0);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    sum += v;
    double w = Rnd(5.0);
    ASSERT_GE(w, 0.0);
    ASSERT_LT(w, 5.0);
    double u = Rnd();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
  // About 67 of the 20000 draws fall within 0.01 of each end, so both ends of the range must have
  // been approached.
  EXPECT_LT(lowest, 1.01);
  EXPECT_GT(highest, 3.99);
  EXPECT_NEAR(sum / 20000, 2.5, 0.05);
  // With equal bounds the half-open range is empty, and the bound itself comes back.
  EXPECT_EQ(Rnd(2.0, 2.0), 2.0);
}

TEST_F(SystemTest, SeedsRepeatTheirSequence) {
  // Eight draws out of a million values make a chance match between two different sequences
  // negligible.
  auto draw = [] {
    std::vector<Int> v;
    for (int i = 0; i < 8; ++i) v.push_back(Rand(1, 1000000));
    return v;
  };
  SeedRnd(1234);
  auto a = draw();
  SeedRnd(1234);
  EXPECT_EQ(draw(), a);
  SeedRnd(1235);
  EXPECT_NE(draw(), a);
  // Every headless run starts from the same seed.
  SetPlatformMode(PlatformMode::Headless);
  // These eight draws move the generator on, so the second sequence can match only if setting the
  // mode seeds it again.
  auto b = draw();
  SetPlatformMode(PlatformMode::Headless);
  EXPECT_EQ(draw(), b);
}

TEST(RealClockTest, DelaySleepsAndTheClockRuns) {
  SetPlatformMode(PlatformMode::Window);
  Int start = MilliSecs();
  Delay(30);
  Int elapsed = MilliSecs() - start;
  EXPECT_GE(elapsed, 30);
  // The upper limit is loose on purpose: a busy machine may sleep well past 30 ms.
  EXPECT_LT(elapsed, 1000);
  // The mode belongs to the whole process and this test has no fixture, so it leaves the real
  // clock itself.
  SetPlatformMode(PlatformMode::Headless);
}

TEST(ProcessTest, PrintEndsTheLineWithCrLfAndFlushes) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  // Text still buffered for the real output must go out now, or it would land in the pipe ahead of
  // the expected bytes.
  fflush(stdout);
  // A second descriptor keeps the real output open while descriptor 1 points to the pipe.
  int saved = dup(1);
  dup2(fds[1], 1);
  Print("FreeAudio");
  Print("");
  // Read before anyone else flushes: the bytes must already be in the pipe.
  fcntl(fds[0], F_SETFL, O_NONBLOCK);
  char buf[64];
  ssize_t n = read(fds[0], buf, sizeof buf);
  // Output is restored before the assertions, so that their messages are not written into the pipe
  // and an early return leaves nothing redirected.
  dup2(saved, 1);
  close(saved);
  close(fds[0]);
  close(fds[1]);
  ASSERT_GT(n, 0) << "Print must flush at once";
  EXPECT_EQ(String(buf, size_t(n)), "FreeAudio\r\n\r\n");
}

TEST(ProcessTest, EndExitsAtOnceWithStatusZero) {
  // In this style the child starts the test program anew and runs just this test, instead of going
  // on from a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // If End came back, _Exit(3) would give the wrong status and the test would fail.
  EXPECT_EXIT(
      {
        End();
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(ProcessTest, StartMovesToTheExecutablesFolderAndLetsSignalsEnd) {
  fs::path before = fs::current_path();
  fs::path exe = fs::read_symlink("/proc/self/exe");
  PlatformStart();
  // Both paths are resolved first, so a symbolic link along the way does not make equal folders
  // look different.
  EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(exe.parent_path()));
  // The working folder is shared by the whole process, so it is put back for the tests that
  // follow.
  fs::current_path(before);

  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The signal is set to be ignored beforehand, a state a process can inherit from its parent.
  // PlatformStart has to restore the default action; otherwise raise returns and the child ends
  // with status 3.
  EXPECT_EXIT(
      {
        std::signal(SIGINT, SIG_IGN);
        PlatformStart();
        std::raise(SIGINT);
        std::_Exit(3);
      },
      ::testing::KilledBySignal(SIGINT), "");
  EXPECT_EXIT(
      {
        std::signal(SIGTERM, SIG_IGN);
        PlatformStart();
        std::raise(SIGTERM);
        std::_Exit(3);
      },
      ::testing::KilledBySignal(SIGTERM), "");
}

// The harness itself: it drives the game's blocking loops.

using HarnessTest = HeadlessTest;

TEST_F(HarnessTest, SandboxHomeIsAFreshFolderWithDocuments) {
  EXPECT_EQ(String(std::getenv("HOME")), SandboxHome());
  EXPECT_TRUE(fs::is_directory(SandboxHome() + "/Documents"));
  EXPECT_TRUE(fs::is_empty(SandboxHome() + "/Documents"));
  EXPECT_EQ(DocumentsPath("QuorvaneSave.sav"), SandboxHome() + "/Documents/QuorvaneSave.sav");
}

// A fixture run by hand, to see what it leaves behind.
class FixtureProbe : public HeadlessTest {
 public:
  // The test base class declares TestBody pure virtual, so an empty one is needed before a probe
  // can be created by hand.
  void TestBody() override {}
  void Begin() { SetUp(); }
  void Finish() { TearDown(); }
  String Home() const { return SandboxHome(); }
};

TEST(HarnessLifecycleTest, SandboxIsRemovedAndHomeRestored) {
  const char* real = std::getenv("HOME");
  // The value is copied because setenv and unsetenv may invalidate the pointer from getenv. After
  // this, real serves just to tell whether HOME was set.
  String realHome = real ? real : "";
  for (bool homeSet : {true, false}) {
    if (homeSet) {
      setenv("HOME", "/home/player", 1);
    } else {
      unsetenv("HOME");
    }
    String sandbox;
    {
      FixtureProbe probe;
      probe.Begin();
      sandbox = probe.Home();
      EXPECT_EQ(String(std::getenv("HOME")), sandbox);
      // A file is left in the sandbox, so the removal has to cope with a folder that is not empty.
      TStream w = WriteFile(probe.Home() + "/Documents/QuorvaneSave.sav");
      EXPECT_TRUE(CloseStream(w));
      probe.Finish();
    }
    EXPECT_FALSE(fs::exists(sandbox));
    const char* home = std::getenv("HOME");
    if (homeSet) {
      EXPECT_EQ(String(home ? home : "(unset)"), "/home/player");
    } else {
      // A HOME that was unset must be unset again, not left as an empty text.
      EXPECT_EQ(home, nullptr);
    }
  }
  // If HOME was not set at the start nothing is needed, since the last pass ends with it unset.
  if (real) setenv("HOME", realHome.c_str(), 1);
}

TEST_F(HarnessTest, StopLeavesABlockingLoop) {
  // A loop that would never end by itself, like a menu waiting for a key.
  auto loop = [] {
    for (;;) Flip(-1);
  };
  std::vector<long> frames;
  OnFrame([&](long f) { frames.push_back(f); });
  StopAt(5);
  EXPECT_EQ(RunUntilStopped(loop), 5);
  EXPECT_EQ(frames, (std::vector<long>{1, 2, 3, 4, 5})) << "the stop's frame is seen too";
  // The game goes on from where it was left.
  Flip(-1);
  // The stop at frame 5 is used up, and the count goes on from there instead of starting again.
  EXPECT_EQ(FrameCount(), 6);
}

TEST_F(HarnessTest, ScriptedEventsArriveAtTheirFrames) {
  PressKeyAt(2, KEY_LEFT);
  ReleaseKeyAt(4, KEY_LEFT);
  // Registered after the release at frame 4 although it comes earlier: the frame number decides
  // when an action runs, not the order of these calls.
  TapKeyAt(3, KEY_ESCAPE);
  RequestCloseAt(6);
  StopAt(8);
  At(8, [] { KeyPressEvent(KEY_Y); });  // same frame as the stop: runs first
  struct Seen {
    long frame;
    Int left, escapeHit, close;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  long reached = RunUntilStopped([&] {
    for (;;) {
      Flip(1);
      // The stop is thrown out of the eighth Flip, before this line, so the last entry is that of
      // frame 7.
      seen.push_back({FrameCount(), KeyDown(KEY_LEFT), KeyHit(KEY_ESCAPE), AppTerminate()});
    }
  });
  EXPECT_EQ(reached, 8);
  // LEFT is down on frames 2 and 3 and up again on 4. The tap and the close request each show up
  // once, on frames 3 and 6.
  std::vector<Seen> want = {{1, 0, 0, 0}, {2, 1, 0, 0}, {3, 1, 1, 0}, {4, 0, 0, 0},
                            {5, 0, 0, 0}, {6, 0, 0, 1}, {7, 0, 0, 0}};
  EXPECT_EQ(seen, want);
  EXPECT_EQ(KeyDown(KEY_Y), 1);
}

TEST_F(HarnessTest, ActionsForAReachedFrameRunAtTheNextDelay) {
  // A wait that only sleeps, never flips, like a loop waiting for a held key.
  for (int i = 0; i < 3; ++i) Flip(1);
  // Frame 3 is already reached, so no later flip will bring it; the action has to run at the next
  // hook call, which here comes from Delay.
  PressKeyAt(FrameCount(), KEY_SPACE);
  long polls = 0;
  while (!KeyDown(KEY_SPACE)) {
    Delay(1);
    // The limit turns a key that does not arrive into a failure instead of an endless loop.
    ASSERT_LT(++polls, 10);
  }
  EXPECT_EQ(polls, 1);
  EXPECT_EQ(FrameCount(), 3);
}

TEST_F(HarnessTest, OnFrameSeesEveryHookCall) {
  std::vector<long> frames;
  OnFrame([&](long f) {
    frames.push_back(f);
    if (f == 4) throw HarnessStop{f};
  });
  EXPECT_EQ(RunUntilStopped([] {
              Delay(10);
              for (;;) Flip(1);
            }),
            4);
  // The leading 0 comes from the Delay, which calls the hook before the first flip.
  EXPECT_EQ(frames, (std::vector<long>{0, 1, 2, 3, 4}));
  // A body that ends by itself answers the frame it reached too.
  EXPECT_EQ(RunUntilStopped([] { Flip(1); }), 5);
}

// Offscreen GL: the window opens once and scripted keys still reach the game.
using OffscreenHarnessTest = OffscreenTest;

TEST_F(OffscreenHarnessTest, WindowIsOpenAndScriptsRun) {
  EXPECT_TRUE(GraphicsOpen());
  EXPECT_EQ(GraphicsWidth(), 1024);
  EXPECT_EQ(GraphicsHeight(), 768);
  TapKeyAt(2, KEY_ENTER);
  StopAt(3);
  bool hit = false;
  EXPECT_EQ(RunUntilStopped([&] {
              for (;;) {
                Flip(0);
                // Hits are gathered over all frames, because the tap of frame 2 shows in one pass
                // and must not be lost in the next.
                hit |= KeyHit(KEY_ENTER) > 0;
              }
            }),
            3);
  EXPECT_TRUE(hit);
}

}  // namespace
