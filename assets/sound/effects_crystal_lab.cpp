// The crystal world and the stormy lab world (rooms 40 to 54): glass, the
// learning computer, the creature's voice, thunder, the wreck's hatch.
#include <cmath>

#include "assets/sound/effects_common.h"
#include "assets/sound/music_engine.h"

namespace {

using fx::Material;
using fx::Mono;
using fx::Wave;
using snd::Decay;

// The goldfish bowl touches the shelf: a clear glass tap.
SYNTH("res\\TouchGlass.ogg") {
  const double sr = entry.rate;
  // Seeding from the entry's name ties the random stream to the sound's name, not to a clock or a
  // shared generator, so each effect can be rendered on its own.
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.2, sr);
  fx::Knock(m, 0.0, sr, rng, Material::Glass, 2100, 0.9, 0.8);
  // The braces fill fx::Space in order: width 0.4, pan 0, room 0.5, wet 0.12, tail 0.5 s.
  // Reordering that struct would silently change the effects here.
  fx::Deliver(out, entry, m, {0.4, 0.0, 0.5, 0.12, 0.5});
}

// The hook taps the glass.
SYNTH("res\\GlassTouch.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.9, sr);
  fx::Knock(m, 0.0, sr, rng, Material::Glass, 2600, 0.8, 0.5);
  // A much quieter, shorter metal strike at the same instant adds the hook's tick to the glass
  // tone.
  fx::Knock(m, 0.0, sr, rng, Material::Metal, 4100, 0.15, 0.1);
  fx::Deliver(out, entry, m, {0.4, 0.0, 0.5, 0.12, 0.5});
}

// The bowl shatters on the floor (first layer: the break itself).
SYNTH("res\\GlassBreak.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.3, sr);
  fx::Thud(m, 0.0, sr, rng, 180, 0.5, 0.08);
  fx::Shatter(m, 0.0, sr, rng, 1.0, 1.0, 45);
  fx::Deliver(out, entry, m, {0.8, 0.0, 0.5, 0.12, 0.5});
}

// The bowl's second layer: pieces skittering and the water splashing out.
SYNTH("res\\bowl_breaks.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.4, sr);
  fx::Splash(m, 0.02, sr, rng, 0.8, 1.0);
  for (int k = 0; k < 28; ++k) {
    // The exponent above 1 crowds pieces towards the start: a draw of 0.5 lands at about 0.43 s,
    // not 0.55 s. The latest start is about 1.05 s, which leaves some 0.35 s of buffer for that
    // piece to ring.
    double t = 0.05 + 1.0 * std::pow(rng.Uniform(), 1.4);
    // Later pieces are also quieter: the factor 1 - 0.6t falls from 0.97 at 0.05 s to 0.37 at 1.05
    // s.
    fx::Knock(m, t, sr, rng, Material::Glass, snd::ExpGlide(2500, 9000, rng.Uniform()),
              0.35 * rng.Range(0.3, 1.0) * (1.0 - 0.6 * t), rng.Range(0.05, 0.25));
  }
  fx::Deliver(out, entry, m, {0.8, 0.0, 0.5, 0.12, 0.5});
}

// The creature's puzzled "huh?": breath, then a voiced vowel rising.
SYNTH("res\\huh.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.55, sr);
  // The pitch holds 140 Hz for 0.08 s, then reaches 245 Hz at 0.46 s, just before the end. The
  // envelope starts its release at 0.38 s, so the rise is still under way as the voice fades. The
  // last function drops from 1.0 to 0.1 at 0.07 s, turning breath into voice just before the pitch
  // moves.
  fx::Voice(m, 0.0, 0.5, sr, rng, 1.0, [](double t) { return t < 0.08 ? 140.0 : snd::ExpGlide(140, 245, (t - 0.08) / 0.38); },
            [](double) { return fx::kUh; },
            [](double t) { return std::min(1.0, t / 0.04) * std::min(1.0, (0.5 - t) / 0.12); },
            [](double t) { return t < 0.07 ? 1.0 : 0.1; }, 0.15);
  fx::Deliver(out, entry, m, {0.3, 0.0, 0.3, 0.08, 0.3});
}

// Knocking on a metal door: three raps.
SYNTH("res\\metaldoorknock.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.3, sr);
  const double at[3] = {0.0, 0.19, 0.38}, a[3] = {0.9, 0.8, 1.0};
  for (int k = 0; k < 3; ++k) {
    // The pitch climbs 6 Hz per rap (310, 316, 322) so that the three don't sound like one copied
    // hit. The thud below shares time and accent, keeping ring and body together.
    fx::Knock(m, at[k], sr, rng, Material::Metal, 310 + 6 * k, 0.6 * a[k], 0.5);
    fx::Thud(m, at[k], sr, rng, 120, 0.4 * a[k], 0.06);
  }
  fx::Deliver(out, entry, m, {0.5, 0.0, 0.5, 0.12, 0.5});
}

// The learning computer thinks: three seconds of chattering beeps over a hum.
SYNTH("res\\LearningComputerSND.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  const double len = 3.0;
  // The extra 0.1 s holds the last note: starts stay below 2.9 s and the longest chirp lasts 0.09
  // s.
  Mono m = fx::Buffer(len + 0.1, sr);
  fx::Hum(m, 0.0, len, sr, 100, 0.12, {1, 0.4, 0.3}, 0.1, 0.2);
  const double notes[8] = {660, 880, 990, 1175, 1320, 1480, 1760, 1980};
  // The loop header has no step; the body advances t by the note length plus a gap, at least 0.045
  // s, which is what ends the loop.
  for (double t = 0.02; t < len - 0.1;) {
    double d = rng.Range(0.03, 0.06);
    if (rng.Chance(0.2))
      fx::Chirp(m, t, d * 1.5, sr, notes[rng.Int(0, 7)], notes[rng.Int(0, 7)], 0.3, Wave::Square, 0.0, 0.002);
    else
      fx::Beep(m, t, d, sr, notes[rng.Int(0, 7)], 0.3, rng.Chance(0.5) ? Wave::Square : Wave::Triangle);
    // The step counts d, though a chirp lasts 1.5 d, so a chirp can run slightly into the next
    // note: with d = 0.06 it ends at 0.09 s, while the next may start at 0.075 s.
    t += d + rng.Range(0.015, 0.05);
  }
  snd::Biquad lp;
  lp.Lowpass(6000, 0.7, sr);
  // The filter carries state from sample to sample, so this must be one pass in order, after the
  // hum and all the notes are mixed in.
  for (float& v : m) v = float(lp.Run(v));
  fx::Deliver(out, entry, m, {0.5, 0.0, 0.3, 0.08, 0.3}, {-3.0, -15.0});
}

// The computer's answer: a silly jingle ending in a wobbly slide down.
SYNTH("res\\FlibbleSND.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.7, sr);
  mus::Voice v{mus::Inst::SquareLead};
  // These are MIDI note numbers, a rising C major arpeggio (C, E, G, C). The notes start at 0,
  // 0.1, 0.2 and 0.3 s, ahead of the slide at 0.45 s.
  const double notes[4] = {84, 88, 91, 96};
  for (int k = 0; k < 4; ++k)
    snd::AddInto(m, mus::RenderNote(v, snd::MidiHz(notes[k]), 0.08, 0.8, sr, rng), fx::At(0.1 * k, sr), 0.5);
  // The phase lives outside the lambda so that it continues between samples; a changing frequency
  // then bends the wave without breaking it.
  snd::Phase ph;
  fx::Gen(m, 0.45, 1.0, sr, [&](double t) {
    // The vibrato is proportional, 6 % either way at 8 Hz: around 1000 Hz it swings between 940
    // and 1060 Hz. Here t counts from the start of the slide, not of the buffer.
    double f = snd::ExpGlide(1000, 180, t / 1.0) * (1.0 + 0.06 * snd::SinCycles(8.0 * t));
    double env = std::min(1.0, t / 0.01) * std::min(1.0, (1.0 - t) / 0.15);
    return 0.45 * env * snd::Triangle(ph.Next(f, sr));
  });
  fx::Deliver(out, entry, m, {0.4, 0.0, 0.3, 0.1, 0.3});
}

// A sliding door: a pneumatic hiss and a short servo run, then it stops.
SYNTH("res\\DoorSlide.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.1, sr);
  fx::Hiss(m, 0.0, 0.6, sr, rng, 0.5, 1500, 8000, 0.02, 0.45);
  fx::Motor(m, 0.03, 0.7, sr, rng, 0.35, [](double t) { return 110 + 30 * t; },
            [](double t) { return std::min(1.0, t / 0.05) * std::min(1.0, (0.7 - t) / 0.1); }, 6.0);
  // The motor ends at 0.03 + 0.7 = 0.73 s, so this clank at 0.75 s marks the stop. Move it if the
  // motor's length changes.
  fx::Knock(m, 0.75, sr, rng, Material::Metal, 400, 0.45, 0.4);
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.4, 0.1, 0.4});
}

// The goldfish bowl set down on the bed: a muffled bump and a slosh.
SYNTH("res\\glassonbed2.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.8, sr);
  fx::Thud(m, 0.0, sr, rng, 160, 0.6, 0.07);
  fx::Knock(m, 0.0, sr, rng, Material::Glass, 1500, 0.2, 0.25);
  snd::OnePole lp;
  lp.Lowpass(700, sr);
  fx::Gen(m, 0.02, 0.45, sr, [&](double t) {
    // The half sine over 0.45 s starts and ends the slosh at zero, avoiding clicks, while the 5 Hz
    // term rocks its level between 0.2 and 1.0.
    return 0.8 * lp.Lp(rng.Bipolar()) * std::sin(snd::kPi * t / 0.45) * (0.6 + 0.4 * snd::SinCycles(5.0 * t));
  });
  for (int k = 0; k < 5; ++k) fx::Bubble(m, 0.05 + 0.07 * k, sr, rng.Range(500, 900), 0.03, 0.15);
  fx::Deliver(out, entry, m, {0.4, 0.0, 0.3, 0.08, 0.3});
}

// The creature's surprised grunt as it takes its bowl.
SYNTH("res\\grendakhuh.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.45, sr);
  fx::Voice(m, 0.0, 0.38, sr, rng, 1.0, [](double t) { return t < 0.06 ? 115.0 : snd::ExpGlide(150, 200, (t - 0.06) / 0.1); },
            [](double t) { return fx::Blend(fx::kUh, fx::kA, snd::Clamp(t / 0.2, 0.0, 1.0)); },
            [](double t) { return std::min(1.0, t / 0.015) * std::min(1.0, (0.38 - t) / 0.12); },
            [](double t) { return t < 0.03 ? 0.8 : 0.1; }, 0.3);
  fx::Deliver(out, entry, m, {0.3, 0.0, 0.3, 0.08, 0.3});
}

// A key falling onto the floor, bouncing and jingling.
SYNTH("res\\40KeyDrop.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.9, sr);
  // Both the gaps (0.12, 0.08, 0.06, 0.04 s) and the levels shrink, as for a bouncing object
  // losing energy.
  const double t[5] = {0.0, 0.12, 0.2, 0.26, 0.3}, a[5] = {1.0, 0.6, 0.4, 0.25, 0.15};
  for (int k = 0; k < 5; ++k) {
    fx::Knock(m, t[k], sr, rng, Material::Metal, 2650, 0.45 * a[k], 0.35);
    // The second strike, 6 ms later at an inharmonic interval, makes each bounce jingle instead of
    // ringing as one tone.
    fx::Knock(m, t[k] + 0.006, sr, rng, Material::Metal, 3420, 0.3 * a[k], 0.3);
  }
  fx::Deliver(out, entry, m, {0.4, 0.0, 0.4, 0.1, 0.4});
}

// A thunderclap: the crack, then a long roll.
SYNTH("res\\s_thunder.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  const double len = 5.0;
  snd::Stereo s(snd::Samples(len, sr));
  for (int ch = 0; ch < 2; ++ch) {
    // Each channel gets its own buffer and filters but draws on from the same generator, so left
    // and right carry different noise. That gives real width, and the mono overload's widening
    // step is not used.
    Mono m = fx::Buffer(len, sr);
    snd::Biquad hp;
    hp.Highpass(300, 0.7, sr);
    fx::Gen(m, 0.0, 0.2, sr, [&](double t) { return 0.9 * hp.Run(rng.Bipolar()) * std::min(1.0, t / 0.002) * Decay(t, 0.12); });
    snd::BrownNoise br;
    snd::Svf lp;
    snd::Wander am(rng.Next(), 0.35);
    std::size_t i = 0;
    fx::Gen(m, 0.02, len - 0.02, sr, [&](double t) {
      // The cutoff is recomputed only every 64 samples to save work. The post-increment makes the
      // first sample pass the test, so the filter is set before it first runs.
      if (i++ % 64 == 0) lp.Set(snd::ExpGlide(1400, 90, t / (len * 0.8)), 0.7, sr);
      lp.Run(br.Next(rng));
      // The floor of 0.05 keeps the wandering gain from reaching zero or turning negative, so the
      // rumble never quite drops out between swells.
      double roll = std::max(0.05, 0.55 + 0.6 * am.Next(sr));
      double env = std::min(1.0, t / 0.05) * Decay(t, len * 0.9);
      return 3.0 * lp.lp * roll * env;
    });
    fx::Thud(m, 0.0, sr, rng, 42, 0.7, 1.2);
    (ch == 0 ? s.l : s.r) = m;
  }
  snd::Balance(s);
  // The stereo overload ignores width and pan, hence the zeros. The last Level value gives a
  // half-second fade at the end of the roll.
  fx::Deliver(out, entry, s, {0.0, 0.0, 0.8, 0.2, 1.0}, {-3.0, -12.0, 0.002, 0.5});
}

// A dying groan, falling away.
SYNTH("res\\s_argh.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  // The pitch glide's 1.2 and the vowel split of 0.5 + 0.7 repeat this length as literals, so
  // change them together.
  const double len = 1.2;
  Mono m = fx::Buffer(len, sr);
  fx::Voice(m, 0.0, len, sr, rng, 1.0, [](double t) { return snd::ExpGlide(220, 92, t / 1.2); },
            [](double t) {
              // Both branches give pure kO at 0.5 s, so the vowel passes through the change
              // without a jump.
              return t < 0.5 ? fx::Blend(fx::kA, fx::kO, t / 0.5) : fx::Blend(fx::kO, fx::kU, (t - 0.5) / 0.7);
            },
            [len](double t) { return std::min(1.0, t / 0.03) * std::pow(1.0 - t / len, 0.7); },
            [](double t) { return 0.15 + 0.5 * t; }, 0.35);
  fx::Deliver(out, entry, m, {0.3, 0.0, 0.4, 0.1, 0.4});
}

// The wreck's hatch pops open.
SYNTH("res\\s_hatch.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.8, sr);
  fx::Thud(m, 0.0, sr, rng, 180, 0.7, 0.07);
  fx::Hiss(m, 0.0, 0.32, sr, rng, 0.5, 1000, 9000, 0.003, 0.28);
  fx::Knock(m, 0.05, sr, rng, Material::Metal, 600, 0.55, 0.4);
  fx::Deliver(out, entry, m, {0.5, 0.0, 0.4, 0.1, 0.4});
}

// A creak (prying with the wrench, a door giving way).
SYNTH("res\\s_creak.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  const double len = 0.55;
  Mono m = fx::Buffer(len, sr);
  // The rate function rises from 45 to 90 halfway through and returns to 45, so the creak speeds
  // up and then slows.
  fx::Creak(m, 0.0, len, sr, rng, 0.8, [len](double t) { return 45 + 45 * std::sin(snd::kPi * t / len); }, 430,
            [len](double t) { return std::min(1.0, t / 0.06) * std::min(1.0, (len - t) / 0.1); });
  fx::Deliver(out, entry, m, {0.4, 0.0, 0.4, 0.1, 0.3});
}

// The transmutation machine at work.
SYNTH("res\\s_learning1.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  const double len = 1.6;
  Mono m = fx::Buffer(len, sr);
  snd::Phase a, b, c;
  fx::Gen(m, 0.0, len, sr, [&](double t) {
    double env = snd::Smooth(t / 0.15) * snd::Smooth((len - t) / 0.3);
    // The saw needs its step per sample as well as its phase, so both must use the same frequency.
    // The sine follows at exactly twice that, staying an octave above as the hum rises.
    double hum = 0.4 * snd::BlepSaw(a.Next(60 + 10 * t, sr), (60 + 10 * t) / sr) + 0.3 * snd::SinCycles(b.Next(120 + 20 * t, sr));
    // The inner sine swings the frequency between 600 and 900 Hz six times a second.
    double warble = 0.3 * snd::SinCycles(c.Next(750 + 150 * snd::SinCycles(6.0 * t), sr));
    return env * (0.5 * hum + warble);
  });
  // Even k gives 1760 Hz, so the beeps at 0.2, 0.45, 0.7, 0.95 and 1.2 s begin and end on the
  // higher note.
  for (int k = 0; k < 5; ++k) fx::Beep(m, 0.2 + 0.25 * k, 0.05, sr, k % 2 ? 1320 : 1760, 0.18, Wave::Triangle);
  fx::Deliver(out, entry, m, {0.5, 0.0, 0.4, 0.1, 0.4}, {-3.0, -15.0});
}

// A soft "poof": the hat appears.
SYNTH("res\\s_hat.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.5, sr);
  snd::OnePole lp;
  lp.Lowpass(1200, sr);
  // The filter state outlives each call, and the gain of 1.5 makes up for level lost in filtering
  // the noise. The 10 ms attack keeps the onset soft.
  fx::Gen(m, 0.0, 0.45, sr, [&](double t) { return 1.5 * lp.Lp(rng.Bipolar()) * std::min(1.0, t / 0.01) * Decay(t, 0.25); });
  fx::Whoosh(m, 0.0, 0.35, sr, rng, 0.4, 300, 900, 1.0);
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.4, 0.1, 0.3});
}

// (Loaded, never played.) A short grunt.
SYNTH("res\\grunt.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.3, sr);
  fx::Voice(m, 0.0, 0.25, sr, rng, 1.0, [](double t) { return 105 - 20 * t; }, [](double) { return fx::kUh; },
            [](double t) { return std::min(1.0, t / 0.02) * std::min(1.0, (0.25 - t) / 0.08); },
            [](double) { return 0.15; }, 0.3);
  fx::Deliver(out, entry, m, {0.3, 0.0, 0.3, 0.08, 0.3});
}

// (Loaded, never played.) A low growl.
SYNTH("res\\growl.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(1.0, sr);
  // The pitch arches from 75 to 85 Hz at 0.5 s and sinks back, staying low throughout.
  fx::Voice(m, 0.0, 0.95, sr, rng, 1.0, [](double t) { return 75 + 10 * std::sin(snd::kPi * t); },
            [](double t) { return fx::Blend(fx::kO, fx::kU, t); },
            [](double t) { return std::min(1.0, t / 0.1) * std::min(1.0, (0.95 - t) / 0.2); },
            [](double) { return 0.25; }, 0.7);
  fx::Deliver(out, entry, m, {0.3, 0.0, 0.3, 0.08, 0.3});
}

// (Loaded, never played.) An electric buzz.
SYNTH("res\\bzzt.ogg") {
  const double sr = entry.rate;
  Mono m = fx::Buffer(0.5, sr);
  snd::Phase a, b;
  snd::Biquad bp;
  bp.Bandpass(900, 0.8, sr);
  fx::Gen(m, 0.0, 0.45, sr, [&](double t) {
    double v = snd::BlepSquare(a.Next(110, sr), 110 / sr) + 0.6 * snd::BlepSaw(b.Next(220, sr), 220 / sr);
    // The last factor flutters the level between 0.4 and 1.0 thirty times a second.
    double env = std::min(1.0, t / 0.005) * std::min(1.0, (0.45 - t) / 0.05) * (0.7 + 0.3 * snd::SinCycles(30 * t));
    // The envelope multiplies the filter's output, not its input, so any ringing of the band-pass
    // is faded out too.
    return 0.8 * env * bp.Run(v);
  });
  fx::Deliver(out, entry, m, {0.4, 0.0, 0.3, 0.08, 0.3});
}

}  // namespace
