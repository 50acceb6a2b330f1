// The ship's library record: an old-fashioned waltz in F for piano, clarinet,
// violin and plucked bass, played through a gramophone (narrow band, wow,
// surface crackle).
#include <string>

#include "assets/sound/music_engine.h"

namespace {

// Writes the score into a Song as bar-numbered parts, renders it, ages it and emits it. The form
// is a four-bar introduction, a theme at 5, a contrast at 13, both again from 21 and 29, and a
// close at 37. That makes 40 bars of three beats, about 69 s.
SYNTH("res\\tune_library.ogg") {
  mus::Song s("tune_library", 104, 3);
  using mus::Inst;
  const int piano = s.AddVoice({Inst::Piano, 0.30, 0.1, 0.25});
  const int keys = s.AddVoice({Inst::Piano, 0.20, 0.15, 0.25, 0.0, 0, 0.8});
  const int clarinet = s.AddVoice({Inst::Clarinet, 0.30, -0.15, 0.3});
  const int violin = s.AddVoice({Inst::Strings, 0.30, -0.1, 0.3, 0.0, 0, 1.4});
  const int pizz = s.AddVoice({Inst::PluckBass, 0.36, 0.0, 0.15});
  const int brush = s.AddVoice({Inst::Brush, 0.12, 0.2, 0.15});

  s.Chords(1, "F C7 F C7");
  s.Chords(5, "F Dm Gm C7 Gm C7 F F");
  s.Chords(13, "Bb Bb F F G7 G7 C C7");
  s.Chords(21, "F Dm Gm C7 Gm C7 F F");
  s.Chords(29, "Bb Bbm F/C D7 Gm C7 F F");
  s.Chords(37, "Bb C7 F F");

  // Oom-pah-pah: bass on one, chord on two and three.
  s.Bass(pizz, 1, 38, "R . . 5 . .", 1.0, 29, 0.9);
  // Six beats is two bars of three, so the final root is held to the end.
  s.Bass(pizz, 39, 40, "R", 6, 29, 0.95);
  s.PadChords(keys, 1, 38, 53, 1.0, 0.5, ". x o");
  s.PadChords(keys, 39, 40, 53, 0, 1.0);
  s.Drums(brush, 1, 38, ". x o", 1.0);

  s.Melody(piano, 1, "o5 c4 <a4 f4 | e4 g4 b-4 | a2 f4 | g2.");
  // Six bars of theme without an ending or a starting octave. Callers add both: the clarinet plays
  // it twice with different last bars, and the piano doubles it an octave higher.
  const char* waltz = "c2 <a4 | >d2 c4 | <b-2 g4 | g4 e4 c4 | d4 g4 b-4 | >d4 c4 <b-4 |";
  s.Melody(clarinet, 5, (std::string("o5 ") + waltz + " a2. | r4 a8 b-8 >c4").c_str());
  s.Melody(violin, 13,
           "o5 d4. c8 <b-4 | f4 b-4 >d4 | c2 <a4 | f2. | g4. a8 b4 | >d4 c4 <b4 | >c2 e4 | d4 c4 <b-4");
  s.Melody(clarinet, 21, (std::string("o5 ") + waltz + " a2. | f2 r4").c_str());
  s.Melody(piano, 21, (std::string("o6 ") + waltz).c_str());
  s.Melody(violin, 29,
           "o5 d4. c8 <b-4 | f4 b-4 >d-4 | c2 <a4 | f+4 a4 >c4 | <b-2 g4 | e4 g4 b-4 | a2. | r2.");
  s.Melody(clarinet, 37, "o4 b-4 >d4 f4 | e4 c4 <g4 | q8 a2. & 2.");
  s.Melody(piano, 39, "o5 [fa>c]2.");

  mus::Mix mix;
  mix.loop = false;
  mix.tailSec = 2.5;
  mix.room = 0.45;
  mix.damp = 0.6;
  snd::Stereo tune = s.Render(entry.rate, 40, mix);
  // A fixed seed makes the crackle the same on each render.
  snd::Rng rng(snd::Seed("tune_library crackle"));
  // Runs before Master, so the crackle is part of what gets levelled.
  mus::Gramophone(tune, entry.rate, rng);
  mus::Master(tune, entry.rate, -18.0, -3.0);
  snd::Emit(out, entry, tune);
}

}  // namespace
