// The instruments of the tunes. Each renders one note from its onset; the
// caller mixes it in. vel (0..1) sets level and, for most, brightness.
#include <algorithm>
#include <cmath>

#include "assets/sound/music_engine.h"

namespace mus {

using snd::AddPartials;
using snd::Adsr;
using snd::Decay;
using snd::kPi;
using snd::kTau;
using snd::Mono;
using snd::Partial;
using snd::Phase;
using snd::Rng;
using snd::Samples;
using snd::SinCycles;

namespace {

// ---- Subtractive voices ------------------------------------------------------

struct Sub {
  // Oscillator count. Zero switches the saws off, which the square-only voices use together with
  // square = 1; Subtractive uses at most seven.
  int saws = 2;
  double detune = 8;    // cents between the outer saws
  double square = 0;    // square mixed in (0..1)
  double width = 0.5;
  // Level of the octave-down sine. Like noise, it is added on top of the oscillator mix, whereas
  // square is crossfaded against the saws.
  double sub = 0;       // sine an octave down
  double noise = 0;     // breath
  double cut = 4;       // cutoff as a multiple of the pitch
  // A floor on pitch times cut, applied before brightness, velocity and the envelope scale the
  // result, so the final cutoff can still end up below it.
  double minCut = 160;  // Hz: low notes keep some edge
  double cutEnv = 0;    // extra cutoff at the onset (multiple)
  double cutT = 0.1;
  double q = 0.7;
  double a = 0.01, d = 0.2, s = 0.8, r = 0.2;
  double vibRate = 0, vibDepth = 0, vibDelay = 0.2;  // depth in semitones
  // In semitones, negative to start flat. scoopT is a time constant, so about 37% of the bend is
  // left after scoopT seconds.
  double scoop = 0, scoopT = 0.05;                    // pitch bend into the note
  double drive = 0;
};

// Runs the oscillators through a low-pass filter, then the optional drive, then the envelope.
// Voices differ in the Sub they fill in, and Choir uses the result as raw material for its own
// filters. The buffer outlasts sec by the release time plus 10 ms, so the caller must expect notes
// to overlap.
Mono Subtractive(const Sub& p, double hz, double sec, double vel, double rate, Rng& rng,
                 double bright) {
  const std::size_t n = Samples(sec + p.r + 0.01, rate);
  Mono out(n);
  Phase ph[7], sq, sb;
  double det[7];
  // ph and det have seven slots, so a larger count is cut here before it can index past them.
  const int saws = std::min(p.saws, 7);
  for (int k = 0; k < saws; ++k) {
    // Random start phases keep the saws from lining up at the onset, where equal phases would add
    // into one sharp edge.
    ph[k].p = rng.Uniform();
    // Spreads the saws evenly over -1..1. Three saws give -1, 0 and 1, so a detune of 18 puts them
    // at -9, 0 and +9 cents. A single saw stays on pitch, and the test also avoids dividing by
    // zero.
    double x = saws > 1 ? (2.0 * k / (saws - 1) - 1.0) : 0.0;
    det[k] = std::exp2(p.detune * 0.5 * x / 1200.0);
  }
  snd::Svf f;
  // Scales the driven signal so that an input of 1 still comes out as 1. With drive 0.5 the
  // divisor is tanh(1.5), about 0.905.
  const double driveNorm = p.drive > 0 ? std::tanh(1.0 + p.drive) : 1.0;
  double f0 = hz;
  for (std::size_t i = 0; i < n; ++i) {
    double t = double(i) / rate;
    // The first sample satisfies this test too, so the filter has its coefficients before the
    // first Run. Updating once in 16 samples saves the costly exp2 and filter setup.
    if (i % 16 == 0) {  // control rate: pitch bends and the filter
      double bend = 0;
      if (p.vibDepth > 0)
        bend += p.vibDepth * SinCycles(p.vibRate * t) * snd::Smooth((t - p.vibDelay) / 0.4);
      if (p.scoop != 0) bend += p.scoop * std::exp(-t / p.scoopT);
      f0 = bend != 0 ? hz * std::exp2(bend / 12.0) : hz;
      // The cutoff follows the bent pitch. A 55 Hz note with cut 2.5 and minCut 220 uses the
      // floor, since 137.5 is lower; cutEnv 4 then opens it to 1100 Hz at the onset for vel and
      // bright of 1. Velocity 0 lowers the cutoff to 55% of its full value.
      double c = std::max(p.minCut, f0 * p.cut) * bright * (0.55 + 0.45 * vel) * (1.0 + p.cutEnv * std::exp(-t / p.cutT));
      f.Set(c, p.q, rate);
    }
    double osc = 0;
    // Without this test a square-only voice would divide zero by zero below, and the result would
    // poison the filter state for the rest of the note.
    if (saws > 0) {
      for (int k = 0; k < saws; ++k) {
        double fk = f0 * det[k];
        osc += snd::BlepSaw(ph[k].Next(fk, rate), fk / rate);
      }
      // Averaging keeps the level from growing with the number of saws.
      osc /= saws;
    }
    // A crossfade: at 0.4 the mix is 60% saw and 40% square. The square takes f0 without detune,
    // so it sits in the middle of the saws.
    if (p.square > 0) osc = osc * (1 - p.square) + p.square * snd::BlepSquare(sq.Next(f0, rate), f0 / rate, p.width);
    // Half of the bent pitch, so the sub follows vibrato and scoop along with the other
    // oscillators.
    if (p.sub > 0) osc += p.sub * SinCycles(sb.Next(f0 * 0.5, rate));
    if (p.noise > 0) osc += p.noise * rng.Bipolar();
    f.Run(osc);
    double y = f.lp;
    // Drive comes after the filter but before envelope and velocity, so the amount of saturation
    // does not change as the note fades.
    if (p.drive > 0) y = std::tanh(y * (1.0 + p.drive)) / driveNorm;
    out[i] = float(y * Adsr(t, sec, p.a, p.d, p.s, p.r) * vel);
  }
  return out;
}

// ---- FM ----------------------------------------------------------------------

struct Fm {
  // ratio is modulator over carrier frequency. index is the modulation depth in radians, and it
  // fades over indexT60 separately from the loudness.
  double ratio = 3.5, index = 2.5, indexT60 = 1.0, ampT60 = 3.0, attack = 0.002;
  bool damp = false;      // stop ringing when the note ends
  double release = 0.25;  // damping time
  double maxSec = 7.0;
};

// Two-operator FM: a sine at hz * ratio shifts the phase of a sine at hz. Without damp the length
// comes from the decay time alone and sec has no effect, so short notes ring on.
Mono FmNote(const Fm& p, double hz, double sec, double vel, double rate) {
  // Runs 20% past the decay time so the cut falls well into silence, unless maxSec comes first: an
  // ampT60 of 6 asks for 7.2 s and gets 7.
  double len = std::min(p.ampT60 * 1.2, p.maxSec);
  // The damped tail needs room after the note ends. A 0.5 s note with release 0.3 is cut at 0.89
  // s.
  if (p.damp) len = std::min(len, sec + p.release * 1.3);
  const std::size_t n = Samples(len, rate);
  Mono out(n);
  Phase pc, pm;
  for (std::size_t i = 0; i < n; ++i) {
    double t = double(i) / rate;
    // Harder notes get a deeper index as well as more level, so they sound brighter. Velocity 0
    // keeps 40% of the index.
    double I = p.index * (0.4 + 0.6 * vel) * Decay(t, p.indexT60);
    double m = SinCycles(pm.Next(hz * p.ratio, rate));
    // Phase counts in cycles while the index is in radians, hence the division by kTau.
    double c = SinCycles(pc.Next(hz, rate) + I * m / kTau);
    double env = std::min(1.0, t / p.attack) * Decay(t, p.ampT60);
    // Multiplies into the running decay instead of replacing it, and starts at 1 when t passes
    // sec, so there is no jump in level.
    if (p.damp && t > sec) env *= Decay(t - sec, p.release);
    out[i] = float(c * env * vel);
  }
  return out;
}

// ---- Plucked string (Karplus-Strong) -----------------------------------------

Mono Pluck(double hz, double sec, double vel, double rate, Rng& rng, double t60, double bright,
           double dampT60) {
  // The loop must be one period long for the string to be in tune. The averaging filter delays by
  // half a sample, so the ring buffer and the all-pass share the remaining N - 0.5.
  const double N = rate / hz;
  // At 44100 Hz and 440 Hz, N is 100.227, so D is 99 and frac 0.727. Whole samples alone would
  // leave high notes audibly off pitch. The minimum of 2 keeps the buffer usable at extreme
  // pitches.
  const std::size_t D = std::max<std::size_t>(2, std::size_t(std::floor(N - 0.5)));
  const double frac = N - 0.5 - double(D);
  // First-order all-pass coefficient that gives a low-frequency delay of frac samples; 0.727 gives
  // about 0.158.
  const double C = (1.0 - frac) / (1.0 + frac);
  std::vector<double> buf(D);
  snd::OnePole lp;
  // Filters the initial noise, which sets the tone of the pluck. At 220 Hz with bright 0.6 and vel
  // 1 the cutoff is 8.7 times the pitch, about 1914 Hz. The cap keeps it below half the sample
  // rate.
  lp.Lowpass(std::min(rate * 0.45, hz * (1.5 + 12.0 * bright * vel)), rate);
  double mean = 0;
  for (double& b : buf) {
    b = lp.Lp(rng.Bipolar());
    mean += b;
  }
  // The loop's averaging and all-pass filters both pass a constant offset unchanged, so one left
  // in the noise would circulate and fade only as slowly as the loop gain allows.
  mean /= double(D);
  for (double& b : buf) b -= mean;
  // Gain for one trip round the loop, chosen to reach -60 dB after t60 seconds. At 220 Hz and 1.9
  // s there are 418 trips, so g is about 0.9836. gDamp is the same sum for the damped string.
  const double g = std::pow(10.0, -3.0 / (hz * t60));
  const double gDamp = std::pow(10.0, -3.0 / (hz * dampT60));
  // Stops at whichever comes first: the natural decay, or the damping after the note ends.
  const double len = std::min(t60 * 1.1, sec + dampT60 * 1.2);
  const std::size_t n = Samples(len, rate);
  Mono out(n);
  double prev = 0, apx = 0, apy = 0;
  // The last 10 ms ramp down to avoid a click at the cut. A note shorter than that fades over its
  // whole length.
  const std::size_t fadeStart = n > Samples(0.01, rate) ? n - Samples(0.01, rate) : 0;
  for (std::size_t i = 0; i < n; ++i) {
    // This slot was written D samples ago, or holds the initial noise on the first lap. It must be
    // read before line-end feedback overwrites it below.
    std::size_t idx = i % D;
    double y = buf[idx];
    // Averaging neighbours weakens high frequencies more than low ones on each trip, so the tone
    // mellows as the string rings.
    double avg = 0.5 * (y + prev);
    prev = y;
    double ap = C * avg + apx - C * apy;
    apx = avg;
    apy = ap;
    double t = double(i) / rate;
    // The gain changes inside the loop, so damping builds up trip by trip and the string dies away
    // smoothly from the moment the note ends.
    buf[idx] = ap * (t < sec ? g : gDamp);
    double env = std::min(1.0, t / 0.0008);
    if (i >= fadeStart) env *= double(n - i) / double(n - fadeStart);
    out[i] = float(y * env * vel * 1.6);
  }
  return out;
}

// ---- Modal instruments -------------------------------------------------------

Mono Modal(const std::vector<Partial>& ps, double sec, double vel, double rate, double attack,
           double dampT60, double maxSec) {
  // Common back end for struck sounds: adds up decaying partials, then damps them if asked. A
  // dampT60 of 0 means the sound rings for maxSec whatever sec is; otherwise it ends soon after
  // the note does, at 1.364 s for a 1 s note with 0.28.
  Mono out;
  double len = maxSec;
  if (dampT60 > 0) len = std::min(len, sec + dampT60 * 1.3);
  AddPartials(out, 0, ps, rate, vel, attack, len);
  if (out.size() > Samples(len, rate)) out.resize(Samples(len, rate));
  // Damping starts at the sample where the note ends and multiplies the decay the partials already
  // have.
  if (dampT60 > 0)
    for (std::size_t i = Samples(sec, rate); i < out.size(); ++i)
      out[i] = float(out[i] * Decay(double(i) / rate - sec, dampT60));
  return out;
}

// Stretched partials in slightly detuned pairs, plus a short noise burst for the hammer. Modal
// applies the damper when the note ends.
Mono Piano(double hz, double sec, double vel, double rate, Rng& rng, double bright) {
  std::vector<Partial> ps;
  // String stiffness: partials run progressively sharp of whole multiples. For k = 10 the factor
  // is sqrt(1.03), about 1.5% sharp.
  const double B = 0.0003;
  // Low notes ring longer: 130 Hz gives 3.2 s and 260 Hz about 2.2 s, within 0.5 to 7 s.
  const double t1 = snd::Clamp(3.2 * std::pow(130.0 / hz, 0.55), 0.5, 7.0);
  for (int k = 1; k <= 12; ++k) {
    double fk = k * hz * std::sqrt(1.0 + B * k * k);
    // fk rises with k, so the first partial over the limit ends the list. A 1000 Hz note keeps
    // eight.
    if (fk > 9000) break;
    // Upper partials fall off more gently for loud, bright notes: the exponent per step is 0.25
    // when vel * bright is 1, and 0.6 when it is 0.
    double a = std::pow(double(k), -1.1) * std::exp(-(k - 1) * (0.6 - 0.35 * vel * bright));
    double t60 = t1 / (1.0 + 0.45 * (k - 1));
    // Two strings 1.3 cents apart at half level each. They beat slowly, about once in 3 s at 440
    // Hz, and their unequal decay times keep the beating from cancelling fully later on.
    ps.push_back({fk * std::exp2(-0.6 / 1200), 0.5 * a, t60});
    ps.push_back({fk * std::exp2(0.7 / 1200), 0.5 * a, t60 * 0.9});
  }
  Mono out = Modal(ps, sec, vel, rate, 0.001, 0.28, 8.0);
  snd::OnePole lp;
  lp.Lowpass(1400, rate);
  // The hammer knock: 12 ms of dull noise added over the partials. The min guards against a buffer
  // shorter than the burst.
  for (std::size_t i = 0; i < std::min(out.size(), Samples(0.012, rate)); ++i)
    out[i] += float(0.15 * vel * lp.Lp(rng.Bipolar()) * Decay(double(i) / rate, 0.006));
  return out;
}

// Turns three parallel lists into partials at multiples of hz. t60Scale lets a caller shorten the
// decay of high notes, and damp is passed on as Modal's dampT60.
Mono Scaled(std::initializer_list<double> ratio, std::initializer_list<double> amp,
            std::initializer_list<double> t60, double hz, double sec, double vel, double rate,
            double t60Scale, double damp, double maxSec, double attack = 0.0006) {
  std::vector<Partial> ps;
  auto r = ratio.begin(), a = amp.begin(), d = t60.begin();
  // The loop length comes from ratio alone, so amp and t60 must have at least as many entries.
  for (; r != ratio.end(); ++r, ++a, ++d) ps.push_back({hz * *r, *a, *d * t60Scale});
  return Modal(ps, sec, vel, rate, attack, damp, maxSec);
}

// ---- Others ------------------------------------------------------------------

Mono Organ(double hz, double sec, double vel, double rate, Rng& rng) {
  // Levels add up to 2.6, and the 0.35 below brings that to 0.91 before the tremolo. Velocity
  // changes the loudness here but not the tone.
  const double ratio[7] = {0.5, 1, 2, 3, 4, 6, 8}, amp[7] = {0.3, 0.8, 0.6, 0.25, 0.35, 0.12, 0.18};
  Phase ph[7];
  const std::size_t n = Samples(sec + 0.08, rate);
  Mono out(n);
  for (std::size_t i = 0; i < n; ++i) {
    double t = double(i) / rate, v = 0;
    // Pipes close to half the sample rate are skipped, as they would otherwise fold back as wrong
    // pitches.
    for (int k = 0; k < 7; ++k)
      if (hz * ratio[k] < rate * 0.45) v += amp[k] * SinCycles(ph[k].Next(hz * ratio[k], rate));
    v *= 0.35 * (1.0 + 0.07 * SinCycles(5.8 * t));
    // A key click: noise that fades linearly to nothing over the first 4 ms.
    if (t < 0.004) v += 0.08 * rng.Bipolar() * (1 - t / 0.004);
    out[i] = float(v * Adsr(t, sec, 0.008, 0.05, 0.9, 0.07) * vel);
  }
  return out;
}

// Three harmonics plus band-passed noise for breath. bright raises the breath, not the harmonics.
Mono Flute(double hz, double sec, double vel, double rate, Rng& rng, double bright) {
  Phase ph;
  snd::Biquad breath;
  // The breath band sits an octave above the note, so the noise follows the pitch. The cap keeps
  // the filter valid for high notes.
  breath.Bandpass(std::min(hz * 2.0, rate * 0.4), 3.0, rate);
  const std::size_t n = Samples(sec + 0.15, rate);
  Mono out(n);
  double f = hz;
  for (std::size_t i = 0; i < n; ++i) {
    double t = double(i) / rate;
    if (i % 16 == 0) f = hz * std::exp2(0.12 * SinCycles(5.0 * t) * snd::Smooth((t - 0.25) / 0.4) / 12.0);
    double p = ph.Next(f, rate);
    // Deriving the harmonics from one phase keeps them locked together while the vibrato moves the
    // pitch.
    double tone = SinCycles(p) + 0.12 * SinCycles(2 * p) + 0.04 * SinCycles(3 * p);
    double nz = breath.Run(rng.Bipolar());
    // Extra breath at the onset. With bright 1 the noise weight starts at 1.85 and falls to 0.25
    // by 40 ms.
    double chiff = t < 0.04 ? (1.0 - t / 0.04) * 0.8 : 0.0;
    double v = tone + nz * (0.25 * bright + chiff * 2.0);
    out[i] = float(0.8 * v * Adsr(t, sec, 0.05, 0.1, 0.85, 0.12) * vel);
  }
  return out;
}

// Four partials, each a pair about 4 cents either side of its pitch. The gap grows with frequency,
// so upper partials beat faster: at 440 Hz the first pair beats about twice a second and the
// second four times.
Mono GlassPad(double hz, double sec, double vel, double rate, Rng& rng) {
  const double ratio[4] = {1, 2, 3, 4.01}, amp[4] = {1, 0.35, 0.12, 0.06};
  Phase ph[8];
  // Random phases for the pairs and the tremolo give repeated notes different beating, so chords
  // do not pulse together.
  for (auto& p : ph) p.p = rng.Uniform();
  const double tremPhase = rng.Uniform();
  const std::size_t n = Samples(sec + 1.5, rate);
  Mono out(n);
  for (std::size_t i = 0; i < n; ++i) {
    double t = double(i) / rate, v = 0;
    for (int k = 0; k < 4; ++k) {
      double f = hz * ratio[k];
      if (f > rate * 0.45) continue;
      // Partial k owns phase slots 2k and 2k + 1, which is why ph has eight entries.
      v += amp[k] * (SinCycles(ph[2 * k].Next(f * 1.0023, rate)) + SinCycles(ph[2 * k + 1].Next(f * 0.9977, rate)));
    }
    double trem = 1.0 + 0.12 * SinCycles(0.35 * t + tremPhase);
    out[i] = float(0.35 * v * trem * Adsr(t, sec, 0.7, 0.5, 0.85, 1.4) * vel);
  }
  return out;
}

// Sends a detuned saw ensemble through three parallel band-pass filters. Their centres stay fixed
// while the pitch moves, which is what makes the ear hear a vowel.
Mono Choir(double hz, double sec, double vel, double rate, Rng& rng, double bright) {
  Sub p;
  p.saws = 3;
  p.detune = 16;
  p.cut = 7;
  p.a = 0.45;
  p.d = 0.3;
  p.s = 0.9;
  p.r = 1.0;
  p.vibRate = 5.0;
  p.vibDepth = 0.1;
  p.noise = 0.04;
  Mono src = Subtractive(p, hz, sec, vel, rate, rng, bright);
  const double fr[3] = {700, 1150, 2600}, bw[3] = {110, 130, 180}, g[3] = {1.0, 0.6, 0.25};
  snd::Biquad f[3];
  // Centre over bandwidth gives the filter's Q: 700 / 110 is about 6.4.
  for (int k = 0; k < 3; ++k) f[k].Bandpass(fr[k], fr[k] / bw[k], rate);
  for (float& x : src) {
    // A little of the unfiltered source stays in, so notes with few harmonics near the three bands
    // remain audible.
    double v = 0.2 * x;
    for (int k = 0; k < 3; ++k) v += 2.2 * g[k] * f[k].Run(x);
    // Overwrites the source in place, after the three filters have read the original sample.
    x = float(v);
  }
  return src;
}

// Six detuned square waves: the metallic core of hats and cymbals.
double Metal(Phase* ph, double base, double rate) {
  // The ratios are not whole multiples of one another, so no clear pitch emerges. The caller must
  // pass six phases and keep them between samples.
  static const double kRatio[6] = {1.0, 1.483, 1.800, 2.546, 2.630, 3.897};
  double v = 0;
  for (int k = 0; k < 6; ++k) v += ph[k].Next(base * kRatio[k], rate) < 0.5 ? 1.0 : -1.0;
  return v / 6.0;
}

// One-shot percussion. sec has no effect on any case: lengths are fixed or follow the pitch, and
// the modal cases pass a damp of 0. hz matters to Tom, WoodBlock and Anvil, and bright to Snare.
// An instrument with no case here returns an empty buffer.
Mono Drum(Inst inst, double hz, double sec, double vel, double rate, Rng& rng, double bright) {
  auto buffer = [&](double len) { return Mono(Samples(len, rate)); };
  Mono out;
  switch (inst) {
    case Inst::Kick: {
      out = buffer(0.5);
      Phase ph;
      for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        // The pitch drops from 166 Hz towards 46 Hz, reaching about 90 Hz after 32 ms. Feeding
        // this through the running phase keeps the sweep free of jumps.
        double f = 46 + 120 * std::exp(-t / 0.032);
        double v = SinCycles(ph.Next(f, rate)) * Decay(t, 0.42) * std::min(1.0, t / 0.0015);
        if (t < 0.003) v += 0.3 * rng.Bipolar() * (1 - t / 0.003);
        // Saturates before velocity is applied, so soft kicks keep the same tone as loud ones.
        out[i] = float(std::tanh(1.6 * v) * vel);
      }
      break;
    }
    case Inst::Snare: {
      out = buffer(0.32);
      Phase a, b;
      snd::Biquad bp, hp;
      bp.Bandpass(3800 * bright, 0.6, rate);
      hp.Highpass(900, 0.7, rate);
      for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        double tone = 0.6 * SinCycles(a.Next(190, rate)) + 0.35 * SinCycles(b.Next(340, rate));
        double nz = rng.Bipolar();
        // Both filters share one noise sample, giving a body band and a bright band. The noise
        // outlasts the two drum tones.
        double v = tone * Decay(t, 0.11) + (1.2 * bp.Run(nz) + 0.5 * hp.Run(nz)) * Decay(t, 0.2);
        out[i] = float(0.7 * v * std::min(1.0, t / 0.0008) * vel);
      }
      break;
    }
    case Inst::Brush: {
      out = buffer(0.26);
      snd::Biquad bp;
      bp.Bandpass(3500, 0.5, rate);
      for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        out[i] = float(bp.Run(rng.Bipolar()) * std::min(1.0, t / 0.008) * Decay(t, 0.15) * vel);
      }
      break;
    }
    case Inst::HatClosed:
    case Inst::HatOpen: {
      const double t60 = inst == Inst::HatClosed ? 0.05 : 0.4;
      // The open and closed hats differ only in decay time. The buffer runs 30% past it: 65 ms
      // closed, 520 ms open.
      out = buffer(t60 * 1.3);
      Phase ph[6];
      snd::Biquad hp;
      hp.Highpass(7000, 0.8, rate);
      for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        double v = hp.Run(0.7 * Metal(ph, 410, rate) + 0.5 * rng.Bipolar());
        out[i] = float(0.8 * v * Decay(t, t60) * std::min(1.0, t / 0.0005) * vel);
      }
      break;
    }
    case Inst::Clap: {
      out = buffer(0.3);
      snd::Biquad bp;
      bp.Bandpass(1200, 0.9, rate);
      for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate, env = 0;
        // Three quick bursts at 0, 9 and 18 ms, then a longer tail from 27 ms, suggest several
        // hands. Taking the maximum rather than the sum keeps overlapping bursts from growing
        // louder.
        for (int k = 0; k < 3; ++k) {
          double tk = t - 0.009 * k;
          if (tk >= 0) env = std::max(env, Decay(tk, 0.012));
        }
        if (t >= 0.027) env = std::max(env, 0.7 * Decay(t - 0.027, 0.13));
        out[i] = float(1.6 * bp.Run(rng.Bipolar()) * env * vel);
      }
      break;
    }
    case Inst::Tom: {
      // Smaller drums die sooner: 0.4 s at 100 Hz, about 0.32 s at 200 Hz.
      const double t60 = 0.4 * std::pow(100.0 / hz, 0.3);
      out = buffer(t60 * 1.3);
      Phase ph;
      snd::OnePole lp;
      lp.Lowpass(900, rate);
      for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        // The pitch starts 60% high and settles onto hz, like a struck skin relaxing.
        double f = hz * (1.0 + 0.6 * std::exp(-t / 0.04));
        double v = SinCycles(ph.Next(f, rate)) * Decay(t, t60) + 0.3 * lp.Lp(rng.Bipolar()) * Decay(t, 0.05);
        out[i] = float(v * std::min(1.0, t / 0.001) * vel);
      }
      break;
    }
    case Inst::Rim:
      // Uses a fixed 1700 Hz, so the note's pitch is ignored, unlike WoodBlock below.
      out = Scaled({1, 2.9}, {1, 0.5}, {0.03, 0.02}, 1700, sec, vel, rate, 1.0, 0, 0.1);
      break;
    case Inst::WoodBlock:
      out = Scaled({1, 2.4, 3.9}, {1, 0.35, 0.12}, {0.07, 0.035, 0.02}, hz, sec, vel, rate, 1.0, 0, 0.15);
      break;
    case Inst::Shaker: {
      out = buffer(0.12);
      snd::Biquad hp;
      hp.Highpass(5000, 0.7, rate);
      for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        out[i] = float(0.8 * hp.Run(rng.Bipolar()) * std::min(1.0, t / 0.012) * Decay(t, 0.07) * vel);
      }
      break;
    }
    case Inst::Crash: {
      out = buffer(2.4);
      Phase ph[6];
      snd::Biquad hp;
      hp.Highpass(3500, 0.7, rate);
      for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        double v = hp.Run(0.5 * Metal(ph, 330, rate) + 0.8 * rng.Bipolar());
        out[i] = float(0.7 * v * Decay(t, 1.9) * std::min(1.0, t / 0.002) * vel);
      }
      break;
    }
    case Inst::Anvil:
      out = Scaled({1, 2.41, 3.87, 5.43, 6.9}, {1, 0.8, 0.6, 0.4, 0.3}, {0.5, 0.35, 0.25, 0.18, 0.12}, hz,
                   sec, vel, rate, 1.0, 0, 0.7, 0.0003);
      // Four milliseconds of fading noise mark the hammer strike on top of the ringing partials.
      for (std::size_t i = 0; i < std::min(out.size(), Samples(0.004, rate)); ++i)
        out[i] += float(0.4 * vel * rng.Bipolar() * (1.0 - double(i) / double(Samples(0.004, rate))));
      break;
    default: break;
  }
  return out;
}

// Sound effects played as notes. Servo, Rumble and Wind fit their length to sec, while Drip has a
// fixed length.
Mono Texture(Inst inst, double hz, double sec, double vel, double rate, Rng& rng) {
  Mono out;
  switch (inst) {
    case Inst::Servo: {
      // Long notes are cut to 0.33 s, and the added 30 ms leave room for the fade-out below.
      const double len = std::min(sec, 0.3) + 0.03;
      out.resize(Samples(len, rate));
      Phase ph;
      snd::Svf lp;
      for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        double f = snd::ExpGlide(hz, hz * 1.6, t / len);
        if (i % 16 == 0) lp.Set(3200, 1.5, rate);
        lp.Run(snd::BlepSaw(ph.Next(f, rate), f / rate));
        // The smallest of full level, a 5 ms rise and a 30 ms fall to zero at len.
        double env = std::min({1.0, t / 0.005, (len - t) / 0.03});
        out[i] = float(0.6 * lp.lp * env * vel);
      }
      break;
    }
    case Inst::Rumble: {
      out.resize(Samples(sec, rate));
      snd::BrownNoise br;
      snd::Svf lp;
      snd::OnePole am;
      am.Lowpass(1.5, rate);
      for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        if (i % 64 == 0) lp.Set(hz, 0.8, rate);
        lp.Run(br.Next(rng));
        // The power moves the peak early: the swell tops out about 21% into the note, near 0.86 s
        // of a 4 s one, then dies slowly. Squaring it below softens both ends.
        double env = std::sin(kPi * std::pow(t / sec, 0.45));
        out[i] = float(3.0 * lp.lp * env * env * (1.0 + 4.0 * am.Lp(rng.Bipolar())) * vel);
      }
      break;
    }
    case Inst::Wind: {
      out.resize(Samples(sec, rate));
      snd::PinkNoise pink;
      snd::Svf a, b;
      snd::OnePole drift, drift2;
      drift.Lowpass(0.15, rate);
      drift2.Lowpass(0.25, rate);
      // At most 40% of the note, so the rise and fall never overlap. A 5 s gust fades over 2 s
      // each way.
      const double fade = std::min(sec * 0.4, 2.5);
      for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        // Noise filtered this low is tiny, so it is multiplied by 40 below to become a wander in
        // octaves. Separate drifts let the two bands move independently.
        double d1 = drift.Lp(rng.Bipolar()), d2 = drift2.Lp(rng.Bipolar());
        if (i % 64 == 0) {
          a.Set(hz * std::exp2(40.0 * d1), 3.0, rate);
          b.Set(hz * 2.7 * std::exp2(40.0 * d2), 4.0, rate);
        }
        double nz = pink.Next(rng);
        a.Run(nz);
        b.Run(nz);
        double env = snd::Smooth(std::min({1.0, t / fade, (sec - t) / fade}));
        out[i] = float((1.4 * a.bp + 0.7 * b.bp) * env * vel);
      }
      break;
    }
    case Inst::Drip: {
      out.resize(Samples(0.2, rate));
      Phase ph;
      for (std::size_t i = 0; i < out.size(); ++i) {
        double t = double(i) / rate;
        // The pitch rises from hz towards 2.5 times hz, and is near double after 15 ms, which
        // gives the plop.
        double f = hz * (1.0 + 1.5 * (1.0 - std::exp(-t / 0.015)));
        out[i] = float(SinCycles(ph.Next(f, rate)) * std::min(1.0, t / 0.0005) * Decay(t, 0.09) * vel);
      }
      break;
    }
    default: break;
  }
  return out;
}

}  // namespace

// Picks the recipe for the voice and renders the note from its onset. Most cases only fill in
// parameters for a shared renderer. The returned buffer may be longer or shorter than sec, so the
// caller must go by its size.
Mono RenderNote(const Voice& v, double hz, double sec, double vel, double rate, Rng& rng) {
  const double b = v.bright;
  switch (v.inst) {
    case Inst::Bell: {
      Fm p;
      // Higher bells ring for less time: 3.2 s at 440 Hz, about 2.5 s at 880 Hz.
      p.ampT60 = snd::Clamp(3.2 * std::pow(440.0 / hz, 0.35), 1.0, 6.0);
      p.indexT60 = 0.9;
      p.index = 2.6 * b;
      return FmNote(p, hz, sec, vel, rate);
    }
    case Inst::GlassBell: {
      Fm p;
      p.ratio = 1.4;
      p.index = 1.3 * b;
      p.indexT60 = 1.6;
      p.ampT60 = snd::Clamp(2.8 * std::pow(440.0 / hz, 0.3), 1.0, 5.0);
      p.attack = 0.004;
      Mono m = FmNote(p, hz, sec, vel, rate);
      // The FM note already includes velocity, so the added partials carry it in their own
      // amplitudes and the level argument is 1.
      AddPartials(m, 0, {{hz * 2.76, 0.12 * vel, 0.6}, {hz * 5.4, 0.05 * vel, 0.3}}, rate, 1.0);
      return m;
    }
    case Inst::EPiano: {
      Fm p;
      p.ratio = 1.0;
      p.index = 1.6 * b;
      p.indexT60 = 0.9;
      p.ampT60 = snd::Clamp(3.0 * std::pow(261.0 / hz, 0.4), 0.8, 6.0);
      p.damp = true;
      p.release = 0.3;
      Mono m = FmNote(p, hz, sec, vel, rate);
      // A short partial at seven times the pitch gives the struck-metal attack and is gone in
      // under a tenth of a second.
      AddPartials(m, 0, {{hz * 7.0, 0.06 * vel * b, 0.08}}, rate, 1.0);
      return m;
    }
    case Inst::Piano: return Piano(hz, sec, vel, rate, rng, b);
    // Decay time is 1.9 s at 220 Hz and 1.1 s at 880 Hz. Harp below uses the same string with a
    // much slower damping, so its notes ring on after they end.
    case Inst::Pluck: return Pluck(hz, sec, vel, rate, rng, 1.6 * std::sqrt(220.0 / hz) + 0.3, 0.6 * b, 0.12);
    case Inst::Harp: return Pluck(hz, sec, vel, rate, rng, 3.0 * std::sqrt(220.0 / hz) + 0.5, 0.35 * b, 1.2);
    case Inst::PluckBass: {
      Mono m = Pluck(hz, sec, vel, rate, rng, 2.2, 0.25 * b, 0.15);
      // A plain sine at the pitch adds weight that the plucked string lacks.
      AddPartials(m, 0, {{hz, 0.35 * vel, 0.8}}, rate, 1.0, 0.003, sec + 0.1);
      return m;
    }
    case Inst::Celesta:
      return Scaled({1, 2, 3, 4.17}, {1, 0.25, 0.12, 0.06}, {1.6, 0.8, 0.4, 0.25}, hz, sec, vel, rate,
                    std::pow(523.0 / hz, 0.3), 0, 3.0);
    case Inst::Glock:
      // Widely spaced, non-harmonic partials with fast-dying upper ones give a hard metallic
      // strike. Damp is 0, so notes ring past their written length.
      return Scaled({1, 2.76, 5.40, 8.93}, {1, 0.45, 0.22, 0.1}, {2.2, 0.9, 0.45, 0.22}, hz, sec, vel, rate,
                    std::pow(880.0 / hz, 0.3), 0, 3.5, 0.0004);
    case Inst::Marimba: {
      Mono m = Scaled({1, 3.93, 9.2}, {1, 0.3, 0.08}, {0.7, 0.15, 0.05}, hz, sec, vel, rate,
                      std::pow(300.0 / hz, 0.4), 0, 1.5);
      return m;
    }
    case Inst::MusicBox:
      return Scaled({1, 2.0, 5.9}, {1, 0.15, 0.2}, {1.3, 0.5, 0.15}, hz, sec, vel, rate,
                    std::pow(880.0 / hz, 0.25), 0, 2.5, 0.0004);
    case Inst::Timpani: {
      Mono m = Scaled({1, 1.5, 1.98, 2.44, 2.94}, {1, 0.6, 0.4, 0.25, 0.15}, {1.8, 1.2, 1.0, 0.8, 0.6}, hz,
                      sec, vel, rate, 1.0, 0, 2.5, 0.002);
      snd::OnePole lp;
      lp.Lowpass(220, rate);
      // Low-passed noise over the first 150 ms is the thud of the mallet.
      for (std::size_t i = 0; i < std::min(m.size(), Samples(0.15, rate)); ++i)
        m[i] += float(1.5 * vel * lp.Lp(rng.Bipolar()) * Decay(double(i) / rate, 0.05));
      return m;
    }
    case Inst::Pad: {
      Sub p;
      p.saws = 3;
      p.detune = 18;
      p.cut = 3;
      p.q = 0.6;
      p.a = 0.6;
      p.d = 0.8;
      p.s = 0.8;
      p.r = 1.2;
      return Subtractive(p, hz, sec, vel, rate, rng, b);
    }
    case Inst::WarmPad: {
      Sub p;
      p.saws = 2;
      p.detune = 12;
      p.sub = 0.4;
      p.cut = 2;
      p.q = 0.6;
      p.a = 1.0;
      p.d = 0.5;
      p.s = 0.9;
      p.r = 1.5;
      return Subtractive(p, hz, sec, vel, rate, rng, b);
    }
    case Inst::GlassPad: return GlassPad(hz, sec, vel, rate, rng);
    case Inst::Strings:
    case Inst::StringsShort: {
      Sub p;
      p.saws = 3;
      p.detune = 14;
      p.cut = 4.5;
      p.q = 0.6;
      p.vibRate = 5.5;
      p.vibDepth = 0.12;
      p.vibDelay = 0.3;
      // The short form has a quick attack, a lower sustain and a filter burst at the onset, so
      // fast notes stay distinct.
      if (v.inst == Inst::Strings) {
        p.a = 0.2;
        p.d = 0.3;
        p.s = 0.9;
        p.r = 0.45;
      } else {
        p.a = 0.008;
        p.d = 0.15;
        p.s = 0.45;
        p.r = 0.09;
        p.cutEnv = 1.0;
        p.cutT = 0.05;
      }
      return Subtractive(p, hz, sec, vel, rate, rng, b);
    }
    case Inst::Choir: return Choir(hz, sec, vel, rate, rng, b);
    case Inst::Brass:
    case Inst::Horn: {
      Sub p;
      p.saws = 2;
      p.detune = 8;
      p.q = 1.0;
      if (v.inst == Inst::Brass) {
        p.cut = 3.0;
        // Velocity acts twice here, in the general cutoff scaling and in the size of the sweep, so
        // loud notes open up sharply.
        p.cutEnv = 3.0 * vel;
        p.cutT = 0.15;
        p.a = 0.03;
        p.d = 0.25;
        p.s = 0.75;
        p.r = 0.15;
        p.scoop = -0.5;
      } else {
        p.cut = 1.6;
        p.cutEnv = 0.8;
        p.cutT = 0.2;
        p.a = 0.07;
        p.d = 0.3;
        p.s = 0.8;
        p.r = 0.3;
        p.scoop = -0.3;
      }
      p.vibRate = 5.0;
      p.vibDepth = 0.08;
      p.vibDelay = 0.35;
      return Subtractive(p, hz, sec, vel, rate, rng, b);
    }
    case Inst::Tuba: {
      Sub p;
      p.saws = 1;
      p.square = 0.4;
      p.cut = 2.5;
      p.cutEnv = 2.0;
      p.cutT = 0.08;
      p.q = 0.9;
      p.a = 0.012;
      p.d = 0.15;
      p.s = 0.55;
      p.r = 0.08;
      p.scoop = -0.4;
      p.scoopT = 0.03;
      return Subtractive(p, hz, sec, vel, rate, rng, b);
    }
    case Inst::Lead:
    case Inst::SquareLead: {
      Sub p;
      // Lead mixes 40% saw with a narrower pulse; SquareLead drops the saw for an even square.
      p.saws = v.inst == Inst::Lead ? 1 : 0;
      p.square = v.inst == Inst::Lead ? 0.6 : 1.0;
      p.width = v.inst == Inst::Lead ? 0.4 : 0.5;
      p.cut = v.inst == Inst::Lead ? 5 : 7;
      p.q = 0.9;
      p.cutEnv = 1.0;
      p.cutT = 0.1;
      p.a = 0.01;
      p.d = 0.12;
      p.s = 0.8;
      p.r = 0.12;
      p.vibRate = 5.5;
      p.vibDepth = 0.15;
      p.vibDelay = 0.25;
      return Subtractive(p, hz, sec, vel, rate, rng, b);
    }
    case Inst::Clarinet: {
      Sub p;
      p.saws = 0;
      // An even square has odd harmonics only, which is the hollow tone of a clarinet's low notes.
      p.square = 1.0;
      p.cut = 3.0;
      p.q = 0.9;
      p.noise = 0.03;
      p.a = 0.03;
      p.d = 0.1;
      p.s = 0.9;
      p.r = 0.08;
      p.vibRate = 4.5;
      p.vibDepth = 0.06;
      p.vibDelay = 0.3;
      return Subtractive(p, hz, sec, vel, rate, rng, b);
    }
    case Inst::Flute: return Flute(hz, sec, vel, rate, rng, b);
    case Inst::Organ: return Organ(hz, sec, vel, rate, rng);
    case Inst::Bass: {
      Sub p;
      p.saws = 1;
      p.square = 0.3;
      p.sub = 0.35;
      p.cut = 2.5;
      // A higher floor than the default keeps the lowest notes from turning into a dull hum.
      p.minCut = 220;
      p.cutEnv = 4.0;
      p.cutT = 0.12;
      p.q = 1.1;
      p.a = 0.004;
      p.d = 0.25;
      p.s = 0.6;
      p.r = 0.06;
      p.drive = 0.5;
      return Subtractive(p, hz, sec, vel, rate, rng, b);
    }
    case Inst::SubBass: {
      const std::size_t n = Samples(sec + 0.1, rate);
      Mono m(n);
      Phase ph;
      for (std::size_t i = 0; i < n; ++i) {
        double t = double(i) / rate;
        double p = ph.Next(hz, rate);
        // A touch of second harmonic, taken from the same phase, helps the note carry on small
        // speakers.
        m[i] = float((SinCycles(p) + 0.15 * SinCycles(2 * p)) * Adsr(t, sec, 0.015, 0.1, 0.9, 0.1) * vel);
      }
      return m;
    }
    case Inst::SeqBass: {
      Sub p;
      p.saws = 1;
      p.square = 0.6;
      p.cut = 2.0;
      p.minCut = 200;
      // The filter opens to seven times its resting cutoff and closes within a fraction of a
      // second. With the high q this gives the plucky attack.
      p.cutEnv = 6.0;
      p.cutT = 0.06;
      p.q = 1.6;
      p.a = 0.002;
      p.d = 0.12;
      p.s = 0.35;
      p.r = 0.03;
      p.drive = 1.0;
      return Subtractive(p, hz, sec, vel, rate, rng, b);
    }
    case Inst::ArpSynth: {
      Sub p;
      p.saws = 1;
      p.square = 0.4;
      p.width = 0.25;
      p.cut = 2.5;
      p.cutEnv = 8.0;
      p.cutT = 0.07;
      p.q = 1.4;
      p.a = 0.002;
      p.d = 0.2;
      p.s = 0.2;
      p.r = 0.05;
      return Subtractive(p, hz, sec, vel, rate, rng, b);
    }
    case Inst::Servo:
    case Inst::Rumble:
    case Inst::Wind:
    case Inst::Drip: return Texture(v.inst, hz, sec, vel, rate, rng);
    // The remaining instruments are percussion. One that Drum does not know yields an empty
    // buffer.
    default: return Drum(v.inst, hz, sec, vel, rate, rng, b);
  }
}

}  // namespace mus
