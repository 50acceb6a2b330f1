#include "game/frame/sound.h"

#include "game/frame/state.h"

TList<Sound> Sound::List;
Float Sound::gvolume = 1.0f;
Int Sound::Counter = 0;

namespace {

// The registry's lookups lower-case their argument but strip nothing from it, so
// "Theme" finds the key theme and "Theme.ogg" finds nothing.
String LookupKey(const String& name) { return Lower(name); }

// "all" stands for every record, but only where a whole-list walk is made.
bool Matches(const Sound& s, const String& key) { return key == "all" || s.FX == key; }

// FX == LookupKey(name), without making the key: rooms ask every frame.
bool IsKey(const String& fx, const String& name) {
  if (fx.size() != name.size()) return false;
  for (std::size_t i = 0; i < fx.size(); ++i) {
    char c = name[i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != fx[i]) return false;
  }
  return true;
}

Float ChannelLevel(const Sound& s) { return Sound::gvolume * s.cvolume; }

}  // namespace

Int Sound::AppExit() { return 0; }

Int Sound::ChannelVolume(const String& name, Float volume) {
  const String key = LookupKey(name);
  for (Sound* s : List) {
    if (!Matches(*s, key)) continue;
    s->cvolume = volume;
    if (s->channel) s->channel->SetVolume(ChannelLevel(*s));
  }
  return 0;
}

Int Sound::GlobalVolume(Float percent) {
  gvolume = 0.01f * percent;
  for (Sound* s : List)
    if (s->channel) s->channel->SetVolume(ChannelLevel(*s));
  return 0;
}

Int Sound::IsPlaying(const String& name) {
  for (Sound* s : List)
    if (s->channel && IsKey(s->FX, name)) return s->channel->Playing() ? 1 : 0;
  return 0;
}

Int Sound::Load(const String& file, Int /*ignored*/, Int loop) {
  // Counted before anything can fail, so a failed load still takes a number.
  WrapInc(Counter);
  auto record = std::make_unique<Sound>();
  // An embedded file of exactly this name wins over a disk file.
  if (IncbinLen(file) >= 1) {
    record->soundFX = LoadSound("incbin::" + file, loop);
  } else {
    record->soundFX = LoadSound(file, loop);
  }
  if (!record->soundFX) return 0;
  record->FX = Lower(StripAll(file));
  record->ChannelNr = Counter;
  record->Loop = loop != 0 ? 1 : 0;
  record->isplay = 0;
  List.AddLast(std::move(record));
  return 1;
}

Int Sound::Play(const String& name) {
  const String key = LookupKey(name);
  for (Sound* s : List) {
    if (s->FX != key) continue;
    // Always from the beginning on a fresh channel: one sound never sounds twice.
    if (s->channel) s->channel->Stop();
    s->channel = AllocChannel();
    s->channel->SetVolume(ChannelLevel(*s));
    PlaySound(s->soundFX, s->channel);
    ResumeChannel(s->channel);
    s->channel->SetVolume(ChannelLevel(*s));
    s->isplay = 1;
    return 0;
  }
  return 0;
}

Int Sound::Pause(const String& name, Int mode) {
  const String key = LookupKey(name);
  for (Sound* s : List) {
    if (!Matches(*s, key) || !s->channel) continue;
    if (mode == 0) {
      s->channel->SetPaused(1);
      s->isplay = 0;
    } else {
      s->channel->SetVolume(ChannelLevel(*s));
      s->channel->SetPaused(0);
      s->isplay = 1;
      s->channel->SetVolume(ChannelLevel(*s));
    }
  }
  return 0;
}

Int Sound::Stop(const String& name) {
  const String key = LookupKey(name);
  for (Sound* s : List) {
    if (!Matches(*s, key) || !s->channel) continue;
    s->count = 0;
    s->channel->Stop();
    s->channel.reset();
    s->isplay = 0;
  }
  return 0;
}

void PlayEffect(const String& name) {
  if (SoundON == 1) Sound::Play(name);
}
