/*
 * Lists the nine configurable keys and lets the player replace them in order, storing each answer
 * straight into the global key variables. Key names and the codes to poll come from one data table
 * with a running read position, so every pass rewinds it first. RedefineKeys redraws the list
 * until Escape; Tab hands over to RedefineKeys2, which waits in GetNewKey once per row.
 */
#include "game/frame/keys_screen.h"

#include "game/frame/assets.h"
#include "game/frame/sound.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "game/frame/text.h"

const ConfigurableKey kConfigurableKeys[kConfigurableKeyCount] = {
    {"Left", &leftkey},   {"Right", &rightkey},   {"Up", &upkey},
    {"Down", &downkey},   {"Activate", &usekey},  {"Select", &selectkey},
    {"Take", &pickupkey}, {"Drop", &dropkey},     {"Speech log", &SpeechLogKey},
};

namespace {

// Rows of the key screens: row k (from 0) at screen row 11 + 2k.
constexpr Int kKeyColumn = 8;
// ShowKey adds the other 5: k = 8 gives 22 here and lands on row 27.
Int KeyRow(int k) { return 6 + 2 * k; }

void PlayScreenChange() {
  if (SoundON == 1) Sound::Play("S_ChangeScreen");
}

// The first `shown` rows with their names, then row `shown` with its label alone.
void DrawKeyRows(int shown, bool askNext) {
  // With shown = 3, Left, Right and Up get their names and Down stands alone.
  for (int k = 0; k < shown; ++k)
    ShowKey(kConfigurableKeys[k].label, *kConfigurableKeys[k].key, kKeyColumn, KeyRow(k), 0);
  if (askNext && shown < kConfigurableKeyCount)
    ShowKey(kConfigurableKeys[shown].label, *kConfigurableKeys[shown].key, kKeyColumn,
            KeyRow(shown), 1);
}

}  // namespace

Int ShowKey(const String& label, Int code, Int x, Int y, Int hide) {
  const char* name = "";
  RestoreData(DataBlock::KeyNameTable);
  for (;;) {
    const KeyNameEntry entry = ReadKeyNameEntry();
    a = entry.code;
    name = entry.name;
    // A code missing from the table ends up with the end entry's name.
    if (entry.code == code || entry.code == kKeyNameEnd) break;
  }
  WriteFontWhite(label, Float(WrapAdd(x, 12)), Float(WrapAdd(y, 5)), 16);
  if (hide == 0) WriteFontWhite(name, Float(WrapAdd(x, 23)), Float(WrapAdd(y, 5)), 16);
  return 0;
}

Int GetNewKey() {
  newkey = 0;
  Delay(100);
  FlushKeys();  // a key still held from before counts only once pressed again
  for (;;) {
    RestoreData(DataBlock::KeyNameTable);
    for (;;) {
      const KeyNameEntry entry = ReadKeyNameEntry();
      a = entry.code;
      if (KeyDown(entry.code)) {
        newkey = entry.code;
        break;
      }
      if (entry.code == kKeyNameEnd) break;
    }
    // The inner breaks only end one pass; a newkey above 0 ends the wait.
    if (newkey >= 1) break;
    Delay(1);  // nothing is redrawn while it waits; let the processor rest
  }
  if (SoundON == 1) Sound::Play("DingSND");
  return 0;
}

Int LoopedPressAnyKey() {
  EndThisFunction = 0;
  newkey = 0;
  RestoreData(DataBlock::KeyNameTable);
  for (;;) {
    const KeyNameEntry entry = ReadKeyNameEntry();
    a = entry.code;
    if (KeyHit(entry.code)) {
      newkey = entry.code;
      break;
    }
    if (entry.code == kKeyNameEnd) break;
  }
  // The end entry is polled as well, so its code is ruled out here.
  if (newkey > 0 && newkey != kKeyNameEnd) EndThisFunction = 1;
  return 0;
}

Int RedefineKeys() {
  TraceCall("RedefineKeys");
  // Stands unless Tab leads to RedefineKeys2, which overwrites it; PauseMenu shows the result.
  QuitMsg = "Last action: Redefine keys was cancelled";
  PlayScreenChange();
  for (;;) {
    Ramme();
    DrawKeyRows(kConfigurableKeyCount, false);
    WriteFontWhite("Use TAB to redefine keys or ESC to exit this menu.", 6, 33, 16);
    if (KeyHit(KEY_TAB)) RedefineKeys2();
    Flip(-1);
    if (KeyHit(KEY_ESCAPE)) break;
  }
  PlayScreenChange();
  FlushKeys();
  return 0;
}

Int RedefineKeys2() {
  QuitMsg = "Last action: Keys were redefined.";
  for (int k = 0; k < kConfigurableKeyCount; ++k) {
    Ramme();
    DrawKeyRows(k, true);
    // The question must be on screen before GetNewKey, which draws nothing while it waits.
    Flip(-1);
    GetNewKey();
    *kConfigurableKeys[k].key = newkey;
  }
  Ramme();
  DrawKeyRows(kConfigurableKeyCount, false);
  Flip(-1);
  // Drops hits made while answering, so RedefineKeys does not take one for Tab or Escape.
  FlushKeys();
  return 0;
}

Int Ramme() {
  Cls();
  DrawImage(SettingsPanel2, 0, 0, 0);
  return 0;
}
