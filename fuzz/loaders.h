// What the fuzz targets and the corpus replay feed a player file through: the save
// loader (and, when it accepts the file, a few frames of play from it) and the
// settings loader. Header only, so that the fuzz build and the test suite share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/frame/keys_screen.h"
#include "game/frame/mainloop.h"
#include "game/frame/paths.h"
#include "game/frame/reset.h"
#include "game/frame/savefile.h"
#include "game/frame/settings.h"
#include "game/frame/state.h"
#include "platform/platform.h"
#include "platform/trace.h"

namespace fuzzkit {

// Leaves a few frames of play by the frame hook.
struct EnoughFrames {};

// Headless mode, and a home folder of our own with its Documents folder.
inline void SetUpOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  SetPlatformMode(PlatformMode::Headless);
  char pattern[] = "/tmp/quorvane-fuzz-XXXXXX";
  const char* home = ::mkdtemp(pattern);
  if (!home) std::abort();
  HomeFolder = home;
  std::system(("mkdir -p '" + HomeFolder + "/Documents'").c_str());
  FillNameTablesAndSequences();
}

inline String DocumentsFile(const char* name) { return HomeFolder + "/Documents/" + name; }

inline void WriteBytes(const String& path, const std::uint8_t* data, std::size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  std::fclose(f);
}

// The file's last line (the checksum) replaced by the sum the loader made, so that
// damaged contents with a wrong sum still get as far as play.
inline bool PutLoadersSumOnLastLine(const String& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  String text;
  char buf[65536];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  const std::size_t nl = text.rfind('\n');
  if (nl == String::npos) return false;
  text.resize(nl + 1);
  text += std::to_string(Checksum) + "\r\n";
  WriteBytes(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  return true;
}

// Plays `frames` frames of the loaded game (the frame loop loads it itself), with
// nothing pressed; any wait that flips or sleeps counts against the limit.
inline void PlayFromSave(long frames) {
  long calls = 0;
  SetFrameHook([&](long frame) {
    if (frame >= frames || ++calls > 20000) throw EnoughFrames{};
  });
  LoadSavedGame = 1;
  try {
    MainGame();
  } catch (const EnoughFrames&) {
  }
  SetFrameHook(nullptr);
  ReleaseAllKeys();
  LoadSavedGame = 0;
}

// Answers the load's result (0 accepted, as the loader's own numbers otherwise).
inline Int LoadSaveInput(const std::uint8_t* data, std::size_t size) {
  SetUpOnce();
  ClearDrawTrace();
  ClearSoundTrace();
  const String path = DocumentsFile(kSaveGameFile);
  WriteBytes(path, data, size);
  SetAndResetNeededVars();
  ContinueLoad();
  if (ResultOfLoad == 3 && PutLoadersSumOnLastLine(path)) {
    SetAndResetNeededVars();
    ContinueLoad();
  }
  const Int result = ResultOfLoad;
  if (result == 0) PlayFromSave(FrameCount() + 8);
  return result;
}

// Loads the settings, then writes and reads them back: every key must be one a key
// gives, and the second load must give what the first did. Answers false when not.
inline bool LoadSettingsInput(const std::uint8_t* data, std::size_t size) {
  SetUpOnce();
  ClearDrawTrace();
  WriteBytes(DocumentsFile(kSettingsFile), data, size);
  LoadSettings();
  for (const ConfigurableKey& k : kConfigurableKeys)
    if (!AnyKeyGives(*k.key)) return false;
  for (const ConfigurableKey& k : kConfigurableKeys) ShowKey(k.label, *k.key, 0, 0, 0);
  Int* const ints[] = {&leftkey, &rightkey, &upkey,   &downkey, &usekey,     &selectkey, &pickupkey,
                       &dropkey, &SpeechLogKey, &SoundON, &Hours, &Minutes, &GameStarts};
  Int before[13];
  for (int i = 0; i < 13; ++i) before[i] = *ints[i];
  const Byte intro = Ask4Intro;
  const Byte music = MusicONOFF;
  SaveSettings();
  LoadSettings();
  // Every load counts a start of the game.
  before[12] = WrapAdd(before[12], 1);
  for (int i = 0; i < 13; ++i)
    if (*ints[i] != before[i]) return false;
  return Ask4Intro == intro && MusicONOFF == music;
}

}  // namespace fuzzkit
