// The robots' base (rooms 93-96): the factory, the airlock, the transmitter's
// control room and the transmitter room; their displays, lights, the window
// onto the weather outside, the door, and the room-96 overlays.
//
// Look: cold plum-grey plating with deep ribs, grated floors, hazard stripes,
// cyan machine light with red and amber warning lamps; the transmitter pad is
// the same as the one in the city's warehouse. Picture coordinates are half the
// screen's.
#include <algorithm>
#include <cmath>

#include "assets/art/rooms_b_kit.h"

namespace {

using namespace roomsb;

constexpr Rgb kWall = Hex(0x4a4458);
constexpr Rgb kWallDark = Hex(0x2e2a38);
constexpr Rgb kWallDeep = Hex(0x1e1a26);
constexpr Rgb kTrim = Hex(0x6a6480);
constexpr Rgb kCyan = Hex(0x8fe8ff);
constexpr Rgb kRed = Hex(0xff5060);
constexpr Rgb kAmber = Hex(0xffb040);
constexpr Rgb kHazardY = Hex(0xe8c040);
constexpr Rgb kScreenBg = Hex(0x10202c);

constexpr double kPad96PostL = 290;

// ---- Kit -------------------------------------------------------------------------

// Plated wall: tall plates with ribs, a ceiling band with lights.
void PlatedWall(cairo_t* cr, double x0, double x1, std::uint64_t seed) {
  artkit::Rng rng(seed);
  for (double x = x0; x < x1; x += 32) {
    double w = std::min(32.0, x1 - x);
    double t = rng.Range(-0.05, 0.05);
    Box(cr, x, 22, w, kFloorY - 22, t > 0 ? Lighten(kWall, t) : Darken(kWall, -t), 0.12);
    HLine(cr, x + 2, x + w - 3, 110, kWallDark);
    HLine(cr, x + 2, x + w - 3, 111, Lighten(kWall, 0.12));
    Rivets(cr, x, 22, w, kFloorY - 22, 12, kTrim);
  }
  // Ceiling: a dark band with strip lights.
  Fill(cr, x0, 0, x1 - x0, 22, kWallDeep);
  for (double x = x0 + 10; x < x1 - 20; x += 64) {
    Fill(cr, x, 14, 30, 4, Lighten(kCyan, 0.2));
    artkit::Glow(cr, x + 15, 18, 20, kCyan, 0.25);
  }
  HLine(cr, x0, x1 - 1, 22, kInk);
}

// A deep rib standing out from the wall.
void Rib(cairo_t* cr, double x) {
  Box(cr, x, 22, 12, kFloorY - 22, kWallDark, 0.2);
  VLine(cr, x + 3, 24, kFloorY - 2, Lighten(kWallDark, 0.2));
  Box(cr, x - 2, kFloorY - 12, 16, 12, kWallDeep, 0.2);
}

void Grating(cairo_t* cr, std::uint64_t seed) {
  VGrad(cr, 0, kFloorY, 512, 283 - kFloorY, Hex(0x24202c), Hex(0x3a3646));
  HLine(cr, 0, 511, kFloorY, kInk);
  Hazard(cr, 0, kFloorY + 1, 512, 3, kHazardY, kWallDeep, 3);
  for (double y = kFloorY + 8; y < 283; y += 4 + (y - kFloorY) * 0.1) HLine(cr, 0, 511, std::floor(y), Hex(0x1e1a26));
  for (double x = -256; x < 768; x += 20)
    Line(cr, x, kFloorY + 4, 256 + (x - 256) * 1.4, 283, Hex(0x1e1a26), 1);
  artkit::Rng rng(seed);
  for (int i = 0; i < 30; ++i)
    Fill(cr, std::floor(rng.Range(0, 512)), std::floor(rng.Range(kFloorY + 6, 282)), 1, 1, Hex(0x5a5668));
}

// An open bulkhead at a side edge: the way to the next room.
void Bulkhead(cairo_t* cr, double edge, bool right) {
  double x0 = right ? edge - 30 : edge;
  Box(cr, x0, 96, 30, kFloorY - 96, kWallDark, 0.2);
  Poly(cr, {{x0 + 5, kFloorY}, {x0 + 5, 108}, {x0 + 10, 102}, {x0 + 20, 102}, {x0 + 25, 108}, {x0 + 25, kFloorY}},
       Hex(0x100e16), 0, 0);
  Hazard(cr, x0 + (right ? 0 : 26), 96, 4, kFloorY - 96, kHazardY, kWallDeep, 3);
  Fill(cr, x0 + 14, 98, 3, 3, Hex(0x60ff90));
}

void SolidEnd(cairo_t* cr, double edge, bool right) {
  double x0 = right ? edge - 14 : edge;
  Box(cr, x0, 0, 14, kFloorY, kWallDeep, 0.15);
  for (double y = 30; y < kFloorY; y += 40) HLine(cr, x0 + 2, x0 + 11, y, kWall);
}

void Screen(cairo_t* cr, double x, double y, double w, double h) {
  Box(cr, x - 3, y - 3, w + 6, h + 6, kWallDark, 0.2);
  Fill(cr, x, y, w, h, kScreenBg);
}

void WarningLamp(cairo_t* cr, double x, double y, Rgb c) {
  Box(cr, x - 3, y - 2, 7, 6, kWallDeep, 0.2);
  Oval(cr, x + 0.5, y + 1, 2, 2, c, 0.3, 0);
  artkit::Glow(cr, x + 0.5, y + 1, 8, c, 0.35);
}

// ---- Room 93: the factory ---------------------------------------------------------

void PaintFactory(cairo_t* cr) {
  PlatedWall(cr, 0, 512, 9301);
  SolidEnd(cr, 0, false);
  Rib(cr, 100);
  Rib(cr, 420);
  // A crane rail under the ceiling with hooks.
  Box(cr, 0, 26, 512, 6, kWallDark, 0.2);
  for (double x : {60.0, 180.0, 460.0}) {
    Box(cr, x - 5, 32, 10, 6, kTrim, 0.2);
    VLine(cr, x, 38, 70, Hex(0x2a2634));
    Line(cr, x - 3, 70, x, 76, Hex(0x9a96a8), 1);
    Line(cr, x + 3, 70, x, 76, Hex(0x9a96a8), 1);
  }
  // The assembly rig: posts, a top beam, welding arms reaching in (the robot on
  // it is a picture of its own at 275..351, 50..159).
  Box(cr, 266, 38, 94, 10, kTrim, 0.25);
  Box(cr, 262, 38, 8, 134, kWallDark, 0.2);
  Box(cr, 356, 38, 8, 134, kWallDark, 0.2);
  Hazard(cr, 262, 160, 102, 6, kHazardY, kWallDeep, 3);
  Box(cr, 258, 166, 110, 8, kWallDeep, 0.2);
  Line(cr, 266, 80, 282, 96, kInk, 4);
  Line(cr, 266, 80, 282, 96, kTrim, 2);
  Line(cr, 360, 110, 346, 124, kInk, 4);
  Line(cr, 360, 110, 346, 124, kTrim, 2);
  Fill(cr, 282, 95, 3, 3, Hex(0xffffff));
  artkit::Glow(cr, 283, 97, 8, kCyan, 0.6);
  for (double y = 60; y < 160; y += 20) {
    Fill(cr, 264, y, 4, 2, kAmber);
    Fill(cr, 358, y + 10, 4, 2, kAmber);
  }
  // Parts racks: heads and treads waiting.
  Box(cr, 20, 120, 70, 4, kTrim, 0.2);
  Box(cr, 20, 176, 70, 4, kTrim, 0.2);
  for (int i = 0; i < 3; ++i) {
    Oval(cr, 34 + i * 20, 110, 8, 9, Hex(0x3a62c0), 0.3);
    Oval(cr, 36 + i * 20, 108, 3, 3, kRed, 0.2);
    Box(cr, 26 + i * 22, 160, 18, 16, Hex(0x2a2a34), 0.2);
    for (double x = 28 + i * 22; x < 42 + i * 22; x += 4) Oval(cr, x + 1, 168, 1.5, 1.5, Hex(0x6a6a78), 0, 0);
  }
  // The display's console (picture 135..178, 202..224).
  Box(cr, 128, 194, 58, 42, kWallDark, 0.2);
  Fill(cr, 133, 200, 47, 26, kWallDeep);
  Fill(cr, 135, 202, 43, 22, kScreenBg);
  Fill(cr, 138, 230, 36, 3, kTrim);
  // A conveyor along the back carrying bodies toward the rig.
  Box(cr, 370, 200, 142, 18, kWallDeep, 0.2);
  for (double x = 374; x < 512; x += 8) Oval(cr, x, 218, 3, 3, Hex(0x4a4658), 0.2);
  Box(cr, 390, 180, 22, 20, Hex(0x3a62c0), 0.3);
  Box(cr, 450, 184, 18, 16, Hex(0x3a62c0), 0.3);
  WarningLamp(cr, 200, 60, kRed);
  WarningLamp(cr, 400, 60, kAmber);
  Bulkhead(cr, 512, true);
  Grating(cr, 9302);
}

// The factory's display: the next robot's build, step by step.
void PaintFactoryDisplay(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int frame) {
    // Canvas 43 x 22.
    Fill(c, 0, 0, 43, 22, kScreenBg);
    Rgb ink = kCyan;
    // A robot outline, its parts filled in as the build goes on.
    Oval(c, 9, 6, 4, 3, frame >= 1 ? ink : WithAlpha(ink, 0.3), 0, 0);
    Fill(c, 5, 9, 8, 7, frame >= 2 ? ink : WithAlpha(ink, 0.3));
    Fill(c, 4, 17, 10, 3, frame >= 3 ? ink : WithAlpha(ink, 0.3));
    // A progress bar and a blinking cursor.
    Box(c, 18, 4, 22, 5, Hex(0x2a4a5a), 0, ink);
    Fill(c, 19, 5, 5 * (frame + 1), 3, ink);
    for (int r = 0; r < 3; ++r) Fill(c, 18, 12 + r * 3, 8 + ((r + frame) * 5) % 14, 1, WithAlpha(ink, 0.7));
    if (frame % 2) Fill(c, 38, 18, 2, 2, kRed);
  });
}

// ---- Room 94: the airlock -----------------------------------------------------------

void PaintAirlock(cairo_t* cr) {
  PlatedWall(cr, 0, 512, 9401);
  Rib(cr, 300);
  Rib(cr, 462);
  // The big window's bulkhead frame (the view is a picture of its own at
  // 323..447, 33..141).
  Box(cr, 314, 26, 142, 124, kWallDark, 0.25);
  Fill(cr, 323, 33, 124, 108, Hex(0x1a1424));
  Rivets(cr, 314, 26, 142, 124, 10, kTrim);
  Hazard(cr, 314, 150, 142, 4, kHazardY, kWallDeep, 3);
  // The airlock's round outer door, sealed.
  Oval(cr, 200, 150, 56, 62, kWallDark, 0.2);
  Oval(cr, 200, 150, 48, 54, kTrim, 0.25);
  Oval(cr, 200, 150, 40, 46, kWall, 0.2);
  for (int i = 0; i < 8; ++i) {
    double a = i * 3.14159265 / 4;
    Fill(cr, std::floor(200 + std::cos(a) * 44), std::floor(150 + std::sin(a) * 50), 3, 3, kWallDeep);
  }
  Line(cr, 160, 150, 240, 150, kWallDeep, 3);
  Line(cr, 200, 104, 200, 196, kWallDeep, 3);
  Oval(cr, 200, 150, 10, 10, Hex(0x9a96a8), 0.3);
  Fill(cr, 196, 146, 8, 8, kWallDeep);
  Hazard(cr, 144, 212, 112, 6, kHazardY, kWallDeep, 4);
  // The status strip's housing (its lights are a picture of their own at
  // 70..137, 170..191) and a suit locker.
  Box(cr, 66, 166, 75, 29, kWallDeep, 0.2);
  artkit::TextIn(cr, "DejaVu Sans Mono", 103, 162, "CYCLE", 7, Hex(0xc8c4d8), true, artkit::Align::Centre);
  Box(cr, 20, 60, 40, 160, kWallDark, 0.2);
  Box(cr, 24, 66, 32, 70, Hex(0x26222e), 0.1);
  Oval(cr, 40, 86, 9, 10, Hex(0x9a96a8), 0.3);  // a helmet
  Oval(cr, 40, 87, 6, 6, Hex(0x2a4a6a), 0.2);
  Box(cr, 30, 100, 20, 30, Hex(0xc8c4d8), 0.2);
  WarningLamp(cr, 260, 40, kRed);
  WarningLamp(cr, 140, 40, kRed);
  Bulkhead(cr, 0, false);
  Bulkhead(cr, 512, true);
  Grating(cr, 9402);
}

// The view through the window: a purple world under driving acid rain. Frames
// 0..3 are shown in turn; 4 is a lightning flash kept in reserve.
void PaintAirlockWindow(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int frame) {
    // Canvas 124 x 108.
    bool flash = frame == 4;
    VGrad(c, 0, 0, 124, 108, flash ? Hex(0x7a5aa8) : Hex(0x2a1e44), flash ? Hex(0xc0a0d8) : Hex(0x5a3a6a));
    // Clouds rolling.
    artkit::Rng rng(9410);
    for (int i = 0; i < 8; ++i) {
      double x = std::fmod(rng.Range(0, 124) + frame * 6, 150) - 13, y = rng.Range(4, 40);
      Oval(c, x, y, rng.Range(14, 26), rng.Range(5, 9), flash ? Hex(0x9a80c0) : Hex(0x3a2a58), 0, 0);
    }
    if (frame == 2) {
      Line(c, 80, 0, 74, 20, Hex(0xffffff), 1.4);
      Line(c, 74, 20, 82, 34, Hex(0xffffff), 1.4);
      Line(c, 82, 34, 76, 56, Hex(0xffffff), 1.4);
    }
    // Jagged mountains and a refinery's lights far off.
    Poly(c, {{0, 108}, {0, 70}, {14, 58}, {26, 66}, {40, 48}, {56, 64}, {70, 56}, {90, 72}, {104, 54},
             {124, 64}, {124, 108}},
         flash ? Hex(0x5a4070) : Hex(0x2a1e34), 0.1, 0);
    Poly(c, {{0, 108}, {0, 86}, {30, 80}, {60, 88}, {92, 82}, {124, 90}, {124, 108}}, Hex(0x1e1624), 0.1, 0);
    for (int i = 0; i < 5; ++i) Fill(c, 20 + i * 20 + (i % 2) * 6, 84, 2, 2, kAmber);
    // The rain, slanting, moving down by frames.
    Rain(c, 0, 0, 124, 108, 60, WithAlpha(Hex(0xb8ffb0), 0.7), 9412 + frame * 7, 6, 3);
    // Streaks running down the glass.
    for (int i = 0; i < 5; ++i) {
      double x = 10 + i * 24, y = std::fmod(i * 17 + frame * 9, 100);
      VLine(c, x, y, y + 8, WithAlpha(Hex(0xd8f0ff), 0.6));
    }
    // The frame's inner lip.
    Box(c, 0, 0, 124, 108, WithAlpha(Hex(0x000000), 0), 0, Hex(0x2e2a38));
  });
}

// The airlock's cycle lights chasing along the strip.
void PaintAirlockStrip(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int frame) {
    // Canvas 67 x 21.
    Fill(c, 0, 0, 67, 21, kWallDeep);
    for (int i = 0; i < 4; ++i) {
      bool on = i == frame;
      double x = 4 + i * 16;
      Box(c, x, 4, 12, 13, on ? kAmber : Hex(0x4a3a2a), 0.3);
      if (on) {
        Fill(c, x + 2, 6, 8, 2, Hex(0xfff0c0));
        artkit::Glow(c, x + 6, 10, 10, kAmber, 0.5);
      }
    }
    Fill(c, 0, 19, 67, 2, kHazardY);
  });
}

// ---- Room 95: the transmitter's controls -------------------------------------------

void PaintControls(cairo_t* cr) {
  PlatedWall(cr, 0, 512, 9501);
  Rib(cr, 150);
  Rib(cr, 380);
  // The monitor's housing on the wall (its picture at 197..277, 109..144).
  Screen(cr, 197, 109, 80, 35);
  Box(cr, 230, 90, 14, 16, kWallDark, 0.2);
  // The console: a high shelf on the left, the desk lower on the right, and the
  // cabinet with the panel (its lights at 300..345, 182..226).
  // The tops are seen from a little above and run from behind the foot of what is
  // set down on them to in front of its shadow: the gas tank's foot at y 178 and
  // its shadow at 182..186 on the shelf, the bomb's at 189.5 and 195..198 on the desk.
  // The shelf reaches left to the rib, so that the console fills the stretch it is
  // worked from (screen 275..700).
  Poly(cr, {{156, 175}, {244, 175}, {246, 188}, {154, 188}}, kTrim, 0.25);  // shelf top
  Box(cr, 154, 188, 92, 3, Darken(kTrim, 0.25), 0.2);
  Box(cr, 158, 191, 84, 45, kWallDark, 0.2);
  for (double y = 198; y < 232; y += 8) HLine(cr, 162, 237, y, kWallDeep);
  Poly(cr, {{246, 187}, {298, 187}, {300, 200}, {244, 200}}, kTrim, 0.25);  // desk top
  Box(cr, 244, 200, 56, 3, Darken(kTrim, 0.25), 0.2);
  Box(cr, 248, 203, 48, 33, kWallDark, 0.2);
  Fill(cr, 254, 208, 36, 6, kWallDeep);
  for (int i = 0; i < 5; ++i) Fill(cr, 256 + i * 7, 209, 4, 4, i % 2 ? kCyan : Hex(0x4a6a7a));
  Box(cr, 296, 176, 54, 60, kWallDark, 0.2);
  Fill(cr, 300, 182, 45, 44, kWallDeep);
  Hazard(cr, 154, 232, 196, 4, kHazardY, kWallDeep, 3);
  // A conduit from the console along the wall to the transmitter room.
  Box(cr, 350, 188, 10, 10, kWallDeep, 0.2);
  Box(cr, 356, 160, 6, 32, kWallDark, 0.2);
  Box(cr, 356, 156, 156, 6, kWallDark, 0.2);
  for (double x = 370; x < 512; x += 30) Box(cr, x, 154, 4, 10, kTrim, 0.2);
  // A map of the two gates and more lamps.
  Box(cr, 60, 60, 60, 40, Hex(0x1a2a34), 0.1);
  Oval(cr, 76, 80, 6, 6, WithAlpha(kCyan, 0), 0, 1, kCyan);
  Oval(cr, 104, 80, 6, 6, WithAlpha(kCyan, 0), 0, 1, kCyan);
  Line(cr, 82, 80, 98, 80, kCyan, 1);
  artkit::TextIn(cr, "DejaVu Sans Mono", 90, 96, "GATE", 6, kCyan, false, artkit::Align::Centre);
  WarningLamp(cr, 300, 50, kRed);
  WarningLamp(cr, 460, 50, kAmber);
  Bulkhead(cr, 0, false);
  Bulkhead(cr, 512, true);
  Grating(cr, 9502);
}

// The panel's buttons blinking in four patterns.
void PaintControlPanel(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int frame) {
    // Canvas 45 x 44.
    Fill(c, 0, 0, 45, 44, kWallDeep);
    for (int r = 0; r < 4; ++r)
      for (int k = 0; k < 4; ++k) {
        bool on = ((r * 3 + k + frame) % 4) == 0 || (r == frame && k == 3);
        Rgb col = r == 0 ? kRed : r == 3 ? kAmber : kCyan;
        Box(c, 3 + k * 10, 3 + r * 10, 8, 7, on ? col : Darken(col, 0.7), 0.3);
        if (on) Fill(c, 4 + k * 10, 4 + r * 10, 3, 1, Hex(0xffffff));
      }
  });
}

// The monitor: the transmitter's status, a wave running across the two gates.
void PaintControlScreen(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int frame) {
    // Canvas 80 x 35.
    Fill(c, 0, 0, 80, 35, kScreenBg);
    for (double y = 1; y < 35; y += 3) HLine(c, 0, 79, y, Hex(0x142a38));
    // Two gate symbols and the link between them.
    for (double x : {12.0, 68.0}) {
      Oval(c, x, 16, 7, 7, WithAlpha(kCyan, 0), 0, 1, kCyan);
      Oval(c, x, 16, 3, 3, frame % 2 ? kCyan : Hex(0x2a5a6a), 0, 0);
    }
    const double pi = 3.14159265358979;
    for (int x = 20; x < 61; ++x) {
      double y = 16 + 5 * std::sin((x - 20) * 2 * pi / 20 - frame * pi / 2) * std::sin((x - 20) * pi / 40);
      Fill(c, x, std::floor(y), 1, 1, Hex(0xc8f6ff));
    }
    // Readouts along the bottom.
    for (int k = 0; k < 6; ++k) Fill(c, 4 + k * 12, 29, 8, 2, k <= frame + 1 ? kCyan : Hex(0x2a4a5a));
    if (frame == 3) Fill(c, 74, 3, 3, 3, kRed);
  });
}

// ---- Room 96: the transmitter room ------------------------------------------------------

void PaintGateRoom(cairo_t* cr) {
  PlatedWall(cr, 0, 512, 9601);
  Rib(cr, 180);
  SolidEnd(cr, 512, true);
  Rib(cr, 480);
  // The doorway on the left (its door is a picture of its own over 0..38,
  // 106..283): a dark passage towards the controls.
  Box(cr, 0, 98, 46, kFloorY - 98 + 4, kWallDark, 0.2);
  Fill(cr, 0, 106, 38, 177, Hex(0x100e16));
  VGrad(cr, 0, 150, 38, 90, Hex(0x100e16), Hex(0x2a2636));
  Fill(cr, 10, 120, 14, 3, Lighten(kCyan, 0.1));
  Hazard(cr, 38, 106, 4, 177, kHazardY, kWallDeep, 3);
  Box(cr, 42, 158, 10, 22, kWallDeep, 0.2);  // the door lamp's housing (43..50, 161..178)
  Oval(cr, 47, 169, 2.5, 4, Hex(0x2a3a30), 0.2, 0);
  // The light strip's housing on the wall (its lights at 221..267, 152..160).
  Box(cr, 218, 150, 52, 12, kWallDeep, 0.2);
  Box(cr, 214, 162, 60, 50, kWallDark, 0.2);
  Screen(cr, 224, 170, 40, 22);
  for (int r = 0; r < 3; ++r) Fill(cr, 228, 174 + r * 6, 20 + (r * 7) % 12, 2, WithAlpha(kCyan, 0.7));
  // Cables to the pad.
  Line(cr, 270, 206, 300, 256, kInk, 3);
  // Conduits high on the wall over the pad.
  Box(cr, 300, 60, 160, 10, kWallDark, 0.2);
  for (double x = 310; x < 460; x += 24) Fill(cr, x, 62, 10, 6, Hex(0x2a5a6a));
  artkit::Glow(cr, 380, 66, 40, kCyan, 0.25);
  WarningLamp(cr, 120, 50, kRed);
  Grating(cr, 9602);
  ShiftgatePad(cr, kPad96PostL);
}

// The door to the controls, shut: a heavy sliding bulkhead.
void PaintGateDoor(cairo_t* cr) {
  Chunky(cr, 0, 0, 77, 354, [](cairo_t* c) {
    // Canvas 39 x 177 from the room's y 106; the bulkhead stands on the floor line
    // (the room's y 240) and leaves the floor tiles below it clear.
    constexpr double kH = kFloorY + 4 - 106;
    Box(c, 0, 0, 39, kH, kTrim, 0.25);
    Box(c, 3, 4, 33, 58, kWall, 0.2);
    Box(c, 3, 68, 33, kH - 72, kWall, 0.2);
    Hazard(c, 3, 62, 33, 6, kHazardY, kWallDeep, 3);
    Rivets(c, 0, 0, 39, kH, 10, Hex(0x9a96a8));
    Box(c, 14, 30, 12, 20, kWallDeep, 0.2);
    Oval(c, 20, 36, 2.5, 2.5, kRed, 0.3, 0);
    Fill(c, 17, 42, 6, 5, Hex(0x6a6480));
  });
}

// The door lamp lit: the way is open.
void PaintGateDoorLight(cairo_t* cr) {
  Chunky(cr, 0, 0, 14, 34, [](cairo_t* c) {
    Fill(c, 0, 0, 7, 17, kWallDeep);
    Oval(c, 3.5, 8.5, 2.5, 4, Hex(0x60ff90), 0.4, 0);
    Fill(c, 3, 5, 1, 3, Hex(0xe8ffe8));
  });
}

// The wall strip's lights: a dot running along.
void PaintGateStrip(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int frame) {
    // Canvas 46 x 8.
    Fill(c, 0, 0, 46, 8, kWallDeep);
    for (int i = 0; i < 8; ++i) {
      bool on = (i % 4) == frame;
      Fill(c, 2 + i * 5.5, 2, 4, 4, on ? kCyan : Hex(0x2a4a5a));
      if (on) Fill(c, 3 + i * 5.5, 3, 1, 1, Hex(0xffffff));
    }
  });
}

}  // namespace

PAINT("gfx\\Vethra93.png") { PaintFactory(cr); }
PAINT("gfx\\screen93displaygfx.png") { PaintFactoryDisplay(cr, entry); }
PAINT("gfx\\Vethra94.png") { PaintAirlock(cr); }
PAINT("gfx\\Vethra94window.png") { PaintAirlockWindow(cr, entry); }
PAINT("gfx\\Vethra94fx.png") { PaintAirlockStrip(cr, entry); }
PAINT("gfx\\Vethra95.png") { PaintControls(cr); }
PAINT("gfx\\Vethra95panel.png") { PaintControlPanel(cr, entry); }
PAINT("gfx\\Vethra95screen.png") { PaintControlScreen(cr, entry); }
PAINT("gfx\\Vethra96.png") { PaintGateRoom(cr); }
PAINT("gfx\\Vethra96door.png") { PaintGateDoor(cr); }
PAINT("gfx\\Vethra96doorlightfx.png") { PaintGateDoorLight(cr); }
PAINT("gfx\\Vethra96fx.png") { PaintGateStrip(cr, entry); }
// The trips draw room 96 from this full-size, darker copy.
PAINT("gfx\\Vethra96shadow.png") { DoubledRoom(cr, PaintGateRoom, 0.35, Hex(0x0a0814)); }
// Room 96: light falls from the conduits over the pad; the corners lie dark.
PAINT("gfx\\ShadowScreen96.png") {
  ShadowScreen(cr, 0.8, {{740, 300, 330, 0.95}, {490, 340, 120, 0.6}, {60, 300, 90, 0.4}});
}
