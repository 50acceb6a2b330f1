// Room effects drawn over or behind the rooms: the snow and star field, smoke puffs
// and debris squares, the teleporter's noise, the beam-against-figure crossing test
// and the film-strip marker of scripted sequences.
#pragma once

#include "platform/platform.h"

// ---- Snow and stars (one list of 200 squares serves both) ----

// One new square at the end of the list, at height y.
Int AddSnowflake2(Int y);
// Draws every square and lets it fall down and to the left; a square that falls
// past y 566 is replaced by a new one at the top.
Int ShowSnow();
// Draw every square and move it sideways by its own speed, wrapping at the edges;
// heights never change.
Int ShowSnowAsStarsGoingLeft();
Int ShowSnowAsStarsGoingRight();

// ---- Particles ----

// One smoke puff of `kind` (11, 12 or 40) for room `screen` at (x + Rand(-30,0), y).
// Leaves the jittered x in the scratch `x`.
Int AddSmoke(Int x, Int y, Int screen, Int kind);
// One burst: up to 25 debris squares on a 6-pixel grid from (x, y), in (r, g, b).
Int AddParticles2(Int x, Int y, Int r, Int g, Int b);
// `count` bursts scattered by up to `spread` pixels around (x, y); counts them in
// the scratch `x`.
Int AddParticleCluster(Int x, Int y, Int count, Int spread, Int r, Int g, Int b);
// With a chance of 52 in 100, one spark rising from (x, y) in colour (r, g, b).
// Sets the scratch `a` (the drift draw, 0 without a spark) and `b` (0).
Int AddSingleParticles(Int x, Int y, Int r, Int g, Int b);
// Moves, draws and retires the puffs of the current room and every debris square.
// Leaves white, alpha 1, scale 1.
Int ShowParticles();

// ---- Small effects ----

// Random dots over room 24's teleporter while `fx` is below 120; leaves x 601, y 505.
// Draws in the colour, alpha and blend in force.
Int DrawTeleportNoise();
// 1 when the segment (x1,y1)-(x2,y2) crosses (x3,y3)-(x4,y4); touching ends,
// parallel and collinear segments do not cross.
Int LinesCross(Float x1, Float y1, Float x2, Float y2, Float x3, Float y3, Float x4, Float y4);
// The film-strip marker at the top left, stepped once per call.
Int ShowCinematic();
