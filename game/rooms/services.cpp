#include "game/rooms/services.h"

#include <cmath>

#include "game/frame/assets.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"

namespace {

// A speed of at least 1 and below 4: a draw just below 4 must not round up to 4
// when it becomes a Float.
Float SnowSpeed() {
  const Float v = Float(Rnd(1.0, 4.0));
  return v < 4.0f ? v : std::nextafter(4.0f, 0.0f);
}

}  // namespace

// Stand-in: the soldiers come with the cryo tomb; none exist before then.
Int ShowEnemies() {
  TraceCall("ShowEnemies");
  return 0;
}

Int ShowShadows() {
  TraceCall("ShowShadows");
  SetAlpha(0.57);
  switch (Screen) {
    case 41: DrawImage(ShadowScreen41, 0, 0, 0); break;
    case 42: DrawImage(ShadowScreen42, 0, 0, 0); break;
    case 51: DrawImage(ShadowScreen51, 0, 0, 0); break;
    case 52: DrawImage(ShadowScreen52, 0, 0, 0); break;
    case 67: DrawImage(ShadowScreen67, 0, 0, 0); break;
    case 96: DrawImage(ShadowScreen96, 0, 0, 0); break;
    default: break;
  }
  SetAlpha(1.0);
  return 0;
}

Int ShowForeground() {
  TraceCall("ShowForeground");
  const TImage* image = nullptr;
  double alpha = 1.0;
  switch (Screen) {
    case 14: image = &Foreground14; break;
    case 15: image = &Foreground13; alpha = 0.7; break;  // room 15 uses the picture named 13
    case 42: image = &Foreground42; break;
    case 43: image = &Foreground43; break;
    case 52: image = &Foreground52; break;
    case 53: image = &Foreground53; break;
    case 54: image = &Foreground54; break;
    case 64: image = &Foreground64; break;
    case 65: image = &Foreground65; break;
    case 67: image = &Foreground67; break;
    case 69: image = &Foreground69; break;
    default: return 0;
  }
  SetScale(2, 2);
  if (alpha != 1.0) SetAlpha(alpha);
  DrawImage(*image, 0, 0, 0);
  if (alpha != 1.0) SetAlpha(1.0);
  SetScale(1, 1);
  return 0;
}

// Stand-in: the debris squares rise, fall and die as they will (so the list stays
// bounded); the smoke puffs of rooms 11, 12 and 40 come with those rooms.
Int ShowParticles() {
  TraceCall("ShowParticles");
  SetAlpha(1.0);
  SetColor(255, 255, 255);
  for (Particles2* p : Particles2_list) {
    p->yadd += 0.25f;
    p->y += p->yadd + Float(Rand(0, 1));
    p->x += p->xadd * Float(Rand(0, 1));
    SetColor(p->r, p->g, p->b);
    DrawRect(p->x, p->y, 4, 4);
    p->pause = WrapSub(p->pause, 1);
    if ((p->pause < 0 && Rand(1, 10) == 2) || p->y > 550.0f) Particles2_list.Remove(p);
  }
  SetColor(255, 255, 255);
  return 0;
}

// Stand-in: no overlay is drawn yet; in room 11 the particles still move twice a
// frame, as they will under the gas.
Int ShowMisc() {
  TraceCall("ShowMisc");
  if (Screen == 11) {
    ShowParticles();
    SetAlpha(1.0);
  }
  return 0;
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

Int AddQuassids(Int x, Int mode, Byte id) {
  Quassids* q = Quassids_list.NewLast();
  q->x = x;
  q->xtarget = x;
  q->mode = mode;
  q->frame = Rand(0, 2);
  q->framedelay = Rand(1, 15);
  q->dir = 0;
  q->counter = Rand(60, 200);
  q->id = id;
  return 0;
}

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

Int AddSingleParticles(Int x, Int y, Int r, Int g, Int b_) {
  a = 0;
  b = 0;
  if (Rand(1, 100) <= 48) return 0;
  Particles2* p = Particles2_list.NewLast();
  p->x = Float(x);
  p->y = Float(y);
  p->r = r;
  p->g = g;
  p->b = b_;
  p->yadd = -4.0f;
  p->pause = Rand(40, 80);
  a = Rand(1, 8);
  p->xadd = a < 5 ? -Float(Rand(0, 1)) : Float(Rand(0, 1));
  p->segment = a;
  return 0;
}
