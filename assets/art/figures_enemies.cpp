// The cyborg soldiers (Metraxmen) and their leader, their falls, and the
// reptile people (Draskans).
#include <cmath>

#include "assets/art/figures_kit.h"

namespace {

using namespace figkit;
constexpr double kPi = 3.14159265358979323846;

Look Soldier() {
  Look l;
  l.head = HeadKind::Helmet;
  l.outfit = Outfit::Armour;
  l.top = Hex(0x8c96a8);      // plates
  l.topTrim = Hex(0x525a6a);
  l.legs = Hex(0x262a34);     // the suit under the plates
  l.shoes = Hex(0x3c4250);
  l.accent = Hex(0xff4a30);   // visor and core
  l.skin = Hex(0x9aa2b0);
  l.bulk = 1.25;
  return l;
}

Look Leader() {
  Look l = Soldier();
  l.top = Hex(0xc8a248);      // gilded plates
  l.topTrim = Hex(0x8a6a2a);
  l.legs = Hex(0x3a2030);
  l.accent = Hex(0xff9a20);
  l.scale = 1.04;
  l.bulk = 1.3;
  return l;
}

constexpr double kSoldierX = 70, kLeaderX = 82;

Pose Stand(double x) {
  Pose p = StandPose();
  p.x = x;
  p.shN = 8;
  p.elN = 14;
  p.shF = -6;
  p.elF = 12;
  p.handN = Hand::Fist;
  p.handF = Hand::Fist;
  return p;
}

Pose March(double t, double x) {
  Pose p = WalkPose(t, 0.85, 0.8);
  p.x = x;
  p.handN = Hand::Fist;
  p.handF = Hand::Fist;
  p.lean = 2;
  return p;
}

// Choking in the gas, clutching the head: six steps of a swaying loop.
Pose Choking(int k) {
  Pose p = Stand(kSoldierX);
  const double sway = std::sin(k * kPi / 3);
  p.lean = 14 + 10 * std::fabs(sway);
  p.head = 18 + 8 * sway;
  p.hipN = 10 + 8 * sway;
  p.kneeN = 18 + 8 * std::fabs(sway);
  p.hipF = -4 - 6 * sway;
  p.kneeF = 14;
  p.shN = 118 - 8 * sway;
  p.elN = 118;
  p.shF = 150 + 8 * sway;
  p.elF = 140;
  p.handN = Hand::Open;
  p.handF = Hand::Open;
  p.blink = k % 2 == 1;
  return p;
}

Pose Pushing(double x) {
  Pose p = Stand(x);
  p.lean = 12;
  p.hipN = 22;
  p.kneeN = 14;
  p.hipF = -20;
  p.kneeF = 6;
  p.shN = 74;
  p.elN = 18;
  p.shF = 68;
  p.elF = 22;
  p.handN = Hand::Open;
  p.handF = Hand::Open;
  p.mouth = true;
  return p;
}

void SoldierFrame(cairo_t* cr, int f) {
  const Look s = Soldier(), lead = Leader();
  if (f <= 4) {
    DrawHumanoid(cr, s, March(f / 5.0, kSoldierX));
    return;
  }
  if (f >= 20 && f <= 24) {
    DrawHumanoid(cr, lead, March((f - 20) / 5.0, kLeaderX));
    return;
  }
  if (f >= 40 && f <= 45) {
    DrawHumanoid(cr, s, Choking(f - 40));
    return;
  }
  switch (f) {
    case 25:
    case 26: {
      Pose p = Stand(kLeaderX);
      p.shN = f == 26 ? 60 : 20;
      p.elN = f == 26 ? 60 : 30;
      p.handN = f == 26 ? Hand::Point : Hand::Fist;
      p.mouth = f == 26;
      DrawHumanoid(cr, lead, p);
      return;
    }
    case 47: {
      Pose p = Stand(kSoldierX);
      p.blink = true;
      DrawHumanoid(cr, s, p);
      return;
    }
    case 48:
      DrawHumanoid(cr, s, Pushing(kSoldierX + 4));
      return;
    default:
      DrawHumanoid(cr, s, Stand(kSoldierX));
      return;
  }
}

}  // namespace

PAINT("gfx\\metraxmen_animations.png") {
  // The soldiers face left in 0..19 (walk 0..4, standing 5/6 with a blink, the
  // choking set 10..15, pushing 18); the leader walks in 20..24 and talks in
  // 25/26; 40..48 are the soldiers facing right. Left-facing frames are
  // mirrors of right-facing drawings.
  for (int f = 0; f <= 4; ++f) InCell(cr, entry, f, true, [&] { SoldierFrame(cr, f); });
  InCell(cr, entry, 5, true, [&] { SoldierFrame(cr, 46); });
  InCell(cr, entry, 6, true, [&] { SoldierFrame(cr, 47); });
  for (int f : {7, 8, 9, 16, 17, 19}) InCell(cr, entry, f, true, [&] { SoldierFrame(cr, 46); });
  for (int k = 0; k < 6; ++k) InCell(cr, entry, 10 + k, true, [&] { SoldierFrame(cr, 40 + k); });
  InCell(cr, entry, 18, true, [&] { SoldierFrame(cr, 48); });
  for (int f = 20; f <= 26; ++f) InCell(cr, entry, f, true, [&] { SoldierFrame(cr, f); });
  for (int f = 27; f <= 39; ++f) InCell(cr, entry, f, true, [&] { SoldierFrame(cr, 46); });
  for (int f = 40; f <= 48; ++f) InCell(cr, entry, f, false, [&] { SoldierFrame(cr, f); });
}

namespace {

// A fall about the feet: t 0 upright .. 1 lying; back is the direction.
Pose Fall(double t, double feetX, bool backward, double x0Shift = 0) {
  Pose p = Stand(0);
  const double e = t * t * (3 - 2 * t);
  const double th = (backward ? -1 : 1) * 90 * e;
  p.rot = th;
  const double buckle = std::sin(kPi * t);
  p.hipN = 8 + 30 * buckle;
  p.kneeN = 10 + 50 * buckle;
  p.hipF = -4 + 20 * buckle;
  p.kneeF = 8 + 40 * buckle;
  p.shN = backward ? 30 + 60 * buckle - 24 * e : 120 * e;
  p.elN = 20;
  p.shF = backward ? 60 + 50 * buckle - 54 * e : 140 * e;
  p.elF = 30;
  p.handN = Hand::Open;
  p.handF = Hand::Open;
  p.blink = true;
  p.head = 10 * buckle;
  p.x = feetX + 142 * std::sin(th * kPi / 180) * (1 - 0.25 * buckle) + x0Shift;
  return p;
}

}  // namespace

PAINT("gfx\\metraxctr_dead.png") {
  const Look lead = Leader();
  Look headless = Soldier();
  headless.headless = true;
  // 0..10: the leader, centred, struck down, falling back onto the floor.
  for (int k = 0; k <= 10; ++k)
    InCell(cr, entry, k, true, [&] {
      // He topples about his hips so that, lying, he still fits the cell.
      Pose p = Fall(k / 10.0, 0, true);
      p.x = 300 - 157;
      DrawHumanoid(cr, lead, p);
    });
  // 11..21: a headless soldier facing left at the left of the cell falls back
  // to the right (drawn facing right and mirrored).
  for (int k = 0; k <= 10; ++k)
    InCell(cr, entry, 11 + k, true, [&] { DrawHumanoid(cr, headless, Fall(k / 10.0, 300 - kSoldierX, true)); });
  // 22..32: the same fall mirrored, stored lying first, so a soldier fallen either way
  // lies on the same floor line as the other.
  for (int k = 0; k <= 10; ++k) CopyCell(cr, entry, 11 + k, 32 - k, true);
}

// Draskans ----------------------------------------------------------------------

namespace {

Look Draskan() {
  Look l;
  l.head = HeadKind::Reptile;
  l.outfit = Outfit::Uniform;
  l.skin = Hex(0x5e9e4a);
  l.top = Hex(0x5a3a7a);
  l.topTrim = Hex(0xc8a040);
  l.legs = Hex(0x5e9e4a);
  l.shoes = Hex(0xe0d8b0);   // claws
  l.accent = Hex(0xff3a4a);  // the brow gem
  l.tail = true;
  l.scale = 0.97;
  return l;
}

Look Elder() {
  Look l = Draskan();
  l.head = HeadKind::Elder;
  l.outfit = Outfit::Robe;
  l.skin = Hex(0x7a9a6a);
  l.top = Hex(0xdcd8e8);
  l.topTrim = Hex(0x8a6ab0);
  l.accent = Hex(0x9a60ff);
  return l;
}

constexpr double kDraskanX = 72;

Pose DStand() {
  Pose p = StandPose();
  p.x = kDraskanX;
  p.lean = 6;
  p.shN = 10;
  p.elN = 24;
  p.shF = -4;
  p.elF = 20;
  return p;
}

void GemBlaze(cairo_t* cr, const Joints& j, double strength) {
  const P gem = j.headC + Dir(60) * (j.headR * 1.15);
  GlowAt(cr, gem, 10 + 12 * strength, Hex(0xff6070), 0.6 + 0.4 * strength);
  GlowAt(cr, gem, 4 + 3 * strength, Hex(0xffffff), 1.0);
}

void DraskanFrame(cairo_t* cr, int f) {
  const Look l = Draskan();
  auto gem = [&](double k) { return [&, k](cairo_t* c, const Joints& j, bool n) { if (n) GemBlaze(c, j, k); }; };
  if (f <= 7) {
    Pose p = WalkPose(f / 8.0, 0.9, 0.7);
    p.x = kDraskanX;
    p.lean = 8;
    DrawHumanoid(cr, l, p);
    return;
  }
  if (f >= 11 && f <= 17) {
    Pose p = WalkPose(((f - 11) % 4) / 4.0, 0.9, 0.7);
    p.x = kDraskanX;
    p.lean = 8;
    DrawHumanoid(cr, l, p);
    return;
  }
  if (f >= 27 && f <= 34) {
    // The guard collapsing, drawn from upright (34) down to the floor (27).
    const double t = (34 - f) / 7.0;
    Pose p = DStand();
    p.lean = 6 + 60 * t;
    p.hipN = 10 + 80 * t;
    p.kneeN = 10 + 150 * t;
    p.ankleN = 60 * t;
    p.hipF = 6 + 78 * t;
    p.kneeF = 10 + 150 * t;
    p.ankleF = 60 * t;
    p.head = 10 + 30 * t;
    p.shN = 40 - 30 * t;
    p.elN = 30;
    p.shF = 60 - 40 * t;
    p.elF = 30;
    p.blink = t > 0.2;
    p.mouth = t < 0.3;
    p.x = kDraskanX - 50 * t;
    DrawHumanoid(cr, l, p);
    return;
  }
  switch (f) {
    case 8: {  // aiming the head laser
      Pose p = DStand();
      p.lean = 14;
      p.head = -4;
      p.shN = 40;
      p.elN = 50;
      p.handN = Hand::Point;
      DrawHumanoid(cr, l, p, gem(0.6));
      return;
    }
    case 9: {
      Pose p = DStand();
      p.blink = true;
      DrawHumanoid(cr, l, p);
      return;
    }
    case 10: {
      Pose p = DStand();
      p.head = -6;
      p.shF = 10;
      p.elF = 40;
      DrawHumanoid(cr, l, p);
      return;
    }
    case 23: {  // scanning with the gem
      Pose p = DStand();
      p.lean = 10;
      p.head = 6;
      p.shN = 100;
      p.elN = 120;
      p.handN = Hand::Open;
      DrawHumanoid(cr, l, p, gem(0.8));
      return;
    }
    case 24: {  // charging / firing
      Pose p = DStand();
      p.lean = 16;
      p.head = -6;
      p.shN = -20;
      p.elN = 30;
      p.shF = -30;
      p.elF = 30;
      p.handN = Hand::Fist;
      p.handF = Hand::Fist;
      p.mouth = true;
      DrawHumanoid(cr, l, p, gem(1.0));
      return;
    }
    case 25:
    case 26: {
      Pose p = DStand();
      p.mouth = f == 26;
      p.shN = 40;
      p.elN = 60;
      DrawHumanoid(cr, l, p);
      return;
    }
    case 19:
    case 20:
    case 21: {
      Pose p = DStand();
      p.head = f == 19 ? -4 : f == 20 ? 4 : 0;
      p.blink = f == 20;
      p.shF = f == 21 ? 12 : -4;
      p.elF = f == 21 ? 50 : 20;
      DrawHumanoid(cr, l, p);
      return;
    }
    default:
      DrawHumanoid(cr, l, DStand());
      return;
  }
}

void ElderFrame(cairo_t* cr, int k) {
  // The old one: bent, robed, leaning on a staff.
  const Look l = Elder();
  Pose p = DStand();
  p.lean = 14;
  p.head = -6 + (k == 2 ? 6 : 0);
  p.shN = 16;
  p.elN = 52 + (k == 1 ? 10 : 0);
  p.handN = Hand::Grip;
  p.blink = k == 3;
  p.mouth = k == 1;
  DrawHumanoid(cr, l, p, [&](cairo_t* c, const Joints& j, bool n) {
    if (!n) return;
    Limb(c, {{j.handN + P{2, -26}, 3.2, {j.handN.x + 8, 288}, 2.6}}, Hex(0x8a5a30), 1.6);
    EllipsePath(c, j.handN + P{1, -30}, 6, 6);
    Paint(c, Hex(0xb080ff), 1.4);
    GlowAt(c, j.handN + P{1, -30}, 10, Hex(0xc8a0ff), 0.6);
  });
}

}  // namespace

PAINT("gfx\\Draskans.png") {
  // Right-facing: 0..7 walk, 7..10 stand (8 aims), 23 scans. Left-facing
  // (mirrored): 11..17 walk, 18..22 stand, 24 fires, 25/26 talk, 27..34 the
  // guard collapsing, 35..38 the elder.
  for (int f = 0; f <= 10; ++f) InCell(cr, entry, f, false, [&] { DraskanFrame(cr, f); });
  InCell(cr, entry, 23, false, [&] { DraskanFrame(cr, 23); });
  for (int f = 11; f <= 17; ++f) InCell(cr, entry, f, true, [&] { DraskanFrame(cr, f); });
  for (int f = 18; f <= 22; ++f) InCell(cr, entry, f, true, [&] { DraskanFrame(cr, f); });
  for (int f = 24; f <= 34; ++f) InCell(cr, entry, f, true, [&] { DraskanFrame(cr, f); });
  for (int k = 0; k < 4; ++k) InCell(cr, entry, 35 + k, true, [&] { ElderFrame(cr, k); });
}
