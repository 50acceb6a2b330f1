// The interface sounds heard everywhere: clicks, the pick-up blip, the bubble
// pop, inventory moves, the save chime, typing, footsteps and the silent file.
#include "assets/sound/effects_common.h"
#include "assets/sound/music_engine.h"

namespace {

using fx::Material;
using fx::Mono;
using fx::Wave;

// Menu moves, screen changes and typed lines: short and neutral.
SYNTH("res\\S_ChangeScreen.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.09, sr);
  fx::Knock(m, 0.0, sr, rng, Material::Plastic, 2300, 0.8, 0.8);
  fx::Knock(m, 0.0, sr, rng, Material::Wood, 700, 0.25, 0.5);
  fx::Deliver(out, entry, m, {0.3, 0.0, 0.2, 0.06, 0.15}, {-4.0});
}

// An item picked up: two quick bright tones going up.
SYNTH("res\\S_Blip.ogg") {
  const double sr = entry.rate;
  Mono m = fx::Buffer(0.16, sr);
  fx::Chirp(m, 0.0, 0.05, sr, 1250, 1330, 0.55, Wave::Triangle, 0.0, 0.002);
  fx::Chirp(m, 0.0, 0.05, sr, 2500, 2660, 0.12, Wave::Sine, 0.0, 0.002);
  fx::Chirp(m, 0.055, 0.09, sr, 1870, 1990, 0.55, Wave::Triangle, 0.12, 0.002);
  fx::Chirp(m, 0.055, 0.09, sr, 3740, 3980, 0.12, Wave::Sine, 0.1, 0.002);
  fx::Deliver(out, entry, m, {0.4, 0.0, 0.3, 0.1, 0.3});
}

// A speech bubble comes up: a soft round pop.
SYNTH("res\\S_Bubble.ogg") {
  const double sr = entry.rate;
  Mono m = fx::Buffer(0.12, sr);
  fx::Bubble(m, 0.0, sr, 420, 0.045, 0.8);
  fx::Chirp(m, 0.0, 0.03, sr, 300, 700, 0.25, Wave::Sine, 0.03, 0.004);
  fx::Deliver(out, entry, m, {0.3, 0.0, 0.2, 0.08, 0.2}, {-5.0});
}

// An item dropped: a short thud on the floor.
SYNTH("res\\dropinv_item.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.25, sr);
  fx::Thud(m, 0.0, sr, rng, 105, 0.9, 0.12);
  fx::Knock(m, 0.0, sr, rng, Material::Wood, 330, 0.35, 0.8);
  fx::Knock(m, 0.09, sr, rng, Material::Wood, 360, 0.12, 0.6);
  fx::Deliver(out, entry, m, {0.3, 0.0, 0.3, 0.1, 0.3});
}

// The next inventory slot: a quick shuffle of two soft swishes.
SYNTH("res\\shuffleinv_items.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.16, sr);
  fx::Whoosh(m, 0.0, 0.07, sr, rng, 0.7, 1800, 5000, 1.0);
  fx::Whoosh(m, 0.055, 0.08, sr, rng, 0.55, 1500, 4200, 1.0);
  fx::Knock(m, 0.005, sr, rng, Material::Plastic, 3200, 0.12, 0.5);
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.2, 0.05, 0.15}, {-5.0});
}

// The game was saved: a short rising chime.
SYNTH("res\\saved.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  mus::Voice v{mus::Inst::Celesta};
  Mono m;
  const double notes[3] = {84, 88, 91};  // C6 E6 G6
  for (int k = 0; k < 3; ++k)
    snd::AddInto(m, mus::RenderNote(v, snd::MidiHz(notes[k]), 0.2, 0.8, sr, rng), fx::At(0.07 * k, sr), 1.0);
  v.inst = mus::Inst::Bell;
  snd::AddInto(m, mus::RenderNote(v, snd::MidiHz(96), 0.3, 0.4, sr, rng), fx::At(0.21, sr), 0.35);
  if (m.size() > fx::At(1.6, sr)) m.resize(fx::At(1.6, sr));
  fx::Deliver(out, entry, m, {0.6, 0.0, 0.5, 0.15, 0.6}, {-3.0, -14.0, 0.002, 0.3});
}

// Typing. The game restarts it on every frame of the working pose, so the
// first key click lies wholly inside the first few milliseconds.
SYNTH("res\\S_keyboard.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.5, sr);
  const double times[7] = {0.0, 0.075, 0.16, 0.215, 0.3, 0.37, 0.43};
  for (double t : times) {
    double a = rng.Range(0.6, 1.0);
    fx::Knock(m, t, sr, rng, Material::Plastic, rng.Range(2200, 3200), 0.5 * a, 0.5);
    fx::Knock(m, t + 0.002, sr, rng, Material::Plastic, rng.Range(500, 800), 0.35 * a, 0.6);
  }
  fx::Deliver(out, entry, m, {0.4, 0.0, 0.2, 0.05, 0.1}, {-5.0, -14.0, 0.0005, 0.01});
}

// Exactly 33.8 seconds of digital silence (the hotspots' "no sound").
SYNTH("res\\Blank.ogg") {
  out.rate = entry.rate;
  out.channels = entry.channels;
  const std::size_t frames = std::size_t(entry.rate) * 338 / 10;
  out.samples.assign(frames * std::size_t(entry.channels), 0.0f);
}

// A small mechanical click.
SYNTH("res\\s_click.ogg") {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.08, sr);
  fx::Knock(m, 0.0, sr, rng, Material::Plastic, 3100, 0.7, 0.7);
  fx::Knock(m, 0.012, sr, rng, Material::Metal, 1900, 0.25, 0.08);
  fx::Deliver(out, entry, m, {0.3, 0.0, 0.2, 0.05, 0.15}, {-4.0});
}

// Footsteps (8-bit mono files): a soft heel thud and a scuff.
void Step(studio::Pcm& out, const studio::SoundSpec& entry, double hz, double scuffHz) {
  const double sr = entry.rate;
  snd::Rng rng(snd::Seed(entry.name));
  Mono m = fx::Buffer(0.2, sr);
  fx::Thud(m, 0.0, sr, rng, hz, 0.9, 0.07);
  fx::Hiss(m, 0.01, 0.06, sr, rng, 0.25, scuffHz * 0.5, scuffHz, 0.01, 0.04);
  snd::Finish(m, sr, {-3.0, -10.0, 0.002, 0.02});
  snd::Emit(out, entry, m);
}
SYNTH("res\\S_step1.wav") { Step(out, entry, 95, 2400); }
SYNTH("res\\S_step2.wav") { Step(out, entry, 110, 2800); }

}  // namespace
