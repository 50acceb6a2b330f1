// Worlds 1 and 2 played by keys through the real frame loop, from a new game's
// introduction to the landing in the quarry: every item comes from where the game
// lays it, the circuit board and the lever handle from the station's solar stacks.
#include <map>

#include "tests/chapters/tomb_and_station.h"
#include "tests/story_fixture.h"

namespace {

using namespace storykit;

class StationWorldTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    if (HasFatalFailure()) return;
    // A long play: the scenes are counted here instead of keeping every call.
    keepCalls = false;
    maxHookCalls = 600000;
    alsoOnCall = [this](const String& name) { ++seen[name]; };
  }
  std::map<String, int> seen;
};

TEST_F(StationWorldTest, TheTombAndTheStationPlayFromTheIntroductionToTheQuarry) {
  Play(chapters::TombAndStation());
  EXPECT_EQ(GameOver, 0);
  // Each scene of the two worlds once, the introduction and the landing too.
  for (const char* scene :
       {"Intro", "MetraxIntermission", "MetraxLeaderConversation", "PelkaSavedConversation",
        "AuvrelitesConversation0", "AuvrelitesConversation1", "AuvrelitesConversation2",
        "ShowMetraxdeathCutscenes", "RunMetraxmenLevelDoneCinematic"})
    EXPECT_EQ(seen[scene], 1) << scene;
  EXPECT_EQ(seen["Vortex"], 4) << "to the station twice, to the tomb once, the dog to the quarry";
}

}  // namespace
