#include "game/rooms/storm.h"

#include "game/frame/assets.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "game/rooms/patterns.h"

// Stand-in: no sky and no lightning yet, only what the rooms draw through it.
Int GrendakScreenAndLightning() {
  TraceCall("GrendakScreenAndLightning");
  switch (Screen) {
    case 5: DrawImage(ConsolePlanetsGFX, 844, 150, 4); break;
    case 51: DrawRoomBackground(grendak_diningroom); break;
    case 52: DrawRoomBackground(grendak_entrance); break;
    case 53: DrawRoomBackground(grendak_ships); break;
    case 54: DrawRoomBackground(grendak_startlocation); break;
    default: break;
  }
  return 0;
}
