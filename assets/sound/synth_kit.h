// The sound studio's DSP kit: oscillators, envelopes, filters, noise, delays and
// reverb, plus the finishing step every sound goes through (DC removal, fades,
// level). Everything is deterministic: noise comes from an explicitly seeded Rng.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "assets/studio/studio.h"

namespace snd {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTau = 2.0 * kPi;

// splitmix64: every sound owns its generator, so results never depend on threads.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : s_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
  }
  double Uniform() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0,1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  double Bipolar() { return 2.0 * Uniform() - 1.0; }
  int Int(int lo, int hi) { return lo + int(Next() % std::uint64_t(hi - lo + 1)); }  // inclusive
  bool Chance(double p) { return Uniform() < p; }

 private:
  std::uint64_t s_;
};
// A seed from a text (FNV-1a), so each sound's noise differs but never changes.
std::uint64_t Seed(const char* text);

inline double MidiHz(double midi) { return 440.0 * std::exp2((midi - 69.0) / 12.0); }
inline double DbGain(double db) { return std::pow(10.0, db / 20.0); }
inline double Clamp(double x, double lo, double hi) { return x < lo ? lo : (x > hi ? hi : x); }
inline double Lerp(double a, double b, double t) { return a + (b - a) * t; }
inline double Smooth(double x) {  // smoothstep on 0..1
  x = Clamp(x, 0.0, 1.0);
  return x * x * (3.0 - 2.0 * x);
}
// Level after t seconds of a decay that falls 60 dB in t60 seconds.
inline double Decay(double t, double t60) { return std::exp(-6.907755 * t / t60); }
// Exponential glide from a to b (both > 0) as t goes 0..1.
inline double ExpGlide(double a, double b, double t) { return a * std::pow(b / a, Clamp(t, 0.0, 1.0)); }

using Mono = std::vector<float>;
struct Stereo {
  Mono l, r;
  Stereo() = default;
  explicit Stereo(std::size_t n) : l(n, 0.0f), r(n, 0.0f) {}
  std::size_t Size() const { return l.size(); }
  void Resize(std::size_t n) {
    l.resize(n, 0.0f);
    r.resize(n, 0.0f);
  }
};

inline std::size_t Samples(double seconds, double rate) {
  return seconds <= 0 ? 0 : std::size_t(seconds * rate + 0.5);
}

// ---- Oscillators -------------------------------------------------------------

// sin(2 pi x) from a table; x in cycles, any value.
double SinCycles(double x);

// A phase accumulator in cycles [0, 1).
struct Phase {
  double p = 0.0;
  // Returns the phase before stepping by hz / rate.
  double Next(double hz, double rate) {
    double v = p;
    p += hz / rate;
    if (p >= 1.0) p -= 1.0;
    if (p >= 1.0 || p < 0.0) p -= std::floor(p);
    return v;
  }
};
// Band-limited waves (polyBLEP); dt = hz / rate.
double BlepSaw(double phase, double dt);
double BlepSquare(double phase, double dt, double width = 0.5);
inline double Triangle(double phase) { return 4.0 * std::fabs(phase - 0.5) - 1.0; }

// One decaying sinusoid of a modal model.
struct Partial {
  double hz;
  double amp;
  double t60;  // seconds to fall 60 dB
};
// Adds the ringing of the partials to out from offset on (growing out if needed).
// A short attack keeps the onset click-free; partials above Nyquist are skipped.
void AddPartials(Mono& out, std::size_t offset, const std::vector<Partial>& ps, double rate,
                 double gain, double attackSec = 0.0008, double maxSec = 8.0);

// ---- Envelopes ---------------------------------------------------------------

// Attack-decay-sustain-release for a note held `held` seconds; t from note start.
double Adsr(double t, double held, double a, double d, double s, double r);

// ---- Filters -----------------------------------------------------------------

class OnePole {
 public:
  void Lowpass(double hz, double rate) { a_ = 1.0 - std::exp(-kTau * hz / rate); }
  double Lp(double x) { return z_ += a_ * (x - z_); }
  double Hp(double x) { return x - Lp(x); }
  void Reset(double z = 0.0) { z_ = z; }

 private:
  double a_ = 1.0, z_ = 0.0;
};

class Biquad {
 public:
  void Lowpass(double hz, double q, double rate);
  void Highpass(double hz, double q, double rate);
  void Bandpass(double hz, double q, double rate);  // 0 dB at the centre
  void Peak(double hz, double q, double db, double rate);
  double Run(double x) {
    double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return y;
  }
  void Reset() { z1_ = z2_ = 0.0; }

 private:
  void Set(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0, z1_ = 0, z2_ = 0;
};

// State-variable filter (topology-preserving); cheap to retune every block.
class Svf {
 public:
  void Set(double hz, double q, double rate);
  void Run(double x) {
    double v3 = x - ic2_;
    double v1 = a1_ * ic1_ + a2_ * v3;
    double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0 * v1 - ic1_;
    ic2_ = 2.0 * v2 - ic2_;
    lp = v2;
    bp = v1;
    hp = x - k_ * v1 - v2;
  }
  double lp = 0, bp = 0, hp = 0;

 private:
  double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1, ic1_ = 0, ic2_ = 0;
};

// ---- Noise -------------------------------------------------------------------

class PinkNoise {
 public:
  double Next(Rng& rng);

 private:
  double b0_ = 0, b1_ = 0, b2_ = 0, b3_ = 0, b4_ = 0, b5_ = 0, b6_ = 0;
};
// A smooth random wander in [-1, 1]: a new target every `period` seconds or so.
class Wander {
 public:
  Wander(std::uint64_t seed, double period) : rng_(seed), period_(period) {}
  double Next(double rate) {
    if (pos_ >= len_) {
      from_ = to_;
      to_ = rng_.Bipolar();
      len_ = period_ * rng_.Range(0.6, 1.4);
      pos_ = 0;
    }
    double v = from_ + (to_ - from_) * Smooth(pos_ / len_);
    pos_ += 1.0 / rate;
    return v;
  }

 private:
  Rng rng_;
  double period_, from_ = 0, to_ = 0, len_ = 0, pos_ = 0;
};

class BrownNoise {
 public:
  double Next(Rng& rng) {
    z_ = 0.985 * z_ + 0.15 * rng.Bipolar();
    return z_ * 0.9;
  }

 private:
  double z_ = 0;
};

// ---- Delays and reverb -------------------------------------------------------

class DelayLine {
 public:
  explicit DelayLine(std::size_t maxSamples) : buf_(maxSamples + 2, 0.0f) {}
  void Push(double x) {
    pos_ = pos_ + 1 == buf_.size() ? 0 : pos_ + 1;
    buf_[pos_] = float(x);
  }
  // The sample pushed d pushes ago (d >= 0, fractional d interpolated).
  double Tap(double d) const;

 private:
  std::vector<float> buf_;
  std::size_t pos_ = 0;
};

// A stereo room after the classic comb / all-pass design.
class Reverb {
 public:
  // room 0..1 (size and decay), damp 0..1 (high loss), width 0..1.
  Reverb(double rate, double room, double damp, double width = 1.0);
  void Run(double inL, double inR, double& outL, double& outR);

 private:
  struct Comb {
    std::vector<float> buf;
    std::size_t i = 0;
    double store = 0;
  };
  struct Allpass {
    std::vector<float> buf;
    std::size_t i = 0;
  };
  Comb combs_[2][8];
  Allpass alls_[2][4];
  double feedback_, damp_, wet1_, wet2_;
};

// Adds reverb of the whole buffer into itself; the buffer grows by tailSec.
void AddReverb(Stereo& s, double rate, double room, double damp, double wet, double tailSec,
               double predelaySec = 0.0);
// Feedback echo (optionally ping-pong), darker on each repeat; grows by tailSec.
void AddEcho(Stereo& s, double rate, double delaySec, double feedback, double wet, double lpHz,
             bool pingPong, double tailSec);

// ---- Mixing ------------------------------------------------------------------

// Constant-power pan: -1 left, 0 centre, 1 right. Grows dst as needed.
void MixInto(Stereo& dst, const Mono& src, std::size_t offset, double gain, double pan);
void MixInto(Stereo& dst, const Stereo& src, std::size_t offset, double gain);
// Mono to stereo with a little width: a short, filtered echo on one side.
Stereo Widen(const Mono& m, double rate, double width, double pan = 0.0);
void AddInto(Mono& dst, const Mono& src, std::size_t offset, double gain);
// Evens out the two channels' energy (for sounds built from two independent halves).
void Balance(Stereo& s);

// ---- Finishing ---------------------------------------------------------------

struct Level {
  double peakDb = -3.0;     // target peak
  double maxRmsDb = -14.0;  // loudest 300 ms may not be louder than this
  double fadeIn = 0.002;    // seconds
  double fadeOut = 0.012;
  bool trim = true;         // drop the near-silent tail
  double minRmsDb = -20.0;  // quieter (peaky) sounds are lifted towards this...
  double maxBoostDb = 5.0;  // ...by at most this much, their peaks limited
};
void Finish(Stereo& s, double rate, const Level& lv = {});
void Finish(Mono& m, double rate, const Level& lv = {});
// Hands the result to the studio at the catalogue's rate and channel count.
void Emit(studio::Pcm& out, const studio::SoundSpec& entry, const Stereo& s);
void Emit(studio::Pcm& out, const studio::SoundSpec& entry, const Mono& m);

// Seamless loop of loopLen samples: the part past loopLen is crossfaded (equal
// power) into the head, so the last sample runs on into the first.
void MakeLoop(Stereo& s, std::size_t loopLen, std::size_t xfade);
// Loop for material with ringing tails: everything past loopLen is added onto the head.
void WrapTail(Stereo& s, std::size_t loopLen);

// Scales by gain and holds peaks under `ceiling` with a 2 ms look-ahead limiter.
void Limit(Stereo& s, double rate, double gain, double ceiling);

double Peak(const Stereo& s);
double MaxWindowRms(const Stereo& s, std::size_t window);

}  // namespace snd
