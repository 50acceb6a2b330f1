// One typical play frame, headless and on offscreen GL: a room background at scale 2,
// 40 figures at alpha 0.8, 300 glyphs of a font sheet, a flip. Prints frames per second.
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "platform/trace.h"

namespace {

struct Scene {
  TImage background;  // 512 x 283, drawn at scale 2
  TImage figures;     // 8 frames of 150 x 290
  TImage font;        // 90 frames of 16 x 20
};

Scene MakeScene() {
  Scene s;
  s.background = CreateImage(512, 283, 1, 9);
  s.figures = CreateImage(150, 290, 8, 9);
  s.font = CreateImage(16, 20, 90, 9);
  if (IsHeadless()) return s;
  // Give the textures something to show: paint, then grab.
  for (int i = 0; i < 16; ++i) {
    SetColor(i * 16, 128, 255 - i * 16);
    DrawRect(i * 32, 0, 32, 283);
  }
  GrabImage(s.background, 0, 0);
  for (int f = 0; f < 8; ++f) {
    Cls();
    SetColor(60 + f * 20, 200 - f * 10, 90);
    DrawRect(20, 10, 110, 270);
    GrabImage(s.figures, 0, 0, f);
  }
  SetColor(255, 255, 255);
  for (int f = 0; f < 90; ++f) {
    Cls();
    DrawText(String(1, char(33 + f)), 4, 2);
    GrabImage(s.font, 0, 0, f);
  }
  Cls();
  return s;
}

void PlayFrame(const Scene& s, long n) {
  Cls();
  SetScale(2, 2);
  DrawImage(s.background, 0, 0);
  SetScale(1, 1);
  SetAlpha(0.8);
  for (int i = 0; i < 40; ++i)
    DrawImage(s.figures, double((i * 97 + n * 3) % 880), 150 + (i % 5) * 50, Int(i % 8));
  SetAlpha(1);
  for (int i = 0; i < 300; ++i)
    DrawImage(s.font, 16 * (i % 60), 600 + 20 * (i / 60), Int((i + n) % 90));
  Flip(0);
}

double Measure(const Scene& s, long frames, bool clearTrace) {
  using Clock = std::chrono::steady_clock;
  for (long n = 0; n < frames / 10; ++n) {  // warm up
    PlayFrame(s, n);
    if (clearTrace) ClearDrawTrace();
  }
  if (!IsHeadless()) glFinish();
  const auto start = Clock::now();
  for (long n = 0; n < frames; ++n) {
    PlayFrame(s, n);
    if (clearTrace) ClearDrawTrace();  // as a test that inspects each frame does
  }
  if (!IsHeadless()) glFinish();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return double(frames) / seconds;
}

}  // namespace

int main(int argc, char** argv) {
  const bool headlessOnly = argc > 1 && std::strcmp(argv[1], "--headless") == 0;
  const bool glOnly = argc > 1 && std::strcmp(argv[1], "--offscreen") == 0;

  if (!glOnly) {
    SetPlatformMode(PlatformMode::Headless);
    Graphics(1024, 768, 0, 60, 0);
    const Scene scene = MakeScene();
    std::printf("headless:  %.0f frames/s (341 draw calls a frame, trace cleared each frame)\n",
                Measure(scene, 40000, true));
    std::fflush(stdout);
  }
  if (!headlessOnly) {
    SetPlatformMode(PlatformMode::Offscreen);
    if (Graphics(1024, 768, 0, 60, 0) != 1) {
      std::printf("offscreen: no GL context\n");
      return 0;
    }
    const Scene scene = MakeScene();
    std::printf("offscreen: %.0f frames/s on %s\n", Measure(scene, 1000, false),
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    PlatformShutdown();
  }
  return 0;
}
