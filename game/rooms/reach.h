// What the story still needs at the points where a figure can never again go where
// it could before, and where each figure can still go: items left out of reach of
// the figure who needs them are brought to the room where its chapter goes on.
#pragma once

#include "platform/platform.h"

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

// Brings every item the story needs after `point` that lies out of reach of its
// figure onto the floor of its chapter's room, where it can be taken. Carried items
// and items within reach stay where they are.
void KeepWhatIsNeededInReach(StoryPoint point);
