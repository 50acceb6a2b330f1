// Real play, timed: the game's own start-up, then its frame loop in the main menu and
// in every room, each room with its state as in play (the snow and the quassids of a
// new game, the soldiers in the tomb, sparks, a speech bubble). Offscreen (real GL)
// each frame's GL work is finished before the frame is timed, so that the software
// rasteriser cannot hide it behind the next frame; headless times the game logic
// alone. Without arguments it runs both, each in a fresh process of its own.
//
//   play_bench [--offscreen | --headless] [frames per room] [room]
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iterator>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/embedded.h"
#include "bench/bench_home.h"
#include "game/frame/bubbles.h"
#include "game/frame/calltrace.h"
#include "game/frame/location.h"
#include "game/frame/mainloop.h"
#include "game/frame/reset.h"
#include "game/frame/startup.h"
#include "game/frame/state.h"
#include "game/rooms/effects.h"
#include "game/rooms/services.h"
#include "platform/gfx_internal.h"
#include "platform/platform.h"
#include "platform/trace.h"

extern char** environ;

namespace {

constexpr double kAimOffscreen = 300;     // frames/s in the slowest room
constexpr double kAimHeadless = 200000;   // frames/s in the slowest room

enum Extra : unsigned { kNone = 0, kSparks = 1, kSoldiers = 2 };

struct Room {
  Int room;
  Int world;
  const char* area;
  unsigned extra;
  Float place = 0;  // where the hero stands, else the first safe one of kPlaces
};

// Every room the frame loop draws, in the worlds it is played in.
const Room kRooms[] = {
    {5, 1, "ship", kNone},          {6, 1, "ship", kNone},          {7, 1, "ship", kNone},
    {10, 1, "tomb", kSparks},       {11, 1, "tomb", kSoldiers},     {12, 1, "tomb", kSparks},
    {13, 1, "tomb", kNone},         {14, 1, "tomb", kNone},         {15, 1, "tomb", kNone},
    {16, 1, "tomb", kNone},         {20, 2, "station", kSparks},    {21, 2, "station", kNone},
    {22, 2, "station", kNone},      {23, 2, "station", kNone},      {24, 2, "station", kNone},
    {25, 2, "station", kNone},      {26, 2, "station", kNone},      {27, 2, "station", kNone},
    {28, 2, "station", kNone},      {29, 2, "station", kNone},      {30, 2, "station", kSparks},
    {40, 3, "crystal", kSparks},    {41, 3, "crystal", kNone},      {42, 3, "crystal", kNone},
    {43, 3, "crystal", kNone},      {50, 4, "lab", kSparks, 900},        {51, 4, "lab", kNone},
    {52, 4, "lab", kNone},          {53, 4, "lab", kSparks},        {54, 4, "lab", kNone},
    {64, 5, "city", kNone},         {65, 5, "city", kNone},         {66, 5, "city", kNone},
    {67, 5, "city", kSparks},       {68, 5, "city", kNone},         {69, 5, "city", kNone},
    {70, 5, "city", kNone},         {71, 5, "city", kNone},         {81, 5, "reptile base", kNone},
    {82, 5, "reptile base", kNone}, {83, 5, "reptile base", kNone}, {93, 5, "robot base", kNone},
    {94, 5, "robot base", kNone},   {95, 5, "robot base", kSparks}, {96, 5, "robot base", kNone},
    {98, 6, "ship", kNone},         {99, 6, "ship", kNone},
};

using Clock = std::chrono::steady_clock;

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The clocks of one run of frames: wall time per frame, CPU time in total.
struct Run {
  std::vector<double> frameUs;
  long drawCalls = 0;  // headless, in the sampled frames: calls recorded
  double fill = 0;     // and the pixels they cover, before clipping
  long sampled = 0;
  double process = 0, thread = 0;  // seconds
  double process0 = 0, thread0 = 0;

  void Begin() {
    process0 = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    thread0 = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  }
  void End() {
    process += CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - process0;
    thread += CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - thread0;
  }
  // From the frames' own times, so that the run's bookkeeping between frames counts
  // in no figure but the CPU times.
  double Fps() const {
    double us = 0;
    for (double t : frameUs) us += t;
    return us > 0 ? double(frameUs.size()) / us * 1e6 : 0;
  }
  double Percentile(double p) const {
    if (frameUs.empty()) return 0;
    std::vector<double> v = frameUs;
    const std::size_t k = std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5));
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(k), v.end());
    return v[k];
  }
};

bool g_headless = false;

void PrintHeader() {
  std::printf("%-22s %10s %11s %11s %10s %10s %7s %7s  %s\n", "", "frames/s", "process us",
              "thread us", "median us", "p99 us", g_headless ? "draws" : "",
              g_headless ? "fill" : "", "");
}

void PrintRow(const char* name, const Run& r, const char* note = "") {
  const double n = double(r.frameUs.size());
  // The CPU times cover the sampled, untimed frames too.
  const double cpuFrames = n + double(g_headless ? r.sampled : 0);
  if (n == 0) {
    std::printf("%-22s (no frames) %s\n", name, note);
    return;
  }
  std::string draws, fill;
  if (g_headless) {
    const double k = double(std::max(1L, r.sampled));
    draws = std::to_string(long(double(r.drawCalls) / k + 0.5));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", r.fill / k / (1024.0 * 768.0));
    fill = buf;
  }
  std::printf("%-22s %10.0f %11.1f %11.1f %10.1f %10.1f %7s %7s  %s\n", name, r.Fps(),
              r.process / cpuFrames * 1e6, r.thread / cpuFrames * 1e6, r.Percentile(0.5),
              r.Percentile(0.99),
              draws.c_str(), fill.c_str(), note);
}

// What the frame drawn so far asks of the rasteriser: its calls, and the pixels they
// cover (scaled, before clipping), which is what a software GL pays for.
void AddFrame(Run* run) {
  ++run->sampled;
  for (const DrawCall& c : DrawTrace()) {
    if (c.kind == DrawKind::Flip) continue;
    ++run->drawCalls;
    double area = 0;
    if (c.kind == DrawKind::Image && c.image) area = double(c.image->width) * c.image->height;
    else if (c.kind == DrawKind::Rect) area = c.x2 * c.y2;
    else if (c.kind == DrawKind::Text) area = 8.0 * 16.0 * double(c.text.size());
    else if (c.kind == DrawKind::Cls) area = 1024.0 * 768.0;
    run->fill += std::fabs(area * c.sx * c.sy);
  }
}

// Leaves a loop of the game from the frame hook or the call trace.
struct Leave {};

long g_hookCalls = 0;   // frame hook calls since the current frame began
bool g_inScene = false;  // the room ran a blocking scene of its own

// A room that runs a scene of its own (its own loop of flips, or headless of waits)
// is pressed on with Enter, and left after a while; its figures are then not those
// of play. Headless, the hook also runs at every Delay.
void OnHookInRoom(long) {
  if (++g_hookCalls <= 1) return;
  g_inScene = true;
  if (g_hookCalls % 2 == 0) KeyPressEvent(KEY_ENTER);
  else ReleaseAllKeys();
  if (g_hookCalls > 2000) throw Leave{};
}

// Offscreen the waits for a key sleep without flipping: a hazard the hero touched
// leaves the room before its fade begins.
void OnCallInRoom(const String& name) {
  if (name == "FadeAtEnergyLoss" || name == "PressEnterToContinue") throw Leave{};
}

void SetUpRoom(const Room& r, Float x) {
  SetAndResetNeededVars();  // a new game's snow, quassids and items
  ResetDrawState();
  SoundON = 1;
  MusicONOFF = 1;
  NewFade = 1.0f;
  GameOver = 0;
  DisableMovement = 0;
  CurrentWorld = r.world;
  SetupInNewLocation();
  Screen = r.room;
  PrepValuesForScreen(r.room);
  Xpos = x;
  Ypos = 260;
  Retning = 1;
  Idle = 1;
  if (r.extra & kSoldiers)
    for (Int i = 1; i <= 3; ++i) AddEnemies(400 + 75 * i, 250, 1, r.room, i % 2);
  // A remark of the hero's, up for the whole run.
  AddDialogBubbleTime(22, 8, 1, "Now what?", "", 1, 1000000, 0);
}

// Where the hero stands: the first of these places where the warm-up frames run as
// play does (no hazard touched, no scene, the room kept).
constexpr Float kPlaces[] = {420, 160, 700, 880, 300, 560};

// One frame of the run; false once the room left play.
bool Frame(const Room& r, int f, int warmUp, Run* run) {
  // Sparks as the room makes them, renewed before the last have fallen.
  if ((r.extra & kSparks) && (f + warmUp) % 40 == 0) AddParticleCluster(500, 300, 6, 24, 255, 212, 8);
  if (g_headless) {
    ClearDrawTrace();
    ClearSoundTrace();
  }
  g_hookCalls = 0;
  if (f == 0) run->Begin();
  // Headless, every eighth frame records its draws for the figures and is not timed:
  // the timed ones are the game's logic alone.
  const bool sample = g_headless && f >= 0 && f % 8 == 0;
  if (g_headless) SetDrawTraceRecording(sample);
  const Clock::time_point t0 = Clock::now();
  PlayFrame();
  FinishGL();
  if (f >= 0 && !sample)
    run->frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  if (sample) AddFrame(run);
  return !g_inScene && LoseEnergy == 0 && GameOver == 0 && Screen == r.room;
}

// One room for `frames` frames after a few untimed ones.
Run PlayRoom(const Room& r, int frames, std::string* note) {
  Run run;
  run.frameUs.reserve(std::size_t(frames));
  SetFrameHook(OnHookInRoom);
  // Only offscreen: headless the hook sees every wait, and the trace would cost.
  if (!g_headless) SetCallTrace(OnCallInRoom);
  const int warmUp = std::max(10, frames / 20);
  std::vector<Float> places(std::begin(kPlaces), std::end(kPlaces));
  // Where the room's creature never reaches (it does after the warm-up).
  if (r.place > 0) places.insert(places.begin(), r.place);
  bool clean = false;
  Float place = places[0];
  for (Float x : places) {
    place = x;
    SetUpRoom(r, x);
    g_inScene = false;
    clean = true;
    try {
      for (int f = -warmUp; f < 0 && clean; ++f) clean = Frame(r, f, warmUp, &run);
    } catch (const Leave&) {
      clean = false;
    }
    if (clean) break;
  }
  bool left = false;
  if (clean) {
    try {
      for (int f = 0; f < frames; ++f) Frame(r, f, warmUp, &run);
    } catch (const Leave&) {
      left = true;
    }
    if (!run.frameUs.empty()) run.End();
  }
  SetFrameHook(nullptr);
  SetCallTrace(nullptr);
  if (!clean) {
    *note += "no place without a hazard; not timed";
    run.frameUs.clear();
    return run;
  }
  if (place != kPlaces[0] && place != r.place) *note += "hero at x " + std::to_string(int(place)) + "; ";
  if (left) *note += "left before the end; ";
  if (g_inScene) *note += "ran a scene of its own; ";
  if (LoseEnergy != 0) *note += "hero hit; ";
  if (Screen != r.room) *note += "left for room " + std::to_string(Screen) + "; ";
  if (GameOver != 0) *note += "ended the game; ";
  return run;
}

int RunMode(bool headless, int frames, int only) {
  g_headless = headless;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (headless) {
    SetPlatformMode(PlatformMode::Headless);
  } else {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SetPlatformMode(PlatformMode::Offscreen);
  }
  PlatformStart();
  const std::string home = EnterBenchFolders();
  if (home.empty()) return 1;
  SetFramePacing(false);
  RegisterEmbeddedFiles();

  // The real start-up; then the main menu's own loop, each pass one frame.
  const int menuFrames = frames;
  Run menu;
  menu.frameUs.reserve(std::size_t(menuFrames));
  Clock::time_point last;
  long lastFrame = 0;
  double startUpMs = 0;
  const Clock::time_point start = Clock::now();
  SetFrameHook([&](long frame) {
    if (frame < 2 || frame == lastFrame) return;  // 1 is the loading screen
    lastFrame = frame;
    FinishGL();
    const Clock::time_point now = Clock::now();
    if (frame == 2) {
      startUpMs = std::chrono::duration<double, std::milli>(now - start).count();
      menu.Begin();
    } else {
      menu.frameUs.push_back(std::chrono::duration<double, std::micro>(now - last).count());
    }
    if (headless) {
      if (frame > 2 && frame % 8 == 0) AddFrame(&menu);
      ClearDrawTrace();
    }
    last = Clock::now();
    if (long(menu.frameUs.size()) >= menuFrames) {
      menu.End();
      throw Leave{};
    }
  });
  try {
    StartUpAndRun();
  } catch (const Leave&) {
  }
  SetFrameHook(nullptr);
  if (menu.frameUs.empty()) {
    std::printf("%s: the main menu never showed\n", headless ? "headless" : "offscreen");
    return 1;
  }

  std::printf("\n== real play, %s: %d frames a room, start-up %.0f ms ==\n",
              headless ? "headless (game logic alone)" : "offscreen GL, each frame finished",
              frames, startUpMs);
  std::printf("frames/s and median, p99: from the wall time of each frame; process, thread: CPU\n"
              "time a frame of the whole process and of the main thread%s\n",
              headless ? ";\ndraws: draw calls a frame; fill: the screens' worth of pixels they cover" : "");
  PrintHeader();
  PrintRow("main menu", menu);
  Run total;
  double slowest = 1e300;
  std::string slowestName = "main menu";
  auto consider = [&](const Run& r, const std::string& name) {
    const double fps = r.Fps();
    if (fps < slowest) {
      slowest = fps;
      slowestName = name;
    }
    total.frameUs.insert(total.frameUs.end(), r.frameUs.begin(), r.frameUs.end());
    total.drawCalls += r.drawCalls;
    total.fill += r.fill;
    total.sampled += r.sampled;
    total.process += r.process;
    total.thread += r.thread;
  };
  consider(menu, "main menu");
  for (const Room& r : kRooms) {
    if (only > 0 && r.room != only) continue;
    std::string note;
    const Run run = PlayRoom(r, frames, &note);
    const std::string name = "room " + std::to_string(r.room) + " (" + r.area + ")";
    PrintRow(name.c_str(), run, note.c_str());
    if (!run.frameUs.empty()) consider(run, name);
    std::fflush(stdout);
  }
  PrintRow("all", total);
  const double aim = headless ? kAimHeadless : kAimOffscreen;
  std::printf("slowest: %s at %.0f frames/s (aim: at least %.0f) %s\n", slowestName.c_str(),
              slowest, aim, slowest >= aim ? "met" : "NOT MET");
  // Headless, the aim is that a whole story replays in seconds: over all rooms.
  if (headless)
    std::printf("all rooms: %.0f frames/s (aim: at least %.0f) %s\n", total.Fps(), aim,
                total.Fps() >= aim ? "met" : "NOT MET");
  std::fflush(stdout);
  std::filesystem::remove_all(home);
  // The game's own exit: nothing of its state is torn down behind it.
  std::_Exit(0);
}

// Runs this benchmark again in a fresh process for one mode.
int Child(const char* self, const char* mode, const char* frames) {
  std::vector<char*> args = {const_cast<char*>(self), const_cast<char*>(mode)};
  if (frames) args.push_back(const_cast<char*>(frames));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, args.data(), environ) != 0) return 1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool headless = argc > 1 && std::strcmp(argv[1], "--headless") == 0;
  const bool offscreen = argc > 1 && std::strcmp(argv[1], "--offscreen") == 0;
  const char* framesArg = argc > 2 ? argv[2] : nullptr;
  if (!headless && !offscreen) {
    // A figure never fails the run: the exit status only says it could not run.
    const int a = Child(argv[0], "--offscreen", framesArg);
    const int b = Child(argv[0], "--headless", framesArg);
    return a || b;
  }
  // Headless frames are cheap: more of them give steadier figures.
  const int frames = framesArg ? std::max(10, std::atoi(framesArg)) : headless ? 3000 : 300;
  return RunMode(headless, frames, argc > 3 ? std::atoi(argv[3]) : 0);
}
