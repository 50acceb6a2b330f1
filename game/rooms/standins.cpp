#include "game/rooms/standins.h"

#include "game/frame/calltrace.h"
#include "game/rooms/tpoly.h"

// Stand-in: the leader is not drawn and never touches the player.
Int MoveMetraxcontroller() {
  TraceCall("MoveMetraxcontroller");
  return 0;
}

// Stand-in: no beams; the closing state is the real one's.
Int Room12Cannon() {
  TraceCall("Room12Cannon");
  BringLayerInStep();
  TPoly::_End();
  SetBlend(ALPHABLEND);
  return 0;
}
