#include "game/rooms/drawscreen.h"

#include "game/frame/animate.h"
#include "game/frame/assets.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"

namespace {

// Room art is stored at half size and always drawn doubled from the top-left corner.
void Background(const TImage& image) {
  SetScale(2, 2);
  DrawImage(image, 0, 0, 0);
  SetScale(1, 1);
}

// Until the rooms get their own logic, each branch draws its background (chosen by
// the room's state where it has two) and goes on to the tail.
void Branch64() { Background(Screen64); }
void Branch65() { Background(Screen65); }
void Branch66() { Background(Screen66); }
void Branch67() { Background(Screen67); }
void Branch68() { Background(Screen68); }
void Branch69() { Background(Screen69); }
void Branch70() { Background(Screen70); }
void Branch71() { Background(Screen71); }
void Branch81() { Background(DraskanBase1); }
void Branch82() { Background(DraskanBase2b); }
void Branch83() { Background(DraskanBase3); }
void Branch93() { Background(Screen93); }
void Branch94() { Background(Screen94); }
void Branch95() { Background(Screen95); }
void Branch96() { Background(Screen96); }
void Branch40() { Background(GrendakMode < 200 ? quassids_chamber : quassids_chamber_destroyed); }
void Branch41() { Background(learning_hall); }
void Branch42() { Background(pheln_village); }
void Branch43() { Background(quarry); }
void Branch50() { Background(grendak_lab); }
void Branch51() { Background(grendak_diningroom); }
void Branch52() { Background(grendak_entrance); }
void Branch53() { Background(grendak_ships); }
void Branch54() { Background(grendak_startlocation); }
void Branch10() { Background(Room09); }
void Branch11() { Background(MetraxCryoTombThaw == 0 ? Room15a : Room15b); }
void Branch12() { Background(Room10); }
void Branch13() { Background(Room11); }
void Branch14() { Background(Room12); }
void Branch15() { Background(Room13); }
void Branch16() { Background(Room14); }
void Branch20() { Background(Room20); }
void Branch21() { Background(Room22); }
void Branch22() { Background(Room21); }
void Branch23() { Background(Room23); }
void Branch24() { Background(Room24); }
void Branch25() { Background(Room25); }
void Branch26() { Background(FuseboxRoom26 < 2 ? Room27a : Room27b); }
void Branch27() { Background(Room22); }
void Branch28() { Background(Room26); }
void Branch29() { Background(Room29); }
void Branch30() { Background(Room28a); }
// The console room: the view of the current world shows through its window (the
// world selector relies on it), the column glows, the door stands while no world is set.
void Branch5() {
  DrawImage(ConsolePlanetsGFX, 844, 150, CurrentWorld);
  Background(ConsoleRoom);
  DrawImage(ConsoleRoomColumn, 478, 246, TableAt(CentralColumnFrames, ConsoleRoomColumnFrame));
  if (CurrentWorld == 0) DrawImage(ConsoleRoomDoorGFX, 0, 174, 0);
  AnimateConsoleRoomColumnFrame();
}
void Branch6() { Background(LibraryRoom); }
// The wardrobe ends the ship's strip: a walk to the right stays in it.
void Branch7() {
  RightmostScreen = 7;
  Background(WardrobeRoom);
}
void Branch99() { Background(BrindleGFX); }
void Branch98() { Cls(); }  // the empty screen after the end

struct RoomBranch {
  Int room;
  void (*run)();
};

// Tested in this order; the first match runs.
constexpr RoomBranch kBranches[] = {
    {64, Branch64}, {65, Branch65}, {66, Branch66}, {67, Branch67}, {68, Branch68}, {69, Branch69},
    {70, Branch70}, {71, Branch71}, {81, Branch81}, {82, Branch82}, {83, Branch83}, {93, Branch93},
    {94, Branch94}, {95, Branch95}, {96, Branch96}, {40, Branch40}, {41, Branch41}, {42, Branch42},
    {43, Branch43}, {50, Branch50}, {51, Branch51}, {52, Branch52}, {53, Branch53}, {54, Branch54},
    {10, Branch10}, {11, Branch11}, {12, Branch12}, {13, Branch13}, {14, Branch14}, {15, Branch15},
    {16, Branch16}, {20, Branch20}, {21, Branch21}, {22, Branch22}, {23, Branch23}, {24, Branch24},
    {25, Branch25}, {26, Branch26}, {27, Branch27}, {28, Branch28}, {29, Branch29}, {30, Branch30},
    {5, Branch5},   {6, Branch6},   {7, Branch7},   {99, Branch99}, {98, Branch98},
};

}  // namespace

Int DrawScreen(Int screen) {
  TraceCall("DrawScreen");
  for (const RoomBranch& b : kBranches) {
    if (b.room == screen) {
      b.run();
      break;
    }
  }
  DrawScreenTail();
  return 0;
}
