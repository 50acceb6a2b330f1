// The matter transmitter: the pads of the city's shiftgate room (70) and of the robot
// base (96), and the companion's trips between them, on foot or inside the robot
// casing. Each trip walks the figure onto the pad, fades it out, fades the room out,
// changes rooms, fades the other room in, fades the figure in and walks it off the
// pad, and returns in the frame its room started it.
#pragma once

#include "platform/platform.h"

// The pictures the trips show, at the alpha in force. Room 70 is its room picture
// doubled; room 96 is its darker full-size picture with its door (shut, or the light
// of the open door) and its light strip at frame OmbrelFrame.
void DrawShiftgateRoom70();
void DrawShiftgateRoom96();
// The glowing beam (frame ShiftgateFrame) and the two lights beside it, each at the
// alpha in force.
void DrawShiftgateBeam70();
void DrawShiftgateLights70();
void DrawShiftgateBeam96();
void DrawShiftgateLights96();

// One pass of a trip's fades, without the clear, the keys and the flip: room 70 with
// its pad at NewFade; room 96 coming in at f1; the figure (OverrideFrame) on room
// 96's glowing pad, the lights flickering.
void ShiftgateRoom70FadePass();
void ShiftgateRoom96FadeInPass();
void ShiftgateFigureOnPad96Pass();

// From room 70 to room 96: the companion on foot, or inside the robot casing. Both
// clear the bubbles and the pad's request (TeleportPelka, Screen70ShiftgateActive)
// at the room change and leave the figure in room 96 at x 660 on the floor, facing
// left, RightmostScreen 96, both locks off, IdleCounter 245, OverrideFrame 0 and
// Frame 0.
Int Screen70ShiftgateOstrel();
Int Screen70ShiftgateZorvak();
// Back from room 96 to room 70, arriving at x 480 on the floor facing right with the
// strip 64..69 and NewFade 1; the bubbles are kept. The casing may walk in the last
// two loops; its trip back asks "Now what?" the first time and always sets
// Screen71Cinematic2 1 (the technician is in room 71).
Int Screen96ShiftgatePelka();
Int Screen96ShiftgateZorvak();
