// Painter kit shared by the ship, tomb, station and crystal rooms.
//
// Room pictures are 512 x 283 and drawn doubled by the game, so everything here
// works in whole picture pixels: 1 px outlines, pixel-aligned boxes, flat fills
// with a gentle top-to-bottom shade. Props that sit on a room are painted at half
// size and doubled (Chunky) so they keep the rooms' chunky pixels.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "assets/art/rooms_kit.h"
#include "assets/studio/artkit.h"
#include "assets/studio/studio.h"

namespace roomsa {

using namespace roomkit;

inline constexpr Rgb kBlack = Hex(0x000000);

// A shaded box with a 1 px ink outline drawn inside its bounds.
void Box(cairo_t* cr, double x, double y, double w, double h, Rgb fill, double shade = 0.18,
         Rgb ink = kInk);
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w = 1.0);
// 1 px horizontal / vertical strokes on pixel centres (crisp).
void HLine(cairo_t* cr, double x0, double x1, double y, Rgb c);
void VLine(cairo_t* cr, double x, double y0, double y1, Rgb c);
// Makes pixels fully transparent (see-through openings).
void CutRect(cairo_t* cr, double x, double y, double w, double h);
void CutEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void CutPoly(cairo_t* cr, const std::vector<Pt>& pts);
// Small round heads of bolts along a rectangle's inner edge.
void Rivets(cairo_t* cr, double x, double y, double w, double h, double step, Rgb c);
// A lamp: a bright dot with a soft halo.
void Lamp(cairo_t* cr, double cx, double cy, double r, Rgb c, double halo = 3.0);
// Diagonal warning stripes inside a rectangle.
void Hazard(cairo_t* cr, double x, double y, double w, double h, Rgb a, Rgb b, double band = 4);

}  // namespace roomsa
