/*
 * Turns the rows of two .inc files into tables, built on the first call, and finds entries by
 * name. The tables are static and const, so the pointers handed out stay valid while the program
 * runs.
 */
#include <string>
#include <vector>

#include "assets/studio/studio.h"

namespace studio {

const std::vector<ImageSpec>& Images() {
  using enum Loading;
  using enum Handle;
  using enum Alpha;
  using enum ImageRun;
  // Each IMAGE row expands to one initialiser, with its handle turned into a string. The enum
  // names in the rows need the using lines above.
  static const std::vector<ImageSpec> images = {
#define IMAGE(handle, name, w, h, fw, fh, frames, loading, pos, alpha, run) \
  {#handle, name, w, h, fw, fh, frames, loading, pos, alpha, run},
#include "assets/images.inc"
#undef IMAGE
  };
  return images;
}

const std::vector<SoundSpec>& Sounds() {
  using enum Where;
  using enum SoundRun;
  static const std::vector<SoundSpec> sounds = {
#define SOUND(name, rate, channels, where, run) {name, rate, channels, where, run},
#include "assets/sounds.inc"
#undef SOUND
  };
  return sounds;
}

// The first entry wins when a name is listed twice; an unknown name gives null.
const ImageSpec* FindImage(const std::string& name) {
  for (const ImageSpec& s : Images())
    if (name == s.name) return &s;
  return nullptr;
}

const SoundSpec* FindSound(const std::string& name) {
  for (const SoundSpec& s : Sounds())
    if (name == s.name) return &s;
  return nullptr;
}

}  // namespace studio
