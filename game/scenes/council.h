// The reptile council, persuaded to give up the doomsday bomb.
#pragma once

#include "platform/platform.h"

// Run by room 66 once the commander is persuaded (Screen82LastPuzzle 2). Returns in
// room 66 with Screen82LastPuzzle 3, both locks off, NewFade 1, the ship open again
// (LeaveInOmbrelBlocked 0), the companion's last errand set up
// (InitiateLastPelkaPuzzle 1, PelkaX 600) and the hero's remark queued.
Int DraskanDialogue();
// The text page on the inert bomb, at alpha NewFade; neither clears nor flips.
Int DraskanScreen();
