// The crystal world: B Lydian, 88 bpm. Glassy FM bells, glockenspiel and harp
// arpeggios over a glass pad and a soft sub bass. Loops seamlessly.
#include "assets/sound/music_engine.h"

namespace {

// Writes a 26-bar score as text and renders it to audio. Voices are added first, because the ids
// they return are what the later calls write notes to. The chord rows fill bars 1 to 26 without a
// gap, and the arpeggio, pad and bass calls name no chords of their own. Render, Master and Emit
// then run in that order on one stereo buffer.
SYNTH("tune_pheln.ogg") {
  mus::Song s("tune_pheln", 88, 4);
  using mus::Inst;
  const int bell = s.AddVoice({Inst::GlassBell, 0.30, 0.05, 0.4, 0.3});
  const int glock = s.AddVoice({Inst::Glock, 0.13, 0.4, 0.4, 0.35});
  const int harp = s.AddVoice({Inst::Harp, 0.20, -0.05, 0.35, 0.1});
  const int pad = s.AddVoice({Inst::GlassPad, 0.18, 0.0, 0.5, 0.0, 0, 1.0, 0.6});
  const int sub = s.AddVoice({Inst::SubBass, 0.22, 0.0, 0.05});
  const int shaker = s.AddVoice({Inst::Shaker, 0.10, 0.3, 0.2});

  s.Chords(1, "B C#/B B C#/B");
  s.Chords(5, "G#m E B F#");
  s.Chords(9, "B C#/B D#m E");
  s.Chords(13, "G#m C# E F#");
  s.Chords(17, "B C#/B G#m E");
  s.Chords(21, "E F# G#m C#");
  s.Chords(25, "E F#");

  // Sixteen bars between the strokes, so this ends at bar 20 and the next melody call takes over
  // at 21.
  s.Melody(bell, 5,
           "o5 d+4 f+4 g+2 | f+4 e4 <b2 | >c+4 d+4 f+4 e+4 | f+1 | b4. a+8 f+4 d+4 |"
           "e+4 f+4 g+2 | f+4. d+8 a+4 f+4 | g+2 e2 | d+4 <b4 >d+4 g+4 | e+4 g+4 >c+2 |"
           "<b4 g+4 e4 b4 | a+2 f+2 | d+4 f+4 b4 a+4 | g+2 e+2 | f+4. d+8 <b4 >d+4 | e1");
  s.Melody(bell, 21, "o5 v80 g+2 b2 | a+1 | b2 >d+2 | <e+1 | e2 g+2 | f+1");
  // Eight half-beat steps fill one bar; the harp's eight quarter-beat steps below run twice per
  // bar.
  s.Arp(glock, 1, 26, "0 . 2 . 1 3 . 2", 0.5, 66, 0.8);
  s.Arp(harp, 9, 24, "0 1 2 3 4 3 2 1", 0.25, 54);
  s.PadChords(pad, 1, 26, 59);
  s.Bass(sub, 1, 26, "R - - - - - - -", 0.5, 35, 0.95);
  s.Drums(shaker, 9, 24, "o x o x o x o X", 0.5);

  mus::Mix mix;
  mix.room = 0.85;
  mix.damp = 0.25;
  mix.echoBeats = 0.75;
  mix.echoFeedback = 0.45;
  mix.echoLpHz = 6000;
  snd::Stereo tune = s.Render(entry.rate, 26, mix);
  mus::Master(tune, entry.rate, -19.0, -3.0);
  snd::Emit(out, entry, tune);
}

}  // namespace
