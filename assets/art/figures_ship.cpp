// The ship: standing in a world with its turning ring, its door opening, the
// lamp glow laid over its top, and its shadow on the ground.
#include <cmath>

#include "assets/art/figures_kit.h"

namespace {

using namespace figkit;
using artkit::Darken;
using artkit::Lighten;
constexpr double kPi = 3.14159265358979323846;

const Rgb kHull = Hex(0x4c3c92), kHullDark = Hex(0x2e2466), kBrass = Hex(0xd8a844), kGlass = Hex(0xffd890);
constexpr double kCx = 114.5;  // the ship's axis in its 229-pixel cell

// The beacon sits in the top 40 pixels, where the lamp glow is laid.
constexpr double kBeaconY = 21;

void Legs(cairo_t* cr) {
  for (int s = -1; s <= 1; s += 2) {
    const P top{kCx + s * 70, 300}, foot{kCx + s * 100, 362};
    Limb(cr, {{top, 7, foot, 5}}, Hex(0x6a6a80));
    PolyPath(cr, {foot + P{-16, 10}, foot + P{16, 10}, foot + P{12, 0}, foot + P{-12, 0}});
    Paint(cr, Hex(0x8a8aa0), kLine);
  }
  // The rear leg peeks out under the hull.
  PolyPath(cr, {{kCx - 12, 350}, {kCx + 12, 350}, {kCx + 10, 368}, {kCx - 10, 368}});
  Paint(cr, Darken(Hex(0x8a8aa0), 0.3), kLine);
}

void Hull(cairo_t* cr) {
  // Fins behind the hull.
  for (int s = -1; s <= 1; s += 2) {
    PolyPath(cr, {{kCx + s * 74, 230}, {kCx + s * 112, 300}, {kCx + s * 108, 340}, {kCx + s * 80, 320}});
    Paint(cr, kHullDark, kLine, 0.3);
    Line(cr, {{kCx + s * 84, 250}, {kCx + s * 104, 316}}, kBrass, 2.0);
  }
  // The bell-shaped hull.
  SmoothClosed(cr, {{kCx, 34},       {kCx + 40, 44},  {kCx + 62, 90},  {kCx + 84, 180}, {kCx + 96, 270},
                    {kCx + 88, 336}, {kCx, 352},      {kCx - 88, 336}, {kCx - 96, 270}, {kCx - 84, 180},
                    {kCx - 62, 90},  {kCx - 40, 44}},
               0.9);
  Paint(cr, kHull, kLine, 0.3);
  // A lighter flank where the light falls.
  SmoothClosed(cr, {{kCx - 30, 56}, {kCx - 50, 110}, {kCx - 74, 220}, {kCx - 78, 300}, {kCx - 62, 300},
                    {kCx - 56, 200}, {kCx - 36, 100}},
               0.9);
  Paint(cr, Lighten(kHull, 0.18), 0);
  // Base skirt with brass trim.
  SmoothClosed(cr, {{kCx - 92, 318}, {kCx + 92, 318}, {kCx + 86, 340}, {kCx, 354}, {kCx - 86, 340}}, 0.8);
  Paint(cr, kHullDark, kLine, 0.3);
  Line(cr, {{kCx - 92, 318}, {kCx + 92, 318}}, kBrass, 3.0);
}

void Dome(cairo_t* cr) {
  SmoothClosed(cr, {{kCx - 44, 52}, {kCx - 30, 34}, {kCx, 28}, {kCx + 30, 34}, {kCx + 44, 52}, {kCx, 60}}, 0.9);
  Paint(cr, kBrass, kLine, 0.35);
  // The beacon on its mast.
  Limb(cr, {{{kCx, 34}, 4, {kCx, kBeaconY + 6}, 3.5}}, Hex(0x9a8a60));
  EllipsePath(cr, {kCx, kBeaconY}, 9, 10);
  Paint(cr, Hex(0xfff4c0), kLine, 0.3);
  EllipsePath(cr, {kCx - 3, kBeaconY - 4}, 2.5, 3);
  Source(cr, Hex(0xffffff));
  cairo_fill(cr);
  for (int s = -1; s <= 1; s += 2) {
    EllipsePath(cr, {kCx + s * 36, 44}, 4, 4);
    Paint(cr, Hex(0xffe08a), 1.5);
  }
}

void Ring(cairo_t* cr, int frame) {
  // A band round the hull whose lights run slowly round (frames 0..4).
  const double y = 150, rx = 78, ry = 13;
  EllipsePath(cr, {kCx, y + 6}, rx + 8, ry + 4);
  Paint(cr, Darken(kBrass, 0.25), kLine, 0.3);
  EllipsePath(cr, {kCx, y}, rx + 8, ry + 4);
  Paint(cr, kBrass, kLine, 0.35);
  for (int i = 0; i < 10; ++i) {
    const double a = (i * 36 + frame * 7.2) * kPi / 180;
    const double s = std::sin(a);
    if (std::cos(a) < -0.1) continue;  // behind the hull
    const P c{kCx + rx * s, y + 2 + ry * 0.3 * std::cos(a)};
    const bool bright = i % 2 == 0;
    EllipsePath(cr, c, 4.2 * (0.6 + 0.4 * std::cos(a)), 3.6);
    Paint(cr, bright ? Hex(0x70f0ff) : Hex(0x3a90b0), 1.2);
  }
}

void Portholes(cairo_t* cr, int frame) {
  for (int s = -1; s <= 1; s += 2) {
    for (int i = 0; i < 2; ++i) {
      const P c{kCx + s * (70 + i * 6), 212.0 + i * 50};
      EllipsePath(cr, c, 10, 10);
      Paint(cr, kBrass, kLine);
      EllipsePath(cr, c, 6.5, 6.5);
      const bool lit = (frame + i + (s > 0)) % 5 != 0;
      Paint(cr, lit ? kGlass : Hex(0xb08850), 1.0);
    }
  }
  EllipsePath(cr, {kCx, 100}, 13, 13);
  Paint(cr, kBrass, kLine);
  EllipsePath(cr, {kCx, 100}, 9, 9);
  Paint(cr, kGlass, 1.0);
  EllipsePath(cr, {kCx - 3, 96}, 2.5, 2.5);
  Source(cr, Hex(0xffffff));
  cairo_fill(cr);
}

void Door(cairo_t* cr, double open) {
  // A tall arched door; its two leaves slide apart into the hull.
  const double x0 = kCx - 40, x1 = kCx + 40, y0 = 176, y1 = 318;
  auto arch = [&](double l, double r) {
    cairo_new_path(cr);
    cairo_move_to(cr, l, y1);
    cairo_line_to(cr, l, y0 + 30);
    cairo_curve_to(cr, l, y0 - 4, r, y0 - 4, r, y0 + 30);
    cairo_line_to(cr, r, y1);
    cairo_close_path(cr);
  };
  arch(x0 - 7, x1 + 7);
  Paint(cr, kBrass, kLine, 0.3);
  arch(x0, x1);
  // The warm interior.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.92, 0.7);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.95, 0.7, 0.4);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  Source(cr, artkit::kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  if (open > 0) {
    // A glimpse of the console room's column inside.
    PolyPath(cr, {{kCx - 8, y1}, {kCx - 8, y0 + 40}, {kCx + 8, y0 + 40}, {kCx + 8, y1}});
    Paint(cr, Hex(0xc09050), 1.5);
    GlowAt(cr, {kCx, y0 + 60}, 14, Hex(0x90f0ff), 0.8);
  }
  const double w = (x1 - x0) / 2 * (1 - open);
  cairo_save(cr);
  arch(x0, x1);
  cairo_clip(cr);
  for (int s = -1; s <= 1; s += 2) {
    const double l = s < 0 ? x0 : x1 - w, r = s < 0 ? x0 + w : x1;
    if (w < 1) continue;
    cairo_rectangle(cr, l, y0 - 10, r - l, y1 - y0 + 10);
    Paint(cr, Darken(kHull, 0.1), kLine, 0.3);
    const double mid = s < 0 ? r - 6 : l + 6;
    if (r - l > 14) {
      for (int i = 0; i < 3; ++i) Line(cr, {{mid, y0 + 40.0 + i * 30}, {mid, y0 + 56.0 + i * 30}}, kBrass, 2.0);
    }
  }
  cairo_restore(cr);
  // Step under the door.
  PolyPath(cr, {{x0 - 6, y1}, {x1 + 6, y1}, {x1 + 10, y1 + 8}, {x0 - 10, y1 + 8}});
  Paint(cr, Hex(0x8a8aa0), kLine);
}

void Ship(cairo_t* cr, int idle, double open) {
  Legs(cr);
  Hull(cr);
  Portholes(cr, idle);
  Door(cr, open);
  Ring(cr, idle);
  Dome(cr);
}

}  // namespace

PAINT("gfx\\ombrelanims.png") {
  // 0..4 idle (the ring turns, portholes flicker), 5 door half open, 6 open.
  for (int f = 0; f < 5; ++f) InCell(cr, entry, f, false, [&] { Ship(cr, f, 0); });
  InCell(cr, entry, 5, false, [&] { Ship(cr, 0, 0.5); });
  InCell(cr, entry, 6, false, [&] { Ship(cr, 0, 1.0); });
}

PAINT("gfx\\OmbrelLights.png") {
  // Added onto the ship's top: black adds nothing, so the glow is painted on
  // near-black; three steps of a pulse round the beacon and the dome lamps.
  for (int f = 0; f < 3; ++f) {
    InCell(cr, entry, f, false, [&] {
      cairo_rectangle(cr, 0, 0, entry.frameWidth, entry.frameHeight);
      cairo_set_source_rgb(cr, 1 / 255.0, 1 / 255.0, 1 / 255.0);
      cairo_fill(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
      const double k = 0.45 + 0.27 * f;
      artkit::Glow(cr, kCx, kBeaconY, 22 + 10 * f, Hex(0xffd070), k);
      artkit::Glow(cr, kCx, kBeaconY, 8 + 2 * f, Hex(0xffffff), 0.8);
      for (int s = -1; s <= 1; s += 2) artkit::Glow(cr, kCx + s * 36, 44 - 4, 10 + 3 * f, Hex(0xffc060), k * 0.6);
    });
  }
}

PAINT("gfx\\ShadowOmbrel.png") {
  ShadowEllipse(cr, entry.width, entry.height, Hex(0x141018));
}
