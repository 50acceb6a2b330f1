// The main menu and the credits screen.
#pragma once

#include "platform/platform.h"

// The menu shown after start-up and after every game: new game, continue,
// settings, credits and quit. Returns when Escape is hit; the quit button ends the
// program at once.
Int MainMenu();
// The credits screen, until a key of the key-name table (or Escape) is hit.
Int Credits();
// The seven lines of the credits screen, with their rows.
struct CreditsLine {
  Int row;
  const char* text;
};
inline constexpr int kCreditsLineCount = 7;
extern const CreditsLine kCreditsLines[kCreditsLineCount];
