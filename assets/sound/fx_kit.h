// Building blocks for the sound effects: knocks, thuds, glass, sparks, whooshes,
// explosions, voices. Each adds into a mono buffer at a time given in seconds and
// grows the buffer when it runs past its end.
#pragma once

#include <functional>
#include <vector>

#include "assets/sound/synth_kit.h"

namespace fx {

using snd::Mono;
using snd::Rng;
using Curve = std::function<double(double t)>;  // t in seconds from the event's start

inline std::size_t At(double sec, double rate) { return snd::Samples(sec, rate); }
inline Mono Buffer(double sec, double rate) { return Mono(snd::Samples(sec, rate), 0.0f); }

// Adds f(t) for sec seconds from `at`; f gets the time from the event's start.
template <class F>
void Gen(Mono& m, double at, double sec, double rate, F&& f) {
  std::size_t start = At(at, rate), n = At(sec, rate);
  if (start + n > m.size()) m.resize(start + n, 0.0f);
  for (std::size_t i = 0; i < n; ++i) m[start + i] += float(f(double(i) / rate));
}

enum class Material { Wood, Metal, Glass, Plastic, Stone };
// A struck object: a few modes of the material around hz plus a contact click.
void Knock(Mono& m, double at, double rate, Rng& rng, Material mat, double hz, double amp,
           double ring = 1.0);
// A dull impact: a falling sine body and a low noise puff.
void Thud(Mono& m, double at, double rate, Rng& rng, double hz, double amp, double t60);
// Breaking glass: a crack, then pieces falling and ringing for sec seconds.
void Shatter(Mono& m, double at, double rate, Rng& rng, double sec, double amp, int pieces);
// An explosion of roughly sec seconds; size 0..1 scales body and debris.
void Explosion(Mono& m, double at, double rate, Rng& rng, double sec, double amp, double size);
// Electric sparks, `density` per second, with an optional mains buzz under them.
void Crackle(Mono& m, double at, double sec, double rate, Rng& rng, double amp, double density,
             double buzzHz = 0.0, double buzzAmp = 0.0);
// Air rushing past: band-passed noise sweeping f0 -> fPeak -> back down.
void Whoosh(Mono& m, double at, double sec, double rate, Rng& rng, double amp, double f0,
            double fPeak, double q = 1.4);

enum class Wave { Sine, Triangle, Square, Saw };
// A tone gliding exponentially from f0 to f1; decays by t60 (0: holds), short fades.
void Chirp(Mono& m, double at, double sec, double rate, double f0, double f1, double amp,
           Wave wave = Wave::Sine, double t60 = 0.0, double attack = 0.003);
void Beep(Mono& m, double at, double sec, double rate, double hz, double amp,
          Wave wave = Wave::Square);
// A small bubble: a rising sine that dies away.
void Bubble(Mono& m, double at, double rate, double hz, double sec, double amp);
// Band-limited noise with a linear attack and release.
void Hiss(Mono& m, double at, double sec, double rate, Rng& rng, double amp, double loHz,
          double hiHz, double attack, double release);
// A steady tone of harmonics (harm[k] is the level of harmonic k+1).
void Hum(Mono& m, double at, double sec, double rate, double hz, double amp,
         const std::vector<double>& harm, double attack, double release);
// Friction of wood or metal: irregular stick-slip pulses through body resonances.
void Creak(Mono& m, double at, double sec, double rate, Rng& rng, double amp,
           const Curve& pulsesPerSec, double bodyHz, const Curve& level);
// Metal scraping on metal: noise through a few narrow resonances, jittering.
void Scrape(Mono& m, double at, double sec, double rate, Rng& rng, double amp,
            const std::vector<double>& freqs, const Curve& level);
// Liquid hitting something: a noisy slap and a spray of droplets.
void Splash(Mono& m, double at, double rate, Rng& rng, double amp, double size);
// A motor or servo: buzzy tone following hz(t) with level(t).
void Motor(Mono& m, double at, double sec, double rate, Rng& rng, double amp, const Curve& hz,
           const Curve& level, double brightness = 6.0);

// Vowel formants (Hz) for the creature voices.
struct Vowel {
  double f1, f2, f3;
};
inline constexpr Vowel kA{760, 1150, 2500}, kO{520, 860, 2400}, kU{330, 800, 2250},
    kUh{620, 1200, 2400}, kE{520, 1800, 2500}, kR{480, 1250, 1650};
// A voiced grunt or groan: glottal buzz through three formants, pitch(t) in Hz,
// vowel(t) as a blend of formants, breath(t) 0..1 mixes aspiration noise.
void Voice(Mono& m, double at, double sec, double rate, Rng& rng, double amp, const Curve& pitch,
           const std::function<Vowel(double)>& vowel, const Curve& level, const Curve& breath,
           double rough = 0.0);
Vowel Blend(const Vowel& a, const Vowel& b, double t);

}  // namespace fx
