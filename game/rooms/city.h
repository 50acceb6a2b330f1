// The city: rooms 64 to 71.
#pragma once

void Branch64();
void Branch65();
void Branch66();
void Branch67();
void Branch68();
void Branch69();
void Branch70();
void Branch71();

// The companion's death in room 70: she gets up in room 71 by the robot dog, and
// the robot of the transmitter starts over.
void CompanionRestartBefore70();
void CompanionRestartPicture70();
void CompanionRestartBeforeItems70();
void CompanionResetFlags70();
