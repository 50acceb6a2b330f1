// Full-screen pictures: the fallen hero (game over) and the story pages and comics
// that scenes show with text over their lower part. Where the game writes white text,
// the picture stays dark.
#include <cmath>
#include <functional>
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
// after, if given, draws over it in the figure's own coordinates (e.g. a helmet).
using After = std::function<void(const figkit::Joints&)>;
void Figure(cairo_t* cr, const figkit::Look& look, figkit::Pose pose, double x, double floor,
            double s, bool mirror = false, const After& after = {}) {
  cairo_save(cr);
  cairo_translate(cr, x, floor);
  cairo_scale(cr, mirror ? -s : s, s);
  cairo_translate(cr, -75, -287);
  pose.x = 75;
  pose.floorY = 287;
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  figkit::Joints j = figkit::DrawHumanoid(cr, look, pose);
  cairo_set_matrix(cr, &m);
  if (after) after(j);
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
  // a few stars far off in the dark, and dust drifting in the light
  artkit::Starfield(cr, 0, 0, 1024, 540, 140, 0xdead);
  artkit::Rng dust(0xd057);
  for (int i = 0; i < 40; ++i) {
    double y = dust.Range(20, 540), x = dust.Range(180 - y * 0.33, 330 + y * 0.33);
    Circle(cr, x, y, dust.Range(0.8, 1.8));
    SetColour(cr, Hex(0xd8e0ff, dust.Range(0.5, 0.9)));
    cairo_fill(cr);
  }
  // the hero, on his back
  figkit::Pose p = figkit::StandPose();
  p.rot = -90;
  p.head = -8;
  p.shF = 160;
  p.elF = 30;
  p.shN = -12;
  p.elN = 6;
  p.hipN = 14;
  p.kneeN = 26;
  p.hipF = -2;
  p.kneeF = 4;
  p.blink = true;
  FigureAt(cr, figkit::HeroLook(), p, 300, 546, 1.75);
  // the dropped tool beside him
  cairo_save(cr);
  cairo_translate(cr, 120, 612);
  cairo_rotate(cr, -0.25);
  cairo_rectangle(cr, -40, -6, 60, 12);
  artkit::OutlineFill(cr, Hex(0x5b6472), kOutline, 2, 0.3);
  Circle(cr, 30, 0, 14);
  artkit::OutlineFill(cr, Hex(0xc8a040), kOutline, 2, 0.3);
  Circle(cr, 30, 0, 7);
  artkit::OutlineFill(cr, Hex(0x3a90b0), kOutline, 1.5, 0.3);
  cairo_restore(cr);
}

namespace {

// The cyborg soldiers and their gilded leader, as their own sheets show them.
figkit::Look MetraxLook(bool leader) {
  figkit::Look l;
  l.head = figkit::HeadKind::Helmet;
  l.outfit = figkit::Outfit::Armour;
  l.top = Hex(0x8c96a8);
  l.topTrim = Hex(0x525a6a);
  l.legs = Hex(0x262a34);
  l.shoes = Hex(0x3c4250);
  l.accent = Hex(0xff4a30);
  l.skin = Hex(0x9aa2b0);
  l.bulk = 1.25;
  if (leader) {
    l.top = Hex(0xc8a248);
    l.topTrim = Hex(0x8a6a2a);
    l.legs = Hex(0x3a2030);
    l.accent = Hex(0xff9a20);
    l.scale = 1.04;
    l.bulk = 1.3;
  }
  return l;
}

// The cyborg helmet seen from the front, over the drawer's head.
void FrontHelmet(const figkit::Joints& j, cairo_t* cr, Rgb shell = Hex(0xa7adb8)) {
  const double r = j.headR * 1.42, x = j.headC.x, y = j.headC.y - j.headR * 0.12;
  cairo_new_path(cr);
  cairo_move_to(cr, x - r, y + r * 0.3);
  cairo_curve_to(cr, x - r * 1.08, y - r * 1.4, x + r * 1.08, y - r * 1.4, x + r, y + r * 0.3);
  cairo_line_to(cr, x + r * 0.7, y + r * 0.95);
  cairo_line_to(cr, x - r * 0.7, y + r * 0.95);
  cairo_close_path(cr);
  artkit::OutlineFill(cr, shell, kOutline, 2, 0.35);
  artkit::RoundedRect(cr, x - r * 0.8, y - r * 0.2, r * 1.6, r * 0.42, r * 0.2);
  artkit::OutlineFill(cr, Hex(0x201820), kOutline, 1.5, 0);
  artkit::Glow(cr, x, y, r * 0.9, Hex(0xff3020), 0.6);
  artkit::RoundedRect(cr, x - r * 0.65, y - r * 0.1, r * 1.3, r * 0.2, r * 0.1);
  SetColour(cr, Hex(0xff5a3a));
  cairo_fill(cr);
  for (int i = -2; i <= 2; ++i)
    uiart::Line(cr, x + i * r * 0.18, y + r * 0.45, x + i * r * 0.18, y + r * 0.8, Hex(0x3a3e46),
                1.6);
  uiart::Line(cr, x, y - r * 0.95, x, y - r * 0.3, Hex(0x6c727e), 2);
}

// A cryo pod at (x, y) of size w x h, its glass door swung open, ice cracked.
void CryoPod(cairo_t* cr, double x, double y, double w, double h, bool open) {
  artkit::RoundedRect(cr, x, y, w, h, w / 2);
  artkit::OutlineFill(cr, Hex(0x5a6a80), kOutline, 3, 0.3);
  artkit::RoundedRect(cr, x + 12, y + 14, w - 24, h - 28, (w - 24) / 2);
  uiart::GradientFillPreserve(cr, Hex(0x9ad8f0), Hex(0x2a6a98));
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  artkit::Glow(cr, x + w / 2, y + h * 0.45, w * 0.7, Hex(0xb0f0ff), 0.5);
  // frost at the pod's foot
  artkit::Polygon(cr, {{x + 12, y + h - 40},
                       {x + w * 0.3, y + h - 62},
                       {x + w * 0.5, y + h - 44},
                       {x + w * 0.75, y + h - 70},
                       {x + w - 12, y + h - 40},
                       {x + w - 12, y + h - 14},
                       {x + 12, y + h - 14}});
  artkit::OutlineFill(cr, Hex(0xe8f8ff), Hex(0x4a7aa0), 2, 0.2);
  if (open) {
    // the door stands open to the side, its glass cracked
    artkit::Polygon(cr, {{x + w - 6, y + 20},
                         {x + w + 40, y + 44},
                         {x + w + 40, y + h - 44},
                         {x + w - 6, y + h - 20}});
    artkit::OutlineFill(cr, Hex(0x7ab8d8), kOutline, 3, 0.4);
    uiart::Line(cr, x + w + 4, y + 70, x + w + 30, y + 130, Hex(0xffffff, 0.8), 2);
    uiart::Line(cr, x + w + 30, y + 130, x + w + 14, y + 190, Hex(0xffffff, 0.8), 2);
    uiart::Line(cr, x + w + 30, y + 130, x + w + 38, y + 170, Hex(0xffffff, 0.8), 2);
  } else {
    uiart::Line(cr, x + w * 0.3, y + 40, x + w * 0.55, y + 120, Hex(0xffffff, 0.7), 2);
    uiart::Line(cr, x + w * 0.55, y + 120, x + w * 0.4, y + 200, Hex(0xffffff, 0.7), 2);
  }
  // lamp on top
  Circle(cr, x + w / 2, y + 8, 6);
  artkit::OutlineFill(cr, Hex(0xff5a3a), kOutline, 1.5, 0.4);
}

void IceChunk(cairo_t* cr, double x, double y, double s) {
  artkit::Polygon(cr, {{x - 20 * s, y},
                       {x - 14 * s, y - 16 * s},
                       {x + 2 * s, y - 22 * s},
                       {x + 18 * s, y - 10 * s},
                       {x + 22 * s, y}});
  artkit::OutlineFill(cr, Hex(0xd8f0ff), Hex(0x3a6a90), 2, 0.4);
  uiart::Line(cr, x - 8 * s, y - 14 * s, x + 4 * s, y - 18 * s, Hex(0xffffff), 2);
}

}  // namespace

// The awakened cyborgs climbing from their pods; the text runs over the dark lower part.
PAINT("gfx\\15_metraxintro.png") {
  // the tomb's frozen hall
  uiart::VGradientRect(cr, 0, 0, 1024, 560, Hex(0x1c2a44), Hex(0x3a5474));
  for (double x = 0; x < 1024; x += 128) {
    cairo_rectangle(cr, x, 0, 10, 560);
    SetColour(cr, Hex(0x14203a));
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0, 40, 1024, 14);
  artkit::OutlineFill(cr, Hex(0x4a5a78), kOutline, 2, 0.3);
  // icicles from the ceiling band
  artkit::Rng rng(0x15c);
  for (double x = 8; x < 1024; x += rng.Range(14, 30)) {
    double len = rng.Range(12, 46);
    artkit::Polygon(cr, {{x, 54}, {x + 8, 54}, {x + 4, 54 + len}});
    artkit::OutlineFill(cr, Hex(0xe0f4ff), Hex(0x5a8ab0), 1.2, 0.2);
  }
  // pods along the back wall
  for (int i = 0; i < 5; ++i) CryoPod(cr, 40 + i * 196, 110, 120, 360, i != 2);
  // the floor, frosted
  uiart::VGradientRect(cr, 0, 470, 1024, 90, Hex(0x6a88a8), Hex(0x2a3a54));
  uiart::Line(cr, 0, 470, 1024, 470, kOutline, 2.5);
  artkit::NoiseFill(cr, 0, 472, 1024, 88, Hex(0xffffff), 0.25, 0x15d, 2);
  // the soldiers: one still climbing out, two marching, the leader in front
  figkit::Pose climb = figkit::StandPose();
  climb.lean = 26;
  climb.hipN = 40;
  climb.kneeN = 60;
  climb.shN = 70;
  climb.elN = 20;
  climb.shF = 90;
  climb.elF = 10;
  Figure(cr, MetraxLook(false), climb, 110, 470, 1.05);
  figkit::Pose walk = figkit::WalkPose(0.25, 0.8, 0.8);
  walk.view = figkit::View::Front;
  Figure(cr, MetraxLook(false), walk, 300, 500, 1.25, false,
         [&](const figkit::Joints& j) { FrontHelmet(j, cr); });
  figkit::Pose walk2 = figkit::WalkPose(0.75, 0.8, 0.8);
  walk2.view = figkit::View::Front;
  Figure(cr, MetraxLook(false), walk2, 760, 500, 1.25, false,
         [&](const figkit::Joints& j) { FrontHelmet(j, cr); });
  figkit::Pose lead = figkit::StandPose();
  lead.view = figkit::View::Front;
  lead.armOutL = 24;
  lead.elbowL = 60;
  lead.armOutR = 14;
  lead.elbowR = 20;
  Figure(cr, MetraxLook(true), lead, 530, 548, 1.55, false,
         [&](const figkit::Joints& j) { FrontHelmet(j, cr, Hex(0xd8b458)); });
  Figure(cr, MetraxLook(false), walk, 960, 470, 0.95, true,
         [&](const figkit::Joints& j) { FrontHelmet(j, cr); });
  // ice chunks and mist on the floor
  IceChunk(cr, 200, 552, 1.6);
  IceChunk(cr, 660, 556, 1.2);
  IceChunk(cr, 900, 552, 1.8);
  for (int i = 0; i < 12; ++i) artkit::Glow(cr, i * 96, 540, 90, Hex(0xd8ecff), 0.35);
  TextBand(cr, 566, 500);
}

namespace {

// The reptile people as their own sheets show them; the chief a little larger.
figkit::Look DraskanLook(bool chief) {
  figkit::Look l;
  l.head = figkit::HeadKind::Reptile;
  l.outfit = figkit::Outfit::Uniform;
  l.skin = Hex(0x5e9e4a);
  l.top = Hex(0x5a3a7a);
  l.topTrim = Hex(0xc8a040);
  l.legs = Hex(0x5e9e4a);
  l.shoes = Hex(0xe0d8b0);
  l.accent = Hex(0xff3a4a);
  l.tail = true;
  l.scale = chief ? 1.04 : 0.97;
  if (chief) l.top = Hex(0x6a2a4a);
  return l;
}

// A comic panel: runs fn clipped to the panel, then draws its border.
template <typename F>
void Panel(cairo_t* cr, double x, double y, double w, double h, F fn) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  fn();
  cairo_restore(cr);
  cairo_rectangle(cr, x, y, w, h);
  SetColour(cr, Hex(0xf4f0e8));
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  cairo_rectangle(cr, x - 4, y - 4, w + 8, h + 8);
  SetColour(cr, kOutline);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_rectangle(cr, x + 4, y + 4, w - 8, h - 8);
  cairo_stroke(cr);
}

// A comic caption box with a line of dark text.
void Caption(cairo_t* cr, double x, double y, const std::string& text, double size = 18) {
  double w = artkit::TextWidth(cr, text, size, true) + 24;
  cairo_rectangle(cr, x, y, w, size + 16);
  artkit::OutlineFill(cr, Hex(0xfff4c0), kOutline, 2.5, 0);
  artkit::Text(cr, x + 12, y + size + 6, text, size, Hex(0x1a1420), true);
}

// The doomsday bomb: a huge finned cylinder with a display; live or dead.
void DoomsdayBomb(cairo_t* cr, double cx, double base, double s, bool live) {
  cairo_save(cr);
  cairo_translate(cr, cx, base);
  cairo_scale(cr, s, s);
  artkit::Polygon(cr, {{-70, 0}, {-110, 0}, {-70, -90}});
  artkit::OutlineFill(cr, Hex(0x5a6a4a), kOutline, 3, 0.3);
  artkit::Polygon(cr, {{70, 0}, {110, 0}, {70, -90}});
  artkit::OutlineFill(cr, Hex(0x5a6a4a), kOutline, 3, 0.3);
  cairo_new_path(cr);
  cairo_move_to(cr, -70, 0);
  cairo_line_to(cr, -70, -260);
  cairo_curve_to(cr, -70, -330, 70, -330, 70, -260);
  cairo_line_to(cr, 70, 0);
  cairo_close_path(cr);
  artkit::OutlineFill(cr, live ? Hex(0x7a8a5a) : Hex(0x6a7060), kOutline, 3, 0.35);
  for (double y : {-60.0, -200.0}) {
    cairo_rectangle(cr, -72, y, 144, 16);
    artkit::OutlineFill(cr, Hex(0x3a3e34), kOutline, 2.5, 0.2);
  }
  // hazard band and display
  cairo_save(cr);
  cairo_rectangle(cr, -70, -150, 140, 26);
  cairo_clip(cr);
  cairo_rectangle(cr, -70, -150, 140, 26);
  SetColour(cr, Hex(0xf0c020));
  cairo_fill(cr);
  for (int i = -3; i < 10; ++i) {
    artkit::Polygon(cr, {{-70 + i * 22.0, -124},
                         {-58 + i * 22.0, -124},
                         {-40 + i * 22.0, -150},
                         {-52 + i * 22.0, -150}});
    SetColour(cr, Hex(0x1a1420));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  artkit::RoundedRect(cr, -44, -112, 88, 40, 6);
  artkit::OutlineFill(cr, live ? Hex(0x102018) : Hex(0x1a1c1e), kOutline, 2.5, 0);
  if (live) {
    artkit::Glow(cr, 0, -92, 50, Hex(0xff3020), 0.5);
    artkit::TextIn(cr, "DejaVu Sans Mono", 0, -83, "00:10", 24, Hex(0xff5a3a), true,
                   artkit::Align::Centre);
  } else {
    artkit::TextIn(cr, "DejaVu Sans Mono", 0, -83, "--:--", 24, Hex(0x3a4040), true,
                   artkit::Align::Centre);
  }
  // the cold symbol on its nose
  for (int k = 0; k < 3; ++k) {
    double a = k * M_PI / 3;
    uiart::Line(cr, -18 * std::cos(a), -260 - 18 * std::sin(a), 18 * std::cos(a),
                -260 + 18 * std::sin(a), live ? Hex(0xc0f0ff) : Hex(0x8a9aa0), 5);
  }
  cairo_restore(cr);
}

}  // namespace

// The hero led off by a reptile guard to their underground base, where the doomsday
// bomb waits; the lower part stays dark for the eight lines.
PAINT("gfx\\draskan_comic.png") {
  uiart::VGradientRect(cr, 0, 0, 1024, 768, Hex(0x0c0a14), Hex(0x05050a));
  // left panel: the walk down the tunnel
  Panel(cr, 20, 20, 470, 530, [&] {
    uiart::VGradientRect(cr, 20, 20, 470, 530, Hex(0x3a2e2a), Hex(0x1a1412));
    // tunnel arches receding
    for (int k = 0; k < 4; ++k) {
      double w = 420 - k * 90, h = 460 - k * 100, x = 255 - w / 2, y = 540 - h;
      cairo_new_path(cr);
      cairo_move_to(cr, x, 550);
      cairo_line_to(cr, x, y + w / 2);
      cairo_arc(cr, x + w / 2, y + w / 2, w / 2, M_PI, 2 * M_PI);
      cairo_line_to(cr, x + w, 550);
      uiart::Stroke(cr, Mix(Hex(0x6a5a4a), Hex(0x2a2220), k / 4.0), 14 - k * 3);
    }
    for (int k = 0; k < 3; ++k) {
      Circle(cr, 110 + k * 150, 90 + (k % 2) * 30, 8);
      artkit::Glow(cr, 110 + k * 150, 90 + (k % 2) * 30, 50, Hex(0xff6a30), 0.5);
      SetColour(cr, Hex(0xffb070));
      cairo_fill(cr);
    }
    uiart::VGradientRect(cr, 20, 470, 470, 80, Hex(0x4a3a30), Hex(0x2a2018));
    figkit::Pose hero = figkit::WalkPose(0.3, 0.7, 0);
    hero.shN = 160;
    hero.elN = 30;
    hero.shF = 150;
    hero.elF = 40;
    hero.head = -6;
    Figure(cr, figkit::HeroLook(), hero, 320, 520, 1.35);
    figkit::Pose guard = figkit::WalkPose(0.8, 0.7, 0.3);
    guard.shN = 70;
    guard.elN = 20;
    guard.handN = figkit::Hand::Grip;
    Figure(cr, DraskanLook(false), guard, 140, 528, 1.4, false, [&](const figkit::Joints& j) {
      // the stun gun, aimed at the hero's back
      cairo_save(cr);
      cairo_translate(cr, j.handN.x, j.handN.y);
      cairo_rotate(cr, (j.armAngleN - 90) * M_PI / 180);
      artkit::RoundedRect(cr, -4, -8, 38, 12, 4);
      artkit::OutlineFill(cr, Hex(0x4a4a5a), kOutline, 2, 0.3);
      Circle(cr, 36, -2, 4);
      SetColour(cr, Hex(0xff5a4a));
      cairo_fill(cr);
      cairo_restore(cr);
    });
    Caption(cr, 36, 36, "Deep below the city...");
  });
  // right panel: the base and its bomb
  Panel(cr, 510, 20, 494, 530, [&] {
    uiart::VGradientRect(cr, 510, 20, 494, 530, Hex(0x1a2a3a), Hex(0x0c141c));
    for (double x = 520; x < 1004; x += 60) {
      cairo_rectangle(cr, x, 20, 6, 530);
      SetColour(cr, Hex(0x22344a));
      cairo_fill(cr);
    }
    // a wall screen: the Earth turning white with frost
    artkit::RoundedRect(cr, 560, 60, 150, 120, 10);
    artkit::OutlineFill(cr, Hex(0x0a1a20), kOutline, 3, 0);
    Circle(cr, 635, 120, 44);
    artkit::OutlineFill(cr, Hex(0x3a7ad8), kOutline, 2, 0.3);
    cairo_save(cr);
    Circle(cr, 635, 120, 43);
    cairo_clip(cr);
    artkit::Polygon(cr, {{600, 100}, {626, 92}, {640, 110}, {622, 134}, {604, 126}});
    artkit::Polygon(cr, {{646, 128}, {668, 116}, {676, 140}, {654, 154}});
    SetColour(cr, Hex(0x5ab05a));
    cairo_fill(cr);
    // the cold spreading down from the top
    cairo_new_path(cr);
    cairo_move_to(cr, 580, 60);
    cairo_line_to(cr, 690, 60);
    cairo_line_to(cr, 690, 112);
    for (double x = 690; x >= 580; x -= 10)
      cairo_line_to(cr, x, 112 + ((int(x) / 10) % 2 ? 8 : -4));
    cairo_close_path(cr);
    SetColour(cr, Hex(0xf0faff));
    cairo_fill(cr);
    cairo_restore(cr);
    Circle(cr, 635, 120, 44);
    SetColour(cr, kOutline);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    artkit::Text(cr, 635, 172, "-80", 14, Hex(0x8ad8ff), true, artkit::Align::Centre);
    uiart::VGradientRect(cr, 510, 470, 494, 80, Hex(0x3a4a58), Hex(0x1a242c));
    DoomsdayBomb(cr, 860, 500, 1.2, true);
    figkit::Pose chief = figkit::StandPose();
    chief.shN = 110;
    chief.elN = 10;
    chief.handN = figkit::Hand::Point;
    chief.mouth = true;
    Figure(cr, DraskanLook(true), chief, 700, 530, 1.35);
    figkit::Pose hero = figkit::StandPose();
    hero.frown = true;
    Figure(cr, figkit::HeroLook(), hero, 580, 536, 1.2, true);
  });
  TextBand(cr, 566, 556);
}

// Back in the backyard: the doomsday bomb stands cold and dead, the hero looks it over.
PAINT("gfx\\draskan_comic2.png") {
  uiart::VGradientRect(cr, 0, 0, 1024, 768, Hex(0x0c0a14), Hex(0x05050a));
  Panel(cr, 20, 20, 984, 456, [&] {
    // evening sky over brick walls
    uiart::VGradientRect(cr, 20, 20, 984, 456, Hex(0x4a6a9a), Hex(0xe0a070));
    for (int i = 0; i < 5; ++i) {
      double x = 60 + i * 210, y = 70 + (i % 2) * 40;
      Circle(cr, x, y, 22);
      Circle(cr, x + 26, y - 10, 26);
      Circle(cr, x + 54, y, 20);
      SetColour(cr, Hex(0xf0d8d0, 0.8));
      cairo_fill(cr);
    }
    // brick wall across the back
    cairo_rectangle(cr, 20, 180, 984, 230);
    artkit::OutlineFill(cr, Hex(0x9a4a34), kOutline, 3, 0.15);
    for (double y = 196; y < 410; y += 18) {
      uiart::Line(cr, 20, y, 1004, y, Hex(0x6a2a1e), 2);
      for (double x = 20 + (int(y) / 18 % 2) * 22; x < 1004; x += 44)
        uiart::Line(cr, x, y, x, y + 18, Hex(0x6a2a1e), 2);
    }
    // a window in the wall, dark
    artkit::RoundedRect(cr, 110, 220, 120, 110, 4);
    artkit::OutlineFill(cr, Hex(0x2a3040), kOutline, 3, 0.2);
    uiart::Line(cr, 170, 220, 170, 330, Hex(0xc8c0b0), 5);
    uiart::Line(cr, 110, 275, 230, 275, Hex(0xc8c0b0), 5);
    // the yard's paving
    uiart::VGradientRect(cr, 20, 408, 984, 68, Hex(0x8a8a84), Hex(0x5a5a56));
    uiart::Line(cr, 20, 408, 1004, 408, kOutline, 3);
    for (double x = 40; x < 1004; x += 90) uiart::Line(cr, x, 408, x - 30, 476, Hex(0x4a4a46), 2);
    // bins
    artkit::RoundedRect(cr, 830, 300, 70, 120, 8);
    artkit::OutlineFill(cr, Hex(0x3a6a4a), kOutline, 3, 0.3);
    artkit::RoundedRect(cr, 824, 292, 82, 16, 6);
    artkit::OutlineFill(cr, Hex(0x2a5a3a), kOutline, 3, 0.3);
    // the cold, dead bomb, a bird resting on it
    const double bombScale = 1.05, bombTop = 446 - 312 * bombScale;
    DoomsdayBomb(cr, 560, 446, bombScale, false);
    cairo_save(cr);
    cairo_translate(cr, 556, bombTop - 8);
    artkit::Ellipse(cr, 0, 0, 16, 11);
    artkit::OutlineFill(cr, Hex(0x6a6a70), kOutline, 2, 0.3);
    Circle(cr, 12, -10, 8);
    artkit::OutlineFill(cr, Hex(0x7a7a80), kOutline, 2, 0.3);
    artkit::Polygon(cr, {{19, -11}, {28, -8}, {19, -6}});
    artkit::OutlineFill(cr, Hex(0xf0b030), kOutline, 1.5, 0);
    Circle(cr, 14, -12, 1.8);
    SetColour(cr, kOutline);
    cairo_fill(cr);
    uiart::Line(cr, -4, 10, -6, 16, Hex(0xf0b030), 2);
    uiart::Line(cr, 4, 10, 4, 16, Hex(0xf0b030), 2);
    cairo_restore(cr);
    // the hero, looking it over, hand on chin
    figkit::Pose hero = figkit::StandPose();
    hero.shN = 30;
    hero.elN = 130;
    hero.head = 8;
    hero.lean = 4;
    Figure(cr, figkit::HeroLook(), hero, 330, 470, 1.35);
  });
  TextBand(cr, 492, 480);
}

namespace {

// A burst of fire: layered jagged blobs from dark red outside to white-yellow inside.
void Explosion(cairo_t* cr, double cx, double cy, double r, std::uint64_t seed) {
  artkit::Rng rng(seed);
  const Rgb layers[4] = {Hex(0xa02a10), Hex(0xf06a18), Hex(0xffb830), Hex(0xfff4b0)};
  artkit::Glow(cr, cx, cy, r * 1.8, Hex(0xff8a30), 0.6);
  for (int k = 0; k < 4; ++k) {
    double rr = r * (1.0 - k * 0.22);
    cairo_new_path(cr);
    int n = 18;
    for (int i = 0; i < n; ++i) {
      double a = i * 2 * M_PI / n;
      double rad = rr * (i % 2 ? 0.72 + rng.Range(0, 0.12) : 1.0 + rng.Range(0, 0.18));
      double x = cx + rad * std::cos(a), y = cy + rad * std::sin(a) * 0.85;
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    artkit::OutlineFill(cr, layers[k], k == 0 ? kOutline : layers[k], k == 0 ? 3 : 0, 0.2);
  }
}

// A flying piece of a blue robot: a plate, an arm or a domed head.
void Debris(cairo_t* cr, double x, double y, double s, double turn, int kind) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, turn);
  cairo_scale(cr, s, s);
  if (kind == 0) {
    artkit::Polygon(cr, {{-16, -10}, {14, -14}, {18, 8}, {-12, 12}});
    artkit::OutlineFill(cr, Hex(0x3a64c8), kOutline, 2.5, 0.35);
  } else if (kind == 1) {
    artkit::RoundedRect(cr, -20, -5, 40, 10, 5);
    artkit::OutlineFill(cr, Hex(0x5a7ad0), kOutline, 2.5, 0.3);
    Circle(cr, 22, 0, 7);
    artkit::OutlineFill(cr, Hex(0x8a96aa), kOutline, 2, 0.3);
  } else {
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 18, M_PI, 2 * M_PI);
    cairo_line_to(cr, 18, 8);
    cairo_line_to(cr, -18, 8);
    cairo_close_path(cr);
    artkit::OutlineFill(cr, Hex(0x3a64c8), kOutline, 2.5, 0.35);
    Circle(cr, 0, -4, 5);
    artkit::OutlineFill(cr, Hex(0xff3a2a), kOutline, 1.5, 0.5);
  }
  cairo_restore(cr);
}

}  // namespace

// The robots' base going up in flames; the text runs over the dark lower part.
PAINT("gfx\\vethraexplode_intro.png") {
  uiart::VGradientRect(cr, 0, 0, 1024, 768, Hex(0x0c0a14), Hex(0x05050a));
  Panel(cr, 20, 20, 984, 556, [&] {
    uiart::VGradientRect(cr, 20, 20, 984, 556, Hex(0x1a0c2a), Hex(0x6a2a2a));
    artkit::Starfield(cr, 20, 20, 984, 250, 160, 0x7e7);
    // the base: domes, towers and a long hall on a rocky ledge
    cairo_rectangle(cr, 20, 470, 984, 110);
    artkit::OutlineFill(cr, Hex(0x2a2028), kOutline, 3, 0.2);
    for (int i = 0; i < 3; ++i) {
      double x = 160 + i * 330;
      cairo_new_path(cr);
      cairo_arc(cr, x, 470, 90 - i * 10, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      artkit::OutlineFill(cr, Hex(0x4a5a7a), kOutline, 3, 0.35);
      for (int k = 0; k < 5; ++k) {
        Circle(cr, x - 50 + k * 25, 440, 5);
        SetColour(cr, Hex(0xffd060));
        cairo_fill(cr);
      }
    }
    cairo_rectangle(cr, 300, 300, 420, 170);
    artkit::OutlineFill(cr, Hex(0x3a4660), kOutline, 3, 0.3);
    for (double x = 320; x < 700; x += 50) {
      cairo_rectangle(cr, x, 330, 30, 20);
      SetColour(cr, Hex(0xffb040));
      cairo_fill(cr);
    }
    for (double x : {260.0, 760.0}) {
      cairo_rectangle(cr, x - 18, 180, 36, 290);
      artkit::OutlineFill(cr, Hex(0x5a6680), kOutline, 3, 0.3);
      Circle(cr, x, 172, 16);
      artkit::OutlineFill(cr, Hex(0xff4030), kOutline, 2.5, 0.4);
    }
    // the fire breaking out of the hall and the domes
    Explosion(cr, 520, 300, 190, 11);
    Explosion(cr, 250, 380, 100, 12);
    Explosion(cr, 800, 360, 120, 13);
    Explosion(cr, 640, 150, 80, 14);
    // smoke
    for (int i = 0; i < 8; ++i) {
      Circle(cr, 380 + i * 40, 90 - (i % 3) * 20, 40);
      SetColour(cr, Hex(0x3a2a30, 0.8));
      cairo_fill(cr);
    }
    Explosion(cr, 520, 290, 110, 15);
    // robot pieces flying out
    artkit::Rng rng(0xdeb);
    for (int i = 0; i < 14; ++i) {
      double a = rng.Range(-M_PI, 0), d = rng.Range(200, 420);
      Debris(cr, 520 + d * std::cos(a) * 1.1, 300 + d * std::sin(a) * 0.6, rng.Range(0.8, 1.6),
             rng.Range(0, 6.28), i % 3);
    }
    // sparks
    for (int i = 0; i < 30; ++i) {
      double a = rng.Range(0, 2 * M_PI), d0 = rng.Range(120, 200), d1 = d0 + rng.Range(20, 60);
      uiart::Line(cr, 520 + d0 * std::cos(a), 300 + d0 * std::sin(a), 520 + d1 * std::cos(a),
                  300 + d1 * std::sin(a), Hex(0xfff0a0), 2.5);
    }
  });
  TextBand(cr, 592, 580);
}

namespace {

// The companion as her own sheets show her (rose jumpsuit, white boots).
figkit::Look PelkaLookUi() {
  figkit::Look l;
  l.head = figkit::HeadKind::Companion;
  l.outfit = figkit::Outfit::Jumpsuit;
  l.scale = 0.95;
  l.skin = Hex(0xe8b890);
  l.hair = Hex(0x5a2a1e);
  l.eye = Hex(0x2a6a4a);
  l.lips = Hex(0xc05060);
  l.top = Hex(0xd27482);
  l.topTrim = Hex(0xa24a5c);
  l.legs = Hex(0xd27482);
  l.shoes = Hex(0xece6f0);
  l.belt = Hex(0xc4c8d6);
  l.accent = Hex(0x5ad2dc);
  return l;
}

void Cat(cairo_t* cr, double x, double base, double s, Rgb fur, bool mirror) {
  cairo_save(cr);
  cairo_translate(cr, x, base);
  cairo_scale(cr, mirror ? -s : s, s);
  cairo_new_path(cr);
  cairo_move_to(cr, 10, -4);
  cairo_curve_to(cr, 30, -4, 34, -26, 24, -34);
  uiart::Stroke(cr, kOutline, 8);
  cairo_new_path(cr);
  cairo_move_to(cr, 10, -4);
  cairo_curve_to(cr, 30, -4, 34, -26, 24, -34);
  uiart::Stroke(cr, fur, 4.5);
  artkit::Ellipse(cr, 0, -16, 14, 17);
  artkit::OutlineFill(cr, fur, kOutline, 2, 0.3);
  Circle(cr, -2, -40, 11);
  artkit::OutlineFill(cr, fur, kOutline, 2, 0.3);
  artkit::Polygon(cr, {{-12, -44}, {-11, -58}, {-3, -48}});
  artkit::OutlineFill(cr, fur, kOutline, 2, 0.2);
  artkit::Polygon(cr, {{0, -49}, {7, -58}, {9, -43}});
  artkit::OutlineFill(cr, fur, kOutline, 2, 0.2);
  Circle(cr, -6, -41, 1.8);
  Circle(cr, 2, -41, 1.8);
  SetColour(cr, kOutline);
  cairo_fill(cr);
  cairo_restore(cr);
}

void SuburbHouse(cairo_t* cr, double x, double base, double w, double h, Rgb wall, Rgb roof) {
  cairo_rectangle(cr, x, base - h, w, h);
  artkit::OutlineFill(cr, wall, kOutline, 3, 0.2);
  artkit::Polygon(cr,
                  {{x - 12, base - h}, {x + w / 2, base - h - w * 0.45}, {x + w + 12, base - h}});
  artkit::OutlineFill(cr, roof, kOutline, 3, 0.3);
  for (int i = 0; i < 2; ++i) {
    cairo_rectangle(cr, x + w * (0.14 + i * 0.5), base - h * 0.78, w * 0.24, h * 0.26);
    artkit::OutlineFill(cr, Hex(0xa8dcff), kOutline, 2.5, 0.3);
  }
  cairo_rectangle(cr, x + w * 0.4, base - h * 0.42, w * 0.2, h * 0.42);
  artkit::OutlineFill(cr, Hex(0x5a7ab0), kOutline, 2.5, 0.2);
}

}  // namespace

// Farewell in the home town: the companion walks off down the block with her potted
// plant towards her aunt's house and its many cats; the hero watches from his ship.
PAINT("gfx\\brindle_comic.png") {
  uiart::VGradientRect(cr, 0, 0, 1024, 768, Hex(0x0c0a14), Hex(0x05050a));
  Panel(cr, 20, 20, 984, 536, [&] {
    uiart::VGradientRect(cr, 20, 20, 984, 536, Hex(0x5aa0e8), Hex(0xf0d8b0));
    artkit::Glow(cr, 860, 110, 120, Hex(0xfff0c0), 0.6);
    Circle(cr, 860, 110, 46);
    artkit::OutlineFill(cr, Hex(0xfff0a0), Hex(0xe0a040), 3, 0.2);
    // the street down the block, receding to the right
    SuburbHouse(cr, 420, 350, 150, 120, Hex(0xf0e0c8), Hex(0xb04a3a));
    SuburbHouse(cr, 620, 330, 120, 96, Hex(0xd8e0f0), Hex(0x6a4a8a));
    SuburbHouse(cr, 790, 315, 96, 78, Hex(0xf0d0d8), Hex(0x8a4a2a));
    cairo_rectangle(cr, 20, 350, 984, 206);
    uiart::GradientFillPreserve(cr, Hex(0x6ac060), Hex(0x3a9040));
    cairo_new_path(cr);
    artkit::Polygon(cr, {{20, 470}, {1004, 352}, {1004, 380}, {20, 556}});
    artkit::OutlineFill(cr, Hex(0xb8b0a8), kOutline, 3, 0.2);
    // garden walls with cats
    cairo_rectangle(cr, 600, 330, 404, 24);
    artkit::OutlineFill(cr, Hex(0xc8a880), kOutline, 2.5, 0.2);
    Cat(cr, 650, 330, 0.9, Hex(0xf0a040), false);
    Cat(cr, 720, 330, 0.8, Hex(0x3a3a40), true);
    Cat(cr, 880, 330, 0.7, Hex(0xf0f0f0), false);
    Cat(cr, 940, 330, 0.7, Hex(0x9a9aa8), true);
    Cat(cr, 812, 292, 0.55, Hex(0xf0a040), false);
    // the companion, small, walking away down the pavement with her plant
    figkit::Pose walk = figkit::WalkPose(0.4, 0.8, 0.2);
    walk.shN = 55;
    walk.elN = 70;
    walk.shF = 55;
    walk.elF = 70;
    Figure(cr, PelkaLookUi(), walk, 560, 420, 0.62, false, [&](const figkit::Joints& j) {
      // the plant in her arms
      const double x = (j.handN.x + j.handF.x) / 2 + 2, y = (j.handN.y + j.handF.y) / 2 - 6;
      artkit::Polygon(cr, {{x - 17, y - 6}, {x + 17, y - 6}, {x + 13, y + 22}, {x - 13, y + 22}});
      artkit::OutlineFill(cr, Hex(0xc8643a), kOutline, 2.5, 0.3);
      for (int k = -2; k <= 2; ++k) {
        cairo_save(cr);
        cairo_translate(cr, x + k * 7, y - 8);
        cairo_rotate(cr, k * 0.35);
        artkit::Ellipse(cr, 0, -16 + std::abs(k) * 3, 6, 17);
        cairo_restore(cr);
        artkit::OutlineFill(cr, Hex(0x3a9a40), kOutline, 2, 0.3);
      }
      artkit::Polygon(cr, {{x - 8, y - 26}, {x - 2, y - 36}, {x + 4, y - 26}});
      Circle(cr, x + 6, y - 40, 5);
      artkit::OutlineFill(cr, Hex(0xf06a8a), kOutline, 1.5, 0.3);
    });
    // the ship at the left, door open, and the hero watching her go
    cairo_save(cr);
    cairo_translate(cr, 150, 300);
    uiart::Ship(cr, 0, 0, 2.6, false, true);
    cairo_restore(cr);
    figkit::Pose watch = figkit::StandPose();
    watch.head = 4;
    watch.shN = 10;
    watch.elN = 40;
    Figure(cr, figkit::HeroLook(), watch, 300, 548, 1.5);
  });
  TextBand(cr, 566, 556);
}

namespace {

// A crystal being as its own sheets show it: a pale blue crystal body tapering to a
// point, a shoulder plate, a cube head with two horns and a violet core; tint shifts
// the blue a little so the three can be told apart.
void Quassid(cairo_t* cr, double cx, double base, double s, Rgb tint, double tilt) {
  const Rgb body = Mix(Hex(0xa8c0f0), tint, 0.25), dark = Darken(body, 0.3);
  cairo_save(cr);
  cairo_translate(cr, cx, base);
  cairo_rotate(cr, tilt);
  cairo_scale(cr, s, s);
  // the body, floating: widest under the shoulders, a point at the bottom
  artkit::Polygon(cr, {{0, 0}, {-30, -120}, {-26, -190}, {26, -190}, {34, -120}});
  artkit::OutlineFill(cr, body, kOutline, 3, 0.4);
  uiart::Line(cr, 4, -186, 0, -6, Lighten(body, 0.5), 2.5);
  artkit::Polygon(cr, {{26, -186}, {44, -140}, {36, -110}});
  artkit::OutlineFill(cr, dark, kOutline, 2.5, 0.3);
  artkit::Ellipse(cr, 0, -140, 10, 15);
  artkit::OutlineFill(cr, Hex(0xc89ae8), kOutline, 2, 0.4);
  // shoulder plate and neck
  artkit::Polygon(cr, {{-38, -196}, {-20, -210}, {20, -210}, {38, -196}, {26, -186}, {-26, -186}});
  artkit::OutlineFill(cr, Lighten(body, 0.3), kOutline, 2.5, 0.3);
  cairo_rectangle(cr, -6, -222, 12, 14);
  artkit::OutlineFill(cr, dark, kOutline, 2, 0.2);
  // cube head with horns and a glowing eye
  artkit::Polygon(cr, {{-16, -262}, {-8, -290}, {-2, -262}});
  artkit::OutlineFill(cr, Lighten(body, 0.3), kOutline, 2, 0.2);
  artkit::Polygon(cr, {{4, -262}, {14, -292}, {18, -262}});
  artkit::OutlineFill(cr, Lighten(body, 0.3), kOutline, 2, 0.2);
  artkit::Polygon(cr, {{-24, -258}, {0, -270}, {26, -258}, {24, -226}, {0, -218}, {-22, -228}});
  artkit::OutlineFill(cr, body, kOutline, 2.5, 0.4);
  uiart::Line(cr, 0, -258, 0, -220, dark, 2);
  artkit::Glow(cr, 10, -242, 14, Hex(0xfff0a0), 0.9);
  artkit::Ellipse(cr, 10, -242, 5, 3.5);
  SetColour(cr, Hex(0xfff8d0));
  cairo_fill(cr);
  cairo_restore(cr);
}

// A jagged electric arc between two points.
void Zap(cairo_t* cr, double x0, double y0, double x1, double y1, std::uint64_t seed) {
  artkit::Rng rng(seed);
  std::vector<artkit::Pt> pts;
  const int n = 9;
  for (int i = 0; i <= n; ++i) {
    double t = double(i) / n;
    double jitter = (i == 0 || i == n) ? 0 : rng.Range(-18, 18);
    double dx = x1 - x0, dy = y1 - y0, len = std::sqrt(dx * dx + dy * dy);
    pts.push_back({x0 + dx * t - dy / len * jitter, y0 + dy * t + dx / len * jitter});
  }
  for (int pass = 0; pass < 3; ++pass) {
    cairo_new_path(cr);
    for (std::size_t i = 0; i < pts.size(); ++i) {
      if (i == 0)
        cairo_move_to(cr, pts[i].x, pts[i].y);
      else
        cairo_line_to(cr, pts[i].x, pts[i].y);
    }
    Rgb c = pass == 0 ? Hex(0x3a60ff, 0.5) : pass == 1 ? Hex(0x9ad8ff) : Hex(0xffffff);
    uiart::Stroke(cr, c, pass == 0 ? 14 : pass == 1 ? 6 : 2.5);
  }
}

// The lab creature as its own sheets show it: a stitched giant in a torn shirt.
figkit::Look CreatureLook() {
  figkit::Look l;
  l.head = figkit::HeadKind::Creature;
  l.outfit = figkit::Outfit::Rags;
  l.skin = Hex(0x8aa874);
  l.hair = Hex(0x1e1a1c);
  l.top = Hex(0x6a7a90);
  l.topTrim = Hex(0x8a6a4a);
  l.legs = Hex(0x4a3a30);
  l.shoes = Hex(0x2e2622);
  return l;
}

}  // namespace

// The creature's rage in the crystal beings' chamber: machines smashed, lightning
// everywhere, the broken bowl on the floor. Centred lines run over the dark bottom.
PAINT("gfx\\grendakquassids_intro.png") {
  uiart::VGradientRect(cr, 0, 0, 1024, 768, Hex(0x0c0a14), Hex(0x05050a));
  Panel(cr, 20, 20, 984, 522, [&] {
    uiart::VGradientRect(cr, 20, 20, 984, 522, Hex(0x3a2a5a), Hex(0x1a1030));
    // crystal walls
    artkit::Rng rng(0x9e5d);
    for (int i = 0; i < 14; ++i) {
      double x = 30 + i * 72, h = rng.Range(140, 300);
      artkit::Polygon(cr, {{x, 20}, {x + 70, 20}, {x + 40, 20 + h}});
      artkit::OutlineFill(cr, i % 2 ? Hex(0x5a4a8a) : Hex(0x4a3a7a), kOutline, 2, 0.4);
    }
    // floor
    uiart::VGradientRect(cr, 20, 440, 984, 102, Hex(0x5a4a6a), Hex(0x2a2034));
    uiart::Line(cr, 20, 440, 1004, 440, kOutline, 3);
    // smashed machine on the right: a console split in two, sparking
    artkit::Polygon(cr, {{760, 440}, {770, 330}, {850, 300}, {870, 360}, {850, 440}});
    artkit::OutlineFill(cr, Hex(0x6a7088), kOutline, 3, 0.3);
    artkit::Polygon(cr, {{880, 440}, {872, 370}, {900, 320}, {960, 340}, {970, 440}});
    artkit::OutlineFill(cr, Hex(0x6a7088), kOutline, 3, 0.3);
    artkit::RoundedRect(cr, 900, 350, 50, 34, 4);
    artkit::OutlineFill(cr, Hex(0x1a2a2a), kOutline, 2, 0);
    // three crystal beings being struck
    Quassid(cr, 180, 480, 0.95, Hex(0x90e0f0), -0.25);
    Quassid(cr, 660, 476, 0.9, Hex(0xd0a0f0), 0.2);
    Quassid(cr, 820, 506, 0.7, Hex(0xa0d0ff), 0.35);
    // the creature in the middle, fists raised; the lightning leaps from them
    figkit::Pose rage = figkit::StandPose();
    rage.shN = 135;
    rage.elN = 25;
    rage.shF = 120;
    rage.elF = 40;
    rage.handN = figkit::Hand::Fist;
    rage.handF = figkit::Hand::Fist;
    rage.hipN = 14;
    rage.kneeN = 10;
    rage.hipF = -12;
    rage.mouth = true;
    rage.frown = true;
    rage.head = -10;
    double fx[2] = {0, 0}, fy[2] = {0, 0};
    Figure(cr, CreatureLook(), rage, 420, 512, 1.3, false, [&](const figkit::Joints& j) {
      fx[0] = j.handN.x, fy[0] = j.handN.y, fx[1] = j.handF.x, fy[1] = j.handF.y;
      cairo_user_to_device(cr, &fx[0], &fy[0]);
      cairo_user_to_device(cr, &fx[1], &fy[1]);
    });
    Zap(cr, fx[0], fy[0], 660, 300, 2);
    Zap(cr, fx[0], fy[0], 830, 360, 3);
    Zap(cr, fx[1], fy[1], 180, 280, 1);
    Zap(cr, fx[1], fy[1], fx[1] - 40, 24, 4);
    Zap(cr, fx[0], fy[0], fx[0] + 70, 24, 5);
    Zap(cr, 870, 340, 960, 300, 6);
    for (int k = 0; k < 2; ++k) artkit::Glow(cr, fx[k], fy[k], 40, Hex(0xc0e8ff), 0.9);
    // the broken bowl: shards, spilt water and the goldfish
    artkit::Ellipse(cr, 560, 520, 90, 14);
    SetColour(cr, Hex(0x4a8ad0, 0.85));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
      double x = 500 + i * 24, y = 516 - (i % 2) * 6;
      artkit::Polygon(cr, {{x, y}, {x + 12, y - 14}, {x + 18, y + 2}});
      artkit::OutlineFill(cr, Hex(0xd8f0fa), Hex(0x3a6a90), 1.5, 0.2);
    }
    artkit::Ellipse(cr, 600, 510, 14, 8);
    artkit::OutlineFill(cr, Hex(0xff8a1a), kOutline, 2, 0.3);
    artkit::Polygon(cr, {{612, 510}, {624, 502}, {622, 518}});
    artkit::OutlineFill(cr, Hex(0xff7010), kOutline, 2, 0.3);
  });
  TextBand(cr, 552, 542);
}
