// The reptiles' underground base (rooms 81-83): the lift room with its shaft and
// cab, the jail cells (closed and open), the command room; their lamps, the
// globe, the displays and the main computer.
//
// Look: warm cavern rock in olive and umber, riveted bronze-green panelling,
// brass pipes leaking steam, green lamps and heat vents glowing orange (the
// reptiles like it hot). Picture coordinates are half the screen's.
#include <algorithm>
#include <cmath>

#include "assets/art/rooms_b_kit.h"

namespace {

using namespace roomsb;

constexpr Rgb kRock = Hex(0x4a4232);
constexpr Rgb kRockDark = Hex(0x2e2a20);
constexpr Rgb kPanel = Hex(0x5a6a3a);
constexpr Rgb kPanelDark = Hex(0x3a4628);
constexpr Rgb kBronze = Hex(0x8a6a3a);
constexpr Rgb kBrass = Hex(0xb89048);
constexpr Rgb kGreen = Hex(0x9aff6a);
constexpr Rgb kAmber = Hex(0xffb040);
constexpr Rgb kHeat = Hex(0xff7a30);
constexpr Rgb kScreen = Hex(0x143a20);

// ---- Kit -------------------------------------------------------------------------

// Rough cavern rock over a rectangle.
void RockFace(cairo_t* cr, double x, double y, double w, double h, Rgb c, std::uint64_t seed) {
  VGrad(cr, x, y, w, h, Darken(c, 0.15), c);
  artkit::Rng rng(seed);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  for (int i = 0; i < int(w * h / 260); ++i) {
    double px = rng.Range(x, x + w), py = rng.Range(y, y + h);
    double rw = rng.Range(8, 22), rh = rng.Range(5, 12);
    Poly(cr, {{px, py}, {px + rw * 0.5, py - rh * 0.6}, {px + rw, py - rh * 0.1}, {px + rw * 0.8, py + rh * 0.5},
              {px + rw * 0.1, py + rh * 0.4}},
         Lighten(c, rng.Range(0.0, 0.12)), 0.25, 1, Darken(c, 0.35));
  }
  cairo_restore(cr);
}

// A jagged cavern ceiling hanging down to about y.
void CaveCeiling(cairo_t* cr, double y, std::uint64_t seed) {
  artkit::Rng rng(seed);
  std::vector<Pt> pts = {{0, 0}};
  for (double x = 0; x <= 524; x += 10 + rng.Int(12)) pts.push_back({x, y + rng.Range(-6, 8)});
  pts.push_back({512, 0});
  Poly(cr, pts, kRockDark, 0.15);
  for (int i = 0; i < 8; ++i) {
    double x = rng.Range(10, 500), l = rng.Range(6, 16);
    Poly(cr, {{x - 3, y - 2}, {x, y + l}, {x + 3, y - 2}}, kRockDark, 0.1);
  }
}

// Riveted bronze-green panels between x0 and x1, from y0 to the floor.
void Panelling(cairo_t* cr, double x0, double x1, double y0, double pw = 40) {
  for (double x = x0; x < x1; x += pw) {
    double w = std::min(pw, x1 - x);
    Box(cr, x, y0, w, kFloorY - y0, kPanel, 0.15);
    Fill(cr, x + 3, y0 + 3, w - 6, 2, Lighten(kPanel, 0.15));
    Rivets(cr, x, y0, w, kFloorY - y0, 8, Lighten(kPanel, 0.35));
    HLine(cr, x + 2, x + w - 3, y0 + (kFloorY - y0) * 0.55, kPanelDark);
  }
  Box(cr, x0, y0 - 5, x1 - x0, 6, kBronze, 0.25);
}

void Pipe(cairo_t* cr, double x0, double y0, double x1, double y1, double w = 4) {
  Line(cr, x0, y0, x1, y1, kInk, w + 2);
  Line(cr, x0, y0, x1, y1, kBrass, w);
  Line(cr, x0, y0 - w * 0.25, x1, y1 - w * 0.25, Lighten(kBrass, 0.35), 1);
}

void Steam(cairo_t* cr, double x, double y) {
  for (int i = 0; i < 4; ++i)
    Oval(cr, x + i * 3 - 4, y - i * 6, 4 + i * 1.5, 3 + i, WithAlpha(Hex(0xe8e8e0), 0.55 - i * 0.1), 0, 0);
}

void HeatVent(cairo_t* cr, double cx, double y) {
  Oval(cr, cx, y, 16, 3, Hex(0x2a2418), 0.1);
  Oval(cr, cx, y, 12, 2, kHeat, 0.3, 0);
  for (double x = cx - 10; x <= cx + 10; x += 4) VLine(cr, x, y - 1, y + 1, Hex(0x2a2418));
  artkit::Glow(cr, cx, y - 4, 16, kHeat, 0.3);
}

void StoneFloor(cairo_t* cr, std::uint64_t seed) {
  VGrad(cr, 0, kFloorY, 512, 283 - kFloorY, Hex(0x3a3428), Hex(0x5a5040));
  HLine(cr, 0, 511, kFloorY, kInk);
  // Bronze deck plates set into the rock floor.
  for (double y : {244.0, 256.0, 270.0}) HLine(cr, 0, 511, y, Hex(0x2e2a20));
  artkit::Rng rng(seed);
  for (int r = 0; r < 4; ++r) {
    double y0 = r == 0 ? kFloorY : r == 1 ? 244 : r == 2 ? 256 : 270;
    double y1 = r == 0 ? 244 : r == 1 ? 256 : r == 2 ? 270 : 283;
    for (double x = rng.Range(0, 30); x < 512; x += 36 + r * 10) VLine(cr, x, y0 + 1, y1 - 1, Hex(0x2e2a20));
  }
  for (int i = 0; i < 60; ++i)
    Fill(cr, std::floor(rng.Range(0, 512)), std::floor(rng.Range(kFloorY + 2, 282)), 1, 1, Hex(0x6a6050));
}

// A reptile emblem: a slit eye in a scaled diamond.
void Emblem(cairo_t* cr, double cx, double cy, double s) {
  Poly(cr, {{cx, cy - 10 * s}, {cx + 8 * s, cy}, {cx, cy + 10 * s}, {cx - 8 * s, cy}}, kBrass, 0.3);
  Oval(cr, cx, cy, 5 * s, 3 * s, Hex(0xd8e040), 0.2);
  Fill(cr, cx - 0.5, cy - 3 * s, 1, 6 * s, kInk);
}

void Banner(cairo_t* cr, double x, double y, double w, double h) {
  Fill(cr, x - 2, y, w + 4, 2, kBrass);
  Poly(cr, {{x, y + 2}, {x + w, y + 2}, {x + w, y + h}, {x + w / 2, y + h - 6}, {x, y + h}}, Hex(0x6a2a2a), 0.2);
  Emblem(cr, x + w / 2, y + h * 0.42, 0.8);
}

// A tunnel mouth at a side edge: the way on to the next room.
void Tunnel(cairo_t* cr, double x, double w, bool right) {
  double x0 = right ? x : x - w;
  Poly(cr, {{x0, kFloorY}, {x0, 120}, {x0 + w * 0.5, 104}, {x0 + w, 120}, {x0 + w, kFloorY}},
       Lighten(kRock, 0.08), 0.15);
  Poly(cr, {{x0 + 6, kFloorY}, {x0 + 6, 126}, {x0 + w * 0.5, 112}, {x0 + w - 6, 126}, {x0 + w - 6, kFloorY}},
       Hex(0x16140e), 0, 0);
  artkit::Glow(cr, x0 + w * 0.5, 200, w * 0.5, kGreen, 0.12);
  for (double y = 140; y < kFloorY; y += 24) Fill(cr, right ? x0 + w - 10 : x0 + 8, y, 2, 2, kGreen);
}

// ---- Room 81: the lift room --------------------------------------------------------

void PaintLiftRoom(cairo_t* cr) {
  RockFace(cr, 0, 0, 512, kFloorY, kRock, 8101);
  CaveCeiling(cr, 24, 8102);
  Panelling(cr, 30, 430, 70);
  // The lift on the left: a bronze frame round the shaft door, the cab waiting. It
  // fills the stretch the rider boards from (screen 180..350), and its call panel
  // stands beside it, still within reach of a look at the lift (to 410).
  Box(cr, 88, 60, 90, 178, kBronze, 0.25);
  Box(cr, 95, 68, 76, 170, Hex(0x1a1810), 0.1);
  VGrad(cr, 100, 80, 66, 156, Hex(0x4a5a3a), Hex(0x2a3420));
  for (double x = 104; x < 166; x += 8) VLine(cr, x, 82, 234, Hex(0x3a4a2e));
  Fill(cr, 122, 84, 22, 4, kGreen);
  artkit::Glow(cr, 133, 88, 24, kGreen, 0.35);
  Fill(cr, 100, 232, 66, 4, Hex(0x6a5a3a));
  for (double x = 96; x < 104; x += 3) VLine(cr, x, 69, 236, kBrass);  // folded gate
  // The cable goes up through the rock.
  VLine(cr, 133, 24, 68, Hex(0x1a1810));
  Box(cr, 122, 40, 22, 20, kPanelDark, 0.2);
  Oval(cr, 133, 50, 7, 7, kBrass, 0.3);
  // Call panel with an up arrow.
  Box(cr, 184, 140, 16, 26, kPanelDark, 0.2);
  Poly(cr, {{192, 145}, {196, 151}, {188, 151}}, kAmber, 0, 0);
  Oval(cr, 192, 158, 3, 3, Hex(0xa03020), 0.3);
  // The lamps' housing (their blinking is a picture of its own).
  Box(cr, 266, 117, 33, 38, kPanelDark, 0.2);
  for (int i = 0; i < 3; ++i) Oval(cr, 276 + (i % 2) * 12, 126 + i * 10, 4, 4, Hex(0x4a3a20), 0.2);
  // Pipes along the wall and a steam leak.
  Pipe(cr, 178, 64, 430, 64, 4);
  Pipe(cr, 320, 64, 320, 236, 4);
  Pipe(cr, 330, 100, 430, 100, 3);
  Steam(cr, 322, 150);
  Emblem(cr, 370, 150, 1.6);
  // The glowing coolant tube on the right (a halo picture pulses over it).
  Box(cr, 440, 0, 44, 14, kBronze, 0.25);
  Box(cr, 440, 226, 44, 12, kBronze, 0.25);
  Box(cr, 446, 14, 32, 212, Hex(0x2a4a3a), 0.2);
  VGrad(cr, 450, 14, 24, 212, Hex(0x6affa8), Hex(0x2ac078));
  Fill(cr, 454, 14, 4, 212, Hex(0xc8ffe0));
  for (double y = 30; y < 220; y += 26) Oval(cr, 462 + (int(y) % 3 - 1) * 4, y, 2, 2, Hex(0xe8fff0), 0, 0);
  for (double y = 40; y < 226; y += 46) HLine(cr, 446, 477, y, kBronze);
  // On to the jail cells.
  Tunnel(cr, 512, 26, false);
  Fill(cr, 0, 0, 14, kFloorY, kRockDark);  // the solid left end
  StoneFloor(cr, 8103);
  HeatVent(cr, 390, 262);
}

// The three lamps blinking in turn.
void PaintLiftLamps(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int frame) {
    // Canvas 29 x 34 over the housing (picture 268..297, 119..153).
    Box(c, 0, 0, 29, 34, kPanelDark, 0.2);
    for (int i = 0; i < 3; ++i) {
      double x = 9 + (i % 2) * 12, y = 8 + i * 10;
      bool on = i == frame;
      if (on) artkit::Glow(c, x, y, 8, kAmber, 0.6);
      Oval(c, x, y, 4, 4, on ? kAmber : Hex(0x6a4a20), 0.3);
      if (on) Fill(c, x - 2, y - 2, 2, 1, Hex(0xfff0c0));
    }
  });
}

// The coolant tube's halo: a soft green column, densest in the middle.
void PaintLiftGlow(cairo_t* cr) {
  const int w = 112, h = 506;
  for (int x = 0; x < w; ++x) {
    double d = (x - 56.0) / 30.0;
    double a = std::exp(-d * d);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.55, 1.0, 0.72, a * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.55, 1.0, 0.72, a);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.55, 1.0, 0.72, a * 0.6);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, x, 0, 1, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
}

// The cab: a bronze cage open at the front, lit from above.
void PaintLiftCab(cairo_t* cr) {
  Chunky(cr, 0, 0, 122, 185, [](cairo_t* c) {
    // Canvas 61 x 93; a rider stands on the floor at y 87.
    Box(c, 2, 8, 57, 80, Hex(0x3a4a2e), 0.15);        // back wall
    for (double x = 8; x < 56; x += 7) VLine(c, x, 10, 86, Hex(0x2e3a24));
    Fill(c, 20, 11, 21, 3, kGreen);
    artkit::Glow(c, 30, 14, 16, kGreen, 0.3);
    Box(c, 0, 2, 61, 8, kBronze, 0.25);               // roof
    Box(c, 26, 0, 9, 4, kBrass, 0.3);                 // cable hook
    Box(c, 0, 86, 61, 7, kBronze, 0.25);              // floor
    Fill(c, 0, 8, 3, 80, kBronze);                    // corner posts
    Fill(c, 58, 8, 3, 80, kBronze);
    VLine(c, 1, 8, 87, Lighten(kBronze, 0.3));
    HLine(c, 3, 57, 48, kBrass);                      // a hand rail
  });
}

// The shaft from the beach down to the base, twice the room's height.
void PaintLiftShaft(cairo_t* cr) {
  // Picture 512 x 566; the cab runs between the rails at x 256 and 325.
  RockFace(cr, 0, 0, 512, 566, kRock, 8111);
  // Concrete foundations at the top (the beach), bronze works at the bottom.
  Box(cr, 0, 0, 512, 40, Hex(0x6a6a70), 0.15);
  for (double x = 0; x < 512; x += 40) VLine(cr, x, 0, 39, Hex(0x4a4a50));
  for (double x = 0; x < 512; x += 48) {
    Box(cr, x, 470, 48, 70, kPanel, 0.15);
    Rivets(cr, x, 470, 48, 70, 8, Lighten(kPanel, 0.35));
  }
  Box(cr, 0, 464, 512, 7, kBronze, 0.25);
  Fill(cr, 0, 540, 512, 26, Hex(0x2e2a20));
  // The well itself: dark, with ribs every few metres and two rails.
  VGrad(cr, 244, 0, 94, 566, Hex(0x1a1810), Hex(0x14120c));
  for (double y = 20; y < 566; y += 56) {
    Box(cr, 240, y, 102, 6, kBronze, 0.25);
    Fill(cr, 246, y + 6, 90, 1, Hex(0x0a0a08));
  }
  for (double x : {254.0, 324.0}) {
    Fill(cr, x, 0, 4, 566, Hex(0x6a6a70));
    VLine(cr, x + 1, 0, 565, Hex(0x9a9aa4));
    for (double y = 8; y < 566; y += 28) Fill(cr, x - 1, y, 6, 3, Hex(0x4a4a50));
  }
  Box(cr, 238, 0, 6, 566, Darken(kRock, 0.3), 0.1);
  Box(cr, 338, 0, 6, 566, Darken(kRock, 0.3), 0.1);
  // Lamps, pipes and cables down the sides.
  for (double y = 60; y < 540; y += 90) {
    Fill(cr, 232, y, 6, 4, kGreen);
    artkit::Glow(cr, 235, y + 2, 14, kGreen, 0.3);
    Fill(cr, 344, y + 45, 6, 4, kAmber);
    artkit::Glow(cr, 347, y + 47, 14, kAmber, 0.3);
  }
  Pipe(cr, 200, 40, 200, 470, 5);
  Pipe(cr, 380, 40, 380, 470, 3);
  for (double y = 120; y < 470; y += 110) Steam(cr, 204, y);
  // Strata lines in the rock.
  artkit::Rng rng(8112);
  for (int i = 0; i < 14; ++i) {
    double y = rng.Range(60, 460);
    Line(cr, 0, y, 232, y + rng.Range(-10, 10), Darken(kRock, 0.3), 1);
    Line(cr, 350, y + 5, 512, y + rng.Range(-10, 10), Darken(kRock, 0.3), 1);
  }
}

// ---- Room 82: the jail cells --------------------------------------------------------

// The hero's cell doorway (its door slides left into the wall).
constexpr double kCellX0 = 235, kCellX1 = 327, kCellY0 = 65, kCellY1 = 277;

void JailWall(cairo_t* cr, std::uint64_t seed) {
  RockFace(cr, 0, 0, 512, kFloorY, kRock, seed);
  CaveCeiling(cr, 18, seed + 1);
  Panelling(cr, 0, 512, 46, 46);
  // Another cell on the left, shut.
  Box(cr, 30, 70, 70, 166, kBronze, 0.25);
  Fill(cr, 36, 76, 58, 160, Hex(0x14120c));
  for (double x = 40; x < 94; x += 7) Box(cr, x, 76, 3, 160, Hex(0x7a7a70), 0.3);
  Box(cr, 36, 140, 58, 6, Hex(0x6a6a60), 0.3);
  Fill(cr, 60, 141, 6, 4, kAmber);
  // The hero's cell: a heavy frame; the door's pocket lies to its left.
  Box(cr, kCellX0 - 8, kCellY0 - 8, kCellX1 - kCellX0 + 16, kFloorY + 8 - (kCellY0 - 8), kBronze, 0.25);
  Box(cr, 150, 60, 80, 10, kPanelDark, 0.2);  // door track
  for (double x = 156; x < 226; x += 10) Fill(cr, x, 64, 4, 2, kBrass);
  Emblem(cr, (kCellX0 + kCellX1) / 2, kCellY0 - 18, 1.0);
  // The cell's control panel (its lit state is a picture of its own).
  Box(cr, 392, 138, 26, 24, kPanelDark, 0.2);
  Fill(cr, 396, 142, 18, 8, Hex(0x1a2414));
  for (int i = 0; i < 3; ++i) Fill(cr, 397 + i * 6, 153, 4, 4, Hex(0x3a3020));
  Pipe(cr, 405, 162, 405, 236, 2);
  // Pipes along the top, a banner, steam.
  Pipe(cr, 0, 38, 512, 38, 4);
  Banner(cr, 440, 60, 28, 60);
  Banner(cr, 140, 90, 24, 50);
  Steam(cr, 360, 40);
  Tunnel(cr, 0, 24, true);
  Tunnel(cr, 512, 24, false);
}

void JailFloor(cairo_t* cr, std::uint64_t seed) {
  StoneFloor(cr, seed);
  HeatVent(cr, 190, 266);
  HeatVent(cr, 450, 262);
}

// Jailed: the whole doorway is see-through; the door and the hero are drawn behind.
void PaintJailClosed(cairo_t* cr) {
  JailWall(cr, 8201);
  JailFloor(cr, 8203);
  Box(cr, kCellX0 - 8, kCellY1, kCellX1 - kCellX0 + 16, 4, kBronze, 0.25);  // threshold
  CutRect(cr, kCellX0, kCellY0, kCellX1 - kCellX0, kCellY1 - kCellY0);
}

// Open: the cell's inside shows, a bunk and a pail; only its dark back is see-through.
void PaintJailOpen(cairo_t* cr) {
  JailWall(cr, 8201);
  JailFloor(cr, 8203);
  Box(cr, kCellX0 - 8, kCellY1, kCellX1 - kCellX0 + 16, 4, kBronze, 0.25);
  // Side walls of the cell in depth, its floor and ceiling.
  Poly(cr, {{kCellX0, kCellY0}, {kCellX0 + 16, kCellY0 + 18}, {kCellX0 + 16, 248}, {kCellX0, kCellY1}},
       Hex(0x3a3424), 0.1);
  Poly(cr, {{kCellX1, kCellY0}, {kCellX1 - 16, kCellY0 + 18}, {kCellX1 - 16, 248}, {kCellX1, kCellY1}},
       Hex(0x2a2618), 0.1);
  Poly(cr, {{kCellX0, kCellY0}, {kCellX1, kCellY0}, {kCellX1 - 16, kCellY0 + 18}, {kCellX0 + 16, kCellY0 + 18}},
       Hex(0x2a2618), 0.1);
  Poly(cr, {{kCellX0, kCellY1}, {kCellX0 + 16, 248}, {kCellX1 - 16, 248}, {kCellX1, kCellY1}}, Hex(0x4a4232), 0.15);
  // A bunk on the left wall and a pail.
  Poly(cr, {{kCellX0 + 2, 206}, {kCellX0 + 16, 214}, {kCellX0 + 16, 222}, {kCellX0 + 2, 218}}, kBronze, 0.2);
  Box(cr, kCellX1 - 34, 250, 10, 10, Hex(0x6a6a60), 0.3);
  // The door's edge just showing in its pocket.
  Box(cr, kCellX0, kCellY0, 6, kCellY1 - kCellY0, Hex(0x7a7a70), 0.3);
  CutRect(cr, kCellX0 + 16, kCellY0 + 18, kCellX1 - kCellX0 - 32, 248 - kCellY0 - 18);
}

// The cell door: a frame of bars; between the bars the cell shows through.
void PaintCellDoor(cairo_t* cr) {
  Chunky(cr, 0, 0, 178, 424, [](cairo_t* c) {
    // Canvas 89 x 212.
    Box(c, 0, 0, 89, 212, kBronze, 0.25);
    CutRect(c, 6, 6, 77, 200);
    for (double x = 9; x < 82; x += 10) Box(c, x, 6, 4, 200, Hex(0x8a8a80), 0.35);
    Box(c, 4, 96, 81, 12, Hex(0x6a6a60), 0.3);
    Box(c, 70, 92, 14, 20, kPanelDark, 0.2);  // the lock
    Fill(c, 75, 98, 4, 6, kAmber);
    Rivets(c, 4, 96, 81, 12, 8, Hex(0xb0b0a4));
  });
}

// The cell's panel lit up once the technician has worked it.
void PaintCellPanelLit(cairo_t* cr) {
  Chunky(cr, 0, 0, 40, 34, [](cairo_t* c) {
    // Canvas 20 x 17 over the panel (picture 395..415, 141..158).
    Fill(c, 0, 0, 20, 17, kPanelDark);
    Fill(c, 1, 1, 18, 8, Hex(0x2a6a30));
    for (int x = 2; x < 18; x += 3) Fill(c, x, 3 + (x % 2), 2, 3, kGreen);
    Fill(c, 2, 12, 4, 4, kGreen);
    Fill(c, 8, 12, 4, 4, kAmber);
    Fill(c, 14, 12, 4, 4, kGreen);
    artkit::Glow(c, 10, 6, 10, kGreen, 0.4);
  });
}

// ---- Room 83: the command room --------------------------------------------------------

void PaintCommand(cairo_t* cr) {
  RockFace(cr, 0, 0, 512, kFloorY, kRock, 8301);
  CaveCeiling(cr, 14, 8302);
  Panelling(cr, 20, 512, 40, 44);
  // The globe's pedestal (the hologram is a picture of its own) and its ring.
  Poly(cr, {{90, 236}, {96, 176}, {122, 176}, {128, 236}}, kBronze, 0.25);
  Oval(cr, 109, 172, 26, 6, kPanelDark, 0.2);
  Oval(cr, 109, 171, 20, 4, Hex(0x2a6a30), 0.3);
  artkit::Glow(cr, 109, 166, 22, kGreen, 0.3);
  // The temperature display's frame (picture 151..216, 94..149).
  Box(cr, 146, 88, 76, 68, kBronze, 0.25);
  Fill(cr, 151, 94, 65, 55, kScreen);
  Box(cr, 170, 156, 28, 8, kPanelDark, 0.2);
  // Banners and the commander's chair on its dais.
  Banner(cr, 240, 50, 30, 70);
  Banner(cr, 330, 50, 30, 70);
  Box(cr, 260, 212, 90, 24, kBronze, 0.25);
  Box(cr, 286, 150, 38, 62, Hex(0x6a2a2a), 0.2);
  Box(cr, 282, 186, 46, 8, Hex(0x7a3a2a), 0.2);
  Emblem(cr, 305, 168, 0.9);
  // The main computer against the end wall; its face (picture 422..482,
  // 192..233) is a picture of its own that shows the socket and its states.
  Box(cr, 408, 96, 104, 140, Hex(0x5a6a3a), 0.2);
  Box(cr, 404, 90, 108, 8, Hex(0x7a8a4a), 0.25);
  Box(cr, 416, 104, 88, 70, Hex(0x2a3020), 0.1);
  Fill(cr, 420, 108, 80, 62, kScreen);
  for (int r = 0; r < 6; ++r)
    for (int k = 0; k < 8; ++k)
      if ((r * 5 + k * 3) % 4) Fill(cr, 424 + k * 9, 114 + r * 9, 6, 2, WithAlpha(kGreen, 0.6));
  Box(cr, 418, 188, 68, 48, kPanelDark, 0.2);
  Pipe(cr, 404, 120, 380, 120, 3);
  Pipe(cr, 380, 120, 380, 236, 3);
  // The way back to the cells on the left.
  Tunnel(cr, 0, 22, true);
  StoneFloor(cr, 8303);
  HeatVent(cr, 200, 262);
  HeatVent(cr, 370, 266);
}

// The globe turning: five frames of a hologram of the Earth.
void PaintGlobe(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int frame) {
    // Canvas 85 x 82; the sphere sits above the pedestal's ring.
    double cx = 43, cy = 38, r = 30;
    artkit::Glow(c, cx, cy, r + 8, kGreen, 0.35);
    Oval(c, cx, cy, r, r, Hex(0x1a5a3a), 0.2, 1, Hex(0x2a8a4a));
    cairo_save(c);
    artkit::Ellipse(c, cx, cy, r - 1, r - 1);
    cairo_clip(c);
    // Continents: blobs on a turning sphere, shifted by longitude per frame.
    const double pi = 3.14159265358979;
    struct Blob {
      double lon, lat, size;
    };
    const Blob land[] = {{0.2, 0.5, 9}, {0.5, -0.3, 10}, {1.4, 0.6, 12}, {2.0, -0.1, 8},
                         {2.8, 0.4, 11}, {3.6, -0.5, 7}, {4.4, 0.3, 10}, {5.3, -0.2, 9}};
    for (const Blob& b : land) {
      double lon = b.lon + frame * (2 * pi / 5);
      double x = std::sin(lon) * std::cos(b.lat), z = std::cos(lon);
      if (z < -0.1) continue;
      double px = cx + x * r, py = cy - std::sin(b.lat) * r;
      Oval(c, px, py, b.size * (0.3 + 0.7 * std::max(0.0, z)), b.size * 0.6, Hex(0x6ae88a), 0, 0);
    }
    for (int k = -2; k <= 2; ++k) HLine(c, cx - r, cx + r, cy + k * 11, WithAlpha(Hex(0x9affb0), 0.5));
    for (int k = 0; k < 3; ++k) {
      double lon = frame * (2 * pi / 5) + k * pi / 3;
      double rx = std::fabs(std::sin(lon)) * r;
      artkit::Ellipse(c, cx, cy, std::max(1.0, rx), r);
      artkit::SetColour(c, WithAlpha(Hex(0x9affb0), 0.5));
      cairo_set_line_width(c, 1);
      cairo_stroke(c);
    }
    cairo_restore(c);
    Fill(c, cx - 10, cy - 18, 6, 2, Hex(0xe8fff0));  // a glint
    // The beam down to the ring.
    Poly(c, {{cx - 6, cy + r - 2}, {cx + 6, cy + r - 2}, {cx + 12, 82}, {cx - 12, 82}}, Hex(0x6ae88a), 0, 0);
    Poly(c, {{cx - 2, cy + r}, {cx + 2, cy + r}, {cx + 4, 82}, {cx - 4, 82}}, Hex(0xc8ffd8), 0, 0);
  });
}

// The temperature readout: 0 hot as the reptiles like it, 1 the faked freeze.
void PaintTempDisplay(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int frame) {
    // Canvas 65 x 55.
    Fill(c, 0, 0, 65, 55, kScreen);
    Rgb ink = frame == 0 ? Hex(0xffa040) : Hex(0x8ad8ff);
    // A thermometer on the left.
    Box(c, 6, 5, 8, 38, Hex(0x2a3a2a), 0.1);
    Oval(c, 10, 45, 6, 6, ink, 0.3);
    double top = frame == 0 ? 9 : 34;
    Fill(c, 8, top, 4, 44 - top, ink);
    for (double y = 8; y < 42; y += 6) HLine(c, 15, 17, y, WithAlpha(Hex(0xc8ffd0), 0.7));
    // The reading and a graph of the last days.
    artkit::TextIn(c, "DejaVu Sans Mono", 42, 18, frame == 0 ? "+41" : "-28", 11, ink, true,
                   artkit::Align::Centre);
    artkit::TextIn(c, "DejaVu Sans Mono", 42, 27, "TEMP", 6, WithAlpha(Hex(0xc8ffd0), 0.8), false,
                   artkit::Align::Centre);
    for (int x = 22; x < 62; ++x) {
      double y = frame == 0 ? 38 - 3 * std::sin(x * 0.4) : 36 + (x - 22) * 0.4 + 2 * std::sin(x * 0.9);
      Fill(c, x, std::floor(std::min(52.0, y)), 1, 1, ink);
    }
    HLine(c, 22, 61, 52, WithAlpha(Hex(0xc8ffd0), 0.5));
    if (frame == 1) {
      // A frost warning star.
      for (int k = 0; k < 3; ++k) {
        double a = k * 3.14159265 / 3;
        Line(c, 56 - std::cos(a) * 4, 8 - std::sin(a) * 4, 56 + std::cos(a) * 4, 8 + std::sin(a) * 4, ink, 1);
      }
    }
  });
}

// The main computer's face: 0 normal, 1 the power cell in and overheating,
// 2 cooled down, 3..5 the teleport device charging.
void PaintMainComputer(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int frame) {
    // Canvas 60 x 41 over picture 422..482, 192..233; the socket at its middle
    // right (screen 880..920, 410..450 is where the sparks fly).
    Box(c, 0, 0, 60, 41, kPanelDark, 0.2);
    Rgb screen = frame == 1 ? Hex(0x5a1a10) : frame == 2 ? Hex(0x10304a) : kScreen;
    Rgb ink = frame == 1 ? Hex(0xff8a5a) : frame == 2 ? Hex(0x8ad8ff) : kGreen;
    Box(c, 3, 3, 24, 20, Hex(0x1a2014), 0.1);
    Fill(c, 5, 5, 20, 16, screen);
    for (int r = 0; r < 4; ++r) Fill(c, 7, 7 + r * 4, 6 + (r * 5) % 11, 2, ink);
    // Buttons.
    for (int k = 0; k < 4; ++k) Fill(c, 4 + k * 6, 28, 4, 3, k == 1 ? kAmber : Hex(0x6a7a4a));
    for (int k = 0; k < 4; ++k) Fill(c, 4 + k * 6, 34, 4, 3, Hex(0x6a7a4a));
    // The socket.
    Box(c, 32, 8, 24, 26, Hex(0x2a2a20), 0.1);
    Fill(c, 36, 12, 16, 18, Hex(0x0a0a08));
    if (frame == 0) {
      Fill(c, 40, 16, 8, 2, Hex(0x6a6a60));
      Fill(c, 40, 24, 8, 2, Hex(0x6a6a60));
    } else if (frame == 1 || frame == 2) {
      // The power cell seated in the socket.
      Box(c, 37, 13, 14, 16, frame == 1 ? Hex(0xc04020) : Hex(0x6a9ac8), 0.3);
      Fill(c, 40, 16, 8, 10, frame == 1 ? Hex(0xffc040) : Hex(0xd8f0ff));
      if (frame == 1) artkit::Glow(c, 44, 20, 12, Hex(0xff6030), 0.5);
      else for (int k = 0; k < 3; ++k) Fill(c, 37 + k * 5, 13, 2, 2, Hex(0xffffff));  // frost
    } else {
      // The device in the socket, its charge bar filling.
      Box(c, 37, 14, 14, 14, Hex(0x8a8a98), 0.3);
      int level = frame - 2;
      for (int k = 0; k < 3; ++k) Fill(c, 39 + k * 4, 24, 3, 2, k < level ? Hex(0xfff060) : Hex(0x3a3a40));
      artkit::Glow(c, 44, 20, 6 + level * 3, Hex(0xfff060), 0.3 + level * 0.12);
      Fill(c, 42, 16, 4, 4, Hex(0xfff8c0));
    }
  });
}

}  // namespace

PAINT("gfx\\DraskanBase1.png") { PaintLiftRoom(cr); }
PAINT("gfx\\DraskanBase1lights.png") { PaintLiftLamps(cr, entry); }
PAINT("gfx\\draskan_elevator_room_glow.png") { PaintLiftGlow(cr); }
PAINT("gfx\\DraskanLift.png") { PaintLiftCab(cr); }
PAINT("gfx\\DraskanLiftShaft.png") { PaintLiftShaft(cr); }
PAINT("gfx\\DraskanBase2.png") { PaintJailClosed(cr); }
PAINT("gfx\\DraskanBase2b.png") { PaintJailOpen(cr); }
PAINT("gfx\\DraskanBase2door.png") { PaintCellDoor(cr); }
PAINT("gfx\\DraskanBase2lightson.png") { PaintCellPanelLit(cr); }
PAINT("gfx\\DraskanBase3.png") { PaintCommand(cr); }
PAINT("gfx\\DraskanBase3globe.png") { PaintGlobe(cr, entry); }
PAINT("gfx\\Screen83tempgfx.png") { PaintTempDisplay(cr, entry); }
PAINT("gfx\\Screen83compgfx.png") { PaintMainComputer(cr, entry); }
