// The stormy lab world: C minor, 80 bpm. Driving low string ostinato, a dark
// choir, a horn line, heartbeat drums and distant thunder. Loops seamlessly.
#include "assets/sound/music_engine.h"

namespace {

// Scores and renders a 24-bar piece built from four-bar phrases. The ostinato and string pad never
// stop, the horn carries a sixteen-bar line from 5 to 20, and the high strings finish with the
// root of each chord in 21 to 24. Timpani rolls, thunder and sparks are placed by beat, counted
// from 0, while the other calls count bars from 1.
SYNTH("res\\tune_ystra.ogg") {
  mus::Song s("tune_ystra", 80, 4);
  using mus::Inst;
  const int ostinato = s.AddVoice({Inst::StringsShort, 0.30, -0.15, 0.25, 0.0, 0, 1.2});
  const int pad = s.AddVoice({Inst::Strings, 0.14, 0.0, 0.4, 0.0, 0, 0.8, 0.7});
  const int choir = s.AddVoice({Inst::Choir, 0.14, 0.0, 0.5, 0.0, 0, 0.9, 0.5});
  const int horn = s.AddVoice({Inst::Horn, 0.34, 0.15, 0.35, 0.05, 0, 1.4});
  const int cello = s.AddVoice({Inst::Strings, 0.16, -0.3, 0.3, 0.0, -12});
  const int high = s.AddVoice({Inst::Strings, 0.14, 0.25, 0.45});
  const int timp = s.AddVoice({Inst::Timpani, 0.42, 0.0, 0.35});
  const int tom = s.AddVoice({Inst::Tom, 0.32, 0.0, 0.25});
  const int rumble = s.AddVoice({Inst::Rumble, 0.25, 0.0, 0.4});
  const int spark = s.AddVoice({Inst::GlassBell, 0.10, 0.4, 0.5, 0.4});

  s.Chords(1, "Cm Cm Ab G");
  s.Chords(5, "Cm Fm Db G7");
  s.Chords(9, "Ab Fm Cm G");
  s.Chords(13, "Cm Bbm Ab G");
  s.Chords(17, "Fm Db Ab G7");
  s.Chords(21, "Cm Ab Fm G");

  s.Bass(ostinato, 1, 24, "R R 3 R 5 R 3 5", 0.5, 43, 0.6);
  s.PadChords(pad, 1, 24, 55);
  s.PadChords(choir, 9, 24, 53);
  const char* line =
      "o4 c2. d8 e-8 | f2 a-4 g4 | f2. e-4 | d2 <b2 | >c2. e-4 | a-2 g4 f4 | g2. e-4 | d1 |"
      "g4. a-8 g4 f4 | f4 d-4 <b-2 | >c4 e-4 a-4 g4 | g2 d2 | a-4. g8 f4 c4 | d-2 f2 |"
      "e-4 c4 a-4 e-4 | d2 <b2";
  s.Melody(horn, 5, line);
  // Repeats the second half of the horn line note for note, so an edit to either has to be copied
  // to the other to keep them together.
  s.Melody(cello, 13, "o4 g4. a-8 g4 f4 | f4 d-4 <b-2 | >c4 e-4 a-4 g4 | g2 d2 | a-4. g8 f4 c4 | d-2 f2 | e-4 c4 a-4 e-4 | d2 <b2");
  s.Melody(high, 21, "o5 c1 | <a-1 | f1 | g1");

  s.Drums(tom, 5, 24, "X . . x . . . . . . . . . . . .", 0.25, 40);
  // Bars 4, 8 and so on to 24 each close a phrase on a G chord, which is why note 43, a G, fits
  // them all. The roll fills the last two beats, for bar 4 beats 14 to 15.75, rising from 0.35 to
  // 0.91.
  for (int bar = 4; bar <= 24; bar += 4)
    for (int k = 0; k < 8; ++k) s.Hit(timp, (bar - 1) * 4.0 + 2 + k * 0.25, 43, 0.35 + 0.08 * k, 0.25);
  for (int bar : {1, 9, 17}) s.Hit(rumble, (bar - 1) * 4.0, 50, 0.9, 8);
  // Half a beat after the thunder of bar 9; the third spark follows bar 17's in the same way.
  s.Hit(spark, 8 * 4.0 + 0.5, 84, 0.7, 1);
  s.Hit(spark, 8 * 4.0 + 1.25, 91, 0.5, 1);
  s.Hit(spark, 16 * 4.0 + 0.5, 87, 0.7, 1);

  mus::Mix mix;
  mix.room = 0.82;
  mix.damp = 0.5;
  mix.echoBeats = 1.5;
  snd::Stereo tune = s.Render(entry.rate, 24, mix);
  mus::Master(tune, entry.rate, -18.0, -3.0);
  snd::Emit(out, entry, tune);
}

}  // namespace
