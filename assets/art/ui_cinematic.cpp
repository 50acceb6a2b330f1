// The "scene in progress" marker in the top-left corner: a strip of film that moves
// sideways one step per frame and comes round after six.
#include <cmath>

#include "assets/art/ui_kit.h"

PAINT("gfx\\cinematic.png") {
  using artkit::Hex;
  using artkit::SetColour;
  const double period = 24, step = period / entry.frames;
  artkit::ForEachFrame(cr, entry, [&](int f, double, double) {
    const double y0 = 8, h = 30;
    double shift = f * step;
    // the strip, tilted a little across the corner
    cairo_save(cr);
    cairo_translate(cr, 32, 24);
    cairo_rotate(cr, -0.18);
    cairo_translate(cr, -32, -24);
    cairo_rectangle(cr, -12, y0, 88, h);
    SetColour(cr, Hex(0x1a1420));
    cairo_fill(cr);
    cairo_rectangle(cr, -12, y0 + 1.5, 88, h - 3);
    SetColour(cr, Hex(0x3a2a22));
    cairo_fill(cr);
    for (double x = -period * 2 + shift; x < 80; x += period) {
      // picture window with a tiny scene
      artkit::RoundedRect(cr, x + 3, y0 + 8, period - 6, h - 16, 2);
      SetColour(cr, Hex(0x8ab8d8));
      cairo_fill(cr);
      cairo_rectangle(cr, x + 3, y0 + 16, period - 6, h - 24);
      SetColour(cr, Hex(0x4a7a5a));
      cairo_fill(cr);
      // sprocket holes above and below
      for (double k = 0; k < period; k += 8) {
        cairo_rectangle(cr, x + k + 2, y0 + 2.5, 4, 3);
        cairo_rectangle(cr, x + k + 2, y0 + h - 5.5, 4, 3);
      }
      SetColour(cr, Hex(0xe8e0d0));
      cairo_fill(cr);
    }
    cairo_restore(cr);
    // a small red lamp: the scene runs
    cairo_new_path(cr);
    cairo_arc(cr, 10, 50, 5, 0, 2 * M_PI);
    artkit::OutlineFill(cr, f < 3 ? Hex(0xff4030) : Hex(0xc02a20), artkit::kOutline, 1.5, 0.5);
  });
}
