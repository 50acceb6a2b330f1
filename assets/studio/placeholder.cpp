// Stand-ins for files nobody has painted or synthesised yet: plainly unfinished,
// but loadable, so the game runs while the work goes on.
#include <cmath>
#include <string>

#include "assets/studio/artkit.h"
#include "assets/studio/internal.h"

namespace studio {

void PlaceholderImage(cairo_t* cr, const ImageSpec& entry) {
  const double fw = entry.frameWidth, fh = entry.frameHeight;
  const double small = std::max(6.0, std::min(12.0, std::min(fw, fh) / 3));
  artkit::ForEachFrame(cr, entry, [&](int i, double, double) {
    cairo_set_source_rgb(cr, 0.1, 0.9, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, fw - 1, fh - 1);
    cairo_stroke(cr);
    artkit::Text(cr, 2, small + 1, std::to_string(i), small, artkit::Hex(0xffff40), true);
    if (fh > 3 * small)
      artkit::Text(cr, 2, 2 * small + 3, entry.name, small * 0.8, artkit::Hex(0xffffff));
  });
}

void PlaceholderSound(Pcm& out, const SoundSpec& entry) {
  out.rate = entry.rate;
  out.channels = entry.channels;
  const bool quiet = entry.run == SoundRun::Music || entry.run == SoundRun::Ambience;
  const int frames = quiet ? entry.rate : entry.rate / 4;
  out.samples.assign(std::size_t(frames) * entry.channels, 0.0f);
  if (quiet) return;
  for (int i = 0; i < frames; ++i) {
    double t = double(i) / entry.rate;
    double env = std::sin(M_PI * i / frames);  // soft in, soft out
    float v = float(0.2 * env * std::sin(2 * M_PI * 660 * t));
    for (int c = 0; c < entry.channels; ++c) out.samples[std::size_t(i) * entry.channels + c] = v;
  }
}

}  // namespace studio
