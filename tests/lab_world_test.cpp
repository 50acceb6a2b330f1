// Worlds 3 and 4 played by keys through the real frame loop: the landing in the
// quarry, the learning computer's first try (world 4 opens), the flight to the lab
// world, the surgeon's hook, the wreck's hat, the dining room's bottle, back to pass
// the computer's test, the crystal beings' key, the lab door, the bowl on the bed and
// the creature's talk, the hand-over to the crystal chamber, the hook and the bowl's
// fall, the chamber's end, the companion's rescue, world 5 opening and her talk in
// the ship. The goldfish bowl comes from world 2 in the story; it is handed over at
// the start.
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "tests/chapters/crystal_and_lab.h"
#include "tests/story_fixture.h"

namespace {

using namespace storykit;

using LabWorldTest = StoryTest;

TEST_F(LabWorldTest, TheCrystalAndLabWorldsPlayFromTheLandingToTheRescue) {
  std::vector<Step> steps = {
      WaitUntil("the introduction ends in the console room",
                [] { return Screen == 5 && CurrentWorld == 1 && DisableMusicDuringIntro == 0; },
                4000),
      Do("the first two worlds are done; the bowl from the station's crew chambers",
         [] {
           WorldsOpen[1].assign(1, '1');
           WorldsOpen[2].assign(1, '1');
           AddToInventory(16);
         }),
      WalkTo(5, 445),
      FlyTo(3),
      LeaveShip(),
  };
  Append(steps, chapters::CrystalAndLab());

  Play(std::move(steps));
  EXPECT_EQ(GameOver, 0);
  EXPECT_EQ(Seen("PelkaSavedFromQuassids"), 1);
  EXPECT_EQ(Seen("LabJourney"), 1);
}

}  // namespace
