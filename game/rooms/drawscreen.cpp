/*
 * Looks a room number up in a fixed table, runs the function listed beside it and then
 * DrawScreenTail. The search compares the argument, which is held by value, so a branch may change
 * the global Screen without disturbing it.
 */
#include "game/rooms/drawscreen.h"

#include "game/frame/calltrace.h"
#include "game/rooms/city.h"
#include "game/rooms/console_room.h"
#include "game/rooms/crystal.h"
#include "game/rooms/lab.h"
#include "game/rooms/reptile_base.h"
#include "game/rooms/robot_base.h"
#include "game/rooms/ship_rooms.h"
#include "game/rooms/station.h"
#include "game/rooms/tomb.h"

namespace {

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
      // One branch at most runs per call: when room 50 sets Screen to 40, the tail already chooses
      // its music for 40, but Branch40 waits for a later call.
      break;
    }
  }
  DrawScreenTail();
  return 0;
}
