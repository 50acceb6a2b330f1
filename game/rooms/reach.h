// What the story still needs at the points where a figure can never again go where
// it could before, and where each figure can still go: items left out of reach of
// the figure who needs them are brought to the room where its chapter goes on.
#pragma once

#include <bitset>
#include <span>

#include "platform/platform.h"

using RoomSet = std::bitset<101>;

// The points after which a figure's reach shrinks for good.
enum class StoryPoint : Byte {
  HeroCaptured,        // room 64: the companion plays, the hero is jailed
  CompanionLeaves,     // room 81: she rides up alone; the hero plays to the end
  DeviceCharged,       // room 83: the ship is barred to the hero
  RobotBaseDestroyed,  // the shiftgates are dead
  LastRideUp,          // the commander persuaded: room 64's lift no longer goes down
  CouncilOver,         // the console no longer flies the hero anywhere
  HomeTown,            // the ship stands in her home town for good
};

// The late story's chapters in their order; each runs from one point to the next.
enum class Chapter : Byte {
  CompanionOnFoot,      // from the capture to the robot casing
  CompanionInCasing,    // to the technician's trip to the cells
  HeroInReptileBase,    // from her ride up to the device's charge
  HeroWithDevice,       // to the robot base's end
  HeroAfterRobotBase,   // to the ride up with the commander persuaded
  HeroAboveGround,      // to the council
  HeroBoardsAgain,      // to the flight to her home town
  Farewell,             // in her home town, to the farewell
};

// One item kind the story still needs after a point: the last chapter it can wait
// for (it is used in it), and the room it goes to when it lies out of reach.
struct StillNeeded {
  StoryPoint point;
  Int kind;
  Chapter usedIn;
  Int toRoom;
};

// Every kind still needed after every point, in point order.
std::span<const StillNeeded> StillNeededTable();

// The rooms the figure of the chapters from `point` on can walk to, fly to or be
// carried to by the game's own ways, up to the chapter `until`.
RoomSet RoomsInReach(StoryPoint point, Chapter until);

// Brings every item the story needs after `point` that lies out of reach of its
// figure onto the floor of its chapter's room, where it can be taken. Carried items
// and items within reach stay where they are.
void KeepWhatIsNeededInReach(StoryPoint point);
