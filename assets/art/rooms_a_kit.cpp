/*
 * Paints the simple parts that room pictures are built from straight onto the caller's cairo
 * context. The cut functions only lay a path and hand it to Clear, which erases it. Colour and
 * line width set by Box and Line stay on the context afterwards, so callers must set their own
 * before raw cairo drawing.
 */
#include "assets/art/rooms_a_kit.h"

#include <algorithm>
#include <cmath>

namespace roomsa {

using artkit::SetColour;

void Box(cairo_t* cr, double x, double y, double w, double h, Rgb fill, double shade, Rgb ink) {
  cairo_rectangle(cr, x, y, w, h);
  artkit::ShadedFill(cr, fill, shade);
  // The stroke runs on pixel centres, so a box 10 wide at x 0 inks columns 0 and 9. Below 2 px the
  // inset rectangle would shrink under 1 px, so only the fill is drawn.
  if (w >= 2 && h >= 2) {
    SetColour(cr, ink);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
    cairo_stroke(cr);
  }
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w) {
  SetColour(cr, c);
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

void HLine(cairo_t* cr, double x0, double x1, double y, Rgb c) {
  Fill(cr, std::min(x0, x1), std::floor(y), std::fabs(x1 - x0), 1, c);
}

void VLine(cairo_t* cr, double x, double y0, double y1, Rgb c) {
  Fill(cr, std::floor(x), std::min(y0, y1), 1, std::fabs(y1 - y0), c);
}

static void Clear(cairo_t* cr) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  // Without antialiasing a pixel is either erased whole or left alone, so cut edges have no
  // half-transparent fringe.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_fill(cr);
  cairo_restore(cr);
}

void CutRect(cairo_t* cr, double x, double y, double w, double h) {
  cairo_rectangle(cr, x, y, w, h);
  Clear(cr);
}

void CutEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  artkit::Ellipse(cr, cx, cy, rx, ry);
  Clear(cr);
}

void CutPoly(cairo_t* cr, const std::vector<Pt>& pts) {
  artkit::Polygon(cr, pts);
  Clear(cr);
}

void Rivets(cairo_t* cr, double x, double y, double w, double h, double step, Rgb c) {
  auto dot = [&](double px, double py) {
    Fill(cr, std::floor(px), std::floor(py), 1, 1, c);
  };
  for (double px = x; px <= x + w + 0.01; px += step) {
    dot(px, y);
    dot(px, y + h);
  }
  // Starts one step down and stops short of the bottom because the rows above already hold the
  // corners.
  for (double py = y + step; py < y + h - 0.01; py += step) {
    dot(x, py);
    dot(x + w, py);
  }
}

void Lamp(cairo_t* cr, double cx, double cy, double r, Rgb c, double halo) {
  if (halo > 0) artkit::Glow(cr, cx, cy, r * halo, c, 0.55);
  artkit::Ellipse(cr, cx, cy, r, r);
  SetColour(cr, artkit::Lighten(c, 0.35));
  cairo_fill(cr);
  artkit::Ellipse(cr, cx - r * 0.3, cy - r * 0.3, r * 0.4, r * 0.4);
  SetColour(cr, artkit::Lighten(c, 0.8));
  cairo_fill(cr);
}

void Hazard(cairo_t* cr, double x, double y, double w, double h, Rgb a, Rgb b, double band) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  Fill(cr, x, y, w, h, a);
  SetColour(cr, b);
  for (double s = x - h; s < x + w + h; s += band * 2) {
    artkit::Polygon(cr, {{s, y + h}, {s + band, y + h}, {s + band + h, y}, {s + h, y}});
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

}  // namespace roomsa
