// The bottom panel (inventory slots, skull window, room-name field, message screen)
// and the energy skull in its five worsening steps.
#include <cmath>

#include "assets/art/ui_kit.h"

namespace {

using artkit::Hex;
using artkit::kOutline;
using artkit::Rgb;
using artkit::SetColour;

const Rgb kMetalTop = Hex(0x4a5878), kMetalBottom = Hex(0x222a40);
const Rgb kScreen = Hex(0x081018), kBolt = Hex(0x98a8c4);

void Bolt(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, 3, 0, 2 * M_PI);
  SetColour(cr, kBolt);
  cairo_fill_preserve(cr);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  uiart::Line(cr, x - 1.6, y - 1.6, x + 1.6, y + 1.6, Hex(0x4a5670), 1);
}

// A recessed area: dark bevel at the top left, light at the bottom right.
void Recess(cairo_t* cr, double x, double y, double w, double h, double r, Rgb top, Rgb bottom) {
  artkit::RoundedRect(cr, x, y, w, h, r);
  uiart::GradientFillPreserve(cr, top, bottom);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x + r, y + h + 1.5);
  cairo_line_to(cr, x + w - r, y + h + 1.5);
  uiart::Stroke(cr, Hex(0x6a7a9a), 1);
}

// A raised plate with a soft top light.
void Plate(cairo_t* cr, double x, double y, double w, double h, double r) {
  artkit::RoundedRect(cr, x, y, w, h, r);
  uiart::GradientFillPreserve(cr, Hex(0x56678c), Hex(0x2c3650));
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, x + r, y + 2);
  cairo_line_to(cr, x + w - r, y + 2);
  uiart::Stroke(cr, Hex(0x8a9cc0), 1.2);
}

}  // namespace

PAINT("gfx\\bottom_interface.png") {
  // body of the panel
  uiart::VGradientRect(cr, 0, 0, 1024, 200, kMetalTop, kMetalBottom);
  artkit::NoiseFill(cr, 0, 0, 1024, 200, Hex(0x000000), 0.08, 0x5eed01, 2);
  cairo_rectangle(cr, 0, 0, 1024, 4);
  SetColour(cr, Hex(0x9aaccc));
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 4, 1024, 2);
  SetColour(cr, kOutline);
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 196, 1024, 4);
  SetColour(cr, Hex(0x141824));
  cairo_fill(cr);

  // inventory plate with three slot wells
  Plate(cr, 8, 12, 388, 178, 10);
  artkit::TextIn(cr, "DejaVu Sans", 24, 30, "INVENTORY", 11, Hex(0xb8c8e4), true);
  for (int i = 0; i < 3; ++i) {
    const double cx = i == 0 ? 70 : i == 1 ? 171 : 272;
    Recess(cr, cx - 44, 81 - 44, 88, 88, 12, Hex(0x0c1220), Hex(0x26324a));
  }
  // the line that names the selected item
  Recess(cr, 22, 145, 362, 26, 5, Hex(0x060a12), Hex(0x0e1624));
  for (double y : {20.0, 180.0}) {
    Bolt(cr, 16, y);
    Bolt(cr, 388, y);
  }
  // the skull window: a round porthole, dark glass
  cairo_new_path(cr);
  cairo_arc(cr, 500.5, 100, 97, 0, 2 * M_PI);
  uiart::GradientFillPreserve(cr, Hex(0x8a9ab8), Hex(0x303a54));
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 500.5, 100, 84, 0, 2 * M_PI);
  {
    cairo_pattern_t* g = cairo_pattern_create_radial(480, 80, 6, 500.5, 100, 86);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.10, 0.16, 0.22);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.02, 0.04, 0.07);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
  }
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // faint scope grid in the glass
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, 500.5, 100, 82, 0, 2 * M_PI);
  cairo_clip(cr);
  for (int k = -3; k <= 3; ++k) {
    uiart::Line(cr, 500.5 + k * 24, 10, 500.5 + k * 24, 190, Hex(0x2a6a6a, 0.35), 1);
    uiart::Line(cr, 410, 100 + k * 24, 590, 100 + k * 24, Hex(0x2a6a6a, 0.35), 1);
  }
  cairo_new_path(cr);
  cairo_arc(cr, 470, 64, 40, M_PI * 1.05, M_PI * 1.45);
  uiart::Stroke(cr, Rgb{1, 1, 1, 0.25}, 5);
  cairo_restore(cr);
  for (int k = 0; k < 8; ++k) {
    double a = k * M_PI / 4 + M_PI / 8;
    Bolt(cr, 500.5 + 90.5 * std::cos(a), 100 + 90.5 * std::sin(a));
  }

  // right plate: room-name field and message screen
  Plate(cr, 606, 12, 412, 178, 10);
  // room-name field: light, black letters are written on it directly
  Recess(cr, 704, 18, 312, 32, 5, Hex(0xc8d0dc), Hex(0xeef2f6));
  artkit::TextIn(cr, "DejaVu Sans", 620, 39, "ROOM", 11, Hex(0xb8c8e4), true);
  // a little locator icon
  cairo_new_path(cr);
  cairo_arc(cr, 686, 30, 6, M_PI, 2 * M_PI);
  cairo_line_to(cr, 686, 44);
  cairo_close_path(cr);
  artkit::OutlineFill(cr, Hex(0xf0b040), kOutline, 1.5);
  cairo_new_path(cr);
  cairo_arc(cr, 686, 30, 2.2, 0, 2 * M_PI);
  SetColour(cr, kOutline);
  cairo_fill(cr);
  // message screen
  Recess(cr, 713, 60, 302, 118, 6, Hex(0x04080c), kScreen);
  cairo_save(cr);
  artkit::RoundedRect(cr, 715, 62, 298, 114, 5);
  cairo_clip(cr);
  for (int y = 64; y < 176; y += 3) {
    cairo_rectangle(cr, 715, y, 298, 1);
    SetColour(cr, Hex(0x12202a, 0.6));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  // speaker grill and status lights beside the screen
  for (int i = 0; i < 6; ++i) {
    artkit::RoundedRect(cr, 622, 66 + i * 14, 70, 6, 3);
    SetColour(cr, Hex(0x10141e));
    cairo_fill(cr);
  }
  const Rgb lamps[3] = {Hex(0x60e070), Hex(0xf0c040), Hex(0x60b0f0)};
  for (int i = 0; i < 3; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, 632 + i * 25, 162, 6, 0, 2 * M_PI);
    artkit::OutlineFill(cr, lamps[i], kOutline, 1.5, 0.5);
  }
  for (double y : {20.0, 180.0}) Bolt(cr, 614, y);

  // the gap between the plates
  for (double x : {398.0, 603.0}) {
    cairo_rectangle(cr, x, 8, 2, 186);
    SetColour(cr, Hex(0x141a28));
    cairo_fill(cr);
  }
}

// The skull: frame n-1 after n faints. The ring of five lamps around it goes out one by
// one, the bone cracks, chips and finally breaks apart.
PAINT("gfx\\skull_interface.png") {
  artkit::ForEachFrame(cr, entry, [&](int f, double, double) {
    const double cx = 100, cy = 96;
    int lit = 4 - f;  // lamps still lit
    // lamp ring
    for (int k = 0; k < 5; ++k) {
      double a0 = -M_PI / 2 + k * 2 * M_PI / 5 + 0.12, a1 = a0 + 2 * M_PI / 5 - 0.24;
      cairo_new_path(cr);
      cairo_arc(cr, 100, 100, 78, a0, a1);
      cairo_arc_negative(cr, 100, 100, 68, a1, a0);
      cairo_close_path(cr);
      Rgb on = f == 0   ? Hex(0x50e070)
               : f == 1 ? Hex(0xb0e040)
               : f == 2 ? Hex(0xf0a030)
                        : Hex(0xf04030);
      artkit::OutlineFill(cr, k < lit ? on : Hex(0x3a1c20), kOutline, 1.5, k < lit ? 0.4 : 0.1);
    }
    Rgb bone = artkit::Mix(Hex(0xf0e8d0), Hex(0xb0a890), f / 4.0);
    double tilt = f == 4 ? 0.12 : 0;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.18, 1.18);
    cairo_rotate(cr, tilt);
    // the cranium, with a chip missing from step 4 on
    cairo_new_path(cr);
    cairo_move_to(cr, -36, 14);
    cairo_curve_to(cr, -50, -10, -40, -48, 0, -50);
    if (f >= 3) {
      cairo_line_to(cr, 10, -50);
      cairo_line_to(cr, 16, -38);
      cairo_line_to(cr, 26, -40);
      cairo_line_to(cr, 30, -44);
      cairo_curve_to(cr, 44, -34, 48, -10, 36, 14);
    } else {
      cairo_curve_to(cr, 40, -48, 50, -10, 36, 14);
    }
    cairo_line_to(cr, 28, 24);
    cairo_line_to(cr, -28, 24);
    cairo_close_path(cr);
    artkit::OutlineFill(cr, bone, kOutline, 2.5, 0.3);
    // eyes: glowing while there is energy
    Rgb eye = f <= 1 ? Hex(0x60f080) : f <= 3 ? Hex(0xff5030) : Hex(0x100808);
    for (int s = -1; s <= 1; s += 2) {
      cairo_new_path(cr);
      artkit::Ellipse(cr, s * 17, -6, 12, f == 4 && s == 1 ? 9 : 11);
      SetColour(cr, Hex(0x140c10));
      cairo_fill(cr);
      double er = f <= 1 ? 5 : f <= 3 ? 3.5 : 0;
      if (er > 0 && !(f == 3 && s == 1)) {
        artkit::Glow(cr, s * 17, -5, er * 2.6, eye, 0.9);
        cairo_new_path(cr);
        cairo_arc(cr, s * 17, -5, er, 0, 2 * M_PI);
        SetColour(cr, artkit::Lighten(eye, 0.4));
        cairo_fill(cr);
      }
    }
    // nose
    artkit::Polygon(cr, {{0, 4}, {-5, 14}, {5, 14}});
    SetColour(cr, Hex(0x140c10));
    cairo_fill(cr);
    // jaw with teeth; it falls off at the last step
    double jawDrop = f == 4 ? 12 : 0, jawTurn = f == 4 ? 0.25 : 0;
    cairo_save(cr);
    cairo_translate(cr, 0, 24 + jawDrop);
    cairo_rotate(cr, jawTurn);
    artkit::RoundedRect(cr, -26, 0, 52, 22, 8);
    artkit::OutlineFill(cr, bone, kOutline, 2.5, 0.2);
    int teeth = 6;
    for (int t = 0; t < teeth; ++t) {
      bool gone = (f >= 2 && t == 4) || (f >= 3 && t == 1) || (f >= 4 && t == 2);
      double x = -21 + t * 7.2;
      cairo_rectangle(cr, x, 0, 6, 9);
      SetColour(cr, gone ? Hex(0x140c10) : artkit::Lighten(bone, 0.3));
      cairo_fill_preserve(cr);
      SetColour(cr, kOutline);
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
    cairo_restore(cr);
    // cracks, more each step
    auto Crack = [&](std::initializer_list<artkit::Pt> pts, double w) {
      cairo_new_path(cr);
      bool first = true;
      for (auto p : pts) {
        if (first)
          cairo_move_to(cr, p.x, p.y);
        else
          cairo_line_to(cr, p.x, p.y);
        first = false;
      }
      uiart::Stroke(cr, Hex(0x2a1a18), w);
    };
    if (f >= 0) Crack({{-20, -46}, {-16, -36}, {-22, -28}}, 1.5);
    if (f >= 1) Crack({{4, -50}, {0, -38}, {8, -30}, {4, -20}}, 2);
    if (f >= 2) Crack({{-40, -16}, {-30, -20}, {-26, -14}, {-28, -4}}, 2);
    if (f >= 3) Crack({{38, -20}, {30, -14}, {32, -4}, {26, 2}}, 2.2);
    if (f >= 4) Crack({{0, -50}, {-2, -34}, {3, -24}, {-1, -16}, {0, 4}}, 3);
    cairo_restore(cr);
    // bone chips fallen off at the end
    if (f == 4) {
      for (int k = 0; k < 4; ++k) {
        cairo_new_path(cr);
        cairo_arc(cr, 64 + k * 22, 168 - (k % 2) * 6, 3 + k % 2, 0, 2 * M_PI);
        SetColour(cr, Hex(0xd8c8b0));
        cairo_fill(cr);
      }
    }
  });
}
