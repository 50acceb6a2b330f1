// Keyboard state and the SDL scancode to virtual-key mapping.
#include <SDL_scancode.h>

#include <set>

#include "tests/harness/harness.h"

namespace {

using KeysTest = HeadlessTest;

// A press adds one to the key's hit count only if the key was up. Hits and held state are read
// separately.
TEST_F(KeysTest, HitsCountPressesNotRepeats) {
  KeyPressEvent(KEY_ENTER);
  KeyReleaseEvent(KEY_ENTER);
  KeyPressEvent(KEY_ENTER);
  KeyPressEvent(KEY_ENTER);  // already held: the same press
  EXPECT_EQ(KeyDown(KEY_ENTER), 1);
  // The first press was let go before anything read it and still counts, so press, release, press,
  // repeat gives 2.
  EXPECT_EQ(KeyHit(KEY_ENTER), 2);
  EXPECT_EQ(KeyHit(KEY_ENTER), 0) << "reading resets the count";
  EXPECT_EQ(KeyDown(KEY_ENTER), 1) << "reading hits leaves the key held";
  KeyReleaseEvent(KEY_ENTER);
  EXPECT_EQ(KeyDown(KEY_ENTER), 0);
  EXPECT_EQ(KeyHit(KEY_ENTER), 0);
  // Keys are independent.
  KeyPressEvent(KEY_A);
  // Reading Z must not use up the hit waiting on A.
  EXPECT_EQ(KeyHit(KEY_Z), 0);
  EXPECT_EQ(KeyHit(KEY_A), 1);
}

// A flush drops the pending hits and the held state together, although no release event has come
// for either key.
TEST_F(KeysTest, FlushedKeysCountAsReleasedUntilPressedAgain) {
  KeyPressEvent(KEY_UP);
  KeyPressEvent(KEY_S);
  FlushKeys();
  EXPECT_EQ(KeyDown(KEY_UP), 0) << "still held, but flushed";
  EXPECT_EQ(KeyHit(KEY_UP), 0);
  EXPECT_EQ(KeyHit(KEY_S), 0);
  // The release of a key flushed while down arrives late. It must change nothing, and the press
  // after it has to count as new, not as a repeat.
  KeyReleaseEvent(KEY_UP);
  EXPECT_EQ(KeyDown(KEY_UP), 0);
  KeyPressEvent(KEY_UP);
  EXPECT_EQ(KeyDown(KEY_UP), 1);
  EXPECT_EQ(KeyHit(KEY_UP), 1);
}

TEST_F(KeysTest, FocusLossReleasesButKeepsHits) {
  KeyPressEvent(KEY_LEFT);
  KeyPressEvent(KEY_LSHIFT);
  // Unlike FlushKeys, this clears only the held state.
  ReleaseAllKeys();
  EXPECT_EQ(KeyDown(KEY_LEFT), 0);
  EXPECT_EQ(KeyDown(KEY_LSHIFT), 0);
  EXPECT_EQ(KeyHit(KEY_LSHIFT), 1) << "a press made before the focus went still counts";
  // No release event for this key came in between, so the press registers only because
  // ReleaseAllKeys marked it as up.
  KeyPressEvent(KEY_LEFT);  // pressed again after coming back
  EXPECT_EQ(KeyDown(KEY_LEFT), 1);
}

TEST_F(KeysTest, CodesOutsideTheTableAnswerZero) {
  // Key codes come from the settings file unchecked.
  for (Int code : {-1, 256, 100000, -2147483647 - 1, 2147483647}) {
    // The codes lie just outside 0 to 255 and at both ends of the 32-bit range. A press with one
    // of them must leave nothing to read.
    KeyPressEvent(code);
    EXPECT_EQ(KeyDown(code), 0) << code;
    EXPECT_EQ(KeyHit(code), 0) << code;
    KeyReleaseEvent(code);
  }
  KeyPressEvent(255);  // the last code of the table is a real slot
  EXPECT_EQ(KeyDown(255), 1);
  // Code 0 is a real slot too, though VirtualKeyOfScancode also answers 0 for scancodes without a
  // key.
  KeyPressEvent(0);
  EXPECT_EQ(KeyHit(0), 1);
}

TEST_F(KeysTest, SettingTheModeClearsTheKeyboard) {
  KeyPressEvent(KEY_ESCAPE);
  SetPlatformMode(PlatformMode::Headless);
  EXPECT_EQ(KeyDown(KEY_ESCAPE), 0);
  EXPECT_EQ(KeyHit(KEY_ESCAPE), 0);
}

TEST(ScancodeTest, MapsToWindowsVirtualKeys) {
  const struct {
    // A plain int, so that the rows can hold values outside SDL's enumeration, such as -1 and
    // 100000.
    int scancode;
    Int vk;
  } cases[] = {
      {SDL_SCANCODE_RETURN, 13},        {SDL_SCANCODE_KP_ENTER, 13},
      {SDL_SCANCODE_BACKSLASH, 220},    {SDL_SCANCODE_NONUSBACKSLASH, 226},
      {SDL_SCANCODE_LSHIFT, 160},       {SDL_SCANCODE_RSHIFT, 161},
      {SDL_SCANCODE_LCTRL, 162},        {SDL_SCANCODE_RALT, 165},
      {SDL_SCANCODE_A, 65},             {SDL_SCANCODE_S, 83},
      {SDL_SCANCODE_Z, 90},             {SDL_SCANCODE_1, 49},
      {SDL_SCANCODE_0, 48},             {SDL_SCANCODE_F1, 112},
      {SDL_SCANCODE_F12, 123},          {SDL_SCANCODE_KP_0, 96},
      {SDL_SCANCODE_KP_9, 105},         {SDL_SCANCODE_KP_MINUS, 109},
      {SDL_SCANCODE_KP_PLUS, 107},      {SDL_SCANCODE_MINUS, 189},
      {SDL_SCANCODE_EQUALS, 187},       {SDL_SCANCODE_LEFT, 37},
      {SDL_SCANCODE_DOWN, 40},          {SDL_SCANCODE_ESCAPE, 27},
      {SDL_SCANCODE_SPACE, 32},         {SDL_SCANCODE_TAB, 9},
      {SDL_SCANCODE_GRAVE, 192},        {SDL_SCANCODE_HELP, 47},
      {SDL_SCANCODE_LGUI, 91},          {SDL_SCANCODE_PAUSE, 19},
      {SDL_SCANCODE_APPLICATION, 0},    {SDL_SCANCODE_UNKNOWN, 0},
      {-1, 0},                          {SDL_NUM_SCANCODES, 0},
      {100000, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(VirtualKeyOfScancode(c.scancode), c.vk) << c.scancode;
}

TEST(ScancodeTest, EveryNamedKeyCanBePressed) {
  // The codes the key screens can name; each must come from some key.
  std::set<Int> named = {8, 9, 13, 19, 20, 27, 32, 33, 34, 35, 36, 37, 38, 39, 40, 45, 46, 47,
                         91, 92, 106, 107, 109, 110, 111, 144, 145, 160, 161, 162, 163, 164, 165,
                         192, 189, 187, 219, 221, 226, 186, 222, 188, 190, 191};
  // Digits, letters, keypad digits and F1 to F12 are contiguous runs of codes.
  for (Int c = 48; c <= 57; ++c) named.insert(c);
  for (Int c = 65; c <= 90; ++c) named.insert(c);
  for (Int c = 96; c <= 105; ++c) named.insert(c);
  for (Int c = 112; c <= 123; ++c) named.insert(c);
  std::set<Int> reachable;
  // Runs the mapping over the whole scancode range and collects the results. The check goes one
  // way: 220 is reachable through the backslash key but is not in the named set.
  for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) reachable.insert(VirtualKeyOfScancode(sc));
  for (Int c : named) EXPECT_TRUE(reachable.count(c)) << "no key gives code " << c;
}

TEST_F(KeysTest, ScriptedTapIsSeenByAPollingLoop) {
  TapKeyAt(3, KEY_ENTER);
  long hitAt = -1, heldAfter = -1;
  while (FrameCount() < 6) {
    Flip(1);
    // KeyHit stands first so that each pass reads and resets the count; the second test keeps the
    // earliest frame.
    if (KeyHit(KEY_ENTER) && hitAt < 0) hitAt = FrameCount();
    // The start value -1 makes the check below fail if frame 4 is never seen.
    if (FrameCount() == 4) heldAfter = KeyDown(KEY_ENTER);
  }
  EXPECT_EQ(hitAt, 3);
  EXPECT_EQ(heldAfter, 0) << "released one frame later";
}

}  // namespace
