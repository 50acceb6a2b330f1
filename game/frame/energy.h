// Fainting, getting up again and the end of the game after the fifth faint.
#pragma once

#include "platform/platform.h"

// Run by a hazardous room in the frame it set LoseEnergy, after drawing itself:
// finishes and grabs the frame, fades it out under "You pass out." and counts the
// faint in Health. The fifth sets GameOver 1 and returns at once; the others show
// the second-chance page and wait for Enter.
Int FadeAtEnergyLoss();
// The figure lying at Xpos fades in with the room grabbed into Bufferscreen and gets
// up; clears LoseEnergy and leaves the figure facing right.
Int ShowPlayerGettingUp();
// The fallen hero, the game-over lines and a wait for Enter.
Int GameOverScreen();
// Waits, drawing nothing, until Enter is held; the keyboard is flushed before and
// after.
Int PressEnterToContinue();
