// The fixture of the tests that play the game by keys: a headless game with every
// picture, Enter at the instructions, the calls the story steps follow, and one
// call that plays a script through MainGame or the main menu.
#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "game/frame/mainloop.h"
#include "platform/trace.h"
#include "tests/room_kit.h"
#include "tests/story_kit.h"

namespace storykit {

class StoryTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    if (HasFatalFailure()) return;
    // A long play counts the calls instead of keeping each one.
    keepCalls = false;
    maxHookCalls = 20000000;
    onCall = [this](const String& name) {
      if (name == "Instructions") TapKeyAt(FrameCount() + 1, KEY_ENTER);
      NoteCall(name);
      ++seen[name];
    };
    // The traces would hold every call of a long play; nothing here reads them.
    SetDrawTraceRecording(false);
    OnFrame([](long) { ClearSoundTrace(); });
    LoadSavedGame = 0;
    Ask4Intro = 0;  // a first game: the introduction plays
    SoundON = 1;
  }
  void TearDown() override {
    SaveAtMilestones() = false;
    ReleaseAllKeys();
    RoomTest::TearDown();
  }

  // Runs `game` with the script driven from the frame hook; every step must finish.
  void Play(std::vector<Step> steps, const std::function<void()>& game = [] { MainGame(); }) {
    auto story = std::make_shared<Story>(std::move(steps));
    OnFrame([story](long frame) { story->Tick(frame); });
    RunUntilStopped(game);
    EXPECT_TRUE(story->Finished()) << "stopped at step " << story->Reached() << ": "
                                   << story->Current();
  }

  // How often the game called `name` (a traced function) so far.
  int Seen(const String& name) const {
    const auto it = seen.find(name);
    return it == seen.end() ? 0 : it->second;
  }

  std::map<String, int> seen;
};

}  // namespace storykit
