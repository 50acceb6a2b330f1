/*
 * Gives each test a temporary HOME and drives the game from the platform's frame hook. The
 * scheduling methods fill script_, a map sorted by frame, stop flag and order of scheduling; Hook
 * takes out the entries that are due, then runs the per-frame callbacks. A stop travels as an
 * exception from Hook through the game's loop to RunUntilStopped. StartMode has to run before the
 * loop, because it installs the hook, and TearDown takes the hook away because its lambda holds
 * this fixture's pointer.
 */
#include "tests/harness/harness.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

void ScriptedTest::SetUp() {
  if (const char* home = std::getenv("HOME")) {
    hadHome_ = true;
    oldHome_ = home;
  }
  String pattern = (fs::temp_directory_path() / "quorvane-home-XXXXXX").string();
  // mkdtemp writes the real name over the Xs in pattern. home_ is set only after it succeeds, so
  // after a failure TearDown finds home_ empty and deletes nothing.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr) << "cannot make a sandbox home";
  home_ = pattern;
  std::error_code ec;
  fs::create_directory(fs::path(home_) / "Documents", ec);
  ASSERT_FALSE(ec) << "cannot make " << home_ << "/Documents";
  setenv("HOME", home_.c_str(), 1);
}

void ScriptedTest::TearDown() {
  SetFrameHook(nullptr);
  if (hadHome_) {
    setenv("HOME", oldHome_.c_str(), 1);
  } else {
    unsetenv("HOME");
  }
  if (!home_.empty()) {
    std::error_code ec;
    fs::remove_all(home_, ec);
  }
}

void ScriptedTest::StartMode(PlatformMode mode) {
  SetPlatformMode(mode);  // also drops any hook of an earlier test
  SetFrameHook([this](long frame) { Hook(frame); });
}

void ScriptedTest::Schedule(long frame, bool stop, std::function<void()> action) {
  script_.emplace(Key{frame, stop ? 1 : 0, seq_++}, std::move(action));
}

void ScriptedTest::PressKeyAt(long frame, Int code) {
  Schedule(frame, false, [code] { KeyPressEvent(code); });
}

void ScriptedTest::ReleaseKeyAt(long frame, Int code) {
  Schedule(frame, false, [code] { KeyReleaseEvent(code); });
}

void ScriptedTest::TapKeyAt(long frame, Int code) {
  PressKeyAt(frame, code);
  ReleaseKeyAt(frame + 1, code);
}

void ScriptedTest::RequestCloseAt(long frame) { Schedule(frame, false, [] { RequestClose(); }); }

void ScriptedTest::StopAt(long frame) { Schedule(frame, true, nullptr); }

void ScriptedTest::At(long frame, std::function<void()> action) {
  Schedule(frame, false, std::move(action));
}

void ScriptedTest::OnFrame(std::function<void(long)> fn) { perFrame_.push_back(std::move(fn)); }

long ScriptedTest::RunUntilStopped(const std::function<void()>& body) {
  try {
    body();
  } catch (const HarnessStop&) {
  }
  return FrameCount();
}

String ScriptedTest::DocumentsPath(const String& name) const {
  return home_ + "/Documents/" + name;
}

void ScriptedTest::Hook(long frame) {
  auto runPerFrame = [&] {
    // By index and by copy: a callback may add further callbacks.
    for (std::size_t i = 0; i < perFrame_.size(); ++i) {
      auto fn = perFrame_[i];
      fn(frame);
    }
  };
  while (!script_.empty() && script_.begin()->first.frame <= frame) {
    auto it = script_.begin();
    bool stop = it->first.stop != 0;
    auto action = std::move(it->second);
    // Erasing before the call lets an action schedule more: the loop looks up begin() afresh, so
    // an action of frame 5 that adds another for frame 5 sees it run in the same call.
    script_.erase(it);
    if (stop) {
      // The throw skips the call at the end, so the callbacks get the stop's frame here.
      runPerFrame();
      throw HarnessStop{frame};
    }
    action();
  }
  runPerFrame();
}

void HeadlessTest::SetUp() {
  ScriptedTest::SetUp();
  if (HasFatalFailure()) return;
  StartMode(PlatformMode::Headless);
  SeedRnd(1);
}

void OffscreenTest::SetUp() {
  ScriptedTest::SetUp();
  if (HasFatalFailure()) return;
  // One try per process: a machine without GL would fail every test the same way.
  static bool tried = false, available = false;
  StartMode(PlatformMode::Offscreen);
  // A failed first try is not repeated, while a window that did open is opened again if it has
  // been closed since.
  if (!tried || (available && !GraphicsOpen())) {
    tried = true;
    available = Graphics(1024, 768, 0, 60, 0) == 1;
  }
  if (!available) GTEST_SKIP() << "no OpenGL context can be made here";
}
