// The Earth city (rooms 64-71): the beach, the back alley, the backyard, the
// docklands, the warehouse street, the pier by the bridge, and inside the
// warehouse the transmitter room and the reptiles' computer room; with their
// props, the shield, the bullet, the glass and the overlays.
//
// Look: a river city at dusk: red and brown brick, pale stone, lit windows in
// warm orange, dark water, wet cobbles. Picture coordinates are half the
// screen's; props are painted at half size and doubled.
#include <algorithm>
#include <cmath>

#include "assets/art/rooms_b_kit.h"

namespace {

using namespace roomsb;

constexpr Rgb kSkyTop = Hex(0x1c2246);
constexpr Rgb kSkyMid = Hex(0x4a3f6e);
constexpr Rgb kSkyLow = Hex(0xc8806a);
constexpr Rgb kBrick = Hex(0x8a4a38);
constexpr Rgb kBrickDark = Hex(0x5e3a34);
constexpr Rgb kMortar = Hex(0x3a2a2a);
constexpr Rgb kStone = Hex(0x8a8478);
constexpr Rgb kConcrete = Hex(0x6a6a70);
constexpr Rgb kLit = Hex(0xffc870);
constexpr Rgb kDarkPane = Hex(0x2a3048);
constexpr Rgb kWater = Hex(0x27404e);
constexpr Rgb kSand = Hex(0x8a7a60);
constexpr Rgb kCobble = Hex(0x4a4a52);
constexpr Rgb kIron = Hex(0x3a3c46);
constexpr Rgb kWood = Hex(0x6a4a32);
constexpr Rgb kWoodDark = Hex(0x44301f);
constexpr Rgb kGreenPaint = Hex(0x2f5a48);

// ---- Kit -------------------------------------------------------------------------

void DuskSky(cairo_t* cr, double h) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, kSkyTop.r, kSkyTop.g, kSkyTop.b);
  cairo_pattern_add_color_stop_rgb(g, 0.6, kSkyMid.r, kSkyMid.g, kSkyMid.b);
  cairo_pattern_add_color_stop_rgb(g, 1, kSkyLow.r, kSkyLow.g, kSkyLow.b);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, 0, 512, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  artkit::Starfield(cr, 0, 0, 512, h * 0.4, 14, 6401, Hex(0xfff0e0));
}

// A wisp of cloud lit from below by the last of the sun.
void DuskCloud(cairo_t* cr, double x, double y, double w) {
  Oval(cr, x, y + 1, w / 2, 3, Hex(0x6a4a6a), 0, 0);
  Oval(cr, x - w * 0.15, y, w * 0.3, 3, Hex(0x8a5a72), 0, 0);
  HLine(cr, x - w * 0.35, x + w * 0.3, y + 3, Hex(0xd88a7a));
}

// A window: frame, panes (lit or dark), glazing bars.
void Window(cairo_t* cr, double x, double y, double w, double h, bool lit, Rgb frame = Hex(0xd8d0c0)) {
  Fill(cr, x - 1, y - 1, w + 2, h + 2, frame);
  if (lit) {
    VGrad(cr, x, y, w, h, Lighten(kLit, 0.2), Darken(kLit, 0.15));
  } else {
    VGrad(cr, x, y, w, h, Lighten(kDarkPane, 0.15), kDarkPane);
    Line(cr, x + 1, y + h - 2, x + w - 2, y + 1, WithAlpha(Hex(0x8090b0), 0.5), 1);
  }
  VLine(cr, x + std::floor(w / 2), y, y + h - 1, frame);
  HLine(cr, x, x + w - 1, y + std::floor(h / 2), frame);
  Fill(cr, x - 2, y + h + 1, w + 4, 2, Lighten(frame, 0.1));
}

// A silhouette skyline with scattered lit windows.
void Skyline(cairo_t* cr, double base, double minH, double maxH, Rgb c, std::uint64_t seed,
             double litChance) {
  artkit::Rng rng(seed);
  double x = -10;
  while (x < 520) {
    double w = rng.Range(14, 40), h = rng.Range(minH, maxH);
    Fill(cr, x, base - h, w, h, c);
    if (rng.Chance(0.2)) Fill(cr, x + w / 2 - 1, base - h - 6, 2, 6, c);  // a mast or chimney
    for (double wy = base - h + 4; wy < base - 3; wy += 5)
      for (double wx = x + 2; wx < x + w - 3; wx += 4)
        if (rng.Chance(litChance)) Fill(cr, wx, wy, 2, 2, Mix(kLit, c, 0.25));
    x += w + rng.Range(-2, 4);
  }
}

void Cobbles(cairo_t* cr, double y0, Rgb c, std::uint64_t seed) {
  VGrad(cr, 0, y0, 512, 283 - y0, Darken(c, 0.15), c);
  artkit::Rng rng(seed);
  int row = 0;
  for (double y = y0 + 2; y < 283; y += 3 + row * 0.6, ++row) {
    double bw = 6 + row * 1.2;
    for (double x = -rng.Range(0, bw); x < 512; x += bw) {
      double t = rng.Range(-0.1, 0.1);
      Fill(cr, std::floor(x) + 1, std::floor(y), std::floor(bw) - 1, std::floor(2 + row * 0.5),
           t > 0 ? Lighten(c, t) : Darken(c, -t));
    }
  }
  HLine(cr, 0, 511, y0, kInk);
}

void Puddle(cairo_t* cr, double cx, double cy, double rx, double ry) {
  Oval(cr, cx, cy, rx, ry, Hex(0x3a3a5a), 0.15, 0);
  HLine(cr, cx - rx * 0.5, cx + rx * 0.2, cy - ry * 0.3, Hex(0xc8806a));
}

void Drainpipe(cairo_t* cr, double x, double y0, double y1) {
  Fill(cr, x, y0, 3, y1 - y0, Hex(0x2a2c30));
  VLine(cr, x + 1, y0, y1 - 1, Hex(0x4a4c54));
  for (double y = y0 + 12; y < y1; y += 24) Fill(cr, x - 1, y, 5, 2, Hex(0x2a2c30));
}

void StreetLamp(cairo_t* cr, double x, double base, double h) {
  Fill(cr, x - 1, base - h, 3, h, kIron);
  Fill(cr, x - 3, base - 4, 7, 4, kIron);
  Poly(cr, {{x - 5, base - h}, {x - 3, base - h - 8}, {x + 4, base - h - 8}, {x + 6, base - h}}, kIron, 0.2);
  Fill(cr, x - 3, base - h - 7, 7, 6, Hex(0xffe0a0));
  artkit::Glow(cr, x + 0.5, base - h - 4, 22, kLit, 0.35);
}

void Bollard(cairo_t* cr, double x, double base) {
  Poly(cr, {{x - 5, base}, {x - 4, base - 12}, {x - 6, base - 14}, {x + 6, base - 14}, {x + 4, base - 12},
            {x + 5, base}},
       Hex(0x2a2c34), 0.3);
}

void Gull(cairo_t* cr, double x, double y, double s) {
  Line(cr, x - 4 * s, y - 1 * s, x, y + 1 * s, Hex(0xe8e8f0), 1);
  Line(cr, x, y + 1 * s, x + 4 * s, y - 1.5 * s, Hex(0xe8e8f0), 1);
}

void Crate(cairo_t* cr, double x, double y, double w, double h) {
  Box(cr, x, y, w, h, kWood, 0.2);
  Line(cr, x + 1, y + 1, x + w - 1, y + h - 1, kWoodDark, 1);
  HLine(cr, x + 1, x + w - 2, y + std::floor(h / 2), kWoodDark);
}

// ---- Room 64: the beach -------------------------------------------------------------

void PaintBeach(cairo_t* cr) {
  DuskSky(cr, 160);
  DuskCloud(cr, 90, 40, 60);
  DuskCloud(cr, 300, 28, 80);
  DuskCloud(cr, 440, 60, 50);
  Gull(cr, 120, 60, 1.2);
  Gull(cr, 150, 72, 1);
  Gull(cr, 390, 44, 1.3);
  // The far bank: a skyline over the river.
  Skyline(cr, 150, 12, 40, Hex(0x2e3050), 6402, 0.12);
  Oval(cr, 250, 120, 14, 10, Hex(0x2e3050), 0, 0);  // a dome on the far bank
  Fill(cr, 249, 104, 2, 8, Hex(0x2e3050));
  // The river.
  VGrad(cr, 0, 150, 512, 133, Lighten(kWater, 0.1), Darken(kWater, 0.1));
  for (int i = 0; i < 50; ++i) {
    artkit::Rng rng(6403 + i);
    double x = rng.Range(0, 512), y = rng.Range(154, 282);
    HLine(cr, x, x + rng.Range(3, 10), y, i % 3 ? Lighten(kWater, 0.2) : Mix(kWater, kSkyLow, 0.5));
  }
  // The pump house with its steel door; behind the door a lift waits.
  Box(cr, 150, 96, 180, 150, Hex(0x7a7468), 0.15);
  StoneBlocks(cr, 151, 97, 178, 148, Hex(0x7a7468), Hex(0x5a564e), 30, 12, 6404);
  Box(cr, 144, 90, 192, 8, Hex(0x9a9488), 0.2);
  Fill(cr, 170, 80, 8, 10, Hex(0x5a564e));  // vent
  Fill(cr, 300, 76, 10, 14, Hex(0x5a564e));
  Window(cr, 164, 120, 16, 20, false);
  Window(cr, 300, 120, 16, 20, true);
  // Doorway: a concrete frame; inside, the lift cab with its grille pushed aside.
  Box(cr, 194, 135, 84, 115, kConcrete, 0.2);
  Fill(cr, 200, 141, 72, 108, Hex(0x121418));
  Box(cr, 208, 150, 56, 99, Hex(0x2a3430), 0.1);
  VGrad(cr, 210, 152, 52, 96, Hex(0x3a4a40), Hex(0x1a2420));
  for (double x = 212; x < 262; x += 6) VLine(cr, x, 152, 246, Hex(0x24302a));
  Fill(cr, 232, 154, 8, 3, Hex(0x9aff9a));  // the lift's lamp, reptile green
  artkit::Glow(cr, 236, 156, 16, Hex(0x9aff9a), 0.35);
  for (double x = 201; x < 210; x += 3) VLine(cr, x, 142, 248, Hex(0x4a4c50));  // folded grille
  Fill(cr, 200, 246, 72, 3, Hex(0x3a3c40));
  Box(cr, 190, 248, 92, 5, kConcrete, 0.2);  // step
  // A warning sign by the door.
  Box(cr, 286, 160, 22, 16, Hex(0xe8d040), 0.2);
  Poly(cr, {{297, 163}, {303, 173}, {291, 173}}, kInk, 0, 0);
  // The embankment wall on the right with steps up to the street.
  StoneBlocks(cr, 330, 120, 182, 124, kStone, Hex(0x5a564e), 24, 10, 6405);
  Box(cr, 330, 116, 182, 6, Lighten(kStone, 0.1), 0.2);
  for (int i = 0; i < 7; ++i) {
    double x = 420 + i * 13, y = 236 - i * 16;
    Box(cr, x, y, 92 - i * 13, 16, Lighten(kStone, 0.05 + i * 0.01), 0.2);
  }
  for (double x = 334; x < 512; x += 10) Fill(cr, x, 110, 2, 6, kIron);  // railing
  HLine(cr, 330, 511, 110, kIron);
  StreetLamp(cr, 360, 116, 30);
  // Mooring ring and slime line on the wall.
  Oval(cr, 380, 200, 4, 4, Hex(0x3a3c40), 0, 1);
  Fill(cr, 330, 226, 182, 10, Hex(0x3a4a38));
  // The beach: sand and shingle; on the left the water laps in over rocks.
  Poly(cr, {{40, 283}, {70, 240}, {150, 234}, {512, 236}, {512, 283}}, kSand, 0.2, 0);
  HLine(cr, 150, 511, 236, Darken(kSand, 0.3));
  artkit::Rng rng(6406);
  for (int i = 0; i < 120; ++i) {
    double x = rng.Range(60, 512), y = rng.Range(238, 282);
    Fill(cr, std::floor(x), std::floor(y), rng.Chance(0.3) ? 2 : 1, 1,
         rng.Chance(0.5) ? Lighten(kSand, 0.15) : Darken(kSand, 0.2));
  }
  Line(cr, 40, 283, 70, 240, Hex(0xd8e0e8), 1);  // foam
  for (double x : {20.0, 48.0, 8.0, 62.0}) {
    double y = x == 20.0 ? 250 : x == 48.0 ? 262 : x == 8.0 ? 272 : 276;
    Oval(cr, x, y, 10, 6, Hex(0x4a4c50), 0.3);
  }
  // Driftwood and shells on the sand.
  Line(cr, 380, 262, 410, 258, kWoodDark, 2);
  Oval(cr, 470, 268, 2, 1, Hex(0xe8e0d0), 0, 0);
  Oval(cr, 300, 274, 2, 1, Hex(0xe8e0d0), 0, 0);
}

// The pump house door, shut: riveted steel with a peep grille.
void PaintBeachDoor(cairo_t* cr) {
  Chunky(cr, 0, 0, 144, 216, [](cairo_t* c) {
    Box(c, 0, 0, 72, 108, Hex(0x5a6a64), 0.25);
    Box(c, 4, 4, 64, 48, Hex(0x647470), 0.2);
    Box(c, 4, 56, 64, 48, Hex(0x647470), 0.2);
    Rivets(c, 0, 0, 72, 108, 8, Hex(0x9aaaa4));
    Box(c, 26, 14, 20, 10, Hex(0x2a302e), 0.1);
    for (double x = 29; x < 45; x += 3) VLine(c, x, 15, 22, Hex(0x7a8a84));
    Box(c, 60, 50, 6, 12, Hex(0x3a403e), 0.3);  // handle plate
    Fill(c, 62, 54, 2, 5, Hex(0xb0b8b4));
    Oval(c, 18, 80, 8, 3, Hex(0x8a5a3a), 0, 0);  // rust streaks
    Oval(c, 50, 30, 4, 6, Hex(0x8a5a3a), 0, 0);
    VLine(c, 36, 4, 104, Hex(0x4a5854));
  });
}

// ---- Room 65: the back alley -----------------------------------------------------------

constexpr Rgb kBike = Hex(0x9ad040);  // a loud lime green

void Wheel(cairo_t* cr, double cx, double cy, double r) {
  Oval(cr, cx, cy, r, r, Hex(0x1e1e22), 0.1);
  Oval(cr, cx, cy, r - 3, r - 3, Hex(0x6a6a74), 0.2);
  Oval(cr, cx, cy, r - 5, r - 5, Hex(0x2a2a30), 0.1);
  for (int i = 0; i < 6; ++i) {
    double a = i * 3.14159265 / 3;
    Line(cr, cx, cy, cx + std::cos(a) * (r - 4), cy + std::sin(a) * (r - 4), Hex(0x9a9aa4), 1);
  }
  Oval(cr, cx, cy, 2, 2, Hex(0xb0b0b8), 0.2);
}

void Motorbike(cairo_t* cr) {
  // Rear wheel right, front wheel left; the tank's spot (191..235, 171..190) is
  // bare frame, so the bike still looks right once the tank is off.
  Wheel(cr, 282, 230, 18);
  Wheel(cr, 166, 230, 18);
  // Exhaust and swingarm.
  Poly(cr, {{224, 222}, {290, 214}, {300, 218}, {226, 228}}, Hex(0xb0b0b8), 0.3);
  Line(cr, 236, 212, 282, 230, kInk, 3);
  Line(cr, 236, 212, 282, 230, Hex(0x4a4a52), 1.5);
  // Frame: backbone under the tank, down tube, seat rails.
  Line(cr, 188, 178, 240, 186, kInk, 4);
  Line(cr, 188, 178, 240, 186, Hex(0x3a3a42), 2);
  Line(cr, 190, 180, 212, 214, kInk, 4);
  Line(cr, 190, 180, 212, 214, Hex(0x3a3a42), 2);
  Fill(cr, 208, 181, 3, 6, Hex(0x9a9aa4));  // the filler neck where the tank sat
  // Engine.
  Box(cr, 204, 196, 36, 26, Hex(0x5a5a64), 0.3);
  for (double y = 199; y < 220; y += 4) HLine(cr, 206, 237, y, Hex(0x3a3a44));
  Oval(cr, 222, 218, 7, 5, Hex(0x7a7a84), 0.3);
  // Seat and tail.
  Poly(cr, {{236, 184}, {276, 182}, {290, 188}, {288, 194}, {238, 194}}, Hex(0x2a2228), 0.3);
  Poly(cr, {{276, 190}, {302, 186}, {304, 196}, {284, 200}}, kBike, 0.3);
  Fill(cr, 300, 190, 4, 3, Hex(0xff4040));
  // Front fork, handlebars, headlight, mudguard.
  Line(cr, 190, 172, 166, 230, kInk, 4);
  Line(cr, 190, 172, 166, 230, Hex(0xc0c0c8), 2);
  Line(cr, 184, 160, 198, 170, kInk, 3);
  Line(cr, 184, 160, 198, 170, Hex(0x2a2a30), 1.5);
  Oval(cr, 180, 176, 6, 6, Hex(0xd8d8e0), 0.4);
  Oval(cr, 178, 176, 3, 3, Hex(0xfff0c0), 0.2);
  Poly(cr, {{150, 214}, {166, 206}, {182, 214}, {178, 216}, {166, 210}, {154, 216}}, kBike, 0.3);
  Poly(cr, {{266, 210}, {282, 204}, {298, 212}, {294, 214}, {282, 208}, {270, 214}}, kBike, 0.3);
  // The stand.
  Line(cr, 230, 222, 238, 246, kInk, 2);
}

void Bin(cairo_t* cr, double x, double base, double w, double h) {
  Box(cr, x, base - h, w, h, Hex(0x6a6e74), 0.3);
  for (double xx = x + 4; xx < x + w - 2; xx += 5) VLine(cr, xx, base - h + 3, base - 2, Hex(0x4a4e54));
  Poly(cr, {{x - 2, base - h}, {x + 2, base - h - 5}, {x + w - 2, base - h - 5}, {x + w + 2, base - h}},
       Hex(0x7a7e84), 0.3);
  Fill(cr, x + w / 2 - 3, base - h - 7, 6, 2, Hex(0x4a4e54));
}

void PaintAlley(cairo_t* cr) {
  DuskSky(cr, 60);
  // Back walls of the buildings on both sides and across.
  Bricks(cr, 0, 20, 512, kFloorY - 20, kBrickDark, kMortar, 12, 5, 6501);
  Bricks(cr, 0, 0, 90, kFloorY, kBrick, kMortar, 12, 5, 6502);
  Bricks(cr, 420, 0, 92, kFloorY, kBrick, kMortar, 12, 5, 6503);
  Box(cr, 88, 0, 4, kFloorY, Darken(kBrick, 0.3), 0.1);
  Box(cr, 418, 0, 4, kFloorY, Darken(kBrick, 0.3), 0.1);
  HLine(cr, 90, 420, 20, kInk);
  Window(cr, 130, 40, 18, 26, true);
  Window(cr, 200, 40, 18, 26, false);
  Window(cr, 340, 40, 18, 26, false);
  Window(cr, 30, 60, 20, 28, false);
  Window(cr, 450, 40, 20, 28, true);
  // A fire escape down the left building.
  for (double y : {96.0, 150.0}) {
    Fill(cr, 10, y, 70, 3, kIron);
    for (double x = 12; x < 80; x += 6) VLine(cr, x, y - 12, y, kIron);
    HLine(cr, 10, 79, y - 12, kIron);
  }
  Line(cr, 20, 99, 70, 147, kIron, 2);
  for (double t = 0.1; t < 1; t += 0.12) HLine(cr, 20 + 50 * t - 3, 20 + 50 * t + 3, 99 + 48 * t, kIron);
  // A back door with a lamp.
  Box(cr, 360, 150, 30, 86, kGreenPaint, 0.2);
  Box(cr, 364, 156, 22, 32, Darken(kGreenPaint, 0.1), 0.1);
  Fill(cr, 382, 194, 3, 3, Hex(0xc0b080));
  Fill(cr, 366, 134, 18, 4, kIron);
  artkit::Glow(cr, 375, 138, 16, kLit, 0.35);
  Drainpipe(cr, 320, 20, kFloorY);
  Drainpipe(cr, 96, 0, kFloorY);
  // The alley floor: worn tarmac with a gutter and puddles.
  VGrad(cr, 0, kFloorY, 512, 283 - kFloorY, Hex(0x2e2e36), Hex(0x44444e));
  HLine(cr, 0, 511, kFloorY, kInk);
  HLine(cr, 0, 511, 250, Hex(0x26262e));
  artkit::Rng rng(6504);
  for (int i = 0; i < 80; ++i)
    Fill(cr, std::floor(rng.Range(0, 512)), std::floor(rng.Range(238, 282)), 1, 1, Hex(0x52525c));
  Puddle(cr, 420, 266, 24, 4);
  Puddle(cr, 80, 274, 16, 3);
  Fill(cr, 250, 252, 14, 3, Hex(0x1e1e24));  // a drain
  for (double x = 251; x < 264; x += 3) VLine(cr, x, 252, 254, Hex(0x4a4a54));
  // A poster on the wall.
  Box(cr, 240, 110, 26, 34, Hex(0xd8c8a0), 0.1);
  Fill(cr, 244, 116, 18, 8, Hex(0xa04040));
  for (double y = 128; y < 140; y += 3) HLine(cr, 244, 260, y, Hex(0x6a6050));
  // Junk to search: bins, boxes, a tyre, a pile of sacks.
  Bin(cr, 102, 244, 20, 30);
  Bin(cr, 126, 246, 18, 26);
  Crate(cr, 300, 214, 28, 22);
  Crate(cr, 306, 196, 20, 18);
  Oval(cr, 340, 236, 10, 4, Hex(0x1e1e22), 0.1);
  Oval(cr, 340, 234, 10, 4, Hex(0x2a2a30), 0.1);
  Poly(cr, {{330, 246}, {336, 228}, {356, 226}, {366, 246}}, Hex(0x4a4a38), 0.3);
  Motorbike(cr);
}

// The bike's gas tank, in the bike's loud green with a stripe.
void PaintGasTank(cairo_t* cr) {
  Chunky(cr, 0, 0, 88, 38, [](cairo_t* c) {
    Poly(c, {{2, 16}, {6, 5}, {18, 1}, {36, 2}, {43, 9}, {41, 18}, {4, 18}}, kBike, 0.35);
    Poly(c, {{8, 10}, {12, 6}, {34, 6}, {38, 10}, {36, 12}, {10, 13}}, Hex(0xf0f0f0), 0.1, 0);
    Fill(c, 16, 0, 6, 2, Hex(0xb0b0b8));  // cap
    Fill(c, 6, 15, 32, 1, Darken(kBike, 0.35));
  });
}

// ---- Room 66: the backyard -------------------------------------------------------------

void PaintBackyard(cairo_t* cr) {
  DuskSky(cr, 160);
  DuskCloud(cr, 250, 30, 70);
  Skyline(cr, 160, 10, 30, Hex(0x2e3050), 6605, 0.15);
  // Back of the houses: brick, windows, a back door, drainpipes.
  Bricks(cr, 0, 30, 200, kFloorY - 30, kBrick, kMortar, 12, 5, 6601);
  Poly(cr, {{-4, 34}, {60, 10}, {130, 10}, {204, 34}}, Hex(0x3a3040), 0.1);
  Fill(cr, 40, 0, 12, 16, kBrickDark);
  Fill(cr, 140, 0, 12, 16, kBrickDark);
  Window(cr, 30, 60, 22, 30, true);
  Window(cr, 120, 60, 22, 30, false);
  Window(cr, 30, 130, 22, 30, false);
  Box(cr, 116, 150, 30, 86, Hex(0x5a3a6a), 0.2);
  Fill(cr, 120, 156, 22, 14, Hex(0xe8b060));
  Fill(cr, 138, 196, 3, 3, Hex(0xc0b080));
  Box(cr, 112, 232, 38, 5, kStone, 0.2);
  Drainpipe(cr, 180, 34, kFloorY);
  Bricks(cr, 330, 40, 182, kFloorY - 40, kBrickDark, kMortar, 12, 5, 6602);
  Poly(cr, {{326, 44}, {400, 20}, {516, 20}, {516, 44}}, Hex(0x3a3040), 0.1);
  Window(cr, 360, 70, 22, 30, false);
  Window(cr, 440, 70, 22, 30, true);
  Window(cr, 440, 140, 22, 30, true);
  // A wooden fence between the houses, with a gate.
  Boards(cr, 200, 150, 130, kFloorY - 150, Hex(0x7a5a3a), 8, 6603);
  HLine(cr, 200, 329, 150, kInk);
  for (double x = 200; x < 330; x += 8) Poly(cr, {{x, 150}, {x + 4, 146}, {x + 8, 150}}, Hex(0x7a5a3a), 0, 0);
  HLine(cr, 200, 329, 168, Hex(0x4a3420));
  HLine(cr, 200, 329, 214, Hex(0x4a3420));
  // A shed roof peeking over the fence, and the washing line.
  Poly(cr, {{250, 150}, {270, 132}, {314, 132}, {320, 150}}, Hex(0x4a5060), 0.2);
  Line(cr, 150, 110, 380, 100, Hex(0x9a9aa0), 1);
  Poly(cr, {{196, 108}, {212, 108}, {214, 130}, {194, 130}}, Hex(0xd8d8e8), 0.2);
  Poly(cr, {{230, 107}, {244, 107}, {246, 124}, {238, 122}, {228, 124}}, Hex(0xd86060), 0.2);
  Poly(cr, {{300, 104}, {318, 104}, {318, 116}, {300, 116}}, Hex(0x6a90d0), 0.2);
  // Paving slabs.
  VGrad(cr, 0, kFloorY, 512, 283 - kFloorY, Hex(0x6a6660), Hex(0x8a867c));
  HLine(cr, 0, 511, kFloorY, kInk);
  for (double y : {246.0, 260.0}) HLine(cr, 0, 511, y, Hex(0x4a4640));
  for (int r = 0; r < 3; ++r) {
    double y0 = r == 0 ? kFloorY : r == 1 ? 246 : 260, y1 = r == 0 ? 246 : r == 1 ? 260 : 283;
    for (double x = (r % 2) * 20; x < 512; x += 40 + r * 8) VLine(cr, x, y0, y1, Hex(0x4a4640));
  }
  artkit::Rng rng(6604);
  for (int i = 0; i < 16; ++i) {
    double x = rng.Range(0, 512);
    for (int k = -1; k <= 1; ++k) Line(cr, x + k, 246, x + k * 2, 242, Hex(0x4a7a3a), 1);
  }
  // The drum the bomb stands on (the bomb is a picture of its own), scorched.
  Oval(cr, 216, 250, 34, 5, Hex(0x24201c), 0, 0);
  Box(cr, 198, 208, 36, 38, Hex(0x4a6a8a), 0.3);
  for (double y : {218.0, 234.0}) HLine(cr, 198, 233, y, Hex(0x2e4a66));
  Oval(cr, 216, 208, 18, 3, Hex(0x5a7a9a), 0.3);
  Oval(cr, 216, 208, 12, 2, Hex(0x2e4a66), 0.1, 0);
  Oval(cr, 210, 238, 6, 3, Hex(0x8a5a3a), 0, 0);
  // Yard clutter: flower pots, a bicycle wheel, a broom.
  Box(cr, 40, 226, 14, 12, Hex(0xb0603a), 0.3);
  Box(cr, 58, 228, 12, 10, Hex(0xb0603a), 0.3);
  for (int k = 0; k < 5; ++k) Line(cr, 47, 226, 44 + k * 2, 216, Hex(0x4a8a3a), 1);
  Line(cr, 380, 236, 392, 180, Hex(0x8a6a40), 2);
  Poly(cr, {{388, 236}, {400, 236}, {396, 226}, {388, 226}}, Hex(0xc8a860), 0.2);
  Oval(cr, 450, 226, 12, 12, Hex(0x2a2a30), 0, 1);
  Oval(cr, 450, 226, 10, 10, WithAlpha(Hex(0x000000), 0), 0, 1, Hex(0x8a8a94));
}

// The bomb on its drum, glowing green in three steps.
void PaintBomb(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int frame) {
    // 20 x 24 canvas; the bomb sits on the drum's top at the bottom edge.
    Rgb glow = frame == 0 ? Hex(0x60c060) : frame == 1 ? Hex(0x90f080) : Hex(0xc8ffb0);
    if (frame > 0) artkit::Glow(c, 10, 12, 10, glow, 0.4 + frame * 0.15);
    Box(c, 3, 17, 14, 7, Hex(0x4a4e44), 0.3);        // base
    for (int k = 0; k < 6; ++k) {                     // studs round the sphere
      double a = k * 3.14159265 / 3 + 0.3;
      Fill(c, std::floor(10 + std::cos(a) * 8), std::floor(12 + std::sin(a) * 7), 2, 2, Hex(0x8a8e80));
    }
    Oval(c, 10, 12, 7, 6.5, Hex(0x3a4a3a), 0.3);      // sphere
    HLine(c, 3, 16, 12, Hex(0x2a342a));
    Oval(c, 10, 12, 3.5, 3.5, glow, 0.4, 0);          // the hot core showing through
    Fill(c, 9, 2, 3, 4, Hex(0x6a6a70));              // detonator stem
    Oval(c, 10.5, 2, 3, 2, Hex(0xc02020), 0.3);       // detonator cap
    Fill(c, 4, 20, 12, 1, glow);
  });
}

// ---- Room 67: the docklands ------------------------------------------------------------

// The window high up on the right-hand building, where the robot fell from.
constexpr double kHighWinX = 410, kHighWinW = 49, kHighWinH = 88;

void PaintDocklands(cairo_t* cr) {
  DuskSky(cr, 150);
  DuskCloud(cr, 140, 40, 70);
  DuskCloud(cr, 300, 70, 50);
  // Across the water: cranes and the far bank.
  Skyline(cr, 150, 8, 26, Hex(0x2e3050), 6701, 0.1);
  Fill(cr, 0, 150, 512, 30, kWater);
  for (int i = 0; i < 20; ++i) HLine(cr, i * 27 % 500, i * 27 % 500 + 8, 154 + (i * 7) % 24, Lighten(kWater, 0.2));
  // A dock crane.
  Fill(cr, 230, 70, 4, 110, Hex(0x3a3a46));
  Fill(cr, 254, 70, 4, 110, Hex(0x3a3a46));
  for (double y = 80; y < 178; y += 12) Line(cr, 232, y, 256, y + 12, Hex(0x3a3a46), 1);
  Box(cr, 222, 58, 44, 14, Hex(0xa06030), 0.2);
  Line(cr, 222, 62, 180, 40, Hex(0x3a3a46), 3);
  Line(cr, 266, 62, 340, 30, Hex(0x3a3a46), 3);
  VLine(cr, 330, 34, 90, Hex(0x2a2a34));
  // The warehouse block on the left, windows lit here and there.
  Bricks(cr, 0, 50, 190, kFloorY - 50, kBrick, kMortar, 12, 5, 6702);
  Box(cr, 0, 46, 194, 6, Hex(0x5a564e), 0.2);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) Window(cr, 10 + c * 36, 62 + r * 40, 18, 24, (r * 5 + c) % 3 == 1);
  Box(cr, 120, 180, 40, 56, kWoodDark, 0.2);  // loading doors
  VLine(cr, 140, 182, 234, kInk);
  Fill(cr, 136, 170, 8, 6, kIron);
  StreetLamp(cr, 206, 236, 46);
  // The tall building on the right, its high window at the top.
  Bricks(cr, 380, 0, 132, kFloorY, kBrickDark, kMortar, 12, 5, 6703);
  Box(cr, 376, 0, 6, kFloorY, Darken(kBrickDark, 0.3), 0.1);
  Fill(cr, kHighWinX - 2, 0, kHighWinW + 4, kHighWinH + 3, Hex(0xc8c0b0));
  VGrad(cr, kHighWinX, 0, kHighWinW, kHighWinH, Hex(0x3a4268), Hex(0x2a3050));
  for (double x = kHighWinX + 12; x < kHighWinX + kHighWinW; x += 12) VLine(cr, x, 0, kHighWinH - 1, Hex(0xc8c0b0));
  for (double y = 20; y < kHighWinH; y += 22) HLine(cr, kHighWinX, kHighWinX + kHighWinW - 1, y, Hex(0xc8c0b0));
  Line(cr, kHighWinX + 4, 40, kHighWinX + 20, 10, WithAlpha(Hex(0x9aa8d0), 0.6), 1);
  Fill(cr, kHighWinX - 4, kHighWinH + 3, kHighWinW + 8, 3, Hex(0xd8d0c0));
  Window(cr, 480, 120, 20, 28, true);
  Window(cr, 480, 170, 20, 28, false);
  Window(cr, 396, 120, 14, 28, false);
  Drainpipe(cr, 470, 0, kFloorY);
  // The quay: cobbles, rails set in them, bollards along the edge.
  Fill(cr, 190, 180, 190, 56, Hex(0x3a3a44));
  HLine(cr, 190, 379, 180, Hex(0x6a6a74));
  Cobbles(cr, kFloorY, kCobble, 6704);
  HLine(cr, 0, 511, 252, Hex(0x7a7a84));
  HLine(cr, 0, 511, 262, Hex(0x7a7a84));
  for (double x = 10; x < 512; x += 18) Fill(cr, x, 252, 8, 11, WithAlpha(Hex(0x2a2a30), 0.5));
  Bollard(cr, 220, 236);
  Bollard(cr, 330, 236);
  Crate(cr, 250, 214, 24, 22);
  Crate(cr, 274, 222, 16, 14);
  Puddle(cr, 150, 270, 22, 3);
}

// The high window smashed: jagged glass left in the frame, the dark room behind.
void PaintDocklandsWindow(cairo_t* cr) {
  Chunky(cr, 0, 0, 98, 176, [](cairo_t* c) {
    // Canvas 49 x 88 over the window's panes.
    Fill(c, 0, 0, 49, 88, Hex(0x101218));
    artkit::Glow(c, 24, 60, 30, Hex(0x8fe8ff), 0.25);  // the transmitter room's glow inside
    Poly(c, {{0, 0}, {12, 0}, {8, 14}, {4, 10}, {0, 24}}, Hex(0x3a4268), 0.2);
    Poly(c, {{49, 0}, {30, 0}, {36, 8}, {42, 4}, {40, 18}, {49, 22}}, Hex(0x3a4268), 0.2);
    Poly(c, {{0, 88}, {0, 66}, {8, 74}, {14, 70}, {18, 88}}, Hex(0x3a4268), 0.2);
    Poly(c, {{49, 88}, {49, 60}, {40, 72}, {34, 68}, {30, 88}}, Hex(0x3a4268), 0.2);
    // Bent glazing bars.
    Line(c, 12, 0, 10, 30, Hex(0xc8c0b0), 1);
    Line(c, 36, 88, 38, 64, Hex(0xc8c0b0), 1);
    Line(c, 0, 20, 14, 24, Hex(0xc8c0b0), 1);
    Line(c, 49, 64, 36, 68, Hex(0xc8c0b0), 1);
  });
}

// ---- Room 68: Shad Thames ---------------------------------------------------------------

void Gantry(cairo_t* cr, double y, double h) {
  Fill(cr, 0, y, 512, h, Hex(0x2e3a3a));
  HLine(cr, 0, 511, y, Hex(0x4a5a5a));
  for (double x = 4; x < 512; x += 10) {
    Line(cr, x, y + 2, x + 5, y + h - 2, Hex(0x4a5a5a), 1);
    Line(cr, x + 5, y + h - 2, x + 10, y + 2, Hex(0x4a5a5a), 1);
  }
  HLine(cr, 0, 511, y + h - 1, kInk);
}

void PaintShadThames(cairo_t* cr) {
  DuskSky(cr, 40);
  // Warehouses close in on the street; iron bridges join them overhead.
  Bricks(cr, 0, 12, 512, kFloorY - 12, Hex(0x7a4e3a), kMortar, 12, 5, 6801);
  for (int c = 0; c < 6; ++c) {
    double x = 16 + c * 84;
    if (x > 300 && x < 400) continue;
    Window(cr, x, 70, 22, 26, c % 2 == 0, Hex(0xc8c0b0));
    Window(cr, x, 130, 22, 26, c == 1, Hex(0xc8c0b0));
  }
  Gantry(cr, 20, 10);
  Gantry(cr, 48, 8);
  for (double x : {120.0, 420.0}) Fill(cr, x, 28, 4, 22, Hex(0x2e3a3a));
  // The warehouse's doors (a picture of their own) on a loading bay, with a
  // hoist beam and a painted name above.
  Box(cr, 316, 124, 78, 118, Hex(0x5a564e), 0.2);
  Fill(cr, 323, 129, 64, 112, Hex(0x0e0c0c));
  Box(cr, 310, 240, 90, 6, kStone, 0.25);
  Box(cr, 312, 100, 86, 16, Hex(0x1e2a26), 0.1);
  artkit::TextIn(cr, "DejaVu Serif", 355, 112, "WAREHOUSE", 9, Hex(0xd8c8a0), true, artkit::Align::Centre);
  Box(cr, 350, 80, 10, 6, kIron, 0.2);
  Line(cr, 355, 86, 355, 98, kIron, 1);
  // A wall lamp, and on the left an old doorway bricked up long ago: only its
  // lintel and the newer bricks show where it was, so nobody takes it for a way in.
  StreetLamp(cr, 290, 190, 10);
  Bricks(cr, 62, 174, 36, kFloorY - 174, Darken(Hex(0x7a4e3a), 0.18), kMortar, 12, 5, 6804);
  Fill(cr, 58, 168, 44, 6, kStone);
  HLine(cr, 58, 101, 173, kInk);
  Drainpipe(cr, 200, 12, kFloorY);
  Drainpipe(cr, 460, 12, kFloorY);
  // The cobbled street.
  Cobbles(cr, kFloorY, Hex(0x52505a), 6802);
  Puddle(cr, 200, 266, 26, 4);
  Puddle(cr, 470, 276, 18, 3);
}

// The warehouse doors: 0 shut; 1 and 2 swinging open; 3 open onto the dark inside.
void PaintShadDoors(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int frame) {
    // Canvas 64 x 112. Each leaf is 32 wide when shut; opening narrows it in
    // perspective as it swings out towards the street.
    Fill(c, 0, 0, 64, 112, Hex(0x0e0c0c));
    double open = frame / 3.0;
    double leaf = 32 * (1 - open * 0.75);
    auto Leaf = [&](double hinge, double dir) {
      double edge = hinge + dir * leaf;
      double lift = open * 6;
      std::vector<Pt> pts = {{hinge, 0}, {edge, -lift}, {edge, 112 + lift}, {hinge, 112}};
      Poly(c, pts, kGreenPaint, 0.2);
      // Planks and iron straps.
      for (int k = 1; k < 4; ++k) {
        double x = hinge + dir * leaf * k / 4;
        Line(c, x, 1, x, 111, Darken(kGreenPaint, 0.3), 1);
      }
      for (double y : {16.0, 56.0, 96.0}) Line(c, hinge, y, edge, y - lift * 0.2, Hex(0x2a2c30), 2);
    };
    if (frame == 3) {
      // Inside: a dark warehouse with a glimmer of light far back.
      artkit::Glow(c, 32, 70, 26, Hex(0x8fe8ff), 0.2);
      Fill(c, 10, 100, 44, 12, Hex(0x1e1a18));
    }
    Leaf(0, 1);
    Leaf(64, -1);
    if (frame == 0) {
      Fill(c, 29, 54, 2, 6, Hex(0xb0a070));
      Fill(c, 33, 54, 2, 6, Hex(0xb0a070));
    }
  });
}

// ---- Room 69: Butlers Wharf Pier ----------------------------------------------------------

void BridgeTower(cairo_t* cr, double x, double top, double base, double w) {
  Box(cr, x, top, w, base - top, Hex(0x5a5a70), 0.25);
  Poly(cr, {{x - 2, top}, {x + w / 2, top - 18}, {x + w + 2, top}}, Hex(0x3a3a52), 0.2);
  for (double cx : {x + 2.0, x + w - 6.0})
    Poly(cr, {{cx, top}, {cx + 2, top - 10}, {cx + 4, top}}, Hex(0x3a3a52), 0, 0);
  for (double y = top + 8; y < base - 10; y += 14) {
    Fill(cr, x + 4, y, 3, 6, Hex(0xffd080));
    Fill(cr, x + w - 7, y, 3, 6, Hex(0x2a2a3a));
  }
}

void PaintPier(cairo_t* cr) {
  DuskSky(cr, 150);
  DuskCloud(cr, 80, 30, 80);
  DuskCloud(cr, 250, 54, 60);
  // The far bank and the river.
  Skyline(cr, 150, 8, 30, Hex(0x2e3050), 6901, 0.1);
  VGrad(cr, 0, 150, 512, 70, Lighten(kWater, 0.08), kWater);
  artkit::Rng rng(6902);
  for (int i = 0; i < 40; ++i) {
    double x = rng.Range(0, 512), y = rng.Range(152, 214);
    HLine(cr, x, x + rng.Range(3, 9), y, i % 4 ? Lighten(kWater, 0.18) : Mix(kWater, kLit, 0.5));
  }
  // The bridge on the right: two towers, the high walkways, the chains.
  BridgeTower(cr, 372, 60, 176, 26);
  BridgeTower(cr, 470, 60, 176, 26);
  Fill(cr, 398, 66, 72, 5, Hex(0x6a7a9a));
  Fill(cr, 398, 74, 72, 3, Hex(0x6a7a9a));
  for (double x = 400; x < 470; x += 6) VLine(cr, x, 66, 76, Hex(0x4a5a7a));
  Line(cr, 290, 150, 372, 96, Hex(0x6a7a9a), 2);
  Line(cr, 498, 96, 520, 110, Hex(0x6a7a9a), 2);
  Fill(cr, 300, 146, 212, 6, Hex(0x4a5470));  // the road deck
  for (double x = 306; x < 372; x += 8) VLine(cr, x, 110 + (372 - x) * 0.5, 146, Hex(0x4a5a7a));
  for (double x = 380; x < 512; x += 14) Fill(cr, x, 144, 3, 2, Hex(0xffe0a0));
  Fill(cr, 374, 176, 22, 4, Hex(0x3a3a52));
  Fill(cr, 472, 176, 22, 4, Hex(0x3a3a52));
  // The wharf building at the left edge, where the street comes out.
  Bricks(cr, 0, 40, 60, 200, kBrick, kMortar, 12, 5, 6903);
  Box(cr, 58, 40, 4, 200, Darken(kBrick, 0.3), 0.1);
  Window(cr, 14, 70, 18, 26, true);
  Window(cr, 14, 130, 18, 26, false);
  // The pier: a railing along the water, then the deck.
  Fill(cr, 60, 196, 452, 24, Hex(0x3a3a44));
  for (double x = 64; x < 512; x += 16) {
    Fill(cr, x, 196, 3, 24, kIron);
  }
  HLine(cr, 60, 511, 196, Hex(0x6a6a74));
  HLine(cr, 60, 511, 206, kIron);
  StreetLamp(cr, 120, 220, 44);
  StreetLamp(cr, 460, 220, 44);
  // The end of the pier: a corner post and a life ring, water beyond.
  Box(cr, 500, 186, 12, 60, Hex(0x2a2c34), 0.2);
  Oval(cr, 490, 206, 7, 7, Hex(0xe05040), 0.2);
  Oval(cr, 490, 206, 4, 4, Hex(0x3a3a44), 0, 1);
  // Deck planks in perspective.
  VGrad(cr, 0, 220, 512, 63, Hex(0x5a4632), Hex(0x7a6046));
  HLine(cr, 0, 511, 220, kInk);
  for (double y = 224; y < 283; y += 3 + (y - 220) * 0.12) HLine(cr, 0, 511, std::floor(y), Hex(0x4a3826));
  for (int i = 0; i < 40; ++i) {
    double x = rng.Range(0, 512), y = rng.Range(224, 282);
    Fill(cr, std::floor(x), std::floor(y), 2, 1, Hex(0x3a2a1c));
  }
  Bollard(cr, 40, 236);
  Bollard(cr, 250, 232);
}

// ---- Room 70: the transmitter room ----------------------------------------------------------

constexpr double kPad70PostL = 211;

// The high window panes of the warehouse's street side; their lit overlays in
// room 71 are cut from the same rectangles.
struct Pane {
  double x, y, w, h;
};
std::vector<Pane> HighPanes(int which) {
  std::vector<Pane> out;
  if (which == 1) {
    // Three tall windows (picture x 45..180, y 0..78).
    for (int w = 0; w < 3; ++w)
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out.push_back({47.0 + w * 45 + c * 13, 2.0 + r * 25, 11, 22});
  } else {
    // A long row of clerestory lights (picture x 221..485, y 0..57).
    for (int w = 0; w < 6; ++w)
      for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c) out.push_back({223.0 + w * 44 + c * 13, 2.0 + r * 27, 11, 24});
  }
  return out;
}

void HighWindows(cairo_t* cr, int which, double x0, double x1, double y1) {
  Fill(cr, x0, 0, x1 - x0, y1, Hex(0x2a2c34));
  for (const Pane& p : HighPanes(which)) {
    VGrad(cr, p.x, p.y, p.w, p.h, Hex(0x3a3450), Hex(0x24223a));
    HLine(cr, p.x, p.x + p.w - 1, p.y + p.h - 1, Hex(0x4a4a5a));
  }
  HLine(cr, x0, x1 - 1, y1, Hex(0x5a5a66));
}

void WarehouseInside(cairo_t* cr, std::uint64_t seed) {
  Bricks(cr, 0, 0, 512, kFloorY, Hex(0x5e3e34), Hex(0x2e2220), 12, 5, seed);
  // A dim wash of light from the high windows down the wall.
  VGrad(cr, 0, 0, 512, kFloorY, WithAlpha(Hex(0x000000), 0.1), WithAlpha(Hex(0x000000), 0.35));
  // Iron columns and a beam under the roof.
  Box(cr, 0, 80, 512, 8, Hex(0x3a3c46), 0.25);
  Rivets(cr, 0, 80, 512, 8, 12, Hex(0x6a6c76));
}

void Floorboards(cairo_t* cr, std::uint64_t seed) {
  VGrad(cr, 0, kFloorY, 512, 283 - kFloorY, Hex(0x3e2e22), Hex(0x5a4432));
  HLine(cr, 0, 511, kFloorY, kInk);
  for (double y = kFloorY + 3; y < 283; y += 3 + (y - kFloorY) * 0.14) HLine(cr, 0, 511, std::floor(y), Hex(0x34261c));
  artkit::Rng rng(seed);
  for (int i = 0; i < 40; ++i)
    VLine(cr, rng.Range(0, 512), rng.Range(kFloorY + 2, 280), rng.Range(kFloorY + 2, 282), Hex(0x34261c));
}

// The tall window in the end wall, a loading door down to the floor: its pane is
// a picture drawn over this while it is whole (as high as the opening); here the
// opening shows, the docklands roofs outside and the quay far below.
void EndWallOpening(cairo_t* cr) {
  Box(cr, 0, 104, 46, 179, Hex(0x4a4c56), 0.2);
  VGrad(cr, 0, 108, 39, 120, Hex(0x2a2c5a), Hex(0xa06a70));
  Fill(cr, 0, 180, 39, 103, Hex(0x2e2a34));
  Fill(cr, 4, 166, 16, 20, Hex(0x2e2a34));
  Fill(cr, 24, 156, 15, 30, Hex(0x2e2a34));
  Fill(cr, 8, 172, 2, 2, kLit);
  Fill(cr, 30, 164, 2, 2, kLit);
  Fill(cr, 14, 196, 2, 2, kLit);
  Fill(cr, 0, 180, 39, 2, Hex(0x4a4650));
  // Below the sill of the floor, the drop to the quay: dark water, a few lights.
  VGrad(cr, 0, 232, 39, 51, Hex(0x1a2030), Hex(0x0c0e16));
  for (double y : {244.0, 256.0, 270.0})
    HLine(cr, 4 + std::fmod(y, 7.0), 30 - std::fmod(y, 5.0), y, Hex(0x3a4a6a));
  Fill(cr, 22, 250, 2, 1, kLit);
  Fill(cr, 9, 264, 2, 1, kLit);
  // Shards left in the frame.
  Poly(cr, {{0, 108}, {10, 108}, {4, 120}}, Hex(0x8aa0c8), 0.2, 0);
  Poly(cr, {{39, 108}, {39, 126}, {32, 108}}, Hex(0x8aa0c8), 0.2, 0);
  Poly(cr, {{39, 283}, {39, 262}, {34, 283}}, Hex(0x8aa0c8), 0.2, 0);
  // The jamb, the floorboards' end against it.
  Box(cr, 39, 104, 7, 179, Hex(0x4a4c56), 0.2);
}

void PaintShiftgateRoom(cairo_t* cr) {
  WarehouseInside(cr, 7001);
  HighWindows(cr, 2, 221, 486, 58);
  for (double x : {150.0, 440.0}) Box(cr, x, 88, 10, kFloorY - 88, Hex(0x3a3c46), 0.25);
  // Crates of reptile kit and the transmitter's control box.
  Crate(cr, 70, 196, 40, 40);
  Crate(cr, 80, 170, 26, 26);
  Box(cr, 120, 150, 28, 50, Hex(0x4a4458), 0.25);
  Box(cr, 124, 156, 20, 14, Hex(0x1e2a34), 0.1);
  for (int i = 0; i < 3; ++i) Fill(cr, 126 + i * 6, 176, 4, 3, i == 1 ? Hex(0xff5060) : Hex(0x8fe8ff));
  Line(cr, 134, 200, 150, 262, kInk, 2);
  Line(cr, 150, 262, 190, 262, kInk, 2);
  Crate(cr, 420, 206, 30, 30);
  Crate(cr, 454, 214, 22, 22);
  Floorboards(cr, 7002);
  EndWallOpening(cr);
  ShiftgatePad(cr, kPad70PostL);
}

// The pane of the end window, whole.
void PaintWindowPane(cairo_t* cr) {
  Chunky(cr, 0, 0, 78, 349, [](cairo_t* c) {
    // Canvas 39 x 175 over the opening (picture 0..39, 108..283).
    VGrad(c, 0, 0, 39, 175, Hex(0x5a6a98), Hex(0x3a4a70));
    for (double y = 0; y < 175; y += 29) HLine(c, 0, 38, y, Hex(0x4a4c56));
    VLine(c, 19, 0, 174, Hex(0x4a4c56));
    for (int i = 0; i < 6; ++i) Line(c, 3, 24 + i * 29, 14, 6 + i * 29, WithAlpha(Hex(0xd8e4ff), 0.6), 1);
  });
}

// The pane breaking as the robot goes through: a star of cracks, the pane
// bursting, shards flying out and falling away.
void PaintBreakingGlass(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int frame) {
    // Canvas 78 x 140, over the window from picture y 128.
    artkit::Rng rng(7010);
    Rgb glass = Hex(0xc8d8ff);
    if (frame == 0) {
      for (int i = 0; i < 10; ++i) {
        double a = i * 0.63;
        Line(c, 18, 60, 18 + std::cos(a) * 26, 60 + std::sin(a) * 30, glass, 1);
      }
      return;
    }
    int n = 14 + frame * 4;
    for (int i = 0; i < n; ++i) {
      double x = rng.Range(0, 38), y = rng.Range(10, 130);
      double vx = rng.Range(-0.2, 1.2), vy = rng.Range(-0.5, 0.6);
      double t = (frame - 1) * 10.0 + 4;
      double px = x + vx * t, py = y + vy * t + 0.06 * t * t;
      double s = rng.Range(4, 9), a = rng.Range(0, 6.28);
      if (px < -6 || px > 80 || py > 146) continue;
      std::vector<Pt> shard = {{px, py}, {px + std::cos(a) * s, py + std::sin(a) * s},
                               {px + std::cos(a + 2.2) * s * 0.6, py + std::sin(a + 2.2) * s * 0.6}};
      Poly(c, shard, glass, 0.3, 1, Hex(0x6a80b0));
    }
  });
}

// The pad's lit posts and its beam (shared by the robot base's pad).
void PaintPadLight(cairo_t* cr) {
  Chunky(cr, 0, 0, 38, 94, [](cairo_t* c) { ShiftgatePost(c, true); });
}

void PaintPadBeam(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int frame) {
    // Canvas 122 x 64: a column of light rising from the disc, rings climbing.
    Oval(c, 61, 58, 60, 6, Hex(0x8fe8ff), 0, 0);
    Poly(c, {{6, 58}, {18, 0}, {104, 0}, {116, 58}}, Hex(0x8fe8ff), 0, 0);
    Poly(c, {{30, 58}, {40, 0}, {82, 0}, {92, 58}}, Hex(0xc8f6ff), 0, 0);
    Poly(c, {{50, 58}, {56, 0}, {66, 0}, {72, 58}}, Hex(0xffffff), 0, 0);
    for (int k = 0; k < 3; ++k) {
      double y = std::fmod(52 - frame * 6 - k * 18 + 54, 54);
      double half = 55 - y * 0.2;
      HLine(c, 61 - half, 61 + half, y + 2, Hex(0xffffff));
    }
  });
}

// The shield: a band of green force along the floor. The three frames are
// three 120-pixel stretches of one 360-pixel pattern, so any frame joins the next.
void PaintShield(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int frame) {
    // Canvas 60 x 19 (the band is 120 x 38 on screen).
    const double pi = 3.14159265358979;
    for (int x = 0; x < 60; ++x) {
      double gx = frame * 60 + x;  // position in the 180-pixel pattern
      double w1 = std::sin(gx * 2 * pi / 45), w2 = std::sin(gx * 2 * pi / 60 + 1.0);
      double top = 4 + 1.5 * w1, bot = 15 + 1.5 * w2;
      Fill(c, x, top, 1, bot - top, Hex(0x30b050));
      Fill(c, x, top, 1, 2, Hex(0x9affa8));
      Fill(c, x, bot - 1, 1, 1, Hex(0x60e070));
      Fill(c, x, std::floor((top + bot) / 2 + 2.5 * std::sin(gx * 2 * pi / 20)), 1, 1, Hex(0xe8ffe8));
      if (std::sin(gx * 2 * pi / 36 + 0.5) > 0.8) Fill(c, x, top + 2, 1, bot - top - 3, Hex(0x70f088));
    }
  });
}

// The robot's bullet: a hot slug with a fading trail behind it.
void PaintBullet(cairo_t* cr) {
  for (int x = 0; x < 31; ++x) {
    double t = x / 30.0;
    Fill(cr, x, 1, 1, 3, WithAlpha(Mix(Hex(0xff4020), Hex(0xffa060), t), 0.15 + 0.85 * t * t));
  }
  Fill(cr, 22, 2, 9, 1, Hex(0xffffe0));
  Fill(cr, 26, 1, 4, 3, Hex(0xfff0c0));
  Fill(cr, 30, 1, 1, 3, WithAlpha(Hex(0xffffff), 0.6));
}

// ---- Room 71: the computer room -----------------------------------------------------------

void PaintComputerRoom(cairo_t* cr) {
  WarehouseInside(cr, 7101);
  HighWindows(cr, 1, 45, 181, 79);
  HighWindows(cr, 2, 221, 486, 58);
  for (double x : {200.0, 500.0}) Box(cr, x, 58, 10, kFloorY - 58, Hex(0x3a3c46), 0.25);
  Fill(cr, 500, 0, 12, kFloorY, Hex(0x3a3c46));  // the solid end wall
  Box(cr, 494, 0, 18, kFloorY, Hex(0x3a3c46), 0.25);
  // The street door back to Shad Thames.
  Box(cr, 224, 118, 64, 122, Hex(0x5a564e), 0.2);
  Box(cr, 230, 124, 52, 114, kGreenPaint, 0.2);
  Box(cr, 236, 130, 40, 40, Darken(kGreenPaint, 0.15), 0.1);
  Box(cr, 236, 176, 40, 56, Darken(kGreenPaint, 0.15), 0.1);
  Fill(cr, 272, 172, 3, 5, Hex(0xc0b080));
  Box(cr, 226, 108, 60, 8, Hex(0x1e2a26), 0.1);
  Fill(cr, 236, 110, 40, 4, Hex(0x40c060));  // a green exit sign
  // The reptiles' computer: a bronze cabinet with a slot, a lamp panel and a
  // screen (the lit parts are pictures of their own).
  Box(cr, 330, 140, 112, 106, Hex(0x5a6a3a), 0.25);
  Box(cr, 326, 134, 120, 8, Hex(0x7a8a4a), 0.25);
  Poly(cr, {{330, 140}, {346, 126}, {426, 126}, {442, 140}}, Hex(0x4a5a30), 0.2);
  Box(cr, 344, 184, 28, 30, Hex(0x2a3020), 0.1);   // lamp panel (346..369, 186..211)
  for (int r = 0; r < 3; ++r)
    for (int k = 0; k < 3; ++k) Oval(cr, 351 + k * 7, 191 + r * 8, 2, 2, Hex(0x3a4a2a), 0.2);
  Box(cr, 380, 179, 50, 47, Hex(0x2a3020), 0.1);   // screen bezel (382..428, 181..224)
  Fill(cr, 384, 183, 42, 39, Hex(0x142018));
  Box(cr, 344, 220, 28, 18, Hex(0x3a4628), 0.2);   // tape slot (358, 228)
  Fill(cr, 348, 226, 20, 4, Hex(0x0a0c08));
  for (double x = 336; x < 440; x += 12) Fill(cr, x, 148, 6, 6, Hex(0x3a4a2a));
  Oval(cr, 386, 160, 10, 6, Hex(0x8a9a5a), 0.3);  // a scaled emblem
  Poly(cr, {{380, 160}, {386, 154}, {392, 160}, {386, 166}}, Hex(0x3a4a2a), 0.1, 0);
  Line(cr, 442, 230, 470, 262, kInk, 2);
  Line(cr, 442, 220, 480, 250, kInk, 2);
  // Odds and ends of the warehouse.
  Crate(cr, 60, 200, 36, 36);
  Crate(cr, 100, 214, 22, 22);
  Box(cr, 140, 190, 40, 46, Hex(0x4a4c56), 0.2);  // a filing cabinet
  for (double y = 196; y < 232; y += 12) {
    HLine(cr, 142, 177, y + 10, kInk);
    Fill(cr, 156, y + 4, 10, 2, Hex(0x9a9aa4));
  }
  Floorboards(cr, 7102);
}

// The panes of room 71's windows lit by the street: orange where the glass is.
void PaintWindowLight(cairo_t* cr, int which, double x0, double y0) {
  Chunky(cr, 0, 0, which == 1 ? 270 : 528, which == 1 ? 156 : 114, [&](cairo_t* c) {
    for (const Pane& p : HighPanes(which)) {
      VGrad(c, p.x - x0, p.y - y0, p.w, p.h, Hex(0xffd890), Hex(0xf08a40));
      Line(c, p.x - x0 + 1, p.y - y0 + p.h - 3, p.x - x0 + p.w - 3, p.y - y0 + 2, Hex(0xffecc0), 1);
    }
  });
}

// The computer's panel of lamps blinking (frames 0..2 are used; 3 rests dark).
void PaintComputerLamps(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int frame) {
    // Canvas 23 x 25 over the panel (picture 346..369, 186..211).
    Fill(c, 0, 0, 23, 25, Hex(0x2a3020));
    for (int r = 0; r < 3; ++r)
      for (int k = 0; k < 3; ++k) {
        bool on = frame < 3 && ((r + k + frame) % 3 == 0);
        Rgb col = (r == 1) ? Hex(0xffb040) : Hex(0x9aff6a);
        Oval(c, 5 + k * 7, 5 + r * 8, 2.5, 2.5, on ? col : Hex(0x3a4a2a), 0.3, 0);
        if (on) Fill(c, 4 + k * 7, 4 + r * 8, 1, 1, Hex(0xffffff));
      }
  });
}

// The computer's screen: 0 the weather data scrolling, 1 the hack's warning.
void PaintComputerScreen(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int frame) {
    // Canvas 46 x 43 over the screen (picture 382..428, 181..224).
    Box(c, 0, 0, 46, 43, Hex(0x2a3020), 0.1);
    Fill(c, 2, 2, 42, 39, frame == 0 ? Hex(0x143a20) : Hex(0x3a1414));
    Rgb ink = frame == 0 ? Hex(0x9aff6a) : Hex(0xff8a6a);
    if (frame == 0) {
      // A curve of readings and rows of glyphs.
      for (int x = 4; x < 42; ++x) Fill(c, x, std::floor(14 + 6 * std::sin(x * 0.35)), 1, 1, ink);
      for (int r = 0; r < 4; ++r)
        for (int k = 0; k < 6; ++k)
          if ((r * 7 + k * 3) % 4) Fill(c, 5 + k * 6, 24 + r * 4, 4, 2, WithAlpha(ink, 0.8));
    } else {
      Poly(c, {{23, 6}, {36, 30}, {10, 30}}, ink, 0, 1, ink);
      Fill(c, 22, 13, 2, 10, Hex(0x3a1414));
      Fill(c, 22, 25, 2, 2, Hex(0x3a1414));
      for (int k = 0; k < 5; ++k) Fill(c, 6 + k * 7, 34, 5, 2, ink);
    }
  });
}

// ---- Overlays -----------------------------------------------------------------------------

void PaintForeground64(cairo_t* cr) {
  // Rocks and an old groyne post at the water's edge on the left; a rowing
  // boat's bow pulled up on the right. The middle (80..400) stays clear.
  Poly(cr, {{0, 283}, {0, 226}, {14, 218}, {34, 230}, {52, 252}, {70, 283}}, Hex(0x4a4c50), 0.3);
  Poly(cr, {{24, 283}, {40, 258}, {66, 262}, {78, 283}}, Hex(0x5a5c60), 0.3);
  Box(cr, 6, 170, 10, 70, kWoodDark, 0.25);
  Fill(cr, 6, 226, 10, 14, Hex(0x3a4a38));
  Gull(cr, 11, 166, 1);
  // On the right, a weathered post with a rope and a heap of shingle.
  Poly(cr, {{430, 283}, {444, 270}, {480, 266}, {512, 270}, {512, 283}}, Hex(0x6a5e4c), 0.3);
  Oval(cr, 452, 276, 6, 3, Hex(0x5a5c60), 0.3);
  Oval(cr, 470, 279, 5, 2.5, Hex(0x7a7c80), 0.3);
  Box(cr, 488, 222, 12, 56, kWoodDark, 0.25);
  Line(cr, 488, 236, 470, 270, Hex(0xb0a070), 2);
  Fill(cr, 488, 250, 12, 3, Hex(0x3a4a38));
}

void PaintForeground65(cairo_t* cr) {
  // A drainpipe and a bin bag at the left, a stack of pallets at the right.
  Poly(cr, {{0, 283}, {2, 262}, {14, 254}, {30, 260}, {34, 283}}, Hex(0x1e1e24), 0.3);
  Line(cr, 10, 256, 14, 250, Hex(0x1e1e24), 2);
  Box(cr, 470, 254, 42, 8, kWood, 0.2);
  Box(cr, 470, 264, 42, 8, kWood, 0.2);
  Box(cr, 470, 274, 42, 9, kWood, 0.2);
  for (double x = 474; x < 512; x += 12) {
    Fill(cr, x, 262, 4, 2, kWoodDark);
    Fill(cr, x, 272, 4, 2, kWoodDark);
  }
}

void PaintForeground67(cairo_t* cr) {
  // A bollard with its rope and stacked crates in the near corners.
  Crate(cr, 0, 238, 34, 45);
  Crate(cr, 4, 220, 24, 20);
  Poly(cr, {{470, 283}, {472, 260}, {466, 256}, {496, 256}, {490, 260}, {492, 283}}, Hex(0x2a2c34), 0.3);
  Line(cr, 492, 262, 512, 270, Hex(0xb0a070), 2);
  Line(cr, 470, 264, 440, 283, Hex(0xb0a070), 2);
}

void PaintForeground69(cairo_t* cr) {
  // Mooring posts and coiled rope at the front of the deck, clear of the ship.
  Box(cr, 16, 244, 14, 39, kWoodDark, 0.25);
  Oval(cr, 23, 244, 7, 3, kWood, 0.2);
  Oval(cr, 52, 276, 16, 5, Hex(0xb0a070), 0.2);
  Oval(cr, 52, 274, 9, 3, Hex(0x8a7a50), 0.2);
  Box(cr, 480, 250, 14, 33, kWoodDark, 0.25);
  Oval(cr, 487, 250, 7, 3, kWood, 0.2);
}

}  // namespace

PAINT("gfx\\london64.png") { PaintBeach(cr); }
PAINT("gfx\\london64door.png") { PaintBeachDoor(cr); }
PAINT("gfx\\london65.png") { PaintAlley(cr); }
PAINT("gfx\\london65gastank.png") { PaintGasTank(cr); }
PAINT("gfx\\london66.png") { PaintBackyard(cr); }
PAINT("gfx\\london66_draskanbomb_active.png") { PaintBomb(cr, entry); }
PAINT("gfx\\london67.png") { PaintDocklands(cr); }
PAINT("gfx\\london67window.png") { PaintDocklandsWindow(cr); }
PAINT("gfx\\london68.png") { PaintShadThames(cr); }
PAINT("gfx\\london68doors.png") { PaintShadDoors(cr, entry); }
PAINT("gfx\\london69.png") { PaintPier(cr); }
PAINT("gfx\\london3.png") { PaintShiftgateRoom(cr); }
PAINT("gfx\\london_4_window.png") { PaintWindowPane(cr); }
PAINT("gfx\\brokenglassfx.png") { PaintBreakingGlass(cr, entry); }
PAINT("gfx\\shiftgate_light.png") { PaintPadLight(cr); }
PAINT("gfx\\shiftgate_fx.png") { PaintPadBeam(cr, entry); }
PAINT("gfx\\Screen70_shieldfx.png") { PaintShield(cr, entry); }
PAINT("gfx\\zorvakbullet.png") { PaintBullet(cr); }
PAINT("gfx\\london4.png") { PaintComputerRoom(cr); }
PAINT("gfx\\london4window1.png") { PaintWindowLight(cr, 1, 45, 0); }
PAINT("gfx\\london4window2.png") { PaintWindowLight(cr, 2, 221, 0); }
PAINT("gfx\\draskan_computer_fx1.png") { PaintComputerLamps(cr, entry); }
PAINT("gfx\\draskan_computer_fx2.png") { PaintComputerScreen(cr, entry); }
PAINT("gfx\\foreground64.png") { PaintForeground64(cr); }
PAINT("gfx\\foreground65.png") { PaintForeground65(cr); }
PAINT("gfx\\foreground67.png") { PaintForeground67(cr); }
PAINT("gfx\\foreground69.png") { PaintForeground69(cr); }
// Docklands: dark under the buildings' walls, light round the street lamp and
// the lit windows, and out over the open quay.
PAINT("gfx\\ShadowScreen67.png") {
  ShadowScreen(cr, 0.8, {{412, 380, 200, 0.95}, {560, 300, 240, 0.8}, {150, 260, 160, 0.6},
                         {960, 260, 90, 0.5}, {540, 520, 360, 0.5}});
}
