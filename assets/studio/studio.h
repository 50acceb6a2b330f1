// The asset studio: every picture is painted and every sound synthesised here.
//
// A painter draws a whole sheet with cairo; a synth fills a sound's samples. Each
// registers itself under the exact registered name of its file. The runner then
// writes the file in the format the catalogue asks for (magenta-masked RGB,
// palette with transparency, RGBA; Ogg Vorbis or 8-bit WAV).
//
// Painters and synths run on worker threads, several at once, and must give the
// same result on every run: no unseeded randomness (no std::random_device, no
// time, no addresses), only seeded generators such as artkit::Rng; no shared
// mutable state between files; no data read from outside the repository except
// the DejaVu fonts.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace studio {

enum class Loading { Single, Anim };
enum class Handle { TopLeft, Mid };
enum class Alpha { Masked, RGBA, PaletteAlpha };
enum class ImageRun { Startup, Images1, Images2 };
enum class Where { Embedded, Disk };
enum class SoundRun { Music, Effects1, Effects2, Ambience };

struct ImageSpec {
  const char* handle;
  const char* name;  // registered name, e.g. "gfx\\dot.png"
  int width, height;
  int frameWidth, frameHeight, frames;
  Loading loading;
  Handle handlePos;
  Alpha alpha;
  ImageRun run;

  int Columns() const { return width / frameWidth; }
  // Top-left corner of frame i's cell in the sheet.
  double CellX(int i) const { return double((i % Columns()) * frameWidth); }
  double CellY(int i) const { return double((i / Columns()) * frameHeight); }
};

struct SoundSpec {
  const char* name;  // registered name ("res\\Theme.ogg") or disk name ("tune_pheln.ogg")
  int rate, channels;
  Where where;
  SoundRun run;
};

const std::vector<ImageSpec>& Images();  // load order; ombrelanims appears twice
const std::vector<SoundSpec>& Sounds();
const ImageSpec* FindImage(const std::string& name);
const SoundSpec* FindSound(const std::string& name);

// cr draws on an ARGB32 surface of the sheet's size, fully transparent at start.
// What stays transparent (alpha below one half) becomes magenta in masked files.
using ImagePainter = std::function<void(cairo_t* cr, const ImageSpec& entry)>;

// Interleaved samples in -1..1 at entry.rate with entry.channels channels.
struct Pcm {
  int rate = 44100;
  int channels = 2;
  std::vector<float> samples;
};
using SoundSynth = std::function<void(Pcm& out, const SoundSpec& entry)>;

struct RegisterPainter {
  RegisterPainter(const char* name, ImagePainter p);
};
struct RegisterSynth {
  RegisterSynth(const char* name, SoundSynth s);
};

}  // namespace studio

#define STUDIO_CAT2(a, b) a##b
#define STUDIO_CAT(a, b) STUDIO_CAT2(a, b)
// PAINT("gfx\\dot.png") { ...cairo calls on cr, sheet size in entry... }
#define PAINT(name)                                                                   \
  static void STUDIO_CAT(paint_, __LINE__)(cairo_t * cr, const studio::ImageSpec& entry); \
  static studio::RegisterPainter STUDIO_CAT(paint_reg_, __LINE__)(name, STUDIO_CAT(paint_, __LINE__)); \
  static void STUDIO_CAT(paint_, __LINE__)([[maybe_unused]] cairo_t * cr,             \
                                           [[maybe_unused]] const studio::ImageSpec& entry)
// SYNTH("res\\S_Blip.ogg") { ...fill out.samples... }
#define SYNTH(name)                                                                    \
  static void STUDIO_CAT(synth_, __LINE__)(studio::Pcm & out, const studio::SoundSpec& entry); \
  static studio::RegisterSynth STUDIO_CAT(synth_reg_, __LINE__)(name, STUDIO_CAT(synth_, __LINE__)); \
  static void STUDIO_CAT(synth_, __LINE__)([[maybe_unused]] studio::Pcm & out,         \
                                           [[maybe_unused]] const studio::SoundSpec& entry)
