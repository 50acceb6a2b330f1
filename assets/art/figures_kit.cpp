/*
 * Draws cartoon people and creatures with cairo, taking sizes and colours from a look and joint
 * angles from a pose. Build turns the two into a Rig: joints in a body frame and a torso frame,
 * plus the transforms that set those frames in the cell. PoseJoints reads the rig out as cell
 * coordinates, and DrawHumanoid paints it part by part, so the order of its calls decides what
 * hides what. The pose functions at the end supply angles for standing, walking, working and
 * getting up, while InCell and CopyCell place pictures on a sheet.
 */
#include "assets/art/figures_kit.h"

#include <algorithm>
#include <cmath>

namespace figkit {

using artkit::Darken;
using artkit::Lighten;
using artkit::Mix;

namespace {
constexpr double kPi = 3.14159265358979323846;
double Rad(double deg) { return deg * kPi / 180.0; }
const Rgb kInk = artkit::kOutline;
}  // namespace

// The fraction t is not clamped: above 1 the result runs on past b. Skirt depends on this to put a
// coat's hem beyond the knee.
P Lerp(P a, P b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
// Angles here start at 0 for up and grow clockwise on the screen, since y runs down: Dir(90) is
// (1, 0) and Dir(180) is (0, 1). Turning a frame with Affine::Rotate(d) adds d to such a
// direction, so the angles of nested frames can simply be summed.
P Dir(double deg) { return {std::sin(Rad(deg)), -std::cos(Rad(deg))}; }

// The result applies o first and this transform second, so a chain reads from the outermost frame
// inwards. Translate(10, 0).Then(Rotate(90)) takes (1, 0) to (0, 1) and then to (10, 1); the other
// way round it would give (0, 11).
Affine Affine::Then(const Affine& o) const {
  Affine r;
  r.xx = xx * o.xx + xy * o.yx;
  r.yx = yx * o.xx + yy * o.yx;
  r.xy = xx * o.xy + xy * o.yy;
  r.yy = yx * o.xy + yy * o.yy;
  r.x0 = xx * o.x0 + xy * o.y0 + x0;
  r.y0 = yx * o.x0 + yy * o.y0 + y0;
  return r;
}
Affine Affine::Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
Affine Affine::Rotate(double deg) {
  const double c = std::cos(Rad(deg)), s = std::sin(Rad(deg));
  return {c, s, -s, c, 0, 0};
}
Affine Affine::Scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
// Replaces the context's whole matrix instead of adding to it, so inside InCell it would throw
// away the cell's offset and mirror. DrawHumanoid multiplies onto a saved base matrix instead.
void Affine::Set(cairo_t* cr) const {
  cairo_matrix_t m;
  cairo_matrix_init(&m, xx, yx, xy, yy, x0, y0);
  cairo_set_matrix(cr, &m);
}

void Source(cairo_t* cr, Rgb c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void Paint(cairo_t* cr, Rgb fill, double line, double shade) {
  double x1, y1, x2, y2;
  cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
  // A path without area has nothing to fill. Dropping it here keeps it from joining the next
  // shape's path.
  if (x2 <= x1 || y2 <= y1) {
    cairo_new_path(cr);
    return;
  }
  if (line > 0) {
    // The outline goes under the fill, so only its outer half shows: a clean
    // line of the given width around the shape.
    Source(cr, kInk);
    cairo_set_line_width(cr, 2 * line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
  }
  // The gradient spans the path's own box, measured in the current user space, so in a turned
  // frame the light turns with the body part.
  cairo_pattern_t* g = cairo_pattern_create_linear(x1, y1, x1 + (x2 - x1) * 0.45, y2);
  const Rgb top = Lighten(fill, shade), low = Darken(fill, shade * 0.45);
  cairo_pattern_add_color_stop_rgba(g, 0.0, top.r, top.g, top.b, fill.a);
  cairo_pattern_add_color_stop_rgba(g, 0.55, fill.r, fill.g, fill.b, fill.a);
  cairo_pattern_add_color_stop_rgba(g, 1.0, low.r, low.g, low.b, fill.a);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

namespace {
// Adds a curve through the given points to the path; the caller still has to stroke or fill it.
// With fewer than two points the path stays as it was.
void CatmullRom(cairo_t* cr, const std::vector<P>& p, bool closed, double tension) {
  const int n = int(p.size());
  if (n < 2) return;
  // A closed curve wraps round, so with 5 points index -1 is point 4 and index 6 is point 1; an
  // open curve repeats its end point instead. Adding n before the second remainder is needed
  // because -1 % 5 is -1 in C++.
  auto at = [&](int i) {
    if (closed) return p[std::size_t(((i % n) + n) % n)];
    return p[std::size_t(std::clamp(i, 0, n - 1))];
  };
  cairo_move_to(cr, p[0].x, p[0].y);
  const int segs = closed ? n : n - 1;
  // A Bezier handle is this fraction of the chord between the two neighbouring points. A tension
  // of 1 gives the usual Catmull-Rom sixth, smaller values pull the handles in, and 0 leaves
  // straight segments.
  const double k = tension / 6.0;
  for (int i = 0; i < segs; ++i) {
    P p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    P c1 = p1 + (p2 - p0) * k, c2 = p2 - (p3 - p1) * k;
    cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, p2.x, p2.y);
  }
  if (closed) cairo_close_path(cr);
}
}  // namespace

void SmoothClosed(cairo_t* cr, const std::vector<P>& pts, double tension) {
  CatmullRom(cr, pts, true, tension);
}
void SmoothOpen(cairo_t* cr, const std::vector<P>& pts, double tension) {
  CatmullRom(cr, pts, false, tension);
}

void PolyPath(cairo_t* cr, const std::vector<P>& pts) {
  if (pts.empty()) return;
  cairo_move_to(cr, pts[0].x, pts[0].y);
  for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
  cairo_close_path(cr);
}

// Cairo keeps path points already transformed, so after the restore a stroke has an even width in
// spite of uneven radii. A radius of 0 or less adds no path; scaling by 0 would put the context
// into its error state.
void EllipsePath(cairo_t* cr, P c, double rx, double ry, double rotDeg) {
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, c.x, c.y);
  cairo_rotate(cr, Rad(rotDeg));
  cairo_scale(cr, rx, ry);
  // Without a new sub-path a line would join the arc to the end of whatever path came before.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  cairo_restore(cr);
}

// Outlines two circles and their common outer tangents. The arcs run in one turning direction, so
// overlapping segments in the same path add up under cairo's default winding rule and leave no
// hole at a joint.
void TaperPath(cairo_t* cr, P a, double ra, P b, double rb) {
  const double dx = b.x - a.x, dy = b.y - a.y, d = std::hypot(dx, dy);
  cairo_new_sub_path(cr);
  // This also catches equal centres with equal radii, where d is 0 and the division below would
  // fail.
  if (d < std::fabs(ra - rb) + 0.01) {  // one circle holds the other
    const P c = ra >= rb ? a : b;
    cairo_arc(cr, c.x, c.y, std::max(ra, rb), 0, 2 * kPi);
    cairo_close_path(cr);
    return;
  }
  // The angle al lies between the axis and the tangent points. With radii 10 and 5 at distance 10
  // it is acos(0.5), or 60 degrees: the first arc covers 240 degrees of the big circle and the
  // second 120 of the small one. Equal radii give two half circles.
  const double phi = std::atan2(dy, dx), al = std::acos(std::clamp((ra - rb) / d, -1.0, 1.0));
  cairo_arc(cr, a.x, a.y, ra, phi + al, phi + 2 * kPi - al);
  cairo_arc(cr, b.x, b.y, rb, phi - al, phi + al);
  cairo_close_path(cr);
}

// Needs at least two points, otherwise nothing is drawn. The width, cap and join set here stay on
// the context afterwards, so code that strokes directly has to set its own.
void Line(cairo_t* cr, const std::vector<P>& pts, Rgb c, double width, bool smooth) {
  if (pts.size() < 2) return;
  if (smooth) {
    SmoothOpen(cr, pts);
  } else {
    cairo_move_to(cr, pts[0].x, pts[0].y);
    for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
  }
  Source(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Strokes the outlines of the segments together, then fills them as one shape on top. The fill
// hides the lines that cross inside the limb, so a knee or elbow shows no seam, and the shading
// runs over the whole limb.
void Limb(cairo_t* cr, const std::vector<Taper>& segs, Rgb fill, double line) {
  if (segs.empty()) return;
  for (const Taper& s : segs) TaperPath(cr, s.a, s.ra, s.b, s.rb);
  if (line > 0) {
    Source(cr, kInk);
    cairo_set_line_width(cr, 2 * line);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
  } else {
    // No stroke has used up the path in this branch, and the segments are added again below.
    cairo_new_path(cr);
  }
  for (const Taper& s : segs) TaperPath(cr, s.a, s.ra, s.b, s.rb);
  Paint(cr, fill, 0);
}

void GlowAt(cairo_t* cr, P c, double r, Rgb colour, double alpha) {
  artkit::Glow(cr, c.x, c.y, r, colour, alpha);
}

// Runs draw with the origin at the top left of the frame's cell. The clip keeps an overhanging arm
// or glow out of neighbouring cells. The callback must balance its own cairo_save and
// cairo_restore calls, or the final restore here returns to the wrong state.
void InCell(cairo_t* cr, const studio::ImageSpec& entry, int frame, bool mirror,
            const std::function<void()>& draw) {
  cairo_save(cr);
  const double cx = entry.CellX(frame), cy = entry.CellY(frame);
  cairo_rectangle(cr, cx, cy, entry.frameWidth, entry.frameHeight);
  cairo_clip(cr);
  cairo_translate(cr, cx, cy);
  if (mirror) {
    // Sends x to frameWidth - x, so in a cell 150 wide 20 becomes 130. The scale alone would put
    // the drawing to the left of the cell.
    cairo_translate(cr, entry.frameWidth, 0);
    cairo_scale(cr, -1, 1);
  }
  draw();
  cairo_restore(cr);
}

// Copies finished pixels from one cell to another, flipped if asked. It works in the target's own
// pixels whatever transform cr carries, but a clip already set on cr still limits what is written.
void CopyCell(cairo_t* cr, const studio::ImageSpec& entry, int from, int to, bool mirror) {
  cairo_surface_t* target = cairo_get_target(cr);
  cairo_surface_flush(target);
  const int w = entry.frameWidth, h = entry.frameHeight;
  // The pixels go through a scratch image because both cells lie on the same surface. Flipping a
  // cell onto itself could otherwise read pixels already overwritten.
  cairo_surface_t* tmp = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* t = cairo_create(tmp);
  cairo_set_source_surface(t, target, -entry.CellX(from), -entry.CellY(from));
  cairo_set_operator(t, CAIRO_OPERATOR_SOURCE);
  cairo_paint(t);
  cairo_destroy(t);
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_rectangle(cr, entry.CellX(to), entry.CellY(to), w, h);
  cairo_clip(cr);
  cairo_translate(cr, entry.CellX(to), entry.CellY(to));
  if (mirror) {
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
  }
  // Set after the flip, because cairo ties a source to the transform in force at this call.
  cairo_set_source_surface(cr, tmp, 0, 0);
  // Replaces the cell, transparent pixels included. With normal blending the old picture would
  // show wherever the copied one is clear.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(tmp);
}

// The half pixel inset keeps the soft edge inside the w by h box. At a width or height of 1 or
// less no ellipse is left to draw.
void ShadowEllipse(cairo_t* cr, double w, double h, Rgb colour) {
  EllipsePath(cr, {w / 2, h / 2}, w / 2 - 0.5, h / 2 - 0.5);
  Source(cr, colour);
  cairo_fill(cr);
}

// ---------------------------------------------------------------------------
// The humanoid

namespace {

// Measures in cell pixels, already scaled. Names ending in R are radii, and the depths and half
// widths count from the body's middle line, so the chest seen from the side is chestB + chestF
// deep.
struct Dims {
  double headR, neck, torso, thigh, shin, ankleH, toe, heel, upper, fore;
  double thighR, kneeR, ankleR, upperR, elbowR, wristR, handR;
  double chestF, chestB, hipF, hipB;     // side view depths
  double shoulderHalf, hipHalf, waistHalf;  // front view half widths
};

// Lengths, head and hands grow with scale alone, while thicknesses also grow with bulk, so a
// heavier figure keeps its height. Scale 0.5 with bulk 1.2 gives a thigh 35 long with a radius of
// 11.5 * 0.6 = 6.9.
Dims DimsFor(const Look& l) {
  Dims d{};
  const double s = l.scale, b = l.bulk * s;
  d.headR = 20 * s;
  d.neck = 8 * s;
  d.torso = 78 * s;
  // At scale 1 a straight leg reaches 70 + 66 + 9 = 145 below the hip, and torso, neck and head
  // rise 78 + 8 + 37 = 123 above it, so the default figure stands about 268 tall without its hair.
  d.thigh = 70 * s;
  d.shin = 66 * s;
  d.ankleH = 9 * s;
  d.toe = 20 * s;
  d.heel = 7 * s;
  d.upper = 52 * s;
  d.fore = 46 * s;
  d.thighR = 11.5 * b;
  d.kneeR = 8.2 * b;
  d.ankleR = 5.8 * b;
  d.upperR = 7.4 * b;
  d.elbowR = 6.0 * b;
  d.wristR = 4.8 * b;
  d.handR = 6.2 * s;
  d.chestF = 21 * b;
  d.chestB = 19 * b;
  d.hipF = 17 * b;
  d.hipB = 18 * b;
  d.shoulderHalf = 24 * b;
  d.hipHalf = 17 * b;
  d.waistHalf = 15 * b;
  // The cases overwrite measures set above, and whatever a case leaves out keeps the default
  // value.
  switch (l.head) {
    case HeadKind::Companion:
      d.chestF = 17 * b;
      d.chestB = 15 * b;
      d.hipB = 18 * b;
      d.shoulderHalf = 21 * b;
      d.waistHalf = 12.5 * b;
      d.hipHalf = 17.5 * b;
      d.thighR = 10.8 * b;
      d.upperR = 6.4 * b;
      d.elbowR = 5.2 * b;
      d.wristR = 4.2 * b;
      break;
    case HeadKind::Helmet:
      d.chestF = 23 * b;
      d.chestB = 20 * b;
      d.shoulderHalf = 28 * b;
      d.upperR = 9 * b;
      d.elbowR = 7.5 * b;
      d.wristR = 6.5 * b;
      d.thighR = 12.5 * b;
      d.kneeR = 9.5 * b;
      d.ankleR = 7.5 * b;
      d.handR = 7.5 * s;
      break;
    case HeadKind::Reptile:
    case HeadKind::Elder:
      d.headR = 19 * s;
      d.neck = 12 * s;
      break;
    case HeadKind::Creature:
      // The lab creature: a huge hunched body on short thick legs.
      d.headR = 19 * s;
      d.neck = 3 * s;
      d.torso = 94 * s;
      d.thigh = 58 * s;
      d.shin = 56 * s;
      d.upper = 62 * s;
      d.fore = 58 * s;
      d.toe = 26 * s;
      d.thighR = 16 * b;
      d.kneeR = 12.5 * b;
      d.ankleR = 10 * b;
      d.upperR = 13 * b;
      d.elbowR = 11 * b;
      d.wristR = 9 * b;
      d.handR = 11 * s;
      d.chestF = 34 * b;
      d.chestB = 30 * b;
      d.hipF = 24 * b;
      d.hipB = 25 * b;
      d.shoulderHalf = 42 * b;
      d.hipHalf = 27 * b;
      d.waistHalf = 26 * b;
      break;
    case HeadKind::Doll:
      d.thighR = 14 * b;
      d.kneeR = 12 * b;
      d.ankleR = 10 * b;
      d.upperR = 10 * b;
      d.elbowR = 9 * b;
      d.wristR = 8 * b;
      d.handR = 9 * s;
      d.chestF = 26 * b;
      d.chestB = 24 * b;
      d.hipF = 22 * b;
      d.hipB = 23 * b;
      d.headR = 21 * s;
      break;
    default:
      break;
  }
  return d;
}

// All joints in the figure's own frames, before placement.
struct Rig {
  Dims d;
  Affine body, torso, headF;  // local -> cell
  P hip{0, 0};
  // In the body frame:
  P kneeN, ankleN, toeN, heelN, kneeF, ankleF, toeF, heelF;
  // Directions in Dir's degrees within the body frame: a foot at 90 points forward and level, a
  // shin at 180 hangs straight down. From the side, N is the near limb and F the far one.
  double footN = 90, footF = 90, shinN = 180, shinF = 180;
  // In the torso frame:
  P shoulder, neck, elbowN, wristN, elbowF, wristF;
  double foreN = 180, foreF = 180, upperN = 180, upperF = 180;
  double squash = 1;  // front and back views: the torso seen leaning in or out
};

// Works out one leg with the hip at the origin and the figure facing +x. A positive hip lifts the
// thigh forward, a positive knee folds the shin back and a positive ankle turns the toes down. Hip
// 90 with knee 90 gives a level thigh and an upright shin.
void Leg(const Dims& d, double hip, double knee, double ankle, P* k, P* a, P* toe, P* heel,
         double* shinDeg, double* footDeg) {
  const double th = 180 - hip;
  *k = Dir(th) * d.thigh;
  const double sh = th + knee;
  *a = *k + Dir(sh) * d.shin;
  // This comes to 90 + knee - hip + ankle, so the foot is level when those three cancel out. A
  // pose that changes hip or knee has to change ankle too if the sole is to stay flat.
  const double fd = sh - 90 + ankle;
  const P down = Dir(fd + 90) * d.ankleH;
  *toe = *a + Dir(fd) * d.toe + down;
  *heel = *a - Dir(fd) * d.heel + down;
  *shinDeg = sh;
  *footDeg = fd;
}

// Computes joints and transforms without drawing. PoseJoints and DrawHumanoid both call it, so the
// joints given to callers agree with the picture. Leg joints are in the body frame; arm joints and
// the neck are in the torso frame, which from the side also turns with the lean.
Rig Build(const Look& look, const Pose& p) {
  Rig r;
  r.d = DimsFor(look);
  const Dims& d = r.d;
  if (p.view == View::Side) {
    Leg(d, p.hipN, p.kneeN, p.ankleN, &r.kneeN, &r.ankleN, &r.toeN, &r.heelN, &r.shinN, &r.footN);
    Leg(d, p.hipF, p.kneeF, p.ankleF, &r.kneeF, &r.ankleF, &r.toeF, &r.heelF, &r.shinF, &r.footF);
    r.shoulder = {0, -d.torso};
    // Arms count from hanging down, positive forwards. The elbow is subtracted where the knee was
    // added because it bends the other way: shoulder 0 with elbow 90 puts the upper arm at 180 and
    // the forearm at 90, straight ahead.
    r.upperN = 180 - p.shN;
    r.upperF = 180 - p.shF;
    r.elbowN = r.shoulder + Dir(r.upperN) * d.upper;
    r.elbowF = r.shoulder + Dir(r.upperF) * d.upper;
    r.foreN = r.upperN - p.elN;
    r.foreF = r.upperF - p.elF;
    r.wristN = r.elbowN + Dir(r.foreN) * d.fore;
    r.wristF = r.elbowF + Dir(r.foreF) * d.fore;
  } else {
    // Front and back: N is the screen-left limb, F the screen-right one.
    auto leg = [&](double side, double out, double knee, double lift, P* k, P* a) {
      // DrawHumanoid works out this hip point again, and the shoulder points further down as well.
      // A change here has to be made there too, or the limbs start in the wrong place.
      const P top{side * d.hipHalf * 0.55, 0};
      const double ang = 180 + side * -out;  // outward from the body
      // A bend towards the viewer can't show as an angle, so it shortens both leg bones. A knee of
      // 60 gives cos(36) = 0.81, and the cap at 80 keeps the factor from falling below cos(48) =
      // 0.67.
      const double fore = std::cos(Rad(std::min(knee, 80.0) * 0.6));
      *k = top + Dir(ang) * (d.thigh * fore);
      *a = *k + Dir(180 + side * -out * 0.3) * (d.shin * fore) + P{0, -lift};
      // The knee moves after the ankle has been worked out from it, so the foot rises by exactly
      // lift. A lift of 7 takes the knee up 3.15 and out 1.75.
      if (lift > 0) *k = *k + P{side * lift * 0.25, -lift * 0.45};
    };
    leg(-1, p.legOutL, p.kneeL, p.liftL, &r.kneeN, &r.ankleN);
    leg(1, p.legOutR, p.kneeR, p.liftR, &r.kneeF, &r.ankleF);
    // From front and back these are just points at sole height beside the ankle, used by the floor
    // search below and by PoseJoints; FrontLeg draws the foot without them.
    r.toeN = r.ankleN + P{-4 * look.scale, d.ankleH};
    r.heelN = r.ankleN + P{6 * look.scale, d.ankleH};
    r.toeF = r.ankleF + P{4 * look.scale, d.ankleH};
    r.heelF = r.ankleF + P{-6 * look.scale, d.ankleH};
    // In these views a lean turns nothing and just shortens the torso: 22 degrees gives cos(22) =
    // 0.93, so a torso of 78 looks about 72 high.
    r.squash = std::cos(Rad(p.lean));
    r.shoulder = {0, -d.torso * r.squash};
    const P sl{-d.shoulderHalf + d.upperR * 0.6, (-d.torso + 6) * r.squash},
        sr{d.shoulderHalf - d.upperR * 0.6, (-d.torso + 6) * r.squash};
    r.upperN = 180 + p.armOutL;
    r.upperF = 180 - p.armOutR;
    r.elbowN = sl + Dir(r.upperN) * (d.upper * p.armForeL);
    r.elbowF = sr + Dir(r.upperF) * (d.upper * p.armForeR);
    // On a hanging arm a positive elbow turns the forearm inwards on both sides, hence the
    // opposite signs. With armOut 42 and elbow 100 the left upper arm is at 222, out and down, and
    // its forearm at 122, back in towards the hip.
    r.foreN = r.upperN - p.elbowL;
    r.foreF = r.upperF + p.elbowR;
    r.wristN = r.elbowN + Dir(r.foreN) * (d.fore * p.foreForeL);
    r.wristF = r.elbowF + Dir(r.foreF) * (d.fore * p.foreForeR);
  }
  r.neck = r.shoulder + P{0, -d.neck};
  // The creature's neck sits half a chest depth in front of the shoulders and slightly below them,
  // so the head juts forward.
  if (look.head == HeadKind::Creature && p.view == View::Side) r.neck = r.shoulder + P{d.chestF * 0.5, 2};
  // Placement.
  const Affine rot = Affine::Rotate(p.rot);
  const Affine lean = Affine::Rotate(p.view == View::Side ? p.lean : 0);
  // A grounded pose gives its x and has its height worked out below. The height in hipAt counts
  // just for a pose that isn't grounded, which is not held to the floor.
  double hx = p.x, hy = p.hipAt.y;
  if (!p.ground) hx = p.hipAt.x;
  if (p.ground) {
    struct C {
      P at;
      double r;
      bool torso;
    };
    // The turns alone are enough to compare heights, since the hip's still unknown position would
    // shift the points by the same amount.
    const Affine tl = rot.Then(lean);
    // Parts that may touch the floor, as circles about the joints. Which is lowest depends on the
    // pose: a foot when standing, a knee when kneeling, the back or head when lying. Those marked
    // as torso also go through the lean.
    std::vector<C> cs = {{r.toeN, 1, false},        {r.heelN, 1, false},     {r.toeF, 1, false},
                         {r.heelF, 1, false},       {r.kneeN, d.kneeR, false}, {r.kneeF, d.kneeR, false},
                         {{0, 0}, d.hipB, false},   {r.shoulder, d.chestB, true},
                         {r.wristN, d.handR, true}, {r.wristF, d.handR, true},
                         {r.elbowN, d.elbowR, true}, {r.elbowF, d.elbowR, true},
                         {r.neck + P{0, -d.headR}, d.headR, true}};
    double low = -1e9;
    for (const C& c : cs) {
      const P w = (c.torso ? tl : rot).Apply(c.at);
      low = std::max(low, w.y + c.r);
    }
    // Puts the lowest circle on the floor. For a straight leg at scale 1 it reaches 145 + 1 below
    // the hip, so a floor at 284 puts the hip at 138.
    hy = p.floorY - low;
  }
  // Added after the floor fit, so it moves the whole figure off its resting height; negative
  // values lift it.
  hy += p.bob;
  r.body = Affine::Translate(hx, hy).Then(rot);
  // The lean turns about the hip, so torso, arms and head swing while the legs stay.
  r.torso = r.body.Then(lean);
  r.hip = {hx, hy};
  return r;
}

Rgb Shade(Rgb c, bool far) { return far ? Darken(c, 0.2) : c; }
// A glove colour with alpha 0 means bare hands.
Rgb Glove(const Look& l) { return l.glove.a > 0 ? l.glove : l.skin; }

// Legs ---------------------------------------------------------------------

void Shoe(cairo_t* cr, const Look& l, P ankle, P toe, P heel, double footDeg, bool far, double s) {
  // The shoe is laid out along the foot's own direction, so it tilts with the ankle. With footDeg
  // 90 this is Dir(0), straight up from the sole.
  const P up = Dir(footDeg - 90);
  const Rgb c = Shade(l.shoes, far);
  std::vector<P> pts = {heel + up * (1.5 * s), heel + Dir(footDeg) * (-1.5 * s) + up * (7 * s),
                        ankle + up * (4 * s) + Dir(footDeg) * (3 * s),
                        toe + up * (7 * s) - Dir(footDeg) * (3 * s), toe + up * (3 * s) + Dir(footDeg) * (2 * s),
                        toe + Dir(footDeg) * (1 * s), Lerp(heel, toe, 0.5)};
  if (l.outfit == Outfit::Armour) {
    pts = {heel + up * 1.0, heel + up * (10 * s), ankle + up * (8 * s), toe + up * (8 * s),
           toe + Dir(footDeg) * (3 * s) + up * (2 * s), Lerp(heel, toe, 0.5)};
    PolyPath(cr, pts);
  } else {
    SmoothClosed(cr, pts, 0.8);
  }
  Paint(cr, c);
  // Sole.
  Line(cr, {heel + up * 1.2, toe + up * 1.2}, Darken(c, 0.35), 2.0 * s);
}

// Draws one leg in the body frame from the hip at the origin. The flag far darkens its colours,
// which sets it back behind the near leg.
void SideLeg(cairo_t* cr, const Look& l, const Dims& d, P k, P a, P toe, P heel, double footDeg,
             bool far) {
  const double s = l.scale;
  Rgb c = Shade(l.legs, far);
  if (l.outfit == Outfit::Jumpsuit) c = Shade(l.top, far);
  if (l.outfit == Outfit::Armour) c = Shade(l.legs, far);
  // This branch returns before armour, boots and shoe, so these two kinds have bare claws whatever
  // they wear, and toe and heel stay unused.
  if (l.head == HeadKind::Reptile || l.head == HeadKind::Elder) {
    // Reptile legs: thick thigh, a backward ankle and claws.
    Limb(cr, {{{0, 0}, d.thighR * 1.1, k, d.kneeR}, {k, d.kneeR, a, d.ankleR * 1.1}}, c);
    const P fwd = Dir(footDeg), down = Dir(footDeg + 90);
    const Rgb cl = Shade(l.shoes, far);
    // The claws fan out with the first the longest: at scale 1 they end 24, 19 and 14 ahead of the
    // ankle. The foot painted afterwards covers their roots.
    for (int i = 0; i < 3; ++i) {
      const P base = a + down * (d.ankleH * 0.5) + fwd * ((6 + i * 3) * s);
      const P tip = a + down * d.ankleH + fwd * ((d.toe + 4 * s) - i * 5 * s) + P{0, i * 0.5};
      Limb(cr, {{base, 4.2 * s, tip, 1.6 * s}}, cl, 1.6);
    }
    Limb(cr, {{a, d.ankleR * 1.1, a + down * (d.ankleH * 0.7) + fwd * (10 * s), 5 * s}}, c, kLine);
    return;
  }
  if (l.outfit == Outfit::Armour) {
    Limb(cr, {{{0, 0}, d.thighR, k, d.kneeR}, {k, d.kneeR, a, d.ankleR}}, c);
    // Knee plate and shin guard.
    EllipsePath(cr, k, d.kneeR * 1.05, d.kneeR * 0.95);
    Paint(cr, Shade(l.top, far));
    const P sdir = a - k;
    const double len = std::hypot(sdir.x, sdir.y);
    // The lower bound avoids a division by 0 if knee and ankle fall together.
    const P u = sdir * (1.0 / std::max(1e-6, len));
    // A quarter turn from u: for a shin straight down it points backwards, so + n is the rear edge
    // of the guard.
    const P n{-u.y, u.x};
    PolyPath(cr, {k + u * (10 * s) + n * (d.kneeR * 0.95), k + u * (10 * s) - n * (d.kneeR * 0.95),
                  a - u * (8 * s) - n * (d.ankleR * 1.05), a - u * (8 * s) + n * (d.ankleR * 1.05)});
    Paint(cr, Shade(l.topTrim, far));
  } else if (l.shine) {
    Limb(cr, {{{0, 0}, d.thighR, k, d.kneeR}, {k, d.kneeR, a, d.ankleR}}, c, kLine);
  } else {
    Limb(cr, {{{0, 0}, d.thighR, k, d.kneeR}, {k, d.kneeR, a, d.ankleR}}, c);
    // A crease at the knee gives the trouser some life.
    const P sdir = a - k;
    const double len = std::hypot(sdir.x, sdir.y);
    if (len > 1) {
      const P u = sdir * (1.0 / len);
      const P n{-u.y, u.x};
      Line(cr, {k + u * 4.0 + n * (d.kneeR * 0.45), k + u * 9.0 + n * (d.kneeR * 0.15)},
           Darken(c, 0.25), 1.2);
    }
  }
  if (l.outfit == Outfit::Jumpsuit) {
    // Boots to mid-shin.
    const P b0 = Lerp(k, a, 0.55);
    // Just wide enough to cover the trouser. At scale and bulk 1 the leg's radius is about 6.9
    // where the boot begins and the boot's is 7.1.
    Limb(cr, {{b0, d.ankleR * 1.22, a, d.ankleR * 1.12}}, Shade(l.shoes, far));
  }
  Shoe(cr, l, a, toe, heel, footDeg, far, s);
}

// Arms ----------------------------------------------------------------------

void DrawHand(cairo_t* cr, const Look& l, const Dims& d, P wrist, double dirDeg, Hand h, bool far) {
  // The hand grows from the wrist along the forearm's direction u, with n across it. On an arm
  // hanging down n points backwards, so the open hand's thumb, on the minus n side, is in front.
  const double s = l.scale;
  const Rgb c = Shade(Glove(l), far);
  const P u = Dir(dirDeg), n{-u.y, u.x};
  const P c0 = wrist + u * (d.handR * 0.9);
  switch (h) {
    case Hand::Fist:
    case Hand::Grip:
      EllipsePath(cr, c0, d.handR * 1.0, d.handR * 0.9, dirDeg);
      Paint(cr, c, kLine);
      break;
    case Hand::Point:
      EllipsePath(cr, c0, d.handR * 0.95, d.handR * 0.85, dirDeg);
      Paint(cr, c, kLine);
      Limb(cr, {{c0 + u * (2 * s), 2.3 * s, c0 + u * (d.handR + 7 * s), 2.0 * s}}, c, 1.6);
      break;
    case Hand::Open:
    default: {
      std::vector<P> pts = {wrist + n * (d.handR * 0.7), wrist + u * (d.handR * 1.6) + n * (d.handR * 0.55),
                            wrist + u * (d.handR * 2.1), wrist + u * (d.handR * 1.5) - n * (d.handR * 0.7),
                            wrist - n * (d.handR * 0.75)};
      SmoothClosed(cr, pts, 0.9);
      Paint(cr, c, kLine);
      // Thumb.
      Limb(cr, {{wrist + u * (d.handR * 0.6) - n * (d.handR * 0.55),
                 2.1 * s, wrist + u * (d.handR * 1.2) - n * (d.handR * 1.05), 1.8 * s}},
           c, 1.4);
      break;
    }
  }
}

// Paints sleeve, outfit details and hand in that order, in whatever frame the caller has set. The
// value fore tells how much of the forearm's length is seen and decides just about the cuff; the
// shortening itself is already in wr.
void Arm(cairo_t* cr, const Look& l, const Dims& d, P sh, P el, P wr, double foreDeg, Hand h,
         bool far, double fore = 1.0) {
  Rgb sleeve = Shade(l.top, far);
  if (l.outfit == Outfit::Armour) sleeve = Shade(l.legs, far);
  // The reptile kinds have bare arms unless robed. This comes after the armour colour and
  // overrides it.
  if (l.head == HeadKind::Reptile || l.head == HeadKind::Elder) {
    if (l.outfit != Outfit::Robe) sleeve = Shade(l.skin, far);
  }
  if (l.outfit == Outfit::Rags) {
    // Bare arms under torn short sleeves.
    Limb(cr, {{sh, d.upperR, el, d.elbowR}, {el, d.elbowR, wr, d.wristR}}, Shade(l.skin, far));
    Limb(cr, {{sh, d.upperR * 1.12, Lerp(sh, el, 0.45), d.upperR * 1.08}}, sleeve);
  } else {
    Limb(cr, {{sh, d.upperR, el, d.elbowR}, {el, d.elbowR, wr, d.wristR}}, sleeve);
  }
  const P u = Dir(foreDeg), n{-u.y, u.x};
  if (l.outfit == Outfit::Armour) {
    // Shoulder pauldron and a forearm plate.
    EllipsePath(cr, sh, d.upperR * 1.55, d.upperR * 1.25, foreDeg);
    Paint(cr, Shade(l.top, far));
    const P f0 = Lerp(el, wr, 0.25), f1 = Lerp(el, wr, 0.85);
    PolyPath(cr, {f0 + n * (d.elbowR * 1.1), f1 + n * (d.wristR * 1.15), f1 - n * (d.wristR * 1.15),
                  f0 - n * (d.elbowR * 1.1)});
    Paint(cr, Shade(l.topTrim, far));
  } else if (l.outfit == Outfit::LongCoat || l.outfit == Outfit::LabCoat ||
             l.outfit == Outfit::Uniform || l.outfit == Outfit::Jumpsuit) {
    // A forearm pointing into the picture is too short for a cuff. BackWorkPose's hands at the
    // keys, at 0.35, have none.
    if (fore > 0.45) {
      // Cuff.
      const P c0 = wr - u * (7 * l.scale), c1 = wr - u * (1.5 * l.scale);
      PolyPath(cr, {c0 + n * (d.wristR + 1.6), c1 + n * (d.wristR + 1.4), c1 - n * (d.wristR + 1.4),
                    c0 - n * (d.wristR + 1.6)});
      Paint(cr, Shade(l.topTrim, far), 1.5);
    }
  }
  // The hand starts slightly up the forearm so that no gap opens at the wrist, and it covers the
  // end of the cuff.
  DrawHand(cr, l, d, wr - u * (1.0 * l.scale), foreDeg, h, far);
}

// Torso --------------------------------------------------------------------

void SideTorso(cairo_t* cr, const Look& l, const Dims& d) {
  // In the torso frame the hip is the origin and up is minus y, so -t is shoulder height and
  // details sit at fractions of it. With a torso of 78 the coat's buttons lie about 33 and 20
  // above the hip.
  const double t = d.torso, s = l.scale;
  std::vector<P> body = {{-d.hipB, 8 * s},          {-d.hipB - 1, -t * 0.35},
                         {-d.chestB, -t * 0.78},    {-d.chestB * 0.62, -t - 3 * s},
                         {d.chestF * 0.45, -t - 2 * s}, {d.chestF, -t * 0.72},
                         {d.chestF * 0.82, -t * 0.38}, {d.hipF, 6 * s}};
  Rgb c = l.top;
  if (l.head == HeadKind::Reptile && l.outfit != Outfit::Robe) c = l.top;
  SmoothClosed(cr, body, 0.9);
  Paint(cr, c);
  switch (l.outfit) {
    case Outfit::LongCoat:
    case Outfit::LabCoat: {
      // Shirt at the open collar, the lapel and buttons.
      SmoothClosed(cr, {{d.chestF * 0.2, -t - 1}, {d.chestF * 0.75, -t + 2}, {d.chestF * 0.85, -t * 0.7},
                        {d.chestF * 0.55, -t * 0.72}},
                   0.8);
      Paint(cr, l.shirt, 1.2);
      SmoothClosed(cr, {{d.chestF * 0.05, -t - 2}, {d.chestF * 0.4, -t - 1}, {d.chestF * 0.66, -t * 0.62},
                        {d.chestF * 0.9, -t * 0.5}, {d.chestF * 0.5, -t * 0.58}, {d.chestF * 0.1, -t * 0.85}},
                   0.8);
      Paint(cr, l.topTrim, 1.3);
      for (int i = 0; i < 2; ++i) {
        EllipsePath(cr, {d.chestF * 0.8, -t * (0.42 - i * 0.17)}, 1.8 * s, 1.8 * s);
        Paint(cr, l.accent, 1.0);
      }
      // Belt line.
      Line(cr, {{-d.hipB, -t * 0.12}, {d.hipF + 1, -t * 0.12}}, Darken(l.top, 0.35), 2.2 * s);
      break;
    }
    case Outfit::Jumpsuit: {
      // A seam down the front, a collar and a silver belt.
      Line(cr, {{d.chestF * 0.5, -t + 3}, {d.chestF * 0.9, -t * 0.6}, {d.hipF * 0.9, 0}}, Darken(l.top, 0.25),
           1.4 * s, true);
      PolyPath(cr, {{-d.hipB - 0.5, -t * 0.2}, {d.hipF + 0.5, -t * 0.2}, {d.hipF + 0.5, -t * 0.1},
                    {-d.hipB - 0.5, -t * 0.1}});
      Paint(cr, l.belt, 1.2);
      EllipsePath(cr, {d.hipF * 0.55, -t * 0.15}, 2.6 * s, 2.6 * s);
      Paint(cr, l.accent, 1.0);
      SmoothClosed(cr, {{-d.chestB * 0.55, -t - 4}, {d.chestF * 0.5, -t - 3}, {d.chestF * 0.7, -t + 4},
                        {-d.chestB * 0.5, -t + 4}},
                   0.8);
      Paint(cr, l.topTrim, 1.2);
      break;
    }
    case Outfit::Armour: {
      // Chest plate, a glowing core and segmented belly.
      SmoothClosed(cr, {{-d.chestB * 0.7, -t + 2}, {d.chestF * 0.7, -t}, {d.chestF * 1.02, -t * 0.7},
                        {d.chestF * 0.6, -t * 0.45}, {-d.chestB * 0.9, -t * 0.5}},
                   0.8);
      Paint(cr, l.topTrim);
      for (int i = 0; i < 3; ++i) {
        // The bands fall at 0.36, 0.25 and 0.14 of the torso's height, below the chest plate's
        // lower edge at about 0.45 to 0.5.
        const double y = -t * (0.36 - i * 0.11);
        Line(cr, {{-d.hipB + 2, y}, {d.hipF + 1, y}}, Darken(l.top, 0.45), 1.6);
      }
      EllipsePath(cr, {d.chestF * 0.5, -t * 0.66}, 4 * s, 4 * s);
      Paint(cr, l.accent, 1.2);
      GlowAt(cr, {d.chestF * 0.5, -t * 0.66}, 5 * s, Lighten(l.accent, 0.6), 0.7);
      break;
    }
    case Outfit::Uniform: {
      Line(cr, {{d.chestF * 0.55, -t + 2}, {d.chestF * 0.85, -t * 0.55}, {d.hipF * 0.85, 0}},
           Darken(l.top, 0.3), 1.3 * s, true);
      PolyPath(cr, {{-d.chestB * 0.7, -t * 0.72}, {d.chestF * 0.95, -t * 0.7}, {d.chestF * 0.95, -t * 0.62},
                    {-d.chestB * 0.9, -t * 0.64}});
      Paint(cr, l.topTrim, 1.0);
      EllipsePath(cr, {d.chestF * 0.45, -t * 0.5}, 3 * s, 3 * s);
      Paint(cr, l.accent, 1.0);
      Line(cr, {{-d.hipB, -t * 0.12}, {d.hipF + 1, -t * 0.12}}, Darken(l.top, 0.4), 2.0 * s);
      break;
    }
    case Outfit::Robe: {
      Line(cr, {{d.chestF * 0.3, -t}, {d.chestF * 0.8, -t * 0.5}, {d.hipF * 0.7, 0}}, l.topTrim, 3 * s, true);
      break;
    }
    case Outfit::Rags: {
      // A torn shirt over a big chest: ragged hem, a patch and crude stitches.
      std::vector<P> hem;
      for (int i = 0; i <= 6; ++i) {
        const double x = -d.hipB - 1 + (d.hipF + d.hipB + 2) * i / 6.0;
        // At scale 1 even points hang 9 below the hip and odd ones 2, so the seven points start
        // and end on a long tooth.
        hem.push_back({x, (i % 2 ? 2.0 : 9.0) * s});
      }
      hem.push_back({d.hipF + 1, -t * 0.2});
      hem.push_back({-d.hipB - 1, -t * 0.2});
      PolyPath(cr, hem);
      Paint(cr, l.top, 0);
      Line(cr, hem, kInk, 1.6);
      PolyPath(cr, {{-d.chestB * 0.5, -t * 0.62}, {-d.chestB * 0.05, -t * 0.64}, {-d.chestB * 0.02, -t * 0.44},
                    {-d.chestB * 0.5, -t * 0.42}});
      Paint(cr, l.topTrim, 1.4);
      for (int i = 0; i < 4; ++i) {
        const double y = -t * (0.6 - i * 0.05);
        Line(cr, {{-d.chestB * 0.55, y}, {-d.chestB * 0.42, y}}, kInk, 1.0);
      }
      Line(cr, {{d.chestF * 0.2, -t * 0.9}, {d.chestF * 0.6, -t * 0.7}}, Darken(l.top, 0.3), 1.3);
      break;
    }
  }
}

// Legs raised forward by more than this come out through the coat's opening.
constexpr double kOutOfCoat = 42;

// Works in the body frame. The length is counted in thighs from the hip, and floorLocal is the
// floor's distance below the hip, or a huge value when no limit applies.
void Skirt(cairo_t* cr, const Look& l, const Dims& d, const Rig& r, double length, double lean,
           double hipN, double hipF, double floorLocal) {
  // A coat below the waist. It hangs from the waist (which leans with the
  // torso) and follows the thighs that are inside it: its hem runs from behind
  // the rear knee to in front of the forward one. With both legs out it just
  // hangs down.
  const double s = l.scale;
  // The waist moves with the torso while the hem follows the legs, so these two points alone are
  // turned by the lean.
  const Affine tl = Affine::Rotate(lean);
  const P wb = tl.Apply({-d.hipB - 1, -d.torso * 0.18}), wf = tl.Apply({d.hipF + 1, -d.torso * 0.18});
  const double drop = d.thigh * length * 0.95;
  std::vector<P> hems;
  // A thigh raised to kOutOfCoat or more no longer shapes the cloth: a hip of 40 still does, one
  // of 86 doesn't. The hem point lies on the thigh's line, so a thigh of 70 hanging straight with
  // length 1.18 puts it 82.6 below the hip.
  if (hipN < kOutOfCoat) hems.push_back(Lerp({0, 0}, r.kneeN, length));
  if (hipF < kOutOfCoat) hems.push_back(Lerp({0, 0}, r.kneeF, length));
  if (hems.empty()) {
    // Sitting or kneeling up: the tails fall a little way behind the hips.
    hems.push_back({-d.hipB * 0.6, drop * 0.42});
    hems.push_back({d.hipF * 0.4, drop * 0.3});
  }
  P front = hems[0], back = hems[0];
  for (const P& h : hems) {
    if (h.x > front.x) front = h;
    if (h.x < back.x) back = h;
  }
  // The hem is kept outside waist and hips at front and back, so legs close together don't pull
  // the coat to a point.
  const double fx = std::max(front.x + 8 * s, std::max(wf.x, d.hipF) + 3 * s);
  const double bx = std::min(back.x - 10 * s, std::min(wb.x, -d.hipB) - 3 * s);
  // Holds the hem 2 pixels above the floor. In a deep knee bend the hip comes down and a long robe
  // would sink through it.
  const double fy = std::min(front.y + 2 * s, floorLocal - 2), by = std::min(back.y + 3 * s, floorLocal - 2);
  std::vector<P> pts = {wb, wf, Lerp(wf, {fx, fy}, 0.5) + P{2 * s, 0}, {fx, fy}, {bx, by},
                        Lerp(wb, {bx, by}, 0.5) + P{-2 * s, 0}};
  SmoothClosed(cr, pts, 0.45);
  Paint(cr, l.top);
  // The front opening and a back vent.
  const P of = Lerp(wf, wb, 0.25);
  Line(cr, {of, Lerp(of, {fx - 3 * s, fy}, 0.95)}, Darken(l.top, 0.3), 1.3 * s);
  const P ob = Lerp(wb, wf, 0.2);
  Line(cr, {Lerp(ob, {bx + 4 * s, by}, 0.45), Lerp(ob, {bx + 4 * s, by}, 0.95)}, Darken(l.top, 0.3), 1.1 * s);
}

// The swing follows the sum of both knees' forward positions: in a stride they largely cancel, and
// with both knees forward it grows. The tip moves 1.5 times as far as the middle. The tail hangs
// in the body frame, so a lean doesn't turn it.
void Tail(cairo_t* cr, const Look& l, const Dims& d, const Rig& r) {
  const double s = l.scale;
  // Hangs back and down from the hip, resting its tip near the floor.
  const double swing = (r.kneeN.x + r.kneeF.x) * 0.08;
  Limb(cr,
       {{{-d.hipB * 0.5, -4 * s}, 12 * s, {-34 * s + swing, 40 * s}, 8 * s},
        {{-34 * s + swing, 40 * s}, 8 * s, {-58 * s + swing * 1.5, 96 * s}, 3 * s}},
       Darken(l.skin, 0.08));
  // Belly stripe.
  Line(cr, {{-d.hipB * 0.2, 4 * s}, {-30 * s + swing, 46 * s}, {-52 * s + swing * 1.5, 92 * s}},
       Lighten(l.skin, 0.25), 2.0 * s, true);
}

// Heads (side view, facing +x, origin at the head's centre) -----------------

void Eye(cairo_t* cr, const Look& l, P at, double r, const Pose& p, bool front) {
  const double s = l.scale;
  // A blink replaces the whole eye with a short line. Otherwise the pupil sits ahead of the middle
  // from the side and centred from the front, and lookUp raises it.
  if (p.blink) {
    Line(cr, {at + P{-2.6 * s, 0.3 * s}, at + P{2.6 * s, 0.3 * s}}, kInk, 1.5 * s);
    return;
  }
  EllipsePath(cr, at, 2.7 * s, 3.3 * s);
  Source(cr, Hex(0xfbf6ee));
  cairo_fill(cr);
  const P pupil = at + P{front ? 0.0 : 0.9 * s, -p.lookUp * 0.9 * s};
  EllipsePath(cr, pupil, 1.7 * s, 2.3 * s);
  Source(cr, l.eye);
  cairo_fill(cr);
  EllipsePath(cr, pupil + P{-0.5 * s, -0.9 * s}, 0.6 * s, 0.6 * s);
  Source(cr, Hex(0xffffff));
  cairo_fill(cr);
  (void)r;
}

void HairHero(cairo_t* cr, const Look& l, double r) {
  // Light tousled hair: a sweep from the forehead over the crown, short at the nape.
  std::vector<P> pts = {{r * 0.82, -r * 0.45}, {r * 0.95, -r * 0.78}, {r * 0.55, -r * 0.98},
                        {r * 0.62, -r * 1.22}, {r * 0.15, -r * 1.12}, {-r * 0.1, -r * 1.32},
                        {-r * 0.45, -r * 1.08}, {-r * 0.95, -r * 1.05}, {-r * 1.02, -r * 0.55},
                        {-r * 1.2, -r * 0.2},  {-r * 0.95, r * 0.25}, {-r * 0.98, r * 0.55},
                        {-r * 0.55, r * 0.35}, {-r * 0.25, -r * 0.05}, {r * 0.25, -r * 0.5}};
  SmoothClosed(cr, pts, 0.8);
  Paint(cr, l.hair, kLine, 0.3);
  Line(cr, {{r * 0.1, -r * 0.9}, {-r * 0.5, -r * 0.7}}, Darken(l.hair, 0.25), 1.2);
  Line(cr, {{-r * 0.3, -r * 1.0}, {-r * 0.85, -r * 0.4}}, Darken(l.hair, 0.25), 1.2);
}

// The swing comes from the pose alone: a lean of 20 without a turn gives 8, which lowers the
// tail's lowest point by 3.2. The clamp holds it to 10 either way when the figure is tipped far
// over.
void HairCompanion(cairo_t* cr, const Look& l, double r, const Pose& p) {
  // A sleek bob with a high ponytail that swings behind.
  const double sw = std::clamp(p.lean * 0.4 + p.rot * 0.1, -10.0, 10.0);
  std::vector<P> tail = {{-r * 0.55, -r * 0.95}, {-r * 1.35, -r * 0.95 + sw * 0.2}, {-r * 1.9, -r * 0.2 + sw * 0.3},
                         {-r * 1.75, r * 0.75 + sw * 0.4}, {-r * 1.35, r * 0.25},
                         {-r * 1.05, -r * 0.35}};
  SmoothClosed(cr, tail, 0.9);
  Paint(cr, l.hair, kLine, 0.3);
  EllipsePath(cr, {-r * 0.8, -r * 0.85}, r * 0.22, r * 0.22);
  Paint(cr, l.accent, 1.4);
  std::vector<P> pts = {{r * 0.9, -r * 0.35}, {r * 0.9, -r * 0.85}, {r * 0.3, -r * 1.18},
                        {-r * 0.45, -r * 1.15}, {-r * 1.05, -r * 0.7}, {-r * 1.12, r * 0.05},
                        {-r * 0.85, r * 0.62}, {-r * 0.5, r * 0.7},  {-r * 0.35, r * 0.1},
                        {r * 0.1, -r * 0.45}, {r * 0.55, -r * 0.55}};
  SmoothClosed(cr, pts, 0.85);
  Paint(cr, l.hair, kLine, 0.3);
  Line(cr, {{r * 0.5, -r * 0.95}, {-r * 0.5, -r * 0.75}}, Lighten(l.hair, 0.25), 1.3);
}

// Of several expressions the open mouth wins, then the frown, then the smile; with none the mouth
// is a nearly straight line. The flag big_nose moves one outline point from 1.1 to 1.2 head radii.
void FaceSide(cairo_t* cr, const Look& l, double r, const Pose& p, bool big_nose) {
  const double s = l.scale;
  std::vector<P> face = {{-r * 0.88, -r * 0.3}, {-r * 0.7, -r * 0.9}, {0, -r * 1.05},
                         {r * 0.72, -r * 0.8},  {r * 0.95, -r * 0.2}, {r * (big_nose ? 1.2 : 1.1), r * 0.12},
                         {r * 0.92, r * 0.3},   {r * 0.9, r * 0.55},  {r * 0.72, r * 0.9},
                         {r * 0.3, r * 1.02},   {-r * 0.25, r * 0.8}, {-r * 0.75, r * 0.45}};
  SmoothClosed(cr, face, 0.9);
  Paint(cr, l.skin);
  // Ear.
  EllipsePath(cr, {-r * 0.18, r * 0.05}, r * 0.2, r * 0.28, -10);
  Paint(cr, Darken(l.skin, 0.06), 1.4);
  Line(cr, {{-r * 0.2, -r * 0.05}, {-r * 0.14, r * 0.14}}, Darken(l.skin, 0.3), 1.0);
  Eye(cr, l, {r * 0.52, -r * 0.12}, r, p, false);
  // Brow.
  Line(cr, {{r * 0.3, -r * 0.42 - p.lookUp * 0.6}, {r * 0.72, -r * 0.4 - p.lookUp * 0.6}},
       Darken(l.hair, 0.4), 1.6 * s);
  // Mouth.
  if (p.mouth) {
    EllipsePath(cr, {r * 0.7, r * 0.6}, r * 0.16, r * 0.13);
    Source(cr, Hex(0x5a2430));
    cairo_fill(cr);
  } else if (p.frown) {
    Line(cr, {{r * 0.55, r * 0.64}, {r * 0.78, r * 0.56}}, Darken(l.lips, 0.3), 1.4 * s);
  } else if (p.smile) {
    Line(cr, {{r * 0.5, r * 0.5}, {r * 0.66, r * 0.64}, {r * 0.84, r * 0.56}}, Darken(l.lips, 0.3), 1.4 * s,
         true);
  } else {
    Line(cr, {{r * 0.56, r * 0.6}, {r * 0.82, r * 0.58}}, Darken(l.lips, 0.3), 1.4 * s);
  }
}

// The expression is shown by light: a blink dims the visor and drops its glow, and an open mouth
// lights a bar across the grille. Frown and smile have no effect.
void HelmetSide(cairo_t* cr, const Look& l, double r, const Pose& p) {
  const double s = l.scale;
  // A cyborg's steel skull with a jaw grille and a visor slit.
  std::vector<P> shell = {{-r * 0.95, r * 0.2},  {-r * 1.0, -r * 0.5}, {-r * 0.5, -r * 1.08},
                          {r * 0.4, -r * 1.08},  {r * 0.98, -r * 0.55}, {r * 1.1, r * 0.05},
                          {r * 0.95, r * 0.75},  {r * 0.45, r * 1.05}, {-r * 0.5, r * 0.9}};
  SmoothClosed(cr, shell, 0.8);
  Paint(cr, l.top, kLine, 0.3);
  // Crest ridge.
  Line(cr, {{-r * 0.85, -r * 0.7}, {-r * 0.1, -r * 1.15}, {r * 0.65, -r * 0.85}}, Darken(l.top, 0.35),
       3.0 * s, true);
  // Visor.
  PolyPath(cr, {{r * 0.3, -r * 0.32}, {r * 1.08, -r * 0.28}, {r * 1.06, r * 0.02}, {r * 0.35, -r * 0.04}});
  Paint(cr, Hex(0x301018), 1.2);
  const Rgb glow = p.blink ? Darken(l.accent, 0.5) : l.accent;
  PolyPath(cr, {{r * 0.45, -r * 0.23}, {r * 1.02, -r * 0.2}, {r * 1.0, -r * 0.08}, {r * 0.48, -r * 0.1}});
  Source(cr, glow);
  cairo_fill(cr);
  if (!p.blink) GlowAt(cr, {r * 0.85, -r * 0.15}, r * 0.45, Lighten(l.accent, 0.4), 0.55);
  // Jaw plate with grille.
  PolyPath(cr, {{r * 0.25, r * 0.35}, {r * 1.0, r * 0.32}, {r * 0.85, r * 0.92}, {r * 0.2, r * 0.85}});
  Paint(cr, l.topTrim, 1.4);
  for (int i = 0; i < 3; ++i)
    Line(cr, {{r * (0.38 + i * 0.18), r * 0.45}, {r * (0.35 + i * 0.17), r * 0.78}}, kInk, 1.1);
  if (p.mouth) Line(cr, {{r * 0.3, r * 0.6}, {r * 0.95, r * 0.6}}, Lighten(l.accent, 0.2), 1.5);
  // Ear bolt.
  EllipsePath(cr, {-r * 0.25, 0}, r * 0.25, r * 0.25);
  Paint(cr, l.topTrim, 1.4);
  EllipsePath(cr, {-r * 0.25, 0}, r * 0.09, r * 0.09);
  Source(cr, kInk);
  cairo_fill(cr);
}

// Paints the spines first and the beard last. The flag elder recolours the spines and adds the
// beard; the head's shape is the same for both kinds.
void ReptileSide(cairo_t* cr, const Look& l, double r, const Pose& p, bool elder) {
  const double s = l.scale;
  // A long snout forward, a crest of spines, a gem on the brow (the head laser).
  std::vector<P> spines;
  for (int i = 0; i < 4; ++i) {
    // The spines' roots lie at 30, 2, -26 and -54 degrees, 0.9 radii from the centre, and their
    // tips lean 30 degrees further back. They are drawn before the skull so that it covers the
    // roots.
    const double a = -60 - i * 28;
    const P base = Dir(a + 90) * (r * 0.9);
    Limb(cr, {{base, 4.5 * s, base + Dir(a + 60) * (r * (0.55 - i * 0.06)), 1.2 * s}},
         elder ? Hex(0x8a8ab0) : Darken(l.skin, 0.25), 1.6);
  }
  std::vector<P> head = {{-r * 0.9, r * 0.35},  {-r * 0.95, -r * 0.4}, {-r * 0.4, -r * 0.95},
                         {r * 0.35, -r * 0.9},  {r * 0.85, -r * 0.55}, {r * 1.55, -r * 0.3},
                         {r * 1.85, 0},         {r * 1.75, r * 0.32},  {r * 1.2, r * 0.5},
                         {r * 0.5, r * 0.75},   {-r * 0.3, r * 0.8}};
  SmoothClosed(cr, head, 0.85);
  Paint(cr, l.skin);
  // Lighter jaw.
  SmoothClosed(cr, {{r * 1.7, r * 0.25}, {r * 1.15, r * 0.47}, {r * 0.45, r * 0.7}, {-r * 0.2, r * 0.72},
                    {r * 0.3, r * 0.4}, {r * 1.2, r * 0.2}},
               0.8);
  Paint(cr, Lighten(l.skin, 0.25), 1.0);
  // Mouth line and nostril.
  if (p.mouth) {
    SmoothClosed(cr, {{r * 1.65, r * 0.2}, {r * 0.6, r * 0.32}, {r * 0.7, r * 0.62}, {r * 1.5, r * 0.45}}, 0.8);
    Paint(cr, Hex(0x7a2a3a), 1.2);
  } else {
    Line(cr, {{r * 1.7, r * 0.2}, {r * 1.1, r * 0.3}, {r * 0.55, r * 0.35}}, kInk, 1.4, true);
  }
  EllipsePath(cr, {r * 1.62, -r * 0.12}, 1.4 * s, 1.0 * s);
  Source(cr, kInk);
  cairo_fill(cr);
  // Eye: yellow with a slit.
  const P e{r * 0.55, -r * 0.35};
  if (p.blink) {
    Line(cr, {e + P{-3.5 * s, 0}, e + P{3.5 * s, 0}}, kInk, 1.6);
  } else {
    EllipsePath(cr, e, 3.8 * s, 3.0 * s);
    Paint(cr, Hex(0xf0d040), 1.3);
    Line(cr, {e + P{0.6 * s, -2.2 * s}, e + P{0.6 * s, 2.2 * s}}, kInk, 1.3);
  }
  // Brow ridge.
  Line(cr, {{r * 0.2, -r * 0.58}, {r * 0.95, -r * 0.5}}, Darken(l.skin, 0.35), 2.2 * s);
  // Scale dots.
  for (int i = 0; i < 5; ++i) {
    EllipsePath(cr, {-r * (0.5 - i * 0.2), -r * (0.1 + (i % 2) * 0.25)}, 1.2 * s, 1.0 * s);
    Source(cr, Darken(l.skin, 0.2));
    cairo_fill(cr);
  }
  // The gem.
  const P gem{r * 0.9, -r * 0.72};
  EllipsePath(cr, gem, 3.4 * s, 3.0 * s);
  Paint(cr, l.accent, 1.3);
  EllipsePath(cr, gem + P{-0.9 * s, -0.9 * s}, 1.0 * s, 1.0 * s);
  Source(cr, Hex(0xffffff));
  cairo_fill(cr);
  if (elder) {
    // A white beard of tendrils under the jaw.
    for (int i = 0; i < 3; ++i)
      Limb(cr, {{{r * (0.9 - i * 0.3), r * 0.6}, 2.5 * s, {r * (0.8 - i * 0.35), r * (1.35 + i * 0.1)}, 1 * s}},
           Hex(0xe8e4d8), 1.2);
  }
}

void CrewHair(cairo_t* cr, const Look& l, double r) {
  std::vector<P> pts = {{r * 0.78, -r * 0.55}, {r * 0.55, -r * 1.0}, {-r * 0.2, -r * 1.15},
                        {-r * 0.85, -r * 0.85}, {-r * 1.05, -r * 0.2}, {-r * 0.85, r * 0.35},
                        {-r * 0.5, r * 0.2},   {-r * 0.3, -r * 0.2},  {r * 0.3, -r * 0.6}};
  SmoothClosed(cr, pts, 0.8);
  Paint(cr, l.hair, kLine, 0.2);
}

// Blinking and the raised look come from the pose through Eye, but the mouth stays closed whatever
// the expression.
void VisitorHead(cairo_t* cr, const Look& l, double r, const Pose& p) {
  // A bald alien dignitary: a tall domed skull with ridges.
  std::vector<P> face = {{-r * 0.85, r * 0.2},  {-r * 0.95, -r * 0.6}, {-r * 0.5, -r * 1.35},
                         {r * 0.3, -r * 1.4},   {r * 0.9, -r * 0.8},   {r * 1.0, -r * 0.1},
                         {r * 1.08, r * 0.15},  {r * 0.9, r * 0.35},   {r * 0.85, r * 0.75},
                         {r * 0.3, r * 1.0},    {-r * 0.4, r * 0.75}};
  SmoothClosed(cr, face, 0.9);
  Paint(cr, l.skin);
  for (int i = 0; i < 3; ++i)
    Line(cr, {{-r * (0.7 - i * 0.15), -r * (0.4 + i * 0.3)}, {r * (0.1 + i * 0.1), -r * (0.85 + i * 0.18)}},
         Darken(l.skin, 0.25), 1.3, true);
  Eye(cr, l, {r * 0.55, -r * 0.1}, r, p, false);
  Line(cr, {{r * 0.56, r * 0.58}, {r * 0.82, r * 0.56}}, Darken(l.skin, 0.4), 1.4);
}

// The bolts are painted first so that the jaw covers their upper ends. The eye answers to a blink
// but not to lookUp.
void CreatureSide(cairo_t* cr, const Look& l, double r, const Pose& p) {
  const double s = l.scale;
  // A flat-topped head, heavy brow, an underbite with two teeth, neck bolts.
  for (int sd = 0; sd < 2; ++sd) {
    const P b{-r * 0.2 + sd * r * 0.1, r * 0.95};
    PolyPath(cr, {b + P{-3 * s, -3 * s}, b + P{3 * s, -3 * s}, b + P{3 * s, 6 * s}, b + P{-3 * s, 6 * s}});
    Paint(cr, Hex(0x8a8a90), 1.3);
  }
  std::vector<P> head = {{-r * 0.95, r * 0.6}, {-r * 1.05, -r * 0.3}, {-r * 0.85, -r * 0.95}, {r * 0.5, -r * 1.05},
                         {r * 1.0, -r * 0.7}, {r * 1.12, -r * 0.3}, {r * 1.0, -r * 0.05}, {r * 1.2, r * 0.45},
                         {r * 1.15, r * 0.85}, {r * 0.4, r * 1.1},  {-r * 0.4, r * 1.0}};
  SmoothClosed(cr, head, 0.8);
  Paint(cr, l.skin);
  // Hair: a black flat crop.
  SmoothClosed(cr, {{-r * 1.05, -r * 0.25}, {-r * 0.9, -r * 1.0}, {r * 0.55, -r * 1.12}, {r * 1.02, -r * 0.72},
                    {r * 0.6, -r * 0.7}, {-r * 0.4, -r * 0.65}, {-r * 0.75, -r * 0.2}},
               0.7);
  Paint(cr, l.hair, kLine, 0.2);
  // Scar with stitches across the brow.
  Line(cr, {{-r * 0.6, -r * 0.5}, {r * 0.5, -r * 0.55}}, Hex(0x5a3a40), 1.4);
  for (int i = 0; i < 4; ++i) {
    const double x = -r * 0.45 + i * r * 0.28;
    Line(cr, {{x, -r * 0.63}, {x + 1, -r * 0.42}}, Hex(0x2a1a20), 1.0);
  }
  // Brow ridge and a small deep eye.
  Line(cr, {{r * 0.45, -r * 0.25}, {r * 1.05, -r * 0.2}}, Darken(l.skin, 0.4), 3.0 * s);
  if (p.blink) {
    Line(cr, {{r * 0.6, -r * 0.05}, {r * 0.9, -r * 0.05}}, kInk, 1.5);
  } else {
    EllipsePath(cr, {r * 0.75, -r * 0.03}, 2.6 * s, 2.2 * s);
    Source(cr, Hex(0xf8f0c0));
    cairo_fill(cr);
    EllipsePath(cr, {r * 0.8, -r * 0.02}, 1.4 * s, 1.4 * s);
    Source(cr, kInk);
    cairo_fill(cr);
  }
  // Mouth: an underbite, open when it roars.
  if (p.mouth) {
    SmoothClosed(cr, {{r * 1.1, r * 0.45}, {r * 0.5, r * 0.5}, {r * 0.55, r * 0.95}, {r * 1.05, r * 0.85}}, 0.8);
    Paint(cr, Hex(0x4a1820), 1.3);
  } else {
    Line(cr, {{r * 0.55, r * 0.6}, {r * 1.12, r * 0.55}}, kInk, 1.5);
  }
  // Painted after the mouth, so the teeth stand up from the lower jaw with the mouth open or
  // closed.
  for (int i = 0; i < 2; ++i) {
    const double x = r * (0.8 + i * 0.22);
    PolyPath(cr, {{x - 2 * s, r * 0.58}, {x + 2 * s, r * 0.57}, {x, r * 0.35}});
    Paint(cr, Hex(0xf0ead0), 1.0);
  }
  // Ear.
  EllipsePath(cr, {-r * 0.3, r * 0.15}, r * 0.2, r * 0.3);
  Paint(cr, Darken(l.skin, 0.1), 1.4);
}

// Expects a frame with the head's centre at the origin. The order within a case matters, since
// later shapes cover earlier ones.
void SideHead(cairo_t* cr, const Look& l, const Dims& d, const Pose& p) {
  const double r = d.headR;
  switch (l.head) {
    case HeadKind::Creature:
      CreatureSide(cr, l, r, p);
      break;
    case HeadKind::Hero:
      FaceSide(cr, l, r, p, false);
      HairHero(cr, l, r);
      break;
    case HeadKind::Doll: {
      FaceSide(cr, l, r, p, false);
      HairHero(cr, l, r);
      break;
    }
    case HeadKind::Companion:
      // The companion's hair goes behind the face, and just the fringe comes over it; the hero,
      // doll, crew and surgeon have theirs painted over the face.
      HairCompanion(cr, l, r, p);
      FaceSide(cr, l, r, p, false);
      // Fringe over the forehead (drawn over the face).
      SmoothClosed(cr, {{r * 0.95, -r * 0.3}, {r * 0.92, -r * 0.85}, {r * 0.3, -r * 1.18}, {-r * 0.6, -r * 1.1},
                        {-r * 1.0, -r * 0.55}, {-r * 0.55, -r * 0.5}, {r * 0.2, -r * 0.6}, {r * 0.65, -r * 0.45}},
                   0.85);
      Paint(cr, l.hair, kLine, 0.3);
      break;
    case HeadKind::Crew:
      FaceSide(cr, l, r, p, true);
      CrewHair(cr, l, r);
      break;
    case HeadKind::Surgeon:
      FaceSide(cr, l, r, p, true);
      CrewHair(cr, l, r);
      // Round spectacles.
      EllipsePath(cr, {r * 0.55, -r * 0.1}, r * 0.26, r * 0.24);
      // Stroked directly, because Paint would fill the lens and hide the eye.
      Source(cr, kInk);
      cairo_set_line_width(cr, 1.4);
      cairo_stroke(cr);
      break;
    case HeadKind::Visitor:
      VisitorHead(cr, l, r, p);
      break;
    case HeadKind::Helmet:
      HelmetSide(cr, l, r, p);
      break;
    case HeadKind::Reptile:
      ReptileSide(cr, l, r, p, false);
      break;
    case HeadKind::Elder:
      ReptileSide(cr, l, r, p, true);
      break;
  }
}

// Stands in for the head of a headless look. Its caller uses the torso or body frame, so it
// follows the body but not pose.head. The dark hole is painted before the wires that start inside
// it.
void Stump(cairo_t* cr, const Look& l, P neck) {
  // Where a cyborg's head came off: a collar ring, torn wires and sparks.
  const double s = l.scale;
  EllipsePath(cr, neck, 11 * s, 5 * s);
  Paint(cr, l.topTrim, kLine);
  EllipsePath(cr, neck + P{0, -1}, 6 * s, 2.6 * s);
  Source(cr, Hex(0x141018));
  cairo_fill(cr);
  Line(cr, {neck + P{-3 * s, -1}, neck + P{-7 * s, -10 * s}, neck + P{-4 * s, -14 * s}}, Hex(0xd04030), 1.8, true);
  Line(cr, {neck + P{2 * s, -1}, neck + P{5 * s, -12 * s}, neck + P{10 * s, -15 * s}}, Hex(0x40a0d0), 1.8, true);
  Line(cr, {neck, neck + P{0, -9 * s}}, Hex(0xe0c040), 1.6);
  GlowAt(cr, neck + P{-4 * s, -14 * s}, 7 * s, Hex(0xffe080), 0.9);
  GlowAt(cr, neck + P{10 * s, -15 * s}, 5 * s, Hex(0x80e0ff), 0.8);
}

// Front and back views ------------------------------------------------------

void FrontHead(cairo_t* cr, const Look& l, const Dims& d, const Pose& p, bool back) {
  // Layers go from the rear forward: the companion's hair mass, the face, then the hair over it.
  // Companion and Visitor are finished in branches of their own that return early; the other kinds
  // share the plain hair at the end.
  const double r = d.headR, s = l.scale;
  const bool companion = l.head == HeadKind::Companion;
  if (companion) {
    // Ponytail behind.
    if (!back) {
      SmoothClosed(cr, {{-r * 0.3, -r * 1.0}, {r * 0.3, -r * 1.0}, {r * 0.5, -r * 1.5}, {0, -r * 1.75},
                        {-r * 0.5, -r * 1.5}},
                   0.9);
      Paint(cr, l.hair, kLine, 0.3);
    }
    SmoothClosed(cr, {{-r * 1.05, r * 0.6}, {-r * 1.1, -r * 0.4}, {-r * 0.6, -r * 1.1}, {r * 0.6, -r * 1.1},
                      {r * 1.1, -r * 0.4}, {r * 1.05, r * 0.6}, {0, r * 0.5}},
                 0.9);
    Paint(cr, l.hair, kLine, 0.3);
  }
  if (!back) {
    std::vector<P> face = {{-r * 0.9, -r * 0.2}, {-r * 0.75, -r * 0.85}, {0, -r * 1.05}, {r * 0.75, -r * 0.85},
                           {r * 0.9, -r * 0.2},  {r * 0.72, r * 0.6},    {0, r * 1.02},   {-r * 0.72, r * 0.6}};
    SmoothClosed(cr, face, 0.9);
    Paint(cr, l.skin);
    // Ears.
    for (int sd = -1; sd <= 1; sd += 2) {
      EllipsePath(cr, {sd * r * 0.92, r * 0.05}, r * 0.16, r * 0.24);
      Paint(cr, Darken(l.skin, 0.06), 1.3);
    }
    for (int sd = -1; sd <= 1; sd += 2) {
      Eye(cr, l, {sd * r * 0.36, -r * 0.1}, r, p, true);
      Line(cr, {{sd * r * 0.18, -r * 0.42 - p.lookUp}, {sd * r * 0.55, -r * 0.45 - p.lookUp}},
           Darken(l.hair, 0.4), 1.5 * s);
    }
    Line(cr, {{0, r * 0.05}, {r * 0.08, r * 0.3}, {-r * 0.05, r * 0.34}}, Darken(l.skin, 0.3), 1.2);
    // There is no frown in this view: a frowning pose without an open mouth or smile gets the
    // straight line.
    if (p.mouth) {
      EllipsePath(cr, {0, r * 0.6}, r * 0.15, r * 0.12);
      Source(cr, Hex(0x5a2430));
      cairo_fill(cr);
    } else if (p.smile) {
      Line(cr, {{-r * 0.25, r * 0.52}, {0, r * 0.66}, {r * 0.25, r * 0.52}}, Darken(l.lips, 0.3), 1.4, true);
    } else {
      Line(cr, {{-r * 0.18, r * 0.6}, {r * 0.18, r * 0.6}}, Darken(l.lips, 0.3), 1.4);
    }
  } else if (!companion) {
    std::vector<P> face = {{-r * 0.9, -r * 0.2}, {-r * 0.75, -r * 0.85}, {0, -r * 1.05}, {r * 0.75, -r * 0.85},
                           {r * 0.9, -r * 0.2},  {r * 0.72, r * 0.6},    {0, r * 1.0},    {-r * 0.72, r * 0.6}};
    SmoothClosed(cr, face, 0.9);
    Paint(cr, l.skin);
    for (int sd = -1; sd <= 1; sd += 2) {
      EllipsePath(cr, {sd * r * 0.92, r * 0.05}, r * 0.16, r * 0.24);
      Paint(cr, Darken(l.skin, 0.06), 1.3);
    }
  }
  if (companion) {
    if (!back) {
      SmoothClosed(cr, {{-r * 0.95, -r * 0.2}, {-r * 0.85, -r * 0.85}, {0, -r * 1.12}, {r * 0.85, -r * 0.85},
                        {r * 0.95, -r * 0.2}, {r * 0.6, -r * 0.55}, {-r * 0.1, -r * 0.45}, {-r * 0.6, -r * 0.5}},
                   0.85);
      Paint(cr, l.hair, kLine, 0.3);
    } else {
      SmoothClosed(cr, {{-r * 1.0, r * 0.65}, {-r * 1.05, -r * 0.4}, {-r * 0.6, -r * 1.1}, {r * 0.6, -r * 1.1},
                        {r * 1.05, -r * 0.4}, {r * 1.0, r * 0.65}, {0, r * 0.75}},
                   0.9);
      Paint(cr, l.hair, kLine, 0.3);
      SmoothClosed(cr, {{-r * 0.3, -r * 0.9}, {r * 0.3, -r * 0.9}, {r * 0.45, r * 0.3}, {0, r * 1.2},
                        {-r * 0.45, r * 0.3}},
                   0.9);
      Paint(cr, l.hair, kLine, 0.3);
      EllipsePath(cr, {0, -r * 0.8}, r * 0.22, r * 0.2);
      Paint(cr, l.accent, 1.3);
    }
    return;
  }
  if (l.head == HeadKind::Visitor) {
    SmoothClosed(cr, {{-r * 0.9, -r * 0.2}, {-r * 0.8, -r * 1.0}, {0, -r * 1.45}, {r * 0.8, -r * 1.0},
                      {r * 0.9, -r * 0.2}, {0, -r * 0.3}},
                 0.9);
    Paint(cr, l.skin);
    for (int i = 0; i < 3; ++i)
      Line(cr, {{-r * 0.5, -r * (0.55 + i * 0.25)}, {0, -r * (0.75 + i * 0.25)}, {r * 0.5, -r * (0.55 + i * 0.25)}},
           Darken(l.skin, 0.25), 1.2, true);
    return;
  }
  // Hair from the front or the back.
  const Rgb h = l.hair;
  if (back) {
    std::vector<P> hair = {{-r * 0.95, r * 0.35}, {-r * 1.08, -r * 0.4}, {-r * 0.75, -r * 1.05},
                           {-r * 0.2, -r * 1.3},  {r * 0.3, -r * 1.2},   {r * 0.85, -r * 1.05},
                           {r * 1.08, -r * 0.4},  {r * 0.95, r * 0.35},  {r * 0.5, r * 0.6},
                           {0, r * 0.45},         {-r * 0.5, r * 0.6}};
    SmoothClosed(cr, hair, 0.85);
    Paint(cr, h, kLine, 0.3);
    Line(cr, {{-r * 0.4, -r * 0.9}, {-r * 0.1, -r * 0.2}}, Darken(h, 0.25), 1.2);
    Line(cr, {{r * 0.35, -r * 0.85}, {r * 0.15, -r * 0.1}}, Darken(h, 0.25), 1.2);
  } else {
    std::vector<P> hair = {{-r * 0.98, -r * 0.05}, {-r * 1.08, -r * 0.6}, {-r * 0.7, -r * 1.1},
                           {-r * 0.1, -r * 1.32},  {r * 0.5, -r * 1.15},  {r * 1.05, -r * 0.7},
                           {r * 0.98, -r * 0.1},   {r * 0.8, -r * 0.55},  {r * 0.35, -r * 0.6},
                           {r * 0.05, -r * 0.45},  {-r * 0.4, -r * 0.6},  {-r * 0.8, -r * 0.5}};
    SmoothClosed(cr, hair, 0.85);
    Paint(cr, h, kLine, 0.3);
  }
}

// Draws the torso at full height in body coordinates; the caller's frame squeezes it for the lean.
// Fastenings and badges are left out from behind.
void FrontTorso(cairo_t* cr, const Look& l, const Dims& d, bool back) {
  const double t = d.torso, s = l.scale;
  std::vector<P> body = {{-d.hipHalf, 6 * s},          {-d.waistHalf - 1, -t * 0.4},
                         {-d.shoulderHalf, -t * 0.85}, {-d.shoulderHalf * 0.8, -t - 3 * s},
                         {d.shoulderHalf * 0.8, -t - 3 * s}, {d.shoulderHalf, -t * 0.85},
                         {d.waistHalf + 1, -t * 0.4},  {d.hipHalf, 6 * s}};
  SmoothClosed(cr, body, 0.85);
  Paint(cr, l.top);
  switch (l.outfit) {
    case Outfit::LongCoat:
    case Outfit::LabCoat:
      if (!back) {
        PolyPath(cr, {{-d.shoulderHalf * 0.35, -t - 2}, {d.shoulderHalf * 0.35, -t - 2}, {0, -t * 0.55}});
        Paint(cr, l.shirt, 1.2);
        // The left lapel runs on past the hip as the coat's closing edge, with the buttons beside
        // it, while the right one stops halfway down the torso.
        Line(cr, {{-d.shoulderHalf * 0.35, -t - 1}, {-2, -t * 0.5}, {-1, 4}}, l.topTrim, 3.0 * s);
        Line(cr, {{d.shoulderHalf * 0.35, -t - 1}, {2, -t * 0.5}}, l.topTrim, 3.0 * s);
        for (int i = 0; i < 2; ++i) {
          EllipsePath(cr, {-4 * s, -t * (0.42 - i * 0.18)}, 1.8 * s, 1.8 * s);
          Paint(cr, l.accent, 1.0);
        }
      } else {
        Line(cr, {{0, -t * 0.5}, {0, 6}}, Darken(l.top, 0.3), 1.3 * s);
        SmoothClosed(cr, {{-d.shoulderHalf * 0.55, -t - 3}, {d.shoulderHalf * 0.55, -t - 3},
                          {d.shoulderHalf * 0.5, -t + 5}, {-d.shoulderHalf * 0.5, -t + 5}},
                     0.8);
        Paint(cr, l.topTrim, 1.3);
      }
      Line(cr, {{-d.waistHalf - 1, -t * 0.12}, {d.waistHalf + 1, -t * 0.12}}, Darken(l.top, 0.35), 2.2 * s);
      break;
    case Outfit::Jumpsuit:
      if (!back) Line(cr, {{0, -t + 2}, {0, 4}}, Darken(l.top, 0.25), 1.3 * s);
      PolyPath(cr, {{-d.waistHalf - 2, -t * 0.2}, {d.waistHalf + 2, -t * 0.2}, {d.waistHalf + 2, -t * 0.1},
                    {-d.waistHalf - 2, -t * 0.1}});
      Paint(cr, l.belt, 1.2);
      if (!back) {
        EllipsePath(cr, {0, -t * 0.15}, 3 * s, 2.6 * s);
        Paint(cr, l.accent, 1.0);
      }
      SmoothClosed(cr, {{-d.shoulderHalf * 0.5, -t - 4}, {d.shoulderHalf * 0.5, -t - 4}, {d.shoulderHalf * 0.4, -t + 4},
                        {-d.shoulderHalf * 0.4, -t + 4}},
                   0.8);
      Paint(cr, l.topTrim, 1.2);
      break;
    case Outfit::Uniform:
      if (!back) {
        PolyPath(cr, {{-d.shoulderHalf * 0.9, -t * 0.72}, {d.shoulderHalf * 0.9, -t * 0.72},
                      {d.shoulderHalf * 0.9, -t * 0.64}, {-d.shoulderHalf * 0.9, -t * 0.64}});
        Paint(cr, l.topTrim, 1.0);
        EllipsePath(cr, {-d.shoulderHalf * 0.45, -t * 0.5}, 3 * s, 3 * s);
        Paint(cr, l.accent, 1.0);
        Line(cr, {{0, -t + 2}, {0, 4}}, Darken(l.top, 0.3), 1.2 * s);
      }
      Line(cr, {{-d.waistHalf - 1, -t * 0.12}, {d.waistHalf + 1, -t * 0.12}}, Darken(l.top, 0.4), 2.0 * s);
      break;
    case Outfit::Robe:
      if (!back) Line(cr, {{0, -t}, {0, 6}}, l.topTrim, 3 * s);
      break;
    case Outfit::Rags:
      break;
    case Outfit::Armour:
      SmoothClosed(cr, {{-d.shoulderHalf * 0.7, -t}, {d.shoulderHalf * 0.7, -t}, {d.shoulderHalf * 0.6, -t * 0.45},
                        {-d.shoulderHalf * 0.6, -t * 0.45}},
                   0.8);
      Paint(cr, l.topTrim);
      if (!back) {
        EllipsePath(cr, {0, -t * 0.68}, 4.5 * s, 4.5 * s);
        Paint(cr, l.accent, 1.2);
      }
      break;
  }
}

void FrontSkirt(cairo_t* cr, const Look& l, const Dims& d, const Rig& r, double length, bool back) {
  const double s = l.scale;
  // The lower of the two knees sets the hem, so lifting one foot doesn't raise the coat.
  const double y = std::max(r.kneeN.y, r.kneeF.y) * length;
  const double xl = std::min(r.kneeN.x, -d.hipHalf) - 9 * s, xr = std::max(r.kneeF.x, d.hipHalf) + 9 * s;
  SmoothClosed(cr, {{-d.waistHalf - 1, -d.torso * 0.2}, {d.waistHalf + 1, -d.torso * 0.2},
                    {xr - 2, y * 0.5}, {xr, y}, {0, y + 3 * s}, {xl, y}, {xl + 2, y * 0.5}},
               0.7);
  Paint(cr, l.top);
  if (!back) {
    Line(cr, {{0, -d.torso * 0.1}, {1.5 * s, y + 2}}, Darken(l.top, 0.35), 1.4 * s);
  } else {
    Line(cr, {{0, 4 * s}, {0, y + 2}}, Darken(l.top, 0.3), 1.2 * s);
  }
}

// The point top has to match the hip point from which Build measured the knee. The foot is a
// single front-on shape shifted outwards, to the left or right as the flag says.
void FrontLeg(cairo_t* cr, const Look& l, const Dims& d, P top, P k, P a, bool left) {
  const double s = l.scale;
  Rgb c = l.outfit == Outfit::Jumpsuit ? l.top : l.legs;
  Limb(cr, {{top, d.thighR, k, d.kneeR}, {k, d.kneeR, a, d.ankleR}}, c);
  if (l.outfit == Outfit::Jumpsuit) {
    const P b0 = Lerp(k, a, 0.55);
    Limb(cr, {{b0, d.ankleR * 1.25, a, d.ankleR * 1.15}}, l.shoes);
  }
  const double sd = left ? -1 : 1;
  SmoothClosed(cr, {a + P{-7 * s + sd * 2 * s, 1 * s}, a + P{7 * s + sd * 2 * s, 1 * s},
                    a + P{8 * s + sd * 3 * s, d.ankleH + 0.5 * s}, a + P{-8 * s + sd * 3 * s, d.ankleH + 0.5 * s}},
               0.7);
  Paint(cr, l.shoes);
}

}  // namespace

// Gives the joints in cell coordinates without drawing, so something can be placed against a
// figure before it is painted. Leg points go through the body transform and arm points through the
// torso's; swapping them would leave the hands behind when the figure leans.
Joints PoseJoints(const Look& look, const Pose& pose) {
  const Rig r = Build(look, pose);
  Joints j;
  j.hip = r.hip;
  j.shoulder = r.torso.Apply(r.shoulder);
  j.neck = r.torso.Apply(r.neck);
  // Goes to the neck, turns by pose.head there and then rises 0.85 of the head radius, so a nod
  // swings the head about the neck. DrawHumanoid builds the same chain for painting, and the two
  // have to stay alike.
  const Affine hf = r.torso.Then(Affine::Translate(r.neck.x, r.neck.y)).Then(Affine::Rotate(pose.head));
  j.headC = hf.Apply({0, -r.d.headR * 0.85});
  j.headR = r.d.headR;
  j.kneeN = r.body.Apply(r.kneeN);
  j.ankleN = r.body.Apply(r.ankleN);
  j.toeN = r.body.Apply(r.toeN);
  j.heelN = r.body.Apply(r.heelN);
  j.kneeF = r.body.Apply(r.kneeF);
  j.ankleF = r.body.Apply(r.ankleF);
  j.toeF = r.body.Apply(r.toeF);
  j.heelF = r.body.Apply(r.heelF);
  j.elbowN = r.torso.Apply(r.elbowN);
  j.wristN = r.torso.Apply(r.wristN);
  j.elbowF = r.torso.Apply(r.elbowF);
  j.wristF = r.torso.Apply(r.wristF);
  // The rig's forearm angles are local, so the frames' turns are added to get a direction in the
  // cell. Shoulder 30 and elbow 40 give 110 locally, and a lean of 18 makes that 128. From front
  // and back the lean is left out, as in Build.
  const double total = pose.rot + (pose.view == View::Side ? pose.lean : 0);
  j.armAngleN = r.foreN + total;
  j.armAngleF = r.foreF + total;
  j.handN = j.wristN + Dir(j.armAngleN) * (r.d.handR);
  j.handF = j.wristF + Dir(j.armAngleF) * (r.d.handR);
  return j;
}

// Paints the figure and returns its joints. A transform already on the context, such as InCell's,
// stays in force underneath. The callback held draws carried things in cell coordinates: from the
// side it is called with false after the far arm and with true at the end, and from front or back
// once, with true. An empty one is skipped.
Joints DrawHumanoid(cairo_t* cr, const Look& look, const Pose& pose, const HeldFn& held) {
  const Rig r = Build(look, pose);
  const Dims& d = r.d;
  const Joints j = PoseJoints(look, pose);
  cairo_save(cr);
  cairo_matrix_t base;
  cairo_get_matrix(cr, &base);
  // Sets a frame on top of the base rather than on the last one, so the steps below can switch
  // frames freely. It resets just the matrix: a clip or operator that held changes stays until the
  // final restore.
  auto with = [&](const Affine& a) {
    cairo_set_matrix(cr, &base);
    cairo_matrix_t m;
    cairo_matrix_init(&m, a.xx, a.yx, a.xy, a.yy, a.x0, a.y0);
    cairo_transform(cr, &m);
  };
  auto inCell = [&] { cairo_set_matrix(cr, &base); };
  const Affine headF =
      r.torso.Then(Affine::Translate(r.neck.x, r.neck.y)).Then(Affine::Rotate(pose.head)).Then(
          Affine::Translate(0, -d.headR * 0.85));
  const bool coat = look.outfit == Outfit::LongCoat || look.outfit == Outfit::LabCoat ||
                    look.outfit == Outfit::Robe;
  // Counted in thigh lengths: with a thigh of 70 the robe's length comes to 122.5 and the lab
  // coat's to 78.4. The last value has no effect on outfits without a coat.
  const double coatLen = look.outfit == Outfit::LongCoat ? 1.18 : look.outfit == Outfit::Robe ? 1.75 : 1.12;

  if (pose.view == View::Side) {
    // Far arm, far leg, tail, torso, near leg, coat, head, near arm.
    with(r.torso);
    // The far shoulder is set 2 back and the usual near one 1 forward, which hints at the body's
    // width. Elbow and wrist stay where the rig has them.
    Arm(cr, look, d, r.shoulder + P{-2, 4}, r.elbowF, r.wristF, r.foreF, pose.handF, true);
    // Things in the far hand come now so that legs and torso can cover them.
    if (held) {
      inCell();
      held(cr, j, false);
    }
    with(r.body);
    SideLeg(cr, look, d, r.kneeF, r.ankleF, r.toeF, r.heelF, r.footF, true);
    if (look.tail) Tail(cr, look, d, r);
    with(r.torso);
    // Neck under the torso's collar.
    Limb(cr, {{r.shoulder + P{0, 6}, 6.5 * look.scale, r.neck + P{1, -2}, 6 * look.scale}},
         look.head == HeadKind::Helmet ? look.topTrim : look.skin);
    SideTorso(cr, look, d);
    // A near leg raised far enough is painted over the coat, otherwise under it. The limit must be
    // the one Skirt uses, or the cloth would follow a leg drawn outside it.
    const bool nearOut = coat && pose.hipN >= kOutOfCoat;
    // The floor's distance below the hip is a plain difference just while the body is upright.
    // With any turn the limit on the hem is switched off by a value too large to matter.
    const double floorLocal = pose.rot == 0 ? pose.floorY - r.hip.y : 1e9;
    with(r.body);
    if (!nearOut) SideLeg(cr, look, d, r.kneeN, r.ankleN, r.toeN, r.heelN, r.footN, false);
    if (coat) {
      with(r.body);
      Skirt(cr, look, d, r, coatLen, pose.lean, pose.hipN, pose.hipF, floorLocal);
    }
    if (nearOut) SideLeg(cr, look, d, r.kneeN, r.ankleN, r.toeN, r.heelN, r.footN, false);
    // The creature's head juts out in front of its shoulders, over its arms.
    const bool headLast = look.head == HeadKind::Creature;
    // A function because its place in the order varies: the head goes under the near arm, but the
    // creature's goes over it.
    auto head = [&] {
      if (look.headless) {
        with(r.torso);
        Stump(cr, look, r.neck + P{0, 4});
      } else {
        with(headF);
        SideHead(cr, look, d, pose);
      }
    };
    if (!headLast) head();
    with(r.torso);
    Arm(cr, look, d, r.shoulder + (headLast ? P{-6, 14} : P{1, 5}), r.elbowN, r.wristN, r.foreN, pose.handN,
        false);
    if (headLast) head();
    if (held) {
      inCell();
      held(cr, j, true);
    }
  } else {
    const bool back = pose.view == View::Back;
    const P hipL{-d.hipHalf * 0.55, 0}, hipR{d.hipHalf * 0.55, 0};
    const P sl{-d.shoulderHalf + d.upperR * 0.6, (-d.torso + 6) * r.squash},
        sr{d.shoulderHalf - d.upperR * 0.6, (-d.torso + 6) * r.squash};
    // Squeezes the torso's height alone. Arm and neck joints already carry the squash from Build
    // and are painted in the body frame; this frame would apply it to them twice.
    const Affine squashed = r.body.Then(Affine::Scale(1, r.squash));
    with(r.body);
    if (back) {
      // From behind, hands working in front of the body are hidden by it.
      Arm(cr, look, d, sl, r.elbowN, r.wristN, r.foreN, pose.handN, false, pose.foreForeL);
      Arm(cr, look, d, sr, r.elbowF, r.wristF, r.foreF, pose.handF, false, pose.foreForeR);
      if (held) {
        inCell();
        held(cr, j, true);
        with(r.body);
      }
    }
    FrontLeg(cr, look, d, hipL, r.kneeN, r.ankleN, true);
    FrontLeg(cr, look, d, hipR, r.kneeF, r.ankleF, false);
    Limb(cr, {{{0, (-d.torso + 4) * r.squash}, 6.5 * look.scale, r.neck + P{0, -2}, 6.5 * look.scale}}, look.skin);
    with(squashed);
    FrontTorso(cr, look, d, back);
    with(r.body);
    if (coat) FrontSkirt(cr, look, d, r, coatLen, back);
    if (look.headless) {
      with(r.body);
      Stump(cr, look, r.neck + P{0, 4});
    } else {
      with(headF);
      FrontHead(cr, look, d, pose, back);
    }
    if (!back) {
      with(r.body);
      Arm(cr, look, d, sl, r.elbowN, r.wristN, r.foreN, pose.handN, false, pose.foreForeL);
      Arm(cr, look, d, sr, r.elbowF, r.wristF, r.foreF, pose.handF, false, pose.foreForeR);
      if (held) {
        inCell();
        held(cr, j, true);
      }
    }
  }
  cairo_restore(cr);
  return j;
}

// The near leg is slightly forward and the far one slightly back, so that both can be seen. Fields
// not set here keep Pose's defaults.
Pose StandPose() {
  Pose p;
  p.hipN = 3;
  p.kneeN = 4;
  p.hipF = -3;
  p.kneeF = 2;
  p.ankleN = 1;
  p.ankleF = -1;
  p.shN = 6;
  p.elN = 12;
  p.shF = -6;
  p.elF = 10;
  return p;
}

// Here t counts walking cycles: 0 and 1 give the same pose, and the legs are half a cycle apart.
// With stride and armSwing at 0 the knees still keep 6 degrees and the elbows 16.
Pose WalkPose(double t, double stride, double armSwing) {
  Pose p;
  auto leg = [&](double ph, double* hip, double* knee, double* ankle) {
    // The hip follows a sine: at stride 1 the leg is 23 degrees forward at ph 0.25 and as far back
    // at 0.75.
    const double a = 2 * kPi * ph;
    *hip = 23 * stride * std::sin(a);
    // The knee folds while the leg swings forward and stays nearly straight
    // while it carries the body.
    const double swing = std::max(0.0, std::cos(a - 0.3));
    // The ankle below takes back 0.7 of this, up to 30.8 degrees at stride 1, so the toes clear
    // the floor. Its push-off term is above 0 just for a between 2.4 and 4.71, while the leg moves
    // back, and peaks near 13 degrees.
    const double fold = 44 * stride * swing * swing;
    *knee = 6 + fold;
    // The swinging foot is lifted level; the stance foot pushes off with its
    // toes just before it leaves the floor.
    *ankle = -0.7 * fold + 16 * stride * std::max(0.0, std::sin(a - 2.4)) * std::max(0.0, -std::cos(a));
  };
  leg(t, &p.hipN, &p.kneeN, &p.ankleN);
  leg(t + 0.5, &p.hipF, &p.kneeF, &p.ankleF);
  // Arms swing against the legs of their own side.
  const double a = 2 * kPi * t;
  p.shN = -22 * armSwing * std::sin(a);
  // The elbow folds further while its arm is in front. With armSwing 1 and t 0.75 the near
  // shoulder is at 22 and the elbow at 16 + 14 = 30; on the back swing it stays at 16.
  p.elN = 16 + 14 * armSwing * std::max(0.0, -std::sin(a));
  p.shF = 22 * armSwing * std::sin(a);
  p.elF = 16 + 14 * armSwing * std::max(0.0, std::sin(a));
  p.lean = 3;
  return p;
}

// Shared poses ---------------------------------------------------------------

// At the console or a wall panel, seen from behind. step 0 rests, 1..9 work.
Pose BackWorkPose(int step) {
  // Sets up a working posture, then lets the step change parts of it; a step outside 0 to 9
  // returns the posture unchanged. L and R are the left and right of the screen.
  Pose p;
  p.view = View::Back;
  p.x = 75;
  p.legOutL = 5;
  p.legOutR = 5;
  p.lean = 12;
  p.head = 0;
  // Forearms point into the picture towards the keys.
  p.armOutL = 18;
  p.armOutR = 18;
  p.elbowL = 40;
  p.elbowR = 40;
  p.armForeL = 0.9;
  p.armForeR = 0.9;
  // About a third of the forearm's length is seen. The steps that reach up set 0.7 or more for the
  // reaching arm, and there the cuff appears again.
  p.foreForeL = 0.35;
  p.foreForeR = 0.35;
  switch (step) {
    case 0:
      p.lean = 8;
      p.armOutL = 12;
      p.armOutR = 12;
      break;
    case 1:
      p.armOutL = 24;
      p.elbowL = 55;
      break;
    case 2:
      p.armOutL = 30;
      p.elbowL = 70;
      p.armOutR = 22;
      break;
    // This step and the next mirror each other, so alternating them moves the hands up and down in
    // turn.
    case 3:  // typing, left up
      p.armOutL = 34;
      p.elbowL = 78;
      p.armOutR = 16;
      p.elbowR = 30;
      break;
    case 4:  // typing, right up
      p.armOutL = 16;
      p.elbowL = 30;
      p.armOutR = 34;
      p.elbowR = 78;
      break;
    // An armOut above 90 raises the arm: 150 puts the upper arm at 30, up and to the right. On a
    // raised arm the same positive elbow bends outwards, so 20 puts the forearm at 50.
    case 5:
      p.lean = 18;
      p.armOutR = 150;
      p.elbowR = 20;
      p.armForeR = 0.8;
      p.foreForeR = 0.7;
      break;
    case 6:  // leaning in, looking
      p.lean = 22;
      p.armOutL = 28;
      p.elbowL = 60;
      p.armOutR = 28;
      p.elbowR = 60;
      break;
    case 7:  // reaching
      p.lean = 20;
      p.armOutR = 135;
      p.elbowR = 25;
      p.armForeR = 0.75;
      p.foreForeR = 0.8;
      break;
    // The highest of the one-handed reaches: at scale 1 the wrist ends about 76 above the
    // shoulder, against 57 in step 5 and 40 in step 7.
    case 8:
      p.lean = 20;
      p.armOutR = 158;
      p.elbowR = 10;
      p.armForeR = 0.85;
      p.foreForeR = 0.9;
      break;
    case 9:  // both hands up at a panel (also: through a door)
      p.lean = 16;
      p.armOutL = 140;
      p.elbowL = 20;
      p.armOutR = 140;
      p.elbowR = 20;
      p.armForeL = 0.7;
      p.armForeR = 0.7;
      p.foreForeL = 0.7;
      p.foreForeR = 0.7;
      break;
    default:
      break;
  }
  return p;
}

Pose FrontStandPose() {
  Pose p;
  p.view = View::Front;
  p.x = 75;
  p.armOutL = 7;
  p.armOutR = 7;
  p.elbowL = 8;
  p.elbowR = 8;
  return p;
}

// A k of 1 lifts the right foot and other values leave it down, so switching between 0 and 1 makes
// the tap. With the figure grounded, the left foot goes on setting its height.
Pose TapFootPose(int k) {
  Pose p = FrontStandPose();
  // Hands on the hips, one foot tapping.
  p.armOutL = 42;
  p.elbowL = 100;
  p.armOutR = 42;
  p.elbowR = 100;
  p.armForeL = 0.85;
  p.armForeR = 0.85;
  p.foreForeL = 0.8;
  p.foreForeR = 0.8;
  p.handN = Hand::Fist;
  p.handF = Hand::Fist;
  p.legOutL = 6;
  p.legOutR = 6;
  if (k == 1) p.liftR = 7;
  p.lookUp = 0.8;
  return p;
}

// Getting up off the floor: 0 lying on the back, 4 standing like
// the standing frame with the body at x 98..248 of the 307-pixel cell.
Pose RisingPose(int k, const Pose& stand) {
  // Fields that a step doesn't set carry over from stand. For a grounded stand Build rests the
  // lowest body part on this floor line, so the steps give angles and an x but no height.
  Pose p = stand;
  p.floorY = 284;
  switch (k) {
    // A turn of -90 lays the body on its back with the head to the left: a point 78 above the hip
    // ends 78 to its left, and what faced forwards now faces up.
    case 0:
      p.rot = -90;
      p.hipN = 6;
      p.kneeN = 12;
      p.hipF = 12;
      p.kneeF = 22;
      p.ankleN = 20;
      p.ankleF = 24;
      p.shN = 8;
      p.elN = 6;
      p.shF = 24;
      p.elF = 30;
      p.head = -8;
      p.blink = true;
      p.x = 142;
      break;
    // The near leg lies almost flat. The far one is drawn up, and its hip and knee of 145 cancel,
    // so that shin is upright. The torso leans back 20, which brings the arms to 188 and 198 in
    // the cell, down and a little behind.
    case 1:  // sitting up, propped on a hand
      p.hipN = 88;
      p.kneeN = 6;
      p.ankleN = 10;
      p.hipF = 145;
      p.kneeF = 145;
      p.ankleF = -10;
      p.lean = -20;
      p.shN = -28;
      p.elN = 6;
      p.shF = -38;
      p.elF = 0;
      p.head = 12;
      p.frown = true;
      p.x = 148;
      break;
    // The near thigh is 4 degrees below level with its shin almost upright. The far thigh hangs
    // straight down with the shin laid back behind it, and ankleF 78 brings that foot to 260, toes
    // pointing backwards.
    case 2:  // on one knee
      p.hipN = 86;
      p.kneeN = 88;
      p.hipF = 0;
      p.kneeF = 92;
      p.ankleF = 78;
      p.lean = 18;
      p.shN = 30;
      p.elN = 40;
      p.shF = 10;
      p.elF = 20;
      p.head = 4;
      p.x = 160;
      break;
    // The near foot works out at 92, almost level, and the far one at 104, with its heel raised.
    case 3:  // pushing up
      p.hipN = 40;
      p.kneeN = 56;
      p.ankleN = -14;
      p.hipF = 20;
      p.kneeF = 44;
      p.ankleF = -10;
      p.lean = 26;
      p.shN = 20;
      p.elN = 30;
      p.shF = 10;
      p.elF = 30;
      p.x = 170;
      break;
    // The standing pose moved right by 98: a stand at x 75 ends at 173, just past step 3's 170.
    // Values of k outside 0 to 3 all land here.
    default:
      p.x = stand.x + 98;
      break;
  }
  return p;
}

}  // namespace figkit
