// The companion, a woman from the far future in a rose jumpsuit: her main
// sheet and her getting up.
#include <cmath>

#include "assets/art/figures_kit.h"

namespace {

using namespace figkit;

// Both sheets take their colours from this one Look. The jumpsuit is a single garment, but its
// rose is stored twice, in top and legs, so change the two together or she will seem to wear
// separate pieces.
Look CompanionLook() {
  Look l;
  l.head = HeadKind::Companion;
  l.outfit = Outfit::Jumpsuit;
  l.scale = 0.95;
  l.skin = Hex(0xe8b890);
  l.hair = Hex(0x5a2a1e);
  l.eye = Hex(0x2a6a4a);
  l.lips = Hex(0xc05060);
  l.top = Hex(0xd27482);      // rose
  l.topTrim = Hex(0xa24a5c);
  l.legs = Hex(0xd27482);
  l.shoes = Hex(0xece6f0);    // white boots
  l.belt = Hex(0xc4c8d6);     // silver
  l.accent = Hex(0x5ad2dc);   // a cyan light on the buckle and the hair clasp
  return l;
}

// Her body stands a little right of the cell's centre when she faces right
// (her shadow is drawn there), and mirrored when she faces left.
constexpr double kX = 91;

// The base for her side-view poses: Idle, Halted, HandOnHip, Aim, StruckDown, Wrench, Climb and
// the standing Goodbye begin with it and override only what differs. A joint they leave unset
// keeps the value from here or from StandPose, so an edit here shows in many frames.
Pose Stand() {
  Pose p = StandPose();
  p.x = kX;
  p.shN = 4;
  p.elN = 14;
  p.shF = -4;
  p.elF = 12;
  return p;
}

// t is the phase of the stride. Frame passes sevenths for the plain walk, and Goodbye passes on
// sixths for the walk with the plant.
Pose Walk(double t) {
  Pose p = WalkPose(t, 0.92, 0.9);
  p.x = kX;
  return p;
}

// Small standing loop: 0 base, 1 head tilt, 2 tilt and blink, 3 arms folded,
// 4 folded and blink, 5 a look up.
Pose Idle(int k) {
  Pose p = Stand();
  switch (k) {
    case 1:
      p.head = -5;
      p.shF = 8;
      p.elF = 30;
      break;
    case 2:
      p.head = -7;
      p.shF = 10;
      p.elF = 34;
      p.blink = true;
      break;
    case 3:
    case 4:
      // Hands behind her back.
      p.shN = -28;
      p.elN = 30;
      p.shF = -24;
      p.elF = 34;
      p.handN = Hand::Fist;
      p.handF = Hand::Fist;
      p.lean = -2;
      // Steps 3 and 4 share every joint value and differ in the eyelids alone, so the body does
      // not jump when she blinks.
      p.blink = k == 4;
      break;
    case 5:
      p.head = -10;
      p.lookUp = 1;
      p.smile = true;
      break;
    default:
      break;
  }
  return p;
}

// Frame 16. The far knee is not set here and keeps its standing bend.
Pose Halted() {
  Pose p = Stand();
  p.lean = -6;
  p.hipN = 10;
  p.kneeN = 8;
  p.hipF = -8;
  p.shN = 70;
  p.elN = 80;
  p.shF = 55;
  p.elF = 90;
  p.mouth = true;
  return p;
}

// Only the near arm moves: the shoulder swings back by 35 and the elbow folds by 100 to bring the
// fist to her waist. The far arm hangs as in Stand.
Pose HandOnHip() {
  Pose p = Stand();
  p.shN = -35;
  p.elN = 100;
  p.handN = Hand::Fist;
  p.head = -3;
  p.smile = true;
  return p;
}

// Firing leans her back and lifts the near arm. The shoulder gains 6 while the elbow loses 6, so
// their sum stays 98 (24 + 74 and 30 + 68).
Pose Aim(bool firing) {
  Pose p = Stand();
  p.hipN = 14;
  p.kneeN = 10;
  p.hipF = -12;
  p.kneeF = 6;
  p.lean = firing ? -6 : -2;
  p.shN = firing ? 30 : 24;
  p.elN = firing ? 68 : 74;
  p.handN = Hand::Grip;
  p.shF = 20;
  p.elF = 78;
  p.handF = Hand::Grip;
  p.frown = true;
  p.mouth = firing;
  return p;
}

// Struck down, 0 the hit to 3 collapsed on the floor (side view, facing right,
// knocked back to the left).
Pose StruckDown(int k) {
  // Each step starts afresh from Stand, so nothing carries over from the step before. Her x goes
  // 91, 85, 62, 42 to carry her backwards, and a changed value should keep that run falling.
  Pose p = Stand();
  switch (k) {
    case 0:
      p.lean = -18;
      p.hipN = 20;
      p.kneeN = 16;
      p.hipF = -6;
      p.kneeF = 10;
      p.shN = 110;
      p.elN = 30;
      p.shF = 140;
      p.elF = 20;
      p.head = -18;
      p.mouth = true;
      break;
    case 1:
      p.lean = -8;
      p.hipN = 40;
      p.kneeN = 80;
      p.hipF = 30;
      p.kneeF = 90;
      p.ankleF = 20;
      p.shN = 60;
      p.elN = 40;
      p.shF = 80;
      p.elF = 30;
      p.head = 20;
      p.blink = true;
      p.x = kX - 6;
      break;
    case 2:
      // The whole figure is turned in this step alone. The last step has no rot and gets its slump
      // from a lean of 62 and tightly folded legs.
      p.rot = -35;
      p.hipN = 60;
      p.kneeN = 100;
      p.hipF = 50;
      p.kneeF = 110;
      p.shN = 40;
      p.elN = 30;
      p.shF = 90;
      p.elF = 20;
      p.head = 25;
      p.blink = true;
      p.x = 62;
      break;
    default:  // slumped over her knees on the floor
      p.hipN = 95;
      p.kneeN = 165;
      p.ankleN = 60;
      p.hipF = 88;
      p.kneeF = 168;
      p.ankleF = 60;
      p.lean = 62;
      p.head = 34;
      p.shN = 10;
      p.elN = 10;
      p.shF = 30;
      p.elF = 20;
      p.blink = true;
      p.x = 42;
      break;
  }
  return p;
}

Pose Wrench(int k) {
  // Turning a big wrench on a bolt in front of her, in four steps.
  Pose p = Stand();
  // Each k is a quarter turn. The near shoulder follows the sine and the far one the cosine, so
  // the far arm runs a step ahead: the near shoulder goes 40, 54, 40, 26 and the far one 44, 30,
  // 16, 30.
  const double a = k * 90 * 3.14159265358979 / 180;
  p.lean = 8 + 4 * std::sin(a);
  p.hipN = 18;
  p.kneeN = 16;
  p.hipF = -10;
  p.kneeF = 8;
  p.shN = 40 + 14 * std::sin(a);
  p.elN = 70 - 10 * std::cos(a);
  p.shF = 30 + 14 * std::cos(a);
  p.elF = 80 - 10 * std::sin(a);
  p.handN = Hand::Grip;
  p.handF = Hand::Grip;
  p.frown = true;
  return p;
}

// Climbing into the robot casing (0 stepping up .. 4 crouched down inside).
Pose Climb(int k) {
  // x slides from 70 to 54 while hips and knees fold further. bob is set in steps 1 and 2 only, so
  // the others stay at the standing height.
  Pose p = Stand();
  p.x = 70;
  switch (k) {
    case 0:
      p.hipN = 40;
      p.kneeN = 60;
      p.shN = 40;
      p.elN = 30;
      p.lean = 6;
      break;
    case 1:
      p.hipN = 88;
      p.kneeN = 100;
      p.ankleN = -10;
      p.hipF = -6;
      p.shN = 60;
      p.elN = 30;
      p.shF = 40;
      p.elF = 40;
      p.lean = 10;
      p.bob = -18;
      break;
    case 2:
      p.hipN = 80;
      p.kneeN = 110;
      p.hipF = 60;
      p.kneeF = 112;
      p.shN = 40;
      p.elN = 40;
      p.shF = 30;
      p.elF = 40;
      p.lean = 18;
      p.bob = -14;
      p.x = 64;
      break;
    case 3:
      p.hipN = 100;
      p.kneeN = 140;
      p.hipF = 95;
      p.kneeF = 140;
      p.shN = 20;
      p.elN = 70;
      p.shF = 10;
      p.elF = 70;
      p.lean = 24;
      p.x = 58;
      break;
    default:
      p.hipN = 110;
      p.kneeN = 150;
      p.hipF = 108;
      p.kneeF = 150;
      p.shN = 0;
      p.elN = 100;
      p.shF = -6;
      p.elF = 100;
      p.lean = 34;
      p.head = 24;
      p.x = 54;
      break;
  }
  return p;
}

// c lies inside the pot, whose body runs from 10 above it to 8 below. Leaves are painted first so
// that the pot and then its rim cover the stem ends.
void Plant(cairo_t* cr, P c) {
  // Her potted plant: a terracotta pot with a bushy green top.
  const Rgb leaf = Hex(0x3c9a48), leaf2 = Hex(0x2a7a38);
  for (int i = 0; i < 7; ++i) {
    // Seven leaves fan from -70 to 68 degrees in steps of 23. Even ones are dark and 18 long, odd
    // ones light and 24 long, which makes the top look bushy.
    const double a = -70 + i * 23;
    const P tip = c + P{0, -12} + Dir(a) * (18 + (i % 2) * 6);
    Limb(cr, {{c + P{0, -10}, 2.5, tip, 5.5}}, i % 2 ? leaf : leaf2, 1.4);
  }
  EllipsePath(cr, c + P{0, -30}, 4, 4);
  Paint(cr, Hex(0xf0d050), 1.2);
  PolyPath(cr, {c + P{-11, -10}, c + P{11, -10}, c + P{8, 8}, c + P{-8, 8}});
  Paint(cr, Hex(0xc06a3a), 1.6);
  PolyPath(cr, {c + P{-12, -13}, c + P{12, -13}, c + P{12, -8}, c + P{-12, -8}});
  Paint(cr, Hex(0xd07a48), 1.4);
}

void Gun(cairo_t* cr, P hand, double deg, bool firing) {
  // The robots' gun: a heavy blue-grey emitter with a pink lens.
  cairo_save(cr);
  // The hand becomes the origin, and the gun is drawn with its lens towards +x. Because 90 is
  // subtracted, an arm angle of 90 leaves it unturned and 120 turns it by 30 degrees.
  cairo_translate(cr, hand.x, hand.y);
  cairo_rotate(cr, (deg - 90) * 3.14159265358979 / 180);
  PolyPath(cr, {{-6, -2}, {-3, 10}, {3, 10}, {2, -2}});
  Paint(cr, Hex(0x2e3444), 1.5);
  SmoothClosed(cr, {{-10, -10}, {20, -9}, {24, -4}, {20, 2}, {-10, 3}}, 0.6);
  Paint(cr, Hex(0x5a6a8c), 1.6);
  Line(cr, {{-6, -6}, {14, -6}}, Hex(0x9ab0d0), 1.2);
  EllipsePath(cr, {24, -4}, 3, 4.5);
  Paint(cr, Hex(0xff60c8), 1.2);
  if (firing) GlowAt(cr, {26, -4}, 12, Hex(0xff80d8), 0.9);
  cairo_restore(cr);
}

// t counts only when walk is true. The arm values must come after Walk, since they replace its arm
// swing and keep both hands on the pot.
Pose Goodbye(bool walk, double t) {
  Pose p = walk ? Walk(t) : Stand();
  // The plant held in both hands before her.
  p.shN = 22;
  p.elN = 98;
  p.shF = 16;
  p.elF = 104;
  p.handN = Hand::Grip;
  p.handF = Hand::Grip;
  p.smile = true;
  if (!walk) {
    p.head = -4;
    p.x = 70;
  }
  return p;
}

// Front views use the left and right arm fields instead of the near and far ones, so the side-view
// numbers in Goodbye cannot be copied here.
Pose FrontWithPlant() {
  Pose p = FrontStandPose();
  p.armOutL = 10;
  p.elbowL = 80;
  p.armOutR = 10;
  p.elbowR = 80;
  p.foreForeL = 0.7;
  p.foreForeR = 0.7;
  p.handN = Hand::Grip;
  p.handF = Hand::Grip;
  p.smile = true;
  p.x = 75;
  return p;
}

// Maps a drawing number to a pose, always facing right; mirroring is left to the caller. Ranges
// are tested first, then single numbers, and any number not listed gets the plain stand.
void Frame(cairo_t* cr, const Look& l, int f) {
  if (f >= 0 && f <= 6) {
    // Dividing by 7 ends the walk at 6/7, so the last frame does not land on phase 1.
    DrawHumanoid(cr, l, Walk(f / 7.0));
    return;
  }
  if (f >= 10 && f <= 15) {
    DrawHumanoid(cr, l, Idle(f - 10));
    return;
  }
  if (f >= 40 && f <= 44) {
    // At a console, seen from behind.
    static const int steps[5] = {0, 3, 4, 6, 7};
    // The table picks five of the work poses: frame 42, for example, uses step 4.
    Pose p = BackWorkPose(steps[f - 40]);
    p.x = 75;
    DrawHumanoid(cr, l, p);
    return;
  }
  if (f >= 46 && f <= 49) {
    DrawHumanoid(cr, l, StruckDown(f - 46));
    return;
  }
  if (f >= 60 && f <= 63) {
    // The fall played backwards: 60 shows the collapsed step 3 and 63 the hit, step 0.
    DrawHumanoid(cr, l, StruckDown(63 - f));
    return;
  }
  if (f >= 53 && f <= 56) {
    const int k = f - 53;
    DrawHumanoid(cr, l, Wrench(k), [&](cairo_t* c, const Joints& j, bool n) {
      if (!n) return;
      // The wrench is held midway between the hands. Its head lies 22 along the direction and its
      // tail 10 the other way, and the direction turns 90 degrees per frame like the arms: 60,
      // 150, 240, 330.
      const P m = Lerp(j.handN, j.handF, 0.5);
      const P end = m + Dir(60 + k * 90) * 22;
      Limb(c, {{m - Dir(60 + k * 90) * 10, 3.2, end, 3.2}}, Hex(0x8a96a6), 1.5);
      EllipsePath(c, end, 6, 6);
      Paint(c, Hex(0x9aa6b6), 1.5);
    });
    return;
  }
  if (f >= 64 && f <= 68) {
    DrawHumanoid(cr, l, Climb(f - 64));
    return;
  }
  if (f >= 70 && f <= 75) {
    // Walking away with her plant: played 75 down to 70, so the phase
    // rises as the frame number falls.
    const double t = (75 - f) / 6.0;
    Pose p = Goodbye(true, t);
    // Replaces the x of 91 that Walk set; Goodbye moves her only when she stands.
    p.x = 72;
    DrawHumanoid(cr, l, p, [&](cairo_t* c, const Joints& j, bool n) {
      if (n) Plant(c, Lerp(j.handN, j.handF, 0.5) + P{2, -6});
    });
    return;
  }
  switch (f) {
    case 16:
      DrawHumanoid(cr, l, Halted());
      return;
    case 21:
      DrawHumanoid(cr, l, HandOnHip());
      return;
    case 45:
    case 59: {
      const bool firing = f == 59;
      DrawHumanoid(cr, l, Aim(firing), [&](cairo_t* c, const Joints& j, bool n) {
        if (n) Gun(c, j.handN, j.armAngleN, firing);
      });
      return;
    }
    case 50:
    case 51: {
      Pose p = BackWorkPose(f == 50 ? 7 : 8);
      p.x = 75;
      p.armOutR = f == 50 ? 30 : 24;
      p.elbowR = 40;
      p.foreForeR = 0.5;
      DrawHumanoid(cr, l, p);
      return;
    }
    case 57:
    case 58: {
      Pose p = TapFootPose(f - 57);
      p.x = 75;
      DrawHumanoid(cr, l, p);
      return;
    }
    case 69:
      DrawHumanoid(cr, l, FrontWithPlant(), [&](cairo_t* c, const Joints& j, bool) {
        // The flag is ignored here, unlike in the side views, so the plant is painted on every
        // call of this callback.
        Plant(c, Lerp(j.handN, j.handF, 0.5) + P{0, -4});
      });
      return;
    case 76:
      DrawHumanoid(cr, l, Goodbye(false, 0), [&](cairo_t* c, const Joints& j, bool n) {
        if (n) Plant(c, Lerp(j.handN, j.handF, 0.5) + P{2, -6});
      });
      return;
    // Cells 7 to 9, 17 to 20 and 52 rely on this fallback, as does the mirrored stand in cell 22.
    default:
      DrawHumanoid(cr, l, Stand());
      return;
  }
}

}  // namespace

// The loops together fill cells 0 to 76, each exactly once. When moving a cell from one list to
// another, take it out of the first, or two figures will share it.
PAINT("gfx\\pelka_anims.png") {
  const Look l = CompanionLook();
  // Drawn facing right; mirrored where she faces left.
  const int right[] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                       40, 41, 42, 43, 44, 50, 51, 52, 53, 54, 55, 56, 57, 58, 60, 61, 62, 63, 64, 65, 66,
                       67, 68, 69};
  for (int f : right) InCell(cr, entry, f, false, [&] { Frame(cr, l, f); });
  // The left-facing walk is stored in reverse: drawing 0 goes to cell 29 and drawing 6 to cell 23.
  for (int k = 0; k <= 6; ++k) InCell(cr, entry, 29 - k, true, [&] { Frame(cr, l, k); });
  InCell(cr, entry, 21, true, [&] { Frame(cr, l, 21); });
  InCell(cr, entry, 22, true, [&] { Frame(cr, l, 7); });
  for (int k = 0; k <= 5; ++k) InCell(cr, entry, 30 + k, true, [&] { Frame(cr, l, 10 + k); });
  InCell(cr, entry, 36, true, [&] { Frame(cr, l, 13); });
  // Also reversed: idle drawings 10, 11 and 12 go to cells 39, 38 and 37.
  for (int k = 0; k <= 2; ++k) InCell(cr, entry, 49 - (10 + k), true, [&] { Frame(cr, l, 10 + k); });
  for (int f : {45, 46, 47, 48, 49, 59, 76}) InCell(cr, entry, f, true, [&] { Frame(cr, l, f); });
  for (int f = 70; f <= 75; ++f) InCell(cr, entry, f, true, [&] { Frame(cr, l, f); });
}

// Her own Stand is handed to the shared rising pose for all five cells, so check this sheet too
// after changing it.
PAINT("gfx\\pelka_gettingup.png") {
  const Look l = CompanionLook();
  for (int k = 0; k < 5; ++k) InCell(cr, entry, k, false, [&] { DrawHumanoid(cr, l, RisingPose(k, Stand())); });
}
