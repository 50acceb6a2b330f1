// The runner's own parts: the registry, the file encoders, placeholders, review sheets.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "assets/studio/studio.h"

namespace studio {

using Bytes = std::vector<unsigned char>;

// Filled by the registration objects during static initialisation, read-only after.
const std::map<std::string, ImagePainter>& Painters();
const std::map<std::string, SoundSynth>& Synths();
// Names registered twice ("painter: name"), collected so the runner can refuse them.
const std::vector<std::string>& RegistryProblems();

// cairo ARGB32 (premultiplied, native endian) to PNG bytes in the catalogue's format.
Bytes EncodePng(const unsigned char* data, int width, int height, int stride, Alpha alpha);
// Pcm to Ogg Vorbis (quality 0.4 VBR) with a fixed stream serial number.
Bytes EncodeOgg(const Pcm& pcm, std::uint32_t serial);
// Pcm to a RIFF WAV, 8-bit unsigned or 16-bit signed.
Bytes EncodeWav(const Pcm& pcm, int bits);

// Drawn / synthesised when a file has no painter or synth yet.
void PlaceholderImage(cairo_t* cr, const ImageSpec& entry);
void PlaceholderSound(Pcm& out, const SoundSpec& entry);

// Writes the file only when its bytes differ from what is there; creates folders.
// Answers false on failure (message on stderr); *changed tells whether it wrote.
bool WriteIfChanged(const std::string& path, const Bytes& bytes, bool* changed = nullptr);
bool ReadWholeFile(const std::string& path, Bytes* out);

// "gfx\\dot.png" -> "gfx/dot.png"
std::string RelativePath(const std::string& name);
std::uint32_t NameHash(const std::string& name);

// The review pages and WAVs (see main.cpp for the command line).
int WriteContactSheets(const std::string& sheetDir, const std::string& assetDir,
                       const std::string& diskDir);

}  // namespace studio
