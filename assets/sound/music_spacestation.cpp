// The space station: A minor, 122 bpm. Sixteenth-note synth arpeggios, a pad
// pumping on the beat, offbeat bass, four-on-the-floor drums and a square lead.
#include "assets/sound/music_engine.h"

namespace {

// Scores and renders a 36-bar piece that builds up in layers. Arpeggio and pad run throughout,
// bass and kick enter at bar 5, clap and hat at 9, and the lead plays from 17 to 32. The last four
// bars drop the drums and thin the bass. Bar ranges include their last bar, so neighbouring
// sections meet without overlap.
SYNTH("tune_spacestation.ogg") {
  mus::Song s("tune_spacestation", 122, 4);
  using mus::Inst;
  const int arp = s.AddVoice({Inst::ArpSynth, 0.22, 0.25, 0.2, 0.3});
  const int pad = s.AddVoice({Inst::Pad, 0.20, 0.0, 0.35, 0.0, 0, 1.2, 0.7, 0.55});
  const int bass = s.AddVoice({Inst::SeqBass, 0.30, 0.0, 0.05, 0.0, 0, 0.9});
  const int lead = s.AddVoice({Inst::SquareLead, 0.20, -0.15, 0.3, 0.25});
  const int kick = s.AddVoice({Inst::Kick, 0.44, 0.0, 0.05});
  const int clap = s.AddVoice({Inst::Clap, 0.20, 0.1, 0.25});
  const int hat = s.AddVoice({Inst::HatClosed, 0.14, 0.35, 0.05});
  const int ohat = s.AddVoice({Inst::HatOpen, 0.10, -0.3, 0.1});
  const int crash = s.AddVoice({Inst::Crash, 0.14, 0.0, 0.2});

  s.Chords(1, "Am Am F F C C G G");
  s.Chords(9, "Am F C G Am F Dm E");
  s.Chords(17, "F G Am Am F G E E");
  s.Chords(25, "Am F C G Dm F E E");
  s.Chords(33, "Am F G E");

  s.Arp(arp, 1, 36, "0 2 1 3 2 4 3 1", 0.25, 57, 0.7);
  s.PadChords(pad, 1, 36, 52);
  s.Bass(bass, 5, 16, ". R . R . R . R", 0.5, 33, 0.7);
  s.Bass(bass, 17, 32, ". R . R . R R 8", 0.5, 33, 0.7);
  s.Bass(bass, 33, 36, "R . . . . . . .", 0.5, 33, 0.9);
  s.Drums(kick, 5, 32, "X . . . x . . . x . . . x . . .", 0.25);
  s.Drums(clap, 9, 32, ". . . . x . . . . . . . x . . .", 0.25);
  // Steps 2, 6, 10 and 14 of sixteen are the offbeats. The next call keeps them as the accents and
  // fills in the steps between.
  s.Drums(hat, 9, 16, ". . x . . . x . . . x . . . x .", 0.25);
  s.Drums(hat, 17, 32, "o o x o o o x o o o x o o o x o", 0.25);
  s.Drums(ohat, 25, 32, ". . x . . . x . . . x . . . x .", 0.25);
  for (int bar : {9, 17, 25}) s.Hit(crash, (bar - 1) * 4.0, 60, 0.9, 4);

  // Eight bars, matching the chord row at 17. Octave shifts carry on across the joined literals,
  // so moving or removing one < or > transposes everything after it. The second tune starts with
  // its own octave for that reason.
  const char* a =
      "o5 c4 <a8 >c8 d4 c8 <a8 | b4. g8 >d4 c8 <b8 | a2 e4 a4 | >c4 <b8 a8 e2 |"
      "f4 a4 >c4 f4 | e4. d8 <b4 g4 | g+4 b4 >e4 d4 | <b2 g+2";
  const char* b =
      "o4 a4 >c8 e8 a4 g8 e8 | f4. e8 c4 <a4 | g4 >c4 e4 g4 | d4. c8 <b2 |"
      "a4 >d4 f4 a4 | g4 f4 c4 <a4 | g+2 b2 | >e1";
  s.Melody(lead, 17, a);
  s.Melody(lead, 25, b);

  mus::Mix mix;
  mix.room = 0.6;
  mix.echoBeats = 0.75;
  mix.echoFeedback = 0.4;
  snd::Stereo tune = s.Render(entry.rate, 36, mix);
  mus::Master(tune, entry.rate, -17.0, -3.0);
  snd::Emit(out, entry, tune);
}

}  // namespace
