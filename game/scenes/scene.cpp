/*
 * Supplies the loops that blocking scenes are built from. RunFade is the core: the named fades
 * differ in start, step, end test and final level, and the grab fades use it to redraw
 * Bufferscreen, which GrabScreen must have filled first. RunPasses does the same for loops with
 * their own condition, including the wait on the bubble list. The lock functions just set shared
 * flags.
 */
#include "game/scenes/scene.h"

#include "game/frame/calltrace.h"
#include "game/frame/mainloop.h"
#include "game/frame/state.h"

namespace {

bool Holds(FadeWhile test, Float level, Float bound) {
  switch (test) {
    case FadeWhile::Above: return level > bound;
    case FadeWhile::AtLeast: return level >= bound;
    case FadeWhile::AtMost: return level <= bound;
    case FadeWhile::Below: return level < bound;
  }
  // Reached only by a value outside the enumerators; the fade then ends after one pass.
  return false;
}

void DrawGrabAt(Float alpha) {
  SetAlpha(alpha);
  DrawImage(Bufferscreen, 0, 0, 0);
}

}  // namespace

// At least one pass runs, and `step` must lead toward failing the test or the loop never ends.
// `draw` sees the level before the step, so the first picture is at `from`. Dimming to 0.5 shows
// its last picture near 0.5 and leaves the level near 0.48. `level` must be the same variable that
// `draw` reads.
int RunFade(Float& level, Float from, Float step, FadeWhile test, Float bound,
            std::optional<Float> end, const PassDraw& draw) {
  int passes = 0;
  level = from;
  do {
    Cls();
    draw();
    level = level + step;
    FlipScreen();
    ++passes;
  } while (Holds(test, level, bound));
  if (end) level = *end;
  return passes;
}

// `step` is given as a positive number and negated here.
int FadeLevelOut(Float& level, Float step, const PassDraw& draw) {
  return RunFade(level, 1.0f, -step, FadeWhile::Above, 0.0f, 0.0f, draw);
}

int FadeLevelIn(Float& level, Float step, const PassDraw& draw) {
  return RunFade(level, 0.0f, step, FadeWhile::AtMost, 1.0f, 1.0f, draw);
}

int DimLevel(Float& level, Float target, const PassDraw& draw) {
  return RunFade(level, 1.0f, -0.02f, FadeWhile::AtLeast, target, std::nullopt, draw);
}

void ScenePause(Int ms) {
  if (ClosePending() == 0) Delay(ms);
}

// Unlike RunFade, this may run no pass at all, when `more()` is false at the start.
int RunPasses(const std::function<bool()>& more, const PassDraw& draw) {
  int passes = 0;
  while (more()) {
    Cls();
    draw();
    FlipScreen();
    ++passes;
  }
  return passes;
}

void GrabScreen() { GrabImage(Bufferscreen, 0, 0, 0); }

// A target of 0 or less means a full fade with the strict test. No end value is given, so f1 stays
// one step past the bound.
int GrabFadeOut(Float target) {
  const int passes =
      target > 0.0f
          ? RunFade(f1, 1.0f, -0.02f, FadeWhile::AtLeast, target, std::nullopt,
                    [] { DrawGrabAt(f1); })
          : RunFade(f1, 1.0f, -0.02f, FadeWhile::Above, 0.0f, std::nullopt,
                    [] { DrawGrabAt(f1); });
  SetAlpha(1.0);
  return passes;
}

int GrabFadeIn() {
  const int passes = RunFade(f1, 0.0f, 0.02f, FadeWhile::AtMost, 1.0f, std::nullopt,
                             [] { DrawGrabAt(f1); });
  SetAlpha(1.0);
  return passes;
}

Int FadeIn() {
  TraceCall("FadeIn");
  RunFade(Fade, 0.0f, 0.02f, FadeWhile::Below, 1.0f, std::nullopt, [] { DrawGrabAt(Fade); });
  SetAlpha(1.0);
  return 0;
}

Int FadeOut() {
  TraceCall("FadeOut");
  RunFade(Fade, 1.0f, -0.02f, FadeWhile::AtLeast, 0.1f, std::nullopt, [] { DrawGrabAt(Fade); });
  SetAlpha(1.0);
  return 0;
}

void LockPlayer() {
  DisableMovement = 1;
  DialogInProgress = 1;
}

void ReleasePlayer(Int idleCounter) {
  DisableMovement = 0;
  DialogInProgress = 0;
  OverrideFrame = 0;
  Examining = 0;
  Idle = 0;
  IdleCounter = idleCounter;
}

bool BubblesAtMost(Int count) { return SpeechBubbles_list.Count() <= count; }

int PassesUntilBubblesAtMost(Int count, const PassDraw& draw) {
  return RunPasses([count] { return !BubblesAtMost(count); }, draw);
}
