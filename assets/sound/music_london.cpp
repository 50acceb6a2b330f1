// The Earth city: a jaunty G major stroll at 128 bpm. Tuba oom-pah, piano
// off-beats, clarinet and whistle-like flute, brushes and a woodblock.
#include <string>

#include "assets/sound/music_engine.h"

namespace {

// Builds the score bar by bar, then renders, masters and emits it. Two bars of introduction lead
// to eight-bar sections at 3, 11, 19 and 27, and four closing bars from 35. The 38 bars of four
// beats last 71.25 s.
SYNTH("tune_london.ogg") {
  mus::Song s("tune_london", 128, 4);
  using mus::Inst;
  const int tuba = s.AddVoice({Inst::Tuba, 0.36, 0.0, 0.1});
  const int piano = s.AddVoice({Inst::Piano, 0.22, 0.2, 0.2, 0.0, 0, 1.1, 0.3});
  const int clarinet = s.AddVoice({Inst::Clarinet, 0.30, -0.15, 0.25, 0.05, 0, 1.2});
  const int flute = s.AddVoice({Inst::Flute, 0.28, -0.1, 0.3, 0.05, 0, 1.2});
  const int glock = s.AddVoice({Inst::Glock, 0.10, 0.35, 0.3});
  const int brush = s.AddVoice({Inst::Brush, 0.16, 0.15, 0.15});
  const int kick = s.AddVoice({Inst::Kick, 0.22, 0.0, 0.05});
  const int block = s.AddVoice({Inst::WoodBlock, 0.16, 0.4, 0.15});

  s.Chords(1, "G D7");
  s.Chords(3, "G G C G Em A7 D7 D7");
  s.Chords(11, "G G C A7 G/D D7 G G");
  s.Chords(19, "C C G G A7 A7 D D7");
  s.Chords(27, "G G C G Em A7 D7 G");
  s.Chords(35, "C D7 G D7");

  // Seven bars of the eight-bar tune. The caller supplies the last bar: a run leading onward at
  // bar 3, a resting note at bar 27.
  const char* a7 =
      "o5 d8 d8 <b8 >d8 g4 d4 | e8 d8 c8 <b8 a4 g4 | >e8 e8 c8 e8 g4 e4 | d2 r4 <b4 |"
      ">e4. d8 <b4 g4 | a8 b8 >c+8 d8 e4 c+4 | d4 f+4 a4 f+4 |";
  s.Melody(clarinet, 3, (std::string(a7) + " e4 d4 c4 <a4").c_str());
  s.Melody(clarinet, 11,
           "o5 d8 d8 <b8 >d8 g4 d4 | e8 d8 c8 <b8 a4 g4 | >e8 e8 c8 e8 g4 e4 | c+4 e4 a4 g4 |"
           "d4 g4 b4 g4 | a4 f+4 d4 c4 | <b2 g4 r4");
  s.Melody(flute, 19,
           "o5 e4 g8 e8 c4 e4 | g4. a8 g4 e4 | d4 <b8 >d8 g4 d4 | <b2. r4 | >c+4 e4 g4 e4 |"
           "c+4. <b8 a4 g4 | f+4 a4 >d4 <a4 | >c2 <a4 f+4");
  s.Melody(clarinet, 27, (std::string(a7) + " g2 r2").c_str());
  // Doubles the clarinet for the final statement, so both calls must stay the same.
  s.Melody(glock, 27, (std::string(a7) + " g2 r2").c_str());

  s.Bass(tuba, 1, 38, "R . 5 .", 1.0, 31, 0.6);
  s.PadChords(piano, 1, 38, 55, 1.0, 0.35, ". x . x");
  s.Drums(brush, 1, 38, ". x . x", 1.0);
  s.Drums(kick, 3, 34, "x . x .", 1.0);
  // Steps are half a beat, so the one hit falls just after beat four.
  s.Drums(block, 3, 34, ". . . . . . . x", 0.5, 88);
  // A fill laid over the pattern above, which keeps running through these bars.
  s.Drums(block, 17, 18, ". . x . x x x .", 0.5, 84);
  s.Drums(block, 35, 38, "x . x . x x x .", 0.5, 86);

  mus::Mix mix;
  mix.room = 0.5;
  mix.damp = 0.5;
  // Half a beat at 128 bpm is about 0.23 s.
  mix.echoBeats = 0.5;
  snd::Stereo tune = s.Render(entry.rate, 38, mix);
  mus::Master(tune, entry.rate, -17.0, -3.0);
  snd::Emit(out, entry, tune);
}

}  // namespace
