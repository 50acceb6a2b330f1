// The figure kit: drawing helpers shared by the character sheets and one
// parametric humanoid drawer from which every person of the game is posed.
//
// A humanoid is drawn facing right in its cell's own coordinates; left-facing
// frames are the same drawing mirrored inside the cell (InCell with mirror).
// Poses are joint angles in degrees; the drawer works out where the joints are,
// stands the figure on the floor line and paints it part by part.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "assets/studio/artkit.h"
#include "assets/studio/studio.h"

namespace figkit {

using artkit::Hex;
using artkit::Rgb;

struct P {
  double x = 0, y = 0;
};
inline P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
inline P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
inline P operator*(P a, double k) { return {a.x * k, a.y * k}; }
P Lerp(P a, P b, double t);
// A unit vector at angle deg measured clockwise from straight up (y grows down).
P Dir(double deg);

// A 2D affine transform, used to follow the body's nested frames.
struct Affine {
  double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;
  P Apply(P p) const { return {xx * p.x + xy * p.y + x0, yx * p.x + yy * p.y + y0}; }
  Affine Then(const Affine& inner) const;  // this * inner (inner applied first)
  static Affine Translate(double x, double y);
  static Affine Rotate(double deg);  // clockwise on screen
  static Affine Scale(double sx, double sy);
  void Set(cairo_t* cr) const;  // replaces cairo's matrix
};

// Colour and shading ------------------------------------------------------

inline constexpr double kLine = 2.0;  // outline width on sprites
void Source(cairo_t* cr, Rgb c);
// Fills the current path with the house shading (lighter towards the upper left)
// and, when line > 0, outlines it. Consumes the path.
void Paint(cairo_t* cr, Rgb fill, double line = kLine, double shade = 0.22);
// A path through the points as a smooth closed curve (Catmull-Rom).
void SmoothClosed(cairo_t* cr, const std::vector<P>& pts, double tension = 1.0);
// A smooth open curve through the points.
void SmoothOpen(cairo_t* cr, const std::vector<P>& pts, double tension = 1.0);
void PolyPath(cairo_t* cr, const std::vector<P>& pts);
void EllipsePath(cairo_t* cr, P c, double rx, double ry, double rotDeg = 0);
// The hull of two circles: a limb segment that tapers from ra to rb.
void TaperPath(cairo_t* cr, P a, double ra, P b, double rb);
// A stroke in a flat colour (thin details: seams, mouths, cracks).
void Line(cairo_t* cr, const std::vector<P>& pts, Rgb c, double width, bool smooth = false);
// Tapered segments drawn as one outlined limb: an outline pass under a fill
// pass, so the joints between segments show no seam.
struct Taper {
  P a;
  double ra;
  P b;
  double rb;
};
void Limb(cairo_t* cr, const std::vector<Taper>& segs, Rgb fill, double line = kLine);
// A soft glow (for lamps, eyes, sparks).
void GlowAt(cairo_t* cr, P c, double r, Rgb colour, double alpha = 1.0);

// Cells ---------------------------------------------------------------------

// Runs draw with cairo clipped to frame i's cell and (0,0) at its top-left;
// mirror flips the drawing left-right inside the cell.
void InCell(cairo_t* cr, const studio::ImageSpec& entry, int frame, bool mirror,
            const std::function<void()>& draw);
// Copies frame `from` (already painted) into frame `to`, optionally mirrored.
void CopyCell(cairo_t* cr, const studio::ImageSpec& entry, int from, int to, bool mirror);
// A solid ellipse of shadow filling the cell (masked shadow files).
void ShadowEllipse(cairo_t* cr, double w, double h, Rgb colour);

// The humanoid ---------------------------------------------------------------

enum class View { Side, Front, Back };
enum class HeadKind { Hero, Companion, Crew, Visitor, Helmet, Reptile, Elder, Doll, Surgeon, Creature };
enum class Outfit { LongCoat, Jumpsuit, Armour, Uniform, Robe, LabCoat, Rags };
enum class Hand { Open, Fist, Point, Grip };

struct Look {
  HeadKind head = HeadKind::Hero;
  Outfit outfit = Outfit::LongCoat;
  Rgb skin = Hex(0xf0c8a0), hair = Hex(0xe8c878), eye = Hex(0x2a3a60), lips = Hex(0xb86a60);
  Rgb top = Hex(0x1f8a86);      // coat, jumpsuit body, armour plates
  Rgb topTrim = Hex(0x13605e);  // lapels, cuffs, seams
  Rgb shirt = Hex(0xe9e4d6);
  Rgb legs = Hex(0x2c2b3a);
  Rgb shoes = Hex(0x4a3020);
  Rgb belt = Hex(0x5a3a24);
  Rgb accent = Hex(0xd8b040);   // buttons, lamps, badges
  Rgb glove = Hex(0, 0);        // alpha 0: bare hands in skin colour
  double scale = 1.0;           // overall size
  double bulk = 1.0;            // widths
  bool tail = false;            // reptiles
  bool shine = false;           // the inflatable doll: glossy highlights
  bool headless = false;        // a cyborg whose head came off: a sparking stump
};

struct Pose {
  View view = View::Side;
  // Whole body: rotation about the hip (clockwise, for falls and lying down),
  // torso lean (forward positive), head tilt (chin down positive).
  double rot = 0, lean = 0, head = 0;
  // Legs, near (drawn in front) and far: hip flexion (forward positive), knee
  // bend, ankle (toes down positive).
  double hipN = 0, kneeN = 0, ankleN = 0;
  double hipF = 0, kneeF = 0, ankleF = 0;
  // Arms: shoulder flexion (forward positive, 180 = straight up), elbow bend.
  double shN = 0, elN = 0, shF = 0, elF = 0;
  Hand handN = Hand::Open, handF = Hand::Open;
  // Front and back views: for each screen side (L, R), the angles are in the
  // picture plane (outward positive) and fore scales limbs that point towards
  // or away from the viewer.
  double armOutL = 8, elbowL = 0, armForeL = 1, foreForeL = 1;
  double armOutR = 8, elbowR = 0, armForeR = 1, foreForeR = 1;
  double legOutL = 3, kneeL = 0, legOutR = 3, kneeR = 0;
  double liftL = 0, liftR = 0;  // a raised foot (tapping)
  // Face.
  bool blink = false, mouth = false, smile = false, frown = false;
  double lookUp = 0;  // eyes up (positive) or down
  // Placement: the figure is stood on the floor with its lowest point at
  // floorY unless ground is false, when the hip is put at hipAt.
  double x = 75, floorY = 287;
  bool ground = true;
  P hipAt{75, 150};
  double bob = 0;  // added after grounding
};

// Where the drawer put things, in the cell's coordinates (after grounding).
struct Joints {
  P hip, shoulder, neck, headC;
  P kneeN, ankleN, toeN, heelN, kneeF, ankleF, toeF, heelF;
  P elbowN, wristN, handN, elbowF, wristF, handF;
  double headR = 18, armAngleN = 0, armAngleF = 0;  // forearm direction, degrees
};

// Callback for things held in a hand: called with cairo in cell coordinates,
// right after the hand is painted (near = true for the near hand).
using HeldFn = std::function<void(cairo_t* cr, const Joints& j, bool nearHand)>;

Joints DrawHumanoid(cairo_t* cr, const Look& look, const Pose& pose, const HeldFn& held = {});
// Works out the joints without painting.
Joints PoseJoints(const Look& look, const Pose& pose);

// A walk cycle pose at phase t (0..1): swinging legs and arms; the bob comes
// from standing on the stance foot.
Pose WalkPose(double t, double stride = 1.0, double armSwing = 1.0);
Pose StandPose();
// At a console or a wall panel, seen from behind: step 0 rests, 1..4 type,
// 5..9 lean in and reach (9: both hands up, also pushing through a door).
Pose BackWorkPose(int step);
Pose FrontStandPose();
// Hands on the hips, tapping a foot (k = 0 down, 1 up).
Pose TapFootPose(int k);
// Getting up off the floor in a 307-pixel cell whose floor is at 284: 0 lying
// on the back, 4 standing as `stand` does, moved 98 pixels right.
Pose RisingPose(int k, const Pose& stand);

}  // namespace figkit
