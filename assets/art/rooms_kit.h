// The painter kit both room kits share: the pieces that draw the same in every
// world. Room pictures are 512 x 283 and drawn doubled by the game, so everything
// works in whole picture pixels. Each world's kit (rooms_a_kit.h, rooms_b_kit.h)
// brings these in and adds the pieces whose look is its own.
#pragma once

#include <cairo.h>

#include <functional>
#include <vector>

#include "assets/studio/artkit.h"
#include "assets/studio/studio.h"

namespace roomkit {

using artkit::Darken;
using artkit::Hex;
using artkit::Lighten;
using artkit::Mix;
using artkit::Pt;
using artkit::Rgb;
using artkit::WithAlpha;

inline constexpr Rgb kInk = Hex(0x1a1420);
// Where the back wall meets the floor in every room (feet stand at about 264).
inline constexpr int kFloorY = 236;

// Fills without outline.
void Fill(cairo_t* cr, double x, double y, double w, double h, Rgb c);
void VGrad(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom);
void HGrad(cairo_t* cr, double x, double y, double w, double h, Rgb left, Rgb right);
// Polygon / ellipse with shaded fill and an outline of the given width (0: none).
void Poly(cairo_t* cr, const std::vector<Pt>& pts, Rgb fill, double shade = 0.18,
          double line = 1.0, Rgb ink = kInk);
void Oval(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb fill, double shade = 0.18,
          double line = 1.0, Rgb ink = kInk);

// Paints fn at half size (w/2 x h/2 canvas, origin at its top-left) and copies it
// doubled with nearest-neighbour pixels to (x, y) of cr.
void Chunky(cairo_t* cr, double x, double y, int w, int h, const std::function<void(cairo_t*)>& fn);
// Every frame of the sheet painted chunky: fn gets the half-size canvas of one cell.
void ChunkyFrames(cairo_t* cr, const studio::ImageSpec& entry,
                  const std::function<void(cairo_t* c, int frame)>& fn);

double Clamp01(double v);

}  // namespace roomkit
