// The audio-driver choice at start-up and the thin sound facade beside it.
#pragma once

#include <memory>

#include "platform/platform.h"

struct TFMODSound {
  TSound sound;
  Int setmode(Int mode);
};

struct TFMODChannel {
  TChannel channel;
  TSound sound;
  Int setPaused(Int flag);
  Int stop();
};

struct TFMODSystem {
  static std::shared_ptr<TFMODSystem> Create();
  Int init(Int n);
  std::shared_ptr<TFMODSound> CreateSoundURL(const String& url, Int mode);
  std::shared_ptr<TFMODChannel> Play_Sound(Int ignored, const std::shared_ptr<TFMODSound>& s);
};

extern std::shared_ptr<TFMODSystem> SoundSystem;

// Runs once: prints every audio driver's name and picks the preferred one.
void soundwrapper2();
