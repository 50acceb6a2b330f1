// The end of the robot base: the doll sent through room 70's shiftgate.
#pragma once

#include "platform/platform.h"

// Takes the doll from the inventory and plays the base's destruction; returns in
// room 70 with the hero free to move, ZorvakBaseDestroyed, LeaveInOmbrelBlocked and
// FinalDraskanPart 1, the doll lying in room 95, the power unit (29) and the rest of
// the cooling liquid (31) left in rooms 93..96 moved to rooms 82 and 66, and the
// hero's remark on the dead shiftgate queued.
Int ZorvaksGetsDestroyed();
// The second robot driving into room 95, one pixel a call.
Int DriveExtraZorvakIn();
