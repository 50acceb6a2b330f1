// The texture of every glow line: laser beams stretch its centre column and its
// right half, so the profile from the centre outwards is what counts.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "assets/studio/studio.h"

PAINT("gfx\\dot.png") {
  cairo_surface_t* target = cairo_get_target(cr);
  cairo_surface_flush(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  // The peak sits on pixel 64, so the centre column (x = width / 2) holds the full core.
  const double c = entry.width / 2.0;
  const double rim = entry.width / 2.0;
  for (int y = 0; y < entry.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < entry.width; ++x) {
      double d = std::hypot(x - c, y - c) / rim;  // 0 at the centre, 1 at the rim
      double a = 0;
      if (d < 1) {
        // A faint halo rising from about 1 at the rim to about 29 near the middle...
        double halo = 1 + 28 * std::pow(1 - d, 2.2);
        // ...and a bright core a few pixels wide.
        double r = std::hypot(x - c, y - c);
        double core = 255 * std::exp(-(r * r) / (2 * 1.6 * 1.6));
        a = std::max(halo, core);
      }
      std::uint32_t v = std::uint32_t(std::lround(std::clamp(a, 0.0, 255.0)));
      row[x] = v << 24 | v << 16 | v << 8 | v;  // white, premultiplied
    }
  }
  cairo_surface_mark_dirty(target);
}
