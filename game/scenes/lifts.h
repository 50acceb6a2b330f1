// The lift between the beach (room 64) and the reptile base's lift room (room 81).
#pragma once

#include "platform/platform.h"

// Down from the beach: the bubbles cleared and the seagulls stopped; arrives in room
// 81 at x 230 facing right, IdleCounter 245, no pose, NewFade 1. The strip is the
// caller's.
Int TakeLiftDown();
// Up from the lift room: arrives in room 64 at x 400 facing right, IdleCounter 245,
// no pose, NewFade 1; the bubbles are kept. The strip is the caller's.
Int TakeLiftUp();
// The companion rides up alone while the hero waits; back in room 81 the keys steer
// the hero again (WhoPlays 0) at x 50 facing right, OverrideFrame 0, NewFade 1. The
// bubbles are kept; the strip is the caller's.
Int PelkaTakesLiftUpALone();

// The cable's colour.
Int SetLiftCableColour();
// The rider at half size in the cab, tapping a foot: the cab at LiftScreenYpos on the
// way down, at LiftYpos on the way up.
Int ShowPelkaInLift();
Int ShowPelkaInLiftUp();
