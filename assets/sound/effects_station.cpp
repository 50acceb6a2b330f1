// The space station (rooms 20 to 30): monitor static, duct lasers, the stun
// gun, the slime, the teleporter, the air unit, the cricket ball, fuses.
#include <cmath>

#include "assets/sound/effects_common.h"
#include "assets/sound/music_engine.h"

namespace {

using fx::Material;
using fx::Mono;
using fx::Wave;
using snd::Decay;

// Finishing for sounds the game restarts whenever they end: a seamless loop
// with only a few milliseconds of fade at the very ends.
void DeliverLoop(studio::Pcm& out, const studio::SoundSpec& entry, snd::Stereo s, double loopSec,
                 double xfadeSec, double maxRmsDb) {
  snd::MakeLoop(s, snd::Samples(loopSec, entry.rate), snd::Samples(xfadeSec, entry.rate));
  snd::Finish(s, entry.rate, {-3.0, maxRmsDb, 0.003, 0.003, false, -20.0, 0.0});
  snd::Emit(out, entry, s);
}

// The monitor's hiss, played over and over while the hero stays in room 24.
SYNTH("res\\24Static.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  const double loop = 3.0, x = 0.25;
  snd::Stereo s(snd::Samples(loop + x, sr));
  snd::PinkNoise pl, pr;
  snd::Biquad bl, br;
  bl.Bandpass(3500, 0.5, sr);
  br.Bandpass(3500, 0.5, sr);
  snd::Phase hum;
  snd::Biquad humLp;
  humLp.Lowpass(700, 0.7, sr);
  for (std::size_t i = 0; i < s.Size(); ++i) {
    double h = 0.05 * humLp.Run(snd::BlepSaw(hum.Next(60, sr), 60 / sr));
    s.l[i] = float(bl.Run(rng.Bipolar()) + 0.35 * pl.Next(rng) + h);
    s.r[i] = float(br.Run(rng.Bipolar()) + 0.35 * pr.Next(rng) + h);
  }
  Mono crackle = fx::Buffer(loop + x, sr);
  fx::Crackle(crackle, 0.0, loop + x, sr, rng, 0.3, 6);
  snd::MixInto(s, crackle, 0, 1.0, 0.0);
  DeliverLoop(out, entry, s, loop, x, -20.0);
}

// The duct lasers' steady hum with a slow scan, looped.
SYNTH("res\\2529Laser.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  const double loop = 2.0, x = 0.2;
  Mono m = fx::Buffer(loop + x, sr);
  snd::Phase a, b, c, lfo;
  snd::Biquad lp;
  lp.Lowpass(1400, 0.8, sr);
  fx::Gen(m, 0.0, loop + x, sr, [&](double) {
    double scan = snd::SinCycles(lfo.Next(1.0, sr));
    double v = 0.5 * lp.Run(snd::BlepSaw(a.Next(120, sr), 120 / sr)) + 0.25 * snd::SinCycles(b.Next(240, sr)) +
               0.18 * snd::SinCycles(c.Next(2400 * (1.0 + 0.08 * scan), sr)) + 0.03 * rng.Bipolar();
    return v;
  });
  DeliverLoop(out, entry, snd::Widen(m, sr, 0.4), loop, x, -18.0);
}

// The stun gun: a rising charge, then the buzzing ray (about 100 frames).
SYNTH("res\\stungun.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.9, sr);
  snd::Phase a, b;
  fx::Gen(m, 0.0, 0.47, sr, [&](double t) {
    double f = snd::ExpGlide(380, 3200, t / 0.47);
    double env = snd::Smooth(t / 0.4) * std::min(1.0, (0.47 - t) / 0.02);
    return 0.35 * env * (snd::SinCycles(a.Next(f, sr)) + 0.3 * snd::BlepSquare(b.Next(f * 0.5, sr), f * 0.5 / sr));
  });
  fx::Crackle(m, 0.1, 0.35, sr, rng, 0.15, 40);
  fx::Hiss(m, 0.45, 0.06, sr, rng, 0.6, 500, 9000, 0.002, 0.05);
  snd::Phase p1, p2, p3;
  snd::Biquad bp;
  bp.Bandpass(1500, 0.7, sr);
  snd::OnePole jit;
  jit.Lowpass(40, sr);
  fx::Gen(m, 0.46, 1.3, sr, [&](double t) {
    double j = 1.0 + 0.4 * jit.Lp(rng.Bipolar());
    double v = snd::BlepSaw(p1.Next(85 * j, sr), 85 * j / sr) + 0.6 * snd::BlepSquare(p2.Next(170 * j, sr), 170 * j / sr) +
               0.5 * snd::SinCycles(p3.Next(1800 * j, sr));
    double env = std::min(1.0, t / 0.01) * std::min(1.0, (1.3 - t) / 0.25) * (0.8 + 0.2 * snd::SinCycles(25 * t));
    return 0.7 * env * bp.Run(v);
  });
  fx::Crackle(m, 0.46, 1.2, sr, rng, 0.25, 60);
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.4, 0.1, 0.4}, {-3.0, -15.0});
}

// A wet splat: the slime's end, the guard's end.
SYNTH("res\\21splash.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.0, sr);
  fx::Splash(m, 0.0, sr, rng, 0.9, 0.8);
  fx::Thud(m, 0.0, sr, rng, 90, 0.6, 0.12);
  fx::Deliver(out, entry, m, {0.7, 0.0, 0.4, 0.1, 0.4});
}

// The teleporter beams something in: a shimmering chord and a rising sweep.
SYNTH("res\\Teleporter.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  const double len = 2.2;
  Mono m = fx::Buffer(len, sr);
  const double notes[4] = {440, 554.37, 659.26, 880};
  snd::Phase ph[4], sw;
  snd::Biquad hp;
  hp.Highpass(6000, 0.7, sr);
  fx::Gen(m, 0.0, len, sr, [&](double t) {
    double env = snd::Smooth(t / 0.25) * snd::Smooth((len - t) / 0.7);
    double v = 0;
    for (int k = 0; k < 4; ++k)
      v += snd::SinCycles(ph[k].Next(notes[k], sr)) * (0.6 + 0.4 * snd::SinCycles(11.0 * t + 0.25 * k));
    double f = snd::ExpGlide(300, 1500, t / 1.5);
    v = 0.22 * v + 0.2 * snd::SinCycles(sw.Next(f, sr)) + 0.25 * hp.Run(rng.Bipolar()) * (0.5 + 0.5 * snd::SinCycles(30 * t));
    return env * v;
  });
  fx::Deliver(out, entry, m, {0.8, 0.0, 0.6, 0.15, 0.6}, {-3.0, -15.0});
}

// Gold dust appears: a sparkle of high chimes.
SYNTH("res\\24GoldAppear.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.6, sr);
  const int scale[6] = {96, 98, 100, 103, 105, 108};
  mus::Voice v{mus::Inst::Glock};
  for (int k = 0; k < 16; ++k) {
    double t = 1.0 * std::pow(k / 16.0, 1.3);
    int note = scale[std::min(5, k * 6 / 16 + rng.Int(0, 1))];
    double a = 0.5 * (1.0 - 0.6 * k / 16.0) * rng.Range(0.6, 1.0);
    snd::AddInto(m, mus::RenderNote(v, snd::MidiHz(note), 0.1, 0.8, sr, rng), fx::At(t, sr), a);
  }
  fx::Hiss(m, 0.0, 1.2, sr, rng, 0.12, 6000, 16000, 0.05, 1.0);
  if (m.size() > fx::At(1.8, sr)) m.resize(fx::At(1.8, sr));
  fx::Deliver(out, entry, m, {0.8, 0.0, 0.6, 0.15, 0.5}, {-3.0, -14.0, 0.002, 0.2});
}

// The air unit sucks in the gold dust: a fan spinning up and drawing air.
SYNTH("res\\fan.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  const double len = 2.6;
  Mono m = fx::Buffer(len, sr);
  fx::Hum(m, 0.0, len, sr, 85, 0.2, {1, 0.5, 0.25, 0.12}, 0.5, 0.5);
  snd::Biquad bp, lp;
  bp.Bandpass(900, 0.6, sr);
  lp.Lowpass(2500, 0.7, sr);
  double blade = 0;
  fx::Gen(m, 0.0, len, sr, [&](double t) {
    double rateHz = 5 + 17 * snd::Smooth(t / 0.8);
    blade += rateHz / sr;
    double n = rng.Bipolar();
    double chop = 0.6 + 0.4 * snd::SinCycles(blade);
    double env = snd::Smooth(t / 0.3) * snd::Smooth((len - t) / 0.5);
    return env * (0.9 * bp.Run(n) * chop + 0.5 * lp.Run(n) * snd::Smooth(t / 1.2));
  });
  fx::Deliver(out, entry, m, {0.7, 0.0, 0.4, 0.1, 0.4}, {-3.0, -16.0});
}

// The cricket ball lands and bounces to rest.
SYNTH("res\\25ballhit.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.1, sr);
  const double t[6] = {0.0, 0.3, 0.52, 0.68, 0.79, 0.86}, a[6] = {1.0, 0.55, 0.35, 0.22, 0.13, 0.08};
  for (int k = 0; k < 6; ++k) {
    fx::Thud(m, t[k], sr, rng, 150, a[k], 0.07);
    fx::Knock(m, t[k], sr, rng, Material::Wood, 640, 0.3 * a[k], 0.7);
  }
  fx::Deliver(out, entry, m, {0.4, 0.0, 0.5, 0.12, 0.4});
}

// The ball bursts: a sharp crack.
SYNTH("res\\25smack.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.4, sr);
  fx::Hiss(m, 0.0, 0.09, sr, rng, 1.0, 400, 12000, 0.0005, 0.085);
  fx::Thud(m, 0.0, sr, rng, 220, 0.7, 0.06);
  fx::Knock(m, 0.002, sr, rng, Material::Plastic, 1200, 0.3);
  fx::Hiss(m, 0.03, 0.25, sr, rng, 0.2, 1500, 6000, 0.01, 0.2);
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.5, 0.12, 0.4});
}

// The fuse comes out: a zap, a clunk and the power winding down.
SYNTH("res\\26Power.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.9, sr);
  fx::Crackle(m, 0.0, 0.2, sr, rng, 0.4, 150, 120, 0.4);
  fx::Knock(m, 0.02, sr, rng, Material::Metal, 300, 0.5, 0.4);
  fx::Thud(m, 0.02, sr, rng, 100, 0.5, 0.1);
  snd::Phase a, b;
  snd::Svf lp;
  std::size_t i = 0;
  fx::Gen(m, 0.05, 1.5, sr, [&](double t) {
    double u = t / 1.5;
    double f = snd::ExpGlide(240, 30, u);
    if (i++ % 32 == 0) lp.Set(snd::ExpGlide(3000, 150, u), 0.9, sr);
    lp.Run(snd::BlepSaw(a.Next(f, sr), f / sr) + 0.5 * snd::SinCycles(b.Next(f, sr)));
    return 0.6 * lp.lp * std::min(1.0, t / 0.01) * (1.0 - u) * (1.0 - u);
  });
  fx::Deliver(out, entry, m, {0.5, 0.0, 0.5, 0.12, 0.5});
}

// The fuse blows: a pop and a short fizz.
SYNTH("res\\S_fuse.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.7, sr);
  fx::Thud(m, 0.0, sr, rng, 260, 0.8, 0.045);
  fx::Hiss(m, 0.0, 0.05, sr, rng, 0.8, 800, 12000, 0.0005, 0.045);
  fx::Crackle(m, 0.03, 0.35, sr, rng, 0.35, 90);
  fx::Hiss(m, 0.04, 0.35, sr, rng, 0.15, 3000, 12000, 0.01, 0.3);
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.4, 0.1, 0.4});
}

// The cocoons fry: three seconds of electric sizzle.
SYNTH("res\\frycocoons.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  const double len = 3.0;
  Mono m = fx::Buffer(len + 0.1, sr);
  fx::Crackle(m, 0.0, len, sr, rng, 0.5, 140, 120, 0.45);
  snd::Biquad hp;
  hp.Highpass(4000, 0.7, sr);
  snd::OnePole am;
  am.Lowpass(15, sr);
  fx::Gen(m, 0.0, len, sr, [&](double t) {
    double env = std::min(1.0, t / 0.05) * std::min(1.0, (len - t) / 0.5);
    return 0.35 * env * hp.Run(rng.Bipolar()) * (0.5 + 3.0 * std::fabs(am.Lp(rng.Bipolar())));
  });
  for (double t = 0.05; t < len - 0.4; t += rng.Range(0.08, 0.25))
    fx::Bubble(m, t, sr, rng.Range(180, 420), rng.Range(0.03, 0.06), 0.25);
  fx::Deliver(out, entry, m, {0.7, 0.0, 0.4, 0.1, 0.4}, {-3.0, -15.0});
}

// A cyborg soldier collapses: a heavy metal body, parts clattering.
SYNTH("res\\Boom.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.4, sr);
  fx::Thud(m, 0.0, sr, rng, 65, 1.0, 0.45);
  fx::Knock(m, 0.0, sr, rng, Material::Metal, 230, 0.55, 0.7);
  for (int k = 0; k < 5; ++k)
    fx::Knock(m, rng.Range(0.1, 0.45), sr, rng, Material::Metal, rng.Range(800, 1700), rng.Range(0.08, 0.18), 0.3);
  fx::Knock(m, 0.04, sr, rng, Material::Stone, 400, 0.25);
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.6, 0.15, 0.6});
}

}  // namespace
