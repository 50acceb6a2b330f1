// The snowy tomb world: the cyborg tomb's rooms 10-13, the snowfields 14-16,
// their props, overlays and the gas / dust / smoke textures.
//
// Inside: cold blue steel, frost on every edge, red cyborg lamps. Outside: a dark
// blue sky (the game's white snow falls over it), pale snow, icy rocks.
// Picture coordinates are half the screen's.
#include <cmath>

#include "assets/art/rooms_a_kit.h"

namespace {

using namespace roomsa;

constexpr Rgb kSteel = Hex(0x4b5b70);
constexpr Rgb kSteelDark = Hex(0x2c3648);
constexpr Rgb kSteelDeep = Hex(0x1d2433);
constexpr Rgb kPlate = Hex(0x3a4659);
constexpr Rgb kFrost = Hex(0xdcecf6);
constexpr Rgb kIce = Hex(0x9fd2ec);
constexpr Rgb kRed = Hex(0xff3b2c);
constexpr Rgb kSnow = Hex(0xe6eff7);
constexpr Rgb kSnowShade = Hex(0xaec4dc);

// ---- Interior kit -------------------------------------------------------------

void Icicles(cairo_t* cr, double x0, double x1, double y, std::uint64_t seed, double maxLen = 10) {
  artkit::Rng rng(seed);
  for (double x = x0; x < x1; x += 3 + rng.Int(6)) {
    double len = 2 + rng.Range(0, maxLen);
    double w = 1.5 + rng.Range(0, 2);
    Poly(cr, {{x, y}, {x + w * 2, y}, {x + w, y + len}}, kIce, 0.5, 0.6, Hex(0x5a86a8));
  }
}

void FrostLine(cairo_t* cr, double x0, double x1, double y, std::uint64_t seed) {
  artkit::Rng rng(seed);
  Fill(cr, x0, y - 1, x1 - x0, 2, kFrost);
  for (double x = x0; x < x1; x += 2 + rng.Int(4))
    Fill(cr, x, y - 1 - rng.Int(3), 1 + rng.Int(3), 2, kFrost);
}

// Dark riveted plates on the back wall between x0 and x1.
void TombWall(cairo_t* cr, double x0, double x1, bool frozen, std::uint64_t seed) {
  VGrad(cr, x0, 0, x1 - x0, kFloorY, Darken(kSteelDark, 0.2), kSteelDark);
  for (double x = x0; x < x1; x += 64) {
    Box(cr, x + 2, 26, 60, 96, kPlate, 0.15, kSteelDeep);
    Box(cr, x + 2, 126, 60, 76, Darken(kPlate, 0.1), 0.12, kSteelDeep);
    Rivets(cr, x + 5, 29, 54, 90, 9, Lighten(kPlate, 0.3));
    // A recessed strip with a dim light down each upper plate.
    Fill(cr, x + 28, 34, 8, 80, Darken(kPlate, 0.3));
    Fill(cr, x + 31, 38, 2, 72, Hex(0x5a2a34));
    // Ribs between the plates.
    Box(cr, x + 60, 20, 6, kFloorY - 20, Darken(kSteelDark, 0.25), 0.2);
  }
  // Base band with red running lights.
  Box(cr, x0, 204, x1 - x0, 26, kSteelDeep, 0.1);
  for (double x = x0 + 14; x < x1; x += 32) Lamp(cr, x, 216, 1.5, kRed, 3);
  Fill(cr, x0, kFloorY - 6, x1 - x0, 6, Hex(0x161b26));
  if (frozen) {
    artkit::Rng rng(seed);
    for (double x = x0; x < x1; x += 64) {
      FrostLine(cr, x + 2, x + 62, 27, seed + int(x));
      FrostLine(cr, x + 2, x + 62, 127, seed + 7 + int(x));
      // Frost bloom in a plate corner.
      artkit::Glow(cr, x + 8 + rng.Int(40), 40 + rng.Int(60), 14, kFrost, 0.35);
    }
  }
}

void TombCeiling(cairo_t* cr, bool frozen, std::uint64_t seed) {
  VGrad(cr, 0, 0, 512, 22, Hex(0x10141d), kSteelDeep);
  Fill(cr, 0, 18, 512, 4, kSteel);
  HLine(cr, 0, 512, 18, Lighten(kSteel, 0.3));
  HLine(cr, 0, 512, 22, kInk);
  // A cold pipe along the ceiling.
  Fill(cr, 0, 8, 512, 5, Hex(0x5d6f84));
  HLine(cr, 0, 512, 8, Lighten(kSteel, 0.45));
  HLine(cr, 0, 512, 13, kInk);
  for (double x = 30; x < 512; x += 90) Box(cr, x, 6, 6, 9, kSteelDark, 0.2);
  if (frozen) Icicles(cr, 0, 512, 22, seed, 9);
}

void TombFloor(cairo_t* cr, bool frozen) {
  VGrad(cr, 0, kFloorY, 512, 283 - kFloorY, Hex(0x323b4c), Hex(0x4a5669));
  HLine(cr, 0, 512, kFloorY, kInk);
  const double rows[] = {243, 252, 263, 276};
  for (double y : rows) HLine(cr, 0, 512, y, Hex(0x252c3a));
  for (double x = -256; x < 768; x += 48) {
    // Seams fanning out from the middle of the room.
    double xb = 256 + (x - 256) * 1.6;
    Line(cr, x, kFloorY + 1, xb, 283, Hex(0x252c3a), 1);
  }
  if (frozen) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, kFloorY + 1, 512, 50);
    cairo_clip(cr);
    artkit::NoiseFill(cr, 0, kFloorY + 1, 512, 47, kFrost, 0.12, 1011, 2);
    for (int i = 0; i < 9; ++i)
      artkit::Glow(cr, 30 + i * 58, 250 + (i % 3) * 9, 30, kFrost, 0.35);
    cairo_restore(cr);
  }
}

// An open passage at an edge of the room (to the next tomb room).
void TombPassage(cairo_t* cr, double x, double w, bool rightSide) {
  Box(cr, x - 4, 88, w + 8, kFloorY - 88, kSteelDeep, 0.1);
  VGrad(cr, x, 94, w, kFloorY - 94, Hex(0x0b0e15), Hex(0x232b3a));
  for (double y = 110; y < kFloorY; y += 30)
    HLine(cr, rightSide ? x + 2 : x, rightSide ? x + w : x + w - 2, y, Hex(0x2c3548));
  Lamp(cr, rightSide ? x + 2 : x + w - 3, 100, 1.5, kRed, 3);
  Hazard(cr, x - 4, 84, w + 8, 4, Hex(0xe0b020), Hex(0x1a1420), 3);
}

void RedEye(cairo_t* cr, double cx, double cy, double r) {
  artkit::Glow(cr, cx, cy, r * 4, kRed, 0.5);
  Oval(cr, cx, cy, r + 1, r + 1, kSteelDeep, 0.1);
  Oval(cr, cx, cy, r, r, kRed, 0.5, 0);
  Fill(cr, cx - 1, cy - 1, 1, 1, Hex(0xffd0c0));
}

// ---- Room 10: weapons testing (Room09) -----------------------------------------

void LaserStand(cairo_t* cr) {
  // Tripod and emitter; the beam leaves its nozzle at about (133,174).
  Line(cr, 110, 186, 96, 236, kSteelDeep, 3);
  Line(cr, 114, 186, 128, 236, kSteelDeep, 3);
  Line(cr, 112, 186, 112, 236, kSteelDeep, 3);
  Box(cr, 94, 164, 34, 22, kSteel, 0.3);
  Box(cr, 98, 168, 16, 4, Hex(0x222a36), 0);
  Box(cr, 126, 168, 8, 13, kSteelDark, 0.2);
  Oval(cr, 134, 174.5, 2.5, 4, Hex(0xff8060), 0.4);
  Hazard(cr, 96, 180, 30, 4, Hex(0xe0b020), Hex(0x1a1420), 3);
  // Cable to the button pedestal.
  cairo_move_to(cr, 96, 182);
  cairo_curve_to(cr, 80, 230, 60, 236, 50, 232);
  artkit::SetColour(cr, kInk);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// The button pedestal under the pressed-button overlay at (25..57, 166..211).
void ButtonPedestal(cairo_t* cr) {
  Box(cr, 30, 186, 22, 50, kSteel, 0.2);
  Hazard(cr, 31, 190, 20, 5, Hex(0xe0b020), Hex(0x1a1420), 3);
  Box(cr, 27, 180, 28, 7, kSteelDark, 0.25);
  Oval(cr, 41, 177, 9, 4, Hex(0xa01c14), 0.3);
  Oval(cr, 41, 174, 9, 4, kRed, 0.4);
  Fill(cr, 37, 172, 4, 1, Hex(0xffb0a0));
  Box(cr, 34, 200, 14, 8, Hex(0x111820), 0);
  Fill(cr, 36, 203, 3, 2, Hex(0x7a2018));
}

void Backstop(cairo_t* cr) {
  // Armoured target at the beam's far end (screen x ~700).
  Box(cr, 352, 120, 24, 116, kSteelDark, 0.2);
  Box(cr, 348, 146, 8, 64, Hex(0x5c5048), 0.3);
  Oval(cr, 352, 175, 5, 9, Hex(0x201410), 0.2, 0);
  artkit::Glow(cr, 352, 175, 12, Hex(0xff6020), 0.25);
  for (int i = 0; i < 4; ++i) Fill(cr, 356, 130 + i * 26, 18, 2, Hex(0x1a1f2a));
}

void PaintWeaponRoom(cairo_t* cr) {
  TombCeiling(cr, false, 101);
  TombWall(cr, 0, 512, false, 102);
  TombFloor(cr, false);
  // Left end of the tomb: a solid bulkhead.
  Box(cr, 0, 22, 18, kFloorY - 22, kSteelDeep, 0.2);
  Rivets(cr, 3, 30, 12, 190, 10, Lighten(kSteel, 0.2));
  // Warning panel over the test range.
  Box(cr, 170, 40, 120, 30, Hex(0x2a2020), 0.2);
  Hazard(cr, 172, 42, 116, 4, Hex(0xe0b020), Hex(0x1a1420), 4);
  Hazard(cr, 172, 64, 116, 4, Hex(0xe0b020), Hex(0x1a1420), 4);
  artkit::TextIn(cr, "DejaVu Sans Mono", 230, 60, "LASER TEST", 10, Hex(0xff5a40), true,
                 artkit::Align::Centre);
  // Range markers on the floor along the beam line.
  for (int i = 0; i < 5; ++i) Fill(cr, 150 + i * 44, 246, 10, 2, Hex(0xa08020));
  RedEye(cr, 420, 90, 5);
  RedEye(cr, 470, 90, 5);
  Backstop(cr);
  LaserStand(cr);
  ButtonPedestal(cr);
  TombPassage(cr, 494, 18, true);
}

// The pressed button: the cap down and the pedestal's panel lit.
void PaintWeaponButton(cairo_t* cr, const studio::ImageSpec& entry) {
  Chunky(cr, 0, 0, entry.width, entry.height, [](cairo_t* c) {
    cairo_translate(c, -25, -166);  // picture coordinates of the overlay's place
    Box(c, 27, 180, 28, 7, kSteelDark, 0.25);
    Oval(c, 41, 180, 9, 3, Hex(0xff6a50), 0.4);
    artkit::Glow(c, 41, 178, 12, Hex(0xff8060), 0.6);
    Box(c, 30, 187, 22, 24, kSteel, 0.2);
    Hazard(c, 31, 190, 20, 5, Hex(0xe0b020), Hex(0x1a1420), 3);
    Box(c, 34, 200, 14, 8, Hex(0x111820), 0);
    Fill(c, 36, 203, 10, 2, Hex(0xff5a40));
  });
}

// The beam's glow: pale so that the game's red tint colours it.
void PaintCannonBullet(cairo_t* cr, const studio::ImageSpec& entry) {
  const double w = entry.width, h = entry.height;
  cairo_pattern_t* g = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
  cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(g, 0.35, 0.85, 0.85, 0.85);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.3, 0.3, 0.3);
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  cairo_scale(cr, 1, h / w);
  cairo_translate(cr, -w / 2, -h / 2);
  cairo_arc(cr, w / 2, h / 2, w / 2 - 0.5, 0, 2 * M_PI);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_restore(cr);
  cairo_pattern_destroy(g);
}

// ---- Room 11: the cryo tomb (Room15a frozen / Room15b thawed) --------------------

// The console at the far left; its display strip lies under the flashing overlay
// at (40..122, 186..196).
void CryoConsole(cairo_t* cr) {
  Poly(cr, {{28, 200}, {126, 200}, {130, 236}, {24, 236}}, kSteelDark, 0.15);
  Poly(cr, {{34, 182}, {124, 182}, {128, 200}, {28, 200}}, kSteel, 0.35);
  Box(cr, 40, 186, 82, 10, Hex(0x0c1216), 0);
  for (int i = 0; i < 8; ++i) Fill(cr, 42 + i * 10, 190, 6, 2, Hex(0x1e3036));
  Box(cr, 20, 120, 24, 80, kSteelDark, 0.2);
  Box(cr, 24, 126, 16, 24, Hex(0x0c1216), 0);
  for (int i = 0; i < 4; ++i) Fill(cr, 26, 130 + i * 5, 8 + (i * 3) % 5, 1, Hex(0x24444a));
  for (int i = 0; i < 3; ++i) Box(cr, 44 + i * 26, 210, 20, 16, Darken(kSteelDark, 0.2), 0.1);
}

// The tomb window (picture x 213..449): six pods, one behind each figure that
// steps out once the tomb thaws: the leader's gilded pod on the left (he stands at
// screen x 400), then his five soldiers (at 475 to 775). Frozen: figures in ice.
constexpr double kPodPitch = 37.5;                       // 75 screen pixels
constexpr double kLeaderPodCx = 237.5;                   // the leader's centre
constexpr double kWinX = 213, kWinY = 52, kWinW = 236, kWinH = 150;

void SleepingCyborg(cairo_t* cr, double cx, double top, bool leader) {
  const Rgb body = leader ? Hex(0x9a8450) : Hex(0x56667a);
  const Rgb head = leader ? Hex(0xb09a5a) : Hex(0x6a7a8c);
  Oval(cr, cx, top + 22, 6, 7, head, 0.3);
  Fill(cr, cx - 4, top + 20, 8, 2, kRed);
  Poly(cr, {{cx - 9, top + 31}, {cx + 9, top + 31}, {cx + 10, top + 82}, {cx - 10, top + 82}}, body,
       0.3);
  Fill(cr, cx - 8, top + 33, 3, 36, Darken(body, 0.15));  // arms folded down
  Fill(cr, cx + 5, top + 33, 3, 36, Darken(body, 0.15));
  Fill(cr, cx - 7, top + 82, 5, 40, Darken(body, 0.1));
  Fill(cr, cx + 2, top + 82, 5, 40, Darken(body, 0.1));
}

void TombWindow(cairo_t* cr, bool frozen) {
  const double x = kWinX, y = kWinY, w = kWinW, h = kWinH;
  Box(cr, x - 6, y - 6, w + 12, h + 12, kSteelDeep, 0.2);
  Rivets(cr, x - 3, y - 3, w + 6, h + 6, 10, Lighten(kSteel, 0.3));
  VGrad(cr, x, y, w, h, Hex(0x0e1a2a), Hex(0x1a3348));
  for (int p = 0; p < 6; ++p) {
    const bool leader = p == 0;
    const double cx = kLeaderPodCx + p * kPodPitch;
    const double px = cx - 16, pw = 32;
    Box(cr, px, y + 12, pw, 132, leader ? Hex(0x3a3424) : Hex(0x22324a), 0.2);
    if (leader) Box(cr, px - 1, y + 8, pw + 2, 6, Hex(0xc8a248), 0.3);  // gilded crown of the pod
    if (frozen) {
      SleepingCyborg(cr, cx, y + 14, leader);
      Fill(cr, px + 1, y + 13, pw - 2, 130, WithAlpha(kIce, 0.45));
      Line(cr, px + 4, y + 20, px + 12, y + 56, WithAlpha(kFrost, 0.8), 1);
    } else {
      // Opened, empty pod: dark inside, the lid swung aside, meltwater below.
      Box(cr, px + 3, y + 16, pw - 6, 124, Hex(0x0b1018), 0.05);
      Fill(cr, px + 5, y + 20, pw - 10, 2, Hex(0x33485a));
      Line(cr, px + pw - 3, y + 16, px + pw + 2, y + 26, Hex(0x7a8a9c), 2);
      Fill(cr, cx - 5, y + 132, 10, 3, Hex(0x3b6a86));
    }
    Lamp(cr, cx, y + 6, leader ? 2.5 : 2, frozen ? Hex(0x6ad0ff) : Hex(0xff7a30), 3);
  }
  // Glass.
  if (frozen) {
    Fill(cr, x, y, w, h, WithAlpha(kFrost, 0.25));
    artkit::NoiseFill(cr, x, y, w, h, kFrost, 0.15, 1101, 2);
    for (int k = 0; k < 9; ++k)
      artkit::Glow(cr, x + 12 + k * 26, y + h - 10 - (k % 2) * 30, 22, kFrost, 0.5);
    Icicles(cr, x, x + w, y, 1102, 12);
  } else {
    Line(cr, x + 8, y + 20, x + 40, y + 60, WithAlpha(Hex(0xffffff), 0.3), 2);
    Line(cr, x + 150, y + 10, x + 190, y + 56, WithAlpha(Hex(0xffffff), 0.2), 2);
    for (int i = 0; i < 12; ++i)
      VLine(cr, x + 10 + i * 19, y + 2, y + 10 + (i * 7) % 20, WithAlpha(kIce, 0.6));
  }
  Fill(cr, x - 6, y + h + 6, w + 12, 4, kSteel);
  HLine(cr, x - 6, x + w + 6, y + h + 10, kInk);
}

void CryoPipes(cairo_t* cr, bool frozen) {
  // Coolant pipes feeding the pods from the ceiling, and a pump on the right.
  for (int i = 0; i < 3; ++i) {
    const double px = 250 + i * 80;
    Fill(cr, px, 22, 5, kWinY - 28, frozen ? Hex(0x7aa6c4) : Hex(0x5a6e84));
    VLine(cr, px, 22, kWinY - 6, Lighten(kSteel, 0.5));
    VLine(cr, px + 5, 22, kWinY - 6, kInk);
  }
  for (int i = 0; i < 2; ++i) {
    const double y = 80 + i * 16;
    Fill(cr, 455, y, 40, 5, frozen ? Hex(0x7aa6c4) : Hex(0x5a6e84));
    HLine(cr, 455, 495, y, Lighten(kSteel, 0.5));
    HLine(cr, 455, 495, y + 5, kInk);
    if (frozen) Icicles(cr, 456, 494, y + 6, 1110 + i, 6);
  }
  Box(cr, 470, 66, 12, 50, kSteelDark, 0.3);
  RedEye(cr, 476, 128, 3);
}

void PaintCryoTomb(cairo_t* cr, bool frozen) {
  TombCeiling(cr, frozen, 111);
  TombWall(cr, 0, 512, frozen, 112);
  TombFloor(cr, frozen);
  TombPassage(cr, 0, 16, false);
  TombPassage(cr, 496, 16, true);
  CryoPipes(cr, frozen);
  TombWindow(cr, frozen);
  CryoConsole(cr);
  if (frozen) {
    // Drifts of snow blown in along the wall.
    for (int i = 0; i < 6; ++i) {
      double x = 140 + i * 64, w = 22 + (i % 3) * 6;
      Poly(cr, {{x - w, kFloorY + 2}, {x - w * 0.4, kFloorY - 5}, {x + w * 0.3, kFloorY - 3},
                {x + w, kFloorY + 2}},
           kSnow, 0.2, 1, Darken(kSnowShade, 0.2));
    }
  } else {
    for (int i = 0; i < 5; ++i) Oval(cr, 170 + i * 72, 258 + (i % 2) * 8, 20, 3, Hex(0x3a6a8a), 0.3, 0);
  }
}

// Blinking display strip of the armed console: 3 frames.
void PaintCryoPanel(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    Fill(c, 0, 0, 82, 10, Hex(0x0c1216));
    for (int k = 0; k < 8; ++k) {
      bool lit = (k + i) % 3 != 0;
      Rgb col = k < 3 ? Hex(0x6ad0ff) : (k < 6 ? Hex(0x7dff9a) : kRed);
      Fill(c, 2 + k * 10, 4, 6, 2, lit ? col : Darken(col, 0.7));
      if (lit) artkit::Glow(c, 5 + k * 10, 5, 5, col, 0.4);
    }
    Box(c, 0, 0, 82, 10, Hex(0x0, 0.0), 0, kInk);
  });
}

// ---- Room 12: the shooting range (Room10) ---------------------------------------

// Ceiling rail the cannon hangs from (both aims).
void CannonRail(cairo_t* cr) {
  Fill(cr, 40, 63, 270, 6, kSteel);
  HLine(cr, 40, 310, 63, Lighten(kSteel, 0.4));
  HLine(cr, 40, 310, 69, kInk);
  for (double x = 50; x < 310; x += 50) Box(cr, x, 22, 5, 41, kSteelDark, 0.2);
}

// Key slot on the left wall; the inserted passkey overlay sits on (0..45, 153..185).
void CoffinLock(cairo_t* cr) {
  Box(cr, 4, 150, 38, 38, kSteelDark, 0.2);
  Box(cr, 8, 156, 30, 26, Hex(0x1a212c), 0.1);
  Fill(cr, 14, 166, 18, 4, Hex(0x05070a));
  Lamp(cr, 34, 160, 1.5, kRed, 3);
  Rivets(cr, 6, 152, 34, 34, 8, Lighten(kSteel, 0.2));
}

void PaintShootingRange(cairo_t* cr) {
  TombCeiling(cr, false, 121);
  TombWall(cr, 0, 512, false, 122);
  TombFloor(cr, false);
  TombPassage(cr, 0, 14, false);
  CannonRail(cr);
  CoffinLock(cr);
  // Scorched floor where the beams strike (screen ~702,560).
  Oval(cr, 351, 276, 24, 6, Hex(0x1c1a1c), 0.1, 0);
  Oval(cr, 351, 276, 12, 3, Hex(0x3a2018), 0.1, 0);
  // Alcove behind the coffin (the coffin sheet covers 345..512, 78..255).
  Box(cr, 412, 70, 100, 166, kSteelDeep, 0.15);
  VGrad(cr, 418, 76, 94, 160, Hex(0x101622), Hex(0x1e2636));
  Hazard(cr, 412, 66, 100, 4, Hex(0xe0b020), Hex(0x1a1420), 4);
  // Warning sign near the range.
  Box(cr, 190, 100, 40, 30, Hex(0xe0b020), 0.2);
  Poly(cr, {{210, 104}, {222, 126}, {198, 126}}, Hex(0x1a1420), 0, 0);
  Poly(cr, {{210, 109}, {218, 123}, {202, 123}}, Hex(0xe0b020), 0, 0);
  Fill(cr, 209, 113, 2, 6, Hex(0x1a1420));
  Fill(cr, 209, 120, 2, 2, Hex(0x1a1420));
}

// The three-barrel cannon on its trolley. Frame 1 aims down the corridor, frame 0
// is turned aside (towards the coffin). Muzzles and the trolley follow the beam
// positions the game uses; the sheet is drawn at scale 2.
void DrawCannon(cairo_t* cr, double pivotX, double pivotY, double angle,
                const Pt (&muzzles)[3], double trolleyX) {
  // Trolley on the rail, arm down to the pivot.
  Box(cr, trolleyX - 16, 0, 32, 8, kSteelDark, 0.25);
  Oval(cr, trolleyX - 9, 2, 3, 3, kSteel, 0.3);
  Oval(cr, trolleyX + 9, 2, 3, 3, kSteel, 0.3);
  Poly(cr, {{trolleyX - 6, 8}, {trolleyX + 6, 8}, {pivotX + 7, pivotY}, {pivotX - 7, pivotY}},
       kSteel, 0.3);
  Hazard(cr, trolleyX - 5, 14, 10, 14, Hex(0xe0b020), Hex(0x1a1420), 2);
  // Barrels: from the housing out to each muzzle.
  double ca = std::cos(angle), sa = std::sin(angle);
  for (const Pt& m : muzzles) {
    double bx = m.x - ca * 70, by = m.y - sa * 70;
    Line(cr, bx, by, m.x, m.y, kInk, 7);
    Line(cr, bx, by, m.x, m.y, Hex(0x6a7686), 5);
    Line(cr, bx - sa * 1, by + ca * -1, m.x - sa * 1, m.y + ca * -1, Hex(0x9aa6b6), 1.5);
    Oval(cr, m.x, m.y, 3.5, 3.5, Hex(0x2a1010), 0.2);
    Oval(cr, m.x, m.y, 2, 2, Hex(0xff5030), 0.2, 0);
  }
  // Housing: a rotated armoured block around the barrels' roots.
  cairo_save(cr);
  cairo_translate(cr, pivotX, pivotY);
  cairo_rotate(cr, angle);
  artkit::RoundedRect(cr, -30, -24, 86, 48, 10);
  artkit::OutlineFill(cr, kSteel, kInk, 1.5, 0.35);
  artkit::RoundedRect(cr, -22, -16, 66, 32, 6);
  artkit::OutlineFill(cr, kSteelDark, kInk, 1, 0.2);
  for (int i = 0; i < 4; ++i) Fill(cr, -16 + i * 14, -12, 8, 24, Darken(kSteelDark, 0.3));
  Hazard(cr, 44, -20, 10, 40, Hex(0xe0b020), Hex(0x1a1420), 3);
  cairo_restore(cr);
  Oval(cr, pivotX, pivotY, 10, 10, kSteelDark, 0.3);
  RedEye(cr, pivotX, pivotY, 4);
}

void PaintCannon(cairo_t* cr, const studio::ImageSpec& entry) {
  artkit::ForEachFrame(cr, entry, [&](int i, double, double) {
    if (i == 1) {
      const Pt m[3] = {{216, 134}, {200, 141}, {200, 148}};
      DrawCannon(cr, 124, 78, std::atan2(154.0, 188.0), m, 120);
    } else {
      const Pt m[3] = {{225, 64.5}, {219, 77.5}, {221, 83.5}};
      DrawCannon(cr, 130, 62, std::atan2(36.0, 226.0), m, 124);
    }
  });
}

// The coffin with its two doors: 0 closed, 1-2 opening, 3 open, 4 closed behind
// the glass pane. Picture coordinates of the sheet's place are (345, 78.5). The
// capsule (screen x 842 to 998) stands inside where its front answers the hero
// (his centre between 840 and 1000).
constexpr double kCoffinL = 422, kCoffinR = 498, kCoffinMid = (kCoffinL + kCoffinR) / 2;

void DrawCoffinBody(cairo_t* c) {
  // Upright capsule, y 80..254 (picture).
  artkit::RoundedRect(c, kCoffinL, 80, kCoffinR - kCoffinL, 174, 20);
  artkit::OutlineFill(c, kSteelDark, kInk, 1, 0.25);
  artkit::RoundedRect(c, kCoffinL + 6, 86, kCoffinR - kCoffinL - 12, 160, 16);
  artkit::OutlineFill(c, Hex(0x121822), kInk, 1, 0.1);
  // Base and head lamps.
  Box(c, kCoffinL - 1, 240, kCoffinR - kCoffinL + 2, 14, kSteel, 0.25);
  Hazard(c, kCoffinL, 244, kCoffinR - kCoffinL, 4, Hex(0xe0b020), Hex(0x1a1420), 4);
}

void DrawCoffinInterior(cairo_t* c) {
  VGrad(c, kCoffinL + 8, 88, kCoffinR - kCoffinL - 16, 156, Hex(0x0c1016), Hex(0x243444));
  for (int i = 0; i < 5; ++i) HLine(c, kCoffinL + 12, kCoffinR - 12, 110 + i * 26, Hex(0x2a3a4c));
  artkit::Glow(c, kCoffinMid, 150, 32, kIce, 0.35);
  Icicles(c, kCoffinL + 10, kCoffinR - 10, 88, 1203, 10);
}

void DrawCoffinDoor(cairo_t* c, double x0, double x1, bool left) {
  if (x1 - x0 < 2) return;
  artkit::Polygon(c, {{x0, 88}, {x1, 88}, {x1, 244}, {x0, 244}});
  artkit::OutlineFill(c, kSteel, kInk, 1, 0.3);
  double w = x1 - x0;
  Box(c, x0 + w * 0.15, 100, w * 0.7, 40, Darken(kSteel, 0.1), 0.2);
  Box(c, x0 + w * 0.15, 150, w * 0.7, 80, Darken(kSteel, 0.1), 0.2);
  // Frosted port near the seam.
  double px = left ? x1 - w * 0.35 : x0 + w * 0.35;
  if (w > 20) Oval(c, px, 120, std::min(8.0, w * 0.2), 10, Hex(0x8ab8d4), 0.4);
  Fill(c, left ? x1 - 2 : x0, 88, 2, 156, Lighten(kSteel, 0.4));
}

void PaintCoffin(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    cairo_translate(c, -345, -78.5);
    DrawCoffinBody(c);
    // How far each door has slid into the capsule's wall (0 closed .. 1 open).
    const double open[] = {0, 0.35, 0.7, 1, 0};
    double t = open[i];
    if (t > 0) DrawCoffinInterior(c);
    const double l = kCoffinL + 8, r = kCoffinR - 8, half = (r - l) / 2;
    DrawCoffinDoor(c, l, l + half * (1 - t), true);
    DrawCoffinDoor(c, r - half * (1 - t), r, false);
    RedEye(c, kCoffinMid, 83, 2.5);
    if (i == 4) {
      // The glass pane leant against the coffin.
      Poly(c, {{l - 2, 118}, {r + 2, 112}, {r + 5, 250}, {l - 5, 252}}, WithAlpha(Hex(0xbfe8ff), 0.55),
           0, 1, Hex(0x4a7a9a));
      Line(c, l + 4, 130, l + 28, 180, WithAlpha(Hex(0xffffff), 0.8), 2);
      Line(c, l + 20, 124, l + 50, 186, WithAlpha(Hex(0xffffff), 0.6), 1);
      Line(c, l + 44, 200, l + 58, 230, WithAlpha(Hex(0xffffff), 0.6), 1);
    }
  });
}

// The passkey in the lock: the slot's lamp turns green.
void PaintPasskeyInserted(cairo_t* cr, const studio::ImageSpec& entry) {
  Chunky(cr, 0, 0, entry.width, entry.height, [](cairo_t* c) {
    cairo_translate(c, 0, -153.5);
    Box(c, 4, 150, 38, 38, kSteelDark, 0.2);
    Box(c, 8, 156, 30, 26, Hex(0x1a212c), 0.1);
    Fill(c, 14, 166, 18, 4, Hex(0x05070a));
    // The key card sticking out of the slot.
    Box(c, 16, 160, 14, 8, Hex(0xd8b040), 0.4);
    Fill(c, 19, 162, 8, 2, Hex(0x6a4a10));
    Lamp(c, 34, 160, 1.8, Hex(0x60ff70), 3);
    Rivets(c, 6, 152, 34, 34, 8, Lighten(kSteel, 0.2));
  });
}

// ---- Room 13: the control room (Room11) -----------------------------------------

constexpr double kDialX = 289.5, kDialY = 89.5, kDialR = 62;
constexpr double kDialLampR = 55;
constexpr double kDialLampAngles[] = {-15, -3, 9, 21};

void DialLamps(cairo_t* c, Rgb colour, bool lit) {
  for (double a : kDialLampAngles) {
    double r = a * M_PI / 180;
    double x = kDialX + std::cos(r) * kDialLampR, y = kDialY + std::sin(r) * kDialLampR;
    if (lit) artkit::Glow(c, x, y, 9, colour, 0.7);
    Oval(c, x, y, 3, 3, lit ? Lighten(colour, 0.3) : Darken(colour, 0.65), 0.4);
  }
}

void Dial(cairo_t* cr) {
  Oval(cr, kDialX, kDialY, kDialR + 4, kDialR + 4, kSteelDark, 0.25);
  Oval(cr, kDialX, kDialY, kDialR, kDialR, Hex(0x1a2230), 0.2);
  Oval(cr, kDialX, kDialY, kDialR - 6, kDialR - 6, Hex(0xc8d4dc), 0.3);
  for (int k = 0; k < 36; ++k) {
    double a = k * M_PI / 18;
    double r0 = kDialR - 8, r1 = k % 3 == 0 ? kDialR - 16 : kDialR - 12;
    Line(cr, kDialX + std::cos(a) * r0, kDialY + std::sin(a) * r0, kDialX + std::cos(a) * r1,
         kDialY + std::sin(a) * r1, Hex(0x2a3440), k % 3 == 0 ? 1.5 : 1);
  }
  // A red sector on the face.
  cairo_move_to(cr, kDialX, kDialY);
  cairo_arc(cr, kDialX, kDialY, kDialR - 18, -M_PI * 0.9, -M_PI * 0.6);
  cairo_close_path(cr);
  artkit::SetColour(cr, WithAlpha(kRed, 0.6));
  cairo_fill(cr);
  DialLamps(cr, Hex(0x60ff70), false);
  Oval(cr, kDialX, kDialY, 6, 6, kSteelDark, 0.3);
}

void ControlConsole(cairo_t* cr) {
  // One long desk under the three levers (levers' bases at y ~196..202).
  Poly(cr, {{136, 196}, {404, 196}, {412, 206}, {128, 206}}, kSteel, 0.4);
  Box(cr, 128, 206, 284, 50, kSteelDark, 0.15);
  HLine(cr, 128, 412, 206, Lighten(kSteel, 0.3));
  for (int i = 0; i < 4; ++i) Box(cr, 136 + i * 70, 212, 60, 14, Darken(kSteelDark, 0.2), 0.1);
  // Circuit slot recess under lever 1 (sheet at 161..193, 231..251).
  Box(cr, 160, 230, 34, 22, kSteelDeep, 0.1);
  // Lever 2's base with the stump of its snapped-off shaft, bright where it broke
  // (the lever sheet covers it once a handle is fitted).
  Box(cr, 258, 194, 24, 8, kSteelDeep, 0.2);
  Box(cr, 264, 190, 12, 5, kSteel, 0.3);
  Line(cr, 270, 192, 268, 180, kInk, 5);
  Line(cr, 270, 192, 268, 180, Hex(0xa8b4c0), 3);
  Poly(cr, {{265.5, 181}, {267, 176.5}, {268.5, 179}, {270, 175.5}, {271, 180.5}}, Hex(0xe8eef4), 0,
       0.5);
  Oval(cr, 270, 192, 3, 3, kSteelDark, 0.3);
  artkit::Glow(cr, 268, 178, 5, Hex(0xffe0a0), 0.5);
  Hazard(cr, 128, 250, 284, 4, Hex(0xe0b020), Hex(0x1a1420), 4);
}

void SteelDoor(cairo_t* cr) {
  // Heavy door at the right edge, its shutter raised a little.
  Box(cr, 472, 40, 40, kFloorY - 40, kSteelDeep, 0.2);
  Box(cr, 478, 50, 34, 160, Hex(0x5a6676), 0.3);
  for (int i = 0; i < 5; ++i) {
    HLine(cr, 479, 512, 60 + i * 30, kInk);
    Hazard(cr, 480, 64 + i * 30, 32, 3, Hex(0xe0b020), Hex(0x1a1420), 3);
  }
  VGrad(cr, 478, 210, 34, 26, Hex(0x05070a), Hex(0x1a2230));
  Lamp(cr, 476, 46, 2, kRed, 3);
}

void PaintControlRoom(cairo_t* cr) {
  TombCeiling(cr, false, 131);
  TombWall(cr, 0, 512, false, 132);
  TombFloor(cr, false);
  TombPassage(cr, 0, 14, false);
  // Mounting plates of the blinking light panels at (171,118) and (373,118).
  Box(cr, 169, 116, 36, 36, kSteelDeep, 0.1);
  Box(cr, 371, 116, 36, 36, kSteelDeep, 0.1);
  Dial(cr);
  ControlConsole(cr);
  // Monitors on the left wall.
  Box(cr, 40, 60, 70, 50, kSteelDeep, 0.2);
  Box(cr, 44, 64, 62, 42, Hex(0x0c2a22), 0);
  for (int i = 0; i < 6; ++i) HLine(cr, 48, 48 + 10 + (i * 17) % 40, 70 + i * 6, Hex(0x60ff90));
  Line(cr, 50, 102, 100, 80, Hex(0xff5040), 1);
  RedEye(cr, 130, 80, 4);
  SteelDoor(cr);
}

// Two light panels: frames 0/1 the left pair blinking, 2/3 the right pair.
void PaintFlashLights(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    Box(c, 1, 1, 30, 30, kSteel, 0.25);
    Box(c, 4, 4, 24, 24, Hex(0x141a24), 0.1);
    Rgb a = i < 2 ? kRed : Hex(0xffb020);
    Rgb b = i < 2 ? Hex(0xffb020) : Hex(0x60ff70);
    bool first = i % 2 == 0;
    auto lamp = [&](double x, double y, Rgb col, bool lit) {
      if (lit) artkit::Glow(c, x, y, 9, col, 0.7);
      Oval(c, x, y, 4, 4, lit ? Lighten(col, 0.25) : Darken(col, 0.7), 0.4);
    };
    lamp(10, 12, a, first);
    lamp(22, 12, b, !first);
    for (int k = 0; k < 4; ++k) Fill(c, 7 + k * 5, 22, 3, 2, (k + i) % 2 ? a : Darken(a, 0.6));
  });
}

// The dial's rim lamps lit: frame 1 is used (green); 0 dim, 2 red.
void PaintDialHighlights(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    cairo_translate(c, -315, -71);
    cairo_save(c);
    cairo_arc(c, kDialX, kDialY, kDialR, 0, 2 * M_PI);
    cairo_clip(c);
    const Rgb cols[] = {Hex(0x80a090), Hex(0x60ff70), kRed};
    if (i == 0) {
      for (double a : kDialLampAngles) {
        double r = a * M_PI / 180;
        Oval(c, kDialX + std::cos(r) * kDialLampR, kDialY + std::sin(r) * kDialLampR, 3, 3,
             cols[0], 0.4);
      }
    } else {
      DialLamps(c, cols[i], true);
    }
    cairo_restore(c);
  });
}

// The dial's needle, centred on its pivot.
void PaintPanelArrow(cairo_t* cr, const studio::ImageSpec& entry) {
  Chunky(cr, 0, 0, entry.width, entry.height, [](cairo_t* c) {
    // 10 x 114 here; pivot at (5, 57).
    Poly(c, {{5, 8}, {7.5, 50}, {5, 62}, {2.5, 50}}, Hex(0xd02a1c), 0.3, 1);
    Poly(c, {{3.5, 57}, {6.5, 57}, {6, 74}, {4, 74}}, Hex(0x2a3440), 0.2, 1);
    Oval(c, 5, 57, 4, 4, Hex(0x3a4452), 0.3);
    Fill(c, 4, 56, 2, 2, Hex(0xc8d4dc));
  });
}

// Levers at (296,340), (492,340), (684,340): 0 lever 1 up, 1 lever 2 fitted,
// 2 lever 3 one way, 3 lever 1 pulled, 4 lever 2 pulled, 5 lever 3 the other way.
// Levers 1 and 2 stand in the middle of their cells, over the middle of where the
// hero can work them; lever 3's reach is centred 21 pixels into its cell, so it
// stands there, a narrower lever rocking either side of upright.
void PaintLevers(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    // 48 x 32 here; the base sits on the desk top (bottom of the cell).
    const bool third = i == 2 || i == 5;
    const double px = third ? 10.5 : 24, py = 22;
    const double base = third ? 10 : 12;
    Box(c, px - base, 24, 2 * base, 8, kSteelDeep, 0.2);
    Box(c, px - 6, 20, 12, 5, kSteel, 0.3);
    const double angles[] = {-80, -75, -104, 10, 15, -76};
    double a = angles[i] * M_PI / 180;
    // Short enough that the knob stays whole in the cell, upright or pulled.
    double ex = px + std::cos(a) * 16, ey = py + std::sin(a) * 16;
    Line(c, px, py, ex, ey, kInk, 5);
    Line(c, px, py, ex, ey, Hex(0xa8b4c0), 3);
    Rgb knob = i == 1 || i == 4 ? Hex(0xffb020) : (i == 2 || i == 5 ? Hex(0x4090ff) : kRed);
    Oval(c, ex, ey, 4.5, 4.5, knob, 0.5);
    Oval(c, px, py, 3, 3, kSteelDark, 0.3);
  });
}

// Circuit slot: 0 empty, 1 the board fitted.
void PaintCircuit(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    Box(c, 0, 0, 32, 20, kSteelDeep, 0.1);
    Box(c, 3, 3, 26, 14, Hex(0x07090c), 0);
    for (int k = 0; k < 6; ++k) Fill(c, 5 + k * 4, 14, 2, 2, Hex(0xc8a040));
    if (i == 1) {
      Box(c, 4, 2, 24, 13, Hex(0x1f7a3a), 0.3);
      Box(c, 7, 5, 6, 5, Hex(0x1a1a1a), 0.2);
      Box(c, 16, 5, 8, 4, Hex(0x1a1a1a), 0.2);
      for (int k = 0; k < 4; ++k) HLine(c, 6, 26, 11 + (k % 2), Hex(0xc8a040, 0.6));
      Lamp(c, 25, 11, 1, Hex(0x60ff70), 3);
    }
  });
}

// ---- Outdoor kit ------------------------------------------------------------------

void SnowSky(cairo_t* cr, double horizon) {
  VGrad(cr, 0, 0, 512, horizon, Hex(0x141c36), Hex(0x5a7498));
  Fill(cr, 0, horizon, 512, 283 - horizon, Hex(0x5a7498));
  // A pale aurora band.
  cairo_save(cr);
  cairo_move_to(cr, 0, 50);
  cairo_curve_to(cr, 130, 20, 300, 80, 512, 30);
  cairo_line_to(cr, 512, 46);
  cairo_curve_to(cr, 300, 96, 130, 36, 0, 66);
  cairo_close_path(cr);
  artkit::SetColour(cr, Hex(0x6ae0c0, 0.12));
  cairo_fill(cr);
  cairo_restore(cr);
  artkit::Starfield(cr, 0, 0, 512, horizon * 0.6, 40, 141, Hex(0xdfe8ff));
}

void Mountains(cairo_t* cr, double base, double height, Rgb col, std::uint64_t seed) {
  artkit::Rng rng(seed);
  std::vector<Pt> pts;
  pts.push_back({0, base});
  for (double x = 0; x <= 512; x += 24 + rng.Int(24)) pts.push_back({x, base - rng.Range(0.3, 1) * height});
  pts.push_back({512, base - rng.Range(0.3, 1) * height});
  pts.push_back({512, base});
  Poly(cr, pts, col, 0.25, 1, Darken(col, 0.4));
  // Snow caps: a lighter band along the ridge.
  for (std::size_t k = 1; k + 2 < pts.size(); ++k) {
    Pt p = pts[k];
    if (p.y < base - height * 0.6)
      Poly(cr, {{p.x - 6, p.y + 7}, {p.x, p.y}, {p.x + 6, p.y + 7}, {p.x, p.y + 4}},
           Lighten(col, 0.55), 0.1, 0);
  }
}

void SnowGround(cairo_t* cr, double top) {
  VGrad(cr, 0, top, 512, 283 - top, kSnowShade, kSnow);
  HLine(cr, 0, 512, top, Darken(kSnowShade, 0.3));
  // Soft drifts and blue shadows.
  for (int i = 0; i < 7; ++i) {
    double x = 20 + i * 78, y = top + 10 + (i % 3) * 12;
    Oval(cr, x, y, 40, 4, Lighten(kSnow, 0.4), 0, 0);
    Oval(cr, x + 12, y + 4, 30, 2, WithAlpha(kSnowShade, 0.8), 0, 0);
  }
}

void IceRock(cairo_t* cr, double x, double y, double w, double h, std::uint64_t seed) {
  artkit::Rng rng(seed);
  std::vector<Pt> pts = {{x, y},
                         {x + w * rng.Range(0.1, 0.3), y - h * rng.Range(0.7, 1)},
                         {x + w * rng.Range(0.4, 0.6), y - h},
                         {x + w * rng.Range(0.7, 0.9), y - h * rng.Range(0.5, 0.9)},
                         {x + w, y}};
  Poly(cr, pts, Hex(0x4a5c78), 0.35);
  // Snow on top.
  Poly(cr, {{pts[1].x - 2, pts[1].y + 3}, pts[1], pts[2], pts[3], {pts[3].x + 2, pts[3].y + 3},
            {pts[2].x, pts[2].y + 5}},
       kSnow, 0.1, 1, Darken(kSnowShade, 0.2));
  Line(cr, pts[2].x, pts[2].y + 6, pts[2].x - 4, y - 3, Hex(0x6a86a8), 1);
}

// ---- Room 14: entrance to the tomb (Room12, door sheet, Foreground14) ------------

// The doorway (picture): its portal stands forward on the snow, so its threshold is
// where the hero walks (his feet at screen y 550) and its opening (350 screen
// pixels) is taller than he is. The opening (screen x 32 to 192) lies inside where
// the door answers the hero (his centre between 5 and 200).
constexpr double kDoorX0 = 16, kDoorX1 = 96, kDoorTop = 100, kDoorSill = 275;

void PaintTombEntrance(cairo_t* cr) {
  SnowSky(cr, 200);
  Mountains(cr, 200, 60, Hex(0x3c4e6e), 1401);
  Mountains(cr, 214, 34, Hex(0x52668a), 1402);
  SnowGround(cr, 226);
  // The tomb rises on the left in dark steps; the door sheet (0..256, 77..283)
  // sits at its foot.
  const std::vector<Pt> tomb = {{0, 0},    {170, 0},   {186, 22},  {226, 22}, {246, 56},
                                {276, 56}, {300, 100}, {318, 100}, {334, 244}, {0, 244}};
  Poly(cr, tomb, Hex(0x262e3e), 0.25);
  cairo_save(cr);
  artkit::Polygon(cr, tomb);
  cairo_clip(cr);
  for (double y = 30; y < 244; y += 26) HLine(cr, 0, 330, y, Hex(0x1a2030));
  for (double x = 24; x < 320; x += 40) VLine(cr, x, 0, 244, Hex(0x1e2534));
  cairo_restore(cr);
  // Snow on each step.
  Poly(cr, {{170, 0}, {186, 22}, {226, 22}, {226, 25}, {184, 25}, {168, 2}}, kSnow, 0.1, 0);
  Poly(cr, {{226, 22}, {246, 56}, {276, 56}, {276, 59}, {244, 59}, {224, 25}}, kSnow, 0.1, 0);
  Poly(cr, {{276, 56}, {300, 100}, {318, 100}, {318, 103}, {298, 103}, {274, 59}}, kSnow, 0.1, 0);
  // Buttresses with red slit lights.
  for (int k = 0; k < 3; ++k) {
    double x = 150 + k * 56, top = 30 + k * 30;
    Box(cr, x, top, 18, 244 - top, Hex(0x323c50), 0.3);
    Fill(cr, x + 8, top + 12, 2, 60, kRed);
    artkit::Glow(cr, x + 9, top + 42, 16, kRed, 0.3);
  }
  // The cyborg emblem high on the wall over the door: a great red eye.
  const double eyeX = (kDoorX0 + kDoorX1) / 2;
  Oval(cr, eyeX, 44, 30, 16, Hex(0x323c50), 0.3);
  Oval(cr, eyeX, 44, 20, 9, Hex(0x10141c), 0.1);
  RedEye(cr, eyeX, 44, 6);
  Line(cr, eyeX - 34, 44, eyeX - 50, 44, Hex(0x323c50), 3);
  Line(cr, eyeX + 34, 44, eyeX + 58, 44, Hex(0x323c50), 3);
  // Dark doorway (the open door frame shows into it).
  VGrad(cr, kDoorX0, kDoorTop, kDoorX1 - kDoorX0, 244 - kDoorTop, Hex(0x06080c), Hex(0x1a2030));
  // Snow piled at the foot of the wall.
  Oval(cr, 200, 244, 120, 8, kSnow, 0.1, 1, Darken(kSnowShade, 0.2));
  IceRock(cr, 360, 240, 40, 26, 1403);
  IceRock(cr, 440, 236, 56, 40, 1404);
}

// The tomb door: 0 shut, 1-3 the leaves sliding apart, 4 open.
void PaintTombDoor(cairo_t* cr, const studio::ImageSpec& entry) {
  ChunkyFrames(cr, entry, [](cairo_t* c, int i) {
    cairo_translate(c, 0, -77);  // picture coordinates
    const double t = i / 4.0;
    const double lintel = kDoorTop - 18;
    // Portal: two pillars and a lintel with a cyborg emblem, standing on a sill.
    Poly(c, {{0, lintel}, {kDoorX1 + 22, lintel}, {kDoorX1 + 28, kDoorSill}, {kDoorX1, kDoorSill},
             {kDoorX1, kDoorTop}, {kDoorX0, kDoorTop}, {kDoorX0, kDoorSill}, {0, kDoorSill}},
         Hex(0x5a6a80), 0.3);
    for (double y = lintel + 24; y < kDoorSill; y += 26) {
      HLine(c, 1, kDoorX0 - 1, y, Hex(0x3e4a5c));
      HLine(c, kDoorX1 + 1, kDoorX1 + 24, y, Hex(0x3e4a5c));
    }
    Box(c, 0, lintel - 2, kDoorX1 + 32, 12, kSteel, 0.35);
    Fill(c, 0, lintel - 4, kDoorX1 + 32, 3, kSnow);
    Oval(c, (kDoorX0 + kDoorX1) / 2, lintel + 4, 10, 5, kSteelDeep, 0.2);
    RedEye(c, (kDoorX0 + kDoorX1) / 2, lintel + 4, 3);
    Hazard(c, kDoorX1 + 4, kDoorTop + 30, 20, 6, Hex(0xe0b020), Hex(0x1a1420), 3);
    // Inside when open: a corridor running back into the tomb.
    const double h = kDoorSill - kDoorTop;
    VGrad(c, kDoorX0, kDoorTop, kDoorX1 - kDoorX0, h, Hex(0x06080c), Hex(0x1c2334));
    for (int k = 0; k < 4; ++k) {
      const double inset = 8 + k * 7;
      Box(c, kDoorX0 + inset, kDoorTop + inset * 0.9, kDoorX1 - kDoorX0 - 2 * inset,
          h - inset * 1.3, Hex(0x0, 0.0), 0, Hex(0x2a3446));
    }
    Lamp(c, (kDoorX0 + kDoorX1) / 2, kDoorTop + 46, 1.5, kRed, 4);
    // Two heavy leaves sliding into the pillars.
    const double half = (kDoorX1 - kDoorX0) / 2;
    const double w = half * (1 - t);
    if (w > 0.5) {
      for (int side = 0; side < 2; ++side) {
        const double x0 = side == 0 ? kDoorX0 : kDoorX1 - w;
        Box(c, x0, kDoorTop, w, h, Hex(0x6a7a90), 0.3);
        for (int k = 0; k < 5; ++k) HLine(c, x0 + 1, x0 + w - 1, kDoorTop + 26 + k * 30, kInk);
        if (w > 8) {
          const double sx = side == 0 ? x0 + w - 6 : x0 + 2;
          Hazard(c, sx, kDoorTop + 2, 4, h - 4, Hex(0xe0b020), Hex(0x1a1420), 3);
        }
        Rivets(c, x0 + 3, kDoorTop + 4, std::max(1.0, w - 6), h - 8, 10, Lighten(kSteel, 0.4));
      }
    }
    // The sill, with snow drifted against it.
    Box(c, -2, kDoorSill - 1, kDoorX1 + 34, 6, Hex(0x4a5668), 0.3);
    Oval(c, (kDoorX0 + kDoorX1) / 2 + 10, kDoorSill + 5, 76, 3, kSnow, 0.1, 0);
  });
}

void PaintForeground14(cairo_t* cr) {
  // A snowy boulder at the lower right and icicles at the top right corner.
  IceRock(cr, 452, 283, 70, 38, 1441);
  Oval(cr, 486, 282, 40, 10, kSnow, 0.1, 1, Darken(kSnowShade, 0.2));
  Oval(cr, 420, 284, 26, 6, kSnow, 0.1, 1, Darken(kSnowShade, 0.2));
}

// ---- Room 15: near a structure (Room13, Foreground13) -----------------------------

void PaintNearStructure(cairo_t* cr) {
  SnowSky(cr, 196);
  Mountains(cr, 196, 70, Hex(0x3a4c6c), 1501);
  // The tomb structure in the distance, left of the middle.
  Poly(cr, {{60, 200}, {120, 110}, {200, 96}, {260, 130}, {300, 200}}, Hex(0x2a3448), 0.2);
  Fill(cr, 118, 108, 84, 4, WithAlpha(kSnow, 0.8));
  RedEye(cr, 160, 130, 3);
  RedEye(cr, 220, 150, 2);
  Line(cr, 200, 96, 204, 60, kSteelDark, 2);
  Lamp(cr, 204, 58, 1.5, kRed, 4);
  Mountains(cr, 214, 26, Hex(0x5a6e92), 1502);
  SnowGround(cr, 222);
  // Pipes half buried in the snow, running towards the tomb.
  Fill(cr, 0, 224, 300, 5, Hex(0x5a6a80));
  HLine(cr, 0, 300, 224, Lighten(kSteel, 0.4));
  HLine(cr, 0, 300, 229, kInk);
  for (double x = 40; x < 300; x += 80) Box(cr, x, 221, 8, 10, kSteelDark, 0.3);
  IceRock(cr, 330, 236, 60, 34, 1503);
  IceRock(cr, 420, 232, 44, 24, 1504);
  IceRock(cr, 20, 246, 30, 16, 1505);
}

void PaintForeground13(cairo_t* cr) {
  // Ice spikes and snow banks along the bottom edge (drawn at alpha 0.7).
  artkit::Rng rng(1531);
  for (double x = -10; x < 130; x += 14 + rng.Int(8)) {
    double h = 14 + rng.Range(0, 22);
    Poly(cr, {{x, 283}, {x + 7, 283 - h}, {x + 14, 283}}, kIce, 0.5, 1, Hex(0x4a7498));
  }
  Oval(cr, 60, 282, 80, 9, kSnow, 0.1, 1, Darken(kSnowShade, 0.2));
  for (double x = 400; x < 520; x += 12 + rng.Int(8)) {
    double h = 10 + rng.Range(0, 26);
    Poly(cr, {{x, 283}, {x + 6, 283 - h}, {x + 12, 283}}, kIce, 0.5, 1, Hex(0x4a7498));
  }
  Oval(cr, 470, 283, 70, 8, kSnow, 0.1, 1, Darken(kSnowShade, 0.2));
}

// ---- Room 16: frozen wasteland (Room14) --------------------------------------------

void PaintWasteland(cairo_t* cr) {
  SnowSky(cr, 190);
  Mountains(cr, 190, 80, Hex(0x34466a), 1601);
  Mountains(cr, 206, 40, Hex(0x4c6088), 1602);
  SnowGround(cr, 214);
  // A frozen lake in the middle distance.
  Oval(cr, 200, 226, 120, 7, Hex(0x8ab6d8), 0.3, 1, Hex(0x5a86a8));
  Line(cr, 120, 225, 170, 224, WithAlpha(Hex(0xffffff), 0.7), 1);
  Line(cr, 230, 228, 290, 227, WithAlpha(Hex(0xffffff), 0.6), 1);
  IceRock(cr, 30, 240, 50, 30, 1603);
  IceRock(cr, 300, 250, 36, 20, 1604);
  // The end of the world strip: an ice cliff at the right edge.
  Poly(cr, {{494, 283}, {488, 200}, {496, 120}, {492, 60}, {512, 40}, {512, 283}}, Hex(0x6a8ab0), 0.4);
  Line(cr, 498, 120, 504, 260, Hex(0xbfe0f4), 1);
  Poly(cr, {{490, 62}, {512, 38}, {512, 48}, {494, 66}}, kSnow, 0.1);
}

// ---- Effects ------------------------------------------------------------------------

// Adds circles repeated at x and x +- w so the picture tiles horizontally.
void WrappedCircle(cairo_t* cr, double x, double y, double r, double w) {
  for (double dx : {-w, 0.0, w}) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + dx, y, r, 0, 2 * M_PI);
  }
}

// Beige gas band (drawn at y 310 over room 11, alpha 0.6), tiles sideways.
void PaintGasTile(cairo_t* cr, const studio::ImageSpec& entry) {
  const double w = entry.width, h = entry.height;
  artkit::Rng rng(artkit::SeedOf(entry.name));
  // Body: one thick band with a billowing top.
  cairo_rectangle(cr, 0, 90, w, h - 90);
  for (int i = 0; i < 14; ++i) WrappedCircle(cr, i * w / 14 + rng.Range(-4, 4), 90 + rng.Range(-6, 14), rng.Range(18, 34), w);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  artkit::SetColour(cr, Hex(0xc8b890));
  cairo_fill(cr);
  // Lighter puffs on top, darker folds lower down.
  for (int i = 0; i < 9; ++i) {
    double x = i * w / 9 + rng.Range(-6, 6), y = rng.Range(92, 118), r = rng.Range(16, 26);
    WrappedCircle(cr, x, y, r, w);
    artkit::SetColour(cr, Hex(0xd2c49e));
    cairo_fill(cr);
  }
  for (int i = 0; i < 6; ++i) {
    double x = i * w / 6 + rng.Range(-8, 8), y = rng.Range(180, 240), r = rng.Range(30, 44);
    WrappedCircle(cr, x, y, r, w);
    artkit::SetColour(cr, Hex(0xc0b088));
    cairo_fill(cr);
  }
  // Stray wisps above the band.
  for (int i = 0; i < 5; ++i) {
    double x = rng.Range(0, w), y = rng.Range(44, 64);
    WrappedCircle(cr, x, y, rng.Range(7, 11), w);
    WrappedCircle(cr, x + 10, y + 3, rng.Range(5, 8), w);
    artkit::SetColour(cr, Hex(0xcdbf98));
    cairo_fill(cr);
  }
}

// Gold dust drifting in the air (drawn at alpha 0.5 in strips), tiles sideways.
void PaintGoldDust(cairo_t* cr, const studio::ImageSpec& entry) {
  const double w = entry.width, h = entry.height;
  artkit::Rng rng(artkit::SeedOf(entry.name));
  // Wavy ribbons of haze.
  for (int k = 0; k < 3; ++k) {
    double y0 = 28 + k * 34, amp = 6 + k * 2, ph = rng.Range(0, 6.28);
    cairo_new_path(cr);
    for (int side = 0; side < 2; ++side) {
      for (int s = 0; s <= 64; ++s) {
        double x = side == 0 ? s * w / 64 : w - s * w / 64;
        double th = side == 0 ? 6 + 4 * std::sin(x / w * 4 * M_PI + ph) : -(5 + 4 * std::cos(x / w * 2 * M_PI + ph));
        double y = y0 + amp * std::sin(x / w * 2 * M_PI * (k + 1) + ph) + th;
        if (s == 0 && side == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
      }
    }
    cairo_close_path(cr);
    artkit::SetColour(cr, k == 1 ? Hex(0xffd84a) : Hex(0xf0c030));
    cairo_fill(cr);
  }
  // Sparkling specks.
  for (int i = 0; i < 420; ++i) {
    double x = std::floor(rng.Range(0, w)), y = std::floor(rng.Range(2, h - 2));
    double s = rng.Chance(0.25) ? 2 : 1;
    Fill(cr, x, y, s, s, rng.Chance(0.5) ? Hex(0xfff0a0) : Hex(0xe8b020));
  }
}

// Smoke puffs, tinted by the game: 0 tan gas, 1 white puff, 2 dark puff.
void PaintSmokeTexture(cairo_t* cr, const studio::ImageSpec& entry) {
  artkit::ForEachFrame(cr, entry, [&](int i, double, double) {
    const Rgb base[] = {Hex(0xd8c8a0), Hex(0xf4f4f4), Hex(0x5a5a60)};
    artkit::Rng rng(700 + i);
    Rgb b = base[i];
    const Pt lobes[] = {{32, 36}, {20, 38}, {44, 38}, {26, 26}, {40, 26}, {32, 20}};
    for (const Pt& p : lobes) {
      artkit::Ellipse(cr, p.x + rng.Range(-2, 2), p.y + rng.Range(-2, 2), 12, 11);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    artkit::ShadedFill(cr, b, 0.0);
    // Light from the upper left, shade at the bottom right.
    for (const Pt& p : lobes) {
      artkit::Ellipse(cr, p.x - 3, p.y - 3, 6, 5);
      artkit::SetColour(cr, WithAlpha(Lighten(b, 0.35), 0.9));
      cairo_fill(cr);
    }
    artkit::Ellipse(cr, 38, 44, 10, 5);
    artkit::SetColour(cr, WithAlpha(Darken(b, 0.2), 0.9));
    cairo_fill(cr);
  });
}

}  // namespace

PAINT("gfx\\09_metrax_weaponroom.png") { PaintWeaponRoom(cr); }
PAINT("gfx\\09_button_weaponroom.png") { PaintWeaponButton(cr, entry); }
PAINT("gfx\\metrax_cannon_bullet.png") { PaintCannonBullet(cr, entry); }
PAINT("gfx\\15_cryochamber_frozen.png") { PaintCryoTomb(cr, true); }
PAINT("gfx\\15_cryochamber_unfrozen.png") { PaintCryoTomb(cr, false); }
PAINT("gfx\\cryochamber_panel.png") { PaintCryoPanel(cr, entry); }
PAINT("gfx\\10_Metraxtomb.png") { PaintShootingRange(cr); }
PAINT("gfx\\10_cannon_anim.png") { PaintCannon(cr, entry); }
PAINT("gfx\\metraxcoffin_doors.png") { PaintCoffin(cr, entry); }
PAINT("gfx\\10_passkey_inserted.png") { PaintPasskeyInserted(cr, entry); }
PAINT("gfx\\11_Metraxtomb.png") { PaintControlRoom(cr); }
PAINT("gfx\\tombpanel_flashlights.png") { PaintFlashLights(cr, entry); }
PAINT("gfx\\metraxpanel_highlights.png") { PaintDialHighlights(cr, entry); }
PAINT("gfx\\metrax_panel_arrow.png") { PaintPanelArrow(cr, entry); }
PAINT("gfx\\MetraxLevers1.png") { PaintLevers(cr, entry); }
PAINT("gfx\\MetraxCircuit.png") { PaintCircuit(cr, entry); }
PAINT("gfx\\12_Metraxtomb.png") { PaintTombEntrance(cr); }
PAINT("gfx\\metraxtomb_door.png") { PaintTombDoor(cr, entry); }
PAINT("gfx\\foreground14.png") { PaintForeground14(cr); }
PAINT("gfx\\13_Metraxtomb.png") { PaintNearStructure(cr); }
PAINT("gfx\\foreground13.png") { PaintForeground13(cr); }
PAINT("gfx\\14_Metraxtomb.png") { PaintWasteland(cr); }
PAINT("gfx\\gas_tile.png") { PaintGasTile(cr, entry); }
PAINT("gfx\\golddust_air.png") { PaintGoldDust(cr, entry); }
PAINT("gfx\\particlesmoke_texture.png") { PaintSmokeTexture(cr, entry); }
