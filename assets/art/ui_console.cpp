// The ship's console close-up (world selector): the panel, its location cards, the lit
// up/down buttons and the pressed enter key; and the views through the console room's
// window, one a world.
#include <cmath>
#include <string>

#include "assets/art/ui_kit.h"

namespace {

using artkit::Darken;
using artkit::Hex;
using artkit::kOutline;
using artkit::Lighten;
using artkit::Mix;
using artkit::Rgb;
using artkit::SetColour;

// The ship's own palette: teal panels, brass trim, a green phosphor screen.
const Rgb kTeal = Hex(0x3a6776), kTealDark = Hex(0x1f3b47), kBrass = Hex(0xc99a45),
          kBrassDark = Hex(0x8a6228), kPhosphor = Hex(0x8dffb0), kScreenBg = Hex(0x06140f);

// Starts a new sub-path before the arc, since cairo would otherwise draw a line from the current
// point to the arc's start. The path is added to and not cleared, so several circles can be
// gathered and filled as one shape, as Cloud does; for the same reason a path left over by the
// caller is painted along with the circle.
void Circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// Panel positions of the parts the selector draws over the panel.
constexpr double kUpX = 24, kDownX = 138, kButtonsY = 266, kEnterX = 38, kEnterY = 386;

// One round select button in a 108 x 106 box; up or down, lit or not.
void SelectButton(cairo_t* cr, double x, double y, bool up, bool lit) {
  // Moves the origin to the box's corner so that all the numbers below are local to the box. The
  // panel passes its own positions and the frame sheet passes 0, 0, and both get the same drawing.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  const double cx = 54, cy = 53;
  // square brass mount
  artkit::RoundedRect(cr, 3, 3, 102, 100, 14);
  uiart::GradientFillPreserve(cr, Lighten(kBrass, 0.2), kBrassDark);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // The low bit of i picks the column and i / 2 the row: 0 is (14, 14), 1 is (94, 14), 2 is (14,
  // 92) and 3 is (94, 92).
  for (int i = 0; i < 4; ++i) {
    Circle(cr, i % 2 ? 94 : 14, i / 2 ? 92 : 14, 3);
    SetColour(cr, Lighten(kBrass, 0.5));
    cairo_fill(cr);
  }
  // the cap
  Circle(cr, cx, cy + 3, 40);
  // The well under the cap: this disc reaches down to 96, the raised cap to 90 and the lit one to
  // 92. The dark crescent below the cap thus shrinks from 6 pixels to 4, which makes the lit
  // button look pushed in.
  SetColour(cr, Darken(kTealDark, 0.4));
  cairo_fill(cr);
  Rgb cap = lit ? Hex(0x7dffb0) : Hex(0x2f6c60);
  // The glow goes down before the cap, which then covers its middle and leaves a halo around the
  // rim.
  if (lit) artkit::Glow(cr, cx, cy, 50, Hex(0x9dffc0), 0.6);
  Circle(cr, cx, cy + (lit ? 2 : 0), 37);
  {
    // The inner circle sits up and to the left of the centre, which puts the highlight there. The
    // fill keeps the path for the outline below. The pattern can be destroyed at once, because the
    // context holds its own reference to the source.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 12, cy - 14, 4, cx, cy, 38);
    Rgb a = Lighten(cap, lit ? 0.7 : 0.35), b = Darken(cap, lit ? 0.1 : 0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
    cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
  }
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  // arrow
  double d = up ? -1 : 1, oy = lit ? 2 : 0;
  // One outline serves both arrows, with d as the sign of y. For down the tip is at 53 + 22 = 75
  // and the shaft's end at 35; for up they are at 31 and 71. The offset oy moves the arrow by the
  // same 2 pixels as the lit cap.
  artkit::Polygon(cr, {{cx, cy + oy + 22 * d},
                       {cx - 20, cy + oy},
                       {cx - 8, cy + oy},
                       {cx - 8, cy + oy - 18 * d},
                       {cx + 8, cy + oy - 18 * d},
                       {cx + 8, cy + oy},
                       {cx + 20, cy + oy}});
  artkit::OutlineFill(cr, lit ? Hex(0xffffff) : Hex(0xb8e0d0), kOutline, 2, 0.2);
  cairo_restore(cr);
}

// The enter key in a 174 x 70 box.
void EnterKey(cairo_t* cr, double x, double y, bool pressed) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  artkit::RoundedRect(cr, 2, 2, 170, 66, 12);
  SetColour(cr, Darken(kTealDark, 0.5));
  cairo_fill_preserve(cr);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The pressed key drops by 6, cap and label together. Raised, the cap covers 6 to 56; pressed,
  // it covers 12 to 60, two pixels shorter.
  double dy = pressed ? 6 : 0;
  // The key's side, from 12 to 62. Only its lowest 6 pixels show under the raised cap; the pressed
  // cap sits at the same height, so no side is drawn for it.
  if (!pressed) {
    artkit::RoundedRect(cr, 8, 12, 158, 50, 9);
    SetColour(cr, Hex(0x6a1a14));
    cairo_fill(cr);
  }
  if (pressed) artkit::Glow(cr, 87, 38, 80, Hex(0xffb080), 0.5);
  artkit::RoundedRect(cr, 8, 6 + dy, 158, 50 - (pressed ? 2 : 0), 9);
  uiart::GradientFillPreserve(cr, pressed ? Hex(0xffc8a0) : Hex(0xe05a40),
                              pressed ? Hex(0xff6a40) : Hex(0xa02a20));
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  uiart::OutlinedText(cr, "DejaVu Sans", 87, 40 + dy, "ENTER", 24,
                      pressed ? Hex(0xffffff) : Hex(0xffe0d0), kOutline, 1.8, true,
                      artkit::Align::Centre);
  cairo_restore(cr);
}

void Bolt(cairo_t* cr, double x, double y) {
  Circle(cr, x, y, 3.5);
  artkit::OutlineFill(cr, Lighten(kBrass, 0.3), kOutline, 1.2, 0.4);
}

// A world's badge: a round picture about r in radius at (cx, cy).
void Badge(cairo_t* cr, int world, double cx, double cy, double r) {
  // Some offsets below scale with r and others are plain pixels, such as the snowflake's and the
  // home town's house. They fit together at the radius of 56 that the location cards pass; another
  // radius needs the scenes checked one by one. A world outside 0 to 6 matches no case and gets
  // the rim alone.
  cairo_save(cr);
  Circle(cr, cx, cy, r);
  // Keeps the circle as the current path as well as the clip, so the gradient that opens a scene
  // fills the whole disc. Where a scene goes on with cairo_new_path, that drops the circle before
  // the next outline is begun.
  cairo_clip_preserve(cr);
  switch (world) {
    case 0: {  // the ship in the time stream
      uiart::GradientFillPreserve(cr, Hex(0x2a1a5a), Hex(0x0a0a28));
      cairo_new_path(cr);
      // Five arms start 72 degrees apart. Each turns by 3.5 radians while its radius grows from
      // 0.15 r to 1.15 r, at r = 56 from 8.4 to 64.4; the arms end outside the disc on purpose, so
      // that the clip cuts them at the rim.
      for (int a = 0; a < 5; ++a) {
        cairo_new_path(cr);
        for (int k = 0; k <= 40; ++k) {
          double t = k / 40.0, ang = a * 2 * M_PI / 5 + t * 3.5, rr = r * (0.15 + t);
          double x = cx + rr * std::cos(ang), y = cy + rr * std::sin(ang);
          if (k == 0)
            cairo_move_to(cr, x, y);
          else
            cairo_line_to(cr, x, y);
        }
        uiart::Stroke(cr, Hex(0x7a6ae0, 0.8), r * 0.08);
      }
      uiart::Ship(cr, cx, cy + 2, 0.78);
      break;
    }
    case 1: {  // ice world with its tomb
      uiart::GradientFillPreserve(cr, Hex(0xdff0ff), Hex(0x7aa0c8));
      cairo_new_path(cr);
      cairo_move_to(cr, cx - r, cy + r * 0.3);
      cairo_line_to(cr, cx - r * 0.5, cy - r * 0.2);
      cairo_line_to(cr, cx - r * 0.2, cy + r * 0.1);
      cairo_line_to(cr, cx + r * 0.3, cy - r * 0.35);
      cairo_line_to(cr, cx + r, cy + r * 0.25);
      cairo_line_to(cr, cx + r, cy + r);
      cairo_line_to(cr, cx - r, cy + r);
      cairo_close_path(cr);
      artkit::OutlineFill(cr, Hex(0xf4fbff), Hex(0x4a6a90), 2, 0.1);
      // the dark tomb block
      artkit::Polygon(cr, {{cx - 18, cy + r * 0.55},
                           {cx - 12, cy + 2},
                           {cx + 12, cy + 2},
                           {cx + 18, cy + r * 0.55}});
      artkit::OutlineFill(cr, Hex(0x3a4660), kOutline, 2, 0.3);
      // The height is chosen so that the doorway ends on the tomb's base line: at r = 56 it is
      // 30.8 - 14 = 16.8. It stays positive only while r is above about 25.5.
      cairo_rectangle(cr, cx - 5, cy + 14, 10, r * 0.55 - 14);
      SetColour(cr, Hex(0xff5a40));
      cairo_fill(cr);
      // snowflake
      for (int k = 0; k < 3; ++k) {
        // Each line runs 12 pixels both ways through the flake's centre at (cx + 26, cy - 24), so
        // three lines at 0, 60 and 120 degrees give six arms.
        double a = k * M_PI / 3;
        uiart::Line(cr, cx + 26 - 12 * std::cos(a), cy - 24 - 12 * std::sin(a),
                    cx + 26 + 12 * std::cos(a), cy - 24 + 12 * std::sin(a), Hex(0xffffff), 3);
      }
      break;
    }
    case 2: {  // ring station in space, the golden planet beyond
      uiart::GradientFillPreserve(cr, Hex(0x0a1030), Hex(0x040818));
      artkit::Starfield(cr, cx - r, cy - r, 2 * r, 2 * r, 40, 0x2a11);
      Circle(cr, cx + r * 0.55, cy + r * 0.6, r * 0.5);
      artkit::OutlineFill(cr, Hex(0xf0c030), kOutline, 2, 0.4);
      cairo_save(cr);
      // The squash is in force only while the path is built. Restoring before the stroke keeps the
      // pen round, so the ring has an even width; stroked under the scale, it would be thinner at
      // top and bottom.
      cairo_translate(cr, cx - 4, cy - 4);
      cairo_scale(cr, 1, 0.45);
      cairo_new_path(cr);
      cairo_arc(cr, 0, 0, r * 0.62, 0, 2 * M_PI);
      cairo_restore(cr);
      SetColour(cr, kOutline);
      cairo_set_line_width(cr, 11);
      // Stroked twice along the same path, first 11 wide in the outline colour and then 7 wide in
      // grey, which leaves a 2 pixel outline on both edges of the ring.
      cairo_stroke_preserve(cr);
      SetColour(cr, Hex(0xb8c4d8));
      cairo_set_line_width(cr, 7);
      cairo_stroke(cr);
      uiart::Line(cr, cx - 4, cy - 4 - r * 0.28, cx - 4, cy - 4 + r * 0.28, Hex(0x8a96aa), 4);
      Circle(cr, cx - 4, cy - 4, 8);
      artkit::OutlineFill(cr, Hex(0xd8e0ee), kOutline, 2, 0.4);
      for (int i = 0; i < 6; ++i) {
        // The lights use 0.62 r and 0.28 r as the ellipse's half axes. The second is the ring's
        // own 0.62 x 0.45 = 0.279 rounded, so a change to the ring's radius or squash has to be
        // repeated here and in the spoke above.
        double a = i * M_PI / 3;
        Circle(cr, cx - 4 + r * 0.62 * std::cos(a), cy - 4 + r * 0.28 * std::sin(a), 2);
        SetColour(cr, Hex(0x60d0ff));
        cairo_fill(cr);
      }
      break;
    }
    case 3: {  // violet desert with crystals
      uiart::GradientFillPreserve(cr, Hex(0xb070d0), Hex(0x5a2a80));
      cairo_rectangle(cr, cx - r, cy + r * 0.35, 2 * r, r);
      SetColour(cr, Hex(0xd8a870));
      cairo_fill(cr);
      // x is the crystal's middle, w half its width and base its foot, with y growing downwards.
      // The sides lean in to 0.8 w at 0.7 of the height and then meet at the tip, h above the
      // base.
      auto crystal = [&](double x, double base, double h, double w, Rgb c) {
        artkit::Polygon(cr, {{x - w, base},
                             {x - w * 0.8, base - h * 0.7},
                             {x, base - h},
                             {x + w * 0.8, base - h * 0.7},
                             {x + w, base}});
        artkit::OutlineFill(cr, c, kOutline, 2, 0.5);
        uiart::Line(cr, x, base - h, x, base, Lighten(c, 0.5), 1.5);
      };
      crystal(cx - 20, cy + r * 0.45, 50, 10, Hex(0x60e0f0));
      crystal(cx + 6, cy + r * 0.5, 68, 13, Hex(0xf070d0));
      crystal(cx + 30, cy + r * 0.42, 38, 9, Hex(0x9af0a0));
      break;
    }
    case 4: {  // storm world: dark clouds and lightning over a house
      uiart::GradientFillPreserve(cr, Hex(0x3a3a50), Hex(0x14141e));
      cairo_rectangle(cr, cx - r, cy + r * 0.5, 2 * r, r);
      SetColour(cr, Hex(0x2a2a20));
      cairo_fill(cr);
      // The four circles are 20 apart with a radius of 18, so they overlap; gathered in one path
      // they are painted as a single bank of cloud. Odd ones hang 6 pixels lower.
      for (int i = 0; i < 4; ++i) {
        Circle(cr, cx - 30 + i * 20, cy - 20 + (i % 2) * 6, 18);
      }
      artkit::OutlineFill(cr, Hex(0x5a5a70), kOutline, 2, 0.3);
      artkit::Polygon(cr, {{cx + 6, cy - 8},
                           {cx - 8, cy + 16},
                           {cx + 2, cy + 16},
                           {cx - 6, cy + 40},
                           {cx + 16, cy + 10},
                           {cx + 6, cy + 10},
                           {cx + 14, cy - 8}});
      artkit::OutlineFill(cr, Hex(0xfff080), kOutline, 1.5, 0);
      artkit::Polygon(cr, {{cx + 18, cy + r * 0.5},
                           {cx + 18, cy + 22},
                           {cx + 30, cy + 12},
                           {cx + 42, cy + 22},
                           {cx + 42, cy + r * 0.5}});
      artkit::OutlineFill(cr, Hex(0x4a3a3a), kOutline, 2, 0.2);
      cairo_rectangle(cr, cx + 26, cy + 26, 8, 7);
      SetColour(cr, Hex(0xffd060));
      cairo_fill(cr);
      break;
    }
    case 5: {  // the blue planet with a city skyline
      uiart::GradientFillPreserve(cr, Hex(0x6ab8f0), Hex(0x2a6ac0));
      cairo_new_path(cr);
      cairo_move_to(cr, cx - r, cy - 6);
      cairo_curve_to(cr, cx - 20, cy - 20, cx - 10, cy + 4, cx + 10, cy - 10);
      cairo_curve_to(cr, cx + 24, cy - 22, cx + 30, cy - 4, cx + r, cy - 12);
      cairo_line_to(cr, cx + r, cy + r);
      cairo_line_to(cr, cx - r, cy + r);
      cairo_close_path(cr);
      artkit::OutlineFill(cr, Hex(0x4aa850), Hex(0x2a6a30), 1.5, 0.2);
      double base = cy + r * 0.75;
      const double bw[7] = {10, 14, 9, 16, 11, 13, 9}, bh[7] = {30, 46, 24, 58, 36, 42, 26};
      double x = cx - r * 0.9;
      for (int i = 0; i < 7; ++i) {
        // Each tower is drawn r taller than its visible height, running down past the base line so
        // that the clip, not a bottom edge, ends it at the rim.
        cairo_rectangle(cr, x, base - bh[i], bw[i], bh[i] + r);
        artkit::OutlineFill(cr, Hex(0x4a5a78), kOutline, 1.5, 0.2);
        // Window rows start 5 below the roof and stop 3 short of the base line: a tower 24 high
        // gets rows at 5, 12 and 19. They are bw - 6 wide, so a width in the table must stay above
        // 6; the narrowest, 9, leaves 3 pixels.
        for (double wy = base - bh[i] + 5; wy < base - 3; wy += 7) {
          cairo_rectangle(cr, x + 3, wy, bw[i] - 6, 2.5);
          SetColour(cr, Hex(0xffe8a0));
          cairo_fill(cr);
        }
        x += bw[i] + 2;
      }
      break;
    }
    case 6: {  // home town: a house, a tree, green hills
      uiart::GradientFillPreserve(cr, Hex(0xa8dcff), Hex(0x6ab0e8));
      cairo_new_path(cr);
      cairo_move_to(cr, cx - r, cy + 14);
      cairo_curve_to(cr, cx - 20, cy - 2, cx + 20, cy + 22, cx + r, cy + 6);
      cairo_line_to(cr, cx + r, cy + r);
      cairo_line_to(cr, cx - r, cy + r);
      cairo_close_path(cr);
      artkit::OutlineFill(cr, Hex(0x5ac050), Hex(0x2a6a30), 1.5, 0.2);
      cairo_rectangle(cr, cx - 22, cy - 2, 36, 30);
      artkit::OutlineFill(cr, Hex(0xf0e0c0), kOutline, 2, 0.2);
      artkit::Polygon(cr, {{cx - 28, cy}, {cx - 4, cy - 24}, {cx + 20, cy}});
      artkit::OutlineFill(cr, Hex(0xc84a3a), kOutline, 2, 0.3);
      cairo_rectangle(cr, cx - 10, cy + 10, 10, 18);
      artkit::OutlineFill(cr, Hex(0x6a3a20), kOutline, 1.5, 0.2);
      cairo_rectangle(cr, cx + 3, cy + 6, 8, 8);
      artkit::OutlineFill(cr, Hex(0x80d0ff), kOutline, 1.5, 0.2);
      cairo_rectangle(cr, cx + 30, cy + 6, 6, 22);
      artkit::OutlineFill(cr, Hex(0x6a4020), kOutline, 1.5, 0.2);
      // The crown comes after the trunk because it overlaps it: the trunk starts at cy + 6 and the
      // crown reaches down to cy + 11.
      Circle(cr, cx + 33, cy - 4, 15);
      artkit::OutlineFill(cr, Hex(0x3a9a40), kOutline, 2, 0.35);
      Circle(cr, cx - 30, cy - 30, 8);
      SetColour(cr, Hex(0xfff0a0));
      cairo_fill(cr);
      break;
    }
  }
  // Ends the clip before the rim is stroked, since under it only the inner half of the line would
  // show. The path is not part of the saved state, so the circle has to be laid again.
  cairo_restore(cr);
  Circle(cr, cx, cy, r);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 3);
  cairo_stroke_preserve(cr);
  SetColour(cr, kPhosphor);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

}  // namespace

// The panel's still background, painted back to front, with both buttons unlit and the enter key
// raised. Only the body, the face, the noise and the corner bolts follow the picture's size; the
// display, buttons, gauge and lamps have fixed positions, so a new size would not move them.
PAINT("gfx\\console_panel.png") {
  const double W = entry.width, H = entry.height;
  // brass body with a teal face
  artkit::RoundedRect(cr, 1, 1, W - 2, H - 2, 22);
  uiart::GradientFillPreserve(cr, Lighten(kBrass, 0.25), kBrassDark);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  artkit::RoundedRect(cr, 10, 10, W - 20, H - 20, 16);
  uiart::GradientFillPreserve(cr, Lighten(kTeal, 0.1), Darken(kTealDark, 0.2));
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The noise comes after the face and before everything mounted on it, so that the bezel, gauge
  // and buttons painted later are left without grain.
  artkit::NoiseFill(cr, 10, 10, W - 20, H - 20, Hex(0x000000), 0.06, 0xc0501e, 2);
  // the display's bezel around (45, 30), 296 x 226
  artkit::RoundedRect(cr, 33, 18, 320, 250, 14);
  uiart::GradientFillPreserve(cr, Lighten(kBrass, 0.2), kBrassDark);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  artkit::RoundedRect(cr, 41, 26, 304, 234, 8);
  SetColour(cr, Hex(0x050a08));
  cairo_fill(cr);
  cairo_rectangle(cr, 45, 30, 296, 226);
  SetColour(cr, kScreenBg);
  cairo_fill(cr);
  for (double x : {40.0, 346.0})
    for (double y : {22.0, 264.0}) Bolt(cr, x, y);
  // unlit buttons exactly where the lit ones appear
  SelectButton(cr, kUpX, kButtonsY, true, false);
  // The two 108 wide boxes span 24 to 132 and 138 to 246, and the gauge's plate starts at 254.
  // Moving or widening a button has only these few pixels to spare.
  SelectButton(cr, kDownX, kButtonsY, false, false);
  // to the right: a gauge and the label
  artkit::RoundedRect(cr, 254, 272, 100, 96, 10);
  uiart::GradientFillPreserve(cr, Darken(kTealDark, 0.3), Darken(kTealDark, 0.6));
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  artkit::Text(cr, 304, 292, "DESTINATION", 10.5, Hex(0xe8d8a8), true, artkit::Align::Centre);
  cairo_new_path(cr);
  // With y growing downwards 1.5 pi points straight up, so the arc from 1.1 pi to 1.9 pi passes
  // over the top and spans 144 degrees.
  cairo_arc(cr, 304, 346, 34, M_PI * 1.1, M_PI * 1.9);
  uiart::Stroke(cr, Hex(0xe8d8a8), 3);
  for (int i = 0; i <= 6; ++i) {
    // Six steps over 0.8 pi give seven ticks 24 degrees apart, the middle one (i = 3) at 1.5 pi,
    // straight up. The factors 1.1 and 0.8 repeat the arc's start and span and must change with
    // them.
    double a = M_PI * (1.1 + 0.8 * i / 6);
    uiart::Line(cr, 304 + 28 * std::cos(a), 346 + 28 * std::sin(a), 304 + 34 * std::cos(a),
                346 + 34 * std::sin(a), Hex(0xe8d8a8), 2);
  }
  // The needle stands at 1.7 pi, three quarters of the way along the scale, between the fifth and
  // the sixth tick. The hub is painted afterwards to cover its root.
  uiart::Line(cr, 304, 346, 304 + 30 * std::cos(M_PI * 1.7), 346 + 30 * std::sin(M_PI * 1.7),
              Hex(0xff6a4a), 3);
  Circle(cr, 304, 346, 5);
  artkit::OutlineFill(cr, kBrass, kOutline, 1.5);
  // the enter key, unpressed
  EnterKey(cr, kEnterX, kEnterY, false);
  // lamps beside the key
  const Rgb lamp[3] = {Hex(0x9cff9a), Hex(0xffc061), Hex(0xff6a5a)};
  // The lamps sit 36 apart at y = 421, the middle of the key's box (386 + 35). Each is a lens of
  // radius 7 on a dark disc of 11, which leaves a 4 pixel socket around it.
  for (int i = 0; i < 3; ++i) {
    Circle(cr, 248 + i * 36, 421, 11);
    artkit::OutlineFill(cr, Darken(kTealDark, 0.5), kOutline, 2, 0);
    Circle(cr, 248 + i * 36, 421, 7);
    artkit::OutlineFill(cr, lamp[i], kOutline, 1, 0.5);
  }
  for (double x : {22.0, W - 22})
    for (double y : {22.0, H - 22}) Bolt(cr, x, y);
}

PAINT("gfx\\console_locations.png") {
  struct Card {
    const char* name;
    const char* sub;
  };
  // Indexed by frame, with the same number passed to Badge as its world, so the order here must
  // match that switch. The sheet must not have more than seven frames, as the index is not
  // checked. Entry 0 is the one without a destination, which is why frame 0 alone gets the other
  // header text.
  static const Card kCards[7] = {
      {"THE OMBREL", "the ship itself - no destination"},
      {"UMBRITH", "frozen world of the tomb"},
      {"HALCYNE", "space station"},
      {"PHELNS", "the crystal world"},
      {"YSTRA", "world of storms"},
      {"EARTH", "the city by the river"},
      {"SOUTH BRINDLE", "Pelka's home town"},
  };
  artkit::ForEachFrame(cr, entry, [&](int f, double, double) {
    const double W = entry.frameWidth, H = entry.frameHeight;
    // the screen with scan lines and a soft glow in the middle
    cairo_rectangle(cr, 0, 0, W, H);
    SetColour(cr, kScreenBg);
    cairo_fill(cr);
    // The glow is laid before the scan lines, so that they darken it along with the rest of the
    // screen.
    artkit::Glow(cr, W / 2, H * 0.45, W * 0.6, Hex(0x1a5a3a), 0.55);
    // One row in three is darkened, which leaves two bright rows between the lines.
    for (int y = 0; y < int(H); y += 3) {
      cairo_rectangle(cr, 0, y, W, 1);
      SetColour(cr, Hex(0x000000, 0.35));
      cairo_fill(cr);
    }
    // header line
    artkit::TextIn(cr, "DejaVu Sans Mono", 10, 18, f == 0 ? "COURSE: NONE" : "COURSE SET", 12,
                   Hex(0x5ad890), true);
    artkit::TextIn(cr, "DejaVu Sans Mono", W - 10, 18, "NAV", 12, Hex(0x5ad890), true,
                   artkit::Align::Right);
    uiart::Line(cr, 8, 25, W - 8, 25, Hex(0x2a7a50), 1);
    // The badge fills 32 to 144 in height, between the header rule at 25 and the name's baseline
    // at 180.
    Badge(cr, f, W / 2, 88, 56);
    // Names of more than 10 characters get the smaller size to fit the width: "THE OMBREL" has
    // exactly 10 and stays at 30, "SOUTH BRINDLE" has 13 and drops to 24.
    double size = std::string(kCards[f].name).size() > 10 ? 24 : 30;
    uiart::OutlinedText(cr, "DejaVu Sans", W / 2, 180, kCards[f].name, size, kPhosphor,
                        Hex(0x000000), 2, true, artkit::Align::Centre);
    artkit::Text(cr, W / 2, 204, kCards[f].sub, 13, Hex(0xc8f0d8), true, artkit::Align::Centre);
    // screen edge
    artkit::RoundedRect(cr, 1, 1, W - 2, H - 2, 6);
    SetColour(cr, Hex(0x2a7a50));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  });
}

// Frame order is down unlit, down lit, up unlit, up lit: the upper half of the sheet is chosen by
// f >= 2 and the lit state by the odd frames.
PAINT("gfx\\console_selectbttns.png") {
  artkit::ForEachFrame(cr, entry,
                       [&](int f, double, double) { SelectButton(cr, 0, 0, f >= 2, f % 2 == 1); });
}

// Only the pressed key is needed here, since the panel already holds the raised one; sharing
// EnterKey keeps the two in register.
PAINT("gfx\\console_enter.png") { EnterKey(cr, 0, 0, true); }

namespace {

// Rolling hills: a filled band whose top follows a sum of sines.
void Hills(cairo_t* cr, double w, double h, double base, double amp, double freq, double phase,
           Rgb top, Rgb bottom, double line = 1.5) {
  // The band runs 2 pixels past the left, right and bottom edges, so that its outline falls
  // outside the picture there and only the crest shows a line.
  cairo_new_path(cr);
  cairo_move_to(cr, -2, h + 2);
  for (double x = -2; x <= w + 2; x += 2) {
    // The weights 0.6 and 0.4 add up to 1, so the crest stays within amp of base: base 150 and amp
    // 8 give 142 to 158. The second wave's odd factor of 2.3 keeps the hills from looking evenly
    // repeated.
    double y = base - amp * (0.6 * std::sin(x * freq + phase) +
                             0.4 * std::sin(x * freq * 2.3 + phase * 1.7));
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, w + 2, h + 2);
  cairo_close_path(cr);
  uiart::GradientFillPreserve(cr, top, bottom);
  if (line > 0) {
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
  } else {
    // The gradient fill leaves the band as the current path. Without a stroke to use it up, it has
    // to be dropped here or it would join the caller's next shape.
    cairo_new_path(cr);
  }
}

// Three circles and a box form one path and one fill, so the cloud is a single white shape without
// seams. The box between the outer centres gives it a flat underside; the whole spans from x - 9 s
// to x + 33 s.
void Cloud(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  Circle(cr, x, y, 9 * s);
  Circle(cr, x + 11 * s, y - 5 * s, 11 * s);
  Circle(cr, x + 24 * s, y, 9 * s);
  cairo_rectangle(cr, x, y, 24 * s, 9 * s);
  SetColour(cr, Hex(0xffffff));
  cairo_fill(cr);
}

// base is the foot of the walls and the roof adds 0.55 w above h: a house 44 wide and 40 high on
// 150 has its eaves at 110 and its ridge at 85.8. The window ends at 0.45 w and the door starts at
// 0.58 w, so they stay apart at any width.
void House(cairo_t* cr, double x, double base, double w, double h, Rgb wall, Rgb roof) {
  cairo_rectangle(cr, x, base - h, w, h);
  artkit::OutlineFill(cr, wall, kOutline, 1.5, 0.2);
  artkit::Polygon(cr, {{x - 4, base - h}, {x + w / 2, base - h - w * 0.55}, {x + w + 4, base - h}});
  artkit::OutlineFill(cr, roof, kOutline, 1.5, 0.3);
  cairo_rectangle(cr, x + w * 0.2, base - h * 0.7, w * 0.25, h * 0.3);
  artkit::OutlineFill(cr, Hex(0x90d8ff), kOutline, 1, 0.3);
  cairo_rectangle(cr, x + w * 0.58, base - h * 0.55, w * 0.22, h * 0.55);
  artkit::OutlineFill(cr, Hex(0x6a3a22), kOutline, 1, 0.2);
}

}  // namespace

// What the console room's window shows in each world (drawn behind the window frame).
PAINT("gfx\\console_planets.png") {
  // Frames use the same world numbers as Badge; a frame above 6 is left unpainted. Many
  // coordinates are plain pixels laid out for a view of about 146 by 208, while W and H size
  // mainly the backgrounds and repeats, so a new frame size means checking each scene.
  artkit::ForEachFrame(cr, entry, [&](int f, double, double) {
    const double W = entry.frameWidth, H = entry.frameHeight;
    switch (f) {
      case 0: {  // shutters down
        uiart::VGradientRect(cr, 0, 0, W, H, Hex(0x5a6470), Hex(0x2a3038));
        // Slats are 13 high on a pitch of 16, so 3 pixels of the darker backdrop show between them
        // as gaps.
        for (double y = 0; y < H; y += 16) {
          cairo_rectangle(cr, 0, y + 1, W, 13);
          uiart::GradientFillPreserve(cr, Hex(0xa8b0bc), Hex(0x5a626e));
          SetColour(cr, kOutline);
          cairo_set_line_width(cr, 1.5);
          cairo_stroke(cr);
          uiart::Line(cr, 0, y + 3, W, y + 3, Hex(0xd8dee6, 0.6), 1);
        }
        artkit::RoundedRect(cr, W / 2 - 14, H - 30, 28, 14, 4);
        artkit::OutlineFill(cr, kBrass, kOutline, 1.5, 0.4);
        break;
      }
      case 1: {  // frozen world: pale sky, ice mountains, the tomb far off
        uiart::VGradientRect(cr, 0, 0, W, H, Hex(0x8aa4c0), Hex(0xdbe6f0));
        cairo_new_path(cr);
        cairo_move_to(cr, 0, 120);
        cairo_line_to(cr, 20, 82);
        cairo_line_to(cr, 38, 104);
        cairo_line_to(cr, 66, 60);
        cairo_line_to(cr, 96, 100);
        cairo_line_to(cr, 116, 78);
        cairo_line_to(cr, 146, 112);
        cairo_line_to(cr, 146, 208);
        cairo_line_to(cr, 0, 208);
        cairo_close_path(cr);
        uiart::GradientFillPreserve(cr, Hex(0xf4f8fc), Hex(0xa8bcd4));
        SetColour(cr, Hex(0x4a5a78));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        artkit::Polygon(cr, {{66, 60}, {58, 86}, {70, 78}, {76, 96}, {82, 82}});
        SetColour(cr, Hex(0xb8c8dc));
        cairo_fill(cr);
        // the tomb on a ridge
        artkit::Polygon(cr, {{84, 132}, {90, 112}, {112, 112}, {118, 132}});
        artkit::OutlineFill(cr, Hex(0x3a4458), kOutline, 1.5, 0.3);
        cairo_rectangle(cr, 98, 120, 6, 12);
        SetColour(cr, Hex(0xff6a4a));
        cairo_fill(cr);
        // The two snow bands come last and overlap the mountains' foot. Their crests keep to 142
        // to 158 and 176 to 188, so the tomb, which ends at 132, stays in full view.
        Hills(cr, W, H, 150, 8, 0.05, 1.0, Hex(0xffffff), Hex(0xc8d8e8));
        Hills(cr, W, H, 182, 6, 0.08, 2.2, Hex(0xf4f8ff), Hex(0xb0c4dc));
        break;
      }
      case 2: {  // the station: girders in front of space and the golden planet
        uiart::VGradientRect(cr, 0, 0, W, H, Hex(0x050818), Hex(0x0e1430));
        artkit::Starfield(cr, 0, 0, W, H, 60, 0x5a7);
        Circle(cr, 120, 150, 70);
        {
          // The inner circle is shifted up and left to light the planet from there. The outer
          // radius of 72 is slightly more than the disc's 70, so the blend reaches right to the
          // edge.
          cairo_pattern_t* g = cairo_pattern_create_radial(96, 120, 10, 120, 150, 72);
          cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.92, 0.55);
          cairo_pattern_add_color_stop_rgb(g, 1, 0.70, 0.45, 0.08);
          cairo_set_source(cr, g);
          cairo_fill_preserve(cr);
          cairo_pattern_destroy(g);
        }
        SetColour(cr, kOutline);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // truss across the view
        auto beam = [&](double y) {
          cairo_rectangle(cr, -2, y, W + 4, 10);
          artkit::OutlineFill(cr, Hex(0x8a94a8), kOutline, 1.5, 0.4);
          // Each 18 wide bay is a V whose arms meet at y + 22, and neighbouring bays share their
          // upper points, giving an unbroken zigzag. The lower rail is drawn afterwards and covers
          // the points of the Vs.
          for (double x = 0; x < W; x += 18) {
            uiart::Line(cr, x, y + 10, x + 9, y + 22, Hex(0x6a7488), 3);
            uiart::Line(cr, x + 18, y + 10, x + 9, y + 22, Hex(0x6a7488), 3);
          }
          cairo_rectangle(cr, -2, y + 22, W + 4, 6);
          artkit::OutlineFill(cr, Hex(0x6a7488), kOutline, 1.5, 0.3);
        };
        beam(22);
        // The upright follows the beam so that it passes in front of it. It spans 16 to 30, which
        // puts the red lamps at x = 23 on its middle; they start at 60, below the truss that ends
        // at 50.
        cairo_rectangle(cr, 16, 0, 14, H);
        artkit::OutlineFill(cr, Hex(0x7a8498), kOutline, 1.5, 0.3);
        for (double y = 60; y < H; y += 36) {
          Circle(cr, 23, y, 3);
          SetColour(cr, Hex(0xff5040));
          cairo_fill(cr);
        }
        Circle(cr, 70, 30, 3);
        SetColour(cr, Hex(0x60d0ff));
        cairo_fill(cr);
        break;
      }
      case 3: {  // the crystal world: violet sky, two moons, sand and crystal spires
        uiart::VGradientRect(cr, 0, 0, W, H, Hex(0x4a2a7a), Hex(0xd090c0));
        Circle(cr, 40, 40, 14);
        artkit::OutlineFill(cr, Hex(0xf0e0ff), kOutline, 1.2, 0.2);
        Circle(cr, 104, 28, 7);
        artkit::OutlineFill(cr, Hex(0xffd0e0), kOutline, 1.2, 0.2);
        Hills(cr, W, H, 140, 6, 0.04, 0.3, Hex(0xe0b080), Hex(0xb07a50));
        // Separate from the badge's crystal, with its shoulders at 0.75 of the height and a
        // slanting facet line; a change to one does not reach the other.
        auto crystal = [&](double x, double base, double h, double w, Rgb c) {
          artkit::Polygon(cr, {{x - w, base},
                               {x - w * 0.7, base - h * 0.75},
                               {x, base - h},
                               {x + w * 0.7, base - h * 0.75},
                               {x + w, base}});
          artkit::OutlineFill(cr, c, kOutline, 1.5, 0.5);
          uiart::Line(cr, x, base - h + 2, x + w * 0.2, base, Lighten(c, 0.6), 1.2);
        };
        crystal(30, 146, 60, 10, Hex(0x70e0f0));
        crystal(48, 150, 36, 7, Hex(0xf080d0));
        crystal(110, 148, 80, 12, Hex(0xa0f0b0));
        crystal(128, 152, 40, 8, Hex(0x70e0f0));
        // This nearer dune goes between the crystals: the four before it stand on the far sand,
        // and the one after it, with its foot at 200, stands on this dune.
        Hills(cr, W, H, 178, 5, 0.07, 1.4, Hex(0xe8c090), Hex(0xc08a5a));
        crystal(70, 200, 30, 8, Hex(0xf080d0));
        break;
      }
      case 4: {  // the storm world: only the ground; its sky is drawn behind the room
        // This case paints no backdrop of its own, and a full gradient like the other cases' would
        // hide the sky behind. The ridge crest lies between 118 and 138.
        Hills(cr, W, H, 128, 10, 0.035, 0.5, Hex(0x2a2e3a), Hex(0x1a1c24));
        // the lab house on the ridge with a lit window
        artkit::Polygon(cr, {{76, 126}, {76, 98}, {96, 82}, {116, 98}, {116, 128}});
        artkit::OutlineFill(cr, Hex(0x3a3038), kOutline, 1.5, 0.2);
        // The chimney's foot at 90 is where the roof slope passes x = 106, its right side, so no
        // gap opens under it.
        cairo_rectangle(cr, 100, 74, 6, 16);
        artkit::OutlineFill(cr, Hex(0x3a3038), kOutline, 1.5, 0.2);
        cairo_rectangle(cr, 86, 104, 9, 8);
        SetColour(cr, Hex(0xffd060));
        cairo_fill(cr);
        // a dead tree
        uiart::Line(cr, 30, 150, 28, 104, kOutline, 5);
        // A 3 wide line over the 5 wide one leaves a pixel of outline on each side of the trunk;
        // the branches get none.
        uiart::Line(cr, 30, 150, 28, 104, Hex(0x3a3030), 3);
        uiart::Line(cr, 28, 118, 14, 102, Hex(0x3a3030), 2.5);
        uiart::Line(cr, 29, 112, 42, 96, Hex(0x3a3030), 2.5);
        Hills(cr, W, H, 168, 7, 0.06, 2.0, Hex(0x262a30), Hex(0x121418));
        for (double x = 10; x < W; x += 22) {
          uiart::Line(cr, x, 190, x - 4, 200, Hex(0x5a6a80, 0.8), 1.2);
        }
        break;
      }
      case 5: {  // Earth in fine weather: sky, sun, the city across the river
        uiart::VGradientRect(cr, 0, 0, W, H, Hex(0x4a9ae8), Hex(0xbfe4ff));
        Circle(cr, 112, 34, 15);
        artkit::Glow(cr, 112, 34, 34, Hex(0xfff4c0), 0.6);
        Circle(cr, 112, 34, 13);
        artkit::OutlineFill(cr, Hex(0xfff080), Hex(0xd8a030), 1.5, 0.2);
        Cloud(cr, 14, 46, 1.0);
        Cloud(cr, 60, 72, 0.8);
        // skyline
        const double bw[9] = {14, 10, 18, 12, 9, 16, 12, 14, 10};
        const double bh[9] = {40, 60, 34, 78, 46, 52, 30, 64, 38};
        // Starting at -2 puts the first tower's left outline off the picture. The nine widths and
        // the gaps of 3 bring the last tower's right side to 137.
        double x = -2;
        for (int i = 0; i < 9; ++i) {
          cairo_rectangle(cr, x, 140 - bh[i], bw[i], bh[i]);
          artkit::OutlineFill(cr, i % 2 ? Hex(0x8a96b0) : Hex(0x9aa8c0), kOutline, 1.2, 0.3);
          for (double wy = 140 - bh[i] + 6; wy < 136; wy += 8)
            for (double wx = x + 3; wx < x + bw[i] - 3; wx += 5) {
              cairo_rectangle(cr, wx, wy, 2, 3);
              SetColour(cr, Hex(0xe0ecff));
              cairo_fill(cr);
            }
          x += bw[i] + 3;
        }
        // the river and the near bank
        cairo_rectangle(cr, 0, 140, W, 36);
        uiart::GradientFillPreserve(cr, Hex(0x4a8ac0), Hex(0x2a5a90));
        // The river's gradient fill keeps its rectangle as the path, so it is dropped before the
        // ripples are drawn.
        cairo_new_path(cr);
        // Four ripples, at 148, 156, 164 and 172, each 30 long. The 0.7 y term moves each one 5.6
        // further right than the one above; the first starts at 13.6.
        for (double y = 148; y < 174; y += 8)
          uiart::Line(cr, 10 + y * 0.7 - 100, y, 40 + y * 0.7 - 100, y, Hex(0xd8f0ff, 0.7), 1.5);
        cairo_rectangle(cr, 0, 176, W, 32);
        artkit::OutlineFill(cr, Hex(0x8a7a6a), kOutline, 1.5, 0.2);
        // The posts run from 170 to 180 across the bank's edge at 176, so they must follow both
        // the river and the bank.
        for (double px = 6; px < W; px += 20) {
          cairo_rectangle(cr, px, 170, 4, 10);
          SetColour(cr, Hex(0x4a3a2a));
          cairo_fill(cr);
        }
        break;
      }
      case 6: {  // the home town: lawn, bushes and houses under a blue sky
        uiart::VGradientRect(cr, 0, 0, W, H, Hex(0x5aa8f0), Hex(0xc8e8ff));
        Cloud(cr, 70, 36, 1.1);
        Cloud(cr, 8, 70, 0.7);
        House(cr, 8, 150, 44, 40, Hex(0xf0e0c0), Hex(0xc04a3a));
        House(cr, 84, 148, 52, 48, Hex(0xe8d0d8), Hex(0x8a4a3a));
        Hills(cr, W, H, 152, 2, 0.05, 0.0, Hex(0x6ac860), Hex(0x3a9a40));
        // fence and bushes
        for (double x = 2; x < W; x += 10) {
          cairo_rectangle(cr, x, 160, 6, 18);
          artkit::OutlineFill(cr, Hex(0xffffff), kOutline, 1, 0.1);
        }
        // The rail comes after the pickets and so crosses in front of them.
        uiart::Line(cr, 0, 166, W, 166, Hex(0xe0e0e0), 2);
        for (int i = 0; i < 4; ++i) {
          // Bushes are 38 apart but about 46 wide, so neighbours overlap into a hedge, with every
          // other one 4 lower. Drawn last, they hide parts of the pickets' feet at 178.
          double bx = 18 + i * 38, by = 186 + (i % 2) * 4;
          Circle(cr, bx, by, 13);
          Circle(cr, bx + 12, by - 4, 12);
          Circle(cr, bx + 22, by + 2, 11);
          artkit::OutlineFill(cr, Hex(0x2f8a3a), kOutline, 1.5, 0.35);
        }
        break;
      }
    }
  });
}
