/*
 * Synthesises sound effects by adding layers into a mono buffer that the caller owns, so calls at
 * different start times build up one mix. Most layers are a per-sample function handed to Gen,
 * which shapes an oscillator or filtered noise with an envelope; t counts seconds from the layer's
 * own start. Knock and Bubble also serve as grains for the larger effects, which scatter many of
 * them at random times. The random generator is passed by reference and advances with every draw,
 * so the order of calls affects the result.
 */
#include "assets/sound/fx_kit.h"

#include <algorithm>
#include <cmath>

namespace fx {

using snd::AddInto;
using snd::AddPartials;
using snd::Biquad;
using snd::Decay;
using snd::ExpGlide;
using snd::kPi;
using snd::kTau;
using snd::Partial;
using snd::Svf;

namespace {

// The phase is counted in cycles, and dt is the fraction of a cycle covered by one sample. Only
// the square and saw need dt, to smooth their jumps and limit aliasing.
double WaveAt(Wave w, double phase, double dt) {
  switch (w) {
    case Wave::Sine: return snd::SinCycles(phase);
    case Wave::Triangle: return snd::Triangle(phase);
    case Wave::Square: return snd::BlepSquare(phase, dt);
    case Wave::Saw: return snd::BlepSaw(phase, dt);
  }
  return 0.0;
}

// A short filtered noise tick, the contact of a strike.
void Click(Mono& m, double at, double rate, Rng& rng, double hz, double amp, double sec) {
  Biquad bp;
  bp.Bandpass(hz, 1.1, rate);
  // The decay time is half the length, so the noise has all but vanished when the tick is cut off.
  Gen(m, at, sec, rate, [&](double t) { return amp * bp.Run(rng.Bipolar()) * 2.5 * Decay(t, sec * 0.5); });
}

}  // namespace

// A strike is a sum of decaying partials, which give pitch and material, plus a noise tick for the
// contact. The ring argument multiplies every partial's decay time but leaves the tick alone.
void Knock(Mono& m, double at, double rate, Rng& rng, Material mat, double hz, double amp,
           double ring) {
  // The three vectors run in parallel and must have equal lengths: the loop below counts by ratio
  // and indexes the other two without a check.
  struct Shape {
    std::vector<double> ratio, amp, t60;
    double clickHz = 2000, clickAmp = 0.5, clickSec = 0.003;
  };
  Shape s;
  switch (mat) {
    case Material::Wood:
      s = {{1, 1.73, 2.61, 3.87}, {1, .55, .3, .16}, {.11, .07, .05, .035}, 2200, .45, .004};
      break;
    case Material::Metal:
      s = {{1, 1.59, 2.14, 2.65, 3.16, 4.1},
           {1, .7, .5, .4, .3, .2},
           {.9, .7, .55, .45, .35, .25},
           5000,
           .3,
           .003};
      break;
    case Material::Glass:
      s = {{1, 2.32, 4.25, 6.63}, {1, .45, .25, .12}, {1.1, .6, .35, .2}, 6500, .12, .002};
      break;
    case Material::Plastic:
      s = {{1, 2.2, 3.7}, {1, .5, .25}, {.045, .03, .02}, 4000, .55, .002};
      break;
    case Material::Stone:
      s = {{1, 1.9, 3.1}, {1, .4, .2}, {.05, .035, .02}, 1500, .8, .006};
      break;
  }
  std::vector<Partial> ps;
  // Each partial is detuned by up to 1.5 percent, so repeated knocks differ slightly. Metal at 400
  // Hz puts its second partial near 636 Hz, give or take about 10 Hz.
  for (std::size_t k = 0; k < s.ratio.size(); ++k)
    ps.push_back({hz * s.ratio[k] * (1.0 + 0.015 * rng.Bipolar()), s.amp[k], s.t60[k] * ring});
  // Wood gets an extra partial an octave below the struck pitch, which gives it a hollow body.
  if (mat == Material::Wood) ps.push_back({hz * 0.5, 0.5, 0.05 * ring});
  AddPartials(m, At(at, rate), ps, rate, amp, 0.0004);
  Click(m, at, rate, rng, s.clickHz, amp * s.clickAmp, s.clickSec);
}

void Thud(Mono& m, double at, double rate, Rng& rng, double hz, double amp, double t60) {
  snd::Phase ph;
  Gen(m, at, t60 * 1.3, rate, [&](double t) {
    // The pitch starts at 1.9 times hz and drops to hz with an 18 ms time constant, which gives
    // the punch. A 52 Hz thud begins near 99 Hz.
    double f = hz * (1.0 + 0.9 * std::exp(-t / 0.018));
    double env = std::min(1.0, t / 0.0012) * Decay(t, t60);
    return amp * env * snd::SinCycles(ph.Next(f, rate));
  });
  // A burst of low noise adds the impact itself. Its 0.12 s length is fixed, whatever t60 is.
  snd::OnePole lp;
  lp.Lowpass(420, rate);
  Gen(m, at, 0.12, rate, [&](double t) {
    return amp * 1.6 * lp.Lp(rng.Bipolar()) * std::min(1.0, t / 0.001) * Decay(t, 0.06);
  });
}

void Shatter(Mono& m, double at, double rate, Rng& rng, double sec, double amp, int pieces) {
  Biquad hp, bp;
  hp.Highpass(1800, 0.7, rate);
  bp.Bandpass(3500, 0.8, rate);
  Gen(m, at, 0.3, rate, [&](double t) {
    double n = rng.Bipolar();
    return amp * (0.9 * hp.Run(n) * Decay(t, 0.09) + 0.6 * bp.Run(n) * Decay(t, 0.22));
  });
  for (int k = 0; k < pieces; ++k) {
    double u = rng.Uniform();
    // The power crowds the pieces towards the start: u = 0.5 lands at about 0.31 of sec. Later
    // pieces are also quieter, falling towards 0.3 of the early level.
    double t = sec * std::pow(u, 1.7);
    double hz = ExpGlide(1700, 8500, rng.Uniform());
    double a = amp * 0.5 * (1.0 - 0.7 * t / sec) * rng.Range(0.25, 1.0);
    Knock(m, at + t, rate, rng, Material::Glass, hz, a, rng.Range(0.05, 0.32));
  }
}

// Four layers make the blast: a sharp crack, a rumble that darkens as its filter closes, a falling
// low boom and scattered debris. The size argument changes only the boom's level and the number of
// debris pieces.
void Explosion(Mono& m, double at, double rate, Rng& rng, double sec, double amp, double size) {
  Biquad hp;
  hp.Highpass(500, 0.7, rate);
  Gen(m, at, 0.25, rate, [&](double t) { return amp * 0.9 * hp.Run(rng.Bipolar()) * Decay(t, 0.14); });

  snd::BrownNoise brown;
  Svf lp;
  snd::OnePole lfo;
  lfo.Lowpass(3, rate);
  std::size_t i = 0;
  Gen(m, at, sec * 1.2, rate, [&](double t) {
    if (i++ % 32 == 0) lp.Set(ExpGlide(2800, 110, t / (sec * 0.7)), 0.7, rate);
    lp.Run(brown.Next(rng));
    double am = 1.0 + 2.5 * lfo.Lp(rng.Bipolar());
    double env = std::min(1.0, t / 0.004) * Decay(t, sec);
    return amp * 2.2 * lp.lp * env * am;
  });

  snd::Phase ph;
  Gen(m, at, sec, rate, [&](double t) {
    double f = 28 + 50 * std::exp(-t / 0.12);
    return amp * 0.9 * size * std::min(1.0, t / 0.003) * Decay(t, sec * 0.55) * snd::SinCycles(ph.Next(f, rate));
  });

  int debris = int(6 + 24 * size);
  for (int k = 0; k < debris; ++k) {
    double t = 0.05 + sec * 0.55 * std::pow(rng.Uniform(), 1.5);
    // The last factor weakens late debris. The latest piece falls at 0.05 + 0.55 * sec, so the
    // factor stays positive as long as sec is above about 0.11.
    Knock(m, at + t, rate, rng, rng.Chance(0.5) ? Material::Stone : Material::Wood,
          rng.Range(300, 1600), amp * 0.12 * rng.Range(0.3, 1.0) * (1.0 - t / sec), 0.6);
  }
}

void Crackle(Mono& m, double at, double sec, double rate, Rng& rng, double amp, double density,
             double buzzHz, double buzzAmp) {
  // The sparks get a buffer of their own, so the filtering and levelling below cannot touch what
  // is already in m.
  Mono sparks = Buffer(sec + 0.02, rate);
  auto spark = [&](double t) {
    double len = rng.Range(0.0004, 0.004);
    double a = 0.25 + 0.75 * std::pow(rng.Uniform(), 3.0);
    Gen(sparks, t, len * 3, rate, [&](double tt) { return a * rng.Bipolar() * Decay(tt, len); });
  };
  for (double t = 0;;) {
    // Random gaps with an exponential spread make the sparks irregular, averaging about density a
    // second. The 0.999 keeps the logarithm finite: at a density of 120 the longest gap is about
    // 58 ms. The density must be positive for t to advance.
    t += -std::log(1.0 - rng.Uniform() * 0.999) / density;
    if (t >= sec) break;
    spark(t);
    if (rng.Chance(0.3)) {
      int extra = rng.Int(1, 3);
      for (int e = 0; e < extra; ++e) spark(std::min(sec, t + rng.Range(0.001, 0.012)));
    }
  }
  Biquad hp;
  hp.Highpass(1500, 0.7, rate);
  // The peak is measured after the high-pass, which changes the heights. After the clipping below,
  // a spark at half the peak comes out at about 0.86, and a silent buffer is skipped to avoid
  // dividing by zero.
  double peak = 0;
  for (float& v : sparks) {
    v = float(hp.Run(v));
    peak = std::max(peak, double(std::fabs(v)));
  }
  // Soft-clipped, so a dense crackle does not hide behind its loudest spark.
  if (peak > 0)
    for (float& v : sparks) v = float(std::tanh(2.5 * v / peak) / std::tanh(2.5));
  AddInto(m, sparks, At(at, rate), amp);
  if (buzzHz > 0 && buzzAmp > 0) {
    snd::Phase ph;
    Biquad bp;
    bp.Bandpass(1100, 0.7, rate);
    snd::OnePole wob;
    wob.Lowpass(12, rate);
    Gen(m, at, sec, rate, [&](double t) {
      double dt = buzzHz / rate;
      double p = ph.Next(buzzHz, rate);
      double v = snd::BlepSaw(p, dt) + 0.5 * snd::BlepSquare(p, dt, 0.2);
      double env = std::min({1.0, t / 0.01, (sec - t) / 0.02});
      return amp * buzzAmp * bp.Run(v) * env * (0.7 + 3.0 * wob.Lp(rng.Bipolar()));
    });
  }
}

void Whoosh(Mono& m, double at, double sec, double rate, Rng& rng, double amp, double f0,
            double fPeak, double q) {
  Svf f;
  std::size_t i = 0;
  Gen(m, at, sec, rate, [&](double t) {
    double u = t / sec;
    if (i++ % 16 == 0) {
      double c = u < 0.5 ? ExpGlide(f0, fPeak, u / 0.5) : ExpGlide(fPeak, f0 * 0.8, (u - 0.5) / 0.5);
      f.Set(c, q, rate);
    }
    f.Run(rng.Bipolar());
    // The 0.8 power moves the loudest point to about 42 percent of the length, a little before the
    // filter reaches fPeak at the halfway mark.
    double env = std::pow(std::sin(kPi * std::pow(u, 0.8)), 1.5);
    return amp * 2.0 * f.bp * env;
  });
}

void Chirp(Mono& m, double at, double sec, double rate, double f0, double f1, double amp, Wave wave,
           double t60, double attack) {
  // The phase is accumulated sample by sample, so the wave stays continuous while the frequency
  // glides.
  snd::Phase ph;
  Gen(m, at, sec, rate, [&](double t) {
    double f = ExpGlide(f0, f1, t / sec);
    // The floor on attack prevents a division by zero. The last 4 ms fade out even when t60 is 0,
    // which switches the decay off and holds the level.
    double env = std::min(1.0, t / std::max(attack, 1e-4)) * std::min(1.0, (sec - t) / 0.004);
    if (t60 > 0) env *= Decay(t, t60);
    return amp * env * WaveAt(wave, ph.Next(f, rate), f / rate);
  });
}

void Beep(Mono& m, double at, double sec, double rate, double hz, double amp, Wave wave) {
  Chirp(m, at, sec, rate, hz, hz, amp, wave, 0.0, 0.003);
}

void Bubble(Mono& m, double at, double rate, double hz, double sec, double amp) {
  snd::Phase ph;
  Gen(m, at, sec * 1.3, rate, [&](double t) {
    // The pitch rises as the sound fades: a 420 Hz bubble reaches 1176 Hz at t = sec.
    double f = hz * (1.0 + 1.8 * t / sec);
    double env = std::min(1.0, t / 0.001) * Decay(t, sec);
    return amp * env * snd::SinCycles(ph.Next(f, rate));
  });
}

void Hiss(Mono& m, double at, double sec, double rate, Rng& rng, double amp, double loHz,
          double hiHz, double attack, double release) {
  Biquad hp, lp;
  hp.Highpass(loHz, 0.7, rate);
  lp.Lowpass(hiHz, 0.7, rate);
  Gen(m, at, sec, rate, [&](double t) {
    // Taking the smallest term lets attack and release overlap; a hiss shorter than their sum
    // simply peaks below full level.
    double env = std::min({1.0, t / std::max(attack, 1e-4), (sec - t) / std::max(release, 1e-4)});
    return amp * env * lp.Run(hp.Run(rng.Bipolar()));
  });
}

void Hum(Mono& m, double at, double sec, double rate, double hz, double amp,
         const std::vector<double>& harm, double attack, double release) {
  std::vector<snd::Phase> ph(harm.size());
  Gen(m, at, sec, rate, [&](double t) {
    double env = snd::Smooth(std::min({1.0, t / std::max(attack, 1e-4), (sec - t) / std::max(release, 1e-4)}));
    double v = 0;
    for (std::size_t k = 0; k < harm.size(); ++k) {
      double f = hz * double(k + 1);
      // Harmonics near or above half the sample rate would alias, so they are left out. At 44100
      // Hz the limit is 19845 Hz.
      if (f < rate * 0.45) v += harm[k] * snd::SinCycles(ph[k].Next(f, rate));
    }
    return amp * env * v;
  });
}

void Creak(Mono& m, double at, double sec, double rate, Rng& rng, double amp,
           const Curve& pulsesPerSec, double bodyHz, const Curve& level) {
  Mono pulses = Buffer(sec, rate);
  for (double t = 0;;) {
    // Each gap varies by up to 30 percent around the wanted rate. The floor of one pulse a second
    // prevents a division by zero and keeps t moving forward.
    t += (1.0 / std::max(1.0, pulsesPerSec(t))) * rng.Range(0.7, 1.3);
    std::size_t i = At(t, rate);
    // Stopping one sample early leaves room for the opposite half-pulse written at i + 1.
    if (i + 1 >= pulses.size()) break;
    double a = level(t) * rng.Range(0.6, 1.0);
    pulses[i] += float(a);
    pulses[i + 1] -= float(0.5 * a);
  }
  const double ratio[4] = {1, 2.37, 3.91, 5.6}, q[4] = {12, 10, 9, 8}, g[4] = {1, .7, .5, .3};
  Biquad bp[4];
  for (int k = 0; k < 4; ++k) bp[k].Bandpass(bodyHz * ratio[k], q[k], rate);
  Biquad grit;
  grit.Highpass(2500, 0.7, rate);
  // The output is as long as the pulses, so any ringing beyond sec is cut. The level curve should
  // therefore be close to zero by then.
  Mono out(pulses.size());
  for (std::size_t i = 0; i < pulses.size(); ++i) {
    double v = 0;
    for (int k = 0; k < 4; ++k) v += g[k] * q[k] * 2.0 * bp[k].Run(pulses[i]);
    out[i] = float(v + 0.08 * grit.Run(pulses[i]));
  }
  AddInto(m, out, At(at, rate), amp);
}

void Scrape(Mono& m, double at, double sec, double rate, Rng& rng, double amp,
            const std::vector<double>& freqs, const Curve& level) {
  std::vector<Biquad> bp(freqs.size());
  std::vector<double> norm(freqs.size());
  for (std::size_t k = 0; k < freqs.size(); ++k) {
    bp[k].Bandpass(freqs[k], 35.0, rate);
    norm[k] = 0.5 * std::sqrt(rate * 35.0 / freqs[k]);  // narrow bands pass little noise
  }
  std::vector<snd::OnePole> jit(freqs.size());
  for (auto& j : jit) j.Lowpass(9, rate);
  Gen(m, at, sec, rate, [&](double t) {
    double n = rng.Bipolar(), v = 0;
    for (std::size_t k = 0; k < bp.size(); ++k) {
      // Slow noise moves each band's gain separately, and the clamp at zero lets a band drop out
      // for a moment, so the scrape sounds uneven.
      double g = std::max(0.0, 0.3 + 6.0 * jit[k].Lp(rng.Bipolar()));
      v += g * norm[k] * bp[k].Run(n);
    }
    return amp * v * level(t);
  });
}

void Splash(Mono& m, double at, double rate, Rng& rng, double amp, double size) {
  Svf lp;
  std::size_t i = 0;
  const double body = 0.1 + 0.3 * size;
  Gen(m, at, body * 1.5, rate, [&](double t) {
    if (i++ % 32 == 0) lp.Set(ExpGlide(7000, 700, t / 0.35), 0.8, rate);
    lp.Run(rng.Bipolar());
    return amp * lp.lp * std::min(1.0, t / 0.003) * Decay(t, body);
  });
  snd::OnePole low;
  low.Lowpass(300, rate);
  Gen(m, at, 0.25, rate, [&](double t) {
    return amp * 2.0 * low.Lp(rng.Bipolar()) * std::min(1.0, t / 0.002) * Decay(t, 0.15);
  });
  int drops = int(10 + 20 * size);
  for (int k = 0; k < drops; ++k) {
    // Drops bunch up early and spread wider with size: at size 1 they fall between 0.02 and 0.62
    // s.
    double t = 0.02 + 0.6 * std::sqrt(size) * std::pow(rng.Uniform(), 1.6);
    Bubble(m, at + t, rate, ExpGlide(700, 3000, rng.Uniform()), rng.Range(0.015, 0.05),
           amp * 0.35 * rng.Range(0.3, 1.0));
  }
}

void Motor(Mono& m, double at, double sec, double rate, Rng& rng, double amp, const Curve& hz,
           const Curve& level, double brightness) {
  snd::Phase ph, ph2;
  Svf lp;
  snd::OnePole jit;
  jit.Lowpass(30, rate);
  std::size_t i = 0;
  Gen(m, at, sec, rate, [&](double t) {
    double f = hz(t) * (1.0 + 0.05 * jit.Lp(rng.Bipolar()));
    // The cutoff follows the motor's speed, so the tone keeps its character as it speeds up. A
    // brightness of 5 at 42 Hz gives about 210 Hz.
    if (i++ % 32 == 0) lp.Set(f * brightness, 1.2, rate);
    double dt = f / rate;
    double p = ph.Next(f, rate);
    double v = 0.6 * snd::BlepSaw(p, dt) + 0.3 * snd::BlepSquare(p, dt, 0.3) +
               0.25 * snd::SinCycles(ph2.Next(2 * f, rate));
    lp.Run(v);
    return amp * level(t) * lp.lp;
  });
}

Vowel Blend(const Vowel& a, const Vowel& b, double t) {
  return {snd::Lerp(a.f1, b.f1, t), snd::Lerp(a.f2, b.f2, t), snd::Lerp(a.f3, b.f3, t)};
}

// A saw at the voice's pitch, mixed with breath noise, excites three band-pass filters placed at
// the vowel's formants. The vowel is read again every 64 samples, so it can change during the
// sound.
void Voice(Mono& m, double at, double sec, double rate, Rng& rng, double amp, const Curve& pitch,
           const std::function<Vowel(double)>& vowel, const Curve& level, const Curve& breath,
           double rough) {
  snd::Phase ph, sub;
  snd::OnePole tilt, jit;
  tilt.Lowpass(1600, rate);
  jit.Lowpass(20, rate);
  Biquad f[3];
  const double bw[3] = {90, 120, 170}, g[3] = {1.0, 0.55, 0.22};
  std::size_t i = 0;
  Gen(m, at, sec, rate, [&](double t) {
    if (i++ % 64 == 0) {
      Vowel v = vowel(t);
      const double fr[3] = {v.f1, v.f2, v.f3};
      // Dividing the frequency by the bandwidth gives a Q that keeps each formant's width constant
      // in Hz: 700 Hz over 90 gives about 7.8.
      for (int k = 0; k < 3; ++k) f[k].Bandpass(fr[k], fr[k] / bw[k], rate);
    }
    double f0 = pitch(t) * (1.0 + 0.02 * jit.Lp(rng.Bipolar()));
    double src = tilt.Lp(snd::BlepSaw(ph.Next(f0, rate), f0 / rate));
    // Modulating at half the pitch makes every second cycle differ, which is heard as a growl.
    if (rough > 0) src *= 1.0 + rough * snd::SinCycles(sub.Next(f0 * 0.5, rate));
    double b = snd::Clamp(breath(t), 0.0, 1.0);
    // Full breath still keeps 0.3 of the voiced source under the noise, so the pitch does not
    // vanish completely.
    double ex = src * (1.0 - 0.7 * b) + rng.Bipolar() * 0.5 * b;
    double v = 0;
    for (int k = 0; k < 3; ++k) v += g[k] * f[k].Run(ex);
    return amp * 3.0 * v * level(t);
  });
}

}  // namespace fx
