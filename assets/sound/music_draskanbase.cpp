// The underground reptile base: F-sharp minor with a Phrygian G, 68 bpm. A sub
// drone, a dark choir, a muted horn low down, a heartbeat, drips in the dark.
#include "assets/sound/music_engine.h"

namespace {

// Writes a 20-bar score into one Song, then renders, masters and emits it. The chord track is laid
// first because the bass, pad and arpeggio calls look chords up as they run. The mix keeps the
// default loop setting, so whatever still rings after beat 80 is folded back onto the opening.
SYNTH("tune_draskanbase.ogg") {
  mus::Song s("tune_draskanbase", 68, 4);
  using mus::Inst;
  const int drone = s.AddVoice({Inst::SubBass, 0.26, 0.0, 0.05});
  const int choir = s.AddVoice({Inst::Choir, 0.16, 0.0, 0.5, 0.0, 0, 0.7, 0.5});
  const int horn = s.AddVoice({Inst::Horn, 0.40, 0.1, 0.4, 0.05, 0, 2.0});
  const int pluck = s.AddVoice({Inst::Pluck, 0.22, -0.25, 0.3, 0.15, 0, 0.6});
  const int heart = s.AddVoice({Inst::Tom, 0.36, 0.0, 0.25});
  const int drip = s.AddVoice({Inst::Drip, 0.12, 0.0, 0.5, 0.5});
  const int metal = s.AddVoice({Inst::Anvil, 0.10, 0.35, 0.8});
  const int rumble = s.AddVoice({Inst::Rumble, 0.28, 0.0, 0.4});

  s.Chords(1, "F#m F#m G F#m");
  s.Chords(5, "F#m D G C#");
  s.Chords(9, "Bm G F#m G");
  s.Chords(13, "D Bm G C#");
  s.Chords(17, "F#m G Em C#");

  // Eight half-beat steps fill a bar, so R is struck once a bar and held to the next.
  s.Bass(drone, 1, 20, "R - - - - - - -", 0.5, 30, 0.98);
  s.PadChords(choir, 1, 20, 50);
  s.Melody(horn, 5,
           "o3 f+2. g4 | a2 f+2 | g2. b4 | g+2 e+2 | f+2. d4 | e4 g4 b2 | a2. g4 | f+1 |"
           "a4. f+8 d2 | f+4 b4 >d2 | c+4 <b4 g2 | g+1 | a4 g4 f+2 | b2 g2 | e2. g4 | e+2 g+2");
  s.Arp(pluck, 5, 20, "0 . 0 1 . 0 2 .", 0.5, 42, 0.8);
  s.Drums(heart, 5, 20, "X . . x . . . . . . . . . . . .", 0.25, 38);

  snd::Rng rng(snd::Seed("tune_draskanbase drips"));
  const int scale[] = {78, 81, 83, 85, 86, 88, 90};
  // Gaps of 2 to 5 beats keep the drips off any steady pulse. The index range has to match the
  // seven entries of scale.
  for (double beat = 1.5; beat < 80; beat += rng.Range(2.0, 5.0))
    s.Hit(drip, beat, scale[rng.Int(0, 6)], rng.Range(0.4, 0.9), 0.5);
  // Bar 3 gives (3 - 1) * 4 + 2 = 10, the third beat of that bar.
  for (int bar : {3, 7, 11, 15, 19}) s.Hit(metal, (bar - 1) * 4.0 + 2, 62, 0.7, 1);
  for (int bar : {1, 11}) s.Hit(rumble, (bar - 1) * 4.0, 47, 0.8, 10);

  mus::Mix mix;
  mix.room = 0.88;
  mix.damp = 0.55;
  mix.echoBeats = 1.5;
  mix.echoFeedback = 0.5;
  mix.echoLpHz = 2500;
  snd::Stereo tune = s.Render(entry.rate, 20, mix);
  mus::Master(tune, entry.rate, -19.0, -3.0);
  snd::Emit(out, entry, tune);
}

}  // namespace
