// The last errand played by keys through the main menu and the real frame loop:
// from the ship after the reptiles' council to the ending, the speech log and the
// menu again.
#include "game/frame/inventory.h"
#include "game/frame/location.h"
#include "game/frame/menu.h"
#include "tests/chapters/the_way_home.h"
#include "tests/story_fixture.h"

namespace {

using namespace storykit;

class EndingWorldTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    Ask4Intro = 2;  // straight into the ship
  }
  void PlayTheLastErrand();
};

void EndingWorldTest::PlayTheLastErrand() {
  std::vector<Step> steps = {
      Tap(KEY_ENTER, "a new game from the main menu"),
      WaitUntil("the first play frame", [] { return PlayFrameSeen(); }, 300),
      Do("the council is over and the hero is back in the ship", [] {
        for (String& w : WorldsOpen) w.assign(1, '1');
        CurrentWorld = 5;
        SetupInNewLocation();
        Screen = 5;
        Xpos = 300;
        Retning = 1;
        InitiateLastPelkaPuzzle = 1;
        PelkaX = 600;
        ItemsCarried_list.Clear();
        AddToInventory(1);
        AddToInventory(28);
        AddToInventory(25);
        ItemSelected = 0;
      }),
  };
  Append(steps, chapters::TheWayHome());
  Play(std::move(steps), [] { MainMenu(); });
  EXPECT_EQ(GameOver, 99);
  EXPECT_EQ(Seen("TheEnd"), 1);
  EXPECT_EQ(Seen("GameOverScreen"), 0);
}

TEST_F(EndingWorldTest, TheLastErrandEndsTheGameAndReturnsToTheMenu) { PlayTheLastErrand(); }

// Saved from the pause menu in her home town and continued from the main menu.
TEST_F(EndingWorldTest, TheLastErrandSurvivesASaveAndAContinue) {
  SaveAtMilestones() = true;
  PlayTheLastErrand();
  EXPECT_EQ(Seen("ContinueSave"), 1);
  EXPECT_EQ(Seen("ContinueLoad"), 1);
}

}  // namespace
