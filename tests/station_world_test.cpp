// Worlds 1 and 2 played by keys through the real frame loop, from a new game's
// introduction to the landing in the quarry: every item comes from where the game
// lays it, the circuit board and the lever handle from the station's solar stacks.
#include "tests/chapters/tomb_and_station.h"
#include "tests/story_fixture.h"

namespace {

using namespace storykit;

using StationWorldTest = StoryTest;

TEST_F(StationWorldTest, TheTombAndTheStationPlayFromTheIntroductionToTheQuarry) {
  Play(chapters::TombAndStation());
  EXPECT_EQ(GameOver, 0);
  // Each scene of the two worlds once, the introduction and the landing too.
  for (const char* scene :
       {"Intro", "MetraxIntermission", "MetraxLeaderConversation", "PelkaSavedConversation",
        "AuvrelitesConversation0", "AuvrelitesConversation1", "AuvrelitesConversation2",
        "ShowMetraxdeathCutscenes", "RunMetraxmenLevelDoneCinematic"})
    EXPECT_EQ(Seen(scene), 1) << scene;
  EXPECT_EQ(Seen("Vortex"), 4) << "to the station twice, to the tomb once, the dog to the quarry";
}

}  // namespace
