// Shared helpers of the menu, settings, key, instructions and save-file tests:
// stand-in pictures and sounds for the headless platform, the text drawn with the
// white font read back from the trace, and whole-file reads and writes.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>
#include <vector>

#include "game/frame/assets.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/frame/text.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace menus_support {

// ---- Files ----

inline String ReadWholeFile(const String& path) {
  std::ifstream in(path, std::ios::binary);
  return String(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteWholeFile(const String& path, const String& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

// The lines of a file whose lines end in CR LF (the last one included).
inline std::vector<String> SplitCrLf(const String& bytes) {
  std::vector<String> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    std::size_t end = bytes.find("\r\n", at);
    if (end == String::npos) {
      lines.push_back(bytes.substr(at));
      break;
    }
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

inline String JoinCrLf(const std::vector<String>& lines) {
  String out;
  for (const String& l : lines) out += l + "\r\n";
  return out;
}

// ---- Sounds ----

// A short 8-bit mono PCM WAV, enough for the registry to load and the trace to show.
inline std::vector<unsigned char> MakeWav(double seconds) {
  auto put16 = [](std::vector<unsigned char>& b, unsigned v) {
    b.push_back(v & 255);
    b.push_back((v >> 8) & 255);
  };
  auto put32 = [&](std::vector<unsigned char>& b, unsigned long v) {
    put16(b, v & 0xffff);
    put16(b, (v >> 16) & 0xffff);
  };
  const unsigned long rate = 11025;
  const unsigned long n = static_cast<unsigned long>(std::lround(seconds * rate));
  std::vector<unsigned char> b = {'R', 'I', 'F', 'F'};
  put32(b, 36 + n);
  for (char c : String("WAVEfmt ")) b.push_back(static_cast<unsigned char>(c));
  put32(b, 16);
  put16(b, 1);
  put16(b, 1);
  put32(b, rate);
  put32(b, rate);
  put16(b, 1);
  put16(b, 8);
  for (char c : String("data")) b.push_back(static_cast<unsigned char>(c));
  put32(b, n);
  for (unsigned long i = 0; i < n; ++i) b.push_back(128);
  return b;
}

// Registers sounds under these keys (each an embedded WAV of the given length) in a
// fresh registry. Embedded blocks must outlive the program and register once.
inline void UseSounds(const std::vector<String>& keys, double seconds = 2.0) {
  static std::deque<std::vector<unsigned char>> kept;
  Sound::List.Clear();
  Sound::Counter = 0;
  for (const String& key : keys) {
    const String name = "test\\" + key + ".wav";
    if (IncbinLen(name) == 0) {
      kept.push_back(MakeWav(seconds));
      ASSERT_EQ(IncbinAdd(name, kept.back().data(), kept.back().size()), 1) << name;
    }
    ASSERT_EQ(Sound::Load(name, 0, 0), 1) << name;
  }
  ClearSoundTrace();
}

// How often the sound of this key started (or stopped) since the trace was cleared.
inline int SoundEvents(const String& key, SoundEventKind kind = SoundEventKind::Play) {
  int n = 0;
  const String url = "incbin::test\\" + key + ".wav";
  for (const SoundEvent& e : SoundTrace())
    if (e.kind == kind && Lower(e.url) == Lower(url)) ++n;
  return n;
}

// ---- Pictures ----

// Puts empty pictures of the real frame sizes into the handles for one test and
// gives the old handles back afterwards.
class StandInImages {
 public:
  StandInImages() {
    Swap(FontGFXwhite, 16, 20, 90);
    for (TImage* font : {&Font0, &Font1, &Font2, &Font3, &Font4, &Font5, &Font6, &Font7, &Font8,
                         &Font9, &Font10})
      Swap(*font, 16, 20, 90);
    Swap(SettingsPanel, 1024, 768, 1);
    Swap(SettingsPanel2, 1024, 768, 1);
    Swap(SettingsText, 240, 42, 2);
    Swap(MenuGFX, 1024, 768, 1);
    Swap(MenuButtons, 170, 50, 12);
    Swap(inmenu00, 630, 670, 5);
    Swap(menutipgfx, 260, 190, 1);
    Swap(menulogoanim, 256, 4, 64);
  }
  ~StandInImages() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) *it->first = it->second;
  }
  StandInImages(const StandInImages&) = delete;
  StandInImages& operator=(const StandInImages&) = delete;

 private:
  void Swap(TImage& handle, Int w, Int h, Int frames) {
    saved_.emplace_back(&handle, handle);
    handle = CreateImage(w, h, frames, 9);
  }
  std::vector<std::pair<TImage*, TImage>> saved_;
};

// ---- Text read back from the trace ----

struct TextRun {
  String text;
  double x, y;  // pixels of the first glyph
  double spacing;
  Int r, g, b;  // colour of the first glyph
  long flip;
};

inline std::ostream& operator<<(std::ostream& os, const TextRun& t) {
  return os << "\"" << t.text << "\" at " << t.x << "," << t.y;
}

// Consecutive glyphs of one sheet on one row, each a cell further right, form one
// text. A jump in x or y starts the next one.
inline std::vector<TextRun> TextRuns(const std::vector<DrawCall>& calls,
                                     const Image* sheet = nullptr) {
  if (!sheet) sheet = FontGFXwhite.get();
  std::vector<TextRun> runs;
  double lastX = 0;
  bool open = false;
  for (const DrawCall& c : calls) {
    if (c.kind != DrawKind::Image || c.image != sheet) {
      open = false;
      continue;
    }
    const char ch = c.frame >= 0 && std::size_t(c.frame) < GlyphOrder.size()
                        ? GlyphOrder[std::size_t(c.frame)]
                        : '?';
    if (open) {
      TextRun& run = runs.back();
      const double step = c.x - lastX;
      const bool next = c.y == run.y &&
                        (run.text.size() == 1 ? (step > 0 && step <= 20) : step == run.spacing);
      if (next) {
        if (run.text.size() == 1) run.spacing = step;
        run.text += ch;
        lastX = c.x;
        continue;
      }
    }
    runs.push_back({String(1, ch), c.x, c.y, 0, c.r, c.g, c.b, c.flip});
    lastX = c.x;
    open = true;
  }
  return runs;
}

// The draw calls that the flip with this number showed: those made after flip - 1,
// from the last clear of the screen on.
inline std::vector<DrawCall> CallsOfFrame(long flip) {
  std::vector<DrawCall> calls;
  for (const DrawCall& c : DrawTrace()) {
    if (c.kind == DrawKind::Flip || c.flip != flip - 1) continue;
    if (c.kind == DrawKind::Cls) calls.clear();
    calls.push_back(c);
  }
  return calls;
}

// The texts of the white font that this flip showed.
inline std::vector<TextRun> TextsOfFrame(long flip) { return TextRuns(CallsOfFrame(flip)); }

inline bool HasText(const std::vector<TextRun>& runs, const String& text) {
  for (const TextRun& r : runs)
    if (r.text == text) return true;
  return false;
}

inline const TextRun* FindText(const std::vector<TextRun>& runs, const String& text) {
  for (const TextRun& r : runs)
    if (r.text == text) return &r;
  return nullptr;
}

}  // namespace menus_support
