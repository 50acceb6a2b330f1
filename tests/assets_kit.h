// What the offscreen tests with the real pictures share: the game's assets loaded
// once per process, and the colour channels of a read-back pixel.
#pragma once

#include <cstdlib>

#include "assets/embedded.h"
#include "game/frame/startup.h"
#include "game/rooms/tpoly.h"
#include "tests/harness/harness.h"

namespace assetkit {

// Registers the embedded files and loads every picture and sound, once; the glow
// lines are set up too.
inline void LoadGameAssetsOnce() {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  ASSERT_GT(RegisterEmbeddedFiles(), 300);
  LoadAssets();
  TPoly::Initialise();
}

// Saves the back buffer as `name`.png in the folder QUORVANE_SHOTS names (kept for
// looking at), else in the sandbox home; answers the path.
inline String Shot(const String& home, const String& name) {
  const char* keep = std::getenv("QUORVANE_SHOTS");
  String path = keep && *keep ? String(keep) : home;
  path += "/" + name + ".png";
  EXPECT_TRUE(SaveScreenshot(path)) << path;
  return path;
}

inline int Red(ARGB p) { return int((p >> 16) & 255); }
inline int Green(ARGB p) { return int((p >> 8) & 255); }
inline int Blue(ARGB p) { return int(p & 255); }
inline int Brightness(ARGB p) { return Red(p) + Green(p) + Blue(p); }

}  // namespace assetkit
