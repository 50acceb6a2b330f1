// Shared by the tests of bubbles, the speech log, items, the inventory, the gate and
// the panel: small blank sheets in place of the game's pictures (so the headless
// trace names them), tiny sounds under the game's keys, and readers of the traces.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <ostream>
#include <vector>

#include "game/frame/assets.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "platform/trace.h"
#include "tests/harness/harness.h"

namespace kit {

// Blank sheets with the real frame sizes and counts; the real handles come back
// when the swap ends.
class SheetSwap {
 public:
  SheetSwap() {
    for (auto& s : Sheets()) {
      saved_.push_back(*s.handle);
      *s.handle = CreateImage(s.w, s.h, s.frames, 9);
      if (s.mid) MidHandleImage(*s.handle);
    }
  }
  ~SheetSwap() {
    std::size_t i = 0;
    for (auto& s : Sheets()) *s.handle = saved_[i++];
  }

 private:
  struct Sheet {
    TImage* handle;
    Int w, h, frames;
    bool mid;
  };
  static std::vector<Sheet> Sheets() {
    return {{&Font0, 16, 20, 90, false},  {&Font1, 16, 20, 90, false},
            {&Font2, 16, 20, 90, false},  {&Font3, 16, 20, 90, false},
            {&Font4, 16, 20, 90, false},  {&Font5, 16, 20, 90, false},
            {&Font6, 16, 20, 90, false},  {&Font7, 16, 20, 90, false},
            {&Font8, 16, 20, 90, false},  {&Font9, 16, 20, 90, false},
            {&Font10, 16, 20, 90, false}, {&FontGFXwhite, 16, 20, 90, false},
            {&ItemsGFX, 75, 75, 33, true}, {&Items48GFX, 48, 48, 33, true},
            {&ItemsShadow, 48, 11, 6, true}, {&Panel, 1024, 200, 1, false},
            {&SkullGFX, 200, 200, 5, false}, {&SettingsPanel2, 1024, 768, 1, false}};
  }
  std::vector<TImage> saved_;
};

inline const Image* SpeakerSheet(int n) {
  const std::array<TImage*, 11> fonts = {&Font0, &Font1, &Font2, &Font3, &Font4, &Font5,
                                         &Font6, &Font7, &Font8, &Font9, &Font10};
  return fonts[std::size_t(n)]->get();
}

// A 8-bit mono WAV of a few samples, registered and loaded under the key `key`
// (once per process: embedded names register only once).
inline void LoadSound(const String& key) {
  static std::deque<std::vector<unsigned char>> kept;
  const String name = "kit\\" + key + ".wav";
  for (Sound* s : Sound::List)
    if (s->FX == Lower(key)) return;
  if (IncbinLen(name) == 0) {
    std::vector<unsigned char> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
                                    'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                                    0x11, 0x2B, 0, 0, 0x11, 0x2B, 0, 0, 1, 0, 8, 0,
                                    'd', 'a', 't', 'a', 64, 0, 0, 0};
    for (int i = 0; i < 64; ++i) b.push_back(i % 2 ? 160 : 96);
    const unsigned riff = unsigned(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[std::size_t(4 + i)] = (riff >> (8 * i)) & 255;
    kept.push_back(std::move(b));
    ASSERT_EQ(IncbinAdd(name, kept.back().data(), kept.back().size()), 1);
  }
  ASSERT_EQ(Sound::Load(name, 0, 0), 1) << key;
}

// The keys of the sounds started since the last clear, in order; clears the trace.
inline std::vector<String> PlayedSounds() {
  std::vector<String> out;
  for (const SoundEvent& e : SoundTrace())
    if (e.kind == SoundEventKind::Play) out.push_back(Lower(StripAll(e.url)));
  ClearSoundTrace();
  return out;
}

// An image draw as the tests compare it.
struct Draw {
  const Image* image;
  Int frame;
  double x, y;
  double alpha = 1;
  bool operator==(const Draw& o) const {
    return image == o.image && frame == o.frame && x == o.x && y == o.y && alpha == o.alpha;
  }
};
inline std::ostream& operator<<(std::ostream& os, const Draw& d) {
  return os << "{frame " << d.frame << " at " << d.x << "," << d.y << " alpha " << d.alpha
            << "}";
}

// The image draws since the last clear; clears the trace.
inline std::vector<Draw> ImageDraws() {
  std::vector<Draw> out;
  for (const DrawCall& c : DrawTrace())
    if (c.kind == DrawKind::Image) out.push_back({c.image, c.frame, c.x, c.y, c.alpha});
  ClearDrawTrace();
  return out;
}

// The texts drawn with DrawText since the last clear, with their positions.
struct Text {
  String text;
  double x, y;
  bool operator==(const Text& o) const { return text == o.text && x == o.x && y == o.y; }
};
inline std::ostream& operator<<(std::ostream& os, const Text& t) {
  return os << "\"" << t.text << "\" at " << t.x << "," << t.y;
}

// Gets a new game of MainGame to the short start: Enter for the page shown before
// every new game (pressed only while that page runs: in play Enter is the use key),
// N for the intro question. Feed it the call trace's names and call Frame from the
// frame hook.
// A loop that waits for a key the script never gives would hang the suite: the
// hook runs in every flip and every wait, so it gives up loudly instead.
class ShortStart {
 public:
  void Note(const String& name) {
    if (name == "Instructions") onPage_ = true;
    // The page flushes the keys; N is pressed for the question that follows.
    if (name == "SetAndResetNeededVars") {
      onPage_ = false;
      KeyReleaseEvent(KEY_ENTER);
      KeyPressEvent(KEY_N);
    }
    if (name == "IntroSettingsOnly") KeyReleaseEvent(KEY_N);
  }
  void Frame() {
    if (++hookCalls_ > 200000) {
      ADD_FAILURE() << "the game waits for something the script never gives";
      throw HarnessStop{FrameCount()};
    }
    if (!onPage_) return;
    if (KeyDown(KEY_ENTER)) {
      KeyReleaseEvent(KEY_ENTER);
    } else {
      KeyPressEvent(KEY_ENTER);
    }
  }

 private:
  bool onPage_ = false;
  long hookCalls_ = 0;
};

}  // namespace kit
