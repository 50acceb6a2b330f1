// What the platform's modules share with each other and nobody else.
#pragma once

#include "platform/types.h"

namespace platform_internal {

// Called by every Flip: counts the frame, moves the virtual clock by 1/60 s in
// headless mode and runs the test's frame hook.
void OnFlip();
// Called by Delay in headless mode before the clock moves.
void OnDelay(Int ms);
// True once SDL's video subsystem is up (the event pump has something to read).
bool VideoReady();
void SetVideoReady(bool ready);
// Resets the modules' state when a test sets the mode anew.
void ResetKeys();
void ResetGraphicsState();
void ResetAudio();
// Called by PlatformShutdown, before SDL itself is shut down: close the window and
// its GL context, and the audio output.
void ShutdownGraphics();
void ShutdownAudio();

}  // namespace platform_internal
