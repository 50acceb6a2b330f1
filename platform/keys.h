// Keyboard, in Windows virtual-key codes.
#pragma once

#include "platform/types.h"

enum : Int {
  KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_ENTER = 13, KEY_PAUSE = 19, KEY_CAPSLOCK = 20,
  KEY_ESCAPE = 27, KEY_SPACE = 32, KEY_PAGEUP = 33, KEY_PAGEDOWN = 34, KEY_END = 35,
  KEY_HOME = 36, KEY_LEFT = 37, KEY_UP = 38, KEY_RIGHT = 39, KEY_DOWN = 40,
  KEY_INSERT = 45, KEY_DELETE = 46, KEY_HELP = 47,
  KEY_0 = 48, KEY_9 = 57, KEY_A = 65, KEY_F = 70, KEY_I = 73, KEY_L = 76, KEY_N = 78,
  KEY_O = 79, KEY_R = 82, KEY_S = 83, KEY_Y = 89, KEY_Z = 90,
  KEY_LSYS = 91, KEY_RSYS = 92, KEY_NUM0 = 96, KEY_NUM9 = 105, KEY_NUMMULTIPLY = 106,
  KEY_NUMADD = 107, KEY_NUMSUBTRACT = 109, KEY_NUMDECIMAL = 110, KEY_NUMDIVIDE = 111,
  KEY_F1 = 112, KEY_F2 = 113, KEY_F12 = 123, KEY_NUMLOCK = 144, KEY_SCROLL = 145,
  KEY_LSHIFT = 160, KEY_RSHIFT = 161, KEY_LCONTROL = 162, KEY_RCONTROL = 163,
  KEY_LALT = 164, KEY_RALT = 165,
  KEY_SEMICOLON = 186, KEY_EQUALS = 187, KEY_COMMA = 188, KEY_MINUS = 189,
  KEY_PERIOD = 190, KEY_SLASH = 191, KEY_TILDE = 192, KEY_OPENBRACKET = 219,
  KEY_BACKSLASH = 220, KEY_CLOSEBRACKET = 221, KEY_QUOTES = 222, KEY_OEM102 = 226,
};

// 1 while the key is held. Codes outside 0..255 answer 0.
Int KeyDown(Int code);
// Presses of the key since its last KeyHit or FlushKeys; reading resets the count.
Int KeyHit(Int code);
// Every hit count and every held state to 0: keys still held count as released
// until they are pressed again.
void FlushKeys();

// The event side, used by the window's event pump and by headless scripts.
// Repeats are never passed in; focus loss releases everything.
void KeyPressEvent(Int code);
void KeyReleaseEvent(Int code);
void ReleaseAllKeys();
// The virtual-key code of an SDL scancode, 0 when it has none.
Int VirtualKeyOfScancode(int sdlScancode);
// 1 when some key reports this code through VirtualKeyOfScancode (layouts only
// move the letters A to Z among the letter keys).
Int KeyboardReports(Int code);
