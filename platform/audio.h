// Audio: decoded sounds played on channels, mixed by SDL2_mixer.
#pragma once

#include <memory>
#include <vector>

#include "platform/types.h"

class SoundData;
using TSound = std::shared_ptr<SoundData>;

// A channel plays one sound. Once stopped, or once its sound has ended, it answers
// 0 to Playing for good, even after the mixer reuses its voice for another sound.
class Channel {
 public:
  virtual ~Channel() = default;
  virtual void Stop() = 0;
  virtual void SetPaused(Int paused) = 0;
  virtual void SetVolume(Float volume) = 0;  // linear, 0..1
  virtual Int Playing() = 0;                 // a paused channel answers 0
};
using TChannel = std::shared_ptr<Channel>;

// Names of the audio drivers, in the layer's order.
std::vector<String> AudioDrivers();
// Selects a driver by exact name; 1 when it opened. A driver that cannot start
// leaves the silent driver selected.
Int SetAudioDriver(const String& name);
// The selected driver's name ("" before the first audio operation).
String CurrentAudioDriver();
// Adds OpenAL drivers where available; this layer has none.
void EnableOpenALAudio();

// A plain path or "incbin::" + name. Ogg Vorbis or 8-bit mono PCM WAV, decoded
// completely and converted to the output format; a long tune (20 seconds or
// more, at the output rate) keeps its file instead and is decoded as it plays. Bit 0 of flags: loop. Null on
// failure.
TSound LoadSound(const String& url, Int flags = 0);
// Length in seconds of the decoded sound (0 for Null).
double SoundLength(const TSound& s);

TChannel AllocChannel();
// Starts the sound from its beginning on the channel (a new one when Null), at
// once; a sound already playing on that channel is cut. Answers the channel.
TChannel PlaySound(const TSound& sound, TChannel channel = nullptr);
TChannel CueSound(const TSound& sound, TChannel channel = nullptr);  // starts paused
void ResumeChannel(const TChannel& c);
void StopChannel(const TChannel& c);

// Number of mixer voices in use (tests check that finished sounds leave none).
Int ActiveVoices();
