// The ship's rooms: console room (5), library (6), wardrobe (7) and their props.
//
// The ship inside is warm and a little old-fashioned: teal wall panels with brass
// trim, a plank floor, amber lamps. Picture coordinates are half the screen's.
#include <cmath>

#include "assets/art/figures_hero.h"
#include "assets/art/rooms_a_kit.h"

namespace {

using namespace roomsa;

constexpr Rgb kWall = Hex(0x2f5664);
constexpr Rgb kWallDark = Hex(0x1f3b47);
constexpr Rgb kPanel = Hex(0x3a6776);
constexpr Rgb kBrass = Hex(0xc99a45);
constexpr Rgb kBrassDark = Hex(0x8a6228);
constexpr Rgb kWood = Hex(0x7a4a2c);
constexpr Rgb kWoodDark = Hex(0x55311d);
constexpr Rgb kCeiling = Hex(0x1c2c36);
constexpr Rgb kAmber = Hex(0xffc061);

// Ceiling band with brass ribs.
void ShipCeiling(cairo_t* cr) {
  VGrad(cr, 0, 0, 512, 20, Darken(kCeiling, 0.3), kCeiling);
  Fill(cr, 0, 18, 512, 3, kBrassDark);
  HLine(cr, 0, 512, 18, Lighten(kBrass, 0.2));
  HLine(cr, 0, 512, 21, kInk);
  for (int x = 16; x < 512; x += 64) {
    Poly(cr, {{double(x), 0}, {double(x + 10), 0}, {double(x + 8), 18}, {double(x + 2), 18}},
         kBrassDark, 0.3);
  }
}

// Back wall between x0 and x1: panels with brass trim, dado rail, skirting.
void ShipWall(cairo_t* cr, double x0, double x1) {
  VGrad(cr, x0, 22, x1 - x0, kFloorY - 22, Lighten(kWall, 0.08), Darken(kWall, 0.15));
  // Upper panels.
  for (double x = x0 + 6; x + 40 <= x1; x += 48) {
    Box(cr, x, 32, 40, 120, kPanel, 0.12, Darken(kWallDark, 0.2));
    HLine(cr, x + 1, x + 39, 33, Lighten(kPanel, 0.25));
    Box(cr, x, 170, 40, 56, kPanel, 0.12, Darken(kWallDark, 0.2));
  }
  // Dado rail.
  Fill(cr, x0, 158, x1 - x0, 6, kBrass);
  HLine(cr, x0, x1, 158, Lighten(kBrass, 0.4));
  HLine(cr, x0, x1, 163, kBrassDark);
  HLine(cr, x0, x1, 164, kInk);
  // Skirting.
  Fill(cr, x0, kFloorY - 6, x1 - x0, 6, kWoodDark);
  HLine(cr, x0, x1, kFloorY - 6, kInk);
}

// Plank floor in gentle perspective.
void ShipFloor(cairo_t* cr) {
  VGrad(cr, 0, kFloorY, 512, 283 - kFloorY, Darken(kWood, 0.2), Lighten(kWood, 0.08));
  HLine(cr, 0, 512, kFloorY, kInk);
  const double rows[] = {241, 247, 254, 262, 271, 281};
  for (double y : rows) HLine(cr, 0, 512, y, Darken(kWood, 0.35));
  // Plank joints, staggered per row, leaning towards the centre.
  double prev = kFloorY;
  int r = 0;
  for (double y : rows) {
    for (double x = (r % 2) * 20 - 20; x < 540; x += 40) {
      double lean = (x - 256) * (y - kFloorY) / 300.0;
      Line(cr, x + lean * 0.2, prev + 1, x + lean * 0.2, y - 1, Darken(kWood, 0.3), 1);
    }
    prev = y;
    ++r;
  }
  // A warm sheen down the middle.
  cairo_save(cr);
  cairo_rectangle(cr, 0, kFloorY + 1, 512, 283 - kFloorY);
  cairo_clip(cr);
  artkit::Glow(cr, 256, 262, 180, Hex(0xffd090), 0.12);
  cairo_restore(cr);
}

void WallLamp(cairo_t* cr, double cx, double cy) {
  artkit::Glow(cr, cx, cy + 4, 26, kAmber, 0.35);
  Poly(cr, {{cx - 2, cy - 6}, {cx + 2, cy - 6}, {cx + 3, cy - 2}, {cx - 3, cy - 2}}, kBrassDark);
  Poly(cr, {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx + 6, cy + 7}, {cx - 6, cy + 7}}, kAmber, 0.4);
  HLine(cr, cx - 6, cx + 6, cy + 7, kBrassDark);
}

// A doorway cut into the wall at an edge: a brass-framed arch with a dim passage.
void EdgeDoorway(cairo_t* cr, double x, double w, double top, bool leftSide) {
  Rgb passage = Hex(0x14222a);
  Box(cr, x - 3, top - 4, w + 6, kFloorY - top + 4, kBrassDark, 0.3);
  VGrad(cr, x, top, w, kFloorY - top, Darken(passage, 0.2), Lighten(passage, 0.12));
  // Light spilling from the next room.
  double lx = leftSide ? x : x + w * 0.4;
  VGrad(cr, lx, top + 8, w * 0.6, kFloorY - top - 8, Hex(0x2f4850, 0.0), Hex(0x4d6a70, 0.6));
  VLine(cr, leftSide ? x + w - 1 : x, top, kFloorY, kInk);
  // Threshold.
  Fill(cr, x - 3, kFloorY - 2, w + 6, 3, kBrass);
  HLine(cr, x - 3, x + w + 3, kFloorY + 1, kInk);
}

// ---- Room 5: the console room --------------------------------------------------

constexpr double kColumnX = 239, kColumnY = 123;  // the glowing column sprite (40 x 40 here)

void ConsoleRoomExit(cairo_t* cr) {
  // The ship's door opening, x 0..34, y 87..283: the hatch stands open to an airlock.
  Fill(cr, 0, 80, 40, 203, kWallDark);
  VGrad(cr, 0, 87, 34, 196, Hex(0x0e1418), Hex(0x2a3a40));
  // Airlock ribs and a pale light from the outside.
  for (double y = 100; y < 230; y += 26) HLine(cr, 0, 30, y, Hex(0x3a4e56));
  VGrad(cr, 0, 120, 14, 130, Hex(0xbfd8e0, 0.1), Hex(0xdff0f4, 0.45));
  // Steps down.
  Fill(cr, 0, 240, 34, 43, Hex(0x2a2f33));
  for (int i = 0; i < 4; ++i) {
    Fill(cr, 0, 244 + i * 10, 34 - i * 4, 2, Hex(0x4a5257));
    HLine(cr, 0, 34 - i * 4, 246 + i * 10, kInk);
  }
  // Frame.
  Box(cr, 32, 80, 8, 203, kBrass, 0.3);
  Box(cr, 0, 80, 40, 8, kBrass, 0.3);
  VLine(cr, 33, 88, 283, Lighten(kBrass, 0.4));
}

void ConsoleDesk(cairo_t* cr) {
  // A horseshoe desk around the column, no wider than where the hero works it
  // (his centre between screen x 435 and 605: picture 218..302).
  Rgb body = Hex(0x5b3a2a);
  Poly(cr, {{224, 176}, {296, 176}, {302, 190}, {299, 240}, {221, 240}, {218, 190}}, body, 0.15);
  Poly(cr, {{222, 168}, {298, 168}, {302, 182}, {218, 182}}, Hex(0x3c6e7a), 0.35);
  HLine(cr, 218, 302, 182, kInk);
  Fill(cr, 218, 183, 84, 3, kBrass);
  HLine(cr, 218, 302, 186, kInk);
  // Switches, dials and a small screen on the desk's top edge, either side of the column.
  for (double x : {226.0, 233.0}) {
    artkit::Ellipse(cr, x, 175, 2.2, 1.6);
    artkit::SetColour(cr, x < 230 ? Hex(0xff6a5a) : Hex(0x9cff9a));
    cairo_fill(cr);
  }
  for (int i = 0; i < 2; ++i) Box(cr, 287 + i * 6, 171, 4, 6, Hex(0xe0d8c0), 0.3);
  Box(cr, 224, 190, 20, 16, Hex(0x0f2a26), 0);
  for (int i = 0; i < 4; ++i) HLine(cr, 226, 226 + 5 + (i * 5) % 12, 193 + i * 3, Hex(0x7dffb0));
  Box(cr, 276, 190, 20, 16, Hex(0x0f2a26), 0);
  cairo_arc(cr, 286, 198, 5, 0, 2 * M_PI);
  artkit::SetColour(cr, Hex(0x7dffb0));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  Line(cr, 286, 198, 289, 195, Hex(0x7dffb0), 1);
  // Brass feet rail.
  Fill(cr, 221, 232, 78, 4, kBrassDark);
  HLine(cr, 221, 299, 236, kInk);
  // Panels on the front.
  for (int i = 0; i < 3; ++i) Box(cr, 228 + i * 22, 212, 18, 18, Darken(body, 0.15), 0.1);
}

void ConsoleColumnFrame(cairo_t* cr) {
  // Glass tube from the ceiling to the desk; the animated glowing section sits
  // in kColumnX..+40, kColumnY..+40.
  double cx = kColumnX + 20;
  VGrad(cr, cx - 14, 22, 28, kColumnY - 22, Hex(0x2f6c78), Hex(0x48a8b4));
  for (double y = 30; y < kColumnY; y += 12) HLine(cr, cx - 13, cx + 13, y, Hex(0x6fc8d0, 0.6));
  VLine(cr, cx - 8, 22, kColumnY, Hex(0xc0f4f8, 0.6));
  VLine(cr, cx - 15, 22, kColumnY, kInk);
  VLine(cr, cx + 14, 22, kColumnY, kInk);
  // Brass collar above and hub below the sprite.
  Box(cr, kColumnX - 4, kColumnY - 8, 48, 8, kBrass, 0.35);
  Box(cr, kColumnX - 6, kColumnY + 40, 52, 8, kBrass, 0.35);
  Box(cr, kColumnX + 2, 20, 36, 6, kBrassDark, 0.3);
  // The section behind the sprite: a plain lit tube, so gaps read right.
  VGrad(cr, kColumnX + 6, kColumnY, 28, 40, Hex(0x4fb8c4), Hex(0x3a9aa8));
  // Struts to the desk.
  Poly(cr, {{kColumnX - 2, kColumnY + 48}, {kColumnX + 4, kColumnY + 48}, {kColumnX - 10, 168},
            {kColumnX - 18, 168}},
       kBrassDark);
  Poly(cr, {{kColumnX + 36, kColumnY + 48}, {kColumnX + 42, kColumnY + 48},
            {kColumnX + 58, 168}, {kColumnX + 50, 168}},
       kBrassDark);
}

void ConsoleWindow(cairo_t* cr) {
  // The view image is drawn first at picture (422,75)-(495,179): keep its middle open.
  const double x = 418, y = 70, w = 81, h = 113;
  artkit::RoundedRect(cr, x, y, w, h, 12);
  artkit::OutlineFill(cr, kBrass, kInk, 1, 0.35);
  artkit::RoundedRect(cr, x + 3, y + 3, w - 6, h - 6, 10);
  artkit::OutlineFill(cr, kBrassDark, kInk, 1, 0.2);
  // Rivets on the frame.
  for (int i = 0; i < 6; ++i) {
    Fill(cr, x + 1, y + 14 + i * 17, 1, 1, Lighten(kBrass, 0.5));
    Fill(cr, x + w - 2, y + 14 + i * 17, 1, 1, Lighten(kBrass, 0.5));
  }
  artkit::RoundedRect(cr, 424, 77, 69, 100, 8);
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_restore(cr);
  // Sill below to stand in front of.
  Box(cr, 412, 183, 93, 6, kBrass, 0.35);
}

void ConsoleRoomRight(cairo_t* cr) {
  // Passage to the library at the right edge.
  EdgeDoorway(cr, 503, 9, 96, false);
}

void ConsoleRoomDecor(cairo_t* cr) {
  WallLamp(cr, 82, 60);
  WallLamp(cr, 376, 60);
  // A chart cabinet and a star globe on the left.
  Box(cr, 60, 186, 56, 48, kWood, 0.2);
  for (int i = 0; i < 3; ++i) {
    Box(cr, 64, 190 + i * 14, 48, 12, Lighten(kWood, 0.08), 0.15);
    Fill(cr, 86, 195 + i * 14, 4, 2, kBrass);
  }
  Line(cr, 88, 186, 88, 176, kBrassDark, 2);
  Oval(cr, 88, 166, 13, 13, Hex(0x22324a), 0.2);
  artkit::Starfield(cr, 76, 154, 24, 24, 14, 51, Hex(0xe8f0ff));
  cairo_arc(cr, 88, 166, 14.5, M_PI * 0.8, M_PI * 2.2);
  artkit::SetColour(cr, kBrass);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Pipes running along the wall behind the console.
  Fill(cr, 130, 92, 60, 4, kBrassDark);
  HLine(cr, 130, 190, 92, Lighten(kBrass, 0.2));
  Fill(cr, 330, 92, 80, 4, kBrassDark);
  HLine(cr, 330, 410, 92, Lighten(kBrass, 0.2));
  // Gauges on the right wall.
  for (int i = 0; i < 2; ++i) {
    double cx = 352 + i * 26, cy = 126;
    Oval(cr, cx, cy, 9, 9, kBrass, 0.3);
    Oval(cr, cx, cy, 6.5, 6.5, Hex(0xf0e8d0), 0.1);
    Line(cr, cx, cy, cx + 3 - i * 6, cy - 4, Hex(0xc03020), 1);
  }
  // A bench below the window.
  Box(cr, 426, 210, 64, 8, kWood, 0.25);
  Fill(cr, 430, 218, 4, 14, kWoodDark);
  Fill(cr, 482, 218, 4, 14, kWoodDark);
}

void PaintConsoleRoom(cairo_t* cr) {
  ShipCeiling(cr);
  ShipWall(cr, 0, 512);
  ShipFloor(cr);
  ConsoleRoomDecor(cr);
  ConsoleColumnFrame(cr);
  ConsoleDesk(cr);
  ConsoleWindow(cr);
  ConsoleRoomRight(cr);
  ConsoleRoomExit(cr);
}

// ---- Room 6: the library --------------------------------------------------------

void Bookshelf(cairo_t* cr, double x, double y, double w, double h, std::uint64_t seed) {
  Box(cr, x, y, w, h, kWoodDark, 0.2);
  artkit::Rng rng(seed);
  const Rgb spines[] = {Hex(0x8c2e2e), Hex(0x2e5a8c), Hex(0x3c7a44), Hex(0xb08a3a),
                        Hex(0x6a3c7a), Hex(0x2c2c3c), Hex(0xa85a2a)};
  int shelves = int((h - 8) / 26);
  for (int s = 0; s < shelves; ++s) {
    double sy = y + 4 + s * 26;
    Fill(cr, x + 3, sy, w - 6, 22, Darken(kWoodDark, 0.4));
    double bx = x + 4;
    while (bx < x + w - 6) {
      double bw = 3 + rng.Int(4);
      double bh = 15 + rng.Int(7);
      if (bx + bw > x + w - 4) break;
      if (rng.Chance(0.08)) {  // a leaning book
        Poly(cr, {{bx, sy + 22}, {bx + bw, sy + 22}, {bx + bw + 5, sy + 22 - bh}, {bx + 5, sy + 22 - bh}},
             spines[rng.Int(7)], 0.25);
        bx += bw + 6;
        continue;
      }
      Box(cr, bx, sy + 22 - bh, bw, bh, spines[rng.Int(7)], 0.25);
      if (bh > 17) HLine(cr, bx + 1, bx + bw - 1, sy + 22 - bh + 3, kBrass);
      bx += bw;
    }
    Fill(cr, x + 2, sy + 22, w - 4, 3, kWood);
    HLine(cr, x + 2, x + w - 2, sy + 25, kInk);
  }
}

void LibraryPorthole(cairo_t* cr) {
  // The star swirl turns about screen (76,140), so the window is centred there;
  // its rim stays clear of the doorway below it.
  const double cx = 38, cy = 70, r = 31;
  Oval(cr, cx, cy, r + 6, r + 6, kBrass, 0.35);
  Oval(cr, cx, cy, r + 2, r + 2, kBrassDark, 0.2);
  for (int i = 0; i < 12; ++i) {
    double a = i * M_PI / 6;
    Fill(cr, std::floor(cx + std::cos(a) * (r + 4)), std::floor(cy + std::sin(a) * (r + 4)), 1, 1,
         Lighten(kBrass, 0.6));
  }
  CutEllipse(cr, cx, cy, r, r);
  // Cross bars of the window.
  Fill(cr, cx - r, cy - 1, 2 * r, 2, kBrassDark);
  Fill(cr, cx - 1, cy - r, 2, 2 * r, kBrassDark);
}

void RecordPlayer(cairo_t* cr) {
  // Small table with a horn gramophone, x ~105..170 (hotspot 100..175).
  Box(cr, 108, 200, 58, 6, kWood, 0.3);
  Fill(cr, 112, 206, 4, 28, kWoodDark);
  Fill(cr, 158, 206, 4, 28, kWoodDark);
  Fill(cr, 114, 222, 46, 3, kWoodDark);
  Box(cr, 116, 186, 40, 14, Hex(0x6a3a20), 0.25);
  Oval(cr, 134, 185, 16, 3, Hex(0x202020), 0.2);
  Oval(cr, 134, 185, 4, 1.2, Hex(0xc03030), 0);
  // The horn.
  Line(cr, 148, 184, 152, 168, kBrassDark, 2);
  Poly(cr, {{150, 170}, {156, 166}, {176, 132}, {160, 126}, {146, 142}}, kBrass, 0.4);
  Oval(cr, 168, 129, 9, 5, kBrassDark, 0.2);
  Oval(cr, 168, 129, 6, 3, Hex(0x3a2410), 0);
  // Records leaning against the table.
  Oval(cr, 120, 226, 7, 7, Hex(0x1a1a1a), 0.2);
  Oval(cr, 120, 226, 2, 2, Hex(0xe0c040), 0);
}

void ReadingCorner(cairo_t* cr) {
  // The hero's wing armchair where he sits reading (his reading frames stand at
  // screen (633, 234), 150 wide and mirrored; the room is painted at half size).
  cairo_save(cr);
  cairo_translate(cr, (633.0 + 150.0) / 2, 234.0 / 2);
  cairo_scale(cr, -0.5, 0.5);
  figkit::DrawReadingChair(cr);
  cairo_restore(cr);
  // A floor lamp beside it.
  Line(cr, 470, 234, 470, 150, kBrassDark, 2);
  Poly(cr, {{460, 152}, {480, 152}, {476, 138}, {464, 138}}, Hex(0xf0c070), 0.4);
  artkit::Glow(cr, 470, 156, 30, kAmber, 0.35);
  Fill(cr, 464, 232, 12, 3, kBrassDark);
}

void Rug(cairo_t* cr) {
  Poly(cr, {{150, 246}, {380, 246}, {410, 272}, {120, 272}}, Hex(0x7a2a34), 0.1);
  Poly(cr, {{160, 249}, {372, 249}, {396, 269}, {134, 269}}, Hex(0x9a3a3c), 0.1, 1, Hex(0xd8b060));
  Oval(cr, 265, 259, 40, 6, Hex(0xc8a050), 0.1, 1, Hex(0x5a1a20));
}

void PaintLibrary(cairo_t* cr) {
  ShipCeiling(cr);
  ShipWall(cr, 0, 512);
  ShipFloor(cr);
  EdgeDoorway(cr, 0, 12, 104, true);
  LibraryPorthole(cr);
  Bookshelf(cr, 184, 40, 92, 194, 61);
  Bookshelf(cr, 280, 40, 92, 194, 62);
  Box(cr, 180, 32, 196, 10, kWood, 0.3);  // cornice over both shelves
  WallLamp(cr, 392, 70);
  // A framed star chart.
  Box(cr, 396, 96, 46, 36, kBrass, 0.3);
  Box(cr, 399, 99, 40, 30, Hex(0x14203a), 0);
  artkit::Starfield(cr, 400, 100, 38, 28, 18, 63, Hex(0xfff0d0));
  Line(cr, 404, 124, 418, 110, Hex(0xc8d8ff, 0.6), 1);
  Line(cr, 418, 110, 432, 116, Hex(0xc8d8ff, 0.6), 1);
  RecordPlayer(cr);
  Rug(cr);
  ReadingCorner(cr);  // the chair stands on the rug
  EdgeDoorway(cr, 500, 12, 104, false);
}

// ---- Room 7: the wardrobe -------------------------------------------------------

void Wardrobe(cairo_t* cr, double x, double w, Rgb wood) {
  Box(cr, x, 56, w, 178, wood, 0.2);
  Box(cr, x - 3, 50, w + 6, 8, Lighten(wood, 0.1), 0.3);
  Box(cr, x + 4, 64, w / 2 - 6, 160, Lighten(wood, 0.06), 0.15);
  Box(cr, x + w / 2 + 2, 64, w / 2 - 6, 160, Lighten(wood, 0.06), 0.15);
  Fill(cr, x + w / 2 - 4, 140, 2, 8, kBrass);
  Fill(cr, x + w / 2 + 2, 140, 2, 8, kBrass);
}

void CoatRack(cairo_t* cr, double x0, double x1) {
  Fill(cr, x0, 92, x1 - x0, 3, kBrass);
  HLine(cr, x0, x1, 95, kInk);
  Fill(cr, x0, 92, 3, 142, kBrassDark);
  Fill(cr, x1 - 3, 92, 3, 142, kBrassDark);
  const Rgb coats[] = {Hex(0x3a4a7a), Hex(0x7a3a2a), Hex(0x2f5a3a), Hex(0x6a5a2a),
                       Hex(0x5a2a5a), Hex(0x8a7a6a)};
  int i = 0;
  for (double x = x0 + 8; x + 16 < x1; x += 20, ++i) {
    Rgb c = coats[i % 6];
    Line(cr, x + 8, 95, x + 8, 100, kInk, 1);
    Poly(cr, {{x + 2, 102}, {x + 14, 102}, {x + 18, 168.0 + (i % 3) * 8}, {x - 2, 168.0 + (i % 3) * 8}},
         c, 0.3);
    Poly(cr, {{x + 4, 101}, {x + 12, 101}, {x + 8, 112}}, Lighten(c, 0.3), 0.1);
  }
}

void HatShelf(cairo_t* cr) {
  Box(cr, 300, 80, 110, 5, kWood, 0.3);
  // A bowler, a top hat, a deerstalker, a helmet.
  Oval(cr, 314, 80, 10, 2, Hex(0x202020), 0.2);
  Oval(cr, 314, 75, 6, 5, Hex(0x303030), 0.3);
  Box(cr, 336, 62, 12, 17, Hex(0x2a2a2a), 0.3);
  Box(cr, 332, 77, 20, 3, Hex(0x2a2a2a), 0.3);
  Fill(cr, 337, 72, 10, 2, Hex(0x8a2020));
  Oval(cr, 370, 76, 10, 5, Hex(0x8a6a3a), 0.3);
  Oval(cr, 396, 75, 9, 6, Hex(0xb0b8c0), 0.4);
  Fill(cr, 388, 77, 16, 2, Hex(0x707880));
}

void Mirror(cairo_t* cr) {
  Oval(cr, 352, 150, 22, 34, kBrass, 0.35);
  Oval(cr, 352, 150, 18, 30, Hex(0x9cc4cc), 0.5);
  Line(cr, 342, 130, 348, 124, Hex(0xe8fcff), 1);
  Line(cr, 340, 140, 352, 128, Hex(0xe8fcff, 0.7), 1);
}

void Trunk(cairo_t* cr) {
  Box(cr, 436, 206, 50, 28, Hex(0x6a3a22), 0.25);
  Poly(cr, {{436, 206}, {486, 206}, {482, 196}, {440, 196}}, Hex(0x7a4a2a), 0.3);
  Fill(cr, 446, 196, 3, 38, kBrassDark);
  Fill(cr, 474, 196, 3, 38, kBrassDark);
  Box(cr, 458, 210, 6, 6, kBrass, 0.3);
}

// A low cushioned bench against the wall under the coats. The cricket ball lies on
// it (screen (330, 440): its foot at picture y ~228, its shadow at y 233..238), so
// the cushion's top runs from the wall at y 228 to its front edge at y 239.
void ShoeBench(cairo_t* cr) {
  const Rgb cushion = Hex(0x8a2434);
  // The bench's shadow on the floor.
  Fill(cr, 142, 246, 52, 3, artkit::WithAlpha(Hex(0x1a0e08), 0.45));
  // Legs and the front rail.
  Fill(cr, 145, 243, 3, 5, kWoodDark);
  Fill(cr, 188, 243, 3, 5, kWoodDark);
  Box(cr, 142, 238, 52, 6, kWood, 0.3);
  HLine(cr, 143, 192, 239, Lighten(kWood, 0.25));
  // The cushion seen from a little above.
  Poly(cr, {{145, 228}, {191, 228}, {194, 238}, {142, 238}}, cushion, 0.2, 1, kInk);
  HLine(cr, 146, 190, 229, Lighten(cushion, 0.25));
  // Buttons in the upholstery.
  for (double x : {154.0, 163.0, 172.0, 181.0}) Fill(cr, x, 233, 1, 1, Darken(cushion, 0.45));
  // A pair of boots under it.
  Box(cr, 152, 241, 8, 5, Hex(0x3a2418), 0.2);
  Box(cr, 162, 241, 8, 5, Hex(0x3a2418), 0.2);
}

void PaintWardrobe(cairo_t* cr) {
  ShipCeiling(cr);
  ShipWall(cr, 0, 512);
  ShipFloor(cr);
  EdgeDoorway(cr, 0, 12, 104, true);
  Wardrobe(cr, 40, 64, Hex(0x6a4024));
  CoatRack(cr, 118, 286);
  HatShelf(cr);
  Mirror(cr);
  Trunk(cr);
  WallLamp(cr, 220, 60);
  // The ship's right end: a rounded hull wall with ribs.
  Poly(cr, {{494, 22}, {512, 22}, {512, 283}, {498, 283}, {494, kFloorY}}, kWallDark, 0.2);
  for (double y = 40; y < kFloorY; y += 30) HLine(cr, 495, 512, y, Darken(kWallDark, 0.3));
  VLine(cr, 494, 22, kFloorY, kInk);
  ShoeBench(cr);
  // Umbrella stand near the left, clear of the plant spot (x ~325) and the bench.
  Box(cr, 112, 214, 14, 20, Hex(0x4a5a6a), 0.3);
  Line(cr, 116, 214, 112, 186, Hex(0x2a2a2a), 1.5);
  Line(cr, 121, 214, 126, 190, Hex(0x6a2a2a), 1.5);
  Poly(cr, {{108, 186}, {116, 186}, {112, 182}}, Hex(0x2a2a2a));
}

// ---- Props ------------------------------------------------------------------------

// The column section: glow levels 0 (dim) .. 7 (bright).
void PaintColumn(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    double t = i / 7.0;
    Rgb core = Mix(Hex(0x3a9aa8), Hex(0xe8ffff), t);
    Rgb edge = Mix(Hex(0x2a6c78), Hex(0x7fe8f0), t);
    VGrad(c, 6, 0, 28, 40, edge, edge);
    HGrad(c, 6, 0, 14, 40, edge, core);
    HGrad(c, 20, 0, 14, 40, core, edge);
    // Rising light rings.
    for (int k = 0; k < 3; ++k) {
      double y = std::fmod(6 + k * 14 + i * 2.0, 40.0);
      Fill(c, 7, y, 26, 2, artkit::WithAlpha(Lighten(core, 0.5), 0.4 + 0.5 * t));
    }
    artkit::Glow(c, 20, 20, 10 + 8 * t, Hex(0xffffff), 0.25 + 0.6 * t);
    VLine(c, 11, 0, 40, artkit::WithAlpha(Hex(0xffffff), 0.4 + 0.4 * t));
    VLine(c, 5, 0, 40, kInk);
    VLine(c, 34, 0, 40, kInk);
  });
}

// The ship's closed door at the left edge, over the open hatch.
void PaintConsoleDoor(cairo_t* cr, const studio::ImageSpec& entry) {
  Chunky(cr, 0, 0, entry.width, entry.height, [](cairo_t* c) {
    // 34 x 196 here; covers the hatch x 0..34, y 87..283 of the room.
    Box(c, 0, 0, 34, 196, kBrass, 0.3);
    artkit::RoundedRect(c, 2, 6, 28, 186, 6);
    artkit::OutlineFill(c, Hex(0x48606a), kInk, 1, 0.25);
    // Riveted plates.
    for (int k = 0; k < 3; ++k) {
      Box(c, 5, 14 + k * 58, 22, 50, Hex(0x56707a), 0.2);
      Rivets(c, 6, 15 + k * 58, 20, 48, 8, Lighten(kBrass, 0.3));
    }
    // The round port and the wheel handle.
    Oval(c, 16, 30, 7, 7, kBrass, 0.3);
    Oval(c, 16, 30, 5, 5, Hex(0x9cd0dc), 0.5);
    Oval(c, 16, 110, 8, 8, Hex(0x0, 0.0), 0, 2, kBrassDark);
    Line(c, 8, 110, 24, 110, kBrassDark, 2);
    Line(c, 16, 102, 16, 118, kBrassDark, 2);
    Oval(c, 16, 110, 2, 2, kBrass, 0.3);
    VLine(c, 30, 6, 192, Lighten(kBrass, 0.2));
  });
}

// The view from the library window: a spiral of stars about a glowing core on
// dark space. The game turns it and scales it 1.9 to 9.4 times about its centre,
// so only the middle shows at the largest scale: the core and the nearest stars
// carry the detail there, the arms the detail when it is small. It is opaque all
// over; the room covers everything outside the window.
void PaintLibraryStars(cairo_t* cr, const studio::ImageSpec& entry) {
  artkit::Rng rng(artkit::SeedOf(entry.name));
  const double cx = entry.width / 2.0, cy = entry.height / 2.0;
  Fill(cr, 0, 0, entry.width, entry.height, Hex(0x070a1c));
  artkit::Glow(cr, cx, cy, 70, Hex(0x1c2058), 0.8);
  // Two arms of faint haze, winding out from the core.
  for (int arm = 0; arm < 2; ++arm)
    for (double t = 0.15; t < 1.0; t += 0.02) {
      const double a = arm * M_PI + t * 3.6, rr = 6 + t * 58;
      artkit::Glow(cr, cx + std::cos(a) * rr * 1.15, cy + std::sin(a) * rr, 9 + t * 8,
                   arm ? Hex(0x5a4a9a) : Hex(0x3a5aa0), 0.28 * (1.1 - t));
    }
  // The core: warm white in the middle, blue at its edge.
  artkit::Glow(cr, cx, cy, 22, Hex(0x7a8aff), 0.45);
  artkit::Glow(cr, cx, cy, 6, Hex(0xfff0d0), 0.75);
  Fill(cr, std::floor(cx) - 1, std::floor(cy) - 1, 2, 2, Hex(0xffffff));
  // Stars, thickest along the arms and near the core.
  auto star = [&](double x, double y, bool big) {
    const Rgb c = rng.Chance(0.5) ? Hex(0xffffff) : (rng.Chance(0.5) ? Hex(0xbcd4ff) : Hex(0xfff0c0));
    const double px = std::floor(x), py = std::floor(y);
    if (big) {
      Fill(cr, px - 1, py, 3, 1, Darken(c, 0.35));
      Fill(cr, px, py - 1, 1, 3, Darken(c, 0.35));
    }
    Fill(cr, px, py, 1, 1, c);
  };
  for (int i = 0; i < 150; ++i) {
    const int arm = rng.Int(2);
    const double t = std::pow(rng.Uniform(), 0.8);
    const double a = arm * M_PI + t * 3.6 + rng.Range(-0.35, 0.35), rr = 6 + t * 58;
    star(cx + std::cos(a) * rr * 1.15, cy + std::sin(a) * rr, rng.Chance(0.12));
  }
  // A few close to the core, for the largest scale.
  for (int i = 0; i < 10; ++i) star(cx + rng.Range(-9, 9), cy + rng.Range(-7, 7), false);
  for (int i = 0; i < 90; ++i) {
    const double a = rng.Range(0, 2 * M_PI), rr = std::pow(rng.Uniform(), 0.6) * 66;
    star(cx + std::cos(a) * rr * 1.15, cy + std::sin(a) * rr, rng.Chance(0.06));
  }
}

}  // namespace

PAINT("gfx\\01_console_room.png") { PaintConsoleRoom(cr); }
PAINT("gfx\\02_library.png") { PaintLibrary(cr); }
PAINT("gfx\\03_costumeroom.png") { PaintWardrobe(cr); }
PAINT("gfx\\01_centralcolumn.png") { PaintColumn(cr, entry); }
PAINT("gfx\\consoleroom_door.png") { PaintConsoleDoor(cr, entry); }
PAINT("gfx\\02_stars.png") { PaintLibraryStars(cr, entry); }
