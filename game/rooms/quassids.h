// The crystal beings of room 40: their creation, their walk and their two talks with
// the hero before the finale, the force field that holds the companion, and the
// beings' meeting with the lab creature.
#pragma once

#include "platform/platform.h"

// One crystal being at the end of the list: x and target x, mode, behaviour id (1
// walks in during the first talk, 2 rests and glides); random frame, delay and rest.
Int AddQuassids(Int x, Int mode, Byte id);

// One frame of room 40 before the finale: the right edge, the two talks (held in
// CannonSIN and Room40Conversation), the key dropped on the key line, and every
// being moved, drawn over its shadow and animated. The last being's frame is left in
// ALoop.
void ShowQuassids();

// One frame of the finale: the beings take their places and jabber with the
// creature, the creature walks in and turns now and then, the hook used under the
// shelf starts the bowl's fall (GrendakBowlFall 1246), and once the bowl is broken
// the creature's fit; at its end GrendakMode is 100.
void QuassidsAndGrendak();

// The force field at the chamber's left end: it rises while the hero faces it (1)
// left of x 190 and falls once he faces away (0) from x 190 on.
void DrawForceField(Int facing);
