// Start-up and shutdown.
#pragma once

#include "platform/platform.h"

// The start-up sequence that follows the platform's own start and the registration
// of the embedded files: window, state, tables, every asset, the settings, then the
// main menu until it is left with Escape. Answers the exit status.
Int StartUpAndRun();

// Starts decoding every picture and sound of the catalogue in worker threads, for
// the loads to take.
void PrefetchAssets();
// Loads every picture and sound of the catalogue in its order, with the loading
// screen shown once before the bulk.
Int LoadAssets();
