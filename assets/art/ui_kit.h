// Small helpers shared by the frame's pictures (fonts, panel, menus, console, pages).
#pragma once

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/art/figures_kit.h"
#include "assets/studio/artkit.h"
#include "assets/studio/studio.h"

namespace uiart {

using artkit::Hex;
using artkit::Rgb;

// Opaque 8-bit colour for direct pixel work.
struct Px {
  std::uint8_t r = 0, g = 0, b = 0;
};
inline Px ToPx(Rgb c) {
  auto q = [](double v) { return std::uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
  return {q(c.r), q(c.g), q(c.b)};
}

// Direct access to the sheet's pixels (ARGB32, premultiplied; opaque writes only).
class Pixels {
 public:
  explicit Pixels(cairo_t* cr) : surface_(cairo_get_target(cr)) {
    cairo_surface_flush(surface_);
    data_ = cairo_image_surface_get_data(surface_);
    stride_ = cairo_image_surface_get_stride(surface_);
    w_ = cairo_image_surface_get_width(surface_);
    h_ = cairo_image_surface_get_height(surface_);
  }
  ~Pixels() { cairo_surface_mark_dirty(surface_); }
  Pixels(const Pixels&) = delete;
  Pixels& operator=(const Pixels&) = delete;

  void Set(int x, int y, Px c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    Row(y)[x] = 0xff000000u | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) | c.b;
  }
  void Clear(int x, int y) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    Row(y)[x] = 0;
  }
  bool Opaque(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return false;
    return (Row(y)[x] >> 24) >= 128;
  }
  int Width() const { return w_; }
  int Height() const { return h_; }

 private:
  std::uint32_t* Row(int y) const {
    return reinterpret_cast<std::uint32_t*>(data_ + std::size_t(y) * stride_);
  }
  cairo_surface_t* surface_;
  unsigned char* data_ = nullptr;
  int stride_ = 0, w_ = 0, h_ = 0;
};

// A one-bit picture, e.g. a glyph rendered with cairo and cut at half coverage.
struct Mask {
  int w = 0, h = 0;
  std::vector<std::uint8_t> on;
  Mask() = default;
  Mask(int width, int height) : w(width), h(height), on(std::size_t(width) * height, 0) {}
  bool At(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && on[y * w + x]; }
  void Put(int x, int y, bool v) {
    if (x >= 0 && y >= 0 && x < w && y < h) on[y * w + x] = v ? 1 : 0;
  }
  // Pixels next to the shape (8 neighbours) that are not part of it.
  Mask Rim() const {
    Mask r(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (At(x, y)) continue;
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; ++dy)
          for (int dx = -1; dx <= 1 && !near; ++dx) near = At(x + dx, y + dy);
        r.Put(x, y, near);
      }
    return r;
  }
};

// Text rendered into a mask: family/size/bold as cairo's toy API takes them, placed
// with its ink centred horizontally in the mask and its baseline at baseline.
// xScale squeezes wide glyphs.
inline Mask TextMask(const std::string& text, int w, int h, const char* family, double size,
                     bool bold, double baseline, double xScale = 1.0, double xShift = 0) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* c = cairo_create(s);
  // Default font options on purpose: cairo resolves a toy face once per process with
  // the options of its first user, so painters that all keep the defaults give the
  // same glyphs whichever of them runs first.
  cairo_select_font_face(c, family, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(c, size);
  cairo_text_extents_t e;
  cairo_text_extents(c, text.c_str(), &e);
  double inkW = e.width * xScale;
  double left = std::round((w - inkW) / 2 + xShift) - e.x_bearing * xScale;
  cairo_translate(c, left, baseline);
  cairo_scale(c, xScale, 1);
  cairo_move_to(c, 0, 0);
  cairo_set_source_rgba(c, 0, 0, 0, 1);
  cairo_show_text(c, text.c_str());
  cairo_destroy(c);
  cairo_surface_flush(s);
  Mask m(w, h);
  const unsigned char* d = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) m.Put(x, y, d[y * stride + x] >= 110);
  cairo_surface_destroy(s);
  return m;
}

using artkit::SetColour;

// Text with a dark outline around it (for titles painted into pictures).
inline void OutlinedText(cairo_t* cr, const char* family, double x, double y,
                         const std::string& text, double size, Rgb fill, Rgb outline,
                         double outlineWidth, bool bold = true,
                         artkit::Align align = artkit::Align::Left,
                         Rgb fillBottom = {-1, 0, 0, 1}) {
  cairo_save(cr);
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  double left = x;
  if (align == artkit::Align::Centre) left = x - e.x_advance / 2;
  if (align == artkit::Align::Right) left = x - e.x_advance;
  cairo_new_path(cr);
  cairo_move_to(cr, left, y);
  cairo_text_path(cr, text.c_str());
  if (outlineWidth > 0) {
    SetColour(cr, outline);
    cairo_set_line_width(cr, outlineWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  if (fillBottom.r >= 0) {
    cairo_pattern_t* g =
        cairo_pattern_create_linear(0, y + e.y_bearing, 0, y + e.y_bearing + e.height);
    cairo_pattern_add_color_stop_rgba(g, 0, fill.r, fill.g, fill.b, fill.a);
    cairo_pattern_add_color_stop_rgba(g, 1, fillBottom.r, fillBottom.g, fillBottom.b, fillBottom.a);
    cairo_set_source(cr, g);
    cairo_pattern_destroy(g);
  } else {
    SetColour(cr, fill);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

// A vertical gradient over a rectangle (top colour to bottom colour).
inline void VGradientRect(cairo_t* cr, double x, double y, double w, double h, Rgb top,
                          Rgb bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

// Fills the current path with a vertical gradient between two colours (keeps the path).
inline void GradientFillPreserve(cairo_t* cr, Rgb top, Rgb bottom) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1 > y0 ? y1 : y0 + 1);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
}

// Strokes the current path with the house outline (consumes the path).
inline void Stroke(cairo_t* cr, Rgb c, double width) {
  SetColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

inline void Line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double width) {
  cairo_new_path(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  Stroke(cr, c, width);
}

// The time ship as it stands in the worlds (a violet bell with a brass ring, portholes,
// an arched door and a beacon), small: (cx, cy) is its middle, s its size (1 = about
// 110 px tall). Flying, it has no legs and a glow beneath; doorOpen lights the door.
inline void Ship(cairo_t* cr, double cx, double cy, double s, bool flying = true,
                 bool doorOpen = false) {
  using figkit::P;
  const artkit::Rgb hull = artkit::Hex(0x4c3c92), hullDark = artkit::Hex(0x2e2466),
                    brass = artkit::Hex(0xd8a844), glass = artkit::Hex(0xffd890);
  const double line = (2.0 + s * 0.6) / (0.3 * s);
  const double k = 114.5;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 0.3 * s, 0.3 * s);
  cairo_translate(cr, -k, -196);
  if (flying) artkit::Glow(cr, k, 360, 150, artkit::Hex(0x60c0ff), 0.6);
  if (!flying) {
    for (int sg = -1; sg <= 1; sg += 2) {
      figkit::Limb(cr, {{{k + sg * 70, 300}, 7, {k + sg * 100, 362}, 5}}, artkit::Hex(0x6a6a80),
                   line);
      figkit::PolyPath(cr, {{k + sg * 100 - 16, 372},
                            {k + sg * 100 + 16, 372},
                            {k + sg * 100 + 12, 362},
                            {k + sg * 100 - 12, 362}});
      figkit::Paint(cr, artkit::Hex(0x8a8aa0), line);
    }
  }
  for (int sg = -1; sg <= 1; sg += 2) {
    figkit::PolyPath(
        cr, {{k + sg * 74, 230}, {k + sg * 112, 300}, {k + sg * 108, 340}, {k + sg * 80, 320}});
    figkit::Paint(cr, hullDark, line, 0.3);
  }
  figkit::SmoothClosed(cr,
                       {{k, 34},
                        {k + 40, 44},
                        {k + 62, 90},
                        {k + 84, 180},
                        {k + 96, 270},
                        {k + 88, 336},
                        {k, 352},
                        {k - 88, 336},
                        {k - 96, 270},
                        {k - 84, 180},
                        {k - 62, 90},
                        {k - 40, 44}},
                       0.9);
  figkit::Paint(cr, hull, line, 0.3);
  figkit::SmoothClosed(cr,
                       {{k - 30, 56},
                        {k - 50, 110},
                        {k - 74, 220},
                        {k - 78, 300},
                        {k - 62, 300},
                        {k - 56, 200},
                        {k - 36, 100}},
                       0.9);
  figkit::Paint(cr, artkit::Lighten(hull, 0.18), 0);
  figkit::SmoothClosed(cr, {{k - 92, 318}, {k + 92, 318}, {k + 86, 340}, {k, 354}, {k - 86, 340}},
                       0.8);
  figkit::Paint(cr, hullDark, line, 0.3);
  // portholes
  for (int sg = -1; sg <= 1; sg += 2)
    for (int i = 0; i < 2; ++i) {
      const P c{k + sg * (70 + i * 6), 212.0 + i * 50};
      figkit::EllipsePath(cr, c, 10, 10);
      figkit::Paint(cr, brass, line);
      figkit::EllipsePath(cr, c, 6.5, 6.5);
      figkit::Paint(cr, glass, line * 0.5);
    }
  figkit::EllipsePath(cr, {k, 100}, 13, 13);
  figkit::Paint(cr, brass, line);
  figkit::EllipsePath(cr, {k, 100}, 9, 9);
  figkit::Paint(cr, glass, line * 0.5);
  // the arched door
  auto arch = [&](double l, double r) {
    cairo_new_path(cr);
    cairo_move_to(cr, l, 318);
    cairo_line_to(cr, l, 206);
    cairo_curve_to(cr, l, 172, r, 172, r, 206);
    cairo_line_to(cr, r, 318);
    cairo_close_path(cr);
  };
  arch(k - 47, k + 47);
  figkit::Paint(cr, brass, line, 0.3);
  arch(k - 40, k + 40);
  figkit::Paint(cr, doorOpen ? artkit::Hex(0xffe8b0) : artkit::Darken(hull, 0.1), line, 0.3);
  if (doorOpen) {
    figkit::GlowAt(cr, {k, 250}, 50, artkit::Hex(0xfff0c0), 0.8);
  } else {
    figkit::Line(cr, {{k, 180}, {k, 318}}, artkit::kOutline, line * 0.7);
  }
  // the ring with its lights
  figkit::EllipsePath(cr, {k, 156}, 86, 17);
  figkit::Paint(cr, artkit::Darken(brass, 0.25), line, 0.3);
  figkit::EllipsePath(cr, {k, 150}, 86, 17);
  figkit::Paint(cr, brass, line, 0.35);
  for (int i = -2; i <= 2; ++i) {
    figkit::EllipsePath(cr, {k + i * 30.0, 152 + std::abs(i) * -1.0}, 5, 4);
    figkit::Paint(cr, i % 2 ? artkit::Hex(0x3a90b0) : artkit::Hex(0x70f0ff), line * 0.5);
  }
  // dome and beacon
  figkit::SmoothClosed(
      cr, {{k - 44, 52}, {k - 30, 34}, {k, 28}, {k + 30, 34}, {k + 44, 52}, {k, 60}}, 0.9);
  figkit::Paint(cr, brass, line, 0.35);
  figkit::Limb(cr, {{{k, 34}, 4, {k, 27}, 3.5}}, artkit::Hex(0x9a8a60), line);
  figkit::EllipsePath(cr, {k, 21}, 9, 10);
  figkit::Paint(cr, artkit::Hex(0xfff4c0), line, 0.3);
  cairo_restore(cr);
}

// A swirling time vortex (used behind the ship in the loading logo).
inline void Vortex(cairo_t* cr, double cx, double cy, double r, int arms) {
  for (int a = 0; a < arms; ++a) {
    cairo_new_path(cr);
    for (int k = 0; k <= 80; ++k) {
      double t = k / 80.0;
      double ang = a * 2 * M_PI / arms + t * 4.2;
      double rr = r * (0.12 + 0.88 * t);
      double x = cx + rr * std::cos(ang), y = cy + rr * std::sin(ang);
      if (k == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    artkit::SetColour(cr, a % 2 ? artkit::Hex(0x5a8ae0, 0.8) : artkit::Hex(0x50c8e0, 0.8));
    cairo_set_line_width(cr, r * 0.09);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

}  // namespace uiart
