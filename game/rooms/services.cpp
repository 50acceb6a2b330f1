#include "game/rooms/services.h"

#include "game/frame/calltrace.h"
#include "game/frame/state.h"

// Stand-in: the soldiers come with the cryo tomb; none exist before then.
Int ShowEnemies() {
  TraceCall("ShowEnemies");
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
