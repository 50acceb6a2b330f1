// The hero's look and poses, shared by the sheets that show him (his own
// sheets, the creature's grip, the inflatable double).
#pragma once

#include "assets/art/figures_kit.h"

namespace figkit {

Look HeroLook();
Pose HeroStand();
// A cyborg soldier's head (the hero carries one): c its centre, r its radius.
void DrawMetraxHead(cairo_t* cr, P c, double r, double tilt);

}  // namespace figkit
