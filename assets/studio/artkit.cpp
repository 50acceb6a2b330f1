/*
 * Draws shapes, text and textures onto a cairo context that the caller owns. A shape takes two
 * steps: a path builder such as RoundedRect or Polygon adds to the current path, then ShadedFill
 * or OutlineFill paints that path. These fills leave the context's source changed, while the text,
 * frame and texture functions save and restore the graphics state around their work. Starfield and
 * NoiseFill each start an Rng from the caller's seed, and Starfield borrows Glow for its larger
 * stars.
 */
#include "assets/studio/artkit.h"

#include <algorithm>
#include <cmath>

namespace artkit {

// t is not clamped, so a value outside 0..1 runs past a or b. A channel going from 0.2 to 1 at t =
// 0.25 gives 0.4.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
// The white target borrows c's own alpha, so mixing towards it changes the colour and leaves the
// opacity alone. Darken does the same with black.
Rgb Lighten(Rgb c, double t) { return Mix(c, Rgb{1, 1, 1, c.a}, t); }
Rgb Darken(Rgb c, double t) { return Mix(c, Rgb{0, 0, 0, c.a}, t); }
Rgb WithAlpha(Rgb c, double a) { return {c.r, c.g, c.b, a}; }

void SetColour(cairo_t* cr, Rgb c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void ShadedFill(cairo_t* cr, Rgb fill, double shade, bool preserve) {
  double x0, y0, x1, y1;
  // The extents have to be read while the path still exists, since the fill below may consume it.
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  // A path without height has no room for a gradient, so it gets the flat colour, as does a shade
  // of zero or less.
  if (shade <= 0 || y1 <= y0) {
    SetColour(cr, fill);
  } else {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    Rgb top = Lighten(fill, shade);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, fill.r, fill.g, fill.b, fill.a);
    cairo_set_source(cr, g);
    // The context holds its own reference to the pattern after cairo_set_source, so this only
    // gives up ours.
    cairo_pattern_destroy(g);
  }
  if (preserve)
    cairo_fill_preserve(cr);
  else
    cairo_fill(cr);
}

void OutlineFill(cairo_t* cr, Rgb fill, Rgb outline, double width, double shade) {
  ShadedFill(cr, fill, shade, true);
  if (width > 0) {
    SetColour(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else {
    // ShadedFill was told to keep the path for the stroke. Without a stroke to consume it, it must
    // be cleared here or it would become part of the next shape.
    cairo_new_path(cr);
  }
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // The radius is held to half the shorter side so that opposite corners can't overlap: a 40 x 10
  // box asked for radius 8 gets 5. A negative result becomes 0, which gives square corners.
  double r = std::max(0.0, std::min(radius, std::min(w, h) / 2));
  // Without a new sub-path cairo_arc would draw a line from the previous current point to the
  // first corner. Between the four arcs that same behaviour is wanted: it draws the straight
  // sides.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero radius would give cairo_scale a matrix that can't be inverted, which puts the whole
  // context into an error state.
  if (rx <= 0 || ry <= 0) return;
  cairo_new_sub_path(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  // The path is not part of the saved state, so the ellipse survives the restore. Undoing the
  // scale here keeps a later stroke evenly wide instead of stretched by rx and ry.
  cairo_restore(cr);
  cairo_close_path(cr);
}

void Polygon(cairo_t* cr, const std::vector<Pt>& points) {
  if (points.empty()) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  cairo_close_path(cr);
}
void Polygon(cairo_t* cr, std::initializer_list<Pt> points) {
  // Naming the vector type selects the other overload; passing the list straight on would call
  // this function again.
  Polygon(cr, std::vector<Pt>(points));
}

static void SelectFont(cairo_t* cr, const char* family, double size, bool bold) {
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

double TextWidth(cairo_t* cr, const std::string& text, double size, bool bold,
                 const char* family) {
  cairo_save(cr);
  SelectFont(cr, family, size, bold);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  cairo_restore(cr);
  // The advance, unlike the ink width, counts trailing spaces and side bearings. TextIn aligns by
  // the same measure, so the two agree.
  return e.x_advance;
}

void TextIn(cairo_t* cr, const char* family, double x, double y, const std::string& text,
            double size, Rgb colour, bool bold, Align align) {
  cairo_save(cr);
  SelectFont(cr, family, size, bold);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  double left = x;
  if (align == Align::Centre) left = x - e.x_advance / 2;
  if (align == Align::Right) left = x - e.x_advance;
  SetColour(cr, colour);
  cairo_move_to(cr, left, y);
  cairo_show_text(cr, text.c_str());
  // Showing text leaves a current point at its end, and the restore would not remove it. This also
  // drops any path the caller had begun, so text can't be drawn between building a shape and
  // filling it.
  cairo_new_path(cr);
  cairo_restore(cr);
}

void Text(cairo_t* cr, double x, double y, const std::string& text, double size, Rgb colour,
          bool bold, Align align) {
  TextIn(cr, "DejaVu Sans", x, y, text, size, colour, bold, align);
}

// Only the fixed increment is stored in state_; the shifts and multiplications scramble a copy.
// The increment is odd, so the state passes through all 64-bit values before it repeats.
std::uint64_t Rng::Next() {
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
// The top 53 bits, as many as a double holds exactly, are divided by 2^53. The largest result is
// therefore just below 1.
double Rng::Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
// For n of zero or less the answer is 0 and no number is drawn, so the sequence does not advance.
int Rng::Int(int n) { return n <= 0 ? 0 : int(Next() % std::uint64_t(n)); }

std::uint64_t SeedOf(const std::string& name) {
  std::uint64_t h = 0xcbf29ce484222325ULL;  // FNV-1a
  // Reading the bytes as unsigned keeps the seed the same whether or not plain char is signed.
  for (unsigned char c : name) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  return h;
}

void ForEachFrame(cairo_t* cr, const studio::ImageSpec& entry,
                  const std::function<void(int i, double cellX, double cellY)>& fn) {
  for (int i = 0; i < entry.frames; ++i) {
    double cx = entry.CellX(i), cy = entry.CellY(i);
    cairo_save(cr);
    cairo_rectangle(cr, cx, cy, entry.frameWidth, entry.frameHeight);
    cairo_clip(cr);
    cairo_translate(cr, cx, cy);
    fn(i, cx, cy);
    // Drops this frame's clip and translation, so the next cell is again measured from the sheet's
    // origin. fn must balance its own saves and restores for this to hold.
    cairo_restore(cr);
  }
}

void Starfield(cairo_t* cr, double x, double y, double w, double h, int count,
               std::uint64_t seed, Rgb tint) {
  Rng rng(seed);
  cairo_save(cr);
  for (int i = 0; i < count; ++i) {
    double sx = x + rng.Range(0, w), sy = y + rng.Range(0, h);
    double bright = rng.Range(0.35, 1.0);
    // About 15% of the stars are large, and those above 1.3 get a glow: 0.5 / 0.8 of the 15%, or
    // roughly 9% of all stars.
    double size = rng.Chance(0.85) ? rng.Range(0.5, 1.0) : rng.Range(1.0, 1.8);
    Rgb c = Mix(tint, rng.Chance(0.5) ? Hex(0xbcd4ff) : Hex(0xfff0d0), rng.Range(0, 0.4));
    if (size > 1.3) Glow(cr, sx, sy, size * 3, c, 0.35 * bright);
    SetColour(cr, WithAlpha(c, bright));
    cairo_rectangle(cr, std::floor(sx), std::floor(sy), size, size);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void NoiseFill(cairo_t* cr, double x, double y, double w, double h, Rgb colour,
               double strength, std::uint64_t seed, int cell) {
  if (cell < 1) cell = 1;
  // Rounding up covers the whole rectangle: w = 100 with cell = 8 gives 13 columns, 104 wide, and
  // the clip below trims the extra 4.
  int nw = int(std::ceil(w / cell)), nh = int(std::ceil(h / cell));
  if (nw <= 0 || nh <= 0) return;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, nw, nh);
  cairo_surface_flush(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  Rng rng(seed);
  double top = std::clamp(strength, 0.0, 1.0) * std::clamp(colour.a, 0.0, 1.0);
  for (int j = 0; j < nh; ++j) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + j * stride);
    for (int i = 0; i < nw; ++i) {
      double a = rng.Uniform() * top;
      // ARGB32 stores colour already multiplied by alpha. With v = 0.5 and a = 0.4 the channel is
      // 51 and the alpha byte 102.
      auto ch = [a](double v) { return std::uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * a * 255)); };
      row[i] = (std::uint32_t(std::lround(a * 255)) << 24) | (ch(colour.r) << 16) |
               (ch(colour.g) << 8) | ch(colour.b);
    }
  }
  // Cairo must be told that the pixels were written directly, just as the flush was needed before
  // touching them.
  cairo_surface_mark_dirty(s);
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, cell, cell);
  cairo_set_source_surface(cr, s, 0, 0);
  // Each texel is scaled up to one block, and nearest filtering keeps the block edges hard instead
  // of blurring them together.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(s);
}

void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha) {
  if (radius <= 0) return;
  cairo_save(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
  double a = colour.a * alpha;
  cairo_pattern_add_color_stop_rgba(g, 0, colour.r, colour.g, colour.b, a);
  // At 40% of the radius the glow is down to 45%, where a straight fade would still have 60%, so
  // the light gathers in the centre.
  cairo_pattern_add_color_stop_rgba(g, 0.4, colour.r, colour.g, colour.b, a * 0.45);
  cairo_pattern_add_color_stop_rgba(g, 1, colour.r, colour.g, colour.b, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

}  // namespace artkit
