// The time ship: its travel thrum, and the library's record player.
#include <cmath>

#include "assets/sound/effects_common.h"
#include "assets/sound/music_engine.h"

namespace {

using fx::Material;
using fx::Mono;

// The ship's travel noise: a deep pulsing thrum rising as it goes (the vortex
// lasts about 100 frames).
SYNTH("res\\S_Thrumm.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  const double len = 2.6;
  Mono m = fx::Buffer(len, sr);
  snd::Phase a, b, c, d, e, pulse;
  snd::Svf lp;
  std::size_t i = 0;
  fx::Gen(m, 0.0, len, sr, [&](double t) {
    double u = t / len;
    double f = snd::ExpGlide(40, 68, std::min(1.0, t / 2.2));
    if (i++ % 32 == 0) lp.Set(snd::ExpGlide(500, 1300, u), 0.9, sr);
    lp.Run(snd::BlepSaw(a.Next(f, sr), f / sr) + 0.7 * snd::SinCycles(b.Next(f, sr)) +
           0.4 * snd::BlepSquare(c.Next(2 * f, sr), 2 * f / sr));
    double thrum = 0.45 + 0.55 * std::pow(0.5 + 0.5 * snd::SinCycles(pulse.Next(7 + 5 * u, sr)), 2.0);
    double shimmer = 0.06 * (snd::SinCycles(d.Next(8 * f, sr)) + snd::SinCycles(e.Next(12 * f, sr))) *
                     (0.5 + 0.5 * snd::SinCycles(3.0 * t));
    double env = snd::Smooth(t / 0.35) * snd::Smooth((len - t) / 0.6);
    return env * (0.7 * lp.lp * thrum + shimmer);
  });
  fx::Whoosh(m, 0.1, len - 0.2, sr, rng, 0.35, 200, 2000, 1.5);
  fx::Deliver(out, entry, m, {0.7, 0.0, 0.5, 0.12, 0.5}, {-3.0, -14.0});
}

// The record player: the needle drops, a short foxtrot plays through the horn,
// the needle lifts. Its length is how long the player stays busy.
SYNTH("res\\S_Recordplayer.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  mus::Song song("S_Recordplayer", 120, 4);
  using mus::Inst;
  const int piano = song.AddVoice({Inst::Piano, 0.25, 0.1, 0.2});
  const int clarinet = song.AddVoice({Inst::Clarinet, 0.32, -0.1, 0.25});
  const int bass = song.AddVoice({Inst::PluckBass, 0.36, 0.0, 0.1});
  const int brush = song.AddVoice({Inst::Brush, 0.14, 0.2, 0.1});
  song.Chords(1, "Bb G7 Cm F7 Bb");
  song.Bass(bass, 1, 5, "R . 5 .", 1.0, 34, 0.8);
  song.PadChords(piano, 1, 4, 58, 1.0, 0.4, ". x . x");
  song.PadChords(piano, 5, 5, 58);
  song.Drums(brush, 1, 4, ". x . x", 1.0);
  song.Melody(clarinet, 1, "o5 d4 f8 d8 <b-4 >d4 | <b4 >d8 <b8 g2 | >c4 e-8 c8 <g4 >c4 | e-4 d8 c8 <a4 >c4 | d2.");
  mus::Mix mix;
  mix.loop = false;
  mix.tailSec = 1.0;
  mix.room = 0.4;
  snd::Stereo music = song.Render(sr, 5, mix);
  // The music is cut short by lifting the needle, fading over the last second.
  const std::size_t playLen = snd::Samples(9.0, sr), fade = snd::Samples(0.8, sr);
  music.Resize(playLen);
  for (std::size_t i = 0; i < fade; ++i) {
    float w = float(double(i) / double(fade));
    music.l[playLen - 1 - i] *= w;
    music.r[playLen - 1 - i] *= w;
  }
  const double lead = 0.9, len = lead + 9.0 + 0.5;
  snd::Stereo s(snd::Samples(len, sr));
  snd::MixInto(s, music, snd::Samples(lead, sr), 1.0);
  mus::Gramophone(s, sr, rng);
  Mono clicks = fx::Buffer(len, sr);
  fx::Knock(clicks, 0.0, sr, rng, Material::Plastic, 1800, 0.3);
  fx::Thud(clicks, 0.0, sr, rng, 120, 0.25, 0.05);
  fx::Knock(clicks, lead + 9.05, sr, rng, Material::Plastic, 2100, 0.25);
  snd::MixInto(s, clicks, 0, 1.0, 0.0);
  fx::Deliver(out, entry, s, {0.0, 0.0, 0.3, 0.0, 0.0}, {-3.0, -16.0, 0.002, 0.05});
}

}  // namespace
