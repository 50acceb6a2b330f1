// The cutscene after the cyborg leader falls in the station's control room.
#pragma once

#include "platform/platform.h"

// Plays the defeat scenes, opens the crystal world, clears the station's
// lower level and leaves the player back in room 24, faded in.
Int ShowMetraxdeathCutscenes();

// The whole defeat: the soldiers of the stasis room, the dark hallway and the
// control deck fall one by one, each room faded in and out from a still; then room
// 24 fades in and the hero's two remarks are queued. The argument selects nothing.
// Room24GoldCounter is the frame counter of each room (350 to 600) and stays at
// 600; Screen stays 24, so the gold haze drifts over every room shown. Leaves
// DisableMovement 0, Idle 0, IdleCounter 240, MetraxmenDefeated 1, world 3 open,
// room 11's gas off and its soldiers, smoke and spent grenade gone.
Int ShowSingleCutscene(Int number);
