// Full-screen pictures: the fallen hero (game over) and the story pages and comics
// that scenes show with text over their lower part. Where the game writes white text,
// the picture stays dark.
#include <cmath>
#include <string>
#include <vector>

#include "assets/art/figures_hero.h"
#include "assets/art/figures_kit.h"
#include "assets/art/ui_kit.h"

namespace {

using artkit::Darken;
using artkit::Hex;
using artkit::kOutline;
using artkit::Lighten;
using artkit::Mix;
using artkit::Rgb;
using artkit::SetColour;

void Circle(cairo_t* cr, double x, double y, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

// A figure from the shared humanoid drawer, scaled by s with its feet at (x, floor).
void Figure(cairo_t* cr, const figkit::Look& look, figkit::Pose pose, double x, double floor,
            double s, bool mirror = false) {
  cairo_save(cr);
  cairo_translate(cr, x, floor);
  cairo_scale(cr, mirror ? -s : s, s);
  cairo_translate(cr, -75, -287);
  pose.x = 75;
  pose.floorY = 287;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  figkit::DrawHumanoid(cr, look, pose);
  cairo_restore(cr);
}

// A figure placed by its hip (for poses off the ground, such as lying).
void FigureAt(cairo_t* cr, const figkit::Look& look, figkit::Pose pose, double x, double y,
              double s, bool mirror = false) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, mirror ? -s : s, s);
  pose.ground = false;
  pose.hipAt = {0, 0};
  figkit::DrawHumanoid(cr, look, pose);
  cairo_restore(cr);
}

// The dark band low on a page where the scene writes its lines.
void TextBand(cairo_t* cr, double y0, double fadeFrom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, fadeFrom, 0, y0);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.02, 0.02, 0.05, 0);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.02, 0.02, 0.05, 1);
  cairo_rectangle(cr, 0, fadeFrom, 1024, y0 - fadeFrom);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  uiart::VGradientRect(cr, 0, y0, 1024, 768 - y0, Hex(0x05050c), Hex(0x0a0a16));
}

}  // namespace

// The fallen hero: he lies on the floor in a cone of pale light on the left; the right
// half and the bottom row stay dark for the game-over lines.
PAINT("gfx\\streldead_panel.png") {
  uiart::VGradientRect(cr, 0, 0, 1024, 768, Hex(0x0c0a1a), Hex(0x05040c));
  // light from above on the left
  artkit::Polygon(cr, {{180, 0}, {330, 0}, {520, 600}, {-20, 600}});
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 600);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.55, 0.62, 0.85, 0.35);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.55, 0.62, 0.85, 0.10);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // floor
  uiart::VGradientRect(cr, 0, 560, 1024, 208, Hex(0x14121e), Hex(0x040308));
  artkit::Ellipse(cr, 250, 580, 280, 46);
  SetColour(cr, Hex(0x9aa8d0, 0.22));
  cairo_fill(cr);
  // a few stars far off in the dark
  artkit::Starfield(cr, 0, 0, 1024, 540, 140, 0xdead);
  // the hero, on his back
  figkit::Pose p = figkit::StandPose();
  p.rot = -90;
  p.head = -8;
  p.shN = 40;
  p.elN = 30;
  p.shF = -30;
  p.elF = 20;
  p.kneeN = 18;
  p.hipN = 10;
  p.blink = true;
  FigureAt(cr, figkit::HeroLook(), p, 270, 548, 1.6);
  // the dropped tool beside him
  cairo_save(cr);
  cairo_translate(cr, 430, 566);
  cairo_rotate(cr, 0.3);
  cairo_rectangle(cr, -40, -6, 60, 12);
  artkit::OutlineFill(cr, Hex(0x5b6472), kOutline, 2, 0.3);
  Circle(cr, 30, 0, 14);
  artkit::OutlineFill(cr, Hex(0xc8a040), kOutline, 2, 0.3);
  Circle(cr, 30, 0, 7);
  artkit::OutlineFill(cr, Hex(0x3a90b0), kOutline, 1.5, 0.3);
  cairo_restore(cr);
}
