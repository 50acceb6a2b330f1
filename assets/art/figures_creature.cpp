// The lab world: the creature Grendak (alone, gripping the hero, with its
// goldfish bowl) and its maker, the surgeon Mebrin, lying hurt.
#include "assets/art/figures_hero.h"
#include "assets/art/figures_kit.h"

namespace {

using namespace figkit;
Look Creature() {
  Look l;
  l.head = HeadKind::Creature;
  l.outfit = Outfit::Rags;
  l.skin = Hex(0x8aa874);
  l.hair = Hex(0x1e1a1c);
  l.top = Hex(0x6a7a90);     // torn shirt
  l.topTrim = Hex(0x8a6a4a); // patch
  l.legs = Hex(0x4a3a30);
  l.shoes = Hex(0x2e2622);
  return l;
}

constexpr double kX = 70;

Pose Stand() {
  Pose p = StandPose();
  p.x = kX;
  p.lean = 16;
  p.head = -14;
  p.shN = 14;
  p.elN = 16;
  p.shF = 4;
  p.elF = 14;
  p.handN = Hand::Fist;
  p.handF = Hand::Fist;
  return p;
}

Pose Walk(int k) {
  // A heavy, lumbering gait: short strides, arms swinging wide.
  Pose p = WalkPose(k / 5.0, 0.8, 1.2);
  p.x = kX;
  p.lean = 18;
  p.head = -16;
  p.handN = Hand::Fist;
  p.handF = Hand::Fist;
  return p;
}

// Standing 0..2 (a slow grumble), ranting 3..4, and the baffled fit (5).
Pose Rant(int k) {
  Pose p = Stand();
  switch (k) {
    case 1:
      p.shN = 30;
      p.elN = 40;
      p.head = -10;
      break;
    case 2:
      p.shN = 50;
      p.elN = 70;
      p.shF = 30;
      p.elF = 60;
      p.mouth = true;
      break;
    case 3:
      p.shN = 150;
      p.elN = 40;
      p.shF = 140;
      p.elF = 50;
      p.lean = 4;
      p.head = -24;
      p.mouth = true;
      break;
    case 4:
      p.shN = 120;
      p.elN = 70;
      p.shF = 160;
      p.elF = 30;
      p.lean = 8;
      p.head = -20;
      p.mouth = true;
      p.hipN = 30;
      p.kneeN = 40;
      break;
    case 5:  // scratching its head, baffled
      p.shN = 165;
      p.elN = 140;
      p.handN = Hand::Open;
      p.shF = 40;
      p.elF = 60;
      p.head = -4;
      p.blink = true;
      break;
    default:
      break;
  }
  return p;
}

void Bowl(cairo_t* cr, P c, double r) {
  // The goldfish bowl: glass, water and an orange fish.
  EllipsePath(cr, c, r, r * 0.92);
  Paint(cr, Hex(0xc8e8f4), kLine, 0.3);
  cairo_save(cr);
  EllipsePath(cr, c, r - 1.5, r * 0.92 - 1.5);
  cairo_clip(cr);
  cairo_rectangle(cr, c.x - r, c.y - r * 0.25, 2 * r, 2 * r);
  Source(cr, Hex(0x5ab0e0, 0.9));
  cairo_fill(cr);
  cairo_restore(cr);
  EllipsePath(cr, c + P{2, r * 0.3}, r * 0.32, r * 0.2);
  Paint(cr, Hex(0xff8a20), 1.2);
  PolyPath(cr, {c + P{-r * 0.25, r * 0.3}, c + P{-r * 0.5, r * 0.12}, c + P{-r * 0.5, r * 0.48}});
  Paint(cr, Hex(0xff8a20), 1.0);
  EllipsePath(cr, c + P{0, -r * 0.88}, r * 0.55, r * 0.12);
  Paint(cr, Hex(0xe0f4fc), 1.4);
  EllipsePath(cr, c + P{-r * 0.45, -r * 0.3}, r * 0.12, r * 0.25, 20);
  Source(cr, Hex(0xffffff, 0.9));
  cairo_fill(cr);
}

}  // namespace

PAINT("gfx\\grendak.png") {
  // 0..4 walking right, 5..9 left; 10..14 standing and ranting facing right,
  // 15..19 left; 20 the second pose of its baffled fit.
  const Look l = Creature();
  for (int k = 0; k < 5; ++k) {
    InCell(cr, entry, k, false, [&] { DrawHumanoid(cr, l, Walk(k)); });
    InCell(cr, entry, 5 + k, true, [&] { DrawHumanoid(cr, l, Walk(k)); });
    InCell(cr, entry, 10 + k, false, [&] { DrawHumanoid(cr, l, Rant(k)); });
    InCell(cr, entry, 15 + k, true, [&] { DrawHumanoid(cr, l, Rant(k)); });
  }
  InCell(cr, entry, 20, false, [&] { DrawHumanoid(cr, l, Rant(5)); });
}

PAINT("gfx\\grendakostrel.png") {
  // 0 the creature holding the hero up by the throat, 1 a harder grip; 2 it
  // cradles its goldfish bowl; 3 it reaches up (facing left) to put the bowl
  // on a high shelf.
  const Look c = Creature();
  const Look hero = HeroLook();
  // The lab draws the grip 4 pixels and the hug 5 pixels above the hero's place:
  // both are painted that much lower in their cells, so the creature stands on the
  // hero's floor.
  for (int k = 0; k < 2; ++k) {
    InCell(cr, entry, k, false, [&] {
      cairo_translate(cr, 0, 4);
      const double lift = 8 + k * 12;
      // The hero first, held up by the throat, kicking, hands on its wrists.
      Pose h = HeroStand();
      h.ground = false;
      h.hipAt = {158, 136 - lift};
      h.hipN = 20 - k * 10;
      h.kneeN = 30;
      h.ankleN = 40;
      h.hipF = -10 + k * 16;
      h.kneeF = 20;
      h.ankleF = 40;
      h.shN = 96;
      h.elN = 50;
      h.shF = 110;
      h.elF = 40;
      h.handN = Hand::Grip;
      h.handF = Hand::Grip;
      h.head = -14;
      h.mouth = true;
      h.blink = k == 1;
      cairo_save(cr);
      cairo_translate(cr, 2 * 158, 0);
      cairo_scale(cr, -1, 1);  // he faces the creature
      DrawHumanoid(cr, hero, h);
      cairo_restore(cr);
      Pose p = Stand();
      p.x = 60;
      p.lean = 8 - k * 6;
      p.head = -24;
      p.shN = 148 + k * 6;
      p.elN = -80 - k * 6;
      p.handN = Hand::Grip;
      p.shF = 140 + k * 6;
      p.elF = -74 - k * 6;
      p.handF = Hand::Grip;
      p.mouth = k == 1;
      DrawHumanoid(cr, c, p);
    });
  }
  InCell(cr, entry, 2, false, [&] {
    cairo_translate(cr, 0, 5);
    Pose p = Stand();
    p.x = 84;
    p.lean = 8;
    p.head = 2;
    p.shN = 8;
    p.elN = 112;
    p.shF = 2;
    p.elF = 116;
    p.handN = Hand::Grip;
    p.handF = Hand::Grip;
    p.smile = true;
    DrawHumanoid(cr, c, p, [&](cairo_t* cc, const Joints& j, bool n) {
      if (n) Bowl(cc, Lerp(j.handN, j.handF, 0.5) + P{6, -14}, 18);
    });
  });
  InCell(cr, entry, 3, true, [&] {
    Pose p = Stand();
    p.x = 70;
    p.lean = -6;
    p.head = -30;
    p.shN = 80;
    p.elN = 60;
    p.shF = 86;
    p.elF = 62;
    p.handN = Hand::Grip;
    p.handF = Hand::Grip;
    p.ankleN = 12;
    p.ankleF = 16;
    DrawHumanoid(cr, c, p, [&](cairo_t* cc, const Joints& j, bool n) {
      if (n) Bowl(cc, Lerp(j.handN, j.handF, 0.5) + P{2, -10}, 14);
    });
  });
}

PAINT("gfx\\dead_mebrin.png") {
  // The surgeon lying hurt on the ground: 0 alive, head raised, the hook in
  // his hand; 1 dead (the hook has fallen from his hand).
  Look l;
  l.head = HeadKind::Surgeon;
  l.outfit = Outfit::LabCoat;
  l.skin = Hex(0xe8c0a0);
  l.hair = Hex(0xc8c8cc);
  l.top = Hex(0xeeeef2);
  l.topTrim = Hex(0xb8bcc8);
  l.shirt = Hex(0x8aa0c8);
  l.legs = Hex(0x3a3a48);
  l.shoes = Hex(0x2a2420);
  l.accent = Hex(0x90a0b0);
  for (int k = 0; k < 2; ++k) {
    InCell(cr, entry, k, true, [&] {
      Pose p = StandPose();
      p.rot = -88;
      p.floorY = 104;
      p.x = 134;
      p.hipN = 10;
      p.kneeN = 16;
      p.hipF = 4;
      p.kneeF = 8;
      p.ankleN = 30;
      p.ankleF = 30;
      p.lean = k == 0 ? -14 : 0;
      p.head = k == 0 ? -20 : 6;
      p.shN = k == 0 ? 10 : 8;
      p.elN = k == 0 ? 24 : 4;
      p.handN = Hand::Grip;
      p.shF = 14;
      p.elF = 10;
      p.mouth = k == 0;
      p.blink = k == 1;
      DrawHumanoid(cr, l, p, [&](cairo_t* cc, const Joints& j, bool n) {
        if (!n || k != 0) return;
        // The hook, held up in his hand.
        cairo_save(cc);
        cairo_translate(cc, j.handN.x, j.handN.y);
        Limb(cc, {{{-4, 6}, 2.4, {10, -30}, 2.2}}, Hex(0xb08040), 1.6);
        cairo_new_path(cc);
        cairo_arc(cc, 16, -33, 6, 3.2, 6.2);
        Source(cc, artkit::kOutline);
        cairo_set_line_width(cc, 5.5);
        cairo_stroke(cc);
        cairo_arc(cc, 16, -33, 6, 3.2, 6.2);
        Source(cc, Hex(0xc89450));
        cairo_set_line_width(cc, 2.6);
        cairo_stroke(cc);
        cairo_restore(cc);
      });
    });
  }
}
