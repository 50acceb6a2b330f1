// Process, modes, event pump, clock and random numbers.
#pragma once

#include <functional>

#include "platform/types.h"

// window: play in a real window. offscreen: SDL's offscreen video driver with real
// GL (chosen when SDL_VIDEODRIVER=offscreen). headless: no window and no GL, a
// virtual clock, scripted keys and a trace of draw calls and sound events.
enum class PlatformMode { Window, Offscreen, Headless };

// Must be called before Graphics() or any audio operation. Without a call the
// mode is Window, or Offscreen when SDL_VIDEODRIVER is "offscreen".
void SetPlatformMode(PlatformMode mode);
PlatformMode GetPlatformMode();
bool IsHeadless();

// The platform's own start: makes the folder that holds the executable the
// working directory and lets SIGINT and SIGTERM end the process.
void PlatformStart();
// Closes the window and the audio output (also done at exit).
void PlatformShutdown();

// Handles pending window events: keys, focus, the close request. Every key poll
// and every flip calls it; it is cheap when nothing is pending.
void PollSystem();
// 1 when a close request arrived since the last call; reading clears it.
Int AppTerminate();
// 1 while a close request waits for AppTerminate to read it; does not clear it.
// Blocking waits use it to end early and leave the request to the frame loop.
Int ClosePending();
// Makes a close request, as the window's close button does (headless tests).
void RequestClose();

// One line on standard output, flushed at once.
void Print(const String& s);
// Ends the process at once with status 0.
[[noreturn]] void End();

// Milliseconds since start (virtual in headless mode).
Int MilliSecs();
// Sleeps ms milliseconds, pumping events (headless: advances the virtual clock).
void Delay(Int ms);

void SeedRnd(Int seed);
// A uniformly distributed integer from min to max, both included, in either order.
// Rand(n) is 1..n.
Int Rand(Int min, Int max = 1);
// A real in [min, max). Rnd(max) is [0, max).
double Rnd(double min = 1.0, double max = 0.0);

// Called by every Flip, once the flip is counted, with the number of flips made so
// far (headless mode: also at the start of every Delay). A test presses keys or
// changes state here, and may throw to leave a blocking loop of the game.
using FrameHook = std::function<void(long frame)>;
void SetFrameHook(FrameHook hook);
// Number of Flip calls since the mode was set.
long FrameCount();
