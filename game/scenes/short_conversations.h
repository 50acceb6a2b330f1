// The short talks of the worlds. Each queues its whole conversation from the data
// table in one go and returns at once; the room that started it waits for the
// bubble list on the following frames of the frame loop and gives the player back
// itself.
#pragma once

#include "platform/platform.h"

// The three calls over room 24's monitor with the council of the planet of gold:
// the first call, the warning and the proof. Both locks set.
Int AuvrelitesConversation0();
Int AuvrelitesConversation1();
Int AuvrelitesConversation2();

// The companion's thanks after the coffin in room 12. Both locks set.
Int PelkaSavedConversation();

// The cyborg leader's threat after the tomb thaws in room 11. Both locks set; the
// hero is turned to face right.
Int MetraxLeaderConversation();

// The talk after the rescue from the crystal chamber (room 40). Sets no lock: the
// room locks movement itself, and DialogInProgress stays as it was.
Int PelkaSavedFromQuassids();

// The companion and the robot dog at the reptiles' computer (room 71). Sets only
// DialogInProgress; the room has already locked movement.
Int LondonTobbleConversation1();
