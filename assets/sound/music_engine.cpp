/*
 * Turns written parts into stereo audio. The part writers (melody, pads, arpeggio, bass, drums,
 * single hits) append to one flat note list measured in beats; sound is made only when Render
 * walks that list, converts beats to seconds and mixes the notes into a dry bus, a room send and
 * an echo send. Voices have to be added before a part uses them, and chords laid down before the
 * pads, arpeggios and basses that read them. Master then works on the finished stereo buffer, and
 * Gramophone is a separate effect on such a buffer.
 */
#include "assets/sound/music_engine.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace mus {

// ---- Chords ------------------------------------------------------------------

namespace {

int PitchClass(char letter) {
  switch (std::tolower(letter)) {
    case 'c': return 0;
    case 'd': return 2;
    case 'e': return 4;
    case 'f': return 5;
    case 'g': return 7;
    case 'a': return 9;
    case 'b': return 11;
  }
  throw std::runtime_error(std::string("not a note letter: ") + letter);
}

// The % operator keeps the sign of its left side, so -1 % 12 is -1; adding 12 and reducing again
// gives 11.
int Wrap12(int v) { return ((v % 12) + 12) % 12; }

}  // namespace

// Splits a symbol into root, accidental, quality and an optional bass after the slash: Eb/G gives
// root 3, the major tones and bass 7. Empty text or N gives a chord that the part writers skip; an
// unlisted quality throws.
Chord ParseChord(const std::string& text) {
  Chord c;
  if (text.empty() || text == "N") {
    c.none = true;
    return c;
  }
  std::size_t i = 0;
  c.root = PitchClass(text[i++]);
  // A b right after the letter is taken as a flat, so no quality in the table may begin with b. Cb
  // wraps from -1 to 11.
  if (i < text.size() && (text[i] == '#' || text[i] == 'b')) c.root = Wrap12(c.root + (text[i++] == '#' ? 1 : -1));
  std::string rest = text.substr(i), quality = rest, bass;
  if (auto slash = rest.find('/'); slash != std::string::npos) {
    quality = rest.substr(0, slash);
    bass = rest.substr(slash + 1);
  }
  // The order of the tones matters: Bass picks them by position, index 1 for its step 3, index 2
  // for 5 and index 3 for 7. Ninths are stored as 14 and folded into one octave by Voicing.
  static const std::vector<std::pair<std::string, std::vector<int>>> kQualities = {
      {"", {0, 4, 7}},          {"m", {0, 3, 7}},          {"7", {0, 4, 7, 10}},
      {"m7", {0, 3, 7, 10}},    {"maj7", {0, 4, 7, 11}},   {"dim", {0, 3, 6}},
      {"dim7", {0, 3, 6, 9}},   {"aug", {0, 4, 8}},        {"sus2", {0, 2, 7}},
      {"sus4", {0, 5, 7}},      {"7sus4", {0, 5, 7, 10}},  {"add9", {0, 4, 7, 14}},
      {"madd9", {0, 3, 7, 14}}, {"9", {0, 4, 7, 10, 14}},  {"m9", {0, 3, 7, 10, 14}},
      {"maj9", {0, 4, 7, 11, 14}}, {"6", {0, 4, 7, 9}},    {"m6", {0, 3, 7, 9}},
      {"5", {0, 7}},            {"m7b5", {0, 3, 6, 10}},
  };
  bool found = false;
  for (const auto& [q, tones] : kQualities)
    if (q == quality) {
      c.tones = tones;
      found = true;
    }
  if (!found) throw std::runtime_error("unknown chord: " + text);
  c.bass = c.root;
  if (!bass.empty()) {
    c.bass = PitchClass(bass[0]);
    if (bass.size() > 1) c.bass = Wrap12(c.bass + (bass[1] == '#' ? 1 : -1));
  }
  return c;
}

// ---- Song --------------------------------------------------------------------

Song::Song(const char* name, double bpm, int beatsPerBar)
    : name_(name), bpm_(bpm), beatsPerBar_(beatsPerBar) {}

// The returned index is what the part writers take as voice. They copy the voice's pan into each
// note, while Render looks up the other settings by index.
int Song::AddVoice(const Voice& v) {
  voices_.push_back(v);
  return int(voices_.size()) - 1;
}

// Lays symbols end to end from the start of fromBar. In 4/4, "Eb:2 Ab:2 Bb" from bar 1 covers
// beats 0-2, 2-4 and 4-8.
void Song::Chords(int fromBar, const char* text) {
  double beat = double(fromBar - 1) * beatsPerBar_;
  std::string s(text), tok;
  auto flush = [&] {
    if (tok.empty()) return;
    double beats = beatsPerBar_;
    std::string sym = tok;
    if (auto colon = tok.find(':'); colon != std::string::npos) {
      sym = tok.substr(0, colon);
      beats = std::stod(tok.substr(colon + 1));
    }
    chords_.push_back({beat, beats, ParseChord(sym)});
    beat += beats;
    tok.clear();
  };
  for (char ch : s) {
    if (std::isspace(static_cast<unsigned char>(ch)) || ch == '|')
      flush();
    else
      tok += ch;
  }
  // The last symbol has no separator after it, so it is still waiting in tok.
  flush();
  // Keeps the track in time order even when sections are written out of order.
  std::sort(chords_.begin(), chords_.end(), [](const ChordSpan& a, const ChordSpan& b) { return a.beat < b.beat; });
}

// Spans are half-open, so a beat on a boundary belongs to the later chord. The small tolerance
// catches step times that rounding has left just short of it. Beats outside all spans get a static
// silent chord, which keeps the returned reference valid.
const Chord& Song::ChordAt(double beat) const {
  static const Chord kNone = [] {
    Chord c;
    c.none = true;
    return c;
  }();
  for (const ChordSpan& c : chords_)
    if (beat >= c.beat - 1e-9 && beat < c.beat + c.beats - 1e-9) return c.chord;
  return kNone;
}

// Folds each tone into [low, low+12), so low decides the inversion and neighbouring chords stay
// close together. With low 50, F#m becomes 54 57 61 and G becomes 50 55 59.
std::vector<int> Song::Voicing(const Chord& c, int low) const {
  std::vector<int> v;
  for (int t : c.tones) v.push_back(low + Wrap12(c.root + t - low));
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

namespace {

// Read position plus the settings that stay in force until changed. It holds a reference to the
// text, which therefore has to outlive the parser.
struct MmlParser {
  const std::string& s;
  std::size_t i = 0;
  int octave = 4;
  double len = 1.0;  // beats
  double vel = 0.8;
  // Same as q7: a note sounds for 7/8 of its length, leaving a small gap before the next.
  double gate = 0.875;
  int transpose = 0;

  bool More() const { return i < s.size(); }
  void Skip() {
    while (More() && (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == '|')) ++i;
  }
  bool Digit() const { return More() && std::isdigit(static_cast<unsigned char>(s[i])); }
  int Number() {
    int n = 0;
    bool any = false;
    while (Digit()) {
      n = n * 10 + (s[i++] - '0');
      any = true;
    }
    if (!any) throw std::runtime_error("number expected in melody at " + std::to_string(i));
    return n;
  }
  // A length (beats) if one is written here, else the default.
  double Length() {
    // A beat is a quarter note, so 8 gives 0.5. Each dot adds half of the previous addition: 2. is
    // 2 + 1 = 3 beats, and 4.. is 1 + 0.5 + 0.25. Dots also work on the default length.
    double l = len;
    if (Digit()) l = 4.0 / Number();
    double add = l / 2;
    while (More() && s[i] == '.') {
      l += add;
      add /= 2;
      ++i;
    }
    return l;
  }
  int Pitch() {
    int p = PitchClass(s[i++]);
    while (More() && (s[i] == '+' || s[i] == '#' || s[i] == '-')) p += s[i++] == '-' ? -1 : 1;
    // Octave 4 starts at 12 * 5 = 60. Accidentals are not wrapped, so c- in octave 4 is 59, the B
    // just below.
    return 12 * (octave + 1) + p + transpose;
  }
};

}  // namespace

// Walks the text once, with beat as the write position. The recursive lambda shares beat, the
// parser and the tie list with its nested calls, so a repeated block continues in time and keeps
// any octave or length change from the pass before.
void Song::Melody(int voice, int bar, const char* mml) {
  std::string text(mml);
  double beat = double(bar - 1) * beatsPerBar_;
  MmlParser p{text};
  std::vector<std::size_t> last;  // notes that a tie would extend

  // Parses up to the end or a closing brace.
  std::function<void()> parse = [&] {
    for (;;) {
      p.Skip();
      if (!p.More()) return;
      char c = char(std::tolower(static_cast<unsigned char>(p.s[p.i])));
      // The brace is left unread; the call that opened the block moves the position past it.
      if (c == '}') return;
      if (c == '{') {
        std::size_t start = ++p.i;
        int depth = 1;
        std::size_t j = start;
        // Counts nested braces to find the matching one. The loop stops one past it, hence j - 1
        // below.
        for (; j < text.size() && depth > 0; ++j) depth += text[j] == '{' ? 1 : (text[j] == '}' ? -1 : 0);
        std::size_t close = j - 1;
        p.i = close + 1;
        // The count stands behind the block, so it has to be read before the first pass. Without
        // one the block plays twice.
        int times = p.Digit() ? p.Number() : 2;
        std::size_t after = p.i;
        for (int k = 0; k < times; ++k) {
          p.i = start;
          parse();
        }
        p.i = after;
        (void)close;
      } else if (c >= 'a' && c <= 'g') {
        int pitch = p.Pitch();
        double l = p.Length();
        // Only the sounding part is shortened by the gate; beat moves on by the full length, so
        // timing does not depend on q.
        notes_.push_back({beat, l * p.gate, double(pitch), p.vel, voices_[voice].pan, voice});
        // Indices are kept, not pointers, because notes_ may reallocate as it grows.
        last = {notes_.size() - 1};
        beat += l;
      } else if (c == '[') {
        ++p.i;
        std::vector<int> pitches;
        for (;;) {
          p.Skip();
          if (!p.More()) throw std::runtime_error("unclosed chord in melody");
          char d = char(std::tolower(static_cast<unsigned char>(p.s[p.i])));
          if (d == ']') {
            ++p.i;
            break;
          }
          if (d == '<') {
            // An octave change inside the brackets stays in force after them.
            --p.octave;
            ++p.i;
          } else if (d == '>') {
            ++p.octave;
            ++p.i;
          } else {
            pitches.push_back(p.Pitch());
          }
        }
        double l = p.Length();
        last.clear();
        for (int pt : pitches) {
          notes_.push_back({beat, l * p.gate, double(pt), p.vel, voices_[voice].pan, voice});
          last.push_back(notes_.size() - 1);
        }
        beat += l;
      } else if (c == '&') {
        ++p.i;
        p.Skip();
        double l;
        if (p.Digit()) {
          l = p.Length();
        } else {
          p.Pitch();  // the tied note repeats the pitch
          l = p.Length();
        }
        // Ties add the full length, so only the first note's gap remains: at q7, c4 & 4 sounds
        // 0.875 + 1 = 1.875 of 2 beats. A tied chord extends all its notes.
        for (std::size_t k : last) notes_[k].beats += l;
        beat += l;
      } else if (c == 'r') {
        ++p.i;
        beat += p.Length();
        // A tie after a rest has nothing to extend and only moves time on.
        last.clear();
      } else if (c == 'o') {
        ++p.i;
        p.octave = p.Number();
      } else if (c == '<') {
        ++p.i;
        --p.octave;
      } else if (c == '>') {
        ++p.i;
        ++p.octave;
      } else if (c == 'l') {
        ++p.i;
        p.len = 4.0 / p.Number();
      } else if (c == 'v') {
        ++p.i;
        p.vel = p.Number() / 127.0;
      } else if (c == 'q') {
        ++p.i;
        p.gate = p.Number() / 8.0;
      } else if (c == 'k') {
        ++p.i;
        bool neg = p.More() && p.s[p.i] == '-';
        if (neg) ++p.i;
        // Sets the transposition outright; a second k replaces the first and does not add to it.
        p.transpose = (neg ? -1 : 1) * p.Number();
      } else {
        throw std::runtime_error(std::string("melody: unexpected '") + p.s[p.i] + "' in " + name_);
      }
    }
  };
  parse();
}

// Works on beats from the start of fromBar to the end of toBar and clips each chord span to that
// range, so a chord reaching over an edge is shortened, not dropped.
void Song::PadChords(int voice, int fromBar, int toBar, int low, double everyBeats, double gate,
                     const char* accents) {
  const double from = double(fromBar - 1) * beatsPerBar_, to = double(toBar) * beatsPerBar_;
  std::string acc = accents ? accents : "";
  acc.erase(std::remove(acc.begin(), acc.end(), ' '), acc.end());
  const Voice& v = voices_[voice];
  auto strike = [&](double beat, double beats, const Chord& c, double vel) {
    std::vector<int> tones = Voicing(c, low);
    for (std::size_t k = 0; k < tones.size(); ++k) {
      double pan = v.pan;
      // Spreads the notes evenly from low to high: three tones with spread 0.5 around pan 0 land
      // at -0.5, 0 and 0.5. A single tone skips this, as it would divide by zero.
      if (tones.size() > 1) pan += v.spread * (2.0 * double(k) / double(tones.size() - 1) - 1.0);
      notes_.push_back({beat, beats * gate, double(tones[k]), vel, pan, voice});
    }
  };
  for (const ChordSpan& cs : chords_) {
    double a = std::max(from, cs.beat), b = std::min(to, cs.beat + cs.beats);
    if (b <= a || cs.chord.none) continue;
    // Without a strike interval, each chord is held for its whole span and the accents are not
    // used.
    if (everyBeats <= 0) {
      strike(a, b - a, cs.chord, 0.8);
      continue;
    }
    for (double t = a; t < b - 1e-9; t += everyBeats) {
      double vel = 0.8;
      if (!acc.empty()) {
        // Steps are counted from the start of the range, not of the chord, so the accent pattern
        // runs on across chord changes. With strikes every 0.5 beats, the one 3 beats in reads
        // step 6.
        std::size_t k = std::size_t(std::llround((t - from) / everyBeats)) % acc.size();
        char ch = acc[k];
        if (ch == '.') continue;
        vel = ch == 'X' ? 1.0 : (ch == 'o' ? 0.5 : 0.8);
      }
      // The last strike is shortened so that it does not reach into the next chord.
      strike(t, std::min(everyBeats, b - t), cs.chord, vel);
    }
  }
}

namespace {
std::string Steps(const char* pattern) {
  std::string s(pattern);
  s.erase(std::remove_if(s.begin(), s.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) || c == '|'; }),
          s.end());
  // Callers take the step number modulo the pattern size, which must not be zero.
  if (s.empty()) throw std::runtime_error("empty pattern");
  return s;
}
}  // namespace

// Repeats the pattern from the start of the range and looks up the chord at each step, so the same
// digits follow the harmony.
void Song::Arp(int voice, int fromBar, int toBar, const char* pattern, double stepBeats, int low,
               double gate) {
  const std::string s = Steps(pattern);
  const double from = double(fromBar - 1) * beatsPerBar_, to = double(toBar) * beatsPerBar_;
  // Index of the note that a '-' would lengthen, or -1 after a rest or a silent chord, when a hold
  // does nothing.
  long held = -1;
  std::size_t k = 0;
  for (double t = from; t < to - 1e-9; t += stepBeats, ++k) {
    char ch = s[k % s.size()];
    const Chord& c = ChordAt(t);
    if (ch == '-') {
      if (held >= 0) notes_[std::size_t(held)].beats += stepBeats * gate;
      continue;
    }
    held = -1;
    if (ch == '.' || c.none) continue;
    if (!std::isdigit(static_cast<unsigned char>(ch)))
      throw std::runtime_error(std::string("arpeggio pattern: unexpected ") + ch);
    std::vector<int> base = Voicing(c, low);
    int idx = ch - '0';
    // Digits past the last tone wrap around and climb an octave each time: with three tones, 5 is
    // the top tone plus 12 and 8 is the top tone plus 24.
    int pitch = base[std::size_t(idx) % base.size()] + 12 * (idx / int(base.size()));
    notes_.push_back({t, stepBeats * gate, double(pitch), 0.8, voices_[voice].pan, voice});
    held = long(notes_.size()) - 1;
  }
}

void Song::Bass(int voice, int fromBar, int toBar, const char* pattern, double stepBeats, int low,
                double gate) {
  const std::string s = Steps(pattern);
  const double from = double(fromBar - 1) * beatsPerBar_, to = double(toBar) * beatsPerBar_;
  // Moves a pitch class up to its first place at or above low: with low 30, E (4) becomes 40.
  auto place = [&](int pc) { return low + Wrap12(pc - low); };
  long held = -1;
  std::size_t k = 0;
  for (double t = from; t < to - 1e-9; t += stepBeats, ++k) {
    char ch = s[k % s.size()];
    const Chord& c = ChordAt(t);
    if (ch == '-') {
      // A hold adds the whole step, not the gated part, so a held line stays closed up: half-beat
      // steps at gate 0.98 with seven holds give 0.49 + 3.5 = 3.99 beats.
      if (held >= 0) notes_[std::size_t(held)].beats += stepBeats;
      continue;
    }
    held = -1;
    if (ch == '.' || c.none) continue;
    int pitch = 0;
    switch (ch) {
      case 'R': pitch = place(c.bass); break;
      case 'r': pitch = place(c.root); break;
      // Missing tones have defaults; a triad has no fourth tone, so step 7 plays ten semitones
      // above the root.
      case '3': pitch = place(c.root + (c.tones.size() > 1 ? c.tones[1] : 4)); break;
      case '5': pitch = place(c.root + (c.tones.size() > 2 ? c.tones[2] : 7)); break;
      case '7': pitch = place(c.root + (c.tones.size() > 3 ? c.tones[3] : 10)); break;
      case '8': pitch = place(c.root) + 12; break;
      // Together with 8 this is the step that leaves the window: it lands in the octave below low.
      case 'L': pitch = place(c.root + 7) - 12; break;
      default: throw std::runtime_error(std::string("bass pattern: unexpected ") + ch);
    }
    notes_.push_back({t, stepBeats * gate, double(pitch), 0.8, voices_[voice].pan, voice});
    held = long(notes_.size()) - 1;
  }
}

void Song::Drums(int voice, int fromBar, int toBar, const char* steps, double stepBeats,
                 double pitch) {
  const std::string s = Steps(steps);
  const double from = double(fromBar - 1) * beatsPerBar_, to = double(toBar) * beatsPerBar_;
  std::size_t k = 0;
  for (double t = from; t < to - 1e-9; t += stepBeats, ++k) {
    char ch = s[k % s.size()];
    // Characters other than X, x and o get zero velocity and add no note, though they still take
    // up a step.
    double vel = ch == 'X' ? 1.0 : ch == 'x' ? 0.78 : ch == 'o' ? 0.45 : 0.0;
    if (vel > 0) notes_.push_back({t, stepBeats, pitch, vel, voices_[voice].pan, voice});
  }
}

// Unlike the bar arguments elsewhere, beat counts from 0 at the start of the song.
void Song::Hit(int voice, double beat, double pitch, double vel, double beats) {
  notes_.push_back({beat, beats, pitch, vel, voices_[voice].pan, voice});
}

// Mixes all notes first, then runs the echo, then the reverb, because the echo feeds the room. The
// buses start with space for the bars plus the tail.
snd::Stereo Song::Render(double rate, int bars, const Mix& mix) {
  const double beatSec = BeatSec();
  const std::size_t loopLen = snd::Samples(double(bars) * beatsPerBar_ * beatSec, rate);
  const std::size_t total = loopLen + snd::Samples(mix.tailSec, rate);
  snd::Stereo dry(total), room(total), echo(total);
  // One generator seeded from the song's name serves the timing, the velocity and the note
  // synthesis, so adding or moving a note changes the small variations of those after it.
  snd::Rng rng(snd::Seed(name_.c_str()));

  for (const Note& n : notes_) {
    const Voice& v = voices_[std::size_t(n.voice)];
    double t = n.beat * beatSec + rng.Range(-0.003, 0.003);
    // The timing shift of up to 3 ms either way could put a note on beat 0 before the buffer.
    if (t < 0) t = 0;
    double vel = snd::Clamp(n.vel * rng.Range(0.94, 1.06), 0.05, 1.0);
    double hz = snd::MidiHz(n.pitch + v.transpose);
    snd::Mono m = RenderNote(v, hz, n.beats * beatSec, vel, rate, rng);
    std::size_t at = snd::Samples(t, rate);
    if (v.duck > 0) {
      for (std::size_t i = 0; i < m.size(); ++i) {
        // Time since the last beat of the song, not since the note's onset, so a long note dips on
        // each beat it crosses. The dip closes within about 4 ms and then recovers with a 0.11 s
        // time constant.
        double tb = std::fmod(double(at + i) / rate, beatSec);
        double x = std::min(1.0, tb / 0.004) * std::exp(-tb / 0.11);
        m[i] = float(m[i] * (1.0 - v.duck * x));
      }
    }
    snd::MixInto(dry, m, at, v.gain, n.pan);
    if (v.reverb > 0) snd::MixInto(room, m, at, v.gain * v.reverb, n.pan);
    if (v.echo > 0) snd::MixInto(echo, m, at, v.gain * v.echo, n.pan);
  }

  // The loops below index all three buses with one counter, so they need a common length.
  const std::size_t len = std::max({dry.Size(), room.Size(), echo.Size()});
  dry.Resize(len);
  room.Resize(len);
  echo.Resize(len);

  // Echo returns (wet only) go to the dry mix and lightly into the room.
  {
    const double d = mix.echoBeats * beatSec * rate;
    snd::DelayLine dl(std::size_t(d) + 4), dr(std::size_t(d) + 4);
    snd::OnePole fl, fr;
    fl.Lowpass(mix.echoLpHz, rate);
    fr.Lowpass(mix.echoLpHz, rate);
    for (std::size_t i = 0; i < len; ++i) {
      // Both taps are read before either push, so each side is fed the other's earlier output and
      // neither channel runs ahead.
      double el = dl.Tap(d - 1), er = dr.Tap(d - 1);
      // Cross-fed, so repeats of a panned part bounce between the sides.
      dl.Push(fl.Lp(echo.l[i] + mix.echoFeedback * er));
      dr.Push(fr.Lp(echo.r[i] + mix.echoFeedback * el));
      dry.l[i] += float(el);
      dry.r[i] += float(er);
      room.l[i] += float(0.3 * el);
      room.r[i] += float(0.3 * er);
    }
  }
  {
    // The room gets no deep bass: low notes would ring in its combs.
    snd::Reverb rv(rate, mix.room, mix.damp);
    snd::Biquad hl, hr;
    hl.Highpass(180, 0.707, rate);
    hr.Highpass(180, 0.707, rate);
    snd::Stereo wet(len);
    for (std::size_t i = 0; i < len; ++i) {
      double l, r;
      rv.Run(hl.Run(room.l[i]), hr.Run(room.r[i]), l, r);
      wet.l[i] = float(l);
      wet.r[i] = float(r);
    }
    // Sustained notes can ring one side's combs more than the other's.
    snd::Balance(wet);
    snd::MixInto(dry, wet, 0, 1.0);
  }
  // A loop keeps its exact musical length by folding the tail onto the head; otherwise the buffer
  // is cut at the bars plus the tail.
  if (mix.loop)
    snd::WrapTail(dry, loopLen);
  else
    dry.Resize(total);
  return dry;
}

// ---- Gramophone ---------------------------------------------------------------

// What a worn record and a horn make of the music.
void Gramophone(snd::Stereo& s, double rate, snd::Rng& rng) {
  // Filters carry state from sample to sample, so each channel needs its own set.
  snd::Biquad hl, hr, ll, lr, pl, pr;
  hl.Highpass(240, 0.7, rate);
  hr.Highpass(240, 0.7, rate);
  ll.Lowpass(4200, 0.8, rate);
  lr.Lowpass(4200, 0.8, rate);
  pl.Peak(1500, 0.8, 4.0, rate);
  pr.Peak(1500, 0.8, 4.0, rate);
  const std::size_t n = s.Size();
  // Wow: the record runs slightly off centre (a slow pitch wobble).
  const double base = 0.004 * rate, depth = 0.0012 * rate;
  // Sized for the longest delay, 5.2 ms, plus a margin. Since base is larger than depth, the
  // moving tap never drops below 2.8 ms.
  snd::DelayLine dl(std::size_t(base + depth) + 8), dr(std::size_t(base + depth) + 8);
  snd::PinkNoise hiss;
  snd::Biquad crackleHp;
  crackleHp.Highpass(1200, 0.7, rate);
  double click = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = double(i) / rate;
    // Narrows the image by keeping 0.3 of the side signal: a sound only on the left at 1.0 comes
    // out as 0.65 left and 0.35 right.
    double mid = 0.5 * (s.l[i] + s.r[i]), side = 0.5 * (s.l[i] - s.r[i]);
    double l = mid + 0.3 * side, r = mid - 0.3 * side;
    dl.Push(l);
    dr.Push(r);
    double d = base + depth * std::sin(snd::kTau * 0.55 * t);
    l = pl.Run(ll.Run(hl.Run(dl.Tap(d))));
    r = pr.Run(lr.Run(hr.Run(dr.Tap(d))));
    // Surface noise: a soft hiss and sparse clicks of random size.
    if (rng.Chance(14.0 / rate)) click += (rng.Chance(0.5) ? 1 : -1) * 0.5 * std::pow(rng.Uniform(), 2.5);
    // A click falls to 0.3 of its value with each sample, so it is a very short tick that the
    // high-pass thins further.
    double c = crackleHp.Run(click);
    click *= 0.3;
    double h = 0.004 * hiss.Next(rng);
    // Clicks and hiss are the same on both sides, so the surface noise sits in the centre.
    s.l[i] = float(l + c * 0.12 + h);
    s.r[i] = float(r + c * 0.12 + h);
  }
}

// ---- Master ------------------------------------------------------------------

void Master(snd::Stereo& s, double rate, double rmsDb, double peakDb) {
  const std::size_t n = s.Size();
  // Guards the division by n below; the silence check further down does the same for the division
  // by rms.
  if (n == 0) return;
  snd::Biquad hl, hr;
  hl.Highpass(30, 0.707, rate);
  hr.Highpass(30, 0.707, rate);
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) {
    s.l[i] = float(hl.Run(s.l[i]));
    s.r[i] = float(hr.Run(s.r[i]));
    // Summed after the low cut, so rumble that has been removed does not count towards the
    // loudness.
    sum += 0.5 * (double(s.l[i]) * s.l[i] + double(s.r[i]) * s.r[i]);
  }
  double rms = std::sqrt(sum / double(n));
  if (rms <= 0) return;
  const double thr = snd::DbGain(peakDb);
  double g = snd::DbGain(rmsDb) / rms;
  double peak = snd::Peak(s) * g;
  // If the peaks would stay under the ceiling, the gain is raised towards it by 2 dB at most:
  // peaks 1 dB short gain 1 dB, peaks 4 dB short gain 2 dB.
  if (peak < thr) g *= std::min(thr / peak, snd::DbGain(2.0));

  snd::Limit(s, rate, g, thr);
  const std::size_t f = std::min(n, snd::Samples(0.005, rate));
  // Comes after the limiter because the weights stay below 1 and cannot lift a peak. Looping tunes
  // get the fade too, which brings both sides of the seam close to zero.
  for (std::size_t i = 0; i < f; ++i) {
    float w = float(0.5 - 0.5 * std::cos(snd::kPi * (i + 0.5) / f));
    s.l[i] *= w;
    s.r[i] *= w;
    s.l[n - 1 - i] *= w;
    s.r[n - 1 - i] *= w;
  }
}

}  // namespace mus
