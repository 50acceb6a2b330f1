#include "game/rooms/reach.h"

#include <array>
#include <bitset>
#include <vector>

#include "game/frame/inventory.h"
#include "game/frame/location.h"
#include "game/frame/player.h"
#include "game/frame/state.h"

namespace {

using RoomSet = std::bitset<101>;

// The late story's chapters in their order; each runs from one point to the next.
enum class Chapter : Byte {
  CompanionOnFoot,     // from the capture to the robot casing
  CompanionInCasing,   // to the technician's trip to the cells
  HeroInReptileBase,   // from her ride up to the device's charge
  HeroWithDevice,      // to the robot base's end
  HeroAfterRobotBase,  // to the ride up with the commander persuaded
  HeroAboveGround,     // to the council
  HeroBoardsAgain,     // to the flight to her home town
  Farewell,            // in her home town, to the farewell
};

// One item kind the story still needs after a point: the chapter it is first used
// in, and the room it goes to when it lies out of reach.
struct StillNeeded {
  StoryPoint point;
  Int kind;
  Chapter usedIn;
  Int toRoom;
};

// The story's values that open and shut the ways between the strips.
struct Ways {
  Int who;              // WhoPlays: 0 the hero, 1 the companion, 4 her in the casing
  Int world;            // where the ship stands
  Int worldsOpen;       // bit w - 1 for each world the selector may fly to
  Int tombThawed;       // room 10 joins world 1
  Int hallShut;         // room 41's door keeps room 40 out
  Int labOpen;          // room 51's door lets into room 50
  Int shipBarred;       // LeaveInOmbrelBlocked
  Int lastErrand;       // InitiateLastPelkaPuzzle
  Int wireFix, cocoons; // the console's refusal while only one of them is done
  Int warehouseOpen;    // room 68's doors
  Int companionPad;     // room 70's shiftgate takes the companion
  Int deviceCharged;    // Screen83RightItemFound: the late game
  Int lastPuzzle;       // Screen82LastPuzzle
  Int baseDestroyed;    // ZorvakBaseDestroyed: the shiftgates are dead
  Int dollSent;         // ReadyForDollTransport
};

Ways WaysNow() {
  Ways w{};
  w.who = WhoPlays;
  w.world = CurrentWorld;
  for (Int i = 0; i < 5; ++i)
    if (WorldsOpen[std::size_t(i)] != "0") w.worldsOpen |= 1 << i;
  w.tombThawed = MetraxCryoTombThaw;
  w.hallShut = LearninghallDoor;
  w.labOpen = Room51Door;
  w.shipBarred = LeaveInOmbrelBlocked;
  w.lastErrand = InitiateLastPelkaPuzzle;
  w.wireFix = Room20WireFix;
  w.cocoons = Room26Metraxmen;
  w.warehouseOpen = Screen68DoorOpen;
  w.companionPad =
      Screen70AllowShiftgate == 1 && Screen70ZorvakDead == 1 && Screen95AllowShiftgate == 1;
  w.deviceCharged = Screen83RightItemFound;
  w.lastPuzzle = Screen82LastPuzzle;
  w.baseDestroyed = ZorvakBaseDestroyed;
  w.dollSent = ReadyForDollTransport;
  return w;
}

struct Set {
  Int Ways::*field;
  Int value;
};

// Each chapter: the room it starts in and what the story has set by then (on top of
// the chapters before it), as the story chain leaves it behind.
struct ChapterStart {
  Chapter chapter;
  Int room;
  std::array<Set, 3> sets;
};

constexpr ChapterStart kChapters[] = {
    {Chapter::CompanionOnFoot, 5,
     {{{&Ways::who, 1}, {&Ways::warehouseOpen, 1}, {&Ways::companionPad, 1}}}},
    {Chapter::CompanionInCasing, 95, {{{&Ways::who, 4}}}},
    {Chapter::HeroInReptileBase, 81, {{{&Ways::who, 0}}}},
    {Chapter::HeroWithDevice, 83, {{{&Ways::deviceCharged, 1}, {&Ways::shipBarred, 1}}}},
    {Chapter::HeroAfterRobotBase, 70, {{{&Ways::baseDestroyed, 1}, {&Ways::dollSent, 2}}}},
    {Chapter::HeroAboveGround, 64, {{{&Ways::lastPuzzle, 2}}}},
    {Chapter::HeroBoardsAgain, 66,
     {{{&Ways::lastPuzzle, 3}, {&Ways::shipBarred, 0}, {&Ways::lastErrand, 1}}}},
    {Chapter::Farewell, 5, {{{&Ways::world, 6}, {&Ways::lastErrand, 4}}}},
};

constexpr Chapter FirstChapterAfter(StoryPoint point) {
  switch (point) {
    case StoryPoint::HeroCaptured: return Chapter::CompanionOnFoot;
    case StoryPoint::CompanionLeaves: return Chapter::HeroInReptileBase;
    case StoryPoint::DeviceCharged: return Chapter::HeroWithDevice;
    case StoryPoint::RobotBaseDestroyed: return Chapter::HeroAfterRobotBase;
    case StoryPoint::LastRideUp: return Chapter::HeroAboveGround;
    case StoryPoint::CouncilOver: return Chapter::HeroBoardsAgain;
    case StoryPoint::HomeTown: return Chapter::Farewell;
  }
  return Chapter::Farewell;
}

using enum StoryPoint;
using enum Chapter;

constexpr StillNeeded kStillNeeded[] = {
    // The companion's chapter: the tool for the computer and the pads, the tape and
    // the wrench, the doll for the robot, the robot's gun, the device she carries
    // out of the base; and what the hero needs later, which she can bring him.
    // A kind used twice is listed for its first use.
    {HeroCaptured, 1, CompanionInCasing, 5},
    {HeroCaptured, 13, CompanionOnFoot, 5},
    {HeroCaptured, 10, CompanionOnFoot, 5},
    {HeroCaptured, 22, CompanionOnFoot, 5},
    {HeroCaptured, 23, CompanionOnFoot, 5},
    {HeroCaptured, 26, CompanionInCasing, 5},
    {HeroCaptured, 24, HeroWithDevice, 5},
    {HeroCaptured, 27, Farewell, 5},
    // The hero alone: the device for the socket, the bomb's parts and the doll for
    // the robot base, the power unit and the rest of the coolant for the reading, and
    // the potted plant she will ask for at the end.
    {CompanionLeaves, 26, HeroInReptileBase, 81},
    {CompanionLeaves, 1, HeroWithDevice, 81},
    {CompanionLeaves, 30, HeroWithDevice, 81},
    {CompanionLeaves, 24, HeroWithDevice, 81},
    {CompanionLeaves, 22, HeroWithDevice, 81},
    {CompanionLeaves, 25, HeroWithDevice, 81},
    {CompanionLeaves, 28, HeroWithDevice, 81},
    {CompanionLeaves, 29, HeroAfterRobotBase, 81},
    {CompanionLeaves, 31, HeroAfterRobotBase, 81},
    {CompanionLeaves, 27, Farewell, 81},
    {DeviceCharged, 1, HeroWithDevice, 83},
    {DeviceCharged, 30, HeroWithDevice, 83},
    {DeviceCharged, 24, HeroWithDevice, 83},
    {DeviceCharged, 22, HeroWithDevice, 83},
    {DeviceCharged, 25, HeroWithDevice, 83},
    {DeviceCharged, 28, HeroWithDevice, 83},
    {DeviceCharged, 29, HeroAfterRobotBase, 83},
    {DeviceCharged, 31, HeroAfterRobotBase, 83},
    {DeviceCharged, 27, Farewell, 83},
    // The base's own end sends the power unit to the cells and the coolant to the
    // backyard; the rest waits by the dead shiftgate.
    {RobotBaseDestroyed, 29, HeroAfterRobotBase, 82},
    {RobotBaseDestroyed, 31, HeroAfterRobotBase, 66},
    {RobotBaseDestroyed, 27, Farewell, 70},
    {LastRideUp, 27, Farewell, 64},
    {CouncilOver, 27, Farewell, 66},
    {HomeTown, 27, Farewell, 5},
};

// The strip a room lies in under these ways: {first, last}, or {0, 0} for none.
std::array<Int, 2> StripHolding(Int room, const Ways& w) {
  if (room >= 5 && room <= 7) return {5, 7};
  if (room >= 70 && room <= 71) return {70, 71};
  if (room >= 81 && room <= 83) return {81, 83};
  // Room 95 keeps the hero out of the robots' factory in the late game.
  if (room >= 93 && room <= 96) return {w.deviceCharged == 1 ? 95 : 93, 96};
  for (Int world = 1; world <= 6; ++world) {
    WorldStrip s = LandingStrip(world, w.tombThawed);
    if (world == 3 && w.hallShut == 1) s.leftmost = 41;
    if (world == 4 && w.labOpen != 1) s.leftmost = 51;
    if (room >= s.leftmost && room <= s.rightmost) return {s.leftmost, s.rightmost};
  }
  return {0, 0};
}

// The worlds the ship can stand in: where it is, and every open world while the
// console flies this figure.
std::vector<Int> ShipWorlds(const Ways& w) {
  std::vector<Int> worlds;
  if (w.world >= 1 && w.world <= 6) worlds.push_back(w.world);
  if (ConsoleOpensSelector(w.who, w.lastErrand, w.wireFix, w.cocoons))
    for (Int world = 1; world <= 5; ++world)
      if ((w.worldsOpen >> (world - 1) & 1) != 0 && world != w.world) worlds.push_back(world);
  return worlds;
}

template <typename To>
void WaysOutOf(Int room, const Ways& w, To&& to) {
  const auto [first, last] = StripHolding(room, w);
  if (first != 0) {
    if (room > first) to(room - 1);
    if (room < last) to(room + 1);
  }
  for (Int world : ShipWorlds(w)) {
    const Int shipRoom = LandingStrip(world, w.tombThawed).shipRoom;
    if (room == 5) to(shipRoom);  // out of the console room
    if (room == shipRoom && ShipLetsIn(w.who, w.shipBarred)) to(5);
  }
  // Room 68's doors lead into the warehouse; room 71's door always leads back.
  if (room == 68 && w.warehouseOpen == 1) to(71);
  if (room == 71) to(68);
  // The shiftgates between rooms 70 and 96: the companion's before the late game,
  // the hero's until the doll has been sent.
  const bool pad = w.baseDestroyed == 0 &&
                   (w.who == 0 ? w.deviceCharged == 1 && w.dollSent < 2
                               : w.companionPad == 1 && w.deviceCharged == 0);
  if (pad && room == 70) to(96);
  if (pad && room == 96) to(70);
  // Room 64's lift: down until the commander is persuaded, up for the hero.
  if (room == 64 && w.deviceCharged == 1 && w.lastPuzzle < 2) to(81);
  if (room == 81 && w.who == 0 && w.deviceCharged == 1) to(64);
  // The technician takes the casing from room 71 to the cells.
  if (room == 71 && w.who == 4 && w.deviceCharged == 0) to(82);
}

RoomSet Walk(Int start, const Ways& w) {
  RoomSet seen;
  std::vector<Int> todo{start};
  while (!todo.empty()) {
    const Int room = todo.back();
    todo.pop_back();
    if (room < 0 || room > 100 || seen[std::size_t(room)]) continue;
    seen.set(std::size_t(room));
    WaysOutOf(room, w, [&](Int next) { todo.push_back(next); });
  }
  return seen;
}

// The rooms the figure of the chapters from `point` on can walk to, fly to or be
// carried to by the game's own ways, up to the chapter `until`.
RoomSet RoomsInReach(StoryPoint point, Chapter until) {
  Ways w = WaysNow();
  RoomSet reach;
  for (const ChapterStart& c : kChapters) {
    if (c.chapter < FirstChapterAfter(point)) continue;
    if (c.chapter > until) break;
    for (const Set& s : c.sets)
      if (s.field != nullptr) w.*s.field = s.value;
    reach |= Walk(c.room, w);
  }
  return reach;
}

}  // namespace

void KeepWhatIsNeededInReach(StoryPoint point) {
  for (const StillNeeded& need : kStillNeeded) {
    if (need.point != point) continue;
    const RoomSet reach = RoomsInReach(point, need.usedIn);
    for (items* it : Items_list) {
      if (it->whichtype != need.kind) continue;
      if (it->screen >= 0 && it->screen <= 100 && reach[std::size_t(it->screen)]) continue;
      MoveToFloorOf(*it, need.toRoom);
      it->DenyPickup = 0;
    }
  }
}
