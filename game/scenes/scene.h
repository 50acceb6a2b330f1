// The frame every blocking scene and every inner frame loop of a room shares:
// passes, fade levels, grab fades, the locks on the player and the waits on the
// bubble list.
#pragma once

#include <functional>
#include <optional>

#include "platform/platform.h"

using PassDraw = std::function<void()>;

// How a fade's loop compares its level with the bound after each step.
enum class FadeWhile { Above, AtLeast, AtMost, Below };

// A fade of `level`: it starts at `from`; each pass clears the screen, runs `draw`
// (which takes its alpha from the level itself), steps the level by `step` and
// flips. Passes repeat while the stepped level still passes the test against
// `bound`; then the level is set to `end` when one is given (the last step
// overshoots). Levels are 32-bit floats, which the pass counts rely on. Answers the
// number of passes.
int RunFade(Float& level, Float from, Float step, FadeWhile test, Float bound,
            std::optional<Float> end, const PassDraw& draw);
// From 1 while above 0, then exactly 0: 51 passes at a step of 0.02, 101 at 0.01.
int FadeLevelOut(Float& level, Float step, const PassDraw& draw);
// From 0 while at most 1, then exactly 1.
int FadeLevelIn(Float& level, Float step, const PassDraw& draw);
// From 1 down by 0.02 while at least `target`; the level is left where it ended.
int DimLevel(Float& level, Float target, const PassDraw& draw);

// A fixed pause of a scene, in milliseconds, with the last picture left on screen;
// skipped once the window is asked to close, so the game is soon left.
void ScenePause(Int ms);

// Passes of a loop ended by its own test: clear, draw, flip while `more()` holds
// before the pass. Answers the number of passes.
int RunPasses(const std::function<bool()>& more, const PassDraw& draw);

// The picture drawn since the last flip, copied once into Bufferscreen.
void GrabScreen();
// The grab from 1 down by 0.02 in f1 while above 0 or, for a dimming to `target`
// above 0, while at least the target; alpha 1 afterwards.
int GrabFadeOut(Float target = 0.0f);
// The grab from 0 up by 0.02 in f1 while at most 1; alpha 1 afterwards.
int GrabFadeIn();

// The two shared grab fades of the scenes, on `Fade`: in from black in 51 passes;
// out from 1 while at least 0.1 in 46 passes, the last at 0.1, so the next picture
// follows without a black frame. Both need the picture in Bufferscreen.
Int FadeIn();
Int FadeOut();

// A sequence takes the player over: both locks set.
void LockPlayer();
// Gives the player back: both locks 0, no pose (OverrideFrame, Examining, Idle 0)
// and the idle counter preset so the idle animation follows soon.
void ReleasePlayer(Int idleCounter);

// The wait on the bubble list: true once at most `count` bubbles remain. Waits
// for an exact count use it as well: a normal run reaches the count one bubble at a
// time, so the answer comes on the same frame, while two bubbles that expire on
// one frame can no longer step over the count and hold the game for good. Ask it
// only once the waiting step's own bubbles are queued.
bool BubblesAtMost(Int count);
// A blocking wait: passes until at most `count` bubbles remain. The pass must run
// ShowDialogBubbles, or the list never drains.
int PassesUntilBubblesAtMost(Int count, const PassDraw& draw);
