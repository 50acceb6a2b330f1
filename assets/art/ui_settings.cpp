// The framed screens behind settings, credits, pause menu, key screens, speech log
// and instructions; their two headings; and the two unused bubble sheets.
#include <cmath>

#include "assets/art/ui_kit.h"

namespace {

using artkit::Hex;
using artkit::kOutline;
using artkit::Rgb;
using artkit::SetColour;

void Rivet(cairo_t* cr, double x, double y) {
  cairo_new_path(cr);
  cairo_arc(cr, x, y, 3.5, 0, 2 * M_PI);
  artkit::OutlineFill(cr, Hex(0x9aaac8), kOutline, 1.2, 0.5);
}

// Metal frame over the whole screen with a dark window cut into it.
void FramedScreen(cairo_t* cr, double wx, double wy, double ww, double wh, std::uint64_t seed) {
  // backdrop of deep space (seen only around the frame's bevels)
  uiart::VGradientRect(cr, 0, 0, 1024, 768, Hex(0x0a0c24), Hex(0x160c2a));
  artkit::Starfield(cr, 0, 0, 1024, 768, 600, seed);
  // the frame
  cairo_new_path(cr);
  artkit::RoundedRect(cr, 8, 8, 1008, 752, 22);
  artkit::RoundedRect(cr, wx, wy, ww, wh, 12);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  uiart::GradientFillPreserve(cr, Hex(0x56688e), Hex(0x20283e));
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  artkit::NoiseFill(cr, 8, 8, 1008, wy - 8, Hex(0x000000), 0.07, seed + 1, 2);
  // inner lip of the window
  artkit::RoundedRect(cr, wx - 6, wy - 6, ww + 12, wh + 12, 16);
  SetColour(cr, Hex(0x8a9cc0));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // the window: dark glass with a faint grid and a soft top light
  artkit::RoundedRect(cr, wx, wy, ww, wh, 12);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  uiart::GradientFillPreserve(cr, Hex(0x0c1630), Hex(0x060a18));
  cairo_new_path(cr);
  for (double x = wx + 24; x < wx + ww; x += 32) {
    cairo_rectangle(cr, x, wy, 1, wh);
  }
  for (double y = wy + 24; y < wy + wh; y += 32) {
    cairo_rectangle(cr, wx, y, ww, 1);
  }
  SetColour(cr, Hex(0x1c2c50, 0.55));
  cairo_fill(cr);
  artkit::Glow(cr, wx + ww / 2, wy - 40, ww * 0.55, Hex(0x3a5a9a), 0.25);
  cairo_restore(cr);
  artkit::RoundedRect(cr, wx, wy, ww, wh, 12);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // rivets along the frame, in the middle of its border
  const double left = (8 + wx) / 2, right = (1016 + wx + ww) / 2;
  const double top = (8 + wy) / 2 < 30 ? (8 + wy) / 2 : 22, bottom = (760 + wy + wh) / 2;
  for (double x = 40; x < 1000; x += 120) {
    Rivet(cr, x, top);
    Rivet(cr, x, bottom);
  }
  for (double y = 100; y < 700; y += 120) {
    Rivet(cr, left, y);
    Rivet(cr, right, y);
  }
}

// Status lamps and a small ship badge in the top-right corner of the frame.
void Lamps(cairo_t* cr, double x, double y) {
  const Rgb c[4] = {Hex(0x60e070), Hex(0xf0c040), Hex(0xf06040), Hex(0x60b0f0)};
  for (int i = 0; i < 4; ++i) {
    cairo_new_path(cr);
    cairo_arc(cr, x + i * 26, y, 7, 0, 2 * M_PI);
    artkit::OutlineFill(cr, c[i], kOutline, 2, 0.5);
  }
}

}  // namespace

PAINT("gfx\\settings_credits_panel.png") {
  FramedScreen(cr, 36, 132, 952, 604, 0x5e771);
  // heading plate behind (194, 62), 240 x 42
  artkit::RoundedRect(cr, 176, 48, 276, 70, 14);
  uiart::GradientFillPreserve(cr, Hex(0x2a3458), Hex(0x121830));
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  artkit::RoundedRect(cr, 181, 53, 266, 60, 10);
  SetColour(cr, Hex(0x8a9cc0));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  // a long trim to the right of the plate
  artkit::RoundedRect(cr, 470, 76, 380, 14, 7);
  uiart::GradientFillPreserve(cr, Hex(0x2a3458), Hex(0x121830));
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  for (int i = 0; i < 10; ++i) {
    artkit::RoundedRect(cr, 482 + i * 36, 80, 22, 6, 3);
    SetColour(cr, i < 7 ? Hex(0x50c8f0) : Hex(0x1a3040));
    cairo_fill(cr);
  }
  Lamps(cr, 878, 83);
}

PAINT("gfx\\settings_credits_panel2.png") {
  FramedScreen(cr, 24, 142, 976, 600, 0x5e772);
  // a header band with a scanning light and lamps
  artkit::RoundedRect(cr, 60, 44, 760, 60, 14);
  uiart::GradientFillPreserve(cr, Hex(0x2a3458), Hex(0x121830));
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (int i = 0; i < 18; ++i) {
    artkit::RoundedRect(cr, 80 + i * 40, 66, 28, 16, 4);
    double t = std::exp(-std::pow((i - 11) / 2.5, 2));
    SetColour(cr, artkit::Mix(Hex(0x14283a), Hex(0x70e0ff), t));
    cairo_fill(cr);
  }
  Lamps(cr, 866, 74);
}

PAINT("gfx\\settings_credits_text.png") {
  static const char* kHeads[2] = {"Settings", "Credits"};
  artkit::ForEachFrame(cr, entry, [&](int f, double, double) {
    uiart::OutlinedText(cr, "DejaVu Sans", 123, 36, kHeads[f], 34, Hex(0x000000), Hex(0x000000), 2,
                        true, artkit::Align::Centre);
    uiart::OutlinedText(cr, "DejaVu Sans", 120, 33, kHeads[f], 34, Hex(0xfff0a0), kOutline, 2.5,
                        true, artkit::Align::Centre, Hex(0xe08a20));
  });
}

// Unused by the game, kept the right size: three strips of a small "Hmm..." bubble.
PAINT("gfx\\hmm.png") {
  const double w = entry.width, h = entry.height;
  artkit::RoundedRect(cr, 4, 4, w - 8, h - 10, 16);
  artkit::OutlineFill(cr, Hex(0xffffff), Hex(0x000000), 2, 0);
  artkit::Text(cr, w / 2, 38, "Hmm...", 18, Hex(0x000000), true, artkit::Align::Centre);
}

// Unused by the game, kept the right size: the nine pieces of a 3 x 3 bubble box.
PAINT("gfx\\SpeechBubble.png") {
  uiart::Pixels px(cr);
  const int W = entry.width, H = entry.height;
  const double r = 7, x0 = 6, y0 = 6, x1 = W - 6, y1 = H - 8;
  auto in = [&](int x, int y) {
    double px_ = x + 0.5, py = y + 0.5;
    if (px_ < x0 || px_ > x1 || py < y0 || py > y1) return false;
    double cx = std::clamp(px_, x0 + r, x1 - r), cy = std::clamp(py, y0 + r, y1 - r);
    return (px_ - cx) * (px_ - cx) + (py - cy) * (py - cy) <= r * r;
  };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      if (in(x, y)) {
        bool edge = !in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1);
        px.Set(x, y, edge ? uiart::Px{0, 0, 0} : uiart::Px{255, 255, 255});
      } else if (in(x + 3, y - 3) && ((x + y) & 1) == 0) {
        px.Set(x, y, {0, 0, 0});
      }
    }
}
