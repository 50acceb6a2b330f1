// The 32 item kinds, drawn once as vector shapes on a 100 x 100 canvas and scaled to
// the big inventory sheet (75 px) and the small sheet for items lying in rooms (48 px).
// Frame 0 of the big sheet is the inventory slot's backdrop.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assets/art/ui_kit.h"

namespace {

using artkit::Darken;
using artkit::Hex;
using artkit::kOutline;
using artkit::Lighten;
using artkit::Rgb;
using artkit::SetColour;

// Outline width in canvas units (set per sheet so the outline is about 2 px on screen).
double L = 4;

void Fill(cairo_t* cr, Rgb c, double shade = 0.3) {
  artkit::OutlineFill(cr, c, kOutline, L, shade);
}
void FillNoLine(cairo_t* cr, Rgb c, double shade = 0.3) { artkit::ShadedFill(cr, c, shade); }

void Circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}
void RRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  artkit::RoundedRect(cr, x, y, w, h, r);
}
void Poly(cairo_t* cr, std::initializer_list<artkit::Pt> pts) { artkit::Polygon(cr, pts); }

// A light streak on a shape (drawn over an opaque fill).
void Shine(cairo_t* cr, double x0, double y0, double x1, double y1, double w, double a = 0.7) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  SetColour(cr, Rgb{1, 1, 1, a});
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}
void Stroke(cairo_t* cr, Rgb c, double w) { uiart::Stroke(cr, c, w); }
void Seg(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w) {
  uiart::Line(cr, x0, y0, x1, y1, c, w);
}
// A thick bar with the outline around it: an outlined stroke of a polyline.
void Bar(cairo_t* cr, std::initializer_list<artkit::Pt> pts, double w, Rgb c) {
  auto path = [&] {
    cairo_new_path(cr);
    bool first = true;
    for (auto p : pts) {
      if (first)
        cairo_move_to(cr, p.x, p.y);
      else
        cairo_line_to(cr, p.x, p.y);
      first = false;
    }
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  path();
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, w + 2 * L);
  cairo_stroke(cr);
  path();
  SetColour(cr, c);
  cairo_set_line_width(cr, w);
  cairo_stroke(cr);
}
void Sparkle(cairo_t* cr, double x, double y, double r, Rgb c) {
  Poly(cr, {{x, y - r},
            {x + r * 0.25, y - r * 0.25},
            {x + r, y},
            {x + r * 0.25, y + r * 0.25},
            {x, y + r},
            {x - r * 0.25, y + r * 0.25},
            {x - r, y},
            {x - r * 0.25, y - r * 0.25}});
  artkit::OutlineFill(cr, c, kOutline, L * 0.5, 0);
}

const Rgb kSteel = Hex(0x9aa6b4), kDarkSteel = Hex(0x5b6472), kBrass = Hex(0xc8a040),
          kGlowCyan = Hex(0x7ff6ff), kGlowGreen = Hex(0x8dff6a), kGold = Hex(0xf0c030);

void Whirlspanner(cairo_t* cr) {
  // Handle with a wrapped grip, ending in a brass ring that holds a glowing whirl.
  Bar(cr, {{20, 82}, {58, 44}}, 13, kDarkSteel);
  Bar(cr, {{20, 82}, {36, 66}}, 13, Hex(0x3b3346));
  for (int i = 0; i < 4; ++i) {
    double t = 0.1 + i * 0.2;
    double x = 20 + 16 * t * 1.0 + 0 * i, y = 82 - 16 * t;
    Seg(cr, x - 3 + i * 3, y + 3 - i * 3 - 3, x + 3 + i * 3, y + 9 - i * 3 - 3, Hex(0x5a4e66), 2);
  }
  Circle(cr, 66, 34, 22);
  Fill(cr, kBrass);
  Circle(cr, 66, 34, 13);
  Fill(cr, Hex(0x18324a), 0.1);
  // the whirl: a spiral in light cyan
  cairo_new_path(cr);
  for (int k = 0; k <= 60; ++k) {
    double a = k * 0.21, r = 1 + k * 0.19;
    double x = 66 + r * std::cos(a), y = 34 + r * std::sin(a);
    if (k == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  Stroke(cr, kGlowCyan, 3.2);
  // jaw notch on the ring
  Poly(cr, {{80, 14}, {90, 20}, {84, 27}});
  Fill(cr, Hex(0x1a1420), 0);
  Shine(cr, 52, 24, 58, 17, 3, 0.6);
}

void SmokeGrenade(cairo_t* cr) {
  // puff of smoke
  Circle(cr, 74, 18, 9);
  Circle(cr, 84, 12, 7);
  Circle(cr, 86, 24, 6);
  artkit::OutlineFill(cr, Hex(0xb8bcc4), kOutline, L * 0.7, 0.3);
  RRect(cr, 28, 34, 44, 58, 14);
  Fill(cr, Hex(0x55703a));
  Seg(cr, 29, 50, 71, 50, kOutline, 2.5);
  Seg(cr, 29, 76, 71, 76, kOutline, 2.5);
  RRect(cr, 32, 52, 36, 22, 3);
  Fill(cr, Hex(0xd8c880), 0.2);
  // label dots
  Seg(cr, 38, 63, 62, 63, Hex(0x3a3020), 3);
  // top cap and lever
  RRect(cr, 38, 22, 24, 14, 3);
  Fill(cr, kSteel);
  Poly(cr, {{58, 24}, {70, 26}, {74, 60}, {68, 62}, {64, 30}});
  Fill(cr, Hex(0xb0b8c0));
  // ring pin
  cairo_new_path(cr);
  cairo_arc(cr, 30, 22, 8, 0, 2 * M_PI);
  Stroke(cr, kOutline, 6);
  cairo_new_path(cr);
  cairo_arc(cr, 30, 22, 8, 0, 2 * M_PI);
  Stroke(cr, Hex(0xd0d4da), 2.5);
  Shine(cr, 34, 42, 34, 48, 4, 0.5);
}

void MetraxmanHead(cairo_t* cr) {
  // The cyborg leader's helmet as it came off him: his gilded shell, the visor's
  // orange slit, the jaw grille, and the collar with its cut wires; seen from the
  // side, facing left as he did.
  const Rgb gold = Hex(0xc8a248), trim = Hex(0x8a6a2a), orange = Hex(0xff9a20);
  const double r = 37;
  cairo_save(cr);
  cairo_translate(cr, 50, 47);
  cairo_scale(cr, -1, 1);
  Bar(cr, {{-r * 0.25, r * 0.95}, {-r * 0.45, r * 1.3}}, 5, Hex(0xd04030));
  Bar(cr, {{r * 0.2, r * 1.0}, {r * 0.32, r * 1.3}}, 5, Hex(0x40a0d0));
  artkit::Ellipse(cr, 0, r * 0.9, r * 0.55, r * 0.22);
  Fill(cr, trim);
  cairo_new_path(cr);
  cairo_move_to(cr, -r * 0.95, r * 0.2);
  cairo_curve_to(cr, -r * 1.05, -r * 0.55, -r * 0.75, -r * 1.08, 0, -r * 1.1);
  cairo_curve_to(cr, r * 0.75, -r * 1.08, r * 1.12, -r * 0.5, r * 1.1, r * 0.05);
  cairo_curve_to(cr, r * 1.08, r * 0.55, r * 0.8, r * 0.95, r * 0.3, r * 0.95);
  cairo_curve_to(cr, -r * 0.2, r * 0.95, -r * 0.85, r * 0.75, -r * 0.95, r * 0.2);
  cairo_close_path(cr);
  Fill(cr, gold, 0.35);
  // crest ridge
  cairo_new_path(cr);
  cairo_move_to(cr, -r * 0.85, -r * 0.7);
  cairo_curve_to(cr, -r * 0.5, -r * 1.05, r * 0.3, -r * 1.1, r * 0.65, -r * 0.85);
  Stroke(cr, Darken(gold, 0.35), 5);
  // visor slit
  Poly(cr, {{r * 0.3, -r * 0.32}, {r * 1.08, -r * 0.28}, {r * 1.06, r * 0.02}, {r * 0.35, -r * 0.04}});
  Fill(cr, Hex(0x301018), 0);
  Poly(cr, {{r * 0.45, -r * 0.23}, {r * 1.0, -r * 0.2}, {r * 0.98, -r * 0.08}, {r * 0.48, -r * 0.1}});
  FillNoLine(cr, orange, 0);
  // jaw plate with its grille
  Poly(cr, {{r * 0.25, r * 0.35}, {r * 1.0, r * 0.32}, {r * 0.85, r * 0.85}, {r * 0.2, r * 0.8}});
  Fill(cr, trim, 0.2);
  for (int i = 0; i < 3; ++i)
    Seg(cr, r * (0.4 + i * 0.18), r * 0.45, r * (0.37 + i * 0.17), r * 0.72, kOutline, 2.5);
  // ear bolt
  Circle(cr, -r * 0.25, 0, r * 0.25);
  Fill(cr, trim, 0.3);
  Circle(cr, -r * 0.25, 0, r * 0.09);
  SetColour(cr, kOutline);
  cairo_fill(cr);
  Shine(cr, -r * 0.55, -r * 0.6, -r * 0.2, -r * 0.85, 4, 0.6);
  cairo_restore(cr);
}

void WineBottle(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 44, 10);
  cairo_line_to(cr, 56, 10);
  cairo_line_to(cr, 57, 34);
  cairo_curve_to(cr, 58, 40, 70, 40, 70, 52);
  cairo_line_to(cr, 70, 90);
  cairo_curve_to(cr, 70, 95, 30, 95, 30, 90);
  cairo_line_to(cr, 30, 52);
  cairo_curve_to(cr, 30, 40, 42, 40, 43, 34);
  cairo_close_path(cr);
  Fill(cr, Hex(0x1f5a2e), 0.25);
  RRect(cr, 42, 6, 16, 16, 3);
  Fill(cr, Hex(0x8c1830));
  RRect(cr, 33, 56, 34, 26, 3);
  Fill(cr, Hex(0xefe4c4), 0.1);
  // label: a red grape cluster
  for (int i = 0; i < 3; ++i) {
    Circle(cr, 44 + i * 6, 64, 3);
  }
  for (int i = 0; i < 2; ++i) {
    Circle(cr, 47 + i * 6, 69, 3);
  }
  Circle(cr, 50, 74, 3);
  SetColour(cr, Hex(0x9c2040));
  cairo_fill(cr);
  Shine(cr, 36, 50, 36, 86, 4, 0.45);
  Shine(cr, 47, 14, 47, 32, 2.5, 0.4);
}

void HookOfDrusk(cairo_t* cr) {
  Bar(cr, {{16, 90}, {60, 34}}, 7, Hex(0x7a5430));
  Bar(cr, {{16, 90}, {28, 75}}, 9, Hex(0x3a2a30));
  // the hook itself
  cairo_new_path(cr);
  cairo_move_to(cr, 58, 36);
  cairo_curve_to(cr, 66, 20, 72, 6, 84, 10);
  cairo_curve_to(cr, 96, 14, 94, 32, 82, 34);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 9 + 2 * L);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
  SetColour(cr, Hex(0xc08a3a));
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  Poly(cr, {{82, 34}, {76, 28}, {84, 26}});
  Fill(cr, Hex(0xc08a3a));
  // a jewel at the collar
  RRect(cr, 52, 34, 14, 12, 3);
  Fill(cr, Hex(0xb07a30));
  Circle(cr, 59, 40, 4);
  Fill(cr, Hex(0x40d0a0), 0.5);
  Shine(cr, 70, 14, 78, 10, 2.5, 0.6);
}

void DounceHat(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 50, 8);
  cairo_line_to(cr, 78, 84);
  cairo_curve_to(cr, 70, 94, 30, 94, 22, 84);
  cairo_close_path(cr);
  Fill(cr, Hex(0xf2ead0), 0.1);
  // a blue band and a big D
  cairo_new_path(cr);
  cairo_move_to(cr, 26, 74);
  cairo_curve_to(cr, 36, 82, 64, 82, 74, 74);
  cairo_line_to(cr, 78, 84);
  cairo_curve_to(cr, 70, 94, 30, 94, 22, 84);
  cairo_close_path(cr);
  Fill(cr, Hex(0x3458c0), 0.2);
  uiart::OutlinedText(cr, "DejaVu Sans", 50, 66, "D", 30, Hex(0xd02828), kOutline, 0, true,
                      artkit::Align::Centre);
  Circle(cr, 50, 9, 7);
  Fill(cr, Hex(0xe04040));
  Shine(cr, 42, 30, 32, 70, 3, 0.5);
}

void Circuitboard(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 50, 52);
  cairo_rotate(cr, -0.18);
  RRect(cr, -40, -28, 80, 56, 4);
  Fill(cr, Hex(0x1f8040), 0.2);
  // gold contacts along the lower edge
  for (int i = 0; i < 8; ++i) {
    cairo_rectangle(cr, -32 + i * 8, 20, 5, 8);
    SetColour(cr, kGold);
    cairo_fill(cr);
  }
  // traces
  Rgb tr = Hex(0x9adf7a);
  Seg(cr, -34, -18, -10, -18, tr, 2);
  Seg(cr, -10, -18, -4, -10, tr, 2);
  Seg(cr, -34, 8, 20, 8, tr, 2);
  Seg(cr, 20, 8, 30, -4, tr, 2);
  Seg(cr, 6, -22, 6, -6, tr, 2);
  Seg(cr, 26, -22, 34, -14, tr, 2);
  // chips
  RRect(cr, -26, -12, 22, 16, 2);
  Fill(cr, Hex(0x202428), 0.2);
  RRect(cr, 10, -20, 18, 14, 2);
  Fill(cr, Hex(0x202428), 0.2);
  Circle(cr, 24, 0, 5);
  Fill(cr, Hex(0xd8a040));
  for (int i = 0; i < 4; ++i) Seg(cr, -24 + i * 6, 6, -24 + i * 6, 12, kSteel, 1.5);
  cairo_restore(cr);
}

void GlassPane(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 50, 50);
  cairo_rotate(cr, -0.12);
  RRect(cr, -38, -42, 76, 84, 3);
  Fill(cr, Hex(0xa9dcf0), 0.35);
  RRect(cr, -33, -37, 66, 74, 2);
  SetColour(cr, Hex(0x8cc8e4));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  Shine(cr, -26, 14, 8, -30, 6, 0.8);
  Shine(cr, -12, 30, 24, -16, 3.5, 0.7);
  Shine(cr, 10, 32, 28, 8, 2.5, 0.6);
  cairo_restore(cr);
}

void YstraKey(cairo_t* cr) {
  Bar(cr, {{40, 46}, {84, 84}}, 8, Hex(0x8a64c8));
  // teeth
  Poly(cr, {{72, 74}, {64, 84}, {70, 90}, {78, 80}});
  Fill(cr, Hex(0x8a64c8));
  Poly(cr, {{62, 64}, {54, 72}, {60, 78}, {66, 70}});
  Fill(cr, Hex(0x8a64c8));
  // the bow: a star-shaped ring holding a gem
  Poly(cr, {{30, 8},
            {38, 20},
            {52, 18},
            {46, 32},
            {54, 44},
            {40, 44},
            {32, 56},
            {26, 42},
            {12, 40},
            {20, 28},
            {12, 16},
            {26, 18}});
  Fill(cr, Hex(0xa07ae0));
  Circle(cr, 32, 31, 9);
  Fill(cr, Hex(0xffd040), 0.5);
  Sparkle(cr, 28, 27, 4, Hex(0xffffff));
}

void Wrench(cairo_t* cr) {
  Bar(cr, {{26, 76}, {70, 32}}, 11, kSteel);
  // open jaw at the top right
  cairo_new_path(cr);
  cairo_arc(cr, 74, 26, 16, 0, 2 * M_PI);
  Fill(cr, kSteel);
  Poly(cr, {{74, 26}, {96, 8}, {100, 22}, {90, 30}});
  SetColour(cr, Rgb{0, 0, 0, 0});
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  // ring end at the bottom left
  Circle(cr, 22, 80, 13);
  Fill(cr, kSteel);
  Circle(cr, 22, 80, 6);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill_preserve(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, L);
  cairo_stroke(cr);
  // jaw inner outline
  cairo_new_path(cr);
  cairo_move_to(cr, 88, 14);
  cairo_line_to(cr, 76, 24);
  cairo_line_to(cr, 84, 33);
  Stroke(cr, kOutline, L);
  Shine(cr, 32, 64, 62, 34, 2.5, 0.7);
}

// Kind 11 is never laid or carried: its frames are pictures the rooms draw. In the
// big sheet the creature's heart rising over its bowl, in the small sheet the bowl
// in pieces on the floor.
void RisingHeart(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 50, 90);
  cairo_curve_to(cr, 30, 72, 8, 56, 8, 34);
  cairo_curve_to(cr, 8, 18, 20, 8, 32, 8);
  cairo_curve_to(cr, 42, 8, 48, 14, 50, 22);
  cairo_curve_to(cr, 52, 14, 58, 8, 68, 8);
  cairo_curve_to(cr, 80, 8, 92, 18, 92, 34);
  cairo_curve_to(cr, 92, 56, 70, 72, 50, 90);
  cairo_close_path(cr);
  Fill(cr, Hex(0xe8283c), 0.35);
  Shine(cr, 22, 36, 28, 22, 7, 0.75);
  Circle(cr, 36, 18, 3);
  SetColour(cr, Rgb{1, 1, 1, 0.9});
  cairo_fill(cr);
}

void BrokenBowl(cairo_t* cr) {
  // The spilt water.
  artkit::Ellipse(cr, 50, 82, 46, 12);
  FillNoLine(cr, Hex(0x3c8ad0), 0.25);
  artkit::Ellipse(cr, 44, 80, 22, 5);
  FillNoLine(cr, Hex(0x8ac8f0), 0.1);
  // The bowl's bottom still standing, jagged where it broke.
  cairo_new_path(cr);
  cairo_move_to(cr, 22, 70);
  cairo_curve_to(cr, 24, 84, 76, 84, 78, 70);
  cairo_line_to(cr, 70, 58);
  cairo_line_to(cr, 62, 68);
  cairo_line_to(cr, 54, 52);
  cairo_line_to(cr, 46, 66);
  cairo_line_to(cr, 38, 56);
  cairo_line_to(cr, 30, 66);
  cairo_close_path(cr);
  Fill(cr, Hex(0xc8e8f4), 0.2);
  // Shards lying about, one with the rim.
  Poly(cr, {{4, 74}, {16, 62}, {20, 76}});
  Fill(cr, Hex(0xd8f0fa), 0.2);
  Poly(cr, {{82, 78}, {90, 60}, {98, 72}, {92, 80}});
  Fill(cr, Hex(0xd8f0fa), 0.2);
  Poly(cr, {{60, 88}, {72, 84}, {70, 94}});
  Fill(cr, Hex(0xd8f0fa), 0.2);
  Poly(cr, {{10, 40}, {34, 30}, {30, 40}, {14, 48}});
  Fill(cr, Hex(0xe4f4fa), 0.15);
  // The fish, on its side in the puddle.
  cairo_new_path(cr);
  cairo_move_to(cr, 64, 40);
  cairo_curve_to(cr, 70, 28, 86, 28, 90, 40);
  cairo_curve_to(cr, 86, 50, 70, 50, 64, 40);
  cairo_close_path(cr);
  artkit::OutlineFill(cr, Hex(0xff8a1a), kOutline, L * 0.6, 0.3);
  Poly(cr, {{65, 40}, {54, 32}, {56, 48}});
  artkit::OutlineFill(cr, Hex(0xff7010), kOutline, L * 0.6, 0.3);
  Circle(cr, 83, 38, 2);
  SetColour(cr, kOutline);
  cairo_fill(cr);
  Shine(cr, 30, 64, 34, 58, 3, 0.8);
  Shine(cr, 88, 66, 92, 62, 2.5, 0.8);
}

void StunGun(cairo_t* cr) {
  // grip
  Poly(cr, {{30, 52}, {46, 52}, {42, 84}, {24, 84}});
  Fill(cr, Hex(0x5a3a2a));
  // body
  cairo_new_path(cr);
  cairo_move_to(cr, 18, 34);
  cairo_line_to(cr, 70, 30);
  cairo_line_to(cr, 74, 54);
  cairo_line_to(cr, 20, 56);
  cairo_close_path(cr);
  Fill(cr, Hex(0x5a7890), 0.35);
  // emitter prongs with an arc
  Bar(cr, {{70, 36}, {86, 34}}, 4, kSteel);
  Bar(cr, {{70, 48}, {86, 48}}, 4, kSteel);
  cairo_new_path(cr);
  cairo_move_to(cr, 88, 34);
  cairo_line_to(cr, 92, 39);
  cairo_line_to(cr, 87, 42);
  cairo_line_to(cr, 92, 48);
  Stroke(cr, kGlowCyan, 2.5);
  // trigger and charge lights
  cairo_new_path(cr);
  cairo_arc(cr, 50, 60, 7, 0, M_PI);
  Stroke(cr, kOutline, 3);
  Circle(cr, 30, 44, 3.5);
  Circle(cr, 40, 44, 3.5);
  Circle(cr, 50, 43, 3.5);
  SetColour(cr, Hex(0x80e8ff));
  cairo_fill(cr);
  Shine(cr, 24, 38, 64, 35, 2.5, 0.55);
}

void MagneticTape(cairo_t* cr) {
  // loose tape end
  cairo_new_path(cr);
  cairo_move_to(cr, 66, 72);
  cairo_curve_to(cr, 80, 86, 90, 80, 94, 92);
  Stroke(cr, kOutline, 6);
  cairo_new_path(cr);
  cairo_move_to(cr, 66, 72);
  cairo_curve_to(cr, 80, 86, 90, 80, 94, 92);
  Stroke(cr, Hex(0x6a3a20), 3);
  Circle(cr, 48, 48, 40);
  Fill(cr, Hex(0xc8ccd4), 0.3);
  Circle(cr, 48, 48, 30);
  Fill(cr, Hex(0x6a3a20), 0.2);
  Circle(cr, 48, 48, 11);
  Fill(cr, Hex(0xb0b4bc), 0.3);
  // reel spokes holes
  for (int k = 0; k < 3; ++k) {
    double a = k * 2 * M_PI / 3 - M_PI / 2;
    Circle(cr, 48 + 20 * std::cos(a), 48 + 20 * std::sin(a), 5);
    Fill(cr, Hex(0x8a5a3a), 0);
  }
  Circle(cr, 48, 48, 3.5);
  SetColour(cr, kOutline);
  cairo_fill(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 48, 48, 24, -2.6, -1.6);
  Stroke(cr, Rgb{1, 0.8, 0.6, 0.5}, 2.5);
}

void CricketBall(cairo_t* cr) {
  Circle(cr, 50, 52, 34);
  Fill(cr, Hex(0xb02020), 0.35);
  // the seam with its stitches
  cairo_new_path(cr);
  cairo_move_to(cr, 26, 28);
  cairo_curve_to(cr, 44, 44, 56, 60, 74, 76);
  Stroke(cr, Hex(0xe8d8c0), 4);
  for (int i = 1; i < 9; ++i) {
    double t = i / 9.0;
    double x = 26 + 48 * t, y = 28 + 48 * t;
    Seg(cr, x - 4, y + 2.5, x - 1.5, y + 5, Hex(0xf4ecdc), 1.6);
    Seg(cr, x + 1.5, y - 5, x + 4, y - 2.5, Hex(0xf4ecdc), 1.6);
  }
  Shine(cr, 34, 34, 40, 28, 6, 0.45);
}

void Passkey(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 50, 52);
  cairo_rotate(cr, -0.22);
  RRect(cr, -38, -25, 76, 50, 7);
  Fill(cr, Hex(0xe8eef6), 0.1);
  cairo_rectangle(cr, -36, -14, 72, 9);
  SetColour(cr, Hex(0x3050b0));
  cairo_fill(cr);
  RRect(cr, -28, 0, 16, 13, 2);
  Fill(cr, kGold, 0.3);
  Seg(cr, -20, 0, -20, 13, Hex(0x9a7a20), 1.2);
  Seg(cr, -28, 6.5, -12, 6.5, Hex(0x9a7a20), 1.2);
  Seg(cr, -2, 4, 28, 4, Hex(0x6a7080), 2.5);
  Seg(cr, -2, 11, 20, 11, Hex(0x6a7080), 2.5);
  Circle(cr, 28, -20, 3.2);
  SetColour(cr, kOutline);
  cairo_fill(cr);
  cairo_restore(cr);
}

void GoldfishBowl(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 34, 16);
  cairo_line_to(cr, 66, 16);
  cairo_curve_to(cr, 64, 22, 92, 34, 90, 60);
  cairo_curve_to(cr, 88, 92, 12, 92, 10, 60);
  cairo_curve_to(cr, 8, 34, 36, 22, 34, 16);
  cairo_close_path(cr);
  Fill(cr, Hex(0xc8e8f4), 0.2);
  // the water
  cairo_new_path(cr);
  cairo_move_to(cr, 13, 44);
  cairo_curve_to(cr, 30, 40, 70, 48, 87, 44);
  cairo_curve_to(cr, 94, 70, 84, 86, 50, 87);
  cairo_curve_to(cr, 16, 86, 6, 70, 13, 44);
  cairo_close_path(cr);
  FillNoLine(cr, Hex(0x3c8ad0), 0.35);
  // the fish
  cairo_new_path(cr);
  cairo_move_to(cr, 36, 64);
  cairo_curve_to(cr, 42, 52, 60, 52, 64, 64);
  cairo_curve_to(cr, 60, 74, 42, 74, 36, 64);
  cairo_close_path(cr);
  artkit::OutlineFill(cr, Hex(0xff8a1a), kOutline, L * 0.6, 0.3);
  Poly(cr, {{63, 64}, {74, 56}, {72, 72}});
  artkit::OutlineFill(cr, Hex(0xff7010), kOutline, L * 0.6, 0.3);
  Circle(cr, 43, 62, 1.8);
  SetColour(cr, kOutline);
  cairo_fill(cr);
  // rim and shine
  artkit::Ellipse(cr, 50, 17, 17, 4);
  artkit::OutlineFill(cr, Hex(0xe4f4fa), kOutline, L * 0.7, 0);
  Shine(cr, 22, 50, 26, 36, 4, 0.75);
  Circle(cr, 54, 36, 2.5);
  Circle(cr, 58, 30, 1.8);
  SetColour(cr, Rgb{1, 1, 1, 0.9});
  cairo_fill(cr);
}

void Fuse(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 50, 52);
  cairo_rotate(cr, -0.45);
  RRect(cr, -30, -13, 60, 26, 4);
  Fill(cr, Hex(0xd8eef8), 0.15);
  cairo_new_path(cr);
  cairo_move_to(cr, -26, 0);
  cairo_curve_to(cr, -12, -8, -6, 8, 0, 0);
  cairo_curve_to(cr, 6, -8, 12, 8, 26, 0);
  Stroke(cr, Hex(0x7a6a5a), 2);
  RRect(cr, -44, -15, 16, 30, 3);
  Fill(cr, kSteel, 0.4);
  RRect(cr, 28, -15, 16, 30, 3);
  Fill(cr, kSteel, 0.4);
  Shine(cr, -24, -8, 22, -8, 3, 0.7);
  cairo_restore(cr);
}

void GoldDust(cairo_t* cr) {
  // a small sack, open, with gold dust poured in a heap before it
  cairo_new_path(cr);
  cairo_move_to(cr, 18, 80);
  cairo_curve_to(cr, 10, 54, 24, 40, 32, 34);
  cairo_line_to(cr, 26, 22);
  cairo_line_to(cr, 52, 22);
  cairo_line_to(cr, 46, 34);
  cairo_curve_to(cr, 58, 42, 66, 60, 60, 80);
  cairo_close_path(cr);
  Fill(cr, Hex(0x9a6a3a), 0.3);
  Seg(cr, 30, 34, 48, 34, Hex(0x5a3a20), 3);
  artkit::Ellipse(cr, 39, 23, 13, 4);
  Fill(cr, kGold, 0.3);
  // heap
  cairo_new_path(cr);
  cairo_move_to(cr, 40, 88);
  cairo_curve_to(cr, 50, 58, 80, 58, 94, 88);
  cairo_close_path(cr);
  Fill(cr, kGold, 0.45);
  artkit::Rng rng(1807);
  for (int i = 0; i < 14; ++i) {
    double x = rng.Range(52, 84), y = rng.Range(72, 86);
    cairo_rectangle(cr, x, y, 2.2, 2.2);
    SetColour(cr, i % 2 ? Hex(0xfff4a0) : Hex(0xb08010));
    cairo_fill(cr);
  }
  Sparkle(cr, 66, 60, 7, Hex(0xffffff));
  Sparkle(cr, 84, 70, 5, Hex(0xfff6c0));
  Sparkle(cr, 40, 14, 5, Hex(0xfff6c0));
}

void Wires(cairo_t* cr) {
  struct W {
    Rgb c;
    double dx, dy;
  };
  W ws[3] = {{Hex(0xd83030), 0, 0}, {Hex(0xf0d030), 5, 4}, {Hex(0x3070e0), -4, 6}};
  for (const W& w : ws) {
    cairo_new_path(cr);
    cairo_move_to(cr, 10 + w.dx, 70 + w.dy);
    cairo_curve_to(cr, 30 + w.dx, 20 + w.dy, 60 + w.dx, 10 + w.dy, 64 + w.dx, 40 + w.dy);
    cairo_curve_to(cr, 68 + w.dx, 70 + w.dy, 30 + w.dx, 70 + w.dy, 42 + w.dx, 46 + w.dy);
    cairo_curve_to(cr, 52 + w.dx, 28 + w.dy, 86 + w.dx, 40 + w.dy, 88 + w.dx, 76 + w.dy);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, 6 + L);
    cairo_stroke_preserve(cr);
    SetColour(cr, w.c);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }
  // bare copper ends
  Seg(cr, 8, 72, 4, 80, Hex(0xe08a40), 3);
  Seg(cr, 13, 76, 10, 86, Hex(0xe08a40), 3);
  Seg(cr, 90, 78, 94, 88, Hex(0xe08a40), 3);
  Seg(cr, 84, 82, 86, 92, Hex(0xe08a40), 3);
}

void Lever(cairo_t* cr) {
  RRect(cr, 14, 74, 40, 18, 4);
  Fill(cr, kDarkSteel);
  Circle(cr, 34, 76, 8);
  Fill(cr, kSteel);
  Bar(cr, {{34, 76}, {70, 24}}, 8, Hex(0xb8c0c8));
  Circle(cr, 72, 22, 12);
  Fill(cr, Hex(0xd02a2a), 0.45);
  Circle(cr, 34, 76, 3);
  SetColour(cr, kOutline);
  cairo_fill(cr);
  Shine(cr, 67, 17, 70, 15, 4, 0.7);
}

void Shoe(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 14, 40);
  cairo_curve_to(cr, 14, 30, 36, 28, 38, 38);
  cairo_curve_to(cr, 50, 48, 66, 50, 82, 56);
  cairo_curve_to(cr, 94, 60, 94, 74, 86, 76);
  cairo_line_to(cr, 14, 76);
  cairo_close_path(cr);
  Fill(cr, Hex(0x8a4a24), 0.3);
  RRect(cr, 10, 74, 82, 10, 4);
  Fill(cr, Hex(0x2a2226), 0.1);
  // laces
  for (int i = 0; i < 3; ++i)
    Seg(cr, 38 + i * 8, 42 + i * 3, 44 + i * 8, 38 + i * 3, Hex(0xf0e8d8), 2.2);
  Seg(cr, 16, 44, 30, 44, Hex(0x6a3418), 2);
  Shine(cr, 62, 54, 78, 58, 3, 0.4);
}

void InflatableOstrel(cairo_t* cr) {
  Rgb vinyl = Hex(0x3aa8a0), skin = Hex(0xf4c8a0), hair = Hex(0xf4dc78);
  // legs and arms: fat rounded tubes
  Bar(cr, {{40, 70}, {36, 90}}, 13, Hex(0x38405a));
  Bar(cr, {{60, 70}, {64, 90}}, 13, Hex(0x38405a));
  Bar(cr, {{34, 46}, {14, 58}}, 12, vinyl);
  Bar(cr, {{66, 46}, {86, 34}}, 12, vinyl);
  // body
  artkit::Ellipse(cr, 50, 56, 20, 24);
  Fill(cr, vinyl, 0.35);
  // head with light hair and a surprised round mouth
  Circle(cr, 50, 22, 15);
  Fill(cr, skin, 0.3);
  cairo_new_path(cr);
  cairo_arc(cr, 50, 20, 15, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  Fill(cr, hair, 0.3);
  Circle(cr, 45, 24, 2);
  Circle(cr, 55, 24, 2);
  SetColour(cr, kOutline);
  cairo_fill(cr);
  Circle(cr, 50, 30, 3);
  Fill(cr, Hex(0xc04040), 0);
  // valve
  RRect(cr, 62, 62, 8, 6, 2);
  Fill(cr, Hex(0xf0f0f0), 0);
  Shine(cr, 40, 44, 38, 56, 4, 0.6);
  Shine(cr, 44, 15, 48, 12, 3, 0.7);
}

void ZorvakGun(cairo_t* cr) {
  Poly(cr, {{30, 56}, {48, 56}, {44, 88}, {24, 88}});
  Fill(cr, Hex(0x2a3a6a));
  RRect(cr, 12, 28, 62, 30, 8);
  Fill(cr, Hex(0x3a64c8), 0.35);
  // barrel with cooling rings
  RRect(cr, 68, 34, 24, 18, 4);
  Fill(cr, kDarkSteel);
  for (int i = 0; i < 3; ++i) Seg(cr, 74 + i * 6, 35, 74 + i * 6, 51, kOutline, 2);
  Circle(cr, 94, 43, 5);
  Fill(cr, Hex(0xff6a2a), 0.6);
  // sight and a red power light
  RRect(cr, 26, 18, 22, 12, 3);
  Fill(cr, Hex(0x2a3a6a));
  Circle(cr, 22, 43, 5);
  Fill(cr, Hex(0xff3030), 0.5);
  Seg(cr, 34, 46, 62, 46, Hex(0x26408a), 3);
  Shine(cr, 20, 33, 64, 33, 3, 0.5);
}

void GasTank(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_move_to(cr, 28, 34);
  cairo_curve_to(cr, 28, 18, 72, 18, 72, 34);
  cairo_line_to(cr, 72, 88);
  cairo_curve_to(cr, 72, 94, 28, 94, 28, 88);
  cairo_close_path(cr);
  Fill(cr, Hex(0xd03a2a), 0.35);
  // hazard band
  cairo_save(cr);
  cairo_rectangle(cr, 28, 54, 44, 14);
  cairo_clip(cr);
  cairo_rectangle(cr, 28, 54, 44, 14);
  SetColour(cr, Hex(0xf0d020));
  cairo_fill(cr);
  for (int i = -2; i < 8; ++i) {
    Poly(cr, {{28 + i * 10.0, 68}, {34 + i * 10.0, 68}, {44 + i * 10.0, 54}, {38 + i * 10.0, 54}});
    SetColour(cr, Hex(0x1a1420));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  Seg(cr, 28, 54, 72, 54, kOutline, 2);
  Seg(cr, 28, 68, 72, 68, kOutline, 2);
  // valve on top
  RRect(cr, 44, 12, 12, 12, 2);
  Fill(cr, kBrass);
  Bar(cr, {{38, 10}, {62, 10}}, 4, kBrass);
  Shine(cr, 36, 32, 36, 84, 4, 0.45);
}

void TeleportDevice(cairo_t* cr, bool charged) {
  Rgb body = charged ? Hex(0x8a9ab0) : Hex(0x7a7e86);
  if (charged) {
    artkit::Glow(cr, 50, 52, 48, Hex(0x60ff90), 0.9);
  }
  // antenna dish on top
  Bar(cr, {{50, 30}, {50, 16}}, 4, kSteel);
  cairo_new_path(cr);
  cairo_arc(cr, 50, 14, 11, M_PI, 2 * M_PI);
  cairo_close_path(cr);
  Fill(cr, charged ? Hex(0xc8d0dc) : Hex(0x9a9ea6));
  Circle(cr, 50, 12, 3.5);
  Fill(cr, charged ? kGlowGreen : Hex(0x4a4e54), 0.3);
  // handheld body with a screen and three lights
  RRect(cr, 22, 28, 56, 62, 10);
  Fill(cr, body, 0.35);
  RRect(cr, 30, 36, 40, 26, 4);
  Fill(cr, charged ? Hex(0x30e070) : Hex(0x2a3032), charged ? 0.5 : 0.1);
  if (charged) {
    cairo_new_path(cr);
    for (int k = 0; k <= 20; ++k) {
      double x = 32 + k * 1.8, y = 49 - 8 * std::sin(k * 0.9);
      if (k == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    Stroke(cr, Hex(0xe8ffe8), 2.2);
  } else {
    Seg(cr, 34, 49, 66, 49, Hex(0x4a5254), 2);
  }
  Rgb lamps[3] = {charged ? Hex(0x80ff80) : Hex(0x3a4a3a), charged ? Hex(0xffe060) : Hex(0x4a4634),
                  charged ? Hex(0x60d0ff) : Hex(0x343e4a)};
  for (int i = 0; i < 3; ++i) {
    Circle(cr, 36 + i * 14, 74, 5);
    Fill(cr, lamps[i], 0.4);
  }
  if (charged) {
    Sparkle(cr, 16, 30, 6, Hex(0xe0ffe0));
    Sparkle(cr, 86, 56, 6, Hex(0xe0ffe0));
    Sparkle(cr, 80, 20, 4, Hex(0xffffff));
  } else {
    // a dull red "empty" mark
    RRect(cr, 60, 80, 10, 4, 1);
    Fill(cr, Hex(0x8a2a2a), 0);
  }
  Shine(cr, 28, 36, 28, 70, 3, 0.45);
}

void PottedPlant(cairo_t* cr) {
  Rgb leaf = Hex(0x3a9a40);
  auto Leaf = [&](double bx, double by, double tx, double ty, double wide) {
    double mx = (bx + tx) / 2, my = (by + ty) / 2;
    double nx = -(ty - by), ny = tx - bx;
    double len = std::sqrt(nx * nx + ny * ny);
    nx *= wide / len;
    ny *= wide / len;
    cairo_new_path(cr);
    cairo_move_to(cr, bx, by);
    cairo_curve_to(cr, mx + nx, my + ny, mx + nx * 0.6, my + ny * 0.6, tx, ty);
    cairo_curve_to(cr, mx - nx * 0.6, my - ny * 0.6, mx - nx, my - ny, bx, by);
    cairo_close_path(cr);
    Fill(cr, leaf, 0.4);
    Seg(cr, bx, by, mx, my, Hex(0x2a6a2a), 1.5);
  };
  Leaf(50, 56, 16, 28, 12);
  Leaf(50, 56, 84, 26, 12);
  Leaf(50, 56, 36, 8, 10);
  Leaf(50, 56, 66, 6, 10);
  Leaf(50, 56, 50, 4, 8);
  Circle(cr, 58, 18, 5);
  Fill(cr, Hex(0xf06a8a), 0.4);
  // terracotta pot
  Poly(cr, {{28, 62}, {72, 62}, {66, 94}, {34, 94}});
  Fill(cr, Hex(0xc8643a), 0.3);
  RRect(cr, 24, 54, 52, 12, 3);
  Fill(cr, Hex(0xd87448), 0.3);
  Shine(cr, 36, 70, 38, 88, 3, 0.35);
}

// A red seven-segment digit, 7 x 12 units, top-left at (x, y). Drawn as shapes
// rather than text: text this small would be the first use of its face in some runs
// and change how every later painter's text of that face is rendered.
void SegmentDigit(cairo_t* cr, double x, double y, int d) {
  static const char* kOn[10] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
  const double w = 7, h = 12, t = 1.8;
  for (const char* c = kOn[d]; *c; ++c) {
    switch (*c) {
      case 'a':
        cairo_rectangle(cr, x + t, y, w - 2 * t, t);
        break;
      case 'b':
        cairo_rectangle(cr, x + w - t, y + t, t, h / 2 - t);
        break;
      case 'c':
        cairo_rectangle(cr, x + w - t, y + h / 2, t, h / 2 - t);
        break;
      case 'd':
        cairo_rectangle(cr, x + t, y + h - t, w - 2 * t, t);
        break;
      case 'e':
        cairo_rectangle(cr, x, y + h / 2, t, h / 2 - t);
        break;
      case 'f':
        cairo_rectangle(cr, x, y + t, t, h / 2 - t);
        break;
      case 'g':
        cairo_rectangle(cr, x + t, y + h / 2 - t / 2, w - 2 * t, t);
        break;
    }
  }
  SetColour(cr, Hex(0xff3a2a));
  cairo_fill(cr);
}

void DraskanBomb(cairo_t* cr) {
  // three charges strapped together with a timer
  for (int i = 0; i < 3; ++i) {
    RRect(cr, 18 + i * 22, 26, 20, 62, 8);
    Fill(cr, Hex(0x4a6a3a), 0.35);
  }
  cairo_rectangle(cr, 16, 38, 68, 8);
  Fill(cr, Hex(0x3a3032), 0.1);
  cairo_rectangle(cr, 16, 72, 68, 8);
  Fill(cr, Hex(0x3a3032), 0.1);
  RRect(cr, 30, 48, 40, 20, 3);
  Fill(cr, Hex(0x22262a), 0.1);
  // the timer's digits as segments (no tiny text: see SegmentDigit)
  SegmentDigit(cr, 34, 52, 0);
  Circle(cr, 45, 55, 1.3);
  Circle(cr, 45, 61, 1.3);
  SetColour(cr, Hex(0xff3a2a));
  cairo_fill(cr);
  SegmentDigit(cr, 49, 52, 0);
  SegmentDigit(cr, 59, 52, 9);
  // wires and antenna
  cairo_new_path(cr);
  cairo_move_to(cr, 64, 48);
  cairo_curve_to(cr, 76, 36, 84, 30, 80, 18);
  Stroke(cr, Hex(0xd03030), 2.5);
  Bar(cr, {{30, 26}, {26, 8}}, 2.5, kSteel);
  Circle(cr, 26, 7, 3.5);
  Fill(cr, Hex(0xff4030), 0.5);
}

void Neutitron(cairo_t* cr) {
  artkit::Glow(cr, 50, 52, 40, Hex(0xc0ff60), 0.7);
  RRect(cr, 30, 22, 40, 62, 6);
  Fill(cr, Hex(0x3a4048), 0.2);
  // core window
  RRect(cr, 36, 32, 28, 42, 6);
  Fill(cr, Hex(0xd8ff70), 0.6);
  // orbits
  for (int k = 0; k < 3; ++k) {
    cairo_save(cr);
    cairo_translate(cr, 50, 53);
    cairo_rotate(cr, k * M_PI / 3);
    artkit::Ellipse(cr, 0, 0, 11, 4.5);
    cairo_restore(cr);
    Stroke(cr, Hex(0x4a8a20), 1.6);
  }
  Circle(cr, 50, 53, 3.5);
  SetColour(cr, Hex(0xffffff));
  cairo_fill(cr);
  // end caps
  RRect(cr, 26, 14, 48, 12, 3);
  Fill(cr, kSteel, 0.4);
  RRect(cr, 26, 80, 48, 12, 3);
  Fill(cr, kSteel, 0.4);
  RRect(cr, 44, 6, 12, 9, 2);
  Fill(cr, kBrass);
}

void CoolingLiquid(cairo_t* cr, double level) {
  // a canister with a window showing the blue coolant; level 1 full, small = rest
  cairo_new_path(cr);
  cairo_move_to(cr, 40, 20);
  cairo_line_to(cr, 60, 20);
  cairo_line_to(cr, 60, 28);
  cairo_curve_to(cr, 76, 30, 76, 36, 76, 44);
  cairo_line_to(cr, 76, 88);
  cairo_curve_to(cr, 76, 94, 24, 94, 24, 88);
  cairo_line_to(cr, 24, 44);
  cairo_curve_to(cr, 24, 36, 24, 30, 40, 28);
  cairo_close_path(cr);
  cairo_path_t* shape = cairo_copy_path(cr);
  Fill(cr, Hex(0xdcecf4), 0.2);
  // liquid
  cairo_save(cr);
  cairo_append_path(cr, shape);
  cairo_clip(cr);
  double top = 90 - 56 * level;
  cairo_new_path(cr);
  cairo_move_to(cr, 20, top);
  cairo_curve_to(cr, 40, top - 3, 60, top + 3, 80, top);
  cairo_line_to(cr, 80, 96);
  cairo_line_to(cr, 20, 96);
  cairo_close_path(cr);
  artkit::ShadedFill(cr, Hex(0x2aa8f0), 0.5);
  cairo_restore(cr);
  cairo_append_path(cr, shape);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, L);
  cairo_stroke(cr);
  cairo_path_destroy(shape);
  // cap and a snowflake label
  RRect(cr, 36, 10, 28, 12, 3);
  Fill(cr, Hex(0x2a5aa8));
  for (int k = 0; k < 3; ++k) {
    double a = k * M_PI / 3;
    Seg(cr, 50 - 9 * std::cos(a), 60 - 9 * std::sin(a), 50 + 9 * std::cos(a), 60 + 9 * std::sin(a),
        level > 0.5 ? Hex(0xffffff) : Hex(0x2a5aa8), 2.5);
  }
  Shine(cr, 30, 46, 30, 84, 4, 0.6);
}

// Kind 32 is a picture too: the creature's bewilderment, a pair of question marks.
void Questionmark(cairo_t* cr) {
  cairo_save(cr);
  cairo_translate(cr, 34, 58);
  cairo_rotate(cr, -0.2);
  uiart::OutlinedText(cr, "DejaVu Sans", 0, 28, "?", 78, Hex(0xf0c830), kOutline, L * 1.6, true,
                      artkit::Align::Centre);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, 72, 52);
  cairo_rotate(cr, 0.25);
  uiart::OutlinedText(cr, "DejaVu Sans", 0, 22, "?", 60, Hex(0xf8e070), kOutline, L * 1.6, true,
                      artkit::Align::Centre);
  cairo_restore(cr);
}

void SlotBackdrop(cairo_t* cr) {
  // an inset tray: light rim at the top left, dark at the bottom right
  RRect(cr, 5, 5, 90, 90, 14);
  Fill(cr, Hex(0x3a4a66), 0.35);
  RRect(cr, 13, 13, 74, 74, 9);
  uiart::GradientFillPreserve(cr, Hex(0x0c1220), Hex(0x1c2a40));
  SetColour(cr, Hex(0x0a0e18));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, 16, 84);
  cairo_line_to(cr, 84, 84);
  cairo_line_to(cr, 84, 16);
  Stroke(cr, Hex(0x3c5272), 2);
  for (int i = 0; i < 4; ++i) {
    double x = i % 2 ? 88 : 12, y = i / 2 ? 88 : 12;
    Circle(cr, x, y, 2.2);
    SetColour(cr, Hex(0x8a9ab8));
    cairo_fill(cr);
  }
}

void DrawKind(cairo_t* cr, int kind, bool big) {
  switch (kind) {
    case 1:
      Whirlspanner(cr);
      break;
    case 2:
      SmokeGrenade(cr);
      break;
    case 3:
      MetraxmanHead(cr);
      break;
    case 4:
      WineBottle(cr);
      break;
    case 5:
      HookOfDrusk(cr);
      break;
    case 6:
      DounceHat(cr);
      break;
    case 7:
      Circuitboard(cr);
      break;
    case 8:
      GlassPane(cr);
      break;
    case 9:
      YstraKey(cr);
      break;
    case 10:
      Wrench(cr);
      break;
    case 11:
      if (big) {
        RisingHeart(cr);
      } else {
        BrokenBowl(cr);
      }
      break;
    case 12:
      StunGun(cr);
      break;
    case 13:
      MagneticTape(cr);
      break;
    case 14:
      CricketBall(cr);
      break;
    case 15:
      Passkey(cr);
      break;
    case 16:
      GoldfishBowl(cr);
      break;
    case 17:
      Fuse(cr);
      break;
    case 18:
      GoldDust(cr);
      break;
    case 19:
      Wires(cr);
      break;
    case 20:
      Lever(cr);
      break;
    case 21:
      Shoe(cr);
      break;
    case 22:
      InflatableOstrel(cr);
      break;
    case 23:
      ZorvakGun(cr);
      break;
    case 24:
      GasTank(cr);
      break;
    case 25:
      TeleportDevice(cr, true);
      break;
    case 26:
      TeleportDevice(cr, false);
      break;
    case 27:
      PottedPlant(cr);
      break;
    case 28:
      DraskanBomb(cr);
      break;
    case 29:
      Neutitron(cr);
      break;
    case 30:
      CoolingLiquid(cr, 1.0);
      break;
    case 31:
      CoolingLiquid(cr, 0.22);
      break;
    case 32:
      Questionmark(cr);
      break;
    default:
      break;
  }
}

// The lowest row a kind paints (opaque enough to be kept by the mask) when drawn
// into a cell of `size` pixels with the given margin and scale; -1 when empty.
int LowestPaintedRow(int kind, bool big, int size, double margin, double k) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, 2 * size);
  cairo_t* c = cairo_create(s);
  cairo_translate(c, margin, margin);
  cairo_scale(c, k, k);
  DrawKind(c, kind, big);
  cairo_destroy(c);
  cairo_surface_flush(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  int lowest = -1;
  for (int y = 2 * size - 1; y >= 0 && lowest < 0; --y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
    for (int x = 0; x < size; ++x)
      if ((row[x] >> 24) >= 128) {
        lowest = y;
        break;
      }
  }
  cairo_surface_destroy(s);
  return lowest;
}

// How far down a kind of the small sheet (the items lying in the rooms) is moved so
// that it stands on the bottom of its cell, over its shadow, at the top of the bob
// too. The goldfish bowl stands on the thin shelf of the creature's chamber, whose
// top lies 3 pixels under the bowl's own drawing: it goes no lower.
double DropToCellBottom(int kind, int size, double margin, double k) {
  const int lowest = LowestPaintedRow(kind, false, size, margin, k);
  if (lowest < 0) return 0;
  double drop = std::max(0.0, size - 1 - margin - lowest);
  if (kind == 16) drop = std::min(drop, 3.0);
  return drop;
}

// Paints every frame: each kind scaled from the 100-unit canvas into its cell, with a
// margin so outlines never touch the cell edge. The big sheet (the inventory, and
// what the game turns about its centre) keeps each kind centred; the small one
// stands each kind on the cell's bottom.
void PaintItems(cairo_t* cr, const studio::ImageSpec& entry, double outlinePx) {
  double size = entry.frameWidth;
  double margin = size >= 70 ? 3 : 1;
  double k = (size - 2 * margin) / 100.0;
  L = outlinePx / k;
  artkit::ForEachFrame(cr, entry, [&](int i, double, double) {
    if (size < 70 && i > 0) cairo_translate(cr, 0, DropToCellBottom(i, int(size), margin, k));
    cairo_translate(cr, margin, margin);
    cairo_scale(cr, k, k);
    // Frame 0 of the big sheet is the slot; in the small sheet kind 0 is no item.
    if (i == 0) {
      if (size >= 70) SlotBackdrop(cr);
    } else {
      DrawKind(cr, i, size >= 70);
    }
  });
}

}  // namespace

PAINT("gfx\\items75.png") { PaintItems(cr, entry, 2.0); }
PAINT("gfx\\items48.png") { PaintItems(cr, entry, 1.6); }

// Floor shadows, largest and darkest first; the game draws them at 30 % alpha, so a
// dark core with a dithered rim reads as a soft shadow.
PAINT("gfx\\shadow_items.png") {
  uiart::Pixels px(cr);
  for (int f = 0; f < entry.frames; ++f) {
    int cx = int(entry.CellX(f)), cy = int(entry.CellY(f));
    double rx = 22.0 - f * 3.2, ry = 5.0 - f * 0.55;
    std::uint8_t shade = std::uint8_t(f * 14);
    for (int y = 0; y < entry.frameHeight; ++y)
      for (int x = 0; x < entry.frameWidth; ++x) {
        double dx = (x + 0.5 - entry.frameWidth / 2.0) / rx,
               dy = (y + 0.5 - entry.frameHeight / 2.0) / ry;
        double d = dx * dx + dy * dy;
        if (d <= 0.7 || (d <= 1.0 && ((x + y) & 1) == 0))
          px.Set(cx + x, cy + y, {shade, shade, std::uint8_t(shade + 4)});
      }
  }
}
