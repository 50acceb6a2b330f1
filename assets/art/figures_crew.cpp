// The space station's people: the dazed crewman, the two who did not make it,
// and the council visitor who beams in.
#include <cmath>

#include "assets/art/figures_kit.h"

namespace {

using namespace figkit;

Look Crewman() {
  Look l;
  l.head = HeadKind::Crew;
  l.outfit = Outfit::Uniform;
  l.skin = Hex(0xd8a880);
  l.hair = Hex(0x4a3020);
  l.eye = Hex(0x3a2a20);
  l.top = Hex(0xd88a34);      // station orange
  l.topTrim = Hex(0x6a4a2a);
  l.legs = Hex(0x3a3c4a);
  l.shoes = Hex(0x242430);
  l.accent = Hex(0x60c0e0);   // badge
  l.scale = 0.97;
  return l;
}

constexpr double kX = 68;

Pose Stand(int k) {
  Pose p = StandPose();
  p.x = kX;
  p.head = k == 1 ? 6 : k == 2 ? -4 : 0;
  p.blink = k == 1;
  p.shF = k == 2 ? 10 : -6;
  p.elF = k == 2 ? 40 : 10;
  return p;
}

void Stars(cairo_t* cr, P c, int phase) {
  for (int i = 0; i < 3; ++i) {
    const double a = (i * 120 + phase * 40) * 3.14159265358979 / 180;
    const P s = c + P{std::cos(a) * 22, std::sin(a) * 7};
    PolyPath(cr, {s + P{0, -5}, s + P{1.5, -1.5}, s + P{5, 0}, s + P{1.5, 1.5}, s + P{0, 5}, s + P{-1.5, 1.5},
                  s + P{-5, 0}, s + P{-1.5, -1.5}});
    Paint(cr, Hex(0xffe060), 1.2);
  }
}

Pose Seated(int k) {
  // Sitting on the floor against the wall, legs out, head lolling.
  Pose p = StandPose();
  p.x = 58;
  p.hipN = 86;
  p.kneeN = 12;
  p.ankleN = 20;
  p.hipF = 120;
  p.kneeF = 120;
  p.lean = -16;
  p.head = k == 0 ? 20 : k == 1 ? -8 : 10;
  p.shN = 6;
  p.elN = 20;
  p.shF = 14;
  p.elF = 30;
  p.blink = k != 1;
  p.mouth = k == 1;
  return p;
}

Pose Lying(double floorY) {
  Pose p = StandPose();
  p.rot = -90;
  p.floorY = floorY;
  p.hipN = 6;
  p.kneeN = 10;
  p.hipF = 14;
  p.kneeF = 24;
  p.ankleN = 30;
  p.ankleF = 30;
  p.shN = -4;
  p.elN = 0;
  p.shF = 2;
  p.elF = 4;
  p.head = -6;
  p.blink = true;
  return p;
}

}  // namespace

PAINT("gfx\\ss2_dazed_dude.png") {
  // 0..2 sitting dazed; 3..5 standing facing right, 6..8 left; 9 pushing to
  // the right, 10 to the left.
  const Look l = Crewman();
  for (int k = 0; k < 3; ++k) {
    InCell(cr, entry, k, false, [&] {
      const Joints j = DrawHumanoid(cr, l, Seated(k));
      Stars(cr, j.headC + P{0, -j.headR - 6}, k);
    });
    InCell(cr, entry, 3 + k, false, [&] { DrawHumanoid(cr, l, Stand(k)); });
    InCell(cr, entry, 6 + k, true, [&] { DrawHumanoid(cr, l, Stand(k)); });
  }
  Pose push = Stand(0);
  push.lean = 12;
  push.hipN = 22;
  push.kneeN = 14;
  push.hipF = -20;
  push.shN = 72;
  push.elN = 30;
  push.shF = 64;
  push.elF = 36;
  push.frown = true;
  push.mouth = true;
  InCell(cr, entry, 9, false, [&] { DrawHumanoid(cr, l, push); });
  InCell(cr, entry, 10, true, [&] { DrawHumanoid(cr, l, push); });
}

PAINT("gfx\\ss2_DeadDude.png") {
  // The crewman lying on the floor, head to the right.
  const Look l = Crewman();
  InCell(cr, entry, 0, true, [&] {
    Pose p = Lying(78);
    p.x = 124;
    DrawHumanoid(cr, l, p);
  });
}

PAINT("gfx\\ss2_deadchap.png") {
  // The same crewman lying the other way, head to the left.
  const Look l = Crewman();
  InCell(cr, entry, 0, false, [&] {
    Pose p = Lying(80);
    p.x = 138;
    p.shF = -2;
    p.elF = 6;
    p.hipF = 30;
    p.kneeF = 50;
    DrawHumanoid(cr, l, p);
  });
}

PAINT("gfx\\brudak.png") {
  // The council member, beamed onto the teleporter: a tall bald dignitary in
  // a blue robe, seen from the front, hands together.
  Look l;
  l.head = HeadKind::Visitor;
  l.outfit = Outfit::Robe;
  l.skin = Hex(0x9ac0a8);
  l.eye = Hex(0x402060);
  l.top = Hex(0x2a4a9a);
  l.topTrim = Hex(0xd8b048);
  l.legs = Hex(0x2a3a6a);
  l.shoes = Hex(0x2a2430);
  l.scale = 0.92;
  Pose p = FrontStandPose();
  p.x = 75;
  p.floorY = 256;
  p.armOutL = 16;
  p.elbowL = 70;
  p.armOutR = 16;
  p.elbowR = 70;
  p.foreForeL = 0.75;
  p.foreForeR = 0.75;
  p.smile = true;
  InCell(cr, entry, 0, false, [&] {
    const Joints j = DrawHumanoid(cr, l, p);
    // A medallion of office.
    EllipsePath(cr, j.neck + P{0, 30}, 7, 7);
    Paint(cr, l.topTrim, 1.6);
    EllipsePath(cr, j.neck + P{0, 30}, 3, 3);
    Source(cr, Hex(0x60e0ff));
    cairo_fill(cr);
  });
}
