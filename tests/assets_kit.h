// What the offscreen tests with the real pictures share: the game's assets loaded
// once per process, a fixture that makes the screen and a fresh, silent game state,
// the room as a frame of play draws it, and readings of the screen and the sheets.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <thread>
#include <utility>
#include <vector>

#include "assets/embedded.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/companion.h"
#include "game/frame/items.h"
#include "game/frame/panel.h"
#include "game/frame/player.h"
#include "game/frame/reset.h"
#include "game/frame/startup.h"
#include "game/frame/state.h"
#include "game/rooms/drawscreen.h"
#include "game/rooms/effects.h"
#include "game/rooms/overlays.h"
#include "game/rooms/services.h"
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
// Whether every channel of a pixel lies within `tolerance` of (r, g, b).
inline bool Near(ARGB p, int r, int g, int b, int tolerance) {
  return std::abs(Red(p) - r) <= tolerance && std::abs(Green(p) - g) <= tolerance &&
         std::abs(Blue(p) - b) <= tolerance;
}

// ---- The screen ----

inline double MeanBrightness(Int x, Int y, Int w, Int h) {
  double sum = 0;
  const std::vector<ARGB> px = ReadPixels(x, y, w, h);
  for (ARGB p : px) sum += Brightness(p);
  return sum / double(px.size());
}

// The share of the pixels in a rectangle of the screen that `test` likes.
inline double Share(Int x, Int y, Int w, Int h, const std::function<bool(ARGB)>& test) {
  const std::vector<ARGB> px = ReadPixels(x, y, w, h);
  double n = 0;
  for (ARGB p : px) n += test(p) ? 1 : 0;
  return n / double(px.size());
}

// The first and last x in [from, to) along screen row y whose pixel `test` likes;
// {-1, -1} when none does.
inline std::pair<Int, Int> RowSpan(Int y, Int from, Int to,
                                   const std::function<bool(ARGB)>& test) {
  const std::vector<ARGB> row = ReadPixels(0, y, to, 1);
  Int left = -1, right = -1;
  for (Int x = from; x < to; ++x) {
    if (!test(row[std::size_t(x)])) continue;
    if (left < 0) left = x;
    right = x;
  }
  return {left, right};
}

// The pixels of a rectangle brighter than `threshold` (the sum of the channels).
inline int Lit(Int x, Int y, Int w, Int h, int threshold) {
  int n = 0;
  for (ARGB p : ReadPixels(x, y, w, h)) n += Brightness(p) > threshold;
  return n;
}

// The pixels where a masked picture's magenta shows: of those read back, or of a
// rectangle of the screen.
inline int Magenta(const std::vector<ARGB>& pixels) {
  int n = 0;
  for (ARGB p : pixels) n += Red(p) > 240 && Green(p) < 20 && Blue(p) > 240;
  return n;
}
inline int Magenta(Int x, Int y, Int w, Int h) { return Magenta(ReadPixels(x, y, w, h)); }

// ---- The sheets ----

// The lowest and the highest row of a frame that hold a visible pixel; -1 for an
// empty frame.
inline Int LowestRow(const TImage& sheet, Int frame) {
  const std::vector<ARGB> px = FramePixels(sheet, frame);
  const Int w = ImageWidth(sheet);
  const Int h = Int(px.size()) / w;
  for (Int y = h - 1; y >= 0; --y)
    for (Int x = 0; x < w; ++x)
      if ((px[std::size_t(y * w + x)] >> 24) != 0) return y;
  return -1;
}
inline Int HighestRow(const TImage& sheet, Int frame) {
  const std::vector<ARGB> px = FramePixels(sheet, frame);
  const Int w = ImageWidth(sheet);
  const Int h = Int(px.size()) / w;
  for (Int y = 0; y < h; ++y)
    for (Int x = 0; x < w; ++x)
      if ((px[std::size_t(y * w + x)] >> 24) != 0) return y;
  return -1;
}

// The leftmost and the rightmost column of a frame that hold a visible pixel.
inline std::pair<Int, Int> Columns(const TImage& sheet, Int frame) {
  const std::vector<ARGB> px = FramePixels(sheet, frame);
  const Int w = ImageWidth(sheet);
  Int lo = w, hi = -1;
  for (std::size_t i = 0; i < px.size(); ++i)
    if ((px[i] >> 24) != 0) {
      lo = std::min(lo, Int(i % std::size_t(w)));
      hi = std::max(hi, Int(i % std::size_t(w)));
    }
  return {lo, hi};
}

// The visible pixels of one column of a frame.
inline int OpaqueInColumn(const TImage& sheet, Int frame, Int column) {
  const std::vector<ARGB> px = FramePixels(sheet, frame);
  const Int w = ImageWidth(sheet);
  const Int h = Int(px.size()) / w;
  int n = 0;
  for (Int y = 0; y < h; ++y) n += (px[std::size_t(y * w + column)] >> 24) != 0;
  return n;
}

// ---- Play ----

// The room as a frame of play shows it: the frame loop's layers in their order,
// without the controls (the tests place the figures themselves) and the flip.
inline void PlayFrameOf(Int room) {
  Cls();
  Screen = room;
  DrawScreen(room);
  ShowPanel();
  ShowEnemies();
  DrawPelka(0);
  ShowItems();
  ShowTobble();
  ShowPlayer(0, OverrideFrame);
  ShowShadows();
  ShowForeground();
  ShowParticles();
  ShowDialogBubbles();
  ShowMisc();
  SetAlpha(1.0);
}

// The fixture: the assets loaded, the screen buffer made, the name tables filled
// and a new game's state, silent and faded in; every traced call goes to `onCall`
// while it is set. Shots are named with the prefix given.
class Looks : public OffscreenTest {
 protected:
  explicit Looks(String prefix = "") : prefix_(std::move(prefix)) {}

  void SetUp() override {
    OffscreenTest::SetUp();
    if (!Ready()) return;
    LoadGameAssetsOnce();
    if (!Ready()) return;
    if (!Bufferscreen) Bufferscreen = CreateImage(1024, 768, 1, 9);
    HomeFolder = SandboxHome();
    FillNameTablesAndSequences();
    Fresh();
    SetCallTrace([this](const String& name) {
      if (onCall) onCall(name);
    });
  }
  void TearDown() override {
    if (presser_.joinable()) presser_.join();
    AppTerminate();  // a close request left pending goes with the test
    SetCallTrace(nullptr);
    OffscreenTest::TearDown();
  }

  // With a close request pending the passes of a scene go by without waiting for
  // the display, and its waits for Enter end at once: the same pictures in a
  // fraction of the time.
  static void PassesWithoutWaiting() { RequestClose(); }

  // Whether the set-up got through: a display, and nothing fatal so far.
  bool Ready() { return !IsSkipped() && !HasFatalFailure(); }

  // The state SetUp leaves; fixtures with more to set for every case say so here.
  virtual void Fresh() { FreshState(); }
  // A new game's state, silent and faded in.
  static void FreshState() {
    SetAndResetNeededVars();
    ResetDrawState();
    SoundON = 0;
    MusicONOFF = 0;
    NewFade = 1.0f;
    Ypos = 260;
  }
  // The figure standing still facing right, as the frame loop's controls leave him
  // when no key is held (a new game's Idle 0 shows the first step of a walk).
  static void StandingStill() {
    Retning = 0;
    IdleCounter = 0;
    Idle = 1;
  }

  String Shot(const String& name) { return assetkit::Shot(SandboxHome(), prefix_ + name); }
  // A shot whose pixels are kept in `taken` under its name, to be read afterwards.
  void TakeShot(const String& name) {
    Shot(name);
    taken[name] = ReadPixels(0, 0, 1024, 768);
  }
  // One frame of play of the room, shot and shown.
  void ShootRoom(Int room, const String& name) {
    PlayFrameOf(room);
    Shot(name);
    Flip(0);
  }

  // Enter through the window's event queue a little later: the waits for it flush
  // the keys before they poll.
  void PressEnterSoon() {
    if (presser_.joinable()) presser_.join();
    presser_ = std::thread([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.state = SDL_PRESSED;
      e.key.keysym.scancode = SDL_SCANCODE_RETURN;
      e.key.keysym.sym = SDLK_RETURN;
      SDL_PushEvent(&e);
      e.type = SDL_KEYUP;
      e.key.state = SDL_RELEASED;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      SDL_PushEvent(&e);
    });
  }

  std::function<void(const String&)> onCall;
  std::map<String, std::vector<ARGB>> taken;

 private:
  String prefix_;
  std::thread presser_;
};

}  // namespace assetkit
