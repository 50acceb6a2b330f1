// A world's rooms played frame by frame with the frame loop's own play frame, and
// the player's moves of a story chain in them: walking (through room edges),
// selecting, pressing a key, taking an item, waiting for a sequence to let go.
#pragma once

#include <cmath>

#include "game/frame/mainloop.h"
#include "game/frame/state.h"
#include "tests/harness/harness.h"

namespace worldkit {

inline void Play(Int room, int frames = 1) {
  Screen = room;
  for (int i = 0; i < frames; ++i) PlayFrame();
}

// Walks the steered figure until it stands within one step of x in `room`.
inline bool WalkTo(Int room, Float x, int limit = 4000) {
  for (int f = 0; f < limit; ++f) {
    if (Screen == room && std::fabs(Xpos - x) < 5.0f) {
      ReleaseAllKeys();
      Play(Screen);
      return true;
    }
    const bool right = Screen < room || (Screen == room && Xpos < x);
    ReleaseAllKeys();
    KeyPressEvent(right ? rightkey : leftkey);
    Play(Screen);
  }
  ReleaseAllKeys();
  return false;
}

inline void Select(Int kind) {
  Int slot = 0;
  for (ItemsCarried* c : ItemsCarried_list) {
    if (c->whichtype == kind) ItemSelected = slot;
    ++slot;
  }
}

// One press of a key, then frames until what it started is over.
inline void Press(Int key, int frames = 70) {
  KeyPressEvent(key);
  Play(Screen);
  ReleaseAllKeys();
  Play(Screen, frames);
}

inline void TakeAt(Int room, Int itemX) {
  ASSERT_TRUE(WalkTo(room, Float(itemX - 75)));
  Press(pickupkey, 2);
}

inline void WaitForFreedom(int limit = 3000) {
  for (int f = 0; f < limit && (DisableMovement == 1 || OverrideFrame != 0); ++f) Play(Screen);
}

}  // namespace worldkit
