// The small looping animations: each member steps one global frame through its run,
// one step every so many calls, and is called once per drawn frame by whoever draws
// the animated thing. Several members share a frame and tick pair (Frame,
// PelkaFrame, OmbrelFrame, GrendakFrame, DraskanFrame), so calling two of one pair
// in a frame advances the shared tick twice.
//
// Only the end side of a run is wrapped: a frame beyond the run's end restarts at
// its first frame; a frame on the other side is left to step into the run.
#pragma once

#include "platform/platform.h"

// With a non-zero argument these do nothing at all, not even the tick.
Int Animate(Int paused);           // Frame 0..6, every 8 calls: the walk
Int AnimateBackwards(Int paused);  // Frame 6..0, every 8 calls
Int AnimateDraskan(Int paused);    // DraskanFrame 0..7, every 13 calls

Int AnimatePelkaForwards2();          // Frame 0..6, every 8 calls, never paused
Int AnimateIdle();                    // IdleFrame 0..7 on FrameDelay, every 10 calls
Int AnimateWorkFrames();              // WorkFrame 0..19 on FrameDelay, every 10 calls
Int AnimateIdleNPC();                 // IdleFrameNPC 0..8, every 10 calls
Int AnimateConsoleRoomColumnFrame();  // ConsoleRoomColumnFrame 0..14 on FrameDelay2
Int AnimateKneal();                   // KnealFrame 0..6, every 5 calls
Int AnimatePelkaForwards();           // PelkaFrame 0..6, every 8 calls
Int AnimatePelkaBackwards();          // PelkaFrame 29..23, every 9 calls
Int AnimatePelkaBackwardsLow();       // PelkaFrame 6..0, every 9 calls
Int AnimatePelkaBackwardsLowV2();     // PelkaFrame 5..0, every 9 calls
Int AnimateIdlePelka();               // PelkaFrame 0..5, every 25 calls
// OmbrelFrame 0..4, OmbrelLightFrame 0..2 and scr11a 0..1 together every 14 calls;
// scr11b flips each time scr11a wraps.
Int AnimateOmbrel();
Int Animate2FramesFast();       // OmbrelFrame 0..1, every 19 calls
Int Animate3FramesFast();       // OmbrelFrame 0..2, every 9 calls
Int Animate3FramesSlow2();      // OmbrelFrame 0..2, every 17 calls
Int Animate4FramesSlow();       // OmbrelFrame 0..3, every 17 calls
Int Animate4FramesSlower();     // OmbrelFrame 0..3, every 25 calls
Int Animate4SlowFrames();       // GrendakFrame 0..3, every 91 calls
Int AnimateGrendak();           // GrendakFrame 0..4, every 10 calls
Int Animate3GrendakFrames();    // GrendakFrame 0..2, every 26 calls
Int TapThyFeet();               // GrendakFrame 0..1, every 33 calls
Int AnimateDraskan2();          // DraskanFrame 0..6, every 13 calls
Int AnimateDraskanScreen71();   // DraskanFrame 0..3, every 25 calls
Int AnimateShiftgate();         // ShiftgateFrame 0..2, every 17 calls
Int AnimateZorvaks();           // ZorvakFrame 0..2, every 13 calls
Int Animate3Frames2();          // Frame3 0..2, every 13 calls
Int Animate3FramesSlow();       // DazedFrame 0..2, every 81 calls
Int AnimateTobble();            // TobbleFrame 1..4, every 9 calls (restarts at 1)
