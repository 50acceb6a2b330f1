/*
 * Keeps painters and synths in maps keyed by name, filled by the constructors of registration
 * objects and handed out read-only. Those constructors run before main, so a clash cannot be
 * reported to a caller; it is noted in a list that the runner checks before it starts work.
 */
#include <string>

#include "assets/studio/internal.h"

namespace studio {

// Function-local statics: registrations from other files' static initialisers
// may run before anything in this file.
static std::map<std::string, ImagePainter>& PainterMap() {
  static std::map<std::string, ImagePainter> m;
  return m;
}
static std::map<std::string, SoundSynth>& SynthMap() {
  static std::map<std::string, SoundSynth> m;
  return m;
}
static std::vector<std::string>& Problems() {
  static std::vector<std::string> v;
  return v;
}

RegisterPainter::RegisterPainter(const char* name, ImagePainter p) {
  // emplace leaves an existing entry alone, so the first registration stays and the second only
  // adds a problem.
  if (!PainterMap().emplace(name, std::move(p)).second)
    Problems().push_back(std::string("painter registered twice: ") + name);
}

RegisterSynth::RegisterSynth(const char* name, SoundSynth s) {
  if (!SynthMap().emplace(name, std::move(s)).second)
    Problems().push_back(std::string("synth registered twice: ") + name);
}

const std::map<std::string, ImagePainter>& Painters() { return PainterMap(); }
const std::map<std::string, SoundSynth>& Synths() { return SynthMap(); }
const std::vector<std::string>& RegistryProblems() { return Problems(); }

}  // namespace studio
