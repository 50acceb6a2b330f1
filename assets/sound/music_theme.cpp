// The main menu's tune: D major, 112 bpm, a brass call over strings and a
// plucked arpeggio, a lyrical middle on flute, and a big close on D.
#include <string>

#include "assets/sound/music_engine.h"

namespace {

// Scores and renders a 32-bar piece that ends instead of looping. Bars 1 to 4 open, the brass call
// fills 5 to 12, flute and cello share the middle from 13 to 20, and the call returns at 21 before
// the close. Chords, melodies and drums are separate calls that agree only through their bar
// numbers, so moving a section means changing all of them.
SYNTH("res\\Theme.ogg") {
  mus::Song s("Theme", 112, 4);
  using mus::Inst;
  const int strings = s.AddVoice({Inst::Strings, 0.20, 0.0, 0.35, 0.0, 0, 1.0, 0.6});
  const int horns = s.AddVoice({Inst::Horn, 0.10, 0.0, 0.35, 0.0, 0, 1.0, 0.5});
  const int arp = s.AddVoice({Inst::Pluck, 0.22, 0.35, 0.25, 0.18});
  const int bass = s.AddVoice({Inst::Bass, 0.30, 0.0, 0.05});
  const int brass = s.AddVoice({Inst::Brass, 0.34, -0.1, 0.3, 0.05});
  const int flute = s.AddVoice({Inst::Flute, 0.26, 0.15, 0.35, 0.1});
  const int cello = s.AddVoice({Inst::Strings, 0.20, -0.25, 0.3});
  const int timp = s.AddVoice({Inst::Timpani, 0.45, 0.0, 0.3});
  const int kick = s.AddVoice({Inst::Kick, 0.42, 0.0, 0.05});
  const int snare = s.AddVoice({Inst::Snare, 0.24, 0.05, 0.2});
  const int hat = s.AddVoice({Inst::HatClosed, 0.10, 0.3, 0.05});
  const int tom = s.AddVoice({Inst::Tom, 0.30, -0.2, 0.2});
  const int crash = s.AddVoice({Inst::Crash, 0.16, 0.2, 0.2});

  s.Chords(1, "D Bm G A");
  s.Chords(5, "D A/C# Bm G D/F# G Em A");
  s.Chords(13, "Bm G D A Bm G Em A7");
  s.Chords(21, "D A/C# Bm G D/F# G A D");
  s.Chords(29, "G A D D");

  // Six bars without an ending: the call after each use supplies its own, two bars from 11 the
  // first time and six from 27 the second.
  const char* callA =
      "o4 l8 a8. a16 >d4 d8 e8 f+8 g8 | a4. g8 f+4 e4 | f+8 e8 d8 e8 f+4 d4 | <b2 r8 b8 >d8 e8 |"
      "f+4. e8 d4 <a4 | b4. a8 g4 b4 |";
  s.Melody(brass, 5, callA);
  s.Melody(brass, 11, "o5 e4. d8 c+8 <b8 a8 g8 | a2. r4");
  s.Melody(brass, 21, callA);
  s.Melody(brass, 27, "o4 a4. b8 >c+4 e4 | d2. r4 | <b4 >d4 g4 f+8 e8 | e4 a4 c+4 e4 | q8 d1 & 1");

  const char* lyric =
      "f+4 d8 f+8 b4 a8 f+8 | g4. f+8 e4 d4 | f+4 a8 >d8 d4 c+8 <b8 | a2 e4 a4 |"
      "b4 >d8 f+8 f+4 e8 d8 | e4. d8 <b4 g4 | g4 b4 >e4 g4 | g4 f+4 e4 c+4";
  // The same eight bars go to both voices, and only the octave prefix differs, putting the cello
  // one octave below. The temporary string lives until the end of the statement, so the pointer
  // holds for the whole call.
  s.Melody(flute, 13, (std::string("o5 ") + lyric).c_str());
  s.Melody(cello, 13, (std::string("o4 ") + lyric).c_str());

  s.PadChords(strings, 1, 32, 50);
  s.PadChords(horns, 5, 12, 57);
  s.PadChords(horns, 21, 31, 57);
  s.Arp(arp, 1, 30, "0 1 2 3 4 3 2 1", 0.5, 62);
  s.Bass(bass, 3, 30, "R . R R 5 . 8 5", 0.5, 38);
  // A single step of 8 beats holds the root through both closing bars.
  s.Bass(bass, 31, 32, "R", 8, 38, 0.95);

  // Timpani: a call to open, a roll into the first theme.
  s.Hit(timp, 0, 38, 0.9, 2);
  s.Hit(timp, 8, 33, 0.8, 2);
  // Sixteen quarter-beat strokes fill bar 4, beats 12 to 15.75, rising from 0.3 to 0.9 into the
  // entry at bar 5.
  for (int k = 0; k < 16; ++k) s.Hit(timp, 12 + k * 0.25, 45, 0.3 + 0.04 * k, 0.25);
  s.Hit(timp, 120, 38, 1.0, 4);

  for (int a : {5, 21}) {
    s.Drums(kick, a, a + 7, "X . . . . . x . x . . . . . . .", 0.25);
    s.Drums(snare, a, a + 6, ". . . . x . . . . . . . x . . .", 0.25);
    // The groove stops one bar short of the kick so that this fill has bar 12, and later bar 28,
    // to itself.
    s.Drums(snare, a + 7, a + 7, ". . . . x . . . x . x x X x X X", 0.25);
    s.Drums(hat, a, a + 7, "x o x o x o x o", 0.5);
  }
  s.Drums(kick, 13, 20, "x . . . . . . . x . . . . . . .", 0.25);
  s.Drums(tom, 13, 19, ". . . . . . x . . . . . . . x x", 0.25, 43);
  s.Drums(snare, 20, 20, ". . . . x . . . x x x x X X X X", 0.25);
  s.Drums(kick, 29, 30, "X . . . x . . . X . . . x . . .", 0.25);
  s.Drums(tom, 29, 30, ". . x . . . x . . . x . x x x x", 0.25, 45);
  s.Drums(kick, 31, 31, "X", 4);
  for (int bar : {5, 13, 21, 29, 31}) s.Hit(crash, (bar - 1) * 4.0, 60, 0.9, 4);

  mus::Mix mix;
  mix.loop = false;
  mix.tailSec = 4.5;
  snd::Stereo tune = s.Render(entry.rate, 32, mix);
  mus::Master(tune, entry.rate, -17.0, -3.0);
  snd::Emit(out, entry, tune);
}

}  // namespace
