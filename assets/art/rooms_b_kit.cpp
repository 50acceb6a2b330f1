/*
 * Paints shared parts and textures on the caller's context and builds whole-sheet pictures through
 * off-screen surfaces. The textures seed their own random generator, so the order of the random
 * draws is part of their look. LitTwin paints a room off screen, reads its pixels to find the
 * edges of openings and writes a washed copy; ShadowScreen builds an alpha mask and paints black
 * through it. ShiftgatePad places two dark posts with ShiftgatePost.
 */
#include "assets/art/rooms_b_kit.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace roomsb {

void Box(cairo_t* cr, double x, double y, double w, double h, Rgb fill, double shade, Rgb ink) {
  VGrad(cr, x, y, w, h, Lighten(fill, shade), fill);
  artkit::SetColour(cr, ink);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, x + 0.5, y + 0.5, w - 1, h - 1);
  cairo_stroke(cr);
}

void Line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w) {
  artkit::SetColour(cr, c);
  cairo_set_line_width(cr, w);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_stroke(cr);
}

void HLine(cairo_t* cr, double x0, double x1, double y, Rgb c) {
  // The + 1 takes in the end pixel: 10 to 20 fills 11 pixels, and equal ends still give one.
  // Callers pass the last pixel, such as x + w - 1.
  Fill(cr, std::floor(std::min(x0, x1)), std::floor(y), std::fabs(x1 - x0) + 1, 1, c);
}

void VLine(cairo_t* cr, double x, double y0, double y1, Rgb c) {
  Fill(cr, std::floor(x), std::floor(std::min(y0, y1)), 1, std::fabs(y1 - y0) + 1, c);
}

void CutRect(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_rectangle(cr, x, y, w, h);
  cairo_fill(cr);
  cairo_restore(cr);
}

void CutPoly(cairo_t* cr, const std::vector<Pt>& pts) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  artkit::Polygon(cr, pts);
  cairo_fill(cr);
  cairo_restore(cr);
}

void CutEllipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  artkit::Ellipse(cr, cx, cy, rx, ry);
  cairo_fill(cr);
  cairo_restore(cr);
}

void Lamp(cairo_t* cr, double cx, double cy, double r, Rgb c, double halo) {
  artkit::Glow(cr, cx, cy, r * halo, c, 0.45);
  artkit::Ellipse(cr, cx, cy, r, r);
  artkit::SetColour(cr, Lighten(c, 0.45));
  cairo_fill(cr);
}

void Rivets(cairo_t* cr, double x, double y, double w, double h, double step, Rgb c) {
  // Bolts sit two pixels in from the edges, hence the 3 on the far sides: in a box 72 wide,
  // columns 2 and 69 both leave two pixels outside. step must be above zero or the loop never
  // ends.
  for (double t = x + 2; t <= x + w - 3; t += step) {
    Fill(cr, std::floor(t), y + 2, 1, 1, c);
    Fill(cr, std::floor(t), y + h - 3, 1, 1, c);
  }
  for (double t = y + 2 + step; t <= y + h - 3 - step; t += step) {
    Fill(cr, x + 2, std::floor(t), 1, 1, c);
    Fill(cr, x + w - 3, std::floor(t), 1, 1, c);
  }
}

void Hazard(cairo_t* cr, double x, double y, double w, double h, Rgb a, Rgb b, double band) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  Fill(cr, x, y, w, h, a);
  artkit::SetColour(cr, b);
  // Starting h to the left puts the first stripe's top end at x, so the slant leaves no bare
  // corner; the clip trims what hangs over.
  for (double t = x - h; t < x + w + h; t += band * 2) {
    cairo_move_to(cr, t, y + h);
    cairo_line_to(cr, t + h, y);
    cairo_line_to(cr, t + h + band, y);
    cairo_line_to(cr, t + band, y + h);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

void Bricks(cairo_t* cr, double x, double y, double w, double h, Rgb brick, Rgb mortar, double bw,
            double bh, std::uint64_t seed) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  Fill(cr, x, y, w, h, mortar);
  artkit::Rng rng(seed);
  int row = 0;
  for (double by = y; by < y + h; by += bh, ++row) {
    double off = (row % 2) ? -bw / 2 : 0;
    for (double bx = x + off; bx < x + w; bx += bw) {
      double t = rng.Range(-0.08, 0.08);
      Rgb c = t > 0 ? Lighten(brick, t) : Darken(brick, -t);
      if (rng.Chance(0.06)) c = Darken(brick, 0.18);
      // The face is one pixel short of the cell each way, so the mortar painted first shows as the
      // left and top joint; a 12 by 5 cell gets an 11 by 4 face.
      Fill(cr, std::floor(bx) + 1, std::floor(by) + 1, bw - 1, bh - 1, c);
      // A lighter top edge gives each brick a little relief.
      Fill(cr, std::floor(bx) + 1, std::floor(by) + 1, bw - 1, 1, Lighten(c, 0.08));
    }
  }
  cairo_restore(cr);
}

void StoneBlocks(cairo_t* cr, double x, double y, double w, double h, Rgb stone, Rgb joint,
                 double bw, double bh, std::uint64_t seed) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  Fill(cr, x, y, w, h, joint);
  artkit::Rng rng(seed);
  int row = 0;
  for (double by = y; by < y + h; by += bh, ++row) {
    double bx = x - rng.Range(0, bw);
    while (bx < x + w) {
      // Blocks vary from 0.7 to 1.3 of bw, rounded down to whole pixels: bw 30 gives widths
      // between 21 and 39. bx moves on by this same width, which keeps the joint one pixel wide.
      double ww = std::floor(bw * rng.Range(0.7, 1.3));
      double t = rng.Range(-0.07, 0.07);
      Rgb c = t > 0 ? Lighten(stone, t) : Darken(stone, -t);
      double x0 = std::floor(bx) + 1, y0 = std::floor(by) + 1;
      VGrad(cr, x0, y0, ww - 1, bh - 1, Lighten(c, 0.07), Darken(c, 0.06));
      HLine(cr, x0, x0 + ww - 2, y0, Lighten(c, 0.14));
      VLine(cr, x0, y0, y0 + bh - 2, Lighten(c, 0.1));
      // A chip draws two extra random numbers, so changing this chance also reshuffles the blocks
      // that come after.
      if (rng.Chance(0.25)) {
        // A crack or chip.
        double cx = x0 + rng.Range(2, ww - 3), cy = y0 + rng.Range(1, bh - 2);
        Fill(cr, std::floor(cx), std::floor(cy), 2, 1, Darken(c, 0.25));
      }
      bx += ww;
    }
  }
  cairo_restore(cr);
}

void Boards(cairo_t* cr, double x, double y, double w, double h, Rgb wood, double bw,
            std::uint64_t seed) {
  artkit::Rng rng(seed);
  for (double bx = x; bx < x + w; bx += bw) {
    double t = rng.Range(-0.08, 0.08);
    Rgb c = t > 0 ? Lighten(wood, t) : Darken(wood, -t);
    // There is no clip here, so the last board is narrowed to fit: 130 px of 8 px boards leave one
    // of 2 px at the end.
    double ww = std::min(bw, x + w - bx);
    VGrad(cr, bx, y, ww, h, Lighten(c, 0.08), Darken(c, 0.08));
    VLine(cr, bx, y, y + h - 1, Darken(wood, 0.35));
    for (int k = 0; k < 2; ++k) {
      double gy = y + rng.Range(0, h);
      VLine(cr, bx + rng.Range(2, std::max(3.0, ww - 2)), gy, gy + rng.Range(3, 12), Darken(c, 0.15));
    }
  }
}

void Rain(cairo_t* cr, double x, double y, double w, double h, int count, Rgb c, std::uint64_t seed,
          double len, double slant) {
  artkit::Rng rng(seed);
  artkit::SetColour(cr, c);
  cairo_set_line_width(cr, 1);
  for (int i = 0; i < count; ++i) {
    double px = std::floor(rng.Range(x, x + w)) + 0.5, py = std::floor(rng.Range(y, y + h));
    cairo_move_to(cr, px, py);
    cairo_line_to(cr, px - slant, py + len);
  }
  // One stroke for the whole shower means crossing streaks do not build up when the colour is
  // see-through.
  cairo_stroke(cr);
}

void DoubledRoom(cairo_t* cr, const std::function<void(cairo_t*)>& room, double dim, Rgb tint) {
  Chunky(cr, 0, 0, 1024, 566, [&](cairo_t* c) {
    room(c);
    if (dim > 0) {
      // ATOP tints only what the room painted and keeps its alpha, so see-through openings stay
      // open. A dim of 0.4 with black leaves 0.6 of the colour.
      cairo_set_operator(c, CAIRO_OPERATOR_ATOP);
      artkit::SetColour(c, WithAlpha(tint, dim));
      cairo_paint(c);
    }
  });
}

namespace {

// Straight (unpremultiplied) RGBA of one ARGB32 pixel.
struct Px {
  double r, g, b, a;
};
Px Read(const unsigned char* row, int x) {
  std::uint32_t v;
  std::memcpy(&v, row + 4 * x, 4);
  double a = double(v >> 24) / 255.0;
  // Cairo stores colour multiplied by alpha, so the return below divides it out: red 0x40 at alpha
  // 0x80 reads as 0.5. Zero alpha leaves early to avoid dividing by zero.
  if (a <= 0) return {0, 0, 0, 0};
  return {double((v >> 16) & 0xff) / 255.0 / a, double((v >> 8) & 0xff) / 255.0 / a,
          double(v & 0xff) / 255.0 / a, a};
}
void Write(unsigned char* row, int x, Px p) {
  auto q = [](double v) { return std::uint32_t(std::lround(Clamp01(v) * 255.0)); };
  std::uint32_t a = q(p.a);
  std::uint32_t v = (a << 24) | (q(p.r * p.a) << 16) | (q(p.g * p.a) << 8) | q(p.b * p.a);
  std::memcpy(row + 4 * x, &v, 4);
}

}  // namespace

// Makes two passes over the painted room: the first stores the sideways distance to an opening,
// the second goes from top to bottom, carrying the latest opening row per column. An empty
// extraLit is fine, as its surface then stays transparent.
void LitTwin(cairo_t* cr, const std::function<void(cairo_t*)>& room,
             const std::function<void(cairo_t*)>& extraLit, Rgb flash, int depth, double strength) {
  const int W = 512, H = 283;
  cairo_surface_t* base = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* b = cairo_create(base);
  room(b);
  cairo_destroy(b);
  cairo_surface_flush(base);
  cairo_surface_t* extra = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  if (extraLit) {
    cairo_t* e = cairo_create(extra);
    extraLit(e);
    cairo_destroy(e);
  }
  cairo_surface_flush(extra);

  const unsigned char* bd = cairo_image_surface_get_data(base);
  const unsigned char* ed = cairo_image_surface_get_data(extra);
  const int bs = cairo_image_surface_get_stride(base), es = cairo_image_surface_get_stride(extra);
  // Distance (in rows) from the nearest see-through pixel above, within the column
  // or one either side: a cheap "faces the sky" measure.
  std::vector<int> lastOpen(W, -10000);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  unsigned char* od = cairo_image_surface_get_data(out);
  const int os = cairo_image_surface_get_stride(out);
  std::vector<int> sideOpen(std::size_t(W) * H, 0);
  for (int y = 0; y < H; ++y) {
    const unsigned char* row = bd + std::size_t(y) * bs;
    // Horizontal distance to a see-through pixel in this row.
    int last = -10000;
    std::vector<int> dist(W, 10000);
    // One sweep from each side, keeping the smaller distance; the far-off start values make a row
    // without openings read as about 10000.
    for (int x = 0; x < W; ++x) {
      if (Read(row, x).a < 0.5) last = x;
      dist[x] = x - last;
    }
    last = 10000 + W;
    for (int x = W - 1; x >= 0; --x) {
      if (Read(row, x).a < 0.5) last = x;
      dist[x] = std::min(dist[x], last - x);
    }
    for (int x = 0; x < W; ++x) sideOpen[std::size_t(y) * W + x] = dist[x];
  }
  for (int y = 0; y < H; ++y) {
    const unsigned char* row = bd + std::size_t(y) * bs;
    const unsigned char* erow = ed + std::size_t(y) * es;
    unsigned char* orow = od + std::size_t(y) * os;
    for (int x = 0; x < W; ++x) {
      Px p = Read(row, x);
      if (p.a < 0.5) {
        lastOpen[x] = y;
        continue;
      }
      int up = y - std::max({lastOpen[x], x > 0 ? lastOpen[x - 1] : -10000,
                             x + 1 < W ? lastOpen[x + 1] : -10000});
      int side = sideOpen[std::size_t(y) * W + x];
      // depth reaches its full length downward but half of it sideways: 6 covers six rows below an
      // opening and three columns beside it.
      bool lit = up <= depth || side <= depth / 2 || Read(erow, x).a >= 0.5;
      if (!lit) continue;
      // Nearer the edge, brighter.
      double near = 1.0 - std::min(up, side * 2) / double(depth + 1);
      // The wash runs from 0.6 to 1 of strength. With depth 6, one row below an opening near is
      // 6/7, giving about 0.94; extraLit pixels get at least 0.8.
      double t = strength * (0.6 + 0.4 * Clamp01(near));
      if (Read(erow, x).a >= 0.5) t = std::max(t, strength * 0.8);
      Px q{p.r + (flash.r - p.r) * t, p.g + (flash.g - p.g) * t, p.b + (flash.b - p.b) * t, 1};
      Write(orow, x, q);
    }
  }
  // The pixels were written directly, so cairo must be told before it uses the surface as a
  // source.
  cairo_surface_mark_dirty(out);
  cairo_set_source_surface(cr, out, 0, 0);
  cairo_paint(cr);
  cairo_surface_destroy(out);
  cairo_surface_destroy(extra);
  cairo_surface_destroy(base);
}

void ShadowScreen(cairo_t* cr, double darkness, const std::vector<Light>& lights,
                  const std::function<void(cairo_t*)>& shapes) {
  const int w = 1024, h = 566;
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* m = cairo_create(mask);
  cairo_set_source_rgba(m, 0, 0, 0, darkness);
  cairo_paint(m);
  // DEST_OUT multiplies what is left by one minus the light's alpha, so overlapping lights thin
  // the shadow without going below zero. Darkness 0.8 under a strength of 0.95 leaves 0.04 at the
  // centre.
  cairo_set_operator(m, CAIRO_OPERATOR_DEST_OUT);
  for (const Light& l : lights) {
    cairo_pattern_t* g = cairo_pattern_create_radial(l.cx, l.cy, 0, l.cx, l.cy, l.r);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, l.strength);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 0, 0, 0, l.strength * 0.65);
    // This stop must stay at zero: cairo carries the last stop's colour on past the radius, so
    // anything more would lift the shadow over the whole sheet.
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
    cairo_set_source(m, g);
    cairo_paint(m);
    cairo_pattern_destroy(g);
  }
  cairo_set_operator(m, CAIRO_OPERATOR_OVER);
  if (shapes) shapes(m);
  cairo_destroy(m);
  cairo_surface_flush(mask);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_surface_destroy(mask);
}

namespace {
constexpr Rgb kPadMetal = Hex(0x4a4458);
constexpr Rgb kPadDark = Hex(0x2a2634);
constexpr Rgb kPadGlow = Hex(0x8fe8ff);
}  // namespace

// Both states share one geometry and differ only in colours, glow and a white core, so the lit
// picture can be laid exactly over a dark post.
void ShiftgatePost(cairo_t* cr, bool lit) {
  // Canvas 19 x 47: a tapering column with a strip of lamps facing the beam.
  Poly(cr, {{3, 46}, {4, 6}, {9.5, 1}, {15, 6}, {16, 46}}, kPadMetal, 0.3);
  Fill(cr, 8, 8, 3, 34, lit ? kPadGlow : Hex(0x1e2a34));
  for (double y = 10; y < 42; y += 6) Fill(cr, 8, y, 3, 2, lit ? Hex(0xe8fcff) : Hex(0x2a3a46));
  Oval(cr, 9.5, 4, 2.5, 2.5, lit ? Hex(0xe8fcff) : Hex(0x3a4a56), 0.3, 1);
  if (lit) {
    artkit::Glow(cr, 9.5, 24, 14, kPadGlow, 0.5);
    Fill(cr, 9, 9, 1, 32, Hex(0xffffff));
  }
  Fill(cr, 2, 44, 15, 3, kPadDark);
}

void ShiftgatePad(cairo_t* cr, double postL) {
  // The middle of the posts' outer edges: 135 + 19 puts it 77 right of postL. The radius below
  // adds 4 px of rim, making 81.
  double cx = postL + (kPadSpan + kPadPostW) / 2;
  double rx = (kPadSpan + kPadPostW) / 2 + 4;
  // Cables running off to the side.
  Line(cr, postL - 30, 262, postL + 6, 254, kInk, 3);
  Line(cr, postL - 30, 262, postL + 6, 254, Hex(0x3a3446), 1.5);
  // The plinth: a low drum, its front face, then the top disc.
  Poly(cr, {{cx - rx, 248}, {cx - rx, 258}, {cx + rx, 258}, {cx + rx, 248}}, kPadDark, 0.1);
  Oval(cr, cx, 258, rx, 8, kPadDark, 0.1);
  Oval(cr, cx, 248, rx, 9, kPadMetal, 0.25);
  Oval(cr, cx, 248, rx - 10, 6, Hex(0x3a3648), 0.15);
  Oval(cr, cx, 248, rx - 26, 4, Hex(0x26303a), 0.1);
  for (int i = 0; i < 8; ++i) {
    double a = i * 3.14159265 / 4;
    // Eight lamps, 45 degrees apart, on an ellipse between the outer disc and the next one in: 76
    // by 7.5, against 81 by 9 and 71 by 6.
    Fill(cr, std::floor(cx + std::cos(a) * (rx - 5)), std::floor(248 + std::sin(a) * 7.5), 2, 1,
         Hex(0x6adcf0));
  }
  // Steps up at the front.
  Box(cr, cx - 18, 256, 36, 5, Lighten(kPadMetal, 0.1), 0.2);
  // The two posts on the back rim, unlit.
  for (double x : {postL, postL + kPadSpan}) {
    // Save and restore keep the second post's shift from adding to the first.
    cairo_save(cr);
    cairo_translate(cr, x, kPadPostTop);
    ShiftgatePost(cr, false);
    cairo_restore(cr);
  }
}

}  // namespace roomsb
