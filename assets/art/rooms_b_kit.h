// Painter kit shared by the lab world, the city, the reptile base, the robot
// base and the end town.
//
// Room pictures are 512 x 283 and drawn doubled by the game, so everything here
// works in whole picture pixels: 1 px outlines, pixel-aligned boxes, flat fills
// with a gentle top-to-bottom shade. Props that sit on a room are painted at half
// size and doubled (Chunky) so they keep the rooms' chunky pixels.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "assets/art/rooms_kit.h"
#include "assets/studio/artkit.h"
#include "assets/studio/studio.h"

namespace roomsb {

using namespace roomkit;

inline constexpr double kRoomW = 512, kRoomH = 283;

// ---- Basic fills (no outline unless said) ----
// A shaded box with a 1 px ink outline drawn inside its bounds.
void Box(cairo_t* cr, double x, double y, double w, double h, Rgb fill, double shade = 0.18,
         Rgb ink = kInk);
void Line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w = 1.0);
// 1 px strokes on pixel centres (crisp); the end pixel is included.
void HLine(cairo_t* cr, double x0, double x1, double y, Rgb c);
void VLine(cairo_t* cr, double x, double y0, double y1, Rgb c);
// Makes pixels fully transparent (see-through openings).
void CutRect(cairo_t* cr, double x, double y, double w, double h);
void CutPoly(cairo_t* cr, const std::vector<Pt>& pts);
void CutEllipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A bright lamp dot with a soft halo of radius r * halo.
void Lamp(cairo_t* cr, double cx, double cy, double r, Rgb c, double halo = 3.0);
// Bolt heads along the inside of a rectangle.
void Rivets(cairo_t* cr, double x, double y, double w, double h, double step, Rgb c);
// Diagonal warning stripes inside a rectangle.
void Hazard(cairo_t* cr, double x, double y, double w, double h, Rgb a, Rgb b, double band = 4);

// ---- Textures ----
// Running-bond bricks with 1 px mortar; some bricks vary in tone.
void Bricks(cairo_t* cr, double x, double y, double w, double h, Rgb brick, Rgb mortar,
            double bw, double bh, std::uint64_t seed);
// Big cut stone blocks (castle walls), rows of height bh with blocks bw wide.
void StoneBlocks(cairo_t* cr, double x, double y, double w, double h, Rgb stone, Rgb joint,
                 double bw, double bh, std::uint64_t seed);
// Vertical boards.
void Boards(cairo_t* cr, double x, double y, double w, double h, Rgb wood, double bw,
            std::uint64_t seed);
// Slanted rain streaks.
void Rain(cairo_t* cr, double x, double y, double w, double h, int count, Rgb c,
          std::uint64_t seed, double len = 7, double slant = 2);

// ---- Whole-sheet helpers ----
// A 512 x 283 room painter copied doubled onto a 1024 x 566 sheet, then darkened
// by `dim` (0..1) toward `tint`.
void DoubledRoom(cairo_t* cr, const std::function<void(cairo_t*)>& room, double dim,
                 Rgb tint = Hex(0x000000));

// The lit twin of a storm room: the room painted as usual, then kept only where
// it faces the sky (within `depth` pixels below or beside a see-through pixel)
// and where `extraLit` paints (any colour, alpha >= 0.5); there it is washed
// toward `flash`. Everything else stays transparent.
void LitTwin(cairo_t* cr, const std::function<void(cairo_t*)>& room,
             const std::function<void(cairo_t*)>& extraLit, Rgb flash, int depth,
             double strength = 0.55);

// A full-size (1024 x 566) shadow overlay with real alpha: black of `darkness`
// everywhere, lifted inside each light {cx, cy, radius, strength 0..1}; `shapes`
// may then add darker patches (drawn in black with their own alpha, OVER).
struct Light {
  double cx, cy, r, strength;
};
void ShadowScreen(cairo_t* cr, double darkness, const std::vector<Light>& lights,
                  const std::function<void(cairo_t*)>& shapes = nullptr);

// ---- The robots' matter transmitter (rooms 70 and 96) ----
// The pad's geometry, in picture pixels: posts at postL and postL + 135 (each 19
// wide, from y 185 to 232), the beam between them, the top disc centred on y 248
// where a figure on the pad stands (feet at y 253).
inline constexpr double kPadPostW = 19, kPadPostTop = 185, kPadPostBottom = 232;
inline constexpr double kPadSpan = 135;  // from the left post's x to the right post's x
// The pad itself with its posts unlit (their lit state is a picture of its own).
void ShiftgatePad(cairo_t* cr, double postL);
// One post at half size (19 x 47 canvas): lit or dark.
void ShiftgatePost(cairo_t* cr, bool lit);

}  // namespace roomsb
