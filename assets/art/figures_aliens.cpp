// The crystal beings (Quassids): gliding, resting, shattered, and riding
// their roaring crystal motorbikes through the quarry.
#include <cmath>
#include <vector>

#include "assets/art/figures_kit.h"

namespace {

using namespace figkit;
using artkit::Darken;
using artkit::Lighten;
constexpr double kPi = 3.14159265358979323846;

const Rgb kCrystal = Hex(0x98b4f0), kCrystalDark = Hex(0x6478cc), kCrystalLight = Hex(0xd8e4ff);
const Rgb kCore = Hex(0xc070ff);

void Facet(cairo_t* cr, const std::vector<P>& pts, Rgb c, double line = kLine) {
  PolyPath(cr, pts);
  Paint(cr, c, line, 0.35);
}

struct Quassid {
  double lean = 0;     // gliding forward
  double shimmer = 0;  // 0..1: where the light runs over the facets
  bool eyesShut = false, front = false, dim = false;
  double bob = 0;
};

void DrawQuassid(cairo_t* cr, const Quassid& q) {
  // A tall crystal figure hovering over a glowing point, facing right.
  const P base{75, 258 + q.bob};
  GlowAt(cr, {75, 272}, 22, Hex(0xb090ff), q.dim ? 0.45 : 0.7);
  cairo_save(cr);
  cairo_translate(cr, base.x, base.y);
  cairo_rotate(cr, q.lean * kPi / 180);
  cairo_translate(cr, -base.x, -base.y);
  const Rgb body = q.dim ? Darken(kCrystal, 0.2) : kCrystal;
  const Rgb dark = q.dim ? Darken(kCrystalDark, 0.2) : kCrystalDark;
  const Rgb light = q.dim ? Darken(kCrystalLight, 0.15) : kCrystalLight;
  const double dx = q.bob * 0;
  // Far arm shard.
  if (!q.front) Facet(cr, {{66 + dx, 118}, {48, 150}, {40, 196}, {56, 160}}, Darken(dark, 0.15));
  // The body: a long shard pointing down to the glow.
  Facet(cr, {{52, 104}, {98, 104}, {104, 150}, {92, 206}, {75, 258}, {58, 206}, {46, 150}}, body);
  Facet(cr, {{75, 104}, {98, 104}, {104, 150}, {92, 206}, {75, 258}}, dark, 0);
  Facet(cr, {{58, 112}, {70, 112}, {66, 170}, {58, 186}, {54, 150}}, light, 0);
  Line(cr, {{75, 104}, {75, 258}}, Darken(dark, 0.2), 1.2);
  // The glowing core, and the light running over the facets.
  EllipsePath(cr, {75, 150}, 7, 10);
  Paint(cr, kCore, 1.4);
  GlowAt(cr, {75, 150}, 14, Hex(0xe0b0ff), q.dim ? 0.5 : 0.8);
  const double sy = 110 + 120 * q.shimmer;
  Line(cr, {{54, sy}, {96, sy - 14}}, Hex(0xffffff, 0.85), 2.0);
  // Shoulder shards.
  Facet(cr, {{44, 106}, {60, 96}, {90, 96}, {108, 106}, {96, 114}, {56, 114}}, light);
  // Near arm.
  if (q.front) {
    Facet(cr, {{50, 114}, {36, 150}, {34, 196}, {46, 158}}, body);
    Facet(cr, {{100, 114}, {114, 150}, {116, 196}, {104, 158}}, body);
  } else {
    Facet(cr, {{86, 116}, {108, 148}, {126, 182}, {100, 156}}, body);
  }
  // Neck and head: a cut gem.
  Facet(cr, {{68, 96}, {82, 96}, {80, 84}, {70, 84}}, dark);
  Facet(cr, {{75, 28}, {100, 48}, {96, 76}, {75, 88}, {54, 76}, {50, 48}}, body);
  Facet(cr, {{75, 28}, {100, 48}, {75, 56}, {50, 48}}, light, 1.2);
  Facet(cr, {{75, 56}, {100, 48}, {96, 76}, {75, 88}}, dark, 1.2);
  // Eyes.
  std::vector<P> eyes = q.front ? std::vector<P>{{66, 64}, {84, 64}} : std::vector<P>{{88, 62}};
  for (const P& e : eyes) {
    if (q.eyesShut) {
      Line(cr, {e + P{-4, 0}, e + P{4, 0}}, Hex(0x2a1a50), 1.8);
    } else {
      EllipsePath(cr, e, 3.8, 3.0);
      Source(cr, Hex(0xfff0a0));
      cairo_fill(cr);
      GlowAt(cr, e, 8, Hex(0xfff6c0), 0.7);
    }
  }
  // A crest of small shards on the head.
  Facet(cr, {{62, 36}, {66, 14}, {72, 32}}, light, 1.4);
  Facet(cr, {{78, 30}, {86, 8}, {88, 34}}, light, 1.4);
  cairo_restore(cr);
}

void Sparkles(cairo_t* cr, int phase, double x0) {
  for (int i = 0; i < 5; ++i) {
    const double x = x0 - i * 12 - phase * 4, y = 150 + ((i * 37 + phase * 11) % 90);
    Line(cr, {{x - 3, y}, {x + 3, y}}, Hex(0xffffff), 1.4);
    Line(cr, {{x, y - 3}, {x, y + 3}}, Hex(0xffffff), 1.4);
  }
}

}  // namespace

PAINT("gfx\\quassids.png") {
  // 0..2 standing facing right, 3..5 gliding right, 6..8 gliding left,
  // 9..11 resting, turned aside, 12..14 standing facing left.
  for (int k = 0; k < 3; ++k) {
    Quassid stand;
    stand.shimmer = k / 3.0;
    stand.bob = k == 1 ? -2 : 0;
    stand.eyesShut = k == 2;
    InCell(cr, entry, k, false, [&] { DrawQuassid(cr, stand); });
    InCell(cr, entry, 12 + k, true, [&] { DrawQuassid(cr, stand); });
    Quassid glide;
    glide.lean = 12;
    glide.shimmer = k / 3.0 + 0.15;
    glide.bob = -3 + k;
    auto g = [&] {
      Sparkles(cr, k, 40);
      DrawQuassid(cr, glide);
    };
    InCell(cr, entry, 3 + k, false, g);
    InCell(cr, entry, 6 + k, true, g);
    Quassid rest;
    rest.front = true;
    rest.dim = true;
    rest.eyesShut = true;
    rest.shimmer = k / 3.0;
    rest.bob = k == 1 ? 1 : 0;
    InCell(cr, entry, 9 + k, false, [&] { DrawQuassid(cr, rest); });
  }
}

PAINT("gfx\\quassid_dead.png") {
  // Three wrecks: heaps of crystal shards with a dark, cracked head.
  for (int k = 0; k < 3; ++k) {
    InCell(cr, entry, k, false, [&] {
      artkit::Rng rng(artkit::SeedOf("quassid_dead") + k * 977);
      for (int i = 0; i < 16; ++i) {
        const double x = 40 + rng.Range(0, 200), len = rng.Range(18, 48), a = rng.Range(-70, 70);
        const double y = 144 - rng.Range(0, 10);
        const P tip = P{x, y} + Dir(a) * len;
        const P n = Dir(a + 90) * rng.Range(5, 10);
        Facet(cr, {{x, y} , tip, P{x, y} + n}, i % 3 == 0 ? kCrystalDark : i % 3 == 1 ? kCrystal : kCrystalLight, 1.6);
      }
      // The head, knocked off and cracked.
      const P h{80 + k * 50.0, 124};
      cairo_save(cr);
      cairo_translate(cr, h.x, h.y);
      cairo_rotate(cr, (k - 1) * 0.6 + 1.4);
      Facet(cr, {{0, -26}, {22, -10}, {18, 14}, {0, 22}, {-18, 14}, {-22, -10}}, Darken(kCrystal, 0.2));
      Facet(cr, {{0, -26}, {22, -10}, {0, -4}, {-22, -10}}, Darken(kCrystalLight, 0.2), 1.2);
      Line(cr, {{-6, -20}, {2, -6}, {-4, 6}, {4, 16}}, Hex(0x2a2050), 1.6);
      EllipsePath(cr, {10, 4}, 3, 2.4);
      Source(cr, Hex(0x3a3050));
      cairo_fill(cr);
      cairo_restore(cr);
      // The dead core.
      EllipsePath(cr, {190 - k * 30.0, 132}, 8, 6);
      Paint(cr, Hex(0x6a5a80), 1.4);
    });
  }
}

namespace {

void Wheel(cairo_t* cr, P c, double r, int phase) {
  EllipsePath(cr, c, r, r);
  Paint(cr, Hex(0x2a2630), kLine, 0.1);
  EllipsePath(cr, c, r * 0.72, r * 0.72);
  Paint(cr, Hex(0x8a94b0), 1.6);
  for (int i = 0; i < 5; ++i) {
    const double a = (i * 72 + phase * 18) * kPi / 180;
    Line(cr, {c, c + P{std::cos(a), std::sin(a)} * (r * 0.68)}, Hex(0x505870), 2.2);
  }
  EllipsePath(cr, c, r * 0.2, r * 0.2);
  Paint(cr, kCrystal, 1.4);
}

}  // namespace

PAINT("gfx\\quassidrides1.png") {
  // A crystal being astride a roaring motorbike, riding to the left (drawn
  // facing right and mirrored); the frames turn the wheels and puff exhaust.
  for (int k = 0; k < 4; ++k) {
    InCell(cr, entry, k, true, [&] {
      const double bob = (k % 2) ? -1.5 : 0;
      // Exhaust puffs behind.
      for (int i = 0; i < 3; ++i) {
        const double x = 34 - i * 10 - k * 3, y = 238 - i * 7 + (k % 2) * 2;
        EllipsePath(cr, {x, y}, 8 + i * 4, 6 + i * 3);
        Paint(cr, Hex(0xb8b0a8), 1.4);
      }
      Wheel(cr, {92, 270 + bob * 0}, 40, k);
      Wheel(cr, {298, 270}, 40, k);
      cairo_translate(cr, 0, bob);
      // Frame and engine.
      Limb(cr, {{{92, 270}, 6, {150, 214}, 6}, {{150, 214}, 6, {298, 270}, 6}}, Hex(0x5a5a70));
      SmoothClosed(cr, {{130, 250}, {150, 214}, {222, 212}, {236, 250}, {200, 262}, {146, 262}}, 0.7);
      Paint(cr, Hex(0x4a4a5e));
      for (int i = 0; i < 3; ++i) Line(cr, {{150.0 + i * 22, 228}, {158.0 + i * 22, 254}}, Hex(0x8a8aa0), 2.0);
      Limb(cr, {{{110, 232}, 5, {40, 236}, 6}}, Hex(0x9aa0b0), 1.6);
      // Tank and crystal fairing.
      SmoothClosed(cr, {{150, 210}, {170, 184}, {232, 180}, {262, 196}, {250, 214}, {170, 216}}, 0.8);
      Paint(cr, Hex(0x6a40b0), kLine, 0.35);
      Facet(cr, {{256, 200}, {290, 148}, {312, 160}, {296, 206}}, kCrystal);
      Facet(cr, {{262, 198}, {290, 150}, {296, 168}, {276, 202}}, kCrystalLight, 0);
      // Front fork and handlebar.
      Limb(cr, {{{298, 270}, 5, {276, 176}, 5}}, Hex(0x9aa0b0));
      Limb(cr, {{{276, 176}, 4, {262, 160}, 4}}, Hex(0x3a3a48));
      // Headlamp.
      EllipsePath(cr, {300, 184}, 9, 8);
      Paint(cr, Hex(0xfff0a0), 1.6);
      GlowAt(cr, {306, 184}, 16, Hex(0xfff6c0), 0.8);
      // Seat.
      SmoothClosed(cr, {{120, 210}, {150, 200}, {196, 202}, {196, 214}, {124, 220}}, 0.7);
      Paint(cr, Hex(0x2a2632), 1.6);
      // The rider, leaning forward over the tank.
      cairo_save(cr);
      cairo_translate(cr, 168, 204);
      cairo_scale(cr, 0.82, 0.82);
      cairo_translate(cr, -75, -258);
      Quassid q;
      q.lean = 30;
      q.shimmer = k / 4.0;
      DrawQuassid(cr, q);
      cairo_restore(cr);
      // Its arm to the handlebar.
      Facet(cr, {{190, 142}, {262, 162}, {264, 172}, {192, 154}}, kCrystal);
    });
  }
}
