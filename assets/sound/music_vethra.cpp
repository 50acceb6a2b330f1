// The robot base: B-flat minor, 140 bpm. A sequenced bass, machine percussion
// (anvil clanks, servo whirrs), brass stabs and a saw lead. Loops seamlessly.
#include <string>

#include "assets/sound/music_engine.h"

namespace {

// Scores and renders a 42-bar piece of 168 beats, 72 seconds at this tempo. Bass, hat and clanks
// run from start to finish, while the lead plays three eight-bar tunes from 13 to 36. Kick and
// snare stop after bar 40, which leaves two lighter bars before the end.
SYNTH("tune_vethra.ogg") {
  mus::Song s("tune_vethra", 140, 4);
  using mus::Inst;
  const int bass = s.AddVoice({Inst::SeqBass, 0.32, 0.0, 0.05});
  const int pad = s.AddVoice({Inst::Pad, 0.14, 0.0, 0.35, 0.0, 0, 0.9, 0.6, 0.35});
  const int stabs = s.AddVoice({Inst::Brass, 0.14, 0.0, 0.25, 0.1, 0, 1.0, 0.5});
  const int lead = s.AddVoice({Inst::Lead, 0.24, -0.1, 0.3, 0.2, 0, 1.2});
  const int kick = s.AddVoice({Inst::Kick, 0.45, 0.0, 0.05});
  const int snare = s.AddVoice({Inst::Snare, 0.24, 0.05, 0.2});
  const int hat = s.AddVoice({Inst::HatClosed, 0.12, 0.3, 0.05});
  const int clank = s.AddVoice({Inst::Anvil, 0.14, -0.35, 0.3, 0.2});
  const int servo = s.AddVoice({Inst::Servo, 0.12, 0.4, 0.3});
  const int crash = s.AddVoice({Inst::Crash, 0.13, 0.2, 0.2});

  s.Chords(1, "Bbm Bbm Gb Ab");
  s.Chords(5, "Bbm Gb Db Ab Bbm Gb Ebm F");
  s.Chords(13, "Bbm Gb Db Ab Ebm Gb F F");
  s.Chords(21, "Gb Ab Bbm Bbm Gb Ab F F");
  s.Chords(29, "Bbm Gb Db Ab Ebm Gb F F");
  s.Chords(37, "Bbm Bbm Gb Ab F F");

  s.Bass(bass, 1, 42, "R R 8 R R 5 8 R", 0.5, 34, 0.55);
  s.PadChords(pad, 5, 42, 53);
  // The hits fall on beats 0, 1.5 and 3 of the bar, a 3+3+2 grouping. The hat accents below use
  // the same grouping at twice the speed.
  s.PadChords(stabs, 5, 12, 58, 0.5, 0.5, "X . . x . . x .");
  s.PadChords(stabs, 37, 40, 58, 0.5, 0.5, "X . . x . . x .");
  // Played at 13 and again at 29. That works because the chord rows at those two bars are
  // identical; a change to one row has to be made in the other too.
  const char* a =
      "o5 f4 f8 d-8 f4 b-4 | a-4. g-8 d-4 <b-4 | >f4 a-8 f8 d-4 f4 | e-2 c2 |"
      "g-4 b-4 e-4. d-8 | d-4 <b-4 g-4 b-4 | a4 >c4 e-4 f4 | e4 c4 <a2";
  s.Melody(lead, 13, a);
  s.Melody(lead, 21,
           "o5 d-4. e-8 d-4 <b-4 | >c4. d-8 c4 <a-4 | b-4 >d-4 f4 b-4 | a-4 f4 d-2 |"
           "g-4. f8 e-4 d-4 | e-4 c4 <a-2 | a4 >c4 f4 a4 | g4 f4 e4 c4");
  s.Melody(lead, 29, a);

  s.Drums(kick, 1, 40, "X . . . x . . . x . . . x . . .", 0.25);
  s.Drums(snare, 5, 40, ". . . . x . . . . . . . x . . o", 0.25);
  s.Drums(hat, 1, 42, "x o o x o o x o x o o x o o x o", 0.25);
  s.Drums(clank, 1, 42, ". . x . . . . x", 0.5, 68);
  // Every second bar, on its last half beat: bar 2 gives beat 7.5, and the length of 0.4 ends it
  // before bar 3 starts at 8.
  for (int bar = 2; bar <= 42; bar += 2) s.Hit(servo, (bar - 1) * 4.0 + 3.5, 52, 0.8, 0.4);
  for (int bar : {5, 13, 21, 29}) s.Hit(crash, (bar - 1) * 4.0, 60, 0.9, 4);

  mus::Mix mix;
  mix.room = 0.55;
  mix.echoBeats = 0.75;
  snd::Stereo tune = s.Render(entry.rate, 42, mix);
  mus::Master(tune, entry.rate, -17.0, -3.0);
  snd::Emit(out, entry, tune);
}

}  // namespace
