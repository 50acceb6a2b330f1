// The underground reptile base and the robot base (rooms 81 to 96): charges,
// beams and guns, the cell door, the casing's hatch, the matter transmitter,
// the doll, the base going up, and the riders' engines at the very end.
#include <cmath>

#include "assets/sound/effects_common.h"

namespace {

using fx::Material;
using fx::Mono;
using fx::Wave;
using snd::Decay;

// A beam: buzzing harmonics with a warble, a zap to start it.
void Beam(Mono& m, double at, double len, double rate, snd::Rng& rng, double base, double whine,
          double warbleHz, double amp) {
  snd::Phase a, b, c;
  snd::Biquad lp;
  lp.Lowpass(3500, 0.8, rate);
  fx::Gen(m, at, len, rate, [&](double t) {
    double w = 1.0 + 0.04 * snd::SinCycles(warbleHz * t);
    double v = 0.6 * snd::BlepSaw(a.Next(base * w, rate), base * w / rate) +
               0.3 * snd::BlepSquare(b.Next(base * 2 * w, rate), base * 2 * w / rate) +
               0.3 * snd::SinCycles(c.Next(whine * w, rate)) + 0.1 * rng.Bipolar();
    double env = std::min(1.0, t / 0.01) * std::min(1.0, (len - t) / 0.12);
    return amp * env * lp.Run(v);
  });
}

// The casing charges: a rising electric whine with sparks gathering.
SYNTH("res\\82ChargeZorvak.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  const double len = 2.0;
  Mono m = fx::Buffer(len + 0.3, sr);
  snd::Phase a, b;
  fx::Gen(m, 0.0, len, sr, [&](double t) {
    double u = t / len;
    double f = snd::ExpGlide(80, 1200, u);
    double trem = 0.7 + 0.3 * snd::SinCycles((4 + 20 * u) * t);
    double env = snd::Smooth(t / 0.1) * std::min(1.0, (len - t) / 0.05) * (0.4 + 0.6 * u);
    return env * trem * (0.4 * snd::BlepSaw(a.Next(f, sr), f / sr) + 0.4 * snd::SinCycles(b.Next(2 * f, sr)));
  });
  for (double t = 0.2; t < len; t += 0.25) fx::Crackle(m, t, 0.2, sr, rng, 0.1 + 0.2 * t / len, 30 + 60 * t);
  fx::Knock(m, len - 0.02, sr, rng, Material::Glass, 2400, 0.3, 0.6);
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.4, 0.1, 0.4}, {-3.0, -15.0});
}

// The cell door slides open on heavy rollers.
SYNTH("res\\82DoorOpen.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  const double len = 1.8;
  Mono m = fx::Buffer(len + 0.6, sr);
  auto lvl = [len](double t) { return std::min(1.0, t / 0.15) * std::min(1.0, (len - t) / 0.15); };
  fx::Knock(m, 0.0, sr, rng, Material::Metal, 250, 0.5, 0.5);
  fx::Motor(m, 0.05, len, sr, rng, 0.35, [](double) { return 70.0; }, lvl, 4.0);
  fx::Creak(m, 0.05, len, sr, rng, 0.25, [](double) { return 30.0; }, 280, lvl);
  fx::Scrape(m, 0.05, len, sr, rng, 0.15, {960, 1530, 2480}, lvl);
  fx::Thud(m, len + 0.05, sr, rng, 75, 0.7, 0.25);
  fx::Knock(m, len + 0.05, sr, rng, Material::Metal, 200, 0.45, 0.7);
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.6, 0.15, 0.6});
}

// The reptile's head laser reaches the panel: zap, then a humming beam.
SYNTH("res\\82HeadLaser.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(2.2, sr);
  fx::Chirp(m, 0.0, 0.12, sr, 3000, 700, 0.5, Wave::Saw, 0.0, 0.001);
  Beam(m, 0.06, 1.9, sr, rng, 180, 1440, 7.0, 0.7);
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.4, 0.1, 0.4}, {-3.0, -15.0});
}

// The teleport device is put in: a charging whine ending in a ping.
SYNTH("res\\83ChargeTeleport.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  const double len = 1.7;
  Mono m = fx::Buffer(len + 0.8, sr);
  snd::Phase a, b;
  fx::Gen(m, 0.0, len, sr, [&](double t) {
    double u = t / len;
    double f = snd::ExpGlide(500, 2500, u);
    double trem = 0.7 + 0.3 * snd::SinCycles((4 + 16 * u) * t);
    double env = snd::Smooth(t / 0.05) * std::min(1.0, (len - t) / 0.03) * (0.5 + 0.5 * u);
    return 0.5 * env * trem * (snd::SinCycles(a.Next(f, sr)) + 0.25 * snd::Triangle(b.Next(1.5 * f, sr)));
  });
  fx::Knock(m, len, sr, rng, Material::Glass, 3100, 0.35, 0.8);
  fx::Deliver(out, entry, m, {0.5, 0.0, 0.4, 0.1, 0.4}, {-3.0, -15.0});
}

// The guard fires his beam: a warbling "pew" with a thump.
SYNTH("res\\83ShootDraskan.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.6, sr);
  snd::Phase a, b, c;
  fx::Gen(m, 0.0, 0.4, sr, [&](double t) {
    double f = snd::ExpGlide(1800, 300, t / 0.4) * (1.0 + 0.1 * snd::SinCycles(c.Next(40, sr)));
    double v = snd::SinCycles(a.Next(f, sr)) + 0.35 * snd::BlepSaw(b.Next(f, sr), f / sr);
    return 0.6 * v * std::min(1.0, t / 0.002) * Decay(t, 0.45) * std::min(1.0, (0.4 - t) / 0.03);
  });
  fx::Hiss(m, 0.0, 0.08, sr, rng, 0.35, 1000, 10000, 0.001, 0.07);
  fx::Thud(m, 0.0, sr, rng, 110, 0.35, 0.08);
  fx::Deliver(out, entry, m, {0.5, 0.0, 0.4, 0.12, 0.4});
}

// The gun without charge: a weak zap that sputters out.
SYNTH("res\\83Fizzle.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.0, sr);
  fx::Chirp(m, 0.0, 0.1, sr, 900, 200, 0.5, Wave::Square, 0.1, 0.001);
  fx::Chirp(m, 0.05, 0.7, sr, 1200, 200, 0.2, Wave::Sine, 0.5, 0.01);
  Mono sp = fx::Buffer(0.9, sr);
  fx::Crackle(sp, 0.02, 0.8, sr, rng, 0.6, 110);
  for (std::size_t i = 0; i < sp.size(); ++i) sp[i] = float(sp[i] * Decay(double(i) / sr, 0.6));
  snd::AddInto(m, sp, 0, 1.0);
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.3, 0.08, 0.3});
}

// The casing's hatch: unlatch, a hiss, the lid swinging, the clank shut.
SYNTH("res\\95EnterZorvak.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.5, sr);
  fx::Knock(m, 0.0, sr, rng, Material::Metal, 900, 0.45, 0.3);
  fx::Hiss(m, 0.03, 0.4, sr, rng, 0.4, 1200, 9000, 0.005, 0.3);
  fx::Creak(m, 0.25, 0.5, sr, rng, 0.3, [](double t) { return 40 + 40 * t; }, 520,
            [](double t) { return std::min(1.0, t / 0.05) * std::min(1.0, (0.5 - t) / 0.1); });
  fx::Knock(m, 0.8, sr, rng, Material::Metal, 220, 0.7, 0.7);
  fx::Thud(m, 0.8, sr, rng, 90, 0.5, 0.12);
  fx::Deliver(out, entry, m, {0.5, 0.0, 0.5, 0.12, 0.5});
}

// The robot's beam gun: a zap into a buzzing beam. The rooms replay it while a
// shot lasts, so the onset repeats about once a second.
SYNTH("res\\zorvakgun.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.1, sr);
  fx::Chirp(m, 0.0, 0.08, sr, 2500, 600, 0.5, Wave::Saw, 0.0, 0.001);
  Beam(m, 0.03, 1.0, sr, rng, 130, 2100, 11.0, 0.7);
  fx::Crackle(m, 0.03, 0.95, sr, rng, 0.15, 40);
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.3, 0.08, 0.2}, {-3.0, -15.0, 0.002, 0.03});
}

// The matter transmitter: a rising whoosh through a shimmering hum.
SYNTH("res\\VethraShiftgate.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  const double len = 2.6;
  Mono m = fx::Buffer(len, sr);
  fx::Whoosh(m, 0.0, len, sr, rng, 0.6, 300, 3000, 2.0);
  const double hz[3] = {220, 330, 440};
  snd::Phase ph[3];
  fx::Gen(m, 0.0, len, sr, [&](double t) {
    double v = 0;
    for (int k = 0; k < 3; ++k) v += snd::SinCycles(ph[k].Next(hz[k] * (1.0 + 0.3 * t / len), sr));
    double trem = 0.6 + 0.4 * snd::SinCycles(16.0 * t);
    return 0.25 * v * trem * snd::Smooth(t / 0.3) * snd::Smooth((len - t) / 0.8);
  });
  for (int k = 0; k < 12; ++k)
    fx::Knock(m, rng.Range(0.3, len - 0.6), sr, rng, Material::Glass, rng.Range(3000, 7000), 0.08, 0.3);
  fx::Deliver(out, entry, m, {0.8, 0.0, 0.6, 0.15, 0.6}, {-3.0, -15.0});
}

// A small item zapped through the transmitter.
SYNTH("res\\VethraShiftgateItem.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.7, sr);
  fx::Chirp(m, 0.0, 0.35, sr, 500, 4000, 0.5, Wave::Sine, 0.0, 0.005);
  fx::Chirp(m, 0.0, 0.35, sr, 750, 6000, 0.15, Wave::Triangle, 0.0, 0.005);
  fx::Hiss(m, 0.3, 0.12, sr, rng, 0.35, 2000, 12000, 0.002, 0.1);
  for (int k = 0; k < 6; ++k) fx::Knock(m, 0.32 + 0.04 * k, sr, rng, Material::Glass, rng.Range(4000, 8000), 0.12, 0.25);
  fx::Deliver(out, entry, m, {0.7, 0.0, 0.4, 0.12, 0.4});
}

// The doll pops open and inflates.
SYNTH("res\\VethraDollPop.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  const double len = 2.0;
  Mono m = fx::Buffer(len + 0.1, sr);
  fx::Thud(m, 0.0, sr, rng, 300, 0.8, 0.04);
  fx::Hiss(m, 0.0, 0.04, sr, rng, 0.7, 600, 10000, 0.0005, 0.035);
  snd::Svf bp;
  std::size_t i = 0;
  snd::Phase sq;
  fx::Gen(m, 0.05, len - 0.05, sr, [&](double t) {
    double u = t / (len - 0.05);
    if (i++ % 32 == 0) bp.Set(snd::ExpGlide(800, 2500, u), 1.5, sr);
    bp.Run(rng.Bipolar());
    double squeak = 0.12 * snd::SinCycles(sq.Next(700 + 200 * u + 30 * snd::SinCycles(9.0 * t), sr)) * (0.5 + 0.5 * snd::SinCycles(3.0 * t));
    double env = snd::Smooth(t / 0.05) * std::min(1.0, (len - 0.05 - t) / 0.2);
    return env * (0.9 * bp.bp + squeak);
  });
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.4, 0.1, 0.4}, {-3.0, -15.0});
}

// The robot's laser: a quick, sharp zap (its shots last two frames).
SYNTH("res\\VethraZorvakLaser.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.3, sr);
  snd::Phase a, b;
  fx::Gen(m, 0.0, 0.22, sr, [&](double t) {
    double f = snd::ExpGlide(2800, 900, t / 0.22) * (1.0 + 0.05 * snd::SinCycles(b.Next(90, sr)));
    return 0.6 * snd::BlepSaw(a.Next(f, sr), f / sr) * std::min(1.0, t / 0.001) * Decay(t, 0.22) *
           std::min(1.0, (0.22 - t) / 0.02);
  });
  fx::Hiss(m, 0.0, 0.05, sr, rng, 0.25, 2000, 12000, 0.001, 0.04);
  fx::Deliver(out, entry, m, {0.5, 0.0, 0.3, 0.08, 0.2});
}

// The robot base goes up: a huge blast and secondary explosions.
SYNTH("res\\VethraExplosion.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  snd::Stereo s;
  for (int ch = 0; ch < 2; ++ch) {
    Mono m = fx::Buffer(5.0, sr);
    fx::Explosion(m, 0.0, sr, rng, 4.0, 1.0, 1.0);
    fx::Explosion(m, 0.6 + 0.05 * ch, sr, rng, 2.0, 0.5, 0.5);
    fx::Explosion(m, 1.3 - 0.07 * ch, sr, rng, 1.8, 0.4, 0.4);
    (ch == 0 ? s.l : s.r) = m;
  }
  s.Resize(std::max(s.l.size(), s.r.size()));
  snd::Balance(s);
  fx::Deliver(out, entry, s, {0.0, 0.0, 0.8, 0.15, 1.0}, {-3.0, -12.0, 0.002, 0.5});
}

// The riders' machines roaring past, one from each side in turn.
SYNTH("res\\mc.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  const double len = 4.0, pass = 1.6;
  snd::Stereo s(snd::Samples(len, sr));
  snd::Phase ph, sub;
  snd::Svf lp;
  snd::OnePole jit;
  jit.Lowpass(25, sr);
  for (std::size_t i = 0; i < s.Size(); ++i) {
    double t = double(i) / sr;
    double rev = 1.0 + 0.25 * snd::Smooth(t / 0.6);                   // opening the throttle
    double doppler = 1.0 + 0.1 * std::tanh((pass - t) / 0.35);          // higher coming, lower going
    double f = 72 * rev * doppler * (1.0 + 0.04 * jit.Lp(rng.Bipolar()));
    if (i % 32 == 0) lp.Set(1300 + 1800 * std::exp(-std::pow((t - pass) / 0.6, 2.0)), 1.1, sr);
    double p = ph.Next(f, sr);
    double v = snd::BlepSaw(p, f / sr) + 0.7 * snd::BlepSquare(p, f / sr, 0.2) + 0.5 * snd::SinCycles(sub.Next(f * 0.5, sr)) +
               0.45 * rng.Bipolar();
    lp.Run(v);
    double near = 0.15 + 0.85 * std::exp(-std::pow((t - pass) / 0.7, 2.0));
    double env = snd::Smooth(t / 0.3) * snd::Smooth((len - t) / 0.5) * near;
    double pan = snd::Clamp((t - pass) / 1.0, -1.0, 1.0);
    double a = (pan + 1.0) * snd::kPi / 4.0;
    s.l[i] = float(0.8 * lp.lp * env * std::cos(a) * std::sqrt(2.0));
    s.r[i] = float(0.8 * lp.lp * env * std::sin(a) * std::sqrt(2.0));
  }
  fx::Deliver(out, entry, s, {0.0, 0.0, 0.5, 0.12, 0.5}, {-3.0, -14.0, 0.05, 0.3});
}

}  // namespace
