// The landing on the crystal world after the station: the flight from the console
// room and the arrival in the quarry.
#pragma once

#include "game/frame/datatable.h"
#include "platform/platform.h"

// The hero walks to the console and talks with the companion, works the console,
// the ship flies and lands, and the two walk out; in the quarry (room 43) they talk,
// she walks off on her own and the robot dog reports. No key acts meanwhile. Ends
// in room 43 of world 3 with its strip and ship place, the hero at x 448 facing
// right with Frame 7, the companion gone at x -76, the dog at 850 in none of the
// ship's rooms (TobbleScreen 8), the dog's last two bubbles still showing, no ship
// conversation due and the console room told to skip the rest of its pass once.
Int RunMetraxmenLevelDoneCinematic();

// The film-strip marker of the landing, stepped once per call; it shares its
// counters with every other scene's marker.
Int ShowYstraCinematic();

// The quarry as the landing draws it, with the ship standing in it (its door
// opening for the dog), the panel, the items and the bubbles. Does not flip.
Int QuickScreen43();

// The bubbles of the quarry's talks that move it on, tested after each flip in this
// order: the companion walks off, the hero idles, she walks out, the dog goes back
// in. Each fires on the pass its bubble's remaining delay equals `delay`, and most
// lower it, so that it cannot match again.
struct QuarryCue {
  DataBlock block;  // the talk the bubble comes from
  const char* text;
  bool secondLine;  // the text is the bubble's second line
  Int delay;
  Int delayAfter;   // -1: left to count down by itself
};
inline constexpr int kQuarryCueCount = 4;
extern const QuarryCue kQuarryCues[kQuarryCueCount];
