// The companion's home town (room 99): a sunny street of South Brindle with her
// aunt's house, its trimmed front garden and the open ground where the ship lands.
//
// Look: bright afternoon, soft blue sky, warm cream walls and red tiles, fresh
// green lawns: the one cheerful place of the journey. Picture coordinates are
// half the screen's; the scene has no exits.
#include <algorithm>
#include <cmath>

#include "assets/art/rooms_b_kit.h"

namespace {

using namespace roomsb;

constexpr Rgb kSkyTop = Hex(0x5a9ae0);
constexpr Rgb kSkyLow = Hex(0xc8e4f8);
constexpr Rgb kWallCream = Hex(0xf0dcb0);
constexpr Rgb kRoof = Hex(0xb84a3a);
constexpr Rgb kLawn = Hex(0x5ab04a);
constexpr Rgb kHedge = Hex(0x3a8a3a);
constexpr Rgb kPath = Hex(0xc8b89a);
constexpr Rgb kRoad = Hex(0x6a6a72);
constexpr Rgb kWhite = Hex(0xf8f8f4);

void Cloud(cairo_t* cr, double x, double y, double s) {
  Oval(cr, x, y + 4 * s, 22 * s, 6 * s, Hex(0xdce8f4), 0, 0);
  for (auto [dx, dy, r] : {std::array<double, 3>{-12, 0, 8}, {0, -5, 11}, {12, -1, 9}})
    Oval(cr, x + dx * s, y + dy * s, r * s, r * s * 0.8, kWhite, 0.1, 0);
}

void Tree(cairo_t* cr, double x, double base, double h) {
  Box(cr, x - 3, base - h * 0.45, 6, h * 0.45, Hex(0x7a5232), 0.2);
  for (auto [dx, dy, r] : {std::array<double, 3>{-10, -0.55, 14}, {10, -0.6, 13}, {0, -0.8, 16}})
    Oval(cr, x + dx, base + dy * h, r, r * 0.85, Hex(0x4a9a3e), 0.25);
  Oval(cr, x - 4, base - h * 0.84, 6, 4, Hex(0x6ac05a), 0, 0);
}

void Bush(cairo_t* cr, double x, double base, double w, double h, bool round) {
  if (round) {
    Oval(cr, x, base - h / 2, w / 2, h / 2, kHedge, 0.3);
  } else {
    Box(cr, x - w / 2, base - h, w, h, kHedge, 0.3);
    HLine(cr, x - w / 2 + 1, x + w / 2 - 2, base - h + 1, Lighten(kHedge, 0.3));
  }
  artkit::Rng rng(std::uint64_t(x * 31 + base));
  for (int i = 0; i < int(w / 3); ++i)
    Fill(cr, std::floor(x - w / 2 + 2 + rng.Range(0, w - 4)), std::floor(base - h + 2 + rng.Range(0, h - 4)), 1, 1,
         Lighten(kHedge, 0.2));
}

void HouseWindow(cairo_t* cr, double x, double y, double w, double h) {
  Box(cr, x - 1, y - 1, w + 2, h + 2, kWhite, 0.1);
  VGrad(cr, x + 1, y + 1, w - 2, h - 2, Hex(0x9ac8e8), Hex(0x5a8ab8));
  VLine(cr, x + std::floor(w / 2), y, y + h, kWhite);
  HLine(cr, x, x + w, y + std::floor(h / 2), kWhite);
  Line(cr, x + 2, y + h - 3, x + w / 2 - 1, y + 2, WithAlpha(kWhite, 0.7), 1);
  // Shutters and a flower box.
  Box(cr, x - 6, y - 1, 5, h + 2, Hex(0x3a7a9a), 0.2);
  Box(cr, x + w + 1, y - 1, 5, h + 2, Hex(0x3a7a9a), 0.2);
  Box(cr, x - 2, y + h + 1, w + 4, 4, Hex(0x8a5a3a), 0.2);
  for (double fx = x; fx < x + w; fx += 4) Fill(cr, fx, y + h - 1, 2, 2, fx == x ? Hex(0xe84a6a) : Hex(0xf0c040));
}

void PaintBrindle(cairo_t* cr) {
  VGrad(cr, 0, 0, 512, 200, kSkyTop, kSkyLow);
  artkit::Glow(cr, 470, 30, 60, Hex(0xfff8d0), 0.6);
  Oval(cr, 470, 30, 12, 12, Hex(0xfff4b0), 0.1, 0);
  Cloud(cr, 90, 40, 1.2);
  Cloud(cr, 260, 26, 0.9);
  Cloud(cr, 380, 60, 1.0);
  // Far hills and the town's roofs beyond.
  Poly(cr, {{0, 170}, {80, 150}, {180, 160}, {290, 144}, {400, 156}, {512, 146}, {512, 200}, {0, 200}},
       Hex(0x8ac87a), 0.15, 0);
  artkit::Rng rng(9901);
  for (double x = 150; x < 512; x += rng.Range(18, 30)) {
    double h = rng.Range(10, 18), w = rng.Range(14, 22);
    Fill(cr, x, 186 - h, w, h, Hex(0xe8d8c0));
    Poly(cr, {{x - 2, 186 - h}, {x + w / 2, 178 - h}, {x + w + 2, 186 - h}}, Hex(0xc86a5a), 0.1, 0);
    Fill(cr, x + 4, 180 - h + 10, 3, 3, Hex(0x7aa0c8));
  }
  Poly(cr, {{300, 186}, {306, 150}, {312, 186}}, Hex(0xa8a0a0), 0.2);  // the church spire
  Tree(cr, 330, 200, 60);
  Tree(cr, 450, 196, 50);
  // The aunt's house on the left: cream walls, red tiled roof, a green door.
  Poly(cr, {{8, 92}, {110, 40}, {212, 92}}, kRoof, 0.2);
  for (double y = 56; y < 92; y += 6) {
    double half = (y - 40) * 102 / 52;
    HLine(cr, 110 - half + 2, 110 + half - 2, y, Darken(kRoof, 0.2));
  }
  Box(cr, 150, 36, 14, 30, Hex(0xa05a4a), 0.2);  // chimney
  Fill(cr, 148, 34, 18, 3, Hex(0x7a4a3a));
  Box(cr, 20, 90, 180, 112, kWallCream, 0.12);
  HouseWindow(cr, 40, 108, 26, 24);
  HouseWindow(cr, 150, 108, 26, 24);
  HouseWindow(cr, 40, 152, 26, 24);
  HouseWindow(cr, 150, 152, 26, 24);
  // Porch and front door.
  Box(cr, 92, 140, 36, 62, Hex(0x3a8a5a), 0.2);
  Box(cr, 96, 146, 28, 24, Hex(0x2e7a4e), 0.1);
  Box(cr, 96, 174, 28, 24, Hex(0x2e7a4e), 0.1);
  Oval(cr, 118, 172, 2, 2, Hex(0xe8c040), 0.3);
  Poly(cr, {{84, 140}, {110, 126}, {136, 140}}, kRoof, 0.2);
  Box(cr, 86, 140, 4, 62, kWhite, 0.2);
  Box(cr, 130, 140, 4, 62, kWhite, 0.2);
  Box(cr, 84, 200, 52, 6, Hex(0xd8d0c0), 0.2);
  // Front garden: lawn, a path to the door, clipped bushes and a white picket fence.
  Fill(cr, 0, 200, 512, 36, kLawn);
  HLine(cr, 0, 511, 200, Darken(kLawn, 0.2));
  for (int i = 0; i < 120; ++i)
    Fill(cr, std::floor(rng.Range(0, 512)), std::floor(rng.Range(202, 236)), 1, 1, Lighten(kLawn, 0.2));
  Poly(cr, {{96, 206}, {124, 206}, {130, 236}, {90, 236}}, kPath, 0.15);
  Bush(cr, 36, 206, 24, 18, false);
  Bush(cr, 66, 206, 18, 18, true);
  Bush(cr, 156, 206, 18, 18, true);
  Bush(cr, 186, 206, 24, 18, false);
  Bush(cr, 226, 214, 20, 26, true);
  Oval(cr, 226, 190, 4, 5, kHedge, 0.3);  // topiary bobble
  for (double x = 250; x < 300; x += 8) Fill(cr, x, 204, 3, 4, Hex(0xe84a6a));  // a flower bed
  for (double x = 254; x < 300; x += 8) Fill(cr, x, 206, 3, 3, Hex(0xf0c040));
  for (double x = 0; x < 244; x += 7) {
    if (x > 84 && x < 136) continue;
    Poly(cr, {{x, 236}, {x, 222}, {x + 2, 219}, {x + 4, 222}, {x + 4, 236}}, kWhite, 0.1, 1);
  }
  HLine(cr, 0, 84, 226, kWhite);
  HLine(cr, 136, 243, 226, kWhite);
  // A letterbox and a garden gnome.
  Box(cr, 140, 214, 8, 8, Hex(0xc83a3a), 0.2);
  Fill(cr, 143, 222, 2, 14, Hex(0x5a5a5a));
  Poly(cr, {{264, 224}, {268, 212}, {272, 224}}, Hex(0xc83a3a), 0.2);
  Oval(cr, 268, 228, 4, 5, Hex(0x3a6ac8), 0.2);
  // The open green where the ship lands, with a bench.
  Box(cr, 350, 214, 40, 5, Hex(0x8a5a3a), 0.2);
  Fill(cr, 354, 219, 3, 10, Hex(0x5a3a2a));
  Fill(cr, 384, 219, 3, 10, Hex(0x5a3a2a));
  Box(cr, 350, 204, 40, 4, Hex(0x8a5a3a), 0.2);
  // A narrow pavement, then the street: the ship lands on the street and the hero
  // walks it (feet at screen y ~550, picture 275), so the road fills the bottom
  // from just below the garden fence. Its middle line runs behind the feet.
  VGrad(cr, 0, 236, 512, 9, Hex(0xd8d0c0), Hex(0xc0b8a8));
  HLine(cr, 0, 511, 236, Darken(kPath, 0.3));
  for (double x = 0; x < 512; x += 24) VLine(cr, x, 237, 244, Hex(0xa8a090));
  Fill(cr, 0, 245, 512, 3, Hex(0x9a9088));  // kerb
  HLine(cr, 0, 511, 247, Hex(0x7a726c));
  VGrad(cr, 0, 248, 512, 35, Hex(0x5a5a62), kRoad);
  artkit::Rng grit(9902);
  for (int i = 0; i < 160; ++i)
    Fill(cr, std::floor(grit.Range(0, 512)), std::floor(grit.Range(249, 283)), 1, 1,
         grit.Chance(0.5) ? Hex(0x62626a) : Hex(0x55555c));
  for (double x = 10; x < 512; x += 60) Fill(cr, x, 262, 26, 2, kWhite);
  // Lamp post; the scene ends in hedges at both sides.
  Fill(cr, 300, 180, 3, 56, Hex(0x2a4a3a));
  Box(cr, 296, 172, 11, 9, Hex(0x2a4a3a), 0.2);
  Fill(cr, 298, 175, 7, 4, Hex(0xfff0c0));
  Bush(cr, 6, 236, 14, 40, false);
  Bush(cr, 506, 236, 14, 44, false);
}

}  // namespace

PAINT("gfx\\brindle.png") { PaintBrindle(cr); }
