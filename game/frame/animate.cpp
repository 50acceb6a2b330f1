/*
 * Steps global animation frames, with runs and speeds kept in two tables. A table row expands to a
 * function that builds a temporary Member over its two globals and hands it to Step, so the
 * globals are the only state that lasts between calls. Members sharing a pair therefore start from
 * whatever frame and tick the last one left. AnimateOmbrel is written out, as it moves several
 * counters on one tick.
 */
#include "game/frame/animate.h"

#include "game/frame/state.h"

namespace {

// A frame or tick global of either width; a Byte store keeps the low 8 bits.
struct Counter {
  // One pointer is set and the other null; Get and Set test i first and otherwise follow b
  // unchecked.
  Int* i = nullptr;
  Byte* b = nullptr;
  Int Get() const { return i ? *i : Int(*b); }
  void Set(Int v) const {
    if (i) *i = v;
    else *b = ToByte(v);
  }
};
// The overload follows the global's declared type, so a table row need not give its width.
Counter Ref(Int& v) { return Counter{&v, nullptr}; }
Counter Ref(Byte& v) { return Counter{nullptr, &v}; }

// One member: its pair of globals, the run from `first` to `last` (either
// direction) and the tick limit (the frame steps once every limit + 1 calls).
struct Member {
  Counter frame, tick;
  Int first, last, limit;
};

bool Rising(const Member& m) { return m.first <= m.last; }
bool PastEnd(const Member& m, Int v) { return Rising(m) ? v > m.last : v < m.last; }

void Step(const Member& m) {
  // Another member may have left the shared frame beyond this run: with PelkaFrame at 29, a run of
  // 0 to 6 restarts at once, without waiting for the tick.
  if (PastEnd(m, m.frame.Get())) m.frame.Set(m.first);
  m.tick.Set(WrapAdd(m.tick.Get(), 1));
  // A tick left high by a slower member steps on the next call: 20 becomes 21, above a limit of 7.
  if (m.tick.Get() > m.limit) {
    m.tick.Set(0);
    const Int f = m.frame.Get();
    m.frame.Set(Rising(m) ? WrapAdd(f, 1) : WrapSub(f, 1));
    // Reads the frame back, so the test sees the value as stored. In the run 29 to 23, 23 steps to
    // 22 and returns to 29.
    if (PastEnd(m, m.frame.Get())) m.frame.Set(m.first);
  }
}

}  // namespace

// name, frame, tick, first, last, calls per step
#define PLAIN_MEMBERS(X)                                                  \
  X(AnimatePelkaForwards2, Frame, FrameDelay, 0, 6, 8)                    \
  X(AnimateIdle, IdleFrame, FrameDelay, 0, 7, 10)                         \
  X(AnimateWorkFrames, WorkFrame, FrameDelay, 0, 19, 10)                  \
  X(AnimateIdleNPC, IdleFrameNPC, FrameDelayNPC, 0, 8, 10)                \
  X(AnimateConsoleRoomColumnFrame, ConsoleRoomColumnFrame, FrameDelay2, 0, 14, 10) \
  X(AnimateKneal, KnealFrame, KnealDelay, 0, 6, 5)                        \
  X(AnimatePelkaForwards, PelkaFrame, PelkaFrameDelay, 0, 6, 8)           \
  X(AnimatePelkaBackwards, PelkaFrame, PelkaFrameDelay, 29, 23, 9)        \
  X(AnimatePelkaBackwardsLow, PelkaFrame, PelkaFrameDelay, 6, 0, 9)       \
  X(AnimatePelkaBackwardsLowV2, PelkaFrame, PelkaFrameDelay, 5, 0, 9)     \
  X(AnimateIdlePelka, PelkaFrame, PelkaFrameDelay, 0, 5, 25)              \
  X(Animate2FramesFast, OmbrelFrame, OmbrelFrameDelay, 0, 1, 19)          \
  X(Animate3FramesFast, OmbrelFrame, OmbrelFrameDelay, 0, 2, 9)           \
  X(Animate3FramesSlow2, OmbrelFrame, OmbrelFrameDelay, 0, 2, 17)         \
  X(Animate4FramesSlow, OmbrelFrame, OmbrelFrameDelay, 0, 3, 17)          \
  X(Animate4FramesSlower, OmbrelFrame, OmbrelFrameDelay, 0, 3, 25)        \
  X(Animate4SlowFrames, GrendakFrame, GrendakFrameDelay, 0, 3, 91)        \
  X(AnimateGrendak, GrendakFrame, GrendakFrameDelay, 0, 4, 10)            \
  X(Animate3GrendakFrames, GrendakFrame, GrendakFrameDelay, 0, 2, 26)     \
  X(TapThyFeet, GrendakFrame, GrendakFrameDelay, 0, 1, 33)                \
  X(AnimateDraskan2, DraskanFrame, DraskanFrameDelay, 0, 6, 13)           \
  X(AnimateDraskanScreen71, DraskanFrame, DraskanFrameDelay, 0, 3, 25)    \
  X(AnimateShiftgate, ShiftgateFrame, ShiftgateFrameDelay, 0, 2, 17)      \
  X(AnimateZorvaks, ZorvakFrame, ZorvakFrameDelay, 0, 2, 13)              \
  X(Animate3Frames2, Frame3, Frame3Delay, 0, 2, 13)                       \
  X(Animate3FramesSlow, DazedFrame, DazedDelay, 0, 2, 81)                 \
  X(AnimateTobble, TobbleFrame, TobbleFrameDelay, 1, 4, 9)

// The members that a caller can hold still with a non-zero argument.
#define PAUSED_MEMBERS(X)                                 \
  X(Animate, Frame, FrameDelay, 0, 6, 8)                  \
  X(AnimateBackwards, Frame, FrameDelay, 6, 0, 8)         \
  X(AnimateDraskan, DraskanFrame, DraskanFrameDelay, 0, 7, 13)

// The limit is calls - 1: for 8 calls it is 7, and a tick starting at 0 passes it on the eighth
// call.
#define DEFINE_PLAIN(name, frame, tick, first, last, calls) \
  Int name() {                                              \
    Step(Member{Ref(frame), Ref(tick), first, last, calls - 1}); \
    return 0;                                               \
  }
#define DEFINE_PAUSED(name, frame, tick, first, last, calls)      \
  Int name(Int paused) {                                          \
    if (paused != 0) return 0;                                    \
    Step(Member{Ref(frame), Ref(tick), first, last, calls - 1});  \
    return 0;                                                     \
  }

// Each row becomes a function here, but animate.h declares them by hand, so a new row needs a
// declaration there too.
PLAIN_MEMBERS(DEFINE_PLAIN)
PAUSED_MEMBERS(DEFINE_PAUSED)

#undef DEFINE_PLAIN
#undef DEFINE_PAUSED

// The ship's lights, the ship itself and room 11's two-phase lamps step together;
// the entry test looks at the light, which has the shortest run.
Int AnimateOmbrel() {
  if (OmbrelLightFrame > 2) OmbrelLightFrame = 0;
  OmbrelFrameDelay = WrapAdd(OmbrelFrameDelay, 1);
  if (OmbrelFrameDelay > 13) {
    OmbrelFrameDelay = 0;
    OmbrelFrame = WrapAdd(OmbrelFrame, 1);
    if (OmbrelFrame > 4) OmbrelFrame = 0;
    OmbrelLightFrame = WrapAdd(OmbrelLightFrame, 1);
    if (OmbrelLightFrame > 2) OmbrelLightFrame = 0;
    // The lamp pair repeats every four steps: scr11a, scr11b go 0 0, 1 0, 0 1, 1 1 and back to 0
    // 0.
    scr11a = WrapAdd(scr11a, 1);
    if (scr11a > 1) {
      scr11a = 0;
      scr11b = scr11b == 0 ? 1 : 0;
    }
  }
  return 0;
}
