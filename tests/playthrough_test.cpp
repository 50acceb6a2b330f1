// The whole game played by keys, headless: a new game from the main menu, the
// introduction, every world in the story's order, the ending, the speech log and
// the main menu again; and the same play saving from the pause menu and continuing
// from the main menu at every world's milestone. No value is set by the test once
// the game has begun: every item comes from where the game lays it.
#include "game/frame/menu.h"
#include "tests/chapters/city_and_bases.h"
#include "tests/chapters/crystal_and_lab.h"
#include "tests/chapters/the_way_home.h"
#include "tests/chapters/tomb_and_station.h"
#include "tests/story_fixture.h"

namespace {

using namespace storykit;

class PlaythroughTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    MusicONOFF = 1;
  }

  void PlayTheWholeGame() {
    std::vector<Step> steps = {Tap(KEY_ENTER, "a new game from the main menu")};
    Append(steps, chapters::TombAndStation());
    Append(steps, chapters::CrystalAndLab());
    Append(steps, chapters::CityAndBases());
    Append(steps, chapters::TheWayHome());
    Play(std::move(steps), [] { MainMenu(); });
    EXPECT_EQ(GameOver, 99);
    EXPECT_EQ(Seen("Intro"), 1);
    EXPECT_EQ(Seen("TheEnd"), 1);
    EXPECT_EQ(Seen("GameOverScreen"), 0);
  }
};

TEST_F(PlaythroughTest, TheWholeStoryPlaysFromANewGameToTheEnding) { PlayTheWholeGame(); }

TEST_F(PlaythroughTest, TheWholeStoryPlaysWithASaveAndAContinueAtEveryWorldsMilestone) {
  SaveAtMilestones() = true;
  PlayTheWholeGame();
  EXPECT_EQ(Seen("ContinueSave"), Seen("ContinueLoad"));
  EXPECT_GT(Seen("ContinueLoad"), 0);
}

}  // namespace
