// The cryo tomb wakes: the scene of room 11's thawing console, and the typed text
// page it shows its narration on.
#pragma once

#include "game/frame/datatable.h"
#include "game/scenes/scene.h"
#include "platform/platform.h"

// Where a typed page's lines stand: line j (from 1) at column firstColumn + j - 1
// and row rowBase + rowStep * j, in the white font's 16-pixel cells.
struct TypedPageLayout {
  DataBlock block;
  Int lines;
  Float firstColumn;
  Float rowBase;
  Int rowStep;
};

// The lines 1..count of the page over what is drawn already. The column runs in f1
// and the row base in f2; the last line read is left in s.
void DrawTypedLines(const TypedPageLayout& page, Int count);

// A page typed one line more per step: each step clears, draws `background`, the
// lines so far, runs Controls and flips; then, with the sound on, the tick unless
// the newest line is a single blank; then an 800 ms pause. The player cannot hurry
// it: Enter is for the caller to wait for once the last line stands.
Int TypedTextPage(const TypedPageLayout& page, const String& tick, const PassDraw& background);

// Run by room 11 on the frame its armed console is used: the room dims under the
// first page, the awakened cyborgs fade in under the leader's threat, each page
// closed with Enter. Leaves five soldiers in room 11 (x 475 to 775), the leader
// walking (MetraxcontrollerActive 1), the glass pane on the floor at x 380, every
// carried smoke grenade marked DenyPickup (once dropped it cannot be taken again),
// and the hero facing right with the idle and work counters at 0. Sets no lock
// itself.
Int MetraxIntermission();
