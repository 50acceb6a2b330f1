// The image handles, and the loading sequence with its loading screen. Both walk the
// one catalogue table of assets/images.inc and assets/sounds.inc.
#include "game/frame/assets.h"

#include <vector>

#include "game/frame/sound.h"
#include "game/frame/soundwrapper2.h"
#include "game/frame/calltrace.h"
#include "game/frame/startup.h"
#include "game/frame/text.h"
#include "game/rooms/tpoly.h"
#include "platform/prefetch.h"

#define IMAGE(handle, name, w, h, fw, fh, frames, loading, pos, alpha, run) TImage handle;
#include "assets/images.inc"
#undef IMAGE

namespace {

enum class Loading { Single, Anim };
enum class Pos { TopLeft, Mid };
enum class ImageRun { Startup, Images1, Images2 };
enum class Where { Embedded, Disk };
enum class SoundRun { Music, Effects1, Effects2, Ambience };

struct ImageRow {
  TImage* handle;
  const char* name;
  Int frameWidth, frameHeight, frames;
  Loading loading;
  Pos pos;
  ImageRun run;
};

const ImageRow kImages[] = {
#define IMAGE(handle, name, w, h, fw, fh, frames, loading, pos, alpha, run) \
  {&handle, name, fw, fh, frames, Loading::loading, Pos::pos, ImageRun::run},
#include "assets/images.inc"
#undef IMAGE
};

struct SoundRow {
  const char* name;
  Where where;
  SoundRun run;
};

const SoundRow kSounds[] = {
#define SOUND(name, rate, channels, where, run) {name, Where::where, SoundRun::run},
#include "assets/sounds.inc"
#undef SOUND
};

void LoadImageRow(const ImageRow& row, Int flags) {
  if (CallTraceOn()) TraceCall(String("LoadImage ") + row.name);
  const String url = String("IncBin::") + row.name;
  *row.handle = row.loading == Loading::Anim
                    ? LoadAnimImage(url, row.frameWidth, row.frameHeight, 0, row.frames, flags)
                    : LoadImage(url, flags);
  // Always before the picture is first drawn.
  if (row.pos == Pos::Mid) MidHandleImage(*row.handle);
}

void LoadImageRun(ImageRun run) {
  for (const ImageRow& row : kImages)
    if (row.run == run && row.handle != kImages[0].handle) LoadImageRow(row, 9);
}

void LoadSoundRun(SoundRun run) {
  for (const SoundRow& row : kSounds) {
    if (row.run != run) continue;
    if (CallTraceOn()) TraceCall(String("LoadSound ") + row.name);
    Sound::Load(row.name, 0, 0);  // a disk tune that is absent stays silent
  }
}

// The url the sound registry hands to LoadSound for a catalogue name: the embedded
// file when one is registered under exactly that name, else the plain file.
String SoundUrl(const char* name) {
  return IncbinLen(name) >= 1 ? String("incbin::") + name : String(name);
}

}  // namespace

// Every file of the catalogue goes to the decoding workers, in the order the loads
// ask for them; each load then takes its decoded file.
void PrefetchAssets() {
  auto images = [](auto wanted) {
    std::vector<String> urls;
    for (const ImageRow& row : kImages)
      if (wanted(row)) urls.push_back(String("IncBin::") + row.name);
    PrefetchImages(urls);
  };
  auto sounds = [](SoundRun run) {
    std::vector<String> urls;
    for (const SoundRow& row : kSounds)
      if (row.run == run) urls.push_back(SoundUrl(row.name));
    PrefetchSounds(urls);
  };
  images([](const ImageRow& row) { return row.handle == kImages[0].handle; });
  sounds(SoundRun::Music);
  images([](const ImageRow& row) {
    return row.run == ImageRun::Startup && row.handle != kImages[0].handle;
  });
  sounds(SoundRun::Effects1);
  images([](const ImageRow& row) { return row.run == ImageRun::Images1; });
  sounds(SoundRun::Effects2);
  images([](const ImageRow& row) { return row.run == ImageRun::Images2; });
  sounds(SoundRun::Ambience);
}

Int LoadAssets() {
  // The glowing dot comes first, while the mask colour is still black: it carries
  // its own alpha and is the one picture sampled with filtering (flags -1).
  LoadImageRow(kImages[0], -1);
  TPoly::Initialise();  // vertex colours tint the glow lines' texture
  SoundSystem = TFMODSystem::Create();
  if (SoundSystem) SoundSystem->init(120);
  LoadSoundRun(SoundRun::Music);

  Cls();
  TraceCall("SetMaskColor");
  SetMaskColor(255, 0, 255);  // from here on magenta is transparent

  // The loading screen: the two pictures it needs, one flip, and it stays up
  // unchanged while the rest loads.
  LoadImageRun(ImageRun::Startup);
  DrawImage(LogoGFX, 383, 112, 0);
  WriteFontWhite("Loading resources...", 22, 20, 16);
  TraceCall("LoadingScreen");
  Flip(-1);

  LoadSoundRun(SoundRun::Effects1);
  LoadImageRun(ImageRun::Images1);
  LoadSoundRun(SoundRun::Effects2);
  LoadImageRun(ImageRun::Images2);
  LoadSoundRun(SoundRun::Ambience);
  DropPrefetched();  // anything decoded that no load asked for
  return 0;
}
