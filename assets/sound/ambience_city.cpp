// The four city ambience loops (22,050 Hz): traffic, distant machinery, wind.
// A continuous bed is crossfaded into its own head; the events on top (cars,
// presses, horns, a train) are folded round so their tails ring on at the start.
#include <cmath>

#include "assets/sound/effects_common.h"

namespace {

using fx::Material;
using fx::Mono;

struct Bed {
  double traffic = 1.0;  // low road rumble and far-off traffic hiss
  double wind = 0.3;
  double gusts = 0.3;    // how much the wind swells and drops
  double humHz = 50, hum = 0.05, humBeat = 0.0;  // machine hum (and a second, detuned)
};

snd::Stereo MakeBed(const Bed& b, double len, double rate, snd::Rng& rng) {
  snd::Stereo s(snd::Samples(len, rate));
  for (int ch = 0; ch < 2; ++ch) {
    Mono& m = ch == 0 ? s.l : s.r;
    snd::BrownNoise brown;
    snd::PinkNoise pink;
    snd::Biquad rumbleLp, far, windBp;
    rumbleLp.Lowpass(180, 0.7, rate);
    far.Bandpass(600, 0.5, rate);
    snd::Biquad tyres;
    tyres.Bandpass(1800, 0.7, rate);
    snd::Wander slow(rng.Next(), 4.0), gust(rng.Next(), 1.5), drift(rng.Next(), 3.0);
    snd::Phase h1, h2, h3;
    for (std::size_t i = 0; i < m.size(); ++i) {
      double p = pink.Next(rng);
      double traffic = (1.0 * rumbleLp.Run(brown.Next(rng)) + 0.9 * far.Run(p) + 0.25 * tyres.Run(rng.Bipolar())) *
                       (1.0 + 0.35 * slow.Next(rate));
      if (i % 64 == 0) windBp.Bandpass(550 * std::exp2(0.8 * drift.Next(rate / 64)), 2.0, rate);
      double g = std::max(0.1, 1.0 + b.gusts * 0.8 * gust.Next(rate));
      double wind = 1.2 * windBp.Run(p) * g;
      double hum = snd::SinCycles(h1.Next(b.humHz, rate)) + 0.5 * snd::SinCycles(h2.Next(2 * b.humHz, rate)) +
                   b.humBeat * snd::SinCycles(h3.Next(b.humHz + 0.5, rate));
      m[i] = float(b.traffic * traffic + b.wind * wind + b.hum * hum);
    }
  }
  return s;
}

// A car passing from one side to the other.
void CarPass(snd::Stereo& s, double at, double rate, snd::Rng& rng, double dur, bool leftToRight,
             double engineHz, double amp) {
  const double mid = dur / 2;
  Mono m = fx::Buffer(dur, rate);
  snd::Biquad tyres, engineLp;
  tyres.Bandpass(900, 0.6, rate);
  engineLp.Lowpass(600, 0.7, rate);
  snd::Phase ph;
  fx::Gen(m, 0.0, dur, rate, [&](double t) {
    double x = (t - mid) / (dur * 0.22);
    double near = std::exp(-x * x);
    double f = engineHz * (1.0 + 0.06 * std::tanh(-x));
    double v = 0.7 * tyres.Run(rng.Bipolar()) + 0.5 * engineLp.Run(snd::BlepSaw(ph.Next(f, rate), f / rate));
    return amp * near * v;
  });
  // Pan follows the car across.
  Mono l(m.size()), r(m.size());
  for (std::size_t i = 0; i < m.size(); ++i) {
    double t = double(i) / rate;
    double pan = snd::Clamp((t - mid) / (dur * 0.35), -1.0, 1.0) * (leftToRight ? 1 : -1);
    double a = (pan + 1.0) * snd::kPi / 4.0;
    l[i] = float(m[i] * std::cos(a) * std::sqrt(2.0));
    r[i] = float(m[i] * std::sin(a) * std::sqrt(2.0));
  }
  snd::Stereo car;
  car.l = std::move(l);
  car.r = std::move(r);
  snd::MixInto(s, car, fx::At(at, rate), 1.0);
}

// A distant heavy press or hammer: a dull thump with a metallic edge.
void Press(snd::Stereo& s, double at, double rate, snd::Rng& rng, double amp, double pan) {
  Mono m;
  fx::Thud(m, 0.0, rate, rng, 55, amp, 0.3);
  fx::Knock(m, 0.0, rate, rng, Material::Metal, 300, 0.35 * amp, 0.6);
  snd::Biquad lp;
  lp.Lowpass(1800, 0.7, rate);
  for (float& v : m) v = float(lp.Run(v));
  snd::MixInto(s, m, fx::At(at, rate), 1.0, pan);
}

void Horn(snd::Stereo& s, double at, double rate, double amp, double pan, double hz, double dur) {
  Mono m = fx::Buffer(dur, rate);
  snd::Phase a, b;
  snd::Biquad lp;
  lp.Lowpass(1600, 0.7, rate);
  fx::Gen(m, 0.0, dur, rate, [&](double t) {
    double env = std::min(1.0, t / 0.03) * std::min(1.0, (dur - t) / 0.08);
    return amp * env * lp.Run(snd::BlepSaw(a.Next(hz, rate), hz / rate) + snd::BlepSaw(b.Next(hz * 1.26, rate), hz * 1.26 / rate));
  });
  snd::MixInto(s, m, fx::At(at, rate), 1.0, pan);
}

void MetalHit(snd::Stereo& s, double at, double rate, snd::Rng& rng, double amp, double pan) {
  Mono m;
  fx::Knock(m, 0.0, rate, rng, Material::Metal, rng.Range(180, 420), amp, 1.6);
  snd::MixInto(s, m, fx::At(at, rate), 1.0, pan);
}

void Steam(snd::Stereo& s, double at, double rate, snd::Rng& rng, double amp, double pan) {
  Mono m;
  fx::Hiss(m, 0.0, 0.8, rate, rng, amp, 2000, 8000, 0.05, 0.5);
  snd::MixInto(s, m, fx::At(at, rate), 1.0, pan);
}

// A train on a far-off line: a swelling rumble with the rail joints clacking.
void Train(snd::Stereo& s, double at, double dur, double rate, snd::Rng& rng, double amp) {
  Mono m = fx::Buffer(dur, rate);
  snd::BrownNoise br;
  snd::Biquad lp;
  lp.Lowpass(250, 0.7, rate);
  fx::Gen(m, 0.0, dur, rate, [&](double t) {
    return amp * 2.5 * lp.Run(br.Next(rng)) * std::pow(std::sin(snd::kPi * t / dur), 2.0);
  });
  for (double t = 0.5; t < dur - 0.5; t += 0.75) {
    double near = std::pow(std::sin(snd::kPi * t / dur), 2.0);
    fx::Knock(m, t, rate, rng, Material::Metal, 700, 0.15 * amp * near, 0.2);
    fx::Knock(m, t + 0.12, rate, rng, Material::Metal, 760, 0.12 * amp * near, 0.2);
  }
  snd::MixInto(s, m, fx::At(at, rate), 1.0, 0.3);
}

void FinishLoop(studio::Pcm& out, const studio::SoundSpec& entry, const snd::Stereo& bedIn, snd::Stereo events,
            double loopSec) {
  const double rate = entry.rate;
  const std::size_t loop = snd::Samples(loopSec, rate), x = snd::Samples(2.0, rate);
  snd::Stereo bed = bedIn;
  snd::MakeLoop(bed, loop, x);
  snd::AddReverb(events, rate, 0.75, 0.5, 0.35, 3.0);
  if (events.Size() < loop) events.Resize(loop);
  snd::WrapTail(events, loop);
  snd::MixInto(bed, events, 0, 1.0);
  // Under the city tune: a quieter, steady level.
  snd::Finish(bed, rate, {-6.0, -20.0, 0.005, 0.005, false, -20.0, 0.0});
  snd::Emit(out, entry, bed);
}

// A street: steady traffic with cars going by, a horn, a press far away.
SYNTH("res\\industry1.ogg") {
  const double rate = entry.rate, len = 28.0;
  snd::Rng rng(snd::Seed(entry.name));
  Bed b;
  snd::Stereo bed = MakeBed(b, len + 2.0, rate, rng);
  snd::Stereo ev(snd::Samples(len, rate));
  const double cars[6] = {2.0, 7.5, 12.0, 17.0, 22.5, 25.5};
  for (int k = 0; k < 6; ++k) CarPass(ev, cars[k], rate, rng, rng.Range(3.5, 5.0), k % 2 == 0, rng.Range(55, 95), 1.1);
  Horn(ev, 15.2, rate, 0.08, -0.6, 392, 0.35);
  Horn(ev, 15.7, rate, 0.08, -0.6, 392, 0.25);
  for (double t = 1.0; t < len; t += 2.4) Press(ev, t, rate, rng, 0.12, 0.5);
  FinishLoop(out, entry, bed, ev, len);
}

// A factory: a heavy press keeping time, steam venting, parts clanking.
SYNTH("res\\industry2.ogg") {
  const double rate = entry.rate, len = 32.0;
  snd::Rng rng(snd::Seed(entry.name));
  Bed b;
  b.traffic = 0.5;
  b.wind = 0.2;
  b.humHz = 100;
  b.hum = 0.12;
  snd::Stereo bed = MakeBed(b, len + 2.0, rate, rng);
  snd::Stereo ev(snd::Samples(len, rate));
  for (double t = 0.4; t < len; t += 1.6) Press(ev, t, rate, rng, 0.45, -0.3);
  for (double t : {5.0, 13.0, 21.0, 29.0}) Steam(ev, t, rate, rng, 0.18, 0.4);
  for (int k = 0; k < 10; ++k) MetalHit(ev, rng.Range(0.0, len), rate, rng, 0.1, rng.Range(-0.8, 0.8));
  Mono rattle = fx::Buffer(len, rate);
  fx::Crackle(rattle, 0.0, len, rate, rng, 0.05, 25);
  snd::MixInto(ev, rattle, 0, 1.0, 0.6);
  FinishLoop(out, entry, bed, ev, len);
}

// A windy yard: gusts, a train passing on a far line, a few metal knocks.
SYNTH("res\\industry3.ogg") {
  const double rate = entry.rate, len = 24.0;
  snd::Rng rng(snd::Seed(entry.name));
  Bed b;
  b.traffic = 0.4;
  b.wind = 1.0;
  b.gusts = 1.0;
  b.hum = 0.02;
  snd::Stereo bed = MakeBed(b, len + 2.0, rate, rng);
  snd::Stereo ev(snd::Samples(len, rate));
  Train(ev, 5.0, 11.0, rate, rng, 0.5);
  MetalHit(ev, 2.5, rate, rng, 0.12, -0.5);
  MetalHit(ev, 18.0, rate, rng, 0.1, 0.6);
  CarPass(ev, 19.5, rate, rng, 4.0, true, 70, 0.8);
  FinishLoop(out, entry, bed, ev, len);
}

// Generators by the docks: a beating hum, metal ringing out, a ship's horn far off.
SYNTH("res\\industry4.ogg") {
  const double rate = entry.rate, len = 36.0;
  snd::Rng rng(snd::Seed(entry.name));
  Bed b;
  b.traffic = 0.6;
  b.wind = 0.5;
  b.humHz = 60;
  b.hum = 0.15;
  b.humBeat = 0.8;
  snd::Stereo bed = MakeBed(b, len + 2.0, rate, rng);
  snd::Stereo ev(snd::Samples(len, rate));
  for (double t : {3.0, 11.0, 19.5, 27.0, 33.0}) MetalHit(ev, t, rate, rng, 0.16, rng.Range(-0.7, 0.7));
  CarPass(ev, 7.0, rate, rng, 4.5, false, 60, 0.9);
  CarPass(ev, 23.0, rate, rng, 4.0, true, 85, 0.9);
  Horn(ev, 14.5, rate, 0.1, 0.5, 110, 2.0);
  FinishLoop(out, entry, bed, ev, len);
}

}  // namespace
