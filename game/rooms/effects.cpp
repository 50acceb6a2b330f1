#include "game/rooms/effects.h"

#include <cmath>

#include "game/frame/assets.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"

namespace {

constexpr Float kScreenWidth = 1024.0f;
constexpr Float kSnowFloor = 566.0f;   // the top of the panel
constexpr Float kDebrisFloor = 550.0f;
constexpr double kDegrees = 3.14159265358979323846 / 180.0;

// A speed of at least 1 and below 4: a draw just below 4 must not round up to 4
// when it becomes a Float.
Float SnowSpeed() {
  const Float v = Float(Rnd(1.0, 4.0));
  return v < 4.0f ? v : std::nextafter(4.0f, 0.0f);
}

void DrawSquare(const Snow& s) {
  SetAlpha(s.alpha);
  DrawRect(s.x, s.y, s.size, s.size);
  SetAlpha(1.0);
}

// The walks below behave as if the next record were fetched before the body runs:
// a record appended while the walk stands on the last one waits for the next pass.
template <class T>
bool IsLast(TList<T>& list, const T* p) {
  return list.Last() == p;
}

// A debris square with its birth values; the caller sets the drift.
Particles2* NewDebris(Int x, Int y, Int r, Int g, Int b) {
  Particles2* p = Particles2_list.NewLast();
  p->x = Float(x);
  p->y = Float(y);
  p->r = r;
  p->g = g;
  p->b = b;
  p->yadd = -4.0f;
  p->pause = Rand(40, 80);
  return p;
}

Float LeftDrift() { return -Float(Rand(0, 1)); }
Float RightDrift() { return Float(Rand(0, 1)); }

// Moves one puff of the current room; answers whether it has left its area.
bool MovePuff(Particles* p) {
  switch (p->WhichType) {
    case 11:
      p->x = WrapAdd(p->x, Rand(1, 2));
      p->y = WrapSub(p->y, Rand(0, 1));
      DrawImage(MetraxParticle, p->x, p->y, 0);
      return p->y < 310 || p->x > 1024;
    case 12: {
      p->x = WrapAdd(p->x, Rand(-1, 1));
      p->y = WrapSub(p->y, Rand(1, 2));
      a = Rand(128, 255);
      SetColor(a, a, a);
      DrawImage(MetraxParticle, p->x, p->y, 1);
      SetColor(255, 255, 255);
      return p->y < -40 || p->x > 1024;
    }
    case 40: {
      if (p->Scale < 90.0f) {
        p->Scale += 1.0f;
        const double grow = std::sin(double(p->Scale) * kDegrees);
        SetScale(grow, grow);
      } else {
        SetScale(1, 1);
      }
      p->x = WrapAdd(p->x, Rand(-1, 2));
      p->y = WrapSub(p->y, Rand(1, 2));
      SetAlpha(0.3);
      DrawImage(MetraxParticle, p->x, p->y, 2);
      SetAlpha(1.0);
      SetScale(1, 1);
      return p->y < -60 || p->x > 1024;
    }
    default:
      return false;
  }
}

// A new puff where the cloud of this kind starts again.
void RespawnPuff(Int kind) {
  switch (kind) {
    case 11:
      AddSmoke(ParticlesX, 420, 11, 11);
      break;
    case 12: {
      const Int px = Rand(430, 490);
      const Int py = Rand(50, 230);
      AddSmoke(px, py, 12, 12);
      break;
    }
    case 40: {
      const Int px = Rand(320, 360);
      const Int py = Rand(330, 350);
      AddSmoke(px, py, 40, 40);
      break;
    }
    default:
      break;
  }
}

void ShowPuffs() {
  if (Screen != 11 && Screen != 12 && Screen != 40) return;
  // Puffs appended during this pass are moved and drawn but not replaced again
  // until the next pass: a respawn point outside the area (a damaged ParticlesX)
  // would otherwise replace replacements without end.
  Particles* lastOld = Particles_list.Last();
  bool fresh = false;
  for (Particles* p : Particles_list) {
    const bool last = IsLast(Particles_list, p);
    if (p->WhichType == Screen && MovePuff(p) && !fresh) {
      const Int kind = p->WhichType;
      Particles_list.Remove(p);
      RespawnPuff(kind);
    }
    if (p == lastOld) fresh = true;
    if (last) break;
  }
}

void ShowDebris() {
  for (Particles2* p : Particles2_list) {
    p->yadd += 0.25f;
    p->y += p->yadd + Float(Rand(0, 1));
    p->x += p->xadd * Float(Rand(0, 1));
    SetColor(p->r, p->g, p->b);
    DrawRect(p->x, p->y, 4, 4);
    p->pause = WrapSub(p->pause, 1);
    if ((p->pause < 0 && Rand(1, 10) == 2) || p->y > kDebrisFloor) Particles2_list.Remove(p);
  }
}

}  // namespace

// ---- Snow and stars ----

Int AddSnowflake2(Int y) {
  Snow* s = Snow_list.NewLast();
  s->x = Float(Rand(16, 1020));
  s->y = Float(y);
  s->xspeed = SnowSpeed();
  s->yspeed = SnowSpeed();
  s->size = Rand(1, 3);
  s->alpha = 1.0f;
  return 0;
}

Int ShowSnow() {
  TraceCall("ShowSnow");
  for (Snow* s : Snow_list) {
    const bool last = IsLast(Snow_list, s);
    DrawSquare(*s);
    s->y += s->yspeed;
    s->x -= s->xspeed;
    s->x = Float(double(s->x) + Rnd(-1.0, 1.0));
    s->y = Float(double(s->y) + Rnd(-1.0, 1.0));
    if (s->x < 0.0f) s->x += kScreenWidth;
    if (s->y > kSnowFloor) {
      Snow_list.Remove(s);
      AddSnowflake2(0);
    }
    if (last) break;
  }
  return 0;
}

Int ShowSnowAsStarsGoingLeft() {
  TraceCall("ShowSnowAsStarsGoingLeft");
  for (Snow* s : Snow_list) {
    DrawSquare(*s);
    s->x -= s->xspeed;
    if (s->x < 0.0f) s->x += kScreenWidth;
  }
  return 0;
}

Int ShowSnowAsStarsGoingRight() {
  TraceCall("ShowSnowAsStarsGoingRight");
  for (Snow* s : Snow_list) {
    DrawSquare(*s);
    s->x += s->xspeed;
    if (s->x > kScreenWidth) s->x -= kScreenWidth;
  }
  return 0;
}

// ---- Particles ----

Int AddSmoke(Int px, Int py, Int screen, Int kind) {
  x = WrapAdd(px, Rand(-30, 0));
  Particles* p = Particles_list.NewLast();
  p->x = x;
  p->y = py;
  p->atx = x;
  p->WhichType = kind;
  p->Screen = screen;
  p->Scale = 0.0f;
  return 0;
}

Int AddParticles2(Int px, Int py, Int r, Int g, Int b_) {
  // A 5 x 5 grid, columns outer: 0, 1.5, 3, 4.5, 6 at four pixels a step. The left
  // three columns drift left, the right two right.
  for (Float c = 0.0f; c <= 7.0f; c += 1.5f) {
    for (Float w = 0.0f; w <= 7.0f; w += 1.5f) {
      if (Rand(1, 100) <= 48) continue;
      Particles2* p = NewDebris(px, py, r, g, b_);
      p->x = Float(px) + 4.0f * c;
      p->y = Float(py) + 4.0f * w;
      p->xadd = c < 4.0f ? LeftDrift() : RightDrift();
      p->segment = FloatToInt(7.0f * w + c);
    }
  }
  return 0;
}

Int AddParticleCluster(Int px, Int py, Int count, Int spread, Int r, Int g, Int b_) {
  for (x = 1; x <= count; ++x) {
    const Int dy = Rand(WrapNeg(spread), spread);
    const Int dx = Rand(WrapNeg(spread), spread);
    AddParticles2(WrapAdd(px, dx), WrapAdd(py, dy), r, g, b_);
  }
  return 0;
}

Int AddSingleParticles(Int px, Int py, Int r, Int g, Int b_) {
  a = 0;
  b = 0;
  if (Rand(1, 100) <= 48) return 0;
  Particles2* p = NewDebris(px, py, r, g, b_);
  a = Rand(1, 8);
  p->xadd = a < 5 ? LeftDrift() : RightDrift();
  p->segment = a;
  return 0;
}

Int ShowParticles() {
  TraceCall("ShowParticles");
  SetAlpha(0.3);
  ShowPuffs();
  SetAlpha(1.0);
  SetColor(255, 255, 255);
  ShowDebris();
  SetColor(255, 255, 255);
  SetScale(1, 1);
  return 0;
}

// ---- Small effects ----

Int DrawTeleportNoise() {
  TraceCall("DrawTeleportNoise");
  if (fx >= 120.0f) return 0;
  for (y = 60; y <= 504; ++y)
    for (x = 452; x <= 600; ++x)
      if (Rand(100, 1) < 2) Plot(x, y);
  return 0;
}

Int LinesCross(Float x1, Float y1, Float x2, Float y2, Float x3, Float y3, Float x4, Float y4) {
  const Float d = (y4 - y3) * (x2 - x1) - (x4 - x3) * (y2 - y1);
  if (std::fabs(double(d)) < 0.0001) return 0;  // parallel, or collinear
  const Float na = (x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3);
  const Float nb = (x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3);
  const double ua = double(na) / double(d);
  const double ub = double(nb) / double(d);
  return (ua > 0.0 && ua < 1.0 && ub > 0.0 && ub < 1.0) ? 1 : 0;
}

Int ShowCinematic() {
  TraceCall("ShowCinematic");
  CinematicDelay = ToByte(CinematicDelay + 1);
  if (CinematicDelay > 10) {
    CinematicDelay = 0;
    Cinematic = ToByte(Cinematic + 1);
    if (Cinematic > 5) Cinematic = 0;
  }
  DrawImage(CinematicGFX, 0, 0, Cinematic);
  return 0;
}
