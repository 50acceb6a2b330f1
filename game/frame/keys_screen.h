// The nine configurable keys: their names, the key list screen and the questions
// that ask for new keys, and the framed background the key screens share.
#pragma once

#include "game/frame/datatable.h"  // the key names: the table's first block
#include "platform/platform.h"

// The configurable keys in the order the screens list and ask for them.
struct ConfigurableKey {
  const char* label;
  Int* key;
};
inline constexpr int kConfigurableKeyCount = 9;
extern const ConfigurableKey kConfigurableKeys[kConfigurableKeyCount];

// Writes the label at column x + 12, row y + 5 and, while hide is 0, the key's
// name at column x + 23 (spacing 16). Leaves the last table code read in `a`.
Int ShowKey(const String& label, Int code, Int x, Int y, Int hide);
// Waits until a key of the table is held (keys held before are flushed first);
// its code is left in `newkey`.
Int GetNewKey();
// One pass over the table: `EndThisFunction` 1 when one of its keys was hit,
// `newkey` its code (0 when none). Only hits up to the first hit key are consumed.
Int LoopedPressAnyKey();
// The key list; Tab asks for all nine keys, Escape leaves.
Int RedefineKeys();
// Asks for the nine keys in order and stores them.
Int RedefineKeys2();
// Clears the screen and draws the framed background.
Int Ramme();
