// What the ship, faint and robot-dog tests share: stand-in pictures for the sheets
// these screens draw (so the headless trace names them), reading bitmap text back
// out of the trace, sounds that can be heard in the trace, and seeds that make the
// random draws come out as a case needs.
#pragma once

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

#include "game/frame/assets.h"
#include "game/frame/sound.h"
#include "game/frame/state.h"
#include "game/frame/text.h"
#include "platform/trace.h"
#include "tests/harness/harness.h"

namespace shiptest {

// Empty pictures of the right frame layout under the handles the code draws with.
inline void MakePictures() {
  struct Sheet {
    TImage* handle;
    Int w, h, frames;
    bool mid;
  };
  const Sheet sheets[] = {
      {&GlowingDot, 128, 128, 1, true},     {&VortexOmbrel, 229, 374, 1, true},
      {&ShadowOmbrel, 265, 95, 1, false},   {&OmbrelAnims, 229, 374, 7, false},
      {&OmbrelLights, 229, 40, 3, false},   {&TobbleGFX, 220, 140, 10, true},
      {&TobbleGFXshadow, 194, 23, 1, true}, {&ShadowPlayer, 133, 27, 1, false},
      {&PelkaFrames, 150, 295, 77, false},  {&PlayerGFX, 150, 290, 68, false},
      {&PlayerGettingUp, 307, 285, 5, false}, {&PelkaGettingUp, 307, 285, 5, false},
      {&StreldeadGFX, 1024, 768, 1, false}, {&FontGFXwhite, 16, 20, 90, false},
      {&Font0, 16, 20, 90, false},          {&Font2, 16, 20, 90, false},
      {&ConsolePanelGFX, 376, 480, 1, false}, {&ConsoleLocationsGFX, 296, 226, 7, false},
      {&ConsoleRoomDoorGFX, 68, 392, 1, false}, {&ConsoleButtonsGFX, 108, 106, 4, false},
      {&ConsoleEnterKeyGFX, 174, 70, 1, false}, {&ConsoleRoom, 512, 283, 1, false},
      {&Panel, 1024, 202, 1, false},
  };
  for (const Sheet& s : sheets) {
    *s.handle = CreateImage(s.w, s.h, s.frames, 9);
    if (s.mid) MidHandleImage(*s.handle);
  }
  Bufferscreen = CreateImage(1024, 768, 1, 9);
}

// The text a sheet wrote on the row at pixel y, in the order of the cells.
inline String TextOnRow(const std::vector<DrawCall>& calls, const TImage& sheet, double y) {
  std::vector<std::pair<double, Int>> cells;
  for (const DrawCall& c : calls)
    if (c.kind == DrawKind::Image && c.image == sheet.get() && c.y == y)
      cells.emplace_back(c.x, c.frame);
  std::sort(cells.begin(), cells.end());
  String out;
  for (const auto& cell : cells) out += GlyphOrder[std::size_t(cell.second)];
  return out;
}

// The calls of each frame, split at the flips (the last entry is what was drawn
// after the last flip).
inline std::vector<std::vector<DrawCall>> Frames(const std::vector<DrawCall>& calls) {
  std::vector<std::vector<DrawCall>> frames(1);
  for (const DrawCall& c : calls) {
    if (c.kind == DrawKind::Flip) {
      frames.emplace_back();
    } else {
      frames.back().push_back(c);
    }
  }
  return frames;
}

inline std::vector<DrawCall> ImagesOf(const std::vector<DrawCall>& calls, const TImage& img) {
  std::vector<DrawCall> out;
  for (const DrawCall& c : calls)
    if (c.kind == DrawKind::Image && c.image == img.get()) out.push_back(c);
  return out;
}

// A short silent WAV loaded into the registry under `name`; its plays then show in
// the sound trace under the file's path.
inline String LoadSilentSound(const String& folder, const String& name) {
  const String path = folder + "/" + name + ".wav";
  const unsigned char samples[64] = {128};
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return path;
  auto u32 = [&](unsigned v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, f);
  };
  auto u16 = [&](unsigned v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, f);
  };
  std::fwrite("RIFF", 1, 4, f);
  u32(36 + sizeof samples);
  std::fwrite("WAVEfmt ", 1, 8, f);
  u32(16);
  u16(1);
  u16(1);
  u32(11025);
  u32(11025);
  u16(1);
  u16(8);
  std::fwrite("data", 1, 4, f);
  u32(sizeof samples);
  std::fwrite(samples, 1, sizeof samples, f);
  std::fclose(f);
  Sound::Load(path, 0, 0);
  return path;
}

inline int PlaysOf(const String& path) {
  int n = 0;
  for (const SoundEvent& e : SoundTrace())
    if (e.kind == SoundEventKind::Play && e.url == path) ++n;
  return n;
}

// One random draw a case needs: its bounds and a test of the value.
struct Draw {
  Int min, max;
  std::function<bool(Int)> wanted;
};

// A seed after which the next draws come out as wanted; the generator is left
// seeded with it. The search is deterministic, so a case always runs the same.
inline Int SeedFor(std::initializer_list<Draw> draws) {
  for (Int seed = 1; seed < 100000; ++seed) {
    SeedRnd(seed);
    bool ok = true;
    for (const Draw& d : draws)
      if (!d.wanted(Rand(d.min, d.max))) {
        ok = false;
        break;
      }
    if (ok) {
      SeedRnd(seed);
      return seed;
    }
  }
  ADD_FAILURE() << "no seed gives these draws";
  return 0;
}

// The values the next draws give, without using them up.
inline std::vector<Int> PeekDraws(Int seed, std::initializer_list<std::pair<Int, Int>> bounds) {
  SeedRnd(seed);
  std::vector<Int> out;
  for (const auto& b : bounds) out.push_back(Rand(b.first, b.second));
  SeedRnd(seed);
  return out;
}

}  // namespace shiptest
