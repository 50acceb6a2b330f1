// The Earth city (rooms 64 to 71): gulls on the shore, the bomb, coolant,
// wooden doors, the shop window, the tape and the robot dog, the scanner.
#include <cmath>

#include "assets/sound/effects_common.h"

namespace {

using fx::Material;
using fx::Mono;
using fx::Wave;
using snd::Decay;

// One gull call: a quick rise and a long nasal fall ("kee-ow"), or a short "kek".
void Gull(Mono& m, double at, double rate, snd::Rng& rng, double base, double amp, double len) {
  snd::Phase ph;
  snd::Biquad f1, f2;
  // The two band-passes stay at fixed centres while the pitch moves, so they act like a throat and
  // give the call its nasal tone.
  f1.Bandpass(2300, 2.0, rate);
  f2.Bandpass(3600, 3.0, rate);
  snd::OnePole jit;
  jit.Lowpass(60, rate);
  fx::Gen(m, at, len, rate, [&](double t) {
    double u = t / len;
    // The pitch climbs during the first 15% of the call and falls for the rest. Both glides share
    // base * 1.25 at the turn, so there is no jump: a base of 1000 goes 750, 1250, 700 Hz.
    double f = u < 0.15 ? snd::ExpGlide(base * 0.75, base * 1.25, u / 0.15)
                        : snd::ExpGlide(base * 1.25, base * 0.7, (u - 0.15) / 0.85);
    f *= 1.0 + 0.02 * jit.Lp(rng.Bipolar());
    double src = snd::BlepSquare(ph.Next(f, rate), f / rate, 0.3) * (1.0 + 0.4 * snd::SinCycles(70.0 * t));
    double v = f1.Run(src) + 0.6 * f2.Run(src) + 0.15 * src;
    // The fade reaches zero just as u reaches 1. Past that point the fractional power of a
    // negative number would be NaN, so t must not exceed len.
    double env = snd::Smooth(t / 0.02) * std::pow(1.0 - u, 0.6);
    return amp * v * env;
  });
}

// The calls are placed first, each at its own time and pan, then the sea is added sample by sample
// over the whole clip.
SYNTH("res\\64seagulls.ogg") {
  const double sr = entry.rate;
  // Calls and sea draw from this one generator in turn, so adding or reordering a draw changes
  // everything random that follows it.
  snd::Rng rng(snd::Seed(entry.name));
  const double len = 4.3;
  snd::Stereo s(snd::Samples(len, sr));
  struct Call {
    double at, base, amp, len, pan;
  };
  const Call calls[] = {{0.05, 1000, 1.0, 0.45, -0.3}, {0.6, 1100, 0.7, 0.14, -0.25}, {0.8, 1080, 0.65, 0.14, -0.25},
                        {1.0, 1120, 0.6, 0.15, -0.2},  {1.9, 900, 0.6, 0.55, 0.5},     {2.8, 1050, 0.45, 0.4, 0.2},
                        {3.35, 1150, 0.35, 0.13, 0.6}, {3.55, 1130, 0.3, 0.13, 0.6}};
  for (const Call& c : calls) {
    // Each call is rendered from time zero in its own buffer, because the mix applies one pan to a
    // whole buffer.
    Mono m;
    Gull(m, 0.0, sr, rng, c.base, c.amp, c.len);
    snd::MixInto(s, m, fx::At(c.at, sr), 1.0, c.pan);
  }
  // The sea washing in underneath.
  snd::PinkNoise pl, pr;
  // Each side has its own noise and filter state, so the two are unrelated and the sea sounds wide
  // rather than centred.
  snd::Biquad ll, lr;
  ll.Lowpass(900, 0.7, sr);
  lr.Lowpass(900, 0.7, sr);
  for (std::size_t i = 0; i < s.Size(); ++i) {
    double t = double(i) / sr;
    // One swell takes about 5.6 s, longer than the clip, so only a single wave is heard: it starts
    // near 0.08, peaks at about 2.3 s and ebbs to about 0.17.
    double swell = 0.5 + 0.5 * std::sin(snd::kTau * 0.18 * t - 1.0);
    double env = snd::Smooth(t / 0.4) * snd::Smooth((len - t) / 0.5);
    s.l[i] += float(0.35 * env * swell * ll.Run(pl.Next(rng)));
    s.r[i] += float(0.35 * env * swell * lr.Run(pr.Next(rng)));
  }
  fx::Deliver(out, entry, s, {0.0, 0.0, 0.7, 0.12, 0.6}, {-3.0, -14.0, 0.05, 0.3});
}

// The bomb: an ominous, slowly throbbing hum.
SYNTH("res\\66BombSound.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  const double len = 2.2;
  Mono m = fx::Buffer(len, sr);
  snd::Phase a, b, c, d, e;
  snd::Biquad lp, band;
  lp.Lowpass(900, 0.8, sr);
  band.Bandpass(450, 1.2, sr);
  fx::Gen(m, 0.0, len, sr, [&](double t) {
    // The close pair at 55 and 55.8 Hz drifts in and out of step every 1.25 s, which keeps the hum
    // from sounding static.
    double v = lp.Run(snd::BlepSaw(a.Next(55, sr), 55 / sr) + snd::BlepSaw(b.Next(55.8, sr), 55.8 / sr) +
                      0.6 * snd::BlepSaw(c.Next(220.6, sr), 220.6 / sr)) +
               0.5 * snd::SinCycles(d.Next(110, sr));
    // Squaring the sine makes both halves of its cycle count, so this throbs 2.2 times a second
    // between 0.35 and 1. The whine pulses at 4.4 Hz, exactly twice for each throb.
    double throb = 0.35 + 0.65 * std::pow(std::sin(snd::kPi * 2.2 * t), 2.0);
    double whine = 0.05 * snd::SinCycles(e.Next(1760, sr)) * (0.5 + 0.5 * snd::SinCycles(4.4 * t));
    double env = snd::Smooth(t / 0.08) * snd::Smooth((len - t) / 0.5);
    return env * (0.5 * v * throb + 0.4 * band.Run(rng.Bipolar()) * throb + whine);
  });
  fx::Deliver(out, entry, m, {0.5, 0.0, 0.5, 0.1, 0.4}, {-3.0, -15.0});
}

// Coolant poured: a gurgling stream and a cold hiss.
SYNTH("res\\65UseCoolant.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  const double len = 2.0;
  Mono m = fx::Buffer(len + 0.1, sr);
  snd::Biquad bp;
  bp.Bandpass(1200, 0.7, sr);
  snd::OnePole low, wob;
  low.Lowpass(400, sr);
  wob.Lowpass(4, sr);
  fx::Gen(m, 0.0, len, sr, [&](double t) {
    double n = rng.Bipolar();
    double env = snd::Smooth(t / 0.1) * snd::Smooth((len - t) / 0.4);
    // Both filters take the same noise sample n, while the slow level wobble uses a separate draw.
    return env * (1.0 + 2.0 * wob.Lp(rng.Bipolar())) * (0.5 * bp.Run(n) + 0.8 * low.Lp(n));
  });
  // The random gap of 30 to 70 ms is never zero, so the loop ends. No bubble starts in the last
  // 0.3 s, where the stream is fading.
  for (double t = 0.05; t < len - 0.3; t += rng.Range(0.03, 0.07))
    fx::Bubble(m, t, sr, rng.Range(200, 700), rng.Range(0.03, 0.07), 0.25);
  fx::Hiss(m, 0.3, len - 0.3, sr, rng, 0.22, 3000, 10000, 0.4, 0.4);
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.4, 0.1, 0.4}, {-3.0, -15.0});
}

// Knocking on the warehouse's wooden doors.
SYNTH("res\\68DoorKnock.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.0, sr);
  // The last knock is the loudest, and the wood's pitch rises 170, 175, 180 so that the three are
  // not copies.
  const double at[3] = {0.0, 0.2, 0.4}, a[3] = {0.9, 0.85, 1.0};
  for (int k = 0; k < 3; ++k) {
    fx::Knock(m, at[k], sr, rng, Material::Wood, 170 + 5 * k, 0.8 * a[k], 1.0);
    fx::Thud(m, at[k], sr, rng, 95, 0.5 * a[k], 0.1);
  }
  fx::Deliver(out, entry, m, {0.5, 0.0, 0.6, 0.18, 0.6});
}

// The double doors swing open, creaking, and bump against the walls.
SYNTH("res\\68OpenDoor.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  snd::Stereo s(snd::Samples(1.8, sr));
  for (int k = 0; k < 2; ++k) {
    Mono m;
    // The second door starts 0.2 s later but swings 0.1 s less, so the bumps fall at 1.22 s and
    // 1.32 s, close together but distinct.
    double len = 1.1 - 0.1 * k;
    fx::Knock(m, 0.0, sr, rng, Material::Metal, 1500, 0.2, 0.15);
    // The creak's rate rises from 18 to 73 in mid-swing and returns to 18 as the door slows.
    fx::Creak(m, 0.02, len, sr, rng, 0.6,
              [len](double t) { return 18 + 55 * std::sin(snd::kPi * std::min(1.0, t / len)); }, 330 + 40 * k,
              [len](double t) { return std::min(1.0, t / 0.1) * std::min(1.0, (len - t) / 0.15); });
    fx::Knock(m, len + 0.12, sr, rng, Material::Wood, 140, 0.5);
    fx::Thud(m, len + 0.12, sr, rng, 80, 0.4, 0.1);
    snd::MixInto(s, m, fx::At(0.2 * k, sr), 1.0, k == 0 ? -0.45 : 0.45);
  }
  fx::Deliver(out, entry, s, {0.0, 0.0, 0.6, 0.15, 0.6});
}

// The robot falls through the shop window: a large pane shattering.
SYNTH("res\\70BreakWindow.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  snd::Stereo s;
  for (int ch = 0; ch < 2; ++ch) {
    // Each side is rendered separately with fresh random draws, so the shards differ between left
    // and right.
    Mono m = fx::Buffer(1.8, sr);
    fx::Thud(m, 0.0, sr, rng, 120, 0.5, 0.1);
    fx::Shatter(m, 0.0, sr, rng, 1.4, 1.0, 70);
    (ch == 0 ? s.l : s.r) = m;
  }
  // Both sides need equal lengths before balancing; taking the longer one cuts off neither tail.
  s.Resize(std::max(s.l.size(), s.r.size()));
  snd::Balance(s);
  fx::Deliver(out, entry, s, {0.0, 0.0, 0.6, 0.12, 0.6});
}

// The magnetic tape goes in: it slides, clunks home, latches, the reels turn.
SYNTH("res\\71InsertTape.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.1, sr);
  fx::Hiss(m, 0.0, 0.12, sr, rng, 0.3, 2000, 5000, 0.02, 0.05);
  fx::Knock(m, 0.14, sr, rng, Material::Plastic, 900, 0.8);
  fx::Thud(m, 0.14, sr, rng, 200, 0.4, 0.05);
  fx::Knock(m, 0.3, sr, rng, Material::Plastic, 3000, 0.4);
  // The 0.62 in the level function repeats the motor's length and must change with it, or the
  // fade-out will miss the end.
  fx::Motor(m, 0.38, 0.62, sr, rng, 0.3, [](double t) { return 60 + 80 * snd::Smooth(t / 0.3); },
            [](double t) { return std::min(1.0, t / 0.05) * std::min(1.0, (0.62 - t) / 0.2); }, 5.0);
  fx::Deliver(out, entry, m, {0.4, 0.0, 0.3, 0.08, 0.3});
}

// The robot dog gets to work: servos, chirps, a scan, a pleased yip.
SYNTH("res\\71TobbleExamine.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(2.6, sr);
  // The times inside both functions count from the servo's own start, not from the clip's.
  auto servo = [&](double at, double f0, double f1, double len) {
    fx::Motor(m, at, len, sr, rng, 0.35, [=](double t) { return snd::ExpGlide(f0, f1, t / len); },
              [len](double t) { return std::min(1.0, t / 0.01) * std::min(1.0, (len - t) / 0.03); }, 8.0);
  };
  servo(0.0, 180, 320, 0.25);
  fx::Chirp(m, 0.3, 0.06, sr, 1500, 2400, 0.3, Wave::Sine);
  fx::Chirp(m, 0.38, 0.06, sr, 2400, 1800, 0.3, Wave::Sine);
  servo(0.5, 250, 180, 0.2);
  // Beeps of 45 ms every 70 ms leave 25 ms gaps. The last ends at 1.545 s, before the servo at 1.7
  // s.
  for (int k = 0; k < 11; ++k) fx::Beep(m, 0.8 + 0.07 * k, 0.045, sr, k % 2 ? 2600 : 2000, 0.18, Wave::Triangle);
  servo(1.7, 200, 340, 0.25);
  fx::Chirp(m, 2.05, 0.05, sr, 1800, 2700, 0.35, Wave::Sine);
  fx::Chirp(m, 2.11, 0.08, sr, 2700, 3600, 0.35, Wave::Sine, 0.1);
  fx::Deliver(out, entry, m, {0.5, 0.0, 0.3, 0.08, 0.3});
}

// The technician's scanner: a sweeping, pulsing hum.
SYNTH("res\\71DraskanScanner.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  const double len = 2.5;
  Mono m = fx::Buffer(len, sr);
  snd::Phase a, b, c;
  snd::Biquad hp;
  hp.Highpass(7000, 0.7, sr);
  fx::Gen(m, 0.0, len, sr, [&](double t) {
    // The hum sweeps between 315 and 525 Hz. Its overtones are multiples of the same f, so the
    // whole chord moves together.
    double f = 420 * (1.0 + 0.25 * snd::SinCycles(2.2 * t));
    double v = snd::SinCycles(a.Next(f, sr)) + 0.3 * snd::SinCycles(b.Next(2 * f, sr)) + 0.15 * snd::Triangle(c.Next(3 * f, sr));
    double pulse = 0.6 + 0.4 * snd::SinCycles(8.0 * t);
    double env = snd::Smooth(t / 0.1) * snd::Smooth((len - t) / 0.4);
    return env * (0.5 * v * pulse + 0.15 * hp.Run(rng.Bipolar()));
  });
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.4, 0.1, 0.4}, {-3.0, -15.0});
}

}  // namespace
