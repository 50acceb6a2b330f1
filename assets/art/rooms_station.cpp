// The space station (rooms 20-30): control deck, hallways with windows onto the
// star field the game scrolls behind them, stasis room, teleport room, microfilm
// room, crew chambers, solar stacks; and their props.
//
// Look: pale blue-grey metal, orange trim, cool ceiling lights, dark floor grating.
// Picture coordinates are half the screen's.
#include <algorithm>
#include <cmath>

#include "assets/art/rooms_a_kit.h"

namespace {

using namespace roomsa;

constexpr Rgb kHull = Hex(0x6b7b8e);
constexpr Rgb kHullDark = Hex(0x485566);
constexpr Rgb kHullDeep = Hex(0x2c3440);
constexpr Rgb kTrim = Hex(0xe0782a);
constexpr Rgb kLight = Hex(0xd6f2ff);
constexpr Rgb kScreen = Hex(0x10242c);
constexpr Rgb kGlowGreen = Hex(0x6cffb0);
constexpr Rgb kRed = Hex(0xff4030);
constexpr Rgb kSlime = Hex(0x6ad83a);

// ---- Kit ------------------------------------------------------------------------

void StationCeiling(cairo_t* cr) {
  VGrad(cr, 0, 0, 512, 24, Hex(0x262d38), Hex(0x3a4452));
  for (double x = 12; x < 512; x += 64) {
    Box(cr, x, 8, 40, 6, Hex(0x8aa0b0), 0.2);
    Fill(cr, x + 2, 10, 36, 2, kLight);
    artkit::Glow(cr, x + 20, 16, 24, kLight, 0.25);
  }
  Fill(cr, 0, 22, 512, 3, kTrim);
  HLine(cr, 0, 512, 25, kInk);
}

void StationWall(cairo_t* cr, double x0, double x1, Rgb wall = kHull) {
  VGrad(cr, x0, 25, x1 - x0, kFloorY - 25, Lighten(wall, 0.06), Darken(wall, 0.12));
  for (double x = x0; x < x1; x += 32) VLine(cr, x, 25, kFloorY, Darken(wall, 0.25));
  HLine(cr, x0, x1, 60, Darken(wall, 0.2));
  HLine(cr, x0, x1, 180, Darken(wall, 0.2));
  // Handrail and kick plate.
  Fill(cr, x0, 178, x1 - x0, 3, Hex(0xb8c4d0));
  HLine(cr, x0, x1, 181, kInk);
  Box(cr, x0, 212, x1 - x0, 24, kHullDark, 0.15);
  Hazard(cr, x0, 230, x1 - x0, 4, Hex(0xe0b020), Hex(0x2a2a30), 4);
}

void StationFloor(cairo_t* cr) {
  VGrad(cr, 0, kFloorY, 512, 283 - kFloorY, Hex(0x2a313c), Hex(0x46505e));
  HLine(cr, 0, 512, kFloorY, kInk);
  for (double y : {241.0, 248.0, 257.0, 268.0, 281.0}) HLine(cr, 0, 512, y, Hex(0x20262f));
  for (double x = -256; x < 768; x += 24) Line(cr, x, kFloorY + 1, 256 + (x - 256) * 1.5, 283, Hex(0x262c36), 1);
  // A walkway strip with lights.
  Fill(cr, 0, 258, 512, 2, Hex(0x5a6676));
  for (double x = 8; x < 512; x += 40) Fill(cr, x, 258, 6, 2, Hex(0x9ad8ff));
}

// A see-through window: frame, then the hole (the star field is drawn behind).
void Window(cairo_t* cr, double x, double y, double w, double h, double radius) {
  artkit::RoundedRect(cr, x - 5, y - 5, w + 10, h + 10, radius + 4);
  artkit::OutlineFill(cr, kHullDark, kInk, 1, 0.3);
  artkit::RoundedRect(cr, x - 2, y - 2, w + 4, h + 4, radius + 2);
  artkit::OutlineFill(cr, Hex(0x9aa8b8), kInk, 1, 0.3);
  artkit::RoundedRect(cr, x, y, w, h, radius);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Open corridor at a room edge.
void HallOpening(cairo_t* cr, double x, double w, bool rightSide) {
  Box(cr, x - 3, 40, w + 6, kFloorY - 40, kHullDeep, 0.1);
  VGrad(cr, x, 46, w, kFloorY - 46, Hex(0x1a2028), Hex(0x3a4452));
  for (double y = 60; y < kFloorY; y += 28) HLine(cr, x, x + w, y, Hex(0x2a323e));
  Fill(cr, rightSide ? x : x + w - 3, 46, 3, kFloorY - 46, kTrim);
  Fill(cr, x, 46, w, 3, kLight);
}

void ScreenPanel(cairo_t* cr, double x, double y, double w, double h, std::uint64_t seed) {
  Box(cr, x, y, w, h, kHullDeep, 0.2);
  Box(cr, x + 2, y + 2, w - 4, h - 4, kScreen, 0);
  artkit::Rng rng(seed);
  for (double ly = y + 5; ly < y + h - 4; ly += 4)
    HLine(cr, x + 4, x + 4 + rng.Range(4, w - 10), ly, WithAlpha(kGlowGreen, 0.8));
}

void Crate(cairo_t* cr, double x, double y, double w, double h) {
  Box(cr, x, y, w, h, Hex(0x8a8070), 0.2);
  Line(cr, x + 2, y + 2, x + w - 2, y + h - 2, Hex(0x6a6050), 1);
  Line(cr, x + w - 2, y + 2, x + 2, y + h - 2, Hex(0x6a6050), 1);
  Fill(cr, x, y + 4, w, 2, kTrim);
}

// Darkens what is painted (not the see-through holes) for the lights-out room.
void Dim(cairo_t* cr, double amount) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_set_source_rgba(cr, 0.02, 0.03, 0.08, amount);
  cairo_paint(cr);
  cairo_restore(cr);
}

// ---- Room 20: the control deck ----------------------------------------------------

// Floor-standing cabinet with the open access hatch; the wires sheet covers
// (90..146, 226..264). Its hatch swings open to the left, where the hero can still
// work the panel (his centre right of 100 and left of 290).
void WireCabinet(cairo_t* cr) {
  Box(cr, 84, 150, 66, 114, kHullDark, 0.2);
  ScreenPanel(cr, 92, 158, 52, 26, 2001);
  for (int i = 0; i < 4; ++i) Lamp(cr, 98 + i * 13, 196, 1.5, i == 0 ? kRed : Hex(0x505860), 2.5);
  Box(cr, 88, 222, 60, 44, kHullDeep, 0.1);
  Fill(cr, 90, 224, 56, 40, Hex(0x0c0f14));
  // The hatch cover lies swung open at the side.
  Poly(cr, {{84, 222}, {72, 228}, {72, 270}, {84, 266}}, Hex(0x7a8a9c), 0.3);
}

void BridgeWindow(cairo_t* cr) {
  // A painted view (no star field is drawn behind this room).
  artkit::RoundedRect(cr, 196, 40, 250, 110, 12);
  artkit::OutlineFill(cr, kHullDark, kInk, 1, 0.3);
  artkit::RoundedRect(cr, 202, 46, 238, 98, 8);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  artkit::SetColour(cr, Hex(0x04060c));
  cairo_fill(cr);
  artkit::Starfield(cr, 202, 46, 238, 98, 90, 2002);
  Oval(cr, 400, 150, 70, 50, Hex(0x3a6ab0), 0.4, 0);
  Oval(cr, 390, 140, 60, 40, Hex(0x5a9ad8), 0.3, 0);
  artkit::Glow(cr, 380, 120, 40, Hex(0xcfe8ff), 0.3);
  cairo_restore(cr);
  for (int i = 1; i < 4; ++i) Fill(cr, 202 + i * 60, 46, 3, 98, kHullDark);
}

void PaintControlDeck(cairo_t* cr) {
  StationCeiling(cr);
  StationWall(cr, 0, 512, Hex(0x62788e));
  StationFloor(cr);
  // The station's west end: a solid bulkhead.
  Box(cr, 0, 25, 22, kFloorY - 25, kHullDeep, 0.2);
  Rivets(cr, 4, 32, 14, 190, 10, Hex(0x8a98a8));
  BridgeWindow(cr);
  WireCabinet(cr);
  // Navigation consoles under the window.
  Poly(cr, {{210, 200}, {430, 200}, {444, 214}, {196, 214}}, Hex(0x8a98a8), 0.3);
  Box(cr, 196, 214, 248, 22, kHullDark, 0.15);
  for (int i = 0; i < 5; ++i) ScreenPanel(cr, 214 + i * 44, 184, 34, 16, 2010 + i);
  for (int i = 0; i < 10; ++i) Fill(cr, 204 + i * 23, 206, 6, 3, i % 3 ? kGlowGreen : kRed);
  // The commander's chair.
  Box(cr, 300, 222, 40, 10, Hex(0x5a3a3a), 0.3);
  Fill(cr, 318, 232, 4, 6, kHullDeep);
  ScreenPanel(cr, 460, 70, 40, 56, 2020);
  HallOpening(cr, 494, 18, true);
}

// Wires sheet: 0 cut wires hanging out, 1 reconnected.
void PaintWires(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    // 56 x 38 here, over the dark hatch.
    Fill(c, 0, 0, 56, 38, Hex(0x0c0f14));
    Box(c, 0, 0, 56, 38, Hex(0x0, 0.0), 0, kHullDeep);
    Box(c, 6, 4, 44, 6, Hex(0x3a424e), 0.2);
    const Rgb cols[] = {kRed, Hex(0x3a8aff), Hex(0xffd040), kGlowGreen};
    for (int k = 0; k < 4; ++k) {
      double x = 12 + k * 10;
      if (i == 1) {
        Line(c, x, 8, x + 2, 22, kInk, 3);
        Line(c, x, 8, x + 2, 22, cols[k], 1.5);
        Line(c, x + 2, 22, x, 34, kInk, 3);
        Line(c, x + 2, 22, x, 34, cols[k], 1.5);
        Fill(c, x - 1, 20, 5, 4, Hex(0xb8c4d0));
      } else {
        Line(c, x, 8, x + (k % 2 ? 4 : -3), 20 + k * 2, kInk, 3);
        Line(c, x, 8, x + (k % 2 ? 4 : -3), 20 + k * 2, cols[k], 1.5);
        Line(c, x + (k % 2 ? -2 : 3), 34, x, 28 - k, kInk, 3);
        Line(c, x + (k % 2 ? -2 : 3), 34, x, 28 - k, cols[k], 1.5);
        if (k == 1) {
          artkit::Glow(c, x + 4, 21, 5, Hex(0xfff0a0), 0.8);
          Fill(c, x + 4, 21, 1, 1, Hex(0xffffff));
        }
      }
    }
    Box(c, 6, 32, 44, 4, Hex(0x3a424e), 0.2);
    if (i == 1) Lamp(c, 50, 18, 1.5, kGlowGreen, 3);
  });
}

// ---- Hallways (rooms 21/27, 22, 26, 29) --------------------------------------------

// Room 21 and 27: a wide window band.
void PaintHallway2(cairo_t* cr) {
  StationCeiling(cr);
  StationWall(cr, 0, 512);
  StationFloor(cr);
  for (int i = 0; i < 4; ++i) Window(cr, 30 + i * 122, 66, 100, 96, 10);
  for (int i = 0; i < 4; ++i) {
    double x = 30 + i * 122;
    Fill(cr, x + 49, 66, 3, 96, Hex(0x9aa8b8));  // mullion
    VLine(cr, x + 48, 66, 162, kInk);
    VLine(cr, x + 52, 66, 162, kInk);
    Box(cr, x + 30, 190, 40, 16, kHullDark, 0.2);
    Fill(cr, x + 34, 196, 32, 3, Hex(0x2a323e));
  }
  // Landmark: the green band of section B and its sign.
  Fill(cr, 16, 209, 480, 3, Hex(0x3aa060));
  Box(cr, 226, 34, 60, 16, Hex(0x18301f), 0.2);
  artkit::TextIn(cr, "DejaVu Sans", 256, 45.5, "SECTION B", 7, Hex(0x8ff0b0), true,
                 artkit::Align::Centre);
  HallOpening(cr, 0, 16, false);
  HallOpening(cr, 496, 16, true);
}

// Room 22: round portholes.
void PaintHallway1(cairo_t* cr) {
  StationCeiling(cr);
  StationWall(cr, 0, 512);
  StationFloor(cr);
  for (int i = 0; i < 5; ++i) {
    double cx = 60 + i * 98, cy = 112;
    Oval(cr, cx, cy, 40, 40, kHullDark, 0.3);
    Oval(cr, cx, cy, 36, 36, Hex(0x9aa8b8), 0.3);
    for (int k = 0; k < 8; ++k) {
      double a = k * M_PI / 4;
      Fill(cr, std::floor(cx + std::cos(a) * 38), std::floor(cy + std::sin(a) * 38), 1, 1, kInk);
    }
    CutEllipse(cr, cx, cy, 32, 32);
    // Vents between the portholes.
    if (i < 4) {
      Box(cr, cx + 40, 196, 18, 12, kHullDark, 0.2);
      for (int k = 0; k < 3; ++k) HLine(cr, cx + 42, cx + 56, 199 + k * 3, kInk);
    }
  }
  // Landmark: a yellow air main under the portholes and the way to the control deck.
  Box(cr, 16, 166, 480, 8, Hex(0xd0a030), 0.3);
  for (double x = 40; x < 496; x += 64) Box(cr, x, 164, 5, 12, Hex(0x7a6020), 0.2);
  Box(cr, 204, 32, 104, 16, Hex(0x1a2028), 0.2);
  artkit::TextIn(cr, "DejaVu Sans", 256, 43.5, "< CONTROL DECK", 7, Hex(0xf0d070), true,
                 artkit::Align::Centre);
  HallOpening(cr, 0, 16, false);
  HallOpening(cr, 496, 16, true);
}

// Room 26 (lit / dark): square windows; the fuse box sits at (343..385, 155..199).
void PaintHallway3(cairo_t* cr, bool lit) {
  StationCeiling(cr);
  StationWall(cr, 0, 512);
  StationFloor(cr);
  for (int i = 0; i < 3; ++i) Window(cr, 40 + i * 100, 62, 72, 86, 4);
  Window(cr, 430, 62, 56, 86, 4);
  // Mounting plate for the fuse box and a cable tray up to the ceiling.
  Box(cr, 340, 152, 48, 50, kHullDeep, 0.15);
  Fill(cr, 360, 25, 8, 127, kHullDark);
  VLine(cr, 360, 25, 152, kInk);
  VLine(cr, 367, 25, 152, kInk);
  artkit::TextIn(cr, "DejaVu Sans Mono", 364, 214, "PWR", 7, Hex(0xe0b020), true, artkit::Align::Centre);
  HallOpening(cr, 0, 16, false);
  HallOpening(cr, 496, 16, true);
  if (!lit) {
    Dim(cr, 0.62);
    // Emergency lamps only.
    for (double x = 32; x < 512; x += 128) Lamp(cr, x, 30, 2, kRed, 5);
    Fill(cr, 0, 258, 512, 2, Hex(0x301818));
  }
}

// Room 29: slanted windows, the laser gun's bracket at (439, 71).
void PaintHallway4(cairo_t* cr) {
  StationCeiling(cr);
  StationWall(cr, 0, 512);
  StationFloor(cr);
  for (int i = 0; i < 3; ++i) {
    double x = 40 + i * 120;
    std::vector<Pt> frame = {{x - 6, 150}, {x + 14, 56}, {x + 96, 56}, {x + 76, 150}};
    Poly(cr, frame, kHullDark, 0.3);
    Poly(cr, {{x - 2, 147}, {x + 16, 60}, {x + 92, 60}, {x + 72, 147}}, Hex(0x9aa8b8), 0.3);
    CutPoly(cr, {{x + 2, 144}, {x + 19, 63}, {x + 88, 63}, {x + 69, 144}});
  }
  // Gun bracket on the wall near the ceiling.
  Box(cr, 426, 25, 26, 30, kHullDeep, 0.2);
  Box(cr, 432, 55, 14, 16, kHullDark, 0.3);
  Oval(cr, 439, 71.5, 7, 7, kHullDeep, 0.3);
  Hazard(cr, 426, 44, 26, 4, Hex(0xe0b020), Hex(0x2a2a30), 3);
  // Landmark: the red band of the defended section and the way to the solar stacks.
  Fill(cr, 16, 209, 480, 3, Hex(0xc03a28));
  Box(cr, 150, 30, 110, 16, Hex(0x2a1414), 0.2);
  artkit::TextIn(cr, "DejaVu Sans", 205, 41.5, "SOLAR STACKS >", 7, Hex(0xffb080), true,
                 artkit::Align::Centre);
  // Scorch where the beam meets the floor (screen 696,550).
  Oval(cr, 348, 275, 16, 4, Hex(0x1a1414), 0.1, 0);
  HallOpening(cr, 0, 16, false);
  HallOpening(cr, 496, 16, true);
}

// ---- Room 23: the stasis room --------------------------------------------------------

void StasisPod(cairo_t* cr, double x) {
  artkit::RoundedRect(cr, x, 70, 44, 150, 18);
  artkit::OutlineFill(cr, kHullDark, kInk, 1, 0.3);
  artkit::RoundedRect(cr, x + 6, 80, 32, 128, 14);
  artkit::OutlineFill(cr, Hex(0x2a6a7a), kInk, 1, 0.4);
  artkit::Glow(cr, x + 22, 140, 24, Hex(0x8ff0ff), 0.3);
  Line(cr, x + 12, 90, x + 16, 130, WithAlpha(Hex(0xffffff), 0.5), 1.5);
  Box(cr, x + 4, 220, 36, 14, kHullDeep, 0.2);
  Lamp(cr, x + 22, 226, 1.5, kGlowGreen, 3);
}

void PaintStasisRoom(cairo_t* cr) {
  StationCeiling(cr);
  StationWall(cr, 0, 512, Hex(0x5e8088));
  StationFloor(cr);
  for (int i = 0; i < 6; ++i) StasisPod(cr, 30 + i * 58);
  // The air-supply console; its warning light sheet sits at (433..463, 184..203).
  Box(cr, 400, 120, 78, 116, kHullDark, 0.2);
  ScreenPanel(cr, 408, 128, 62, 40, 2301);
  artkit::TextIn(cr, "DejaVu Sans Mono", 439, 178, "AIR", 8, Hex(0xe0e8f0), true, artkit::Align::Centre);
  Box(cr, 430, 181, 36, 25, kHullDeep, 0.1);
  for (int i = 0; i < 3; ++i) Box(cr, 408 + i * 22, 212, 16, 14, Hex(0x3a4452), 0.2);
  // Ducts from the console up to the ceiling.
  Fill(cr, 410, 25, 10, 95, kHullDark);
  Fill(cr, 456, 25, 10, 95, kHullDark);
  VLine(cr, 410, 25, 120, kInk);
  VLine(cr, 466, 25, 120, kInk);
  HallOpening(cr, 0, 16, false);
  HallOpening(cr, 496, 16, true);
}

// Warning light: 0 and 1 blink red, 2 steady green.
void PaintAirWarning(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    Box(c, 0, 0, 30, 19, kHullDeep, 0.1);
    Box(c, 2, 2, 26, 15, Hex(0x14181e), 0);
    Rgb col = i == 2 ? kGlowGreen : kRed;
    bool lit = i != 1;
    if (lit) artkit::Glow(c, 15, 9.5, 14, col, 0.8);
    Oval(c, 15, 9.5, 5, 5, lit ? Lighten(col, 0.3) : Darken(col, 0.65), 0.4);
    if (lit) Fill(c, 13, 7, 2, 2, Hex(0xffffff));
  });
}

// ---- Room 24: the teleport room --------------------------------------------------------

void PaintTeleportRoom(cairo_t* cr) {
  StationCeiling(cr);
  StationWall(cr, 0, 512, Hex(0x6e6a8e));
  StationFloor(cr);
  // Wall screen frame (monitor sheet at 93..147, 133..181).
  Box(cr, 88, 128, 64, 58, kHullDeep, 0.2);
  Fill(cr, 112, 186, 16, 8, kHullDark);
  // Teleporter: emitter ring above, pad below, the beam column between (226..300).
  Box(cr, 218, 25, 90, 12, kHullDark, 0.3);
  Oval(cr, 263, 40, 44, 6, Hex(0x9aa8b8), 0.3);
  Oval(cr, 263, 40, 36, 4, Hex(0x3ad0ff), 0.4, 1, Hex(0x1a6a8a));
  VGrad(cr, 230, 44, 66, 196, Hex(0x7ad8ff, 0.18), Hex(0x7ad8ff, 0.05));
  Box(cr, 220, 46, 6, 190, kHullDark, 0.3);
  Box(cr, 300, 46, 6, 190, kHullDark, 0.3);
  for (int i = 0; i < 6; ++i) {
    Lamp(cr, 223, 70 + i * 28, 1.2, Hex(0x3ad0ff), 3);
    Lamp(cr, 303, 70 + i * 28, 1.2, Hex(0x3ad0ff), 3);
  }
  Oval(cr, 263, 248, 50, 8, kHullDark, 0.3);
  Oval(cr, 263, 245, 44, 6, Hex(0x9aa8b8), 0.3);
  Oval(cr, 263, 244, 34, 4, Hex(0x3ad0ff), 0.5, 1, Hex(0x1a6a8a));
  // The duct: a low opening right of the teleporter (see-through, lasers behind).
  Box(cr, 308, 208, 86, 52, kHullDeep, 0.2);
  Hazard(cr, 308, 204, 86, 4, Hex(0xe0b020), Hex(0x2a2a30), 4);
  CutRect(cr, 314, 215, 74, 40);
  // Air unit: a big fan intake at the right, no wider than where it answers the
  // hero (hotspot 400..450).
  Box(cr, 402, 110, 46, 100, kHullDark, 0.2);
  Oval(cr, 425, 150, 20, 20, kHullDeep, 0.2);
  for (int k = 0; k < 5; ++k) {
    double a = k * 2 * M_PI / 5;
    Poly(cr, {{425, 150}, {425 + std::cos(a) * 17, 150 + std::sin(a) * 17},
              {425 + std::cos(a + 0.6) * 17, 150 + std::sin(a + 0.6) * 17}},
         Hex(0x8a98a8), 0.3);
  }
  Oval(cr, 425, 150, 4, 4, kTrim, 0.3);
  for (int k = 0; k < 5; ++k) HLine(cr, 406, 444, 182 + k * 5, kInk);
  artkit::TextIn(cr, "DejaVu Sans Mono", 425, 124, "AIR", 7, Hex(0xe0e8f0), true, artkit::Align::Centre);
  HallOpening(cr, 0, 16, false);
  HallOpening(cr, 496, 16, true);
}

// Monitor: 0-2 static, 3 the council member of the gold planet.
void PaintMonitor(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    Box(c, 0, 0, 54, 48, Hex(0x5a6676), 0.2);
    Box(c, 3, 3, 48, 40, kScreen, 0);
    cairo_save(c);
    cairo_rectangle(c, 4, 4, 46, 38);
    cairo_clip(c);
    if (i < 3) {
      artkit::NoiseFill(c, 4, 4, 46, 38, Hex(0xd0e0e8), 0.9, 2400 + i, 1);
      for (int k = 0; k < 3; ++k) Fill(c, 4, 8 + ((k * 13 + i * 7) % 34), 46, 1, WithAlpha(Hex(0xffffff), 0.5));
    } else {
      VGrad(c, 4, 4, 46, 38, Hex(0x3a2a10), Hex(0x6a4a18));
      // A golden face with a tall crest and wide eyes.
      Poly(c, {{27, 6}, {33, 14}, {21, 14}}, Hex(0xf0c040), 0.3);
      Oval(c, 27, 24, 11, 13, Hex(0xe8b838), 0.35);
      Oval(c, 22, 22, 3, 2, Hex(0x1a1420), 0, 0);
      Oval(c, 32, 22, 3, 2, Hex(0x1a1420), 0, 0);
      Fill(c, 22, 21, 1, 1, Hex(0xffffff));
      Fill(c, 32, 21, 1, 1, Hex(0xffffff));
      HLine(c, 24, 30, 31, Hex(0x7a4a10));
      Poly(c, {{12, 42}, {16, 36}, {38, 36}, {42, 42}}, Hex(0x8a2a6a), 0.3);
    }
    for (int y = 4; y < 42; y += 2) Fill(c, 4, y, 46, 1, WithAlpha(Hex(0x000000), 0.18));
    cairo_restore(c);
    Lamp(c, 48, 45, 1, i == 3 ? kGlowGreen : kRed, 2);
  });
}

// ---- Room 25: the microfilm room ----------------------------------------------------------

void FilmCabinet(cairo_t* cr, double x, double w) {
  Box(cr, x, 120, w, 116, Hex(0x7a8878), 0.2);
  for (int r = 0; r < 5; ++r) {
    Box(cr, x + 3, 124 + r * 22, w - 6, 19, Hex(0x8a9888), 0.2);
    Fill(cr, x + w / 2 - 4, 131 + r * 22, 8, 3, Hex(0x3a4038));
  }
}

void PaintMicrofilmRoom(cairo_t* cr) {
  StationCeiling(cr);
  StationWall(cr, 0, 512, Hex(0x7a7a6a));
  StationFloor(cr);
  // Gun mount at (85.5, 99.5), high on the left wall.
  Box(cr, 74, 60, 24, 30, kHullDeep, 0.2);
  Oval(cr, 85.5, 99.5, 8, 8, kHullDark, 0.3);
  Hazard(cr, 74, 84, 24, 4, Hex(0xe0b020), Hex(0x2a2a30), 3);
  // The sign board (its sheet sits on 164..203, 105..141) and the wall button, low
  // enough in its box that the shoe the game lays there (its sole at picture y 183)
  // stands on the button.
  Box(cr, 162, 103, 43, 40, kHullDeep, 0.2);
  Box(cr, 180, 168, 20, 20, kHullDeep, 0.2);
  Box(cr, 184, 172, 12, 12, kRed, 0.4);
  Fill(cr, 170, 190, 40, 2, Hex(0xe0b020));
  // Microfilm readers and cabinets, clear of the ship at the right (357..471).
  FilmCabinet(cr, 20, 40);
  Box(cr, 226, 160, 60, 40, kHullDark, 0.2);
  ScreenPanel(cr, 232, 120, 48, 36, 2501);
  Box(cr, 240, 200, 32, 36, kHullDark, 0.2);
  Oval(cr, 300, 140, 14, 14, Hex(0x3a3a3a), 0.2);
  Oval(cr, 300, 140, 4, 4, Hex(0xc0c8d0), 0.3);
  Oval(cr, 330, 140, 14, 14, Hex(0x3a3a3a), 0.2);
  Oval(cr, 330, 140, 4, 4, Hex(0xc0c8d0), 0.3);
  Line(cr, 300, 126, 330, 126, Hex(0x7a5a2a), 2);
  FilmCabinet(cr, 480, 30);
  // Docking lights on the floor where the ship stands.
  for (int i = 0; i < 5; ++i) Fill(cr, 370 + i * 22, 254, 8, 2, Hex(0xffd040));
  HallOpening(cr, 0, 14, false);
  HallOpening(cr, 498, 14, true);
}

// Defence sign: 0 off, 1 on.
void PaintAutoguardSign(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    Box(c, 0, 0, 39, 36, Hex(0x5a6676), 0.2);
    Box(c, 2, 2, 35, 32, Hex(0x101418), 0);
    Rgb col = i == 1 ? kRed : kGlowGreen;
    artkit::TextIn(c, "DejaVu Sans", 19.5, 12, "DEFENCE", 5.5, Hex(0xd0d8e0), true, artkit::Align::Centre);
    artkit::Glow(c, 19.5, 23, 14, col, 0.5);
    artkit::TextIn(c, "DejaVu Sans", 19.5, 28, i == 1 ? "ON" : "OFF", 10, col, true, artkit::Align::Centre);
  });
}

// The laser gun: a narrow barrel ending in the muzzle at the left (at rotation 0),
// the wide body with its eye and the emitter cap at the right.
void PaintAutoguardGun(cairo_t* cr, const studio::ImageSpec&) {
  Chunky(cr, 0, 0, 70, 20, [](cairo_t* c) {
    // 35 x 10 here.
    Box(c, 2, 3.5, 12, 3, Hex(0x8a98a8), 0.3);   // barrel
    Fill(c, 0, 3.5, 2, 3, kRed);                // muzzle
    Fill(c, 6, 3.5, 1, 3, kHullDeep);           // barrel ring
    Box(c, 13, 0.5, 19, 9, kHullDark, 0.3);     // body
    Fill(c, 15, 2, 15, 1, Hex(0x8a98a8));
    Oval(c, 22, 5, 3, 3, kRed, 0.4);            // eye
    Box(c, 31, 2, 4, 6, Hex(0x5a6676), 0.2);    // emitter cap
    Fill(c, 34, 4, 1, 2, kRed);
  });
}

// ---- Room 28: crew chambers ---------------------------------------------------------------

void Bunk(cairo_t* cr, double x, double y, double w) {
  Box(cr, x, y, w, 8, Hex(0x5a6676), 0.2);
  Box(cr, x + 2, y - 5, w - 4, 5, Hex(0x4a6a9a), 0.3);
  Box(cr, x + 2, y - 7, 14, 4, Hex(0xe0e8f0), 0.2);
}

void PaintCrewChambers(cairo_t* cr) {
  StationCeiling(cr);
  StationWall(cr, 0, 512, Hex(0x7e7468));
  StationFloor(cr);
  // Bunks on the left wall.
  Box(cr, 24, 90, 6, 146, kHullDark, 0.2);
  Box(cr, 120, 90, 6, 146, kHullDark, 0.2);
  Bunk(cr, 28, 140, 94);
  Bunk(cr, 28, 200, 94);
  // The duct opening low on the wall (see-through: laser stripes behind it).
  Box(cr, 136, 208, 86, 52, kHullDeep, 0.2);
  Hazard(cr, 136, 204, 86, 4, Hex(0xe0b020), Hex(0x2a2a30), 4);
  CutRect(cr, 142, 215, 73, 39);
  // Desk with its top at y 202 (screen 404, under the bowl's shadow at x ~348).
  Box(cr, 316, 202, 70, 6, Hex(0x8a7a5a), 0.3);
  Box(cr, 320, 208, 16, 28, Hex(0x6a5a3a), 0.2);
  Fill(cr, 378, 208, 4, 28, Hex(0x6a5a3a));
  ScreenPanel(cr, 334, 132, 36, 28, 2801);
  // Wall shelf at y 178 (screen 356, under the shoe's shadow at x ~420).
  Box(cr, 398, 178, 50, 5, Hex(0x8a7a5a), 0.3);
  Fill(cr, 404, 183, 3, 8, Hex(0x5a4a2a));
  Fill(cr, 438, 183, 3, 8, Hex(0x5a4a2a));
  // Lockers at the right.
  for (int i = 0; i < 2; ++i) {
    Box(cr, 458 + i * 18, 110, 17, 126, Hex(0x7a8a9c), 0.2);
    for (int k = 0; k < 3; ++k) HLine(cr, 461 + i * 18, 472 + i * 18, 118 + k * 3, kInk);
  }
  Box(cr, 230, 70, 60, 40, kHullDark, 0.2);  // a porthole cover
  Oval(cr, 260, 90, 14, 14, Hex(0x2a3440), 0.2);
  artkit::Starfield(cr, 248, 78, 24, 24, 8, 2802);
  HallOpening(cr, 0, 14, false);
  HallOpening(cr, 498, 14, true);
}

// ---- Room 30: the solar stacks ---------------------------------------------------------------

// Stack columns, shared by the room and its electric-light overlay.
struct Stack {
  double x, w, top;
};
constexpr Stack kStacks[] = {{246, 40, 40}, {296, 44, 30}, {350, 40, 46}, {400, 44, 34}, {454, 38, 50}};

void SolarStack(cairo_t* cr, const Stack& s) {
  Box(cr, s.x, s.top, s.w, kFloorY - s.top, Hex(0x3a4252), 0.2);
  for (double y = s.top + 6; y < kFloorY - 10; y += 14) {
    Box(cr, s.x + 3, y, s.w - 6, 11, Hex(0x1f3a7a), 0.5);
    VLine(cr, s.x + s.w / 2, y + 1, y + 10, Hex(0x4a6ab0));
  }
  Box(cr, s.x - 2, s.top - 6, s.w + 4, 6, Hex(0x8a98a8), 0.3);
}

void PaintSolarStacks(cairo_t* cr) {
  StationCeiling(cr);
  StationWall(cr, 0, 512, Hex(0x566270));
  StationFloor(cr);
  for (const Stack& s : kStacks) SolarStack(cr, s);
  // The power box on the left (fuse slot sheet at 180..234, 176..205), hugging the
  // slot so that little of it lies past where the slot answers (hotspot 150..225).
  Box(cr, 175, 120, 64, 116, kHullDark, 0.2);
  Hazard(cr, 175, 120, 64, 5, Hex(0xe0b020), Hex(0x2a2a30), 4);
  Box(cr, 178, 174, 58, 33, kHullDeep, 0.1);
  for (int i = 0; i < 3; ++i) Line(cr, 228, 140 + i * 8, 234, 140 + i * 8, Hex(0x2a2a30), 3);
  Poly(cr, {{190, 134}, {198, 134}, {192, 146}, {200, 146}, {186, 164}, {190, 150}, {184, 150}},
       Hex(0xffd040), 0.2);
  // Spare parts crates by the entrance.
  Crate(cr, 40, 208, 30, 28);
  Crate(cr, 74, 218, 24, 18);
  Crate(cr, 46, 188, 22, 20);
  // The station's east end: a closed bulkhead.
  Box(cr, 496, 25, 16, kFloorY - 25, kHullDeep, 0.2);
  HallOpening(cr, 0, 14, false);
}

// Electric light on the stacks' edges (drawn additively at alpha 0.5).
void PaintElectricFx(cairo_t* cr) {
  for (const Stack& s : kStacks) {
    Fill(cr, s.x - 2, s.top - 6, s.w + 4, 2, Hex(0x9adcff));
    Fill(cr, s.x, s.top, 2, kFloorY - s.top, Hex(0x7ac8ff));
    Fill(cr, s.x + s.w - 2, s.top, 2, kFloorY - s.top, Hex(0x5aa8ff));
    for (double y = s.top + 6; y < kFloorY - 10; y += 14) Fill(cr, s.x + 3, y, s.w - 6, 1, Hex(0x6ab8ff));
  }
  // The floor in front of the stacks catches the light too.
  Fill(cr, 240, kFloorY, 260, 2, Hex(0x5a98e8));
}

// Fuse slot: 0 empty, 1 fuse in, 2 lever pulled, 3 burnt out.
void PaintStackFuse(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    Box(c, 0, 0, 54, 29, kHullDeep, 0.1);
    Box(c, 4, 4, 24, 21, Hex(0x0c0f14), 0);
    Fill(c, 8, 6, 16, 2, Hex(0xb8a060));
    Fill(c, 8, 21, 16, 2, Hex(0xb8a060));
    if (i == 1 || i == 2) {
      Box(c, 10, 7, 12, 15, Hex(0xd8d0c0), 0.3);
      Fill(c, 12, 12, 8, 5, Hex(0xe07a2a));
    } else if (i == 3) {
      Box(c, 10, 7, 12, 15, Hex(0x3a3030), 0.1);
      Fill(c, 12, 12, 8, 5, Hex(0x1a1414));
      artkit::Glow(c, 16, 10, 8, Hex(0x202020), 0.8);
    }
    // The lever on the right; gone once it broke off.
    Box(c, 36, 10, 12, 10, Hex(0x3a4452), 0.2);
    if (i < 3) {
      double ey = i == 2 ? 26 : 3;
      Line(c, 42, 15, 46, ey, kInk, 4);
      Line(c, 42, 15, 46, ey, Hex(0xb8c4d0), 2);
      Oval(c, 46, ey, 3, 3, kRed, 0.4);
    } else {
      Fill(c, 41, 12, 3, 4, Hex(0x6a7080));
    }
    Rgb lamp = i == 0 ? Hex(0x505860) : (i == 3 ? Hex(0x402020) : kGlowGreen);
    Lamp(c, 32, 5, 1.2, lamp, i == 1 || i == 2 ? 3 : 0);
  });
}

// Cocoons (centred): 0 calm, 1-2 electrified, 3 fried.
void PaintCocoons(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    // 94 x 44.5 here; an upright egg sac, about 60 wide, in a puddle of goo.
    const double cx = 47, base = 43;
    Rgb skin = i == 3 ? Hex(0x2a2420) : Hex(0x9aa85a);
    Rgb vein = i == 3 ? Hex(0x140e0c) : Hex(0x5a6a2a);
    Oval(c, cx, base - 1, 38, 3, i == 3 ? Hex(0x1a1614) : Hex(0x6a8a3a), 0.2);
    Oval(c, cx, base - 20, 27, 20, skin, 0.4, 1.2);
    // The curled shape of whatever grows inside.
    if (i != 3) {
      Oval(c, cx + 2, base - 20, 13, 11, WithAlpha(Darken(skin, 0.45), 0.9), 0, 0);
      Oval(c, cx - 6, base - 25, 5, 4, WithAlpha(Darken(skin, 0.55), 0.9), 0, 0);
    }
    for (int k = 0; k < 4; ++k) {
      double x = cx - 16 + k * 11;
      cairo_move_to(c, x, base - 36 + std::abs(k - 1.5) * 4);
      cairo_curve_to(c, x + 4, base - 26, x - 3, base - 14, x + 2, base - 4);
      artkit::SetColour(c, vein);
      cairo_set_line_width(c, 1);
      cairo_stroke(c);
    }
    Oval(c, cx - 11, base - 30, 5, 3, WithAlpha(Lighten(skin, 0.6), 0.9), 0, 0);
    if (i == 0) {
      Oval(c, cx + 8, base - 14, 2, 1.5, Hex(0xe0ff90), 0.3, 0);
    } else if (i == 1 || i == 2) {
      artkit::Glow(c, cx, base - 16, 40, Hex(0x8ad8ff), 0.5);
      artkit::Rng rng(3000 + i);
      for (int k = 0; k < 4; ++k) {
        double x = cx - 22 + rng.Range(0, 44), y = base - 38 + rng.Range(0, 16);
        cairo_move_to(c, x, y);
        for (int s = 0; s < 4; ++s) cairo_rel_line_to(c, rng.Range(-5, 5), rng.Range(2, 5));
        artkit::SetColour(c, Hex(0xeaffff));
        cairo_set_line_width(c, 1);
        cairo_stroke(c);
      }
    } else {
      // Fried: cracked, with embers.
      Line(c, cx - 20, base - 26, cx - 8, base - 12, Hex(0xff7a30), 1);
      Line(c, cx + 10, base - 28, cx + 18, base - 14, Hex(0xff7a30), 1);
      Fill(c, cx + 2, base - 18, 2, 1, Hex(0xffb060));
    }
  });
}

// Electric arcs (drawn additively, stretched 1.8 wide).
void PaintElectric(cairo_t* cr, const studio::ImageSpec& entry) {
  artkit::ForEachFrame(cr, entry, [&](int i, double, double) {
    artkit::Rng rng(3100 + i);
    for (int b = 0; b < 4; ++b) {
      double x = rng.Range(4, 40), y = rng.Range(8, 48);
      cairo_move_to(cr, x, y);
      while (x < entry.frameWidth - 6) {
        x += rng.Range(6, 16);
        y = std::clamp(y + rng.Range(-12, 12), 3.0, entry.frameHeight - 3.0);
        cairo_line_to(cr, x, y);
      }
      artkit::SetColour(cr, Hex(0x3a7aff));
      cairo_set_line_width(cr, 4);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      cairo_stroke_preserve(cr);
      artkit::SetColour(cr, Hex(0xdaf4ff));
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
    }
  });
}

// ---- Fuse box of room 26 ------------------------------------------------------------------------

// 0 closed, 1 open with the fuse, 2 open and empty.
void PaintFusePanel(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    Box(c, 0, 0, 42, 44, Hex(0x5a6676), 0.2);
    if (i == 0) {
      Box(c, 3, 3, 36, 38, Hex(0x7a8a9c), 0.25);
      Hazard(c, 5, 5, 32, 4, Hex(0xe0b020), Hex(0x2a2a30), 3);
      Poly(c, {{22, 14}, {16, 24}, {21, 24}, {18, 34}, {26, 21}, {21, 21}}, Hex(0xffd040), 0.2);
      Fill(c, 34, 20, 3, 6, Hex(0x2a2a30));
    } else {
      Box(c, 3, 3, 36, 38, Hex(0x101418), 0);
      Fill(c, 10, 10, 22, 2, Hex(0xb8a060));
      Fill(c, 10, 32, 22, 2, Hex(0xb8a060));
      if (i == 1) {
        Box(c, 13, 12, 16, 20, Hex(0xd8d0c0), 0.3);
        Fill(c, 15, 19, 12, 6, Hex(0xe07a2a));
      }
      for (int k = 0; k < 3; ++k) Lamp(c, 8 + k * 13, 38, 1, i == 1 ? kGlowGreen : Hex(0x404850), 0);
    }
  });
}

// ---- Slime ----------------------------------------------------------------------------------------

// The blob blocking room 21 (frames 0-2 wobble, 3-4 melting).
void PaintSlimeVertical(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    // 57 x 147.5 here; bottom on the floor.
    double wob = std::sin(i * 2.1) * 2;
    double melt = i >= 3 ? (i - 2) * 0.3 : 0;
    double top = 18 + melt * 60;
    std::vector<Pt> body = {{4, 147},         {2, 110},          {6 + wob, 70 + melt * 30},
                            {14 - wob, top + 14}, {28, top},     {42 + wob, top + 12},
                            {52 - wob, 60 + melt * 40}, {55, 110}, {53, 147}};
    cairo_new_path(c);
    cairo_move_to(c, body[0].x, body[0].y);
    for (std::size_t k = 1; k + 1 < body.size(); ++k) {
      Pt m = {(body[k].x + body[k + 1].x) / 2, (body[k].y + body[k + 1].y) / 2};
      cairo_curve_to(c, body[k].x, body[k].y, body[k].x, body[k].y, m.x, m.y);
    }
    cairo_line_to(c, body.back().x, body.back().y);
    cairo_close_path(c);
    artkit::OutlineFill(c, kSlime, kInk, 1.2, 0.4);
    // A darker core shows through the jelly.
    artkit::Glow(c, 30, 112, 30, Darken(kSlime, 0.55), 0.7);
    // Drips and bubbles.
    for (int k = 0; k < 4; ++k) {
      double x = 10 + k * 12, y = 90 + ((k * 23 + i * 11) % 40);
      Oval(c, x, y, 3, 3, Lighten(kSlime, 0.4), 0.2, 0);
    }
    Oval(c, 29, 146, 30, 3, Hex(0x4aa82a), 0.2, 0);
    if (i < 3) {
      // Eyes on stalks.
      for (int e = 0; e < 2; ++e) {
        double ex = 20 + e * 16 + wob, ey = top + 10 + e * 3;
        Oval(c, ex, ey, 5, 5, Hex(0xf0ffe0), 0.2);
        Oval(c, ex + (e ? -1 : 1), ey + 1, 2, 2.5, Hex(0x1a1420), 0, 0);
      }
      // A wide mouth with a row of small teeth.
      Oval(c, 28, top + 32, 10, 5, Hex(0x1e3a14), 0.1);
      for (int t = 0; t < 4; ++t)
        Poly(c, {{21.0 + t * 4, top + 28}, {25.0 + t * 4, top + 28}, {23.0 + t * 4, top + 32}}, Hex(0xf4f8e0), 0, 0);
    }
  });
}

// The slime trail crawling left across room 22's floor.
void PaintSlimeHorizontal(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    // 147.5 x 42.5 here; the slug at the left, its trail behind it.
    Poly(c, {{26, 36}, {140, 34}, {146, 38}, {140, 41}, {24, 42}}, WithAlpha(Hex(0x7ae84a), 1), 0.3,
         1, Hex(0x3a8a2a));
    for (int k = 0; k < 6; ++k) Oval(c, 40 + k * 18 + (i * 5) % 10, 38, 4, 1.2, Lighten(kSlime, 0.5), 0, 0);
    double stretch = (i == 1 ? 4 : (i == 2 ? -2 : 0));
    Oval(c, 20 - stretch / 2, 33, 18 + stretch, 8, kSlime, 0.4, 1.2);
    Oval(c, 6 - stretch, 30, 5, 4, kSlime, 0.4, 1.2);
    Line(c, 6 - stretch, 27, 2 - stretch, 20, kInk, 1.5);
    Line(c, 9 - stretch, 27, 9 - stretch, 20, kInk, 1.5);
    Oval(c, 2 - stretch, 20, 1.5, 1.5, Hex(0xf0ffe0), 0, 0);
    Oval(c, 9 - stretch, 20, 1.5, 1.5, Hex(0xf0ffe0), 0, 0);
  });
}

}  // namespace

PAINT("gfx\\ss2_controlroom.png") { PaintControlDeck(cr); }
PAINT("gfx\\ss2_controlpanel_fixed.png") { PaintWires(cr, entry); }
PAINT("gfx\\ss2_hallway2.png") { PaintHallway2(cr); }
PAINT("gfx\\ss2_hallway1.png") { PaintHallway1(cr); }
PAINT("gfx\\ss2_hallway3_lightON.png") { PaintHallway3(cr, true); }
PAINT("gfx\\ss2_hallway3_lightOFF.png") { PaintHallway3(cr, false); }
PAINT("gfx\\ss2_hallway4.png") { PaintHallway4(cr); }
PAINT("gfx\\ss2_stasisroom.png") { PaintStasisRoom(cr); }
PAINT("gfx\\ss2_airsupply_warning.png") { PaintAirWarning(cr, entry); }
PAINT("gfx\\ss2_teleportroom.png") { PaintTeleportRoom(cr); }
PAINT("gfx\\ss2_monitor_teleportroom.png") { PaintMonitor(cr, entry); }
PAINT("gfx\\ss2_microfilmroom.png") { PaintMicrofilmRoom(cr); }
PAINT("gfx\\ss2_autoguard_onoff.png") { PaintAutoguardSign(cr, entry); }
PAINT("gfx\\ss2_autoguard_gun.png") { PaintAutoguardGun(cr, entry); }
PAINT("gfx\\ss2_crewchambers.png") { PaintCrewChambers(cr); }
PAINT("gfx\\ss2_solarstacksroom.png") { PaintSolarStacks(cr); }
PAINT("gfx\\ss2_electricfx_room.png") { PaintElectricFx(cr); }
PAINT("gfx\\ss2_fusebox_solarroom.png") { PaintStackFuse(cr, entry); }
PAINT("gfx\\ss2_cocoons.png") { PaintCocoons(cr, entry); }
PAINT("gfx\\ss2_electric_solarstacks.png") { PaintElectric(cr, entry); }
PAINT("gfx\\ss2_fusepanel.png") { PaintFusePanel(cr, entry); }
PAINT("gfx\\ss2_slime_vertical.png") { PaintSlimeVertical(cr, entry); }
PAINT("gfx\\ss2_slime_horizontal.png") { PaintSlimeHorizontal(cr, entry); }
