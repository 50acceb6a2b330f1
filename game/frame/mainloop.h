// One game from its start to its end: the play frame, the pause menu, the intro
// question and the short start.
#pragma once

#include "platform/platform.h"

// Runs one game (new or continued, by LoadSavedGame); returns when it is over or
// the window was asked to close.
Int MainGame();
// One frame of play: the screen cleared, the room of Screen, the frame's layers
// over it (unless the game is over), the film strip while movement is disabled,
// the flip. MainGame runs it; tests play rooms with it.
void PlayFrame();
// Ends a play frame: white, alpha 1, the dot off screen, shown after the vertical blank.
Int FlipScreen();
// A new game without the introduction: the hero in the console room, three remarks.
Int IntroSettingsOnly();

// The modal screens of MainGame. The pause menu leaves its decision in `a` (1 quit,
// 2 resume) and sets GameOver 2 on quit; the intro question runs the introduction
// or the short start.
void PauseMenu();
void IntroQuestion();
