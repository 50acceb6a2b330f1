// The ending: E-flat major, 84 bpm. A march-like brass theme, then the drums
// fall away into electric piano, flute and harp, closing softly on E-flat.
#include "assets/sound/music_engine.h"

namespace {

// Scores a 25-bar piece in two halves that hand over around bars 11 to 13, then renders it once
// through with a ringing tail instead of a loop. The chord calls cover every bar and have to come
// before the bass, pad and arpeggio calls, which read them at once. Each Melody call starts with a
// fresh parser, so each one sets its own octave.
SYNTH("res\\tune_end.ogg") {
  mus::Song s("tune_end", 84, 4);
  using mus::Inst;
  const int brass = s.AddVoice({Inst::Brass, 0.34, -0.1, 0.3, 0.05});
  const int horns = s.AddVoice({Inst::Horn, 0.12, 0.0, 0.35, 0.0, 0, 1.0, 0.5});
  const int strings = s.AddVoice({Inst::Strings, 0.18, 0.0, 0.35, 0.0, 0, 1.0, 0.6});
  const int bass = s.AddVoice({Inst::Bass, 0.28, 0.0, 0.05});
  const int timp = s.AddVoice({Inst::Timpani, 0.45, 0.0, 0.3});
  const int kick = s.AddVoice({Inst::Kick, 0.36, 0.0, 0.05});
  const int snare = s.AddVoice({Inst::Snare, 0.22, 0.1, 0.25});
  const int crash = s.AddVoice({Inst::Crash, 0.15, -0.2, 0.2});
  const int epiano = s.AddVoice({Inst::EPiano, 0.24, 0.25, 0.3, 0.12});
  const int flute = s.AddVoice({Inst::Flute, 0.28, -0.1, 0.4, 0.15});
  const int pad = s.AddVoice({Inst::WarmPad, 0.16, 0.0, 0.4, 0.0, 0, 1.0, 0.7});
  const int pbass = s.AddVoice({Inst::PluckBass, 0.32, 0.0, 0.1});
  const int harp = s.AddVoice({Inst::Harp, 0.24, 0.3, 0.35, 0.1});
  const int celesta = s.AddVoice({Inst::Celesta, 0.16, -0.3, 0.4, 0.3});

  s.Chords(1, "Eb:2 Ab:2 Bb");
  s.Chords(3, "Eb Cm Ab Bb Eb Gm Ab:2 Bb:2 Eb");
  s.Chords(11, "Ab Bb");
  s.Chords(13, "Eb Gm Ab Eb/G Fm Bb Cm:2 Ab:2 Bb");
  s.Chords(21, "Ab Bb Eb Eb Eb");

  // The triumphant half.
  s.Melody(brass, 1, "o4 b-4. b-8 >c2 | d1");
  s.Melody(brass, 3,
           "o4 b-4 >e-4. f8 g4 | g4. f8 e-4 c4 | c4 e-8 c8 <a-4 >c4 | d2. <b-4 |"
           ">e-4. f8 g4 b-4 | b-4. a-8 g4 d4 | e-4 c4 d4 f4 | e-1");
  s.Melody(brass, 11, "o5 c4. <a-8 >c4 e-4 | d2. r4");
  s.PadChords(horns, 1, 12, 55);
  s.PadChords(strings, 1, 12, 51);
  s.Bass(bass, 1, 12, "R . R . 5 . R .", 0.5, 39);
  for (int bar : {1, 3, 5, 7, 9, 11}) s.Hit(timp, (bar - 1) * 4.0, 39, 0.9, 2);
  // Beat 27 is the last beat of bar 7, a pickup a fourth below the other strokes.
  s.Hit(timp, 6 * 4.0 + 3, 34, 0.7, 1);
  s.Drums(kick, 3, 10, "X . . . x . . . X . . . x . . .", 0.25);
  s.Drums(snare, 3, 9, "x . . x x . x . x . . x x . x x", 0.25);
  // The roll takes over in bar 10, where the pattern above has stopped, so the two never stack.
  s.Drums(snare, 10, 10, "x . x . x x x x X x X x X X X X", 0.25);
  s.Drums(kick, 11, 12, "x . . . . . . . x . . . . . . .", 0.25);
  for (int bar : {3, 7, 11}) s.Hit(crash, (bar - 1) * 4.0, 60, 0.9, 4);

  // Harp run into the calm half.
  s.Arp(harp, 12, 12, "0 1 2 3 4 5 6 7 8 9 . . . . . .", 0.25, 51);

  // The calm half.
  s.Melody(flute, 13,
           "o5 g4. a-8 b-4 g4 | f4 d4 <b-2 | >c4 e-4 a-4. g8 | g2 e-2 |"
           "f4. g8 a-4 c4 | d4 f4 b-2 | g4 e-4 c4 e-4 | d2. r4 |"
           "c2 <a-4 >c4 | d2 f2 | q8 e-1 & 1 & 1");
  s.Arp(epiano, 13, 22, "0 1 2 1 3 1 2 1", 0.5, 51);
  s.PadChords(epiano, 23, 25, 51);
  // Enters while the horns and strings still play to the end of bar 12, so the harmony has no gap
  // at the change.
  s.PadChords(pad, 11, 25, 51);
  // R follows a slash bass but 5 counts from the root: Eb/G in bar 16 gives 43 (G), then 46
  // (B-flat).
  s.Bass(pbass, 13, 22, "R . . . 5 . . .", 0.5, 39);
  // One 12-beat step spans bars 23 to 25, so the note sounds once, for 12 * 0.95 = 11.4 beats.
  s.Bass(pbass, 23, 25, "R", 12, 39, 0.95);
  s.Arp(harp, 23, 23, "0 1 2 3 4 5 6 7 8 - - - - - - -", 0.25, 51);
  s.Melody(celesta, 23, "o6 e-4 <b-4 g4 b-4 | >e-1");

  mus::Mix mix;
  mix.loop = false;
  // 100 beats at 84 bpm last about 71.4 s, so the buffer ends near 73.4 s and anything ringing
  // longer is cut.
  mix.tailSec = 2.0;
  mix.room = 0.8;
  snd::Stereo tune = s.Render(entry.rate, 25, mix);
  mus::Master(tune, entry.rate, -18.0, -3.0);
  snd::Emit(out, entry, tune);
}

}  // namespace
