// The rescue from the reptiles' cells, headless: the three loops' passes, the head
// laser and the door, the dialogue's bubbles in order, the items laid on the floor
// and the state handed to the room, also as room 71 starts the scene.
#include "game/scenes/rescue.h"

#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/inventory.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "game/rooms/drawscreen.h"
#include "tests/room_kit.h"
#include "tests/speech_items_kit.h"

namespace {

using roomkit::ImagesOf;

class RescueTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    if (HasFatalFailure()) return;
    for (const char* s : {"82HeadLaser", "82DoorOpen", "95EnterZorvak"}) {
      kit::LoadSound(s);
      if (HasFatalFailure()) return;
    }
    Fresh();
  }
  void TearDown() override {
    ReleaseAllKeys();
    RoomTest::TearDown();
  }
  // The state room 71 leaves when it calls the scene.
  static void Fresh() {
    SetAndResetNeededVars();
    Items_list.Clear();
    SoundON = 1;
    MusicONOFF = 0;
    NewFade = 0.0f;
    CurrentWorld = 5;
    Screen = 71;
    Ypos = 260;
    Xpos = 420;
    WhoPlays = 4;
    OverrideFrame = 0;
    LeftmostScreen = 64;
    RightmostScreen = 71;
    Screen71Cinematic2 = 5;
    DisableMovement = 1;
    DialogInProgress = 1;
    FlushKeys();
    kit::PlayedSounds();
  }
  // Every bubble queued during the run, in order, as it stood at the flip after it
  // was queued. A bubble is new when no bubble of the previous flip matches it.
  std::vector<SpeechBubbles> Queued(const std::function<void()>& run) {
    std::vector<SpeechBubbles> out;
    std::vector<std::pair<const SpeechBubbles*, SpeechBubbles>> before;
    auto look = [&] {
      std::vector<std::pair<const SpeechBubbles*, SpeechBubbles>> now;
      for (SpeechBubbles* b : SpeechBubbles_list) {
        bool known = false;
        for (const auto& [p, old] : before)
          known |= p == b && old.txt1 == b->txt1 && old.txt2 == b->txt2 && old.x == b->x &&
                   old.y == b->y;
        if (!known) out.push_back(*b);
        now.emplace_back(b, *b);
      }
      before = now;
    };
    onCall = [&](const String& name) {
      if (name == "FlipScreen") look();
    };
    run();
    look();
    onCall = nullptr;
    return out;
  }
};

void ExpectHandedToTheCompanion() {
  EXPECT_EQ(Screen, 82);
  EXPECT_EQ(WhoPlays, 1);
  EXPECT_EQ(Xpos, 422.0f);
  EXPECT_EQ(Retning, 0);
  EXPECT_EQ(OverrideFrame, 0);
  EXPECT_EQ(LeftmostScreen, 81);
  EXPECT_EQ(RightmostScreen, 83);
  EXPECT_EQ(DisableMovement, 0);
  EXPECT_EQ(DialogInProgress, 0);
  EXPECT_EQ(Idle, 0);
  EXPECT_EQ(IdleCounter, 245);
  EXPECT_EQ(DialogueStep, 10);
  EXPECT_EQ(Screen71Cinematic2, 7);
  EXPECT_EQ(Screen82CanWeEnterZorvakAgain, 1);
  EXPECT_EQ(StrelIsJailed, 0);
  EXPECT_EQ(Screen82Count, 0);
  EXPECT_EQ(Screen82DoorX, 305);
  EXPECT_EQ(Screen82DoorSnd, 1);
  EXPECT_EQ(DraskanXpos, 853);
  EXPECT_EQ(NewFade, 1.0f);
}

struct Bubble {
  Int x, y, lines;
  const char* t1;
  const char* t2;
  Int delay, who;
};
const Bubble kDialogue[] = {
    {20, 3, 2, "Free at last", "...but what is this?", 1, 0},
    {22, 6, 2, "A Draskan AND a Zorvak?", "...this could mean trouble", 90, 0},
    {24, 10, 1, "Would any of you like a fizzlet?", "", 200, 0},
    {4, 3, 2, "Ostrel, it's me!", "We're here to save you!", 1, 4},
    {5, 6, 2, "The Draskan is friendly.", "He is going to help us.", 40, 4},
    {38, 5, 1, "Huh?", "", 120, 0},
    {39, 7, 1, "a friendly Zorvak?", "", 180, 0},
    {39, 7, 2, "a friendly Zorvak?", "...and a Draskan too?", 220, 0},
    {41, 10, 1, "Well, that's new!", "", 300, 0},
    {8, 3, 1, "No Ostrel!", "", 1, 4},
    {8, 3, 2, "No Ostrel!", "It's me ... Pelka!", 90, 4},
    {10, 6, 2, "Wait...", "Let me get out of this tin can...", 150, 4},
    {8, 3, 1, "That was cramped!", "", 10, 1},
    {10, 5, 2, "Here, you may be able to", "use some of this stuff.", 60, 1},
    {20, 3, 2, "Say, my good Draskan,", "My companion Pelka tells", 10, 0},
    {21, 6, 2, "me that you're friendly", "and would like to help us?", 60, 0},
    {24, 3, 2, "Yes, I can help.", "Perhaps you can use our main computer?", 10, 3},
    {25, 6, 2, "It's very close...", "Just in that direction.", 70, 3},
    {26, 9, 2, "But there is a guard.", "He will kill if you approach!", 130, 3},
    {20, 6, 2, "Pelka? Can you take care of it?", "Your newly acquired abilities could help.", 10, 0},
    {10, 10, 2, "Sigh!", "Sure Ostrel.", 100, 1},
};

TEST_F(RescueTest, TheDialogueRunsInOrderAndHandsTheCompanionTheCells) {
  const auto queued = Queued([] { Screen82Cinematic(); });
  ASSERT_EQ(queued.size(), std::size(kDialogue));
  for (std::size_t i = 0; i < queued.size(); ++i) {
    SCOPED_TRACE(i);
    const Bubble& b = kDialogue[i];
    EXPECT_EQ(queued[i].txt1, b.t1);
    EXPECT_EQ(queued[i].txt2, b.t2);
    EXPECT_EQ(queued[i].Lines, b.lines);
    EXPECT_EQ(queued[i].DelayBeforeDisplay, b.delay);
    EXPECT_EQ(queued[i].who, b.who);
  }
  ExpectHandedToTheCompanion();
  ASSERT_EQ(SpeechBubbles_list.Count(), 3) << "the guard warning still showing, the last two to come";
  EXPECT_EQ(SpeechBubbles_list.Last()->txt2, "Sure Ostrel.");
  EXPECT_EQ(kit::PlayedSounds(),
            (std::vector<String>{"82headlaser", "82dooropen", "95enterzorvak"}));
}

// Room 82 fades in over 101 passes and the laser and door take 235; the dialogue
// then waits on the bubbles.
TEST_F(RescueTest, TheLaserSweepsTheControlsBeforeTheDoorSlidesOpen) {
  ClearDrawTrace();
  Screen82Cinematic();
  const auto frames = roomkit::Frames();
  ASSERT_GT(frames.size(), 336u);
  // The fade-in: the casing rolls in, the reptile walks to the panel at alpha 1.
  const auto reptile0 = ImagesOf(frames[0], DraskansGFX);
  ASSERT_EQ(reptile0.size(), 1u);
  EXPECT_EQ(reptile0[0].x, 553);
  EXPECT_EQ(reptile0[0].alpha, 1);
  const auto last1 = ImagesOf(frames[100], DraskansGFX);
  ASSERT_EQ(last1.size(), 1u);
  EXPECT_EQ(last1[0].x, 853);
  EXPECT_EQ(ImagesOf(frames[100], DraskanBase2b).size(), 1u) << "not jailed yet";
  // Loop 2: the jailed picture, the laser for 119 frames, then the door.
  int laserFrames = 0;
  for (std::size_t f = 101; f < 336; ++f) {
    EXPECT_EQ(ImagesOf(frames[f], DraskanBase2).size(), 1u) << f;
    const auto reptile = ImagesOf(frames[f], DraskansGFX);
    ASSERT_EQ(reptile.size(), 1u);
    EXPECT_EQ(reptile[0].frame, 24);
    EXPECT_EQ(ImagesOf(frames[f], ShadowPlayer).size(), 2u) << "two shadows";
    bool glow = false;
    for (const DrawCall& c : frames[f]) glow |= c.kind == DrawKind::GLLine;
    laserFrames += glow;
    if (f < 101 + 119) {
      EXPECT_TRUE(glow) << f;
    }
  }
  EXPECT_EQ(laserFrames, 119);
  const auto doorShut = ImagesOf(frames[101 + 180], DraskanBase2Door);
  ASSERT_EQ(doorShut.size(), 1u);
  EXPECT_EQ(doorShut[0].x, 470);
  const auto doorOpen = ImagesOf(frames[335], DraskanBase2Door);
  ASSERT_EQ(doorOpen.size(), 1u);
  EXPECT_EQ(doorOpen[0].x, 308);
  // Loop 3: the hero in front of the open cell, the lit panel.
  EXPECT_EQ(ImagesOf(frames[336], DraskanBase2b).size(), 1u);
  EXPECT_EQ(ImagesOf(frames[336], DraskanBase2Lights).size(), 1u);
  EXPECT_TRUE(ImagesOf(frames[336], DraskanBase2Door).empty());
}

// The companion lays what she carries on the cell floor, keeping each item's
// pick-up flag; the selection stays as it was.
TEST_F(RescueTest, TheCarriedItemsAreLaidOnTheFloorOfTheCells) {
  struct Case {
    std::vector<Int> kinds;
  } cases[] = {{{}}, {{5}}, {{5, 9, 14}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kinds.size());
    Fresh();
    ItemsCarried_list.Clear();
    for (Int k : c.kinds) AddToInventory(k);
    if (!c.kinds.empty()) ItemsCarried_list.First()->DenyPickup = 1;
    ItemSelected = 2;
    ItemCarried = 9;
    Screen82Cinematic();
    EXPECT_TRUE(ItemsCarried_list.IsEmpty());
    EXPECT_EQ(ItemSelected, 2);
    EXPECT_EQ(ItemCarried, 9);
    EXPECT_EQ(tempi, Int(c.kinds.size()));
    ASSERT_EQ(Items_list.Count(), Int(c.kinds.size()));
    Int i = 0;
    for (items* it : Items_list) {
      EXPECT_EQ(it->whichtype, c.kinds[std::size_t(i)]);
      EXPECT_EQ(it->x, 240 + 56 * i);
      EXPECT_EQ(it->screen, 82);
      EXPECT_EQ(it->DenyPickup, i == 0 ? 1 : 0);
      ++i;
    }
  }
}

TEST_F(RescueTest, WithTheSoundOffNothingPlaysButTheDoorStillCounts) {
  SoundON = 0;
  Screen82Cinematic();
  EXPECT_TRUE(kit::PlayedSounds().empty());
  EXPECT_EQ(Screen82DoorSnd, 1);
  ExpectHandedToTheCompanion();
}

// A bubble already queued holds the greeting back until it has gone; a window
// closed mid-dialogue ends the scene.
TEST_F(RescueTest, AnEarlierBubbleDelaysTheGreetingAndACloseEndsTheWait) {
  AddDelayedDialogBubble(1, 1, 1, "before", "", 400, 0);
  Screen82Cinematic();
  ExpectHandedToTheCompanion();

  Fresh();
  AddDelayedDialogBubble(1, 1, 1, "held", "", 0, 0);
  SpeechBubbles_list.First()->Time = 1000000;
  onCall = [](const String& name) {
    if (name == "FlipScreen" && DialogueStep == 1) RequestClose();
  };
  Screen82Cinematic();
  onCall = nullptr;
  EXPECT_EQ(DialogueStep, 1);
  AppTerminate();
}

// As room 71 runs it at the end of its text page.
TEST_F(RescueTest, Room71StartsTheRescueAtTheEndOfItsPage) {
  NewFade = 1.0f;
  calls.clear();
  DrawScreen(71);
  EXPECT_EQ(Called("Screen82Cinematic"), 1);
  ExpectHandedToTheCompanion();
}

}  // namespace
