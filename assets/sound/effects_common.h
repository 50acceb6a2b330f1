// What every effect file shares: the last steps from a mono sketch to the
// studio's stereo buffer (a little width, a little room, level, emit).
#pragma once

#include "assets/sound/fx_kit.h"
#include "assets/sound/synth_kit.h"
#include "assets/studio/studio.h"

namespace fx {

struct Space {
  double width = 0.5;  // pseudo-stereo amount
  double pan = 0.0;
  double room = 0.3;   // reverb size
  double wet = 0.1;    // reverb level
  double tail = 0.5;   // seconds the reverb may add
};

inline void Deliver(studio::Pcm& out, const studio::SoundSpec& entry, snd::Stereo s,
                    const Space& sp = {}, const snd::Level& lv = {}) {
  if (sp.wet > 0) snd::AddReverb(s, entry.rate, sp.room, 0.5, sp.wet, sp.tail);
  snd::Finish(s, entry.rate, lv);
  snd::Emit(out, entry, s);
}

inline void Deliver(studio::Pcm& out, const studio::SoundSpec& entry, const Mono& m,
                    const Space& sp = {}, const snd::Level& lv = {}) {
  Deliver(out, entry, snd::Widen(m, entry.rate, sp.width, sp.pan), sp, lv);
}

}  // namespace fx
