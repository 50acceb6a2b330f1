// The hero's look and poses, shared by the sheets that show him (his own
// sheets, the creature's grip, the inflatable double).
#pragma once

#include "assets/art/figures_kit.h"

namespace figkit {

Look HeroLook();
Pose HeroStand();
// The library's wing armchair as it stands in the reading frames (cell
// coordinates, facing right before the mirror); the reading frames draw only its
// arm again over his far side. The library's picture paints the chair where he
// sits, so it stays when he gets up.
void DrawReadingChair(cairo_t* cr);
// A cyborg soldier's head (the hero carries one): c its centre, r its radius.
void DrawMetraxHead(cairo_t* cr, P c, double r, double tilt);

}  // namespace figkit
