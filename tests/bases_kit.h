// What the robot base's and the reptile base's room tests share: the bubbles queued
// as comparable lines, a fixture with the base's sounds loaded and a new game in its
// strip, one room's frame, the hands' contents and a use press.
#pragma once

#include <initializer_list>
#include <ostream>
#include <vector>

#include "game/frame/bubbles.h"
#include "game/frame/inventory.h"
#include "game/frame/items.h"
#include "game/frame/reset.h"
#include "game/frame/state.h"
#include "game/rooms/drawscreen.h"
#include "tests/room_kit.h"
#include "tests/speech_items_kit.h"

namespace baseskit {

using roomkit::Line;
using roomkit::Said;

inline bool Carries(Int kind) {
  for (ItemsCarried* c : ItemsCarried_list)
    if (c->whichtype == kind) return true;
  return false;
}

class BaseRoomTest : public roomkit::RoomTest {
 protected:
  // Call from SetUp after RoomTest's: loads the rooms' sounds.
  void LoadSounds(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      kit::LoadSound(name);
      if (HasFatalFailure()) return;
    }
  }
  void TearDown() override {
    ReleaseAllKeys();
    RoomTest::TearDown();
  }

  // A new game with the companion in the base's strip, sound on, music off.
  static void NewGameIn(Int left, Int right) {
    SetAndResetNeededVars();
    NewFade = 1.0f;
    SoundON = 1;
    MusicONOFF = 0;
    CurrentWorld = 5;
    LeftmostScreen = left;
    RightmostScreen = right;
    WhoPlays = 1;
    Ypos = 260;
    FlushKeys();
    SpeechBubbles_list.Clear();
    kit::PlayedSounds();
  }

  // A use press seen by the room's next frame.
  static void Use() {
    Examining = 0;
    KeyPressEvent(usekey);
  }
};

}  // namespace baseskit
