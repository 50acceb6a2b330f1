// The snowy tomb world (rooms 10 to 16): lasers, the cryo console, the
// soldiers' stomps, levers and fittings, the coffin and the steel door.
#include <cmath>

#include "assets/sound/effects_common.h"

namespace {

using fx::Material;
using fx::Mono;
using fx::Wave;
using snd::Decay;

// The cannon's short zap, fired every nine frames: over in 130 ms.
SYNTH("res\\Laser2.ogg") {
  const double sr = entry.rate;
  Mono m = fx::Buffer(0.14, sr);
  snd::Phase a, b;
  fx::Gen(m, 0.0, 0.13, sr, [&](double t) {
    // The pitch falls from 2600 to 520 Hz over the zap, while a 55 Hz sine bends it by up to 8
    // percent either way. At the start it swings between about 2390 and 2810 Hz.
    double f = snd::ExpGlide(2600, 520, t / 0.13);
    double wob = 1.0 + 0.08 * snd::SinCycles(a.Next(55, sr));
    double v = 0.6 * snd::BlepSquare(b.Next(f * wob, sr), f / sr, 0.3) ;
    // Ramps of 2 ms in and 10 ms out bring the wave to zero at both ends, which avoids clicks. The
    // 0.13 here must match the length given to Gen, or the fade ends early or is cut short.
    return v * std::min(1.0, t / 0.002) * Decay(t, 0.16) * std::min(1.0, (0.13 - t) / 0.01);
  });
  fx::Chirp(m, 0.0, 0.12, sr, 5200, 1100, 0.2, Wave::Sine, 0.1, 0.001);
  // Deliver takes the finished mono mix, so every layer has to be in m before this call.
  fx::Deliver(out, entry, m, {0.5, 0.0, 0.0, 0.0, 0.0}, {-4.0});
}

// The tomb's high-powered laser: a charge crack, then a roaring beam (~2.5 s).
SYNTH("res\\10Laser.ogg") {
  const double sr = entry.rate;
  // The noise is seeded from the entry's name and not from a clock. The layers draw from this one
  // generator in turn, so adding or moving a layer changes the random values of those after it.
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(2.7, sr);
  fx::Chirp(m, 0.0, 0.18, sr, 250, 3200, 0.5, Wave::Saw, 0.0, 0.002);
  snd::Phase p1, p2, p3, lfo;
  snd::Svf f;
  std::size_t i = 0;
  fx::Gen(m, 0.12, 2.5, sr, [&](double t) {
    double w = 1.0 + 0.03 * snd::SinCycles(lfo.Next(7.0, sr));
    double v = 0.5 * snd::BlepSaw(p1.Next(98 * w, sr), 98 * w / sr) +
               0.35 * snd::BlepSaw(p2.Next(147.5 * w, sr), 147.5 * w / sr) +
               0.25 * snd::SinCycles(p3.Next(1860 * w, sr)) + 0.25 * rng.Bipolar();
    // Retuning on every 32nd sample saves work. The counter starts at 0, so the filter is set
    // before its first Run. The cutoff sinks from 2400 Hz towards 1440 Hz as the decay term dies
    // away.
    if (i++ % 32 == 0) f.Set(2400 * (0.6 + 0.4 * Decay(t, 1.5)), 1.2, sr);
    f.Run(v);
    double env = std::min(1.0, t / 0.05) * (0.65 + 0.35 * Decay(t, 0.5)) * std::min(1.0, (2.5 - t) / 0.6);
    return 0.9 * f.lp * env;
  });
  fx::Crackle(m, 0.12, 2.3, sr, rng, 0.35, 50);
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.5, 0.12, 0.6}, {-3.0, -15.0});
}

// The cryo console wakes: a rising power-up hum, then three beeps.
SYNTH("res\\11Console.ogg") {
  const double sr = entry.rate;
  Mono m = fx::Buffer(1.1, sr);
  snd::Phase a, b;
  fx::Gen(m, 0.0, 0.45, sr, [&](double t) {
    double f = snd::ExpGlide(110, 440, t / 0.45);
    double env = std::min(1.0, t / 0.03) * std::min(1.0, (0.45 - t) / 0.06);
    return 0.45 * env * (snd::SinCycles(a.Next(f, sr)) + 0.4 * snd::Triangle(b.Next(2 * f, sr)));
  });
  const double beeps[3] = {880, 1175, 1760};
  // The beeps start at 0.47, 0.63 and 0.79 s, so the first follows the hum by 20 ms and gaps of 60
  // ms separate them. Each has a quiet sine an octave above.
  for (int k = 0; k < 3; ++k) {
    fx::Beep(m, 0.47 + 0.16 * k, 0.1, sr, beeps[k], 0.28, Wave::Square);
    fx::Beep(m, 0.47 + 0.16 * k, 0.1, sr, beeps[k] * 2, 0.08, Wave::Sine);
  }
  snd::Biquad lp;
  lp.Lowpass(5000, 0.7, sr);
  // This filters the whole mix in place, so it must follow the last layer. The filter carries
  // state from one sample to the next and needs them in order.
  for (float& v : m) v = float(lp.Run(v));
  fx::Deliver(out, entry, m, {0.4, 0.0, 0.3, 0.1, 0.3});
}

// The smoke grenade lands and hisses out its gas.
SYNTH("res\\11Smoke.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(2.4, sr);
  fx::Knock(m, 0.0, sr, rng, Material::Metal, 900, 0.35, 0.3);
  fx::Thud(m, 0.0, sr, rng, 180, 0.4, 0.06);
  snd::Biquad hp, lp;
  hp.Highpass(1400, 0.7, sr);
  lp.Lowpass(9000, 0.7, sr);
  snd::OnePole wob;
  wob.Lowpass(6, sr);
  fx::Gen(m, 0.04, 2.3, sr, [&](double t) {
    double env = std::min(1.0, t / 0.04) * (0.55 + 0.45 * Decay(t, 0.4)) * std::min(1.0, (2.3 - t) / 1.2);
    // Noise smoothed at 6 Hz makes the gain drift slowly, so the gas flows unevenly. Smoothing
    // leaves that noise weak, hence the factor of 2.0.
    return 0.8 * env * (1.0 + 2.0 * wob.Lp(rng.Bipolar())) * lp.Run(hp.Run(rng.Bipolar()));
  });
  fx::Deliver(out, entry, m, {0.8, 0.0, 0.4, 0.1, 0.4}, {-3.0, -16.0});
}

// A throw: air rushing past.
SYNTH("res\\11Throw.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.42, sr);
  fx::Whoosh(m, 0.0, 0.4, sr, rng, 0.9, 350, 2600, 1.3);
  fx::Deliver(out, entry, m, {0.7, 0.0, 0.3, 0.08, 0.3});
}

// Knuckles on the tomb's glass window: three knocks.
SYNTH("res\\11Glass.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.9, sr);
  const double at[3] = {0.0, 0.2, 0.4};
  for (int k = 0; k < 3; ++k) {
    // The last knock is the strongest. The glass pitch also steps up through 1350, 1390 and 1430
    // Hz, so the three do not sound like copies.
    double a = k == 2 ? 1.0 : 0.85;
    fx::Knock(m, at[k], sr, rng, Material::Glass, 1350 + 40 * k, 0.5 * a, 0.35);
    fx::Knock(m, at[k], sr, rng, Material::Wood, 260, 0.45 * a, 0.5);
  }
  fx::Deliver(out, entry, m, {0.4, 0.0, 0.4, 0.12, 0.4});
}

// The leader crashes down: a heavy metal body hitting the floor, parts rattling.
SYNTH("res\\10MetraxstompLoud.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.6, sr);
  fx::Thud(m, 0.0, sr, rng, 52, 1.0, 0.6);
  fx::Knock(m, 0.0, sr, rng, Material::Metal, 170, 0.55, 0.8);
  fx::Knock(m, 0.005, sr, rng, Material::Metal, 410, 0.3, 0.5);
  // Six loose parts strike at random moments from 80 to 450 ms. Their amplitude, at most 0.16,
  // stays well under the 0.55 of the main metal hit.
  for (int k = 0; k < 6; ++k)
    fx::Knock(m, rng.Range(0.08, 0.45), sr, rng, Material::Metal, rng.Range(600, 1600), rng.Range(0.06, 0.16), 0.3);
  fx::Hiss(m, 0.0, 0.35, sr, rng, 0.25, 80, 900, 0.002, 0.3);
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.6, 0.15, 0.8});
}

// A soldier's metal stomp (also the tick of a typed page).
SYNTH("res\\S_Metraxstomp.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.5, sr);
  fx::Thud(m, 0.0, sr, rng, 68, 0.9, 0.25);
  // The last argument scales the material's ring times. Metal's longest is 0.9 s, so 0.45 brings
  // it to about 0.4 s, inside the 0.5 s buffer.
  fx::Knock(m, 0.0, sr, rng, Material::Metal, 240, 0.4, 0.45);
  fx::Deliver(out, entry, m, {0.4, 0.0, 0.5, 0.12, 0.4});
}

// Electric crackle from the broken cannon.
SYNTH("res\\12Crackle.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.6, sr);
  fx::Crackle(m, 0.0, 1.5, sr, rng, 0.8, 120, 100, 0.3);
  // This fades sparks and buzz together, from full level towards a floor of 0.35, so it has to run
  // after Crackle has added both.
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = float(m[i] * (0.35 + 0.65 * Decay(double(i) / sr, 1.4)));
  fx::Deliver(out, entry, m, {0.7, 0.0, 0.4, 0.1, 0.3});
}

// A lever pulled: a ratchet, then the clunk home.
SYNTH("res\\S_Lever.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.7, sr);
  const double ticks[4] = {0.0, 0.07, 0.13, 0.18};
  // The gaps between ticks shrink from 70 to 60 to 50 ms, so the ratchet quickens before the clunk
  // at 0.24 s.
  for (double t : ticks) fx::Knock(m, t, sr, rng, Material::Metal, rng.Range(2300, 2700), 0.25, 0.1);
  fx::Thud(m, 0.24, sr, rng, 120, 0.7, 0.1);
  fx::Knock(m, 0.24, sr, rng, Material::Metal, 420, 0.6, 0.35);
  fx::Deliver(out, entry, m, {0.4, 0.0, 0.4, 0.12, 0.4});
}

// A metal part seated in its fitting.
SYNTH("res\\S_Clank.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.8, sr);
  fx::Knock(m, 0.0, sr, rng, Material::Metal, 520, 0.8, 0.6);
  fx::Knock(m, 0.016, sr, rng, Material::Metal, 1310, 0.35, 0.4);
  fx::Thud(m, 0.0, sr, rng, 150, 0.4, 0.06);
  fx::Deliver(out, entry, m, {0.4, 0.0, 0.4, 0.12, 0.4});
}

// The cannon's heavy mechanism grinding round somewhere nearby.
SYNTH("res\\S_CannonShift.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.8, sr);
  fx::Knock(m, 0.0, sr, rng, Material::Metal, 260, 0.5, 0.5);
  // The motor climbs from 42 to 56 Hz in its first 0.4 s. It starts at 0.05 s and lasts 1.3 s, so
  // it falls silent at 1.35 s, just as the final thud and knock land. Move them together.
  fx::Motor(m, 0.05, 1.3, sr, rng, 0.5, [](double t) { return 42 + 14 * snd::Smooth(t / 0.4); },
            [](double t) { return std::min(1.0, t / 0.15) * std::min(1.0, (1.3 - t) / 0.2); }, 5.0);
  fx::Creak(m, 0.1, 1.2, sr, rng, 0.25, [](double) { return 38.0; }, 310,
            [](double t) { return std::min(1.0, t / 0.2) * std::min(1.0, (1.2 - t) / 0.2); });
  fx::Scrape(m, 0.1, 1.2, sr, rng, 0.12, {640, 1130, 1720},
             [](double t) { return std::min(1.0, t / 0.2) * std::min(1.0, (1.2 - t) / 0.2); });
  fx::Thud(m, 1.35, sr, rng, 70, 0.8, 0.25);
  fx::Knock(m, 1.35, sr, rng, Material::Metal, 190, 0.5, 0.7);
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.6, 0.18, 0.6});
}

// The hero's tool whirring. Restarted on five frames in a row, so it bites at once.
SYNTH("res\\whirlspanner.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.65, sr);
  fx::Knock(m, 0.0, sr, rng, Material::Metal, 1800, 0.3, 0.08);
  // The motor spins up from 190 towards 420 Hz with a 30 ms time constant, reaching about 335 Hz
  // after 30 ms. The whine below uses the same constant, so both rise together.
  fx::Motor(m, 0.0, 0.6, sr, rng, 0.8, [](double t) { return 190 + 230 * (1.0 - std::exp(-t / 0.03)); },
            [](double t) { return std::min(1.0, t / 0.002) * std::min(1.0, (0.6 - t) / 0.15); }, 7.0);
  snd::Phase w;
  fx::Gen(m, 0.0, 0.6, sr, [&](double t) {
    double f = 840 + 460 * (1.0 - std::exp(-t / 0.03));
    return 0.12 * snd::SinCycles(w.Next(f, sr)) * std::min(1.0, t / 0.002) * std::min(1.0, (0.6 - t) / 0.15);
  });
  fx::Deliver(out, entry, m, {0.4, 0.0, 0.3, 0.06, 0.2}, {-4.0});
}

// The coffin unlocks: two latches, a hiss of seals, the lid grinding, a thunk.
SYNTH("res\\S_CoffinOpen.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(2.4, sr);
  fx::Knock(m, 0.0, sr, rng, Material::Metal, 1750, 0.5, 0.25);
  fx::Knock(m, 0.13, sr, rng, Material::Metal, 1600, 0.5, 0.25);
  fx::Hiss(m, 0.25, 1.1, sr, rng, 0.45, 900, 7000, 0.03, 0.8);
  // The creak rate follows half a sine: 22 pulses a second at the start, 40 at 0.65 s and 22 again
  // at 1.3 s, so the lid seems to speed up and slow down.
  fx::Creak(m, 0.5, 1.3, sr, rng, 0.3, [](double t) { return 22 + 18 * std::sin(snd::kPi * t / 1.3); }, 210,
            [](double t) { return std::min(1.0, t / 0.2) * std::min(1.0, (1.3 - t) / 0.3); });
  fx::Thud(m, 1.9, sr, rng, 85, 0.7, 0.2);
  fx::Knock(m, 1.9, sr, rng, Material::Stone, 260, 0.4);
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.6, 0.15, 0.6});
}

// (Loaded, never played.) The coffin lid closing.
SYNTH("res\\S_CoffinClose.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.7, sr);
  fx::Creak(m, 0.0, 1.0, sr, rng, 0.3, [](double) { return 30.0; }, 210,
            [](double t) { return std::min(1.0, t / 0.1) * std::min(1.0, (1.0 - t) / 0.2); });
  // The thud lands 50 ms after the creak stops, and the hiss starts another 50 ms later, as if the
  // lid pressed the air out.
  fx::Thud(m, 1.05, sr, rng, 80, 0.8, 0.2);
  fx::Hiss(m, 1.1, 0.5, sr, rng, 0.25, 900, 7000, 0.01, 0.4);
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.6, 0.15, 0.6});
}

// A glass pane set down on a hard surface.
SYNTH("res\\S_glass01.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.9, sr);
  fx::Knock(m, 0.0, sr, rng, Material::Glass, 1850, 0.6, 0.45);
  fx::Knock(m, 0.0, sr, rng, Material::Wood, 300, 0.35, 0.6);
  fx::Knock(m, 0.06, sr, rng, Material::Glass, 2300, 0.2, 0.25);
  fx::Deliver(out, entry, m, {0.4, 0.0, 0.4, 0.1, 0.4});
}

// The cannon blows up.
SYNTH("res\\S_Boom.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(2.8, sr);
  // With a size of 1.0 this throws 30 pieces of debris, all within about the first 1.37 s.
  fx::Explosion(m, 0.0, sr, rng, 2.4, 1.0, 1.0);
  fx::Deliver(out, entry, m, {0.8, 0.0, 0.7, 0.15, 1.0}, {-3.0, -12.0});
}

// A heavy steel door dragged along its runners, then home with a boom.
SYNTH("res\\S_DoorClose.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(2.6, sr);
  // The level reaches zero at t = 1.6. The creak and the rumble both start at 0 and last 1.6 s, so
  // they have died away 20 ms before the door hits home at 1.62 s.
  auto lvl = [](double t) { return std::min(1.0, t / 0.25) * std::min(1.0, (1.6 - t) / 0.15); };
  // The pulse rate climbs from 34 to about 56 a second, so the door seems to gather speed.
  fx::Creak(m, 0.0, 1.6, sr, rng, 0.35, [](double t) { return 34 + 14 * t; }, 230, lvl);
  fx::Scrape(m, 0.05, 1.5, sr, rng, 0.35, {870, 1390, 2270, 3120}, lvl);
  snd::BrownNoise br;
  snd::Biquad lp;
  lp.Lowpass(260, 0.7, sr);
  fx::Gen(m, 0.0, 1.6, sr, [&](double t) { return 1.0 * lp.Run(br.Next(rng)) * lvl(t); });
  fx::Thud(m, 1.62, sr, rng, 58, 1.0, 0.4);
  fx::Knock(m, 1.62, sr, rng, Material::Metal, 150, 0.6, 0.9);
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.7, 0.15, 0.8});
}

// (Loaded, never played.) A powered door opening.
SYNTH("res\\S_DoorOpen.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.8, sr);
  fx::Hiss(m, 0.0, 0.5, sr, rng, 0.4, 1200, 8000, 0.01, 0.4);
  // The whoosh starts 50 ms into the hiss and outlasts it by 150 ms, so the air seems to escape
  // before the door moves.
  fx::Whoosh(m, 0.05, 0.6, sr, rng, 0.6, 300, 1500, 1.2);
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.4, 0.1, 0.4});
}

}  // namespace
