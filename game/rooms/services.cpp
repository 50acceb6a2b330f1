#include "game/rooms/services.h"

#include "game/frame/assets.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"

namespace {

constexpr Int kShadowDrop = 278;  // from a figure's top to its shadow

// The hero's pose while a soldier shoves him back, by the frames of the shove left:
// he rocks between two staggering frames every eight frames.
Int ShovedPose(Int counter) {
  if (counter <= 0) return 0;
  if (counter >= 25) return 39;
  if (counter >= 17) return 38;
  if (counter >= 9) return 39;
  return 38;
}

void DrawSoldier(const Enemies& e) {
  SetAlpha(0.3);
  DrawImage(ShadowPlayer, e.x, WrapAdd(e.y, kShadowDrop), 0);
  SetAlpha(1.0);
  DrawImage(MetraxmanFrames, e.x, e.y, CurrentEnemyFrame);
}

// The soldier standing guard: blinks, and the first of the row keeps the hero back
// once the leader is dead.
void GuardSoldier(Enemies& e, bool first) {
  CurrentEnemyFrame = WrapAdd(e.frame, 5);
  if (MetraxcontrollerActive == 3 && Xpos > 400.0f && first) {
    e.counter = 30;
    AddDelayedDialogBubble(30, 10, 1, "Stay there human!", " ", 5, 7);
  }
  if (e.counter > 0) {
    e.counter = e.counter - 1;
    CurrentEnemyFrame = 18;
    OverrideFrame = ShovedPose(e.counter);
    Xpos = Xpos - 2.0f;
  }
  // A frame from a damaged save would show a figure of another set: such a soldier
  // is only drawn while he shoves.
  if (CurrentEnemyFrame == 5 || CurrentEnemyFrame == 6 || CurrentEnemyFrame == 18) DrawSoldier(e);
  e.framedelay = WrapAdd(e.framedelay, 1);
  if (e.framedelay > 60) {
    e.framedelay = 0;
    e.frame = e.frame ^ 1;
  }
}

// The soldier reeling in the gas, at an uneven pace.
void GassedSoldier(Enemies& e) {
  CurrentEnemyFrame = WrapAdd(e.frame, e.dir == 0 ? 10 : 40);
  if (e.frame >= 0 && e.frame <= 5) DrawSoldier(e);
  e.framedelay = WrapAdd(e.framedelay, 1);
  if (e.framedelay > 30 || Rand(1, 100) < 5) {
    e.framedelay = 0;
    e.frame = WrapAdd(e.frame, 1);
    if (e.frame > 5) e.frame = 0;
  }
}

}  // namespace

Int ShowEnemies() {
  TraceCall("ShowEnemies");
  if (Screen != 11) return 0;
  bool first = true;
  for (Enemies* e : Enemies_list) {
    if (MetraxSmokeEnabled == 0) {
      GuardSoldier(*e, first);
    } else {
      GassedSoldier(*e);
    }
    first = false;
  }
  return 0;
}

Int AddEnemies(Int x, Int y, Int whichtype, Int screen, Int dir) {
  Enemies* e = Enemies_list.NewLast();
  e->x = x;
  e->y = y;
  e->whichtype = whichtype;
  e->screen = screen;
  e->dir = dir;
  e->frame = Rand(0, 1);
  e->framedelay = Rand(1, 50);
  e->counter = 0;
  return 0;
}
