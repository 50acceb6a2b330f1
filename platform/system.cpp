#include "platform/system.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/internal.h"
#include "platform/trace.h"

namespace {

// -1 until chosen. Atomic: the audio thread asks for the mode too.
std::atomic<int> g_mode{-1};

bool g_closeRequested = false;
bool g_videoReady = false;

long g_frames = 0;
// The headless clock counts 1/60000 s so that a flip (1/60 s) and a millisecond
// are both whole steps: 60 flips are exactly 1000 ms.
constexpr std::int64_t kTicksPerMs = 60;
constexpr std::int64_t kTicksPerFlip = 1000;
std::atomic<std::int64_t> g_virtualTicks{0};

const auto g_start = std::chrono::steady_clock::now();

// Held through a shared pointer so that a hook may replace itself while it runs.
std::shared_ptr<FrameHook> g_hook;

// splitmix64: small, fast and good enough for a game; nothing relies on its sequence.
std::uint64_t g_rng = 0;
std::uint64_t NextRandom() {
  std::uint64_t z = (g_rng += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

PlatformMode DefaultMode() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::strcmp(driver, "offscreen") == 0) return PlatformMode::Offscreen;
  return PlatformMode::Window;
}

void RunHook() {
  if (!g_hook) return;
  std::shared_ptr<FrameHook> hook = g_hook;
  (*hook)(g_frames);
}

}  // namespace

void SetPlatformMode(PlatformMode mode) {
  g_mode.store(int(mode), std::memory_order_relaxed);
  g_frames = 0;
  g_virtualTicks = 0;
  g_closeRequested = false;
  g_hook.reset();
  platform_internal::ResetKeys();
  platform_internal::ResetGraphicsState();
  platform_internal::ResetAudio();
  ClearDrawTrace();
  ClearSoundTrace();
  // Headless runs repeat exactly.
  if (mode == PlatformMode::Headless) SeedRnd(1);
}

PlatformMode GetPlatformMode() {
  int mode = g_mode.load(std::memory_order_relaxed);
  if (mode < 0) {
    int chosen = int(DefaultMode());
    g_mode.compare_exchange_strong(mode, chosen, std::memory_order_relaxed);
    mode = g_mode.load(std::memory_order_relaxed);
  }
  return PlatformMode(mode);
}

bool IsHeadless() { return GetPlatformMode() == PlatformMode::Headless; }

void PlatformStart() {
  // Disk files (the music) are looked up beside the executable.
  if (char* base = SDL_GetBasePath()) {
    if (::chdir(base) != 0) {
      // Stay where we are: missing tunes stay silent, nothing else depends on it.
    }
    SDL_free(base);
  }
  // By default SDL turns Ctrl-C into a close request, which only ends a running
  // game; let the signals end the process instead.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

void PlatformShutdown() {
  platform_internal::ShutdownGraphics();
  platform_internal::ShutdownAudio();
  g_videoReady = false;
  SDL_Quit();
}

Int AppTerminate() {
  PollSystem();
  bool requested = g_closeRequested;
  g_closeRequested = false;
  return requested ? 1 : 0;
}

Int ClosePending() {
  PollSystem();
  return g_closeRequested ? 1 : 0;
}

void RequestClose() { g_closeRequested = true; }

void Print(const String& s) {
  std::fwrite(s.data(), 1, s.size(), stdout);
  std::fwrite("\r\n", 1, 2, stdout);
  std::fflush(stdout);
}

void End() {
  std::fflush(stdout);
  std::exit(0);
}

Int MilliSecs() {
  std::int64_t ms;
  if (IsHeadless()) {
    ms = g_virtualTicks.load(std::memory_order_relaxed) / kTicksPerMs;
  } else {
    ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                               g_start)
             .count();
  }
  return static_cast<Int>(static_cast<std::uint32_t>(ms));  // wraps after 24 days, as an Int does
}

void Delay(Int ms) {
  if (IsHeadless()) {
    platform_internal::OnDelay(ms);
    if (ms > 0) AdvanceVirtualClock(ms);
    return;
  }
  // Short naps with the event pump in between keep the window responsive.
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms > 0 ? ms : 0);
  for (;;) {
    PollSystem();
    auto now = std::chrono::steady_clock::now();
    if (now >= end) break;
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
        end - now, std::chrono::milliseconds(5)));
  }
}

void AdvanceVirtualClock(Int ms) {
  if (ms > 0) g_virtualTicks.fetch_add(std::int64_t(ms) * kTicksPerMs, std::memory_order_relaxed);
}

void SeedRnd(Int seed) { g_rng = static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)); }

Int Rand(Int min, Int max) {
  if (min > max) std::swap(min, max);
  std::uint64_t span = static_cast<std::uint64_t>(std::int64_t(max) - std::int64_t(min)) + 1;
  // Scaling a 64-bit draw leaves a bias below span / 2^64: none that could show.
  std::uint64_t pick =
      static_cast<std::uint64_t>((static_cast<unsigned __int128>(NextRandom()) * span) >> 64);
  return static_cast<Int>(std::int64_t(min) + static_cast<std::int64_t>(pick));
}

double Rnd(double min, double max) {
  if (min > max) std::swap(min, max);
  double u = double(NextRandom() >> 11) * 0x1.0p-53;  // [0, 1)
  double v = min + (max - min) * u;
  if (v >= max && max > min) v = std::nextafter(max, min);  // rounding must not reach max
  return v;
}

void SetFrameHook(FrameHook hook) {
  if (hook) {
    g_hook = std::make_shared<FrameHook>(std::move(hook));
  } else {
    g_hook.reset();
  }
}

long FrameCount() { return g_frames; }

namespace platform_internal {

void OnFlip() {
  ++g_frames;
  if (g_mode.load(std::memory_order_relaxed) == int(PlatformMode::Headless))
    g_virtualTicks.fetch_add(kTicksPerFlip, std::memory_order_relaxed);
  RunHook();
}

void OnDelay(Int ms) { RunHook(); }

bool VideoReady() { return g_videoReady; }
void SetVideoReady(bool ready) { g_videoReady = ready; }

}  // namespace platform_internal
