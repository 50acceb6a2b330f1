// The robot base: rooms 93 to 96.
#pragma once

void Branch93();
void Branch94();
void Branch95();
void Branch96();

// The companion's deaths in rooms 94 and 95: she gets up in room 95 by its robot.
void CompanionDeathStill94();
void CompanionRestartPicture94();
void CompanionRestartPicture95();
void CompanionResetFlags94();
void CompanionResetFlags95();
