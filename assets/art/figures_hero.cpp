// The hero: his main sheet, reading, idling, getting up, his shadow and the
// inflatable double that the robots mistake for him.
#include "assets/art/figures_hero.h"

#include <cmath>

namespace figkit {

Look HeroLook() {
  Look l;
  l.head = HeadKind::Hero;
  l.outfit = Outfit::LongCoat;
  l.skin = Hex(0xf2c9a2);
  l.hair = Hex(0xecd089);
  l.eye = Hex(0x2f5a8a);
  l.top = Hex(0x1e8c88);
  l.topTrim = Hex(0x11605d);
  l.shirt = Hex(0xf0ead8);
  l.legs = Hex(0x2e2d40);
  l.shoes = Hex(0x5a3522);
  l.accent = Hex(0xe0b848);
  return l;
}

Pose HeroStand() {
  Pose p = StandPose();
  p.x = 75;
  return p;
}

void DrawMetraxHead(cairo_t* cr, P c, double r, double tilt) {
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, tilt * 3.14159265358979 / 180);
  SmoothClosed(cr, {{-r * 0.95, r * 0.2}, {-r, -r * 0.5}, {-r * 0.5, -r * 1.05}, {r * 0.45, -r * 1.05},
                    {r * 0.98, -r * 0.5}, {r * 1.05, r * 0.1}, {r * 0.9, r * 0.75}, {r * 0.4, r},
                    {-r * 0.5, r * 0.85}},
               0.8);
  Paint(cr, Hex(0x8a929c), kLine, 0.3);
  PolyPath(cr, {{r * 0.1, -r * 0.3}, {r * 1.0, -r * 0.26}, {r * 0.98, 0}, {r * 0.14, -r * 0.02}});
  Paint(cr, Hex(0x301018), 1.2);
  PolyPath(cr, {{r * 0.25, -r * 0.2}, {r * 0.95, -r * 0.18}, {r * 0.93, -r * 0.08}, {r * 0.28, -r * 0.1}});
  Source(cr, Hex(0x6a2020));
  cairo_fill(cr);
  PolyPath(cr, {{r * 0.2, r * 0.35}, {r * 0.95, r * 0.32}, {r * 0.8, r * 0.9}, {r * 0.15, r * 0.85}});
  Paint(cr, Hex(0x5a626e), 1.4);
  // Torn wires at the neck.
  Line(cr, {{-r * 0.2, r * 0.9}, {-r * 0.35, r * 1.35}}, Hex(0xd04030), 1.8);
  Line(cr, {{r * 0.05, r * 0.95}, {r * 0.15, r * 1.4}}, Hex(0x40a0d0), 1.8);
  cairo_restore(cr);
}

}  // namespace figkit

namespace {

using namespace figkit;
constexpr double kDeg = 3.14159265358979323846 / 180.0;

Pose HeroWalk(int k) {
  Pose p = WalkPose(k / 7.0);
  p.x = 75;
  return p;
}

// Things he holds ------------------------------------------------------------

void StunGun(cairo_t* cr, P hand, double deg) {
  // A stubby ray pistol, grip in the hand, barrel along the forearm.
  cairo_save(cr);
  cairo_translate(cr, hand.x, hand.y);
  cairo_rotate(cr, (deg - 90) * kDeg);
  PolyPath(cr, {{-6, -2}, {-2, 9}, {4, 9}, {2, -2}});
  Paint(cr, Hex(0x3a3a48), 1.6);
  SmoothClosed(cr, {{-8, -9}, {18, -8}, {20, -3}, {18, 2}, {-8, 3}}, 0.6);
  Paint(cr, Hex(0x6a6f80), 1.6);
  for (int i = 0; i < 3; ++i) {
    EllipsePath(cr, {3.0 + i * 5, -3}, 1.6, 4.2);
    Paint(cr, Hex(0xff6a3a), 1.0);
  }
  PolyPath(cr, {{18, -6}, {25, -5}, {25, 0}, {18, 1}});
  Paint(cr, Hex(0x9aa0b0), 1.4);
  GlowAt(cr, {25, -2.5}, 5, Hex(0xff8050), 0.8);
  cairo_restore(cr);
}

void Grenade(cairo_t* cr, P c) {
  EllipsePath(cr, c, 7, 8.5);
  Paint(cr, Hex(0x5c7a38), 1.6);
  PolyPath(cr, {c + P{-3, -9}, c + P{3, -9}, c + P{3, -12}, c + P{-3, -12}});
  Paint(cr, Hex(0x8a8a80), 1.2);
  EllipsePath(cr, c + P{5, -12}, 2.6, 2.6);
  Source(cr, artkit::kOutline);
  cairo_set_line_width(cr, 1.3);
  cairo_stroke(cr);
  Line(cr, {c + P{-6, 0}, c + P{6, 0}}, Hex(0x3a5020), 1.2);
}

void Ball(cairo_t* cr, P c) {
  EllipsePath(cr, c, 8, 8);
  Paint(cr, Hex(0xb02a22), 1.6, 0.35);
  Line(cr, {c + P{-4, -6.5}, c + P{0, 0}, c + P{-4, 6.5}}, Hex(0xf0e0c0), 1.1, true);
}

void Spanner(cairo_t* cr, P hand, double deg) {
  // The hero's tool: a handle with a whirling cyan head.
  cairo_save(cr);
  cairo_translate(cr, hand.x, hand.y);
  cairo_rotate(cr, (deg - 90) * kDeg);
  PolyPath(cr, {{-4, -3}, {16, -2.5}, {16, 2.5}, {-4, 3}});
  Paint(cr, Hex(0x8a6a3a), 1.5);
  EllipsePath(cr, {20, 0}, 6, 6);
  Paint(cr, Hex(0x9ab0c0), 1.5);
  EllipsePath(cr, {20, 0}, 2.5, 2.5);
  Source(cr, Hex(0x40e0ff));
  cairo_fill(cr);
  GlowAt(cr, {21, 0}, 9, Hex(0x60e8ff), 0.7);
  cairo_restore(cr);
}

void Hook(cairo_t* cr, P hand, double deg, double len) {
  // The hook: a long bronze pole ending in a curled hook.
  cairo_save(cr);
  cairo_translate(cr, hand.x, hand.y);
  cairo_rotate(cr, (deg - 90) * kDeg);
  Limb(cr, {{{-14, 0}, 2.6, {len, 0}, 2.4}}, Hex(0xb08040), 1.6);
  cairo_new_path(cr);
  cairo_arc(cr, len + 2, -8, 8, 1.4, 5.6);
  Source(cr, artkit::kOutline);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_arc(cr, len + 2, -8, 8, 1.4, 5.6);
  Source(cr, Hex(0xc89450));
  cairo_set_line_width(cr, 2.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Poses ------------------------------------------------------------------------

Pose Talking() {
  Pose p = HeroStand();
  p.mouth = true;
  p.shN = 18;
  p.elN = 40;
  p.handN = Hand::Open;
  return p;
}


Pose GunPose() {
  Pose p = HeroStand();
  p.hipN = 12;
  p.kneeN = 10;
  p.hipF = -10;
  p.kneeF = 4;
  p.shN = 8;
  p.elN = 90;
  p.handN = Hand::Grip;
  p.shF = 14;
  p.elF = 84;
  p.handF = Hand::Grip;
  p.lean = -2;
  p.frown = true;
  return p;
}

Pose Refusal() {
  Pose p = HeroStand();
  p.shN = 60;
  p.elN = 95;
  p.handN = Hand::Open;
  p.shF = 10;
  p.elF = 20;
  p.head = -4;
  p.frown = true;
  p.lean = -3;
  return p;
}

Pose WindUp() {
  Pose p = HeroStand();
  p.hipN = 16;
  p.kneeN = 14;
  p.hipF = -14;
  p.kneeF = 8;
  p.lean = -8;
  p.shN = -72;
  p.elN = -108;
  p.handN = Hand::Grip;
  p.shF = 55;
  p.elF = 40;
  p.head = -4;
  return p;
}

Pose Release() {
  Pose p = HeroStand();
  p.hipN = 22;
  p.kneeN = 12;
  p.hipF = -18;
  p.kneeF = 16;
  p.lean = 8;
  p.shN = 42;
  p.elN = 8;
  p.handN = Hand::Open;
  p.shF = -34;
  p.elF = 20;
  p.mouth = true;
  return p;
}

Pose Pushed(int k) {
  // Shoved back: facing the one who pushes, leaning away, arms up.
  Pose p = HeroStand();
  p.lean = k == 0 ? -10 : -16;
  p.hipN = k == 0 ? 10 : 26;
  p.kneeN = k == 0 ? 8 : 30;
  p.hipF = k == 0 ? -16 : -22;
  p.kneeF = k == 0 ? 10 : 8;
  p.shN = k == 0 ? 70 : 96;
  p.elN = k == 0 ? 70 : 76;
  p.shF = k == 0 ? 50 : 80;
  p.elF = 60;
  p.head = -6;
  p.mouth = k == 1;
  p.frown = k == 0;
  return p;
}

Pose Kneel(int f) {
  Pose p = HeroStand();
  p.x = 72;
  switch (f) {
    case 0:  // bending
      p.lean = 24;
      p.hipN = 30;
      p.kneeN = 38;
      p.ankleN = -8;
      p.hipF = 18;
      p.kneeF = 34;
      p.ankleF = -14;
      p.shN = 35;
      p.elN = 30;
      p.shF = 25;
      p.elF = 25;
      p.head = 6;
      break;
    case 1:  // crouching
      p.lean = 34;
      p.hipN = 78;
      p.kneeN = 112;
      p.ankleN = -32;
      p.hipF = 58;
      p.kneeF = 118;
      p.ankleF = -50;
      p.shN = 40;
      p.elN = 30;
      p.shF = 30;
      p.elF = 30;
      p.head = 6;
      p.x = 66;
      break;
    case 2:  // on one knee
      p.lean = 26;
      p.hipN = 86;
      p.kneeN = 88;
      p.ankleN = 0;
      p.hipF = 0;
      p.kneeF = 92;
      p.ankleF = 78;
      p.shN = 55;
      p.elN = 25;
      p.shF = 35;
      p.elF = 30;
      p.head = 10;
      p.x = 62;
      break;
    case 3:  // on both knees, reaching down
      p.lean = 48;
      p.hipN = 12;
      p.kneeN = 100;
      p.ankleN = 85;
      p.hipF = 4;
      p.kneeF = 98;
      p.ankleF = 85;
      p.shN = 50;
      p.elN = 20;
      p.shF = 35;
      p.elF = 20;
      p.head = -6;
      p.x = 48;
      break;
    default:  // on all fours, an arm deep in a low opening
      p.lean = 64;
      p.hipN = 30;
      p.kneeN = 116;
      p.ankleN = 78;
      p.hipF = 22;
      p.kneeF = 118;
      p.ankleF = 80;
      p.shN = 112;
      p.elN = 10;
      p.handN = Hand::Grip;
      p.shF = 66;
      p.elF = 6;
      p.head = -34;
      p.x = 34;
      break;
  }
  return p;
}

Pose HoldHeadUp() {
  // Holding the soldier's head up before him, to show it to someone.
  Pose p = HeroStand();
  p.shN = 30;
  p.elN = 108;
  p.handN = Hand::Grip;
  p.shF = 24;
  p.elF = 104;
  p.handF = Hand::Grip;
  p.lean = -4;
  p.head = -6;
  p.mouth = true;
  return p;
}

Pose Prying(int k) {
  // Levering the hook in a stuck hatch in front of him.
  Pose p = HeroStand();
  const double e = k * 0.5;  // 0, 0.5, 1: effort
  p.lean = 18 - e * 22;
  p.hipN = 26;
  p.kneeN = 26 - e * 10;
  p.hipF = -16;
  p.kneeF = 10;
  p.shN = 14 + e * 22;
  p.elN = 72 - e * 12;
  p.handN = Hand::Grip;
  p.shF = 4 + e * 22;
  p.elF = 82 - e * 12;
  p.handF = Hand::Grip;
  p.frown = k < 2;
  p.mouth = k == 2;
  return p;
}

Pose AtMachine() {
  Pose p = BackWorkPose(9);
  p.armOutL = 120;
  p.armOutR = 35;
  p.elbowR = 60;
  p.lean = 10;
  return p;
}

Pose ReachUp() {
  // Poking up at a high shelf with the long hook, on his toes.
  Pose p = HeroStand();
  p.shN = 100;
  p.elN = 40;
  p.handN = Hand::Grip;
  p.shF = 84;
  p.elF = 56;
  p.handF = Hand::Grip;
  p.lean = -6;
  p.head = -18;
  p.lookUp = 1;
  p.ankleN = 12;
  p.ankleF = 16;
  return p;
}

Pose Pointing() {
  Pose p = HeroStand();
  p.shN = 92;
  p.elN = 0;
  p.handN = Hand::Point;
  p.mouth = true;
  p.lean = 4;
  return p;
}



Pose ThroughDoor() {
  Pose p = FrontStandPose();
  p.legOutL = 2;
  p.kneeL = 30;
  p.legOutR = 6;
  p.armOutL = 14;
  p.elbowL = 25;
  p.armOutR = 30;
  p.elbowR = 70;
  p.armForeR = 0.8;
  p.smile = true;
  return p;
}

// Waiting, tapping a foot (k = 1 up) with his arms folded: elbows in, so that he
// stands whole in the cell's doorway and the lift's cab.
Pose Waiting(int k) {
  Pose p = TapFootPose(k);
  p.armOutL = -3;
  p.elbowL = 100;
  p.armForeL = 0.75;
  p.foreForeL = 0.6;
  p.armOutR = -3;
  p.elbowR = 100;
  p.armForeR = 0.75;
  p.foreForeR = 0.6;
  p.legOutL = 2;
  p.legOutR = 2;
  return p;
}

// Idle: he scratches his head, 0 matching the standing frame.
Pose Idle(int k) {
  Pose p = HeroStand();
  // The far hand goes up behind his head for a scratch.
  switch (k) {
    case 1:
      p.shF = 80;
      p.elF = 70;
      break;
    case 2:
      p.shF = 150;
      p.elF = 120;
      p.head = 4;
      break;
    case 3:
      p.shF = 162;
      p.elF = 138;
      p.head = 9;
      p.blink = true;
      p.smile = true;
      p.handF = Hand::Fist;
      break;
    default:
      break;
  }
  return p;
}

void HeroFrame(cairo_t* cr, const Look& l, int f) {
  auto none = HeldFn{};
  if (f <= 6) {
    DrawHumanoid(cr, l, HeroWalk(f));
    return;
  }
  if (f >= 20 && f <= 29) {
    DrawHumanoid(cr, l, BackWorkPose(f - 20));
    return;
  }
  if (f >= 40 && f <= 44) {
    const int k = f - 40;
    Pose p = Kneel(k);
    DrawHumanoid(cr, l, p, [&](cairo_t* c, const Joints& j, bool n) {
      if (n && k == 4) Spanner(c, j.handN, j.armAngleN);
    });
    return;
  }
  switch (f) {
    case 17:
      DrawHumanoid(cr, l, Talking());
      return;
    case 30:
      DrawHumanoid(cr, l, GunPose(), [&](cairo_t* c, const Joints& j, bool n) {
        if (n) StunGun(c, j.handN, j.armAngleN);
      });
      return;
    case 32:
      DrawHumanoid(cr, l, Refusal());
      return;
    case 33:
    case 36: {
      const bool ball = f == 36;
      DrawHumanoid(cr, l, WindUp(), [&](cairo_t* c, const Joints& j, bool n) {
        if (!n) return;
        if (ball)
          Ball(c, j.handN + Dir(j.armAngleN) * 2);
        else
          Grenade(c, j.handN + Dir(j.armAngleN) * 2);
      });
      return;
    }
    case 34:
      DrawHumanoid(cr, l, Release());
      return;
    case 38:
      DrawHumanoid(cr, l, Pushed(0));
      return;
    case 39:
      DrawHumanoid(cr, l, Pushed(1));
      return;
    case 52:
      DrawHumanoid(cr, l, HoldHeadUp(), [&](cairo_t* c, const Joints& j, bool n) {
        if (n) DrawMetraxHead(c, j.handN + P{-2, -10}, 14, -8);
      });
      return;
    case 53:
    case 54:
    case 55: {
      const int k = f - 53;
      DrawHumanoid(cr, l, Prying(k), [&](cairo_t* c, const Joints& j, bool n) {
        if (n) Hook(c, j.handN + P{-6, 0}, 148 - k * 14, 34);
      });
      return;
    }
    case 56:
      DrawHumanoid(cr, l, AtMachine());
      return;
    case 57:
      DrawHumanoid(cr, l, ReachUp(), [&](cairo_t* c, const Joints& j, bool n) {
        if (n) Hook(c, j.handN + P{-10, 10}, 22, 110);
      });
      return;
    case 58:
      DrawHumanoid(cr, l, Pointing());
      return;
    case 59:
      return;  // deliberately empty: rooms hide the hero with it
    case 62:
    case 63:
      DrawHumanoid(cr, l, Waiting(f - 62));
      return;
    case 67:
      DrawHumanoid(cr, l, ThroughDoor());
      return;
    default:
      DrawHumanoid(cr, l, HeroStand(), none);
      return;
  }
}

}  // namespace

PAINT("gfx\\player.png") {
  const Look hero = HeroLook();
  // Right-facing drawings; their left-facing twins are mirrors.
  for (int f : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 32, 33, 34,
                38, 39, 40, 41, 42, 43, 44, 59, 60, 61, 62, 63, 64, 65, 66, 67})
    InCell(cr, entry, f, false, [&] { HeroFrame(cr, hero, f); });
  for (int k = 0; k < 7; ++k) InCell(cr, entry, 16 - k, true, [&] { HeroFrame(cr, hero, k); });
  InCell(cr, entry, 19, true, [&] { HeroFrame(cr, hero, 7); });
  InCell(cr, entry, 17, true, [&] { HeroFrame(cr, hero, 17); });
  InCell(cr, entry, 31, true, [&] { HeroFrame(cr, hero, 30); });
  InCell(cr, entry, 35, true, [&] { HeroFrame(cr, hero, 34); });
  InCell(cr, entry, 36, true, [&] { HeroFrame(cr, hero, 36); });
  InCell(cr, entry, 37, true, [&] { HeroFrame(cr, hero, 32); });
  for (int f = 40; f <= 44; ++f) InCell(cr, entry, 89 - f, true, [&] { HeroFrame(cr, hero, f); });
  InCell(cr, entry, 50, true, [&] { HeroFrame(cr, hero, 38); });
  InCell(cr, entry, 51, true, [&] { HeroFrame(cr, hero, 39); });
  for (int f : {52, 53, 54, 55, 57, 58}) InCell(cr, entry, f, true, [&] { HeroFrame(cr, hero, f); });
  InCell(cr, entry, 56, false, [&] { HeroFrame(cr, hero, 56); });
}

PAINT("gfx\\PlayerIdle.png") {
  const Look hero = HeroLook();
  for (int k = 0; k < 4; ++k) {
    InCell(cr, entry, k, false, [&] { DrawHumanoid(cr, hero, Idle(k)); });
    InCell(cr, entry, k + 4, true, [&] { DrawHumanoid(cr, hero, Idle(k)); });
  }
}

PAINT("gfx\\shadow_player.png") {
  ShadowEllipse(cr, entry.width, entry.height, Hex(0x141018));
}

namespace {

// The reading chair, in the reds of the library's upholstery: a wing armchair seen
// from the side, its high back behind him (left here, right once mirrored), a
// padded arm under his elbow and turned wooden legs standing on the floor line.
constexpr double kReadingFloor = 289;

void ReadingChairBody(cairo_t* cr) {
  const Rgb wood = Hex(0x5a3420), cloth = Hex(0x8a2f36), dark = Hex(0x6e2229);
  // A soft shadow on the floor under it.
  EllipsePath(cr, {74, kReadingFloor - 2}, 66, 5);
  Source(cr, Hex(0x140c08, 0.35));
  cairo_fill(cr);
  // Back legs, then front legs.
  for (double x : {20.0, 112.0}) {
    PolyPath(cr, {{x, 246}, {x + 9, 246}, {x + 7, kReadingFloor - 4}, {x + 2, kReadingFloor - 4}});
    Paint(cr, wood, 1.5);
    EllipsePath(cr, {x + 4.5, kReadingFloor - 4}, 4, 2);
    Paint(cr, Darken(wood, 0.3), 1.0);
  }
  // The high back with its wing, buttoned.
  SmoothClosed(cr, {{12, 248}, {6, 170}, {8, 104}, {20, 80}, {40, 78}, {54, 96}, {56, 150}, {60, 248}},
               0.8);
  Paint(cr, cloth);
  SmoothClosed(cr, {{22, 236}, {18, 170}, {20, 110}, {30, 94}, {44, 100}, {46, 160}, {48, 236}}, 0.8);
  Paint(cr, dark, 0);
  for (double y : {118.0, 150.0, 182.0, 214.0}) {
    EllipsePath(cr, {34, y}, 2.2, 2.2);
    Paint(cr, Hex(0xd8b050), 1.0);
  }
  // The seat's skirt and its cushion.
  SmoothClosed(cr, {{12, 228}, {132, 224}, {138, 238}, {134, 252}, {14, 254}}, 0.6);
  Paint(cr, cloth);
  Line(cr, {{16, 246}, {134, 244}}, Hex(0xd8b050), 1.2);
}

// The arm of the chair is drawn over his far side but under his near arm.
void ChairArmBody(cairo_t* cr) {
  SmoothClosed(cr, {{30, 196}, {112, 190}, {122, 196}, {120, 206}, {110, 210}, {32, 212}}, 0.7);
  Paint(cr, Hex(0x9a3a40), 1.6);
  PolyPath(cr, {{104, 208}, {116, 206}, {118, 236}, {106, 238}});
  Paint(cr, Hex(0x8a2f36), 1.4);
}

// An open book in both hands; `page` 0 lies flat, 1 is a page half turned.
void ReadingBook(cairo_t* cr, P c, double deg, int page) {
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, deg * kDeg);
  PolyPath(cr, {{-14, -10}, {0, -7}, {14, -10}, {14, 8}, {0, 11}, {-14, 8}});
  Paint(cr, Hex(0x2a4a7a), 1.6);
  PolyPath(cr, {{-12, -8}, {0, -5.5}, {12, -8}, {12, 6}, {0, 8.5}, {-12, 6}});
  Paint(cr, Hex(0xf4ecd8), 1.0);
  Line(cr, {{0, -5.5}, {0, 8.5}}, Hex(0x9a8a70), 1.0);
  for (int i = 0; i < 3; ++i) {
    Line(cr, {{-10, -3.0 + i * 3.5}, {-2, -1.5 + i * 3.5}}, Hex(0xa09880), 0.9);
    if (page == 0) Line(cr, {{2, -1.5 + i * 3.5}, {10, -3.0 + i * 3.5}}, Hex(0xa09880), 0.9);
  }
  if (page == 1) {
    // The right-hand page lifted from the spine, curling over.
    SmoothClosed(cr, {{0, -5.5}, {5, -15}, {9, -17}, {8, -6}, {3, 7}, {0, 8.5}}, 0.6);
    Paint(cr, Hex(0xfffaf0), 1.0);
  }
  cairo_restore(cr);
}

// Seated and reading (0), turning a page (1), or looking up from the book to
// answer (2).
Pose Seated(int k) {
  Pose p = HeroStand();
  p.hipN = 92;
  p.kneeN = 92;
  p.ankleN = 0;
  p.hipF = 86;
  p.kneeF = 84;
  p.ankleF = -4;
  p.lean = -8;
  p.x = 50;
  p.floorY = kReadingFloor;
  p.handN = Hand::Grip;
  p.handF = Hand::Grip;
  switch (k) {
    case 2:  // the book sinks to his lap, his eyes come up
      p.shN = 14;
      p.elN = 64;
      p.shF = 10;
      p.elF = 68;
      p.head = -6;
      p.mouth = true;
      p.lookUp = 0.5;
      break;
    default:  // the book held up before his face, his eyes on the page
      p.shN = 26;
      p.elN = 112;
      p.shF = 22;
      p.elF = 116;
      p.head = k == 1 ? 10 : 16;
      p.lookUp = k == 1 ? -0.5 : -0.9;
      break;
  }
  return p;
}

}  // namespace

void figkit::DrawReadingChair(cairo_t* cr) {
  ReadingChairBody(cr);
  ChairArmBody(cr);
}

PAINT("gfx\\strelanimsreading.png") {
  const Look hero = HeroLook();
  // He sits facing left in the library's armchair, reading; frame 1 turns a page,
  // frame 2 looks up to speak.
  for (int k = 0; k < 3; ++k) {
    InCell(cr, entry, k, true, [&] {
      // The chair itself is the library's; only its arm comes over his far side.
      ChairArmBody(cr);
      DrawHumanoid(cr, hero, Seated(k), [&](cairo_t* c, const Joints& j, bool n) {
        if (!n) return;
        const P m = Lerp(j.handN, j.handF, 0.5);
        if (k == 2)
          ReadingBook(c, m + P{4, -4}, 34, 0);
        else
          ReadingBook(c, m + P{4, -8}, -18, k);
      });
    });
  }
}

PAINT("gfx\\strel_gettingup.png") {
  const Look hero = HeroLook();
  for (int k = 0; k < 5; ++k) InCell(cr, entry, k, false, [&] { DrawHumanoid(cr, hero, RisingPose(k, HeroStand())); });
}

PAINT("gfx\\item_doll_active.png") {
  // The inflatable double: the hero as a glossy balloon, from flat (0) to
  // fully blown up (4), floating with its feet at the bottom of the cell.
  Look doll = HeroLook();
  doll.head = HeadKind::Doll;
  doll.shine = true;
  doll.skin = Hex(0xf6cfa8);
  doll.top = Hex(0x28a09a);
  doll.topTrim = Hex(0x1a7470);
  doll.legs = Hex(0x3a3a52);
  doll.shoes = Hex(0x6a4028);
  for (int k = 0; k < 5; ++k) {
    InCell(cr, entry, k, false, [&] {
      const double t = k / 4.0;
      const double sy = 0.16 + 0.84 * t, sx = 1.25 - 0.25 * t;
      cairo_translate(cr, 75, 284);
      cairo_scale(cr, sx, sy);
      cairo_translate(cr, -75, -284);
      Pose p;
      p.view = View::Front;
      p.x = 75;
      p.floorY = 284;
      p.armOutL = 20 + 20 * (1 - t);
      p.armOutR = 20 + 20 * (1 - t);
      p.elbowL = 10;
      p.elbowR = 10;
      p.legOutL = 6;
      p.legOutR = 6;
      p.smile = true;
      const Joints j = DrawHumanoid(cr, doll, p);
      // Gloss and seams.
      cairo_identity_matrix(cr);
      cairo_translate(cr, entry.CellX(k), entry.CellY(k));
      cairo_translate(cr, 75, 284);
      cairo_scale(cr, sx, sy);
      cairo_translate(cr, -75, -284);
      for (const P& at : {j.headC + P{-8, -8}, j.shoulder + P{-10, 20}, j.hip + P{-9, -28}}) {
        EllipsePath(cr, at, 4, 7, 25);
        Source(cr, Hex(0xffffff, 0.75));
        cairo_fill(cr);
      }
      Line(cr, {j.neck + P{0, 8}, j.hip + P{0, 4}}, Hex(0x146060), 1.2);
      EllipsePath(cr, j.hip + P{12, -10}, 3, 3);
      Paint(cr, Hex(0xe0e0e0), 1.2);
      if (k < 4) {
        // Wrinkles while it is still soft.
        for (int i = 0; i < 4; ++i) {
          const double y = j.hip.y - 70 + i * 30;
          Line(cr, {{52, y}, {66, y + 4}, {80, y - 2}, {96, y + 3}}, Hex(0x106a66, 0.9), 1.4, true);
        }
      }
    });
  }
}
