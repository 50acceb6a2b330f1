// The ship's console: stepping through the destinations, the lit buttons, confirming,
// refusing a world not yet open, and the journey after a change.
#include "game/frame/selector.h"

#include <algorithm>

#include "game/frame/bubbles.h"
#include "game/frame/mainloop.h"
#include "game/frame/calltrace.h"
#include "tests/ship_fixture.h"

namespace {

using shiptest::Frames;
using shiptest::ImagesOf;

class SelectorTest : public HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    if (HasFatalFailure()) return;
    shiptest::MakePictures();
    Sound::List.Clear();
    blip = shiptest::LoadSilentSound(SandboxHome(), "S_ChangeScreen");
    SoundON = 1;
    Screen = 5;
    Xpos = 450;
    CurrentWorld = 1;
    WorldsOpen.fill("1");
    SpeechBubbles_list.Clear();
    SetCallTrace([this](const String& name) {
      calls.push_back(name);
      if (name == "DrawScreen") worldAtRoom.push_back(CurrentWorld);
    });
    OnFrame([this](long) {
      if (++hookCalls > 20000) throw HarnessStop{FrameCount()};
    });
  }
  void TearDown() override {
    SetCallTrace(nullptr);
    HeadlessTest::TearDown();
  }

  // Taps the keys one pass apart from the first pass on, then confirms; answers the
  // pass on which the confirm key was hit.
  long Run(const std::vector<Int>& keys, Int confirm = KEY_ESCAPE) {
    long frame = 1;
    for (Int k : keys) {
      TapKeyAt(frame, k);
      frame += 2;
    }
    TapKeyAt(frame, confirm);
    RunUntilStopped([] { WorldSelector(); });
    EXPECT_LE(hookCalls, 20000) << "the selector never closed";
    return frame + 1;
  }
  // A fresh platform (frame count, traces) for the next case of a table.
  void Fresh() {
    StartMode(PlatformMode::Headless);
    calls.clear();
    worldAtRoom.clear();
  }
  int Count(const String& name) const { return int(std::count(calls.begin(), calls.end(), name)); }

  String blip;
  std::vector<String> calls;
  std::vector<Int> worldAtRoom;  // CurrentWorld as each pass drew the room
  long hookCalls = 0;
};

TEST_F(SelectorTest, TheKeysStepThroughSixDestinationsAndTheRoomShowsEachAtOnce) {
  struct Case {
    Int start;
    std::vector<Int> keys;
    std::vector<Int> worlds;  // after each key
  };
  const Case cases[] = {
      {1, {KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN}, {2, 3, 4, 5, 0, 1}},
      {1, {KEY_UP, KEY_UP, KEY_UP}, {0, 5, 4}},
      {5, {KEY_DOWN, KEY_UP, KEY_UP}, {0, 5, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    Fresh();
    CurrentWorld = c.start;
    const long confirm = Run(c.keys);
    const auto frames = Frames(DrawTrace());
    ASSERT_GE(worldAtRoom.size(), std::size_t(confirm));
    for (std::size_t k = 0; k < c.keys.size(); ++k) {
      // The key tapped after pass 2k+1 counts in pass 2k+2, whose room already shows
      // the new world only on the pass after.
      const std::size_t pass = 2 * k + 3;
      EXPECT_EQ(worldAtRoom[pass - 1], c.worlds[k]) << "key " << k;
      const auto sheet = ImagesOf(frames[pass - 1], ConsoleLocationsGFX);
      ASSERT_EQ(sheet.size(), 1u);
      EXPECT_EQ(sheet[0].frame, c.worlds[k]);
      EXPECT_EQ(sheet[0].x, 685);
      EXPECT_EQ(sheet[0].y, 50);
    }
    EXPECT_EQ(CurrentWorld, c.worlds.back());
  }
}

TEST_F(SelectorTest, AStepLightsItsButtonForTenPasses) {
  TapKeyAt(1, KEY_DOWN);
  TapKeyAt(21, KEY_DOWN);
  TapKeyAt(21, KEY_UP);  // both in one pass: the world stays and the up button lights
  TapKeyAt(41, KEY_ESCAPE);
  RunUntilStopped([] { WorldSelector(); });
  const auto frames = Frames(DrawTrace());
  for (std::size_t pass = 1; pass <= 42; ++pass) {
    SCOPED_TRACE(pass);
    const auto lit = ImagesOf(frames[pass - 1], ConsoleButtonsGFX);
    if (pass >= 2 && pass <= 11) {
      ASSERT_EQ(lit.size(), 1u);
      EXPECT_EQ(lit[0].frame, 1);
      EXPECT_EQ(lit[0].x, 778);
      EXPECT_EQ(lit[0].y, 286);
    } else if (pass >= 22 && pass <= 31) {
      ASSERT_EQ(lit.size(), 1u);
      EXPECT_EQ(lit[0].frame, 3);
      EXPECT_EQ(lit[0].x, 664);
    } else {
      EXPECT_TRUE(lit.empty());
    }
  }
  EXPECT_EQ(CurrentWorld, 2);
  EXPECT_EQ(Count("Vortex"), 1);
}

TEST_F(SelectorTest, EscapeOrTheUseKeyConfirmsAndANewWorldStartsTheJourneyOnce) {
  for (Int confirm : {Int(KEY_ESCAPE), usekey}) {
    SCOPED_TRACE(confirm);
    Fresh();
    CurrentWorld = 1;
    const long pass = Run({KEY_DOWN}, confirm);
    EXPECT_EQ(CurrentWorld, 2);
    EXPECT_EQ(Count("Vortex"), 1);
    // The confirming pass shows the pressed enter key; the journey follows it.
    const auto frames = Frames(DrawTrace());
    const auto key = ImagesOf(frames[std::size_t(pass - 1)], ConsoleEnterKeyGFX);
    ASSERT_EQ(key.size(), 1u);
    EXPECT_EQ(key[0].x, 678);
    EXPECT_EQ(key[0].y, 406);
    EXPECT_EQ(FrameCount(), pass + 101);
    // Opening, the step and the close each play the console sound.
    EXPECT_EQ(shiptest::PlaysOf(blip), 3);
  }
}

TEST_F(SelectorTest, ConfirmingTheWorldItOpenedWithLeavesWithoutAJourney) {
  CurrentWorld = 3;
  const long pass = Run({KEY_DOWN, KEY_UP}, usekey);
  EXPECT_EQ(CurrentWorld, 3);
  EXPECT_EQ(Count("Vortex"), 0);
  EXPECT_EQ(FrameCount(), pass);
}

TEST_F(SelectorTest, AWorldNotYetOpenIsRefusedAndTheChoiceSnapsBack) {
  WorldsOpen = {"1", "0", "0", "0", "0", "", "", ""};
  CurrentWorld = 1;
  // Two steps to world 3 and a refused confirm; a step to world 2 and another;
  // then up from world 1 to world 0 and a confirm.
  TapKeyAt(1, KEY_DOWN);
  TapKeyAt(3, KEY_DOWN);
  TapKeyAt(5, KEY_ESCAPE);
  TapKeyAt(7, KEY_DOWN);
  TapKeyAt(9, usekey);
  TapKeyAt(11, KEY_UP);
  TapKeyAt(13, KEY_ESCAPE);
  bool checked = false;
  At(10, [&] {
    checked = true;
    EXPECT_EQ(CurrentWorld, 1) << "back to the world it opened with";
    ASSERT_EQ(SpeechBubbles_list.Count(), 2) << "each refusal queues its own remark";
    for (SpeechBubbles* b : SpeechBubbles_list) {
      EXPECT_EQ(b->x, 10);
      EXPECT_EQ(b->y, 10);
      EXPECT_EQ(b->Lines, 2);
      EXPECT_EQ(b->txt1, "Hmm, it appears that I can't");
      EXPECT_EQ(b->txt2, "travel to here just yet!");
      EXPECT_EQ(b->who, 0);
    }
    // Queued in pass 6 with a delay of 5, counted down by passes 7 to 10.
    EXPECT_EQ(SpeechBubbles_list.First()->DelayBeforeDisplay, 1);
  });
  RunUntilStopped([] { WorldSelector(); });
  EXPECT_TRUE(checked);
  EXPECT_EQ(CurrentWorld, 0) << "no destination is never refused";
  EXPECT_EQ(Count("Vortex"), 1);
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty()) << "the journey took the remarks along";
}

TEST_F(SelectorTest, AWorldTheConsoleHasNoPageForCountsAsNoDestination) {
  // Numbers a damaged save could bring in.
  for (Int world : {9, 7, -4, 2000000000}) {
    SCOPED_TRACE(world);
    Fresh();
    WorldsOpen.fill("0");
    CurrentWorld = world;
    Run({});
    const auto sheet = ImagesOf(DrawTrace(), ConsoleLocationsGFX);
    ASSERT_FALSE(sheet.empty());
    for (const DrawCall& c : sheet) EXPECT_EQ(c.frame, 0) << "the ship's own page";
    EXPECT_TRUE(SpeechBubbles_list.IsEmpty()) << "nothing to refuse";
    EXPECT_EQ(CurrentWorld, world);
    EXPECT_EQ(Count("Vortex"), 0);
  }
  // A step from such a number lands in the console's range.
  Fresh();
  CurrentWorld = 9;
  Run({KEY_DOWN});
  EXPECT_EQ(CurrentWorld, 0);
}

// In play: the hero uses the console, picks world 1, flies there through the vortex,
// walks out of the ship into the world and back in through its door, while the dog
// goes its own way aboard.
TEST_F(SelectorTest, InPlayTheHeroFliesToTheFirstWorldAndComesBackAboard) {
  HomeFolder = SandboxHome();
  FillNameTablesAndSequences();
  LoadSavedGame = 0;
  Ask4Intro = 2;  // straight into play
  std::vector<Int> rooms;
  const Int dogStart = TobbleXpos;
  bool dogMoved = false;
  int step = 0;
  long next = 0;
  OnFrame([&](long frame) {
    if (rooms.empty() || rooms.back() != Screen) rooms.push_back(Screen);
    if (TobbleXpos != dogStart) dogMoved = true;
    if (frame < next) return;
    switch (step) {
      case 0:  // the instructions before a new game
        if (Count("Instructions") == 0) return;
        TapKeyAt(frame + 1, KEY_ENTER);
        step = 1;
        break;
      case 1:  // in play at the console from the start: use it
        if (Count("ShowMisc") < 2) return;
        TapKeyAt(frame + 1, usekey);
        step = 2;
        break;
      case 2:  // in the selector: world 1, confirm
        if (Count("WorldSelector") == 0) return;
        TapKeyAt(frame + 1, downkey);
        TapKeyAt(frame + 3, KEY_ESCAPE);
        step = 3;
        break;
      case 3:  // back in play after the journey: out through the ship's door
        if (Count("Vortex") == 0 || Count("ShowMisc") < 5) return;
        PressKeyAt(frame + 1, leftkey);
        step = 4;
        break;
      case 4:  // landed beside the ship: in again
        if (Screen != 16) return;
        ReleaseKeyAt(frame + 1, leftkey);
        TapKeyAt(frame + 2, upkey);
        next = frame + 5;
        step = 5;
        break;
      case 5:
        if (Screen == 5) throw HarnessStop{frame};
        break;
    }
  });
  StopAt(2000);
  RunUntilStopped([] { MainGame(); });
  EXPECT_EQ(step, 5);
  EXPECT_EQ(Count("WorldSelector"), 1);
  EXPECT_EQ(Count("Vortex"), 1);
  EXPECT_EQ(CurrentWorld, 1);
  EXPECT_EQ(rooms, (std::vector<Int>{5, 16, 5}));
  EXPECT_EQ(Xpos, 2.0f) << "just inside the ship's door";
  EXPECT_TRUE(dogMoved) << "the dog wanders on its own";
}

TEST_F(SelectorTest, EachPassRunsTheRoomAndItsFiguresUnderTheConsole) {
  Run({});
  const std::vector<String> pass = {"DrawScreen", "ShowPanel",  "ShowItems",
                                    "ShowTobble", "ShowPlayer", "ShowDialogBubbles"};
  std::vector<String> drawn;
  for (const String& c : calls)
    if (std::find(pass.begin(), pass.end(), c) != pass.end()) drawn.push_back(c);
  ASSERT_EQ(drawn.size(), 2 * pass.size()) << "two passes";
  EXPECT_EQ(std::vector<String>(drawn.begin(), drawn.begin() + 6), pass);
  // The close-up lies over the room and the figures, the bubbles over it.
  const auto frames = Frames(DrawTrace());
  const auto& f = frames[0];
  auto at = [&](const TImage& img) {
    return std::find_if(f.begin(), f.end(), [&](const DrawCall& c) { return c.image == img.get(); }) -
           f.begin();
  };
  EXPECT_LT(at(PlayerGFX), at(ConsolePanelGFX));
  EXPECT_LT(at(ConsolePanelGFX), at(ConsoleLocationsGFX));
  EXPECT_LT(at(ConsoleLocationsGFX), at(ConsoleRoomDoorGFX));
  EXPECT_EQ(ImagesOf(f, ConsolePanelGFX)[0].x, 640);
  EXPECT_EQ(ImagesOf(f, ConsolePanelGFX)[0].y, 20);
  EXPECT_EQ(ImagesOf(f, ConsoleRoomDoorGFX)[0].x, 0);
  EXPECT_EQ(ImagesOf(f, ConsoleRoomDoorGFX)[0].y, 174);
}

}  // namespace
