// The snowy tomb world: E minor with a Dorian lift, 64 bpm. Celesta over a glass
// pad, a low drone, wind and a distant bell. Loops seamlessly.
#include "assets/sound/music_engine.h"

namespace {

// Scores and renders a sparse 20-bar piece of 80 beats. The glass pad and drone lie under
// everything, the celesta carries the tune from bar 5 to the end, and a flute line joins for bars
// 13 to 16. The music box plays only in the first and last four bars.
SYNTH("tune_umbrith.ogg") {
  mus::Song s("tune_umbrith", 64, 4);
  using mus::Inst;
  const int celesta = s.AddVoice({Inst::Celesta, 0.34, 0.1, 0.45, 0.3});
  const int glass = s.AddVoice({Inst::GlassPad, 0.16, 0.0, 0.5, 0.0, 0, 1.0, 0.7});
  const int drone = s.AddVoice({Inst::WarmPad, 0.16, 0.0, 0.3, 0.0, 0, 0.7, 0.4});
  const int wind = s.AddVoice({Inst::Wind, 0.30, 0.0, 0.2});
  const int bell = s.AddVoice({Inst::Bell, 0.13, -0.3, 0.6, 0.2});
  const int box = s.AddVoice({Inst::MusicBox, 0.14, 0.35, 0.45, 0.35});
  const int flute = s.AddVoice({Inst::Flute, 0.10, -0.2, 0.6, 0.2, 0, 1.6});

  s.Chords(1, "Em Em C D");
  s.Chords(5, "Em Am C B");
  s.Chords(9, "Em G D A");
  s.Chords(13, "C Am Bm B");
  s.Chords(17, "Em C Am B");

  s.Melody(celesta, 5,
           "o5 e4. f+8 g2 | a4 g4 e2 | g4. e8 c2 | d+2. <b4 | >e2 b2 | a4 g4 d2 |"
           "f+4. e8 d4 <a4 | >c+1 | e4 g4 >c2 | <b4 a4 e2 | f+4 d4 <b2 | >d+2 f+2 |"
           "g2. f+4 | e2 g2 | a4 g4 e4 c4 | <b1");
  s.Melody(flute, 13, "o5 g1 | e1 | f+1 | d+1");
  s.PadChords(glass, 1, 20, 52);
  // Each pair of notes, a fifth apart, lasts 16 beats, exactly the four bars to the next pair; the
  // last ends on beat 80.
  for (int bar = 1; bar <= 17; bar += 4) {
    s.Hit(drone, (bar - 1) * 4.0, 40, 0.8, 16);
    s.Hit(drone, (bar - 1) * 4.0, 47, 0.6, 16);
  }
  // The two gusts overlap by four beats, 40 to 44, and the second runs to 84, four beats past the
  // end of the piece.
  s.Hit(wind, 0, 67, 0.8, 44);
  s.Hit(wind, 40, 74, 0.7, 44);
  for (int bar : {1, 9, 17}) s.Hit(bell, (bar - 1) * 4.0, 52, 0.6, 4);
  s.Arp(box, 1, 4, "0 2 1 3 . . . .", 0.5, 64);
  s.Arp(box, 17, 20, "0 2 1 3 . . 4 .", 0.5, 64);

  mus::Mix mix;
  mix.room = 0.9;
  mix.damp = 0.3;
  mix.echoBeats = 0.75;
  mix.echoFeedback = 0.45;
  snd::Stereo tune = s.Render(entry.rate, 20, mix);
  mus::Master(tune, entry.rate, -19.0, -3.0);
  snd::Emit(out, entry, tune);
}

}  // namespace
