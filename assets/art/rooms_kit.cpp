/*
 * Draws flat, gradient and outlined shapes through cairo, and offers a coarse look made of doubled
 * pixels. For that, Chunky lets a callback paint a half-size offscreen surface and stamps it at
 * twice the size on the target, and ChunkyFrames repeats this for each cell of a sheet. Chunky
 * restores the target's state, while the fills and gradients leave their source set.
 */
#include "assets/art/rooms_kit.h"

#include <algorithm>

namespace roomkit {

void Fill(cairo_t* cr, double x, double y, double w, double h, Rgb c) {
  artkit::SetColour(cr, c);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
}

void VGrad(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  // The context keeps its own reference to the pattern, so this releases only ours.
  cairo_pattern_destroy(g);
}

void HGrad(cairo_t* cr, double x, double y, double w, double h, Rgb left, Rgb right) {
  cairo_pattern_t* g = cairo_pattern_create_linear(x, 0, x + w, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, left.r, left.g, left.b, left.a);
  cairo_pattern_add_color_stop_rgba(g, 1, right.r, right.g, right.b, right.a);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Poly(cairo_t* cr, const std::vector<Pt>& pts, Rgb fill, double shade, double line, Rgb ink) {
  artkit::Polygon(cr, pts);
  artkit::OutlineFill(cr, fill, ink, line, shade);
}

void Oval(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb fill, double shade,
          double line, Rgb ink) {
  artkit::Ellipse(cr, cx, cy, rx, ry);
  artkit::OutlineFill(cr, fill, ink, line, shade);
}

void Chunky(cairo_t* cr, double x, double y, int w, int h, const std::function<void(cairo_t*)>& fn) {
  // Rounding up covers odd sizes: w = 143 gives hw = 72, doubled to 144, and the clip below cuts
  // the extra column.
  int hw = (w + 1) / 2, hh = (h + 1) / 2;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, hw, hh);
  cairo_t* c = cairo_create(s);
  fn(c);
  cairo_destroy(c);
  cairo_surface_flush(s);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 2, 2);
  // A source is fixed to the transform in force when it is set, so translate and scale come first.
  cairo_set_source_surface(cr, s, 0, 0);
  // The filter belongs to the source just set; cairo's default would blur the enlarged pixels.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(s);
}

void ChunkyFrames(cairo_t* cr, const studio::ImageSpec& entry,
                  const std::function<void(cairo_t* c, int frame)>& fn) {
  for (int i = 0; i < entry.frames; ++i)
    Chunky(cr, entry.CellX(i), entry.CellY(i), entry.frameWidth, entry.frameHeight,
           [&](cairo_t* c) { fn(c, i); });
}

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

}  // namespace roomkit
