#include "game/frame/location.h"

#include "game/frame/state.h"

namespace {

struct Landing {
  Int screen;
  Float x;
  Int leftmost, rightmost, ombrelScreen, ombrelX1, ombrelX2;
};

// Worlds 1 to 6: where the ship stands and the strip around it on arrival.
constexpr Landing kLandings[6] = {
    {16, 800.0f, 11, 16, 16, 770, 875},  // before the tomb thaws; room 10 joins after
    {25, 700.0f, 20, 30, 25, 714, 914},
    {43, 800.0f, 40, 43, 43, 770, 875},
    {54, 800.0f, 50, 54, 54, 770, 875},
    {69, 650.0f, 64, 69, 69, 620, 725},
    {99, 780.0f, 99, 99, 99, 720, 825},
};

}  // namespace

WorldStrip LandingStrip(Int world, Int tombThawed) {
  if (world < 1 || world > 6) return {};
  const Landing& l = kLandings[world - 1];
  return {world == 1 && tombThawed == 1 ? 10 : l.leftmost, l.rightmost, l.ombrelScreen};
}

Int SetupInNewLocation() {
  if (CurrentWorld < 1 || CurrentWorld > 6) return 0;
  const Landing& l = kLandings[CurrentWorld - 1];
  const WorldStrip strip = LandingStrip(CurrentWorld, MetraxCryoTombThaw);
  Screen = l.screen;
  Xpos = l.x;
  LeftmostScreen = strip.leftmost;
  RightmostScreen = strip.rightmost;
  OmbrelScreen = l.ombrelScreen;
  OmbrelAtX1 = l.ombrelX1;
  OmbrelAtX2 = l.ombrelX2;
  Retning = 1;
  return 0;
}

Int PrepValuesForScreen(Int room) {
  OnlyFireMgsOnceEachScreen = 0;  // the robot gun may remark once more
  Particles2_list.Clear();        // sparks stay in the room they flew in
  if (room == 10) {
    FrameDelay2 = 0;
    ConsoleRoomColumnFrame = 0;
  }
  if (room == 11) MetraxcontrollerX = 400;
  return 0;
}

Int RectsOverlap(Int x1, Int y1, Int w1, Int h1, Int x2, Int y2, Int w2, Int h2) {
  if (x1 > WrapAdd(x2, w2) || WrapAdd(x1, w1) < x2) return 0;
  if (y1 > WrapAdd(y2, h2) || WrapAdd(y1, h1) < y2) return 0;
  return 1;
}
