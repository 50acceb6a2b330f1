// The player's configuration: the settings file and the settings screen.
#pragma once

#include "platform/platform.h"

// Size of the settings file: thirteen 4-byte integers and two bytes.
inline constexpr long long kSettingsFileSize = 54;

// Reads the settings file into the globals, or sets the defaults when it is
// missing or shorter than its size; then counts this start. A key code that no key
// gives (a damaged file) takes that key's default; every other value is kept.
Int LoadSettings();
// True when some key gives this code: it is in the key-name table or the
// keyboard reports it.
bool AnyKeyGives(Int code);
// Writes the settings file (replacing it only once every byte is written), then
// waits 250 ms.
Int SaveSettings();
// The settings screen: F1 sound, F2 music, Tab the key list, Escape leaves.
Int Settings();
