// Worlds 3 and 4 by keys: from the landing in the quarry, the learning computer's
// first try (world 4 opens), the flight to the lab world, the surgeon's hook, the
// wreck's hat, the dining room's bottle, back to pass the computer's test, the
// crystal beings' key, the lab door, the bowl on the bed and the creature's talk,
// the hand-over to the crystal chamber, the hook and the bowl's fall, the chamber's
// end, the companion's rescue, world 5 opening and her talk in the ship. It starts
// with the hero outside the ship in room 43, the goldfish bowl carried.
#pragma once

#include <vector>

#include "tests/story_kit.h"

namespace chapters {

inline std::vector<storykit::Step> CrystalAndLab() {
  using namespace storykit;
  std::vector<Step> steps = {
      Check("the bowl is carried", [] { return Carries(16); }),
      Check("landed in the quarry",
            [] { return Screen == 43 && LeftmostScreen == 40 && RightmostScreen == 43; }),

      // The learning computer's first try opens the lab world.
      WalkTo(41, 350),
      Check("the hall door is shut", [] { return LearninghallDoor == 1 && LeftmostScreen == 41; }),
      Use("the learning computer"),
      Check("world 4 opens and the dog will report",
            [] { return WorldsOpen[3] == "1" && InitiateOmbrelConversation == 3; }),
      WaitForQuiet(),
      Milestone("world 4 opens"),
  };
  Append(steps, Board(43));
  const std::vector<Step> lab1 = {
      WalkTo(5, 445),
      FlyTo(4),
      LeaveShip(),
      Check("landed in the wilderness",
            [] { return Screen == 54 && LeftmostScreen == 50 && RightmostScreen == 54; }),
      WalkTo(54, 300),
      Check("the weather remark", [] { return Screen54Msg == 1; }),

      // The surgeon's speech and his hook.
      WalkTo(52, 500, 4000),
      Check("the surgeon has spoken and died",
            [] { return MebrinSpeech == 2 && MebrinMode == 1 && Lies(5, 52); }),
      WaitForQuiet(),
      WalkToItem(52, 5),
      Tap(pickupkey, "take the hook"),
      Check("the hook is carried", [] { return Carries(5); }),

      // The wreck: the hook pries the hatch, the machine gives the hat.
      WalkTo(53, 200),
      Select(5),
      Use("the hook on the hatch"),
      WaitUntil("the hatch is open", [] { return ShipDoor == 2 && ShipVal1 == 3; }, 300),
      WalkTo(53, 240),
      Use("into the wreck"),
      WaitUntil("the hat is down", [] { return ShipVal1 == 8 && Lies(6, 53); }, 1000),
      WaitForQuiet(),
      Select(16),
      Tap(dropkey, "put the bowl down for now"),
      WalkToItem(53, 6),
      Tap(pickupkey, "take the hat"),
      Check("the hat is carried, the hook kept", [] { return Carries(6) && Carries(5); }),

      // The dining room's bottle; the hook waits there.
      WalkTo(51, 700),
      Select(5),
      Tap(dropkey, "put the hook down"),
      WalkToItem(51, 4),
      Tap(pickupkey, "take the bottle"),
      Check("hat and bottle carried", [] { return Carries(6) && Carries(4); }),
      Check("the lab door is shut", [] { return Room51Door == 0; }),
  };
  Append(steps, lab1);
  Append(steps, Board(54));
  const std::vector<Step> crystal1 = {
      WalkTo(5, 445),
      FlyTo(3),
      LeaveShip(),
      WalkTo(41, 350),
      Select(6),
      Use("the hat on the computer"),
      WaitForQuiet(),
      Select(4),
      Use("the bottle on the computer"),
      WaitUntil("the test is passed and the door opens",
                [] { return LearninghallDoor == 0 && LeftmostScreen == 40; }, 2000),
      WaitForQuiet(),

      // The crystal beings' talks and their key.
      WalkTo(40, 715),
      WaitUntil("the beings have talked",
                [] { return Room40Conversation == 2 && DisableMovement == 0; }, 9000),
      Check("the key lies in the chamber", [] { return Lies(9, 40); }),
      WaitForQuiet(),
      WalkToItem(40, 9),
      Tap(pickupkey, "take the key"),
      Check("the key is carried", [] { return Carries(9); }),
  };
  Append(steps, crystal1);
  Append(steps, Board(43));
  const std::vector<Step> lab2 = {
      WalkTo(5, 445),
      FlyTo(4),
      LeaveShip(),
      WalkToItem(53, 16),
      Tap(pickupkey, "take the bowl again"),
      WalkTo(51, 0),
      Select(9),
      Use("the key on the lab door"),
      Check("the door is open", [] { return Room51Door == 1 && !Carries(9); }),
      WaitForQuiet(),
      WalkToItem(51, 5),
      Tap(pickupkey, "take the hook again"),
      Check("bowl and hook carried", [] { return Carries(16) && Carries(5); }),

      // The lab: the bowl on the bed, the creature's talk, the way out.
      WalkTo(50, 470),
      Check("the first sight of the creature", [] { return Room50Msg == 1; }),
      Select(16),
      Use("the bowl on the bed"),
      Check("the bowl lies on the bed", [] { return GoldfishbowlPlaced == 1 && Lies(16, 50); }),
      WaitUntil("the creature finds its bowl", [] { return GrendakMode >= 6; }, 2000),
      WaitUntil("it follows the hero", [] { return GrendakPuzzleSolved == 1; }, 2000),
      WaitUntil("the two arrive in the crystal chamber",
                [] { return Screen == 40 && GrendakMode >= 12; }, 2000),
      Check("the hand-over",
            [] {
              return CurrentWorld == 3 && LeftmostScreen == 40 && RightmostScreen == 43 &&
                     OmbrelScreen == 43 && LearninghallDoor == 0 && Room40Conversation == 2;
            }),
      WaitUntil("the creature has put its bowl on the shelf",
                [] { return GrendakMode == 14 && DisableMovement == 0 && Lies(16, 40); }, 1000),

      // The hook, the fall, the fit and the end of the chamber.
      Select(5),
      WalkTo(40, 500),
      Use("the hook at the shelf"),
      WaitUntil("the bowl lies broken", [] { return GrendakBowlFall == 510; }, 600),
      WaitUntil("the chamber is destroyed", [] { return GrendakMode >= 200; }, 1000),
      WaitUntil("the companion is free and walks out", [] { return GrendakMode == 400; }, 8000),
      Check("the hook is used up", [] { return !Carries(5); }),
      WaitForQuiet(),
      WalkTo(41, 500),
      Check("world 5 opens and the companion's talk is due",
            [] {
              return GrendakMode == 410 && WorldsOpen[4] == "1" && InitiateOmbrelConversation == 5;
            }),
      Check("never fainted", [] { return Health == 0; }),
  };
  Append(steps, lab2);
  Append(steps, Board(43));
  Append(steps, {
      Check("the companion's talk is over in the ship",
            [] { return Screen == 5 && InitiateOmbrelConversation == 0 && DisableMovement == 0; }),
      Milestone("back in the ship with world 5 open"),
  });
  return steps;
}

}  // namespace chapters
