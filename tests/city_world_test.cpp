// World 5 and its two bases played through MainGame, headless, by keys only: the
// chapter from the console room after the first four worlds to the return on
// board after the council. The robot base and the reptile base are played in it
// too, from the companion's entry into the robot base to the hero's last ride up.
#include <vector>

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
      chapters::AfterTheFirstFourWorlds(),
  };
  Append(steps, chapters::CityAndBases());

  Play(std::move(steps));
  EXPECT_EQ(GameOver, 0);
}

}  // namespace
