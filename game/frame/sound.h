// The sound registry: every sound is loaded once and then played by its key,
// the lower-case file name without folder and extension.
#pragma once

#include "platform/platform.h"

struct Sound {
  TSound soundFX;
  TChannel channel;
  Int Loop = 0;
  String FX;
  Int ChannelNr = 0;
  Int isplay = 0;
  Int isresume = 0;
  Int count = 0;
  Float cvolume = 1.0f;

  static TList<Sound> List;
  static Float gvolume;
  static Int Counter;

  static Int AppExit();
  static Int ChannelVolume(const String& name, Float volume);
  static Int GlobalVolume(Float percent);
  static Int IsPlaying(const String& name);
  static Int Load(const String& file, Int ignored, Int loop);
  static Int Play(const String& name);
  static Int Pause(const String& name, Int mode);
  static Int Stop(const String& name);
};

// Plays an effect by its key while the sound switch is on.
void PlayEffect(const String& name);
