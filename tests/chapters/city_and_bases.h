// World 5 and its two bases by keys: the flight to the city, the hero's walk from
// the pier to his capture; the companion's chapter (the tape from the wardrobe, the
// wrench, the doll, the hack, the robot, the shiftgate trip), the robot base (the
// robot at work shot, the casing, the teleport device from the factory, back on the
// pad), the technician and the cell block; the reptile base (the casing's gun
// charged, the guard, the companion's ride up, the device charged at the socket);
// the hero's chapter (the bomb cooled, the detonator, two trips to lay the bomb, the
// gas tank and the device at the robot base's computer, the doll sent through);
// the lift down, the faked temperature, the commander, the council, and back on
// board. It starts with the hero in the console room carrying his tool, world 5
// open, and ends in the console room with the companion's last errand due.
#pragma once

#include <cmath>
#include <cstddef>
#include <vector>

#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "tests/story_kit.h"

namespace chapters {

// The first four worlds are done: the hero has his tool, the ship stands in the
// crystal world, the station's tape lies where the station left it, and the doors
// those worlds open stand open.
inline storykit::Step AfterTheFirstFourWorlds() {
  // The state is written straight into the game's globals, so a story can start at world 5 without
  // playing the worlds before it. CityAndBases leans on what is set here: world 5 open, the tool
  // in hand, and the tape lying where the companion will fetch it.
  return storykit::Do("after the first four worlds", [] {
    // The landing check wants CurrentWorld to be 5, so starting from 3 shows that the flight
    // changed it.
    CurrentWorld = 3;
    // The index is the world's number less one: the first check of CityAndBases reads world 5 from
    // WorldsOpen[4]. The loop therefore opens worlds 2 to 5 and leaves entry 0 as it was.
    // assign(1, '1') gives the one-character string that the check compares with.
    for (std::size_t w = 1; w <= 4; ++w) WorldsOpen[w].assign(1, '1');
    // Emptied before the tool goes in, so that nothing carried over from an earlier state stays
    // beside it.
    ItemsCarried_list.Clear();
    AddToInventory(1);
    ItemSelected = 0;
    // Item 13 is the tape. The chapter expects it in room 7, first by Lies(13, 7) after the
    // capture and then when the companion takes it.
    AddItemToScreen(860, 526, 13, 23, 0, 1);
    // These flags stand in for events that the earlier worlds would have played out.
    // LearninghallDoor is the one among them that is set to 0.
    Room20WireFix = 1;
    Room26Metraxmen = 1;
    MetraxmenReleased = 1;
    MetraxmenDefeated = 1;
    MetraxCryoTombThaw = 1;
    Screen11fix = 1;
    LearninghallDoor = 0;
    Room51Door = 1;
  });
}

// The hero's trips by the shiftgate: from room 70's pad to room 96, and back.
inline std::vector<storykit::Step> HeroToTheRobotBase(const String& trip) {
  using namespace storykit;
  // The trip text goes into the step names, so the two trips can be told apart in a list that
  // holds the same steps twice. The tool is selected before use because the hero also carries the
  // things he is about to lay down. Being in room 96 is not enough to go on: the wait also wants
  // TeleportStrel at 0 and movement given back, so that the next walk does not begin during the
  // arrival.
  return {WalkTo(70, 510), Select(1), Use("the tool at the pad, " + trip),
          WaitInPlay("the hero in room 96, " + trip,
                     [] { return Screen == 96 && TeleportStrel == 0 && DisableMovement == 0; },
                     3000)};
}
inline std::vector<storykit::Step> HeroBackFromTheRobotBase(const String& trip) {
  using namespace storykit;
  // The way back waits on other flags than the way out: TeleportStrelBack and OverrideFrame must
  // both be 0 in room 70. He walks to 650 to use the pad, close to the 660 where the trip out is
  // checked to end.
  return {WalkTo(96, 650), Select(1), Use("the tool at room 96's pad, " + trip),
          WaitInPlay("the hero back in room 70, " + trip,
                     [] { return Screen == 70 && TeleportStrelBack == 0 && OverrideFrame == 0; },
                     3000)};
}

// Builds the chapter as one ordered list. The order is part of the story's state: items lie where
// an earlier step left them, and stage counters such as Screen71Cinematic2 or Screen82LastPuzzle
// rise from one scene to the next, so a step moved or dropped can break checks far below it. The
// gas tank, for example, is loosened before the capture but not fetched until the hero's second
// trip to the robot base.
inline std::vector<storykit::Step> CityAndBases() {
  using namespace storykit;
  // Item numbers as the steps use them: 1 tool, 10 wrench, 13 tape, 22 doll, 23 robot's gun, 24
  // gas tank, 25 charged device, 26 uncharged device, 28 detonator, 29 power unit, 30 cooling
  // liquid, 31 the rest of that liquid. WhoPlays is 0 for the hero, 1 for the companion and 4 for
  // the companion inside the casing. Scene waits often ask for DisableMovement == 0 beside the
  // story flag, so that the step after them starts with the player in control.
  std::vector<Step> steps = {
      Check("world 5 is open and the tool is carried",
            [] { return WorldsOpen[4] == "1" && Carries(1); }),
      WalkTo(5, 445),
      FlyTo(5),
      LeaveShip(),
      Check("landed at the pier",
            [] {
              // Rooms 64 to 69 are the street, from the beach door to the pier, and the ship's own
              // room must be the pier's, where both the companion's exit and the final boarding
              // take place. The position has a slack of 5 here, while the arrivals by shiftgate
              // and lift are compared exactly.
              return CurrentWorld == 5 && Screen == 69 && LeftmostScreen == 64 &&
                     RightmostScreen == 69 && OmbrelScreen == 69 && std::fabs(Xpos - 650) <= 5;
            }),

      // The hero, up to his capture.
      WalkTo(69, 420),
      Check("the pier's fresh air", [] { return Screen69msg1 == 1; }),
      WalkTo(68, 745),
      Check("the warehouse street", [] { return Screen68msg2 == 1; }),
      WalkTo(67, 545),
      Check("the docklands", [] { return Screen67msg1 == 1; }),
      WalkTo(66, 645),
      Check("the bomb's first look", [] { return BombMsg == 1; }),
      WalkTo(66, 425),
      Use("examine the bomb"),
      WaitInPlay("the bomb examined", [] { return BombMsg == 2; }, 300),
      WalkTo(65, 745),
      Check("the bike", [] { return Screen65msg1 == 1; }),
      WalkTo(65, 355),
      Use("the gas tank"),
      WaitInPlay("the gas tank comes loose",
                 [] { return Screen65GasTankMounted == 0 && Lies(24, 65); }, 300),
      WalkTo(65, 225),
      Use("search the alley"),
      WaitInPlay("the doll and the wrench in the alley",
                 [] { return Screen65msg1 == 2 && Lies(22, 65) && Lies(10, 65); }, 300),
      WaitForQuiet(),
      WalkTo(64, 400),
      Select(1),
      Use("knock at the beach door with the tool"),
      WaitInPlay("captured; the companion in the console room",
                 [] { return Screen == 5 && Screen5Dialogue1 >= 1 && RunScreen66cinematic1 == 0; },
                 6000),
      Check("the companion is steered, his things on the beach",
            [] {
              // The capture empties the hands: the tool now lies in room 64, where the hero
              // knocked, and the tape is still in room 7. She has to fetch both, as the warehouse
              // computer takes first the tool and then the tape.
              return WhoPlays == 1 && CurrentWorld == 5 && ItemsCarried_list.IsEmpty() &&
                     Lies(1, 64) && Lies(13, 7);
            }),
      WaitInPlay("her monologue",
                 [] { return Screen5Dialogue1 == 3 && DisableMovement == 0; }, 6000),
      Milestone("the hero captured"),

      // The companion: the tape, the tool, the wrench, the doors, the doll.
      TakeItem(7, 13),
      Check("the tape is carried", [] { return Carries(13); }),
      WalkTo(5, 100),
      LeaveShip(),
      Check("out at the pier", [] { return Screen == 69 && LeftmostScreen == 64; }),
      TakeItem(64, 1),
      Check("the tool is carried and his pockets remarked",
            [] { return Carries(1) && Screen64DroppedItemsMsg == 1; }),
      WalkTo(65, 400),
      FreeAHand(13),
      TakeItem(65, 10),
      Check("the wrench is carried", [] { return Carries(10); }),
      WalkTo(68, 620),
      Select(10),
      Use("the wrench on the warehouse doors"),
      WaitInPlay("the doors are open",
                 [] { return Screen68DoorOpen == 1 && DisableMovement == 0; }, 1000),
      WalkTo(68, 580),
      Select(10),
      Tap(dropkey, "leave the wrench by the doors"),
      TakeItem(65, 22),
      Check("tool, tape and doll carried", [] { return Carries(1) && Carries(13) && Carries(22); }),
      WalkTo(68, 620),
      Use("into the warehouse"),
      WaitInPlay("in the warehouse",
                 [] { return Screen == 71 && LeftmostScreen == 70 && RightmostScreen == 71; }, 600),

      // The computer, the hack and the robot.
      WalkTo(71, 660),
      Select(1),
      Use("the tool at the computer"),
      WaitInPlay("the dog's talk at the computer",
                 [] { return LondonTobbleConversation1done == 1 && DisableMovement == 0; }, 6000),
      WaitForQuiet(),
      Select(13),
      Use("the tape in the computer"),
      WaitInPlay("the dog has hacked it",
                 [] {
                   // Three counters must reach their last stage together, as the hack runs through
                   // the computer and a dialogue at once. It has to come before the pad is used:
                   // it raises the shield that is checked next, and that shield keeps her unharmed
                   // when the robot comes through. Health is 0 when no harm was done.
                   return Screen71ComputerExamined == 2 && Screen71ComputerActivated == 4 &&
                          Screen71FireDialogue1 == 2 && DisableMovement == 0;
                 },
                 6000),
      Check("the shield is up, the tape used",
            [] { return Screen70ShieldActivated == 1 && !Carries(13); }),
      WaitForQuiet(),
      WalkTo(70, 500),
      Select(1),
      Use("the tool at the pad"),
      WaitInPlay("the robot comes through",
                 [] { return Screen70ZorvakActive == 1 && DisableMovement == 0; }, 3000),
      Check("the shield holds", [] { return Screen70KillPelka == 0 && Health == 0; }),
      WalkTo(70, 750),
      Select(22),
      Use("the doll at the robot"),
      WaitInPlay("the doll is out", [] { return DollActive == 1; }, 600),
      WaitInPlay("the robot out of the window, the gate open both ways",
                 [] {
                   // Both ends of the gate must be open, or she could go but not return. The far
                   // end's flag is named for room 95, though the pad is used in room 96.
                   return Screen70ZorvakDead == 1 && Screen70AllowShiftgate == 1 &&
                          Screen95AllowShiftgate == 1 && DisableMovement == 0;
                 },
                 4000),
      Check("its gun lies where it fell, the doll flat",
            [] { return Lies(23, 67) && Lies(22, 70); }),
      WaitForQuiet(),

      // The robot's gun and the wrench for the base.
      WalkTo(71, 420),
      Use("out of the warehouse"),
      WaitInPlay("back in the street", [] { return Screen == 68 && DisableMovement == 0; }, 600),
      TakeItem(68, 10),
      TakeItem(67, 23),
      Check("tool, wrench and gun carried",
            [] { return Carries(1) && Carries(10) && Carries(23); }),
      WalkTo(68, 620),
      Use("into the warehouse again"),
      WaitInPlay("in the warehouse again", [] { return Screen == 71; }, 600),
      WalkTo(70, 500),
      Select(1),
      Use("the tool at the pad, for the trip"),
      WaitInPlay("in the robot base",
                 [] { return Screen == 96 && DisableMovement == 0 && OverrideFrame == 0; }, 3000),
      Check("on room 96's pad",
            [] {
              // The trip must end on the pad itself. 660 has an exact float value, so == holds if
              // the trip sets the position rather than walking her there.
              return Xpos == 660.0f && RightmostScreen == 96 && TeleportPelka == 0 && WhoPlays == 1;
            }),
      Milestone("the companion in the robot base"),

      // The robot base: the door, the robot at work, the wrench, the casing.
      WalkTo(96, 20),
      Use("open the door"),
      Check("the door is open", [] { return Screen96DoorOpen == 1; }),
      WalkTo(95, 650),
      Check("the robot at work is seen",
            [] { return Screen95Msg1 == 1 && Screen95ZorvakActive == 1; }),
      WaitForQuiet(),
      Select(23),
      Use("fire the gun at the robot"),
      WaitInPlay("the robot is destroyed, the gun spent",
                 [] { return Screen95Cinematic1 == 4 && DisableMovement == 0 && !Carries(23); },
                 600),
      Check("the patrols are on their beats",
            [] { return Screen96Zorvak1ToX >= 500 && Screen96Zorvak2ToX >= 500; }),
      WaitForQuiet(),
      WalkTo(95, 430),
      Select(10),
      Use("the wrench on the wreck"),
      WaitInPlay("she is inside the casing",
                 [] { return Screen95Cinematic1 == 7 && WhoPlays == 4 && DisableMovement == 0; },
                 1000),
      WaitForQuiet(),
      WalkTo(94, 500),
      Check("the patrol takes the casing for its own", [] { return Screen94Cinematic1 == 0; }),
      TakeItem(93, 26),
      Check("the factory remarked", [] { return Screen93msg1 == 1; }),
      Check("the device is carried", [] { return Carries(26) && WhoPlays == 4; }),
      WalkTo(94, 700),
      Check("the casing's remarks in the airlock",
            [] { return Screen94msg2 == 1 && Screen94msg3 == 1 && Screen94msg1 == 0; }),
      WalkTo(96, 650),
      Select(1),
      Use("the tool at room 96's pad, in the casing"),
      WaitInPlay("the casing is back in room 70",
                 [] { return Screen == 70 && DisableMovement == 0 && OverrideFrame == 0; }, 3000),
      Check("back from the robot base",
            [] {
              // The range is the street's again although she stands in room 70, which lies outside
              // it. Screen71Cinematic2 at 1 makes the technician's scene ready: walking right in
              // room 71 takes it to 2 or more, and the cell block ends with it at 7. The device
              // must still be in hand, as it is dropped there for the hero.
              return Xpos == 480.0f && LeftmostScreen == 64 && RightmostScreen == 69 &&
                     Screen70BackMsg == 1 && Screen71Cinematic2 == 1 && WhoPlays == 4 &&
                     Carries(26);
            }),
      WaitForQuiet(),

      // The technician takes the "robot" to the reptile base.
      WalkTo(71, 150),
      HoldUntil(rightkey, "up to the technician", [] { return Screen71Cinematic2 >= 2; }, 600),
      WaitInPlay("the cell block scene is over",
                 [] {
                   // One wait covers the whole passage from room 71 to the end of the talk in room
                   // 82, hence the largest limit in the chapter. DialogueStep is tested with >= so
                   // that a step further on also counts.
                   return Screen == 82 && DialogueStep >= 10 && DisableMovement == 0 &&
                          OverrideFrame == 0;
                 },
                 20000),
      Check("the hero is freed, the companion on foot",
            [] {
              // The hero is free, but the companion is still the one steered. The device and the
              // tool now lie in room 82, where the hero picks them up once she has left.
              return WhoPlays == 1 && LeftmostScreen == 81 && RightmostScreen == 83 &&
                     Screen71Cinematic2 == 7 && Screen82CanWeEnterZorvakAgain == 1 &&
                     StrelIsJailed == 0 && Lies(26, 82) && Lies(1, 82) &&
                     ItemsCarried_list.IsEmpty() && Screen82DoorX == 305;
            }),
      WaitForQuiet(),
      Milestone("the hero freed"),

      // The reptile base: back into the casing, the gun's first try, the charge, the guard.
      WalkTo(82, 200),
      Use("climb back into the casing"),
      WaitInPlay("in the casing again",
                 [] {
                   // The entry flag goes from 1, when the casing may be entered, to 3 once she is
                   // in it. WhoPlays has to be 4 before room 83, where the casing's gun is tried
                   // uncharged, then charged and fired.
                   return Screen82CanWeEnterZorvakAgain == 3 && WhoPlays == 4 &&
                          DisableMovement == 0;
                 },
                 600),
      WaitForQuiet(),
      WalkTo(83, 150),
      Use("the casing's gun, uncharged"),
      Check("the gun fizzles", [] { return Screen83Msg3 == 1 && Screen83GuardActive == 1; }),
      WaitForQuiet(),
      WalkTo(82, 850),
      Use("at the friendly Draskan"),
      WaitInPlay("the gun is charged",
                 [] { return Screen83ZorvakgunCharged == 1 && DisableMovement == 0; }, 1500),
      WaitForQuiet(),
      WalkTo(83, 150),
      Check("facing the guard", [] { return Retning == 0; }),
      Use("fire the charged gun at the guard"),
      WaitInPlay("the guard is gone",
                 [] {
                   // The guard's end also sets Screen83InitiatePelkaLeaving to 1. That counter
                   // carries the farewell: holding left in room 81 brings it to 4 or more, and it
                   // stands at 8 when she has gone.
                   return Screen83GuardActive == 0 && Screen83InitiatePelkaLeaving == 1 &&
                          DisableMovement == 0;
                 },
                 1000),
      Check("the casing took no harm", [] { return Health == 0 && WhoPlays == 4; }),
      WaitForQuiet(),
      WalkTo(81, 500),
      HoldUntil(leftkey, "back to the hero by the lift",
                [] { return Screen83InitiatePelkaLeaving >= 4; }, 600),
      WaitInPlay("she rides up alone and the hero is free",
                 [] {
                   // Control passes to the hero here, so WhoPlays must be back at 0 before he can
                   // gather the things left in room 82.
                   return Screen83InitiatePelkaLeaving == 8 && Screen81PelkaIsGone == 1 &&
                          WhoPlays == 0 && DisableMovement == 0;
                 },
                 6000),
      Check("the hero by the lift",
            [] {
              // The hero's range is the base alone, rooms 81 to 83, until the lift takes him up
              // and the street's range returns.
              return Screen == 81 && Xpos == 50.0f && LeftmostScreen == 81 && RightmostScreen == 83;
            }),
      Check("the beach door stands open", [] { return Screen64DoorOpen == 1; }),
      WaitForQuiet(),
      Milestone("the companion has left the base"),

      // The hero in the reptile base: her things, the casing's finds, the socket.
      TakeItem(82, 1),
      TakeItem(82, 26),
      Check("tool and device carried", [] { return Carries(1) && Carries(26); }),
      WalkTo(81, 430),
      Use("the empty casing"),
      WaitInPlay("the casing's finds",
                 [] { return Screen81ZorvakMsg1 == 2 && Lies(30, 81) && Lies(29, 81); }, 600),
      WaitForQuiet(),
      TakeItem(81, 30),
      Check("the cooling liquid is carried", [] { return Carries(30); }),
      WalkTo(83, 200),
      Use("read the computer"),
      WaitInPlay("the readout is read",
                 [] { return Screen83Msg4 == 2 && DisableMovement == 0; }, 1000),
      WaitForQuiet(),
      WalkTo(83, 700),
      Select(26),
      Use("the device in the socket"),
      WaitInPlay("the device has charged",
                 [] { return Screen83RightItemFound == 1 && DisableMovement == 0; }, 1000),
      Check("the charged device is carried, the ship barred",
            [] { return Carries(25) && !Carries(26) && LeaveInOmbrelBlocked == 1; }),
      WaitForQuiet(),
      WalkTo(81, 200),
      Use("the lift up"),
      WaitInPlay("up on the beach", [] { return Screen == 64 && DisableMovement == 0; }, 1000),
      Check("by the beach door",
            [] { return Xpos == 400.0f && LeftmostScreen == 64 && RightmostScreen == 69; }),
      Milestone("the hero back in the city"),

      // The hero's chapter: the bomb, the detonator, the robot base's computer.
      WalkTo(66, 425),
      Select(30),
      Use("the cooling liquid on the bomb"),
      WaitInPlay("the bomb is cooled",
                 [] { return Screen66BombCooledOff == 1 && Lies(28, 66) && Lies(31, 66); }, 600),
      WaitForQuiet(),
      TakeItem(66, 28),
      Check("device and detonator carried", [] { return Carries(25) && Carries(28); }),
      WalkTo(68, 620),
      Use("into the warehouse, the hero"),
      WaitInPlay("in the warehouse, the hero", [] { return Screen == 71; }, 600),
      WalkTo(70, 510),
      Check("the hero remembers the shiftgate", [] { return Screen70LastMsg == 1; }),
  };
  // A trip is a list of steps of its own, so it cannot stand inside the braces above and is
  // appended between the pieces. The hero goes with tool, charged device and detonator.
  Append(steps, HeroToTheRobotBase("the first trip"));
  // Unlike the companion, who went on to room 93, the hero is stopped at room 95. Bomb and device
  // are laid on this trip; the gas tank still lies in room 65 and needs another.
  Append(steps, {
      Check("on the pad, the door open", [] { return Xpos == 660.0f && Screen96DoorOpen == 1; }),
      WalkTo(95, 400),
      Check("room 95 bars the way on", [] { return LeftmostScreen == 95; }),
      Select(28),
      Use("the detonator at the computer"),
      Select(25),
      Use("the device at the computer"),
      Check("bomb and device placed",
            [] { return Screen95BombPlaced == 1 && Screen95TeleDevicePlaced == 1; }),
      WaitForQuiet(),
  });
  Append(steps, HeroBackFromTheRobotBase("the first trip"));
  // The tank has been lying in room 65 since the hero loosened it before his capture; without that
  // early step there would be nothing to take.
  Append(steps, {
      WalkTo(71, 420),
      Use("out through the warehouse"),
      WaitInPlay("out in the street", [] { return Screen == 68 && DisableMovement == 0; }, 600),
      TakeItem(65, 24),
      Check("the gas tank is carried", [] { return Carries(24); }),
      WalkTo(68, 620),
      Use("into the warehouse, the gas tank"),
      WaitInPlay("in the warehouse with the gas tank", [] { return Screen == 71; }, 600),
  });
  Append(steps, HeroToTheRobotBase("the second trip"));
  // The tank is the last of the three parts. Only with bomb, device and tank in place is
  // ReadyForDollTransport expected to be 1, which the doll's trip depends on.
  Append(steps, {
      WalkTo(95, 400),
      Select(24),
      Use("the gas tank at the computer"),
      Check("all is ready for the doll", [] { return ReadyForDollTransport == 1; }),
      WaitForQuiet(),
  });
  Append(steps, HeroBackFromTheRobotBase("the second trip"));
  // The doll has lain flat in room 70 since the robot's fall, so the hero finds it beside the pad.
  // He sends it through alone and stays behind.
  Append(steps, {
      TakeItem(70, 22),
      Check("the doll is carried", [] { return Carries(22); }),
      WalkTo(70, 500),
      Select(22),
      Use("the doll through the shiftgate"),
      WaitInPlay("the robot base is destroyed",
                 [] { return ZorvakBaseDestroyed == 1 && DisableMovement == 0; }, 6000),
      Check("the base's end",
            [] {
              // ReadyForDollTransport moves from 1 to 2, and the doll is now recorded in room 95.
              // The hero used the pad at 500 and must end beyond 700. The ship stays barred, as it
              // has been since the device was charged; the council lifts that.
              return ReadyForDollTransport == 2 && LeaveInOmbrelBlocked == 1 &&
                     FinalDraskanPart == 1 && !Carries(22) && Screen == 70 && Xpos > 700.0f &&
                     Lies(22, 95);
            }),
      WaitForQuiet(),
      WalkTo(70, 500),
      Use("the dead pad"),
      Check("the pad is dead", [] { return ZorvakBaseDestroyedMsg == 1; }),
      WaitForQuiet(),
      Milestone("the robot base destroyed"),

      // The lift down, the socket's faked reading, the commander.
      WalkTo(71, 420),
      Use("out through the warehouse, late"),
      WaitInPlay("out in the street, late",
                 [] { return Screen == 68 && DisableMovement == 0; }, 600),
      TakeItem(66, 31),
      Check("the rest is carried", [] { return Carries(31); }),
      WalkTo(64, 400),
      Select(1),
      Use("the lift down"),
      WaitInPlay("in the reptile base again",
                 [] { return Screen == 81 && DisableMovement == 0; }, 1000),
      Check("by the lift below",
            [] {
              // The lift sets him down at 230 with the base's range restored. The list of speech
              // bubbles must be empty, so no words from above are left over when the Draskan's
              // first talk begins.
              return Xpos == 230.0f && LeftmostScreen == 81 && RightmostScreen == 83 &&
                     SpeechBubbles_list.IsEmpty();
            }),
      TakeItem(81, 29),
      Check("power unit and rest carried", [] { return Carries(29) && Carries(31); }),
      WalkTo(82, 300),
      WaitInPlay("the friendly Draskan's first talk",
                 [] { return Screen82Conversation1 == 2 && DisableMovement == 0; }, 3000),
      WaitForQuiet(),
      WalkTo(83, 700),
      Select(29),
      Use("the power unit in the socket"),
      Check("the power unit runs hot", [] { return Screen83NeutitronMode == 1 && !Carries(29); }),
      WaitForQuiet(),
      Select(31),
      Use("the rest of the cooling liquid on it"),
      Check("the temperature is faked",
            [] { return Screen83NeutitronMode == 2 && Screen82LastPuzzle == 1 && !Carries(31); }),
      WaitForQuiet(),
      WalkTo(82, 500),
      WaitInPlay("the Draskan will speak to his commander",
                 [] { return Screen82LastPuzzle == 2 && DisableMovement == 0; }, 3000),
      WaitForQuiet(),
      WalkTo(81, 200),
      Use("the lift up, late"),
      WaitInPlay("up on the beach, late",
                 [] { return Screen == 64 && DisableMovement == 0; }, 1000),
      Check("the beach door shut for good", [] { return Screen64DoorOpen == 0; }),

      // The council, and back on board.
      WalkTo(66, 200),
      // Held only up to the council: a walk would let go of the Enter for its page.
      HoldUntil(rightkey, "past the bomb", [] { return DisableMovement == 1; }, 600),
      WaitInPlay("the council has spoken",
                 [] { return Screen82LastPuzzle == 3 && DisableMovement == 0; }, 8000),
      Check("the council's end",
            [] {
              // Screen82LastPuzzle has gone from 1 for the faked temperature to 2 for the
              // Draskan's promise and 3 for the council. LeaveInOmbrelBlocked must be 0 again
              // here, or the boarding that follows could not take place.
              return Screen == 66 && LeaveInOmbrelBlocked == 0 && InitiateLastPelkaPuzzle == 1 &&
                     PelkaX == 600;
            }),
      WaitForQuiet(),
      Milestone("the council"),
  });
  // The ship has stood at the pier, room 69, since the landing, so the hero boards it there.
  Append(steps, Board(69, 670));
  // The last errand's flag must survive the boarding, since the chapter that follows would start
  // from it, and Health at 0 shows that he comes back unharmed.
  Append(steps, {Check("back in the console room with the last errand due",
                       [] { return Screen == 5 && InitiateLastPelkaPuzzle == 1 && Health == 0; })});
  return steps;
}

}  // namespace chapters
