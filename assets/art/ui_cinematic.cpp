// The "scene in progress" marker in the top-left corner: a short strip of film, whole
// inside its cell with rounded, outlined ends, whose pictures move sideways one
// step per frame through it and come round after six.
#include <cmath>

#include "assets/art/ui_kit.h"

PAINT("gfx\\cinematic.png") {
  using artkit::Hex;
  using artkit::SetColour;
  const double period = 24, step = period / entry.frames;
  // The strip: 4 pixels clear of the cell's edges all round, its lamp below it.
  const double x0 = 4, w = 56, y0 = 8, h = 30, ends = 6;
  artkit::ForEachFrame(cr, entry, [&](int f, double, double) {
    const double shift = f * step;
    artkit::RoundedRect(cr, x0, y0, w, h, ends);
    artkit::OutlineFill(cr, Hex(0x3a2a22), artkit::kOutline, 2.0, 0.2);
    // The film runs under the strip's ends: what shows is clipped to its inside.
    cairo_save(cr);
    artkit::RoundedRect(cr, x0 + 1.5, y0 + 1.5, w - 3, h - 3, ends - 1.5);
    cairo_clip(cr);
    for (double x = x0 - period + shift; x < x0 + w; x += period) {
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
    // the strip's ends: a dark band across each, where the film goes in and out
    for (double ex : {x0 + 1.5, x0 + w - 5.5}) {
      cairo_rectangle(cr, ex, y0 + 1.5, 4, h - 3);
      SetColour(cr, Hex(0x1a1420, 0.55));
      cairo_fill(cr);
    }
    // a small red lamp: the scene runs
    cairo_new_path(cr);
    cairo_arc(cr, 12, 50, 5, 0, 2 * M_PI);
    artkit::OutlineFill(cr, f < 3 ? Hex(0xff4030) : Hex(0xc02a20), artkit::kOutline, 1.5, 0.5);
  });
}
