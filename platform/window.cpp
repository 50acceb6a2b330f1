// The window: SDL video, the GL context, presentation with its pacing, the event pump.
#include <GL/gl.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/gfx_internal.h"
#include "platform/internal.h"
#include "platform/keys.h"
#include "platform/system.h"

namespace {

using Clock = std::chrono::steady_clock;

SDL_Window* g_window = nullptr;
SDL_GLContext g_context = nullptr;
bool g_open = false;  // Graphics succeeded (headless too)
Int g_width = 0, g_height = 0;
Int g_hz = 60;
String g_title;
bool g_mouseHidden = false;
int g_swapInterval = -99;  // what the context was last given
unsigned g_generation = 1;
bool g_exitHookSet = false;

// Flip(1): when the last frame was shown. Flip(-1): the time the next one is due.
Clock::time_point g_lastPresent;
bool g_havePresent = false;
Clock::time_point g_paceTarget;
bool g_havePace = false;
bool g_pacing = true;

// SDL would turn Ctrl-C into a close request, which only ends a running game; the
// hint must be in place before any SDL subsystem starts, audio included.
struct NoSignalHandlers {
  NoSignalHandlers() { SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); }
} g_noSignalHandlers;

void SetSwapInterval(int interval) {
  if (g_swapInterval == interval) return;
  SDL_GL_SetSwapInterval(interval);  // may be refused; the timer then paces alone
  g_swapInterval = interval;
}

void SetUpView() {
  glViewport(0, 0, g_width, g_height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, g_width, g_height, 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void SetUpContext() {
  SetUpView();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glDisable(GL_FOG);
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glClearColor(0, 0, 0, 1);
}

// At exit the context may already be half torn down: textures are simply dropped
// with the process, and images destroyed later must not call into GL.
void ForgetContextAtExit() {
  if (!g_context) return;
  g_context = nullptr;
  g_window = nullptr;
  ++g_generation;
}

void CloseWindow() {
  if (g_context) {
    ++g_generation;
    gfx::OnContextDestroyed();
    SDL_GL_MakeCurrent(g_window, nullptr);
    SDL_GL_DeleteContext(g_context);
    g_context = nullptr;
  }
  if (g_window) {
    SDL_DestroyWindow(g_window);
    g_window = nullptr;
  }
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  platform_internal::SetVideoReady(false);
  g_swapInterval = -99;
  g_havePresent = g_havePace = false;
}

// A window needs a display: SDL would otherwise fall back to a driver without one
// and the game would run where nobody can see it.
bool DisplayAvailable() {
  if (const char* asked = std::getenv("SDL_VIDEODRIVER"); asked && *asked) return true;
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 && *x11) || (wayland && *wayland)) return true;
  std::fprintf(stderr,
               "quorvane: no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
  return false;
}

// Only a video driver the user asked for by name may be one without a display.
bool DriverShowsAWindow() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  const String name = driver;
  if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked && name == asked) return true;
  std::fprintf(stderr, "quorvane: no display available (the only video driver left is %s)\n",
               driver);
  return false;
}

bool OpenWindow(Int width, Int height) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const bool window = GetPlatformMode() != PlatformMode::Offscreen;
  if (!window) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!SDL_WasInit(SDL_INIT_VIDEO) && !DisplayAvailable()) return false;
  }
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      if (window) std::fprintf(stderr, "quorvane: no display available (%s)\n", SDL_GetError());
      return false;
    }
    if (window && !DriverShowsAWindow()) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      return false;
    }
  }

  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Immediate mode is drawn straight through GL by the glow lines: no core profile.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);

  // Not high-DPI: the drawable must be exactly width x height so grabs match.
  g_window = SDL_CreateWindow(g_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              width, height, SDL_WINDOW_OPENGL);
  if (!g_window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  g_context = SDL_GL_CreateContext(g_window);
  if (!g_context || SDL_GL_MakeCurrent(g_window, g_context) != 0) {
    if (g_context) SDL_GL_DeleteContext(g_context);
    g_context = nullptr;
    SDL_DestroyWindow(g_window);
    g_window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  g_width = width;
  g_height = height;
  ++g_generation;
  SetUpContext();
  gfx::OnContextCreated();
  glClear(GL_COLOR_BUFFER_BIT);
  platform_internal::SetVideoReady(true);
  SDL_ShowCursor(g_mouseHidden ? SDL_DISABLE : SDL_ENABLE);
  if (!g_exitHookSet) {
    g_exitHookSet = true;
    std::atexit(ForgetContextAtExit);
  }
  return true;
}

void PresentVsync() {
  if (!g_pacing) {
    SetSwapInterval(0);
    SDL_GL_SwapWindow(g_window);
    return;
  }
  SetSwapInterval(1);
  SDL_GL_SwapWindow(g_window);
  // Never faster than 60 a second: without vsync, or on a faster display, the
  // swap comes back early and we sleep the rest of the 1/60 s.
  const auto period = std::chrono::nanoseconds(1000000000LL / 60);
  const auto now = Clock::now();
  if (g_havePresent && now + std::chrono::microseconds(1500) < g_lastPresent + period) {
    g_lastPresent += period;
    std::this_thread::sleep_until(g_lastPresent);
  } else {
    g_lastPresent = now;
  }
  g_havePresent = true;
}

void PresentPaced() {
  SetSwapInterval(0);
  if (!g_pacing) {
    SDL_GL_SwapWindow(g_window);
    return;
  }
  const auto period = std::chrono::nanoseconds(1000000000LL / (g_hz > 0 ? g_hz : 60));
  const auto now = Clock::now();
  if (!g_havePace) {
    g_paceTarget = now;
  } else {
    g_paceTarget += period;
    if (now > g_paceTarget + period) {
      g_paceTarget = now;  // more than a frame behind: start afresh, no rushing
    } else if (now < g_paceTarget) {
      std::this_thread::sleep_until(g_paceTarget);
    }
  }
  g_havePace = true;
  SDL_GL_SwapWindow(g_window);
}

}  // namespace

void SetAppTitle(const String& title) {
  g_title = title;
  if (g_window) SDL_SetWindowTitle(g_window, g_title.c_str());
}

Int Graphics(Int width, Int height, Int depth, Int hz, Int flags) {
  if (width <= 0 || height <= 0) return 0;
  g_hz = hz > 0 ? hz : 60;
  g_havePresent = g_havePace = false;
  if (IsHeadless()) {
    if (g_window) CloseWindow();
    g_width = width;
    g_height = height;
    g_open = true;
    return 1;
  }
  if (g_window) {
    if (width != g_width || height != g_height) {
      SDL_SetWindowSize(g_window, width, height);
      g_width = width;
      g_height = height;
      SetUpView();
    }
    SDL_SetWindowTitle(g_window, g_title.c_str());
    g_open = true;
    return 1;
  }
  g_open = OpenWindow(width, height);
  return g_open ? 1 : 0;
}

bool GraphicsOpen() { return g_open; }
Int GraphicsWidth() { return g_open ? g_width : 0; }
Int GraphicsHeight() { return g_open ? g_height : 0; }

void SetFramePacing(bool on) { g_pacing = on; }

void FinishGL() {
  if (g_context) glFinish();
}

void Flip(Int sync) {
  if (IsHeadless()) {
    gfx::RecordFlip(sync);
  } else if (g_window) {
    if (sync > 0) {
      PresentVsync();
    } else if (sync < 0) {
      PresentPaced();
    } else {
      SetSwapInterval(0);
      SDL_GL_SwapWindow(g_window);
    }
  }
  PollSystem();
  platform_internal::OnFlip();
}

void HideMouse() {
  g_mouseHidden = true;
  if (g_window) SDL_ShowCursor(SDL_DISABLE);
}

void ShowMouse() {
  g_mouseHidden = false;
  if (g_window) SDL_ShowCursor(SDL_ENABLE);
}

void PollSystem() {
  if (!platform_internal::VideoReady()) return;
  // One pump, then drain: KeyDown calls this a hundred times a pass in places.
  SDL_PumpEvents();
  SDL_Event e;
  while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    switch (e.type) {
      case SDL_KEYDOWN:
        if (!e.key.repeat) {
          if (Int code = VirtualKeyOfScancode(e.key.keysym.scancode)) KeyPressEvent(code);
        }
        break;
      case SDL_KEYUP:
        if (Int code = VirtualKeyOfScancode(e.key.keysym.scancode)) KeyReleaseEvent(code);
        break;
      case SDL_QUIT:
        RequestClose();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          RequestClose();
        } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          ReleaseAllKeys();
        }
        break;
      default:
        break;
    }
  }
}

namespace platform_internal {

void ShutdownGraphics() {
  CloseWindow();
  g_open = false;
}

}  // namespace platform_internal

namespace gfx {

bool GLActive() { return g_context != nullptr; }
unsigned GLGeneration() { return g_generation; }
Int ScreenWidth() { return g_width; }
Int ScreenHeight() { return g_height; }

void OnModeReset() {
  g_havePresent = g_havePace = false;
  g_pacing = true;
  if (IsHeadless()) {
    if (g_window) CloseWindow();
    g_open = false;
  }
}

}  // namespace gfx
