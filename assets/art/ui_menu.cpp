// Main menu: background with the see-through logo window, the scrolling band behind
// the logo, the buttons, the key tip, and the logo of the loading screen.
#include <cmath>
#include <string>

#include "assets/art/ui_kit.h"

namespace {

using artkit::Hex;
using artkit::kOutline;
using artkit::Rgb;
using artkit::SetColour;

// Title passes these as the top and bottom of its fill. A bottom colour with non-negative red is
// what makes OutlinedText paint a gradient instead of a flat fill.
const Rgb kGoldTop = Hex(0xfff0a0), kGoldBottom = Hex(0xe08a20);

// The menu's window onto the logo band (screen pixels).
constexpr double kWinX = 700, kWinY = 56, kWinW = 256, kWinH = 160;

// Deep space: a dark violet-blue gradient with stars.
void SpaceBackdrop(cairo_t* cr, double w, double h, std::uint64_t seed) {
  uiart::VGradientRect(cr, 0, 0, w, h, Hex(0x0a0c24), Hex(0x1a0e30));
  artkit::Glow(cr, w * 0.8, h * 0.75, h * 0.6, Hex(0x402a70), 0.45);
  artkit::Glow(cr, w * 0.15, h * 0.2, h * 0.5, Hex(0x1a3a70), 0.4);
  // One star per 900 square pixels: 1024 by 768 gives 873 after the cut to int.
  artkit::Starfield(cr, 0, 0, w, h, int(w * h / 900), seed);
}

// The title lettering, gold with a dark outline.
void Title(cairo_t* cr, double cx, double baseline, double size) {
  // The shadow, shifted 3 right and 4 down, must come first so that the gold lettering covers it.
  uiart::OutlinedText(cr, "DejaVu Sans", cx + 3, baseline + 4, "QUORVANE", size, Hex(0x000000, 0.9),
                      Hex(0x000000, 0.9), size * 0.06, true, artkit::Align::Centre);
  uiart::OutlinedText(cr, "DejaVu Sans", cx, baseline, "QUORVANE", size, kGoldTop, kOutline,
                      size * 0.07, true, artkit::Align::Centre, kGoldBottom);
}

// A framed bezel around a rectangle (the frame lies outside it).
void Bezel(cairo_t* cr, double x, double y, double w, double h, double t) {
  cairo_new_path(cr);
  artkit::RoundedRect(cr, x - t, y - t, w + 2 * t, h + 2 * t, t + 4);
  // The inner rectangle joins the same path, so the even-odd fill leaves it as a hole and paints
  // just the ring between the two.
  artkit::RoundedRect(cr, x, y, w, h, 4);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  uiart::GradientFillPreserve(cr, Hex(0x8a9cc0), Hex(0x2c3650));
  // Nothing saves the context here, so the winding rule is put back by hand; otherwise the
  // caller's later fills would inherit even-odd.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

}  // namespace

// Scrolls upwards behind the logo and wraps, so the top and bottom rows must meet:
// everything is periodic in y with the picture's height.
PAINT("gfx\\menulogo_bkg.png") {
  const double W = entry.width, H = entry.height;
  // base colour bands, periodic in y
  for (int y = 0; y < int(H); ++y) {
    // t makes one full turn over the height and the waves use whole multiples of it (1, 2, 3), so
    // row H would equal row 0. Their amplitudes add up to 0.5, which keeps v within 0 to 1.
    double t = y / H * 2 * M_PI;
    double v =
        0.5 + 0.25 * std::sin(t) + 0.15 * std::sin(2 * t + 1.3) + 0.1 * std::sin(3 * t + 0.4);
    Rgb c = artkit::Mix(Hex(0x0c0a2a), Hex(0x3a1a5a), v);
    cairo_rectangle(cr, 0, y, W, 1);
    SetColour(cr, c);
    cairo_fill(cr);
  }
  // nebula clouds: soft blobs repeated one picture height above and below
  artkit::Rng rng(0x10605);
  for (int i = 0; i < 14; ++i) {
    // Clouds and stars draw from one random sequence, so adding, removing or reordering a draw
    // changes everything painted after it.
    double x = rng.Range(0, W), y = rng.Range(0, H), r = rng.Range(30, 80);
    Rgb c = rng.Chance(0.5) ? Hex(0x6a3ab0) : Hex(0x2a6ab0);
    double a = rng.Range(0.25, 0.45);
    // A cloud at y = 10 with radius 50 sticks out 40 rows above the top; its copy at y + H paints
    // those rows at the bottom. x is not repeated, so the picture wraps vertically only.
    for (double dy : {-H, 0.0, H}) artkit::Glow(cr, x, y + dy, r, c, a);
  }
  // stars, also wrapped
  for (int i = 0; i < 170; ++i) {
    double x = rng.Range(0, W), y = rng.Range(0, H);
    double b = rng.Range(0.4, 1.0), s = rng.Chance(0.85) ? 1 : 2;
    bool glow = rng.Chance(0.08);
    for (double dy : {-H, 0.0, H}) {
      if (glow) artkit::Glow(cr, x, y + dy, 6, Hex(0xc0d8ff), 0.5 * b);
      // A 2 px star on the last row, H - 1, loses its lower half below the picture. Its copy at dy
      // = -H starts on row -1 and puts that half on row 0.
      cairo_rectangle(cr, std::floor(x), std::floor(y + dy), s, s);
      SetColour(cr, Rgb{1, 1, 1, b});
      cairo_fill(cr);
    }
  }
}

// Painted back to front on one sheet. The window is cut only after the backdrop and bezel are
// down, and the title goes on after the cut, or it would be erased too.
PAINT("gfx\\menu.png") {
  SpaceBackdrop(cr, 1024, 768, 0x3e7a);
  // a ringed planet low on the right: the ring's far half behind it, near half in front
  auto ring = [&](double a0, double a1) {
    // The arc is built under a squashed, tilted transform but stroked after the restore, so the
    // ellipse keeps an even line width; cairo_restore leaves the path alone. Stroke consumes the
    // path, hence the second build. The 5 px colour over the 9 px dark line leaves a 2 px rim on
    // each side.
    cairo_save(cr);
    cairo_translate(cr, 880, 420);
    cairo_rotate(cr, -0.3);
    cairo_scale(cr, 1, 0.24);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 108, a0, a1);
    cairo_restore(cr);
    uiart::Stroke(cr, kOutline, 9);
    cairo_save(cr);
    cairo_translate(cr, 880, 420);
    cairo_rotate(cr, -0.3);
    cairo_scale(cr, 1, 0.24);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 108, a0, a1);
    cairo_restore(cr);
    uiart::Stroke(cr, Hex(0xd8b0f0), 5);
  };
  // y grows downwards, so angles from pi to 2 pi are the upper half of the ring, which the planet
  // then partly covers.
  ring(M_PI, 2 * M_PI);
  cairo_new_path(cr);
  cairo_arc(cr, 880, 420, 70, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_radial(850, 390, 10, 880, 420, 72);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.45, 0.80);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.20, 0.10, 0.35);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  ring(0, M_PI);

  // the logo window: framed, see-through, with the title in front of the band
  Bezel(cr, kWinX, kWinY, kWinW, kWinH, 10);
  cairo_save(cr);
  cairo_rectangle(cr, kWinX, kWinY, kWinW, kWinH);
  // CLEAR sets the pixels to zero alpha whatever the source colour is. It also takes the inner
  // pixel of the bezel's outline, which straddles the window edge. The restore brings back normal
  // drawing.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_fill(cr);
  cairo_restore(cr);
  Title(cr, kWinX + kWinW / 2, kWinY + 96, 36);
  artkit::TextIn(cr, "DejaVu Sans", kWinX + kWinW / 2, kWinY + 128, "THE GRAPHICAL ADVENTURE", 11.5,
                 Hex(0xd8e4ff), true, artkit::Align::Centre);
  // the ship under the window
  uiart::Ship(cr, 828, 300, 0.9);

  // bar behind the buttons
  cairo_rectangle(cr, 0, 696, 1024, 72);
  uiart::GradientFillPreserve(cr, Hex(0x3a4870), Hex(0x161c30));
  // GradientFillPreserve keeps the bar's rectangle; without this reset the pale line's fill would
  // cover the whole bar.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 694, 1024, 3);
  SetColour(cr, Hex(0x9aaccc));
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    // Slots repeat every 180 px and are 178 wide, leaving 2 px between them: 60 to 238, then 240
    // to 418.
    artkit::RoundedRect(cr, 64 + 180 * i - 4, 706, 178, 58, 12);
    SetColour(cr, Hex(0x0c1020));
    cairo_fill(cr);
  }
  artkit::TextIn(cr, "DejaVu Sans", 1016, 690, "v1.0", 11, Hex(0x8a9ac0), false,
                 artkit::Align::Right);
}

PAINT("gfx\\menu_buttons.png") {
  static const char* kLabels[5] = {"New game", "Continue", "Settings", "Credits", "Quit"};
  artkit::ForEachFrame(cr, entry, [&](int f, double, double) {
    // Frames go in pairs, plain then lit: frame 5 is button 2, "Settings", lit.
    bool lit = f % 2 == 1;
    int button = f / 2;
    artkit::RoundedRect(cr, 2, 2, 166, 46, 20);
    if (lit)
      uiart::GradientFillPreserve(cr, Hex(0xffe080), Hex(0xe07a20));
    else
      uiart::GradientFillPreserve(cr, Hex(0x4a5c88), Hex(0x1e2640));
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    artkit::RoundedRect(cr, 7, 6, 156, 15, 8);
    SetColour(cr, Rgb{1, 1, 1, lit ? 0.35 : 0.12});
    cairo_fill(cr);
    // A frame past the tenth gets a blank button instead of reading beyond kLabels.
    if (button < 5) {
      const char* label = kLabels[button];
      // An outline width of 0 makes OutlinedText skip its stroke, so lit labels are plain dark
      // text on the gold.
      if (lit)
        uiart::OutlinedText(cr, "DejaVu Sans", 85, 33, label, 20, Hex(0x2a1408), kOutline, 0, true,
                            artkit::Align::Centre);
      else
        uiart::OutlinedText(cr, "DejaVu Sans", 85, 33, label, 20, Hex(0xd8e4ff), kOutline, 1.5,
                            true, artkit::Align::Centre);
    }
  });
}

namespace {

// A keyboard key with a symbol drawn by sym at its centre.
void Key(cairo_t* cr, double x, double y, double w, double h) {
  // The same shape 4 px lower forms the key's side and must be painted before the cap. Callers add
  // the symbol afterwards.
  artkit::RoundedRect(cr, x, y + 4, w, h, 7);
  SetColour(cr, Hex(0x6a7490));
  cairo_fill_preserve(cr);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  artkit::RoundedRect(cr, x, y, w, h, 7);
  uiart::GradientFillPreserve(cr, Hex(0xf4f6fa), Hex(0xb8c0d0));
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

// The polygon's tip is at x = -11, so dir 1 points left and -1 mirrors it to point right.
void Arrow(cairo_t* cr, double cx, double cy, double dir) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, dir, 1);
  artkit::Polygon(cr, {{-11, 0}, {1, -10}, {1, -4}, {11, -4}, {11, 4}, {1, 4}, {1, 10}});
  SetColour(cr, Hex(0x2a3450));
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

PAINT("gfx\\menutip.png") {
  artkit::RoundedRect(cr, 2, 2, 256, 186, 16);
  uiart::GradientFillPreserve(cr, Hex(0x2a3658), Hex(0x121830));
  SetColour(cr, Hex(0x9aaccc));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  artkit::RoundedRect(cr, 1, 1, 258, 188, 17);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // left and right arrow keys: navigate
  Key(cr, 22, 26, 46, 42);
  Arrow(cr, 45, 47, 1);
  Key(cr, 76, 26, 46, 42);
  Arrow(cr, 99, 47, -1);
  artkit::Text(cr, 138, 54, "navigate", 18, Hex(0xe8eeff), true);
  // the enter key (tall, with its notch): confirm
  cairo_new_path(cr);
  // Key draws plain rectangles only, so this shape is traced by hand: 72 wide at the top and 56
  // below the 16 px notch. dy shifts it for the same side-then-cap painting.
  auto enterPath = [&](double dy) {
    cairo_new_path(cr);
    cairo_move_to(cr, 46, 96 + dy);
    cairo_line_to(cr, 118, 96 + dy);
    cairo_line_to(cr, 118, 168 + dy);
    cairo_line_to(cr, 62, 168 + dy);
    cairo_line_to(cr, 62, 134 + dy);
    cairo_line_to(cr, 46, 134 + dy);
    cairo_close_path(cr);
  };
  enterPath(4);
  SetColour(cr, Hex(0x6a7490));
  cairo_fill_preserve(cr);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  enterPath(0);
  uiart::GradientFillPreserve(cr, Hex(0xf4f6fa), Hex(0xb8c0d0));
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  // the return arrow on it
  cairo_new_path(cr);
  cairo_move_to(cr, 104, 108);
  cairo_line_to(cr, 104, 128);
  cairo_line_to(cr, 80, 128);
  uiart::Stroke(cr, Hex(0x2a3450), 4);
  // The head's base at x = 82 overlaps the line's end at 80, so no gap shows between them.
  artkit::Polygon(cr, {{72, 128}, {82, 120}, {82, 136}});
  SetColour(cr, Hex(0x2a3450));
  cairo_fill(cr);
  artkit::Text(cr, 138, 138, "confirm", 18, Hex(0xe8eeff), true);
  artkit::Text(cr, 138, 158, "Enter", 13, Hex(0x9aaccc), false);
}

PAINT("gfx\\logo.png") {
  const double c = 128;
  cairo_new_path(cr);
  cairo_arc(cr, c, c - 14, 104, 0, 2 * M_PI);
  cairo_pattern_t* g = cairo_pattern_create_radial(c, c - 14, 8, c, c - 14, 104);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.75, 1.0);
  cairo_pattern_add_color_stop_rgb(g, 0.35, 0.18, 0.20, 0.50);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.05, 0.04, 0.16);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_save(cr);
  // Vortex arms end at radius 100 with round caps 4.5 px beyond, just past the disc's 104, so the
  // clip trims them. It is dropped before the rim, which straddles the disc's edge.
  cairo_clip_preserve(cr);
  uiart::Vortex(cr, c, c - 14, 100, 6);
  artkit::Starfield(cr, 24, 10, 208, 208, 60, 0x1060);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_arc(cr, c, c - 14, 104, 0, 2 * M_PI);
  SetColour(cr, Hex(0xc8a040));
  cairo_set_line_width(cr, 8);
  cairo_stroke_preserve(cr);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // The 8 px gold rim covers radii 100 to 108; this 2 px line at 109 borders its outside.
  cairo_arc(cr, c, c - 14, 109, 0, 2 * M_PI);
  uiart::Stroke(cr, kOutline, 2);
  uiart::Ship(cr, c, c - 26, 1.05);
  // banner with the name
  cairo_new_path(cr);
  cairo_move_to(cr, 6, 176);
  cairo_curve_to(cr, 80, 160, 176, 160, 250, 176);
  cairo_line_to(cr, 250, 226);
  // The lower edge repeats the upper one 50 px down, traced backwards so the path closes without
  // crossing. At the middle the band runs from y = 164 to 214, and the title's baseline of 211
  // sits just inside it.
  cairo_curve_to(cr, 176, 210, 80, 210, 6, 226);
  cairo_close_path(cr);
  uiart::GradientFillPreserve(cr, Hex(0x3a2a6a), Hex(0x1a1238));
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  Title(cr, c, 211, 33);
}
