// Worlds 1 and 2 by keys: from the end of a new game's introduction out into the
// frozen wasteland, the shooting range's first sight (the station's distress call),
// the flight to the station, its puzzles (the ball and the shoe for the autoguard,
// the slime, the wires, the fuse and the cocoons, which give the lever handle and
// leave the circuit board free), the tomb with what the station gave (levers, the
// thaw, the leader's end in the laser, the grenade, the glass, the coffin and the
// companion's rescue), her talk in the ship, the council's warning and the proof of
// the cyborg's head, the gold dust in the air unit, the cyborgs' end and the dog's
// landing in the quarry. It starts in the console room with "Now what?" showing and
// ends with the hero free in room 43, the goldfish bowl carried; the magnetic tape
// stays where the wires loosened it, in the stasis room.
#pragma once

#include <cmath>
#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/items.h"
#include "tests/story_kit.h"

namespace chapters {

namespace tombandstation {

inline bool Showing(const String& txt1) {
  for (SpeechBubbles* b : SpeechBubbles_list)
    if (b->txt1 == txt1) return true;
  return false;
}

// Where the first item of `kind` lies in `room`; -1 when none lies there.
inline Int LyingAt(Int kind, Int room) {
  for (items* i : Items_list)
    if (i->whichtype == kind && i->screen == room) return i->x;
  return -1;
}

}  // namespace tombandstation

inline std::vector<storykit::Step> TombAndStation() {
  using namespace tombandstation;
  using namespace storykit;
  std::vector<Step> steps = {
      WaitUntil("the introduction ends in the console room",
                [] {
                  return Screen == 5 && CurrentWorld == 1 && DisableMusicDuringIntro == 0 &&
                         DisableMovement == 0 && Showing("Now what?");
                },
                4000),
      Check("only the tool is carried", [] { return ItemsCarried_list.Count() == 1 && Carries(1); }),

      // The wasteland and the tomb door, as far as the shooting range.
      LeaveShip(),
      Check("landed in the frozen wasteland",
            [] {
              return Screen == 16 && std::fabs(Xpos - 800.0f) <= 5.0f && LeftmostScreen == 11 &&
                     RightmostScreen == 16;
            }),
      WalkTo(14, 0),
      Check("the remarks on the way", [] { return Room15Msg == 1 && Room14Msg == 1; }),
      Select(1),
      Use("open the tomb door"),
      Check("the tomb is open", [] { return MetraxTombDoorClosed == 0 && LeftmostScreen == 11; }),
      WalkTo(12, 900),
      Check("room 12 opens world 2 and orders the first ship talk",
            [] { return Health == 0 && WorldsOpen[1] == "1" && InitiateOmbrelConversation == 1; }),
  };
  Append(steps, Board(16));
  Append(steps, {
      Check("the dog's talk leaves the hero at the console",
            [] {
              return Screen == 5 && InitiateOmbrelConversation == 0 && Xpos == 193.0f &&
                     TobbleScreen == 6;
            }),
      Milestone("world 2 opens"),

      // The cricket ball from the wardrobe, and off to the station.
      WalkToItem(7, 14),
      Tap(pickupkey, "take the cricket ball"),
      Check("the ball is carried", [] { return Carries(14); }),
      WalkTo(5, 445),
      FlyTo(2),
      LeaveShip(),
      Check("landed in the microfilm room",
            [] {
              return CurrentWorld == 2 && Screen == 25 && std::fabs(Xpos - 700.0f) <= 5.0f &&
                     LeftmostScreen == 20 && RightmostScreen == 30;
            }),

      // The autoguard: the ball bends its beam onto the floor, then the fuse box.
      WalkTo(25, 600),
      Select(14),
      Use("throw the ball"),
      WaitUntil("the ball lies at the wall and the beam follows it",
                [] { return CricketballActive == 4 && DisableMovement == 0; }, 900),
      Check("the ball is gone from the hands", [] { return !Carries(14) && Health == 0; }),
      WalkTo(26, 660),
      Select(1),
      Use("open the fuse box"),
      Check("the box is open", [] { return FuseboxRoom26 == 1; }),
      WaitForQuiet(),
      Use("take out the fuse"),
      Check("the fuse lies on the floor, the lights are out",
            [] { return FuseboxRoom26 == 2 && Lies(17, 26); }),
      WaitForQuiet(),

      // The dead crewman's stun gun, the shoe from the crew chambers for the button.
      WalkToItem(27, 12),
      Tap(pickupkey, "take the stun gun"),
      WalkToItem(28, 21),
      Tap(pickupkey, "take the shoe"),
      Check("gun and shoe carried", [] { return Carries(12) && Carries(21); }),
      WalkTo(25, 350),
      Select(21),
      Use("the shoe on the button"),
      Check("the defences are off", [] { return Room25Autoguard == 0 && Lies(21, 25); }),
      WaitForQuiet(),

      // The council is busy; the slime falls to the gun.
      WalkTo(24, 160),
      Use("call the council"),
      Check("the first call", [] { return DisableMovement == 1 && DialogInProgress == 1; }),
      WaitForQuiet(3000),
      Check("the call is over and nothing else changed",
            [] {
              return DialogInProgress == 0 && MetraxmenReleased == 0 && GoldDustTeleported == 0 &&
                     Health == 0;
            }),
      WalkTo(21, 400),
      Select(12),
      Use("stun the slime"),
      WaitUntil("the slime is gone", [] { return Room21Meanie == 0 && GunFiring == 0; }, 400),
      Check("the gun overloaded", [] { return !Carries(12); }),
      WaitForQuiet(),

      // The fuse and the wires; the control deck's panel fixes the air supply.
      WalkToItem(26, 17),
      Tap(pickupkey, "take the fuse"),
      WalkToItem(27, 19),
      Tap(pickupkey, "take the wires"),
      Check("fuse and wires carried", [] { return Carries(17) && Carries(19); }),
      WalkTo(20, 120),
      Select(19),
      Use("mend the panel's wires"),
      Check("the air supply works and the tape lies in the stasis room",
            [] { return Room20WireFix == 1 && Lies(13, 23) && !Carries(19); }),
      WaitForQuiet(),

      // The solar stacks: the fuse fries the cocoons and the lever breaks off.
      WalkTo(30, 300),
      Select(17),
      Use("fit the fuse"),
      Check("the fuse is in", [] { return FuseRoom30value == 1 && !Carries(17); }),
      WaitForQuiet(),
      Use("pull the lever"),
      WaitUntil("the cocoons are fried",
                [] { return FriedCocoons == -1 && DisableMovement == 0; }, 600),
      Check("the handle lies here and the crewman is awake",
            [] { return Lies(20, 30) && Room26Metraxmen == 1; }),
      WaitForQuiet(),
      WalkToItem(30, 20),
      Tap(pickupkey, "take the lever handle"),
      WalkToItem(30, 7),
      Tap(pickupkey, "take the circuit board"),
      Check("handle and board carried", [] { return Carries(20) && Carries(7); }),

      // The crewman blocks the hallway: back through the duct.
      WalkTo(28, 280),
      Use("into the duct"),
      WaitUntil("through the duct into the teleport room",
                [] { return Screen == 24 && ALoop == 0 && OverrideFrame == 0; }, 600),
      WaitForQuiet(),
  });
  Append(steps, Board(25));
  Append(steps, {
      Milestone("the station's first part is done"),
      WalkTo(5, 445),
      FlyTo(1),
      LeaveShip(),
      Check("back in the wasteland", [] { return Screen == 16 && LeftmostScreen == 11; }),

      // The control room's levers.
      WalkTo(13, 200),
      Select(7),
      Use("fit the circuit board"),
      Check("the circuit is in", [] { return Room13L1fixed == 1 && !Carries(7); }),
      WalkTo(13, 250),
      Use("pull lever 1"),
      Check("the cannon points aside", [] { return Screen12LaserPos == 1; }),
      WalkTo(13, 465),
      Select(20),
      Use("fit the handle"),
      Use("pull lever 2"),
      Check("the cryo console is armed", [] { return MetraxLever11b == 2 && !Carries(20); }),

      // The thaw, the leader's talk and his end in the laser.
      WalkTo(11, 50),
      Use("the cryo console"),
      WaitUntil("the tomb thaws", [] { return MetraxCryoTombThaw == 1; }),
      Check("five soldiers, their leader and the glass pane",
            [] {
              return Enemies_list.Count() == 5 && MetraxcontrollerActive == 1 &&
                     LyingAt(8, 11) == 380;
            }),
      WaitForQuiet(),
      Check("the way to room 10 is open", [] { return LeftmostScreen == 10; }),
      WalkTo(10, 50),
      Use("the laser's button"),
      WaitUntil("the leader walks into the beam", [] { return MetraxcontrollerActive == 3; }, 1500),
      Check("he never reached the hero", [] { return Health == 0; }),
      WaitForQuiet(),
      Check("his head and the passkey lie in room 10", [] { return Lies(3, 10) && Lies(15, 10); }),
      WalkToItem(10, 15),
      Tap(pickupkey, "take the passkey"),
      WalkToItem(10, 2),
      Tap(pickupkey, "take the grenade"),
      Check("both carried", [] { return Carries(15) && Carries(2); }),

      // The gas, the glass and the coffin.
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
            [] {
              return Room12Passkey == 1 && MetraxmenReleased == 1 && InitiateOmbrelConversation == 2 &&
                     Room25MetraxmanX == 500;
            }),
      // She steps out beside the hero (the keys stay his) and talks.
      WaitUntil("she steps out and talks",
                [] {
                  return PelkaActive == 1 && PelkaX == 800 && WhoPlays == 0 &&
                         DialogInProgress == 1 && CantLeaveWithoutResucingPelkaPatch == 1;
                },
                300),
      WaitUntil("the companion talks and walks off",
                [] { return PelkaActive == 0 && DisableMovement == 0 && Room12LaserDisabled == 2; }, 3000),
      Check("the steel door lets the hero pass", [] { return CantLeaveWithoutResucingPelkaPatch == 1; }),
      Check("after the talk the hero plays again", [] { return WhoPlays == 0; }),

      // The head for the council, from where the leader fell.
      WalkToItem(10, 3),
      Tap(pickupkey, "take the cyborg's head"),
      Check("the head is carried", [] { return Carries(3); }),
  });
  Append(steps, Board(16));
  Append(steps, {
      Check("the companion's talk is over",
            [] {
              return Screen == 5 && InitiateOmbrelConversation == 0 && DisableMovement == 0 &&
                     Xpos == 193.0f;
            }),
      Milestone("the companion is rescued"),

      // The council's warning, then the proof of the head and the gold.
      WalkTo(5, 445),
      FlyTo(2),
      LeaveShip(),
      WalkTo(24, 160),
      Select(1),
      Use("call the council"),
      Check("the warning", [] { return DisableMovement == 1 && DialogInProgress == 1; }),
      WaitForQuiet(4000),
      Check("no gold yet", [] { return GoldDustTeleported == 0; }),
      WalkTo(24, 160),  // the talk stepped him back from the monitor
      Select(3),
      Use("show the council the head"),
      WaitUntil("the proof is accepted", [] { return GoldDustTeleported == 1; }, 2000),
      Check("the beam-in runs", [] { return MaintainTeleporterEffect >= 1; }),
      WaitUntil("the gold dust lies here", [] { return Lies(18, 24) && MaintainTeleporterEffect == 0; },
                400),
      WaitForQuiet(),
      Select(3),
      Tap(dropkey, "put the head down, it has served"),
      Check("the head lies in the teleport room", [] { return Lies(3, 24) && !Carries(3); }),
      WalkToItem(24, 18),
      Tap(pickupkey, "take the gold dust"),
      Check("the gold is carried", [] { return Carries(18); }),

      // Into the air unit; the counter runs while the hero stays here.
      WalkTo(24, 760),
      Select(18),
      Use("the gold into the air unit"),
      Check("the counter runs", [] { return Room24GoldCounter >= 1 && !Carries(18); }),
      WaitUntil("the gold is in the air", [] { return GoldReleasedIntoAircon == 1; }, 400),
      WaitUntil("the cyborgs fall",
                [] { return MetraxmenDefeated == 1 && InitiateOmbrelConversation == 4; }, 2000),
      Check("world 3 opens and room 11 is cleared",
            [] {
              return WorldsOpen[2] == "1" && Screen11fix == 1 && Room24GoldCounter >= 600 &&
                     Enemies_list.IsEmpty() && !Lies(2, 11) && MetraxSmokeEnabled == 0;
            }),
      WaitForQuiet(),
      Milestone("the cyborgs are defeated"),

      // The goldfish bowl from the crew chambers, through the duct once more.
      WalkTo(24, 620),
      Use("into the duct"),
      WaitUntil("through the duct into the crew chambers",
                [] { return Screen == 28 && ALoop == 0 && OverrideFrame == 0; }, 600),
      WaitForQuiet(),
      WalkToItem(28, 16),
      Tap(pickupkey, "take the goldfish bowl"),
      Check("the bowl is carried", [] { return Carries(16); }),

      // Back to the ship by the hallway, where the cyborgs lie fallen now.
      WalkTo(25, 800),
      Tap(upkey, "into the ship"),
      // The landing plays in a loop of its own: over once the frame loop goes on.
      WaitUntil("the dog flies to the quarry and lands",
                [] {
                  return CurrentWorld == 3 && Screen == 43 && InitiateOmbrelConversation == 0 &&
                         PlayFrameSeen();
                },
                6000),
      WaitForQuiet(),
      Check("the landing leaves the hero free outside the ship",
            [] {
              return Screen == 43 && CurrentWorld == 3 && Xpos == 448.0f && LeftmostScreen == 40 &&
                     RightmostScreen == 43 && OmbrelScreen == 43 && OmbrelAtX1 == 770 &&
                     OmbrelAtX2 == 875 && InitiateOmbrelConversation == 0 &&
                     SkipMostOfScreen05 == 0;
            }),
      Check("tool and bowl carried", [] { return Carries(1) && Carries(16) && ItemsCarried_list.Count() == 2; }),
      Check("never fainted", [] { return Health == 0; }),
  });
  return steps;
}

}  // namespace chapters
