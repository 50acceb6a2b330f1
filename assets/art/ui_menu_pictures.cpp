// The five large menu pictures, one a button. Each is a framed card in the left part
// of its frame; the right part stays see-through so the logo window and the key tip
// of the menu are never covered.
#include <cmath>
#include <string>

#include "assets/art/ui_kit.h"

namespace {

using artkit::Darken;
using artkit::Hex;
using artkit::kOutline;
using artkit::Lighten;
using artkit::Rgb;
using artkit::SetColour;

// The card spans x 4 to 560 and y 6 to 664. The picture window inside it leaves 18 units at the
// left, right and top, but 92 at the bottom for the caption plate. Both share the centre x = 282,
// which the caption and several pictures use as a plain number, so changing these constants alone
// would leave that artwork behind.
constexpr double kCardX = 4, kCardY = 6, kCardW = 556, kCardH = 658;
constexpr double kPicX = 22, kPicY = 24, kPicW = 520, kPicH = 548;

// Adds a circle to the current path without painting it; the caller fills or strokes. The new
// sub-path keeps cairo from joining an earlier point to the start of the arc with a straight line.
void Circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// Call this after the picture is drawn: the frame lies over the window's edge, and its outline
// covers the rim where the clip cut the art off.
void CardFrame(cairo_t* cr, const char* caption) {
  // Cairo's save and restore do not cover the path, so anything a picture left behind would
  // otherwise join the even-odd fill below.
  cairo_new_path(cr);
  artkit::RoundedRect(cr, kCardX, kCardY, kCardW, kCardH, 24);
  artkit::RoundedRect(cr, kPicX, kPicY, kPicW, kPicH, 12);
  // With both rectangles in one path, a point in the window is enclosed twice and stays unpainted,
  // so only the ring between them gets the gradient. The rule is put back straight after, because
  // it would stay set for later fills.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  uiart::GradientFillPreserve(cr, Hex(0x8a9cc0), Hex(0x2a3450));
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_new_path(cr);
  artkit::RoundedRect(cr, kCardX, kCardY, kCardW, kCardH, 24);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  artkit::RoundedRect(cr, kPicX, kPicY, kPicW, kPicH, 12);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // caption plate
  artkit::RoundedRect(cr, 40, 588, 484, 56, 14);
  uiart::GradientFillPreserve(cr, Hex(0x2a3458), Hex(0x121830));
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  uiart::OutlinedText(cr, "DejaVu Sans", 282, 625, caption, 24, Hex(0xfff0a0), kOutline, 1.5, true,
                      artkit::Align::Centre, Hex(0xf0a040));
  // Rivets, 14 units in from the card's edges at each corner.
  for (double x : {18.0, 546.0})
    for (double y : {20.0, 650.0}) {
      Circle(cr, x, y, 4);
      artkit::OutlineFill(cr, Hex(0xb8c8e4), kOutline, 1.2, 0.4);
    }
}

// Clips to the picture window and runs fn with it.
template <typename F>
void InPicture(cairo_t* cr, F fn) {
  // A clip can only be made smaller, so restoring the saved state is what lifts it again. Colours,
  // line widths, dashes and transforms set by fn are undone with it.
  cairo_save(cr);
  artkit::RoundedRect(cr, kPicX, kPicY, kPicW, kPicH, 12);
  cairo_clip(cr);
  fn();
  cairo_restore(cr);
}

void Space(cairo_t* cr, std::uint64_t seed) {
  uiart::VGradientRect(cr, kPicX, kPicY, kPicW, kPicH, Hex(0x0a0a28), Hex(0x1c0e36));
  artkit::Starfield(cr, kPicX, kPicY, kPicW, kPicH, 420, seed);
}

void NewGame(cairo_t* cr) {
  InPicture(cr, [&] {
    Space(cr, 0x1e01);
    double cx = 300, cy = 250;
    artkit::Glow(cr, cx, cy, 260, Hex(0x5a3ab0), 0.6);
    // The size falls from 250 to 190 to 130, so each smaller vortex is laid over the larger one.
    for (int ring = 0; ring < 3; ++ring) uiart::Vortex(cr, cx, cy, 250 - ring * 60, 7);
    artkit::Glow(cr, cx, cy, 70, Hex(0xe0f0ff), 0.95);
    // streaks of the time stream
    artkit::Rng rng(77);
    // Both ends of a streak use the same angle, so it points straight out from the centre. It
    // starts 60 to 120 units out and is 30 to 90 long. The random draws happen in the order a, r0,
    // r1; an extra draw in between would shift the streaks that follow.
    for (int i = 0; i < 40; ++i) {
      double a = rng.Range(0, 2 * M_PI), r0 = rng.Range(60, 120), r1 = r0 + rng.Range(30, 90);
      uiart::Line(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a), cx + r1 * std::cos(a),
                  cy + r1 * std::sin(a), Hex(0xd8e8ff, 0.6), 1.5);
    }
    // the ship heading into it
    cairo_save(cr);
    // Moving the origin first makes the ship turn about its own position instead of the frame's
    // corner.
    cairo_translate(cr, 190, 400);
    cairo_rotate(cr, 0.7);
    uiart::Ship(cr, 0, 0, 2.0);
    cairo_restore(cr);
    // trail
    cairo_new_path(cr);
    cairo_move_to(cr, 40, 560);
    cairo_curve_to(cr, 80, 520, 100, 480, 140, 450);
    uiart::Stroke(cr, Hex(0x80c8ff, 0.55), 14);
  });
  CardFrame(cr, "A new adventure begins");
}

void Continue(cairo_t* cr) {
  InPicture(cr, [&] {
    uiart::VGradientRect(cr, kPicX, kPicY, kPicW, kPicH, Hex(0x0c1a30), Hex(0x081020));
    artkit::Starfield(cr, kPicX, kPicY, kPicW, kPicH, 160, 0xc0);
    for (double x = kPicX; x < kPicX + kPicW; x += 40)
      uiart::Line(cr, x, kPicY, x, kPicY + kPicH, Hex(0x2a5a7a, 0.5), 1);
    for (double y = kPicY; y < kPicY + kPicH; y += 40)
      uiart::Line(cr, kPicX, y, kPicX + kPicW, y, Hex(0x2a5a7a, 0.5), 1);
    // the six worlds and the route between them
    struct W {
      double x, y, r;
      Rgb c;
    };
    const W w[6] = {{120, 130, 46, Hex(0xdff0ff)}, {330, 96, 34, Hex(0xb8c4d8)},
                    {460, 230, 48, Hex(0xc080e0)}, {300, 340, 42, Hex(0x5a5a78)},
                    {120, 380, 54, Hex(0x4a9ae8)}, {330, 500, 40, Hex(0x6ac060)}};
    // The route is stroked before the worlds, so their discs cover its corners and it seems to run
    // from rim to rim.
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
      if (i == 0)
        cairo_move_to(cr, w[i].x, w[i].y);
      else
        cairo_line_to(cr, w[i].x, w[i].y);
    }
    double dash[2] = {10, 8};
    cairo_set_dash(cr, dash, 2, 0);
    uiart::Stroke(cr, Hex(0xffe080), 4);
    // Back to solid lines; otherwise the outlines of the worlds would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int i = 0; i < 6; ++i) {
      Circle(cr, w[i].x, w[i].y, w[i].r);
      // The light spot sits up and left of the centre by 0.4 of the radius each way: for the first
      // world, at (101.6, 111.6) in a disc centred on (120, 130). It stays inside the disc, so the
      // gradient reaches every part of it.
      cairo_pattern_t* g = cairo_pattern_create_radial(w[i].x - w[i].r * 0.4, w[i].y - w[i].r * 0.4,
                                                       2, w[i].x, w[i].y, w[i].r);
      Rgb a = Lighten(w[i].c, 0.4), b = Darken(w[i].c, 0.45);
      cairo_pattern_add_color_stop_rgb(g, 0, a.r, a.g, a.b);
      cairo_pattern_add_color_stop_rgb(g, 1, b.r, b.g, b.b);
      cairo_set_source(cr, g);
      cairo_fill_preserve(cr);
      // The context holds its own reference to the pattern, so this drops only the local one.
      cairo_pattern_destroy(g);
      SetColour(cr, kOutline);
      cairo_set_line_width(cr, 2.5);
      cairo_stroke(cr);
    }
    // the ship where the journey stopped, with a bookmark flag
    artkit::Glow(cr, 300, 340, 90, Hex(0xffe080), 0.5);
    uiart::Ship(cr, 380, 330, 0.9);
    cairo_new_path(cr);
    // The pole rises from the top rim of the fourth world, at (300, 340) with radius 42. These are
    // plain numbers, so they must be moved along with that entry of w.
    cairo_move_to(cr, 296, 300);
    cairo_line_to(cr, 296, 236);
    uiart::Stroke(cr, kOutline, 5);
    artkit::Polygon(cr, {{298, 236}, {340, 248}, {298, 262}});
    artkit::OutlineFill(cr, Hex(0xe04a3a), kOutline, 2.5, 0.3);
  });
  CardFrame(cr, "Continue your journey");
}

// Builds the outline from four points a tooth: two on the outer radius, then two at 0.82 of it,
// joined by straight lines. With 12 teeth the 48 points are 7.5 degrees apart, so tip, slope, gap
// and slope take 7.5 degrees each. turn rotates the whole wheel, in radians.
void Gear(cairo_t* cr, double cx, double cy, double r, int teeth, double turn, Rgb c) {
  cairo_new_path(cr);
  for (int i = 0; i < teeth * 4; ++i) {
    double a = turn + i * M_PI * 2 / (teeth * 4);
    double rr = (i % 4 == 0 || i % 4 == 1) ? r : r * 0.82;
    double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
  artkit::OutlineFill(cr, c, kOutline, 3, 0.35);
  Circle(cr, cx, cy, r * 0.32);
  artkit::OutlineFill(cr, Darken(c, 0.45), kOutline, 3, 0.2);
}

// Draws the same shape twice, the dark one 6 units lower, so its lower edge shows as the side of
// the key. The whole key is 66 high, and w is not fitted to the label, so the caller must pick a
// width that holds it.
void KeyCap(cairo_t* cr, double x, double y, double w, const char* label) {
  artkit::RoundedRect(cr, x, y + 6, w, 60, 10);
  SetColour(cr, Hex(0x6a7490));
  cairo_fill_preserve(cr);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  artkit::RoundedRect(cr, x, y, w, 60, 10);
  uiart::GradientFillPreserve(cr, Hex(0xf4f6fa), Hex(0xb8c0d0));
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  artkit::Text(cr, x + w / 2, y + 40, label, 24, Hex(0x2a3450), true, artkit::Align::Centre);
}

void SettingsPicture(cairo_t* cr) {
  InPicture(cr, [&] {
    uiart::VGradientRect(cr, kPicX, kPicY, kPicW, kPicH, Hex(0x2f5664), Hex(0x1a2e38));
    // Eight panels, from x = 32 to 480, each 52 wide with gaps of 12. The last ends at 532,
    // leaving the same 10 units at the right as at the left.
    for (double x = kPicX + 10; x < kPicX + kPicW; x += 64) {
      artkit::RoundedRect(cr, x, kPicY + 14, 52, 520, 6);
      SetColour(cr, Hex(0x3a6776, 0.6));
      cairo_fill(cr);
    }
    Gear(cr, 170, 200, 120, 12, 0.1, Hex(0xc99a45));
    Gear(cr, 366, 104, 70, 9, 0.3, Hex(0xa8b4c8));
    Gear(cr, 362, 272, 56, 8, 0.0, Hex(0xd8b060));
    // speaker with sound waves and a note for the music
    artkit::Polygon(cr, {{300, 400}, {330, 400}, {370, 366}, {370, 486}, {330, 452}, {300, 452}});
    artkit::OutlineFill(cr, Hex(0xe8ecf4), kOutline, 3, 0.3);
    for (int k = 0; k < 3; ++k) {
      // Without a fresh path, cairo would draw a line from any leftover point to the start of the
      // arc. The arcs open to the right, about 46 degrees either way, with radii 26, 46 and 66.
      cairo_new_path(cr);
      cairo_arc(cr, 372, 426, 26 + k * 20, -0.8, 0.8);
      uiart::Stroke(cr, Hex(0xe8ecf4), 5);
    }
    cairo_new_path(cr);
    Circle(cr, 470, 470, 16);
    artkit::OutlineFill(cr, Hex(0xffe080), kOutline, 3, 0.3);
    cairo_rectangle(cr, 480, 380, 8, 92);
    artkit::OutlineFill(cr, Hex(0xffe080), kOutline, 2.5, 0.2);
    artkit::Polygon(cr, {{484, 380}, {520, 398}, {520, 414}, {488, 398}});
    artkit::OutlineFill(cr, Hex(0xffe080), kOutline, 2.5, 0.2);
    // keys to set
    KeyCap(cr, 60, 372, 86, "TAB");
    KeyCap(cr, 60, 452, 70, "F1");
    KeyCap(cr, 146, 452, 70, "F2");
  });
  CardFrame(cr, "Sound, music and keys");
}

void CreditsPicture(cairo_t* cr) {
  InPicture(cr, [&] {
    uiart::VGradientRect(cr, kPicX, kPicY, kPicW, kPicH, Hex(0x140a1a), Hex(0x2a1420));
    // stage floor
    cairo_rectangle(cr, kPicX, 460, kPicW, 120);
    uiart::GradientFillPreserve(cr, Hex(0x8a5a34), Hex(0x4a2a18));
    cairo_new_path(cr);
    // The boards, like the floor, run down to y = 580, past the window's bottom at 572, and the
    // clip trims them.
    for (double x = kPicX; x < kPicX + kPicW; x += 52)
      uiart::Line(cr, x, 460, x - 30, 580, Hex(0x3a2010), 2);
    uiart::Line(cr, kPicX, 460, kPicX + kPicW, 460, kOutline, 3);
    // spotlight
    artkit::Polygon(cr, {{262, kPicY}, {302, kPicY}, {420, 500}, {144, 500}});
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kPicY, 0, 500);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.95, 0.75, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.6, 0.25);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    artkit::Ellipse(cr, 282, 498, 140, 26);
    SetColour(cr, Hex(0xfff0c0, 0.5));
    cairo_fill(cr);
    // a big golden star on the stage
    std::vector<artkit::Pt> star;
    // Ten points, 36 degrees apart, alternate between radius 120 and 50, which gives five tips.
    // Starting at -90 degrees puts the first at the top, (282, 180), as y grows downwards.
    for (int i = 0; i < 10; ++i) {
      double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 50 : 120;
      star.push_back({282 + r * std::cos(a), 300 + r * std::sin(a)});
    }
    artkit::Polygon(cr, star);
    artkit::OutlineFill(cr, Hex(0xf8c838), kOutline, 4, 0.5);
    uiart::OutlinedText(cr, "DejaVu Sans", 282, 314, "THANKS!", 24, Hex(0x6a3a10), kOutline, 0,
                        true, artkit::Align::Centre);
    // curtains
    for (int side = 0; side < 2; ++side) {
      // dir mirrors one set of offsets: the left curtain's top runs from 22 to 172, the right
      // one's from 542 back to 392.
      double x0 = side ? kPicX + kPicW : kPicX, dir = side ? -1 : 1;
      cairo_new_path(cr);
      cairo_move_to(cr, x0, kPicY);
      cairo_line_to(cr, x0 + dir * 150, kPicY);
      cairo_curve_to(cr, x0 + dir * 110, 220, x0 + dir * 60, 380, x0 + dir * 90, 580);
      cairo_line_to(cr, x0, 580);
      cairo_close_path(cr);
      artkit::OutlineFill(cr, Hex(0xb02030), kOutline, 3, 0.35);
      for (int k = 1; k < 4; ++k)
        uiart::Line(cr, x0 + dir * k * 34, kPicY + 10, x0 + dir * (k * 22 + 10), 570, Hex(0x701018),
                    4);
    }
    // Comes after the curtains to hide their top edge and the upper ends of the folds.
    cairo_rectangle(cr, kPicX, kPicY, kPicW, 46);
    artkit::OutlineFill(cr, Hex(0x901828), kOutline, 3, 0.3);
    for (double x = kPicX + 20; x < kPicX + kPicW; x += 40) {
      Circle(cr, x, kPicY + 46, 9);
      artkit::OutlineFill(cr, Hex(0xe0b040), kOutline, 2, 0.4);
    }
  });
  CardFrame(cr, "The people behind it all");
}

void QuitPicture(cairo_t* cr) {
  InPicture(cr, [&] {
    uiart::VGradientRect(cr, kPicX, kPicY, kPicW, kPicH, Hex(0x1a1040), Hex(0xf08a5a));
    artkit::Starfield(cr, kPicX, kPicY, kPicW, 240, 120, 0x9a17);
    // setting sun on the horizon
    artkit::Glow(cr, 282, 470, 220, Hex(0xffd080), 0.7);
    Circle(cr, 282, 470, 70);
    artkit::OutlineFill(cr, Hex(0xffe0a0), Hex(0xe07a3a), 3, 0.2);
    // hills
    cairo_new_path(cr);
    // The shape starts and ends at y = 600, below the window, so its bottom outline is clipped
    // away. The ridge stays between 444 and 512 and, being drawn after the sun, hides the sun's
    // lower part.
    cairo_move_to(cr, kPicX, 600);
    // The width of 520 is a whole number of 4-unit steps, so with <= the last point falls exactly
    // on the right edge.
    for (double x = kPicX; x <= kPicX + kPicW; x += 4)
      cairo_line_to(cr, x, 478 - 24 * std::sin(x * 0.012) - 10 * std::sin(x * 0.031 + 1));
    cairo_line_to(cr, kPicX + kPicW, 600);
    cairo_close_path(cr);
    artkit::OutlineFill(cr, Hex(0x3a2050), kOutline, 3, 0.2);
    // the ship flying off into the evening, small, with its trail
    cairo_new_path(cr);
    // Drawn before the ship, so that the ship covers the trail's end near (420, 150).
    cairo_move_to(cr, 70, 420);
    cairo_curve_to(cr, 200, 330, 320, 200, 420, 150);
    uiart::Stroke(cr, Hex(0xfff0d0, 0.7), 8);
    cairo_save(cr);
    cairo_translate(cr, 430, 146);
    cairo_rotate(cr, 1.1);
    uiart::Ship(cr, 0, 0, 0.7);
    cairo_restore(cr);
    uiart::OutlinedText(cr, "DejaVu Sans", 120, 150, "Bye!", 40, Hex(0xffffff), kOutline, 2, true,
                        artkit::Align::Centre);
  });
  CardFrame(cr, "Until next time");
}

}  // namespace

// The frame number alone picks the picture, so the order of the cases must match the order of the
// frames. A frame past 4 gets nothing drawn by this switch.
PAINT("gfx\\inmenu00.png") {
  artkit::ForEachFrame(cr, entry, [&](int f, double, double) {
    switch (f) {
      case 0:
        NewGame(cr);
        break;
      case 1:
        Continue(cr);
        break;
      case 2:
        SettingsPicture(cr);
        break;
      case 3:
        CreditsPicture(cr);
        break;
      case 4:
        QuitPicture(cr);
        break;
    }
  });
}
