// World 1 played by keys through the real frame loop: a new game's introduction,
// out of the ship into the frozen wasteland, the tomb door, the levers, the thaw,
// the leader's end in the laser, the grenade, the glass, the coffin and the
// companion's rescue, and back into the ship for the conversation it ordered.
// The circuit board and the lever handle come from world 2 in the story; they are
// handed over where the story would have brought them.
#include "game/frame/inventory.h"
#include "tests/room_kit.h"
#include "tests/story_kit.h"

namespace {

using namespace storykit;

// Puts a new game in place before each test: the base fixture prepares the rooms, then the start
// flags are set so that MainGame begins at the introduction. No room is entered by hand; whatever
// a story step finds was left by the steps before it.
class TombWorldTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    // A fatal assertion in the base SetUp leaves only that function, so the failure has to be
    // asked for here before more is set up on top of it.
    if (HasFatalFailure()) return;
    // The introduction calls Instructions, and this hook answers it with Enter on the following
    // frame. The story steps hold no key press for that page, so the answer has to come from here.
    onCall = [this](const String& name) {
      if (name == "Instructions") TapKeyAt(FrameCount() + 1, KEY_ENTER);
    };
    LoadSavedGame = 0;
    Ask4Intro = 0;  // a first game: the introduction plays
    SoundON = 1;
  }
  // Looks through the carried items for one of this kind. An empty list gives false, and the place
  // or number of the items plays no part.
  static bool Carries(Int kind) {
    for (ItemsCarried* c : ItemsCarried_list)
      if (c->whichtype == kind) return true;
    return false;
  }
};

// One chain from start to end: MainGame runs its own loop, and a frame callback moves the story on
// from inside it. Each step relies on the items, levers and open rooms that the earlier steps
// produced, so the order of the steps cannot be changed freely.
TEST_F(TombWorldTest, TheTombWorldPlaysFromTheShipToTheRescueAndBack) {
  Story story({
      WaitUntil("the introduction ends in the console room",
                [] { return Screen == 5 && CurrentWorld == 1 && DisableMusicDuringIntro == 0; },
                4000),
      LeaveShip(),
      Check("landed in the frozen wasteland",
            [] { return Screen == 16 && LeftmostScreen == 11 && RightmostScreen == 16; }),
      Do("the items of the station", [] {
        // Kinds 7 and 20 are what Select(7) and Select(20) pick further down, for the circuit
        // board and the handle. Without them those two steps would have nothing to fit.
        AddToInventory(7);
        AddToInventory(20);
      }),

      WalkTo(14, 0),
      Check("the remarks on the way", [] { return Room15Msg == 1 && Room14Msg == 1; }),
      Select(1),
      Use("open the tomb door"),
      Check("the tomb is open", [] { return MetraxTombDoorClosed == 0 && LeftmostScreen == 11; }),

      WalkTo(13, 200),
      Select(7),
      Use("fit the circuit board"),
      Check("the circuit is in", [] { return Room13L1fixed == 1; }),
      WalkTo(13, 250),
      Use("pull lever 1"),
      Check("the cannon points aside", [] { return Screen12LaserPos == 1; }),
      WalkTo(13, 465),
      Select(20),
      Use("fit the handle"),
      Use("pull lever 2"),
      Check("the cryo console is armed", [] { return MetraxLever11b == 2; }),

      WalkTo(12, 300),
      Check("room 12 opens world 2 and orders the first ship talk",
            [] { return Health == 0 && WorldsOpen[1] == "1" && InitiateOmbrelConversation == 1; }),

      WalkTo(11, 50),
      Use("the cryo console"),
      WaitUntil("the tomb thaws", [] { return MetraxCryoTombThaw == 1; }),
      Check("five soldiers and their leader",
            [] { return Enemies_list.Count() == 5 && MetraxcontrollerActive >= 1; }),
      WaitForQuiet(),
      Check("the way to room 10 is open", [] { return LeftmostScreen == 10; }),

      WalkTo(10, 50),
      Use("the laser's button"),
      WaitUntil("the leader walks into the beam", [] { return MetraxcontrollerActive == 3; }, 1500),
      Check("he never reached the hero", [] { return Health == 0; }),
      WaitForQuiet(),
      WalkToItem(10, 15),
      Tap(pickupkey, "take the passkey"),
      WalkToItem(10, 2),
      Tap(pickupkey, "take the grenade"),
      Check("both carried", [] { return Carries(15) && Carries(2); }),

      WalkTo(11, 300),
      Select(2),
      Use("throw the grenade"),
      WaitUntil("the gas fills the tomb", [] { return MetraxSmokeEnabled == 1; }, 400),
      WaitForQuiet(),
      WalkToItem(11, 8),
      Tap(pickupkey, "take the glass pane"),
      Check("the pane is carried", [] { return Carries(8); }),
      WalkTo(11, 700),

      WalkTo(12, 800),
      Select(8),
      Use("place the glass"),
      WaitUntil("the cannon breaks",
                [] { return Room12GlassPlaced == 1 && CannonDestroyed == 1 && DisableMovement == 0; },
                600),
      WalkTo(12, -50),
      Select(15),
      Use("the passkey in the coffin's lock"),
      Check("the coffin opens",
            [] { return Room12Passkey == 1 && MetraxmenReleased == 1 && InitiateOmbrelConversation == 2; }),
      WaitUntil("the companion talks and walks off",
                [] { return PelkaActive == 0 && DisableMovement == 0 && Room12LaserDisabled == 2; }, 3000),
      Check("the steel door lets the hero pass", [] { return CantLeaveWithoutResucingPelkaPatch == 1; }),

      WalkTo(16, 790),
      Tap(upkey, "into the ship"),
      WaitUntil("in the console room", [] { return Screen == 5; }, 300),
      WaitUntil("the companion's ship talk plays", [] { return InitiateOmbrelConversation == 0; }, 3000),
      Check("the talk leaves the hero at the console",
            [] { return Screen == 5 && Xpos == 193.0f && DisableMovement == 0 && Health == 0; }),
  });
  // The callback holds the story by reference, so the story has to live until RunUntilStopped has
  // returned. Both are local to this body, which gives that order.
  OnFrame([&](long frame) { story.Tick(frame); });
  // MainGame does not hand back control after each step, so everything the story does happens
  // within this call; the results are read only afterwards.
  RunUntilStopped([] { MainGame(); });
  // A step that is stuck leaves the story unfinished, and the message names it by number and text.
  // Neither check is fatal, so the room, frame and hook counts are still reported when the first
  // one fails.
  EXPECT_TRUE(story.Finished()) << "stopped at step " << story.Reached() << ": " << story.Current();
  EXPECT_EQ(GameOver, 0) << "room " << Screen << " frame " << FrameCount() << " hooks " << hookCalls;
}

}  // namespace
