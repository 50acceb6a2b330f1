// The steered figure: the keys that move it and act with it, and its drawing.
#pragma once

#include "platform/platform.h"

// One frame's keys for the figure WhoPlays names (0 the hero, 1 the companion, 4 the
// companion in the robot casing; any other value does nothing): take, drop, use at
// the console and the ship's door, select, the speech log, then a step left and a
// step right with the room change at the screen edges and the strip's ends. Reads
// no key at all while a pose runs (Examining or OverrideFrame not 0); while
// DisableMovement is 1 only take, drop and the speech log act. Draws nothing.
Int Controls();

// The console's and the door's own rules, also asked by what plans the story's reach:
// whether the figure `who` (WhoPlays) opens the world selector at the console, and
// whether the ship's door lets it in.
bool ConsoleOpensSelector(Int who, Int lastPuzzle, Int wireFix, Int metraxmen);
bool ShipLetsIn(Int who, Int leaveBlocked);

// Draws the steered figure over its shadow at alpha NewFade, which stays in force.
// A non-zero `overrideFrame` draws the frame held in the global OverrideFrame; a
// non-zero `working` (with no override) the working pose at a console.
Int ShowPlayer(Int working, Int overrideFrame);
// The floor shadow of the steered figure at Ypos + 278, alpha 0.3. WhoPlays 5 draws
// the hero's and the companion's and hands the keys back to the hero.
Int DrawShadowUnderPlayer();
// The figure's shadow under a figure a scene draws itself, at x.
Int ShowShadowAt(Int x);
