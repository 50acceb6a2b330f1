// The cyborg leader of rooms 10 and 11: he walks at the hero, follows him into
// room 10, fells him on contact and dies in room 10's test laser.
#pragma once

#include "platform/platform.h"

// One frame of the leader: walks (unless movement is locked), is drawn in the
// player's room, tests the contact (LoseEnergy 1) and the beam; dying he drops the
// cyborg head and the passkey in room 10 and ends dead (MetraxcontrollerActive 3).
Int MoveMetraxcontroller();
