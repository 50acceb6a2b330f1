#include "game/rooms/console_room.h"

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/state.h"
#include "game/rooms/patterns.h"

// The console room: the view of the current world shows through its window (the
// world selector relies on it), the column glows, the door stands while no world is set.
void Branch5() {
  DrawImage(ConsolePlanetsGFX, 844, 150, CurrentWorld);
  DrawRoomBackground(ConsoleRoom);
  DrawImage(ConsoleRoomColumn, 478, 246, TableAt(CentralColumnFrames, ConsoleRoomColumnFrame));
  if (CurrentWorld == 0) DrawImage(ConsoleRoomDoorGFX, 0, 174, 0);
  AnimateConsoleRoomColumnFrame();
}
