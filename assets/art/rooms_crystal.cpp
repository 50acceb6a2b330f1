// The crystal world (rooms 40-43): the crystal beings' chamber (whole and
// destroyed), the learning hall, the village, and their props and overlays.
//
// Look: violet stone, faceted teal / pink / amethyst crystals that glow, a lilac
// sky. Picture coordinates are half the screen's; the shadow screens are full size.
#include <algorithm>
#include <array>
#include <cmath>

#include "assets/art/rooms_a_kit.h"

namespace {

using namespace roomsa;

constexpr Rgb kRock = Hex(0x3e2e52);
constexpr Rgb kRockDark = Hex(0x281d38);
constexpr Rgb kStone = Hex(0x5c4a72);
constexpr Rgb kTeal = Hex(0x4fd8cf);
constexpr Rgb kPink = Hex(0xe070c8);
constexpr Rgb kAmethyst = Hex(0x9a6ae0);
constexpr Rgb kCrystalLight = Hex(0xdffcff);

// ---- Kit -------------------------------------------------------------------------

// A faceted crystal standing on (x, base), leaning by tilt (pixels at the tip).
void Crystal(cairo_t* cr, double x, double base, double w, double h, Rgb c, double tilt = 0,
             bool glow = true) {
  double tipX = x + tilt, tipY = base - h;
  double sh = h * 0.18;
  if (glow) artkit::Glow(cr, x + tilt * 0.5, base - h * 0.5, std::max(w, h) * 0.7, c, 0.25);
  std::vector<Pt> body = {{x - w / 2, base}, {x - w / 2 + tilt * 0.8, tipY + sh}, {tipX, tipY},
                          {x + w / 2 + tilt * 0.8, tipY + sh}, {x + w / 2, base}};
  Poly(cr, body, c, 0.35);
  // Light facet on the left, dark on the right, a bright edge down the middle.
  Poly(cr, {{x - w / 2 + 1, base - 1}, {x - w / 2 + tilt * 0.8 + 1, tipY + sh}, {tipX, tipY + 1},
            {x + tilt * 0.4, base - 1}},
       Lighten(c, 0.3), 0.2, 0);
  Poly(cr, {{x + tilt * 0.4 + w * 0.15, base - 1}, {tipX + 1, tipY + 2},
            {x + w / 2 + tilt * 0.8 - 1, tipY + sh}, {x + w / 2 - 1, base - 1}},
       Darken(c, 0.25), 0.1, 0);
  Line(cr, tipX, tipY + 1, x + tilt * 0.4, base - 2, WithAlpha(kCrystalLight, 0.7), 1);
}

void Cluster(cairo_t* cr, double x, double base, double scale, Rgb c, std::uint64_t seed) {
  artkit::Rng rng(seed);
  for (int i = 0; i < 5; ++i) {
    double dx = rng.Range(-14, 14) * scale, h = rng.Range(14, 34) * scale;
    Crystal(cr, x + dx, base, rng.Range(5, 9) * scale, h, i % 2 ? c : Lighten(c, 0.15),
            dx * 0.4, i == 0);
  }
}

// Cavern wall between x0 and x1: rough violet stone with veins of crystal.
void CaveWall(cairo_t* cr, double x0, double x1, std::uint64_t seed) {
  VGrad(cr, x0, 0, x1 - x0, kFloorY, kRockDark, kRock);
  artkit::Rng rng(seed);
  for (int i = 0; i < 26; ++i) {
    double x = rng.Range(x0, x1), y = rng.Range(20, kFloorY - 20);
    double w = rng.Range(20, 50), h = rng.Range(10, 26);
    Poly(cr, {{x, y}, {x + w * 0.4, y - h * 0.5}, {x + w, y - h * 0.2}, {x + w * 0.9, y + h * 0.5},
              {x + w * 0.2, y + h * 0.45}},
         Lighten(kRock, rng.Range(0.0, 0.1)), 0.2, 1, kRockDark);
  }
  for (int i = 0; i < 6; ++i) {
    double x = rng.Range(x0, x1), y = rng.Range(30, 200);
    Line(cr, x, y, x + rng.Range(-30, 30), y + rng.Range(10, 30), WithAlpha(kTeal, 0.5), 1);
  }
}

void CaveCeiling(cairo_t* cr, std::uint64_t seed) {
  artkit::Rng rng(seed);
  std::vector<Pt> pts = {{0, 0}};
  for (double x = 0; x <= 520; x += 16 + rng.Int(14)) pts.push_back({x, 8 + rng.Range(0, 14)});
  pts.push_back({512, 0});
  Poly(cr, pts, kRockDark, 0.1);
  // Hanging crystals.
  for (int i = 0; i < 8; ++i) {
    double x = rng.Range(10, 500), h = rng.Range(8, 20);
    Rgb c = i % 3 == 0 ? kPink : (i % 3 == 1 ? kTeal : kAmethyst);
    Poly(cr, {{x - 3, 10}, {x + 3, 10}, {x + 1, 10 + h}}, c, 0.3);
  }
}

void CrystalFloor(cairo_t* cr) {
  VGrad(cr, 0, kFloorY, 512, 283 - kFloorY, Hex(0x3a2c4c), Hex(0x6a5680));
  HLine(cr, 0, 512, kFloorY, kInk);
  artkit::Rng rng(4001);
  // Polished flagstones.
  for (double y : {242.0, 251.0, 263.0, 278.0}) HLine(cr, 0, 512, y, Hex(0x2e2240));
  for (double x = -200; x < 720; x += 56 + rng.Int(8))
    Line(cr, x, kFloorY + 1, 256 + (x - 256) * 1.5, 283, Hex(0x2e2240), 1);
  for (int i = 0; i < 10; ++i) artkit::Glow(cr, rng.Range(0, 512), rng.Range(245, 280), 14, kTeal, 0.12);
}

// Open passage at a room edge (through the rock).
void CavePassage(cairo_t* cr, double x, double w, bool rightSide) {
  std::vector<Pt> mouth = rightSide
      ? std::vector<Pt>{{x, kFloorY}, {x + 4, 90}, {x + w * 0.6, 70}, {512, 66}, {512, kFloorY}}
      : std::vector<Pt>{{0, kFloorY}, {0, 66}, {w * 0.4, 70}, {w - 4, 90}, {w, kFloorY}};
  Poly(cr, mouth, Hex(0x1a1226), 0.1);
  cairo_save(cr);
  artkit::Polygon(cr, mouth);
  cairo_clip(cr);
  VGrad(cr, x, 60, w, kFloorY - 60, Hex(0x120c1c), Hex(0x3a2a50));
  artkit::Glow(cr, rightSide ? 512 : 0, 170, 40, kTeal, 0.3);
  cairo_restore(cr);
  Crystal(cr, rightSide ? x + 2 : x + w - 2, kFloorY, 6, 26, kTeal, rightSide ? -3 : 3);
}

// ---- Room 40: the crystal beings' chamber -------------------------------------------

// Cell at the far left; the force field sheet stands on (50..71, 104..280).
void Cell(cairo_t* cr, bool destroyed) {
  Poly(cr, {{0, 80}, {30, 84}, {52, 96}, {52, kFloorY + 6}, {0, kFloorY + 6}}, Hex(0x1c1428), 0.1);
  VGrad(cr, 0, 90, 50, 150, Hex(0x140e1e), Hex(0x2c2040));
  for (double y = 110; y < kFloorY; y += 26) HLine(cr, 0, 48, y, Hex(0x3a2c50));
  // Field emitters above and below the line of the field.
  Box(cr, 46, 90, 30, 14, destroyed ? Hex(0x3a3040) : Hex(0x6a5a80), 0.3);
  Box(cr, 46, 270, 30, 13, destroyed ? Hex(0x3a3040) : Hex(0x6a5a80), 0.3);
  if (!destroyed) {
    Crystal(cr, 61, 100, 8, 12, kPink, 0, true);
    Oval(cr, 61, 274, 8, 3, kPink, 0.4);
  } else {
    Poly(cr, {{52, 100}, {58, 92}, {66, 104}, {60, 98}}, Hex(0x6a5a80), 0.2);
    Line(cr, 50, 96, 74, 104, Hex(0x0e0a14), 1.5);
  }
}

void ChamberMonitorFrame(cairo_t* cr) {
  // The monitor sheet is drawn at (228..266, 76..106).
  Poly(cr, {{222, 70}, {272, 70}, {276, 112}, {218, 112}}, Hex(0x6a5a80), 0.3);
  Crystal(cr, 222, 78, 6, 18, kAmethyst, -2, false);
  Crystal(cr, 272, 78, 6, 18, kAmethyst, 2, false);
  Fill(cr, 240, 112, 14, 10, Hex(0x4a3a60));
}

void WallLampCrystal(cairo_t* cr, double cx, double cy) {
  Crystal(cr, cx, cy + 10, 10, 22, kTeal, 0, false);
}

void ChamberShelf(cairo_t* cr, bool destroyed) {
  // The bowl (48 px, centred at (610, 245) on screen) stands on the shelf top at
  // y 132 between x 282 and 328; nothing else rises through it. A corbel under the
  // shelf holds the gem whose light pools at (554, 272) on screen.
  Poly(cr, {{292, 138}, {318, 138}, {310, 156}, {300, 156}}, Hex(0x5a4a70), 0.25);
  Crystal(cr, 305, 154, 7, 10, kTeal, 0, false);
  if (!destroyed) {
    Box(cr, 282, 132, 46, 6, Hex(0x9a8ab4), 0.3);
    HLine(cr, 283, 327, 133, Hex(0xe0d4f8));  // the lit top of the lip
    HLine(cr, 283, 327, 136, Hex(0x6a5a86));
  } else {
    Poly(cr, {{282, 132}, {300, 132}, {296, 138}, {282, 138}}, Hex(0x8a7aa0), 0.3);
    Poly(cr, {{304, 136}, {326, 142}, {324, 147}, {302, 141}}, Hex(0x8a7aa0), 0.3);
  }
}

void PaintChamber(cairo_t* cr, bool destroyed) {
  CaveWall(cr, 0, 512, 4010);
  CaveCeiling(cr, 4011);
  CrystalFloor(cr);
  // Two great crystal pillars framing the chamber.
  Crystal(cr, 150, kFloorY, 22, 150, kAmethyst, -4);
  Crystal(cr, 430, kFloorY, 24, 170, kAmethyst, 5);
  // Lamp crystals where the light pools glow (106,254) and (554,272) on screen.
  WallLampCrystal(cr, 74, 126);
  ChamberShelf(cr, destroyed);
  if (!destroyed) ChamberMonitorFrame(cr);
  // A low altar of the crystal beings in the middle of the back wall.
  Poly(cr, {{190, 236}, {196, 214}, {340, 214}, {346, 236}}, kStone, 0.3);
  for (int i = 0; i < 5; ++i) Crystal(cr, 206 + i * 30, 214, 7, 18 + (i % 2) * 10, i % 2 ? kPink : kTeal, 0, false);
  Cell(cr, destroyed);
  CavePassage(cr, 492, 20, true);
  if (destroyed) {
    // The chamber after the creature's fit: the monitor torn out, cracks, shards.
    Poly(cr, {{222, 70}, {250, 72}, {244, 100}, {218, 112}}, Hex(0x2a2038), 0.1);
    Line(cr, 236, 80, 252, 108, Hex(0xff9040), 1);
    artkit::Rng rng(4020);
    for (int k = 0; k < 5; ++k) {
      double x = rng.Range(100, 480), y = rng.Range(40, 200);
      cairo_move_to(cr, x, y);
      for (int s = 0; s < 5; ++s) cairo_rel_line_to(cr, rng.Range(-12, 12), rng.Range(4, 14));
      artkit::SetColour(cr, Hex(0x120c1a));
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
    // The right pillar broken off.
    Poly(cr, {{418, 120}, {442, 110}, {446, 124}, {420, 132}}, Hex(0x2a2038), 0.1);
    for (int k = 0; k < 14; ++k) {
      double x = rng.Range(80, 500), y = rng.Range(240, 280);
      Rgb c = k % 3 == 0 ? kPink : (k % 3 == 1 ? kTeal : kAmethyst);
      Poly(cr, {{x, y}, {x + rng.Range(3, 8), y - rng.Range(2, 6)}, {x + rng.Range(6, 12), y}},
           Darken(c, 0.2), 0.2);
    }
    for (int k = 0; k < 3; ++k) artkit::Glow(cr, 150 + k * 120, 160, 50, Hex(0x100818), 0.6);
  }
}

// The beings' monitor: 4 frames of slowly turning crystal patterns.
void PaintQuassidMonitor(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    Box(c, 0, 0, 38, 30, Hex(0x6a5a80), 0.3);
    Box(c, 2, 2, 34, 26, Hex(0x140e22), 0);
    cairo_save(c);
    cairo_rectangle(c, 3, 3, 32, 24);
    cairo_clip(c);
    double a = i * M_PI / 6;
    for (int k = 0; k < 3; ++k) {
      double r = 4 + k * 4;
      Rgb col = k == 0 ? kPink : (k == 1 ? kTeal : kAmethyst);
      std::vector<Pt> hex;
      for (int s = 0; s < 6; ++s) {
        double t = a * (k % 2 ? -1 : 1) + s * M_PI / 3;
        hex.push_back({19 + std::cos(t) * r * 1.3, 15 + std::sin(t) * r});
      }
      artkit::Polygon(c, hex);
      artkit::SetColour(c, col);
      cairo_set_line_width(c, 1);
      cairo_stroke(c);
    }
    artkit::Glow(c, 19, 15, 8, kCrystalLight, 0.6);
    for (int k = 0; k < 4; ++k) Fill(c, 4 + k * 8, 24, 4, 1, (k + i) % 4 == 0 ? kPink : Hex(0x3a2a50));
    cairo_restore(c);
  });
}

// A pool of crystal light (drawn with a breathing alpha).
void PaintMonitorGlows(cairo_t* cr, const studio::ImageSpec& entry) {
  Chunky(cr, 0, 0, entry.width, entry.height, [](cairo_t* c) {
    // 41 x 31 here: a soft diamond of light with a bright core.
    Oval(c, 20.5, 15.5, 19, 14, Hex(0x5ad8d0), 0, 0);
    Oval(c, 20.5, 15.5, 13, 9, Hex(0x9af0ea), 0, 0);
    Oval(c, 20.5, 15.5, 6, 4, Hex(0xeaffff), 0, 0);
  });
}

// The force field: 0 faint sparkle, 1-3 rising, 4 full, 5 brightest.
void PaintForceField(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    // 21 x 176 here.
    artkit::Rng rng(4100 + i);
    const double level[] = {0, 0.3, 0.6, 0.85, 1, 1};
    double top = 176 - level[i] * 170;
    Rgb col = i == 5 ? Hex(0xffb0f0) : kPink;
    if (i > 0) {
      // The curtain: wavy glowing strands with gaps, rising from the floor.
      for (int k = 0; k < 4; ++k) {
        double x0 = 3.5 + k * 4.5;
        cairo_move_to(c, x0, 176);
        for (double y = 176; y >= top; y -= 2)
          cairo_line_to(c, x0 + 1.4 * std::sin(y * 0.11 + k * 1.7 + i * 0.9), y);
        artkit::SetColour(c, k % 2 ? col : Lighten(col, 0.35));
        cairo_set_line_width(c, i == 5 ? 2.2 : 1.6);
        cairo_stroke(c);
      }
      for (double y = top + 8 + (i * 7) % 20; y < 170; y += 30)
        Fill(c, 3, y, 15, 1, Lighten(col, 0.7));
      Fill(c, 2, top, 17, 2, Hex(0xffffff));
    }
    // Sparkles, always.
    int count = i == 0 ? 18 : 10;
    for (int k = 0; k < count; ++k) {
      double x = rng.Range(2, 19), y = rng.Range(i == 0 ? 4 : top - 6, 174);
      Fill(c, std::floor(x), std::floor(y), 1, 1, Hex(0xffffff));
      if (k % 3 == 0) {
        Fill(c, std::floor(x) - 1, std::floor(y), 3, 1, Lighten(col, 0.4));
        Fill(c, std::floor(x), std::floor(y) - 1, 1, 3, Lighten(col, 0.4));
      }
    }
  });
}

// ---- Room 41: the learning hall -------------------------------------------------------

constexpr double kHeadX = 236;  // centre of the machine's head (the hat sits on it)

void LearningComputer(cairo_t* cr) {
  // Base with a ledge whose top is at y 217 (the bottle, centred at (413, 405) on
  // screen, stands on it).
  Poly(cr, {{186, 262}, {190, 221}, {282, 221}, {286, 262}}, Hex(0x7a6a92), 0.3);
  Box(cr, 186, 217, 100, 7, Hex(0xa898c0), 0.3);
  for (int i = 0; i < 4; ++i) Fill(cr, 196 + i * 22, 232, 14, 20, Hex(0x5a4a70));
  for (int i = 0; i < 4; ++i) Lamp(cr, 203 + i * 22, 238, 1.5, i % 2 ? kTeal : kPink, 2);
  // Neck and head; the thinking display is on the head's face (221..241, 171..193).
  Box(cr, kHeadX - 8, 198, 16, 22, Hex(0x5a4a70), 0.2);
  artkit::RoundedRect(cr, kHeadX - 22, 167, 44, 32, 6);
  artkit::OutlineFill(cr, Hex(0x9a8ab8), kInk, 1, 0.35);
  Box(cr, 220, 170, 22, 24, Hex(0x100a1a), 0);
  Crystal(cr, kHeadX + 14, 172, 4, 10, kTeal, 2, false);
  Crystal(cr, kHeadX - 16, 172, 4, 8, kPink, -2, false);
  // The answer screen on the wall above (its sheet sits on 213..236, 112..136).
  Box(cr, 209, 108, 31, 32, Hex(0x6a5a80), 0.3);
  Box(cr, 212, 111, 25, 26, Hex(0x100a1a), 0);
  Line(cr, 224, 140, 226, 160, Hex(0x5a4a70), 2);
  // Cables.
  cairo_move_to(cr, 282, 240);
  cairo_curve_to(cr, 320, 250, 330, 200, 360, 236);
  artkit::SetColour(cr, kInk);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void HallDoorway(cairo_t* cr) {
  // Open doorway at the left (the door sheet covers 0..78, 84..265 while shut).
  Poly(cr, {{0, 78}, {70, 78}, {84, 90}, {84, kFloorY + 4}, {0, kFloorY + 4}}, Hex(0x8a7aa0), 0.3);
  Poly(cr, {{0, 90}, {60, 90}, {70, 100}, {70, kFloorY}, {0, kFloorY}}, Hex(0x120c1c), 0.1);
  VGrad(cr, 0, 100, 66, kFloorY - 100, Hex(0x100a18), Hex(0x3a2a54));
  artkit::Glow(cr, 20, 180, 40, kPink, 0.25);
  Crystal(cr, 78, 86, 8, 20, kTeal, 2, false);
}

void PaintLearningHall(cairo_t* cr) {
  // A built hall: smooth stone blocks rather than raw cave.
  VGrad(cr, 0, 0, 512, kFloorY, Hex(0x34284a), Hex(0x4e3e66));
  for (double y = 20; y < kFloorY; y += 24) HLine(cr, 0, 512, y, Hex(0x2a2040));
  for (double y = 20, r = 0; y < kFloorY; y += 24, ++r)
    for (double x = (int(r) % 2) * 30; x < 512; x += 60) VLine(cr, x, y, y + 24, Hex(0x2a2040));
  CrystalFloor(cr);
  // Skylight high on the right, where the hall light comes from (391..461).
  Box(cr, 394, 6, 64, 20, Hex(0x8a7aa0), 0.3);
  Box(cr, 398, 9, 56, 14, Hex(0xf0e0ff), 0.4);
  for (int i = 1; i < 4; ++i) VLine(cr, 398 + i * 14, 9, 23, Hex(0x8a7aa0));
  // The skylight's light falls all the way to a lit patch on the floor; the
  // flickering overlay brightens its upper part.
  Poly(cr, {{397, 26}, {455, 26}, {465, 250}, {403, 250}}, Hex(0xe8dcff, 0.12), 0, 0);
  Oval(cr, 434, 250, 42, 7, Hex(0x8a76a8), 0.2, 0);
  // Banners of learning with crystal symbols.
  for (int i = 0; i < 3; ++i) {
    double x = 112 + i * 110;
    if (i == 1) continue;  // the computer stands there
    Box(cr, x, 40, 36, 90, i ? Hex(0x6a3a7a) : Hex(0x3a5a7a), 0.2);
    Poly(cr, {{x, 130}, {x + 18, 140}, {x + 36, 130}}, i ? Hex(0x6a3a7a) : Hex(0x3a5a7a), 0.2);
    Crystal(cr, x + 18, 100, 10, 30, i ? kPink : kTeal, 0, false);
  }
  // Benches for the pupils.
  Box(cr, 330, 212, 60, 8, Hex(0x7a6a92), 0.3);
  Fill(cr, 334, 220, 4, 16, Hex(0x5a4a70));
  Fill(cr, 382, 220, 4, 16, Hex(0x5a4a70));
  LearningComputer(cr);
  HallDoorway(cr);
  // Arched way out to the village at the right edge.
  Poly(cr, {{488, kFloorY + 4}, {488, 96}, {500, 80}, {512, 76}, {512, kFloorY + 4}}, Hex(0x8a7aa0), 0.3);
  Poly(cr, {{494, kFloorY}, {494, 100}, {504, 88}, {512, 86}, {512, kFloorY}}, Hex(0x1a1226), 0.1);
  VGrad(cr, 496, 100, 16, kFloorY - 100, Hex(0x6a4e88, 0.6), Hex(0xc89ad8, 0.8));
}

// The shut door at the left edge.
void PaintHallDoor(cairo_t* cr, const studio::ImageSpec& entry) {
  Chunky(cr, 0, 0, entry.width, entry.height, [](cairo_t* c) {
    // 78 x 181.5 here, over the doorway (picture 0..78, 84..265).
    cairo_translate(c, 0, -84);
    Poly(c, {{0, 90}, {60, 90}, {70, 100}, {70, kFloorY}, {0, kFloorY}}, Hex(0x6a58a0), 0.35);
    // Crystal inlays in a diamond pattern.
    for (int r = 0; r < 4; ++r)
      for (int k = 0; k < 2; ++k) {
        double x = 18 + k * 30 + (r % 2) * 15, y = 112 + r * 32;
        Poly(c, {{x, y - 10}, {x + 7, y}, {x, y + 10}, {x - 7, y}}, r % 2 ? kTeal : kPink, 0.4);
      }
    Fill(c, 62, 150, 4, 16, Hex(0xc8b8e0));
    Box(c, 0, kFloorY - 6, 72, 6, Hex(0x4a3a70), 0.2);
    // The frame.
    Poly(c, {{70, 100}, {78, 94}, {78, kFloorY + 8}, {70, kFloorY}}, Hex(0x8a7aa0), 0.3);
  });
}

// The shaft of light from the skylight.
void PaintHallLight(cairo_t* cr, const studio::ImageSpec& entry) {
  Chunky(cr, 0, 0, entry.width, entry.height, [](cairo_t* c) {
    // 70 x 147 here, starting at the skylight (picture 391, 18). It fades towards
    // the colour of the dim shaft that the hall's picture carries on to the floor,
    // so that the two meet without an edge.
    constexpr Rgb kDimShaft = Hex(0x584870);
    cairo_save(c);
    artkit::Polygon(c, {{6, 0}, {64, 0}, {70, 147}, {10, 147}});
    cairo_clip(c);
    VGrad(c, 0, 0, 70, 125, Hex(0xfff4e0), kDimShaft);
    Fill(c, 0, 125, 70, 22, kDimShaft);
    cairo_restore(c);
    cairo_save(c);
    artkit::Polygon(c, {{20, 0}, {50, 0}, {56, 147}, {26, 147}});
    cairo_clip(c);
    VGrad(c, 0, 0, 70, 125, Hex(0xffffff), kDimShaft);
    Fill(c, 0, 125, 70, 22, kDimShaft);
    cairo_restore(c);
  });
}

// The computer thinking: 5 frames on its face display.
void PaintComputerSequence(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    // 20 x 22 here.
    Fill(c, 0, 0, 20, 22, Hex(0x100a1a));
    // Eyes glancing about, a wavy mouth, a progress bar filling up.
    const Pt look[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, 0}};
    for (int e = 0; e < 2; ++e) {
      double ex = 6 + e * 8, ey = 6;
      Oval(c, ex, ey, 3, 3, Hex(0xdaf8ff), 0, 0);
      Fill(c, std::floor(ex + look[i].x) - 1 + 1, std::floor(ey + look[i].y) - 1 + 1, 2, 2, Hex(0x1a1420));
    }
    cairo_move_to(c, 3, 13);
    for (int x = 3; x <= 17; ++x) cairo_line_to(c, x, 13 + std::sin(x * 0.9 + i * 1.3) * 1.5);
    artkit::SetColour(c, i % 2 ? kPink : kTeal);
    cairo_set_line_width(c, 1);
    cairo_stroke(c);
    for (int k = 0; k < 5; ++k) Fill(c, 3 + k * 3, 18, 2, 2, k <= i ? kTeal : Hex(0x2a2040));
    Box(c, 0, 0, 20, 22, Hex(0x0, 0.0), 0, kInk);
  });
}

// The computer's answers: 0 its silly first answer, 1 the test passed.
void PaintComputerAnswer(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    // 23 x 24 here.
    Fill(c, 0, 0, 23, 24, Hex(0x100a1a));
    if (i == 0) {
      artkit::Text(c, 11.5, 15, "?!", 12, kPink, true, artkit::Align::Centre);
      for (int k = 0; k < 3; ++k) Fill(c, 4 + k * 6, 19, 3, 1, kTeal);
    } else {
      artkit::Glow(c, 11.5, 12, 10, Hex(0x6cff9a), 0.5);
      cairo_move_to(c, 5, 12);
      cairo_line_to(c, 10, 17);
      cairo_line_to(c, 18, 6);
      artkit::SetColour(c, Hex(0x7dffa0));
      cairo_set_line_width(c, 2.5);
      cairo_stroke(c);
    }
    Box(c, 0, 0, 23, 24, Hex(0x0, 0.0), 0, kInk);
  });
}

// Soft darkness over the hall (room 41), full size, drawn at alpha 0.57: dark
// corners, light around the skylight's shaft and the computer.
void ShadowScreen(cairo_t* cr, const std::vector<std::array<double, 4>>& lights) {
  const double w = 1024, h = 566;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, int(w), int(h));
  cairo_t* m = cairo_create(mask);
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  cairo_paint(m);
  cairo_set_operator(m, CAIRO_OPERATOR_DEST_OUT);
  for (const auto& l : lights) {
    // {cx, cy, radius, strength}
    cairo_pattern_t* g = cairo_pattern_create_radial(l[0], l[1], 0, l[0], l[1], l[2]);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, l[3]);
    cairo_pattern_add_color_stop_rgba(g, 0.6, 0, 0, 0, l[3] * 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(m, g);
    cairo_paint(m);
    cairo_pattern_destroy(g);
  }
  cairo_destroy(m);
  cairo_surface_flush(mask);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_surface_destroy(mask);
}

// ---- Room 42: the village -----------------------------------------------------------------

void Hut(cairo_t* cr, double x, double base, double w, double h, Rgb c) {
  // A dome hut grown from crystal, with a round-topped door.
  cairo_save(cr);
  cairo_rectangle(cr, x - w, base - h - 4, w * 2, h + 4);
  cairo_clip(cr);
  artkit::Ellipse(cr, x, base, w / 2, h);
  artkit::OutlineFill(cr, c, kInk, 1, 0.4);
  for (int k = -1; k <= 1; k += 2)
    Line(cr, x + k * w * 0.12, base - h * 0.99, x + k * w * 0.36, base - 1, Darken(c, 0.2), 1);
  cairo_restore(cr);
  HLine(cr, x - w / 2, x + w / 2, base, kInk);
  double dw = w * 0.15, dh = h * 0.45;
  artkit::RoundedRect(cr, x - dw, base - dh, dw * 2, dh + 1, dw);
  artkit::OutlineFill(cr, Hex(0x1a1226), kInk, 1, 0);
  artkit::Glow(cr, x, base - dh * 0.4, dw * 1.6, Hex(0xffd080), 0.3);
  Crystal(cr, x, base - h + 2, 5, 12, Lighten(c, 0.3), 0, true);
  Oval(cr, x - w * 0.3, base - h * 0.5, 3, 3, Hex(0xfff0a0), 0.3);
}

void PaintVillage(cairo_t* cr) {
  VGrad(cr, 0, 0, 512, 180, Hex(0x2a1e4a), Hex(0xc89ad8));
  artkit::Starfield(cr, 0, 0, 512, 80, 30, 4201, Hex(0xffe0ff));
  // Two moons.
  Oval(cr, 420, 40, 16, 16, Hex(0xf0e0ff), 0.3);
  Oval(cr, 412, 36, 4, 3, Hex(0xd8c0f0), 0, 0);
  Oval(cr, 452, 62, 6, 6, Hex(0xffd0e8), 0.3);
  // Crystal hills in the distance.
  // Far crystal spires, pale with distance, then nearer violet hills.
  artkit::Rng rng(4205);
  for (int i = 0; i < 14; ++i)
    Crystal(cr, rng.Range(0, 512), 176, rng.Range(8, 16), rng.Range(20, 60),
            Mix(kAmethyst, Hex(0xd8b0e0), 0.6), rng.Range(-6, 6), false);
  Fill(cr, 0, 175, 512, 70, Hex(0xa886c0));
  std::vector<Pt> hills = {{0, 200}};
  for (double x = 0; x <= 512; x += 32) hills.push_back({x, 186 + 10 * std::sin(x * 0.021 + 1.3)});
  hills.push_back({512, 240});
  hills.push_back({0, 240});
  Poly(cr, hills, Hex(0x7a5a98), 0.2);
  // Soft violet ground with pebbles.
  VGrad(cr, 0, kFloorY, 512, 283 - kFloorY, Hex(0x5a4478), Hex(0x7a62a0));
  HLine(cr, 0, 512, kFloorY, Darken(Hex(0x5a4478), 0.3));
  for (int i = 0; i < 40; ++i)
    Oval(cr, rng.Range(0, 512), rng.Range(240, 282), rng.Range(1, 3), 1, Hex(0x4a3868), 0, 0);
  // A path of light stones.
  for (int i = 0; i < 12; ++i) Oval(cr, 20 + i * 44, 250 + (i % 2) * 4, 12, 3, Hex(0x9a86b8), 0.2, 0);
  Hut(cr, 90, 232, 70, 56, Hex(0x5a9ad0));
  Hut(cr, 250, 226, 56, 44, Hex(0xc070b0));
  Hut(cr, 400, 234, 80, 64, Hex(0x7a6ad0));
  Cluster(cr, 170, 236, 1.0, kTeal, 4202);
  Cluster(cr, 330, 236, 0.8, kPink, 4203);
  Cluster(cr, 490, 236, 1.1, kTeal, 4204);
}

void PaintForeground42(cairo_t* cr) {
  // Crystal plants in front at the bottom corners.
  Cluster(cr, 20, 288, 1.6, kTeal, 4211);
  Cluster(cr, 500, 290, 1.8, kPink, 4212);
  Oval(cr, 30, 284, 40, 8, Hex(0x3a2c4c), 0.2);
  Oval(cr, 492, 284, 44, 8, Hex(0x3a2c4c), 0.2);
}

void PaintForeground43(cairo_t* cr) {
  // Quarry: broken rock and cut crystal blocks in front at the lower left,
  // a small cluster at the lower right.
  Poly(cr, {{0, 283}, {0, 250}, {20, 240}, {48, 246}, {70, 262}, {84, 283}}, Hex(0x5a4868), 0.3);
  Poly(cr, {{20, 283}, {30, 262}, {56, 260}, {62, 283}}, Hex(0x6a5878), 0.3);
  Crystal(cr, 74, 284, 10, 30, kAmethyst, 4);
  Cluster(cr, 500, 290, 1.2, kTeal, 4221);
  Poly(cr, {{470, 283}, {480, 270}, {512, 266}, {512, 283}}, Hex(0x5a4868), 0.3);
}

}  // namespace

PAINT("gfx\\quassids_chamber.png") { PaintChamber(cr, false); }
PAINT("gfx\\quassids_chamber_destroyed.png") { PaintChamber(cr, true); }
PAINT("gfx\\quassid_monitor.png") { PaintQuassidMonitor(cr, entry); }
PAINT("gfx\\quassid_monitor_glows.png") { PaintMonitorGlows(cr, entry); }
PAINT("gfx\\quassid_forcefield.png") { PaintForceField(cr, entry); }
PAINT("gfx\\learning_hall.png") { PaintLearningHall(cr); }
PAINT("gfx\\learning_hall_door.png") { PaintHallDoor(cr, entry); }
PAINT("gfx\\learning_hall_fx.png") { PaintHallLight(cr, entry); }
PAINT("gfx\\learningcomputer_sequence.png") { PaintComputerSequence(cr, entry); }
PAINT("gfx\\learningcomputer_answer.png") { PaintComputerAnswer(cr, entry); }
PAINT("gfx\\pheln_village.png") { PaintVillage(cr); }
PAINT("gfx\\foreground42.png") { PaintForeground42(cr); }
PAINT("gfx\\foreground43.png") { PaintForeground43(cr); }
// Hall: light from the skylight's shaft (screen 783..923) and the computer.
PAINT("gfx\\ShadowScreen41.png") {
  ShadowScreen(cr, {{850, 300, 260, 0.95}, {470, 330, 230, 0.85}, {120, 380, 150, 0.4}});
}
// Village: evening light from the sky, darker at the edges and the ground's front.
PAINT("gfx\\ShadowScreen42.png") {
  ShadowScreen(cr, {{512, 150, 520, 1.0}, {512, 420, 420, 0.7}, {180, 420, 160, 0.5},
                    {800, 420, 160, 0.5}});
}
