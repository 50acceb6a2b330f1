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

namespace {

// The leader's helmet on its own, facing right with its centre at c and turned by
// deg (clockwise), r its radius: the same shell, visor and jaw as on his shoulders,
// with the torn collar under it. The head item's picture follows the same lines, so
// the head he drops and the item that takes its place look alike.
void LooseHelmet(cairo_t* cr, const Look& l, P c, double deg, double r) {
  const Rgb ink = artkit::kOutline;
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, deg * kPi / 180);
  // The collar he lost it at, with its cut wires.
  Line(cr, {{-r * 0.25, r * 0.95}, {-r * 0.45, r * 1.35}}, Hex(0xd04030), 2.2, true);
  Line(cr, {{r * 0.2, r * 1.0}, {r * 0.3, r * 1.4}}, Hex(0x40a0d0), 2.2, true);
  EllipsePath(cr, {0, r * 0.9}, r * 0.55, r * 0.22);
  Paint(cr, l.topTrim, kLine);
  const std::vector<P> shell = {{-r * 0.95, r * 0.2},  {-r * 1.0, -r * 0.5}, {-r * 0.5, -r * 1.08},
                                {r * 0.4, -r * 1.08},  {r * 0.98, -r * 0.55}, {r * 1.1, r * 0.05},
                                {r * 0.95, r * 0.75},  {r * 0.45, r * 0.95}, {-r * 0.5, r * 0.85}};
  SmoothClosed(cr, shell, 0.8);
  Paint(cr, l.top, kLine, 0.3);
  Line(cr, {{-r * 0.85, -r * 0.7}, {-r * 0.1, -r * 1.15}, {r * 0.65, -r * 0.85}}, artkit::Darken(l.top, 0.35),
       3.0, true);
  PolyPath(cr, {{r * 0.3, -r * 0.32}, {r * 1.08, -r * 0.28}, {r * 1.06, r * 0.02}, {r * 0.35, -r * 0.04}});
  Paint(cr, Hex(0x301018), 1.2);
  PolyPath(cr, {{r * 0.45, -r * 0.23}, {r * 1.02, -r * 0.2}, {r * 1.0, -r * 0.08}, {r * 0.48, -r * 0.1}});
  Source(cr, l.accent);
  cairo_fill(cr);
  PolyPath(cr, {{r * 0.25, r * 0.35}, {r * 1.0, r * 0.32}, {r * 0.85, r * 0.88}, {r * 0.2, r * 0.82}});
  Paint(cr, l.topTrim, 1.4);
  for (int i = 0; i < 3; ++i)
    Line(cr, {{r * (0.38 + i * 0.18), r * 0.45}, {r * (0.35 + i * 0.17), r * 0.75}}, ink, 1.1);
  EllipsePath(cr, {-r * 0.25, 0}, r * 0.25, r * 0.25);
  Paint(cr, l.topTrim, 1.4);
  EllipsePath(cr, {-r * 0.25, 0}, r * 0.09, r * 0.09);
  Source(cr, ink);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The leader's collapse, drawn facing right in the cell (it is mirrored): the
// beam takes his head off, he is thrown back and lies on his back, and the head
// rolls on ahead of him to where the game lays the head item. The dying frames
// 0..9 are drawn 75 pixels left of the lying frame 10, so frame 10 is frame 9's
// body moved 75 pixels along: on the screen he lies where he landed.
constexpr double kCollapseShift = 75;
// His hip where it was as he walked: 68 into the walking frame, which is drawn 75
// pixels right of a dying one.
constexpr double kLeaderHipUp = 300 - 143;
constexpr double kLeaderHipDown = 300 - 190;  // thrown back as he falls
constexpr double kLooseHeadR = 17;
// Just short of the head item's centre, 60 pixels left of his x (15 into a dying
// frame, where the cell's edge would cut it), resting on its collar.
constexpr P kHeadAtRest{300 - 22, 265};

// Over the lying or falling body, where the head came off: the collar ring across
// the neck and torn wires sparking out of it, so the stump shows past his shoulder.
void TornNeck(cairo_t* cr, const Joints& j) {
  P axis = j.neck - j.shoulder;
  const double len = std::hypot(axis.x, axis.y);
  if (len < 1e-6) return;
  axis = axis * (1 / len);
  const P across{-axis.y, axis.x};
  const P c = j.neck + axis * 3;
  const double deg = std::atan2(axis.y, axis.x) * 180 / kPi;
  EllipsePath(cr, c, 4, 10, deg);
  Paint(cr, Hex(0x8a6a2a), kLine);
  EllipsePath(cr, c + axis * 1, 2, 6, deg);
  Source(cr, Hex(0x141018));
  cairo_fill(cr);
  // The wires fan out between the neck's line and straight up, so they show over
  // the floor's darker back whichever way he lies.
  const struct {
    double side, reach, fan;
    Rgb colour;
  } wires[] = {{-4, 12, 25, Hex(0xd04030)}, {0, 16, 55, Hex(0xe0c040)}, {4, 13, 85, Hex(0x40a0d0)}};
  for (const auto& w : wires) {
    const double f = w.fan * kPi / 180;
    P d = axis * std::cos(f) + P{0, -1} * std::sin(f);
    d = d * (1 / std::hypot(d.x, d.y));
    const P a = c + across * w.side;
    const P m = a + d * (w.reach * 0.55) + P{d.y, -d.x} * 2.5;
    const P e = a + d * w.reach;
    Line(cr, {a, m, e}, w.colour, 2.2, true);
    GlowAt(cr, e, 6, Hex(0xffe080), 0.9);
  }
}

Pose LeaderFall(double t) {
  Pose p = Fall(t, 0, true);
  const double e = t * t * (3 - 2 * t);
  // He lands with his knees up, short enough to lie inside both frames' overlap.
  p.hipN += 50 * e;
  p.kneeN += 96 * e;
  p.hipF += 50 * e;
  p.kneeF += 100 * e;
  p.x = kLeaderHipUp + (kLeaderHipDown - kLeaderHipUp) * e;
  return p;
}

// Where the loose head is in dying frame k (1..9) and how far it has turned: it
// leaves the neck, drops ahead of him and rolls forward to rest upright.
void HeadInFlight(const Look& lead, int k, P* at, double* deg) {
  const Joints j = PoseJoints(lead, LeaderFall(0));
  const P start = j.headC;
  const P land{kHeadAtRest.x - 32, kHeadAtRest.y};
  const double rollDeg = (kHeadAtRest.x - land.x) / kLooseHeadR * 180 / kPi;
  if (k <= 4) {
    // Thrown: up off the neck and forward, then down, turning forward.
    const double s = k / 4.0;
    *at = P{start.x + (land.x - start.x) * s,
            start.y - 20 * std::sin(kPi * s) + (land.y - start.y) * s * s};
    *deg = -rollDeg + (s - 1) * 150;
    return;
  }
  // Rolling, slowing down, upright at rest by frame 9.
  const double s = (k - 4) / 5.0, ease = 1 - (1 - s) * (1 - s);
  *at = Lerp(land, kHeadAtRest, ease);
  *deg = -rollDeg * (1 - ease);
}

}  // namespace

PAINT("gfx\\metraxctr_dead.png") {
  const Look lead = Leader();
  // Beheaded, his chest lamp goes out; the visor of the head he lost stays lit.
  Look beheaded = lead;
  beheaded.headless = true;
  beheaded.accent = artkit::Darken(lead.accent, 0.75);
  Look headless = Soldier();
  headless.headless = true;
  // 0..9: the leader struck down (whole only in 0), his head flying off and rolling.
  for (int k = 0; k <= 9; ++k)
    InCell(cr, entry, k, true, [&] {
      if (k == 0) {
        DrawHumanoid(cr, lead, LeaderFall(0));
        return;
      }
      DrawHumanoid(cr, beheaded, LeaderFall(k / 10.0), [&](cairo_t* c, const Joints& j, bool nearHand) {
        if (nearHand) TornNeck(c, j);
      });
      P at;
      double deg = 0;
      HeadInFlight(lead, k, &at, &deg);
      LooseHelmet(cr, lead, at, deg, kLooseHeadR);
    });
  // 10: lying headless; the head is the item the game lays beside him.
  InCell(cr, entry, 10, true, [&] {
    cairo_translate(cr, kCollapseShift, 0);  // mirrored: 75 pixels to the left
    DrawHumanoid(cr, beheaded, LeaderFall(1), [&](cairo_t* c, const Joints& j, bool nearHand) {
      if (nearHand) TornNeck(c, j);
    });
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
