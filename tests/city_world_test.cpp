// World 5 and its two bases played through MainGame, headless, by keys only: the
// chapter from the console room after the first four worlds to the return on
// board after the council. The robot base and the reptile base are played in it
// too, from the companion's entry into the robot base to the hero's last ride up.
#include <vector>

#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "tests/chapters/city_and_bases.h"
#include "tests/story_fixture.h"

namespace {

using namespace storykit;

class CityWorldTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    if (HasFatalFailure()) return;
    Ask4Intro = 2;  // neither the introduction nor its question
  }
};

TEST_F(CityWorldTest, TheCityAndBothBasesPlayFromTheFlightToTheReturnOnBoard) {
  std::vector<Step> steps = {
      WaitUntil("the new game's first play frame", [] { return PlayFrameSeen() && Screen == 5; },
                600),
      // The first four worlds are done: the hero has his tool, the ship stands in the
      // crystal world, and the station's tape lies where the station left it.
      Do("after the first four worlds",
         [] {
           CurrentWorld = 3;
           for (int w = 1; w <= 4; ++w) WorldsOpen[w] = "1";
           ItemsCarried_list.Clear();
           AddToInventory(1);
           ItemSelected = 0;
           AddItemToScreen(860, 526, 13, 23, 0, 1);
           Room20WireFix = 1;
           Room26Metraxmen = 1;
           MetraxmenReleased = 1;
           MetraxmenDefeated = 1;
         }),
  };
  Append(steps, chapters::CityAndBases());

  Play(std::move(steps));
  EXPECT_EQ(GameOver, 0);
}

}  // namespace
