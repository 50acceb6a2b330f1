#include "game/frame/soundwrapper2.h"

std::shared_ptr<TFMODSystem> SoundSystem;

void soundwrapper2() {
  static bool ran = false;
  if (ran) return;
  ran = true;

  EnableOpenALAudio();
  // Every name is printed, also after a match; the preferred name is compared
  // exactly, case included. Without a match the first sound load opens the
  // default output.
  for (const String& name : AudioDrivers()) {
    Print(name);
    if (name == "FreeAudio DirectSound") SetAudioDriver(name);
  }
}

Int TFMODSound::setmode(Int /*mode*/) { return 0; }

Int TFMODChannel::setPaused(Int flag) {
  if (channel) channel->SetPaused(flag != 0 ? 1 : 0);
  return 0;
}

Int TFMODChannel::stop() {
  if (channel) {
    StopChannel(channel);
    channel.reset();
  }
  return 0;
}

std::shared_ptr<TFMODSystem> TFMODSystem::Create() { return std::make_shared<TFMODSystem>(); }

Int TFMODSystem::init(Int /*n*/) { return 0; }

std::shared_ptr<TFMODSound> TFMODSystem::CreateSoundURL(const String& url, Int mode) {
  Int flags = mode;
  if (Lower(url).find("loop") != String::npos) flags = 1;
  auto s = std::make_shared<TFMODSound>();
  s->sound = LoadSound(url, flags);
  return s;
}

std::shared_ptr<TFMODChannel> TFMODSystem::Play_Sound(Int /*ignored*/,
                                                     const std::shared_ptr<TFMODSound>& s) {
  auto c = std::make_shared<TFMODChannel>();
  if (s && s->sound) {
    c->channel = AllocChannel();
    PlaySound(s->sound, c->channel);
  }
  return c;
}
