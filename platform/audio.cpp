#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/mman.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/audio_decode.h"
#include "platform/internal.h"
#include "platform/prefetch.h"
#include "platform/stream.h"
#include "platform/system.h"
#include "platform/trace.h"

using audio_decode::kOutputRate;

// A long tune's file, which it plays from (audio_decode::StreamDecoder).
struct StreamSource {
  const unsigned char* data = nullptr;  // an embedded file's bytes, or file's
  std::size_t size = 0;
  std::vector<unsigned char> file;  // a plain file's bytes
  std::uint64_t frames = 0;
};

// A decoded sound: 16-bit stereo at the output rate, ready for the mixer. A long
// tune instead keeps its file and is decoded as it plays.
class SoundData {
 public:
  ~SoundData() {
    // Voices hold their sound, so none of the mixer's channels still plays this.
    if (chunk) Mix_FreeChunk(chunk);
    if (silence) munmap(silence, std::size_t(Frames()) * 4);
  }
  std::uint64_t Frames() const { return stream ? stream->frames : pcm.size() / 2; }

  std::vector<std::int16_t> pcm;
  std::shared_ptr<const StreamSource> stream;
  // A streamed sound's chunk: as long as the sound, all zeros, never written, so
  // the kernel backs it with its one zero page. The mixer times, loops, pauses and
  // ends it as any other; the stream's effect puts the samples in.
  void* silence = nullptr;
  String url;  // as given to LoadSound, for the headless record
  bool loop = false;
  // Made at the first play through the mixer: SDL_mixer wraps a buffer only while
  // its output is open. It points into pcm and never owns it.
  Mix_Chunk* chunk = nullptr;
};

namespace {

constexpr int kFirstPool = 16;
const char* const kSilentDriver = "silent";

enum class Backend { None, Silent, Mixer };

// One voice of the pool; with the mixer, voice i plays on mixer channel i.
struct Voice {
  bool busy = false;
  std::uint64_t serial = 0;  // which channel object it serves; 0 when free
  TSound sound;              // kept alive while it plays
  bool paused = false;
  bool started = false;  // mixer: a cued voice starts on its first resume
  // Silent output: time played before the current stretch, and its start.
  std::int64_t playedMs = 0;
  Int stretchStart = 0;
};

struct AudioState {
  Backend backend = Backend::None;
  String driver;
  std::vector<Voice> voices;
  std::uint64_t nextSerial = 1;  // never reset, so old channel objects never match
  bool exitHookSet = false;
};

// Never destroyed: channel objects and sounds may be released during exit, after
// the statics of this file would have gone.
AudioState& S() {
  static AudioState* state = new AudioState;
  return *state;
}

// The only state the mixer thread touches: one flag per mixer channel, set when
// its sound has finished. The game thread reads and clears them, and never calls
// SDL_mixer while holding the lock (the mixer holds its own lock when it calls us).
struct FinishedFlags {
  std::mutex lock;
  std::vector<unsigned char> flags;
  std::atomic<bool> any{false};
};
FinishedFlags& Finished() {
  static FinishedFlags* f = new FinishedFlags;
  return *f;
}

void OnChannelFinished(int channel) {
  FinishedFlags& f = Finished();
  std::lock_guard<std::mutex> hold(f.lock);
  if (channel >= 0 && std::size_t(channel) < f.flags.size()) {
    f.flags[std::size_t(channel)] = 1;
    f.any.store(true, std::memory_order_release);
  }
}

void ClearFinished(int channel) {
  FinishedFlags& f = Finished();
  std::lock_guard<std::mutex> hold(f.lock);
  if (std::size_t(channel) < f.flags.size()) f.flags[std::size_t(channel)] = 0;
}

void ResizeFinished(std::size_t n) {
  FinishedFlags& f = Finished();
  std::lock_guard<std::mutex> hold(f.lock);
  f.flags.assign(n, 0);
  f.any.store(false);
}

class MixChannel : public Channel {
 public:
  ~MixChannel() override;
  void Stop() override;
  void SetPaused(Int paused) override;
  void SetVolume(Float volume) override;
  Int Playing() override;

  int slot = -1;
  std::uint64_t serial = 0;
  Float volume = 1;
};

int MixVolume(Float v) {
  if (!(v > 0)) return 0;
  if (v >= 1) return MIX_MAX_VOLUME;
  return FloatToInt(double(v) * MIX_MAX_VOLUME + 0.5);
}

void Record(SoundEventKind kind, const Voice& v) {
  if (!IsHeadless()) return;
  SoundEvent e;
  e.kind = kind;
  e.url = v.sound ? v.sound->url : String();
  e.flip = FrameCount();
  RecordSound(e);
}

// --- voices ------------------------------------------------------------------

void Release(std::size_t i) {
  Voice& v = S().voices[i];
  v = Voice();
}

std::int64_t PlayedMs(const Voice& v) {
  if (v.paused) return v.playedMs;
  return v.playedMs + std::int64_t(std::uint32_t(WrapSub(MilliSecs(), v.stretchStart)));
}

bool SilentVoiceEnded(const Voice& v) {
  if (v.sound->loop) return false;
  return PlayedMs(v) * kOutputRate >= std::int64_t(v.sound->Frames()) * 1000;
}

// Frees the voices whose sounds have ended.
void Reap() {
  AudioState& s = S();
  if (s.backend == Backend::Mixer) {
    FinishedFlags& f = Finished();
    if (!f.any.load(std::memory_order_acquire)) return;
    std::vector<std::size_t> ended;
    {
      std::lock_guard<std::mutex> hold(f.lock);
      f.any.store(false);
      for (std::size_t i = 0; i < f.flags.size(); ++i)
        if (f.flags[i]) {
          f.flags[i] = 0;
          ended.push_back(i);
        }
    }
    for (std::size_t i : ended)
      if (i < s.voices.size() && s.voices[i].busy) Release(i);
  } else if (s.backend == Backend::Silent) {
    for (std::size_t i = 0; i < s.voices.size(); ++i)
      if (s.voices[i].busy && SilentVoiceEnded(s.voices[i])) Release(i);
  }
}

// The voice that still serves this channel, or nullptr.
Voice* Bound(const MixChannel& c) {
  Reap();
  AudioState& s = S();
  if (c.slot < 0 || std::size_t(c.slot) >= s.voices.size()) return nullptr;
  Voice& v = s.voices[std::size_t(c.slot)];
  return (v.busy && v.serial == c.serial) ? &v : nullptr;
}

void StopVoice(int slot) {
  AudioState& s = S();
  if (s.backend == Backend::Mixer) {
    Mix_HaltChannel(slot);
    // The halt reported the channel as finished; that report is about this voice.
    ClearFinished(slot);
  }
  Release(std::size_t(slot));
}

// A streamed sound on one mixer channel: its decoder, run by the mixer's thread.
struct StreamPlay {
  explicit StreamPlay(std::shared_ptr<const StreamSource> s)
      : source(std::move(s)), decoder(source->data, source->size, source->frames) {}
  std::shared_ptr<const StreamSource> source;  // the bytes outlive the voice's sound
  audio_decode::StreamDecoder decoder;
};

// The mixer hands over the channel's next stretch of the silent chunk, in order
// and never across its end (where a looping chunk starts again, as the decoder does).
void StreamEffect(int, void* stream, int len, void* play) {
  static_cast<StreamPlay*>(play)->decoder.Read(static_cast<std::int16_t*>(stream),
                                               std::size_t(len) / 4);
}
// The channel ended, was halted or replayed: the mixer drops the effect.
void StreamDone(int, void* play) { delete static_cast<StreamPlay*>(play); }

Mix_Chunk* MakeChunk(SoundData& d) {
  if (!d.stream)
    return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(d.pcm.data()),
                             Uint32(d.pcm.size() * sizeof(std::int16_t)));
  const std::size_t bytes = std::size_t(d.Frames()) * 4;
  if (!d.silence) {
    void* p = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    d.silence = p;
  }
  return Mix_QuickLoad_RAW(static_cast<Uint8*>(d.silence), Uint32(bytes));
}

bool StartOnMixer(int slot, Voice& v, Float volume) {
  SoundData& d = *v.sound;
  if (!d.chunk) {
    d.chunk = MakeChunk(d);
    if (!d.chunk) return false;
  }
  // An effect left from a stream the mixer did not report ended must not decode
  // over this sound.
  Mix_UnregisterAllEffects(slot);
  if (d.stream) {
    auto* play = new StreamPlay(d.stream);
    if (!Mix_RegisterEffect(slot, StreamEffect, StreamDone, play)) {
      delete play;
      return false;
    }
  }
  Mix_Volume(slot, MixVolume(volume));
  if (Mix_PlayChannel(slot, d.chunk, d.loop ? -1 : 0) != slot) {
    Mix_UnregisterAllEffects(slot);
    return false;
  }
  v.started = true;
  return true;
}

int FreeSlot() {
  AudioState& s = S();
  for (std::size_t i = 0; i < s.voices.size(); ++i)
    if (!s.voices[i].busy) return int(i);
  std::size_t n = s.voices.size();
  std::size_t grown = n ? n * 2 : kFirstPool;
  if (s.backend == Backend::Mixer) {
    {
      FinishedFlags& f = Finished();
      std::lock_guard<std::mutex> hold(f.lock);
      f.flags.resize(grown, 0);
    }
    int got = Mix_AllocateChannels(int(grown));
    if (got <= int(n)) return -1;
    grown = std::size_t(got);
  }
  s.voices.resize(grown);
  return int(n);
}

// --- output ------------------------------------------------------------------

void CloseOutput() {
  AudioState& s = S();
  if (s.backend == Backend::Mixer) {
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    for (std::size_t i = 0; i < s.voices.size(); ++i) Mix_UnregisterAllEffects(int(i));
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ResizeFinished(0);
  }
  s.voices.clear();
  s.backend = Backend::None;
  s.driver.clear();
}

void CloseAtExit() { CloseOutput(); }

void UseSilent(const String& name) {
  AudioState& s = S();
  s.backend = Backend::Silent;
  s.driver = name;
  s.voices.assign(kFirstPool, Voice());
}

// Starts SDL's audio with the named driver (SDL's own choice for nullptr) and
// opens the mixer on it.
bool OpenMixer(const char* name) {
  if (name) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
  int rc = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (name) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (rc != 0) return false;
  const char* current = SDL_GetCurrentAudioDriver();
  // SDL matches driver names without regard to case; ours are exact.
  bool ok = current && (!name || std::strcmp(current, name) == 0);
  // No format changes allowed: SDL converts, so the decoded buffers play as they are.
  if (ok) ok = Mix_OpenAudioDevice(kOutputRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) == 0;
  if (!ok) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  AudioState& s = S();
  s.backend = Backend::Mixer;
  s.driver = current;
  int n = Mix_AllocateChannels(kFirstPool);
  s.voices.assign(std::size_t(n), Voice());
  ResizeFinished(std::size_t(n));
  Mix_ChannelFinished(OnChannelFinished);
  if (!s.exitHookSet) {
    s.exitHookSet = true;
    std::atexit(CloseAtExit);
  }
  return true;
}

bool IsListed(const String& name) {
  for (const String& d : AudioDrivers())
    if (d == name) return true;
  return false;
}

// The first audio operation opens SDL's default driver, else the first offered
// driver that opens, else the silent one.
void EnsureOpen() {
  AudioState& s = S();
  if (s.backend != Backend::None) return;
  if (IsHeadless()) {
    UseSilent(kSilentDriver);
    return;
  }
  if (OpenMixer(nullptr)) return;
  const char* chosen = std::getenv("SDL_AUDIODRIVER");
  if (!chosen || !*chosen) {  // the player's own choice is not second-guessed
    for (const String& d : AudioDrivers())
      if (OpenMixer(d.c_str())) return;
  }
  UseSilent(kSilentDriver);
}

bool NamedByEnvironment(const char* driver) {
  const char* env = std::getenv("SDL_AUDIODRIVER");
  if (!env) return false;
  // SDL reads the variable as a comma-separated list.
  const std::size_t len = std::strlen(driver);
  for (const char* p = env; *p;) {
    const char* end = std::strchr(p, ',');
    std::size_t n = end ? std::size_t(end - p) : std::strlen(p);
    if (n == len && SDL_strncasecmp(p, driver, n) == 0) return true;
    if (!end) break;
    p = end + 1;
  }
  return false;
}

TChannel Start(const TSound& sound, TChannel channel, bool paused) {
  EnsureOpen();
  if (!channel) channel = AllocChannel();
  auto* ch = dynamic_cast<MixChannel*>(channel.get());
  if (!ch || !sound) return channel;
  ch->Stop();  // whatever it played is cut

  AudioState& s = S();
  int slot = FreeSlot();
  if (slot < 0) return channel;
  Voice& v = s.voices[std::size_t(slot)];
  v.busy = true;
  v.serial = s.nextSerial++;
  v.sound = sound;
  v.paused = paused;
  v.stretchStart = MilliSecs();
  ch->slot = slot;
  ch->serial = v.serial;
  Record(SoundEventKind::Play, v);
  if (paused) Record(SoundEventKind::Pause, v);
  if (s.backend == Backend::Mixer && !paused && !StartOnMixer(slot, v, ch->volume)) {
    Release(std::size_t(slot));  // the mixer refused it: nothing plays
  }
  return channel;
}

// --- channels ------------------------------------------------------------------

MixChannel::~MixChannel() {
  // A paused voice whose channel is gone could never go on: free it.
  if (Voice* v = Bound(*this))
    if (v->paused) StopVoice(slot);
}

void MixChannel::Stop() {
  if (Voice* v = Bound(*this)) {
    Record(SoundEventKind::Stop, *v);
    StopVoice(slot);
  }
  serial = 0;
}

void MixChannel::SetPaused(Int paused) {
  Voice* v = Bound(*this);
  if (!v || (paused != 0) == v->paused) return;
  bool mixer = S().backend == Backend::Mixer;
  if (paused) {
    if (mixer && v->started) Mix_Pause(slot);
    v->playedMs = PlayedMs(*v);
    v->paused = true;
    Record(SoundEventKind::Pause, *v);
  } else {
    v->paused = false;
    v->stretchStart = MilliSecs();
    Record(SoundEventKind::Resume, *v);
    if (mixer) {
      if (v->started) Mix_Resume(slot);
      else if (!StartOnMixer(slot, *v, volume)) StopVoice(slot);
    }
  }
}

void MixChannel::SetVolume(Float v) {
  volume = v;
  if (Bound(*this) && S().backend == Backend::Mixer) Mix_Volume(slot, MixVolume(v));
}

Int MixChannel::Playing() {
  Voice* v = Bound(*this);
  return (v && !v->paused) ? 1 : 0;
}

}  // namespace

// --- drivers -------------------------------------------------------------------

// "disk" writes a file into the working folder and "dummy" is silent: the game
// only gets them when SDL_AUDIODRIVER asks for them (as the tests do) or in
// headless mode, where no driver is ever started.
std::vector<String> AudioDrivers() {
  std::vector<String> names;
  const bool headless = IsHeadless();
  for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
    const char* name = SDL_GetAudioDriver(i);
    if (!name) continue;
    bool testOnly = std::strcmp(name, "disk") == 0 || std::strcmp(name, "dummy") == 0;
    if (testOnly && !headless && !NamedByEnvironment(name)) continue;
    names.push_back(name);
  }
  return names;
}

Int SetAudioDriver(const String& name) {
  CloseOutput();
  if (IsListed(name)) {
    if (IsHeadless()) {
      // Nothing is started in headless mode; the recording stands in for the driver.
      UseSilent(name);
      return 1;
    }
    if (OpenMixer(name.c_str())) return 1;
  }
  UseSilent(kSilentDriver);
  return 0;
}

String CurrentAudioDriver() { return S().driver; }

void EnableOpenALAudio() {}

// --- sounds --------------------------------------------------------------------

TSound LoadSound(const String& url, Int flags) {
  EnsureOpen();
  auto sound = std::make_shared<SoundData>();
  String name;
  const bool embedded = IsIncbinPath(url, &name);
  // Plays from its file: an embedded file's bytes where they lie, a plain file's kept.
  auto playFromFile = [&](std::uint64_t frames, std::vector<unsigned char> file) {
    auto source = std::make_shared<StreamSource>();
    source->file = std::move(file);
    source->data = embedded ? IncbinPtr(name) : source->file.data();
    source->size = embedded ? std::size_t(IncbinLen(name)) : source->file.size();
    source->frames = frames;
    sound->stream = std::move(source);
  };
  // Prefetch hook: a sound decoded ahead by a worker (platform/prefetch.h).
  prefetch_internal::DecodedSound ahead;
  const int taken = prefetch_internal::TakeSound(url, &ahead);
  if (taken < 0) return nullptr;
  if (taken > 0) {
    if (ahead.streamFrames > 0) playFromFile(ahead.streamFrames, std::move(ahead.file));
    else sound->pcm = std::move(ahead.pcm);
  } else if (embedded) {
    // An embedded file decodes where it lies.
    const unsigned char* data = IncbinPtr(name);
    const std::size_t size = data ? std::size_t(IncbinLen(name)) : 0;
    if (!data) return nullptr;
    if (const std::uint64_t frames = audio_decode::StreamFrames(data, size)) {
      playFromFile(frames, {});
    } else if (!audio_decode::DecodeSound(data, size, &sound->pcm)) {
      return nullptr;
    }
  } else {
    TStream in = ReadFile(url);
    long long size = StreamSize(in);
    if (!in || size <= 0) return nullptr;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    std::size_t got = ReadBytes(in, bytes.data(), bytes.size());
    CloseStream(in);
    if (got != bytes.size()) return nullptr;
    if (const std::uint64_t frames = audio_decode::StreamFrames(bytes.data(), bytes.size())) {
      playFromFile(frames, std::move(bytes));
    } else if (!audio_decode::DecodeSound(bytes.data(), bytes.size(), &sound->pcm)) {
      return nullptr;
    }
  }
  // A decoded embedded file's bytes are not read again.
  if (embedded && !sound->stream)
    prefetch_internal::ReleaseFileBytes(IncbinPtr(name), std::size_t(IncbinLen(name)));
  sound->url = url;
  sound->loop = (flags & 1) != 0;
  return sound;
}

double SoundLength(const TSound& s) { return s ? double(s->Frames()) / kOutputRate : 0.0; }

TChannel AllocChannel() {
  EnsureOpen();
  return std::make_shared<MixChannel>();
}

TChannel PlaySound(const TSound& sound, TChannel channel) {
  return Start(sound, std::move(channel), false);
}

TChannel CueSound(const TSound& sound, TChannel channel) {
  return Start(sound, std::move(channel), true);
}

void ResumeChannel(const TChannel& c) {
  if (c) c->SetPaused(0);
}

void StopChannel(const TChannel& c) {
  if (c) c->Stop();
}

Int ActiveVoices() {
  Reap();
  Int n = 0;
  for (const Voice& v : S().voices)
    if (v.busy) ++n;
  return n;
}

namespace platform_internal {

void ResetAudio() { CloseOutput(); }
void ShutdownAudio() { CloseOutput(); }

}  // namespace platform_internal
