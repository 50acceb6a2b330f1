/*
 * Keeps two tables indexed by virtual-key code: which keys are held, and how many presses have not
 * been read yet. The event functions write them; KeyDown and KeyHit read them after calling
 * PollSystem, so changes made during that call show in the same answer. Scancodes become key codes
 * through a table built at compile time, except that letters come from the active layout once
 * video is up.
 */
#include "platform/keys.h"

#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include <array>
#include <limits>

#include "platform/internal.h"
#include "platform/system.h"

namespace {

constexpr int kKeys = 256;
std::array<bool, kKeys> g_held{};
std::array<Int, kKeys> g_hits{};

bool InRange(Int code) { return code >= 0 && code < kKeys; }

// Scancode (physical key) to Windows virtual-key code, as a US layout reports it.
constexpr std::array<Byte, SDL_NUM_SCANCODES> BuildScancodeTable() {
  // Starts all zero, so a scancode not assigned below maps to 0, meaning no key.
  std::array<Byte, SDL_NUM_SCANCODES> t{};
  for (int i = 0; i < 26; ++i) t[SDL_SCANCODE_A + i] = Byte('A' + i);
  for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_1 + i] = Byte('1' + i);
  t[SDL_SCANCODE_0] = '0';
  for (int i = 0; i < 12; ++i) t[SDL_SCANCODE_F1 + i] = Byte(112 + i);
  // SDL numbers keypad 1 to 9 in a row with 0 after 9, so 0 is set apart. Keypad 5 is i = 4 and
  // gives 101.
  for (int i = 0; i < 9; ++i) t[SDL_SCANCODE_KP_1 + i] = Byte(97 + i);
  t[SDL_SCANCODE_KP_0] = 96;
  t[SDL_SCANCODE_KP_MULTIPLY] = 106;
  t[SDL_SCANCODE_KP_PLUS] = 107;
  t[SDL_SCANCODE_KP_MINUS] = 109;
  t[SDL_SCANCODE_KP_PERIOD] = 110;
  t[SDL_SCANCODE_KP_DIVIDE] = 111;
  t[SDL_SCANCODE_RETURN] = 13;
  t[SDL_SCANCODE_KP_ENTER] = 13;  // both Enter keys are one key to the game
  t[SDL_SCANCODE_ESCAPE] = 27;
  t[SDL_SCANCODE_BACKSPACE] = 8;
  t[SDL_SCANCODE_TAB] = 9;
  t[SDL_SCANCODE_SPACE] = 32;
  t[SDL_SCANCODE_PAUSE] = 19;
  t[SDL_SCANCODE_CAPSLOCK] = 20;
  t[SDL_SCANCODE_NUMLOCKCLEAR] = 144;
  t[SDL_SCANCODE_SCROLLLOCK] = 145;
  t[SDL_SCANCODE_PAGEUP] = 33;
  t[SDL_SCANCODE_PAGEDOWN] = 34;
  t[SDL_SCANCODE_END] = 35;
  t[SDL_SCANCODE_HOME] = 36;
  t[SDL_SCANCODE_LEFT] = 37;
  t[SDL_SCANCODE_UP] = 38;
  t[SDL_SCANCODE_RIGHT] = 39;
  t[SDL_SCANCODE_DOWN] = 40;
  t[SDL_SCANCODE_INSERT] = 45;
  t[SDL_SCANCODE_DELETE] = 46;
  t[SDL_SCANCODE_HELP] = 47;
  t[SDL_SCANCODE_LGUI] = 91;
  t[SDL_SCANCODE_RGUI] = 92;
  t[SDL_SCANCODE_LSHIFT] = 160;
  t[SDL_SCANCODE_RSHIFT] = 161;
  t[SDL_SCANCODE_LCTRL] = 162;
  t[SDL_SCANCODE_RCTRL] = 163;
  t[SDL_SCANCODE_LALT] = 164;
  t[SDL_SCANCODE_RALT] = 165;
  t[SDL_SCANCODE_SEMICOLON] = 186;
  t[SDL_SCANCODE_EQUALS] = 187;
  t[SDL_SCANCODE_COMMA] = 188;
  t[SDL_SCANCODE_MINUS] = 189;
  t[SDL_SCANCODE_PERIOD] = 190;
  t[SDL_SCANCODE_SLASH] = 191;
  t[SDL_SCANCODE_GRAVE] = 192;
  t[SDL_SCANCODE_LEFTBRACKET] = 219;
  t[SDL_SCANCODE_BACKSLASH] = 220;
  t[SDL_SCANCODE_NONUSHASH] = 220;  // ISO boards send this for the same key
  t[SDL_SCANCODE_RIGHTBRACKET] = 221;
  t[SDL_SCANCODE_APOSTROPHE] = 222;
  t[SDL_SCANCODE_NONUSBACKSLASH] = 226;
  return t;
}

constexpr std::array<Byte, SDL_NUM_SCANCODES> kScancodeToVK = BuildScancodeTable();

}  // namespace

Int KeyDown(Int code) {
  PollSystem();
  // The range test must come first: it keeps a bad code from indexing the array.
  return InRange(code) && g_held[code] ? 1 : 0;
}

Int KeyHit(Int code) {
  PollSystem();
  if (!InRange(code)) return 0;
  Int n = g_hits[code];
  g_hits[code] = 0;
  return n;
}

void FlushKeys() {
  g_held.fill(false);
  g_hits.fill(0);
}

void KeyPressEvent(Int code) {
  // A press of a key already held is ignored, so a new hit needs a release, FlushKeys or
  // ReleaseAllKeys in between.
  if (!InRange(code) || g_held[code]) return;
  g_held[code] = true;
  // The count stops at the largest Int rather than overflowing.
  if (g_hits[code] < std::numeric_limits<Int>::max()) ++g_hits[code];
}

void KeyReleaseEvent(Int code) {
  // The hit count stays, so a quick tap between two queries still gives KeyHit 1 though KeyDown
  // gives 0.
  if (InRange(code)) g_held[code] = false;
}

// Unlike FlushKeys, this leaves unread hits in place.
void ReleaseAllKeys() { g_held.fill(false); }

Int VirtualKeyOfScancode(int sdlScancode) {
  if (sdlScancode < 0 || sdlScancode >= SDL_NUM_SCANCODES) return 0;
  // Letters follow the keyboard layout, as they do on Windows (the key marked S
  // is S on any layout); every other key keeps its place.
  if (platform_internal::VideoReady()) {
    SDL_Keycode k = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(sdlScancode));
    // On a French layout the key at SDL_SCANCODE_Q yields SDLK_a, giving 65. Keycodes outside a to
    // z fall through to the table.
    if (k >= SDLK_a && k <= SDLK_z) return Int('A' + (k - SDLK_a));
  }
  return kScancodeToVK[sdlScancode];
}

Int KeyboardReports(Int code) {
  // Code 0 is refused because unmapped table entries hold 0 and would match it.
  if (code <= 0 || !InRange(code)) return 0;
  for (Byte vk : kScancodeToVK)
    if (vk == code) return 1;
  return 0;
}

namespace platform_internal {
void ResetKeys() { FlushKeys(); }
}  // namespace platform_internal
