// The reptile base under the city: rooms 81 to 83.
#pragma once

void Branch81();
void Branch82();
void Branch83();

// The companion's death in room 83: she gets up at the room's entrance, the guard
// at his post.
void CompanionRestartBefore83();
void CompanionRestartPicture83();
void CompanionResetFlags83();
