// A small kit shared by the painters, so the whole game keeps one look:
// clean shapes, flat colours with soft shading (lighter at the top), dark outlines.
//
// Everything here is deterministic: textures take an explicit seed.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "assets/studio/studio.h"

namespace artkit {

struct Rgb {
  double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB, e.g. Hex(0x1a1420).
constexpr Rgb Hex(std::uint32_t rgb, double alpha = 1.0) {
  return {double((rgb >> 16) & 0xff) / 255.0, double((rgb >> 8) & 0xff) / 255.0,
          double(rgb & 0xff) / 255.0, alpha};
}
// t = 0 gives a, t = 1 gives b (alpha mixes too).
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Lighten(Rgb c, double t);  // towards white by t (0..1)
Rgb Darken(Rgb c, double t);   // towards black by t (0..1)
Rgb WithAlpha(Rgb c, double a);

// The house outline colour.
inline constexpr Rgb kOutline = Hex(0x1a1420);

void SetColour(cairo_t* cr, Rgb c);

// Fills the current path with a soft vertical gradient (Lighten(fill, shade) at
// the top of the path's extent down to fill at the bottom), then strokes it with
// the outline. Consumes the path. width 0 means no outline.
void OutlineFill(cairo_t* cr, Rgb fill, Rgb outline = kOutline, double width = 2.0,
                 double shade = 0.25);
// The same fill without outline; keeps the path when preserve is true.
void ShadedFill(cairo_t* cr, Rgb fill, double shade = 0.25, bool preserve = false);

// Path builders: they add a closed sub-path to the current path (no drawing).
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
struct Pt {
  double x = 0, y = 0;
  constexpr Pt() = default;
  // Any arithmetic pair, so {x + i * 8, 120} needs no casts.
  template <class X, class Y>
  constexpr Pt(X px, Y py) : x(double(px)), y(double(py)) {}
};
void Polygon(cairo_t* cr, const std::vector<Pt>& points);
void Polygon(cairo_t* cr, std::initializer_list<Pt> points);

// Text in DejaVu Sans (cairo's toy font API). (x, y) is the baseline point the
// alignment refers to: the left end, the centre or the right end of the text.
enum class Align { Left, Centre, Right };
void Text(cairo_t* cr, double x, double y, const std::string& text, double size, Rgb colour,
          bool bold = false, Align align = Align::Left);
// Like Text, with a font family of choice ("DejaVu Sans Mono", "DejaVu Serif").
void TextIn(cairo_t* cr, const char* family, double x, double y, const std::string& text,
            double size, Rgb colour, bool bold = false, Align align = Align::Left);
double TextWidth(cairo_t* cr, const std::string& text, double size, bool bold = false,
                 const char* family = "DejaVu Sans");

// splitmix64: small, fast, and the same numbers everywhere for the same seed.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next();
  double Uniform();                     // [0, 1)
  double Range(double lo, double hi);   // [lo, hi)
  int Int(int n);                       // 0 .. n-1 (n > 0)
  bool Chance(double p) { return Uniform() < p; }

 private:
  std::uint64_t state_;
};
// A seed from a name, so each sheet's textures differ but never change.
std::uint64_t SeedOf(const std::string& name);

// Calls fn once a frame with cairo saved, clipped to the frame's cell and
// translated so that (0, 0) is the cell's top-left corner. cellX/cellY tell where
// the cell sits in the sheet.
void ForEachFrame(cairo_t* cr, const studio::ImageSpec& entry,
                  const std::function<void(int i, double cellX, double cellY)>& fn);

// Stars on whatever is below: count dots of varying size and brightness in the
// rectangle, a few with a soft glow.
void Starfield(cairo_t* cr, double x, double y, double w, double h, int count,
               std::uint64_t seed, Rgb tint = Hex(0xffffff));

// A speckle texture over the rectangle (clipped by any clip in force): each
// cell x cell block gets colour with a random alpha in [0, strength]. Call with a
// light and a dark colour for a grainy surface.
void NoiseFill(cairo_t* cr, double x, double y, double w, double h, Rgb colour,
               double strength, std::uint64_t seed, int cell = 1);

// A soft radial glow: colour at alpha in the centre fading to nothing at radius.
void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb colour, double alpha = 1.0);

}  // namespace artkit
