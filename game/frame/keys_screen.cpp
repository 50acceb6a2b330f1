#include "game/frame/keys_screen.h"

#include "game/frame/assets.h"
#include "game/frame/sound.h"
#include "game/frame/calltrace.h"
#include "game/frame/state.h"
#include "game/frame/text.h"

// Not in numeric order: the walks go by table order, so it decides which of two
// held keys wins.
const KeyNameEntry KeyNameTable[kKeyNameCount] = {
    {8, "Backspace"}, {9, "Tab"}, {13, "Return"}, {13, "Enter"}, {19, "Pause"},
    {20, "Caps Lock"}, {27, "Escape"}, {32, "Space"}, {33, "Page Up"}, {34, "Page Down"},
    {35, "End"}, {36, "Home"}, {37, "Cursor (Left)"}, {38, "Cursor (Up)"},
    {39, "Cursor (Right)"}, {40, "Cursor (Down)"}, {45, "Insert"}, {46, "Delete"},
    {47, "Help"}, {48, "0"}, {49, "1"}, {50, "2"}, {51, "3"}, {52, "4"}, {53, "5"},
    {54, "6"}, {55, "7"}, {56, "8"}, {57, "9"}, {65, "A"}, {66, "B"}, {67, "C"},
    {68, "D"}, {69, "E"}, {70, "F"}, {71, "G"}, {72, "H"}, {73, "I"}, {74, "J"},
    {75, "K"}, {76, "L"}, {77, "M"}, {78, "N"}, {79, "O"}, {80, "P"}, {81, "Q"},
    {82, "R"}, {83, "S"}, {84, "T"}, {85, "U"}, {86, "V"}, {87, "W"}, {88, "X"},
    {89, "Y"}, {90, "Z"}, {91, "Cmd (Left)"}, {92, "Cmd (Right)"}, {96, "Numpad 0"},
    {97, "Numpad 1"}, {98, "Numpad 2"}, {99, "Numpad 3"}, {100, "Numpad 4"},
    {101, "Numpad 5"}, {102, "Numpad 6"}, {103, "Numpad 7"}, {104, "Numpad 8"},
    {105, "Numpad 9"}, {106, "Numpad *"}, {107, "Numpad +"}, {109, "Numpad -"},
    {110, "Numpad ."}, {111, "Numpad /"}, {112, "F1"}, {113, "F2"}, {114, "F3"},
    {115, "F4"}, {116, "F5"}, {117, "F6"}, {118, "F7"}, {119, "F8"}, {120, "F9"},
    {121, "F10"}, {122, "F11"}, {123, "F12"}, {144, "Num Lock"}, {145, "Scroll Lock"},
    {160, "Shift (Left)"}, {161, "Shift (Right)"}, {162, "Control (Left)"},
    {163, "Control (Right)"}, {164, "Alt (Left)"}, {165, "Alt (Right)"}, {192, "Tilde"},
    {189, "Minus"}, {187, "Equals"}, {219, "Bracket (Open)"}, {221, "Bracket (Close)"},
    {226, "Backslash"}, {186, "Semi-colon"}, {222, "Quote"}, {188, "Comma"},
    {190, "Period"}, {191, "Slash"}, {255, "n/a"},
};

const ConfigurableKey kConfigurableKeys[kConfigurableKeyCount] = {
    {"Left", &leftkey},   {"Right", &rightkey},   {"Up", &upkey},
    {"Down", &downkey},   {"Activate", &usekey},  {"Select", &selectkey},
    {"Take", &pickupkey}, {"Drop", &dropkey},     {"Speech log", &SpeechLogKey},
};

namespace {

constexpr Int kEndMarker = 255;

// Rows of the key screens: row k (from 0) at screen row 11 + 2k.
constexpr Int kKeyColumn = 8;
Int KeyRow(int k) { return 6 + 2 * k; }

void PlayScreenChange() {
  if (SoundON == 1) Sound::Play("S_ChangeScreen");
}

// The first `shown` rows with their names, then row `shown` with its label alone.
void DrawKeyRows(int shown, bool askNext) {
  for (int k = 0; k < shown; ++k)
    ShowKey(kConfigurableKeys[k].label, *kConfigurableKeys[k].key, kKeyColumn, KeyRow(k), 0);
  if (askNext && shown < kConfigurableKeyCount)
    ShowKey(kConfigurableKeys[shown].label, *kConfigurableKeys[shown].key, kKeyColumn,
            KeyRow(shown), 1);
}

}  // namespace

Int ShowKey(const String& label, Int code, Int x, Int y, Int hide) {
  const char* name = "";
  for (const KeyNameEntry& entry : KeyNameTable) {
    a = entry.code;
    name = entry.name;
    if (entry.code == code || entry.code == kEndMarker) break;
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
    for (const KeyNameEntry& entry : KeyNameTable) {
      a = entry.code;
      if (KeyDown(entry.code)) {
        newkey = entry.code;
        break;
      }
    }
    if (newkey >= 1) break;
    Delay(1);  // nothing is redrawn while it waits; let the processor rest
  }
  if (SoundON == 1) Sound::Play("DingSND");
  return 0;
}

Int LoopedPressAnyKey() {
  EndThisFunction = 0;
  newkey = 0;
  for (const KeyNameEntry& entry : KeyNameTable) {
    a = entry.code;
    if (KeyHit(entry.code)) {
      newkey = entry.code;
      break;
    }
  }
  if (newkey > 0 && newkey != kEndMarker) EndThisFunction = 1;
  return 0;
}

Int RedefineKeys() {
  TraceCall("RedefineKeys");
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
    Flip(-1);
    GetNewKey();
    *kConfigurableKeys[k].key = newkey;
  }
  Ramme();
  DrawKeyRows(kConfigurableKeyCount, false);
  Flip(-1);
  FlushKeys();
  return 0;
}

Int Ramme() {
  Cls();
  DrawImage(SettingsPanel2, 0, 0, 0);
  return 0;
}
