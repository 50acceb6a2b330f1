// What the city's room tests share: what was said as comparable lines, the city's
// sounds made audible in the trace, and a fixture that sets up a frame of play in
// the city for either figure.
#pragma once

#include "game/rooms/city.h"
#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>
#include "game/frame/bubbles.h"
#include "game/frame/companion.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/mainloop.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/sound.h"
#include "game/frame/text.h"
#include "game/rooms/drawscreen.h"
#include "game/rooms/effects.h"
#include "game/rooms/overlays.h"
#include "game/rooms/patterns.h"
#include "game/rooms/services.h"
#include "tests/room_kit.h"
#include "tests/speech_items_kit.h"

namespace citykit {

using roomkit::ImagesOf;

struct Line {
  Int x, y, lines;
  String txt1, txt2;
  Int delay;
  Int who;
  Int time = 240;
  bool operator==(const Line& o) const {
    return x == o.x && y == o.y && lines == o.lines && txt1 == o.txt1 && txt2 == o.txt2 &&
           delay == o.delay && who == o.who && time == o.time;
  }
};
std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << "(" << l.x << "," << l.y << ") " << l.lines << " \"" << l.txt1 << "\" / \""
            << l.txt2 << "\" delay " << l.delay << " who " << l.who << " time " << l.time;
}

std::vector<Line> Said() {
  std::vector<Line> out;
  for (SpeechBubbles* b : SpeechBubbles_list)
    out.push_back({b->x, b->y, b->Lines, b->txt1, b->txt2, b->DelayBeforeDisplay, b->who, b->Time});
  return out;
}

// The sounds the city's hotspots and sequences play ("None" is never loaded).
const char* const kCitySounds[] = {"Blank",        "metaldoorknock", "S_DoorClose",  "66BombSound",
                                   "65UseCoolant", "68DoorKnock",    "s_creak",      "68OpenDoor",
                                   "VethraShiftgate", "83Fizzle",    "VethraDollPop", "70BreakWindow",
                                   "zorvakgun",    "11Console",      "71InsertTape", "71TobbleExamine",
                                   "71DraskanScanner"};

struct Laid {
  Int x, y, kind, screen, deny, bouncing;
  bool operator==(const Laid& o) const {
    return x == o.x && y == o.y && kind == o.kind && screen == o.screen && deny == o.deny &&
           bouncing == o.bouncing;
  }
};
std::ostream& operator<<(std::ostream& os, const Laid& l) {
  return os << "kind " << l.kind << " at " << l.x << "," << l.y << " room " << l.screen
            << " deny " << l.deny << " bouncing " << l.bouncing;
}
std::vector<Laid> ItemsLying() {
  std::vector<Laid> out;
  for (items* it : Items_list)
    out.push_back({it->x, it->y, it->whichtype, it->screen, it->DenyPickup, it->Bouncing});
  return out;
}

bool Carries(Int kind) {
  for (ItemsCarried* c : ItemsCarried_list)
    if (c->whichtype == kind) return true;
  return false;
}

class CityTest : public roomkit::RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    if (HasFatalFailure()) return;
    for (const char* name : kCitySounds) {
      kit::LoadSound(name);
      if (HasFatalFailure()) return;
    }
    NewGameInTheCity();
  }
  void TearDown() override {
    ReleaseAllKeys();
    RoomTest::TearDown();
  }

  static void NewGameInTheCity() {
    SetAndResetNeededVars();
    NewFade = 1.0f;
    SoundON = 1;
    MusicONOFF = 0;
    CurrentWorld = 5;
    LeftmostScreen = 64;
    RightmostScreen = 69;
    OmbrelScreen = 69;
    OmbrelAtX1 = 620;
    OmbrelAtX2 = 725;
    Ypos = 260;
    Items_list.Clear();  // the items the reset lays in other worlds
    FlushKeys();
    kit::PlayedSounds();
  }


  // Whole frames of play, the frame loop's layers in its order; the room is the
  // one Screen names, which a branch may change.
  static void Play(int frames = 1) {
    for (int i = 0; i < frames; ++i) PlayFrame();
  }
  // Frames of play until `done` holds (at most `most`); answers the frames played.
  static int PlayUntil(const std::function<bool()>& done, int most = 5000) {
    int n = 0;
    while (!done() && n < most) {
      Play();
      ++n;
    }
    return n;
  }
};

}  // namespace citykit
