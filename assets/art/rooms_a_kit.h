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

#include "assets/studio/artkit.h"
#include "assets/studio/studio.h"

namespace roomsa {

using artkit::Hex;
using artkit::Pt;
using artkit::Rgb;

inline constexpr Rgb kInk = Hex(0x1a1420);
inline constexpr Rgb kBlack = Hex(0x000000);

// Fills without outline.
void Fill(cairo_t* cr, double x, double y, double w, double h, Rgb c);
void VGrad(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);
void HGrad(cairo_t* cr, double x, double y, double w, double h, Rgb left, Rgb right);
// A shaded box with a 1 px ink outline drawn inside its bounds.
void Box(cairo_t* cr, double x, double y, double w, double h, Rgb fill, double shade = 0.18,
         Rgb ink = kInk);
// Polygon / ellipse with shaded fill and an outline of the given width.
void Poly(cairo_t* cr, const std::vector<Pt>& pts, Rgb fill, double shade = 0.18,
          double line = 1.0, Rgb ink = kInk);
void Oval(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb fill, double shade = 0.18,
          double line = 1.0, Rgb ink = kInk);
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

// Paints fn at half size (w/2 x h/2 canvas, origin at its top-left) and copies it
// doubled with nearest-neighbour pixels to (x, y) of cr.
void Chunky(cairo_t* cr, double x, double y, int w, int h, const std::function<void(cairo_t*)>& fn);
// ForEachFrame with each frame painted chunky: fn gets a half-size canvas.
void ChunkyFrames(cairo_t* cr, const studio::ImageSpec& spec,
                  const std::function<void(cairo_t* c, int frame)>& fn);

// Number helpers.
double Clamp01(double v);

}  // namespace roomsa
