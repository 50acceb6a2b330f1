// Test fixtures that run the game without a display: headless mode (virtual clock,
// draw and sound traces, scripted keys) or offscreen GL, each with a sandbox HOME.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "platform/platform.h"

// Thrown from the frame hook by StopAt to leave a blocking loop of the game. It is
// deliberately not a std::exception, so that no handler in the game catches it.
struct HarnessStop {
  long frame;
};

// Sandbox HOME and frame-by-frame scripting, shared by both fixtures.
//
// Scripted actions run from the frame hook: every Flip calls it after counting the
// frame, and every headless Delay calls it with the unchanged count. An action runs
// at the first hook call whose frame number is at least the action's frame, so an
// action for a frame already reached runs at the next Flip or Delay. Actions of the
// same frame run in the order they were scheduled; a stop always comes last.
class ScriptedTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Sets the mode (which resets the platform) and installs the script's hook.
  void StartMode(PlatformMode mode);

  void PressKeyAt(long frame, Int code);
  void ReleaseKeyAt(long frame, Int code);
  // Pressed at `frame`, released at frame + 1.
  void TapKeyAt(long frame, Int code);
  void RequestCloseAt(long frame);
  void StopAt(long frame);
  // Any action at a frame.
  void At(long frame, std::function<void()> action);
  // Called at every hook call (each Flip, and each headless Delay) with the frame count.
  void OnFrame(std::function<void(long)> fn);

  // Runs `body` until it returns or a stop leaves it; answers the frame reached.
  long RunUntilStopped(const std::function<void()>& body);

  // The sandbox home folder (HOME during the test) and a file in its Documents folder.
  const String& SandboxHome() const { return home_; }
  String DocumentsPath(const String& name) const;

 private:
  void Hook(long frame);

  struct Key {
    long frame;
    int stop;  // 1 for a stop, so that it sorts after the frame's other actions
    long seq;
    bool operator<(const Key& o) const {
      return std::tie(frame, stop, seq) < std::tie(o.frame, o.stop, o.seq);
    }
  };
  void Schedule(long frame, bool stop, std::function<void()> action);

  std::map<Key, std::function<void()>> script_;
  std::vector<std::function<void(long)>> perFrame_;
  long seq_ = 0;
  String home_;
  String oldHome_;
  bool hadHome_ = false;
};

// Headless mode: no window and no GL; the seed is fixed, so runs repeat exactly.
class HeadlessTest : public ScriptedTest {
 protected:
  void SetUp() override;
};

// Offscreen mode with a real GL context. The window is opened once per process and
// kept; a test is skipped when no GL context can be made.
class OffscreenTest : public ScriptedTest {
 protected:
  void SetUp() override;
};
