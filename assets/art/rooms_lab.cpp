// The stormy lab world (rooms 50-54): the castle lab, the dining room, the
// house entrance, the ship graveyard and the wilderness where the ship lands,
// with the storm's skies and bolts, the lit twins of the storm rooms, their
// props and overlays; and the crystal world's quarry (room 43).
//
// Look: dark blue-grey castle stone, old wood, brass and a sickly green lab glow
// under a violet storm. The storm rooms leave their sky see-through: the game
// draws the sky and the bolt behind them. Picture coordinates are half the
// screen's.
#include <algorithm>
#include <cmath>

#include "assets/art/rooms_b_kit.h"

namespace {

using namespace roomsb;

constexpr Rgb kStone = Hex(0x4a4860);
constexpr Rgb kStoneDark = Hex(0x302e40);
constexpr Rgb kJoint = Hex(0x201e2a);
constexpr Rgb kWood = Hex(0x5a3a2a);
constexpr Rgb kWoodDark = Hex(0x3a2418);
constexpr Rgb kBrass = Hex(0xb08a40);
constexpr Rgb kIron = Hex(0x3a3c46);
constexpr Rgb kLabGreen = Hex(0x8cf0a8);
constexpr Rgb kCandle = Hex(0xffc060);
constexpr Rgb kCarpet = Hex(0x6a2030);
constexpr Rgb kMud = Hex(0x3a3428);
constexpr Rgb kHeath = Hex(0x39422e);
constexpr Rgb kFlash = Hex(0xe4ecff);

// ---- Kit -------------------------------------------------------------------------

// A lancet arch: the outline from the left springing point over the apex to the
// right one, then down to the sill.
std::vector<Pt> Lancet(double cx, double spring, double w, double sill) {
  std::vector<Pt> pts = {{cx - w / 2, sill}};
  const double pi = 3.14159265358979;
  for (int i = 0; i <= 8; ++i) {
    double t = pi - (pi / 3) * i / 8;
    pts.push_back({cx + w / 2 + w * std::cos(t), spring - w * std::sin(t)});
  }
  for (int i = 8; i >= 0; --i) {
    double t = (pi / 3) * i / 8;
    pts.push_back({cx - w / 2 + w * std::cos(t), spring - w * std::sin(t)});
  }
  pts.push_back({cx + w / 2, sill});
  return pts;
}

// A gothic window: stone surround, see-through panes behind lead bars.
void GothicWindow(cairo_t* cr, double cx, double spring, double w, double sill) {
  Poly(cr, Lancet(cx, spring, w + 8, sill + 4), Lighten(kStone, 0.05), 0.15);
  CutPoly(cr, Lancet(cx, spring, w, sill));
  // Lead and mullion stay opaque.
  double top = spring - w * 0.866;
  VLine(cr, cx, top + 2, sill, kJoint);
  for (double y = spring - 8; y < sill; y += 14) HLine(cr, cx - w / 2, cx + w / 2, y, kJoint);
  // Sill.
  Box(cr, cx - w / 2 - 6, sill, w + 12, 4, Lighten(kStone, 0.1));
}

// Stone flags in perspective from the wall seam to the bottom edge.
void Flagstones(cairo_t* cr, Rgb c, std::uint64_t seed) {
  VGrad(cr, 0, kFloorY, 512, 283 - kFloorY, Darken(c, 0.15), c);
  artkit::Rng rng(seed);
  double rows[] = {kFloorY, 243, 252, 264, 283};
  for (int r = 0; r < 4; ++r) {
    HLine(cr, 0, 511, rows[r], Darken(c, 0.45));
    double step = 26 + r * 10;
    for (double x = rng.Range(0, step); x < 512; x += step * rng.Range(0.8, 1.2)) {
      double vx = (x - 256) * 1.0;
      Line(cr, 256 + vx * (1 + r * 0.12), rows[r] + 0.5, 256 + vx * (1 + (r + 1) * 0.12),
           rows[r + 1] - 0.5, Darken(c, 0.4), 1);
    }
  }
  HLine(cr, 0, 511, kFloorY, kJoint);
}

void WoodFloor(cairo_t* cr, Rgb c, std::uint64_t seed) {
  VGrad(cr, 0, kFloorY, 512, 283 - kFloorY, Darken(c, 0.2), c);
  artkit::Rng rng(seed);
  for (double y = kFloorY + 4; y < 283; y += 3 + (y - kFloorY) * 0.15)
    HLine(cr, 0, 511, std::floor(y), Darken(c, 0.3));
  for (int i = 0; i < 60; ++i) {
    double y = rng.Range(kFloorY + 2, 282), x = rng.Range(0, 512);
    VLine(cr, x, y, y + 1, Darken(c, 0.35));
  }
  HLine(cr, 0, 511, kFloorY, kJoint);
}

void Candle(cairo_t* cr, double x, double base, double h, bool lit = true) {
  Fill(cr, x - 1, base - h, 2, h, Hex(0xe8e0c8));
  VLine(cr, x + 1, base - h, base - 1, Hex(0xb8b098));
  if (lit) {
    artkit::Glow(cr, x, base - h - 3, 9, kCandle, 0.35);
    Fill(cr, x - 1, base - h - 4, 2, 3, Hex(0xffe080));
    Fill(cr, x, base - h - 5, 1, 1, Hex(0xfff4c0));
  }
}

void Candelabra(cairo_t* cr, double cx, double base) {
  Fill(cr, cx - 4, base - 2, 8, 2, kBrass);
  VLine(cr, cx, base - 14, base - 2, kBrass);
  HLine(cr, cx - 8, cx + 8, base - 14, kBrass);
  VLine(cr, cx - 8, base - 17, base - 14, kBrass);
  VLine(cr, cx + 8, base - 17, base - 14, kBrass);
  Candle(cr, cx - 8, base - 17, 6);
  Candle(cr, cx, base - 15, 8);
  Candle(cr, cx + 8, base - 17, 6);
}

// A wall sconce with one candle.
void Sconce(cairo_t* cr, double x, double y) {
  Fill(cr, x - 1, y - 6, 3, 8, kIron);
  HLine(cr, x - 3, x + 3, y + 1, kBrass);
  Candle(cr, x, y, 5);
}

// A dead tree: trunk and a few crooked branches with twigs.
void DeadTree(cairo_t* cr, double x, double base, double h, Rgb c, std::uint64_t seed) {
  artkit::Rng rng(seed);
  for (int i = 0; i < 7; ++i) {
    double by = base - h * rng.Range(0.4, 0.95);
    double dir = (i % 2) ? 1 : -1;
    double len = rng.Range(12, 26);
    double ex = x + dir * len, ey = by - rng.Range(6, 16);
    Line(cr, x, by, ex, ey, kInk, 3.2);
    Line(cr, ex, ey, ex + dir * 6, ey - 8, kInk, 2);
    Line(cr, ex - dir * len * 0.4, ey + 3, ex - dir * len * 0.3, ey - 6, kInk, 2);
    Line(cr, x, by, ex, ey, c, 1.4);
    Line(cr, ex, ey, ex + dir * 6, ey - 8, c, 0.8);
  }
  Poly(cr, {{x - 6, base}, {x - 3, base - h * 0.6}, {x - 1.5, base - h}, {x + 1.5, base - h},
            {x + 3, base - h * 0.6}, {x + 6, base}},
       c, 0.15, 1);
  Line(cr, x - 1, base - h * 0.5, x - 1, base - 4, Darken(c, 0.3), 1);
}

// A wooden or stone tuft of grass on the ground.
void Tuft(cairo_t* cr, double x, double base, Rgb c) {
  for (int k = -2; k <= 2; ++k) Line(cr, x + k, base, x + k * 2.2, base - 4 - std::abs(k % 2) * 2, c, 1);
}

// ---- Sky and bolt -----------------------------------------------------------------

void StormSky(cairo_t* cr, bool lit) {
  Rgb top = lit ? Hex(0x5a6498) : Hex(0x100f1c);
  Rgb bottom = lit ? Hex(0xaab4e0) : Hex(0x2a2740);
  VGrad(cr, 0, 0, 512, 283, top, bottom);
  artkit::Rng rng(5100);
  // Three banks of cloud, the nearer ones lower and darker.
  for (int layer = 0; layer < 3; ++layer) {
    Rgb base = lit ? Mix(Hex(0x8290c4), Hex(0x5a6090), layer * 0.4)
                   : Mix(Hex(0x2a2840), Hex(0x1c1a2c), layer * 0.45);
    Rgb rim = lit ? Hex(0xdce6ff) : Lighten(base, 0.12);
    Rgb belly = Darken(base, lit ? 0.2 : 0.35);
    for (int c = 0; c < 9; ++c) {
      double cx = rng.Range(-40, 552), cy = 20 + layer * 55 + rng.Range(-15, 25);
      double span = rng.Range(50, 110);
      std::vector<std::array<double, 3>> puffs;
      for (int p = 0; p < 7; ++p)
        puffs.push_back({cx + rng.Range(-span / 2, span / 2), cy + rng.Range(-8, 6),
                         rng.Range(10, 22)});
      for (auto& p : puffs) Oval(cr, p[0], p[1] + 4, p[2], p[2] * 0.6, belly, 0, 0);
      for (auto& p : puffs) Oval(cr, p[0], p[1], p[2], p[2] * 0.6, rim, 0, 0);
      for (auto& p : puffs) Oval(cr, p[0] + 1.5, p[1] + 2, p[2] - 1, p[2] * 0.6 - 1, base, 0, 0);
    }
  }
  // A thin veil of rain in the distance.
  Rain(cr, 0, 0, 512, 283, 160, lit ? WithAlpha(Hex(0xe0e8ff), 0.35) : WithAlpha(Hex(0x6a70a0), 0.35),
       5101, 8, 2);
}

struct BoltPath {
  std::vector<Pt> pts;
};

BoltPath Walk(artkit::Rng& rng, Pt from, double toY, double drift, double jitter) {
  BoltPath b;
  b.pts.push_back(from);
  Pt p = from;
  while (p.y < toY) {
    p.y += rng.Range(5, 11);
    p.x += drift + rng.Range(-jitter, jitter);
    b.pts.push_back(p);
  }
  return b;
}

// A bolt thins out along its path: strokes segment by segment from width w0 at its
// start to w1 at its tip, so that its ends run out into the rain instead of
// stopping blunt at the edge of the frame.
void TaperPath(cairo_t* cr, const BoltPath& b, Rgb c, double w0, double w1,
               std::size_t upto = 10000) {
  const std::size_t n = std::min(b.pts.size(), upto);
  artkit::SetColour(cr, c);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (std::size_t i = 1; i < n; ++i) {
    const double t = n > 2 ? double(i - 1) / double(n - 2) : 0.0;
    cairo_set_line_width(cr, w0 + (w1 - w0) * t);
    cairo_move_to(cr, b.pts[i - 1].x, b.pts[i - 1].y);
    cairo_line_to(cr, b.pts[i].x, b.pts[i].y);
    cairo_stroke(cr);
  }
}

// Frame 0: the full strike; 1: the strike flickering with more branches; 2: the
// fading remnant high up. The game draws a frame at scale 1 from the top of the
// sky, so the whole bolt (and every tip) stays inside its 102 rows here.
void Bolt(cairo_t* cr, int frame) {
  artkit::Rng rng(5110);
  BoltPath main = Walk(rng, {70, 0}, 84, 0.5, 7);
  std::vector<BoltPath> branches;
  for (int i = 0; i < 5; ++i) {
    std::size_t at = 2 + rng.Int(int(main.pts.size()) - 4);
    double dir = (i % 2) ? 1.6 : -1.6;
    double to = std::min(main.pts[at].y + rng.Range(18, 40), 86.0);
    branches.push_back(Walk(rng, main.pts[at], to, dir, 4));
  }
  if (frame == 0) {
    for (int i = 0; i < 3; ++i) TaperPath(cr, branches[i], Hex(0x8aa8ff), 3, 1);
    TaperPath(cr, main, Hex(0x9ab8ff), 5.5, 1.6);
    for (int i = 0; i < 3; ++i) TaperPath(cr, branches[i], Hex(0xf4f8ff), 1.4, 0.5);
    TaperPath(cr, main, Hex(0xffffff), 2.6, 0.7);
  } else if (frame == 1) {
    for (auto& b : branches) TaperPath(cr, b, Hex(0x7a94e8), 2.6, 0.9);
    TaperPath(cr, main, Hex(0x8aa4f0), 4, 1.2);
    for (auto& b : branches) TaperPath(cr, b, Hex(0xdce6ff), 1.2, 0.4);
    TaperPath(cr, main, Hex(0xeef4ff), 1.8, 0.5);
  } else {
    std::size_t n = main.pts.size() * 3 / 5;
    TaperPath(cr, main, Hex(0x6a80d0), 2.8, 0.9, n);
    TaperPath(cr, branches[0], Hex(0x6a80d0), 2, 0.8, 4);
    TaperPath(cr, main, Hex(0xc8d4ff), 1.2, 0.4, n);
  }
}

// ---- Room 50: the lab ---------------------------------------------------------------

void Jar(cairo_t* cr, double x, double base, double w, double h, Rgb liquid) {
  Box(cr, x, base - h, w, h, Hex(0x5a6a70), 0.3);
  Fill(cr, x + 1, base - h * 0.7, w - 2, h * 0.7 - 1, liquid);
  Fill(cr, x + 1, base - h * 0.7, w - 2, 1, Lighten(liquid, 0.4));
  VLine(cr, x + 2, base - h + 2, base - 3, WithAlpha(Hex(0xffffff), 0.5));
  Box(cr, x - 1, base - h - 2, w + 2, 3, kWoodDark, 0.1);
}

void Shelf(cairo_t* cr, double x, double y, double w) {
  Box(cr, x, y, w, 3, kWood, 0.2);
  Fill(cr, x + 3, y + 3, 2, 4, kWoodDark);
  Fill(cr, x + w - 5, y + 3, 2, 4, kWoodDark);
}

// A spark coil: brass bands round a ceramic core with a ball on top.
void Coil(cairo_t* cr, double x, double base, double h) {
  Box(cr, x - 8, base - 8, 16, 8, kIron, 0.2);
  Box(cr, x - 4, base - h, 8, h - 8, Hex(0xd8d0c0), 0.2);
  for (double y = base - h + 3; y < base - 10; y += 3) HLine(cr, x - 4, x + 3, y, kBrass);
  Oval(cr, x, base - h - 4, 5, 5, Hex(0xc0c8d0), 0.4);
  Lamp(cr, x - 1, base - h - 5, 1, kLabGreen, 4);
}

void PaintLab(cairo_t* cr) {
  // Vaulted stone wall; the left end of the lab world is solid rock.
  StoneBlocks(cr, 0, 0, 512, kFloorY, kStoneDark, kJoint, 34, 14, 5001);
  for (double x : {0.0, 140.0, 340.0}) {
    Box(cr, x, 0, 18, kFloorY, Lighten(kStoneDark, 0.08), 0.2);
    Box(cr, x - 3, kFloorY - 10, 24, 10, Lighten(kStoneDark, 0.12), 0.2);
  }
  // The way out on the right: an arch into the dark passage to the dining room.
  Poly(cr, Lancet(486, 110, 52, kFloorY + 2), Lighten(kStone, 0.02), 0.1);
  Poly(cr, Lancet(488, 114, 42, kFloorY + 2), Hex(0x14121c), 0.0, 0);
  VGrad(cr, 467, 150, 42, kFloorY - 150, Hex(0x14121c), Hex(0x24202c));
  Fill(cr, 509, 0, 3, kFloorY, kStoneDark);

  // Shelves of specimen jars and books.
  Shelf(cr, 24, 80, 104);
  Jar(cr, 30, 80, 12, 20, Hex(0x5ac070));
  Jar(cr, 46, 80, 10, 14, Hex(0xc0a040));
  Jar(cr, 60, 80, 14, 24, Hex(0x50a0a0));
  for (int i = 0; i < 7; ++i)
    Box(cr, 82 + i * 6, 66 + (i % 3), 5, 14 - (i % 3), Mix(Hex(0x7a3030), Hex(0x30506a), (i % 3) / 2.0), 0.2);
  Shelf(cr, 24, 120, 104);
  Jar(cr, 34, 120, 16, 26, Hex(0x60d080));
  Oval(cr, 42, 104, 4, 4, Hex(0xe0d8c8), 0.3);  // something floating in it
  Jar(cr, 56, 120, 10, 16, Hex(0xa05050));
  Jar(cr, 72, 120, 12, 18, Hex(0x6ab0d0));
  Jar(cr, 90, 120, 22, 30, Hex(0x50c078));

  // The workbench with flasks and a coil.
  Box(cr, 22, 168, 110, 6, kWood, 0.2);
  Box(cr, 28, 174, 6, 60, kWoodDark, 0.1);
  Box(cr, 120, 174, 6, 60, kWoodDark, 0.1);
  HLine(cr, 34, 119, 210, kWoodDark);
  Oval(cr, 50, 160, 7, 8, Hex(0x70d890), 0.4);
  Fill(cr, 48, 146, 4, 7, Hex(0x9ab0b8));
  Box(cr, 66, 150, 6, 18, Hex(0x6a7a80), 0.3);
  Fill(cr, 67, 158, 4, 9, Hex(0xe07040));
  Coil(cr, 104, 168, 38);
  Line(cr, 84, 168, 90, 150, kBrass, 1);

  // Behind the bed: an anatomy chart and cables from the machine.
  Box(cr, 186, 90, 44, 60, Hex(0xc8b890), 0.2);
  Oval(cr, 208, 104, 6, 7, Hex(0x9a8060), 0.1, 1, Hex(0x5a4030));
  Line(cr, 208, 111, 208, 134, Hex(0x5a4030), 1);
  Line(cr, 198, 118, 218, 118, Hex(0x5a4030), 1);
  Line(cr, 208, 134, 200, 146, Hex(0x5a4030), 1);
  Line(cr, 208, 134, 216, 146, Hex(0x5a4030), 1);
  Line(cr, 214, 100, 226, 94, Hex(0x8a2020), 1);
  Fill(cr, 204, 124, 8, 6, WithAlpha(Hex(0x8a2020), 0.7));
  // The hanging lamp over the bed (its light is a separate picture).
  VLine(cr, 233, 0, 58, kIron);
  Poly(cr, {{224, 66}, {228, 58}, {238, 58}, {242, 66}}, kIron, 0.3);
  Oval(cr, 233, 67, 3, 2, Hex(0x8a8060), 0.2);

  // The bed: an iron frame, a striped mattress and a pillow at the head (right).
  Box(cr, 312, 160, 8, 82, kIron, 0.25);   // headboard post
  Box(cr, 218, 178, 7, 64, kIron, 0.25);   // foot post
  Box(cr, 312, 164, 8, 26, Hex(0x4a4c58), 0.2);
  for (double y = 168; y < 188; y += 5) HLine(cr, 313, 318, y, Hex(0x2a2c34));
  Box(cr, 224, 192, 90, 10, Hex(0xb8b0a0), 0.3);  // mattress
  for (double x = 232; x < 312; x += 10) VLine(cr, x, 193, 200, Hex(0x9a9280));
  Poly(cr, {{288, 193}, {292, 186}, {310, 186}, {312, 193}}, Hex(0xe8e4d8), 0.3);  // pillow
  Poly(cr, {{224, 196}, {280, 194}, {284, 210}, {226, 212}}, Hex(0x5a6a4a), 0.2);  // blanket
  HLine(cr, 224, 313, 202, kIron);
  Fill(cr, 228, 203, 3, 39, kIron);
  Fill(cr, 306, 203, 3, 39, kIron);
  VLine(cr, 260, 212, 222, Hex(0x5a3a20));  // a leather strap hangs down
  Fill(cr, 258, 222, 5, 3, kBrass);

  // The big machine right of the pillar: dials, tubes, a lever.
  Box(cr, 362, 80, 100, 140, kIron, 0.2);
  Box(cr, 368, 86, 56, 40, Hex(0x2a2c34), 0.1);
  for (int i = 0; i < 3; ++i) {
    Oval(cr, 378 + i * 18, 100, 6, 6, Hex(0xe0d8c0), 0.3);
    Line(cr, 378 + i * 18, 100, 378 + i * 18 + 3 - i * 2, 96, kInk, 1);
  }
  for (int i = 0; i < 4; ++i) Lamp(cr, 374 + i * 14, 118, 1.5, i % 2 ? Hex(0xff6040) : kLabGreen, 2.5);
  for (int i = 0; i < 2; ++i) {
    Box(cr, 430 + i * 14, 86, 10, 70, Hex(0x4a6a70), 0.3);
    Fill(cr, 432 + i * 14, 110 + i * 12, 6, 44 - i * 12, Mix(kLabGreen, Hex(0x2a6a50), 0.4));
  }
  Box(cr, 370, 136, 50, 40, Darken(kIron, 0.15), 0.2);
  for (double y = 142; y < 172; y += 6) HLine(cr, 374, 415, y, Darken(kIron, 0.35));
  Box(cr, 432, 170, 6, 24, kIron, 0.3);
  Line(cr, 435, 172, 446, 158, kInk, 3);
  Line(cr, 435, 172, 446, 158, Hex(0x8a8c96), 1);
  Oval(cr, 447, 157, 3, 3, Hex(0xa02020), 0.3);
  Box(cr, 360, 218, 104, 12, Darken(kIron, 0.2), 0.2);
  // Cables from the machine across to the bed's head.
  Line(cr, 362, 190, 330, 200, kInk, 2);
  Line(cr, 330, 200, 320, 176, kInk, 2);

  // A barred window slit high up, dark with night.
  Box(cr, 274, 24, 24, 40, Lighten(kStone, 0.05), 0.1);
  Fill(cr, 278, 28, 16, 32, Hex(0x161426));
  for (double x = 281; x < 294; x += 4) VLine(cr, x, 28, 59, kIron);
  // Chains on the wall by the shelves.
  for (double y = 130; y < 166; y += 4) Oval(cr, 160, y, 1.5, 2, Hex(0x5a5c66), 0, 0);
  Box(cr, 155, 166, 10, 6, kIron, 0.2);

  Flagstones(cr, Hex(0x3a3848), 5002);
  // A drain and a dark stain on the floor.
  Oval(cr, 120, 262, 22, 4, Hex(0x2a2832), 0, 0);
  Oval(cr, 380, 256, 6, 2, Hex(0x1a1822), 0.2);
}

// The lamp over the bed lit: a warm bulb and a cone of light below it.
void PaintLabLight(cairo_t* cr) {
  Chunky(cr, 0, 0, 68, 56, [](cairo_t* c) {
    Poly(c, {{10, 8}, {24, 8}, {34, 28}, {0, 28}}, Hex(0xffe8a0), 0, 0);
    Poly(c, {{12, 8}, {22, 8}, {28, 24}, {6, 24}}, Hex(0xfff4c8), 0, 0);
    Oval(c, 17, 5, 4, 3, Hex(0xffffe0), 0, 0);
  });
}

// ---- Room 51: the dining room --------------------------------------------------------

void Chair(cairo_t* cr, double x, double top) {
  Box(cr, x, top, 14, 34, kWoodDark, 0.25);
  Box(cr, x + 3, top + 4, 8, 18, kCarpet, 0.2);
}

void Portrait(cairo_t* cr, double x, double y) {
  Box(cr, x, y, 30, 38, kBrass, 0.3);
  Box(cr, x + 3, y + 3, 24, 32, Hex(0x2a2a3a), 0.1);
  // A stern face in the dark.
  Oval(cr, x + 15, y + 16, 6, 8, Hex(0xb0a088), 0.2);
  Poly(cr, {{x + 5, y + 35}, {x + 9, y + 25}, {x + 21, y + 25}, {x + 25, y + 35}}, Hex(0x3a2030), 0.1);
  Fill(cr, x + 12, y + 15, 2, 1, kInk);
  Fill(cr, x + 17, y + 15, 2, 1, kInk);
}

void PaintDiningRoom(cairo_t* cr) {
  StoneBlocks(cr, 0, 0, 512, kFloorY, kStone, kJoint, 30, 13, 5011);
  // Beams under the ceiling.
  Box(cr, 0, 0, 512, 12, kWoodDark, 0.2);
  for (double x = 20; x < 512; x += 80) Box(cr, x, 10, 10, 8, kWoodDark, 0.2);

  // Two tall windows onto the storm.
  GothicWindow(cr, 170, 70, 46, 150);
  GothicWindow(cr, 340, 70, 46, 150);
  Portrait(cr, 240, 60);
  Sconce(cr, 120, 100);
  Sconce(cr, 220, 100);
  Sconce(cr, 290, 100);
  Sconce(cr, 390, 100);
  // A tapestry on the right.
  Box(cr, 420, 40, 40, 110, Hex(0x3a2a50), 0.2);
  Fill(cr, 424, 44, 32, 102, Hex(0x4a3462));
  for (double y = 56; y < 140; y += 20) Oval(cr, 440, y, 6, 6, kBrass, 0.3, 1);
  HLine(cr, 416, 463, 40, kBrass);

  // The left wall in depth with the lab door's doorway (the door itself is a
  // picture drawn over it while it is shut): dark steps down to the lab.
  Poly(cr, {{0, 0}, {40, 20}, {40, kFloorY + 4}, {0, 283}}, Darken(kStone, 0.15), 0.1);
  Poly(cr, {{0, 86}, {36, 100}, {36, 248}, {0, 264}}, Lighten(kStone, 0.1), 0.1);
  Poly(cr, {{0, 90}, {32, 103}, {32, 246}, {0, 262}}, Hex(0x101818), 0, 0);
  for (int i = 0; i < 5; ++i) {
    double y = 200 + i * 12;
    Poly(cr, {{0, y + 4}, {30, y - 2}, {30, y + 2}, {0, y + 8}}, Hex(0x1c2a26), 0, 0);
  }
  artkit::Glow(cr, 10, 200, 26, kLabGreen, 0.25);

  // The way out on the right: an arch into the hall and the front door.
  Poly(cr, Lancet(492, 120, 44, kFloorY + 1), Lighten(kStone, 0.08), 0.1);
  Poly(cr, Lancet(494, 124, 34, kFloorY + 1), Hex(0x1a1824), 0.0, 0);
  Fill(cr, 510, 0, 2, kFloorY, kStone);

  // Wooden floor and a long red runner.
  WoodFloor(cr, Hex(0x4a3020), 5012);
  Poly(cr, {{60, 246}, {470, 246}, {500, 270}, {30, 270}}, kCarpet, 0.1, 1);
  for (double x = 60; x < 480; x += 24) HLine(cr, x + 4, x + 12, 258, Lighten(kCarpet, 0.2));

  // The long table behind the walking line, with chairs behind it.
  for (double x = 130; x < 380; x += 40) Chair(cr, x, 170);
  // Its top seen from a little above: what stands on the table (the wine bottle
  // that lies there from the start, the plates, the candelabra) stands on it.
  Poly(cr, {{114, 188}, {396, 188}, {400, 196}, {110, 196}}, Lighten(kWood, 0.12), 0.25);
  Box(cr, 110, 196, 290, 7, kWood, 0.25);
  Box(cr, 114, 203, 282, 4, kWoodDark, 0.1);
  for (double x : {118.0, 250.0, 388.0}) Box(cr, x, 207, 6, 34, kWoodDark, 0.15);
  // A white cloth hangs over the front edge.
  Poly(cr, {{110, 203}, {400, 203}, {398, 214}, {112, 214}}, Hex(0xd8d0c4), 0.15);
  for (double x = 130; x < 400; x += 22) VLine(cr, x, 205, 213, Hex(0xb0a898));
  // Dinner long gone cold.
  for (double x = 140; x < 380; x += 40) {
    Oval(cr, x, 194, 7, 2, Hex(0xe8e4dc), 0.2);
    Fill(cr, x + 10, 186, 2, 8, Hex(0xc0c8d0));
    Fill(cr, x + 9, 184, 4, 3, Hex(0x8a2030));
  }
  Candelabra(cr, 255, 196);
  Oval(cr, 200, 192, 12, 4, Hex(0xa08050), 0.3);  // a roast, untouched
  Oval(cr, 200, 189, 8, 3, Hex(0x8a5a30), 0.3);
}

// Where the flash falls in through the windows: shafts on the floor and table.
void DiningFlashPatches(cairo_t* cr) {
  artkit::SetColour(cr, Hex(0xffffff));
  for (double cx : {170.0, 340.0}) {
    artkit::Polygon(cr, {{cx - 22, 196}, {cx + 22, 196}, {cx + 44, 203}, {cx + 2, 203}});
    cairo_fill(cr);
    artkit::Polygon(cr, {{cx - 4, 246}, {cx + 34, 246}, {cx + 66, 272}, {cx + 24, 272}});
    cairo_fill(cr);
  }
}

// The lab door: a narrow iron-bound door in the side wall, no lock at all.
void PaintLabDoor(cairo_t* cr) {
  Chunky(cr, 0, 0, 68, 350, [](cairo_t* c) {
    Poly(c, {{0, 2}, {32, 16}, {32, 158}, {0, 173}}, kWood, 0.2, 1);
    // Planks: the seams run along the door's height in perspective.
    for (int i = 1; i < 4; ++i) {
      double t = i / 4.0;
      Line(c, t * 32, 2 + t * 14, t * 32, 173 - t * 15, kWoodDark, 1);
    }
    for (double y : {30.0, 140.0}) {
      Poly(c, {{0, y - 4}, {32, y + 4}, {32, y + 8}, {0, y}}, kIron, 0.2, 0);
    }
    // A strange sigil where a lock would be.
    Oval(c, 18, 90, 6, 8, kBrass, 0.3);
    Oval(c, 18, 90, 3, 4, Hex(0x2a6a50), 0.2);
    Fill(c, 17, 89, 2, 2, kLabGreen);
  });
}

// ---- Room 52: the entrance to the house ---------------------------------------------

void PaintEntrance(cairo_t* cr) {
  // The house on the left: a tower, the facade and the porch over the open door.
  StoneBlocks(cr, 0, 40, 196, kFloorY - 40, kStone, kJoint, 28, 12, 5021);
  Poly(cr, {{0, 40}, {98, 20}, {196, 40}, {196, 48}, {0, 48}}, Hex(0x2a2838), 0.15);
  StoneBlocks(cr, 40, 0, 60, 44, Darken(kStone, 0.08), kJoint, 20, 11, 5022);
  Poly(cr, {{34, 8}, {70, -20}, {106, 8}}, Hex(0x2a2838), 0.1);
  for (double x = 40; x < 100; x += 10) Fill(cr, x, 0, 5, 3, kJoint);
  // Lit windows of the house.
  for (double x : {60.0, 130.0}) {
    Poly(cr, Lancet(x, 80, 20, 118), Lighten(kStone, 0.1), 0.1);
    Poly(cr, Lancet(x, 82, 14, 116), Hex(0xe8a048), 0.3, 0);
    VLine(cr, x, 72, 116, kJoint);
    HLine(cr, x - 7, x + 7, 96, kJoint);
  }
  Box(cr, 154, 54, 16, 22, Hex(0x2a2838), 0.1);
  Fill(cr, 157, 57, 10, 16, Hex(0xc07838));
  // Porch with the front door standing open (the way to the dining room).
  Poly(cr, Lancet(20, 160, 52, kFloorY), Lighten(kStone, 0.05), 0.1);
  Poly(cr, Lancet(18, 164, 40, kFloorY), Hex(0x161420), 0, 0);
  artkit::Glow(cr, 14, 210, 20, kCandle, 0.18);
  Poly(cr, {{40, 150}, {58, 154}, {58, kFloorY + 2}, {40, kFloorY}}, kWood, 0.2);  // the door, open
  Box(cr, 60, 112, 6, 124, Lighten(kStone, 0.1), 0.2);
  Box(cr, -2, 106, 72, 8, Hex(0x2a2838), 0.2);
  // A lantern beside the door.
  VLine(cr, 74, 130, 140, kIron);
  Box(cr, 70, 140, 9, 12, kIron, 0.2);
  Fill(cr, 72, 143, 5, 7, kCandle);
  artkit::Glow(cr, 74, 146, 14, kCandle, 0.3);
  // Steps down to the path.
  Box(cr, 0, kFloorY - 4, 80, 6, Lighten(kStone, 0.1), 0.2);
  Box(cr, 0, kFloorY + 2, 92, 6, kStone, 0.2);

  // The garden: a wall of iron railings and dead trees against the storm.
  for (double x = 200; x < 512; x += 8) {
    VLine(cr, x, 168, kFloorY, kIron);
    Poly(cr, {{x - 1, 168}, {x + 0.5, 163}, {x + 2, 168}}, kIron, 0, 0);
  }
  HLine(cr, 196, 511, 176, kIron);
  HLine(cr, 196, 511, 220, kIron);
  Box(cr, 196, 160, 8, kFloorY - 160, Lighten(kStone, 0.05), 0.2);
  DeadTree(cr, 300, 200, 110, Hex(0x4a4250), 5023);
  DeadTree(cr, 450, 190, 90, Hex(0x443c4a), 5024);
  // A few graves behind the railings.
  for (double x : {260.0, 350.0, 410.0}) {
    Poly(cr, {{x - 6, 222}, {x - 6, 206}, {x, 200}, {x + 6, 206}, {x + 6, 222}}, Hex(0x5a5868), 0.3);
  }
  Fill(cr, 0, 222, 512, 14, kHeath);

  // The muddy path.
  VGrad(cr, 0, kFloorY, 512, 283 - kFloorY, Darken(kMud, 0.2), kMud);
  HLine(cr, 80, 511, kFloorY, kJoint);
  artkit::Rng rng(5025);
  for (int i = 0; i < 50; ++i) {
    double x = rng.Range(0, 512), y = rng.Range(kFloorY + 3, 282);
    Oval(cr, x, y, rng.Range(1, 3), 1, Lighten(kMud, 0.15), 0, 0);
  }
  for (int i = 0; i < 14; ++i) Tuft(cr, rng.Range(90, 512), rng.Range(240, 250), Hex(0x4a5638));
  // Puddles catching the sky.
  Oval(cr, 330, 270, 26, 4, Hex(0x3a3c58), 0.2, 0);
  Oval(cr, 470, 258, 16, 3, Hex(0x3a3c58), 0.2, 0);
}

// ---- Room 53: the ship graveyard -------------------------------------------------------

void Hull(cairo_t* cr, const std::vector<Pt>& outline, Rgb c, std::uint64_t seed) {
  Poly(cr, outline, c, 0.2);
  artkit::Rng rng(seed);
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (auto& p : outline) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  cairo_save(cr);
  artkit::Polygon(cr, outline);
  cairo_clip(cr);
  for (double x = x0 + 12; x < x1; x += 18) VLine(cr, x, y0, y1, Darken(c, 0.25));
  for (int i = 0; i < 10; ++i) {
    double x = rng.Range(x0, x1), y = rng.Range(y0, y1);
    Oval(cr, x, y, rng.Range(2, 6), rng.Range(1, 3), Hex(0x7a4a2a), 0, 0);  // rust
  }
  cairo_restore(cr);
}

void PaintGraveyard(cairo_t* cr) {
  // Far wrecks, dark against the sky.
  artkit::Rng far(5030);
  std::vector<Pt> junk = {{230, 192}, {230, 160}};
  for (double x = 230; x < 512; x += far.Range(8, 22))
    junk.push_back({x, 150 + far.Range(-12, 8)});
  junk.push_back({512, 150});
  junk.push_back({512, 192});
  Poly(cr, junk, Hex(0x2c2a38), 0.1);
  Poly(cr, {{250, 160}, {290, 124}, {360, 114}, {372, 130}, {330, 160}}, Hex(0x302e3e), 0.1);
  Poly(cr, {{380, 160}, {400, 96}, {412, 90}, {420, 160}}, Hex(0x2a2838), 0.1);  // a fin
  Poly(cr, {{430, 160}, {470, 130}, {512, 126}, {512, 160}}, Hex(0x302e3e), 0.1);
  // A nearer wreck on the right, broken in two.
  Hull(cr, {{300, 200}, {320, 150}, {380, 138}, {440, 150}, {430, 200}}, Hex(0x5a5a6a), 5031);
  Hull(cr, {{446, 206}, {460, 162}, {512, 150}, {512, 206}}, Hex(0x54546a), 5032);
  Oval(cr, 400, 170, 8, 6, Hex(0x1c1a26), 0.1);
  // Ground: mud and scrap.
  VGrad(cr, 0, 190, 512, 93, Darken(kMud, 0.25), kMud);
  HLine(cr, 0, 511, 190, kJoint);
  // The big wreck with the hatch: a rounded hull lying on its side.
  Hull(cr, {{20, 262}, {10, 200}, {28, 130}, {80, 92}, {170, 82}, {240, 100}, {270, 150},
            {262, 230}, {250, 262}},
       Hex(0x6a6a78), 5033);
  // Torn plates and a broken fin on top.
  Poly(cr, {{120, 84}, {132, 40}, {144, 38}, {150, 84}}, Hex(0x5a5a6a), 0.2);
  Poly(cr, {{210, 92}, {236, 70}, {242, 76}, {230, 100}}, Hex(0x5a5a6a), 0.2);
  // The hatch (its own picture shows it shut or open) in a heavy frame, no wider
  // than the stretch the hero can work it from (screen 150..350).
  Box(cr, 80, 126, 96, 138, Hex(0x4a4a58), 0.2);
  Box(cr, 86, 132, 84, 130, Hex(0x3a3a46), 0.1);
  // Scrap lying about.
  Poly(cr, {{290, 250}, {320, 236}, {340, 244}, {316, 258}}, Hex(0x5a5a68), 0.2);
  Poly(cr, {{380, 262}, {392, 240}, {398, 242}, {388, 264}}, Hex(0x4a4a58), 0.2);
  Oval(cr, 470, 252, 20, 6, Hex(0x4a4a58), 0.3);
  Oval(cr, 470, 250, 12, 3, Hex(0x2a2a34), 0.1);
  artkit::Rng rng(5034);
  for (int i = 0; i < 40; ++i) {
    double x = rng.Range(260, 512), y = rng.Range(200, 282);
    Oval(cr, x, y, rng.Range(1, 3), 1, Lighten(kMud, 0.15), 0, 0);
  }
  Oval(cr, 350, 274, 30, 4, Hex(0x3a3c58), 0.2, 0);
}

// The hatch: 0 shut, 1 open onto the transmutation box.
void PaintShipDoors(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int frame) {
    // Cell is 143 x 133; the frame in the background is at (-4..92, -2..136), and
    // only the open plate swings out to the right of it.
    if (frame == 0) {
      Box(c, 2, 4, 84, 127, Hex(0x5a5a6a), 0.25);
      Box(c, 8, 10, 72, 115, Hex(0x6a6a7a), 0.2);
      for (double y = 30; y < 120; y += 22) HLine(c, 9, 78, y, Hex(0x4a4a58));
      Rivets(c, 8, 10, 72, 115, 10, Hex(0x9a9aa8));
      Box(c, 33, 56, 22, 24, Hex(0x4a4a58), 0.2);  // wheel housing
      Oval(c, 44, 68, 9, 9, Hex(0x8a8a98), 0.3);
      Oval(c, 44, 68, 4, 4, Hex(0x4a4a58), 0.2);
      Line(c, 35, 68, 53, 68, kInk, 1);
      Line(c, 44, 59, 44, 77, kInk, 1);
      // Rust and a bent seam the hook can get into.
      Oval(c, 20, 100, 8, 4, Hex(0x7a4a2a), 0, 0);
      Oval(c, 66, 40, 5, 3, Hex(0x7a4a2a), 0, 0);
      Line(c, 82, 20, 84, 110, kInk, 1);
    } else {
      // The hatch torn open to the right; the box inside glows.
      Box(c, 2, 4, 84, 127, Hex(0x1e1e26), 0.1);
      VGrad(c, 4, 6, 80, 60, Hex(0x2a2a36), Hex(0x1a1a22));
      // The transmutation box: a cabinet, its lamp socket and a delivery tray.
      Box(c, 10, 22, 66, 96, Hex(0x5a6068), 0.25);
      Box(c, 16, 28, 24, 24, Hex(0x2a2e34), 0.1);  // the lamp sits here (18..37, 31..50)
      for (int i = 0; i < 3; ++i) {
        Oval(c, 48 + i * 9, 34, 3, 3, Hex(0xe0d8c0), 0.3);
        Line(c, 48 + i * 9, 34, 49 + i * 9, 32, kInk, 1);
      }
      Box(c, 44, 44, 28, 10, Hex(0x2a3a34), 0.1);
      for (int i = 0; i < 4; ++i) Fill(c, 47 + i * 6, 47, 3, 4, i % 2 ? kLabGreen : Hex(0xffa040));
      Box(c, 16, 62, 54, 30, Hex(0x3a3e46), 0.2);
      Fill(c, 20, 66, 46, 22, Hex(0x14161a));
      Box(c, 13, 96, 60, 8, Hex(0x7a7e88), 0.3);  // tray
      for (double y = 30; y < 112; y += 8) HLine(c, 78, 83, y, Hex(0x2a2a34));
      // The door plate, swung out.
      Poly(c, {{86, 4}, {114, 14}, {114, 128}, {86, 131}}, Hex(0x6a6a7a), 0.25);
      Rivets(c, 88, 16, 24, 100, 10, Hex(0x9a9aa8));
      Oval(c, 100, 68, 5, 7, Hex(0x8a8a98), 0.3);
    }
  });
}

// The box's lamp: three steps of its glow.
void PaintMachineLight(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int frame) {
    Rgb col = frame == 0 ? Hex(0x3aa060) : frame == 1 ? Hex(0x7ae8a0) : Hex(0xd8ffe0);
    Oval(c, 9.5, 9.5, 8, 8, Darken(col, 0.3), 0.2);
    Oval(c, 9.5, 9.5, 5.5, 5.5, col, 0.4, 0);
    Oval(c, 8, 8, 2, 2, Lighten(col, 0.6), 0, 0);
  });
}

// The box's screen: the hat being worked out, line by line (frame 1 flickers).
void PaintTransmutationScreen(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int frame) {
    Rgb glass = frame == 0 ? Hex(0x12382a) : Hex(0x184a36);
    Rgb ink = frame == 0 ? Hex(0x7ae8a0) : Hex(0xb0ffc8);
    Box(c, 0, 0, 119, 122, Hex(0x5a6068), 0.25);
    Box(c, 4, 4, 111, 100, glass, 0.15);
    for (double y = 6; y < 103; y += 3) HLine(c, 5, 113, y, Darken(glass, 0.25));
    // The hat: a tall cone with a bobble, drawn in lines with its measures.
    double cx = 60, base = 86;
    Line(c, cx - 22, base, cx, base - 62, ink, 1);
    Line(c, cx + 22, base, cx, base - 62, ink, 1);
    Line(c, cx - 24, base, cx + 24, base, ink, 1);
    for (double t = 0.25; t < 0.9; t += 0.25)
      Line(c, cx - 22 * (1 - t), base - 62 * t, cx + 22 * (1 - t), base - 62 * t, WithAlpha(ink, 0.6), 1);
    artkit::Ellipse(c, cx, base - 64, 4, 4);
    artkit::SetColour(c, ink);
    cairo_set_line_width(c, 1);
    cairo_stroke(c);
    if (frame == 1) HLine(c, 5, 113, 50, Lighten(ink, 0.3));
    // Readings down the sides.
    for (int i = 0; i < 6; ++i) {
      HLine(c, 10, 10 + 6 + (i * 5) % 11, 14 + i * 12, ink);
      HLine(c, 96, 96 + 4 + (i * 7) % 13, 18 + i * 12, ink);
    }
    artkit::TextIn(c, "DejaVu Sans Mono", 60, 100, frame == 0 ? "MATTER" : "MATT3R", 7, ink, true,
                   artkit::Align::Centre);
    // Struts down to the box.
    Fill(c, 30, 104, 6, 18, Hex(0x4a5058));
    Fill(c, 84, 104, 6, 18, Hex(0x4a5058));
  });
}

// ---- Room 54: the wilderness -----------------------------------------------------------

void PaintWilderness(cairo_t* cr) {
  // The castle far off on its crag, a lit window in the tower.
  Poly(cr, {{0, 180}, {20, 150}, {60, 130}, {110, 136}, {150, 170}, {180, 190}, {0, 190}},
       Hex(0x24222e), 0.1);
  constexpr Rgb kKeep = Hex(0x34324a);
  Box(cr, 46, 96, 14, 40, kKeep, 0.1);
  Box(cr, 60, 108, 34, 28, kKeep, 0.1);
  for (double x = 62; x < 92; x += 6) Fill(cr, x, 104, 3, 4, kKeep);
  Box(cr, 94, 100, 10, 36, kKeep, 0.1);
  Poly(cr, {{44, 96}, {53, 78}, {62, 96}}, kKeep, 0.1);
  Poly(cr, {{92, 100}, {99, 86}, {106, 100}}, kKeep, 0.1);
  Fill(cr, 51, 104, 3, 4, Hex(0xe8a048));
  Fill(cr, 70, 116, 2, 3, Hex(0xc07838));
  // Rolling heath and rocks.
  Poly(cr, {{0, 200}, {100, 186}, {220, 180}, {340, 188}, {440, 176}, {512, 170}, {512, 240},
            {0, 240}},
       Darken(kHeath, 0.2), 0.15);
  // A cliff wall closing the world on the right.
  Poly(cr, {{470, 240}, {480, 150}, {492, 120}, {512, 100}, {512, 240}}, Hex(0x3a3644), 0.2);
  Line(cr, 488, 140, 498, 200, Hex(0x2a2634), 1);
  Line(cr, 500, 118, 504, 180, Hex(0x2a2634), 1);
  // Standing stones and a dead tree on the left half.
  for (double x : {150.0, 172.0, 200.0}) {
    double h = x == 172.0 ? 34 : 26;
    Poly(cr, {{x - 6, 226}, {x - 5, 226 - h}, {x + 1, 222 - h}, {x + 6, 226 - h}, {x + 6, 226}},
         Hex(0x5a5868), 0.3);
  }
  DeadTree(cr, 290, 232, 84, Hex(0x4a4250), 5041);
  // The ground where the ship stands.
  VGrad(cr, 0, 226, 512, 57, kHeath, Darken(kMud, 0.05));
  HLine(cr, 0, 511, 226, Darken(kHeath, 0.4));
  artkit::Rng rng(5042);
  for (int i = 0; i < 30; ++i) Tuft(cr, rng.Range(0, 512), rng.Range(230, 280), Hex(0x5a6a44));
  for (int i = 0; i < 12; ++i) {
    double x = rng.Range(0, 512), y = rng.Range(236, 280);
    Oval(cr, x, y, rng.Range(3, 7), rng.Range(1.5, 3), Hex(0x4a4858), 0.3);
  }
  Oval(cr, 230, 270, 30, 4, Hex(0x3a3c58), 0.2, 0);
}

// ---- Overlays --------------------------------------------------------------------------

void PaintForeground52(cairo_t* cr) {
  // A thorny dead bush at the lower left and the garden gate post at the right edge.
  artkit::Rng rng(5051);
  for (int i = 0; i < 16; ++i) {
    double bx = rng.Range(4, 56), a = rng.Range(-2.7, -0.5), r = rng.Range(14, 36);
    double mx = bx + std::cos(a) * r * 0.55, my = 283 + std::sin(a) * r * 0.55;
    double ex = bx + std::cos(a) * r, ey = 283 + std::sin(a) * r;
    double fa = a + rng.Range(-0.7, 0.7);
    Line(cr, bx, 283, ex, ey, kInk, 2.4);
    Line(cr, mx, my, mx + std::cos(fa) * r * 0.4, my + std::sin(fa) * r * 0.4, kInk, 1.6);
    Line(cr, bx, 283, ex, ey, Hex(0x4a4438), 1);
  }
  Poly(cr, {{0, 283}, {4, 270}, {18, 266}, {30, 272}, {44, 268}, {58, 276}, {62, 283}}, Hex(0x2a2c22), 0.25);
  for (int i = 0; i < 6; ++i) Tuft(cr, 76 + i * 7, 282, Hex(0x4a5638));
  Box(cr, 494, 196, 18, 87, kStoneDark, 0.2);
  Box(cr, 490, 190, 22, 8, kStone, 0.2);
  Oval(cr, 502, 186, 7, 5, kStone, 0.2);
}

void PaintForeground53(cairo_t* cr) {
  // Twisted plates and a broken pipe in front at both bottom corners.
  Poly(cr, {{0, 283}, {0, 246}, {16, 238}, {40, 252}, {58, 283}}, Hex(0x4a4a58), 0.25);
  Poly(cr, {{10, 283}, {24, 258}, {36, 262}, {30, 283}}, Hex(0x6a4a30), 0.2);
  Poly(cr, {{446, 283}, {470, 252}, {500, 246}, {512, 250}, {512, 283}}, Hex(0x4a4a58), 0.25);
  Box(cr, 480, 230, 8, 40, Hex(0x5a5a68), 0.3);
  Oval(cr, 484, 230, 5, 3, Hex(0x2a2a34), 0.1);
}

void PaintForeground54(cairo_t* cr) {
  // Boulders and long grass in front at the bottom corners.
  Poly(cr, {{0, 283}, {0, 252}, {22, 244}, {48, 250}, {62, 266}, {70, 283}}, Hex(0x4a4858), 0.3);
  Poly(cr, {{30, 283}, {42, 262}, {58, 264}, {66, 283}}, Hex(0x5a5868), 0.3);
  artkit::Rng rng(5054);
  for (int i = 0; i < 7; ++i) {
    double x = 70 + i * 9 + rng.Range(-2, 2);
    for (int k = -2; k <= 2; ++k)
      Line(cr, x + k, 283, x + k * 3 + rng.Range(-1, 1), 283 - rng.Range(8, 16), Hex(0x5a6a44), 1);
  }
  Poly(cr, {{340, 283}, {350, 270}, {372, 268}, {380, 283}}, Hex(0x4a4858), 0.3);
}

// ---- The crystal world's quarry (room 43) ----------------------------------------------

constexpr Rgb kQRock = Hex(0x5c4a72);
constexpr Rgb kQRockDark = Hex(0x3e2e52);
constexpr Rgb kQTeal = Hex(0x4fd8cf);
constexpr Rgb kQPink = Hex(0xe070c8);
constexpr Rgb kQAmethyst = Hex(0x9a6ae0);

void QCrystal(cairo_t* cr, double x, double base, double w, double h, Rgb c, double tilt) {
  artkit::Glow(cr, x + tilt * 0.5, base - h * 0.5, std::max(w, h) * 0.7, c, 0.22);
  double tipX = x + tilt, tipY = base - h, sh = h * 0.18;
  Poly(cr, {{x - w / 2, base}, {x - w / 2 + tilt * 0.8, tipY + sh}, {tipX, tipY},
            {x + w / 2 + tilt * 0.8, tipY + sh}, {x + w / 2, base}},
       c, 0.35);
  Poly(cr, {{x - w / 2 + 1, base - 1}, {x - w / 2 + tilt * 0.8 + 1, tipY + sh}, {tipX, tipY + 1},
            {x + tilt * 0.4, base - 1}},
       Lighten(c, 0.3), 0.2, 0);
  Line(cr, tipX, tipY + 1, x + tilt * 0.4, base - 2, WithAlpha(Hex(0xdffcff), 0.7), 1);
}

void PaintQuarry(cairo_t* cr) {
  // Lilac evening sky, as over the village next door, and its far crystal spires.
  VGrad(cr, 0, 0, 512, 200, Hex(0x2a1e4a), Hex(0xc89ad8));
  artkit::Starfield(cr, 0, 0, 512, 70, 26, 4301, Hex(0xffe0ff));
  Oval(cr, 90, 44, 12, 12, Hex(0xf0e0ff), 0.3);
  Oval(cr, 86, 41, 3, 2, Hex(0xd8c0f0), 0, 0);
  artkit::Rng rng(4302);
  for (int i = 0; i < 8; ++i)
    QCrystal(cr, rng.Range(0, 200), 186, rng.Range(6, 12), rng.Range(16, 40),
             Mix(kQAmethyst, Hex(0xd8b0e0), 0.6), rng.Range(-4, 4));
  Poly(cr, {{0, 200}, {0, 184}, {60, 178}, {130, 186}, {200, 182}, {200, 240}, {0, 240}},
       Hex(0x8a6ea8), 0.15);
  // The quarry wall cut in terraces, rising to the right; each step shows its
  // pale ledge and its dark cut face.
  for (int k = 0; k < 4; ++k) {
    double x0 = 150 + k * 36, yR = 60 + k * 40, yL = yR + 34;
    std::vector<Pt> face = {{x0, yL}, {512, yR}, {512, 240}, {x0, 240}};
    Poly(cr, face, Mix(kQRock, kQRockDark, k * 0.22), 0.2);
    Poly(cr, {{x0, yL}, {512, yR}, {512, yR + 4}, {x0 + 6, yL + 4}}, Lighten(kQRock, 0.25 - k * 0.04),
         0.1, 0);
    for (int i = 0; i < 9; ++i) {
      double x = rng.Range(x0 + 10, 505), y = yL + (yR - yL) * (x - x0) / (512 - x0) + rng.Range(8, 30);
      VLine(cr, x, y, std::min(238.0, y + rng.Range(4, 10)), Darken(kQRock, 0.28));
    }
  }
  // Crystal seams showing in the cut faces.
  QCrystal(cr, 330, 142, 10, 24, kQAmethyst, 3);
  QCrystal(cr, 436, 112, 8, 18, kQTeal, -2);
  QCrystal(cr, 480, 190, 12, 30, kQPink, 2);
  QCrystal(cr, 262, 200, 8, 16, kQTeal, 1);
  // Cut blocks stacked ready to haul.
  Box(cr, 214, 212, 26, 20, Hex(0x8a6ac0), 0.3);
  Box(cr, 240, 218, 22, 14, Hex(0x7a5ab0), 0.3);
  Box(cr, 222, 198, 20, 14, Hex(0x9a7ad0), 0.3);
  // A wooden crane and a cart on the left, by the path to the village.
  Box(cr, 96, 96, 6, 134, Hex(0x6a4a3a), 0.2);
  Line(cr, 99, 98, 170, 80, kInk, 4);
  Line(cr, 99, 98, 170, 80, Hex(0x7a5a42), 2);
  Line(cr, 99, 130, 124, 92, Hex(0x6a4a3a), 2);
  VLine(cr, 166, 82, 132, Hex(0x2a2030));
  Box(cr, 156, 132, 20, 14, Hex(0x9a6ae0), 0.3);  // a crystal block on the hook
  Box(cr, 86, 224, 26, 8, Hex(0x5a3a2a), 0.2);
  Box(cr, 30, 208, 46, 18, Hex(0x6a4a3a), 0.2);
  HLine(cr, 31, 74, 214, Hex(0x4a3228));
  Oval(cr, 40, 228, 6, 6, Hex(0x3a2c2a), 0.2);
  Oval(cr, 66, 228, 6, 6, Hex(0x3a2c2a), 0.2);
  QCrystal(cr, 44, 208, 8, 14, kQTeal, 0);
  QCrystal(cr, 58, 208, 7, 18, kQAmethyst, 1);
  // The quarry floor, with the village path going off to the left.
  VGrad(cr, 0, 226, 512, 57, Hex(0x5a4478), Hex(0x7a62a0));
  HLine(cr, 0, 511, 226, Darken(Hex(0x5a4478), 0.3));
  for (int i = 0; i < 8; ++i) Oval(cr, 10 + i * 40, 250 + (i % 2) * 4, 12, 3, Hex(0x9a86b8), 0.2, 0);
  for (int i = 0; i < 50; ++i)
    Oval(cr, rng.Range(0, 512), rng.Range(230, 282), rng.Range(1, 3), 1, Hex(0x4a3868), 0, 0);
  // Rubble heaps at the wall's foot.
  Poly(cr, {{300, 240}, {318, 224}, {344, 222}, {360, 240}}, kQRockDark, 0.2);
  Poly(cr, {{420, 238}, {438, 220}, {466, 218}, {484, 238}}, kQRockDark, 0.2);
  for (int i = 0; i < 10; ++i)
    Oval(cr, rng.Range(290, 500), rng.Range(238, 246), rng.Range(2, 4), 1.5, kQRock, 0.2);
}

// ---- Shadows ---------------------------------------------------------------------------

}  // namespace

PAINT("gfx\\grendak_sky1.png") { StormSky(cr, true); }
PAINT("gfx\\grendak_sky2.png") { StormSky(cr, false); }
PAINT("gfx\\ystra_lightning.png") { ChunkyFrames(cr, entry, [](cairo_t* c, int f) { Bolt(c, f); }); }

PAINT("gfx\\grendak_lab.png") { PaintLab(cr); }
PAINT("gfx\\grendak_lablight.png") { PaintLabLight(cr); }

PAINT("gfx\\grendak_diningroom.png") { PaintDiningRoom(cr); }
PAINT("gfx\\grendak_diningroom_lightning.png") {
  LitTwin(cr, PaintDiningRoom, DiningFlashPatches, kFlash, 6);
}
PAINT("gfx\\grendak_labdoor.png") { PaintLabDoor(cr); }

PAINT("gfx\\grendak_entrance.png") { PaintEntrance(cr); }
PAINT("gfx\\grendak_entrance_lightning.png") { LitTwin(cr, PaintEntrance, nullptr, kFlash, 8); }

PAINT("gfx\\grendak_ships.png") { PaintGraveyard(cr); }
PAINT("gfx\\grendak_ships_lightning.png") { LitTwin(cr, PaintGraveyard, nullptr, kFlash, 8); }
PAINT("gfx\\ship_doors.png") { PaintShipDoors(cr, entry); }
PAINT("gfx\\transmutaion_machine.png") { PaintMachineLight(cr, entry); }
PAINT("gfx\\transmutation_screen.png") { PaintTransmutationScreen(cr, entry); }

PAINT("gfx\\grendak_startlocation.png") { PaintWilderness(cr); }
PAINT("gfx\\grendak_start_lightning.png") { LitTwin(cr, PaintWilderness, nullptr, kFlash, 8); }

PAINT("gfx\\foreground52.png") { PaintForeground52(cr); }
PAINT("gfx\\foreground53.png") { PaintForeground53(cr); }
PAINT("gfx\\foreground54.png") { PaintForeground54(cr); }

// Dining room: the two windows and the candles give light; the corners and the
// low wall behind the table lie dark.
PAINT("gfx\\ShadowScreen51.png") {
  ShadowScreen(cr, 0.85, {{340, 200, 200, 0.9}, {680, 200, 200, 0.9}, {510, 360, 150, 0.8},
                          {510, 470, 380, 0.6}, {30, 400, 90, 0.4}});
}
// Entrance: the house's front lies in its own shadow; the open garden is lighter.
PAINT("gfx\\ShadowScreen52.png") {
  ShadowScreen(cr, 0.75, {{640, 200, 420, 0.95}, {148, 290, 80, 0.7}, {40, 420, 80, 0.5},
                          {600, 480, 360, 0.6}});
}

PAINT("gfx\\quarry.png") { PaintQuarry(cr); }
