// A small music engine for the tunes: a chord track, melodies in a compact
// text form, pattern-driven accompaniment and drums, a handful of synthesised
// instruments, and a mix bus with reverb and echo.
//
// Melody text (one voice):
//   c d e f g a b   notes; + or # sharp, - flat; then an optional length and dots
//   4 8 16 2 1      lengths as fractions of a whole note (4 = one beat); 12 = triplet eighth
//   r               rest;  l8 sets the default length;  o4 sets the octave (o4 c = middle C)
//   < >             octave down / up;  & followed by a length or note ties on
//   [ceg]4          a chord;  {...}3 repeats the block three times
//   v0..127 velocity;  q1..8 how much of each length sounds;  | and spaces are ignored
// Chord text: one chord a bar ("Am F C/E G7"), or with beats: "Dm:2 G:2".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/sound/synth_kit.h"

namespace mus {

enum class Inst {
  // pitched, struck or plucked
  Bell, GlassBell, EPiano, Piano, Pluck, Harp, Celesta, Glock, Marimba, MusicBox, Timpani,
  // pitched, sustained
  Pad, WarmPad, GlassPad, Strings, StringsShort, Choir, Brass, Horn, Tuba, Lead, SquareLead,
  Flute, Clarinet, Organ, Bass, SubBass, PluckBass, SeqBass, ArpSynth,
  // percussion and textures (pitch is a hint where it matters)
  Kick, Snare, Brush, HatClosed, HatOpen, Clap, Tom, Rim, WoodBlock, Shaker, Crash, Anvil,
  Servo, Rumble, Wind, Drip,
};

struct Voice {
  Inst inst = Inst::Pad;
  double gain = 0.5;
  double pan = 0.0;      // -1 left .. 1 right
  double reverb = 0.2;   // send to the room
  double echo = 0.0;     // send to the tempo echo
  int transpose = 0;     // semitones
  double bright = 1.0;   // tone: filter opening, hammer hardness
  double spread = 0.0;   // chord notes fanned across the stereo field
  double duck = 0.0;     // 0..1: level pumped down on every beat
};

struct Chord {
  int root = 0;  // pitch class, C = 0
  int bass = 0;  // pitch class of the bass note (slash chords)
  std::vector<int> tones;  // semitones above the root
  bool none = false;
};
Chord ParseChord(const std::string& text);

struct Mix {
  double room = 0.7, damp = 0.45;  // reverb
  double echoBeats = 0.75, echoFeedback = 0.35, echoLpHz = 3500;
  bool loop = true;        // loop: ringing past the end is folded onto the head
  double tailSec = 6.0;    // how long the ending may ring (non-looping tunes)
};

class Song {
 public:
  Song(const char* name, double bpm, int beatsPerBar);

  int AddVoice(const Voice& v);
  double BeatSec() const { return 60.0 / bpm_; }
  double BarBeats() const { return beatsPerBar_; }

  // Bars are counted from 1; ranges include both ends.
  void Chords(int fromBar, const char* text);
  void Melody(int voice, int bar, const char* mml);
  // Holds each chord of the range (or strikes it every `everyBeats`), notes
  // voiced upward from `low` (a MIDI note) within one octave.
  void PadChords(int voice, int fromBar, int toBar, int low, double everyBeats = 0,
                 double gate = 1.0, const char* accents = nullptr);
  // Steps through the chord tones voiced from `low`: digits pick a tone (0 the
  // lowest, counting on through higher octaves), '.' rests, '-' holds.
  void Arp(int voice, int fromBar, int toBar, const char* pattern, double stepBeats, int low,
           double gate = 0.9);
  // R bass note (slash aware), r root, 3 5 7 chord tones, 8 root an octave up,
  // L the fifth below, '.' rest, '-' hold; notes placed in [low, low+12).
  void Bass(int voice, int fromBar, int toBar, const char* pattern, double stepBeats, int low,
            double gate = 0.85);
  // x hit, X accent, o ghost, '.' nothing; the pattern runs over the whole range.
  void Drums(int voice, int fromBar, int toBar, const char* steps, double stepBeats,
             double pitch = 60);
  void Hit(int voice, double beat, double pitch, double vel, double beats);

  snd::Stereo Render(double rate, int bars, const Mix& mix);

  const Chord& ChordAt(double beat) const;

 private:
  struct Note {
    double beat, beats, pitch, vel, pan;
    int voice;
  };
  struct ChordSpan {
    double beat, beats;
    Chord chord;
  };
  std::vector<int> Voicing(const Chord& c, int low) const;

  std::string name_;
  double bpm_;
  int beatsPerBar_;
  std::vector<Voice> voices_;
  std::vector<Note> notes_;
  std::vector<ChordSpan> chords_;
};

// The last step of every tune: low cut, loudness to rmsDb with peaks held under
// peakDb by a look-ahead limiter, short fades at both ends.
void Master(snd::Stereo& s, double rate, double rmsDb = -18.0, double peakDb = -3.0);

// An old record through a horn: narrow band, mono-ish, wow, hiss and crackle.
void Gramophone(snd::Stereo& s, double rate, snd::Rng& rng);

// One note of an instrument, rendered from its onset (release included).
snd::Mono RenderNote(const Voice& v, double hz, double sec, double vel, double rate, snd::Rng& rng);

}  // namespace mus
