// The console room, headless: the skipped pass, the window view and remark of every
// world, the companion's monologue, and the farewell step by step (the console
// work and its vortex, the plant, the goodbyes, her walk out into the ending); then
// the whole farewell played through the menu and the frame loop with keys.
#include "game/rooms/console_room.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/inventory.h"
#include "game/frame/location.h"
#include "game/frame/mainloop.h"
#include "game/frame/menu.h"
#include "game/frame/paths.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/savefile.h"
#include "game/frame/sound.h"
#include "game/rooms/drawscreen.h"
#include "tests/menus_support.h"
#include "tests/room_kit.h"

namespace {

namespace fs = std::filesystem;
using menus_support::SoundEvents;
using roomkit::Frames;
using roomkit::ImagesOf;

constexpr Int kPlant = 27;

class ConsoleRoomTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    if (HasFatalFailure()) return;
    SetAndResetNeededVars();
    NewFade = 1.0f;
    menus_support::UseSounds({"S_keyboard", "S_Bubble", "S_Thrumm"}, 0.1);
    SoundON = 1;
    MusicONOFF = 0;
    Screen = 5;
    CurrentWorld = 5;
  }

  // One play frame of the room with the layers of the frame loop that matter here:
  // the room first, then the keys, the player and the bubbles.
  void PlayFrame() {
    Cls();
    DrawScreen(Screen);
    if (GameOver == 0) {
      Controls();
      ShowPlayer(0, OverrideFrame);
      ShowDialogBubbles();
    }
    FlipScreen();
  }
  // Frames counted from 0; `before` runs ahead of each with its number.
  void PlayFrames(int n, const std::function<void(int)>& before = nullptr) {
    for (int i = 0; i < n; ++i) {
      if (before) before(frame);
      PlayFrame();
      ++frame;
    }
  }
  // Plays frames until `done` holds after one (at most `limit`); answers how many.
  int PlayUntil(const std::function<bool()>& done, int limit = 5000) {
    int n = 0;
    while (!done() && n < limit) {
      PlayFrame();
      ++frame;
      ++n;
    }
    return n;
  }

  // The frame of the scene (counted as `frame` is) in which a call came.
  void WatchCalls() {
    onCall = [this](const String& name) { callFrames[name].push_back(frame); };
  }

  static std::vector<String> Texts() {
    std::vector<String> out;
    for (SpeechBubbles* b : SpeechBubbles_list) out.push_back(b->txt1);
    return out;
  }
  static SpeechBubbles* Bubble(const String& txt1) {
    for (SpeechBubbles* b : SpeechBubbles_list)
      if (b->txt1 == txt1) return b;
    return nullptr;
  }
  // A field of the listed bubble with that first text; a missing bubble fails.
  static SpeechBubbles Listed(const String& txt1) {
    if (SpeechBubbles* b = Bubble(txt1)) return *b;
    ADD_FAILURE() << "no bubble \"" << txt1 << "\"";
    return {};
  }

  // The companion back in the ship, waiting for the hero (the council's doing).
  void AtTheLastErrand() {
    InitiateLastPelkaPuzzle = 1;
    PelkaX = 600;
    CurrentWorld = 5;
    Screen = 5;
  }

  int frame = 0;
  std::map<String, std::vector<int>> callFrames;
};

// ---- The pass that is skipped ----------------------------------------------

TEST_F(ConsoleRoomTest, ASkippedPassDrawsAndTestsNothingAndClearsTheFlag) {
  AtTheLastErrand();
  Xpos = 800;  // past the lock line, at the window
  Screen5Dialogue1 = 1;
  SkipMostOfScreen05 = 1;
  KeyPressEvent(usekey);
  ClearDrawTrace();
  DrawScreen(5);
  for (const DrawCall& c : DrawTrace())
    EXPECT_TRUE(c.kind != DrawKind::Image || c.image == GlowingDot.get()) << "only the tail's dot";
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
  EXPECT_EQ(InitiateLastPelkaPuzzle, 1);
  EXPECT_EQ(Screen5Dialogue1, 1);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(SkipMostOfScreen05, 0);
  // The next pass is whole again.
  ClearDrawTrace();
  DrawScreen(5);
  EXPECT_EQ(ImagesOf(DrawTrace(), ConsoleRoom).size(), 1u);
  EXPECT_EQ(InitiateLastPelkaPuzzle, 2);
  EXPECT_EQ(Screen5Dialogue1, 2);
}

TEST_F(ConsoleRoomTest, ATalkRunsFirstAndTheLandingSkipsTheRestOfThePass) {
  InitiateOmbrelConversation = 3;
  CurrentWorld = 3;
  DrawScreen(5);
  EXPECT_EQ(Called("DoOmbrelConversation"), 1);
  EXPECT_EQ(InitiateOmbrelConversation, 0);
  EXPECT_EQ(ImagesOf(CurrentFrameTrace(), ConsoleRoom).size(), 1u) << "then the room's own pass";

  calls.clear();
  InitiateOmbrelConversation = 4;
  DrawScreen(5);
  EXPECT_EQ(Called("RunMetraxmenLevelDoneCinematic"), 1);
  EXPECT_EQ(InitiateOmbrelConversation, 0);
  EXPECT_EQ(SkipMostOfScreen05, 0) << "used up by this pass";
  // Nothing of the console room after the landing's last pass.
  const auto after = CurrentFrameTrace();
  EXPECT_TRUE(ImagesOf(after, ConsoleRoom).empty());
  EXPECT_TRUE(ImagesOf(after, ConsoleRoomColumn).empty());
  EXPECT_TRUE(ImagesOf(after, ConsolePlanetsGFX).empty());
}

// ---- The window ------------------------------------------------------------

struct WindowCase {
  Int world, x, y, lines;
  const char* txt1;
  const char* txt2;
  const char* txt3;
};

const WindowCase kWindow[] = {
    {0, 40, 9, 2, "Nice view...if you", "like closed windows.", ""},
    {1, 31, 9, 2, "Nice view.", "Looks like it's snowing.", ""},
    {2, 31, 9, 2, "A space station?", "I'll bring my scarf anyway.", ""},
    {3, 28, 9, 2, "Looks deserted?", "I wonder if anyone is out there?", ""},
    {4, 35, 7, 3, "Looks gloomy", "Perhaps an umbrella", "would be in order?"},
    {5, 35, 7, 3, "Earth...", "...Finally!", "Good weather too."},
    {6, 43, 7, 3, "South Brindle!", "We're here", "...Finally!"},
};

TEST_F(ConsoleRoomTest, EveryWorldShowsItsViewAndGivesItsWindowRemarkWithTheTool) {
  for (const WindowCase& c : kWindow) {
    SCOPED_TRACE(c.world);
    SpeechBubbles_list.Clear();
    CurrentWorld = c.world;
    Xpos = 800;  // centre 875
    ConsoleRoomColumnFrame = 8;
    KeyPressEvent(usekey);
    ClearDrawTrace();
    calls.clear();
    DrawScreen(5);

    ASSERT_EQ(SpeechBubbles_list.Count(), 1);
    const SpeechBubbles& b = *SpeechBubbles_list.First();
    EXPECT_EQ(b.x, c.x);
    EXPECT_EQ(b.y, c.y);
    EXPECT_EQ(b.Lines, c.lines);
    EXPECT_EQ(b.txt1, c.txt1);
    EXPECT_EQ(b.txt2, c.txt2);
    EXPECT_EQ(b.txt3, c.txt3);
    EXPECT_EQ(b.DelayBeforeDisplay, 5);
    EXPECT_EQ(b.who, 0);
    EXPECT_EQ(Examining, 0) << "no pose";

    // The view behind the room: snow in world 1, the storm in world 4; the door
    // only while no world is chosen.
    const auto& f = DrawTrace();
    int view = -1, room = -1, firstSnow = -1;
    for (std::size_t i = 0; i < f.size(); ++i) {
      if (f[i].kind == DrawKind::Rect && firstSnow < 0) firstSnow = int(i);
      if (f[i].kind == DrawKind::Image && f[i].image == ConsolePlanetsGFX.get()) view = int(i);
      if (f[i].kind == DrawKind::Image && f[i].image == ConsoleRoom.get() && room < 0)
        room = int(i);
    }
    const auto views = ImagesOf(f, ConsolePlanetsGFX);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].frame, c.world);
    EXPECT_EQ(views[0].x, 844);
    EXPECT_EQ(views[0].y, 150);
    EXPECT_LT(view, room);
    EXPECT_EQ(Called("GrendakScreenAndLightning"), c.world == 4 ? 1 : 0);
    EXPECT_EQ(Called("ShowSnow"), c.world == 1 ? 1 : 0);
    if (c.world == 1) {
      EXPECT_GT(firstSnow, view);
      EXPECT_LT(firstSnow, room);
    }
    const auto door = ImagesOf(f, ConsoleRoomDoorGFX);
    ASSERT_EQ(door.size(), c.world == 0 ? 1u : 0u);
    if (!door.empty()) {
      EXPECT_EQ(door[0].x, 0);
      EXPECT_EQ(door[0].y, 174);
    }
    const auto column = ImagesOf(f, ConsoleRoomColumn);
    ASSERT_EQ(column.size(), 1u);
    EXPECT_EQ(column[0].frame, 7) << "the column's frame at index 8";
    EXPECT_EQ(column[0].x, 478);
    EXPECT_EQ(column[0].y, 246);
    ASSERT_GE(room, 0);
    EXPECT_EQ(f[std::size_t(room)].sx, 2.0);
  }
}

TEST_F(ConsoleRoomTest, TheWindowRemarkNeedsTheToolTheUseKeyAndTheHeroAtTheWindow) {
  AddToInventory(kPlant);
  struct Case {
    const char* what;
    Float xpos;
    Int selected;
    bool use;
    bool says;
  } cases[] = {
      {"the tool at the window", 760, 0, true, true},
      {"the plant selected", 760, 1, true, false},
      {"no use key", 760, 0, false, false},
      {"the centre on the left bound", 745, 0, true, false},
      {"just inside", 745.5f, 0, true, true},
      {"just inside on the right", 894.5f, 0, true, true},
      {"the centre on the right bound", 895, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpeechBubbles_list.Clear();
    FlushKeys();
    Examining = 0;
    Xpos = c.xpos;
    ItemSelected = c.selected;
    if (c.use) KeyPressEvent(usekey);
    DrawScreen(5);
    EXPECT_EQ(SpeechBubbles_list.Count(), c.says ? 1 : 0);
  }
}

// ---- The monologue ---------------------------------------------------------

TEST_F(ConsoleRoomTest, TheMonologuePlaysAndFreesTheCompanionWhenHerLastLineShowsAlone) {
  WhoPlays = 1;
  Xpos = 300;
  DisableMovement = 1;
  DialogInProgress = 1;
  Screen5Dialogue1 = 1;
  DrawScreen(5);
  struct Line {
    Int x, y, lines;
    const char* txt1;
    const char* txt2;
    Int delay;
  } want[] = {
      {16, 4, 1, "Where is my taxi?", "", 10},
      {18, 6, 2, "...and where's the Ostrel?", "He's been gone a long time.", 100},
      {20, 9, 2, "Perhaps he has gotten himself into trouble", "...again!", 200},
      {22, 12, 1, "I should go and look for him.", "", 300},
  };
  ASSERT_EQ(SpeechBubbles_list.Count(), 4);
  int i = 0;
  for (SpeechBubbles* b : SpeechBubbles_list) {
    const Line& w = want[i++];
    EXPECT_EQ(b->x, w.x);
    EXPECT_EQ(b->y, w.y);
    EXPECT_EQ(b->Lines, w.lines);
    EXPECT_EQ(b->txt1, w.txt1);
    EXPECT_EQ(b->txt2, w.txt2);
    EXPECT_EQ(b->DelayBeforeDisplay, w.delay);
    EXPECT_EQ(b->who, 1);
  }
  EXPECT_EQ(Screen5Dialogue1, 2);
  // The rest of frame 0, then frames 1 on; she may not walk meanwhile.
  ShowDialogBubbles();
  FlipScreen();
  frame = 1;
  KeyPressEvent(rightkey);
  const Float x = Xpos;
  PlayFrames(438);
  EXPECT_EQ(Xpos, x) << "held while more than her last line shows";
  EXPECT_EQ(DisableMovement, 1);
  EXPECT_EQ(Screen5Dialogue1, 2);
  PlayFrames(1);  // frame 439: the third line has gone
  EXPECT_EQ(Screen5Dialogue1, 3);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(DialogInProgress, 0);
  EXPECT_EQ(Xpos, x + 5) << "and she walks in that same frame";
}

TEST_F(ConsoleRoomTest, HerLastLineLeavingTogetherWithAnotherBubbleStillFreesHer) {
  WhoPlays = 1;
  DisableMovement = 1;
  DialogInProgress = 1;
  Screen5Dialogue1 = 1;
  // A bubble that goes on the same frame as her last line: the count falls from
  // two to none and is never exactly one.
  AddDelayedDialogBubble(1, 1, 1, "meanwhile", "", 300, 2);
  PlayFrames(539);
  EXPECT_EQ(Screen5Dialogue1, 2);
  EXPECT_EQ(DisableMovement, 1);
  PlayFrames(1);
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
  EXPECT_EQ(Screen5Dialogue1, 3);
  EXPECT_EQ(DisableMovement, 0);
}

// ---- The farewell, step by step ------------------------------------------

TEST_F(ConsoleRoomTest, TheHeroPastTheLineIsHeldWhileSheAsksAndThenWorksTheConsole) {
  AtTheLastErrand();
  Xpos = 445;
  KeyPressEvent(rightkey);
  PlayFrames(2);
  EXPECT_EQ(InitiateLastPelkaPuzzle, 1) << "the room saw him at 445 and 450, not past it";
  EXPECT_EQ(Xpos, 455.0f);
  KeyReleaseEvent(rightkey);
  WatchCalls();
  frame = 0;  // the frame that sees him past the line
  const long flip0 = FrameCount();
  PlayFrames(1);
  EXPECT_EQ(InitiateLastPelkaPuzzle, 2);
  EXPECT_EQ(DisableMovement, 1);
  EXPECT_EQ(DialogInProgress, 1);
  EXPECT_EQ(Texts(), (std::vector<String>{"Ostrel!", "Could you please bring me home now?",
                                          "... or does the galaxy",
                                          "The galaxy always needs to be saved, my girl,",
                                          "South Brindle, was it?"}));
  EXPECT_EQ(Listed("Ostrel!").txt3, "I was getting worried.");
  EXPECT_EQ(Listed("South Brindle, was it?").who, 0);
  EXPECT_EQ(Xpos, 455.0f);

  const Float held = Xpos;
  std::vector<int> workFrames;
  PlayFrames(677, [&](int f) {
    if (f == 620) AddDelayedDialogBubble(1, 1, 1, "A bubble during the work", "", 1, 0);
    if (OverrideFrame != 0) workFrames.push_back(f);
  });
  EXPECT_EQ(Xpos, held);
  ASSERT_FALSE(workFrames.empty());
  EXPECT_EQ(workFrames.front(), 600) << "posed from frame 599 on, seen before frame 600";
  // Frame 678: the vortex.
  PlayFrames(1);
  std::vector<int> keyboard;
  for (const SoundEvent& e : SoundTrace())
    if (e.kind == SoundEventKind::Play && Lower(e.url).find("s_keyboard") != String::npos)
      keyboard.push_back(int(e.flip));
  ASSERT_EQ(keyboard.size(), 1u) << "once";
  EXPECT_EQ(keyboard[0] - flip0, 618) << "on the 20th frame of the work";
  EXPECT_EQ(callFrames["Vortex"], (std::vector<int>{678}))
      << "on the 80th frame of the work, a bubble queued meanwhile notwithstanding";
  EXPECT_EQ(SoundEvents("S_keyboard"), 1);

  // Arrived: her home town outside, the hero free at x 450 facing right.
  EXPECT_EQ(CurrentWorld, 6);
  EXPECT_EQ(Screen, 5);
  EXPECT_EQ(Xpos, 450.0f);
  EXPECT_EQ(Retning, 0);
  EXPECT_EQ(OverrideFrame, 0);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(DialogInProgress, 0);
  EXPECT_EQ(LeftmostScreen, 99);
  EXPECT_EQ(RightmostScreen, 99);
  EXPECT_EQ(OmbrelScreen, 99);
  EXPECT_EQ(OmbrelAtX1, 720);
  EXPECT_EQ(OmbrelAtX2, 825);
  EXPECT_EQ(InitiateLastPelkaPuzzle, 4);
  EXPECT_EQ(Texts(), (std::vector<String>{"Here we are, the last stop in the universe.",
                                          "Are you sure, Ostrel?",
                                          "Oh, no..I'm sure, the smell of vinegar and",
                                          "Good. While we're at horticulture, can you look",
                                          "Never fear, Jossam is always safe in Ombrel,"}))
      << "the vortex took the older bubbles";
  EXPECT_EQ(Listed("Oh, no..I'm sure, the smell of vinegar and").txt3,
            "of your Aunts delicate front lawn...");
  ClearDrawTrace();
  PlayFrames(1);
  ASSERT_EQ(ImagesOf(DrawTrace(), ConsolePlanetsGFX).size(), 1u);
  EXPECT_EQ(ImagesOf(DrawTrace(), ConsolePlanetsGFX)[0].frame, 6) << "her street in the window";
}

TEST_F(ConsoleRoomTest, TheWaitsForOneBubbleGoOnWhenTheLastTwoLeaveTogether) {
  // A bubble queued with the step's own, going with its last line: the count falls
  // from two to none and is never exactly one.
  AtTheLastErrand();
  Xpos = 455;
  PlayFrames(1, [](int) {});
  ASSERT_EQ(InitiateLastPelkaPuzzle, 2);
  AddDelayedDialogBubble(1, 1, 1, "meanwhile", "", 479, 2);  // one call fewer to go
  WatchCalls();
  PlayFrames(800);
  EXPECT_EQ(callFrames["Vortex"], (std::vector<int>{719 + 79})) << "the work from frame 719";
  EXPECT_EQ(InitiateLastPelkaPuzzle, 4);

  // The goodbyes' step waits for one bubble the same way.
  SpeechBubbles_list.Clear();
  InitiateLastPelkaPuzzle = 5;
  DisableMovement = 1;
  DialogInProgress = 1;
  Cls();
  DrawScreen(5);
  ASSERT_EQ(InitiateLastPelkaPuzzle, 6);
  AddDelayedDialogBubble(1, 1, 1, "meanwhile", "", 350, 2);
  ShowDialogBubbles();
  FlipScreen();
  EXPECT_EQ(PlayUntil([] { return InitiateLastPelkaPuzzle == 7; }, 1000), 589);
  EXPECT_EQ(SpeechBubbles_list.Count(), 4) << "only the goodbyes";
}

TEST_F(ConsoleRoomTest, TheConsoleWorkSavedHalfWayGoesOnAfterTheLoad) {
  AtTheLastErrand();
  Xpos = 455;
  WatchCalls();
  PlayFrames(650);  // 51 frames of the work done
  ASSERT_NE(OverrideFrame, 0);
  ContinueSave();
  SetAndResetNeededVars();
  ContinueLoad();
  ASSERT_EQ(ResultOfLoad, 0);
  EXPECT_EQ(InitiateLastPelkaPuzzle, 2);
  PlayFrames(29);
  EXPECT_EQ(callFrames["Vortex"], (std::vector<int>{678}));
  EXPECT_EQ(InitiateLastPelkaPuzzle, 4);
}

TEST_F(ConsoleRoomTest, ThePlantIsTheOnlyItemSheTakes) {
  AtTheLastErrand();
  InitiateLastPelkaPuzzle = 4;
  CurrentWorld = 6;
  Xpos = 450;
  AddToInventory(kPlant);
  struct Case {
    const char* what;
    Float xpos;
    std::function<void()> select;
    std::vector<String> said;
  } cases[] = {
      {"the tool", 450, [] { ItemSelected = 0; }, {"The Whirlspanner?", "No, Ostrel."}},
      {"nothing", 450, [] { ItemSelected = 5; }, {"The  ?", "No, Ostrel."}},
      {"the plant out of reach", 325, [] { ItemSelected = 1; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SpeechBubbles_list.Clear();
    Xpos = c.xpos;
    c.select();
    KeyPressEvent(usekey);
    DrawScreen(5);
    EXPECT_EQ(Texts(), c.said);
    if (!c.said.empty() && SpeechBubbles_list.Count() == 2) {
      const SpeechBubbles* q = SpeechBubbles_list.First();
      EXPECT_EQ(q->x, 25);
      EXPECT_EQ(q->y, 8);
      EXPECT_EQ(q->DelayBeforeDisplay, 5);
      const SpeechBubbles* a = SpeechBubbles_list.Last();
      EXPECT_EQ(a->txt2, "... that's not mine.");
      EXPECT_EQ(a->x, 35);
      EXPECT_EQ(a->y, 10);
      EXPECT_EQ(a->DelayBeforeDisplay, 90);
      EXPECT_EQ(a->who, 1);
    }
    EXPECT_EQ(InitiateLastPelkaPuzzle, 4);
    EXPECT_EQ(ItemsCarried_list.Count(), 2) << "she keeps nothing";
    EXPECT_EQ(DisableMovement, 0);
  }
  SpeechBubbles_list.Clear();
  Xpos = 624.5f;  // the centre just left of 700
  ItemSelected = 1;
  KeyPressEvent(usekey);
  DrawScreen(5);
  ASSERT_EQ(Texts(), (std::vector<String>{"Here's Jossam, now off you go and",
                                          "I'll make sure the kettle is ready, Ostrel."}));
  EXPECT_EQ(SpeechBubbles_list.First()->txt3, "later for some tea and crumpets...");
  EXPECT_EQ(SpeechBubbles_list.Last()->DelayBeforeDisplay, 150);
  EXPECT_EQ(InitiateLastPelkaPuzzle, 5);
  EXPECT_EQ(DisableMovement, 1);
  EXPECT_EQ(DialogInProgress, 1);
  EXPECT_EQ(ItemsCarried_list.Count(), 1);
  EXPECT_EQ(ItemsCarried_list.First()->whichtype, 1);
  ASSERT_FALSE(Messages_list.IsEmpty());
  EXPECT_EQ(Messages_list.First()->txt, "Used the Potted plant.");
}

TEST_F(ConsoleRoomTest, SheStandsOnTheFloorWithHerShadowInEveryStepAndWalksInTheLast) {
  AtTheLastErrand();
  Xpos = 100;  // short of the line and of every hotspot
  for (Byte step = 1; step <= 8; ++step) {
    SCOPED_TRACE(int(step));
    InitiateLastPelkaPuzzle = step;
    PelkaX = 600;
    PelkaFrame = 2;
    PelkaFrameDelay = 0;
    SpeechBubbles_list.Clear();
    AddDelayedDialogBubble(1, 1, 1, "one", "", 50, 0);
    AddDelayedDialogBubble(1, 2, 1, "two", "", 50, 0);
    ClearDrawTrace();
    DrawScreen(5);
    const auto shadow = ImagesOf(DrawTrace(), ShadowPlayer);
    ASSERT_EQ(shadow.size(), 1u);
    EXPECT_EQ(shadow[0].x, 590);
    EXPECT_EQ(shadow[0].y, 538);
    EXPECT_EQ(shadow[0].alpha, 0.3);
    const auto her = ImagesOf(DrawTrace(), PelkaFrames);
    ASSERT_EQ(her.size(), 1u);
    EXPECT_EQ(her[0].x, 600);
    EXPECT_EQ(her[0].y, 260) << "on the hero's floor";
    if (step == 8) {
      EXPECT_GE(her[0].frame, 70);
      EXPECT_LE(her[0].frame, 75);
      EXPECT_EQ(PelkaX, 597);
    } else {
      EXPECT_EQ(her[0].frame, step >= 6 ? 76 : 36);
      EXPECT_EQ(PelkaX, 600);
    }
  }
}

TEST_F(ConsoleRoomTest, TheGoodbyesFollowTheBubblesAndSheWalksOutIntoTheEnding) {
  AtTheLastErrand();
  InitiateLastPelkaPuzzle = 5;
  CurrentWorld = 6;
  SetupInNewLocation();
  Screen = 5;
  Xpos = 450;
  Retning = 0;
  DisableMovement = 1;
  DialogInProgress = 1;
  AddDelayedDialogBubble(1, 1, 1, "the last of the plant talk", "", 5, 0);
  WatchCalls();
  const int toGoodbyes = PlayUntil([] { return InitiateLastPelkaPuzzle == 6; });
  EXPECT_EQ(toGoodbyes, 245) << "the list empty after the 5-frame bubble's 240";
  EXPECT_EQ(Texts(), (std::vector<String>{
                         "Excellent, well now, I have To be off To Himalayas,", "Was that a pun?",
                         "Well, it's been fun, Ostrel.", "But it's time to get back to"}));
  PlayFrames(1);
  // Step 7 once only one of those is left: the third has gone.
  const int toLastWords = PlayUntil([] { return InitiateLastPelkaPuzzle == 7; });
  EXPECT_EQ(toLastWords, 250 + 239 - 1);
  EXPECT_EQ(Texts(), (std::vector<String>{"But it's time to get back to", "I'll be off, then.",
                                          "Oh Pelka ...", "Bye Ostrel.",
                                          "'til we meet again Pelka."}));
  PlayUntil([] { return InitiateLastPelkaPuzzle == 8; });
  EXPECT_TRUE(SpeechBubbles_list.IsEmpty());
  EXPECT_EQ(PelkaX, 600) << "the walk starts on the next pass";
  EXPECT_EQ(DisableMovement, 1);

  // The walk: 3 pixels a frame; he turns once she is past him and follows her
  // from below x 250; the ending on the frame she is below -130.
  std::vector<Int> herX;
  std::vector<Float> hisX;
  std::vector<Int> hisRetning;
  int walkFrames = 0;
  PlayUntil([&] {
    if (callFrames.count("TheEnd") != 0) return true;
    ++walkFrames;
    herX.push_back(PelkaX);
    hisX.push_back(Xpos);
    hisRetning.push_back(Retning);
    return false;
  });
  ASSERT_GE(herX.size(), 244u);
  EXPECT_EQ(herX[1], 597);
  EXPECT_EQ(herX[117], 249);
  EXPECT_EQ(hisX[116], 450.0f) << "still standing while she is at 252";
  EXPECT_EQ(hisX[117], 447.0f) << "following from her first x below 250";
  EXPECT_EQ(hisRetning[50], 0) << "she is level with him";
  EXPECT_EQ(hisRetning[51], 1) << "and he turns as she passes";
  EXPECT_EQ(callFrames["TheEnd"].size(), 1u);
  EXPECT_EQ(herX.size(), 244u) << "the ending on the walk's 244th frame (x -132)";
  EXPECT_EQ(Screen, 98);
  EXPECT_EQ(GameOver, 99);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(DialogInProgress, 0);
}

// ---- The whole farewell through the menu and the frame loop ----------------

TEST_F(ConsoleRoomTest, TheLastErrandPlaysThroughTheFrameLoopToTheMenu) {
  // The council has sent him back; he is in the ship with the companion waiting.
  AtTheLastErrand();
  Xpos = 300;
  Retning = 0;
  ContinueSave();
  ASSERT_EQ(ProbeSaveFile(), 1);
  SetAndResetNeededVars();
  Ask4Intro = 2;
  LoadSavedGame = 0;

  // The player: keys held and tapped by what he sees after each frame.
  enum class Goal { Menu, PastTheLine, Wait, WrongItem, ToTheWardrobe, Take, Back, Select, Give,
                    Watch, Leave };
  Goal goal = Goal::Menu;
  long menuFrame = FrameCount();
  bool inGame = false, backInMenu = false;
  long step2 = 0, posed = 0, keyboardAt = 0, vortexAt = 0, endAt = 0;
  Float endPelkaX = 0;
  std::vector<std::pair<long, Byte>> steps;
  std::vector<String> wrong;
  std::vector<Int> arrival;
  auto hold = [](Int key) { KeyPressEvent(key); };
  auto release = [](Int key) { KeyReleaseEvent(key); };
  auto tap = [](Int key) {
    KeyReleaseEvent(key);
    KeyPressEvent(key);
  };
  onCall = [&](const String& name) {
    if (name == "MainGame") inGame = true;
    if (name == "Vortex") vortexAt = FrameCount();
    if (name == "TheEnd") {
      endAt = FrameCount();
      endPelkaX = Float(PelkaX);
    }
  };
  long lastSeen = -1;
  OnFrame([&](long f) {
    if (f == lastSeen) return;  // once a frame, not in the waits' polls
    lastSeen = f;
    if (!inGame) {
      // The menu: continue.
      if (f == menuFrame + 2) tap(rightkey);
      if (f == menuFrame + 4) tap(KEY_ENTER);
      return;
    }
    if (backInMenu) return;
    if (steps.empty() || steps.back().second != InitiateLastPelkaPuzzle)
      steps.emplace_back(f, InitiateLastPelkaPuzzle);
    if (InitiateLastPelkaPuzzle == 2 && step2 == 0) step2 = f;
    if (InitiateLastPelkaPuzzle == 2 && OverrideFrame != 0 && posed == 0) posed = f;
    if (keyboardAt == 0 && SoundEvents("S_keyboard") == 1) keyboardAt = f;
    if (InitiateLastPelkaPuzzle == 4 && arrival.empty())
      arrival = {CurrentWorld, Screen, FloatToInt(double(Xpos)), Retning, LeftmostScreen,
                 RightmostScreen, OmbrelScreen, DisableMovement};
    const Float centre = Xpos + 75.0f;
    switch (goal) {
      case Goal::Menu: goal = Goal::PastTheLine; [[fallthrough]];
      case Goal::PastTheLine:
        hold(rightkey);
        if (InitiateLastPelkaPuzzle == 2) {
          release(rightkey);
          goal = Goal::Wait;
        }
        break;
      case Goal::Wait:
        if (InitiateLastPelkaPuzzle == 4) goal = Goal::WrongItem;
        break;
      case Goal::WrongItem:
        // Still holding the tool.
        if (Bubble("The Whirlspanner?")) {
          for (const String& t : Texts()) wrong.push_back(t);
          goal = Goal::ToTheWardrobe;
        } else if (centre > 400 && centre < 700) {
          tap(usekey);
        }
        break;
      case Goal::ToTheWardrobe:
        hold(rightkey);
        if (Screen == 7 && Xpos >= 560) {
          release(rightkey);
          goal = Goal::Take;
        }
        break;
      case Goal::Take:
        if (ItemsCarried_list.Count() == 2) {
          goal = Goal::Back;
        } else {
          tap(pickupkey);
        }
        break;
      case Goal::Back:
        hold(leftkey);
        if (Screen == 5 && Xpos < 500) {
          release(leftkey);
          goal = Goal::Select;
        }
        break;
      case Goal::Select:
        if (ItemSelected == 1) {
          goal = Goal::Give;
        } else {
          tap(selectkey);
        }
        break;
      case Goal::Give:
        if (InitiateLastPelkaPuzzle == 5) {
          goal = Goal::Watch;
        } else {
          tap(usekey);
        }
        break;
      case Goal::Watch: break;
      case Goal::Leave: break;
    }
  });
  // Back in the menu once the speech log is written: leave it.
  OnFrame([&](long) {
    if (!inGame || backInMenu) return;
    if (fs::exists(DocumentsPath(kSpeechLogFile)) && GameOver == 99) {
      backInMenu = true;
      KeyPressEvent(KEY_ESCAPE);
    }
  });
  MainMenu();

  ASSERT_EQ(Called("MainGame"), 1);
  EXPECT_EQ(Called("ContinueLoad"), 1);
  EXPECT_EQ(ResultOfLoad, 0);
  ASSERT_NE(step2, 0) << "he walked past the line";
  // The work began 599 frames after the line and ran 80 frames to the vortex.
  EXPECT_EQ(posed - step2, 599);
  EXPECT_EQ(keyboardAt - posed, 19) << "S_keyboard on the work's 20th frame";
  EXPECT_EQ(vortexAt - posed, 78) << "the vortex called in the work's 80th frame";
  // Arrived: her home town outside, the hero in the console room at 450 facing
  // right, free, the strip her street only.
  EXPECT_EQ(arrival, (std::vector<Int>{6, 5, 450, 0, 99, 99, 99, 0}));
  // The wrong item first: after the five lines of the arrival, her two, nothing else.
  ASSERT_EQ(wrong.size(), 7u);
  EXPECT_EQ(wrong[5], "The Whirlspanner?");
  EXPECT_EQ(wrong[6], "No, Ostrel.");
  std::vector<Byte> order;
  for (const auto& s : steps) order.push_back(s.second);
  EXPECT_EQ(order, (std::vector<Byte>{1, 2, 4, 5, 6, 7, 8}));
  EXPECT_LT(endPelkaX, -130.0f);
  EXPECT_NE(endAt, 0);
  EXPECT_EQ(Called("TheEnd"), 1);
  EXPECT_EQ(Called("Extro"), 1);
  EXPECT_EQ(Called("GameOverScreen"), 0) << "no game-over screen";
  EXPECT_EQ(GameOver, 99);
  EXPECT_EQ(Screen, 98);

  // The speech log of the game, newest first.
  std::ifstream log(DocumentsPath(kSpeechLogFile), std::ios::binary);
  std::stringstream text;
  text << log.rdbuf();
  const String all = text.str();
  for (const char* line : {"Could you please bring me home now?", "South Brindle, was it?",
                           "Here's Jossam, now off you go and", "'til we meet again Pelka.",
                           "Really, Wendrick, Really?"})
    EXPECT_NE(all.find(String(line) + "\r\n"), String::npos) << line;
  EXPECT_LT(all.find("Really, Wendrick, Really?"), all.find("'til we meet again Pelka."));
}

}  // namespace
