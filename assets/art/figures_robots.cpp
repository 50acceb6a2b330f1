// The robots: the Zorvak race (and the blue casing the companion steers), the
// wreck in the docklands, the assembly rig, the robot dog and their shadows.
#include <cmath>

#include "assets/art/figures_kit.h"

namespace {

using namespace figkit;
using artkit::Darken;
using artkit::Lighten;
constexpr double kPi = 3.14159265358979323846;

// Zorvak ----------------------------------------------------------------------

enum class ZState { Rolling, Firing, Wreck, Open, Back };

struct Zorvak {
  ZState state = ZState::Rolling;
  int phase = 0;          // 0..2: treads and lamps
  bool hostile = false;   // red eye; the casing has a cyan one
  double armL = 0, armR = 0;  // back view: arm raise (degrees)
  bool base = true, body = true, head = true, arms = true, lit = true;  // for the rig
};

const Rgb kBlue = Hex(0x3d6fd6), kBlueDark = Hex(0x24479a), kSteel = Hex(0x9aa4b4), kDark = Hex(0x2c3040);

Rgb EyeColour(const Zorvak& z) { return z.hostile ? Hex(0xff3a3a) : Hex(0x50e8ff); }

void Treads(cairo_t* cr, double x0, double x1, double y0, double y1, int phase) {
  // A tracked base: a rounded belt round three wheels; the lugs move on.
  const double r = (y1 - y0) / 2;
  cairo_new_path(cr);
  cairo_arc(cr, x0 + r, y0 + r, r, kPi / 2, 3 * kPi / 2);
  cairo_arc(cr, x1 - r, y0 + r, r, -kPi / 2, kPi / 2);
  cairo_close_path(cr);
  Paint(cr, kDark);
  for (int i = 0; i < 3; ++i) {
    const P c{x0 + r + (x1 - x0 - 2 * r) * i / 2.0, y0 + r};
    EllipsePath(cr, c, r * 0.62, r * 0.62);
    Paint(cr, kSteel, 1.5);
    for (int k = 0; k < 3; ++k) {
      const double a = (k * 120 + phase * 40) * kPi / 180;
      Line(cr, {c, c + P{std::cos(a), std::sin(a)} * (r * 0.5)}, Hex(0x50586a), 1.6);
    }
    EllipsePath(cr, c, r * 0.18, r * 0.18);
    Source(cr, kDark);
    cairo_fill(cr);
  }
  // Lugs along the bottom run, shifted by the phase.
  const double step = 10;
  for (double x = x0 + r * 0.6 + phase * step / 3; x < x1 - r * 0.6; x += step)
    Line(cr, {{x, y1 - 1.5}, {x + 4, y1 - 1.5}}, Hex(0x70788a), 2.0);
}

void ZorvakBody(cairo_t* cr, const Zorvak& z) {
  // A tall blue shell, narrower at the top, with a hatch on its side.
  const std::vector<P> shell = {{52, 206}, {46, 150}, {54, 98}, {74, 72}, {112, 70}, {134, 94},
                                {142, 150}, {136, 206}};
  SmoothClosed(cr, shell, 0.8);
  Paint(cr, kBlue, kLine, 0.3);
  // Belly band and rivets.
  PolyPath(cr, {{48, 170}, {140, 170}, {138, 184}, {50, 184}});
  Paint(cr, kBlueDark, 1.5);
  for (int i = 0; i < 6; ++i) {
    EllipsePath(cr, {58.0 + i * 15, 177}, 1.8, 1.8);
    Source(cr, Hex(0x8aa8f0));
    cairo_fill(cr);
  }
  if (z.state == ZState::Open) {
    // The hatch swung open: a dark seat inside.
    SmoothClosed(cr, {{62, 160}, {62, 102}, {80, 88}, {110, 90}, {124, 104}, {124, 160}}, 0.7);
    Paint(cr, Hex(0x141824), 1.5);
    SmoothClosed(cr, {{70, 160}, {72, 130}, {100, 126}, {116, 132}, {116, 160}}, 0.7);
    Paint(cr, Hex(0x4a3a5a), 1.2);
    // The door itself, hinged at the back edge.
    PolyPath(cr, {{62, 102}, {30, 96}, {22, 158}, {62, 164}});
    Paint(cr, Darken(kBlue, 0.1), kLine, 0.3);
    Line(cr, {{30, 110}, {56, 113}}, kBlueDark, 1.4);
  } else {
    SmoothClosed(cr, {{64, 160}, {64, 104}, {80, 92}, {110, 94}, {122, 106}, {122, 160}}, 0.7);
    cairo_set_line_width(cr, 1.6);
    Source(cr, kBlueDark);
    cairo_stroke(cr);
    // Status lamps that chase with the phase.
    for (int i = 0; i < 3; ++i) {
      const bool on = z.lit && i == z.phase;
      const P c{78.0 + i * 14, 146};
      EllipsePath(cr, c, 3.4, 3.4);
      Paint(cr, on ? Hex(0xffe070) : Hex(0x5a6070), 1.2);
      if (on) GlowAt(cr, c, 7, Hex(0xfff0a0), 0.6);
    }
    // Grille.
    for (int i = 0; i < 4; ++i) Line(cr, {{74.0, 112.0 + i * 7}, {112.0, 112.0 + i * 7}}, kBlueDark, 1.6);
  }
}

void ZorvakHead(cairo_t* cr, const Zorvak& z, bool back) {
  // A dome with a wide visor facing forward and a stubby antenna.
  Limb(cr, {{{92, 30}, 2.0, {96, 8}, 1.6}}, kSteel, 1.5);
  EllipsePath(cr, {96, 7}, 3.6, 3.6);
  Paint(cr, z.lit ? EyeColour(z) : Hex(0x505868), 1.2);
  SmoothClosed(cr, {{64, 78}, {62, 52}, {76, 32}, {100, 26}, {122, 36}, {132, 58}, {130, 80}}, 0.8);
  Paint(cr, Lighten(kBlue, 0.08), kLine, 0.35);
  if (back) {
    Line(cr, {{70, 60}, {124, 60}}, kBlueDark, 1.6);
    return;
  }
  const bool dead = z.state == ZState::Wreck || z.state == ZState::Open || !z.lit;
  SmoothClosed(cr, {{104, 48}, {124, 44}, {134, 54}, {132, 66}, {104, 66}}, 0.7);
  Paint(cr, Hex(0x141824), 1.5);
  if (!dead) {
    SmoothClosed(cr, {{110, 52}, {126, 50}, {130, 56}, {126, 62}, {110, 61}}, 0.7);
    Source(cr, EyeColour(z));
    cairo_fill(cr);
    GlowAt(cr, {122, 56}, 12, Lighten(EyeColour(z), 0.3), 0.6);
  }
  // Ear disc.
  EllipsePath(cr, {82, 56}, 8, 8);
  Paint(cr, kSteel, 1.5);
  EllipsePath(cr, {82, 56}, 3, 3);
  Source(cr, kDark);
  cairo_fill(cr);
}

void GunArm(cairo_t* cr, const Zorvak& z, bool firing) {
  // The gun arm, level at chest height; its muzzle ends at x 186.
  Limb(cr, {{{112, 104}, 9, {146, 102}, 7}}, kBlueDark);
  PolyPath(cr, {{140, 92}, {176, 94}, {176, 108}, {140, 112}});
  Paint(cr, kSteel, kLine, 0.3);
  PolyPath(cr, {{174, 96}, {186, 97}, {186, 105}, {174, 106}});
  Paint(cr, kDark, 1.6);
  for (int i = 0; i < 3; ++i) Line(cr, {{146.0 + i * 9, 94}, {146.0 + i * 9, 110}}, Hex(0x6a7486), 1.4);
  if (firing) {
    GlowAt(cr, {186, 101}, 16, Hex(0xffb080), 0.95);
    GlowAt(cr, {186, 101}, 7, Hex(0xffffff), 1.0);
  }
  (void)z;
}

void FarArm(cairo_t* cr) {
  // The claw arm on the far side.
  Limb(cr, {{{76, 104}, 8, {60, 138}, 6}, {{60, 138}, 6, {70, 162}, 5}}, Darken(kBlueDark, 0.2));
  Limb(cr, {{{70, 162}, 5, {62, 172}, 2.5}}, Darken(kSteel, 0.25), 1.5);
  Limb(cr, {{{70, 162}, 5, {78, 173}, 2.5}}, Darken(kSteel, 0.25), 1.5);
}

void BackArms(cairo_t* cr, const Zorvak& z) {
  // Seen from behind, working: both arms reach forward, moving up and down.
  for (int s = -1; s <= 1; s += 2) {
    const double raise = s < 0 ? z.armL : z.armR;
    const P sh{95 + s * 44.0, 104};
    const P el = sh + Dir(180 + s * -(30 + raise * 0.5)) * 34;
    const P wr = el + Dir(180 + s * -(raise - 20)) * 22;
    Limb(cr, {{sh, 9, el, 7}, {el, 7, wr, 5}}, kBlueDark);
    EllipsePath(cr, wr, 5.5, 5.5);
    Paint(cr, kSteel, 1.5);
  }
}

void DrawZorvak(cairo_t* cr, const Zorvak& z) {
  const double bob = z.state == ZState::Rolling || z.state == ZState::Firing ? (z.phase == 1 ? -1.0 : 0.0) : 0.0;
  cairo_save(cr);
  if (z.state == ZState::Wreck) {
    // Knocked askew and dented, sparking.
    cairo_translate(cr, 95, 236);
    cairo_rotate(cr, -9 * kPi / 180);
    cairo_translate(cr, -95, -236);
  }
  cairo_translate(cr, 0, bob);
  if (z.state == ZState::Back) {
    if (z.base) Treads(cr, 30, 160, 204, 238, z.phase);
    if (z.arms) BackArms(cr, z);
    SmoothClosed(cr, {{52, 206}, {46, 150}, {54, 98}, {74, 72}, {116, 72}, {136, 98}, {144, 150}, {138, 206}},
                 0.8);
    Paint(cr, kBlue, kLine, 0.3);
    // Back plate with vents.
    PolyPath(cr, {{70, 100}, {120, 100}, {124, 168}, {66, 168}});
    Paint(cr, kBlueDark, 1.6);
    for (int i = 0; i < 5; ++i) Line(cr, {{76.0, 110.0 + i * 11}, {114.0, 110.0 + i * 11}}, Hex(0x1a2a5a), 2.0);
    ZorvakHead(cr, z, true);
    cairo_restore(cr);
    return;
  }
  if (z.arms && z.state != ZState::Wreck) FarArm(cr);
  if (z.base) Treads(cr, 28, 156, 204, 238, z.phase);
  if (z.body) ZorvakBody(cr, z);
  if (z.head) ZorvakHead(cr, z, false);
  if (z.arms) {
    if (z.state == ZState::Wreck) {
      // The gun arm hangs broken.
      Limb(cr, {{{112, 104}, 9, {132, 150}, 7}}, kBlueDark);
      PolyPath(cr, {{126, 146}, {146, 172}, {136, 180}, {118, 156}});
      Paint(cr, kSteel, kLine, 0.3);
    } else {
      GunArm(cr, z, z.state == ZState::Firing);
    }
  }
  if (z.state == ZState::Wreck) {
    // Dents, a crack and sparks.
    Line(cr, {{90, 80}, {100, 100}, {94, 118}, {104, 136}}, kDark, 2.0);
    Line(cr, {{60, 120}, {72, 126}, {66, 140}}, kDark, 1.6);
    for (const P& c : {P{104, 100}, P{70, 128}, P{128, 58}}) {
      GlowAt(cr, c, 10, Hex(0xffd060), 0.85);
      Line(cr, {c + P{-5, -4}, c + P{5, 4}}, Hex(0xfff6c0), 1.5);
      Line(cr, {c + P{-5, 4}, c + P{5, -4}}, Hex(0xfff6c0), 1.5);
    }
    for (int i = 0; i < 3; ++i) {
      EllipsePath(cr, {112.0 + i * 8, 40.0 - i * 14}, 9 + i * 3, 7 + i * 2);
      Source(cr, Hex(0x4a4a52, 0.85));
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

}  // namespace

PAINT("gfx\\zorvak_blue.png") {
  // 0..2 the casing facing right (6..8 left); 3 a wreck; 4 firing to the left;
  // 5 the empty casing, hatch open; 9..11 and 30..31 working, seen from behind;
  // 12..29 the hostile robots of rooms 70, 93 and 94, right then left.
  for (int k = 0; k < 3; ++k) {
    Zorvak z;
    z.phase = k;
    InCell(cr, entry, k, false, [&] { DrawZorvak(cr, z); });
    InCell(cr, entry, 6 + k, true, [&] { DrawZorvak(cr, z); });
    z.hostile = true;
    for (int base : {12, 18, 24}) {
      InCell(cr, entry, base + k, false, [&] { DrawZorvak(cr, z); });
      InCell(cr, entry, base + 3 + k, true, [&] { DrawZorvak(cr, z); });
    }
  }
  {
    Zorvak wreck;
    wreck.state = ZState::Wreck;
    wreck.hostile = true;
    InCell(cr, entry, 3, true, [&] { DrawZorvak(cr, wreck); });
    Zorvak fire;
    fire.state = ZState::Firing;
    fire.hostile = true;
    InCell(cr, entry, 4, true, [&] { DrawZorvak(cr, fire); });
    Zorvak open;
    open.state = ZState::Open;
    InCell(cr, entry, 5, false, [&] { DrawZorvak(cr, open); });
  }
  const double arms[5][2] = {{0, 0}, {40, 10}, {10, 40}, {60, 20}, {20, 60}};
  const int working[5] = {9, 10, 11, 30, 31};
  for (int i = 0; i < 5; ++i) {
    Zorvak z;
    z.state = ZState::Back;
    z.phase = i % 3;
    z.armL = arms[i][0];
    z.armR = arms[i][1];
    InCell(cr, entry, working[i], false, [&] { DrawZorvak(cr, z); });
  }
  for (int f = 32; f < 36; ++f) {
    Zorvak z;
    z.phase = f % 3;
    InCell(cr, entry, f, false, [&] { DrawZorvak(cr, z); });
  }
}

PAINT("gfx\\shadow_zorvak.png") {
  ShadowEllipse(cr, entry.width, entry.height, Hex(0x141018));
}

PAINT("gfx\\london67zorvak.png") {
  // A Zorvak that fell from a high window: lying on its side, dented, its
  // visor dark, sparks at the cracks and shards of glass around it.
  for (int i = 0; i < 9; ++i) {
    const double x = 30 + i * 36 + (i % 3) * 7, y = 186 + (i % 2) * 6;
    PolyPath(cr, {{x, y}, {x + 9, y - 5 - (i % 3) * 3}, {x + 14, y + 2}});
    Paint(cr, Hex(0xb8dcea), 1.2);
  }
  cairo_save(cr);
  cairo_translate(cr, 178, 120);
  cairo_rotate(cr, -82 * kPi / 180);
  cairo_translate(cr, -95, -150);
  Zorvak z;
  z.state = ZState::Wreck;
  z.lit = false;
  z.hostile = true;
  DrawZorvak(cr, z);
  cairo_restore(cr);
  // A detached arm on the ground.
  cairo_save(cr);
  cairo_translate(cr, 296, 178);
  cairo_rotate(cr, 0.3);
  PolyPath(cr, {{-22, -7}, {20, -5}, {20, 7}, {-22, 8}});
  Paint(cr, kSteel, kLine, 0.3);
  PolyPath(cr, {{18, -4}, {30, -3}, {30, 5}, {18, 6}});
  Paint(cr, kDark, 1.6);
  cairo_restore(cr);
  for (const P& c : {P{150, 96}, P{214, 130}}) {
    GlowAt(cr, c, 12, Hex(0xffd060), 0.9);
    Line(cr, {c + P{-6, -5}, c + P{6, 5}}, Hex(0xfff6c0), 1.6);
    Line(cr, {c + P{-6, 5}, c + P{6, -5}}, Hex(0xfff6c0), 1.6);
  }
}

PAINT("gfx\\screen93zorvakgfx.png") {
  // A Zorvak being built on a rig hanging from the ceiling: 0 the tracked base,
  // 1 with its shell, 2 with its head, 3 finished and switched on.
  for (int k = 0; k < 4; ++k) {
    InCell(cr, entry, k, false, [&] {
      // Gantry: a beam at the top and two arms holding the work.
      PolyPath(cr, {{4, 2}, {148, 2}, {148, 14}, {4, 14}});
      Paint(cr, Hex(0x6a6058), 1.6);
      for (int i = 0; i < 6; ++i) Line(cr, {{12.0 + i * 24, 4}, {22.0 + i * 24, 12}}, Hex(0x3a342e), 1.6);
      for (int s = -1; s <= 1; s += 2) {
        const double x = 76 + s * 62;
        Limb(cr, {{{x, 14}, 4, {x, 60}, 4}}, Hex(0x8a8478), 1.5);
        Limb(cr, {{{x, 60}, 4, {x - s * 16, 104 + k * 6.0}, 3.5}}, Hex(0x8a8478), 1.5);
        EllipsePath(cr, {x - s * 16, 104 + k * 6.0}, 5, 5);
        Paint(cr, Hex(0xd0a040), 1.4);
        if (k < 3) GlowAt(cr, {x - s * 18, 110 + k * 6.0}, 8, Hex(0xa0e0ff), 0.9);
      }
      Limb(cr, {{{76, 14}, 5, {76, 34}, 5}}, Hex(0x8a8478), 1.5);
      cairo_save(cr);
      cairo_translate(cr, 76 - 95 * 0.78, 28);
      cairo_scale(cr, 0.78, 0.78);
      Zorvak z;
      z.body = k >= 1;
      z.head = k >= 2;
      z.arms = k >= 2;
      z.lit = k >= 3;
      z.hostile = true;
      DrawZorvak(cr, z);
      cairo_restore(cr);
    });
  }
}

// The robot dog ------------------------------------------------------------------

namespace {

void DrawTobble(cairo_t* cr, int walk, bool probe) {
  // A small boxy robot dog facing right: white shell, blue panels, a visor
  // face and a telescopic probe in its snout. walk 0 stands, 1..4 step.
  const Rgb shell = Hex(0xe4e8ef), panel = Hex(0x2a5ad0), joint = Hex(0x5a6478);
  const double lift[4][4] = {{0, 0, 0, 0}, {5, 0, 0, 5}, {0, 0, 0, 0}, {0, 5, 5, 0}};
  const double swing[4][4] = {{0, 0, 0, 0}, {6, -4, -4, 6}, {0, 0, 0, 0}, {-6, 4, 4, -6}};
  const int w = walk > 0 ? (walk - 1) % 4 : 0;
  const bool moving = walk > 0;
  const double bob = moving && (w == 1 || w == 3) ? -1.5 : 0;
  // Legs: far pair first (darker).
  const double hx[4] = {58, 104, 64, 110};  // far back, far front, near back, near front
  for (int i = 0; i < 4; ++i) {
    const bool far = i < 2;
    const double dx = moving ? swing[w][i] : 0, up = moving ? lift[w][i] : 0;
    const P top{hx[i], 104 + bob}, foot{hx[i] + dx, 134 - up};
    Limb(cr, {{top, 6, foot, 5}}, far ? Darken(joint, 0.2) : joint);
    SmoothClosed(cr, {foot + P{-7, -2}, foot + P{8, -3}, foot + P{9, 4}, foot + P{-7, 4}}, 0.6);
    Paint(cr, far ? Darken(panel, 0.2) : panel, 1.6);
  }
  cairo_translate(cr, 0, bob);
  // Tail antenna.
  Limb(cr, {{{48, 80}, 2.2, {32, 60}, 1.6}}, joint, 1.5);
  EllipsePath(cr, {31, 58}, 3.5, 3.5);
  Paint(cr, Hex(0x60d8ff), 1.2);
  // Body box.
  PolyPath(cr, {{46, 74}, {124, 72}, {128, 110}, {48, 112}});
  cairo_new_path(cr);
  artkit::RoundedRect(cr, 44, 70, 86, 42, 10);
  Paint(cr, shell, kLine, 0.2);
  artkit::RoundedRect(cr, 56, 78, 50, 24, 5);
  Paint(cr, panel, 1.6);
  for (int i = 0; i < 3; ++i) {
    EllipsePath(cr, {66.0 + i * 14, 90}, 3, 3);
    Paint(cr, i == (walk % 3) ? Hex(0xffe070) : Hex(0x9ab0e0), 1.0);
  }
  // Neck and head.
  Limb(cr, {{{118, 80}, 7, {134, 64}, 6}}, joint);
  artkit::RoundedRect(cr, 124, 36, 46, 38, 9);
  Paint(cr, shell, kLine, 0.2);
  // Ears.
  PolyPath(cr, {{130, 38}, {134, 20}, {142, 36}});
  Paint(cr, panel, 1.5);
  PolyPath(cr, {{146, 37}, {154, 22}, {158, 38}});
  Paint(cr, panel, 1.5);
  // Visor with an eye.
  artkit::RoundedRect(cr, 146, 44, 22, 14, 5);
  Paint(cr, Hex(0x141828), 1.5);
  EllipsePath(cr, {159, 51}, 4, 3.4);
  Source(cr, Hex(0x60e8ff));
  cairo_fill(cr);
  GlowAt(cr, {159, 51}, 7, Hex(0x90f0ff), 0.5);
  // Snout with the probe socket.
  artkit::RoundedRect(cr, 160, 58, 14, 12, 4);
  Paint(cr, Hex(0xc8ced8), 1.5);
  if (probe) {
    Limb(cr, {{{172, 64}, 3.2, {198, 66}, 2.6}, {{198, 66}, 2.6, {212, 68}, 2.0}}, Hex(0xa8b0c0), 1.5);
    GlowAt(cr, {214, 68}, 8, Hex(0x60e8ff), 0.9);
    EllipsePath(cr, {213, 68}, 2.6, 2.6);
    Source(cr, Hex(0xffffff));
    cairo_fill(cr);
  }
}

}  // namespace

PAINT("gfx\\tobble.png") {
  // 0 standing with the probe out, 1..4 walking right; 5..9 the same to the
  // left. The body sits left of the cell's centre, its head to the right.
  for (int f = 0; f < 5; ++f) {
    InCell(cr, entry, f, false, [&] { DrawTobble(cr, f, f == 0); });
    InCell(cr, entry, f + 5, true, [&] { DrawTobble(cr, f, f == 0); });
  }
}

PAINT("gfx\\shadow_tobble.png") {
  // Real alpha here: a soft ellipse that fades out to its rim.
  cairo_save(cr);
  cairo_translate(cr, entry.width / 2.0, entry.height / 2.0);
  cairo_scale(cr, entry.width / 2.0, entry.height / 2.0);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(g, 0.0, 0.05, 0.04, 0.07, 0.95);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 0.05, 0.04, 0.07, 0.7);
  cairo_pattern_add_color_stop_rgba(g, 1.0, 0.05, 0.04, 0.07, 0.0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}
